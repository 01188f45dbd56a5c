// SPDX-License-Identifier: MIT
// The AVX2 product kernel vandrel shipped before the split layout, kept as
// the reference the current kernel's speed is measured against.
#ifndef VANDREL_BENCH_INTERLEAVED_KERNEL_HPP
#define VANDREL_BENCH_INTERLEAVED_KERNEL_HPP

#include "complexe.hpp"

#include <cstddef>

// Writes the nl + nr - 1 outputs of L × R on the calling thread; false
// without AVX2.
bool interleaved_product(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                         std::size_t nr);

#endif
