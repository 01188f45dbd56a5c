// SPDX-License-Identifier: MIT
/// @file
/// vandrel: a complex number held as two IEEE 754 doubles.
///
/// Every result is fixed bit for bit by a documented order of roundings, so
/// no arithmetic is defined in this header: it all lives in the library,
/// compiled without fused multiply-add, whatever flags a consumer uses.
#ifndef VANDREL_COMPLEXE_HPP
#define VANDREL_COMPLEXE_HPP

#include <complex>
#include <iosfwd>

#if __has_include("vandrel_export.hpp")
#include "vandrel_export.hpp"
#else
// The sources built outside CMake: a static library, nothing to export.
#define VANDREL_EXPORT
#endif

namespace vandrel::detail {
struct parts;
}

/// @cond
class complexe;
// Declared here so that a shared library exports them; documented in
// the class.
VANDREL_EXPORT std::ostream& operator<<(std::ostream& out, const complexe& c);
VANDREL_EXPORT std::istream& operator>>(std::istream& in, complexe& c);
VANDREL_EXPORT complexe operator*(double k, const complexe& c);
VANDREL_EXPORT complexe operator+(double k, const complexe& c);
VANDREL_EXPORT complexe operator-(double k, const complexe& c);
/// @endcond

/// \headerfile complexe.hpp <vandrel/complexe.hpp>
/// A complex number r + i·i held as two doubles.
///
/// Every pair of doubles is a valid value: signed zeros, infinities and NaN
/// pass through unchanged, and each operation rounds to double in the order
/// its comment gives, with no fused multiply-add. Values are ordered and
/// equated by modulus alone. No member throws, and only the setters,
/// assignment, reading and the self-checks change the value they are called
/// on; binary operators never change either operand.
///
/// NaN payloads are not part of the promise: two ways of computing the
/// same value (a batch evaluation and p(x), say) may give NaNs of other
/// payloads, while every other bit is equal; and on i686, whose ABI returns
/// a double on the x87 stack, a signalling NaN comes back quieted from
/// reel(), img(), module() and polynome's binf() and bsup().
class VANDREL_EXPORT complexe {
  public:
    /// Builds 0 + 0i.
    complexe() : r(0), i(0) {}
    /// Builds reel + img·i, keeping both doubles as they are.
    complexe(double reel, double img) : r(reel), i(img) {}
    /// Builds a copy of x.
    complexe(const complexe& x) = default;
    /// Builds c.real() + c.imag()·i, both parts copied exactly. Arithmetic
    /// on std::complex rounds otherwise than complexe's (and differs between
    /// compilers), so convert once and compute here.
    explicit complexe(const std::complex<double>& c);
    /// Destroys nothing: the value owns no resource.
    ~complexe() = default;

    /// Returns true when the imaginary part equals 0 (-0 counts, NaN does
    /// not).
    bool reel_pure() const;
    /// Returns true when the real part equals 0 (-0 counts, NaN does not).
    bool img_pure() const;
    /// Sets the real part to v and returns a copy of the changed value.
    complexe modify_reel(double v);
    /// Sets the imaginary part to v and returns a copy of the changed value.
    complexe modify_img(double v);
    /// Returns sqrt(r·r + i·i), unscaled: +inf when a square overflows, 0
    /// when both underflow.
    double module() const;
    /// Returns (r, -i), so a zero imaginary part becomes -0.
    complexe conjuge() const;
    /// Returns the real part.
    double reel() const;
    /// Returns the imaginary part.
    double img() const;

