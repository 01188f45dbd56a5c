// SPDX-License-Identifier: MIT
// Discs finer than the doubles' spacing: from MPFR centers, their rounding
// cells, their overlaps.
#include "numeric/fp_guard.hpp"

#include "numeric/elementary.hpp"
#include "numeric/error_free.hpp"
#include "numeric/parts.hpp"
#include "roots/fine_disc.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace vandrel::detail {
namespace {

// Splits the MPFR number x into hi = RN(x) (RZ(x) where that is
// infinite) and lo = RN(x - hi), and
// returns a bound of x - hi - lo.
double split(const mp_real& x, double& hi, double& lo) {
    hi = mpfr_get_d(x.get(), MPFR_RNDN);
    // Past the largest double the disc keeps it as hi, the rest in lo.
    if (std::isinf(hi)) {
        hi = mpfr_get_d(x.get(), MPFR_RNDZ);
    }
    // x - hi is exact with two bits more than x.
    mp_real rest(mpfr_get_prec(x.get()) + 2);
    mpfr_sub_d(rest.get(), x.get(), hi, MPFR_RNDN);
    lo = mpfr_get_d(rest.get(), MPFR_RNDN);
    return std::fabs(lo) * 0x1p-52 + std::numeric_limits<double>::denorm_min();
}

// a + b + c rounded up, for a, b, c ≥ 0.
double sum_up(double a, double b, double c) {
    return (a + b + c) * (1 + 4 * u);
}

// The precision at which hi + lo ± radius is worked out: exact but for
// parts more than 150 binades apart, which directed rounding covers.
constexpr mpfr_prec_t cell_precision = 256;

// A lower (up false) or upper bound of |(ahi + alo) - (bhi + blo)|.
double apart(double ahi, double alo, double bhi, double blo, bool up) {
    const double t1 = ahi - bhi;
    const double t2 = alo - blo;
    const double t = t1 + t2;
    // A difference whose result is subnormal is exact, and a rounding error
    // of one that is not is at least 2^-1075: the products cannot lose it.
    const double slack = 2 * u * (std::fabs(t1) + std::fabs(t2) + std::fabs(t)) +
                         std::numeric_limits<double>::denorm_min();
    if (!std::isfinite(slack)) {
        // Centers near opposite ends of the doubles: the difference, at
        // half the scale, exceeds the largest double.
        return up ? std::numeric_limits<double>::infinity()
                  : std::fmin(2 * apart(0.5 * ahi, 0.5 * alo, 0.5 * bhi, 0.5 * blo, false),
                              std::numeric_limits<double>::max());
    }
    return up ? (std::fabs(t) + slack) * (1 + 2 * u) : std::fmax(std::fabs(t) - slack, 0.0);
}

} // namespace

fine_disc to_fine_disc(const mp_complex& c, const mp_real& r) {
    fine_disc d;
    const double rest_re = split(c.re, d.re_hi, d.re_lo);
    const double rest_im = split(c.im, d.im_hi, d.im_lo);
    d.radius = sum_up(mpfr_get_d(r.get(), MPFR_RNDU), rest_re, rest_im);
    return d;
}

fine_disc plain_disc(const complexe& center, double radius) {
    return {parts::re(center), 0, parts::im(center), 0, radius};
}

fine_disc to_fine_disc(const complexe& x, const complexe& lo, double r) {
    return {parts::re(x), parts::re(lo), parts::im(x), parts::im(lo), r};
}

