// SPDX-License-Identifier: MIT
// Evaluation: the library's order at one point and at many, Horner's
// order, and the compensated Horner scheme (Graillat, Langlois and Louvet,
// "Compensated Horner scheme", 2005).
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "kernels/evaluation_kernel.hpp"
#include "numeric/error_free.hpp"
#include "numeric/parts.hpp"

using vandrel::detail::default_fp_scope;
using vandrel::detail::parts;

// The roundings are those of rebuilding each power from (1, 0) by repeated
// multiplication: x^k is computed as x^(k-1) × x either way, so the previous
// power is reused rather than rebuilt.
complexe polynome::operator()(complexe x) const {
    const default_fp_scope scope;
    return default_fp_scope::settled(vandrel::detail::evaluate_one(readable(), count(), x));
}

std::vector<complexe> polynome::operator()(const std::vector<complexe>& x) const {
    std::vector<complexe> out(x.size());
    evaluate(x.data(), x.size(), out.data());
    return out;
}

void polynome::evaluate(const complexe* x, std::size_t n, complexe* out) const {
    const default_fp_scope scope;
    vandrel::detail::evaluate_points(readable(), count(), x, n, out);
}

complexe polynome::operator()(double x) const {
    return (*this)(complexe(x, 0));
}

complexe polynome::horner(complexe x) const {
    const default_fp_scope scope;
    const complexe* c = readable();
    std::size_t k = count();
    if (k == 0) {
        return {0, 0};
    }
    complexe s = c[--k];
    while (k-- > 0) {
        parts::store(s, parts::add(parts::mul(s, x), c[k]));
    }
    return default_fp_scope::settled(s);
}

complexe polynome::accurate(complexe x) const {
    const default_fp_scope scope;
    const std::size_t n = count();
    if (n == 0) {
        return {0, 0};
    }
    return default_fp_scope::settled(
        vandrel::detail::compensated_horner(readable() + (n - 1), -1, n, x));
}
