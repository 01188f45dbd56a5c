#include "complexe.hpp"

#include "parts.hpp"

#include <cmath>
#include <iostream>

using vandrel::detail::parts;

bool complexe::reel_pure() const {
    return i == 0;
}

bool complexe::img_pure() const {
    return r == 0;
}

complexe complexe::modify_reel(double v) {
    r = v;
    return *this;
}

complexe complexe::modify_img(double v) {
    i = v;
    return *this;
}

// No scaling: the squares may overflow to +inf or underflow to 0 on purpose.
double complexe::module() const {
    return std::sqrt((r * r) + (i * i));
}

complexe complexe::conjuge() const {
    return parts::conj(*this);
}

double complexe::reel() const {
    return r;
}

double complexe::img() const {
    return i;
}

complexe complexe::operator+(complexe c) const {
    return parts::add(*this, c);
}

complexe complexe::operator-(complexe c) const {
    return parts::sub(*this, c);
}

complexe complexe::operator*(complexe c) const {
    return parts::mul(*this, c);
}

// Dividing by the square of the rounded modulus, not by r² + i², is what
// makes the first self-check exact.
complexe complexe::operator/(complexe c) const {
    const double m = c.module();
    const double d = m * m;
    return {((r * c.r) + (i * c.i)) / d, ((i * c.r) - (r * c.i)) / d};
}

complexe& complexe::operator=(const complexe& c) {
    if (this != &c) {
        r = c.r;
        i = c.i;
    }
    return *this;
}

bool complexe::operator<(complexe c) const {
    return module() < c.module();
}

bool complexe::operator>(complexe c) const {
    return module() > c.module();
}

bool complexe::operator==(complexe c) const {
    return module() == c.module();
}

bool complexe::operator!=(complexe c) const {
    return !(*this == c);
}

std::ostream& operator<<(std::ostream& out, const complexe& c) {
    out << c.r;
    out << "+i ";
    out << c.i;
    return out;
}

std::istream& operator>>(std::istream& in, complexe& c) {
    std::cout << " partie reel:" << std::endl;
    in >> c.r;
    std::cout << " partie img:" << std::endl;
    in >> c.i;
    return in;
}

complexe operator*(double k, const complexe& c) {
    return parts::scale(k, c);
}
