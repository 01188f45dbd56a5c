// Internal: the inner loops of the polynomial product, one per instruction
// set, all with the same roundings, chosen once at run time.
#ifndef VANDREL_SRC_PRODUCT_KERNEL_HPP
#define VANDREL_SRC_PRODUCT_KERNEL_HPP

#include "complexe.hpp"

#include <cstddef>
#include <vector>

namespace vandrel::detail {

// For j from 0 to nl - 1, and inside it l from 0 to nr - 1:
// res[j + l] = res[j + l] + L[j] × R[l], with complexe's roundings. All
// kernels agree bit for bit when L and R are finite; which payload of two
// input NaNs survives is left to the instruction set.
using product_kernel = void (*)(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                                std::size_t nr);

struct named_kernel {
    const char* name;
    product_kernel run;
};

// Every kernel this CPU can run, the portable one first.
std::vector<named_kernel> available_product_kernels();

// Runs the fastest kernel this CPU can run.
void accumulate_products(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                         std::size_t nr);

} // namespace vandrel::detail

#endif
