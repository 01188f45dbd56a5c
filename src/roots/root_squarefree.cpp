// SPDX-License-Identifier: MIT
// The square-free decomposition of a polynomial with Gaussian-integer
// coefficients (the doubles under a common power of two), by Yun's
// algorithm ("On square-free decomposition algorithms", SYMSAC 1976)
// modulo primes p ≡ 3 (mod 4), where the Gaussian integers modulo p form a
// field, each factor's coefficients then rebuilt by Chinese remaindering
// (Knuth, vol. 2, 4.3.2) until a bound on the coefficients proves the
// decomposition exact; and the test modulo primes p ≡ 1 (mod 4) that
// settles the common square-free case.
#include "numeric/fp_guard.hpp"

#include "numeric/elementary.hpp"
#include "numeric/modular.hpp"
#include "numeric/natural.hpp"
#include "numeric/parts.hpp"
#include "roots/root_squarefree.hpp"
#include "threads/cancellation.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace vandrel::detail {
namespace {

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

// The image of c_0 + … + c_n x^n, each part times 2^-lowest, in the field.
template <class F>
modular_polynomial<F> image(const F& field, const std::vector<complexe>& c, int lowest) {
    modular_polynomial<F> a;
    for (const complexe& k : c) {
        a.push_back(field.of(residue(parts::re(k), lowest, field.modulus()),
                             residue(parts::im(k), lowest, field.modulus())));
    }
    trim<F>(a);
    return a;
}

// Yun's algorithm modulo a prime above a's degree: a = lc(a) · Π q_k^k
// with q_k monic, square-free and pairwise coprime; the result's entry
// k - 1 is q_k, 1 where a has no zero of multiplicity k.
template <class F>
std::vector<modular_polynomial<F>> yun(const F& field, const modular_polynomial<F>& a) {
    std::vector<modular_polynomial<F>> q;
    const modular_polynomial<F> slope = derivative(field, a);
    const modular_polynomial<F> g = gcd(field, a, slope);
    modular_polynomial<F> b = exact_quotient(field, a, g);
    modular_polynomial<F> c = exact_quotient(field, slope, g);
    while (b.size() > 1) {
        poll_cancellation();
        const modular_polynomial<F> e = difference(field, c, derivative(field, b));
        modular_polynomial<F> h = gcd(field, b, e);
        b = exact_quotient(field, b, h);
        c = exact_quotient(field, e, h);
        q.push_back(std::move(h));
    }
    return q;
}

// The bits of |x|, x = m · 2^(e - lowest) a whole number (0 for 0).
std::size_t bits_of_part(double x, int lowest) {
    if (x == 0) {
        return 0;
    }
    std::uint64_t m = 0;
    int e = 0;
    split_double(x, m, e);
    std::size_t b = 0;
    for (; m != 0; m >>= 1) {
        ++b;
    }
    return b + static_cast<std::size_t>(e - lowest);
}

// A Gaussian integer rebuilt by Chinese remaindering: each part's residue
// in [0, M), M the product of the primes so far.
struct remaindered {
    natural re;
    natural im;
};

// x ← the residue modulo M·p that is x modulo M and v modulo p, given
// M^-1 modulo p.
void remainder_step(natural& x, word v, const natural& m, word m_inverse, word p) {
    const word t = (v + p - x.modulo(p)) % p * m_inverse % p;
    x.add_multiple(m, t);
}

// The residue x in [0, M) as the integer of least modulus: x, or x - M.
struct symmetric {
    natural size;
    bool negative;
};

symmetric symmetric_of(const natural& x, const natural& m) {
    if (m < x.doubled()) {
        return {m.minus(x), true};
    }
    return {x, false};
}

// The factors being rebuilt: for each multiplicity k whose factor has a
// zero, B_k = γ q_k, γ the leading coefficient; B_k is in Z[i][x], since a
// primitive factor's leading coefficient divides γ.
struct rebuilt {
    std::vector<std::size_t> multiplicity;
    std::vector<std::vector<remaindered>> factor;
    natural modulus{1};
};

// Each factor's coefficients as the integers of least modulus.
std::vector<std::vector<std::array<symmetric, 2>>> candidates(const rebuilt& r) {
    std::vector<std::vector<std::array<symmetric, 2>>> out;
    for (const std::vector<remaindered>& f : r.factor) {
        out.emplace_back();
        for (const remaindered& c : f) {
            out.back().push_back({symmetric_of(c.re, r.modulus), symmetric_of(c.im, r.modulus)});
        }
    }
    return out;
}

// The bits of a bound on the coefficients of γ Π B_k^k - γ^S f, S the sum
// of the k: the candidates are the decomposition when M exceeds twice it,
// since the difference is 0 modulo every prime taken.
std::size_t bound_bits(const std::vector<std::vector<std::array<symmetric, 2>>>& b,
                       const std::vector<std::size_t>& multiplicity, std::size_t gamma_bits,
                       std::size_t f_bits) {
    // ||B||_1 < (deg + 1) · 2 · 2^(largest part's bits); ||Π B_k^k|| ≤ Π ||B_k||_1^k.
    std::size_t product = 0;
    std::size_t s = 0;
    for (std::size_t k = 0; k < b.size(); ++k) {
        std::size_t largest = 0;
        for (const std::array<symmetric, 2>& c : b[k]) {
            largest = std::max({largest, c[0].size.bits(), c[1].size.bits()});
        }
        std::size_t count_bits = 0;
        for (std::size_t n = b[k].size(); n != 0; n >>= 1) {
            ++count_bits;
        }
        product += multiplicity[k] * (largest + 1 + count_bits);
        s += multiplicity[k];
    }
    return std::max(gamma_bits + product, s * gamma_bits + f_bits) + 2;
}

// B as a factor of multiplicity k: exact, and rounded under the power of
// two that brings its largest part near 1; nothing past MPFR's
// allocation-free precision.
std::optional<square_free_factor> factor_of(const std::vector<std::array<symmetric, 2>>& b,
                                            std::size_t multiplicity) {
    square_free_factor f;
    f.multiplicity = multiplicity;
    f.exact.real = true;
    mpfr_exp_t top = std::numeric_limits<mpfr_exp_t>::min();
    for (const std::array<symmetric, 2>& c : b) {
        const auto bits = static_cast<mpfr_prec_t>(std::max(c[0].size.bits(), c[1].size.bits()));
        if (bits + 2 > largest_precision) {
            return std::nullopt;
        }
        f.exact.c.emplace_back(std::max<mpfr_prec_t>(bits + 2, MPFR_PREC_MIN));
        c[0].size.store(f.exact.c.back().re.get(), c[0].negative);
        c[1].size.store(f.exact.c.back().im.get(), c[1].negative);
        f.exact.real = f.exact.real && c[1].size.zero();
        for (const mp_real* x : {&f.exact.c.back().re, &f.exact.c.back().im}) {
            if (mpfr_zero_p(x->get()) == 0) {
                top = std::max(top, mpfr_get_exp(x->get()));
            }
        }
    }
    mp_real x(53);
    f.exact_in_doubles = true;
    for (const mp_complex& c : f.exact.c) {
        // Exact when the part has at most 53 bits and its scaled value is
        // no subnormal.
        int re_inexact = mpfr_set(x.get(), c.re.get(), MPFR_RNDN);
        mpfr_mul_2si(x.get(), x.get(), -top, MPFR_RNDN);
        const double re = mpfr_get_d(x.get(), MPFR_RNDN);
        re_inexact |= mpfr_cmp_d(x.get(), re);
        int im_inexact = mpfr_set(x.get(), c.im.get(), MPFR_RNDN);
        mpfr_mul_2si(x.get(), x.get(), -top, MPFR_RNDN);
        const double im = mpfr_get_d(x.get(), MPFR_RNDN);
        im_inexact |= mpfr_cmp_d(x.get(), im);
        f.exact_in_doubles = f.exact_in_doubles && re_inexact == 0 && im_inexact == 0 &&
                             (re == 0 || std::fabs(re) >= DBL_MIN) &&
                             (im == 0 || std::fabs(im) >= DBL_MIN);
        f.rounded.emplace_back(re, im);
    }
    add_moduli(f.exact);
    return f;
}

// The degrees of the factors q_1, q_2, ..., and the degree of gcd(a, a'),
// Σ (k - 1) deg q_k, which a prime that divides a resultant raises.
std::size_t multiple_degree(const std::vector<std::size_t>& degrees) {
    std::size_t d = 0;
    for (std::size_t k = 0; k < degrees.size(); ++k) {
        d += k * degrees[k];
    }
    return d;
}

// The bits of M past which the pattern cannot be the true one: Mignotte's
// bound on a factor's coefficients, 2^deg ||f||_2, bounds each true B_k
// (γ times a factor with a leading coefficient of modulus at least 1), and
// so the bound of bound_bits.
std::size_t enough_bits(const std::vector<std::size_t>& degrees, std::size_t gamma_bits,
                        std::size_t f_bits) {
    std::size_t product = 0;
    std::size_t s = 0;
    for (std::size_t k = 0; k < degrees.size(); ++k) {
        if (degrees[k] > 0) {
            product += (k + 1) * (gamma_bits + degrees[k] + f_bits + 64);
            s += k + 1;
        }
    }
    return std::max(gamma_bits + product, s * gamma_bits + f_bits) + 64;
}

} // namespace

