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
// 0 to nl + nr - 2: res[k] = (+0, +0) + L[j] × R[k - j] summed in increasing
// j over the valid j, with complexe's roundings. A kernel may add further
// terms whose R factor is 0 + 0i: with finite factors each is a signed
// zero, and adding one to a sum that started at +0 changes nothing, since
// in round to nearest such a sum is never -0. Throws std::bad_alloc.
using product_kernel = void (*)(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                                std::size_t nr);

struct named_kernel {
    const char* name;
    product_kernel run;
};

// Returns every kernel this CPU can run, the portable one first.
VANDREL_EXPORT std::vector<named_kernel> available_product_kernels();

// Runs the fastest kernel this CPU can run.
VANDREL_EXPORT void multiply_coefficients(complexe* res, const complexe* L, std::size_t nl,
                                          const complexe* R, std::size_t nr);

} // namespace vandrel::detail

#endif
