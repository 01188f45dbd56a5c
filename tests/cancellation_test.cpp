// SPDX-License-Identifier: MIT
// Cancellation: every long operation asks its caller's scope between chunks
// and ends with vandrel::cancelled when told to stop, on one thread and on
// all; the pool is then free, and the next call gives the same bits.
#include "support/bits.hpp"
#include "support/random_values.hpp"
#include "threads/cancellation.hpp"
#include "threads/worker_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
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

// A task that a worker takes while the caller has none left (a cluster's
// ladder, a chunk of rows) stops when the caller's scope says so: the
// caller keeps asking while it waits, and the batch's flag reaches the
// task's own polls.
TEST(Cancellation, ALongTaskOnAWorkerStopsWithItsBatch) {
    vandrel::set_max_threads(2);
    ASSERT_EQ(vandrel::max_threads(), 2) << "needs two CPUs";
    const std::thread::id caller = std::this_thread::get_id();
    // The caller may still take both tasks when no worker wakes within a
    // second: tried until a worker takes one.
    bool on_worker = false;
    for (int attempt = 0; attempt < 10 && !on_worker; ++attempt) {
        std::atomic<bool> worker_started{false};
        std::atomic<bool> worker_stopped{false};
        const auto task = [&](std::size_t) {
            if (std::this_thread::get_id() == caller) {
                // Leaves the other task time to be taken by a waking worker.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
                while (!worker_started && std::chrono::steady_clock::now() < until) {
                    std::this_thread::yield();
                }
                return;
            }
            worker_started = true;
            // Polls as a ladder's sweeps do, for at most a minute.
            const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            try {
                while (std::chrono::steady_clock::now() < until) {
                    vandrel::detail::poll_cancellation();
                }
            } catch (const vandrel::cancelled&) {
                worker_stopped = true;
                throw;
            }
        };
        const vandrel::cancellation_scope scope([&] { return worker_started.load(); });
        try {
            vandrel::detail::run_tasks(2, 2, task);
        } catch (const vandrel::cancelled&) {
        }
        on_worker = worker_started;
        if (on_worker) {
            EXPECT_TRUE(worker_stopped) << "the worker's task ran to its end";
        }
    }
    EXPECT_TRUE(on_worker) << "no worker took a task in 10 batches";
    vandrel::set_max_threads(0);
}

} // namespace
