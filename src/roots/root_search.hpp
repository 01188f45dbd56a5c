// SPDX-License-Identifier: MIT
// Internal: the double-precision phase of the root finder, which every
// zero goes through first.
#ifndef VANDREL_SRC_ROOTS_ROOT_SEARCH_HPP
#define VANDREL_SRC_ROOTS_ROOT_SEARCH_HPP

#include "numeric/fp_guard.hpp"

#include "complexe.hpp"
#include "numeric/parts.hpp"

#include <cstddef>
#include <vector>

namespace vandrel::detail {

// The polynomial whose zeros are searched: the given one without its exact
// zeros at 0 and its leading 0 + 0i coefficients, so that c_0 and c_n are
// not 0.
struct search_problem {
    std::vector<complexe> c;
    std::size_t zeros = 0;
};

// The problem of the count coefficients c, of degree `degree`. Throws
// std::domain_error for degree -1, a NaN or infinite coefficient (naming
// its index) and the zero polynomial.
search_problem prepare(const complexe* c, std::size_t count, int degree);

// Approximations of the n zeros of c_0 + … + c_n x^n, n ≥ 1, c_0 and c_n
// not 0, sorted by real part, then imaginary part, and pairwise distinct,
// by the Aberth–Ehrlich iteration in double precision. Throws
// std::domain_error when zeros lie beyond the doubles.
std::vector<complexe> search(const std::vector<complexe>& c);

// The order of the output: by real part, then imaginary part, -0 equal to
// +0. Inline, so that a sort of a few zeros does not call it.
inline bool before(const complexe& a, const complexe& b) {
    return parts::re(a) < parts::re(b) ||
           (parts::re(a) == parts::re(b) && parts::im(a) < parts::im(b));
}

} // namespace vandrel::detail

#endif
