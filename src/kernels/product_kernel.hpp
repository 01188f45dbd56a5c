// SPDX-License-Identifier: MIT
// Internal: the inner loops of the polynomial product, one family per
// instruction set (kernel_family.hpp), all with the same roundings.
#ifndef VANDREL_SRC_KERNELS_PRODUCT_KERNEL_HPP
#define VANDREL_SRC_KERNELS_PRODUCT_KERNEL_HPP

#include "complexe.hpp"

#include <cstddef>
#include <memory>

namespace vandrel::detail {

// R's parts around one tile of a product's terms, in `copies` copies (a
// power of two) each shifted one place further than the last: copy s holds
// at t R's part first + t - s, +0 outside R. A window of parts then starts
// on a multiple of `copies` in one of the copies, so that a vector of them
// is one aligned load, where an unaligned one straddles two cache lines
// seven times in eight. The real parts, and for a complex R the imaginary
// parts to_im() doubles after them. Each kernel call has its own, filled
// tile by tile, so that a thread reads copies it wrote, from its own cache.
class shifted_copies {
  public:
    // Room for `length` parts of each of `parts` (1 or 2) arrays. Throws
    // std::bad_alloc.
    shifted_copies(std::size_t copies, std::size_t length, std::size_t parts);
    // Holds R's parts first to first + length - 1 (length at most the
    // room's).
    void fill(const double* R, std::size_t nr, std::ptrdiff_t first, std::size_t length);
    void fill(const complexe* R, std::size_t nr, std::ptrdiff_t first, std::size_t length);
    // Returns where the real parts from i on start in the copy that has i
    // on a multiple of `copies` (first ≤ i, the window within the length).
    const double* window(std::ptrdiff_t i) const {
        const std::size_t shift = shift_of(i);
        return base_ + shift * stride_ + static_cast<std::size_t>(i - first_) + shift;
    }
    // The windows of parts i, i - 1, i - 2, ... in turn, without the
    // arithmetic of window() at each step.
    class descent {
      public:
        descent(const shifted_copies& copies, std::ptrdiff_t i)
            : at_(copies.window(i)), last_(copies.copies_ - 1),
              stride_(static_cast<std::ptrdiff_t>(copies.stride_)),
              back_(-static_cast<std::ptrdiff_t>((copies.copies_ - 1) * copies.stride_ +
                                                 copies.copies_)),
              shift_(copies.shift_of(i)) {}
        // Returns where the current window starts.
        const double* window() const { return at_; }
        // Moves to the window one part lower: into the next copy, or from
        // the last back to the first, a multiple of `copies` lower.
        void down() {
            const bool wraps = shift_ == last_;
            at_ += wraps ? back_ : stride_;
            shift_ = wraps ? 0 : shift_ + 1;
        }

      private:
        const double* at_;
        std::size_t last_;
        std::ptrdiff_t stride_;
        std::ptrdiff_t back_;
        std::size_t shift_;
    };

    // Returns the distance from a real part to its imaginary part.
    std::ptrdiff_t to_im() const { return static_cast<std::ptrdiff_t>(copies_ * stride_); }

  private:
    // Returns the copy that holds part i on a multiple of `copies`.
    std::size_t shift_of(std::ptrdiff_t i) const {
        const auto a = static_cast<std::size_t>(i - first_);
        return (copies_ - (a & (copies_ - 1))) & (copies_ - 1);
    }

    // Copies the first `length` of copy 0, which holds the parts, into the
    // shifted ones.
    void shift_copies(std::size_t parts, std::size_t length);

    // Left unset: fill writes every part a window reads.
    std::unique_ptr<double[]> storage_;
    double* base_;
    std::size_t copies_;
    std::size_t stride_;
    std::ptrdiff_t first_ = 0;
};

// The outputs whose blocks take turns over one tile of R's copies (a
// multiple of every kernel's block), and the terms j of each that a tile
// holds: the copies' refills then cost a few per cent of the terms.
constexpr std::size_t tile_outputs = 2048;
constexpr std::size_t tile_terms = 2048;

// For nl, nr ≥ 1 and every coefficient of L and R finite, writes for k from
// k_begin to k_end - 1 (k_end ≤ nl + nr - 1): res[k] = (+0, +0) + L[j] ×
// R[k - j] summed in increasing j over the valid j, with complexe's
// roundings. A kernel may add further terms whose R factor is a zero
// outside R: with finite factors each such term is a signed zero, and
// adding one to a sum that started at +0 changes nothing, since in round to
// nearest such a sum is never -0. Every output is summed by one call, so
// splitting the outputs between threads changes no bit.
struct product_kernel {
    const char* name;
    void (*outputs)(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                    std::size_t nr, std::size_t k_begin, std::size_t k_end);
};

// A kernel family: `general` for any shape, `skinny` for products with an
// operand of at most skinny_size coefficients on either side; the skinny
// kernel reads no zero outside R, and is right, if slower, for every shape.
struct product_kernels {
    product_kernel general;
    product_kernel skinny;
};

// Measured on Zen 5 with both vector families: the skinny kernel is the
// faster through 48 coefficients, the general one's blocks from 64.
constexpr std::size_t skinny_size = 48;

// The product of real coefficients: for nl, nr ≥ 1 and every coefficient
// finite, res[k] = +0 + L[j] · R[k - j] summed in increasing j over the
// valid j, for k from k_begin to k_end - 1: the real part of the complex
// kernels' sum for coefficients of imaginary part +0, since each of its
// terms' imaginary products is then 0·0 = +0. A kernel may add the terms
// of zeros outside R, which change no sum.
struct real_product_kernel {
    const char* name;
    void (*outputs)(double* res, const double* L, std::size_t nl, const double* R, std::size_t nr,
                    std::size_t k_begin, std::size_t k_end);
};

// The portable kernel: sums each output's valid terms only.
void portable_outputs(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                      std::size_t nr, std::size_t k_begin, std::size_t k_end);

// The portable real kernel, as portable_outputs.
void real_portable_outputs(double* res, const double* L, std::size_t nl, const double* R,
                           std::size_t nr, std::size_t k_begin, std::size_t k_end);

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
