// SPDX-License-Identifier: MIT
// Internal: where long operations ask their caller's cancellation scope
// whether to stop.
#ifndef VANDREL_SRC_THREADS_CANCELLATION_HPP
#define VANDREL_SRC_THREADS_CANCELLATION_HPP

#include "execution.hpp"

#include <atomic>
#include <cstddef>

namespace vandrel::detail {

class cancellation_point {
  public:
    // Throws vandrel::cancelled when the calling thread's innermost scope
    // asks to stop, or what its question throws, or when the batch of
    // tasks the thread works on is told to stop; costs two thread-local
    // reads on a thread without a scope or a batch.
    static void poll();
};

// While it lives, the calling thread works on a batch of tasks whose
// stop flag `stop` is: the thread's polls throw vandrel::cancelled once it
// is set, so that a long task on a worker ends with its batch.
class batch_stop_scope {
  public:
    explicit batch_stop_scope(const std::atomic<bool>& stop);
    ~batch_stop_scope();
    batch_stop_scope(const batch_stop_scope&) = delete;
    batch_stop_scope& operator=(const batch_stop_scope&) = delete;

  private:
    const std::atomic<bool>* outer;
};

inline void poll_cancellation() {
    cancellation_point::poll();
}

// For loops whose steps are too small to ask after each: counts the terms
// done and asks once per `period` of them.
class cancellation_counter {
  public:
    void add(std::size_t terms) {
        done += terms;
        if (done >= period) {
            done = 0;
            poll_cancellation();
        }
    }

  private:
    static constexpr std::size_t period = std::size_t{1} << 16;
    std::size_t done = 0;
};

} // namespace vandrel::detail

#endif
