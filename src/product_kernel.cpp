// SPDX-License-Identifier: MIT
#include "fp_guard.hpp"

#include "coefring.hpp"
#include "parts.hpp"
#include "product_kernel.hpp"
#include "worker_pool.hpp"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANDREL_X86_KERNELS 1
#include <immintrin.h>
#endif

namespace vandrel::detail {
namespace {

// Each output's sum stays in registers: no store-to-load chain between
// neighbouring outputs.
void outputs_portable(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                      std::size_t nr, std::size_t k_begin, std::size_t k_end) {
    for (std::size_t k = k_begin; k < k_end; ++k) {
        const std::size_t j_lo = k + 1 > nr ? k + 1 - nr : 0;
        const std::size_t j_hi = std::min(k, nl - 1);
        complexe sum(0, 0);
        for (std::size_t j = j_lo; j <= j_hi; ++j) {
            parts::store(sum, parts::add(sum, parts::mul(L[j], R[k - j])));
        }
        parts::store(res[k], sum);
    }
}

#ifdef VANDREL_X86_KERNELS
// L[j] × R[k] and L[j] × R[k + 1], lr and li holding L[j]'s parts.
__attribute__((target("avx2"))) inline __m256d two_terms(__m256d lr, __m256d li, const double* r) {
    const __m256d v = _mm256_loadu_pd(r);
    return _mm256_addsub_pd(_mm256_mul_pd(lr, v), _mm256_mul_pd(li, _mm256_permute_pd(v, 0x5)));
}

// Eight outputs at a time, in four vectors of two. For each j, L[j] is
// broadcast and multiplied by R[k - j] for the eight k; every lane keeps
// the scalar roundings, addsub giving (lr·rr - li·ri, lr·ri + li·rr). The
// seven 0 + 0i on each side of R make the terms a block adds for outputs
// outside their j range zero terms.
constexpr std::size_t avx2_width = 8;

__attribute__((target("avx2"))) void outputs_avx2(complexe* res, const complexe* L, std::size_t nl,
                                                  const complexe* R, std::size_t nr,
                                                  std::size_t k_begin, std::size_t k_end) {
    constexpr std::size_t width = avx2_width;
    const double* r = parts::data(R);
    const double* l = parts::data(L);
    for (std::size_t k0 = k_begin; k0 < k_end; k0 += width) {
        const std::size_t j_lo = k0 + 1 > nr ? k0 + 1 - nr : 0;
        const std::size_t j_hi = std::min(k0 + width - 1, nl - 1);
        __m256d acc0 = _mm256_setzero_pd();
        __m256d acc1 = _mm256_setzero_pd();
        __m256d acc2 = _mm256_setzero_pd();
        __m256d acc3 = _mm256_setzero_pd();
        for (std::size_t j = j_lo; j <= j_hi; ++j) {
            const __m256d lr = _mm256_broadcast_sd(l + 2 * j);
            const __m256d li = _mm256_broadcast_sd(l + 2 * j + 1);
            // R[k0 - j], which may lie in the padding before R.
            const double* rv =
                r + 2 * (static_cast<std::ptrdiff_t>(k0) - static_cast<std::ptrdiff_t>(j));
            acc0 = _mm256_add_pd(acc0, two_terms(lr, li, rv));
            acc1 = _mm256_add_pd(acc1, two_terms(lr, li, rv + 4));
            acc2 = _mm256_add_pd(acc2, two_terms(lr, li, rv + 8));
            acc3 = _mm256_add_pd(acc3, two_terms(lr, li, rv + 12));
        }
        double block[2 * width];
        _mm256_storeu_pd(block, acc0);
        _mm256_storeu_pd(block + 4, acc1);
        _mm256_storeu_pd(block + 8, acc2);
        _mm256_storeu_pd(block + 12, acc3);
        const std::size_t count = std::min(width, k_end - k0);
        for (std::size_t w = 0; w < count; ++w) {
            parts::store(res[k0 + w], complexe(block[2 * w], block[2 * w + 1]));
        }
    }
}
#endif

} // namespace

std::vector<product_kernel> available_product_kernels() {
    std::vector<product_kernel> kernels{{"portable", 0, outputs_portable}};
#ifdef VANDREL_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back({"avx2", avx2_width - 1, outputs_avx2});
    }
#endif
    return kernels;
}

namespace {

// Outputs per task: a multiple of every kernel's block, large enough that
// taking a task costs nothing next to it.
constexpr std::size_t chunk = 64;

// Complex multiply-adds below which a product stays on the calling thread:
// waking the workers costs about as much.
constexpr std::size_t threaded_work = std::size_t{1} << 18;

} // namespace

void multiply_with(const product_kernel& kernel, complexe* res, const complexe* L, std::size_t nl,
                   const complexe* R, std::size_t nr, int threads) {
    // One padded copy of R, shared by every task.
    std::vector<complexe> padded;
    const complexe* r = R;
    if (kernel.padding > 0) {
        padded.resize(nr + 2 * kernel.padding);
        for (std::size_t i = 0; i < nr; ++i) {
            parts::store(padded[kernel.padding + i], R[i]);
        }
        r = padded.data() + kernel.padding;
    }
    const std::size_t outputs = nl + nr - 1;
    if (threads <= 1) {
        kernel.outputs(res, L, nl, r, nr, 0, outputs);
        return;
    }
    run_tasks((outputs + chunk - 1) / chunk, threads, [&](std::size_t t) {
        kernel.outputs(res, L, nl, r, nr, t * chunk, std::min(outputs, (t + 1) * chunk));
    });
}

void multiply_coefficients(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                           std::size_t nr) {
    static const product_kernel kernel = available_product_kernels().back();
    const bool large = nl * nr >= threaded_work;
    multiply_with(kernel, res, L, nl, R, nr, large ? vandrel::max_threads() : 1);
}

} // namespace vandrel::detail
