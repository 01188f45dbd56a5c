// SPDX-License-Identifier: MIT
// The worker pool: persistent threads that take the tasks of large
// operations. It survives fork (the child starts with an empty pool) and
// exit (once closed, every batch runs on its caller).
#include "numeric/fp_guard.hpp"

#include "threads/cancellation.hpp"
#include "threads/thread_limit.hpp"
#include "threads/worker_pool.hpp"

#include <csignal>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

namespace vandrel::detail {
namespace {

// How long the pool does not ask again for a thread the system refused,
// unless set_max_threads is called meanwhile.
std::atomic<std::chrono::steady_clock::rep> refusal_memory{
    std::chrono::steady_clock::duration(std::chrono::seconds(1)).count()};

// Counts the calls of forget_refused_threads.
std::atomic<unsigned> refusals_forgotten{0};

// Signals that the kernel sends to the thread that caused them: blocked,
// they would end the process instead of reaching their handler.
constexpr int synchronous_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};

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
    // Runs the batch with up to helpers workers; false when another caller
    // holds the pool, when it is closed, or when it has no worker.
    bool run(std::size_t tasks, std::size_t helpers, const std::function<void(std::size_t)>& task) {
        if (closed.load()) {
            return false;
        }
        const std::unique_lock<std::mutex> owner(use, std::try_to_lock);
        if (!owner.owns_lock()) {
            return false;
        }
        {
            const std::lock_guard<std::mutex> hold(state);
            start_workers(helpers);
            helpers = std::min(helpers, started);
            if (helpers == 0) {
                return false;
            }
            job = &task;
            total = tasks;
            next.store(0);
            failure = nullptr;
            stop_batch.store(false);
            ++batch;
            gate.store((std::uint64_t{batch} << 32) | open);
            announced.store(batch * word_base + helpers);
        }
        // One broadcast wakes every sleeping worker at once: measured cold
        // (after the caller slept) it beats a chain in which each woken
        // worker wakes the next, and a tree, and warm it costs no more.
        wake.notify_all();
        take_tasks(true);
        gate.fetch_and(~open);
        const auto empty = [this] { return (gate.load() & inside) == 0; };
        spin_until(empty);
        std::unique_lock<std::mutex> hold(state);
        // The workers' last tasks may be long: the caller keeps asking its
        // scope, and a stop reaches them through the batch's flag.
        while (!finished.wait_for(hold, scope_period, empty)) {
            if (failure) {
                continue;
            }
            hold.unlock();
            try {
                poll_cancellation();
            } catch (...) {
                fail(std::current_exception());
            }
            hold.lock();
        }
        job = nullptr;
        if (failure) {
            std::rethrow_exception(failure);
        }
        return true;
    }

    // Waits for the batch under way, then stops and joins the workers;
    // every later batch runs on its caller alone. Closed first, so that a
    // thread that keeps multiplying cannot keep the pool from closing.
    void close() {
        closed.store(true);
        const std::lock_guard<std::mutex> owner(use);
        {
            const std::lock_guard<std::mutex> hold(state);
            stopping.store(true);
        }
        wake.notify_all();
        for (std::size_t i = 0; i < started; ++i) {
            workers[i].join();
        }
        started = 0;
    }

  private:
    // Above any number of helpers.
    static constexpr std::size_t word_base = most_threads;
    // The gate: the batch's number (low 32 bits) above the open bit and the
    // count of workers inside.
    static constexpr std::uint64_t open = std::uint64_t{1} << 31;
    static constexpr std::uint64_t inside = open - 1;
    // How often a caller waiting for the workers asks its scope.
    static constexpr auto scope_period = std::chrono::milliseconds(5);

    // Starts workers until there are `wanted`, unless the system refused
    // one lately. They start with every asynchronous signal blocked, so
    // that the application's handlers run on its own threads; the caller's
    // mask is given back.
    void start_workers(std::size_t wanted) {
        if (started >= wanted || refused_lately()) {
            return;
        }
        sigset_t blocked;
        sigfillset(&blocked);
        for (const int s : synchronous_signals) {
            sigdelset(&blocked, s);
        }
        sigset_t caller;
        pthread_sigmask(SIG_SETMASK, &blocked, &caller);
        try {
            for (; started < wanted; ++started) {
                workers[started] = std::thread(
                    [this, index = started, seen = announced.load()] { work(index, seen); });
            }
        } catch (const std::exception&) {
            refused_at = std::chrono::steady_clock::now();
            refused_forgotten = refusals_forgotten.load();
            refused = true;
        }
        pthread_sigmask(SIG_SETMASK, &caller, nullptr);
    }

