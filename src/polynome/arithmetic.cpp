// SPDX-License-Identifier: MIT
// Sum, difference and product of two polynomials and their compound forms,
// and the polynomial of given roots.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "kernels/product_kernel.hpp"
#include "numeric/parts.hpp"
#include "polynome/degrees.hpp"
#include "polynome/finite_products.hpp"
#include "threads/cancellation.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using vandrel::detail::default_fp_scope;
using vandrel::detail::parts;

template <class Op> polynome polynome::termwise(const polynome& p, Op op) const {
    const int degt = std::max(deg, p.deg);
    polynome res(degt, a, b);
    // Only the lower operand is widened; the left one stays on the left.
    polynome widened;
    const complexe* l = readable();
    const complexe* r = p.readable();
    if (deg < p.deg) {
        widened = convert(p.deg);
        l = widened.coefs;
    } else if (deg > p.deg) {
        widened = p.convert(deg);
        r = widened.coefs;
    }
    const std::size_t n = res.count();
    for (std::size_t k = 0; k < n; ++k) {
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

namespace vandrel::detail {

// Reads the exponent bits with integer operations only, so the scan may be
// vectorized (no floating-point operation is involved) and costs little next
// to a skinny product: a part is infinite or NaN when its exponent field is
// all ones, and then adding 1 just below the field carries into the sign
// bit. Stops at the first block with such a part.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
bool all_finite(const complexe* c, std::size_t n) {
    constexpr std::uint64_t exponent = 0x7ff0000000000000;
    constexpr std::uint64_t below_exponent = 0x0010000000000000;
    constexpr std::size_t block = 512;
    const double* d = parts::data(c);
    const std::size_t total = 2 * n;
    for (std::size_t start = 0; start < total; start += block) {
        // No call in the loops: a function built with other options would
        // not be inlined here.
        const std::size_t end = total - start < block ? total : start + block;
        std::uint64_t carries = 0;
        for (std::size_t i = start; i < end; ++i) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, d + i, sizeof bits);
            carries |= (bits & exponent) + below_exponent;
        }
        if ((carries >> 63) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace vandrel::detail

// The full triangle, padded factors included: (degt + 1)(degt + 2) / 2 terms
// over widened copies.
polynome polynome::triangle_product(const polynome& p, int degt) const {
    polynome res(degt, a, b);
    const polynome temp = convert(degt);
    const polynome temp2 = p.convert(degt);
    const std::size_t n = res.count();
    for (std::size_t k = 0; k < n; ++k) {
        complexe sum = res.coefs[k];
        for (std::size_t j = 0; j <= k; ++j) {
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
    const int degt = vandrel::detail::result_degree(static_cast<long long>(deg) + p.deg, [&] {
        return vandrel::detail::of_degrees("product", deg, p.deg);
    });
    if (deg < 0 || p.deg < 0 || !vandrel::detail::all_finite(readable(), count()) ||
        !vandrel::detail::all_finite(p.readable(), p.count())) {
        return triangle_product(p, degt);
    }
    polynome res(degt, a, b, unset_coefficients{});
    vandrel::detail::multiply_coefficients(res.coefs, readable(), count(), p.readable(), p.count());
    return res;
}

polynome& polynome::operator+=(const polynome& p) {
    return *this = *this + p;
}

polynome& polynome::operator-=(const polynome& p) {
    return *this = *this - p;
}

polynome& polynome::operator*=(const polynome& p) {
    return *this = *this * p;
}

namespace vandrel::detail {

bool finite_root_product(const complexe* roots, std::size_t n, std::vector<complexe>& product,
                         std::vector<complexe>& next, cancellation_counter* cancellation) {
    product.resize(n + 1);
    next.resize(n + 1);
    parts::store(product[0], complexe(1, 0));
    for (std::size_t k = 0; k < n; ++k) {
        if (cancellation != nullptr) {
            cancellation->add(k + 1);
        }
        const complexe factor[2] = {parts::sub(complexe(0, 0), roots[k]), complexe(1, 0)};
        if (!all_finite(factor, 1)) {
            return false;
        }
        multiply_coefficients(next.data(), product.data(), k + 1, factor, 2);
        std::swap(product, next);
        if (!all_finite(product.data(), k + 2)) {
            return false;
        }
    }
    return true;
}

} // namespace vandrel::detail

polynome polynome::from_roots(const complexe* roots, std::size_t n, double binf, double bsup) {
    const default_fp_scope scope;
    // One factor per root: too many roots are refused before the first.
    const int degree =
        vandrel::detail::result_degree(n > INT_MAX ? 1LL + INT_MAX : static_cast<long long>(n),
                                       [] { return std::string("from_roots"); });
    vandrel::detail::cancellation_counter cancellation;
    {
        std::vector<complexe> product;
        std::vector<complexe> next;
        if (vandrel::detail::finite_root_product(roots, n, product, next, &cancellation)) {
            polynome res(degree, binf, bsup, unset_coefficients{});
            std::copy(product.begin(), product.end(), res.coefs);
            return res;
        }
    }
    // A factor or a partial product not finite: the products' own rules.
    polynome res(0, binf, bsup);
    parts::store(res.coefs[0], complexe(1, 0));
    for (std::size_t k = 0; k < n; ++k) {
        cancellation.add(k + 1);
        polynome factor(1);
        parts::store(factor.coefs[0], parts::sub(complexe(0, 0), roots[k]));
        parts::store(factor.coefs[1], complexe(1, 0));
        res = res * factor;
    }
    return res;
}
