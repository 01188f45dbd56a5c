// Builds (x - 1)(x - 2)…(x - n) one linear factor at a time and evaluates
// the product at its roots. Usage: linear_factors [n], n from 1 to 12.
#include <vandrel/coefring.hpp>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 8;
    if (n < 1 || n > 12) {
        std::cerr << "usage: linear_factors [n], n from 1 to 12\n";
        return 2;
    }
    polynome product(0);
    product.set(complexe(1, 0), 0);
    for (long k = 1; k <= n; ++k) {
        polynome factor(1);
        factor.set(complexe(static_cast<double>(-k), 0), 0);
        factor.set(complexe(1, 0), 1);
        product = product * factor;
    }
    std::cout << "degree " << product.degre() << ": " << product << '\n';
    // Integer coefficients and roots this small keep every step exact.
    for (long k = 1; k <= n; ++k) {
        std::cout << "P(" << k << ") = " << product(complexe(static_cast<double>(k), 0)) << '\n';
    }
    return 0;
}
