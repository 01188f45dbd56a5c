// SPDX-License-Identifier: MIT
// Real coefficients in real arithmetic: every family's real kernels and the
// public functions against polynome's results for the same coefficients of
// imaginary part +0, their real parts, on seeded random values with
// specials, subnormals and huge parts, on every thread count.
#include "kernels/product_kernel.hpp"
#include "real.hpp"
#include "series.hpp"
#include "support/bits.hpp"
#include "support/kernel_families.hpp"
#include "support/random_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

std::vector<double> reals(random_values& random, std::size_t n, bool special) {
    std::vector<double> v(n);
    for (double& x : v) {
        x = random.value(special && random.range(0, 9) == 0);
    }
    return v;
}

polynome complex_of(const std::vector<double>& c) {
    polynome p(static_cast<int>(c.size()) - 1);
    for (std::size_t k = 0; k < c.size(); ++k) {
        p.set(complexe(c[k], 0), static_cast<int>(k));
    }
    return p;
}

// The complex path's value where it is real (a NaN imaginary part, from an
// infinity times a zero imaginary part, leaves the real path free), a zero
// of either sign equal to the other: where the complex path forms x - 0·y
// the zero's sign may differ.
::testing::AssertionResult same_real(double actual, const complexe& expected) {
    if (expected.img() != 0 || (actual == 0 && expected.reel() == 0) ||
        same_value(actual, expected.reel())) {
        return ::testing::AssertionSuccess();
    }
    return same_bits(actual, expected.reel());
}

