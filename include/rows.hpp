// SPDX-License-Identifier: MIT
/// @file
/// vandrel: many polynomials of one degree at once. An array of `count`
/// rows holds one polynomial per row: its `degree + 1` coefficients,
/// constant first, the rows one after another (row r starts at
/// `c + r * (degree + 1)`). Every function reads `complexe` or
/// `std::complex<double>` storage, whose layouts are the same, and writes
/// into arrays the caller provides, which must not overlap the inputs.
///
/// Rules for every function here:
/// - each row's result is bit for bit the single polynomial's (`roots()`,
///   `isolate_roots()`, `from_roots`, `p(x)`, the product), on every thread
///   count: rows are split over the worker threads in chunks
///   (`vandrel::set_max_threads`), each row computed by one thread;
/// - a degree below 0 throws std::invalid_argument, and a count of rows or
///   of values whose size overflows std::size_t throws std::length_error,
///   before anything is read;
/// - the calling thread's `vandrel::cancellation_scope` is asked between
///   chunks; `vandrel::cancelled` then leaves the output partly written.
///
/// @code
/// // The zeros of a million quadratics a + b x + c x², on every core.
/// std::vector<std::complex<double>> c(3 * 1000000);   // a0 b0 c0 a1 b1 c1 ...
/// std::vector<std::complex<double>> zeros(2 * 1000000);
/// vandrel::roots_of_rows(c.data(), 1000000, 2, zeros.data());
/// @endcode
#ifndef VANDREL_ROWS_HPP
#define VANDREL_ROWS_HPP

#include "coefring.hpp"

#include <complex>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace vandrel {

/// The error of one bad row: a std::domain_error whose what() is
/// "vandrel: <function>: row <row>: <reason>".
class VANDREL_EXPORT row_error : public std::domain_error {
  public:
    /// Builds the error; throws std::bad_alloc.
    row_error(const std::string& function, std::size_t row, const std::string& reason);
    /// Returns the index of the bad row, counted from 0.
    std::size_t row() const noexcept { return index; }
    /// Returns what is wrong with the row ("coefficient 2 is not finite").
    const char* reason() const noexcept { return text->c_str(); }

  private:
    std::size_t index;
    std::shared_ptr<const std::string> text; // shared, so copies never throw
};

/// Writes the `degree` zeros of each row into zeros (`count * degree`
/// values, row r's from `zeros + r * degree`): the row's roots(options),
/// then, for a row whose effective degree d is below `degree`, the
/// `degree - d` zeros gone to infinity, each +inf + 0i. Every row is checked
/// first: a NaN or infinite coefficient, or a row of zero coefficients only,
/// throws row_error naming the row (and the coefficient), and nothing is
/// written. A row whose zeros lie beyond the doubles throws row_error too,
/// the output then partly written. Rows of degree up to 64 whose zeros
/// doubles alone prove rounded (the rule for ordinary coefficients)
/// allocate nothing per row: each thread keeps its scratch for the next
/// call.
VANDREL_EXPORT void roots_of_rows(const complexe* c, std::size_t count, int degree, complexe* zeros,
                                  const root_options& options = {});
/// Returns nothing; roots_of_rows on std::complex<double> storage.
VANDREL_EXPORT void roots_of_rows(const std::complex<double>* c, std::size_t count, int degree,
                                  std::complex<double>* zeros, const root_options& options = {});

/// Writes each row's isolate_roots(options) into discs (`count * degree`
/// entries, in the order and with the errors of roots_of_rows); a row's
/// zeros gone to infinity come last as one disc {+inf + 0i, +inf, a cluster
/// of their own, multiplicity `degree - d`, rounded false}, repeated.
VANDREL_EXPORT void isolate_roots_of_rows(const complexe* c, std::size_t count, int degree,
                                          root* discs, const root_options& options = {});
/// Returns nothing; isolate_roots_of_rows on std::complex<double> storage.
VANDREL_EXPORT void isolate_roots_of_rows(const std::complex<double>* c, std::size_t count,
                                          int degree, root* discs,
                                          const root_options& options = {});

/// Writes into c (`count * (n + 1)` values) the coefficients of the product
/// of the factors (x - r) over each row of n roots (`roots + r * n`), as
/// polynome::from_roots gives them. Non-finite roots give the non-finite
/// coefficients from_roots gives. Throws vandrel::degree_error when n
/// exceeds INT_MAX, as from_roots.
VANDREL_EXPORT void from_roots_of_rows(const complexe* roots, std::size_t count, std::size_t n,
                                       complexe* c);
/// Returns nothing; from_roots_of_rows on std::complex<double> storage.
VANDREL_EXPORT void from_roots_of_rows(const std::complex<double>* roots, std::size_t count,
                                       std::size_t n, std::complex<double>* c);

/// Writes each row's value at each of the `points` points x into out
/// (`count * points` values, row r's from `out + r * points`), each value bit
/// for bit the row's p(x[j]); non-finite inputs give what p(x) gives.
VANDREL_EXPORT void evaluate_rows(const complexe* c, std::size_t count, int degree,
                                  const complexe* x, std::size_t points, complexe* out);
/// Returns nothing; evaluate_rows on std::complex<double> storage.
VANDREL_EXPORT void evaluate_rows(const std::complex<double>* c, std::size_t count, int degree,
                                  const std::complex<double>* x, std::size_t points,
                                  std::complex<double>* out);

/// Writes each row's value at its own `points` points (`x + r * points`)
/// into out (`count * points` values), each bit for bit the row's p(x).
VANDREL_EXPORT void evaluate_rows_at_own_points(const complexe* c, std::size_t count, int degree,
                                                const complexe* x, std::size_t points,
                                                complexe* out);
/// Returns nothing; evaluate_rows_at_own_points on std::complex<double>
/// storage.
VANDREL_EXPORT void evaluate_rows_at_own_points(const std::complex<double>* c, std::size_t count,
                                                int degree, const std::complex<double>* x,
                                                std::size_t points, std::complex<double>* out);

/// Writes the value of each of `count` polynomials stored by columns at its
/// own `points` points, numpy's layout for polyval(x, c, tensor=False):
/// coefficient k of polynomial r at `c[k * count + r]`, its point j at
/// `x[j * count + r]` and its value there to `out[j * count + r]`, each bit
/// for bit the polynomial's p(x).
VANDREL_EXPORT void evaluate_columns_at_own_points(const complexe* c, std::size_t count, int degree,
                                                   const complexe* x, std::size_t points,
                                                   complexe* out);
/// Returns nothing; evaluate_columns_at_own_points on std::complex<double>
/// storage.
VANDREL_EXPORT void evaluate_columns_at_own_points(const std::complex<double>* c, std::size_t count,
                                                   int degree, const std::complex<double>* x,
                                                   std::size_t points, std::complex<double>* out);

/// Writes into out (`count` rows of `degree_a + degree_b + 1` values) the
/// product of row r of a (degree degree_a) and row r of b (degree
/// degree_b), each bit for bit the polynome product, non-finite
/// coefficients included. Throws vandrel::degree_error when
/// degree_a + degree_b exceeds INT_MAX.
VANDREL_EXPORT void multiply_rows(const complexe* a, int degree_a, const complexe* b, int degree_b,
                                  std::size_t count, complexe* out);
/// Returns nothing; multiply_rows on std::complex<double> storage.
VANDREL_EXPORT void multiply_rows(const std::complex<double>* a, int degree_a,
                                  const std::complex<double>* b, int degree_b, std::size_t count,
                                  std::complex<double>* out);

} // namespace vandrel

#endif
