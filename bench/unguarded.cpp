// SPDX-License-Identifier: MIT
// Out of line, like the library's operators, and built with its flags.
#include "numeric/fp_guard.hpp"

#include "numeric/parts.hpp"
#include "unguarded.hpp"

using vandrel::detail::parts;

complexe unguarded_sum(const complexe& x, const complexe& y) {
    return parts::add(x, y);
}

complexe unguarded_product(const complexe& x, const complexe& y) {
    return parts::mul(x, y);
}
