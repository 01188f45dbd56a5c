// SPDX-License-Identifier: MIT
/// @file
/// vandrel: polynomials with complex coefficients over a real interval.
///
/// As for complexe, no floating-point arithmetic is defined here: results
/// are fixed bit for bit by the library, whatever flags a consumer uses.
#ifndef VANDREL_COEFRING_HPP
#define VANDREL_COEFRING_HPP

#include "complexe.hpp"
#include "execution.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vandrel {

/// The error of a degree that no polynomial can have: below -1, or one whose
/// coefficient count an int cannot hold. A std::bad_array_new_length, so that
/// catching that (or std::bad_alloc) still catches it.
class VANDREL_EXPORT degree_error : public std::bad_array_new_length {
  public:
    /// Builds the error with its message; throws std::bad_alloc.
    explicit degree_error(const std::string& message)
        : text(std::make_shared<const std::string>(message)) {}
    /// Returns the message, which names the operation and the degree.
    const char* what() const noexcept override { return text->c_str(); }

  private:
    std::shared_ptr<const std::string> text; // shared, so copies never throw
};

/// A closed disc that provably holds zeros of a polynomial, from
/// polynome::isolate_roots().
struct root {
    /// The disc's center: the zero as polynome::roots() gives it, correctly
    /// rounded when `rounded` says so.
    complexe center;
    /// The disc's radius, every rounding of its computation accounted for.
    double radius;
    /// The disc's cluster: discs that overlap share the number, counted from 0
    /// in the order of the output, and a cluster of k discs holds exactly k
    /// zeros, counted with multiplicity.
    int cluster;
    /// The number of zeros the disc holds, counted with multiplicity: 1 for a
    /// zero isolated in a disc of its own, k for each of the k entries of a
    /// zero of multiplicity k, or of k zeros no disc centred at a double could
    /// tell apart, which then share one cluster.
    int multiplicity;
    /// True when both parts of the center are proven to be those of the zero
    /// rounded to nearest (ties to even), a part below 2^-1075 in modulus
    /// being +0; for k zeros sharing a cluster, true when the disc lies within
    /// the one rounding cell of its center, to which they all round.
    bool rounded;
};

/// How roots() and isolate_roots() search.
struct root_options {
    /// True for the zeros correctly rounded where the precision cap allows;
    /// false for the double-precision phase alone, faster and as accurate as
    /// the conditioning allows, with rounded false for all but the zeros at 0.
    bool refine = true;
    /// The largest working precision of the refinement, in bits (a larger cap
    /// counts as 16384): a zero it stops is returned in a valid disc, with
    /// rounded false, never rounded wrongly. Below 128 only the double
    /// phase's discs round. Each precision iterates until its bits are spent,
    /// so two simple zeros sharing their leading k bits (2^-k of their modulus
    /// apart) are told apart once the precision passes about 2k bits, plus
    /// what the polynomial's conditioning costs: Mignotte's x^64 - 2(10x - 1)^2,
    /// whose two zeros near 0.1 share 106 bits, at 256. Exact multiple zeros
    /// are found exactly at any cap, by a square-free decomposition modulo
    /// primes, while its factors' integers fit in 16,384 bits.
    int precision_cap = 4096;
};

} // namespace vandrel

namespace vandrel::detail {

// Returns degree + 1 as an element count, formed in 64 bits; throws
// degree_error, before anything is allocated, when degree is below -1 or
// above INT_MAX.
inline std::size_t coefficient_count(long long degree) {
    if (degree < -1 || degree > INT_MAX) {
        throw degree_error("polynome: cannot build a polynomial of degree " +
                           std::to_string(degree));
    }
    return static_cast<std::size_t>(degree + 1);
}

// The coefficient storage is raw memory, so that a result whose every
// coefficient is about to be written is not filled first; complexe's
// objects need no destructor and are copied bit for bit. Throws
// std::bad_array_new_length when n coefficients exceed the largest object,
// std::bad_alloc.
inline complexe* allocate_coefficients(std::size_t n) {
    static_assert(std::is_trivially_destructible_v<complexe> &&
                  std::is_trivially_copy_constructible_v<complexe>);
    constexpr auto largest = static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max());
    if (n > largest / sizeof(complexe)) {
        throw std::bad_array_new_length();
    }
    return static_cast<complexe*>(::operator new[](n * sizeof(complexe)));
}

