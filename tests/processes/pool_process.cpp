// SPDX-License-Identifier: MIT
// Whole processes around the worker pool, one scenario per run, each
// exiting with status 0 when it holds:
//   threads S N  max_threads() starts at S, set_max_threads(INT_MAX) gives
//                the N CPUs, and a 70000 × 2000 product then starts no more
//                than N - 1 workers; prints "ok"
//   atexit-before, atexit-after, static-destructor, running-thread
//                large products at exit give the one-thread bits, before
//                and after the pool is closed
#include "coefring.hpp"
#include "support/process_threads.hpp"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// A product of n × m coefficients of small integers, and a digest of its
// bits.
polynome operand(int degree, int seed) {
    polynome p(degree);
    for (int k = 0; k <= degree; ++k) {
        p.set(complexe((k * 7 + seed) % 13 - 6, (k * 5 + seed) % 11 - 5), k);
    }
    return p;
}

std::uint64_t digest(const polynome& p) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (int k = 0; k <= p.degre(); ++k) {
        const double parts[2] = {p[k].reel(), p[k].img()};
        std::uint64_t words[2];
        std::memcpy(words, parts, sizeof words);
        for (const std::uint64_t w : words) {
            h = (h ^ w) * 0x100000001B3ULL;
        }
    }
    return h;
}

std::uint64_t product_digest() {
    return digest(operand(900, 1) * operand(900, 2));
}

// Computed on one thread at the start.
std::uint64_t expected = 0;

void check_product(const char* where) {
    if (product_digest() != expected) {
        (void)std::fprintf(stderr, "wrong bits %s\n", where);
        std::_Exit(3);
    }
}

void product_at_exit() {
    check_product("in an atexit handler");
}

// Built before the pool exists, so destroyed after it is closed.
struct product_on_destruction {
    product_on_destruction() = default;
    product_on_destruction(const product_on_destruction&) = delete;
    product_on_destruction& operator=(const product_on_destruction&) = delete;
    ~product_on_destruction() {
        if (expected != 0) {
            check_product("in a static destructor");
        }
    }
} const destroyed_last;

int threads_scenario(int start, int cpus) {
    if (vandrel::max_threads() != start) {
        (void)std::printf("max_threads() is %d, not %d\n", vandrel::max_threads(), start);
        return 1;
    }
    vandrel::set_max_threads(INT_MAX);
    if (vandrel::max_threads() != cpus) {
        (void)std::printf("after set_max_threads(INT_MAX), %d\n", vandrel::max_threads());
        return 1;
    }
    const int before = threads_in_process();
    (void)(operand(70000, 1) * operand(2000, 2));
    const int workers = threads_in_process() - before;
    (void)std::printf("%d workers for %d CPUs\n", workers, cpus);
    if (workers > cpus - 1) {
        return 1;
    }
    (void)std::printf("ok\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string scenario = argc > 1 ? argv[1] : "";
    if (scenario == "threads" && argc > 3) {
        return threads_scenario(static_cast<int>(std::strtol(argv[2], nullptr, 10)),
                                static_cast<int>(std::strtol(argv[3], nullptr, 10)));
    }
    vandrel::set_max_threads(1);
    expected = product_digest();
    if (scenario == "atexit-before") {
        // Registered before the pool exists, so run after it is closed,
        // with more threads asked for than the pool ever had.
        (void)std::atexit(product_at_exit);
        vandrel::set_max_threads(2);
        check_product("with two threads");
        vandrel::set_max_threads(0);
    } else if (scenario == "atexit-after") {
        vandrel::set_max_threads(0);
        check_product("on all threads");
        (void)std::atexit(product_at_exit);
    } else if (scenario == "static-destructor") {
        vandrel::set_max_threads(0);
        check_product("on all threads");
        // Built after the pool, so destroyed before it is closed.
        static const product_on_destruction destroyed_first;
    } else if (scenario == "running-thread") {
        vandrel::set_max_threads(0);
        std::thread([] {
            for (;;) {
                check_product("in a thread running at exit");
            }
        }).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else {
        (void)std::fprintf(stderr, "unknown scenario \"%s\"\n", scenario.c_str());
        return 2;
    }
    return 0;
}
