// Evaluation, derivative, primitive, integral, conjugate, scalar product,
// squared norm and the ordering by squared norm.
#include "coefring.hpp"

#include "parts.hpp"

using vandrel::detail::parts;

// Every power is rebuilt from 1: this fixes the rounding of each term.
complexe polynome::operator()(complexe x) const {
    const complexe* c = coefficients();
    complexe res(0, 0);
    for (int k = 0; k <= deg; ++k) {
        complexe prod(1, 0);
        for (int t = 0; t < k; ++t) {
            prod = parts::mul(prod, x);
        }
        res = parts::add(res, parts::mul(c[k], prod));
    }
    return res;
}

polynome polynome::derivative() const {
    polynome res(checked_degree(static_cast<long long>(deg) - 1), a, b);
    const complexe* c = coefficients();
    for (int k = 1; k <= deg; ++k) {
        parts::store(res.coefs[k - 1], parts::scale(static_cast<double>(k), c[k]));
    }
    return res;
}

// Multiplies by the rounded reciprocal of k + 1 rather than dividing.
polynome polynome::primitive() const {
    polynome res(checked_degree(static_cast<long long>(deg) + 1), a, b);
    const complexe* c = coefficients();
    for (int k = 0; k <= deg; ++k) {
        const double f = 1.0 / (static_cast<double>(k) + 1.0);
        parts::store(res.coefs[k + 1], parts::scale(f, c[k]));
    }
    parts::store(res.coefs[0], complexe(0, 0));
    return res;
}

complexe polynome::integral() const {
    const polynome prim = primitive();
    return parts::sub(prim(complexe(b, 0)), prim(complexe(a, 0)));
}

polynome polynome::conjuge() const {
    polynome res(deg);
    const complexe* c = coefficients();
    for (int k = 0; k <= deg; ++k) {
        parts::store(res.coefs[k], parts::conj(c[k]));
    }
    return res;
}

complexe polynome::operator,(polynome p) const {
    return (*this * p.conjuge()).integral();
}

// The scalar product with a copy of itself; the copy changes nothing, so
// the polynomial's own conjugate is used directly.
complexe polynome::norm2() const {
    return (*this * conjuge()).integral();
}

bool polynome::operator<(polynome x) const {
    return norm2() < x.norm2();
}

bool polynome::operator>(polynome x) const {
    return norm2() > x.norm2();
}

bool polynome::operator==(polynome x) const {
    return norm2() == x.norm2();
}