bool square_free_modulo_primes(const std::vector<complexe>& c) {
    const int lowest = lowest_exponent(c);
    const std::size_t n = c.size() - 1;
    word p = word{1} << 31;
    for (int tries = 0; tries < 3; ++tries) {
        p = prime_below(p, 1);
        const embedded_field field(p);
        const modular_polynomial<embedded_field> a = image(field, c, lowest);
        // A prime that divides c_n's image would drop the degree.
        if (a.size() == n + 1 && gcd(field, a, derivative(field, a)).size() == 1) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<square_free_factor>> square_free_factors(const std::vector<complexe>& c) {
    const int lowest = lowest_exponent(c);
    const std::size_t n = c.size() - 1;
    std::size_t f_bits = 0;
    for (const complexe& k : c) {
        f_bits = std::max(
            {f_bits, bits_of_part(parts::re(k), lowest), bits_of_part(parts::im(k), lowest)});
    }
    ++f_bits; // a Gaussian integer's modulus is below twice its larger part
    const std::size_t gamma_bits =
        std::max(bits_of_part(parts::re(c[n]), lowest), bits_of_part(parts::im(c[n]), lowest)) + 1;
    std::vector<std::size_t> pattern;
    rebuilt r;
    for (word p = prime_below(word{1} << 31, 3); p > n; p = prime_below(p, 3)) {
        poll_cancellation();
        const gaussian_field field(p);
        const modular_polynomial<gaussian_field> a = image(field, c, lowest);
        if (a.size() != n + 1) {
            continue; // p divides the leading coefficient
        }
        const std::vector<modular_polynomial<gaussian_field>> q = yun(field, a);
        std::vector<std::size_t> degrees(q.size());
        std::transform(q.begin(), q.end(), degrees.begin(),
                       [](const modular_polynomial<gaussian_field>& f) { return f.size() - 1; });
        if (pattern.empty() || multiple_degree(degrees) < multiple_degree(pattern)) {
            // The first prime, or one past a prime that made zeros meet.
            pattern = degrees;
            r = rebuilt{};
            for (std::size_t k = 0; k < q.size(); ++k) {
                if (q[k].size() > 1) {
                    r.multiplicity.push_back(k + 1);
                    r.factor.emplace_back(q[k].size());
                }
            }
        } else if (degrees != pattern) {
            continue;
        }
        const word inverse = power(r.modulus.modulo(p), p - 2, p);
        const gaussian_field::element gamma = a.back();
        for (std::size_t f = 0; f < r.factor.size(); ++f) {
            const modular_polynomial<gaussian_field>& qk = q[r.multiplicity[f] - 1];
            for (std::size_t j = 0; j < qk.size(); ++j) {
                const gaussian_field::element v = field.mul(gamma, qk[j]);
                remainder_step(r.factor[f][j].re, v.re, r.modulus, inverse, p);
                remainder_step(r.factor[f][j].im, v.im, r.modulus, inverse, p);
            }
        }
        r.modulus.multiply(p);
        const auto b = candidates(r);
        if (r.modulus.bits() > bound_bits(b, r.multiplicity, gamma_bits, f_bits)) {
            std::vector<square_free_factor> factors;
            for (std::size_t f = 0; f < b.size(); ++f) {
                std::optional<square_free_factor> factor = factor_of(b[f], r.multiplicity[f]);
                if (!factor) {
                    return std::nullopt;
                }
                factors.push_back(std::move(*factor));
            }
            return factors;
        }
        if (r.modulus.bits() > enough_bits(pattern, gamma_bits, f_bits)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace vandrel::detail