std::optional<double> rounded_part(const mp_real& center, const mp_real& radius) {
    // center ± radius, rounded outward: RN is monotone, so when both ends
    // round alike, every point between does.
    const mpfr_prec_t p = mpfr_get_prec(center.get()) + 64;
    mp_real lower(p);
    mp_real upper(p);
    mpfr_sub(lower.get(), center.get(), radius.get(), MPFR_RNDD);
    mpfr_add(upper.get(), center.get(), radius.get(), MPFR_RNDU);
    const double a = mpfr_get_d(lower.get(), MPFR_RNDN);
    const double b = mpfr_get_d(upper.get(), MPFR_RNDN);
    if (std::isnan(a) || std::isnan(b)) {
        return std::nullopt;
    }
    // Both ends round to a zero: +0, as a part below 2^-1075 in modulus
    // is given, whatever its sign.
    if (a == 0 && b == 0) {
        return 0.0;
    }
    if (bits_of(a) != bits_of(b)) {
        return std::nullopt;
    }
    return a;
}

std::optional<double> rounded_part(double hi, double lo, double radius) {
    // In doubles when the interval lies well inside the rounding cell of
    // the center's nearest double, which reaches at least half the gap to
    // its nearer neighbour on either side (the gaps are powers of two, so
    // exact). The center's two doubles are first made the nearest and the
    // rest, exactly.
    double near = 0;
    double rest = 0;
    two_sum(hi, lo, near, rest);
    if (near != 0 && std::isfinite(near)) {
        const double m = std::fabs(near);
        const std::uint64_t b = bits_of(m);
        const double half = 0.5 * std::fmin(from_bits(b + 1) - m, m - from_bits(b - 1));
        const double reach =
            (std::fabs(rest) + radius) * (1 + 4 * u) + std::numeric_limits<double>::denorm_min();
        if (reach < half) {
            return near;
        }
    }
    mp_real center(cell_precision);
    mpfr_set_d(center.get(), hi, MPFR_RNDN);
    mp_real r(53);
    mpfr_set_d(r.get(), radius, MPFR_RNDN);
    // hi + lo is exact at these bits unless they lie far apart; the
    // rounding, within 2^-254 |hi|, then widens the radius.
    if (mpfr_add_d(center.get(), center.get(), lo, MPFR_RNDN) != 0) {
        mp_real wider(bound_precision);
        mpfr_set_d(wider.get(), radius, MPFR_RNDN);
        mpfr_add_d(wider.get(), wider.get(), std::fabs(hi) * 0x1p-254, MPFR_RNDU);
        return rounded_part(center, wider);
    }
    return rounded_part(center, r);
}

std::optional<complexe> rounded_center(const fine_disc& d) {
    const std::optional<double> re = rounded_part(d.re_hi, d.re_lo, d.radius);
    if (!re) {
        return std::nullopt;
    }
    const std::optional<double> im = rounded_part(d.im_hi, d.im_lo, d.radius);
    if (!im) {
        return std::nullopt;
    }
    return complexe(*re, *im);
}

fine_disc on_real_axis(const fine_disc& d) {
    return {d.re_hi, d.re_lo, 0, 0, sum_up(d.radius, std::fabs(d.im_hi), std::fabs(d.im_lo))};
}

namespace {

// Below this the squares of a modulus would lose bits in the subnormals:
// the parts are scaled up by 2^tiny_shift first, exactly.
constexpr double tiny_part = 0x1p-500;
constexpr int tiny_shift = 600;

} // namespace

double modulus_up(double x, double y) {
    if (std::fmax(x, y) < tiny_part && std::fmax(x, y) > 0) {
        const double big = modulus_up(scaled(x, tiny_shift), scaled(y, tiny_shift));
        return scaled(big, -tiny_shift) + std::numeric_limits<double>::denorm_min();
    }
    const double squares = (x * x) + (y * y);
    return std::isfinite(squares) ? square_root(squares) * (1 + 4 * u) : (x + y) * (1 + 2 * u);
}

double modulus_down(double x, double y) {
    if (std::fmax(x, y) < tiny_part && std::fmax(x, y) > 0) {
        const double big = modulus_down(scaled(x, tiny_shift), scaled(y, tiny_shift));
        return std::fmax(scaled(big, -tiny_shift) - std::numeric_limits<double>::denorm_min(),
                         std::fmax(x, y));
    }
    const double squares = (x * x) + (y * y);
    return std::isfinite(squares) ? square_root(squares) * (1 - 4 * u) : std::fmax(x, y);
}

