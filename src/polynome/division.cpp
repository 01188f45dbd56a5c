// SPDX-License-Identifier: MIT
// Long division of polynomials: quotient and remainder.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "numeric/parts.hpp"
#include "numeric/robust_quotient.hpp"
#include "threads/cancellation.hpp"

#include <algorithm>
#include <stdexcept>

using vandrel::detail::default_fp_scope;
using vandrel::detail::parts;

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
