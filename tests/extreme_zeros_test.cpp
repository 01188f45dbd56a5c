// SPDX-License-Identifier: MIT
// Zeros at the ends of the doubles' range: near the largest double, in the
// subnormals, below the smallest; correctly rounded like any other, by
// roots(), isolate_roots() and the rows alike, and past the largest double
// an error, never a value. And the many zeros of x^N, in linear time.
#include "support/bits.hpp"

#include "rows.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

double two_to(int k) {
    return std::ldexp(1.0, k);
}

struct extreme_case {
    const char* what;
    std::vector<complexe> c;
    // The zeros, sorted; empty when `error` is due.
    std::vector<complexe> zeros;
    const char* error;
};

std::vector<extreme_case> extreme_cases() {
    const double big = DBL_MAX;
    const double tiny = two_to(-1074);
    return {
        {"±2^1020 i",
         {{two_to(1020), 0}, {0, 0}, {two_to(-1020), 0}},
         {{0, -two_to(1020)}, {0, two_to(1020)}},
         nullptr},
        {"2^-1010 x^2 - 2^1020",
         {{-two_to(1020), 0}, {0, 0}, {two_to(-1010), 0}},
         {{-two_to(1015), 0}, {two_to(1015), 0}},
         nullptr},
        {"2^-1074 x^2 - 2^954",
         {{-two_to(954), 0}, {0, 0}, {tiny, 0}},
         {{-two_to(1014), 0}, {two_to(1014), 0}},
         nullptr},
        {"the largest double", {{-big, 0}, {1, 0}}, {{big, 0}}, nullptr},
        {"the largest double, imaginary", {{0, -big}, {1, 0}}, {{0, big}}, nullptr},
        // ±2^1024 √(1 - 2^-53), just below the midpoint to 2^1024.
        {"zeros past the largest double that round to it",
         {{-(two_to(974) - two_to(921)), 0}, {0, 0}, {tiny, 0}},
         {{-big, 0}, {big, 0}},
         nullptr},
        // DBL_MAX/4 ÷ (1/4 - 2^-55) lies past the midpoint to 2^1024.
        {"a zero that rounds past the largest double",
         {{-0x1.fffffffffffffp+1021, 0}, {0x1.fffffffffffffp-3, 0}},
         {},
         "beyond the doubles"},
        {"±2^-1030, subnormal",
         {{-two_to(-1060), 0}, {0, 0}, {two_to(1000), 0}},
         {{-two_to(-1030), 0}, {two_to(-1030), 0}},
         nullptr},
        {"±2^-1037 i, subnormal",
         {{tiny, 0}, {0, 0}, {two_to(1000), 0}},
         {{0, -two_to(-1037)}, {0, two_to(-1037)}},
         nullptr},
        // 2^-1070 / 3 = 5.33 · 2^-1074.
        {"rounded in the subnormals", {{-two_to(-1070), 0}, {3, 0}}, {{5 * tiny, 0}}, nullptr},
        {"a complex subnormal",
         {{two_to(-1060), 3 * two_to(-1062)}, {1, 0}},
         {{-two_to(-1060), -3 * two_to(-1062)}},
         nullptr},
        // -2^-1074 / 3 and -2^-2074, below half the least subnormal: +0.
        {"-2^-1074 / 3 is +0", {{tiny, 0}, {3, 0}}, {{0, 0}}, nullptr},
        {"-2^-2074 is +0", {{tiny, 0}, {two_to(1000), 0}}, {{0, 0}}, nullptr},
        {"2^1020 beside 1",
         {{two_to(1020), 0}, {-two_to(1020), 0}, {1, 0}},
         {{1, 0}, {two_to(1020), 0}},
         nullptr},
        {"2^-1000 beside 1",
         {{two_to(-1000), 0}, {-1, 0}, {1, 0}},
         {{two_to(-1000), 0}, {1, 0}},
         nullptr},
    };
}

TEST(ExtremeZeros, CorrectlyRoundedOrAnErrorNeverAWrongValue) {
    for (const extreme_case& e : extreme_cases()) {
        const polynome p = make_polynome(e.c);
        const int degree = p.degre();
        std::vector<complexe> row_zeros(static_cast<std::size_t>(degree));
        if (e.error != nullptr) {
            for (const auto& call : std::vector<std::function<void()>>{
                     [&] { (void)p.roots(); }, [&] { (void)p.isolate_roots(); },
                     [&] { vandrel::roots_of_rows(e.c.data(), 1, degree, row_zeros.data()); }}) {
                try {
                    call();
                    ADD_FAILURE() << e.what << ": no error";
                } catch (const std::domain_error& error) {
                    EXPECT_NE(std::string(error.what()).find(e.error), std::string::npos)
                        << e.what << ": " << error.what();
                }
            }
            continue;
        }
        const std::vector<complexe> zeros = p.roots();
        const std::vector<vandrel::root> discs = p.isolate_roots();
        vandrel::roots_of_rows(e.c.data(), 1, degree, row_zeros.data());
        ASSERT_EQ(zeros.size(), e.zeros.size()) << e.what;
        ASSERT_EQ(discs.size(), e.zeros.size()) << e.what;
        for (std::size_t i = 0; i < zeros.size(); ++i) {
            EXPECT_TRUE(same_complex(zeros[i], e.zeros[i])) << e.what << ", zero " << i;
            EXPECT_TRUE(same_complex(row_zeros[i], e.zeros[i])) << e.what << ", row zero " << i;
            EXPECT_TRUE(same_complex(discs[i].center, e.zeros[i])) << e.what << ", disc " << i;
            EXPECT_TRUE(discs[i].rounded) << e.what << ", disc " << i;
            EXPECT_EQ(discs[i].multiplicity, 1) << e.what << ", disc " << i;
            EXPECT_TRUE(std::isfinite(discs[i].radius)) << e.what << ", disc " << i;
        }
    }
}

// The zeros at 0 form one group of N equal entries, which the assembly
// meets as one: x^(2^18) took a minute, quadratic in N, without asking its
// caller's scope.
TEST(ExtremeZeros, TheZerosOfXToTheNInLinearTimeAndCancellable) {
    const int n = 1 << 18;
    polynome p(n);
    p.set(complexe(1, 0), n);
    {
        const vandrel::cancellation_scope scope([] { return true; });
        EXPECT_THROW((void)p.isolate_roots(), vandrel::cancelled);
    }
    const std::vector<vandrel::root> discs = p.isolate_roots();
    ASSERT_EQ(discs.size(), static_cast<std::size_t>(n));
    for (const vandrel::root& d : {discs.front(), discs.back()}) {
        EXPECT_TRUE(same_complex(d.center, 0, 0));
        EXPECT_EQ(d.radius, 0);
        EXPECT_EQ(d.multiplicity, n);
        EXPECT_EQ(d.cluster, 0);
        EXPECT_TRUE(d.rounded);
    }
}

} // namespace
