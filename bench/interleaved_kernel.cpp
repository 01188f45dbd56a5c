// SPDX-License-Identifier: MIT
// The previous AVX2 product kernel, on interleaved parts: the baseline the
// split-layout kernel is measured against.
#include "numeric/fp_guard.hpp"

#include "interleaved_kernel.hpp"
#include "kernels/kernels_x86.hpp"
#include "numeric/parts.hpp"

#include <algorithm>
#include <vector>

using vandrel::detail::parts;

namespace {

#ifdef VANDREL_X86_KERNELS
__attribute__((target("avx2"))) inline __m256d two_terms(__m256d lr, __m256d li, const double* r) {
    const __m256d v = _mm256_loadu_pd(r);
    return _mm256_addsub_pd(_mm256_mul_pd(lr, v), _mm256_mul_pd(li, _mm256_permute_pd(v, 0x5)));
}

// Eight outputs at a time in four interleaved vectors, over R padded with
// seven zeros on each side.
__attribute__((target("avx2"))) void outputs(complexe* res, const complexe* L, std::size_t nl,
                                             const complexe* R, std::size_t nr) {
    constexpr std::size_t width = 8;
    const double* r = parts::data(R);
    const double* l = parts::data(L);
    const std::size_t k_end = nl + nr - 1;
    for (std::size_t k0 = 0; k0 < k_end; k0 += width) {
        const std::size_t j_lo = k0 + 1 > nr ? k0 + 1 - nr : 0;
        const std::size_t j_hi = std::min(k0 + width - 1, nl - 1);
        __m256d acc0 = _mm256_setzero_pd();
        __m256d acc1 = _mm256_setzero_pd();
        __m256d acc2 = _mm256_setzero_pd();
        __m256d acc3 = _mm256_setzero_pd();
        for (std::size_t j = j_lo; j <= j_hi; ++j) {
            const __m256d lr = _mm256_broadcast_sd(l + 2 * j);
            const __m256d li = _mm256_broadcast_sd(l + 2 * j + 1);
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
        std::copy(block, block + 2 * count, parts::data(res + k0));
    }
}
#endif

} // namespace

bool interleaved_product(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                         std::size_t nr) {
#ifdef VANDREL_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        constexpr std::size_t padding = 7;
        std::vector<complexe> padded(nr + 2 * padding);
        std::copy(R, R + nr, padded.begin() + padding);
        outputs(res, L, nl, padded.data() + padding, nr);
        return true;
    }
#endif
    (void)res, (void)L, (void)nl, (void)R, (void)nr;
    return false;
}
