// SPDX-License-Identifier: MIT
// Internal: a polynomial and its derivatives near a point, in doubles, each
// with a bound of every rounding: what the discs of the zeros are proven
// from. The polynomial is given from the top (h[0] multiplies x^n) with
// coefficients of moduli at most 2, at points of modulus at most 1, so that
// nothing overflows.
#ifndef VANDREL_SRC_NUMERIC_BOUNDED_EVALUATION_HPP
#define VANDREL_SRC_NUMERIC_BOUNDED_EVALUATION_HPP

#include "numeric/fp_guard.hpp"

#include "complexe.hpp"
#include "numeric/error_free.hpp"
#include "numeric/parts.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace vandrel::detail {

inline double norm1(const complexe& c) {
    return std::fabs(parts::re(c)) + std::fabs(parts::im(c));
}

// Allowance per step for a product or error term that underflows, where an
// error-free transformation stops being exact.
constexpr double underflow_allowance = 16 * std::numeric_limits<double>::denorm_min();

// A value and an upper bound of its distance to the exact one.
struct bounded_value {
    complexe value;
    double error;
};

// The compensated Horner scheme at x, |x| ≤ 1, on coefficients h[0] (the
// top) to h[n] of moduli at most 2, with a bound of its error. Its exact
// value is ŝ + r, r the Horner sum of the exact errors of every step; the
// bound covers the roundings of r̂ (of the errors' sums and of Horner's
// steps, 3u per operand's 1-norm), underflows, and the last sum.
inline bounded_value compensated_with_bound(const complexe* h, std::size_t n, const complexe& x) {
    // Errors propagate by |x| itself: a 1-norm, up to √2 |x|, would grow
    // like its n-th power.
    const double xn = parts::modulus(x) * (1 + 4 * u);
    complexe s = h[0];
    complexe r(0, 0);
    double bound = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const exact_product t = two_product(s, x);
        complexe sigma;
        two_sum(t.p, h[k], s, sigma);
        const complexe errors = parts::add(parts::add(parts::add(t.e, t.f), t.g), sigma);
        const complexe next = parts::add(parts::mul(r, x), errors);
        const double local = 3 * u *
                                 (norm1(t.e) + norm1(t.f) + norm1(t.g) + norm1(sigma) +
                                  norm1(r) * xn + norm1(next)) +
                             underflow_allowance;
        bound = bound * xn + local;
        parts::store(r, next);
    }
    const complexe value = corrected(s, r);
    const double last = 2 * u * norm1(value);
    return {value, (bound + last) * (1 + 4 * (static_cast<double>(n) + 2) * u)};
}

// Horner's derivative at x of the coefficients h[0] (the top) to h[n], with
// its running error bound (Higham, "Accuracy and Stability of Numerical
// Algorithms", 2002, 5.2): each complex product rounds within √5·u|a||b|
// (Brent, Percival and Zimmermann, 2007), each sum within u|ŝ|/(1 - u);
// the bound's own roundings are covered by the final widening.
inline bounded_value slope_with_bound(const complexe* h, std::size_t n, const complexe& x) {
    const double xm = parts::modulus(x) * (1 + 4 * u);
    complexe s = h[0];
    complexe d(0, 0);
    double es = 0;
    double ed = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const double before_s = parts::modulus(s) * xm;
        const double before_d = parts::modulus(d) * xm;
        parts::store(d, parts::add(parts::mul(d, x), s));
        ed = ed * xm + es + 3 * u * before_d + 2 * u * parts::modulus(d) + underflow_allowance;
        parts::store(s, parts::add(parts::mul(s, x), h[k]));
        es = es * xm + 3 * u * before_s + 2 * u * parts::modulus(s) + underflow_allowance;
    }
    return {d, ed * (1 + 8 * (static_cast<double>(n) + 2) * u)};
}

// Σ j(j-1)|b_j|ρ^(j-2) for b_j = h[n - j], an upper bound of the second
// derivative at ρ of the polynomial of the coefficients' moduli, which
// bounds that of h's polynomial on the disc |x| ≤ ρ: at each of `count`
// radii rho[p] into second[p], the radii side by side.
inline void second_slope_bounds(const complexe* h, std::size_t n, const double* rho,
                                std::size_t count, double* second) {
    std::fill(second, second + count, 0.0);
    for (std::size_t k = 0; k + 2 <= n; ++k) {
        const auto j = static_cast<double>(n - k);
        const double b = j * (j - 1) * norm1(h[k]);
        for (std::size_t p = 0; p < count; ++p) {
            second[p] = second[p] * rho[p] + b;
        }
    }
    const double room = 1 + 4 * (static_cast<double>(n) + 2) * u;
    for (std::size_t p = 0; p < count; ++p) {
        second[p] = second[p] * room;
    }
}

// Σ j|b_j|ρ^(j-1), the same for the first derivative, and
// second_slope_bounds at ρ.
inline void slope_bounds(const complexe* h, std::size_t n, double rho, double& first,
                         double& second) {
    first = 0;
    for (std::size_t k = 0; k < n; ++k) {
        first = first * rho + static_cast<double>(n - k) * norm1(h[k]);
    }
    first = first * (1 + 4 * (static_cast<double>(n) + 2) * u);
    second_slope_bounds(h, n, &rho, 1, &second);
}

} // namespace vandrel::detail

#endif
