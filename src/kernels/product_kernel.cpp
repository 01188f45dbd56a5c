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
#include <functional>

namespace vandrel::detail {

// Each output's sum stays in registers: no store-to-load chain between
// neighbouring outputs.
void portable_outputs(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                      std::size_t nr, split_operand /*split*/, std::size_t k_begin,
                      std::size_t k_end) {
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
                           std::size_t nr, const double* /*padded*/, std::size_t k_begin,
                           std::size_t k_end) {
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

// Outputs per task: a multiple of every kernel's block.
constexpr std::size_t task_block = 64;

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
    const std::size_t chunk = task_items(std::min(nl, nr), task_block);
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
    // One split, padded copy of R, shared by every task.
    std::vector<double> parts_of_r;
    split_operand split{nullptr, nullptr};
    if (kernel.padding > 0) {
        const std::size_t stride = nr + 2 * kernel.padding;
        parts_of_r.assign(2 * stride, 0.0);
        double* re = parts_of_r.data() + kernel.padding;
        double* im = re + stride;
        for (std::size_t i = 0; i < nr; ++i) {
            re[i] = parts::re(R[i]);
            im[i] = parts::im(R[i]);
        }
        split = {re, im};
    }
    over_outputs(nl, nr, threads, [&](std::size_t first, std::size_t last) {
        kernel.outputs(res, L, nl, R, nr, split, first, last);
    });
}

void multiply_with(const real_product_kernel& kernel, double* res, const double* L, std::size_t nl,
                   const double* R, std::size_t nr, int threads) {
    // One padded copy of R, shared by every task.
    std::vector<double> padded;
    if (kernel.padding > 0) {
        padded.assign(nr + 2 * kernel.padding, 0.0);
        std::copy(R, R + nr, padded.begin() + static_cast<std::ptrdiff_t>(kernel.padding));
    }
    const double* r = padded.empty() ? nullptr : padded.data() + kernel.padding;
    over_outputs(nl, nr, threads, [&](std::size_t first, std::size_t last) {
        kernel.outputs(res, L, nl, R, nr, r, first, last);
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
