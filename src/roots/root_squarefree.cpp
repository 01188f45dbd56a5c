// SPDX-License-Identifier: MIT
// The square-free decomposition of a polynomial with Gaussian-integer
// coefficients (the doubles under a common power of two): Musser's
// algorithm ("Multivariate polynomial factorization", JACM 22, 1975) over
// primitive pseudo-remainder sequences (Collins, "Subresultants and reduced
// polynomial remainder sequences", JACM 14, 1967), its integers held
// exactly in MPFR numbers sized to each result; and the test modulo primes
// that settles the common square-free case in word arithmetic.
#include "numeric/fp_guard.hpp"

#include "numeric/elementary.hpp"
#include "numeric/parts.hpp"
#include "roots/root_squarefree.hpp"
#include "threads/cancellation.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace vandrel::detail {
namespace {

// ----- Arithmetic modulo a prime below 2^31.

using word = std::uint64_t;

word power(word a, word e, word p) {
    word r = 1;
    for (a %= p; e > 0; e >>= 1) {
        if ((e & 1) != 0) {
            r = r * a % p;
        }
        a = a * a % p;
    }
    return r;
}

// Miller and Rabin's test with the bases 2, 3, 5 and 7, which decide every
// n below 3,215,031,751.
bool prime(word n) {
    if (n < 2 || n % 2 == 0) {
        return n == 2;
    }
    word d = n - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    for (const word a : {2, 3, 5, 7}) {
        word x = power(a, d, n);
        if (x == 1 || x == n - 1) {
            continue;
        }
        bool composite = true;
        for (int r = 1; r < s && composite; ++r) {
            x = x * x % n;
            composite = x != n - 1;
        }
        if (composite) {
            return false;
        }
    }
    return true;
}

// A prime p ≡ 1 (mod 4) and i, a square root of -1 modulo p.
struct field {
    word p;
    word i;
};

// The three largest primes p ≡ 1 (mod 4) below 2^31 (held without
// allocating: a cache on the heap would look like a leak).
std::array<field, 3> fields() {
    std::array<field, 3> out{};
    std::size_t found = 0;
    for (word p = (word{1} << 31) - 3; found < out.size(); p -= 4) {
        if (!prime(p)) {
            continue;
        }
        // g^((p - 1)/4) for a quadratic non-residue g squares to -1.
        for (word g = 2;; ++g) {
            if (power(g, (p - 1) / 2, p) == p - 1) {
                out[found++] = {p, power(g, (p - 1) / 4, p)};
                break;
            }
        }
    }
    return out;
}

// x = m · 2^e with m a whole number below 2^53, for x finite.
void split_double(double x, std::uint64_t& m, int& e) {
    const std::uint64_t b = bits_of(x);
    const int field_bits = static_cast<int>((b >> 52) & 0x7ff);
    m = b & ((std::uint64_t{1} << 52) - 1);
    if (field_bits != 0) {
        m |= std::uint64_t{1} << 52;
        e = field_bits - 1075;
    } else {
        e = -1074;
    }
}

// The smallest e over the coefficients' parts that are not 0.
int lowest_exponent(const std::vector<complexe>& c) {
    int lowest = std::numeric_limits<int>::max();
    for (const complexe& k : c) {
        for (const double x : {parts::re(k), parts::im(k)}) {
            if (x != 0) {
                std::uint64_t m = 0;
                int e = 0;
                split_double(x, m, e);
                lowest = std::min(lowest, e);
            }
        }
    }
    return lowest;
}

// The image of x · 2^-lowest, a whole number, modulo p.
word residue(double x, int lowest, word p) {
    if (x == 0) {
        return 0;
    }
    std::uint64_t m = 0;
    int e = 0;
    split_double(x, m, e);
    const word r = (m % p) * power(2, static_cast<word>(e - lowest), p) % p;
    return x < 0 ? (p - r) % p : r;
}

std::size_t degree_of(const std::vector<word>& a) {
    std::size_t d = a.size();
    while (d > 0 && a[d - 1] == 0) {
        --d;
    }
    return d; // the number of coefficients up to the leading one
}

// The degree of gcd(a, b) modulo p, by Euclid's algorithm.
std::size_t gcd_degree(std::vector<word> a, std::vector<word> b, word p) {
    a.resize(degree_of(a));
    b.resize(degree_of(b));
    cancellation_counter cancellation;
    while (!b.empty()) {
        const word inverse = power(b.back(), p - 2, p);
        while (a.size() >= b.size()) {
            const word q = a.back() * inverse % p;
            const std::size_t shift = a.size() - b.size();
            for (std::size_t j = 0; j < b.size(); ++j) {
                a[shift + j] = (a[shift + j] + p - q * b[j] % p) % p;
            }
            a.resize(degree_of(a));
            cancellation.add(b.size());
        }
        std::swap(a, b);
    }
    return a.size() - 1;
}

// ----- Exact Gaussian integers in MPFR numbers.

// Thrown when an integer would need more bits than MPFR works with here
// without allocating: the exact path then gives up.
struct beyond_limits {};

// The bits of a whole number: its highest bit's position plus one (1 for 0).
mpfr_prec_t bits(const mp_real& x) {
    return mpfr_zero_p(x.get()) != 0 ? 1 : std::max<mpfr_prec_t>(mpfr_get_exp(x.get()), 1);
}

mp_real integer_of(mpfr_prec_t b) {
    if (b + 2 > largest_precision) {
        throw beyond_limits{};
    }
    return mp_real(std::max<mpfr_prec_t>(b + 2, MPFR_PREC_MIN));
}

// Checks that an operation on whole numbers was exact.
void exact(int ternary) {
    if (ternary != 0) {
        throw beyond_limits{};
    }
}

struct gaussian {
    mp_real re;
    mp_real im;
};

bool zero(const gaussian& a) {
    return mpfr_zero_p(a.re.get()) != 0 && mpfr_zero_p(a.im.get()) != 0;
}

mp_real copy(const mp_real& x) {
    mp_real y = integer_of(bits(x));
    exact(mpfr_set(y.get(), x.get(), MPFR_RNDN));
    return y;
}

gaussian copy(const gaussian& a) {
    return {copy(a.re), copy(a.im)};
}

mp_real sum(const mp_real& a, const mp_real& b, bool minus) {
    mp_real r = integer_of(std::max(bits(a), bits(b)) + 1);
    exact(minus ? mpfr_sub(r.get(), a.get(), b.get(), MPFR_RNDN)
                : mpfr_add(r.get(), a.get(), b.get(), MPFR_RNDN));
    return r;
}

mp_real product(const mp_real& a, const mp_real& b) {
    mp_real r = integer_of(bits(a) + bits(b));
    exact(mpfr_mul(r.get(), a.get(), b.get(), MPFR_RNDN));
    return r;
}

gaussian sum(const gaussian& a, const gaussian& b, bool minus) {
    return {sum(a.re, b.re, minus), sum(a.im, b.im, minus)};
}

gaussian product(const gaussian& a, const gaussian& b) {
    return {sum(product(a.re, b.re), product(a.im, b.im), true),
            sum(product(a.re, b.im), product(a.im, b.re), false)};
}

// a / b, rounded to the nearest whole number when `round`, else exact.
mp_real quotient(const mp_real& a, const mp_real& b, bool round) {
    const mpfr_prec_t b_bits = std::max<mpfr_prec_t>(bits(a) - bits(b) + 2, 2);
    mp_real q = integer_of(b_bits + (round ? 16 : 0));
    const int ternary = mpfr_div(q.get(), a.get(), b.get(), MPFR_RNDN);
    if (round) {
        mpfr_rint(q.get(), q.get(), MPFR_RNDN);
    } else {
        exact(ternary);
    }
    return q;
}

// a / b for Gaussian integers: a·conj(b) / |b|², exactly (b divides a) or
// rounded part by part to the nearest Gaussian integer.
gaussian quotient(const gaussian& a, const gaussian& b, bool round) {
    const mp_real norm = sum(product(b.re, b.re), product(b.im, b.im), false);
    const mp_real re = sum(product(a.re, b.re), product(a.im, b.im), false);
    const mp_real im = sum(product(a.im, b.re), product(a.re, b.im), true);
    return {quotient(re, norm, round), quotient(im, norm, round)};
}

// Euclid's algorithm over the Gaussian integers, a Euclidean domain: each
// remainder's norm is at most half the divisor's.
gaussian gcd(gaussian a, gaussian b) {
    while (!zero(b)) {
        gaussian r = sum(a, product(quotient(a, b, true), b), true);
        a = std::move(b);
        b = std::move(r);
    }
    return a;
}

// ----- Polynomials of them, c_0 first, no leading zero (empty for 0).

using poly = std::vector<gaussian>;

void trim(poly& a) {
    while (!a.empty() && zero(a.back())) {
        a.pop_back();
    }
}

poly derivative(const poly& a) {
    poly d;
    for (std::size_t k = 1; k < a.size(); ++k) {
        mp_real n = integer_of(64);
        mpfr_set_ui(n.get(), static_cast<unsigned long>(k), MPFR_RNDN);
        d.push_back({product(a[k].re, n), product(a[k].im, n)});
    }
    trim(d);
    return d;
}

// a divided by the gcd of its coefficients.
poly primitive(const poly& a) {
    gaussian content = copy(a.back());
    for (const gaussian& c : a) {
        if (!zero(c)) {
            content = gcd(std::move(content), copy(c));
        }
    }
    poly p;
    for (const gaussian& c : a) {
        p.push_back(quotient(c, content, false));
    }
    return p;
}

// lc(b)^(deg a - deg b + 1) a = quotient · b + remainder, deg remainder <
// deg b.
std::pair<poly, poly> pseudo_divide(const poly& a, const poly& b) {
    const std::size_t db = b.size() - 1;
    poly r;
    for (const gaussian& c : a) {
        r.push_back(copy(c));
    }
    poly q;
    if (a.size() < b.size()) {
        return {std::move(q), std::move(r)};
    }
    for (std::size_t k = 0; k + db < a.size(); ++k) {
        q.push_back({integer_of(1), integer_of(1)});
    }
    const gaussian& lc = b.back();
    for (std::size_t k = a.size() - b.size() + 1; k-- > 0;) {
        poll_cancellation();
        const gaussian t = copy(r[k + db]);
        for (gaussian& c : q) {
            c = product(c, lc);
        }
        q[k] = sum(q[k], t, false);
        for (gaussian& c : r) {
            c = product(c, lc);
        }
        for (std::size_t j = 0; j <= db; ++j) {
            r[k + j] = sum(r[k + j], product(t, b[j]), true);
        }
    }
    trim(r);
    return {std::move(q), std::move(r)};
}

// gcd(a, b) up to a constant, primitive, by the primitive pseudo-remainder
// sequence.
poly gcd(const poly& x, const poly& y) {
    poly a = primitive(x);
    poly b = y.empty() ? poly() : primitive(y);
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    while (!b.empty()) {
        poly r = pseudo_divide(a, b).second;
        a = std::move(b);
        b = r.empty() ? std::move(r) : primitive(r);
    }
    return a;
}

// a / b up to a constant, primitive, for b dividing a.
poly exact_quotient(const poly& a, const poly& b) {
    std::pair<poly, poly> d = pseudo_divide(a, b);
    if (!d.second.empty()) {
        throw beyond_limits{}; // cannot happen: b divides a
    }
    trim(d.first);
    return primitive(d.first);
}

// The coefficients as Gaussian integers: each part times 2^-lowest.
poly integers_of(const std::vector<complexe>& c) {
    const int lowest = lowest_exponent(c);
    poly p;
    for (const complexe& k : c) {
        gaussian g{mp_real(53), mp_real(53)};
        mpfr_set_d(g.re.get(), parts::re(k), MPFR_RNDN);
        mpfr_set_d(g.im.get(), parts::im(k), MPFR_RNDN);
        gaussian scaled{integer_of(53 + 2200), integer_of(53 + 2200)};
        mpfr_mul_2si(scaled.re.get(), g.re.get(), -lowest, MPFR_RNDN);
        mpfr_mul_2si(scaled.im.get(), g.im.get(), -lowest, MPFR_RNDN);
        p.push_back(copy(scaled));
    }
    trim(p);
    return p;
}

// q's coefficients as an exact polynomial and rounded to doubles under the
// power of two that brings the largest part near 1.
square_free_factor factor_of(const poly& q, std::size_t multiplicity) {
    square_free_factor f;
    f.multiplicity = multiplicity;
    f.exact.real = true;
    mpfr_exp_t top = std::numeric_limits<mpfr_exp_t>::min();
    for (const gaussian& c : q) {
        for (const mp_real* x : {&c.re, &c.im}) {
            if (mpfr_zero_p(x->get()) == 0) {
                top = std::max(top, mpfr_get_exp(x->get()));
            }
        }
    }
    for (const gaussian& c : q) {
        f.exact.c.emplace_back(std::max(bits(c.re), bits(c.im)) + 2);
        mpfr_set(f.exact.c.back().re.get(), c.re.get(), MPFR_RNDN);
        mpfr_set(f.exact.c.back().im.get(), c.im.get(), MPFR_RNDN);
        f.exact.real = f.exact.real && mpfr_zero_p(c.im.get()) != 0;
        mp_real x(53);
        mpfr_mul_2si(x.get(), c.re.get(), -top, MPFR_RNDN);
        const double re = mpfr_get_d(x.get(), MPFR_RNDN);
        mpfr_mul_2si(x.get(), c.im.get(), -top, MPFR_RNDN);
        f.rounded.emplace_back(re, mpfr_get_d(x.get(), MPFR_RNDN));
    }
    add_moduli(f.exact);
    return f;
}

} // namespace

