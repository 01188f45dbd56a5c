// SPDX-License-Identifier: MIT
// The AVX2 family: four lanes of 256-bit vectors, for x86-64 CPUs with
// AVX2 (without FMA, which the kernels never use).
#include "numeric/fp_guard.hpp"

#include "kernels/kernel_family.hpp"
#include "numeric/parts.hpp"

#ifdef VANDREL_X86_KERNELS

#include <algorithm>
#include <cstddef>

VANDREL_BEGIN_TARGET("avx2")

namespace vandrel::detail {
namespace {

struct avx2_lanes {
    using vec = __m256d;
    static constexpr std::size_t width = 4;
    static vec zero() { return _mm256_setzero_pd(); }
    static vec splat(double x) { return _mm256_set1_pd(x); }
    static vec broadcast(const double* p) { return _mm256_broadcast_sd(p); }
    static vec load(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, vec v) { _mm256_storeu_pd(p, v); }
    static vec add(vec a, vec b) { return _mm256_add_pd(a, b); }
    static vec sub(vec a, vec b) { return _mm256_sub_pd(a, b); }
    static vec mul(vec a, vec b) { return _mm256_mul_pd(a, b); }
    static vec div(vec a, vec b) { return _mm256_div_pd(a, b); }
    static vec sqrt(vec a) { return _mm256_sqrt_pd(a); }
    static vec abs(vec a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
    // a - b in the even lanes, a + b in the odd ones.
    static vec addsub(vec a, vec b) { return _mm256_addsub_pd(a, b); }
    // Each pair of lanes swapped: a complex number's parts.
    static vec swap_pairs(vec x) { return _mm256_permute_pd(x, 0x5); }
    // v where a ≠ b, +0 where a = b.
    static vec zero_where_equal(vec v, vec a, vec b) {
        return _mm256_andnot_pd(_mm256_cmp_pd(a, b, _CMP_EQ_OQ), v);
    }
    // a where c = 0, b elsewhere.
    static vec where_zero(vec c, vec a, vec b) {
        return _mm256_blendv_pd(b, a, _mm256_cmp_pd(c, _mm256_setzero_pd(), _CMP_EQ_OQ));
    }
    // a where x ≤ y, b elsewhere (a NaN compares false).
    static vec where_at_most(vec x, vec y, vec a, vec b) {
        return _mm256_blendv_pd(b, a, _mm256_cmp_pd(x, y, _CMP_LE_OQ));
    }
    static void in_register(vec& v) { asm("" : "+x"(v)); }
};

} // namespace
} // namespace vandrel::detail

#include "kernels/vector_kernels_inl.hpp"

namespace vandrel::detail {

kernel_family avx2_family() {
    return family_over<avx2_lanes, 2>("avx2", "avx2-skinny");
}

} // namespace vandrel::detail

VANDREL_END_TARGET()

#endif
