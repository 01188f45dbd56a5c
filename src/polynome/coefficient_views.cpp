// SPDX-License-Identifier: MIT
// The coefficients as a whole: copies, the effective degree, trimming, and
// equality of coefficients.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "numeric/elementary.hpp"
#include "numeric/parts.hpp"

#include <algorithm>
#include <cmath>

using vandrel::detail::parts;

namespace {

// |c| ≤ tol for tol > 0, without the squares' underflow or overflow: both
// scaled by the power of two that brings c's larger part to [1, 2).
bool modulus_at_most(const complexe& c, double tol) {
    // Written so that a NaN part is never at most tol.
    if (!(std::fabs(parts::re(c)) <= tol) || !(std::fabs(parts::im(c)) <= tol)) {
        return false;
    }
    const double big = std::fmax(std::fabs(parts::re(c)), std::fabs(parts::im(c)));
    if (big == 0) {
        return true;
    }
    const int k = vandrel::detail::binary_exponent(big);
    const double re = vandrel::detail::scaled(parts::re(c), -k);
    const double im = vandrel::detail::scaled(parts::im(c), -k);
    const double t = vandrel::detail::scaled(tol, -k);
    return vandrel::detail::square_root((re * re) + (im * im)) <= t;
}

} // namespace

std::vector<complexe> polynome::coefficients() const {
    return {begin(), end()};
}

// Under denormals-are-zero a subnormal part would compare equal to 0.
int polynome::effective_degree() const {
    return vandrel::detail::in_default_fp([&] {
        int d = static_cast<int>(size()) - 1;
        while (d >= 0 && parts::is_zero(coefs[d])) {
            --d;
        }
        return d;
    });
}

polynome polynome::trimmed(double tol) const {
    const vandrel::detail::default_fp_scope scope;
    std::size_t kept = size();
    while (kept > 1 &&
           (tol == 0 ? parts::is_zero(coefs[kept - 1]) : modulus_at_most(coefs[kept - 1], tol))) {
        --kept;
    }
    // Parentheses, not braces: braces would prefer a list of coefficients.
    if (kept == 0) {
        return polynome(0, a, b); // NOLINT(modernize-return-braced-init-list)
    }
    return polynome(coefs, kept, a, b); // NOLINT(modernize-return-braced-init-list)
}

bool polynome::same_coefficients(const polynome& q) const {
    const vandrel::detail::default_fp_scope scope;
    const int d = effective_degree();
    if (d != q.effective_degree()) {
        return false;
    }
    return std::equal(coefs, coefs + (d + 1), q.coefs, [](const complexe& x, const complexe& y) {
        return parts::re(x) == parts::re(y) && parts::im(x) == parts::im(y);
    });
}

bool polynome::identical(const polynome& q) const {
    const auto same_bits = [](double x, double y) {
        return vandrel::detail::bits_of(x) == vandrel::detail::bits_of(y);
    };
    if (deg != q.deg || !same_bits(a, q.a) || !same_bits(b, q.b)) {
        return false;
    }
    const std::size_t n = deg < 0 ? 0 : count();
    return std::equal(
        readable(), readable() + n, q.readable(), [&](const complexe& x, const complexe& y) {
            return same_bits(parts::re(x), parts::re(y)) && same_bits(parts::im(x), parts::im(y));
        });
}
