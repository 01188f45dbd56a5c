// SPDX-License-Identifier: MIT
// Internal: where the root finder starts, and the annulus that holds every
// zero.
#ifndef VANDREL_SRC_ROOTS_ROOT_START_HPP
#define VANDREL_SRC_ROOTS_ROOT_START_HPP

#include "complexe.hpp"

#include <cstddef>

namespace vandrel::detail {

// Every zero z of the polynomial satisfies inner ≤ |z| ≤ outer; the
// Newton polygon's largest circle has radius 2^largest_log.
struct root_annulus {
    double inner;
    double outer;
    double largest_log;
};

// Writes n starting points for the zeros of c_0 + c_1 x + … + c_n x^n,
// c_0 and c_n not 0, and returns the annulus of Fujiwara's bounds, widened
// a little against the approximate logarithms. The points follow Bini
// ("Numerical computation of polynomial zeros by means of Aberth's method",
// Numerical Algorithms 13, 1996): for each edge from i to j of the upper
// convex hull of the points (k, log2 |c_k|), j - i points spread evenly on
// the circle of radius (|c_i| / |c_j|)^(1/(j - i)), the circles' angles
// offset from one another. Logarithms, powers and angles are the library's
// own, so every bit is the same on every machine.
root_annulus starting_points(const complexe* c, std::size_t n, complexe* z);

} // namespace vandrel::detail

#endif
