// SPDX-License-Identifier: MIT
// Internal: whether the x86-64 vector kernels are built, and the pair of
// macros between which a file's functions are compiled for one instruction
// set. The kernels carry per-function target attributes and are chosen at
// run time, so the library itself needs no -m flag.
#ifndef VANDREL_SRC_KERNELS_KERNELS_X86_HPP
#define VANDREL_SRC_KERNELS_KERNELS_X86_HPP

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANDREL_X86_KERNELS 1
#include <immintrin.h>

#define VANDREL_PRAGMA(text) _Pragma(#text)
// Everything from here to VANDREL_END_TARGET is compiled for the
// instruction set named by the string isa ("avx2", "avx512f"), whatever the
// flags.
#if defined(__clang__)
#define VANDREL_BEGIN_TARGET(isa)                                                                  \
    VANDREL_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define VANDREL_END_TARGET() VANDREL_PRAGMA(clang attribute pop)
#else
#define VANDREL_BEGIN_TARGET(isa) VANDREL_PRAGMA(GCC push_options) VANDREL_PRAGMA(GCC target(isa))
#define VANDREL_END_TARGET() VANDREL_PRAGMA(GCC pop_options)
#endif
#endif

#endif
