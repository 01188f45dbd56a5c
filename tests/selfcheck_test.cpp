// SPDX-License-Identifier: MIT
// The built-in self-checks of both classes: the values each leaves, and
// runners that leave their receiver alone.
#include "support/bits.hpp"
#include "support/captured_cout.hpp"

namespace {

TEST(ComplexeSelfChecks, EachLeavesItsFixedValue) {
    const struct {
        // Pointers to member functions let one loop run the checks on a receiver it chooses; each
        // row pairs a check with the value it must leave behind.
        int (complexe::*check)();
        double re, im;
    } cases[] = {
        {&complexe::testu_1, 20, -10}, {&complexe::testu_2, 1, 0}, {&complexe::testu_3, 1, 1}};
    for (const auto& c : cases) {
        // -7+3i matches no expected row, so a check that left its receiver untouched would fail.
        complexe value(-7, 3);
        EXPECT_EQ((value.*c.check)(), 0);
        EXPECT_TRUE(same_complex(value, c.re, c.im));
        // The second call starts from the fixed value instead of -7+3i, which shows that the
        // result doesn't depend on what the receiver held.
        EXPECT_EQ((value.*c.check)(), 0);
        EXPECT_TRUE(same_complex(value, c.re, c.im));
    }
}

TEST(ComplexeSelfChecks, RunnerLeavesItsReceiverAlone) {
    // 5+7i is none of the values the three checks leave, so a runner that ran them on its own
    // receiver would show up in the last assertion.
    const complexe value(5, 7);
    captured_cout captured;
    EXPECT_EQ(value.all_testsu(), 0);
    EXPECT_EQ(captured.take(), "Tests unitaires r\xC3\xA9ussis, classe complexe: 3/3\n");
    EXPECT_TRUE(same_complex(value, 5, 7));
}

TEST(PolynomeSelfChecks, EachLeavesItsFixedPolynomial) {
    const struct {
        int (polynome::*check)();
        const char* text;
    } cases[] = {
        {&polynome::testu_1, "(3+i 1)x^0 + (8+i -1)x^1 + (9.5+i -3)x^2 + (4.66667+i -1.33333)x^3 + "
                             "(0.666667+i 0)x^4"},
        {&polynome::testu_2, "(1+i 0)x^0 + (2+i 0)x^1"},
        {&polynome::testu_3, "(1+i -1)x^0 + (2+i 0)x^1"},
    };
    for (const auto& c : cases) {
        // The second receiver has degree 5 and bounds -3 and 8, so a check must replace the degree
        // and both bounds, not just overwrite low coefficients.
        polynome receivers[] = {polynome(), polynome(5, -3, 8)};
        for (polynome& receiver : receivers) {
            EXPECT_EQ((receiver.*c.check)(), 0);
            EXPECT_EQ(text_of(receiver), c.text);
            EXPECT_TRUE(same_bits(receiver.binf(), 0) && same_bits(receiver.bsup(), 1));
            EXPECT_EQ((receiver.*c.check)(), 0);
            EXPECT_EQ(text_of(receiver), c.text);
        }
    }
    // The text above rounds to six significant digits (4.66667), so the first polynomial is
    // compared again here, bit for bit.
    polynome p;
    p.testu_1();
    const std::vector<complexe> expected = {complexe(3, 1), complexe(8, -1), complexe(9.5, -3),
                                            complexe(4.666666666666667, -1.3333333333333333),
                                            complexe(0.6666666666666666, 0)};
    EXPECT_TRUE(same_polynome(p, make_polynome(expected)));
}

TEST(PolynomeSelfChecks, RunnerLeavesItsReceiverAlone) {
    const polynome receiver = make_polynome({complexe(5, 7), complexe(1, 2)}, -2, 9);
    captured_cout captured;
    receiver.adresse();
    EXPECT_EQ(receiver.all_testsu(), 0);
    receiver.adresse();
    const std::string out = captured.take();
    // The address varies from run to run, so the first line captured, newline included, serves as
    // the expected text for the second call.
    const std::string address = out.substr(0, out.find('\n') + 1);
    EXPECT_EQ(out, address + "Tests unitaires r\xC3\xA9ussis, classe polynome: 3/3\n" + address);
    EXPECT_TRUE(same_polynome(receiver, make_polynome({complexe(5, 7), complexe(1, 2)}, -2, 9)));
}

} // namespace
