// SPDX-License-Identifier: MIT
// Internal: whether the x86-64 vector kernels are built. They are compiled
// with per-function target attributes and chosen at run time, so the
// library itself needs no -m flag.
#ifndef VANDREL_SRC_X86_KERNELS_HPP
#define VANDREL_SRC_X86_KERNELS_HPP

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANDREL_X86_KERNELS 1
#include <immintrin.h>
#endif

#endif
