// SPDX-License-Identifier: MIT
// The literal algorithms, through the public interface only: the reference
// that every faster algorithm of the library must match bit for bit.
#ifndef VANDREL_TESTS_SUPPORT_REFERENCE_HPP
#define VANDREL_TESTS_SUPPORT_REFERENCE_HPP

#include "coefring.hpp"

#include <utility>

// The full triangle over both operands widened to the result's degree, the
// padded 0 + 0i factors included. Throws std::bad_alloc when both have
// degree -1.
polynome literal_product(const polynome& L, const polynome& R);

// Every power rebuilt from (1, 0) for every term.
complexe literal_eval(const polynome& P, const complexe& x);

// The integral over L's interval of L times the conjugate of R, through
// literal_product and literal_eval; norm2 is literal_scalar_product(P, P).
complexe literal_scalar_product(const polynome& L, const polynome& R);

// Schoolbook long division through the public interface, each quotient
// coefficient by the library's robust complex division: the quotient and
// the remainder, as documented for polynome::divmod. Throws
// std::domain_error for a divisor without a coefficient other than 0 + 0i.
// Both operands have storage.
std::pair<polynome, polynome> literal_divmod(const polynome& N, const polynome& D);

#endif
