// SPDX-License-Identifier: MIT
// polynome's storage: constructors, deep copies, assignment, moves,
// checked coefficient access and the text form.
#include "support/bits.hpp"
#include "support/captured_cout.hpp"

#include <climits>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace {

std::string address_line(const polynome& p) {
    return output_of([&] { p.adresse(); });
}

const polynome P = make_polynome({complexe(1, 0), complexe(2, 0)});

TEST(PolynomeStorage, Constructors) {
    const polynome none;
    EXPECT_EQ(none.degre(), 0);
    EXPECT_TRUE(same_bits(none.binf(), 0) && same_bits(none.bsup(), 1));
    EXPECT_EQ(address_line(none), "adresse :" + text_of(static_cast<const void*>(nullptr)) + "\n");

    EXPECT_EQ(text_of(polynome(0)), "(0+i 0)x^0");
    EXPECT_EQ(text_of(polynome(2)), "(0+i 0)x^0 + (0+i 0)x^1 + (0+i 0)x^2");
    const polynome bounded(1, -1, 1);
    EXPECT_TRUE(same_bits(bounded.binf(), -1) && same_bits(bounded.bsup(), 1));
    EXPECT_TRUE(same_polynome(bounded, make_polynome({complexe(), complexe()}, -1, 1)));

    const polynome empty(-1);
    EXPECT_EQ(text_of(empty), "");
    EXPECT_NE(address_line(empty), address_line(none));
    const polynome empty_copy(empty);
    EXPECT_EQ(empty_copy.degre(), -1);
    EXPECT_NE(address_line(empty_copy), address_line(empty));

    EXPECT_THROW(polynome(-2), std::bad_array_new_length);
    EXPECT_THROW(polynome(INT_MIN, 0, 1), std::bad_array_new_length);
}

TEST(PolynomeStorage, CopiesAreDeep) {
    polynome Q(P);
    EXPECT_NE(address_line(Q), address_line(P));
    Q.set(complexe(7, 7), 0);
    EXPECT_TRUE(same_complex(P.get(0), 1, 0));

    const polynome none;
    const polynome none_copy(none);
    EXPECT_EQ(address_line(none_copy), address_line(none));
    polynome target(P);
    target = none;
    EXPECT_EQ(target.degre(), 0);
    EXPECT_EQ(address_line(target), address_line(none));
}

TEST(PolynomeStorage, AssignmentTakesDegreeBoundsAndCoefficients) {
    polynome self(P);
    const std::string where = address_line(self);
    polynome& alias = self;
    self = alias;
    EXPECT_EQ(address_line(self), where);
    EXPECT_TRUE(same_polynome(self, P));

    polynome source =
        make_polynome({complexe(1, 1), complexe(2, 2), complexe(3, 3), complexe(4, 4)}, -1, 2);
    polynome target(P);
    target = source;
    EXPECT_TRUE(same_polynome(target, source));
    target.set(complexe(), 3);
    source.set(complexe(9, 9), 0);
    EXPECT_TRUE(same_complex(source.get(3), 4, 4));
    EXPECT_TRUE(same_complex(target.get(0), 1, 1));

    polynome none;
    none = P;
    EXPECT_TRUE(same_polynome(none, P));
}

TEST(PolynomeStorage, MoveLeavesTheSourceWithoutStorage) {
    static_assert(std::is_nothrow_move_constructible_v<polynome>);
    static_assert(std::is_nothrow_move_assignable_v<polynome>);
    polynome source = make_polynome({complexe(5, 1)}, 3, 4);
    const std::string where = address_line(source);
    polynome taken(std::move(source));
    EXPECT_EQ(address_line(taken), where);
    EXPECT_EQ(address_line(source), address_line(polynome()));
    EXPECT_EQ(source.degre(), 0);
    EXPECT_TRUE(same_bits(source.binf(), 0) && same_bits(source.bsup(), 1));
    EXPECT_THROW(source.get(0), std::out_of_range);

    polynome target(P);
    target = std::move(taken);
    EXPECT_EQ(address_line(target), where);
    EXPECT_TRUE(same_polynome(target, make_polynome({complexe(5, 1)}, 3, 4)));
    source = P;
    EXPECT_TRUE(same_polynome(source, P));
}

TEST(PolynomeStorage, CoefficientAccessIsChecked) {
    polynome p(P);
    p.set(complexe(5, 1), 0);
    EXPECT_TRUE(same_complex(p.get(0), 5, 1));
    complexe copy = p[0];
    EXPECT_TRUE(same_complex(copy, 5, 1));
    copy.modify_reel(0);
    EXPECT_TRUE(same_complex(p[0], 5, 1));

    for (int i : {-1, 2, INT_MAX, INT_MIN}) {
        EXPECT_THROW(p.get(i), std::out_of_range) << i;
        EXPECT_THROW(p[i], std::out_of_range) << i;
        EXPECT_THROW(p.set(complexe(), i), std::out_of_range) << i;
    }
    EXPECT_THROW(polynome(-1).get(0), std::out_of_range);
    polynome none;
    EXPECT_THROW(none.get(0), std::out_of_range);
    EXPECT_THROW(none.set(complexe(), 0), std::out_of_range);
    try {
        p.get(7);
        FAIL();
    } catch (const std::out_of_range& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find('7'), std::string::npos);
        EXPECT_NE(what.find("degree 1"), std::string::npos);
    }
}

TEST(PolynomeStorage, TextForm) {
    EXPECT_EQ(text_of(P), "(1+i 0)x^0 + (2+i 0)x^1");
    EXPECT_EQ(text_of(polynome()), "(0+i 0)x^0");
    std::ostringstream out;
    out << P << P;
    EXPECT_EQ(out.str(), "(1+i 0)x^0 + (2+i 0)x^1(1+i 0)x^0 + (2+i 0)x^1");
}

TEST(PolynomeStorage, ReadingPromptsForEveryCoefficient) {
    polynome p(1, 2, 3);
    std::istringstream in("1 2 -3 4.5");
    captured_cout captured;
    in >> p;
    EXPECT_EQ(captured.take(),
              " coef: 0\n partie reel:\n partie img:\n coef: 1\n partie reel:\n partie img:\n");
    EXPECT_TRUE(same_polynome(p, make_polynome({complexe(1, 2), complexe(-3, 4.5)}, 2, 3)));

    polynome empty(-1);
    std::istringstream none_in("1 2");
    none_in >> empty;
    EXPECT_EQ(captured.take(), "");
    EXPECT_EQ(none_in.tellg(), 0);

    polynome none;
    EXPECT_THROW(none_in >> none, std::out_of_range);
    EXPECT_EQ(captured.take(), "");
}

} // namespace
