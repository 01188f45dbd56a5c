// SPDX-License-Identifier: MIT
// Internal: a disc proven to hold exactly one zero, from the double-precision
// approximation of that zero alone, cheap enough for every zero of a large
// polynomial.
#ifndef VANDREL_SRC_ROOTS_ROOT_CERTIFY_HPP
#define VANDREL_SRC_ROOTS_ROOT_CERTIFY_HPP

#include "complexe.hpp"
#include "roots/fine_disc.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace vandrel::detail {

// A polynomial of degree n scaled for plain doubles (root_scaling.hpp), c_0
// and c_n not 0, in both orders, n + 1 coefficients each, held by the
// caller: from_bottom is c_0 first, from_top c_n first.
struct plain_polynomial {
    const complexe* from_bottom;
    const complexe* from_top;
    std::size_t n;
};

// A disc holding exactly one zero of p, near an approximation z, or
// nothing when the bound cannot show it (a zero in a cluster, or one too
// ill-conditioned for double precision). At x = z, or at x = 1/z through the
// reversed polynomial when |z| > 1, with f the polynomial evaluated there:
// f(x) by the compensated Horner scheme and f'(x) by Horner's, each with a
// bound of its error, δ = f(x)/f'(x), and a bound M of |f''|/2 near x. On
// the circle |w - c| = ρ around c = x - δ, |f(w) - f'(x)(w - c)| ≤
// |f(x) - f'(x)δ| + M(|δ| + ρ)², and when that is below |f'(x)|ρ, Rouché's
// theorem gives f exactly one zero in the disc, as the line f'(x)(w - c)
// has (Kantorovich's theorem in the form of Rouché's). The reversed
// polynomial's disc maps to z's by the inversion w -> 1/w, which keeps the
// count of zeros. Writes the disc near z[i], or nothing, to discs[i], for
// each of the count approximations.
void certified_discs(const plain_polynomial& p, const complexe* z, std::size_t count,
                     std::optional<fine_disc>* discs);

// certified_discs for `rows` polynomials p[r] of one degree n at once,
// their points through the kernel together, a row's in the lanes beside
// another's: row r's n approximations at z + rn, its discs to discs + rn.
void certified_discs_of_rows(const plain_polynomial* p, std::size_t rows, const complexe* z,
                             std::optional<fine_disc>* discs);

// The image under w -> 1/w of the closed disc of center x - δ and radius ρ,
// or nothing when 0 may lie in that disc: in doubles, or at 192 bits where
// their bound does not hold (a center below 2^-300, a radius not far below
// the center's modulus).
std::optional<fine_disc> inverted_disc(const complexe& x, const complexe& delta, double radius);

} // namespace vandrel::detail

#endif
