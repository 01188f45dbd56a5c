// SPDX-License-Identifier: MIT
// polynome's evaluation, derivative, primitive, integral, conjugate,
// scalar product, squared norm and ordering.
#include "support/bits.hpp"
#include "support/captured_cout.hpp"
#include "support/reference.hpp"

#include <cmath>
#include <new>

namespace {

const polynome P = make_polynome({complexe(1, 0), complexe(2, 0)});
// (1 + i) + (2 - i)x + x² on -1 to 2.
const polynome T = make_polynome({complexe(1, 1), complexe(2, -1), complexe(1, 0)}, -1, 2);

polynome degree_minus_one() {
    return polynome(0).derivative();
}

TEST(PolynomeCalculus, Evaluation) {
    EXPECT_TRUE(same_complex(P(complexe(1.5, 0.1)), 4, 0.2));
    EXPECT_TRUE(same_complex(P(complexe(1, 0)), 3, 0));
    EXPECT_TRUE(same_complex(P(complexe(0, 1)), 1, 2));
    // Rebuilding each power gives 0.4860000000000002; Horner would give ...01.
    const polynome cubic =
        make_polynome({complexe(1, 0), complexe(1, 0), complexe(1, 0), complexe(1, 0)});
    EXPECT_TRUE(same_complex(cubic(complexe(0.3, 0.7)), 0.4860000000000002, 0.966));
    EXPECT_TRUE(same_complex(cubic(complexe(0.3, 0.7)), literal_eval(cubic, complexe(0.3, 0.7))));
    EXPECT_TRUE(same_complex(degree_minus_one()(complexe(5, 5)), 0, 0));
    EXPECT_TRUE(same_complex(polynome()(complexe(5, 5)), 0, 0));
}

TEST(PolynomeCalculus, DerivativeAndPrimitive) {
    EXPECT_TRUE(same_polynome(P.derivative(), make_polynome({complexe(2, 0)})));
    EXPECT_TRUE(same_polynome(P.primitive(),
                              make_polynome({complexe(0, 0), complexe(1, 0), complexe(1, 0)})));
    EXPECT_TRUE(
        same_polynome(T.derivative(), make_polynome({complexe(2, -1), complexe(2, 0)}, -1, 2)));
    EXPECT_TRUE(same_polynome(T.primitive(),
                              make_polynome({complexe(0, 0), complexe(1, 1), complexe(1, -0.5),
                                             complexe(0.3333333333333333, 0)},
                                            -1, 2)));
    // The rounded reciprocal of 3 is multiplied in: ...65, not ...67.
    const polynome five_x2 = make_polynome({complexe(), complexe(), complexe(5, 0)});
    EXPECT_TRUE(same_complex(five_x2.primitive().get(3), 1.6666666666666665, 0));
    EXPECT_TRUE(same_polynome(make_polynome({complexe(7, 1)}, 3, 4).primitive(),
                              make_polynome({complexe(0, 0), complexe(7, 1)}, 3, 4)));

    const polynome E = degree_minus_one();
    EXPECT_EQ(E.degre(), -1);
    EXPECT_TRUE(same_polynome(E.primitive(), make_polynome({complexe(0, 0)})));
    EXPECT_THROW(E.derivative(), std::bad_alloc);
    EXPECT_TRUE(same_polynome(polynome().derivative(), polynome(-1)));
}

TEST(PolynomeCalculus, Integral) {
    EXPECT_TRUE(same_complex(P.integral(), 2, 0));
    EXPECT_TRUE(same_complex(T.integral(), 9, 1.5));
    EXPECT_TRUE(same_complex(make_polynome({complexe(7, 1)}, 3, 4).integral(), 7, 1));
    const std::vector<complexe> three_x2 = {complexe(), complexe(), complexe(3, 0)};
    EXPECT_TRUE(same_complex(make_polynome(three_x2, 0, 2).integral(), 8, 0));
    EXPECT_TRUE(same_complex(make_polynome(three_x2, 2, 0).integral(), -8, 0));
    EXPECT_TRUE(same_complex(make_polynome(three_x2, 2, 2).integral(), 0, 0));
    EXPECT_TRUE(same_complex(degree_minus_one().integral(), 0, 0));
    EXPECT_TRUE(same_complex(
        make_polynome({complexe(2, 0), complexe(4, 0)}).primitive()(complexe(1, 0)), 4, 0));
}

TEST(PolynomeCalculus, ConjugateHasBoundsZeroAndOne) {
    EXPECT_TRUE(same_polynome(T.conjuge(),
                              make_polynome({complexe(1, -1), complexe(2, 1), complexe(1, -0.0)})));
    const polynome E = degree_minus_one();
    const polynome Ec = make_polynome({complexe(1, 0)}, 4, 5).derivative().conjuge();
    EXPECT_EQ(Ec.degre(), -1);
    EXPECT_TRUE(same_bits(Ec.binf(), 0) && same_bits(Ec.bsup(), 1));
    EXPECT_TRUE(same_polynome(E.conjuge(), E));
}

TEST(PolynomeCalculus, ScalarProduct) {
    polynome p(P);
    EXPECT_TRUE(same_complex((p, P.derivative()), 4, 0));
    EXPECT_TRUE(same_complex(P.norm2(), 4.333333333333333, 0));
    const polynome A = make_polynome({complexe(0, 1), complexe(1, 0)});
    const polynome B = make_polynome({complexe(1, 0), complexe(0, 1)});
    EXPECT_TRUE(same_complex((A, B), 1, 0.6666666666666667));
    EXPECT_TRUE(same_complex((B, A), 1, -0.6666666666666667));
    const polynome i = make_polynome({complexe(0, 1)});
    const polynome one = make_polynome({complexe(1, 0)});
    EXPECT_TRUE(same_complex((i, one), 0, 1));
    EXPECT_TRUE(same_complex((one, i), 0, -1));
    // The left operand's interval is the one integrated over.
    const polynome one_on_0_2 = make_polynome({complexe(1, 0)}, 0, 2);
    EXPECT_TRUE(same_complex((one_on_0_2, one), 2, 0));
    EXPECT_TRUE(same_complex((one, one_on_0_2), 1, 0));
    // The rounding residue of the imaginary part is kept.
    const polynome R =
        make_polynome({complexe(0.1, 0.2), complexe(0.1, 0.2), complexe(1, 1), complexe(1, 0)});
    EXPECT_TRUE(same_complex(R.norm2(), 1.4328571428571428, 6.938893903907228e-18));
    EXPECT_TRUE(same_complex(R.norm2(), (R, R)));
}

TEST(PolynomeCalculus, DegreeMinusOneInScalarProducts) {
    const polynome E = degree_minus_one();
    captured_cout captured;
    const complexe pe = (P, E);
    EXPECT_EQ(captured.take(), "convertion pas possible\n");
    EXPECT_TRUE(same_complex(pe, 0, 0));
    EXPECT_THROW(E.norm2(), std::bad_alloc);
    EXPECT_THROW((void)(E == E), std::bad_alloc);
}

TEST(PolynomeCalculus, OrderingBySquaredNorm) {
    const polynome q = make_polynome({complexe(1, -1), complexe(2, 0)});
    const polynome dq = q.derivative();
    EXPECT_TRUE(same_complex(q.norm2(), 5.333333333333333, 0));
    EXPECT_TRUE(same_complex(dq.norm2(), 4, 0));
    EXPECT_TRUE(q > dq);
    EXPECT_TRUE(dq < q);
    EXPECT_TRUE(q == polynome(q));
    EXPECT_TRUE(q == polynome(0) - q);
    EXPECT_FALSE(q < q);
    EXPECT_FALSE(q > q);
    const polynome nan = make_polynome({complexe(std::nan(""), 0)});
    EXPECT_FALSE(nan == nan || nan < q || nan > q);
}

} // namespace