// Returns n coefficients 0 + 0i. Throws as allocate_coefficients.
inline complexe* zeroed_coefficients(std::size_t n) {
    complexe* c = allocate_coefficients(n);
    std::uninitialized_fill_n(c, n, complexe());
    return c;
}

// Releases storage from allocate_coefficients; null is allowed.
inline void release_coefficients(complexe* c) noexcept {
    ::operator delete[](c);
}

// True for an input iterator whose values convert to complexe.
template <class It, class = void> struct is_coefficient_iterator : std::false_type {};
template <class It>
struct is_coefficient_iterator<
    It, std::enable_if_t<
            std::is_base_of_v<std::input_iterator_tag,
                              typename std::iterator_traits<It>::iterator_category> &&
            std::is_convertible_v<typename std::iterator_traits<It>::value_type, complexe>>>
    : std::true_type {};

} // namespace vandrel::detail

/// @cond
class polynome;
// Declared here so that a shared library exports them; documented in
// the class.
VANDREL_EXPORT std::ostream& operator<<(std::ostream& out, const polynome& p);
VANDREL_EXPORT std::istream& operator>>(std::istream& in, polynome& p);
VANDREL_EXPORT polynome operator*(const complexe& k, const polynome& p);
VANDREL_EXPORT polynome operator*(double k, const polynome& p);
VANDREL_EXPORT polynome operator+(const complexe& k, const polynome& p);
VANDREL_EXPORT polynome operator+(double k, const polynome& p);
VANDREL_EXPORT polynome operator-(const complexe& k, const polynome& p);
VANDREL_EXPORT polynome operator-(double k, const polynome& p);
/// @endcond

/// \headerfile coefring.hpp <vandrel/coefring.hpp>
/// A polynomial c0 + c1·x + … + c_deg·x^deg of fixed degree deg ≥ -1 with
/// complexe coefficients, and the interval [a, b] over which integral()
/// integrates it.
///
/// Beware: polynome{3} is the zero polynomial of degree 3, as polynome(3) is;
/// the constant 3 is polynome{complexe(3, 0)}.
///
/// It owns an array of exactly deg + 1 coefficients, or no storage at all after
/// default construction or a move; whole-polynomial operations read a
/// polynomial without storage as the zero polynomial of degree 0, while
/// coefficient access to it throws std::out_of_range.
///
/// Rules that hold for every member, said here once:
///
/// - Results keep their full degree (zero leading coefficients stay) and take
///   the bounds of the left operand, except conjuge(), whose bounds are 0 and 1.
/// - Each floating-point result is rounded in the order its member's comment
///   gives; large products, divisions, batch evaluations and root searches run
///   on vandrel's threads with the same bits (<vandrel/execution.hpp>).
/// - A const member changes nothing, and no member changes its argument; only
///   the setters, assignment, reading and the self-checks change the
///   polynomial they are called on.
/// - A member that allocates throws std::bad_alloc when memory runs out, and
///   vandrel::degree_error (a std::bad_alloc) for a degree below -1 or one
///   that an int cannot hold, before anything is allocated; a long one throws
///   vandrel::cancelled when the calling thread's cancellation_scope asks it to
///   stop. Nothing is then changed. A comment names only the other exceptions,
///   and says when a member never throws.
class VANDREL_EXPORT polynome {
  public:
    /// Builds degree 0, bounds 0 and 1, without storage; never throws.
    polynome() : deg(0), a(0), b(1), coefs(nullptr) {}
    /// Builds degree `degree`, bounds 0 and 1, all coefficients 0 + 0i.
    explicit polynome(int degree) : polynome(degree, 0, 1) {}
    /// Builds degree `degree`, bounds binf and bsup, all coefficients 0 + 0i.
    polynome(int degree, double binf, double bsup)
        : deg(degree), a(binf), b(bsup),
          coefs(vandrel::detail::zeroed_coefficients(vandrel::detail::coefficient_count(degree))) {}
    /// Builds the polynomial of coefficients c in increasing power (c0 first),
    /// of degree c.size() - 1 (-1 for an empty list), and bounds binf and bsup.
    polynome(std::initializer_list<complexe> c, double binf = 0, double bsup = 1)
        : polynome(c.begin(), c.size(), binf, bsup) {}
    /// Builds the polynomial of the coefficients from first to last in
    /// increasing power, as the list constructor does; It is an input
    /// iterator whose values convert to complexe.
    template <class It,
              std::enable_if_t<vandrel::detail::is_coefficient_iterator<It>::value, int> = 0>
    polynome(It first, It last, double binf = 0, double bsup = 1)
        : polynome(std::vector<complexe>(first, last), binf, bsup) {}
    /// Builds a deep copy of x (without storage when x has none).
    polynome(const polynome& x)
        : deg(x.deg), a(x.a), b(x.b), coefs(x.coefs ? copy_coefs(x) : nullptr) {}
    /// Takes x's storage, degree and bounds, and leaves x without storage,
    /// degree 0, bounds 0 and 1.
    polynome(polynome&& x) noexcept
        : deg(std::exchange(x.deg, 0)), a(std::exchange(x.a, 0)), b(std::exchange(x.b, 1)),
          coefs(std::exchange(x.coefs, nullptr)) {}
    /// Releases the storage, if any.
    ~polynome() { vandrel::detail::release_coefficients(coefs); }

