// SPDX-License-Identifier: MIT
// Internal: arithmetic modulo primes below 2^31, in word integers, and the
// two images of the Gaussian integers it takes: modulo a prime p ≡ 1
// (mod 4), where i maps to a square root of -1, a ring homomorphism onto
// Z/p; modulo a prime p ≡ 3 (mod 4), which stays prime in Z[i], the field
// Z[i]/p of p² elements, which keeps both parts. Polynomials over either
// field, constant first, with no leading zero (empty for 0): Euclid's gcd
// and exact division.
#ifndef VANDREL_SRC_NUMERIC_MODULAR_HPP
#define VANDREL_SRC_NUMERIC_MODULAR_HPP

#include "threads/cancellation.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vandrel::detail {

using word = std::uint64_t;

// a^e modulo p.
inline word power(word a, word e, word p) {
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
inline bool prime(word n) {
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

// The next prime p ≡ residue (mod 4) below `below`, or 0 below 5.
inline word prime_below(word below, word residue) {
    for (word p = below - 1; p >= 5; --p) {
        if (p % 4 == residue && prime(p)) {
            return p;
        }
    }
    return 0;
}

// Z[i] modulo a prime p ≡ 1 (mod 4): a + bi ↦ a + b·ι, ι² = -1.
class embedded_field {
  public:
    using element = word;
    explicit embedded_field(word prime) : p(prime) {
        // g^((p - 1)/4) for a quadratic non-residue g squares to -1.
        for (word g = 2;; ++g) {
            if (power(g, (p - 1) / 2, p) == p - 1) {
                iota = power(g, (p - 1) / 4, p);
                break;
            }
        }
    }
    word modulus() const { return p; }
    element of(word re, word im) const { return (re + im * iota) % p; }
    static bool zero(element a) { return a == 0; }
    element add(element a, element b) const { return (a + b) % p; }
    element sub(element a, element b) const { return (a + p - b) % p; }
    element mul(element a, element b) const { return a * b % p; }
    element times(element a, word k) const { return a * (k % p) % p; }
    element inverse(element a) const { return power(a, p - 2, p); }

  private:
    word p;
    word iota = 0;
};

// Z[i] modulo a prime p ≡ 3 (mod 4): the field of the pairs (a, b), a + bi.
class gaussian_field {
  public:
    struct element {
        word re = 0;
        word im = 0;
    };
    explicit gaussian_field(word prime) : p(prime) {}
    word modulus() const { return p; }
    static element of(word re, word im) { return {re, im}; }
    static bool zero(element a) { return a.re == 0 && a.im == 0; }
    element add(element a, element b) const { return {(a.re + b.re) % p, (a.im + b.im) % p}; }
    element sub(element a, element b) const {
        return {(a.re + p - b.re) % p, (a.im + p - b.im) % p};
    }
    element mul(element a, element b) const {
        return {(a.re * b.re % p + p - a.im * b.im % p) % p, (a.re * b.im + a.im * b.re) % p};
    }
    element times(element a, word k) const { return {a.re * (k % p) % p, a.im * (k % p) % p}; }
    // (a - bi) / (a² + b²): the norm is 0 only for 0, p being prime in Z[i].
    element inverse(element a) const {
        const word norm = (a.re * a.re + a.im * a.im) % p;
        const word r = power(norm, p - 2, p);
        return {a.re * r % p, (p - a.im) % p * r % p};
    }

  private:
    word p;
};

// Polynomials over a field F, constant first, with no leading zero.
template <class F> using modular_polynomial = std::vector<typename F::element>;

template <class F> void trim(modular_polynomial<F>& a) {
    while (!a.empty() && F::zero(a.back())) {
        a.pop_back();
    }
}

template <class F>
modular_polynomial<F> derivative(const F& field, const modular_polynomial<F>& a) {
    modular_polynomial<F> d;
    for (std::size_t k = 1; k < a.size(); ++k) {
        d.push_back(field.times(a[k], k));
    }
    trim<F>(d);
    return d;
}

template <class F>
modular_polynomial<F> difference(const F& field, modular_polynomial<F> a,
                                 const modular_polynomial<F>& b) {
    if (a.size() < b.size()) {
        a.resize(b.size());
    }
    for (std::size_t k = 0; k < b.size(); ++k) {
        a[k] = field.sub(a[k], b[k]);
    }
    trim<F>(a);
    return a;
}

// a times the inverse of its leading coefficient; 0 stays 0.
template <class F> modular_polynomial<F> monic(const F& field, modular_polynomial<F> a) {
    if (!a.empty()) {
        const auto inverse = field.inverse(a.back());
        for (auto& c : a) {
            c = field.mul(c, inverse);
        }
    }
    return a;
}

// The quotient of a by b (not 0), a left as the remainder.
template <class F>
modular_polynomial<F> divide(const F& field, modular_polynomial<F>& a,
                             const modular_polynomial<F>& b) {
    modular_polynomial<F> q;
    if (a.size() < b.size()) {
        return q;
    }
    q.resize(a.size() - b.size() + 1);
    const auto inverse = field.inverse(b.back());
    cancellation_counter asked;
    for (std::size_t k = q.size(); k-- > 0;) {
        const auto t = field.mul(a[k + b.size() - 1], inverse);
        q[k] = t;
        for (std::size_t j = 0; j < b.size(); ++j) {
            a[k + j] = field.sub(a[k + j], field.mul(t, b[j]));
        }
        asked.add(b.size());
    }
    trim<F>(a);
    return q;
}

// The monic gcd of a and b by Euclid's algorithm.
template <class F>
modular_polynomial<F> gcd(const F& field, modular_polynomial<F> a, modular_polynomial<F> b) {
    while (!b.empty()) {
        divide(field, a, b);
        std::swap(a, b);
    }
    return monic(field, std::move(a));
}

// a / b for b dividing a.
template <class F>
modular_polynomial<F> exact_quotient(const F& field, modular_polynomial<F> a,
                                     const modular_polynomial<F>& b) {
    return divide(field, a, b);
}

} // namespace vandrel::detail

#endif
