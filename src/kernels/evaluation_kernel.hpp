// SPDX-License-Identifier: MIT
// Internal: evaluation of one polynomial at many points, one kernel per
// instruction set, all with the roundings of polynome::operator() at each
// point, chosen once at run time.
#ifndef VANDREL_SRC_KERNELS_EVALUATION_KERNEL_HPP
#define VANDREL_SRC_KERNELS_EVALUATION_KERNEL_HPP

#include "complexe.hpp"

#include <cstddef>

namespace vandrel::detail {

// Returns sum of c[k] · x^k for k from 0 to nc - 1, in increasing k, from
// (+0, +0), each power x^k formed as x^(k-1) × x from (1, 0): the roundings
// of polynome::operator().
complexe evaluate_one(const complexe* c, std::size_t nc, const complexe& x);

// Writes out[i] = evaluate_one(c, nc, x[i]) for i from 0 to n - 1, bit for
// bit; several points' power chains run side by side.
using evaluation_kernel = void (*)(const complexe* c, std::size_t nc, const complexe* x,
                                   std::size_t n, complexe* out);

// The same for real coefficients at real points: sum of c[k] · x^k from
// +0, x^k formed as x^(k-1) · x from 1, the real part of the complex
// kernels' value for parts of imaginary part +0.
using real_evaluation_kernel = void (*)(const double* c, std::size_t nc, const double* x,
                                        std::size_t n, double* out);

// The portable real kernel, the vector families' loop on one lane.
void evaluate_real_portable(const double* c, std::size_t nc, const double* x, std::size_t n,
                            double* out);

// Runs the chosen family's real kernel over the points, as evaluate_points.
void evaluate_real_points(const double* c, std::size_t nc, const double* x, std::size_t n,
                          double* out);

// Writes out[j · stride + q] = evaluate_one(c_q, nc, x[j · stride + q])
// for the m polynomials q < m stored by columns, coefficient k of
// polynomial q at c[k · stride + q], each at its n points j < n, bit for
// bit: several polynomials side by side, one per lane.
using column_evaluation_kernel = void (*)(const complexe* c, std::size_t stride, std::size_t nc,
                                          std::size_t m, const complexe* x, std::size_t n,
                                          complexe* out);

// The portable column kernel, the vector families' loop on one lane.
void evaluate_columns_portable(const complexe* c, std::size_t stride, std::size_t nc, std::size_t m,
                               const complexe* x, std::size_t n, complexe* out);

// Runs the chosen family's column kernel on the calling thread.
void evaluate_columns(const complexe* c, std::size_t stride, std::size_t nc, std::size_t m,
                      const complexe* x, std::size_t n, complexe* out);

// The portable kernel, two points side by side.
void evaluate_portable(const complexe* c, std::size_t nc, const complexe* x, std::size_t n,
                       complexe* out);

// Runs kernel over the points, split into chunks that up to `threads`
// threads take in turn; x and out may be the same array. Throws only what
// the caller's cancellation scope throws, with out then partly written.
void evaluate_points_with(evaluation_kernel kernel, const complexe* c, std::size_t nc,
                          const complexe* x, std::size_t n, complexe* out, int threads);

// Runs the chosen family's evaluation kernel, on the calling
// thread alone below a work threshold, else on up to vandrel::max_threads()
// threads. Throws as evaluate_points_with.
void evaluate_points(const complexe* c, std::size_t nc, const complexe* x, std::size_t n,
                     complexe* out);

} // namespace vandrel::detail

#endif
