// SPDX-License-Identifier: MIT
// The worker pool, and vandrel's limit on the threads it uses.
#include "fp_guard.hpp"

#include "coefring.hpp"
#include "worker_pool.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vandrel {
namespace {

int hardware_threads() {
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

// VANDREL_NUM_THREADS when it holds a positive number, else every hardware
// thread.
int starting_limit() {
    const char* text = std::getenv("VANDREL_NUM_THREADS"); // NOLINT(concurrency-mt-unsafe)
    if (text != nullptr) {
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n > 0) {
            return static_cast<int>(std::min<long>(n, 1024));
        }
    }
    return hardware_threads();
}

std::atomic<int>& limit() {
    static std::atomic<int> value(starting_limit());
    return value;
}

} // namespace

void set_max_threads(int n) {
    limit().store(n <= 0 ? hardware_threads() : std::min(n, 1024));
}

int max_threads() {
    return limit().load();
}

} // namespace vandrel

namespace vandrel::detail {
namespace {

// One batch of tasks at a time; the caller works on it too. A batch is
// announced through one atomic word holding its number and how many workers
// it wants, so that a worker still spinning from the last batch starts
// without touching the mutex (workers waking onto one mutex queue behind it
// for hundreds of microseconds). A worker enters the batch through a gate
// that the caller closes once every task is taken: the caller then waits
// only for the workers inside, never for one still waking up, which on a
// virtual machine can take half a millisecond.
class worker_pool {
  public:
    ~worker_pool() {
        {
            const std::lock_guard<std::mutex> hold(state);
            stopping.store(true);
        }
        wake.notify_all();
        for (std::thread& t : workers) {
            t.join();
        }
    }

    // Runs the batch with up to helpers workers; false when another caller
    // holds the pool.
    bool run(std::size_t tasks, std::size_t helpers, const std::function<void(std::size_t)>& task) {
        const std::unique_lock<std::mutex> owner(use, std::try_to_lock);
        if (!owner.owns_lock()) {
            return false;
        }
        {
            const std::lock_guard<std::mutex> hold(state);
            // A system that refuses a thread (or its memory) leaves the
            // batch to the workers already running, or to the caller alone.
            try {
                while (workers.size() < helpers) {
                    const std::size_t index = workers.size();
                    workers.emplace_back(
                        [this, index, seen = announced.load()] { work(index, seen); });
                }
            } catch (const std::exception&) {
                helpers = workers.size();
            }
            job = &task;
            total = tasks;
            next.store(0);
            failure = nullptr;
            ++batch;
            gate.store((std::uint64_t{batch} << 32) | open);
            announced.store(batch * word_base + helpers);
        }
        // Waking a sleeping thread can cost the waker tens of microseconds:
        // the caller wakes one worker, and each worker woken wakes one more.
        wake.notify_one();
        take_tasks();
        gate.fetch_and(~open);
        const auto empty = [this] { return (gate.load() & inside) == 0; };
        spin_until(empty);
        std::unique_lock<std::mutex> hold(state);
        finished.wait(hold, empty);
        job = nullptr;
        if (failure) {
            std::rethrow_exception(failure);
        }
        return true;
    }

  private:
    // Above any number of helpers, which vandrel::max_threads() bounds.
    static constexpr std::size_t word_base = 1024;
    // The gate: the batch's number (low 32 bits) above the open bit and the
    // count of workers inside.
    static constexpr std::uint64_t open = std::uint64_t{1} << 31;
    static constexpr std::uint64_t inside = open - 1;

    // Enters batch number b unless its gate is closed or another batch
    // runs.
    bool enter(std::size_t b) {
        std::uint64_t g = gate.load();
        while ((g >> 32) == (std::uint64_t{b} & 0xffffffff) && (g & open) != 0) {
            if (gate.compare_exchange_weak(g, g + 1)) {
                return true;
            }
        }
        return false;
    }

    void leave() {
        const std::uint64_t g = gate.fetch_sub(1) - 1;
        if ((g & open) == 0 && (g & inside) == 0) {
            // Taken and released so that a caller about to wait sees the
            // count or the notification.
            { const std::lock_guard<std::mutex> hold(state); }
            finished.notify_all();
        }
    }

    // seen: the word announced before this worker's first batch.
    void work(std::size_t index, std::size_t seen) {
        const auto changed = [&] { return stopping.load() || announced.load() != seen; };
        for (;;) {
            spin_until(changed);
            if (!changed()) {
                std::unique_lock<std::mutex> hold(state);
                wake.wait(hold, changed);
            }
            if (stopping.load()) {
                return;
            }
            wake.notify_one();
            seen = announced.load();
            if (index < seen % word_base && enter(seen / word_base)) {
                take_tasks();
                leave();
            }
        }
    }

    // Each thread computes in the default environment, whatever its own.
    void take_tasks() {
        const default_fp_scope scope;
        for (std::size_t t = next.fetch_add(1); t < total; t = next.fetch_add(1)) {
            try {
                (*job)(t);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(state);
                if (!failure) {
                    failure = std::current_exception();
                }
                next.store(total);
            }
        }
    }

    // Waits up to spin_time for done() without sleeping: waking a sleeping
    // thread costs tens of microseconds, more than a small batch, and calls
    // often come in runs.
    template <class Done> static void spin_until(const Done& done) {
        constexpr auto spin_time = std::chrono::microseconds(200);
        const auto until = std::chrono::steady_clock::now() + spin_time;
        while (!done()) {
            for (int i = 0; i < 64; ++i) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
            if (std::chrono::steady_clock::now() > until) {
                return;
            }
        }
    }

    std::mutex use;   // held by the caller whose batch runs
    std::mutex state; // guards the workers, the batch's fields and failure
    std::condition_variable wake;
    std::condition_variable finished;
    std::vector<std::thread> workers;
    // Written before the batch is announced, read by the workers inside.
    const std::function<void(std::size_t)>* job = nullptr;
    std::size_t total = 0;
    std::size_t batch = 0;
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> gate{0};
    std::atomic<std::size_t> announced{0}; // batch * word_base + helpers
    std::atomic<bool> stopping{false};
    std::exception_ptr failure;
};

worker_pool& pool() {
    static worker_pool instance;
    return instance;
}

} // namespace

void run_tasks(std::size_t tasks, int threads, const std::function<void(std::size_t)>& task) {
    const std::size_t helpers =
        std::min(tasks, static_cast<std::size_t>(std::max(threads, 1))) - (tasks > 0 ? 1 : 0);
    if (helpers > 0 && pool().run(tasks, helpers, task)) {
        return;
    }
    const default_fp_scope scope;
    for (std::size_t t = 0; t < tasks; ++t) {
        task(t);
    }
}

} // namespace vandrel::detail
