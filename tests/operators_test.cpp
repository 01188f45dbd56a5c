// SPDX-License-Identifier: MIT
// The everyday operators: negation, mixed operations with scalars, compound
// forms, std::complex, powers, trimming, coefficient arrays and equality of
// coefficients.
#include "numeric/robust_quotient.hpp"
#include "support/bits.hpp"
#include "support/random_values.hpp"
#include "support/reference.hpp"

#include <algorithm>
#include <climits>
#include <complex>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
// The smallest subnormal: halving it rounds to zero, so a result computed at another scale or with
// subnormals flushed shows up as different bits.
const double tiny = std::numeric_limits<double>::denorm_min();

// Ties the unqualified names used in these tests to the namespaced types, so that what is tested
// here holds for both spellings.
static_assert(std::is_same_v<vandrel::complexe, complexe> &&
              std::is_same_v<vandrel::polynome, polynome>);

// Operands with signed zeros, a subnormal, infinities and NaN.
const complexe values[] = {complexe(0.0, 0.0),  complexe(-0.0, -0.0),    complexe(1.5, -0.0),
                           complexe(-2, 3),     complexe(tiny, -tiny),   complexe(inf, 1),
                           complexe(nan, -inf), complexe(1e308, -1e-308)};
// The last one pushes results out of range: 1e308 * 3e300 overflows to infinity and -1e-308 /
// 3e300 underflows to -0.
const double scalars[] = {0.0, -0.0, 2.0, -0.5, tiny, inf, nan, 3e300};

// The expected values come from plain double arithmetic on each part, which rules out turning k
// into complexe(k, 0) first. With k = 2, (1.5, -0.0) + k must keep -0.0, where adding a zero
// imaginary part would give +0, and (inf, 1) * k must be (inf, 2), where a full complex product
// would form inf * 0 and put a NaN in the imaginary part.
TEST(ComplexeOperators, MixedWithDoublesPartByPart) {
    for (const complexe& c : values) {
        const double r = c.reel();
        const double i = c.img();
        EXPECT_TRUE(same_complex(-c, -r, -i));
        for (const double k : scalars) {
            EXPECT_TRUE(same_complex(c + k, r + k, i)) << c << " + " << k;
            EXPECT_TRUE(same_complex(k + c, k + r, i)) << k << " + " << c;
            EXPECT_TRUE(same_complex(c - k, r - k, i)) << c << " - " << k;
            // The imaginary part is a negation, not 0 - i: for i = +0 the first gives -0 and the
            // second +0.
            EXPECT_TRUE(same_complex(k - c, k - r, -i)) << k << " - " << c;
            EXPECT_TRUE(same_complex(c * k, r * k, i * k)) << c << " * " << k;
            EXPECT_TRUE(same_complex(c / k, r / k, i / k)) << c << " / " << k;
        }
    }
    // -(+0) is -0, and halving is exact.
    EXPECT_TRUE(same_complex(-complexe(0, 0), -0.0, -0.0));
    EXPECT_TRUE(same_complex(complexe(3, -7) / 2.0, 1.5, -3.5));
}

TEST(ComplexeOperators, CompoundFormsGiveTheBinaryFormsBits) {
    for (const complexe& c : values) {
        // d a complexe or a double.
        const auto check = [&c](const auto& d) {
            // x is a copy, reset before each operator because the compound forms modify it. The
            // comparison takes the value of the assignment expression, so what the operator
            // returns is checked too.
            complexe x = c;
            EXPECT_TRUE(same_complex(x += d, c + d));
            x = c;
            EXPECT_TRUE(same_complex(x -= d, c - d));
            x = c;
            EXPECT_TRUE(same_complex(x *= d, c * d));
            x = c;
            EXPECT_TRUE(same_complex(x /= d, c / d));
        };
        for (const complexe& d : values) {
            check(d);
        }
        for (const double k : scalars) {
            check(k);
        }
    }
}

