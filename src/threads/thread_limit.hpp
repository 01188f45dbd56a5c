// SPDX-License-Identifier: MIT
// Internal: how many threads the process may use, read from the system.
#ifndef VANDREL_SRC_THREADS_THREAD_LIMIT_HPP
#define VANDREL_SRC_THREADS_THREAD_LIMIT_HPP

#include "complexe.hpp"

#include <atomic>
#include <string>

namespace vandrel::detail {

// No more threads than this, whatever the machine: the pool's batch word
// holds the count of helpers below it.
constexpr int most_threads = 1024;

// Returns the CPUs that a cgroup CPU quota lets the process use, quota over
// period rounded up, the smallest over its cgroup and their parents (cgroup
// v2 and v1); 0 when no quota is set or none can be read. The process's
// cgroup and mount table are read from `self` (normally /proc/self), and
// every mount point is taken below `root` (normally empty).
int cgroup_cpu_limit(const std::string& self, const std::string& root);

// Returns the CPUs the process may run on: those of its affinity mask,
// limited by a cgroup CPU quota, from 1 to most_threads. Never throws.
int usable_cpus();

// The limit vandrel::max_threads() returns, set at first use from
// VANDREL_NUM_THREADS.
std::atomic<int>& thread_limit();

} // namespace vandrel::detail

#endif
