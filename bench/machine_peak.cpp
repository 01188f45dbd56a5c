// SPDX-License-Identifier: MIT
// Built with the library's flags, so no multiply and add fuse.
#include "fp_guard.hpp"

#include "machine_peak.hpp"
#include "x86_kernels.hpp"

namespace {

#ifdef VANDREL_X86_KERNELS
// Six multiply chains and six add chains, more than the latency of either
// unit needs; multiplying by c then 1/c keeps the values level.
__attribute__((target("avx2"))) std::int64_t avx2_rounds(std::int64_t rounds) {
    volatile double seed = 1.0000001;
    const __m256d c = _mm256_set1_pd(seed);
    const __m256d inverse = _mm256_set1_pd(1 / seed);
    const __m256d d = _mm256_set1_pd(seed - 1);
    constexpr int chains = 6;
    __m256d m[chains];
    __m256d a[chains];
    for (int i = 0; i < chains; ++i) {
        m[i] = _mm256_set1_pd(1 + i);
        a[i] = _mm256_set1_pd(i);
    }
    for (std::int64_t r = 0; r < rounds; ++r) {
        for (int i = 0; i < chains; ++i) {
            m[i] = _mm256_mul_pd(m[i], c);
            a[i] = _mm256_add_pd(a[i], d);
        }
        for (int i = 0; i < chains; ++i) {
            m[i] = _mm256_mul_pd(m[i], inverse);
            a[i] = _mm256_add_pd(a[i], d);
        }
    }
    __m256d sum = _mm256_setzero_pd();
    for (int i = 0; i < chains; ++i) {
        sum = _mm256_add_pd(sum, _mm256_add_pd(m[i], a[i]));
    }
    volatile double sink = _mm256_cvtsd_f64(sum);
    (void)sink;
    return rounds * 2 * chains * 2 * 4;
}
#endif

} // namespace

std::int64_t avx2_multiply_add_flops(std::int64_t rounds) {
#ifdef VANDREL_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return avx2_rounds(rounds);
    }
#endif
    (void)rounds;
    return 0;
}