// Runs every pair of the listed parts through the constructor from std::complex and the explicit
// conversion back. Bit patterns are compared because == would take -0 for +0 and reject a NaN that
// came through intact.
TEST(ComplexeOperators, StdComplexRoundTripsEveryBit) {
    // The i386 ABI returns doubles on the x87 stack, which quiets a
    // signalling NaN on the way out of reel() and img() (as documented):
    // there only quiet NaNs can round-trip every bit.
#if defined(__i386__)
    const double signalling = std::numeric_limits<double>::quiet_NaN();
#else
    const double signalling = std::numeric_limits<double>::signaling_NaN();
#endif
    const double parts[] = {0.0,
                            -0.0,
                            tiny,
                            -tiny,
                            0x1p-1022,
                            inf,
                            -inf,
                            nan,
                            -nan,
                            1.0,
                            -1e300,
                            signalling,
                            0x1.fffffffffffffp1023};
    for (const double a : parts) {
        for (const double b : parts) {
            const std::complex<double> s(a, b);
            const complexe c(s);
            EXPECT_EQ(bits(c.reel()), bits(a));
            EXPECT_EQ(bits(c.img()), bits(b));
            const auto back = static_cast<std::complex<double>>(c);
            EXPECT_EQ(bits(back.real()), bits(a));
            EXPECT_EQ(bits(back.imag()), bits(b));
        }
    }
}

// The polynomial of the given coefficients on [-1, 2].
polynome of(std::initializer_list<complexe> c) {
    // These bounds differ from the default ones, so an operation that drops its operand's interval
    // is caught by comparisons that include the bounds.
    return polynome(c, -1, 2); // NOLINT(modernize-return-braced-init-list): a list of lists
}

TEST(PolynomeOperators, ScalarsReachTheConstantTermAlone) {
    const polynome p = of({complexe(1, -0.0), complexe(0.0, 2), complexe(-3, nan)});
    const complexe k(0.5, -0.0);
    // Each row holds the result, the constant term it must have, and whether the other
    // coefficients change sign. For 2.0 - p the constant is 2 - 1 = 1 with imaginary part -(-0.0)
    // = +0.0; for p + 2.0 the imaginary part stays -0.0.
    const struct {
        const char* what;
        polynome result;
        complexe constant;
        bool negated;
    } cases[] = {
        {"p + k", p + k, complexe(1, -0.0) + k, false},
        {"k + p", k + p, k + complexe(1, -0.0), false},
        {"p - k", p - k, complexe(1, -0.0) - k, false},
        {"k - p", k - p, k - complexe(1, -0.0), true},
        {"p + 2.0", p + 2.0, complexe(3, -0.0), false},
        {"2.0 + p", 2.0 + p, complexe(3, -0.0), false},
        {"p - 2.0", p - 2.0, complexe(-1, -0.0), false},
        {"2.0 - p", 2.0 - p, complexe(1, 0.0), true},
        {"-p", -p, complexe(-1, 0.0), true},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.result.degre(), 2) << c.what;
        EXPECT_TRUE(same_bits(c.result.binf(), -1) && same_bits(c.result.bsup(), 2)) << c.what;
        EXPECT_TRUE(same_complex(c.result[0], c.constant)) << c.what;
        for (int i = 1; i <= 2; ++i) {
            // The higher coefficients must be copied or negated, not combined with a zero: p[1]
            // has real part +0.0, which negation turns into -0.0 while 0 - 0.0 would leave +0.0.
            const complexe expected = c.negated ? -p[i] : p[i];
            EXPECT_TRUE(same_complex(c.result[i], expected)) << c.what << " at " << i;
        }
    }
    // Degree -1 and no storage give a constant of degree 0 with p's bounds.
    for (const polynome& empty : {polynome(-1, 4, 5), polynome()}) {
        const polynome sum = empty + complexe(2, -0.0);
        EXPECT_EQ(sum.degre(), 0);
        // The absent constant term counts as +0, so the scalar's -0.0 becomes -0.0 + 0.0 = +0.0.
        // Subtracting from 3.0 negates that same +0 instead, hence the -0.0 expected below.
        EXPECT_TRUE(same_complex(sum[0], 2, 0.0));
        EXPECT_TRUE(same_bits(sum.binf(), empty.binf()));
        EXPECT_TRUE(same_complex((3.0 - empty)[0], 3, -0.0));
    }
}

