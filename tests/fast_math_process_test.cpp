// SPDX-License-Identifier: MIT
// A process linked with -ffast-math starts with flush-to-zero and
// denormals-are-zero set (crtfastmath), for every thread it makes; the
// library still gives the default bits and leaves that state alone.
#include "numeric/fp_guard.hpp"

#include "support/captured_cout.hpp"
#include "support/known_answers.hpp"

#include <gtest/gtest.h>

namespace {

using vandrel::detail::fp_flag_bits;
using vandrel::detail::read_fp_control;

TEST(FastMathProcess, GetsTheKnownAnswersAndKeepsItsState) {
    const auto start = read_fp_control() & ~fp_flag_bits;
#if defined(__x86_64__) || defined(__i386__)
    ASSERT_EQ(start & 0x8040U, 0x8040U) << "crtfastmath did not set flush-to-zero and DAZ";
#elif defined(__aarch64__)
    ASSERT_NE(start & (1UL << 24), 0U) << "crtfastmath did not set flush-to-zero";
#endif
    std::uint64_t changed = 0;
    const captured_cout muted(captured_cout::keep::nothing);
    const std::string got = format_known_answers(
        compute_known_answers([&] { changed += (read_fp_control() & ~fp_flag_bits) != start; }));
    EXPECT_EQ(got, read_known_answers_file(KNOWN_ANSWERS_FILE));
    EXPECT_EQ(changed, 0U);
}

} // namespace
