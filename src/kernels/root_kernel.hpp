// SPDX-License-Identifier: MIT
// Internal: the inner loops of the root finder's sweeps, one family per
// instruction set (kernel_family.hpp), all with the same roundings.
#ifndef VANDREL_SRC_KERNELS_ROOT_KERNEL_HPP
#define VANDREL_SRC_KERNELS_ROOT_KERNEL_HPP

#include "complexe.hpp"
#include "numeric/bounded_evaluation.hpp"

#include <cstddef>

namespace vandrel::detail {

// Horner's scheme with its derivative and the sum of the terms' moduli, for
// the polynomial of coefficients h[0] (the top) to h[n] at each of `count`
// points x[p], of moduli xm[p]: from s = h[0], d = 0 + 0i and a = hm[0],
// for k from 1 to n, d = d·x + s, then s = s·x + h[k] and a = a·|x| +
// hm[k] (hm[k] = |h[k]|), each with complexe's roundings. Writes s, d and a
// at index p of value, slope and size.
using horner_kernel = void (*)(const complexe* h, const double* hm, std::size_t n,
                               const complexe* x, const double* xm, std::size_t count,
                               complexe* value, complexe* slope, double* size);

// For the `count` roots whose indices are at index[0 .. count): sum[p] =
// the sum over j from 0 to n - 1, j ≠ index[p], in increasing j, of
// 1 / (z_i - z_j), each reciprocal (dr·q, -(di·q)) with q = 1/(dr² + di²)
// for d = z_i - z_j, summed from +0 + 0i.
using sum_kernel = void (*)(const complexe* z, std::size_t n, const std::size_t* index,
                            std::size_t count, complexe* sum);

// What the discs of the zeros are proven from, at each of `count` points
// x[p] of moduli at most 1, for h[0] (the top) to h[n] of moduli at most
// 2: value[p] = compensated_with_bound(h, n, x[p]) and slope[p] =
// slope_with_bound(h, n, x[p]) (numeric/bounded_evaluation.hpp), with their roundings.
using bounded_kernel = void (*)(const complexe* h, std::size_t n, const complexe* x,
                                std::size_t count, bounded_value* value, bounded_value* slope);

// The same for `count` pairs of a polynomial and a point: value[p] and
// slope[p] of h[p][0] (the top) to h[p][n] at x[p].
using bounded_pairs_kernel = void (*)(const complexe* const* h, std::size_t n, const complexe* x,
                                      std::size_t count, bounded_value* value,
                                      bounded_value* slope);

// The polishing sweeps' values: value[p] = compensated_horner(h, 1, n + 1,
// x[p]) (error_free.hpp) at each of `count` points x[p], with its roundings.
using compensated_kernel = void (*)(const complexe* h, std::size_t n, const complexe* x,
                                    std::size_t count, complexe* value);

// Sweeps before Aberth's iteration in plain doubles gives up, and the
// relative size of a correction from which an iterate is taken as settled:
// the iteration converges cubically, so the corrected iterate is good to
// beyond the doubles. A smaller one costs a sweep to confirm; 2^-20 left
// more real polynomials unproven.
constexpr int most_plain_sweeps = 60;
constexpr double settled_step = 0x1p-26;

// The highest degree the ordered sweeps take: their storage on the stack.
constexpr std::size_t ordered_degree = 10;

// Aberth's iteration in plain doubles, in Gauss–Seidel order, for `count`
// polynomials of one degree n, 1 ≤ n ≤ ordered_degree: row r's
// coefficients c_0 to c_n at c + r(n + 1), and its n iterates at z + rn,
// updated in place. A sweep takes in turn each iterate x not yet settled:
// p(x) and p'(x) by Horner's scheme from (c_n, 0 + 0i), d = d·x + p before
// p = p·x + c_k, each part's products summed left to right; S = the sum
// over the other iterates as they stand, in increasing j, of (a·q, -(b·q))
// for a + ib = x - z_j and q = 1/(a² + b²), from +0 + 0i; the step w =
// N/(1 - N·S) with N = p/p', each quotient by multiplying with the
// reciprocal of the divisor's squared modulus. x becomes x - w, and is
// settled once |w|₁ ≤ settled_step·|x - w|₁, or without moving when p(x) =
// 0 + 0i. settled[r] = whether every iterate of row r settled within
// most_plain_sweeps sweeps, none leaving the finite doubles; where not, its
// iterates are unspecified.
using ordered_aberth_kernel = void (*)(const complexe* c, std::size_t n, std::size_t count,
                                       complexe* z, bool* settled);

// A sweep of Aberth's iteration in Jacobi order over the `count` iterates
// x = z[index[p]] of the n zeros z of the polynomial of coefficients h[0]
// (the top) to h[n]: p(x) and p'(x) as the Horner kernel's value and
// slope, S as the sums kernel's sum and the step as the ordered sweeps',
// from the iterates as they stand. Writes x - w, or x where p(x) = 0 + 0i,
// to next[p], and to state[p] 0 where that is settled, 1 where it still
// moves, 2 where x - w left the finite doubles.
using jacobi_kernel = void (*)(const complexe* h, std::size_t n, const complexe* z,
                               const std::size_t* index, std::size_t count, complexe* next,
                               unsigned char* state);

struct root_kernels {
    const char* name;
    horner_kernel horner;
    sum_kernel sums;
    bounded_kernel bounded;
    bounded_pairs_kernel bounded_pairs;
    compensated_kernel compensated;
    jacobi_kernel jacobi;
    ordered_aberth_kernel ordered_aberth;
};

root_kernels portable_root_kernels();

} // namespace vandrel::detail

#endif