TEST(PolynomeOperators, QuotientsByScalarsAndCompoundForms) {
    random_values random(31);
    for (int c = 0; c < 500; ++c) {
        const polynome p = random.polynomial(random.degree(), true);
        const complexe k = random.number(true);
        const double h = random.value(true);
        // The two divisors take different paths: a complexe k goes through robust_quotient for
        // each coefficient, while a double h divides the two parts separately.
        const polynome byk = p / k;
        const polynome byh = p / h;
        ASSERT_EQ(byk.degre(), p.degre());
        for (int i = 0; i <= p.degre(); ++i) {
            ASSERT_TRUE(same_complex(byk[i], vandrel::detail::robust_quotient(p[i], k)));
            ASSERT_TRUE(same_complex(byh[i], p[i].reel() / h, p[i].img() / h));
        }
        polynome q = p;
        EXPECT_TRUE(same_polynome(q += k, p + k));
        q = p;
        EXPECT_TRUE(same_polynome(q -= h, p - h));
        q = p;
        EXPECT_TRUE(same_polynome(q /= k, p / k));
        q = p;
        EXPECT_TRUE(same_polynome(q /= h, p / h));
    }
    // A real divisor divides each part once: exact for a power of two.
    EXPECT_TRUE(same_polynome(of({complexe(3, -1), complexe(1, 0)}) / complexe(2, 0),
                              of({complexe(1.5, -0.5), complexe(0.5, 0)})));
    // This operator does not compare coefficients: 1 and 2 differ under it, but 1 and -1 do not.
    // Use same_coefficients or identical to tell a polynomial from its opposite.
    EXPECT_TRUE(of({complexe(1, 0)}) != of({complexe(2, 0)}));
    EXPECT_FALSE(of({complexe(1, 0)}) != of({complexe(-1, 0)}));
}

// The documented chain: from n's highest bit, square, then multiply where
// the bit is 1, with the literal product.
polynome power_chain(const polynome& p, int n) {
    // Zero has no highest bit, so it must return here; the search below would otherwise run on to
    // a negative shift.
    if (n == 0) {
        return polynome({complexe(1, 0)}, p.binf(), p.bsup());
    }
    int bit = 30;
    while ((n >> bit) == 0) {
        --bit;
    }
    // Starting from p accounts for the highest bit. For n = 5, binary 101, the loop then squares
    // to p^2, sees a 0, squares to p^4, sees a 1 and multiplies to p^5.
    polynome r = p;
    while (bit-- > 0) {
        r = literal_product(r, r);
        if (((n >> bit) & 1) != 0) {
            r = literal_product(r, p);
        }
    }
    return r;
}

// Rounding depends on the order of the products, so bit equality with power_chain fixes the chain
// itself and not just the mathematical value.
TEST(PolynomeOperators, PowersFollowTheirProductChain) {
    random_values random(37);
    const polynome p = random.polynomial(3, false);
    for (int n = 0; n <= 20; ++n) {
        EXPECT_TRUE(same_polynome(pow(p, n), power_chain(p, n))) << n;
        EXPECT_TRUE(same_polynome(p.pow(n), pow(p, n))) << n;
    }
    const polynome line = of({complexe(1, 0.25), complexe(1, 0)});
    // 257 is binary 100000001, eight squarings with a single multiplication after the last; 100
    // and 600 mix zeros and ones along the way.
    for (const int n : {100, 257, 600}) {
        EXPECT_TRUE(same_polynome(pow(line, n), power_chain(line, n))) << n;
    }
    EXPECT_THROW((void)pow(p, -1), std::domain_error);
    EXPECT_THROW((void)polynome(-1).pow(2), vandrel::degree_error);
    // A final degree past INT_MAX is refused before the first product, which
    // would otherwise run for minutes: 2 · 2^30 and 3 · 715827883.
    for (const auto& [degree, n] : {std::pair{2, 1 << 30}, std::pair{3, 715827883}}) {
        // The final degrees would be 2147483648 and 2147483649, one and two past INT_MAX. The
        // check has to come from the degree and exponent alone, before any coefficient is
        // computed.
        try {
            (void)pow(polynome(degree), n);
            ADD_FAILURE() << "pow " << n << " of degree " << degree;
        } catch (const vandrel::degree_error& e) {
            EXPECT_NE(std::string(e.what()).find("has degree"), std::string::npos) << e.what();
        }
    }
    // The degree is 0 * INT_MAX = 0, so a huge exponent alone must not be refused. Squaring keeps
    // this to 30 squarings and 30 multiplications; the coefficient itself leaves the range of
    // doubles, so just the degree is checked.
    EXPECT_EQ(pow(polynome({complexe(1, 1)}), INT_MAX).degre(), 0) << "a constant to any power";
}

