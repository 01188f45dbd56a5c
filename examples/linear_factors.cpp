// SPDX-License-Identifier: MIT
// Builds (x - 1)(x - 2)…(x - n) from its roots, evaluates it at them, and
// divides it by its first factor. Usage: linear_factors [n], n from 1 to 12.
#include <vandrel/coefring.hpp>

#include <cstdlib>
#include <iostream>
#include <vector>

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 8;
    if (n < 1 || n > 12) {
        std::cerr << "usage: linear_factors [n], n from 1 to 12\n";
        return 2;
    }
    std::vector<complexe> roots;
    for (long k = 1; k <= n; ++k) {
        roots.emplace_back(static_cast<double>(k), 0);
    }
    const polynome product = polynome::from_roots(roots.begin(), roots.end());
    std::cout << "degree " << product.degre() << ": " << product << '\n';
    // Integer coefficients and roots this small keep every step exact.
    for (long k = 1; k <= n; ++k) {
        std::cout << "P(" << k << ") = " << product(complexe(static_cast<double>(k), 0)) << '\n';
    }
    const std::pair<polynome, polynome> division =
        polynome::divmod(product, polynome{complexe(-1, 0), complexe(1, 0)});
    std::cout << "P / (x - 1) = " << division.first << ", remainder " << division.second << '\n';
    return 0;
}
