// SPDX-License-Identifier: MIT
// The zeros of small polynomials proven in doubles alone against the full
// search: whatever the shortcut proves is bit for bit isolate_roots()'s
// centers, every one of them rounded; and it does prove the zeros of
// ordinary polynomials, so that rows of them take it.
#include "roots/root_small.hpp"
#include "roots/roots.hpp"
#include "support/bits.hpp"
#include "support/random_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace {

// A double uniform in [-1, 1), from the raw bits.
double uniform(random_values& random) {
    return static_cast<double>(random.next() >> 11) * 0x1p-52 - 1;
}

enum class kind {
    ordinary_complex, // zeros near the unit circle, apart
    ordinary_real,    // real zeros and conjugate pairs
    small_integers,   // exact zeros, ties, multiple zeros
    exact_products,   // (x - r_k) with r_k on a grid of halves, some repeated
    wide_scales,      // coefficients 2^-300 to 2^300
    every_double,     // subnormals, squares past the range, zeros at 0
};

std::vector<complexe> drawn(kind k, int n, random_values& random) {
    std::vector<complexe> c(static_cast<std::size_t>(n) + 1, complexe(0, 0));
    switch (k) {
    case kind::ordinary_complex:
        for (complexe& x : c) {
            x = complexe(uniform(random), uniform(random));
        }
        break;
    case kind::ordinary_real:
        for (complexe& x : c) {
            x = complexe(uniform(random), 0);
        }
        break;
    case kind::small_integers:
        for (complexe& x : c) {
            x = complexe(random.range(-3, 3), random.range(0, 3) == 0 ? random.range(-3, 3) : 0);
        }
        break;
    case kind::exact_products: {
        c.assign(1, complexe(1, 0));
        for (int j = 0; j < n; ++j) {
            const complexe r(random.range(-4, 4) * 0.5, random.range(-4, 4) * 0.5);
            std::vector<complexe> next(c.size() + 1, complexe(0, 0));
            for (std::size_t i = 0; i < c.size(); ++i) {
                next[i + 1] = next[i + 1] + c[i];
                next[i] = next[i] - r * c[i];
            }
            c = next;
        }
        break;
    }
    case kind::wide_scales:
        for (complexe& x : c) {
            const double scale = std::ldexp(1.0, random.range(-300, 300));
            x = complexe(uniform(random) * scale, uniform(random) * scale);
        }
        break;
    case kind::every_double:
        for (complexe& x : c) {
            x = random.number(false);
        }
        break;
    }
    if (c.back().reel() == 0 && c.back().img() == 0) {
        c.back() = complexe(1, 0);
    }
    return c;
}

} // namespace

TEST(SmallZeros, WhatDoublesProveIsTheFullSearchsRoundedCenters) {
    random_values random(41);
    struct tally {
        kind k;
        const char* name;
        int proven = 0;
        int tried = 0;
    };
    std::vector<tally> tallies = {
        {kind::ordinary_complex, "ordinary complex"}, {kind::ordinary_real, "ordinary real"},
        {kind::small_integers, "small integers"},     {kind::exact_products, "exact products"},
        {kind::wide_scales, "wide scales"},           {kind::every_double, "every double"}};
    for (tally& t : tallies) {
        for (int trial = 0; trial < 120; ++trial) {
            const int n = trial < 100 ? 1 + trial % 8 : random.range(9, 64);
            std::vector<complexe> c = drawn(t.k, n, random);
            if (trial % 10 == 9) {
                // Zeros at 0, set apart before the search.
                c.insert(c.begin(), static_cast<std::size_t>(random.range(1, 3)), complexe(0, 0));
            }
            const std::size_t zeros = c.size() - 1;
            std::vector<complexe> z(zeros);
            ++t.tried;
            if (!vandrel::detail::small_zeros_in_doubles(c.data(), c.size(), z.data())) {
                continue;
            }
            ++t.proven;
            const std::vector<vandrel::root> full = vandrel::detail::discs_of(
                c.data(), c.size(), static_cast<int>(zeros), vandrel::root_options{});
            ASSERT_EQ(full.size(), zeros) << t.name << " trial " << trial;
            for (std::size_t i = 0; i < zeros; ++i) {
                ASSERT_TRUE(full[i].rounded) << t.name << " trial " << trial << " zero " << i;
                ASSERT_TRUE(same_complex(z[i], full[i].center))
                    << t.name << " trial " << trial << " zero " << i;
            }
        }
    }
    // Ordinary polynomials take the shortcut: the rows' speed rests on it.
    EXPECT_EQ(tallies[0].proven, tallies[0].tried);
    EXPECT_GT(tallies[1].proven, tallies[1].tried / 2);
    for (const tally& t : tallies) {
        std::cout << t.name << ": " << t.proven << " of " << t.tried << " proven in doubles\n";
    }
}

TEST(SmallZeros, DeclinedOutsideItsReach) {
    const complexe one(1, 0);
    const complexe zero(0, 0);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::vector<complexe> c;
    } cases[] = {
        {"leading coefficient 0", {one, one, zero}},
        {"only zeros at 0", {zero, zero, one}},
        {"a coefficient not finite", {complexe(inf, 0), one, one}},
        {"a double zero", {one, complexe(-2, 0), one}},
        {"a zero with a part exactly 0", {one, zero, one}},
        {"degree above the shortcut's",
         std::vector<complexe>(vandrel::detail::small_degree + 2, one)},
    };
    for (const auto& k : cases) {
        std::vector<complexe> z(k.c.size());
        EXPECT_FALSE(vandrel::detail::small_zeros_in_doubles(k.c.data(), k.c.size(), z.data()))
            << k.name;
    }
}
