// SPDX-License-Identifier: MIT
// A disc holding exactly one zero, from its double approximation: Rouché's
// theorem against the line through the Newton step (Kantorovich's bound on
// the rest), every rounding bounded, and the inversion for zeros outside
// the unit circle.
#include "numeric/fp_guard.hpp"

#include "kernels/kernel_family.hpp"
#include "numeric/bounded_evaluation.hpp"
#include "numeric/multiprecision.hpp"
#include "numeric/parts.hpp"
#include "roots/root_certify.hpp"

#include <algorithm>
#include <array>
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
// coefficients of moduli at most 2, from f's bounded value v and slope d
// at x, in two halves around the bound M of |f''|/2 near x, so that the
// bounds of many points go through the coefficients together.
class disc_near {
  public:
    disc_near() = default;
    disc_near(const complexe& x, const bounded_value& v, const bounded_value& d) : x(x) {
        const double dr = parts::re(d.value);
        const double di = parts::im(d.value);
        const double d2 = (dr * dr) + (di * di);
        if (!(d2 > smallest_slope_squared) || !std::isfinite(d2)) {
            return;
        }
        // δ = v·conj(d) / |d|², within 8u|δ|.
        const double vr = parts::re(v.value);
        const double vi = parts::im(v.value);
        delta = complexe(((vr * dr) + (vi * di)) / d2, ((vi * dr) - (vr * di)) / d2);
        const double dm = square_root(d2) * (1 + 4 * u);
        slope = square_root(d2) * (1 - 4 * u) - d.error;
        if (!(slope > 0)) {
            return;
        }
        step = parts::modulus(delta) * (1 + 4 * u);
        // |f(x) - f'(x)δ| ≤ |f(x) - v| + |v - dδ| + |d - f'(x)||δ|.
        residual = (v.error + 8 * u * dm * step + d.error * step) * (1 + 8 * u);
        // M bounds |f''|/2 on |w - x| ≤ reach, which must hold |δ| + ρ.
        reach = 4 * step + 0x1p-1000;
        shown = true;
    }

    // The radius within which M must bound |f''|/2 around 0, once the first
    // half shows nothing wrong; 0 when it does.
    double reached() const { return shown ? (parts::modulus(x) + reach) * (1 + 4 * u) : 0; }

    // The disc, from second_slope_bounds at reached().
    std::optional<local_disc> with(double second) const {
        if (!shown) {
            return std::nullopt;
        }
        const double m = second * 0.5;
        const double radius = 2 * (residual + m * step * step) / slope * (1 + 8 * u);
        const double out = step + radius;
        if (!(out <= reach) ||
            !(slope * radius * (1 - 8 * u) > (residual + m * out * out) * (1 + 8 * u))) {
            return std::nullopt;
        }
        return local_disc{x, delta, radius};
    }

  private:
    complexe x;
    complexe delta;
    double slope = 0;
    double step = 0;
    double residual = 0;
    double reach = 0;
    bool shown = false;
};

// The image of d under w -> 1/w, worked out at 192 bits and the roundings
// added to the radius: for centers too small or too large for doubles.
std::optional<fine_disc> inverted_at_192_bits(const local_disc& d) {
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

// x / (s + r) as the exact sum of two doubles, s the leading and r the
// trailing double of the divisor, |r| ≤ 4.2u s, and x the exact sum x_hi +
// x_lo, |x_lo| ≤ u|x_hi|. Dekker's long division: q1 = x_hi / s, its
// remainder x - q1(s + r) at a few roundings of u|x_hi| each (x_hi - q1·s
// is exact by Sterbenz's lemma once q1·s is split off exactly), then q2 =
// remainder / s. Within 48u²|x_hi| / (s + r) of the quotient by s + r.
void long_division(double x_hi, double x_lo, double s, double r, double& q_hi, double& q_lo) {
    const double q1 = x_hi / s;
    double high = 0;
    double low = 0;
    two_product(q1, s, high, low);
    const double remainder = (((x_hi - high) - low) + x_lo) - (q1 * r);
    two_sum(q1, remainder / s, q_hi, q_lo);
}

// The image of d under w -> 1/w in doubles, or nothing when its center is
// out of the range where the bound below holds (2^-300 ≤ |c| ≤ 2) or ρ is
// not far below |c|. With c = a + a' + i(b + b') exactly (two sums),
// N = |c|² is taken as s + r, s = fl(a² + b²) and r the sum of the
// products' and the sum's exact errors and of 2(aa' + bb'): within 19u²N
// of N, and of N - ρ² within 21u² once ρ² ≤ 2^-108 s. Each part's quotient
// by s + r is then within 48u²|a| / (s + r) of it (long_division), and the
// divisor's own error adds 21u²|a| / (s + r): 71u²(|a| + |b|)/s for the
// center, which 2^-98(|a| + |b|)/s covers with room for the roundings of
// the bound itself and for the underflows of a part far smaller than |c|
// (each below 2^-1074 / s, beneath 2^-460 in this range, while the room
// left exceeds 2^-101). The radius ρ / (N - ρ²) is at most (ρ/s)(1 + 6u).
std::optional<fine_disc> inverted_in_doubles(const local_disc& d) {
    double a = 0;
    double a_lo = 0;
    double b = 0;
    double b_lo = 0;
    two_sum(parts::re(d.x), -parts::re(d.delta), a, a_lo);
    two_sum(parts::im(d.x), -parts::im(d.delta), b, b_lo);
    double aa = 0;
    double aa_lo = 0;
    double bb = 0;
    double bb_lo = 0;
    two_product(a, a, aa, aa_lo);
    two_product(b, b, bb, bb_lo);
    double s = 0;
    double s_lo = 0;
    two_sum(aa, bb, s, s_lo);
    if (!(s >= 0x1p-600 && s <= 4) || !(d.radius * d.radius <= 0x1p-110 * s)) {
        return std::nullopt;
    }
    const double r = ((aa_lo + bb_lo) + s_lo) + 2 * ((a * a_lo) + (b * b_lo));
    fine_disc image;
    long_division(a, a_lo, s, r, image.re_hi, image.re_lo);
    long_division(b, b_lo, s, r, image.im_hi, image.im_lo);
    image.im_hi = -image.im_hi;
    image.im_lo = -image.im_lo;
    const double radius = (d.radius / s) * (1 + 16 * u);
    const double center_error = 0x1p-98 * ((std::fabs(a) + std::fabs(b)) / s);
    image.radius = (radius + center_error) * (1 + 4 * u) + underflow_allowance;
    return image;
}

} // namespace

