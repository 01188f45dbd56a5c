// SPDX-License-Identifier: MIT
// Same bits in any floating-point environment of the calling thread, and
// that environment handed back as it was after every call.
#include "numeric/fp_guard.hpp"

#include "support/bits.hpp"
#include "support/captured_cout.hpp"
#include "support/known_answers.hpp"

#include "rows.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using vandrel::detail::fp_control;
using vandrel::detail::fp_flag_bits;
using vandrel::detail::read_fp_control;
using vandrel::detail::write_fp_control;

struct fp_setting {
    const char* name;
    int rounding;
    fp_control extra; // flush-to-zero and denormals-are-zero bits, where the target has them
};

std::vector<fp_setting> settings() {
    std::vector<fp_setting> s{
        {"upward", FE_UPWARD, 0}, {"downward", FE_DOWNWARD, 0}, {"toward zero", FE_TOWARDZERO, 0}};
#if defined(__x86_64__) || defined(__i386__)
    s.push_back({"flush to zero", FE_TONEAREST, 0x8000});
    s.push_back({"denormals are zero", FE_TONEAREST, 0x40});
    s.push_back({"both, rounding upward", FE_UPWARD, 0x8040});
#elif defined(__aarch64__)
    s.push_back({"flush to zero", FE_TONEAREST, fp_control{1} << 24});
    s.push_back({"both, rounding downward", FE_DOWNWARD, fp_control{1} << 24});
#endif
    return s;
}

fp_control modes() {
    return read_fp_control() & ~fp_flag_bits;
}

// Applies the setting to this thread alone and returns the modes it gives.
fp_control apply(const fp_setting& s) {
    std::fesetround(s.rounding);
    write_fp_control(read_fp_control() | s.extra);
    return modes();
}

TEST(KnownAnswers, MatchTheCommittedFile) {
    const captured_cout muted(captured_cout::keep::nothing);
    EXPECT_EQ(format_known_answers(compute_known_answers()),
              read_known_answers_file(KNOWN_ANSWERS_FILE));
}

