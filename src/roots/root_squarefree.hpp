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
    // `rounded` is `exact` times a power of two, no coefficient rounded.
    bool exact_in_doubles = false;
};

// True when c_0 + … + c_n x^n (c_n not 0) provably has no multiple zero:
// its gcd with its derivative has degree 0 modulo a prime p ≡ 1 (mod 4),
// where i is a square root of -1, and p divides no part of c_n's image
// (reducing a common factor of p and p' would give one modulo p).
bool square_free_modulo_primes(const std::vector<complexe>& c);

// The square-free decomposition p = λ Π q_k^k over the Gaussian rationals,
// each q_k a polynomial with Gaussian-integer coefficients: by Yun's
// algorithm modulo primes p ≡ 3 (mod 4) past the degree, the factors' γ q_k
// (γ the leading coefficient, q_k monic) rebuilt by Chinese remaindering
// until the product of the primes exceeds twice a bound on the coefficients
// of γ Π (γ q_k)^k - γ^(Σk) p, which every prime sends to 0: the identity
// then holds exactly, and q_k is square-free and coprime to the others
// since it is so modulo a prime that keeps its degree. The factors of
// degree at least 1. Nothing when no pattern of the primes is proven before
// Mignotte's bound on the factors says it cannot be the true one, or when
// a factor's integers would need more bits than MPFR works with here
// without allocating; asks the cancellation scope between primes and
// within each gcd.
std::optional<std::vector<square_free_factor>> square_free_factors(const std::vector<complexe>& c);

} // namespace vandrel::detail

#endif
