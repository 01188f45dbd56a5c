// SPDX-License-Identifier: MIT
// Internal: real and complex numbers that carry their binary exponent apart
// as a 64-bit integer, m · 2^e with the larger part of m in [1, 2), or m
// zero. A polynomial whose coefficients span the whole double range, at a
// point of any modulus, has values of any size: these neither overflow nor
// underflow. Each operation rounds as its double operations do; normalising
// is exact but for a part more than 2^1074 times smaller than the other,
// which may round into the subnormals (a relative error below 2^-1073 of
// the whole).
#ifndef VANDREL_SRC_NUMERIC_WIDE_HPP
#define VANDREL_SRC_NUMERIC_WIDE_HPP

#include "numeric/fp_guard.hpp"

#include "complexe.hpp"
#include "numeric/elementary.hpp"
#include "numeric/parts.hpp"

#include <cmath>

namespace vandrel::detail {

struct wide_real {
    double m = 0;
    long long e = 0;
};

struct wide_complex {
    double re = 0;
    double im = 0;
    long long e = 0;
};

// Exponent shifts beyond which a scaled part is 0 however it rounds.
constexpr long long out_of_reach = 2200;

inline int clamped_shift(long long k) {
    return static_cast<int>(k < -out_of_reach  ? -out_of_reach
                            : k > out_of_reach ? out_of_reach
                                               : k);
}

inline wide_real normal(double m, long long e) {
    if (m == 0) {
        return {0, 0};
    }
    const int k = binary_exponent(m);
    return {scaled(m, -k), e + k};
}

inline wide_complex normal(double re, double im, long long e) {
    const double big = std::fmax(std::fabs(re), std::fabs(im));
    if (big == 0) {
        return {0, 0, 0};
    }
    const int k = binary_exponent(big);
    return {scaled(re, -k), scaled(im, -k), e + k};
}

inline wide_complex wide_of(const complexe& c) {
    return normal(parts::re(c), parts::im(c), 0);
}

inline bool is_zero(const wide_complex& x) {
    return x.re == 0 && x.im == 0;
}

// x × c with complexe's roundings on the mantissas.
inline wide_complex times(const wide_complex& x, const wide_complex& c) {
    const complexe m = parts::mul(complexe(x.re, x.im), complexe(c.re, c.im));
    return normal(parts::re(m), parts::im(m), x.e + c.e);
}

// x + c, the one of the smaller exponent scaled to the other's.
inline wide_complex plus(const wide_complex& x, const wide_complex& c) {
    if (is_zero(x)) {
        return c;
    }
    if (is_zero(c)) {
        return x;
    }
    if (x.e >= c.e) {
        const int k = clamped_shift(c.e - x.e);
        return normal(x.re + scaled(c.re, k), x.im + scaled(c.im, k), x.e);
    }
    const int k = clamped_shift(x.e - c.e);
    return normal(scaled(x.re, k) + c.re, scaled(x.im, k) + c.im, c.e);
}

inline wide_real times(const wide_real& x, const wide_real& y) {
    return normal(x.m * y.m, x.e + y.e);
}

inline wide_real plus(const wide_real& x, const wide_real& y) {
    if (x.m == 0) {
        return y;
    }
    if (y.m == 0) {
        return x;
    }
    if (x.e >= y.e) {
        return normal(x.m + scaled(y.m, clamped_shift(y.e - x.e)), x.e);
    }
    return normal(scaled(x.m, clamped_shift(x.e - y.e)) + y.m, y.e);
}

// The modulus, sqrt(re² + im²) on the mantissa, within 2 units in the last
// place.
inline wide_real modulus(const wide_complex& x) {
    return normal(square_root((x.re * x.re) + (x.im * x.im)), x.e);
}

// x ≤ y, for x and y not negative.
inline bool at_most(const wide_real& x, const wide_real& y) {
    if (x.m == 0 || y.m == 0) {
        return x.m <= y.m;
    }
    return x.e != y.e ? x.e < y.e : x.m <= y.m;
}

// The double nearest to x, or ±inf and 0 beyond the double range.
inline double to_double(const wide_real& x) {
    return scaled(x.m, clamped_shift(x.e));
}

inline complexe to_complexe(const wide_complex& x) {
    const int k = clamped_shift(x.e);
    return {scaled(x.re, k), scaled(x.im, k)};
}

} // namespace vandrel::detail

#endif
