// SPDX-License-Identifier: MIT
// The literal algorithms, the reference every faster one must match bit
// for bit: the full product triangle over widened operands, every power
// rebuilt from 1, long division step by step.
#include "support/reference.hpp"

#include "numeric/robust_quotient.hpp"

#include <stdexcept>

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

std::pair<polynome, polynome> literal_divmod(const polynome& N, const polynome& D) {
    const polynome& n = N;
    const polynome& p = D;
    int d = p.degre();
    while (d >= 0 && p.get(d).reel() == 0 && p.get(d).img() == 0) {
        --d;
    }
    if (d < 0) {
        throw std::domain_error("division by the zero polynomial");
    }
    polynome q(0, N.binf(), N.bsup());
    polynome r(std::max(d - 1, 0), N.binf(), N.bsup());
    if (n.degre() < d) {
        for (int k = 0; k <= n.degre() && d > 0; ++k) {
            r.set(n.get(k), k);
        }
        return {q, r};
    }
    q = polynome(n.degre() - d, N.binf(), N.bsup());
    polynome work = n;
    for (int k = n.degre() - d; k >= 0; --k) {
        const complexe qk = vandrel::detail::robust_quotient(work.get(k + d), p.get(d));
        q.set(qk, k);
        for (int j = 0; j <= d; ++j) {
            work.set(work.get(k + j) - qk * p.get(j), k + j);
        }
    }
    for (int k = 0; k < d; ++k) {
        r.set(work.get(k), k);
    }
    return {q, r};
}
