// SPDX-License-Identifier: MIT
// The families whose zeros need more than the double phase, for the roots
// benchmarks: Chebyshev's and the Mandelbrot polynomials (their integer
// coefficients exact in MPFR, then rounded once to doubles), squares of
// random Gaussian-integer polynomials, and Mignotte's close pairs.
#ifndef VANDREL_BENCH_HARD_FAMILIES_HPP
#define VANDREL_BENCH_HARD_FAMILIES_HPP

#include "coefring.hpp"

#include <string>
#include <utility>
#include <vector>

// Each family's name and coefficients, constant first.
std::vector<std::pair<std::string, std::vector<complexe>>> hard_families();

#endif
