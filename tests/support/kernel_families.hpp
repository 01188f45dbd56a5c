// SPDX-License-Identifier: MIT
// Every kernel family a test can run here: those this CPU runs, and the
// vector loops instantiated over lanes emulated in scalar code, with the
// widths and blocks of the AVX2 and AVX-512 families, so that their loops
// are proven on every machine and target, AVX-512 ones included.
#ifndef VANDREL_TESTS_SUPPORT_KERNEL_FAMILIES_HPP
#define VANDREL_TESTS_SUPPORT_KERNEL_FAMILIES_HPP

#include "kernels/kernel_family.hpp"

#include <string>
#include <vector>

std::vector<vandrel::detail::kernel_family> families_under_test();

// One line naming the families run and those this CPU cannot run.
std::string families_report();

#endif
