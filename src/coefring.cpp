// Storage, coefficient access and text form of polynome.
#include "fp_guard.hpp"

#include "coefring.hpp"

#include <iostream>
#include <stdexcept>
#include <string>

namespace {

// What a polynomial without storage reads as: one coefficient 0 + 0i.
const complexe zero_coefficient;

} // namespace

const complexe* polynome::coefficients() const {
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
        delete[] coefs;
        coefs = fresh;
        deg = p.deg;
        a = p.a;
        b = p.b;
    }
    return *this;
}

std::ostream& operator<<(std::ostream& out, const polynome& p) {
    const vandrel::detail::default_fp_scope scope;
    const complexe* c = p.coefficients();
    for (int k = 0; k <= p.deg; ++k) {
        out << "(";
        out << c[k];
        out << ")x^" << k;
        if (k != p.deg) {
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
    const vandrel::detail::default_fp_scope scope;
    for (int k = 0; k <= p.deg; ++k) {
        std::cout << " coef: " << k << std::endl;
        in >> p.coefs[k];
    }
    return in;
}