    /// Returns the degree; never throws.
    int degre() const { return deg; }
    /// Returns the highest index whose coefficient is not 0 + 0i, -1 for the
    /// zero polynomial (degree -1 and no storage included); never throws.
    int effective_degree() const;
    /// Returns the stored coefficients, c0 first, null without storage; never
    /// throws.
    const complexe* data() const { return coefs; }
    /// Returns the number of stored coefficients, deg + 1, or 0 without
    /// storage; never throws.
    std::size_t size() const {
        return coefs != nullptr ? vandrel::detail::coefficient_count(deg) : 0;
    }
    /// Returns the first stored coefficient, for range-for and standard
    /// algorithms over the size() coefficients; never throws.
    const complexe* begin() const { return coefs; }
    /// Returns the end of the stored coefficients; never throws.
    const complexe* end() const { return coefs + size(); }
    /// Returns a copy of the size() stored coefficients, c0 first.
    std::vector<complexe> coefficients() const;
    /// Returns the lower bound of the interval of integration; never throws.
    double binf() const { return a; }
    /// Returns the upper bound of the interval of integration; never throws.
    double bsup() const { return b; }

    /// Returns a copy of coefficient i. Throws std::out_of_range, naming i and
    /// the degree, when i is outside 0 to deg or there is no storage.
    complexe get(int i) const;
    /// Sets coefficient i to x. Throws std::out_of_range, changing nothing, as
    /// get().
    void set(complexe x, int i);
    /// Writes "adresse :", the address of the coefficient storage (null without
    /// storage) and an end of line to standard output; never throws.
    void adresse() const;

    /// Returns the product of the factors (x - r_k) for the roots r_k taken in
    /// the given order, each factor's constant term being complexe(0, 0) - r_k
    /// and each step the library's product (the factors so far on the left),
    /// with bounds binf and bsup; no roots give the constant 1.
    static polynome from_roots(std::initializer_list<complexe> roots, double binf = 0,
                               double bsup = 1) {
        return from_roots(roots.begin(), roots.size(), binf, bsup);
    }
    /// Returns from_roots of the roots from first to last; It is an input
    /// iterator whose values convert to complexe.
    template <class It,
              std::enable_if_t<vandrel::detail::is_coefficient_iterator<It>::value, int> = 0>
    static polynome from_roots(It first, It last, double binf = 0, double bsup = 1) {
        const std::vector<complexe> roots(first, last);
        return from_roots(roots.data(), roots.size(), binf, bsup);
    }

    /// Returns the primitive with constant term 0, of degree deg + 1 and the
    /// same bounds, coefficient k + 1 being (1 / (k + 1)) · c_k: the rounded
    /// reciprocal, then the product. Throws vandrel::degree_error at degree
    /// INT_MAX.
    polynome primitive() const;
    /// Returns the derivative, of degree deg - 1 and the same bounds,
    /// coefficient k - 1 being k · c_k. Throws vandrel::degree_error for degree
    /// -1.
    polynome derivative() const;
    /// Returns primitive() at b minus primitive() at a.
    complexe integral() const;
    /// Returns the polynomial of conjugated coefficients (a zero imaginary part
    /// becomes -0), with bounds 0 and 1.
    polynome conjuge() const;

