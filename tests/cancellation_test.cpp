// SPDX-License-Identifier: MIT
// Cancellation: every long operation asks its caller's scope between chunks
// and ends with vandrel::cancelled when told to stop, on one thread and on
// all; the pool is then free, and the next call gives the same bits.
#include "support/bits.hpp"
#include "support/random_values.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct long_operation {
    const char* name;
    std::function<polynome()> run;
};

// n values of parts k · scale, |k| ≤ 100.
std::vector<complexe> ordinary(random_values& random, std::size_t n, double scale = 1.0 / 64) {
    std::vector<complexe> values(n);
    for (complexe& x : values) {
        x = complexe(random.range(-100, 100) * scale, random.range(-100, 100) * scale);
    }
    return values;
}

// Each takes millions of terms, so that it must ask many times.
std::vector<long_operation> long_operations() {
    random_values random(41);
    const polynome a = make_polynome(ordinary(random, 3001));
    const polynome b = make_polynome(ordinary(random, 3001));
    const polynome big = make_polynome(ordinary(random, 6001));
    const polynome line = make_polynome({complexe(0.5, 0.25), complexe(1, 0)});
    const std::vector<complexe> points = ordinary(random, 2000);
    // Small, so that no coefficient of their product overflows.
    const std::vector<complexe> zeros = ordinary(random, 3000, 1.0 / 1024);
    const polynome p300 = make_polynome(ordinary(random, 301));
    return {
        {"product", [=] { return a * b; }},
        {"long division", [=] { return big / b; }},
        {"batch evaluation", [=] { return make_polynome(b(points)); }},
        {"power", [=] { return pow(line, 4096); }},
        {"from_roots", [=] { return polynome::from_roots(zeros.begin(), zeros.end()); }},
        {"roots", [=] { return make_polynome(p300.roots()); }},
        {"isolate_roots",
         [=] {
             std::vector<complexe> centers;
             for (const vandrel::root& r : p300.isolate_roots()) {
                 centers.push_back(r.center);
             }
             return make_polynome(centers);
         }},
    };
}

TEST(Cancellation, EveryLongOperationStopsWhenAskedAndTheNextCallIsRight) {
    for (const int threads : {1, 0}) {
        vandrel::set_max_threads(threads);
        for (const long_operation& op : long_operations()) {
            const polynome expected = op.run();
            // On one thread the caller asks before every chunk; on all, at
            // least once, and before each chunk it takes itself, which the
            // workers may leave it none of.
            const int stop_at = threads == 1 ? 3 : 1;
            int questions = 0;
            {
                const vandrel::cancellation_scope scope([&] { return ++questions == stop_at; });
                EXPECT_THROW((void)op.run(), vandrel::cancelled) << op.name;
            }
            EXPECT_EQ(questions, stop_at) << op.name << ": no question after the stop";
            EXPECT_TRUE(same_polynome(op.run(), expected)) << op.name << " after a stop";
            // A scope that never stops changes no bit, and is asked often.
            int asked = 0;
            const vandrel::cancellation_scope scope([&] { return ++asked < 0; });
            EXPECT_TRUE(same_polynome(op.run(), expected)) << op.name << " in a scope";
            EXPECT_GE(asked, threads == 1 ? 10 : 1) << op.name << ": too few questions";
        }
    }
    vandrel::set_max_threads(0);
}

TEST(Cancellation, TheInnermostScopeIsAskedAndItsExceptionsPassThrough) {
    // On one thread the scope is asked before every chunk; on more, the
    // workers may take every chunk but the first on a loaded machine.
    vandrel::set_max_threads(1);
    random_values random(43);
    const polynome a = make_polynome(ordinary(random, 2001));
    int outer_questions = 0;
    const vandrel::cancellation_scope outer([&] { return ++outer_questions < 0; });
    {
        int inner_questions = 0;
        const vandrel::cancellation_scope inner([&]() -> bool {
            if (++inner_questions == 2) {
                throw std::logic_error("the application's own");
            }
            return false;
        });
        EXPECT_THROW((void)(a * a), std::logic_error);
        EXPECT_EQ(outer_questions, 0) << "only the innermost scope is asked";
    }
    (void)(a * a);
    EXPECT_GT(outer_questions, 0) << "the outer scope is back";
    EXPECT_EQ(std::string(vandrel::cancelled().what()), "vandrel: cancelled");
    vandrel::set_max_threads(0);
}

} // namespace