TEST(PolynomeOperators, TrimmingAndTheEffectiveDegree) {
    const polynome x = of({complexe(0, 0), complexe(1, 0)});
    // The terms in x cancel, but subtraction keeps the stored degree, leaving a leading
    // coefficient of zero for trimmed to remove.
    const polynome one = (x + 1.0) - x;
    EXPECT_EQ(one.degre(), 1);
    const polynome trimmed = one.trimmed();
    EXPECT_EQ(one.degre(), 1) << "the original is unchanged";
    EXPECT_TRUE(same_polynome(trimmed, polynome({complexe(1, 0)}, -1, 2)));
    // From the top down: a -0.0 that counts as zero, then a modulus of exactly 1e-300, then a NaN.
    // Trimming stops at the first coefficient it must keep, so the NaN shields the constant below
    // it even with an infinite tolerance.
    const polynome p =
        of({complexe(1, 0), complexe(nan, 0), complexe(0, 1e-300), complexe(-0.0, 0)});
    EXPECT_EQ(p.trimmed().degre(), 2);
    EXPECT_EQ(p.trimmed(1e-300).degre(), 1) << "|c| ≤ tol, without the squares' underflow";
    // The square of 1e-300 underflows to 0, as does that of 1e-301, so comparing squares would
    // wrongly drop this coefficient.
    EXPECT_EQ(p.trimmed(1e-301).degre(), 2);
    EXPECT_EQ(p.trimmed(inf).degre(), 1) << "a NaN is never at most tol";
    // Trimming never goes below degree 0, and it gives a polynomial without coefficients a
    // constant term. It therefore cannot tell zero from a nonzero constant; effective_degree does,
    // by returning -1 for zero.
    EXPECT_EQ(polynome(4).trimmed().degre(), 0);
    EXPECT_EQ(polynome(-1).trimmed().degre(), 0);
    EXPECT_EQ(polynome().trimmed().degre(), 0);
    EXPECT_EQ(p.effective_degree(), 2);
    for (const polynome& zero : {polynome(4), polynome(-1), polynome()}) {
        EXPECT_EQ(zero.effective_degree(), -1);
    }
}

TEST(PolynomeOperators, CoefficientArraysAreTheStoredCoefficients) {
    random_values random(41);
    const polynome p = random.polynomial(12, true);
    std::vector<complexe> copied;
    std::copy(p.begin(), p.end(), std::back_inserter(copied));
    const std::vector<complexe> listed = p.coefficients();
    // The sizes are asserted first because the loop below indexes the copies without a bounds
    // check.
    ASSERT_EQ(p.size(), 13U);
    ASSERT_EQ(copied.size(), 13U);
    ASSERT_EQ(listed.size(), 13U);
    for (int k = 0; k <= 12; ++k) {
        EXPECT_TRUE(same_complex(copied[k], p[k]) && same_complex(listed[k], p[k]) &&
                    same_complex(p.data()[k], p[k]));
    }
    int seen = 0;
    for (const complexe& c : p) {
        EXPECT_TRUE(same_complex(c, p[seen++]));
    }
    // With no storage the data pointer is null and begin equals end, so a loop over the
    // coefficients simply does not run.
    const polynome none;
    EXPECT_EQ(none.data(), nullptr);
    EXPECT_EQ(none.size(), 0U);
    EXPECT_EQ(none.begin(), none.end());
    EXPECT_TRUE(none.coefficients().empty());
    EXPECT_EQ(polynome(-1).size(), 0U);
}

TEST(PolynomeOperators, EqualityOfCoefficientsAndIdentity) {
    const polynome p = of({complexe(1, 0.0), complexe(2, 0)});
    // same_coefficients compares values and treats missing higher terms as zeros, ignoring the
    // interval; identical also requires the same bounds, degree and signs of zeros.
    const struct {
        const char* what;
        polynome q;
        bool same;
        bool identical;
    } cases[] = {
        {"itself", p, true, true},
        {"another interval", polynome({complexe(1, 0.0), complexe(2, 0)}), true, false},
        {"-0 for +0", of({complexe(1, -0.0), complexe(2, 0)}), true, false},
        {"a leading zero more", of({complexe(1, 0.0), complexe(2, 0), complexe(0, 0)}), true,
         false},
        {"the opposite", -p, false, false},
        {"another coefficient", of({complexe(1, 0.0), complexe(3, 0)}), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.same_coefficients(c.q), c.same) << c.what;
        EXPECT_EQ(p.identical(c.q), c.identical) << c.what;
    }
    // A NaN is unequal to itself by value, so same_coefficients is false even for one and the same
    // object, while identical still holds.
    const polynome with_nan = of({complexe(nan, 0)});
    EXPECT_FALSE(with_nan.same_coefficients(with_nan));
    EXPECT_TRUE(with_nan.identical(with_nan));
    // A polynomial without storage is identical to the zero constant although its size is 0, so
    // equal sizes are not a precondition of identical.
    EXPECT_TRUE(polynome().identical(polynome(0)));
    EXPECT_TRUE(polynome(-1).same_coefficients(polynome()));
}

} // namespace