    /// Returns the sum, of the larger degree, the lower operand widened with 0
    /// + 0i.
    polynome operator+(polynome p) const;
    /// Returns this polynomial minus p, of the larger degree.
    polynome operator-(polynome p) const;
    /// Returns the product, of degree deg + p's degree, each coefficient summed
    /// from +0 + 0i in increasing index of this polynomial's factor. With one
    /// operand of degree -1 writes "convertion pas possible" and an end of line
    /// to standard output. Throws vandrel::degree_error when both operands have
    /// degree -1 or the degree exceeds INT_MAX.
    polynome operator*(polynome p) const;
    /// Returns divmod(*this, p).first, the quotient of long division by p.
    /// Throws std::domain_error when p has no coefficient other than 0 + 0i.
    polynome operator/(polynome p) const;
    /// Returns divmod(*this, p).second, the remainder of long division by p.
    /// Throws std::domain_error as operator/.
    polynome operator%(polynome p) const;
    /// Returns the quotient and the remainder of the long division of n by d,
    /// in one pass, both with n's bounds. With e the highest index of d whose
    /// coefficient is not 0 + 0i, the quotient has degree n's degree - e (0,
    /// and zero, when that is negative); working on a copy r of n, for k from
    /// the top down, q_k = r[k + e] ÷ d_e, then r[k + j] = r[k + j] - q_k · d_j
    /// for j from 0 to e, ÷ being Smith's division with the Baudin–Smith
    /// refinement, each quotient rounded by a division rather than a reciprocal
    /// (exact when d_e is real or imaginary, exactly 1 for x ÷ x in the usual
    /// cases, no overflow where |d_e|² would). The remainder is r[0 .. e - 1]
    /// at degree e - 1 (n widened with 0 + 0i when n's degree is below e), or
    /// the zero of degree 0 when e is 0. Throws std::domain_error when d has no
    /// such coefficient.
    ///
    /// @code
    /// polynome n{complexe(-1, 0), complexe(0, 0), complexe(1, 0)};  // x² - 1
    /// polynome d{complexe(1, 0), complexe(1, 0)};                   // x + 1
    /// auto [q, r] = polynome::divmod(n, d);  // q = -1 + x, r = 0 (degree 0)
    /// @endcode
    static std::pair<polynome, polynome> divmod(const polynome& n, const polynome& d);
    /// Makes this polynomial `*this + p`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator+=(const polynome& p);
    /// Makes this polynomial `*this - p`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator-=(const polynome& p);
    /// Makes this polynomial `*this * p`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator*=(const polynome& p);
    /// Makes this polynomial `k * *this`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator*=(const complexe& k);
    /// Makes this polynomial `k * *this`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator*=(double k);
    /// Makes this polynomial `*this + k`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator+=(const complexe& k);
    /// Makes this polynomial `*this + k`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator+=(double k);
    /// Makes this polynomial `*this - k`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator-=(const complexe& k);
    /// Makes this polynomial `*this - k`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator-=(double k);
    /// Makes this polynomial `*this / k`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator/=(const complexe& k);
    /// Makes this polynomial `*this / k`, bit for bit, and returns it;
    /// unchanged when it throws.
    polynome& operator/=(double k);
    /// Returns the polynomial of negated coefficients (a +0 part becomes -0).
    polynome operator-() const;
    /// Returns this polynomial with k added to its constant term (c0 + k,
    /// complexe's sum), every other coefficient copied bit for bit; degree -1
    /// or no storage gives the constant 0 + k of degree 0.
    polynome operator+(const complexe& k) const;
    /// Returns this polynomial with k added to the real part of its constant
    /// term alone ((c0.re + k, c0.im)), as operator+(complexe) does otherwise.
    polynome operator+(double k) const;
    /// Returns this polynomial with k subtracted from its constant term (c0 -
    /// k), as operator+ does otherwise.
    polynome operator-(const complexe& k) const;
    /// Returns this polynomial with k subtracted from the real part of its
    /// constant term ((c0.re - k, c0.im)).
    polynome operator-(double k) const;
    /// Returns the polynomial of coefficients c_i ÷ k, ÷ being the robust
    /// division of long division (exact for a real or imaginary k).
    polynome operator/(const complexe& k) const;
    /// Returns the polynomial of coefficients (c_i.re / k, c_i.im / k), one
    /// rounding per part (IEEE's infinities and NaN for k = 0).
    polynome operator/(double k) const;
    /// Returns the n-th power, n ≥ 0, by binary powering from n's highest bit:
    /// `r = *this`, then for each lower bit `r = r · r`, and `r = r · *this`
    /// where the bit is 1, each the library's product; pow(0) is the constant 1
    /// with this polynomial's bounds. Throws std::domain_error for n < 0, and
    /// vandrel::degree_error before any product when deg · n exceeds INT_MAX.
    polynome pow(int n) const;
    /// Returns this polynomial without its leading coefficients whose modulus
    /// is at most tol (those exactly 0 + 0i when tol is 0), never below degree
    /// 0; degree -1 and no storage give the zero of degree 0.
    polynome trimmed(double tol = 0) const;
    /// Returns true when q has the same effective degree and, up to it,
    /// coefficients whose parts are equal by == of doubles (+0 equals -0, NaN
    /// never equals); bounds are not compared. Never throws.
    bool same_coefficients(const polynome& q) const;
    /// Returns true when q has the same degree, the same bounds and the same
    /// coefficients, all bit for bit (a NaN equal to a NaN of the same bits; no
    /// storage reads as 0 + 0i); never throws.
    bool identical(const polynome& q) const;
    /// Returns the scalar product: this polynomial times p.conjuge(),
    /// integrated over this polynomial's [a, b]. With one operand of degree -1
    /// writes "convertion pas possible". Throws vandrel::degree_error when both
    /// operands have degree -1.
    complexe operator,(polynome p) const;
    /// Returns the value at x, the sum from +0 + 0i of c_k · x^k in increasing
    /// k, each power x^k formed as x^(k-1) · x from (1, 0); never throws.
    complexe operator()(complexe x) const;
    /// Returns exactly (*this)(complexe(x, 0)); never throws.
    complexe operator()(double x) const;
    /// Returns the values at every point of x, element i being exactly
    /// (*this)(x[i]); several points are evaluated side by side, and on threads
    /// when many.
    std::vector<complexe> operator()(const std::vector<complexe>& x) const;
    /// Writes out[i] = (*this)(x[i]), bit for bit, for i from 0 to n - 1; x and
    /// out hold n values each and may be the same array. Throws only
    /// vandrel::cancelled, out then partly written.
    void evaluate(const complexe* x, std::size_t n, complexe* out) const;
    /// Returns the value at x in Horner's order: s = c_deg, then s = s · x +
    /// c_k for k from deg - 1 down to 0, each with complexe's product and sum
    /// (0 + 0i for degree -1). numpy's polyval starts from c_deg + x · 0
    /// instead, which can turn a -0 part into +0. Never throws.
    complexe horner(complexe x) const;
    /// Returns the value at x by the compensated Horner scheme: Horner's value
    /// plus its rounding error, evaluated alongside from the exact error of
    /// every product and sum (without a fused multiply-add), as accurate as
    /// Horner's scheme in twice the precision and then rounded, while no part
    /// of a value exceeds 2^996 and no product underflows. Never throws.
    complexe accurate(complexe x) const;
    /// Returns the d zeros, d being the highest index whose coefficient is not
    /// 0 + 0i, repeated by multiplicity and sorted by real part, then imaginary
    /// part (-0 equal to +0): the centers of isolate_roots(). Refined (the
    /// default), each part is the true zero's rounded to nearest, ties to
    /// even, wherever the precision cap allows: the same bits on every
    /// machine because they depend on the coefficients alone. Found by the
    /// Aberth–Ehrlich iteration in doubles from the Newton polygon's circles
    /// (at most 150 Jacobi sweeps and 8 polishing sweeps), then, for the zeros
    /// its discs cannot round, in double-double and MPFR arithmetic at 128
    /// bits and twice as many each time, exact multiple zeros proven by a
    /// square-free decomposition. Zeros at 0 (low coefficients 0 + 0i) come
    /// out exactly 0 + 0i. Throws std::domain_error for the zero polynomial,
    /// degree -1, a NaN or infinite coefficient (naming its index), or zeros
    /// beyond the doubles.
    ///
    /// @code
    /// polynome p = polynome::from_roots({complexe(1, 0), complexe(0, 1), complexe(0, -1)});
    /// std::vector<complexe> z = p.roots();         // exactly (0, -1), (0, 1), (1, 0)
    /// std::vector<complexe> fast = p.roots({false});  // the double phase alone
    /// @endcode
    std::vector<complexe> roots(const vandrel::root_options& options = {}) const;
    /// Returns roots() as discs that provably hold them, in the same order:
    /// each closed disc holds `multiplicity` zeros of the polynomial of the
    /// stored coefficients, every rounding accounted for, and a cluster of k
    /// overlapping discs holds exactly k zeros. Refined, every zero gets a disc
    /// of its own that meets no other, but for exact multiple zeros and zeros
    /// closer than the cap or a double can separate, which share one disc;
    /// unrefined, Gerschgorin discs from the Weierstrass corrections of the
    /// double phase. Throws std::domain_error as roots(), and when a zero's
    /// disc does not fit in the doubles, naming the zero.
    ///
    /// @code
    /// for (const vandrel::root& r : p.isolate_roots()) {
    ///     std::cout << r.center << " within " << r.radius << ", cluster " << r.cluster << '\n';
    /// }
    /// @endcode
    std::vector<vandrel::root> isolate_roots(const vandrel::root_options& options = {}) const;
    /// Returns a copy of coefficient i (not a reference). Throws
    /// std::out_of_range as get().
    complexe operator[](int i) const;
    /// Makes this polynomial a deep copy of p and returns it; unchanged when it
    /// throws.
    polynome& operator=(const polynome& p);
    /// Takes p's storage, degree and bounds, releasing its own, leaves p
    /// without storage, degree 0, bounds 0 and 1, and returns this polynomial.
    polynome& operator=(polynome&& p) noexcept {
        if (this != &p) {
            vandrel::detail::release_coefficients(coefs);
            deg = std::exchange(p.deg, 0);
            a = std::exchange(p.a, 0);
            b = std::exchange(p.b, 1);
            coefs = std::exchange(p.coefs, nullptr);
        }
        return *this;
    }
    /// Returns the scalar product of this polynomial with itself, the squared
    /// norm, as a complexe. Throws vandrel::degree_error for degree -1.
    complexe norm2() const;
    /// Returns true when the modulus of norm2() is strictly below that of
    /// x.norm2().
    bool operator<(polynome x) const;
    /// Returns true when the modulus of norm2() is strictly above that of
    /// x.norm2().
    bool operator>(polynome x) const;
    /// Returns true when the moduli of norm2() and x.norm2() are equal, false
    /// when either is NaN. It compares norms, not coefficients:
    /// polynome{complexe(1, 0)} == polynome{complexe(-1, 0)};
    /// same_coefficients() and identical() compare coefficients.
    bool operator==(polynome x) const;
    /// Returns !(*this == x): true when the norms differ or either is NaN.
    bool operator!=(polynome x) const;