    bool refused_lately() const {
        return refused && refused_forgotten == refusals_forgotten.load() &&
               std::chrono::steady_clock::now() - refused_at <
                   std::chrono::steady_clock::duration(refusal_memory.load());
    }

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
            seen = announced.load();
            if (index < seen % word_base && enter(seen / word_base)) {
                take_tasks(false);
                leave();
            }
        }
    }

    // Each thread computes in the default environment, whatever its own.
    // The caller asks its cancellation scope before each task it takes; a
    // stop ends the batch as a task's exception does.
    void take_tasks(bool caller) {
        const default_fp_scope scope;
        const batch_stop_scope stop(stop_batch);
        for (std::size_t t = next.fetch_add(1); t < total; t = next.fetch_add(1)) {
            try {
                if (caller) {
                    poll_cancellation();
                }
                (*job)(t);
            } catch (...) {
                fail(std::current_exception());
            }
        }
    }

    // Records the batch's first exception, takes every task left and stops
    // the tasks under way at their next poll.
    void fail(std::exception_ptr e) {
        const std::lock_guard<std::mutex> hold(state);
        if (!failure) {
            failure = std::move(e);
        }
        next.store(total);
        stop_batch.store(true);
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
    // A fixed array, so that a child of fork can forget the parent's
    // threads without freeing or leaking anything.
    std::thread workers[most_threads - 1];
    std::size_t started = 0;
    bool refused = false;
    unsigned refused_forgotten = 0;
    std::chrono::steady_clock::time_point refused_at;
    // Written before the batch is announced, read by the workers inside.
    const std::function<void(std::size_t)>* job = nullptr;
    std::size_t total = 0;
    std::size_t batch = 0;
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> gate{0};
    std::atomic<std::size_t> announced{0}; // batch * word_base + helpers
    std::atomic<bool> stopping{false};
    std::atomic<bool> closed{false};
    std::exception_ptr failure;
    // Set with failure: the tasks under way end at their next poll.
    std::atomic<bool> stop_batch{false};
};

// The pool is never destroyed, only closed, so that a batch from a static
// destructor or an atexit handler that runs after the closing finds it
// closed rather than freed.
alignas(worker_pool) unsigned char storage[sizeof(worker_pool)];
worker_pool* instance = nullptr;

// A child of fork has only the thread that forked: the parent's workers
// are gone and its locks may be held for ever. The child builds an empty
// pool over the same storage without touching the old one, whose thread
// handles are simply forgotten, and starts workers of its own when needed.
void restart_in_child() {
    instance = new (storage) worker_pool;
}

// Closes the pool when the library's static objects are destroyed: at exit,
// or when a shared library holding vandrel is unloaded, whose workers must
// not outlive its code.
class pool_owner {
  public:
    pool_owner() {
        instance = new (storage) worker_pool;
        pthread_atfork(nullptr, nullptr, restart_in_child);
    }
    ~pool_owner() { instance->close(); }
    pool_owner(const pool_owner&) = delete;
    pool_owner& operator=(const pool_owner&) = delete;
};

worker_pool& pool() {
    static const pool_owner owner;
    return *instance;
}

} // namespace

void forget_refused_threads() {
    refusals_forgotten.fetch_add(1);
}

void set_refusal_memory(std::chrono::steady_clock::duration period) {
    refusal_memory.store(period.count());
}

void run_tasks(std::size_t tasks, int threads, const std::function<void(std::size_t)>& task) {
    // Asked once before any task, so that a batch whose every task the
    // workers take still asks.
    poll_cancellation();
    const std::size_t helpers =
        std::min(tasks, static_cast<std::size_t>(std::max(threads, 1))) - (tasks > 0 ? 1 : 0);
    if (helpers > 0 && pool().run(tasks, helpers, task)) {
        return;
    }
    const default_fp_scope scope;
    for (std::size_t t = 0; t < tasks; ++t) {
        poll_cancellation();
        task(t);
    }
}

} // namespace vandrel::detail
