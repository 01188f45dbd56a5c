// SPDX-License-Identifier: MIT
// Internal: the persistent worker threads that large operations share.
#ifndef VANDREL_SRC_THREADS_WORKER_POOL_HPP
#define VANDREL_SRC_THREADS_WORKER_POOL_HPP

#include "complexe.hpp"

#include <chrono>
#include <cstddef>
#include <functional>

namespace vandrel::detail {

// Runs task(t) for every t from 0 to tasks - 1 on the calling thread and up
// to threads - 1 workers, each taking the next task from a shared counter
// (the cores run at uneven speeds, so equal static shares would wait for
// the slowest). Every task runs in the default floating-point environment.
// The workers are started on first use and kept; a caller that finds them
// busy with another caller's tasks runs its own tasks alone, as does every
// caller once the pool is closed at exit. The calling thread asks its
// cancellation scope first, again before each task it takes, and every few
// milliseconds while it waits for the workers' last tasks. Returns once
// every task has run; the first exception a task or the scope throws is
// rethrown once the tasks under way have ended, no further task starts,
// and the tasks under way are stopped at their next poll of the
// cancellation point (which then throws vandrel::cancelled in them).
void run_tasks(std::size_t tasks, int threads, const std::function<void(std::size_t)>& task);

// Lets the pool ask the system again for the threads it refused, which it
// otherwise does not do for a second.
void forget_refused_threads();

// Sets how long the pool does not ask again for a refused thread (a second
// unless set), so that a test can prove the rule on a machine of any speed.
void set_refusal_memory(std::chrono::steady_clock::duration period);

// Terms (complex multiply-adds) below which an operation stays on the
// calling thread: waking the workers costs about as much.
constexpr std::size_t threaded_terms = std::size_t{1} << 18;

// Returns the items per task, for items of `terms` terms each: a multiple
// of `block`, with enough terms that taking a task costs nothing next to it.
constexpr std::size_t task_items(std::size_t terms, std::size_t block) {
    constexpr std::size_t task_terms = std::size_t{1} << 13;
    const std::size_t blocks = task_terms / (block * (terms > 0 ? terms : 1));
    return block * (blocks > 0 ? blocks : 1);
}

} // namespace vandrel::detail

#endif
