/// @file
/// vandrel: polynomials with complex coefficients over a real interval.
///
/// As for complexe, no floating-point arithmetic is defined here: results
/// are fixed bit for bit by the library, whatever flags a consumer uses.
#ifndef VANDREL_COEFRING_HPP
#define VANDREL_COEFRING_HPP

#include "complexe.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iosfwd>
#include <iostream>
#include <new>
#include <utility>

namespace vandrel::detail {

// Returns degree + 1 as an element count, formed in 64 bits; throws
// std::bad_array_new_length, before anything is allocated, when degree is
// below -1 or above INT_MAX.
inline std::size_t coefficient_count(long long degree) {
    if (degree < -1 || degree > INT_MAX) {
        throw std::bad_array_new_length();
    }
    return static_cast<std::size_t>(degree + 1);
}

// Returns degree as an int after the checks of coefficient_count.
inline int checked_degree(long long degree) {
    coefficient_count(degree);
    return static_cast<int>(degree);
}

} // namespace vandrel::detail

/// A polynomial c0 + c1·x + … + c_deg·x^deg of fixed degree deg ≥ -1 with
/// complexe coefficients, and the interval [a, b] over which integral()
/// integrates it.
///
/// It owns an array of exactly deg + 1 coefficients, or no storage at all
/// after default construction or a move; whole-polynomial operations read a
/// polynomial without storage as the zero polynomial of degree 0, while
/// coefficient access to it throws std::out_of_range.
///
/// Results keep their full degree (zero leading coefficients stay) and take
/// the bounds of the left operand, except conjuge(), whose bounds are 0 and
/// 1. Only the setters, assignment, reading and the self-checks change the
/// polynomial they are called on, and no member changes its argument. Any
/// member that allocates throws std::bad_alloc when memory runs out, and
/// std::bad_array_new_length (a std::bad_alloc) for a degree below -1 or one
/// that an int cannot hold; nothing is then changed.
class polynome {
  public:
    /// Builds degree 0, bounds 0 and 1, without storage; allocates nothing
    /// and never throws.
    polynome() : deg(0), a(0), b(1), coefs(nullptr) {}
    /// Builds degree `degree`, bounds 0 and 1, all coefficients 0 + 0i;
    /// throws std::bad_array_new_length for a degree below -1, std::bad_alloc
    /// when memory runs out.
    explicit polynome(int degree) : polynome(degree, 0, 1) {}
    /// Builds degree `degree`, bounds binf and bsup, all coefficients 0 + 0i;
    /// throws std::bad_array_new_length for a degree below -1, std::bad_alloc
    /// when memory runs out.
    polynome(int degree, double binf, double bsup)
        : deg(degree), a(binf), b(bsup),
          coefs(new complexe[vandrel::detail::coefficient_count(degree)]) {}
    /// Builds a deep copy of x, without storage when x has none; x is
    /// unchanged. Throws std::bad_alloc.
    polynome(const polynome& x)
        : deg(x.deg), a(x.a), b(x.b), coefs(x.coefs ? copy_coefs(x) : nullptr) {}
    /// Takes x's storage, degree and bounds, and leaves x without storage,
    /// degree 0, bounds 0 and 1. Never throws.
    polynome(polynome&& x) noexcept
        : deg(std::exchange(x.deg, 0)), a(std::exchange(x.a, 0)), b(std::exchange(x.b, 1)),
          coefs(std::exchange(x.coefs, nullptr)) {}
    /// Releases the storage, if any.
    ~polynome() { delete[] coefs; }

    /// Returns the degree; changes nothing and never throws.
    int degre() const { return deg; }
    /// Returns the lower bound of the interval of integration; changes
    /// nothing and never throws.
    double binf() const { return a; }
    /// Returns the upper bound of the interval of integration; changes
    /// nothing and never throws.
    double bsup() const { return b; }

