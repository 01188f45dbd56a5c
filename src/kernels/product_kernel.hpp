// SPDX-License-Identifier: MIT
// Internal: the inner loops of the polynomial product, one family per
// instruction set (kernel_family.hpp), all with the same roundings.
#ifndef VANDREL_SRC_KERNELS_PRODUCT_KERNEL_HPP
#define VANDREL_SRC_KERNELS_PRODUCT_KERNEL_HPP

#include "complexe.hpp"

#include <cstddef>

namespace vandrel::detail {

// R's parts in two arrays, re[i] and im[i] for i from -padding to
// nr - 1 + padding, the parts outside R being +0: built once per product
// for the kernels that ask for it.
struct split_operand {
    const double* re;
    const double* im;
};

// For nl, nr ≥ 1 and every coefficient of L and R finite, writes for k from
// k_begin to k_end - 1 (k_end ≤ nl + nr - 1): res[k] = (+0, +0) + L[j] ×
// R[k - j] summed in increasing j over the valid j, with complexe's
// roundings. A kernel with padding reads R from `split` as well, and may add
// further terms whose R factor is one of the zeros around it: with finite
// factors each such term is a signed zero, and adding one to a sum that
// started at +0 changes nothing, since in round to nearest such a sum is
// never -0. Every output is summed by one call, so splitting the outputs
// between threads changes no bit.
struct product_kernel {
    const char* name;
    std::size_t padding;
    void (*outputs)(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                    std::size_t nr, split_operand split, std::size_t k_begin, std::size_t k_end);
};

// A kernel family: `general` for any shape, `skinny` for products with an
// operand of at most skinny_size coefficients on either side; the skinny
// kernel needs no padding, and is right, if slower, for every shape.
struct product_kernels {
    product_kernel general;
    product_kernel skinny;
};

// Measured on Zen 5 with both vector families: the skinny kernel is the
// faster through 48 coefficients, the general one's padded blocks from 64.
constexpr std::size_t skinny_size = 48;

// The product of real coefficients: for nl, nr ≥ 1 and every coefficient
// finite, res[k] = +0 + L[j] · R[k - j] summed in increasing j over the
// valid j, for k from k_begin to k_end - 1: the real part of the complex
// kernels' sum for coefficients of imaginary part +0, since each of its
// terms' imaginary products is then 0·0 = +0. A kernel with padding reads
// R from `padded`, R with `padding` zeros on either side, and may add the
// terms of those zeros, which change no sum.
struct real_product_kernel {
    const char* name;
    std::size_t padding;
    void (*outputs)(double* res, const double* L, std::size_t nl, const double* R, std::size_t nr,
                    const double* padded, std::size_t k_begin, std::size_t k_end);
};

// The portable kernel: sums each output's valid terms only.
void portable_outputs(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                      std::size_t nr, split_operand split, std::size_t k_begin, std::size_t k_end);

// The portable real kernel, as portable_outputs.
void real_portable_outputs(double* res, const double* L, std::size_t nl, const double* R,
                           std::size_t nr, const double* padded, std::size_t k_begin,
                           std::size_t k_end);

// Writes every output of L × R with kernel, the outputs split into chunks
// that up to `threads` threads take in turn. Throws std::bad_alloc.
void multiply_with(const product_kernel& kernel, complexe* res, const complexe* L, std::size_t nl,
                   const complexe* R, std::size_t nr, int threads);

// The same for real coefficients.
void multiply_with(const real_product_kernel& kernel, double* res, const double* L, std::size_t nl,
                   const double* R, std::size_t nr, int threads);

// Runs the chosen family's kernel for the shape, on the calling
// thread alone below a work threshold, else on up to vandrel::max_threads()
// threads. Throws std::bad_alloc.
void multiply_coefficients(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                           std::size_t nr);
void multiply_coefficients(double* res, const double* L, std::size_t nl, const double* R,
                           std::size_t nr);

} // namespace vandrel::detail

#endif
