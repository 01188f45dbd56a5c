// SPDX-License-Identifier: MIT
// Internal: the degree of an operation's result, formed in 64 bits and
// checked before anything is allocated.
#ifndef VANDREL_SRC_POLYNOME_DEGREES_HPP
#define VANDREL_SRC_POLYNOME_DEGREES_HPP

#include "coefring.hpp"

#include <climits>
#include <string>

namespace vandrel::detail {

// Returns degree as an int; throws degree_error "polynome: <operation()>
// has degree <degree>" when no polynomial can have it. operation() builds
// its text only then, so the common case allocates nothing.
template <class Describe> int result_degree(long long degree, Describe operation) {
    if (degree < -1 || degree > INT_MAX) {
        throw degree_error("polynome: " + operation() + " has degree " + std::to_string(degree));
    }
    return static_cast<int>(degree);
}

// "<operation> of a degree <degree> polynomial"
inline std::string of_degree(const char* operation, int degree) {
    return std::string(operation) + " of a degree " + std::to_string(degree) + " polynomial";
}

// "<operation> of degrees <l> and <r>"
inline std::string of_degrees(const char* operation, int l, int r) {
    return std::string(operation) + " of degrees " + std::to_string(l) + " and " +
           std::to_string(r);
}

} // namespace vandrel::detail

#endif
