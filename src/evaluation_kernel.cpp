// SPDX-License-Identifier: MIT
#include "fp_guard.hpp"

#include "coefring.hpp"
#include "evaluation_kernel.hpp"
#include "parts.hpp"
#include "worker_pool.hpp"
#include "x86_kernels.hpp"

#include <algorithm>
#include <functional>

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

// Points per block of the vector kernel; a task takes whole blocks.
constexpr std::size_t points_per_block = 8;

// Two points at a time, so that two power chains are in flight.
void points_portable(const complexe* c, std::size_t nc, const complexe* x, std::size_t n,
                     complexe* out) {
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        side_by_side<2>(c, nc, x + i, out + i);
    }
    if (i < n) {
        side_by_side<1>(c, nc, x + i, out + i);
    }
}

#ifdef VANDREL_X86_KERNELS
// Points in flight in the split layout: four per vector, real parts and
// imaginary parts apart, so no permute is needed and the multipliers set
// the pace rather than the power chains' latency. Each lane has the scalar
// roundings: power x^k = (pr·xr - pi·xi, pr·xi + pi·xr) from (1, 0), and
// the term c_k × x^k = (cr·pr - ci·pi, cr·pi + ci·pr) added to a sum from
// (+0, +0). The last points take the portable loop.
__attribute__((target("avx2"))) void points_avx2(const complexe* c, std::size_t nc,
                                                 const complexe* x, std::size_t n, complexe* out) {
    constexpr std::size_t vectors = points_per_block / 4;
    const double* coefficients = parts::data(c);
    std::size_t i = 0;
    for (; i + points_per_block <= n; i += points_per_block) {
        double parts_of_x[2][points_per_block];
        for (std::size_t p = 0; p < points_per_block; ++p) {
            parts_of_x[0][p] = parts::re(x[i + p]);
            parts_of_x[1][p] = parts::im(x[i + p]);
        }
        __m256d xr[vectors];
        __m256d xi[vectors];
        __m256d pr[vectors];
        __m256d pi[vectors];
        __m256d sr[vectors];
        __m256d si[vectors];
        for (std::size_t v = 0; v < vectors; ++v) {
            xr[v] = _mm256_loadu_pd(parts_of_x[0] + 4 * v);
            xi[v] = _mm256_loadu_pd(parts_of_x[1] + 4 * v);
            pr[v] = _mm256_set1_pd(1);
            pi[v] = _mm256_setzero_pd();
            sr[v] = _mm256_setzero_pd();
            si[v] = _mm256_setzero_pd();
        }
        for (std::size_t k = 0; k < nc; ++k) {
            const __m256d cr = _mm256_broadcast_sd(coefficients + 2 * k);
            const __m256d ci = _mm256_broadcast_sd(coefficients + 2 * k + 1);
            for (std::size_t v = 0; v < vectors; ++v) {
                if (k > 0) {
                    const __m256d r =
                        _mm256_sub_pd(_mm256_mul_pd(pr[v], xr[v]), _mm256_mul_pd(pi[v], xi[v]));
                    pi[v] = _mm256_add_pd(_mm256_mul_pd(pr[v], xi[v]), _mm256_mul_pd(pi[v], xr[v]));
                    pr[v] = r;
                }
                sr[v] = _mm256_add_pd(
                    sr[v], _mm256_sub_pd(_mm256_mul_pd(cr, pr[v]), _mm256_mul_pd(ci, pi[v])));
                si[v] = _mm256_add_pd(
                    si[v], _mm256_add_pd(_mm256_mul_pd(cr, pi[v]), _mm256_mul_pd(ci, pr[v])));
            }
        }
        double sums[2][points_per_block];
        for (std::size_t v = 0; v < vectors; ++v) {
            _mm256_storeu_pd(sums[0] + 4 * v, sr[v]);
            _mm256_storeu_pd(sums[1] + 4 * v, si[v]);
        }
        for (std::size_t p = 0; p < points_per_block; ++p) {
            parts::store(out[i + p], complexe(sums[0][p], sums[1][p]));
        }
    }
    points_portable(c, nc, x + i, n - i, out + i);
}
#endif

} // namespace

complexe evaluate_one(const complexe* c, std::size_t nc, const complexe& x) {
    complexe value;
    side_by_side<1>(c, nc, &x, &value);
    return value;
}

std::vector<named_evaluation_kernel> available_evaluation_kernels() {
    std::vector<named_evaluation_kernel> kernels{{"portable", points_portable}};
#ifdef VANDREL_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back({"avx2", points_avx2});
    }
#endif
    return kernels;
}

void evaluate_points(const complexe* c, std::size_t nc, const complexe* x, std::size_t n,
                     complexe* out) {
    static const evaluation_kernel kernel = available_evaluation_kernels().back().run;
    evaluate_points_with(kernel, c, nc, x, n, out,
                         n * nc >= threaded_terms ? vandrel::max_threads() : 1);
}

void evaluate_points_with(evaluation_kernel kernel, const complexe* c, std::size_t nc,
                          const complexe* x, std::size_t n, complexe* out, int threads) {
    // Each point is evaluated by one call, so the tasks' split changes no bit.
    const std::size_t chunk = task_items(nc, points_per_block);
    if (threads <= 1 || n <= chunk) {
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

} // namespace vandrel::detail
