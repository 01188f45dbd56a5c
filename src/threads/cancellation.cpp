// SPDX-License-Identifier: MIT
// The cancellation scopes of each thread: a stack threaded through the
// scopes themselves, its top in a thread-local pointer.
#include "threads/cancellation.hpp"

#include <utility>

namespace vandrel {
namespace {

thread_local const cancellation_scope* innermost = nullptr;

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
}

} // namespace detail
} // namespace vandrel
