// SPDX-License-Identifier: MIT
// A disc holding exactly one zero, from its double approximation: Rouché's
// theorem against the line through the Newton step (Kantorovich's bound on
// the rest), every rounding bounded, and the inversion for zeros outside
// the unit circle.
#include "numeric/fp_guard.hpp"

#include "numeric/multiprecision.hpp"
#include "numeric/parts.hpp"
#include "roots/root_bounds.hpp"
#include "roots/root_certify.hpp"

#include <cmath>

namespace vandrel::detail {
namespace {

// A disc of f's variable: center x - δ, radius ρ.
struct local_disc {
    complexe x;
    complexe delta;
    double radius;
};

// Below this |f'(x)|² the quotient could underflow: no disc is shown.
constexpr double smallest_slope_squared = 0x1p-900;

// The disc of f's zero near x, |x| ≤ 1, f given from the top with
// coefficients of moduli at most 2.
std::optional<local_disc> disc_near(const complexe* h, std::size_t n, const complexe& x) {
    const bounded_value v = compensated_with_bound(h, n, x);
    const bounded_value d = slope_with_bound(h, n, x);
    const double dr = parts::re(d.value);
    const double di = parts::im(d.value);
    const double d2 = (dr * dr) + (di * di);
    if (!(d2 > smallest_slope_squared) || !std::isfinite(d2)) {
        return std::nullopt;
    }
    // δ = v·conj(d) / |d|², within 8u|δ|.
    const double vr = parts::re(v.value);
    const double vi = parts::im(v.value);
    const complexe delta(((vr * dr) + (vi * di)) / d2, ((vi * dr) - (vr * di)) / d2);
    const double dm = square_root(d2) * (1 + 4 * u);
    const double slope = square_root(d2) * (1 - 4 * u) - d.error;
    if (!(slope > 0)) {
        return std::nullopt;
    }
    const double step = parts::modulus(delta) * (1 + 4 * u);
    // |f(x) - f'(x)δ| ≤ |f(x) - v| + |v - dδ| + |d - f'(x)||δ|.
    const double residual = (v.error + 8 * u * dm * step + d.error * step) * (1 + 8 * u);
    // M bounds |f''|/2 on |w - x| ≤ reach, which must hold |δ| + ρ.
    const double reach = 4 * step + 0x1p-1000;
    double first = 0;
    double second = 0;
    slope_bounds(h, n, (parts::modulus(x) + reach) * (1 + 4 * u), first, second);
    const double m = second * 0.5;
    const double radius = 2 * (residual + m * step * step) / slope * (1 + 8 * u);
    const double out = step + radius;
    if (!(out <= reach) ||
        !(slope * radius * (1 - 8 * u) > (residual + m * out * out) * (1 + 8 * u))) {
        return std::nullopt;
    }
    return local_disc{x, delta, radius};
}

// The image under w -> 1/w of the disc of center c and radius ρ, 0 outside
// it: center conj(c) / (|c|² - ρ²), radius ρ / (|c|² - ρ²), worked out at
// 192 bits and the roundings added to the radius.
std::optional<fine_disc> inverted(const local_disc& d) {
    constexpr mpfr_prec_t p = 192;
    mp_complex c(p);
    mpfr_set_d(c.re.get(), parts::re(d.x), MPFR_RNDN);
    mpfr_set_d(c.im.get(), parts::im(d.x), MPFR_RNDN);
    mpfr_sub_d(c.re.get(), c.re.get(), parts::re(d.delta), MPFR_RNDN);
    mpfr_sub_d(c.im.get(), c.im.get(), parts::im(d.delta), MPFR_RNDN);
    // The center's two roundings, at most 2^-191 |c| each.
    mp_real rho(bound_precision);
    mp_real scratch(p);
    mp_real modulus_up(bound_precision);
    modulus(modulus_up, c, true, scratch);
    mpfr_mul_2si(scratch.get(), modulus_up.get(), -190, MPFR_RNDU);
    mpfr_add_d(rho.get(), scratch.get(), d.radius, MPFR_RNDU);
    // |c|² - ρ² from below, and the center at 192 bits.
    mp_real below(p);
    mp_real rho2(p);
    modulus(below, c, false, scratch);
    mpfr_sqr(below.get(), below.get(), MPFR_RNDD);
    mpfr_sqr(rho2.get(), rho.get(), MPFR_RNDU);
    mpfr_sub(below.get(), below.get(), rho2.get(), MPFR_RNDD);
    if (mpfr_sgn(below.get()) <= 0) {
        return std::nullopt;
    }
    mp_real near(p);
    mpfr_sqr(near.get(), c.re.get(), MPFR_RNDN);
    mpfr_sqr(scratch.get(), c.im.get(), MPFR_RNDN);
    mpfr_add(near.get(), near.get(), scratch.get(), MPFR_RNDN);
    mpfr_sub(near.get(), near.get(), rho2.get(), MPFR_RNDN);
    mp_complex center(p);
    mpfr_div(center.re.get(), c.re.get(), near.get(), MPFR_RNDN);
    mpfr_div(center.im.get(), c.im.get(), near.get(), MPFR_RNDN);
    mpfr_neg(center.im.get(), center.im.get(), MPFR_RNDN);
    // The radius, and 2^-180 |center| for the center's roundings (a few at
    // 192 bits, and |c|² - ρ² taken at its nearest rather than its own).
    mp_real radius(bound_precision);
    mpfr_div(radius.get(), rho.get(), below.get(), MPFR_RNDU);
    modulus(modulus_up, center, true, scratch);
    mpfr_mul_2si(scratch.get(), modulus_up.get(), -180, MPFR_RNDU);
    mpfr_add(radius.get(), radius.get(), scratch.get(), MPFR_RNDU);
    return to_fine_disc(center, radius);
}

} // namespace

std::optional<fine_disc> certified_disc(const plain_polynomial& p, const complexe& z) {
    const std::size_t n = p.from_top.size() - 1;
    const double zr = parts::re(z);
    const double zi = parts::im(z);
    const double q = (zr * zr) + (zi * zi);
    if (q <= 1) {
        const std::optional<local_disc> d = disc_near(p.from_top.data(), n, z);
        if (!d) {
            return std::nullopt;
        }
        return to_fine_disc(d->x, parts::sub(complexe(0, 0), d->delta), d->radius);
    }
    // The reversed polynomial's zero near the rounded 1/z, as the root
    // finder's sweeps take it.
    const complexe y(zr * (1 / q), -(zi * (1 / q)));
    const std::optional<local_disc> d = disc_near(p.from_bottom.data(), n, y);
    if (!d) {
        return std::nullopt;
    }
    return inverted(*d);
}

} // namespace vandrel::detail
