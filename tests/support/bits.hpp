// SPDX-License-Identifier: MIT
// Bit-exact assertions for GoogleTest, on the comparison of same_value.hpp.
#ifndef VANDREL_TESTS_SUPPORT_BITS_HPP
#define VANDREL_TESTS_SUPPORT_BITS_HPP

#include "coefring.hpp"
#include "support/same_value.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

inline std::string show(double d) {
    std::ostringstream out;
    out.precision(17);
    out << d << " [0x" << std::hex << bits(d) << "]";
    return out.str();
}

inline ::testing::AssertionResult same_bits(double actual, double expected) {
    if (same_value(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << show(actual) << " instead of " << show(expected);
}

inline ::testing::AssertionResult same_complex(const complexe& c, double re, double im) {
    if (same_value(c.reel(), re) && same_value(c.img(), im)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << show(c.reel()) << ", " << show(c.img())
                                         << ") instead of (" << show(re) << ", " << show(im) << ")";
}

inline ::testing::AssertionResult same_complex(const complexe& c, const complexe& expected) {
    return same_complex(c, expected.reel(), expected.img());
}

// Degree, bounds and every coefficient, bit for bit.
inline ::testing::AssertionResult same_polynome(const polynome& p, const polynome& q) {
    if (p.degre() != q.degre()) {
        return ::testing::AssertionFailure()
               << "degree " << p.degre() << " instead of " << q.degre();
    }
    if (!same_value(p.binf(), q.binf()) || !same_value(p.bsup(), q.bsup())) {
        return ::testing::AssertionFailure() << "bounds " << p.binf() << ", " << p.bsup()
                                             << " instead of " << q.binf() << ", " << q.bsup();
    }
    for (int k = 0; k <= p.degre(); ++k) {
        if (auto r = same_complex(p.get(k), q.get(k)); !r) {
            return r << " at coefficient " << k;
        }
    }
    return ::testing::AssertionSuccess();
}

// Builds a polynomial from its coefficients, lowest power first.
inline polynome make_polynome(const std::vector<complexe>& c, double a = 0, double b = 1) {
    polynome p(static_cast<int>(c.size()) - 1, a, b);
    for (std::size_t k = 0; k < c.size(); ++k) {
        p.set(c[k], static_cast<int>(k));
    }
    return p;
}

template <class T> std::string text_of(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

#endif
