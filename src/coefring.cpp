// SPDX-License-Identifier: MIT
// Storage, coefficient access and text form of polynome.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "numeric/parts.hpp"
#include "polynome/degrees.hpp"

#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string>

using vandrel::detail::parts;

namespace {

// What a polynomial without storage reads as: one coefficient 0 + 0i.
const complexe zero_coefficient;

// Writes k in decimal, whatever out's flags, without changing them.
void write_index(std::ostream& out, std::size_t k) {
    char digits[24];
    auto* const end = std::to_chars(digits, digits + sizeof digits, k).ptr;
    out.write(digits, end - digits);
}

} // namespace

polynome::polynome(const complexe* c, std::size_t n, double binf, double bsup)
    : polynome(vandrel::detail::result_degree(static_cast<long long>(n) - 1,
                                              [] { return std::string("list of coefficients"); }),
               binf, bsup) {
    for (std::size_t k = 0; k < n; ++k) {
        parts::store(coefs[k], c[k]);
    }
}

polynome polynome::widened(int deg2) const {
    polynome res(deg2, a, b);
    std::copy(readable(), readable() + count(), res.coefs);
    return res;
}

const complexe* polynome::readable() const {
    return coefs != nullptr ? coefs : &zero_coefficient;
}

complexe& polynome::checked(int i) const {
    if (coefs == nullptr) {
        throw std::out_of_range("polynome: coefficient " + std::to_string(i) +
                                " of a polynomial without storage");
    }
    if (i < 0 || i > deg) {
        throw std::out_of_range("polynome: coefficient " + std::to_string(i) +
                                " outside 0 to degree " + std::to_string(deg));
    }
    return coefs[i];
}

complexe polynome::get(int i) const {
    return checked(i);
}

void polynome::set(complexe x, int i) {
    checked(i) = x;
}

complexe polynome::operator[](int i) const {
    return checked(i);
}

void polynome::adresse() const {
    std::cout << "adresse :" << static_cast<const void*>(coefs) << std::endl;
}

// Allocates and copies before touching the target, so that a failed
// allocation leaves it as it was.
polynome& polynome::operator=(const polynome& p) {
    if (this != &p) {
        complexe* fresh = p.coefs != nullptr ? copy_coefs(p) : nullptr;
        vandrel::detail::release_coefficients(coefs);
        coefs = fresh;
        deg = p.deg;
        a = p.a;
        b = p.b;
    }
    return *this;
}

std::ostream& operator<<(std::ostream& out, const polynome& p) {
    const vandrel::detail::text_fp_scope scope;
    const complexe* c = p.readable();
    const std::size_t n = p.count();
    for (std::size_t k = 0; k < n; ++k) {
        out << "(";
        out << c[k];
        out << ")x^";
        write_index(out, k);
        if (k + 1 != n) {
            out << " + ";
        }
    }
    return out;
}

std::istream& operator>>(std::istream& in, polynome& p) {
    // Fails before any prompt when there is no storage to read into.
    if (p.deg >= 0) {
        p.checked(0);
    }
    const vandrel::detail::text_fp_scope scope;
    const std::size_t n = p.count();
    for (std::size_t k = 0; k < n; ++k) {
        std::cout << " coef: ";
        write_index(std::cout, k);
        std::cout << std::endl;
        in >> p.coefs[k];
    }
    return in;
}