// Every setting at once, a thread each (the environment is a thread's):
// one after another, under emulation, they take minutes. Standard output
// is muted once around them all, since swapping its buffer races.
TEST(FloatingPointEnvironment, CallerStateChangesNoBitAndIsHandedBack) {
    const std::string expected = read_known_answers_file(KNOWN_ANSWERS_FILE);
    const std::vector<fp_setting> all = settings();
    std::vector<std::string> got(all.size());
    std::vector<std::uint64_t> changed(all.size(), 0);
    {
        const captured_cout muted(captured_cout::keep::nothing);
        std::vector<std::thread> workers;
        for (std::size_t i = 0; i < all.size(); ++i) {
            workers.emplace_back([&, i] {
                const fp_control set = apply(all[i]);
                got[i] = format_known_answers(compute_known_answers(
                    [&] { changed[i] += modes() != set || std::fegetround() != all[i].rounding; }));
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(got[i], expected) << all[i].name;
        EXPECT_EQ(changed[i], 0U) << all[i].name << ": calls that left the caller's modes changed";
    }
}

// The subnormal survives flush-to-zero, and the exception flags raised
// inside stay raised for the caller, in the caller's rounding mode.
TEST(FloatingPointEnvironment, FlagsRaisedInsideReachTheCaller) {
    std::thread worker([] {
        std::fesetround(FE_UPWARD);
        std::feclearexcept(FE_ALL_EXCEPT);
        const complexe third = complexe(1, 0) / complexe(3, 0);
        EXPECT_EQ(third.reel(), 0x1.5555555555555p-2);
        EXPECT_TRUE(std::fetestexcept(FE_INEXACT));
        EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
        (void)(complexe(0x1p1023, 0) * complexe(4, 0));
        EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
        EXPECT_EQ(std::fegetround(), FE_UPWARD);
        for (const fp_setting& s : settings()) {
            const fp_control set = apply(s);
            const complexe tiny = complexe(0x1p-1074, 0) + complexe(0, 0);
            EXPECT_EQ(tiny.reel(), 0x1p-1074) << s.name;
            EXPECT_EQ(modes(), set) << s.name;
        }
    });
    worker.join();
}

// Decimal text out and in gives the round-to-nearest bits in every rounding
// mode, and the mode comes back after each call: x86's C library takes the
// rounding of its conversions from the x87 control word, which the guard of
// the arithmetic leaves alone.
TEST(FloatingPointEnvironment, TextKeepsItsBitsInEveryRoundingMode) {
    const auto write = [] {
        std::ostringstream out;
        out << complexe(0.1, -0.1) << '|';
        out.precision(17);
        out << complexe(1.0 / 3, 2.5e-308) << '|' << polynome{complexe(0.1, 1e-310)};
        return out.str();
    };
    const std::string expected =
        "0.1+i -0.1|0.33333333333333331+i 2.4999999999999998e-308|(0.10000000000000001+i "
        "9.9999999999999694e-311)x^0";
    ASSERT_EQ(write(), expected);
    for (const int rounding : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::thread worker([&] {
            std::fesetround(rounding);
            const fp_control set = modes();
            EXPECT_EQ(write(), expected) << rounding;
            EXPECT_EQ(std::fegetround(), rounding);
            std::istringstream text("0.1 1e-310 -0.1 2.5e-308");
            complexe c;
            polynome p(0);
            (void)output_of([&] { text >> c >> p; });
            EXPECT_TRUE(same_complex(c, 0.1, 1e-310)) << rounding;
            EXPECT_TRUE(same_complex(p[0], -0.1, 2.5e-308)) << rounding;
            EXPECT_EQ(bits(c.reel()), 0x3fb999999999999aU);
            EXPECT_EQ(bits(c.img()), 0x12688b70e62bU);
            EXPECT_EQ(std::fegetround(), rounding);
            EXPECT_EQ(modes(), set);
        });
        worker.join();
    }
}

// MPFR's exponent range and flags are the calling thread's state too: a
// host that narrows the range (to 10, or to MPFR's IEEE emulation of
// doubles) changes no zero, and gets its range and flags back, the inexact
// flag clear or raised as it was. A range of 10 made this search run for
// ever.
TEST(FloatingPointEnvironment, TheCallersMpfrStateChangesNoZeroAndIsHandedBack) {
    // (x - 1)^5 (x + 2)^3 (x^2 + 1): exact multiple zeros, which the
    // refinement proves in MPFR.
    polynome p{complexe(1, 0)};
    for (const complexe& r :
         {complexe(1, 0), complexe(1, 0), complexe(1, 0), complexe(1, 0), complexe(1, 0),
          complexe(-2, 0), complexe(-2, 0), complexe(-2, 0), complexe(0, 1), complexe(0, -1)}) {
        p = p * polynome{complexe(0, 0) - r, complexe(1, 0)};
    }
    const std::vector<vandrel::root> expected = p.isolate_roots();
    const struct {
        const char* name;
        mpfr_exp_t emin;
        mpfr_exp_t emax;
    } hosts[] = {{"emax 10", mpfr_get_emin(), 10}, {"IEEE doubles", -1073, 1024}};
    for (const auto& host : hosts) {
        for (const bool inexact : {false, true}) {
            std::thread caller([&] {
                ASSERT_EQ(mpfr_set_emin(host.emin), 0);
                ASSERT_EQ(mpfr_set_emax(host.emax), 0);
                mpfr_clear_flags();
                if (inexact) {
                    mpfr_set_inexflag();
                }
                const std::vector<vandrel::root> found = p.isolate_roots();
                std::vector<complexe> zeros(p.degre());
                vandrel::roots_of_rows(p.data(), 1, p.degre(), zeros.data());
                EXPECT_EQ(mpfr_get_emin(), host.emin) << host.name;
                EXPECT_EQ(mpfr_get_emax(), host.emax) << host.name;
                EXPECT_EQ(mpfr_inexflag_p() != 0, inexact) << host.name;
                EXPECT_EQ(mpfr_flags_test(MPFR_FLAGS_ALL & ~MPFR_FLAGS_INEXACT), 0U) << host.name;
                ASSERT_EQ(found.size(), expected.size()) << host.name;
                for (std::size_t i = 0; i < found.size(); ++i) {
                    EXPECT_TRUE(same_complex(found[i].center, expected[i].center)) << host.name;
                    EXPECT_TRUE(same_complex(zeros[i], expected[i].center)) << host.name;
                    EXPECT_EQ(found[i].rounded, expected[i].rounded) << host.name;
                    EXPECT_EQ(found[i].multiplicity, expected[i].multiplicity) << host.name;
                }
            });
            caller.join();
        }
    }
}

} // namespace
