// SPDX-License-Identifier: MIT
/// @file
/// vandrel: the matrices and fits of numpy's power-series module, for real
/// (double) and complex (complexe) values: the Vandermonde matrix, the
/// companion matrix, products of linear factors at points, and least-squares
/// fits of polynomials.
///
/// Rules for every function here: arrays are row-major and provided by the
/// caller, and must not overlap; each product and quotient rounds as the
/// comment says; allocation failure throws std::bad_alloc.
///
/// @code
/// // The cubic of least squares through 1000 points.
/// std::vector<double> x(1000), y(1000);       // filled by the caller
/// const std::size_t degrees[] = {0, 1, 2, 3};
/// double c[4];
/// const vandrel::fit_summary s =
///     vandrel::fit_powers(x.data(), 1000, y.data(), 1, nullptr, degrees, 4, -1, c, nullptr);
/// @endcode
#ifndef VANDREL_SERIES_HPP
#define VANDREL_SERIES_HPP

#include "coefring.hpp"

#include <cstddef>
#include <vector>

namespace vandrel {

/// Writes the powers x[i]^0 to x[i]^degree into out[i · (degree + 1)] on,
/// for the n points: each formed as x^(k-1) · x from 1 (complexe's product
/// for complex points), the rows of the Vandermonde matrix.
VANDREL_EXPORT void vandermonde(const double* x, std::size_t n, std::size_t degree, double* out);
/// Returns nothing; vandermonde for complex points.
VANDREL_EXPORT void vandermonde(const complexe* x, std::size_t n, std::size_t degree,
                                complexe* out);

/// Writes into out (rows × p × q) the products a[r][i] · b[r][j] of each
/// row's p values of a (rows × p) and q values of b (rows × q): the rows of
/// the Vandermonde matrix of two variables from those of each.
VANDREL_EXPORT void outer_products(const double* a, std::size_t rows, std::size_t p,
                                   const double* b, std::size_t q, double* out);
/// Returns nothing; outer_products for complex values, complexe's product.
VANDREL_EXPORT void outer_products(const complexe* a, std::size_t rows, std::size_t p,
                                   const complexe* b, std::size_t q, complexe* out);

/// Writes into out (n × n) the companion matrix of c[0] + … + c[n] x^n, n ≥
/// 1, c[n] not 0: 1 just below the diagonal, the last column 0 - c[k] / c[n]
/// (the robust division of long division for complex values), 0 elsewhere;
/// its eigenvalues are the zeros.
VANDREL_EXPORT void companion_matrix(const double* c, std::size_t n, double* out);
/// Returns nothing; companion_matrix for complex coefficients.
VANDREL_EXPORT void companion_matrix(const complexe* c, std::size_t n, complexe* out);

/// Writes into out[j], for each of the `points` points x[j], the product from
/// 1 of x[j] - r[i · root_step + j · point_step] for i from 0 to roots - 1,
/// in increasing i: the value at x[j] of the monic polynomial of those
/// roots. Roots shared by every point take root_step 1 and point_step 0;
/// each point's own, stored root by root, root_step `points` and point_step
/// 1. Runs on up to vandrel::max_threads() threads, the same bits on each.
VANDREL_EXPORT void root_products(const double* x, std::size_t points, const double* r,
                                  std::size_t roots, std::size_t root_step, std::size_t point_step,
                                  double* out);
/// Returns nothing; root_products for complex values, complexe's products.
VANDREL_EXPORT void root_products(const complexe* x, std::size_t points, const complexe* r,
                                  std::size_t roots, std::size_t root_step, std::size_t point_step,
                                  complexe* out);

/// What a least-squares fit found: the rank of the column-scaled design
/// matrix (its singular values above rcond times the largest) and those
/// singular values, largest first (as many as the smaller of the points and
/// the columns).
struct fit_summary {
    /// The numerical rank.
    std::size_t rank;
    /// The singular values of the column-scaled, weighted design matrix.
    std::vector<double> singular_values;
};

/// Fits polynomials of the powers `degrees` (nd distinct degrees, ascending)
/// to the m points x and the k columns of y (m × k) by least squares, as
/// numpy's polyfit poses it: each row weighted by w (nullptr for none), the
/// design matrix's columns scaled to unit norm, the minimum-norm solution in
/// its singular values above rcond times the largest (rcond < 0: m times
/// the machine epsilon). Writes the coefficients of each degree into c (nd ×
/// k), and, when residuals is not nullptr, each column's weighted sum of
/// squared residuals into residuals[0 .. k - 1]. The design matrix is never
/// formed: a Householder QR factorization (Golub and Van Loan, "Matrix
/// Computations", 5.2) runs over blocks of rows as they are made (TSQR:
/// Demmel, Grigori, Hoemmen and Langou, SIAM J. Sci. Comput. 34, 2012), the
/// blocks a fixed split of the points whatever the thread count, and the
/// small triangular factor's singular value decomposition gives the rank
/// and the solution: Eigen's HouseholderQR and JacobiSVD, compiled without
/// vector instructions, so that every target gives the same bits. Throws
/// std::invalid_argument for m = 0, nd = 0 or unsorted degrees.
VANDREL_EXPORT fit_summary fit_powers(const double* x, std::size_t m, const double* y,
                                      std::size_t k, const double* w, const std::size_t* degrees,
                                      std::size_t nd, double rcond, double* c, double* residuals);
/// Returns fit_powers's summary for complex points and values (w real).
VANDREL_EXPORT fit_summary fit_powers(const complexe* x, std::size_t m, const complexe* y,
                                      std::size_t k, const double* w, const std::size_t* degrees,
                                      std::size_t nd, double rcond, complexe* c, double* residuals);

} // namespace vandrel

#endif
