// SPDX-License-Identifier: MIT
// Internal: binary exponents, powers of two, and the few elementary
// functions that the root finder's starting points need, each computed from
// +, −, ×, ÷ in a fixed order. The C library's log, exp, sin and cos differ
// between versions and machines; these give the same bits everywhere. They
// are accurate to about 1e-9, far more than starting points need.
#ifndef VANDREL_SRC_NUMERIC_ELEMENTARY_HPP
#define VANDREL_SRC_NUMERIC_ELEMENTARY_HPP

#include "numeric/fp_guard.hpp"

#include <cstdint>
#include <cstring>

namespace vandrel::detail {

inline std::uint64_t bits_of(double x) {
    std::uint64_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

inline double from_bits(std::uint64_t u) {
    double x = 0;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// 2^k, exactly, for k from -1022 to 1023.
inline double power_of_two(int k) {
    return from_bits(static_cast<std::uint64_t>(k + 1023) << 52);
}

// The k with 2^k ≤ |x| < 2^(k+1), for x finite and not 0, subnormals
// included.
inline int binary_exponent(double x) {
    const std::uint64_t u = bits_of(x);
    const int field = static_cast<int>((u >> 52) & 0x7ff);
    if (field != 0) {
        return field - 1023;
    }
    const std::uint64_t mantissa = u & ((std::uint64_t{1} << 52) - 1);
    return -1074 + 63 - __builtin_clzll(mantissa);
}

// x · 2^k for any k: exact when the result is a normal double, as every
// step before the last then is.
inline double scaled(double x, int k) {
    while (k > 1023) {
        x = x * power_of_two(1023);
        k -= 1023;
    }
    while (k < -1022) {
        x = x * power_of_two(-1022);
        k += 1022;
    }
    return x * power_of_two(k);
}

// log2(x) for x > 0 finite: the exponent, plus log2 of the mantissa m in
// [1, 2) as 2/ln 2 · atanh(t), t = (m - 1)/(m + 1) < 1/3, by its series.
inline double log2_of(double x) {
    const int k = binary_exponent(x);
    const double m = scaled(x, -k);
    const double t = (m - 1) / (m + 1);
    const double t2 = t * t;
    const double series =
        t * (1 + t2 * (1.0 / 3 +
                       t2 * (1.0 / 5 +
                             t2 * (1.0 / 7 + t2 * (1.0 / 9 + t2 * (1.0 / 11 + t2 * (1.0 / 13)))))));
    constexpr double two_over_ln2 = 2.8853900817779268;
    return k + two_over_ln2 * series;
}

// 2^v for v from -1000 to 1000: 2^floor(v) times e^(f·ln 2), f in [0, 1),
// by its Taylor series.
inline double exp2_of(double v) {
    int k = static_cast<int>(v);
    if (v < k) {
        --k;
    }
    constexpr double ln2 = 0.69314718055994531;
    const double x = (v - k) * ln2;
    double term = 1;
    double sum = 1;
    for (int i = 1; i <= 13; ++i) {
        term = term * x / i;
        sum = sum + term;
    }
    return scaled(sum, k);
}

// log2(x) for x > 0 finite to within 0.09, linear between powers of two:
// for a starting radius, at a fraction of log2_of's cost.
inline double coarse_log2(double x) {
    const int k = binary_exponent(x);
    return k + (scaled(x, -k) - 1);
}

// 2^v for v from -1000 to 1000 to within 7%, linear between powers of two.
inline double coarse_exp2(double v) {
    int k = static_cast<int>(v);
    if (v < k) {
        --k;
    }
    return scaled(1 + (v - k), k);
}

// cos(2πt) and sin(2πt) for t in [0, 1): the quarter turn is chosen by
// exact comparisons, and the angle left, below π/2, goes through Taylor
// series.
inline void unit_circle(double t, double& c, double& s) {
    int quarter = 0;
    while (t >= 0.25 && quarter < 3) {
        t = t - 0.25;
        ++quarter;
    }
    constexpr double two_pi = 6.2831853071795865;
    const double a = t * two_pi;
    const double a2 = a * a;
    double cos_sum = 1;
    double sin_sum = 1;
    double cos_term = 1;
    double sin_term = 1;
    for (int i = 1; i <= 11; ++i) {
        cos_term = -cos_term * a2 / ((2 * i - 1) * (2 * i));
        sin_term = -sin_term * a2 / ((2 * i) * (2 * i + 1));
        cos_sum = cos_sum + cos_term;
        sin_sum = sin_sum + sin_term;
    }
    sin_sum = sin_sum * a;
    const double turned[4][2] = {
        {cos_sum, sin_sum}, {-sin_sum, cos_sum}, {-cos_sum, -sin_sum}, {sin_sum, -cos_sum}};
    c = turned[quarter][0];
    s = turned[quarter][1];
}

} // namespace vandrel::detail

#endif
