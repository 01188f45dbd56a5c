// SPDX-License-Identifier: MIT
/// @file
/// vandrel: polynomials with real coefficients, computed in real
/// arithmetic: a polynomial is an array of doubles, constant first (`c`
/// with `nc` values, degree `nc - 1`), as numpy holds a real series.
///
/// Rules for every function here:
/// - each result has the bits the complex class `polynome` gives for the
///   same coefficients stored with imaginary parts +0, wherever that result
///   is real: its real parts (a zero the complex class forms as x - 0·y may
///   then be a zero of the other sign; the values here are the real path's);
/// - outputs are arrays the caller provides, which must not overlap the
///   inputs, or vectors returned;
/// - large products and batches of points run on vandrel's threads with the
///   same bits (<vandrel/execution.hpp>), and ask the calling thread's
///   cancellation scope between chunks; allocation failure throws
///   std::bad_alloc.
///
/// @code
/// const double p[] = {-1, 0, 1};                 // x² - 1
/// const double q[] = {2, 1};                     // x + 2
/// double product[4];
/// vandrel::real::multiply(p, 3, q, 2, product);  // -2 - x + 2x² + x³
/// const std::vector<complexe> zeros = vandrel::real::roots(product, 4);
/// @endcode
#ifndef VANDREL_REAL_HPP
#define VANDREL_REAL_HPP

#include "coefring.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace vandrel::real {

/// Writes into out (`na + nb - 1` values) the product of a and b (na, nb ≥
/// 1): out[k] the sum, from +0 and over increasing j, of a[j] · b[k - j].
VANDREL_EXPORT void multiply(const double* a, std::size_t na, const double* b, std::size_t nb,
                             double* out);

/// Writes into out (`max(na, nb)` values) the sum of a and b, the shorter
/// one widened with zeros: out[k] = a[k] + b[k], a missing coefficient +0
/// (so that a -0 alone becomes +0, as in polynome's sum).
VANDREL_EXPORT void add(const double* a, std::size_t na, const double* b, std::size_t nb,
                        double* out);

/// Writes into out (`max(na, nb)` values) a - b, widened as add does.
VANDREL_EXPORT void subtract(const double* a, std::size_t na, const double* b, std::size_t nb,
                             double* out);

/// Writes into out[i] the value of c at the real point x[i], for n points:
/// the sum, from +0 and over increasing k, of c[k] · x^k, each power x^k
/// formed as x^(k-1) · x from 1 (polynome::operator()'s order).
VANDREL_EXPORT void evaluate(const double* c, std::size_t nc, const double* x, std::size_t n,
                             double* out);

/// Writes into out[i] the value of c at the complex point x[i], for n points:
/// exactly polynome's p(x[i]).
VANDREL_EXPORT void evaluate(const double* c, std::size_t nc, const complexe* x, std::size_t n,
                             complexe* out);

/// Returns the quotient and the remainder of the long division of n by d,
/// with polynome::divmod's rule and sizes: d's effective degree e (its
/// highest index not 0), the quotient of degree nn - 1 - e (the zero of
/// degree 0 when nn - 1 < e), the remainder of degree e - 1 (degree 0 when
/// e is 0); each quotient coefficient one correctly rounded division by
/// d[e]. Throws std::domain_error when d has no coefficient but 0.
VANDREL_EXPORT std::pair<std::vector<double>, std::vector<double>>
divmod(const double* n, std::size_t nn, const double* d, std::size_t nd);

/// Writes into out (nc values) s · c[k] for every k: polynome's k · p.
VANDREL_EXPORT void scale(double s, const double* c, std::size_t nc, double* out);

/// Returns the derivative: nc - 1 values k · c[k] (none for nc ≤ 1).
VANDREL_EXPORT std::vector<double> derivative(const double* c, std::size_t nc);

/// Returns the primitive of constant term 0: nc + 1 values, c[k] times the
/// rounded reciprocal of k + 1 at k + 1.
VANDREL_EXPORT std::vector<double> primitive(const double* c, std::size_t nc);

/// Returns the n + 1 coefficients of (x - r[0]) (x - r[1]) … (x - r[n - 1]),
/// the factors multiplied in that order, as polynome::from_roots does.
VANDREL_EXPORT std::vector<double> from_roots(const double* r, std::size_t n);

/// Returns the zeros of c as polynome::roots(options) gives them: each part
/// correctly rounded, the zeros of a real polynomial in conjugate pairs.
/// Throws as polynome::roots.
VANDREL_EXPORT std::vector<complexe> roots(const double* c, std::size_t nc,
                                           const root_options& options = {});

} // namespace vandrel::real

#endif
