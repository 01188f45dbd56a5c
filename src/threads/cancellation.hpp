// SPDX-License-Identifier: MIT
// Internal: where long operations ask their caller's cancellation scope
// whether to stop.
#ifndef VANDREL_SRC_CANCELLATION_HPP
#define VANDREL_SRC_CANCELLATION_HPP

#include "execution.hpp"

#include <cstddef>

namespace vandrel::detail {

class cancellation_point {
  public:
    // Throws vandrel::cancelled when the calling thread's innermost scope
    // asks to stop, or what its question throws; costs one thread-local
    // read on a thread without a scope.
    static void poll();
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
