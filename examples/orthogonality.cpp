// SPDX-License-Identifier: MIT
// The Legendre polynomials P0 to P4 are orthogonal on [-1, 1]: prints their
// scalar products and squared norms (2 / (2n + 1)) as vandrel computes them.
#include <vandrel/coefring.hpp>

#include <iostream>
#include <vector>

int main() {
    // Every coefficient is exact in binary; each polynomial lives on [-1, 1].
    const auto real = [](double x) { return complexe(x, 0); };
    const std::vector<polynome> legendre = {
        polynome({real(1)}, -1, 1),
        polynome({real(0), real(1)}, -1, 1),
        polynome({real(-0.5), real(0), real(1.5)}, -1, 1),
        polynome({real(0), real(-1.5), real(0), real(2.5)}, -1, 1),
        polynome({real(0.375), real(0), real(-3.75), real(0), real(4.375)}, -1, 1),
    };
    for (std::size_t i = 0; i < legendre.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            std::cout << "(P" << i << ", P" << j << ") = " << (legendre[i], legendre[j]) << '\n';
        }
        std::cout << "norm2(P" << i << ") = " << legendre[i].norm2() << '\n';
    }
    return 0;
}