// The image's center is conj(c) / (|c|² - ρ²), its radius ρ / (|c|² - ρ²).
std::optional<fine_disc> inverted_disc(const complexe& x, const complexe& delta, double radius) {
    const local_disc d{x, delta, radius};
    if (std::optional<fine_disc> image = inverted_in_doubles(d)) {
        return image;
    }
    return inverted_at_192_bits(d);
}

namespace {

// Where the disc near z is shown: inside the unit circle at x = z, f = p;
// outside at x = the rounded 1/z, f = p's reversed polynomial, as the root
// finder's sweeps take it. Writes x, and returns whether z is outside.
bool point_of(const complexe& z, complexe& x) {
    const double zr = parts::re(z);
    const double zi = parts::im(z);
    const double q = (zr * zr) + (zi * zi);
    const bool outside = q > 1;
    parts::store(x, outside ? complexe(zr * (1 / q), -(zi * (1 / q))) : z);
    return outside;
}

// The disc near z in z's variable from `near` at its point and
// second_slope_bounds at near.reached() (`outside` from point_of).
std::optional<fine_disc> disc_of(const disc_near& near, double second, bool outside) {
    const std::optional<local_disc> d = near.with(second);
    if (!d) {
        return std::nullopt;
    }
    if (outside) {
        return inverted_disc(d->x, d->delta, d->radius);
    }
    return to_fine_disc(d->x, parts::sub(complexe(0, 0), d->delta), d->radius);
}

// certified_discs in blocks of up to `block` approximations on the stack,
// each side's points through the kernel together. The block is sized to
// the count, since clearing its arrays costs a small polynomial's discs
// more than the kernel saves them.
template <std::size_t block>
void discs_in_blocks(const plain_polynomial& p, const complexe* z, std::size_t count,
                     std::optional<fine_disc>* discs) {
    const std::size_t n = p.n;
    const bounded_kernel vector = chosen_family().roots.bounded;
    const bounded_kernel scalar = portable_root_kernels().bounded;
    std::array<std::size_t, block> which{};
    std::array<complexe, block> x;
    std::array<bounded_value, block> value;
    std::array<bounded_value, block> slope;
    for (std::size_t first = 0; first < count; first += block) {
        const std::size_t size = std::min(block, count - first);
        for (const bool outside : {false, true}) {
            std::size_t m = 0;
            for (std::size_t i = first; i < first + size; ++i) {
                complexe point;
                if (point_of(z[i], point) == outside) {
                    which[m] = i;
                    parts::store(x[m], point);
                    ++m;
                }
            }
            if (m == 0) {
                continue;
            }
            const complexe* h = outside ? p.from_bottom : p.from_top;
            // A lone point costs less alone than in a vector's padding.
            (m <= 1 ? scalar : vector)(h, n, x.data(), m, value.data(), slope.data());
            std::array<disc_near, block> near;
            std::array<double, block> radii;
            for (std::size_t j = 0; j < m; ++j) {
                near[j] = disc_near(x[j], value[j], slope[j]);
                radii[j] = near[j].reached();
            }
            std::array<double, block> second;
            second_slope_bounds(h, n, radii.data(), m, second.data());
            for (std::size_t j = 0; j < m; ++j) {
                discs[which[j]] = disc_of(near[j], second[j], outside);
            }
        }
    }
}

} // namespace

void certified_discs(const plain_polynomial& p, const complexe* z, std::size_t count,
                     std::optional<fine_disc>* discs) {
    if (count <= 8) {
        discs_in_blocks<8>(p, z, count, discs);
    } else {
        discs_in_blocks<64>(p, z, count, discs);
    }
}

void certified_discs_of_rows(const plain_polynomial* p, std::size_t rows, const complexe* z,
                             std::optional<fine_disc>* discs) {
    if (rows == 0) {
        return;
    }
    const std::size_t n = p[0].n;
    const bounded_pairs_kernel kernel = chosen_family().roots.bounded_pairs;
    constexpr std::size_t block = 64;
    std::array<complexe, block> x;
    std::array<const complexe*, block> h{};
    std::array<bool, block> outside{};
    std::array<bounded_value, block> value;
    std::array<bounded_value, block> slope;
    for (std::size_t first = 0; first < rows * n; first += block) {
        const std::size_t size = std::min(block, rows * n - first);
        for (std::size_t j = 0; j < size; ++j) {
            const plain_polynomial& row = p[(first + j) / n];
            outside[j] = point_of(z[first + j], x[j]);
            h[j] = outside[j] ? row.from_bottom : row.from_top;
        }
        kernel(h.data(), n, x.data(), size, value.data(), slope.data());
        for (std::size_t j = 0; j < size; ++j) {
            const disc_near near(x[j], value[j], slope[j]);
            const double radius = near.reached();
            double second = 0;
            second_slope_bounds(h[j], n, &radius, 1, &second);
            discs[first + j] = disc_of(near, second, outside[j]);
        }
    }
}

} // namespace vandrel::detail