    /// Returns a copy of coefficient i; changes nothing. Throws
    /// std::out_of_range when i is outside 0 to deg or there is no storage.
    complexe get(int i) const;
    /// Sets coefficient i to x and changes nothing else. Throws
    /// std::out_of_range, changing nothing, when i is outside 0 to deg or
    /// there is no storage.
    void set(complexe x, int i);
    /// Writes "adresse :", the address of the coefficient storage (null
    /// without storage) and an end of line to standard output; changes
    /// nothing and never throws.
    void adresse() const;

    /// Returns the primitive with constant term 0, of degree deg + 1 and the
    /// same bounds, coefficient k + 1 being (1 / (k + 1)) · c_k; changes
    /// nothing. Throws std::bad_alloc.
    polynome primitive() const;
    /// Returns the derivative, of degree deg - 1 and the same bounds,
    /// coefficient k - 1 being k · c_k; changes nothing. Throws
    /// std::bad_alloc, also for degree -1.
    polynome derivative() const;
    /// Returns primitive() at b minus primitive() at a; changes nothing.
    /// Throws std::bad_alloc.
    complexe integral() const;
    /// Returns the polynomial of conjugated coefficients (a zero imaginary
    /// part becomes -0), with bounds 0 and 1; changes nothing. Throws
    /// std::bad_alloc.
    polynome conjuge() const;

    /// Returns the sum, of the larger degree and this polynomial's bounds,
    /// the lower operand widened with 0 + 0i; changes neither operand.
    /// Throws std::bad_alloc.
    polynome operator+(polynome p) const;
    /// Returns this polynomial minus p, of the larger degree and this
    /// polynomial's bounds; changes neither operand. Throws std::bad_alloc.
    polynome operator-(polynome p) const;
    /// Returns the product, of degree deg + p's degree and this polynomial's
    /// bounds, each coefficient summed in increasing index of this
    /// polynomial's factor; changes neither operand. With one operand of
    /// degree -1 writes "convertion pas possible" and an end of line to
    /// standard output. Throws std::bad_alloc, also when both operands have
    /// degree -1.
    polynome operator*(polynome p) const;
    /// Returns the quotient of long division by p, with this polynomial's
    /// bounds, of degree 0 when this degree is below p's highest index whose
    /// coefficient is not 0 + 0i; changes neither operand. Throws
    /// std::domain_error when p has no such coefficient, std::bad_alloc.
    polynome operator/(polynome p) const;
    /// Returns the scalar product (this polynomial times p.conjuge(),
    /// integrated over this polynomial's [a, b]); changes neither operand.
    /// With one operand of degree -1 writes "convertion pas possible".
    /// Throws std::bad_alloc, also when both operands have degree -1.
    complexe operator,(polynome p) const;
    /// Returns the value at x, the sum of c_k · x^k in increasing k, each
    /// power x^k formed as x^(k-1) · x from (1, 0); changes nothing and never
    /// throws.
    complexe operator()(complexe x) const;
    /// Returns a copy of coefficient i (not a reference); changes nothing.
    /// Throws std::out_of_range when i is outside 0 to deg or there is no
    /// storage.
    complexe operator[](int i) const;
    /// Makes this polynomial a deep copy of p and returns it; p is
    /// unchanged. Throws std::bad_alloc, leaving this polynomial exactly as
    /// it was.
    polynome& operator=(const polynome& p);
    /// Takes p's storage, degree and bounds, releasing its own, leaves p
    /// without storage, degree 0, bounds 0 and 1, and returns this
    /// polynomial. Never throws.
    polynome& operator=(polynome&& p) noexcept {
        if (this != &p) {
            delete[] coefs;
            deg = std::exchange(p.deg, 0);
            a = std::exchange(p.a, 0);
            b = std::exchange(p.b, 1);
            coefs = std::exchange(p.coefs, nullptr);
        }
        return *this;
    }
    /// Returns the scalar product of this polynomial with itself, the squared
    /// norm, as a complexe; changes nothing. Throws std::bad_alloc, also for
    /// degree -1.
    complexe norm2() const;
    /// Returns true when the modulus of norm2() is strictly below that of
    /// x.norm2(); changes neither operand. Throws std::bad_alloc.
    bool operator<(polynome x) const;
    /// Returns true when the modulus of norm2() is strictly above that of
    /// x.norm2(); changes neither operand. Throws std::bad_alloc.
    bool operator>(polynome x) const;
    /// Returns true when the moduli of norm2() and x.norm2() are equal, false
    /// when either is NaN; changes neither operand. Throws std::bad_alloc.
    bool operator==(polynome x) const;

