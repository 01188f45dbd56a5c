// SPDX-License-Identifier: MIT
// Powers of a polynomial by binary powering.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "polynome/degrees.hpp"
#include "threads/cancellation.hpp"

#include <stdexcept>
#include <string>

// From n's highest bit down: square, then multiply where the bit is 1, the
// power so far always on the left.
polynome polynome::pow(int n) const {
    if (n < 0) {
        throw std::domain_error("polynome: pow of a negative exponent " + std::to_string(n));
    }
    if (n == 0) {
        return polynome{{complexe(1, 0)}, a, b};
    }
    // The result's degree is known before the first product: one past
    // INT_MAX is refused at once rather than after the squarings below it.
    if (deg > 0) {
        vandrel::detail::result_degree(static_cast<long long>(deg) * n, [&] {
            return vandrel::detail::of_degree(("pow " + std::to_string(n)).c_str(), deg);
        });
    }
    int bit = 30;
    while ((n >> bit) == 0) {
        --bit;
    }
    polynome r = *this;
    while (bit-- > 0) {
        vandrel::detail::poll_cancellation();
        r = r * r;
        if (((n >> bit) & 1) != 0) {
            r = r * *this;
        }
    }
    return r;
}

polynome pow(const polynome& p, int n) {
    return p.pow(n);
}
