// SPDX-License-Identifier: MIT
// Internal: the inner loops of the polynomial product, one per instruction
// set, all with the same roundings, chosen once at run time.
#ifndef VANDREL_SRC_PRODUCT_KERNEL_HPP
#define VANDREL_SRC_PRODUCT_KERNEL_HPP

#include "complexe.hpp"

#include <cstddef>
#include <vector>

namespace vandrel::detail {

// For nl, nr ≥ 1 and every coefficient of L and R finite, writes for k from
// k_begin to k_end - 1 (k_end ≤ nl + nr - 1): res[k] = (+0, +0) + L[j] ×
// R[k - j] summed in increasing j over the valid j, with complexe's
// roundings. R holds `padding` coefficients 0 + 0i before R[0] and after
// R[nr - 1]: a kernel may add further terms whose R factor is one of them.
// With finite factors each is a signed zero, and adding one to a sum that
// started at +0 changes nothing, since in round to nearest such a sum is
// never -0. Every output is summed by one call, so splitting the outputs
// between threads changes no bit.
struct product_kernel {
    const char* name;
    std::size_t padding;
    void (*outputs)(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                    std::size_t nr, std::size_t k_begin, std::size_t k_end);
};

// Returns every kernel this CPU can run, the portable one first.
VANDREL_EXPORT std::vector<product_kernel> available_product_kernels();

// Writes every output of L × R with kernel, the outputs split into chunks
// that up to `threads` threads take in turn. Throws std::bad_alloc.
VANDREL_EXPORT void multiply_with(const product_kernel& kernel, complexe* res, const complexe* L,
                                  std::size_t nl, const complexe* R, std::size_t nr, int threads);

// Runs the fastest kernel this CPU can run, on the calling thread alone
// below a work threshold, else on up to vandrel::max_threads() threads.
VANDREL_EXPORT void multiply_coefficients(complexe* res, const complexe* L, std::size_t nl,
                                          const complexe* R, std::size_t nr);

} // namespace vandrel::detail

#endif
