// SPDX-License-Identifier: MIT
// polynome's sum, difference and product: the demonstration's values, the
// left operand's bounds, complex coefficients, degrees kept.
#include "support/bits.hpp"
#include "support/captured_cout.hpp"
#include "support/reference.hpp"

#include <functional>
#include <new>
#include <stdexcept>

namespace {

// Pins down the sum, difference and product of polynome on small operands whose results can be
// worked out by hand, with a reference product as a second opinion. The three constants below are
// shared and never modified; tests that need mutable operands copy them. Two kinds of empty
// operand get tests of their own because they behave differently: a polynomial of degree -1 and a
// default-constructed one.
const polynome P = make_polynome({complexe(1, 0), complexe(2, 0)});
const polynome Q = make_polynome({complexe(2, 0)});
// Each derivative lowers the degree by one, from 2 through 1 and 0 to -1.
const polynome E = polynome(2).derivative().derivative().derivative();

TEST(PolynomeArithmetic, SumDifferenceAndProductOfTheDemonstration) {
    polynome q(Q);
    polynome p(P);
    EXPECT_TRUE(same_polynome(q + p, make_polynome({complexe(3, 0), complexe(2, 0)})));
    EXPECT_TRUE(same_polynome(q - p, make_polynome({complexe(1, 0), complexe(-2, 0)})));
    EXPECT_TRUE(same_polynome(p - q, make_polynome({complexe(-1, 0), complexe(2, 0)})));
    const polynome r = q * p;
    EXPECT_TRUE(same_polynome(r, make_polynome({complexe(2, 0), complexe(4, 0)})));
    const polynome r2 = p * r;
    EXPECT_EQ(text_of(r2), "(2+i 0)x^0 + (8+i 0)x^1 + (8+i 0)x^2");
    // r2 = 2 + 8x + 8x² times r = 2 + 4x: the x term is 2·4 + 8·2 = 24 and the x² term 8·4 + 8·2 =
    // 48.
    EXPECT_EQ(text_of(r2 * r), "(4+i 0)x^0 + (24+i 0)x^1 + (48+i 0)x^2 + (32+i 0)x^3");
    // Operands are never changed, the caller's right operand included.
    EXPECT_TRUE(same_polynome(p, P));
    EXPECT_TRUE(same_polynome(q, Q));
}

TEST(PolynomeArithmetic, ResultsTakeTheLeftOperandsBounds) {
    const polynome L = make_polynome({complexe(0, 1)}, 0, 2);
    const polynome R = make_polynome({complexe(1, 0), complexe(1, 0)}, 5, 6);
    EXPECT_TRUE(same_polynome(L + R, make_polynome({complexe(1, 1), complexe(1, 0)}, 0, 2)));
    EXPECT_TRUE(same_polynome(L * R, make_polynome({complexe(0, 1), complexe(0, 1)}, 0, 2)));
    EXPECT_TRUE(same_polynome(R - L, make_polynome({complexe(1, -1), complexe(1, 0)}, 5, 6)));
    EXPECT_TRUE(same_polynome(L - R, make_polynome({complexe(-1, 1), complexe(-1, 0)}, 0, 2)));
    const polynome RL = R * L;
    // The same product as L * R with the operands swapped: the coefficients commute, the bounds do
    // not.
    EXPECT_TRUE(same_bits(RL.binf(), 5) && same_bits(RL.bsup(), 6));
}

TEST(PolynomeArithmetic, ProductsWithComplexCoefficients) {
    const polynome A = make_polynome({complexe(1, 0), complexe(0, 1)});
    const polynome B = make_polynome({complexe(1, 0), complexe(0, -1)});
    // (1 + ix)(1 - ix) = 1 + x²: the middle terms i and -i cancel, and the zero stays in its
    // place.
    EXPECT_TRUE(
        same_polynome(A * B, make_polynome({complexe(1, 0), complexe(0, 0), complexe(1, 0)})));
    const polynome S =
        make_polynome({complexe(1, 1), complexe(3, 0), complexe(2, -0.5), complexe(1.0 / 3, 0)});
    const polynome T = make_polynome({complexe(2, -1), complexe(2, 0)});
    const polynome ST = S * T;
    EXPECT_EQ(ST.degre(), 4);
    EXPECT_TRUE(same_complex(ST.get(0), 3, 1));
    // 2(1 + i) + 3(2 - i) = 8 - i.
    EXPECT_TRUE(same_complex(ST.get(1), 8, -1));
    EXPECT_TRUE(same_polynome(ST, literal_product(S, T)));
}

TEST(PolynomeArithmetic, NothingIsTrimmed) {
    const polynome one_x = make_polynome({complexe(1, 0), complexe(1, 0)});
    const polynome minus_x = make_polynome({complexe(0, 0), complexe(-1, 0)});
    // The x terms cancel but the degree stays 1, the larger of the operands' degrees.
    EXPECT_TRUE(same_polynome(one_x + minus_x, make_polynome({complexe(1, 0), complexe(0, 0)})));
    EXPECT_TRUE(same_polynome(P - P, make_polynome({complexe(0, 0), complexe(0, 0)})));
}

TEST(PolynomeArithmetic, DegreeMinusOneInSumsAndDifferences) {
    // The checks below mean nothing unless E really has degree -1, so the test stops here
    // otherwise.
    ASSERT_EQ(E.degre(), -1);
    const std::string out = output_of([] {
        EXPECT_TRUE(same_polynome(E + P, P));
        EXPECT_TRUE(same_polynome(P + E, P));
        EXPECT_TRUE(same_polynome(P - E, P));
        EXPECT_TRUE(same_polynome(E - P, make_polynome({complexe(-1, 0), complexe(-2, 0)})));
        EXPECT_EQ((E + E).degre(), -1);
    });
    // Unlike products, sums and differences with E print nothing.
    EXPECT_EQ(out, "");
}

TEST(PolynomeArithmetic, DegreeMinusOneInProducts) {
    polynome PE;
    polynome EP;
    // 1 + -1 gives a product of degree 0, a single zero, along with one printed message. PE is
    // declared outside the lambda so that the value can be checked after the capture.
    EXPECT_EQ(output_of([&] { PE = P * E; }), "convertion pas possible\n");
    EXPECT_EQ(output_of([&] { EP = E * P; }), "convertion pas possible\n");
    EXPECT_TRUE(same_polynome(PE, make_polynome({complexe(0, 0)})));
    EXPECT_TRUE(same_polynome(EP, make_polynome({complexe(0, 0)})));
    EXPECT_TRUE(same_polynome(PE, literal_product(P, E)));
    // Here the degree would be -2, so the product throws, and does so before printing anything.
    EXPECT_EQ(output_of([&] { EXPECT_THROW(E * E, std::bad_alloc); }), "");
}

TEST(PolynomeArithmetic, PolynomialsWithoutStorageReadAsZero) {
    const polynome none;
    EXPECT_TRUE(same_polynome(none + P, P));
    // A default-constructed operand counts as degree 0, so this product keeps degree 1, where E *
    // P drops to 0.
    EXPECT_TRUE(same_polynome(none * P, make_polynome({complexe(0, 0), complexe(0, 0)})));
    EXPECT_TRUE(same_polynome(P - none, P));
    // The sum is a stored zero of degree 0, whereas E + E stays at degree -1.
    EXPECT_TRUE(same_polynome(none + none, polynome(0)));
}

} // namespace
