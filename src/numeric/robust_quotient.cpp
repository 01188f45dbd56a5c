// SPDX-License-Identifier: MIT
// The robust complex division: Smith's method ("Algorithm 116: Complex
// division", CACM 5, 1962) with the refinements of Baudin and Smith ("A
// robust complex division in Scilab", 2012).
#include "numeric/fp_guard.hpp"

#include "numeric/parts.hpp"
#include "numeric/robust_quotient.hpp"

#include <cfloat>
#include <cmath>

namespace vandrel::detail {
namespace {

// (a + ib) / (c + id) for |d| ≤ |c|, c ≠ 0.
complexe smith(double a, double b, double c, double d) {
    const double r = d / c;
    const double den = c + d * r;
    if (r != 0) {
        return {(a + b * r) / den, (b - a * r) / den};
    }
    // r underflowed: dividing first keeps the small terms.
    return {(a + d * (b / c)) / den, (b - d * (a / c)) / den};
}

} // namespace

complexe robust_quotient(const complexe& x, const complexe& y) {
    double a = parts::re(x);
    double b = parts::im(x);
    double c = parts::re(y);
    double d = parts::im(y);
    if (d == 0) {
        return {a / c, b / c};
    }
    if (c == 0) {
        return {b / d, -a / d};
    }
    // Powers of two, so the scaling itself rounds nothing.
    constexpr double half_max = DBL_MAX / 2;
    constexpr double tiny = DBL_MIN * 0x1p53;
    constexpr double up = 0x1p105;
    const double ab = std::fmax(std::fabs(a), std::fabs(b));
    const double cd = std::fmax(std::fabs(c), std::fabs(d));
    double scale = 1;
    if (ab >= half_max) {
        a *= 0.5;
        b *= 0.5;
        scale *= 2;
    }
    if (cd >= half_max) {
        c *= 0.5;
        d *= 0.5;
        scale *= 0.5;
    }
    if (ab <= tiny) {
        a *= up;
        b *= up;
        scale /= up;
    }
    if (cd <= tiny) {
        c *= up;
        d *= up;
        scale *= up;
    }
    complexe q;
    if (std::fabs(d) <= std::fabs(c)) {
        q = smith(a, b, c, d);
    } else {
        const complexe swapped = smith(b, a, d, c);
        q = complexe(parts::re(swapped), -parts::im(swapped));
    }
    return {parts::re(q) * scale, parts::im(q) * scale};
}

} // namespace vandrel::detail
