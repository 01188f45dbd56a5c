// SPDX-License-Identifier: MIT
// The portable product kernels, complex and real, and the split of a
// product's outputs between threads.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "kernels/kernel_family.hpp"
#include "kernels/product_kernel.hpp"
#include "numeric/parts.hpp"
#include "threads/worker_pool.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace vandrel::detail {

// Each output's sum stays in registers: no store-to-load chain between
// neighbouring outputs.
void portable_outputs(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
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

void real_portable_outputs(double* res, const double* L, std::size_t nl, const double* R,
                           std::size_t nr, std::size_t k_begin, std::size_t k_end) {
    for (std::size_t k = k_begin; k < k_end; ++k) {
        const std::size_t j_lo = k + 1 > nr ? k + 1 - nr : 0;
        const std::size_t j_hi = std::min(k, nl - 1);
        double sum = 0;
        for (std::size_t j = j_lo; j <= j_hi; ++j) {
            sum = sum + L[j] * R[k - j];
        }
        res[k] = sum;
    }
}

namespace {

// Doubles in a cache line, on which every copy starts.
constexpr std::size_t line_doubles = 64 / sizeof(double);

// Copies a whole number of 4 KiB pages apart would put the windows that a
// product's steps read from each of them in the same few sets of the L1
// cache, more lines than its ways: each copy starts eight lines further
// into its page than the last, so that eight copies' windows take every
// set once.
constexpr std::size_t page_doubles = 4096 / sizeof(double);
constexpr std::size_t copy_offset = 8 * line_doubles;

} // namespace

shifted_copies::shifted_copies(std::size_t copies, std::size_t length, std::size_t parts)
    : copies_(copies),
      stride_((length + copies + page_doubles - 1) / page_doubles * page_doubles + copy_offset) {
    storage_.reset(new double[parts * copies * stride_ + line_doubles]);
    const auto misplaced =
        reinterpret_cast<std::uintptr_t>(storage_.get()) / sizeof(double) % line_doubles;
    base_ = storage_.get() + (line_doubles - misplaced) % line_doubles;
}

void shifted_copies::fill(const double* R, std::size_t nr, std::ptrdiff_t first,
                          std::size_t length) {
    first_ = first;
    // Copy 0's parts t with first + t within R, and +0 around them.
    const auto n = static_cast<std::ptrdiff_t>(nr);
    const auto end = static_cast<std::ptrdiff_t>(length + copies_);
    const std::ptrdiff_t from = std::clamp<std::ptrdiff_t>(-first, 0, end);
    const std::ptrdiff_t to = std::clamp<std::ptrdiff_t>(n - first, from, end);
    std::fill(base_, base_ + from, 0.0);
    std::copy(R + (first + from), R + (first + to), base_ + from);
    std::fill(base_ + to, base_ + end, 0.0);
    shift_copies(1, length);
}

void shifted_copies::fill(const complexe* R, std::size_t nr, std::ptrdiff_t first,
                          std::size_t length) {
    first_ = first;
    double* re = base_;
    double* im = base_ + to_im();
    for (std::size_t t = 0; t < length + copies_; ++t) {
        const std::ptrdiff_t i = first + static_cast<std::ptrdiff_t>(t);
        const bool inside = i >= 0 && i < static_cast<std::ptrdiff_t>(nr);
        re[t] = inside ? parts::re(R[i]) : 0.0;
        im[t] = inside ? parts::im(R[i]) : 0.0;
    }
    shift_copies(2, length);
}

void shifted_copies::shift_copies(std::size_t parts, std::size_t length) {
    // Copy s's parts before s are never read.
    for (std::size_t p = 0; p < parts; ++p) {
        const double* copy0 = base_ + p * copies_ * stride_;
        for (std::size_t s = 1; s < copies_; ++s) {
            double* copy = base_ + (p * copies_ + s) * stride_;
            std::copy(copy0, copy0 + length + copies_ - s, copy + s);
        }
    }
}

namespace {

// Outputs per task: a multiple of every kernel's block, and at most a
// quarter of a tile's, so that a product asks the caller's cancellation
// scope every few hundred outputs.
constexpr std::size_t task_block = 64;
constexpr std::size_t task_most = tile_outputs / 4;

// Runs outputs(k_begin, k_end) over the nl + nr - 1 outputs, in chunks
// that up to `threads` threads take in turn. A large product goes in
// chunks even on one thread, so that its caller's cancellation scope is
// asked between them.
template <class Outputs>
void over_outputs(std::size_t nl, std::size_t nr, int threads, const Outputs& outputs) {
    const std::size_t count = nl + nr - 1;
    if (threads <= 1 && nl * nr < threaded_terms) {
        outputs(0, count);
        return;
    }
    // Four tasks a thread at least, of as many blocks as that leaves, so
    // that a large product's tasks repay the kernels' copies of R.
    const std::size_t spread = count / (4 * static_cast<std::size_t>(std::max(threads, 1)));
    const std::size_t chunk = std::max(task_items(std::min(nl, nr), task_block),
                                       std::min(task_most, spread / task_block * task_block));
    const auto job = [&](std::size_t t) { outputs(t * chunk, std::min(count, (t + 1) * chunk)); };
    run_tasks((count + chunk - 1) / chunk, threads, std::cref(job));
}

// The threads a product of nl × nr terms may use.
int product_threads(std::size_t nl, std::size_t nr) {
    return nl * nr >= threaded_terms ? vandrel::max_threads() : 1;
}

} // namespace

void multiply_with(const product_kernel& kernel, complexe* res, const complexe* L, std::size_t nl,
                   const complexe* R, std::size_t nr, int threads) {
    over_outputs(nl, nr, threads, [&](std::size_t first, std::size_t last) {
        kernel.outputs(res, L, nl, R, nr, first, last);
    });
}

void multiply_with(const real_product_kernel& kernel, double* res, const double* L, std::size_t nl,
                   const double* R, std::size_t nr, int threads) {
    over_outputs(nl, nr, threads, [&](std::size_t first, std::size_t last) {
        kernel.outputs(res, L, nl, R, nr, first, last);
    });
}

void multiply_coefficients(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                           std::size_t nr) {
    const product_kernels& family = chosen_family().product;
    const bool skinny = std::min(nl, nr) <= skinny_size;
    multiply_with(skinny ? family.skinny : family.general, res, L, nl, R, nr,
                  product_threads(nl, nr));
}

void multiply_coefficients(double* res, const double* L, std::size_t nl, const double* R,
                           std::size_t nr) {
    multiply_with(chosen_family().real_product, res, L, nl, R, nr, product_threads(nl, nr));
}

} // namespace vandrel::detail
