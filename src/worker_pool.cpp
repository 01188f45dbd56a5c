// SPDX-License-Identifier: MIT
// The worker pool, and vandrel's limit on the threads it uses.
#include "fp_guard.hpp"

#include "coefring.hpp"
#include "worker_pool.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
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

// One batch of tasks at a time; the caller works on it too.
class worker_pool {
  public:
    ~worker_pool() {
        {
            const std::lock_guard<std::mutex> hold(state);
            stopping = true;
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
            std::lock_guard<std::mutex> hold(state);
            // A system that refuses a thread (or its memory) leaves the batch to the
            // workers already running, or to the caller alone.
            try {
                while (workers.size() < helpers) {
                    const std::size_t index = workers.size();
                    workers.emplace_back([this, index] { work(index); });
                }
            } catch (const std::exception&) {
                helpers = workers.size();
            }
            job = &task;
            total = tasks;
            next.store(0);
            wanted = helpers;
            running = helpers;
            failure = nullptr;
            ++generation;
        }
        wake.notify_all();
        take_tasks();
        std::unique_lock<std::mutex> hold(state);
        finished.wait(hold, [this] { return running == 0; });
        job = nullptr;
        if (failure) {
            std::rethrow_exception(failure);
        }
        return true;
    }

  private:
    void work(std::size_t index) {
        std::size_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> hold(state);
                wake.wait(hold, [&] { return stopping || (generation != seen && index < wanted); });
                if (stopping) {
                    return;
                }
                seen = generation;
            }
            take_tasks();
            {
                const std::lock_guard<std::mutex> hold(state);
                --running;
            }
            finished.notify_all();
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

    std::mutex use;   // held by the caller whose batch runs
    std::mutex state; // guards everything below but next
    std::condition_variable wake;
    std::condition_variable finished;
    std::vector<std::thread> workers;
    const std::function<void(std::size_t)>* job = nullptr;
    std::size_t total = 0;
    std::atomic<std::size_t> next{0};
    std::size_t wanted = 0;
    std::size_t running = 0;
    std::size_t generation = 0;
    bool stopping = false;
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