    /// Sets this polynomial to (1 + i) + (2 - i)x + x², then to a product built
    /// from its derivative and primitive, and returns 0 when coefficients 0 and
    /// 1 equal 3 + i and 8 - i by modulus, 1 otherwise.
    int testu_1();
    /// Sets this polynomial to 1 + 2x and returns 0 when its scalar product
    /// with its derivative equals 4 by modulus, 1 otherwise.
    int testu_2();
    /// Sets this polynomial to (1 - i) + 2x and returns 0 when the comparisons
    /// with its derivative and with a copy answer as expected, 1 otherwise.
    int testu_3();
    /// Runs the three checks on a local polynomial, writes "Tests unitaires
    /// réussis, classe polynome: N/3" and an end of line to standard output, N
    /// being the passed checks, and returns the number of failed checks.
    int all_testsu() const;

    /// Writes "(c_k)x^k" for k from 0 to deg, joined by " + " (nothing for
    /// degree -1, "(0+i 0)x^0" without storage), and returns out. The
    /// coefficients follow out's formatting, each index k is written in decimal
    /// whatever out's flags, and out's flags are left as they were.
    friend std::ostream& operator<<(std::ostream& out, const polynome& p);
    /// For each k from 0 to deg, writes " coef: k" and an end of line to
    /// standard output and reads coefficient k with complexe's extraction, then
    /// returns in; p's degree and bounds are unchanged. Throws
    /// std::out_of_range, before any prompt, when p has no storage. The stream
    /// is not tested between coefficients: the caller checks in's state
    /// afterwards.
    friend std::istream& operator>>(std::istream& in, polynome& p);

