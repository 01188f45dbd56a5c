// SPDX-License-Identifier: MIT
/// @file
/// vandrel: how the long operations run: on how many threads, with which
/// kernel family, and how their caller stops one.
///
/// No thread count, kernel family or cancellation changes a bit of any
/// result: an operation either gives its documented bits or throws.
#ifndef VANDREL_EXECUTION_HPP
#define VANDREL_EXECUTION_HPP

#include <functional>
#include <stdexcept>

#if __has_include("vandrel_export.hpp")
#include "vandrel_export.hpp"
#else
// The sources built outside CMake: a static library, nothing to export.
#define VANDREL_EXPORT
#endif

namespace vandrel {

namespace detail {
class cancellation_point;
}

/// Sets the number of threads vandrel's large operations may use, the
/// calling thread included: n ≤ 0, or n above the CPUs the process may use
/// (its affinity mask, limited by a cgroup CPU quota rounded up), means all
/// of those CPUs. Small operations always stay on the calling thread. Never
/// throws.
VANDREL_EXPORT void set_max_threads(int n);

/// Returns the number of threads vandrel's large operations may use: the
/// last set_max_threads, else the environment variable VANDREL_NUM_THREADS
/// read as set_max_threads reads n (an integer, blanks around it allowed;
/// anything else is reported in one line on standard error and ignored),
/// else every CPU the process may use. Never throws.
///
/// The workers are started on first need and kept. A child of fork starts
/// with none and makes its own; after the static objects are destroyed at
/// exit, everything runs on the calling thread. Workers block asynchronous
/// signals, so handlers run on the application's threads, and a thread the
/// system refuses is not asked for again for a second, or until the next
/// set_max_threads.
VANDREL_EXPORT int max_threads();

/// Returns the name of the kernel family vandrel's products, batch
/// evaluations and root searches run on: "portable", "avx2" or "avx512",
/// the best this CPU runs unless the environment variable VANDREL_KERNEL
/// names another that this build has and this CPU runs (any other name is
/// reported in one line on standard error). Never throws.
VANDREL_EXPORT const char* kernel_name();

/// The exception a long operation throws when the cancellation_scope of its
/// calling thread asks it to stop. The operation has then changed nothing,
/// leaked nothing and released every worker thread.
class VANDREL_EXPORT cancelled : public std::runtime_error {
  public:
    /// Builds the exception, whose what() is "vandrel: cancelled"; throws
    /// std::bad_alloc.
    cancelled();
};

/// While it lives, the long operations its thread calls (products, long
/// divisions, batch evaluations, powers, from_roots, root searches and
/// batches of rows) call stop() between chunks of their work, on that
/// thread only, and end with vandrel::cancelled as soon as it returns true.
/// A chunk is a few microseconds of work, so stop() should be cheap (read
/// an atomic flag; look at a clock only now and then). An exception that
/// stop() throws ends the operation in the same way and reaches the caller
/// as it is. Short operations may never call it. Scopes nest: the innermost
/// one of the thread is the one asked.
///
/// @code
/// std::atomic<bool> stop{false};  // set by another thread, or a signal handler
/// vandrel::cancellation_scope scope([&] { return stop.load(); });
/// try {
///     std::vector<complexe> z = p.roots();
/// } catch (const vandrel::cancelled&) {
///     // p is unchanged; ask again later
/// }
/// @endcode
class VANDREL_EXPORT cancellation_scope {
  public:
    /// Makes stop the question this thread's long operations ask; throws
    /// std::bad_alloc.
    explicit cancellation_scope(std::function<bool()> stop);
    /// Gives the thread back the scope it had before. Never throws.
    ~cancellation_scope();
    /// @cond
    cancellation_scope(const cancellation_scope&) = delete;
    cancellation_scope& operator=(const cancellation_scope&) = delete;
    /// @endcond

  private:
    friend class detail::cancellation_point;
    std::function<bool()> stop;
    const cancellation_scope* outer;
};

} // namespace vandrel

#endif
