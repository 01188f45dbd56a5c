// SPDX-License-Identifier: MIT
// Internal: polynome's products where every coefficient is finite, the
// case they compute through the product kernel, shared with their rows:
// the test, and the coefficients of (x - r_0)(x - r_1)…(x - r_(n-1)) formed
// factor by factor in caller storage, so that from_roots and its rows
// allocate nothing per factor.
#ifndef VANDREL_SRC_POLYNOME_FINITE_PRODUCTS_HPP
#define VANDREL_SRC_POLYNOME_FINITE_PRODUCTS_HPP

#include "complexe.hpp"

#include <cstddef>
#include <vector>

namespace vandrel::detail {

class cancellation_counter;

// True when no part of the n coefficients is infinite or NaN.
bool all_finite(const complexe* c, std::size_t n);

// The n + 1 coefficients of the product in product (next is scratch),
// each factor asking cancellation, when given, for its terms; false, the
// storage's content unspecified, once a factor or a partial product is
// not finite, where polynome's product takes its literal triangle instead.
bool finite_root_product(const complexe* roots, std::size_t n, std::vector<complexe>& product,
                         std::vector<complexe>& next, cancellation_counter* cancellation);

} // namespace vandrel::detail

#endif
