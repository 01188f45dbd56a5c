// SPDX-License-Identifier: MIT
// Evaluation at one point, the portable batch and column kernels, and the
// split of a batch between threads.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "kernels/emulated_lanes.hpp"
#include "kernels/evaluation_kernel.hpp"
#include "kernels/kernel_family.hpp"
#include "numeric/parts.hpp"
#include "threads/worker_pool.hpp"

#include <algorithm>
#include <functional>

#include "kernels/vector_kernels_inl.hpp"

namespace vandrel::detail {

namespace {

// Writes out[p] = the value at x[p] for the n points (x and out may be the
// same array), their power chains side by side, each with the operations
// of polynome::operator(). parts::store keeps complexe's out-of-line
// assignment out of the loop.
template <std::size_t n>
void side_by_side(const complexe* c, std::size_t nc, const complexe* x, complexe* out) {
    complexe point[n];
    complexe power[n];
    complexe sum[n];
    for (std::size_t p = 0; p < n; ++p) {
        parts::store(point[p], x[p]);
        parts::store(power[p], complexe(1, 0));
    }
    for (std::size_t k = 0; k < nc; ++k) {
        for (std::size_t p = 0; p < n; ++p) {
            if (k > 0) {
                parts::store(power[p], parts::mul(power[p], point[p]));
            }
            parts::store(sum[p], parts::add(sum[p], parts::mul(c[k], power[p])));
        }
    }
    for (std::size_t p = 0; p < n; ++p) {
        parts::store(out[p], sum[p]);
    }
}

// Points per task: a multiple of every kernel's block.
constexpr std::size_t points_per_block = 32;

} // namespace

// Two points at a time, so that two power chains are in flight.
void evaluate_portable(const complexe* c, std::size_t nc, const complexe* x, std::size_t n,
                       complexe* out) {
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        side_by_side<2>(c, nc, x + i, out + i);
    }
    if (i < n) {
        side_by_side<1>(c, nc, x + i, out + i);
    }
}

complexe evaluate_one(const complexe* c, std::size_t nc, const complexe& x) {
    complexe value;
    side_by_side<1>(c, nc, &x, &value);
    return value;
}

void evaluate_columns(const complexe* c, std::size_t stride, std::size_t nc, std::size_t m,
                      const complexe* x, std::size_t n, complexe* out) {
    chosen_family().columns(c, stride, nc, m, x, n, out);
}

void evaluate_points(const complexe* c, std::size_t nc, const complexe* x, std::size_t n,
                     complexe* out) {
    evaluate_points_with(chosen_family().points, c, nc, x, n, out,
                         n * nc >= threaded_terms ? vandrel::max_threads() : 1);
}

namespace {

// Runs kernel over the points in chunks, as evaluate_points_with says.
template <class Kernel, class C, class T>
void in_point_chunks(Kernel kernel, const C* c, std::size_t nc, const T* x, std::size_t n, T* out,
                     int threads) {
    // Each point is evaluated by one call, so the tasks' split changes no bit.
    // A large batch goes in chunks even on one thread, so that its caller's
    // cancellation scope is asked between them.
    const std::size_t chunk = task_items(nc, points_per_block);
    if ((threads <= 1 && n * nc < threaded_terms) || n <= chunk) {
        kernel(c, nc, x, n, out);
        return;
    }
    // Held by reference, so that making the std::function allocates nothing.
    const auto job = [&](std::size_t t) {
        const std::size_t first = t * chunk;
        kernel(c, nc, x + first, std::min(chunk, n - first), out + first);
    };
    run_tasks((n + chunk - 1) / chunk, threads, std::cref(job));
}

} // namespace

void evaluate_points_with(evaluation_kernel kernel, const complexe* c, std::size_t nc,
                          const complexe* x, std::size_t n, complexe* out, int threads) {
    in_point_chunks(kernel, c, nc, x, n, out, threads);
}

void evaluate_real_points(const double* c, std::size_t nc, const double* x, std::size_t n,
                          double* out) {
    in_point_chunks(chosen_family().real_points, c, nc, x, n, out,
                    n * nc >= threaded_terms ? vandrel::max_threads() : 1);
}

void evaluate_real_portable(const double* c, std::size_t nc, const double* x, std::size_t n,
                            double* out) {
    evaluate_real_points_split<emulated_lanes<1>, 2>(c, nc, x, n, out);
}

void evaluate_columns_portable(const complexe* c, std::size_t stride, std::size_t nc, std::size_t m,
                               const complexe* x, std::size_t n, complexe* out) {
    evaluate_columns_split<emulated_lanes<1>, 2>(c, stride, nc, m, x, n, out);
}

} // namespace vandrel::detail