bool square_free_modulo_primes(const std::vector<complexe>& c) {
    static const std::array<field, 3> primes = fields();
    const int lowest = lowest_exponent(c);
    const std::size_t n = c.size() - 1;
    for (const field& f : primes) {
        std::vector<word> a(n + 1);
        for (std::size_t k = 0; k <= n; ++k) {
            const word re = residue(parts::re(c[k]), lowest, f.p);
            const word im = residue(parts::im(c[k]), lowest, f.p);
            a[k] = (re + im * f.i) % f.p;
        }
        if (a[n] == 0) {
            continue; // p divides c_n's image: the degree would drop
        }
        std::vector<word> slope(n);
        for (std::size_t k = 1; k <= n; ++k) {
            slope[k - 1] = a[k] * (k % f.p) % f.p;
        }
        if (gcd_degree(a, slope, f.p) == 0) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<square_free_factor>> square_free_factors(const std::vector<complexe>& c) {
    try {
        const poly p = primitive(integers_of(c));
        poly g = gcd(p, derivative(p));
        poly w = exact_quotient(p, g);
        std::vector<square_free_factor> factors;
        for (std::size_t k = 1; w.size() > 1; ++k) {
            poly y = gcd(w, g);
            const poly z = exact_quotient(w, y);
            if (z.size() > 1) {
                factors.push_back(factor_of(z, k));
            }
            g = exact_quotient(g, y);
            w = std::move(y);
        }
        return factors;
    } catch (const beyond_limits&) {
        return std::nullopt;
    }
}

} // namespace vandrel::detail
