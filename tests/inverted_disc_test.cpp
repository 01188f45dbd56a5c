// SPDX-License-Identifier: MIT
// The inversion w -> 1/w of the discs of zeros outside the unit circle,
// against the exact image worked out at 1024 bits: every disc returned holds
// the exact image, and stays within a few units of 2^-96 of it, in doubles
// and in the 192-bit fallback alike.
#include "numeric/multiprecision.hpp"
#include "roots/root_certify.hpp"
#include "support/random_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using vandrel::detail::fine_disc;
using vandrel::detail::mp_real;

constexpr mpfr_prec_t exact_bits = 1024;

struct disc_case {
    complexe x;
    complexe delta;
    double radius;
};

// Whether d holds the exact image (its center to 2^-1000 relative), with
// the image's radius and center's modulus; nothing when 0 lies in the disc.
struct image_check {
    bool holds;
    double radius;
    double modulus;
};

std::optional<image_check> checked(const disc_case& c, const fine_disc& d) {
    mp_real cr(exact_bits);
    mp_real ci(exact_bits);
    mpfr_set_d(cr.get(), c.x.reel(), MPFR_RNDN);
    mpfr_sub_d(cr.get(), cr.get(), c.delta.reel(), MPFR_RNDN);
    mpfr_set_d(ci.get(), c.x.img(), MPFR_RNDN);
    mpfr_sub_d(ci.get(), ci.get(), c.delta.img(), MPFR_RNDN);
    mp_real denominator(exact_bits);
    mp_real t(exact_bits);
    mpfr_sqr(denominator.get(), cr.get(), MPFR_RNDN);
    mpfr_sqr(t.get(), ci.get(), MPFR_RNDN);
    mpfr_add(denominator.get(), denominator.get(), t.get(), MPFR_RNDN);
    mpfr_set_d(t.get(), c.radius, MPFR_RNDN);
    mpfr_sqr(t.get(), t.get(), MPFR_RNDN);
    mpfr_sub(denominator.get(), denominator.get(), t.get(), MPFR_RNDN);
    if (mpfr_sgn(denominator.get()) <= 0) {
        return std::nullopt;
    }
    // The distance from d's center to the image's, and the image's radius.
    mp_real dr(exact_bits);
    mp_real di(exact_bits);
    mpfr_div(dr.get(), cr.get(), denominator.get(), MPFR_RNDN);
    mpfr_div(di.get(), ci.get(), denominator.get(), MPFR_RNDN);
    mpfr_neg(di.get(), di.get(), MPFR_RNDN);
    const double modulus =
        std::hypot(mpfr_get_d(dr.get(), MPFR_RNDN), mpfr_get_d(di.get(), MPFR_RNDN));
    mpfr_sub_d(dr.get(), dr.get(), d.re_hi, MPFR_RNDN);
    mpfr_sub_d(dr.get(), dr.get(), d.re_lo, MPFR_RNDN);
    mpfr_sub_d(di.get(), di.get(), d.im_hi, MPFR_RNDN);
    mpfr_sub_d(di.get(), di.get(), d.im_lo, MPFR_RNDN);
    mpfr_hypot(dr.get(), dr.get(), di.get(), MPFR_RNDU);
    mpfr_set_d(t.get(), c.radius, MPFR_RNDN);
    mpfr_div(t.get(), t.get(), denominator.get(), MPFR_RNDU);
    const double radius = mpfr_get_d(t.get(), MPFR_RNDU);
    mpfr_add(dr.get(), dr.get(), t.get(), MPFR_RNDU);
    // Room for the reference's own roundings, far below any bound's.
    mpfr_set_d(t.get(), modulus, MPFR_RNDU);
    mpfr_mul_2si(t.get(), t.get(), -990, MPFR_RNDU);
    mpfr_add(dr.get(), dr.get(), t.get(), MPFR_RNDU);
    mp_real room(exact_bits);
    mpfr_set_d(room.get(), d.radius, MPFR_RNDN);
    mpfr_sub(room.get(), room.get(), dr.get(), MPFR_RNDN);
    return image_check{mpfr_sgn(room.get()) >= 0, radius, modulus};
}

complexe scaled(const complexe& z, double k) {
    return {z.reel() * k, z.img() * k};
}

// Discs as the certification makes them: a center x of modulus up to 1, a
// Newton step some units of 2^-53 of it, a radius some units of 2^-100.
std::vector<disc_case> random_cases() {
    random_values r(20261225);
    std::vector<disc_case> cases;
    for (int i = 0; i < 4000; ++i) {
        const double angle = static_cast<double>(r.range(0, 1 << 20)) * 0x1p-20 * 6.283185307179586;
        const double size = std::ldexp(1.0, -r.range(0, 400));
        const complexe x(size * std::cos(angle), size * std::sin(angle));
        const complexe step(static_cast<double>(r.range(-1000, 1000)),
                            static_cast<double>(r.range(-1000, 1000)));
        const double radius =
            size * std::ldexp(static_cast<double>(r.range(0, 1000)), -r.range(90, 110));
        cases.push_back({x, scaled(step, size * 0x1p-62), radius});
    }
    return cases;
}

TEST(InvertedDisc, HoldsTheExactImageWithinAFewUnitsOf2ToTheMinus96) {
    std::vector<disc_case> cases = random_cases();
    const double tiny = 0x1p-700;
    const std::vector<disc_case> edges = {
        {{0.75, 0}, {0x1p-60, 0}, 0x1p-104},                 // on the real axis: b = 0
        {{0, -0.5}, {0, 0x1p-58}, 0},                        // on the imaginary axis, ρ = 0
        {{0.6, tiny}, {0x1p-57, -tiny * 0x1p-50}, 0x1p-105}, // a part far below the other
        {{0x1p-299, 0x1p-299}, {0x1p-355, 0}, 0x1p-400},     // just inside the doubles' range
        {{0x1p-301, 0}, {0x1p-356, 0}, 0x1p-405},            // just below: the fallback
        {{0.5, 0.5}, {0, 0}, 0x1p-3},                        // a wide disc: the fallback
        {{1, 0}, {-0x1p-53, 0x1p-53}, 0x1p-100},             // |c| slightly above 1
    };
    cases.insert(cases.end(), edges.begin(), edges.end());
    for (const disc_case& c : cases) {
        const std::string name = "x = " + std::to_string(c.x.reel()) + " + " +
                                 std::to_string(c.x.img()) + "i, radius " +
                                 std::to_string(c.radius);
        const std::optional<fine_disc> d = vandrel::detail::inverted_disc(c.x, c.delta, c.radius);
        ASSERT_TRUE(d) << name;
        const std::optional<image_check> image = checked(c, *d);
        ASSERT_TRUE(image) << name;
        EXPECT_TRUE(image->holds) << name;
        EXPECT_LE(d->radius, (image->radius * (1 + 0x1p-40)) + (0x1p-93 * image->modulus)) << name;
    }
}

TEST(InvertedDisc, RefusedWhenZeroMayLieInTheDisc) {
    EXPECT_FALSE(vandrel::detail::inverted_disc({0.5, 0}, {0, 0}, 0.5));
    EXPECT_FALSE(vandrel::detail::inverted_disc({0x1p-310, 0}, {0, 0}, 0x1p-309));
}

} // namespace
