// SPDX-License-Identifier: MIT
// The worker pool as a process sees it: children of fork, threads the
// system refuses, signals. Thread creation goes through a replacement of
// pthread_create that can refuse, so this suite has a process of its own.
#include "support/bits.hpp"
#include "support/process_threads.hpp"
#include "support/random_values.hpp"
#include "threads/worker_pool.hpp"

#include <csignal>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> refuse_threads{false};
std::atomic<int> thread_requests{0};

} // namespace

// Counts every thread the process asks for, and refuses it on demand as a
// system out of threads would.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) {
    using create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<create>(dlsym(RTLD_NEXT, "pthread_create"));
    ++thread_requests;
    return refuse_threads ? EAGAIN : real(thread, attr, start, arg);
}

namespace {

// Two operands large enough to be threaded, and their product on one thread.
struct product_case {
    polynome L;
    polynome R;
    polynome expected;
};

product_case large_product() {
    random_values random(16);
    product_case c{random.polynomial(700, false), random.polynomial(700, false), {}};
    const int before = vandrel::max_threads();
    vandrel::set_max_threads(1);
    c.expected = c.L * c.R;
    vandrel::set_max_threads(before);
    return c;
}

// Waits up to `seconds` for the child; kills it when it hangs. Returns its
// exit status, -1 for a hang or a signal.
int wait_for(pid_t child, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// In a child: the product on every thread, with new workers, right to the
// bit; 0 when it is, and exit() runs the static destructors.
[[noreturn]] void child_computes(const product_case& c, bool fork_again) {
    int status = same_polynome(c.L * c.R, c.expected) ? 0 : 1;
    if (status == 0 && threads_in_process() < 2) {
        status = 2; // the child ran on one thread only
    }
    if (status == 0 && fork_again) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            std::exit(same_polynome(c.L * c.R, c.expected) ? 0 : 1);
        }
        status = wait_for(grandchild, 30) == 0 ? 0 : 3;
    }
    std::exit(status);
}

// The products of the parent's other thread, which fork leaves behind.
void compute_until_stopped(const product_case& c, const std::atomic<bool>& stop,
                           std::atomic<int>& wrong) {
    while (!stop) {
        wrong += same_polynome(c.L * c.R, c.expected) ? 0 : 1;
    }
}

} // namespace

// A child of fork holds the memory of the parent's other threads without
// the threads: the product compute_until_stopped had under way when the
// child was made is not the child's leak.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:compute_until_stopped\n";
}

namespace {

TEST(Fork, ChildrenComputeOnNewWorkersWhileTheParentComputes) {
    ASSERT_GE(vandrel::max_threads(), 2) << "the machine needs two CPUs for this test";
    const product_case c = large_product();
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread busy(compute_until_stopped, std::cref(c), std::cref(stop), std::ref(wrong));
    (void)std::fflush(nullptr);
    std::vector<int> failed;
    for (int i = 0; i < 200 && failed.size() < 3; ++i) {
        // Half right after a product of this thread, all while the other
        // thread's products run.
        if (i % 2 == 0) {
            wrong += same_polynome(c.L * c.R, c.expected) ? 0 : 1;
        }
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            child_computes(c, i % 20 == 0);
        }
        const int status = wait_for(child, 10);
        if (status != 0) {
            failed.push_back(i * 10 + (status < 0 ? 9 : status));
        }
    }
    stop = true;
    busy.join();
    EXPECT_EQ(failed, std::vector<int>{}) << "fork i ends as i·10 + status (9: hang or signal)";
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(same_polynome(c.L * c.R, c.expected)) << "the parent after its children";
}

TEST(Pool, RefusedThreadsAreNotAskedForOnEveryCall) {
    const product_case c = large_product();
    // Four threads, or as many as the CPUs allow (two at the least).
    vandrel::set_max_threads(4);
    ASSERT_GE(vandrel::max_threads(), 2) << "the pool needs two CPUs to start a worker";
    // A refusal remembered far longer than the products take, however slow
    // the machine.
    vandrel::detail::set_refusal_memory(std::chrono::hours(1));
    refuse_threads = true;
    const int before = thread_requests;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(same_polynome(c.L * c.R, c.expected));
    }
    EXPECT_EQ(thread_requests - before, 1) << "threads asked for after a refusal";
    // set_max_threads lets the pool ask again, and so does the end of the
    // period.
    vandrel::set_max_threads(4);
    ASSERT_TRUE(same_polynome(c.L * c.R, c.expected));
    EXPECT_EQ(thread_requests - before, 2);
    vandrel::detail::set_refusal_memory(std::chrono::steady_clock::duration::zero());
    ASSERT_TRUE(same_polynome(c.L * c.R, c.expected));
    EXPECT_EQ(thread_requests - before, 3);
    vandrel::detail::set_refusal_memory(std::chrono::seconds(1));
    refuse_threads = false;
    vandrel::set_max_threads(4);
    ASSERT_TRUE(same_polynome(c.L * c.R, c.expected));
    EXPECT_EQ(threads_in_process(), vandrel::max_threads());
}

std::atomic<pthread_t> main_thread;
std::atomic<int> handled{0};
std::atomic<int> handled_elsewhere{0};

void count_delivery(int /*signal*/) {
    ++handled;
    if (pthread_equal(pthread_self(), main_thread.load()) == 0) {
        ++handled_elsewhere;
    }
}

// Signals sent to the process reach the application's own thread, never a
// worker, whether the workers are computing, spinning or asleep.
TEST(Pool, WorkersBlockAsynchronousSignals) {
    main_thread = pthread_self();
    struct sigaction action {};
    action.sa_handler = count_delivery;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, nullptr), 0);
    const product_case c = large_product();
    // The sender blocks SIGUSR1, leaving it to the threads that do not.
    sigset_t only_usr1;
    sigemptyset(&only_usr1);
    sigaddset(&only_usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &only_usr1, nullptr);
    std::thread sender([] {
        for (int i = 0; i < 3000; ++i) {
            kill(getpid(), SIGUSR1);
            std::this_thread::sleep_for(std::chrono::microseconds(i % 3 == 0 ? 300 : 20));
        }
    });
    pthread_sigmask(SIG_UNBLOCK, &only_usr1, nullptr);
    while (handled < 200) {
        ASSERT_TRUE(same_polynome(c.L * c.R, c.expected));
    }
    sender.join();
    ASSERT_GT(threads_in_process(), 1) << "no worker ran";
    EXPECT_EQ(handled_elsewhere, 0) << "of " << handled << " signals handled";
}

} // namespace
