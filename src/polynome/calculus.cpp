// SPDX-License-Identifier: MIT
// Derivative, primitive, integral, conjugate, scalar product, squared norm
// and the ordering by squared norm.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "kernels/evaluation_kernel.hpp"
#include "numeric/parts.hpp"
#include "polynome/degrees.hpp"

using vandrel::detail::default_fp_scope;
using vandrel::detail::parts;
using vandrel::detail::result_degree;

polynome polynome::derivative() const {
    const default_fp_scope scope;
    polynome res(result_degree(static_cast<long long>(deg) - 1,
                               [&] { return vandrel::detail::of_degree("derivative", deg); }),
                 a, b);
    const complexe* c = readable();
    const std::size_t n = count();
    for (std::size_t k = 1; k < n; ++k) {
        parts::store(res.coefs[k - 1], parts::scale(static_cast<double>(k), c[k]));
    }
    return res;
}

// Multiplies by the rounded reciprocal of k + 1 rather than dividing.
polynome polynome::primitive() const {
    const default_fp_scope scope;
    polynome res(result_degree(static_cast<long long>(deg) + 1,
                               [&] { return vandrel::detail::of_degree("primitive", deg); }),
                 a, b, unset_coefficients{});
    const complexe* c = readable();
    const std::size_t n = count();
    for (std::size_t k = 0; k < n; ++k) {
        const double f = 1.0 / (static_cast<double>(k) + 1.0);
        parts::store(res.coefs[k + 1], parts::scale(f, c[k]));
    }
    parts::store(res.coefs[0], complexe(0, 0));
    return res;
}

complexe polynome::integral() const {
    const default_fp_scope scope;
    const polynome prim = primitive();
    // Both ends in one pass, their power chains side by side.
    const complexe ends[2] = {complexe(b, 0), complexe(a, 0)};
    complexe values[2];
    vandrel::detail::evaluate_points(prim.readable(), prim.count(), ends, 2, values);
    return default_fp_scope::settled(parts::sub(values[0], values[1]));
}

polynome polynome::conjuge() const {
    polynome res(deg, 0, 1, unset_coefficients{});
    const complexe* c = readable();
    const std::size_t n = count();
    for (std::size_t k = 0; k < n; ++k) {
        parts::store(res.coefs[k], parts::conj(c[k]));
    }
    return res;
}

complexe polynome::operator,(polynome p) const {
    const default_fp_scope scope;
    result_degree(static_cast<long long>(deg) + p.deg, [&] {
        return vandrel::detail::of_degrees("scalar product", deg, p.deg) + " needs a product that";
    });
    return (*this * p.conjuge()).integral();
}

// The scalar product with a copy of itself; the copy changes nothing, so
// the polynomial's own conjugate is used directly.
complexe polynome::norm2() const {
    const default_fp_scope scope;
    result_degree(2LL * deg, [&] {
        return vandrel::detail::of_degree("norm2", deg) + " needs a product that";
    });
    return (*this * conjuge()).integral();
}

bool polynome::operator<(polynome x) const {
    const default_fp_scope scope;
    return default_fp_scope::settled(norm2() < x.norm2());
}

bool polynome::operator>(polynome x) const {
    const default_fp_scope scope;
    return default_fp_scope::settled(norm2() > x.norm2());
}

bool polynome::operator==(polynome x) const {
    const default_fp_scope scope;
    return default_fp_scope::settled(norm2() == x.norm2());
}

bool polynome::operator!=(polynome x) const {
    return !(*this == x);
}
