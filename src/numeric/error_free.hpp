// SPDX-License-Identifier: MIT
// Internal: error-free transformations, which give a sum or a product as its
// rounded value plus the exact rounding error: Knuth's TwoSum, and Dekker's
// TwoProduct through Veltkamp's split, without a fused multiply-add. The
// complex forms follow Graillat and Ménissier-Morain, "Accurate summation,
// dot product and polynomial evaluation in complex floating point
// arithmetic" (Information and Computation, 2012). Exact while no product
// or split overflows (parts below 2^996) and no product underflows.
#ifndef VANDREL_SRC_NUMERIC_ERROR_FREE_HPP
#define VANDREL_SRC_NUMERIC_ERROR_FREE_HPP

#include "numeric/fp_guard.hpp"

#include "complexe.hpp"
#include "numeric/parts.hpp"

#include <cstddef>

namespace vandrel::detail {

// a + b = s + e exactly, s = fl(a + b).
inline void two_sum(double a, double b, double& s, double& e) {
    s = a + b;
    const double z = s - a;
    e = (a - (s - z)) + (b - z);
}

// a = high + low, each with at most 26 significant bits.
inline void split(double a, double& high, double& low) {
    constexpr double factor = 134217729.0; // 2^27 + 1
    const double c = factor * a;
    high = c - (c - a);
    low = a - high;
}

// a × b = p + e exactly, p = fl(a × b).
inline void two_product(double a, double b, double& p, double& e) {
    p = a * b;
    double ah = 0;
    double al = 0;
    double bh = 0;
    double bl = 0;
    split(a, ah, al);
    split(b, bh, bl);
    e = al * bl - (((p - ah * bh) - al * bh) - ah * bl);
}

// x × y = p + e + f + g exactly, p being complexe's rounded product.
struct exact_product {
    complexe p;
    complexe e;
    complexe f;
    complexe g;
};

inline exact_product two_product(const complexe& x, const complexe& y) {
    double z1 = 0;
    double h1 = 0;
    double z2 = 0;
    double h2 = 0;
    double z3 = 0;
    double h3 = 0;
    double z4 = 0;
    double h4 = 0;
    two_product(parts::re(x), parts::re(y), z1, h1);
    two_product(parts::im(x), parts::im(y), z2, h2);
    two_product(parts::re(x), parts::im(y), z3, h3);
    two_product(parts::im(x), parts::re(y), z4, h4);
    double z5 = 0;
    double h5 = 0;
    double z6 = 0;
    double h6 = 0;
    two_sum(z1, -z2, z5, h5);
    two_sum(z3, z4, z6, h6);
    return {{z5, z6}, {h1, h3}, {-h2, h4}, {h5, h6}};
}

// x + y = s + e exactly, s being complexe's rounded sum.
inline void two_sum(const complexe& x, const complexe& y, complexe& s, complexe& e) {
    double sr = 0;
    double er = 0;
    double si = 0;
    double ei = 0;
    two_sum(parts::re(x), parts::re(y), sr, er);
    two_sum(parts::im(x), parts::im(y), si, ei);
    parts::store(s, complexe(sr, si));
    parts::store(e, complexe(er, ei));
}

// s + r part by part, s itself where r's part is 0, so that an exact
// Horner value keeps its signed zero.
inline complexe corrected(const complexe& s, const complexe& r) {
    const double re = parts::re(r) == 0 ? parts::re(s) : parts::re(s) + parts::re(r);
    const double im = parts::im(r) == 0 ? parts::im(s) : parts::im(s) + parts::im(r);
    return {re, im};
}

// The polynomial of the n coefficients h[0], h[step], h[2·step], … taken
// from the top (h[0] multiplies x^(n-1)) at x, by the compensated Horner
// scheme: Horner's value s plus its error, itself evaluated by Horner's
// scheme from the exact errors of each step; as accurate as Horner in twice
// the working precision.
inline complexe compensated_horner(const complexe* h, std::ptrdiff_t step, std::size_t n,
                                   const complexe& x) {
    if (n == 0) {
        return {0, 0};
    }
    complexe s = h[0];
    complexe r(0, 0);
    for (std::size_t k = 1; k < n; ++k) {
        const exact_product t = two_product(s, x);
        complexe sigma;
        two_sum(t.p, h[static_cast<std::ptrdiff_t>(k) * step], s, sigma);
        const complexe errors = parts::add(parts::add(parts::add(t.e, t.f), t.g), sigma);
        parts::store(r, parts::add(parts::mul(r, x), errors));
    }
    return corrected(s, r);
}

} // namespace vandrel::detail

#endif
