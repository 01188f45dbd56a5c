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

// parts::store keeps complexe's out-of-line assignment out of the loop.
complexe evaluate_one(const complexe* c, std::size_t nc, const complexe& x) {
    complexe res(0, 0);
    complexe power(1, 0);
    for (std::size_t k = 0; k < nc; ++k) {
        if (k > 0) {
            parts::store(power, parts::mul(power, x));
        }
        parts::store(res, parts::add(res, parts::mul(c[k], power)));
    }
    return res;
}

namespace {

// Points per block of the vector kernel; a task takes whole blocks.
constexpr std::size_t points_per_block = 16;

// Two points at a time, so that two power chains are in flight; each point
// has the operations of evaluate_one.
void points_portable(const complexe* c, std::size_t nc, const complexe* x, std::size_t n,
                     complexe* out) {
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const complexe x0 = x[i];
        const complexe x1 = x[i + 1];
        complexe sum0(0, 0);
        complexe sum1(0, 0);
        complexe power0(1, 0);
        complexe power1(1, 0);
        for (std::size_t k = 0; k < nc; ++k) {
            if (k > 0) {
                parts::store(power0, parts::mul(power0, x0));
                parts::store(power1, parts::mul(power1, x1));
            }
            parts::store(sum0, parts::add(sum0, parts::mul(c[k], power0)));
            parts::store(sum1, parts::add(sum1, parts::mul(c[k], power1)));
        }
        parts::store(out[i], sum0);
        parts::store(out[i + 1], sum1);
    }
    if (i < n) {
        parts::store(out[i], evaluate_one(c, nc, x[i]));
    }
}

#ifdef VANDREL_X86_KERNELS
// l × v for two points at once, l given by its parts broadcast per point:
// (lr·vr - li·vi, lr·vi + li·vr), complexe's product with l on the left.
__attribute__((target("avx2"))) inline __m256d times(__m256d lr, __m256d li, __m256d v) {
    return _mm256_addsub_pd(_mm256_mul_pd(lr, v), _mm256_mul_pd(li, _mm256_permute_pd(v, 0x5)));
}

// Sixteen points in flight, two per vector, so that the multipliers, not
// the power chains' latency, set the pace; each lane has the scalar
// roundings, and the last points take the single-point loop.
__attribute__((target("avx2"))) void points_avx2(const complexe* c, std::size_t nc,
                                                 const complexe* x, std::size_t n, complexe* out) {
    constexpr std::size_t vectors = points_per_block / 2;
    constexpr std::size_t width = points_per_block;
    const double* coefficients = parts::data(c);
    std::size_t i = 0;
    for (; i + width <= n; i += width) {
        const double* xs = parts::data(x + i);
        __m256d point[vectors];
        __m256d power[vectors];
        __m256d sum[vectors];
        for (std::size_t v = 0; v < vectors; ++v) {
            point[v] = _mm256_loadu_pd(xs + 4 * v);
            power[v] = _mm256_setr_pd(1, 0, 1, 0);
            sum[v] = _mm256_setzero_pd();
        }
        // The first term has the power (1, 0) itself; the later ones the
        // power x^(k-1) × x.
        for (std::size_t k = 0; k < nc; ++k) {
            const __m256d cr = _mm256_broadcast_sd(coefficients + 2 * k);
            const __m256d ci = _mm256_broadcast_sd(coefficients + 2 * k + 1);
            for (std::size_t v = 0; v < vectors && k > 0; ++v) {
                power[v] =
                    times(_mm256_movedup_pd(power[v]), _mm256_permute_pd(power[v], 0xF), point[v]);
            }
            for (std::size_t v = 0; v < vectors; ++v) {
                sum[v] = _mm256_add_pd(sum[v], times(cr, ci, power[v]));
            }
        }
        double* o = parts::data(out + i);
        for (std::size_t v = 0; v < vectors; ++v) {
            _mm256_storeu_pd(o + 4 * v, sum[v]);
        }
    }
    points_portable(c, nc, x + i, n - i, out + i);
}
#endif

} // namespace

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
