// SPDX-License-Identifier: MIT
// Internal: whether the root finder can work on a polynomial in plain
// doubles, and the polynomial it then works on.
#ifndef VANDREL_SRC_ROOTS_ROOT_SCALING_HPP
#define VANDREL_SRC_ROOTS_ROOT_SCALING_HPP

#include "numeric/fp_guard.hpp"

#include "complexe.hpp"
#include "numeric/elementary.hpp"
#include "numeric/parts.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace vandrel::detail {

// Binades between the largest and smallest coefficient beyond which plain
// doubles could overflow or underflow somewhere in a sweep or a disc: such
// polynomials are evaluated in numbers whose exponents are carried apart.
constexpr int widest_plain_range = 400;

// Writes into scaled_c[0 .. count - 1] the coefficients c times the power
// of two that brings the largest part to [1, 2), which changes no zero, and
// returns true when plain doubles serve: the coefficients span at most
// widest_plain_range binades and every part scaled exactly.
inline bool plain_scaling(const complexe* c, std::size_t count, complexe* scaled_c) {
    int highest = INT_MIN;
    int lowest = INT_MAX;
    for (std::size_t k = 0; k < count; ++k) {
        const double big = std::fmax(std::fabs(parts::re(c[k])), std::fabs(parts::im(c[k])));
        if (big != 0) {
            highest = std::max(highest, binary_exponent(big));
            lowest = std::min(lowest, binary_exponent(big));
        }
    }
    if (highest - lowest > widest_plain_range) {
        return false;
    }
    bool exact = true;
    for (std::size_t k = 0; k < count; ++k) {
        const double re = scaled(parts::re(c[k]), -highest);
        const double im = scaled(parts::im(c[k]), -highest);
        exact = exact && scaled(re, highest) == parts::re(c[k]) &&
                scaled(im, highest) == parts::im(c[k]);
        parts::store(scaled_c[k], complexe(re, im));
    }
    return exact;
}

// The same into a vector, which it resizes.
inline bool plain_scaling(const std::vector<complexe>& c, std::vector<complexe>& scaled_c) {
    scaled_c.resize(c.size());
    return plain_scaling(c.data(), c.size(), scaled_c.data());
}

} // namespace vandrel::detail

#endif