    /// Returns (r + c.r, i + c.i).
    complexe operator+(complexe c) const;
    /// Returns (r - c.r, i - c.i).
    complexe operator-(complexe c) const;
    /// Returns (r·c.r - i·c.i, r·c.i + i·c.r).
    complexe operator*(complexe c) const;
    /// Returns ((r·c.r + i·c.i) / d, (i·c.r - r·c.i) / d) where d is the
    /// square of the rounded c.module(); a zero d gives IEEE results (NaN
    /// parts for a finite dividend).
    complexe operator/(complexe c) const;
    /// Returns (-r, -i), so a +0 part becomes -0.
    complexe operator-() const;
    /// Returns (r + k, i): k added to the real part alone.
    complexe operator+(double k) const;
    /// Returns (r - k, i).
    complexe operator-(double k) const;
    /// Returns (r·k, i·k), one rounding per part.
    complexe operator*(double k) const;
    /// Returns (r / k, i / k), one rounding per part, so c / 2.0 is exact
    /// unless a part underflows.
    complexe operator/(double k) const;
    /// Makes this value `*this + c`, bit for bit, and returns it.
    complexe& operator+=(complexe c);
    /// Makes this value `*this - c`, bit for bit, and returns it.
    complexe& operator-=(complexe c);
    /// Makes this value `*this * c`, bit for bit, and returns it.
    complexe& operator*=(complexe c);
    /// Makes this value `*this / c`, bit for bit, and returns it.
    complexe& operator/=(complexe c);
    /// Makes this value `*this + k`, bit for bit, and returns it.
    complexe& operator+=(double k);
    /// Makes this value `*this - k`, bit for bit, and returns it.
    complexe& operator-=(double k);
    /// Makes this value `*this * k`, bit for bit, and returns it.
    complexe& operator*=(double k);
    /// Makes this value `*this / k`, bit for bit, and returns it.
    complexe& operator/=(double k);
    /// Returns std::complex<double>(r, i), both parts copied exactly.
    explicit operator std::complex<double>() const;
    /// Copies c's parts into this value (writing nothing on
    /// self-assignment) and returns it.
    complexe& operator=(const complexe& c);
    /// Returns true when module() is strictly below c.module().
    bool operator<(complexe c) const;
    /// Returns true when module() is strictly above c.module().
    bool operator>(complexe c) const;
    /// Returns true when the two moduli are equal, false when either is NaN.
    bool operator==(complexe c) const;
    /// Returns !(*this == c): true when the moduli differ or either is NaN.
    bool operator!=(complexe c) const;

    /// Sets this value to (20, -10) through chained arithmetic and returns 0
    /// when the result is exact, 1 otherwise.
    int testu_1();
    /// Sets this value to (1, 0) through the setters and returns 0 when the
    /// predicates answer as expected, 1 otherwise.
    int testu_2();
    /// Sets this value to (1, 1) and returns 0 when the comparisons by
    /// modulus answer as expected, 1 otherwise.
    int testu_3();
    /// Runs the three checks on a local value, writes
    /// "Tests unitaires réussis, classe complexe: N/3" and an end of line to
    /// standard output, N being the passed checks, and returns the number of
    /// failed checks.
    int all_testsu() const;

    /// Writes the real part, "+i " and the imaginary part with out's
    /// formatting (a field width pads the real part only) and returns out.
    friend std::ostream& operator<<(std::ostream& out, const complexe& c);
    /// Writes " partie reel:" and an end of line to standard output, extracts
    /// the real part from in, then does the same with " partie img:" and the
    /// imaginary part; returns in. The stream is not tested, so the caller
    /// checks in's state: each part holds what the standard extraction of a
    /// double leaves, that is 0 after a failed conversion ("nan", letters),
    /// ±DBL_MAX out of range, and its old value when the stream fails before
    /// a number starts (end of input, or a stream already failed).
    friend std::istream& operator>>(std::istream& in, complexe& c);
    /// Returns (k·c.r, k·c.i).
    friend complexe operator*(double k, const complexe& c);
    /// Returns (k + c.r, c.i).
    friend complexe operator+(double k, const complexe& c);
    /// Returns (k - c.r, -c.i).
    friend complexe operator-(double k, const complexe& c);

  private:
    friend struct vandrel::detail::parts;

    double r;
    double i;
};

/// vandrel's names in a namespace of their own: vandrel::complexe is
/// ::complexe.
namespace vandrel {
using ::complexe;
} // namespace vandrel

#endif
