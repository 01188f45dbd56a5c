// SPDX-License-Identifier: MIT
// The AVX2 product kernels. Every lane keeps the scalar roundings of
// complexe's product and sum, without fused multiply-adds.
#include "fp_guard.hpp"

#include "parts.hpp"
#include "product_kernel.hpp"

#ifdef VANDREL_X86_KERNELS

#include <algorithm>

namespace vandrel::detail {
namespace {

// Outputs per block of the general kernel: four per vector, in `vectors`
// pairs of accumulators (real parts, imaginary parts), enough independent
// sums to hide the adder's latency.
constexpr std::size_t vectors = 4;
constexpr std::size_t width = 4 * vectors;

// Adds L[j] × R[k0 - j + i] to output k0 + i's sums for the block's i, lj
// pointing at L[j]'s parts and rr at R[k0 - j]'s real part.
__attribute__((target("avx2"), always_inline)) inline void
add_terms(__m256d* re, __m256d* im, const double* lj, const double* rr, std::ptrdiff_t to_im) {
    const __m256d lr = _mm256_broadcast_sd(lj);
    const __m256d li = _mm256_broadcast_sd(lj + 1);
    for (std::size_t v = 0; v < vectors; ++v) {
        __m256d vr = _mm256_loadu_pd(rr + 4 * v);
        __m256d vi = _mm256_loadu_pd(rr + to_im + 4 * v);
        // Loaded once into a register: folding the load into both
        // multiplies would load it twice, and loads bind first.
        asm("" : "+x"(vr), "+x"(vi));
        re[v] = _mm256_add_pd(re[v], _mm256_sub_pd(_mm256_mul_pd(lr, vr), _mm256_mul_pd(li, vi)));
        im[v] = _mm256_add_pd(im[v], _mm256_add_pd(_mm256_mul_pd(lr, vi), _mm256_mul_pd(li, vr)));
    }
}

// The split layout needs no permute: for each j, L[j]'s parts are broadcast
// and multiplied by the real and imaginary parts of R[k - j] for the block's
// k, real parts lr·rr - li·ri, imaginary parts lr·ri + li·rr. The width - 1
// zeros on each side of R make the terms a block adds for outputs outside
// their j range zero terms.
__attribute__((target("avx2"))) void split_outputs(complexe* res, const complexe* L, std::size_t nl,
                                                   const complexe* /*R*/, std::size_t nr,
                                                   split_operand split, std::size_t k_begin,
                                                   std::size_t k_end) {
    const double* l = parts::data(L);
    const std::ptrdiff_t to_im = split.im - split.re;
    for (std::size_t k0 = k_begin; k0 < k_end; k0 += width) {
        const std::size_t j_lo = k0 + 1 > nr ? k0 + 1 - nr : 0;
        const std::size_t j_hi = std::min(k0 + width - 1, nl - 1);
        __m256d re[vectors];
        __m256d im[vectors];
        for (std::size_t v = 0; v < vectors; ++v) {
            re[v] = _mm256_setzero_pd();
            im[v] = _mm256_setzero_pd();
        }
        // R[k0 - j], which may lie in the padding before R, walks down as
        // L[j] walks up; the imaginary parts sit a constant distance after
        // the real ones.
        const double* lj = l + 2 * j_lo;
        const double* const l_end = l + 2 * (j_hi + 1);
        const double* rr =
            split.re + (static_cast<std::ptrdiff_t>(k0) - static_cast<std::ptrdiff_t>(j_lo));
        for (; lj != l_end; lj += 2, --rr) {
            add_terms(re, im, lj, rr, to_im);
        }
        // Back to complexe's layout: (re0, im0, re1, im1), (re2, im2, re3, im3).
        double block[2 * width];
        for (std::size_t v = 0; v < vectors; ++v) {
            const __m256d low = _mm256_unpacklo_pd(re[v], im[v]);
            const __m256d high = _mm256_unpackhi_pd(re[v], im[v]);
            _mm256_storeu_pd(block + 8 * v, _mm256_permute2f128_pd(low, high, 0x20));
            _mm256_storeu_pd(block + 8 * v + 4, _mm256_permute2f128_pd(low, high, 0x31));
        }
        const std::size_t count = std::min(width, k_end - k0);
        double* out = parts::data(res + k0);
        std::copy(block, block + 2 * count, out);
    }
}

// s × v for two coefficients v at once, s's parts broadcast: (sr·vr - si·vi,
// sr·vi + si·vr) lane by lane. With s = L[j] that is complexe's product
// L[j] × v; with v = L[j] it has the same bits, since IEEE products and sums
// are commutative.
__attribute__((target("avx2"))) inline __m256d two_terms(__m256d sr, __m256d si, const double* v) {
    const __m256d x = _mm256_loadu_pd(v);
    return _mm256_addsub_pd(_mm256_mul_pd(sr, x), _mm256_mul_pd(si, _mm256_permute_pd(x, 0x5)));
}

// The short operand S (ns coefficients) is broadcast term by term and the
// long one V read in place, eight outputs at a time: no padding, and no
// term outside an output's range. Outputs k from ns - 1 to nv - 1 have all
// ns terms; the few at either end take the portable kernel. With R short,
// V = L and output k's j-th term is L[k - (ns - 1) + t] × R[ns - 1 - t], t
// rising with j; with L short, V = R and the term is L[t] × R[k - t].
__attribute__((target("avx2"))) void skinny_outputs(complexe* res, const complexe* L,
                                                    std::size_t nl, const complexe* R,
                                                    std::size_t nr, split_operand split,
                                                    std::size_t k_begin, std::size_t k_end) {
    const bool right_short = nr <= nl;
    const complexe* V = right_short ? L : R;
    const complexe* S = right_short ? R : L;
    const std::size_t nv = right_short ? nl : nr;
    const std::size_t ns = right_short ? nr : nl;
    const std::size_t first = std::clamp(ns - 1, k_begin, k_end);
    const std::size_t last = std::clamp(nv, first, k_end);
    portable_outputs(res, L, nl, R, nr, split, k_begin, first);
    constexpr std::size_t block = 8;
    // Term t reads S at s_first + t·s_step and V at k0 + v_offset + t·v_step
    // (in doubles: two per coefficient).
    const std::ptrdiff_t s_step = right_short ? -2 : 2;
    const std::ptrdiff_t v_step = -s_step;
    const double* const s_first = parts::data(S) + (right_short ? 2 * (ns - 1) : 0);
    const std::ptrdiff_t v_offset = right_short ? -static_cast<std::ptrdiff_t>(ns - 1) : 0;
    std::size_t k0 = first;
    for (; k0 + block <= last; k0 += block) {
        __m256d acc[block / 2];
        for (__m256d& a : acc) {
            a = _mm256_setzero_pd();
        }
        const double* v_first = parts::data(V + k0) + 2 * v_offset;
        for (std::size_t t = 0; t < ns; ++t) {
            const auto step = static_cast<std::ptrdiff_t>(t);
            const double* s = s_first + step * s_step;
            const double* v = v_first + step * v_step;
            const __m256d sr = _mm256_broadcast_sd(s);
            const __m256d si = _mm256_broadcast_sd(s + 1);
            for (std::size_t q = 0; q < block / 2; ++q) {
                acc[q] = _mm256_add_pd(acc[q], two_terms(sr, si, v + 4 * q));
            }
        }
        double* out = parts::data(res + k0);
        for (std::size_t q = 0; q < block / 2; ++q) {
            _mm256_storeu_pd(out + 4 * q, acc[q]);
        }
    }
    portable_outputs(res, L, nl, R, nr, split, k0, k_end);
}

} // namespace

product_kernels avx2_product_kernels() {
    return {{"avx2", width - 1, split_outputs}, {"avx2-skinny", 0, skinny_outputs}};
}

} // namespace vandrel::detail

#endif
