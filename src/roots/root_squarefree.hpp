// SPDX-License-Identifier: MIT
// Internal: exact multiple zeros, which no precision separates, split off
// by a square-free decomposition of the exact coefficients.
#ifndef VANDREL_SRC_ROOTS_ROOT_SQUAREFREE_HPP
#define VANDREL_SRC_ROOTS_ROOT_SQUAREFREE_HPP

#include "complexe.hpp"
#include "roots/root_ladder.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace vandrel::detail {

// A factor q of the polynomial, whose zeros are zeros of it of exactly this
// multiplicity: q's coefficients exactly (Gaussian integers), and rounded
// to doubles under a common power of two for the double phase.
struct square_free_factor {
    exact_polynomial exact;
    std::vector<complexe> rounded;
    std::size_t multiplicity = 1;
};

// True when c_0 + … + c_n x^n (c_n not 0) provably has no multiple zero:
// its gcd with its derivative has degree 0 modulo a prime p ≡ 1 (mod 4),
// where i is a square root of -1, and p divides no part of c_n's image
// (reducing a common factor of p and p' would give one modulo p).
bool square_free_modulo_primes(const std::vector<complexe>& c);

// The square-free decomposition p = λ Π q_k^k over the Gaussian rationals
// (Musser's algorithm: g = gcd(p, p'), w = p / g, then y = gcd(w, g) and
// q_k = w / y, w = y, g = g / y for k = 1, 2, …), each gcd by the primitive
// pseudo-remainder sequence over the Gaussian integers, exactly; the
// factors of degree at least 1. Nothing when the exact integers would need
// more bits than MPFR works with here without allocating.
std::optional<std::vector<square_free_factor>> square_free_factors(const std::vector<complexe>& c);

} // namespace vandrel::detail

#endif