    /// Sets this polynomial to (1 + i) + (2 - i)x + x², then to a product
    /// built from its derivative and primitive, and returns 0 when
    /// coefficients 0 and 1 equal 3 + i and 8 - i by modulus, 1 otherwise.
    /// Throws std::bad_alloc.
    int testu_1();
    /// Sets this polynomial to 1 + 2x and returns 0 when its scalar product
    /// with its derivative equals 4 by modulus, 1 otherwise. Throws
    /// std::bad_alloc.
    int testu_2();
    /// Sets this polynomial to (1 - i) + 2x and returns 0 when the
    /// comparisons with its derivative and with a copy answer as expected, 1
    /// otherwise. Throws std::bad_alloc.
    int testu_3();
    /// Runs the three checks on a local polynomial, writes
    /// "Tests unitaires réussis, classe polynome: N/3" and an end of line to
    /// standard output, N being the passed checks, and returns the number of
    /// failed checks; this polynomial is unchanged. Throws std::bad_alloc.
    int all_testsu() const;

    /// Writes "(c_k)x^k" for k from 0 to deg, joined by " + " (nothing for
    /// degree -1, "(0+i 0)x^0" without storage), and returns out; p is
    /// unchanged.
    friend std::ostream& operator<<(std::ostream& out, const polynome& p);
    /// For each k from 0 to deg, writes " coef: k" and an end of line to
    /// standard output and reads coefficient k with complexe's extraction,
    /// then returns in; p's degree and bounds are unchanged. Throws
    /// std::out_of_range, before any prompt, when p has no storage. The
    /// stream is not tested between coefficients: the caller checks in's
    /// state afterwards.
    friend std::istream& operator>>(std::istream& in, polynome& p);

  private:
    // Returns a new array holding a copy of x's coefficients.
    static complexe* copy_coefs(const polynome& x) {
        const std::size_t n = vandrel::detail::coefficient_count(x.deg);
        auto* fresh = new complexe[n];
        std::copy(x.coefs, x.coefs + n, fresh);
        return fresh;
    }

    // Returns a copy at degree deg2 (bounds 0 and 1), coefficients above deg
    // being 0 + 0i; for a lower degree writes "convertion pas possible" and
    // keeps coefficients 0 to deg2 only.
    polynome convert(int deg2) const {
        if (deg2 < deg) {
            std::cout << "convertion pas possible" << std::endl;
        }
        polynome res(deg2);
        if (coefs != nullptr) {
            const int last = std::min(deg, deg2);
            std::copy(coefs, coefs + (last + 1), res.coefs);
        }
        return res;
    }

    // Returns the coefficients to read: the storage, or a single 0 + 0i for
    // a polynomial without storage (whose degree is 0).
    const complexe* coefficients() const;
    // Returns coefficient i or throws std::out_of_range naming i and deg.
    complexe& checked(int i) const;
    // Returns the product of degree degt by the full triangle over both
    // operands widened with convert: the definition of the product's
    // roundings, used where the faster loop could differ.
    polynome triangle_product(const polynome& p, int degt) const;
    // Returns the polynomial whose coefficient k is op(this_k, p_k), the
    // lower operand widened with 0 + 0i, at the larger degree.
    template <class Op> polynome termwise(const polynome& p, Op op) const;

    int deg;
    double a;
    double b;
    complexe* coefs;
};

#endif
