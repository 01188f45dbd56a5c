// SPDX-License-Identifier: MIT
// Bit-exact comparison: -0 differs from +0, and every other value must
// match bit for bit, except NaN. Which payload survives when two NaNs meet
// is the hardware's and the compiler's choice (x86 keeps the first
// operand's, and a compiler may swap the operands of + and ×), so a NaN
// equals any NaN. Shared by the tests and the fuzzer.
#ifndef VANDREL_TESTS_SUPPORT_SAME_VALUE_HPP
#define VANDREL_TESTS_SUPPORT_SAME_VALUE_HPP

#include "complexe.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

inline std::uint64_t bits(double d) {
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

inline bool same_value(double x, double y) {
    return bits(x) == bits(y) || (std::isnan(x) && std::isnan(y));
}

inline bool same_value(const complexe& x, const complexe& y) {
    return same_value(x.reel(), y.reel()) && same_value(x.img(), y.img());
}

#endif
