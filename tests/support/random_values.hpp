// SPDX-License-Identifier: MIT
// Seeded random doubles, complex values and polynomials of every kind the
// library must carry bit for bit: signed zeros, integers, subnormals, values
// near overflow and underflow, and on demand infinities and NaN. Built from
// the raw 64-bit output of mt19937_64, which the standard fixes, so every
// compiler draws the same cases.
#ifndef VANDREL_TESTS_SUPPORT_RANDOM_VALUES_HPP
#define VANDREL_TESTS_SUPPORT_RANDOM_VALUES_HPP

#include "coefring.hpp"

#include <cstdint>
#include <cstring>
#include <random>

class random_values {
  public:
    explicit random_values(std::uint64_t seed) : rng(seed) {}

    std::uint64_t next() { return rng(); }

    // A whole number from lo to hi.
    int range(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

    double value(bool special) {
        const std::uint64_t sign = next() & (std::uint64_t{1} << 63);
        const std::uint64_t mantissa = next() & ((std::uint64_t{1} << 52) - 1);
        switch (range(0, special ? 10 : 7)) {
        case 0:
            return from_bits(sign);
        case 1:
            return static_cast<double>(range(-9, 9));
        case 2: // subnormal
            return from_bits(sign | mantissa);
        case 3: // squares overflow
            return from_bits(sign | exponent(range(1534, 2046)) | mantissa);
        case 4: // squares underflow
            return from_bits(sign | exponent(range(1, 512)) | mantissa);
        case 5: // any finite double
            return from_bits(sign | exponent(range(1, 2046)) | mantissa);
        case 6:
        case 7: // ordinary magnitudes
            return from_bits(sign | exponent(range(1013, 1033)) | mantissa);
        case 8:
        case 9:
            return from_bits(sign | exponent(2047));
        default: // a NaN with a payload
            return from_bits(sign | exponent(2047) | (mantissa | 1));
        }
    }

    complexe number(bool special) {
        const double re = value(special);
        return {re, value(special)};
    }

    // A degree from -1 to 300, mostly small.
    int degree() {
        const int r = range(0, 99);
        if (r < 70) {
            return range(-1, 8);
        }
        return r < 95 ? range(9, 40) : range(41, 300);
    }

    polynome polynomial(int deg, bool special) {
        // Drawn one by one: the order of a call's arguments is unspecified.
        const double lo = value(false);
        const double hi = value(false);
        polynome p(deg, lo, hi);
        for (int k = 0; k <= deg; ++k) {
            // Specials stay rare so that most operands take the fast paths.
            p.set(number(special && range(0, 9) == 0), k);
        }
        return p;
    }

  private:
    static std::uint64_t exponent(int e) { return static_cast<std::uint64_t>(e) << 52; }
    static double from_bits(std::uint64_t u) {
        double d = 0;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }

    std::mt19937_64 rng;
};

#endif