    /// Returns the polynomial of coefficients k × c_i (complexe's product, k on
    /// the left), of p's degree and bounds.
    friend polynome operator*(const complexe& k, const polynome& p);
    /// Returns the polynomial of coefficients k × c_i (double times complexe),
    /// of p's degree and bounds.
    friend polynome operator*(double k, const polynome& p);
    /// Returns p with k + c0 as its constant term, as p + k does.
    friend polynome operator+(const complexe& k, const polynome& p);
    /// Returns p with (k + c0.re, c0.im) as its constant term.
    friend polynome operator+(double k, const polynome& p);
    /// Returns -p with k - c0 as its constant term: every other coefficient
    /// negated, of p's degree and bounds.
    friend polynome operator-(const complexe& k, const polynome& p);
    /// Returns -p with (k - c0.re, -c0.im) as its constant term.
    friend polynome operator-(double k, const polynome& p);

  private:
    // Builds degree `degree` and bounds binf and bsup with coefficients left
    // unset, for a result whose every coefficient is written next.
    struct unset_coefficients {};
    polynome(int degree, double binf, double bsup, unset_coefficients /*tag*/)
        : deg(degree), a(binf), b(bsup), coefs(vandrel::detail::allocate_coefficients(
                                             vandrel::detail::coefficient_count(degree))) {}
    // Builds the polynomial of the n coefficients at c.
    polynome(const complexe* c, std::size_t n, double binf, double bsup);
    // Builds the polynomial of the coefficients in c.
    polynome(const std::vector<complexe>& c, double binf, double bsup)
        : polynome(c.data(), c.size(), binf, bsup) {}
    // Returns the product of the factors (x - roots[k]), k from 0 to n - 1.
    static polynome from_roots(const complexe* roots, std::size_t n, double binf, double bsup);
    // Returns the number of coefficients to read: deg + 1, or 1 without
    // storage.
    std::size_t count() const { return vandrel::detail::coefficient_count(deg); }

