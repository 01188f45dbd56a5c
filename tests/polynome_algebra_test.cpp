// SPDX-License-Identifier: MIT
// Construction from coefficients and roots, remainder and divmod with the
// robust coefficient division, scalar multiples, compound assignments,
// evaluation at a real point, degree errors and the index of the text form.
#include "numeric/robust_quotient.hpp"
#include "support/bits.hpp"
#include "support/random_values.hpp"
#include "support/reference.hpp"

#include <iomanip>
#include <list>
#include <sstream>

namespace {

// Checks polynome results against coefficients written out by hand, against a plain reference
// product, or against the same value reached through another overload. Construction comes first,
// since every later test builds its operands with those constructors; division, scalar multiples,
// error texts and stream output follow. Randomized tests seed their generator with a constant and
// compare two routes to one result. The tests share only the constant below, so they can run in
// any order.
const complexe one(1, 0);

TEST(PolynomeConstruction, FromAListOrARangeOfCoefficients) {
    const polynome p{complexe(1, 0), complexe(2, -0.0), complexe(0, 3)};
    EXPECT_TRUE(
        same_polynome(p, make_polynome({complexe(1, 0), complexe(2, -0.0), complexe(0, 3)})));
    const polynome q({complexe(5, 6)}, -1, 2);
    EXPECT_TRUE(same_polynome(q, make_polynome({complexe(5, 6)}, -1, 2)));
    // The list type is spelled out because empty braces alone would pick the default constructor.
    // The degree is the number of coefficients minus one, so no coefficients give -1.
    EXPECT_EQ(polynome(std::initializer_list<complexe>{}).degre(), -1);

    // A std::list has no random access, so this range constructor cannot depend on subtracting or
    // indexing iterators.
    const std::list<complexe> c{complexe(1, 2), complexe(3, 4)};
    EXPECT_TRUE(same_polynome(polynome(c.begin(), c.end(), 3, 4),
                              make_polynome({complexe(1, 2), complexe(3, 4)}, 3, 4)));
    // Values that convert to complexe.
    struct pair_reader {
        // The range constructor must go through this implicit conversion, because the element type
        // is not complexe itself.
        double re = 0;
        double im = 0;
        operator complexe() const { return {re, im}; }
    };
    std::vector<pair_reader> pairs{{1, 2}, {3, 4}};
    EXPECT_EQ(polynome(pairs.begin(), pairs.end()).degre(), 1);
    EXPECT_EQ(polynome(c.end(), c.end()).degre(), -1);

    // The integer forms keep their meaning: degree, then bounds.
    const polynome d(2, 0, 1);
    // Two equal int arguments could also match a template taking a pair of iterators. The trait
    // asserted below is false for int, and so tells the two forms apart: 2 is the degree, 0 and 1
    // the bounds.
    EXPECT_EQ(d.degre(), 2);
    EXPECT_TRUE(same_bits(d.bsup(), 1));
    EXPECT_EQ(polynome(3).degre(), 3);
    static_assert(!vandrel::detail::is_coefficient_iterator<int>::value);
    // Being an iterator is not enough: the trait also rejects one over int, while a plain pointer
    // to complexe passes.
    static_assert(!vandrel::detail::is_coefficient_iterator<std::vector<int>::iterator>::value);
    static_assert(vandrel::detail::is_coefficient_iterator<const complexe*>::value);
}

TEST(PolynomeConstruction, FromRootsMultipliesTheFactorsInOrder) {
    const polynome p = polynome::from_roots({complexe(1, 0), complexe(2, 0), complexe(3, 0)});
    // Lowest degree first: (x - 1)(x - 2) = 2 - 3x + x², and multiplying by (x - 3) gives -6 + 11x
    // - 6x² + x³.
    const double expected[] = {-6, 11, -6, 1};
    ASSERT_EQ(p.degre(), 3);
    for (int k = 0; k <= 3; ++k) {
        EXPECT_TRUE(same_bits(p[k].reel(), expected[k])) << k;
        // Compared by value, so an imaginary part of -0 passes here too, unlike the real parts,
        // which are compared by bits.
        EXPECT_EQ(p[k].img(), 0) << k;
    }
    // The literal product of the same factors, in the same order.
    random_values rng(11);
    for (int n = 0; n < 200; ++n) {
        std::vector<complexe> roots(static_cast<std::size_t>(rng.range(0, 9)));
        for (complexe& r : roots) {
            r = rng.number(false);
        }
        // Starts from the constant 1 with the bounds given to from_roots, then takes one factor x
        // - r at a time on the right. Floating-point products depend on their order, so another
        // grouping of the factors could differ in the last bits.
        polynome expected_product({one}, 2, 5);
        for (const complexe& r : roots) {
            expected_product = literal_product(expected_product, polynome{complexe(0, 0) - r, one});
        }
        EXPECT_TRUE(same_polynome(polynome::from_roots(roots.begin(), roots.end(), 2, 5),
                                  expected_product));
    }
    // No roots leave the empty product, the constant 1.
    EXPECT_TRUE(same_polynome(polynome::from_roots({}), polynome{one}));
}

// The table holds cases where the quotient can be predicted to the last bit, signed zeros
// included. The last check shows the contrast: for (1 + i) / (1 + i), the rounded modulus of 1 + i
// squares to 2.0000000000000004, and 2 divided by that is 0.9999999999999998 instead of 1.
TEST(RobustQuotient, ExactWhereTheCaseAllowsIt) {
    using vandrel::detail::robust_quotient;
    const struct {
        complexe x, y;
        double re, im;
    } cases[] = {
        {complexe(1, 1), complexe(1, 1), 1, 0},
        {complexe(3, -4), complexe(3, -4), 1, 0},
        // 0 / -7 and -0 / 5: the signed zeros of the per-part divisions.
        {complexe(-7, 0), complexe(-7, 0), 1, -0.0},
        {complexe(0, 5), complexe(0, 5), 1, -0.0},
        {complexe(2, 2), complexe(1, 1), 2, 0},
        // A real or imaginary divisor: one correctly rounded division per part.
        {complexe(1, -0.0), complexe(3, 0), 1.0 / 3, -0.0},
        {complexe(-0.0, 1), complexe(7, 0), -0.0, 1.0 / 7},
        {complexe(1, 2), complexe(0, 3), 2.0 / 3, -1.0 / 3},
        // |y|² would overflow or underflow.
        {complexe(1e300, 1e300), complexe(1e300, 1e300), 1, 0},
        {complexe(1e-300, -1e-300), complexe(1e-300, -1e-300), 1, 0},
        {complexe(0x1p-1074, 0x1p-1074), complexe(0x1p-1074, 0x1p-1074), 1, 0},
        {complexe(1e308, 1e308), complexe(1e-308, 1e-308), 1e308 / 1e-308, 0},
    };
    // In the last row the expected real part, 1e308 / 1e-308, is itself infinite: a quotient too
    // large for a double must come out as infinity with a zero imaginary part, not as NaN.
    for (const auto& c : cases) {
        EXPECT_TRUE(same_complex(robust_quotient(c.x, c.y), c.re, c.im))
            << c.x.reel() << ", " << c.x.img() << " / " << c.y.reel() << ", " << c.y.img();
    }
    // complexe's own division keeps its order: the square of the rounded
    // modulus.
    EXPECT_TRUE(same_complex(complexe(1, 1) / complexe(1, 1), 0.9999999999999998, 0));
}

TEST(PolynomeDivision, QuotientAndRemainder) {
    // x^19 · ((6 + 6i) + (1 + i)x) by (6 + 6i) + (1 + i)x: exactly x^19.
    const polynome d{complexe(6, 6), complexe(1, 1)};
    polynome x19(19, 3, 4);
    x19.set(one, 19);
    // The product has degree 20 and carries the bounds 3 and 4 of its left operand. The first step
    // divides 1 + i by 1 + i; a result of 0.9999999999999998 would spoil the quotient and leave a
    // residue in the terms below.
    const std::pair<polynome, polynome> exact = polynome::divmod(x19 * d, d);
    EXPECT_TRUE(same_polynome(exact.first, x19));
    EXPECT_TRUE(same_polynome(exact.second, polynome({complexe(0, 0)}, 3, 4)));

    EXPECT_TRUE(same_polynome(polynome{complexe(0, 0), complexe(2, 2)} /
                                  polynome{complexe(0, 0), complexe(1, 1)},
                              polynome{complexe(2, 0)}));
    // (x² + i) by (x - i) + 0x²: quotient x + i, remainder -1 + i.
    const polynome num{complexe(0, 1), complexe(0, 0), one};
    // The zero in x² makes the stored degree 2 while the division must work with degree 1. The
    // bounds 5 and 6 belong to the divisor and must not reach the remainder.
    const polynome den({complexe(0, -1), one, complexe(0, 0)}, 5, 6);
    EXPECT_TRUE(same_polynome(num % den, polynome{complexe(-1, 1)}));
    // A dividend below the divisor: quotient zero, remainder the dividend
    // widened, with the dividend's bounds.
    const polynome low({complexe(3, 4)}, 7, 8);
    // The divisor has degree 2, so the remainder is given degree 1, one below it, with a zero
    // added above 3 + 4i.
    const std::pair<polynome, polynome> below = polynome::divmod(low, num);
    EXPECT_TRUE(same_polynome(below.first, polynome(0, 7, 8)));
    EXPECT_TRUE(same_polynome(below.second, polynome({complexe(3, 4), complexe(0, 0)}, 7, 8)));
    // A constant divisor: the remainder is the zero of degree 0.
    EXPECT_TRUE(same_polynome(num % polynome{complexe(2, 0)}, polynome(0)));
    EXPECT_TRUE(same_polynome(polynome(-1) % polynome{complexe(2, 0)}, polynome(0)));
    // Here too the remainder takes its degree from the divisor: a dividend without coefficients
    // gives the zero of degree 1.
    EXPECT_TRUE(same_polynome(polynome() % num, polynome(1)));
    // Three forms of zero: default-constructed, degree -1, and degree 3 with every coefficient
    // zero. Skipping leading zeros finds no leading coefficient in any of them, so the division
    // throws.
    for (const polynome& zero : {polynome(), polynome(-1), polynome(3)}) {
        EXPECT_THROW(num % zero, std::domain_error);
        EXPECT_THROW(polynome::divmod(num, zero), std::domain_error);
    }
}

// The operator's quotient, the divisor's leading zeros ignored, a dividend
// below the divisor, and the zero divisors.
TEST(PolynomeDivision, TheOperatorsQuotient) {
    const polynome P = make_polynome({complexe(1, 0), complexe(2, 0)});
    const polynome Q = make_polynome({complexe(2, 0)});
    const polynome x2m1 = make_polynome({complexe(-1, 0), complexe(0, 0), complexe(1, 0)}, 2, 3);
    const polynome xm1 = make_polynome({complexe(-1, 0), complexe(1, 0)});
    // x² - 1 = (x - 1)(x + 1), and the quotient keeps the dividend's bounds 2 and 3.
    EXPECT_TRUE(same_polynome(x2m1 / xm1, make_polynome({complexe(1, 0), complexe(1, 0)}, 2, 3)));

    // (x² + i) / (x - i): quotient x + i, remainder -1 + i; leading zeros of
    // the divisor are ignored.
    const polynome num = make_polynome({complexe(0, 1), complexe(0, 0), complexe(1, 0)});
    const polynome den = make_polynome({complexe(0, -1), complexe(1, 0), complexe(0, 0)});
    EXPECT_TRUE(same_polynome(num / den, make_polynome({complexe(0, 1), complexe(1, 0)})));

    // The constant 2 has a lower degree than x² - 1, so the quotient is the zero of degree 0, not
    // a polynomial of degree -1.
    EXPECT_TRUE(same_polynome(Q / x2m1, polynome(0)));
    for (const polynome& zero : {polynome(), polynome(-1), polynome(3)}) {
        EXPECT_THROW(P / zero, std::domain_error);
    }
}

// Small Gaussian-integer dividends, divisors led by ±1 or ±2: every step is
// exact, so q · d + r gives back n.
TEST(PolynomeDivision, ExactCasesRebuildTheDividend) {
    random_values rng(2024);
    const double leads[] = {1, -1, 2, -2};
    const auto gaussian = [&rng] {
        // The real part is drawn in a statement of its own. C++ does not fix the order in which
        // function arguments are evaluated, so two draws inside one call could give different
        // cases with different compilers.
        const double re = rng.range(-4, 4);
        return complexe(re, rng.range(-4, 4));
    };
    for (int n = 0; n < 10000; ++n) {
        polynome num(rng.range(0, 9));
        for (int k = 0; k <= num.degre(); ++k) {
            num.set(gaussian(), k);
        }
        polynome den(rng.range(0, 4));
        for (int k = 0; k < den.degre(); ++k) {
            den.set(gaussian(), k);
        }
        // The loop above stops short of the leading coefficient, which is set here to a nonzero
        // value, so the divisor is never zero. Halving at each step adds at most one binary digit,
        // and the quotient has at most ten coefficients, so a double holds them all exactly.
        den.set(complexe(leads[rng.range(0, 3)], 0), den.degre());
        const auto [q, r] = polynome::divmod(num, den);
        EXPECT_TRUE(same_polynome(num / den, q));
        EXPECT_TRUE(same_polynome(num % den, r));
        // A constant divisor has degree 0 but its remainder also has degree 0, hence the floor of
        // 1.
        ASSERT_LT(r.degre(), std::max(den.degre(), 1));
        const polynome back = q * den + r;
        for (int k = 0; k <= back.degre(); ++k) {
            // When the divisor has the higher degree, q * den is longer than the dividend, and the
            // extra coefficients must be zero. The comparison is by value, so -0 and 0 count as
            // equal.
            const complexe want = k <= num.degre() ? num[k] : complexe(0, 0);
            ASSERT_TRUE(back[k].reel() == want.reel() && back[k].img() == want.img())
                << "case " << n << ", coefficient " << k;
        }
    }
}

TEST(PolynomeScalars, MultiplesAndCompoundAssignments) {
    const polynome p({complexe(1, -2), complexe(-0.0, 3), complexe(0.1, 0.7)}, -1, 1);
    const complexe k(0.3, -1.5);
    const double h = -2.5;
    // Both operand orders must give exactly k * p[i], with the scalar on the left of each
    // coefficient product.
    for (const polynome& m : {k * p, p * k}) {
        ASSERT_EQ(m.degre(), 2);
        EXPECT_TRUE(same_bits(m.binf(), -1));
        for (int i = 0; i <= 2; ++i) {
            EXPECT_TRUE(same_complex(m[i], k * p[i]));
        }
    }
    for (const polynome& m : {h * p, p * h}) {
        for (int i = 0; i <= 2; ++i) {
            EXPECT_TRUE(same_complex(m[i], h * p[i]));
        }
    }
    EXPECT_TRUE(same_polynome(k * polynome(), polynome(0)));

    const polynome q({complexe(5, 0.25), complexe(0.5, -1)}, 3, 4);
    polynome s = p;
    s += q;
    EXPECT_TRUE(same_polynome(s, p + q));
    s = p;
    s -= q;
    EXPECT_TRUE(same_polynome(s, p - q));
    s = p;
    s *= q;
    EXPECT_TRUE(same_polynome(s, p * q));
    // Both operands are the same object, so overwriting coefficients before the product is
    // complete would corrupt the factors still to be read.
    s *= s;
    EXPECT_TRUE(same_polynome(s, (p * q) * (p * q)));
    s = p;
    s *= k;
    EXPECT_TRUE(same_polynome(s, k * p));
    // s still holds k * p from the step before, so the expected value nests the two scalings in
    // that order.
    s *= h;
    EXPECT_TRUE(same_polynome(s, h * (k * p)));
}

TEST(PolynomeScalars, EvaluationAtARealPoint) {
    random_values rng(5);
    for (int n = 0; n < 1000; ++n) {
        const polynome p = rng.polynomial(rng.degree(), true);
        const double x = rng.value(true);
        // The overload for a real point must agree with the complex one at x + 0i, whatever work
        // it saves on the zero imaginary part.
        EXPECT_TRUE(same_complex(p(x), p(complexe(x, 0))));
    }
}

TEST(DegreeErrors, NameTheOperationAndTheDegree) {
    // Degree -1 is the smallest that can be built, and each operation on it below needs degree -2:
    // -1 - 1 for the derivative, -1 + -1 for the products.
    const polynome none(-1);
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"polynome: cannot build a polynomial of degree -2", [] { (void)polynome(-2); }},
        {"polynome: derivative of a degree -1 polynomial has degree -2",
         [&] { (void)none.derivative(); }},
        {"polynome: product of degrees -1 and -1 has degree -2", [&] { (void)(none * none); }},
        {"polynome: norm2 of a degree -1 polynomial needs a product that has degree -2",
         [&] { (void)none.norm2(); }},
        {"polynome: scalar product of degrees -1 and -1 needs a product that has degree -2",
         [&] { (void)(none, none); }},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << "no error: " << c.what;
        } catch (const vandrel::degree_error& e) {
            EXPECT_STREQ(e.what(), c.what);
            // Binding to this base proves that handlers for std::bad_array_new_length, and so for
            // std::bad_alloc, still catch the error and see the same message.
            const std::bad_array_new_length& base = e;
            EXPECT_STREQ(base.what(), c.what);
        }
    }
}

TEST(PolynomeText, IndicesAreDecimalWhateverTheFlags) {
    // Degree 11 gives indices that the flags would change: 10 and 11 would read a and b in
    // hexadecimal, 12 and 13 in octal, +10 and +11 with showpos.
    polynome p(11);
    p.set(complexe(1, 2), 11);
    const std::ios_base::fmtflags settings[] = {
        std::ios_base::hex, std::ios_base::oct, std::ios_base::showpos,
        std::ios_base::showbase | std::ios_base::hex | std::ios_base::uppercase};
    for (const auto flags : settings) {
        std::ostringstream out;
        std::ostringstream coefficient;
        out.flags(flags);
        coefficient.flags(flags);
        // The coefficient is printed under the same flags, so the expected text follows them while
        // the index stays decimal.
        coefficient << complexe(1, 2);
        out << p;
        EXPECT_EQ(out.flags(), flags);
        const std::string text = out.str();
        EXPECT_NE(text.find(")x^10 + ("), std::string::npos) << text;
        // The last opening parenthesis starts the highest term, so the comparison covers that
        // whole term and the end of the text.
        EXPECT_EQ(text.substr(text.rfind('(')), "(" + coefficient.str() + ")x^11") << text;
    }
}

} // namespace