bool disjoint(const fine_disc& a, const fine_disc& b) {
    const double dx = apart(a.re_hi, a.re_lo, b.re_hi, b.re_lo, false);
    const double dy = apart(a.im_hi, a.im_lo, b.im_hi, b.im_lo, false);
    const double reach = (a.radius + b.radius) * (1 + 4 * u);
    if (dx > reach || dy > reach) {
        return true;
    }
    return modulus_down(dx, dy) > reach;
}

bool inside(const fine_disc& inner, const fine_disc& outer) {
    const double dx = apart(inner.re_hi, inner.re_lo, outer.re_hi, outer.re_lo, true);
    const double dy = apart(inner.im_hi, inner.im_lo, outer.im_hi, outer.im_lo, true);
    const double distance = modulus_up(dx, dy);
    return (distance + inner.radius) * (1 + 2 * u) <= outer.radius;
}

bool pairwise_disjoint(const fine_disc* discs, std::size_t count, std::size_t* order) {
    // A sweep over the discs sorted by their left edge: each is compared
    // with those whose left edge lies within its reach.
    const auto left = [&](std::size_t i) {
        return (discs[i].re_hi + discs[i].re_lo) - discs[i].radius * (1 + 8 * u) -
               std::numeric_limits<double>::min();
    };
    std::iota(order, order + count, std::size_t{0});
    std::sort(order, order + count, [&](std::size_t a, std::size_t b) {
        return left(a) < left(b) || (left(a) == left(b) && a < b);
    });
    for (std::size_t a = 0; a < count; ++a) {
        const fine_disc& d = discs[order[a]];
        const double right =
            (d.re_hi + d.re_lo) + d.radius * (1 + 8 * u) + std::numeric_limits<double>::min();
        for (std::size_t b = a + 1; b < count && left(order[b]) <= right; ++b) {
            if (!disjoint(d, discs[order[b]])) {
                return false;
            }
        }
    }
    return true;
}

fine_disc widest_alone(const fine_disc& d, const fine_disc* discs, std::size_t count,
                       std::size_t self) {
    double gap = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < count; ++j) {
        if (j == self) {
            continue;
        }
        const fine_disc& o = discs[j];
        const double dx = apart(d.re_hi, d.re_lo, o.re_hi, o.re_lo, false);
        const double dy = apart(d.im_hi, d.im_lo, o.im_hi, o.im_lo, false);
        gap = std::fmin(gap, modulus_down(dx, dy) - o.radius * (1 + 4 * u));
    }
    fine_disc wide = d;
    // Half the gap to the nearest other disc, when that is wider than d.
    const double half = gap * 0.5 * (1 - 4 * u);
    if (half > d.radius && std::isfinite(half)) {
        wide.radius = half;
    }
    return wide;
}

fine_disc isolating_disc(bool real, const fine_disc* discs, std::size_t count, std::size_t self) {
    const fine_disc& d = discs[self];
    const bool near_axis = real && std::fabs(d.im_hi + d.im_lo) <= 2 * d.radius;
    return near_axis ? widest_alone(d, discs, count, self) : d;
}

std::optional<complexe> decided_in_doubles(bool real, const fine_disc& disc,
                                           const fine_disc& isolated) {
    if (real) {
        const fine_disc axis = on_real_axis(disc);
        if (inside(axis, isolated)) {
            if (const std::optional<double> re =
                    rounded_part(axis.re_hi, axis.re_lo, axis.radius)) {
                return complexe(*re, 0);
            }
        }
    }
    return rounded_center(disc);
}

complexe nearest(const fine_disc& d) {
    return {d.re_hi + d.re_lo, d.im_hi + d.im_lo};
}

} // namespace vandrel::detail
