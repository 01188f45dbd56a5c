// vandrel: polynomials with complex coefficients over a real interval.
//
// As for complexe, no floating-point arithmetic is defined here: results are
// fixed bit for bit by the library, whatever flags a consumer compiles with.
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

// A polynomial c0 + c1·x + … + c_deg·x^deg of fixed degree deg ≥ -1, with
// the interval [a, b] over which integral() integrates it. It owns an array
// of exactly deg + 1 coefficients, or no storage at all after default
// construction or a move; whole-polynomial operations read a polynomial
// without storage as the zero polynomial of degree 0.
//
// Results keep their full degree (zero leading coefficients stay) and take
// the bounds of the left operand, except conjuge(), whose bounds are 0 and 1.
// Any member that allocates throws std::bad_alloc when memory runs out, and
// std::bad_array_new_length (a std::bad_alloc) for a degree below -1 or one
// that an int cannot hold; the operands are then left unchanged.
class polynome {
  public:
    // Builds degree 0, bounds 0 and 1, without storage; allocates nothing.
    polynome() : deg(0), a(0), b(1), coefs(nullptr) {}
    // Builds degree `degree`, bounds 0 and 1, all coefficients 0 + 0i;
    // throws std::bad_array_new_length for a degree below -1.
    explicit polynome(int degree) : polynome(degree, 0, 1) {}
    // Builds degree `degree`, bounds binf and bsup, all coefficients 0 + 0i;
    // throws std::bad_array_new_length for a degree below -1.
    polynome(int degree, double binf, double bsup)
        : deg(degree), a(binf), b(bsup), coefs(new complexe[coefficient_count(degree)]) {}
    // Builds a deep copy of x (without storage when x has none); throws
    // std::bad_alloc.
    polynome(const polynome& x)
        : deg(x.deg), a(x.a), b(x.b), coefs(x.coefs ? copy_coefs(x) : nullptr) {}
    // Takes x's storage, degree and bounds; leaves x without storage, degree
    // 0, bounds 0 and 1. Never throws.
    polynome(polynome&& x) noexcept
        : deg(std::exchange(x.deg, 0)), a(std::exchange(x.a, 0)), b(std::exchange(x.b, 1)),
          coefs(std::exchange(x.coefs, nullptr)) {}
    // Releases the storage, if any.
    ~polynome() { delete[] coefs; }

    // Returns the degree.
    int degre() const { return deg; }
    // Returns the lower bound of the interval of integration.
    double binf() const { return a; }
    // Returns the upper bound of the interval of integration.
    double bsup() const { return b; }

    // Returns a copy of coefficient i; throws std::out_of_range when i is
    // outside 0 to deg or the polynomial has no storage.
    complexe get(int i) const;
    // Sets coefficient i to x; throws std::out_of_range when i is outside 0
    // to deg or the polynomial has no storage.
    void set(complexe x, int i);
    // Writes "adresse :" and the address of the coefficient storage (null
    // without storage) and an end of line to standard output.
    void adresse() const;

    // Returns the primitive with constant term 0 (degree deg + 1, same
    // bounds); coefficient k + 1 is (1 / (k + 1)) · c_k.
    polynome primitive() const;
    // Returns the derivative (degree deg - 1, same bounds); throws
    // std::bad_alloc for degree -1.
    polynome derivative() const;
    // Returns primitive(b) - primitive(a).
    complexe integral() const;
    // Returns the polynomial of conjugated coefficients, with bounds 0 and 1.
    polynome conjuge() const;

    // Returns the sum (degree the larger of the two, this polynomial's bounds).
    polynome operator+(polynome p) const;
    // Returns this polynomial minus p (degree the larger of the two, this
    // polynomial's bounds).
    polynome operator-(polynome p) const;
    // Returns the product (degree deg + p's degree, this polynomial's
    // bounds). With one operand of degree -1 writes "convertion pas
    // possible" to standard output; throws std::bad_alloc when both have
    // degree -1.
    polynome operator*(polynome p) const;
    // Returns the quotient of long division by p, with this polynomial's
    // bounds (degree 0 when this degree is below p's effective degree);
    // throws std::domain_error when every coefficient of p is 0 + 0i.
    polynome operator/(polynome p) const;
    // Returns the scalar product: the integral over [a, b] of this times the
    // conjugate of p. Throws std::bad_alloc when both have degree -1.
    complexe operator,(polynome p) const;
    // Returns the value at x, summing c_k · x^k in increasing k.
    complexe operator()(complexe x) const;
    // Returns a copy of coefficient i; throws std::out_of_range when i is
    // outside 0 to deg or the polynomial has no storage.
    complexe operator[](int i) const;
    // Makes this a deep copy of p and returns *this. Strong guarantee: when
    // allocation throws std::bad_alloc, this is left exactly as it was.
    polynome& operator=(const polynome& p);
    // Takes p's storage, degree and bounds, releasing its own; leaves p
    // without storage, degree 0, bounds 0 and 1; returns *this. Never throws.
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
    // Returns the scalar product of this polynomial with itself (the squared
    // norm, as a complexe); throws std::bad_alloc for degree -1.
    complexe norm2() const;
    // Returns true when |norm2()| is strictly below |x.norm2()|.
    bool operator<(polynome x) const;
    // Returns true when |norm2()| is strictly above |x.norm2()|.
    bool operator>(polynome x) const;
    // Returns true when |norm2()| equals |x.norm2()| (false if either is NaN).
    bool operator==(polynome x) const;

    // Sets this to (1 + i) + (2 - i)x + x² and then to a product built from
    // its derivative and primitive; returns 0 when coefficients 0 and 1 are
    // 3 + i and 8 - i by modulus, 1 otherwise.
    int testu_1();
    // Sets this to 1 + 2x; returns 0 when its scalar product with its
    // derivative is 4 by modulus, 1 otherwise.
    int testu_2();
    // Sets this to (1 - i) + 2x; returns 0 when the comparisons with its
    // derivative and with a copy answer as expected, 1 otherwise.
    int testu_3();
    // Runs the three checks on a local polynomial, writes the summary line
    // "Tests unitaires réussis, classe polynome: N/3" to standard output and
    // returns the number of failed checks; leaves this polynomial unchanged.
    int all_testsu() const;

    // Writes "(c_k)x^k" for k from 0 to deg, joined by " + " (nothing for
    // degree -1); returns out.
    friend std::ostream& operator<<(std::ostream& out, const polynome& p);
    // For each k from 0 to deg, writes " coef: k" and an end of line to
    // standard output and reads coefficient k with complexe's extraction;
    // returns in. Throws std::out_of_range, before any prompt, when p has no
    // storage. The stream is not tested: the caller checks in's state.
    friend std::istream& operator>>(std::istream& in, polynome& p);

  private:
    // Returns degree + 1 as an element count; throws
    // std::bad_array_new_length when degree is below -1 or above INT_MAX.
    static std::size_t coefficient_count(long long degree) {
        if (degree < -1 || degree > INT_MAX) {
            throw std::bad_array_new_length();
        }
        return static_cast<std::size_t>(degree + 1);
    }

    // Returns degree as an int after the checks of coefficient_count.
    static int checked_degree(long long degree) {
        coefficient_count(degree);
        return static_cast<int>(degree);
    }

    // Returns a new array holding a copy of x's coefficients.
    static complexe* copy_coefs(const polynome& x) {
        const std::size_t n = coefficient_count(x.deg);
        complexe* fresh = new complexe[n];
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
