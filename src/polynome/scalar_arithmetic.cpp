// SPDX-License-Identifier: MIT
// A polynomial with a scalar: multiples, quotients, sums and differences
// on the constant term, negation, and their compound forms.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "numeric/parts.hpp"
#include "numeric/robust_quotient.hpp"

using vandrel::detail::default_fp_scope;
using vandrel::detail::parts;

template <class Op> polynome polynome::coefficientwise(Op op) const {
    polynome res(deg, a, b, unset_coefficients{});
    const complexe* c = readable();
    const std::size_t n = count();
    for (std::size_t i = 0; i < n; ++i) {
        parts::store(res.coefs[i], op(c[i]));
    }
    return res;
}

template <class Constant, class Rest>
polynome polynome::with_constant(Constant constant, Rest rest) const {
    if (deg < 0) {
        polynome res(0, a, b, unset_coefficients{});
        parts::store(res.coefs[0], constant(complexe(0, 0)));
        return res;
    }
    polynome res(deg, a, b, unset_coefficients{});
    const complexe* c = readable();
    parts::store(res.coefs[0], constant(c[0]));
    const std::size_t n = count();
    for (std::size_t i = 1; i < n; ++i) {
        parts::store(res.coefs[i], rest(c[i]));
    }
    return res;
}

namespace {

complexe same(const complexe& c) {
    return c;
}

complexe negated(const complexe& c) {
    return {-parts::re(c), -parts::im(c)};
}

} // namespace

polynome operator*(const complexe& k, const polynome& p) {
    const default_fp_scope scope;
    return p.coefficientwise([&k](const complexe& c) { return parts::mul(k, c); });
}

polynome operator*(double k, const polynome& p) {
    const default_fp_scope scope;
    return p.coefficientwise([k](const complexe& c) { return parts::scale(k, c); });
}

polynome polynome::operator/(const complexe& k) const {
    const default_fp_scope scope;
    return coefficientwise(
        [&k](const complexe& c) { return vandrel::detail::robust_quotient(c, k); });
}

polynome polynome::operator/(double k) const {
    const default_fp_scope scope;
    return coefficientwise(
        [k](const complexe& c) { return complexe(parts::re(c) / k, parts::im(c) / k); });
}

polynome polynome::operator-() const {
    return coefficientwise(negated);
}

polynome polynome::operator+(const complexe& k) const {
    const default_fp_scope scope;
    return with_constant([&k](const complexe& c) { return parts::add(c, k); }, same);
}

polynome polynome::operator+(double k) const {
    const default_fp_scope scope;
    return with_constant(
        [k](const complexe& c) { return complexe(parts::re(c) + k, parts::im(c)); }, same);
}

polynome polynome::operator-(const complexe& k) const {
    const default_fp_scope scope;
    return with_constant([&k](const complexe& c) { return parts::sub(c, k); }, same);
}

polynome polynome::operator-(double k) const {
    const default_fp_scope scope;
    return with_constant(
        [k](const complexe& c) { return complexe(parts::re(c) - k, parts::im(c)); }, same);
}

polynome operator+(const complexe& k, const polynome& p) {
    const default_fp_scope scope;
    return p.with_constant([&k](const complexe& c) { return parts::add(k, c); }, same);
}

polynome operator+(double k, const polynome& p) {
    const default_fp_scope scope;
    return p.with_constant(
        [k](const complexe& c) { return complexe(k + parts::re(c), parts::im(c)); }, same);
}

polynome operator-(const complexe& k, const polynome& p) {
    const default_fp_scope scope;
    return p.with_constant([&k](const complexe& c) { return parts::sub(k, c); }, negated);
}

polynome operator-(double k, const polynome& p) {
    const default_fp_scope scope;
    return p.with_constant(
        [k](const complexe& c) { return complexe(k - parts::re(c), -parts::im(c)); }, negated);
}

polynome& polynome::operator*=(const complexe& k) {
    return *this = k * *this;
}

polynome& polynome::operator*=(double k) {
    return *this = k * *this;
}

polynome& polynome::operator+=(const complexe& k) {
    return *this = *this + k;
}

polynome& polynome::operator+=(double k) {
    return *this = *this + k;
}

polynome& polynome::operator-=(const complexe& k) {
    return *this = *this - k;
}

polynome& polynome::operator-=(double k) {
    return *this = *this - k;
}

polynome& polynome::operator/=(const complexe& k) {
    return *this = *this / k;
}

polynome& polynome::operator/=(double k) {
    return *this = *this / k;
}
