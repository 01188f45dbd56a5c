// SPDX-License-Identifier: MIT
// The AVX-512 family: eight lanes of 512-bit vectors, for x86-64 CPUs with
// AVX-512F (whose fused multiply-adds the kernels never use).
#include "numeric/fp_guard.hpp"

#include "kernels/kernel_family.hpp"
#include "numeric/parts.hpp"

#ifdef VANDREL_X86_KERNELS

#include <algorithm>
#include <cstddef>

VANDREL_BEGIN_TARGET("avx512f")

namespace vandrel::detail {
namespace {

struct avx512_lanes {
    using vec = __m512d;
    static constexpr std::size_t width = 8;
    static vec zero() { return _mm512_setzero_pd(); }
    static vec splat(double x) { return _mm512_set1_pd(x); }
    static vec broadcast(const double* p) { return _mm512_set1_pd(*p); }
    static vec load(const double* p) { return _mm512_loadu_pd(p); }
    static void store(double* p, vec v) { _mm512_storeu_pd(p, v); }
    static vec add(vec a, vec b) { return _mm512_add_pd(a, b); }
    static vec sub(vec a, vec b) { return _mm512_sub_pd(a, b); }
    static vec mul(vec a, vec b) { return _mm512_mul_pd(a, b); }
    static vec div(vec a, vec b) { return _mm512_div_pd(a, b); }
    // Masked, all lanes: the plain form trips GCC 12's uninitialized warning.
    static vec sqrt(vec a) { return _mm512_maskz_sqrt_pd(0xFF, a); }
    static vec abs(vec a) { return _mm512_abs_pd(a); }
    // a - b in the even lanes, a + b in the odd ones, each lane one IEEE
    // operation: AVX-512 has no addsub but a masked subtraction.
    static vec addsub(vec a, vec b) { return _mm512_mask_sub_pd(_mm512_add_pd(a, b), 0x55, a, b); }
    // Each pair of lanes swapped: a complex number's parts.
    static vec swap_pairs(vec x) { return _mm512_shuffle_pd(x, x, 0x55); }
    // v where a ≠ b, +0 where a = b.
    static vec zero_where_equal(vec v, vec a, vec b) {
        return _mm512_maskz_mov_pd(_mm512_cmp_pd_mask(a, b, _CMP_NEQ_UQ), v);
    }
    // a where c = 0, b elsewhere.
    static vec where_zero(vec c, vec a, vec b) {
        return _mm512_mask_blend_pd(_mm512_cmp_pd_mask(c, _mm512_setzero_pd(), _CMP_EQ_OQ), b, a);
    }
    // a where x ≤ y, b elsewhere (a NaN compares false).
    static vec where_at_most(vec x, vec y, vec a, vec b) {
        return _mm512_mask_blend_pd(_mm512_cmp_pd_mask(x, y, _CMP_LE_OQ), b, a);
    }
    static void in_register(vec& v) { asm("" : "+v"(v)); }
};

} // namespace
} // namespace vandrel::detail

#include "kernels/vector_kernels_inl.hpp"

namespace vandrel::detail {

// Blocks twice as wide as AVX2's: 32 outputs in four pairs of
// accumulators, 16 outputs per skinny block, 32 points in flight.
kernel_family avx512_family() {
    return family_over<avx512_lanes, 4>("avx512", "avx512-skinny");
}

} // namespace vandrel::detail

VANDREL_END_TARGET()

#endif
