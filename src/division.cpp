// SPDX-License-Identifier: MIT
// Long division of polynomials: quotient, remainder, and the complex
// division they use.
#include "fp_guard.hpp"

#include "cancellation.hpp"
#include "coefring.hpp"
#include "parts.hpp"
#include "robust_quotient.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

using vandrel::detail::default_fp_scope;
using vandrel::detail::parts;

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

std::pair<polynome, polynome> polynome::divmod(const polynome& n, const polynome& d) {
    const default_fp_scope scope;
    const complexe* divisor = d.readable();
    // The effective degree e: the highest index of a coefficient other than
    // 0 + 0i.
    std::size_t top = d.count();
    while (top > 0 && parts::re(divisor[top - 1]) == 0 && parts::im(divisor[top - 1]) == 0) {
        --top;
    }
    if (top == 0) {
        throw std::domain_error("polynome: division by the zero polynomial");
    }
    const int e = static_cast<int>(top - 1);
    if (n.deg < e) {
        return {polynome(0, n.a, n.b), e == 0 ? polynome(0, n.a, n.b) : n.widened(e - 1)};
    }
    polynome q(n.deg - e, n.a, n.b);
    polynome r = n.widened(n.deg);
    const complexe lead = divisor[e];
    vandrel::detail::cancellation_counter cancellation;
    for (std::size_t k = q.count(); k-- > 0;) {
        cancellation.add(top);
        const complexe qk = vandrel::detail::robust_quotient(r.coefs[k + e], lead);
        parts::store(q.coefs[k], qk);
        for (std::size_t j = 0; j < top; ++j) {
            parts::store(r.coefs[k + j], parts::sub(r.coefs[k + j], parts::mul(qk, divisor[j])));
        }
    }
    // r[0 .. e - 1]; a constant divisor leaves the zero of degree 0.
    polynome rem(std::max(e - 1, 0), n.a, n.b);
    std::copy(r.coefs, r.coefs + e, rem.coefs);
    return {std::move(q), std::move(rem)};
}

polynome polynome::operator/(polynome p) const {
    return divmod(*this, p).first;
}

polynome polynome::operator%(polynome p) const {
    return divmod(*this, p).second;
}
