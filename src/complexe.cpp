// SPDX-License-Identifier: MIT
// complexe's operations, free operators and text form, each in the order
// of roundings its header documents.
#include "numeric/fp_guard.hpp"

#include "complexe.hpp"
#include "numeric/parts.hpp"

#include <iostream>

using vandrel::detail::in_default_fp;
using vandrel::detail::parts;

// Under denormals-are-zero a subnormal part would compare equal to 0.
bool complexe::reel_pure() const {
    return in_default_fp([&] { return i == 0; });
}

bool complexe::img_pure() const {
    return in_default_fp([&] { return r == 0; });
}

complexe complexe::modify_reel(double v) {
    r = v;
    return *this;
}

complexe complexe::modify_img(double v) {
    i = v;
    return *this;
}

double complexe::module() const {
    return in_default_fp([&] { return parts::modulus(*this); });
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
    return in_default_fp([&] { return parts::add(*this, c); });
}

complexe complexe::operator-(complexe c) const {
    return in_default_fp([&] { return parts::sub(*this, c); });
}

complexe complexe::operator*(complexe c) const {
    return in_default_fp([&] { return parts::mul(*this, c); });
}

// Dividing by the square of the rounded modulus, not by r² + i², is what
// makes the first self-check exact.
complexe complexe::operator/(complexe c) const {
    return in_default_fp([&] {
        const double m = parts::modulus(c);
        const double d = m * m;
        return complexe(((r * c.r) + (i * c.i)) / d, ((i * c.r) - (r * c.i)) / d);
    });
}

complexe::complexe(const std::complex<double>& c) : r(c.real()), i(c.imag()) {}

complexe::operator std::complex<double>() const {
    return {r, i};
}

complexe complexe::operator-() const {
    return {-r, -i};
}

complexe complexe::operator+(double k) const {
    return in_default_fp([&] { return complexe(r + k, i); });
}

complexe complexe::operator-(double k) const {
    return in_default_fp([&] { return complexe(r - k, i); });
}

complexe complexe::operator*(double k) const {
    return in_default_fp([&] { return complexe(r * k, i * k); });
}

complexe complexe::operator/(double k) const {
    return in_default_fp([&] { return complexe(r / k, i / k); });
}

complexe& complexe::operator+=(complexe c) {
    return *this = *this + c;
}

complexe& complexe::operator-=(complexe c) {
    return *this = *this - c;
}

complexe& complexe::operator*=(complexe c) {
    return *this = *this * c;
}

complexe& complexe::operator/=(complexe c) {
    return *this = *this / c;
}

complexe& complexe::operator+=(double k) {
    return *this = *this + k;
}

complexe& complexe::operator-=(double k) {
    return *this = *this - k;
}

complexe& complexe::operator*=(double k) {
    return *this = *this * k;
}

complexe& complexe::operator/=(double k) {
    return *this = *this / k;
}

complexe& complexe::operator=(const complexe& c) {
    if (this != &c) {
        r = c.r;
        i = c.i;
    }
    return *this;
}

bool complexe::operator<(complexe c) const {
    return in_default_fp([&] { return parts::modulus(*this) < parts::modulus(c); });
}

bool complexe::operator>(complexe c) const {
    return in_default_fp([&] { return parts::modulus(*this) > parts::modulus(c); });
}

bool complexe::operator==(complexe c) const {
    return in_default_fp([&] { return parts::modulus(*this) == parts::modulus(c); });
}

bool complexe::operator!=(complexe c) const {
    return !(*this == c);
}

// The C library's decimal conversions follow the rounding mode, which on
// x86 they read from the x87 control word.
std::ostream& operator<<(std::ostream& out, const complexe& c) {
    const vandrel::detail::text_fp_scope scope;
    out << c.r;
    out << "+i ";
    out << c.i;
    return out;
}

std::istream& operator>>(std::istream& in, complexe& c) {
    const vandrel::detail::text_fp_scope scope;
    std::cout << " partie reel:" << std::endl;
    in >> c.r;
    std::cout << " partie img:" << std::endl;
    in >> c.i;
    return in;
}

complexe operator*(double k, const complexe& c) {
    return in_default_fp([&] { return parts::scale(k, c); });
}

complexe operator+(double k, const complexe& c) {
    return in_default_fp([&] { return complexe(k + c.r, c.i); });
}

complexe operator-(double k, const complexe& c) {
    return in_default_fp([&] { return complexe(k - c.r, -c.i); });
}
