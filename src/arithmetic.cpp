// Sum, difference, product and long division of polynomials.
#include "fp_guard.hpp"

#include "coefring.hpp"
#include "parts.hpp"
#include "product_kernel.hpp"

#include <algorithm>
#include <stdexcept>

using vandrel::detail::default_fp_scope;
using vandrel::detail::parts;

template <class Op> polynome polynome::termwise(const polynome& p, Op op) const {
    const int degt = std::max(deg, p.deg);
    polynome res(degt, a, b);
    // Only the lower operand is widened; the left one stays on the left.
    polynome widened;
    const complexe* l = coefficients();
    const complexe* r = p.coefficients();
    if (deg < p.deg) {
        widened = convert(p.deg);
        l = widened.coefs;
    } else if (deg > p.deg) {
        widened = p.convert(deg);
        r = widened.coefs;
    }
    for (int k = 0; k <= degt; ++k) {
        parts::store(res.coefs[k], op(l[k], r[k]));
    }
    return res;
}

polynome polynome::operator+(polynome p) const {
    const default_fp_scope scope;
    return termwise(p, parts::add);
}

polynome polynome::operator-(polynome p) const {
    const default_fp_scope scope;
    return termwise(p, parts::sub);
}

namespace {

bool all_finite(const complexe* c, int deg) {
    return std::all_of(c, c + (deg + 1), parts::finite);
}

} // namespace

// The full triangle, padded factors included: (degt + 1)(degt + 2) / 2 terms
// over widened copies.
polynome polynome::triangle_product(const polynome& p, int degt) const {
    polynome res(degt, a, b);
    const polynome temp = convert(degt);
    const polynome temp2 = p.convert(degt);
    for (int k = 0; k <= degt; ++k) {
        complexe sum = res.coefs[k];
        for (int j = 0; j <= k; ++j) {
            parts::store(sum, parts::add(sum, parts::mul(temp.coefs[j], temp2.coefs[k - j])));
        }
        parts::store(res.coefs[k], sum);
    }
    return res;
}

// Only the real terms L_j × R_l are summed, each coefficient still in
// increasing j. The triangle's other terms have a padded factor 0 + 0i;
// with finite operands each is a signed zero, and adding one to a running
// sum that started at +0 changes nothing: such a sum is never -0, since in
// round to nearest +0 + (-0) and x + (-x) are +0. With an infinite or NaN
// coefficient the padded terms may be NaN, so the triangle decides.
polynome polynome::operator*(polynome p) const {
    const default_fp_scope scope;
    const int degt = vandrel::detail::checked_degree(static_cast<long long>(deg) + p.deg);
    if (deg < 0 || p.deg < 0 || !all_finite(coefficients(), deg) ||
        !all_finite(p.coefficients(), p.deg)) {
        return triangle_product(p, degt);
    }
    polynome res(degt, a, b);
    vandrel::detail::multiply_coefficients(res.coefs, coefficients(),
                                           static_cast<std::size_t>(deg) + 1, p.coefficients(),
                                           static_cast<std::size_t>(p.deg) + 1);
    return res;
}

polynome polynome::operator/(polynome p) const {
    const default_fp_scope scope;
    const complexe* divisor = p.coefficients();
    int d = p.deg;
    while (d >= 0 && parts::re(divisor[d]) == 0 && parts::im(divisor[d]) == 0) {
        --d;
    }
    if (d < 0) {
        throw std::domain_error("polynome: division by the zero polynomial");
    }
    if (deg < d) {
        return {0, a, b};
    }
    polynome q(deg - d, a, b);
    polynome r = convert(deg);
    const complexe lead = divisor[d];
    for (int k = deg - d; k >= 0; --k) {
        const complexe qk = r.coefs[k + d] / lead;
        parts::store(q.coefs[k], qk);
        for (int j = 0; j <= d; ++j) {
            parts::store(r.coefs[k + j], parts::sub(r.coefs[k + j], parts::mul(qk, divisor[j])));
        }
    }
    return q;
}
