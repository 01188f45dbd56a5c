// SPDX-License-Identifier: MIT
// Reading from bad input: the prompts are written as always, and each part
// holds what the standard extraction of a double leaves in it.
#include "support/bits.hpp"
#include "support/captured_cout.hpp"

#include <limits>

namespace {

const double old_value = 7.25;

// What `in >> d` leaves in a double that held old_value, for each input.
struct extraction {
    double first = old_value;
    double second = old_value;
};

extraction standard_extraction(const std::string& text, bool failed_before) {
    std::istringstream in(text);
    if (failed_before) {
        in.setstate(std::ios::failbit);
    }
    extraction e;
    in >> e.first;
    in >> e.second;
    return e;
}

const struct {
    const char* name;
    const char* text;
    bool failed_before;
} bad_inputs[] = {
    {"letters", "abc def", false},
    {"empty", "", false},
    {"one number", "3", false},
    {"overflow", "1e999 -1e999", false},
    {"underflow", "1e-999 2", false},
    {"nan", "nan inf", false},
    {"negative zero", "-0 -0.0", false},
    {"already failed", "1 2", true},
    {"letter after a number", "4x 5", false},
};

TEST(StreamReading, ComplexeFromBadInput) {
    captured_cout captured;
    for (const auto& c : bad_inputs) {
        std::istringstream in(c.text);
        if (c.failed_before) {
            in.setstate(std::ios::failbit);
        }
        complexe z(old_value, old_value);
        in >> z;
        EXPECT_EQ(captured.take(), " partie reel:\n partie img:\n") << c.name;
        const extraction e = standard_extraction(c.text, c.failed_before);
        EXPECT_TRUE(same_complex(z, e.first, e.second)) << c.name;
    }
    // What the header promises: 0 after a failed conversion, ±DBL_MAX out of
    // range, the old value when the stream fails before a number starts.
    const double max = std::numeric_limits<double>::max();
    const struct {
        const char* text;
        double re, im;
    } spelled[] = {{"abc", 0, old_value},
                   {"", old_value, old_value},
                   {"1e999", max, old_value},
                   {"-1e999", -max, old_value},
                   {"-0 -0.0", -0.0, -0.0}};
    for (const auto& c : spelled) {
        std::istringstream in(c.text);
        complexe z(old_value, old_value);
        in >> z;
        (void)captured.take();
        EXPECT_TRUE(same_complex(z, c.re, c.im)) << c.text;
    }
}

TEST(StreamReading, PolynomeReadsEveryCoefficientWhateverTheStream) {
    // End of input after one and a half coefficients.
    polynome p = make_polynome({complexe(old_value, old_value), complexe(old_value, old_value),
                                complexe(old_value, old_value)},
                               -1, 1);
    std::istringstream in("1 2 3");
    captured_cout captured;
    in >> p;
    const std::string prompts = captured.take();
    std::string expected;
    for (int k = 0; k < 3; ++k) {
        expected += " coef: " + std::to_string(k) + "\n partie reel:\n partie img:\n";
    }
    EXPECT_EQ(prompts, expected);
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(same_complex(p.get(0), 1, 2));
    EXPECT_TRUE(same_complex(p.get(1), 3, old_value));
    EXPECT_TRUE(same_complex(p.get(2), old_value, old_value));
    EXPECT_EQ(p.degre(), 2);
    EXPECT_TRUE(same_bits(p.binf(), -1) && same_bits(p.bsup(), 1));

    for (const auto& c : bad_inputs) {
        polynome q = make_polynome({complexe(old_value, old_value)});
        std::istringstream bad(c.text);
        if (c.failed_before) {
            bad.setstate(std::ios::failbit);
        }
        bad >> q;
        EXPECT_EQ(captured.take(), " coef: 0\n partie reel:\n partie img:\n") << c.name;
        const extraction e = standard_extraction(c.text, c.failed_before);
        EXPECT_TRUE(same_complex(q.get(0), e.first, e.second)) << c.name;
    }
}

} // namespace
