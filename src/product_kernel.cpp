// SPDX-License-Identifier: MIT
#include "fp_guard.hpp"

#include "parts.hpp"
#include "product_kernel.hpp"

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
                      std::size_t nr) {
    const std::size_t outputs = nl + nr - 1;
    for (std::size_t k = 0; k < outputs; ++k) {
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
// the scalar roundings, addsub giving (lr·rr - li·ri, lr·ri + li·rr). R is
// read from a copy with seven 0 + 0i on each side, so the terms a block
// adds for outputs outside their j range are zero terms.
__attribute__((target("avx2"))) void outputs_avx2(complexe* res, const complexe* L, std::size_t nl,
                                                  const complexe* R, std::size_t nr) {
    constexpr std::size_t width = 8;
    constexpr std::size_t pad = width - 1;
    std::vector<complexe> padded(nr + 2 * pad);
    for (std::size_t l = 0; l < nr; ++l) {
        parts::store(padded[pad + l], R[l]);
    }
    const double* r = parts::data(padded.data()) + 2 * pad;
    const double* l = parts::data(L);
    const std::size_t outputs = nl + nr - 1;

    for (std::size_t k0 = 0; k0 < outputs; k0 += width) {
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
        const std::size_t count = std::min(width, outputs - k0);
        for (std::size_t w = 0; w < count; ++w) {
            parts::store(res[k0 + w], complexe(block[2 * w], block[2 * w + 1]));
        }
    }
}
#endif

} // namespace

std::vector<named_kernel> available_product_kernels() {
    std::vector<named_kernel> kernels{{"portable", outputs_portable}};
#ifdef VANDREL_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back({"avx2", outputs_avx2});
    }
#endif
    return kernels;
}

void multiply_coefficients(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                           std::size_t nr) {
    static const product_kernel kernel = available_product_kernels().back().run;
    kernel(res, L, nl, R, nr);
}

} // namespace vandrel::detail
