// vandrel: a complex number held as two IEEE 754 doubles.
//
// Every result is fixed bit for bit by a documented order of roundings, so
// no arithmetic is defined in this header: it all lives in the library,
// compiled without fused multiply-add, whatever flags a consumer uses.
#ifndef VANDREL_COMPLEXE_HPP
#define VANDREL_COMPLEXE_HPP

#include <iosfwd>

namespace vandrel::detail {
struct parts;
}

// A complex number r + i·i. Every pair of doubles is a valid value: signed
// zeros, infinities and NaN pass through unchanged. Nothing here throws.
class complexe {
  public:
    // Builds 0 + 0i.
    complexe() : r(0), i(0) {}
    // Builds reel + img·i.
    complexe(double reel, double img) : r(reel), i(img) {}
    // Copies both parts of x.
    complexe(const complexe& x) = default;
    // Destroys nothing: the value owns no resource.
    ~complexe() = default;

    // Returns true when the imaginary part equals 0 (-0 counts, NaN does not).
    bool reel_pure() const;
    // Returns true when the real part equals 0 (-0 counts, NaN does not).
    bool img_pure() const;
    // Sets the real part to v; returns a copy of the changed value.
    complexe modify_reel(double v);
    // Sets the imaginary part to v; returns a copy of the changed value.
    complexe modify_img(double v);
    // Returns sqrt(r·r + i·i), unscaled: +inf when a square overflows.
    double module() const;
    // Returns (r, -i); a zero imaginary part becomes -0.
    complexe conjuge() const;
    // Returns the real part.
    double reel() const;
    // Returns the imaginary part.
    double img() const;

    // Returns the sum, part by part.
    complexe operator+(complexe c) const;
    // Returns the difference, part by part.
    complexe operator-(complexe c) const;
    // Returns (r·c.r - i·c.i, r·c.i + i·c.r).
    complexe operator*(complexe c) const;
    // Returns the quotient, dividing by the square of the rounded modulus of
    // c; a zero divisor gives IEEE results (NaN for a finite dividend).
    complexe operator/(complexe c) const;
    // Copies c's parts (nothing is written on self-assignment); returns *this.
    complexe& operator=(const complexe& c);
    // Returns true when this modulus is strictly below c's.
    bool operator<(complexe c) const;
    // Returns true when this modulus is strictly above c's.
    bool operator>(complexe c) const;
    // Returns true when the two moduli are equal (false if either is NaN).
    bool operator==(complexe c) const;
    // Returns !(*this == c): true when the moduli differ or either is NaN.
    bool operator!=(complexe c) const;

    // Sets the value to (20, -10) through chained arithmetic; returns 0 when
    // the result is exact, 1 otherwise.
    int testu_1();
    // Sets the value to (1, 0) through the setters; returns 0 when the
    // predicates answer as expected, 1 otherwise.
    int testu_2();
    // Sets the value to (1, 1); returns 0 when the comparisons by modulus
    // answer as expected, 1 otherwise.
    int testu_3();
    // Runs the three checks on a local value, writes the summary line
    // "Tests unitaires réussis, classe complexe: N/3" to standard output and
    // returns the number of failed checks; leaves this value unchanged.
    int all_testsu() const;

    // Writes the real part, "+i " and the imaginary part, with the stream's
    // formatting (a field width pads the real part only); returns out.
    friend std::ostream& operator<<(std::ostream& out, const complexe& c);
    // Prompts " partie reel:" and " partie img:" on standard output and
    // extracts the two parts from in; returns in. The stream is not tested:
    // a failed extraction leaves what the standard extraction of a double
    // leaves, so the caller checks in's state.
    friend std::istream& operator>>(std::istream& in, complexe& c);
    // Returns (k·c.r, k·c.i).
    friend complexe operator*(double k, const complexe& c);

  private:
    friend struct vandrel::detail::parts;

    double r;
    double i;
};

#endif
