// SPDX-License-Identifier: MIT
// Internal: the complex division of polynomial long division.
#ifndef VANDREL_SRC_NUMERIC_ROBUST_QUOTIENT_HPP
#define VANDREL_SRC_NUMERIC_ROBUST_QUOTIENT_HPP

#include "complexe.hpp"

namespace vandrel::detail {

// Returns x / y by Smith's method with the Baudin–Smith refinement (scaling
// by powers of two against overflow and underflow, and a second formula
// when the ratio of y's parts underflows), each part rounded by a division
// by the denominator rather than a multiplication by its reciprocal. A real
// or imaginary y gives each part in one correctly rounded division. For
// x / x the real part's numerator is computed exactly as the denominator
// is, so it is 1, and the imaginary part is 0 whenever the ratio r of y's
// parts times the larger part rounds back to the smaller (1 + i, 3 - 4i).
// Never std::complex's division, which varies between compilers, nor
// complexe::operator/, which divides by the square of the rounded modulus.
complexe robust_quotient(const complexe& x, const complexe& y);

} // namespace vandrel::detail

#endif
