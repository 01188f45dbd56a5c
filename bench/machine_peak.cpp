// SPDX-License-Identifier: MIT
// Built with the library's flags, so no multiply and add fuse.
#include "numeric/fp_guard.hpp"

#include "kernels/kernels_x86.hpp"
#include "machine_peak.hpp"

namespace {

#ifdef VANDREL_X86_KERNELS
// Eight multiply chains and eight add chains: enough to cover the latency
// of two units of each on every core measured, and no constant, so that
// all sixteen live in registers (AVX2 has sixteen) and no operand is
// folded from memory, which would halve the rate. m·m stays 1 and a + a
// stays 0. The compiled loop is sixteen register-only vmulpd and vaddpd
// (objdump -d bench/machine_peak.cpp.o).
constexpr int chains = 8;

__attribute__((target("avx2"))) std::int64_t avx2_rounds(std::int64_t rounds) {
    volatile double one = 1;
    volatile double zero = 0;
    __m256d m[chains];
    __m256d a[chains];
    for (int i = 0; i < chains; ++i) {
        m[i] = _mm256_set1_pd(one);
        a[i] = _mm256_set1_pd(zero);
    }
    for (std::int64_t r = 0; r < rounds; ++r) {
        for (int i = 0; i < chains; ++i) {
            m[i] = _mm256_mul_pd(m[i], m[i]);
            a[i] = _mm256_add_pd(a[i], a[i]);
        }
    }
    __m256d sum = _mm256_setzero_pd();
    for (int i = 0; i < chains; ++i) {
        sum = _mm256_add_pd(sum, _mm256_add_pd(m[i], a[i]));
    }
    volatile double sink = _mm256_cvtsd_f64(sum);
    (void)sink;
    return rounds * 2 * chains * 4;
}

__attribute__((target("avx512f"))) std::int64_t avx512_rounds(std::int64_t rounds) {
    volatile double one = 1;
    volatile double zero = 0;
    __m512d m[chains];
    __m512d a[chains];
    for (int i = 0; i < chains; ++i) {
        m[i] = _mm512_set1_pd(one);
        a[i] = _mm512_set1_pd(zero);
    }
    for (std::int64_t r = 0; r < rounds; ++r) {
        for (int i = 0; i < chains; ++i) {
            m[i] = _mm512_mul_pd(m[i], m[i]);
            a[i] = _mm512_add_pd(a[i], a[i]);
        }
    }
    __m512d sum = _mm512_setzero_pd();
    for (int i = 0; i < chains; ++i) {
        sum = _mm512_add_pd(sum, _mm512_add_pd(m[i], a[i]));
    }
    double lanes[8];
    _mm512_storeu_pd(lanes, sum);
    volatile double sink = lanes[0];
    (void)sink;
    return rounds * 2 * chains * 8;
}
#endif

} // namespace

std::int64_t multiply_add_flops(int width, std::int64_t rounds) {
#ifdef VANDREL_X86_KERNELS
    __builtin_cpu_init();
    if (width == 4 && __builtin_cpu_supports("avx2")) {
        return avx2_rounds(rounds);
    }
    if (width == 8 && __builtin_cpu_supports("avx512f")) {
        return avx512_rounds(rounds);
    }
#endif
    (void)width;
    (void)rounds;
    return 0;
}
