// SPDX-License-Identifier: MIT
// complexe: its arithmetic in the documented roundings, its modulus,
// conjugate, predicates, comparisons by modulus, setters and text form.
#include "support/bits.hpp"
#include "support/captured_cout.hpp"

#include <cmath>
#include <iomanip>
#include <limits>

namespace {

const double inf = std::numeric_limits<double>::infinity();

TEST(Complexe, ArithmeticFollowsTheDocumentedRoundings) {
    const complexe u(1, 1);
    const complexe v(1, -2);
    const complexe w(2, -1);
    const complexe x(1, -1);
    EXPECT_TRUE(same_complex(u + v, 2, -1));
    EXPECT_TRUE(same_complex(u - v, 0, 3));
    EXPECT_TRUE(same_complex(w * x, 1, -3));
    EXPECT_TRUE(same_complex(2 * v, 2, -4));
    // Divides by the square of the rounded modulus, 2.0000000000000004.
    const complexe q = complexe(1, -3) / x;
    EXPECT_TRUE(same_complex(q, 1.9999999999999996, -0.9999999999999998));
    EXPECT_EQ(text_of(q), "2+i -1");
    const complexe nan = complexe(1, 2) / complexe(0, 0);
    EXPECT_TRUE(std::isnan(nan.reel()) && std::isnan(nan.img()));
    // Both squares of the divisor underflow: a division by zero as well.
    const complexe tiny = complexe(1, 0) / complexe(1e-200, 0);
    EXPECT_TRUE(same_bits(tiny.reel(), inf));
    EXPECT_TRUE(std::isnan(tiny.img()));
}

TEST(Complexe, ModulusIsUnscaled) {
    EXPECT_TRUE(same_bits(complexe(3, 4).module(), 5));
    EXPECT_TRUE(same_bits(complexe(1, 1).module(), 1.4142135623730951));
    EXPECT_TRUE(same_bits(complexe(1e200, 0).module(), inf));
    EXPECT_TRUE(same_bits(complexe(1e-200, 1e-200).module(), 0));
}

TEST(Complexe, ConjugateNegatesTheImaginaryPart) {
    const complexe one(1, 0);
    const complexe c = one.conjuge();
    EXPECT_TRUE(same_complex(c, 1, -0.0));
    EXPECT_EQ(text_of(c), "1+i -0");
    EXPECT_TRUE(c.reel_pure());
    EXPECT_TRUE(same_complex(one, 1, 0));
}

TEST(Complexe, PredicatesUseFloatingPointEquality) {
    EXPECT_TRUE(complexe().reel_pure() && complexe().img_pure());
    EXPECT_TRUE(complexe(-0.0, 5).img_pure());
    EXPECT_FALSE(complexe(5, std::nan("")).reel_pure());
    EXPECT_FALSE(complexe(1, 1).reel_pure() || complexe(1, 1).img_pure());
}

TEST(Complexe, ComparesByModulusAlone) {
    const complexe u(1, 1);
    const complexe v(1, 2);
    EXPECT_TRUE(complexe(1, 0) == complexe(0, 1));
    EXPECT_TRUE(complexe(3, 4) == complexe(-5, 0));
    EXPECT_TRUE(u < v);
    EXPECT_TRUE(v > u);
    EXPECT_FALSE(u < u);
    EXPECT_FALSE(u > u);
    EXPECT_FALSE(u != complexe(-1, 1));
    EXPECT_TRUE(u != v);
    // Overflowed moduli are all +inf, hence equal.
    EXPECT_TRUE(complexe(1e200, 0) == complexe(0, 1e300));
    const complexe nan(std::nan(""), 0);
    EXPECT_FALSE(nan < u || nan > u || nan == nan);
    EXPECT_TRUE(nan != nan);
}

TEST(Complexe, SettersReturnACopy) {
    complexe c(1, 1);
    complexe copy = c.modify_img(0);
    EXPECT_TRUE(same_complex(c, 1, 0));
    EXPECT_TRUE(same_complex(copy, 1, 0));
    copy.modify_reel(9);
    EXPECT_TRUE(same_complex(c, 1, 0));
    EXPECT_TRUE(same_complex(c.modify_reel(-0.0), -0.0, 0));
}

TEST(Complexe, SelfAssignmentChangesNothing) {
    complexe c(-0.0, std::nan(""));
    const complexe before = c;
    complexe& same = c;
    EXPECT_EQ(&(c = same), &c);
    EXPECT_TRUE(same_complex(c, before));
}

TEST(Complexe, TextForm) {
    const struct {
        complexe value;
        const char* text;
    } cases[] = {
        {complexe(), "0+i 0"},
        {complexe(1, -2), "1+i -2"},
        {complexe(2.5, 0.1), "2.5+i 0.1"},
        {complexe(20, -10), "20+i -10"},
        {complexe(1000000, 1.0 / 3), "1e+06+i 0.333333"},
        {complexe(-inf, std::nan("")), "-inf+i nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_of(c.value), c.text);
    }
    std::ostringstream out;
    out << std::setw(6) << complexe(1, 2);
    EXPECT_EQ(out.str(), "     1+i 2");
}

TEST(Complexe, ReadingPromptsOnStandardOutput) {
    std::istringstream in("3 -4");
    complexe c(9, 9);
    captured_cout captured;
    std::istream& back = in >> c;
    EXPECT_EQ(captured.take(), " partie reel:\n partie img:\n");
    EXPECT_EQ(&back, &in);
    EXPECT_TRUE(same_complex(c, 3, -4));
}

} // namespace
