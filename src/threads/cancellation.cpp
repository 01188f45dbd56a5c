// SPDX-License-Identifier: MIT
// The cancellation scopes of each thread: a stack threaded through the
// scopes themselves, its top in a thread-local pointer; and the stop flag
// of the batch of tasks the thread works on.
#include "threads/cancellation.hpp"

#include <utility>

namespace vandrel {
namespace {

thread_local const cancellation_scope* innermost = nullptr;
thread_local const std::atomic<bool>* batch_stop = nullptr;

} // namespace

cancelled::cancelled() : std::runtime_error("vandrel: cancelled") {}

cancellation_scope::cancellation_scope(std::function<bool()> stop)
    : stop(std::move(stop)), outer(innermost) {
    innermost = this;
}

cancellation_scope::~cancellation_scope() {
    innermost = outer;
}

namespace detail {

void cancellation_point::poll() {
    const cancellation_scope* scope = innermost;
    if (scope != nullptr && scope->stop && scope->stop()) {
        throw cancelled();
    }
    const std::atomic<bool>* stop = batch_stop;
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        throw cancelled();
    }
}

batch_stop_scope::batch_stop_scope(const std::atomic<bool>& stop) : outer(batch_stop) {
    batch_stop = &stop;
}

batch_stop_scope::~batch_stop_scope() {
    batch_stop = outer;
}

} // namespace detail
} // namespace vandrel
