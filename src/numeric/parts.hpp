// SPDX-License-Identifier: MIT
// Internal: the part-wise arithmetic of complexe, inline, so that the
// library's hot loops make no out-of-line call per term. Each function keeps
// the order of roundings of the public operator of the same meaning, which
// is defined through it. Compiled only with the library's own flags.
#ifndef VANDREL_SRC_NUMERIC_PARTS_HPP
#define VANDREL_SRC_NUMERIC_PARTS_HPP

#include "numeric/fp_guard.hpp"

#include "complexe.hpp"

#include <cmath>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

namespace vandrel::detail {

// The correctly rounded square root, on x86 always the SSE2 instruction,
// whose rounding the guard sets: at -O0, -Os or with -fno-builtin,
// std::sqrt is a call into the C library, which on i686 takes the x87
// unit's.
inline double square_root(double x) {
#if defined(__x86_64__) || defined(__i386__)
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x)));
#else
    return std::sqrt(x);
#endif
}

// The unit roundoff of double: half the distance from 1 to the next double.
constexpr double u = 0x1p-53;

struct parts {
    static double re(const complexe& c) { return c.r; }
    static double im(const complexe& c) { return c.i; }
    // 0 + 0i, either zero's sign in either part.
    static bool is_zero(const complexe& c) { return c.r == 0 && c.i == 0; }
    // Neither part infinite nor NaN.
    static bool is_finite(const complexe& c) { return std::isfinite(c.r) && std::isfinite(c.i); }

    // Writes both parts without going through complexe::operator=.
    static void store(complexe& d, const complexe& s) {
        d.r = s.r;
        d.i = s.i;
    }

    static complexe add(const complexe& x, const complexe& c) { return {x.r + c.r, x.i + c.i}; }
    static complexe sub(const complexe& x, const complexe& c) { return {x.r - c.r, x.i - c.i}; }
    static complexe mul(const complexe& x, const complexe& c) {
        return {(x.r * c.r) - (x.i * c.i), (x.r * c.i) + (x.i * c.r)};
    }
    // sqrt(r² + i²) unscaled: the squares may overflow to +inf or underflow
    // to 0 on purpose.
    static double modulus(const complexe& c) { return square_root((c.r * c.r) + (c.i * c.i)); }
    static complexe conj(const complexe& c) { return {c.r, -c.i}; }
    static complexe scale(double k, const complexe& c) { return {k * c.r, k * c.i}; }

    // The vector kernel reads the array as interleaved doubles: complexe is
    // standard-layout, so a pointer to it is a pointer to its first part.
    static double* data(complexe* p) { return reinterpret_cast<double*>(p); }
    static const double* data(const complexe* p) { return reinterpret_cast<const double*>(p); }
};

static_assert(sizeof(complexe) == 2 * sizeof(double) && std::is_standard_layout_v<complexe>,
              "complexe must be two packed doubles");

} // namespace vandrel::detail

#endif
