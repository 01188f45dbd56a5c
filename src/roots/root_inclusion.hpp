// SPDX-License-Identifier: MIT
// Internal: discs that provably hold the zeros of a polynomial.
#ifndef VANDREL_SRC_ROOTS_ROOT_INCLUSION_HPP
#define VANDREL_SRC_ROOTS_ROOT_INCLUSION_HPP

#include "complexe.hpp"

#include <cstddef>
#include <vector>

namespace vandrel::detail {

// Writes radius[i] for the n pairwise distinct centers z[i] of the zeros of
// c_0 + c_1 x + … + c_n x^n (c_n not 0, n = c.size() - 1): an upper bound of n·|W_i|, where
// W_i = p(z_i) / (c_n · Π_{j≠i} (z_i - z_j)) is the Weierstrass correction.
// The matrix diag(z) - 1·W^T has p / c_n for characteristic polynomial, and
// its column discs of centers z_i - W_i and radii (n - 1)|W_i| lie in those
// of centers z_i and radii n|W_i|; so, by Gerschgorin's theorem, the union
// of these discs holds every zero, and a connected part of it made of k
// discs holds exactly k zeros, counted with multiplicity (Carstensen;
// Bini and Fiorentino, "Design, analysis, and implementation of a
// multiprecision polynomial rootfinder", Numerical Algorithms 23, 2000).
// Larger radii keep both properties, so every rounding is accounted for:
// |p(z_i)| is bounded above through Horner's scheme and its running error
// bound, and each |z_i - z_j| below, in numbers whose exponents are carried
// apart. For coefficients that plain doubles serve, |p(z_i)| comes from the
// compensated Horner scheme and a bound of its error, so that discs stay
// tight where the zeros crowd (a multiple zero); else from Horner's scheme
// in wide numbers. A radius beyond the doubles is +inf. Threaded for
// large n.
void inclusion_radii(const std::vector<complexe>& c, const complexe* z, double* radius);

// Writes cluster[i] for n discs: discs that overlap, directly or through
// others, share a number, the numbers counted from 0 in the order of each
// cluster's first disc. Two discs whose distance cannot be told from the
// sum of their radii count as overlapping, which keeps the counts true.
void number_clusters(const complexe* center, const double* radius, std::size_t n, int* cluster);

} // namespace vandrel::detail

#endif