    // Returns a new array holding a copy of x's coefficients.
    static complexe* copy_coefs(const polynome& x) {
        const std::size_t n = vandrel::detail::coefficient_count(x.deg);
        complexe* fresh = vandrel::detail::allocate_coefficients(n);
        std::uninitialized_copy_n(x.coefs, n, fresh);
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
            const std::size_t kept = vandrel::detail::coefficient_count(std::min(deg, deg2));
            std::copy(coefs, coefs + kept, res.coefs);
        }
        return res;
    }

    // Returns the coefficients to read: the storage, or a single 0 + 0i for
    // a polynomial without storage (whose degree is 0).
    const complexe* readable() const;
    // Returns coefficient i or throws std::out_of_range naming i and deg.
    complexe& checked(int i) const;
    // Returns the product of degree degt by the full triangle over both
    // operands widened with convert: the definition of the product's
    // roundings, used where the faster loop could differ.
    polynome triangle_product(const polynome& p, int degt) const;
    // Returns this polynomial at degree deg2 ≥ deg with its own bounds,
    // coefficients above deg being 0 + 0i.
    polynome widened(int deg2) const;
    // Returns the polynomial whose coefficient k is op(this_k, p_k), the
    // lower operand widened with 0 + 0i, at the larger degree.
    template <class Op> polynome termwise(const polynome& p, Op op) const;
    // Returns the polynomial whose coefficient i is op(c_i), of this degree
    // and bounds.
    template <class Op> polynome coefficientwise(Op op) const;
    // Returns the polynomial of constant term constant(c0) and coefficients
    // rest(c_i) above, of this degree and bounds (degree 0 when it has no
    // coefficient, c0 then being 0 + 0i).
    template <class Constant, class Rest>
    polynome with_constant(Constant constant, Rest rest) const;

    int deg;
    double a;
    double b;
    complexe* coefs;
};

/// Returns k * p: the scalar multiple, of p's degree and bounds.
inline polynome operator*(const polynome& p, const complexe& k) {
    return k * p;
}
/// Returns k * p: the scalar multiple, of p's degree and bounds.
inline polynome operator*(const polynome& p, double k) {
    return k * p;
}

/// Returns p.pow(n), the n-th power by binary powering. Throws as
/// polynome::pow.
VANDREL_EXPORT polynome pow(const polynome& p, int n);

/// vandrel's names in a namespace of their own: vandrel::polynome is
/// ::polynome.
namespace vandrel {
using ::polynome;
} // namespace vandrel

#endif
