#include "reference.hpp"

namespace {

// Coefficient i of p widened with 0 + 0i.
complexe widened(const polynome& p, int i) {
    return i <= p.degre() ? p.get(i) : complexe(0, 0);
}

} // namespace

polynome literal_product(const polynome& L, const polynome& R) {
    const int degt = L.degre() + R.degre();
    polynome res(degt, L.binf(), L.bsup());
    for (int i = 0; i <= degt; ++i) {
        complexe sum = res.get(i);
        for (int j = 0; j <= i; ++j) {
            const complexe t = widened(L, j) * widened(R, i - j);
            sum = sum + t;
        }
        res.set(sum, i);
    }
    return res;
}

complexe literal_eval(const polynome& P, const complexe& x) {
    complexe res(0, 0);
    for (int i = 0; i <= P.degre(); ++i) {
        complexe prod(1, 0);
        for (int t = 0; t < i; ++t) {
            prod = prod * x;
        }
        res = res + P.get(i) * prod;
    }
    return res;
}

complexe literal_scalar_product(const polynome& L, const polynome& R) {
    const polynome prim = literal_product(L, R.conjuge()).primitive();
    return literal_eval(prim, complexe(L.bsup(), 0)) - literal_eval(prim, complexe(L.binf(), 0));
}
