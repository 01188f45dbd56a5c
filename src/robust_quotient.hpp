// SPDX-License-Identifier: MIT
// Internal: the complex division of polynomial long division.
#ifndef VANDREL_SRC_ROBUST_QUOTIENT_HPP
#define VANDREL_SRC_ROBUST_QUOTIENT_HPP

#include "complexe.hpp"

namespace vandrel::detail {

// Returns x / y by Smith's method with the Baudin–Smith refinement (scaling
// by powers of two against overflow and underflow, and a second formula
// when the ratio of y's parts underflows), each part rounded by a division
// by the denominator rather than a multiplication by its reciprocal. A real
// or imaginary y gives each part in one correctly rounded division, and
// x / x is exactly 1 whenever y's smaller part over its larger one is
// exact and the products with it are. Never std::complex's division, which
// varies between compilers, nor complexe::operator/, which divides by the
// square of the rounded modulus.
VANDREL_EXPORT complexe robust_quotient(const complexe& x, const complexe& y);

} // namespace vandrel::detail

#endif
