// SPDX-License-Identifier: MIT
// Internal: double-double numbers, hi + lo with |lo| at most half an ulp of
// hi, about 106 bits: the sum and the product of Joldes, Muller and Popescu,
// "Tight and rigorous error bounds for basic building blocks of double-word
// arithmetic" (ACM TOMS 44, 2017; AccurateDWPlusDW and DWTimesDW1), on the
// error-free transformations without a fused multiply-add. Plain double
// operations only, so every target gives the same bits. An overflow or a
// split beyond 2^996 gives a part that is not finite; an underflow loses
// accuracy silently, so a result is a guess that something else proves.
#ifndef VANDREL_SRC_NUMERIC_DOUBLE_DOUBLE_HPP
#define VANDREL_SRC_NUMERIC_DOUBLE_DOUBLE_HPP

#include "numeric/fp_guard.hpp"

#include "numeric/error_free.hpp"

#include <cmath>

namespace vandrel::detail {

struct dd_real {
    double hi = 0;
    double lo = 0;
};

struct dd_complex {
    dd_real re;
    dd_real im;
};

// a + b as hi + lo, for |a| ≥ |b| or a = 0.
inline dd_real fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

inline dd_real operator+(const dd_real& x, const dd_real& y) {
    double s = 0;
    double e = 0;
    double t = 0;
    double f = 0;
    two_sum(x.hi, y.hi, s, e);
    two_sum(x.lo, y.lo, t, f);
    const dd_real v = fast_two_sum(s, e + t);
    return fast_two_sum(v.hi, v.lo + f);
}

inline dd_real operator-(const dd_real& x) {
    return {-x.hi, -x.lo};
}

inline dd_real operator-(const dd_real& x, const dd_real& y) {
    return x + (-y);
}

inline dd_real operator*(const dd_real& x, const dd_real& y) {
    double p = 0;
    double e = 0;
    two_product(x.hi, y.hi, p, e);
    return fast_two_sum(p, e + ((x.hi * y.lo) + (x.lo * y.hi)));
}

inline dd_complex operator+(const dd_complex& x, const dd_complex& y) {
    return {x.re + y.re, x.im + y.im};
}

inline dd_complex operator-(const dd_complex& x, const dd_complex& y) {
    return {x.re - y.re, x.im - y.im};
}

inline dd_complex operator*(const dd_complex& x, const dd_complex& y) {
    return {(x.re * y.re) - (x.im * y.im), (x.re * y.im) + (x.im * y.re)};
}

inline bool finite(const dd_complex& x) {
    return std::isfinite(x.re.hi) && std::isfinite(x.re.lo) && std::isfinite(x.im.hi) &&
           std::isfinite(x.im.lo);
}

} // namespace vandrel::detail

#endif
