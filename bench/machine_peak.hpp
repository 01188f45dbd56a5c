// SPDX-License-Identifier: MIT
// The machine's non-fused vector peak, the figure the product kernel is
// measured against.
#ifndef VANDREL_BENCH_MACHINE_PEAK_HPP
#define VANDREL_BENCH_MACHINE_PEAK_HPP

#include <cstdint>

// Runs `rounds` rounds of independent AVX2 multiplies and adds, as many of
// each as the kernel issues, and returns the flops done (0 without AVX2).
std::int64_t avx2_multiply_add_flops(std::int64_t rounds);

#endif
