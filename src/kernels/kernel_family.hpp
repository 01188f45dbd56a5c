// SPDX-License-Identifier: MIT
// Internal: the kernels of one instruction set (the product's general and
// skinny kernels, the batch evaluations, the root finder's sweeps), all with
// the same roundings, and the one dispatch that chooses the family every
// operation uses.
#ifndef VANDREL_SRC_KERNELS_KERNEL_FAMILY_HPP
#define VANDREL_SRC_KERNELS_KERNEL_FAMILY_HPP

#include "kernels/evaluation_kernel.hpp"
#include "kernels/kernels_x86.hpp"
#include "kernels/product_kernel.hpp"
#include "kernels/root_kernel.hpp"

#include <vector>

namespace vandrel::detail {

struct kernel_family {
    const char* name;
    product_kernels product;
    real_product_kernel real_product;
    evaluation_kernel points;
    real_evaluation_kernel real_points;
    column_evaluation_kernel columns;
    root_kernels roots;
};

kernel_family portable_family();
#ifdef VANDREL_X86_KERNELS
// For x86-64 CPUs with AVX2, and with AVX-512F.
kernel_family avx2_family();
kernel_family avx512_family();
#endif

// Every family: with `runs` set, whether this CPU runs it.
struct family_on_this_cpu {
    kernel_family family;
    bool runs;
};
std::vector<family_on_this_cpu> every_family();

// The families this CPU runs, the portable one first.
std::vector<kernel_family> available_families();

// The family in use: the one VANDREL_KERNEL names when this CPU runs it,
// else the best this CPU runs; an unknown name, or one this CPU cannot run,
// gets one line on standard error.
const kernel_family& chosen_family();

} // namespace vandrel::detail

#endif