::testing::AssertionResult real_parts_of(const std::vector<double>& actual, const polynome& p) {
    if (static_cast<int>(actual.size()) != p.degre() + 1) {
        return ::testing::AssertionFailure() << actual.size() << " values for degree " << p.degre();
    }
    for (std::size_t k = 0; k < actual.size(); ++k) {
        if (auto r = same_real(actual[k], p[static_cast<int>(k)]); !r) {
            return r << " at " << k;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every family's real product kernel, the public form and its literal path
// for coefficients not finite, on every thread count, against polynome's
// product.
TEST(RealCoefficients, ProductsAreTheComplexProductsRealParts) {
    random_values random(51);
    const auto families = families_under_test();
    for (int c = 0; c < 400; ++c) {
        const auto na = static_cast<std::size_t>(random.range(1, c % 40 == 0 ? 900 : 70));
        const auto nb = static_cast<std::size_t>(random.range(1, c % 7 == 0 ? 3 : 70));
        const std::vector<double> a = reals(random, na, false);
        const std::vector<double> b = reals(random, nb, false);
        const polynome expected = complex_of(a) * complex_of(b);
        std::vector<double> out(na + nb - 1);
        for (const auto& family : families) {
            vandrel::detail::multiply_with(family.real_product, out.data(), a.data(), na, b.data(),
                                           nb, 1 + c % 3);
            ASSERT_TRUE(real_parts_of(out, expected)) << family.name << ", case " << c;
        }
        const std::vector<double> special = reals(random, na, true);
        vandrel::real::multiply(special.data(), na, b.data(), nb, out.data());
        ASSERT_TRUE(real_parts_of(out, complex_of(special) * complex_of(b))) << "case " << c;
    }
}

// Every family's real evaluation kernel and the public forms, at real and
// complex points, against polynome's p(x).
TEST(RealCoefficients, ValuesAreTheComplexValuesRealParts) {
    random_values random(52);
    const auto families = families_under_test();
    for (int c = 0; c < 300; ++c) {
        const std::vector<double> coefficients =
            reals(random, static_cast<std::size_t>(random.range(1, 30)), true);
        const std::vector<double> x =
            reals(random, static_cast<std::size_t>(random.range(0, c % 30 == 0 ? 3000 : 40)), true);
        const polynome p = complex_of(coefficients);
        std::vector<double> out(x.size());
        for (const auto& family : families) {
            family.real_points(coefficients.data(), coefficients.size(), x.data(), x.size(),
                               out.data());
            for (std::size_t i = 0; i < x.size(); ++i) {
                ASSERT_TRUE(same_real(out[i], p(x[i]))) << family.name << ", " << i;
            }
        }
        vandrel::real::evaluate(coefficients.data(), coefficients.size(), x.data(), x.size(),
                                out.data());
        std::vector<complexe> z(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            ASSERT_TRUE(same_real(out[i], p(x[i]))) << "public, " << i;
            z[i] = complexe(x[i], random.value(false));
        }
        std::vector<complexe> values(z.size());
        vandrel::real::evaluate(coefficients.data(), coefficients.size(), z.data(), z.size(),
                                values.data());
        for (std::size_t i = 0; i < z.size(); ++i) {
            ASSERT_TRUE(same_complex(values[i], p(z[i]))) << "complex point " << i;
        }
    }
}

// Division, calculus, products of factors and powers against polynome's.
TEST(RealCoefficients, DivisionCalculusFactorsAndPowers) {
    random_values random(53);
    for (int c = 0; c < 300; ++c) {
        const std::vector<double> n =
            reals(random, static_cast<std::size_t>(random.range(1, 12)), true);
        std::vector<double> d = reals(random, static_cast<std::size_t>(random.range(1, 8)), false);
        if (c % 5 == 0) {
            d.back() = 0; // a leading zero the division skips
        }
        d.front() = d.front() == 0 ? 1 : d.front();
        const auto [q, r] = vandrel::real::divmod(n.data(), n.size(), d.data(), d.size());
        const auto expected = polynome::divmod(complex_of(n), complex_of(d));
        EXPECT_TRUE(real_parts_of(q, expected.first)) << "quotient, case " << c;
        EXPECT_TRUE(real_parts_of(r, expected.second)) << "remainder, case " << c;
        EXPECT_TRUE(real_parts_of(vandrel::real::derivative(n.data(), n.size()),
                                  complex_of(n).derivative()));
        EXPECT_TRUE(
            real_parts_of(vandrel::real::primitive(n.data(), n.size()), complex_of(n).primitive()));
        std::vector<complexe> factors;
        for (const double v : std::vector<double>(n.begin(), n.end() - 1)) {
            factors.emplace_back(v, 0);
        }
        EXPECT_TRUE(real_parts_of(vandrel::real::from_roots(n.data(), n.size() - 1),
                                  polynome::from_roots(factors.begin(), factors.end())))
            << "case " << c;
        std::vector<double> rows(n.size() * 7);
        vandrel::vandermonde(n.data(), n.size(), 6, rows.data());
        for (std::size_t i = 0; i < n.size(); ++i) {
            complexe power(1, 0);
            for (std::size_t k = 0; k <= 6; ++k) {
                EXPECT_TRUE(same_real(rows[i * 7 + k], power)) << i << ", " << k;
                power = power * complexe(n[i], 0);
            }
        }
    }
    const double zero[] = {0, 0};
    const double one[] = {1};
    EXPECT_THROW(vandrel::real::divmod(one, 1, zero, 2), std::domain_error);
}

TEST(RealCoefficients, ZerosAreTheComplexClasssZeros) {
    random_values random(54);
    for (int c = 0; c < 60; ++c) {
        const std::vector<double> coefficients =
            reals(random, static_cast<std::size_t>(random.range(2, 30)), false);
        std::vector<complexe> expected;
        try {
            expected = complex_of(coefficients).roots();
        } catch (const std::domain_error&) {
            EXPECT_THROW(vandrel::real::roots(coefficients.data(), coefficients.size()),
                         std::domain_error);
            continue;
        }
        const std::vector<complexe> zeros =
            vandrel::real::roots(coefficients.data(), coefficients.size());
        ASSERT_EQ(zeros.size(), expected.size());
        for (std::size_t i = 0; i < zeros.size(); ++i) {
            EXPECT_TRUE(same_complex(zeros[i], expected[i])) << "case " << c << ", zero " << i;
        }
    }
}

} // namespace
