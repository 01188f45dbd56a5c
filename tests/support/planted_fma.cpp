// SPDX-License-Identifier: MIT
// One fused multiply-add, on purpose: the object the fused-instruction
// check must reject on every target.
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("fma")))
#endif
double
planted_fused_multiply_add(double a, double b, double c) {
    return std::fma(a, b, c);
}
