// The Legendre polynomials P0 to P4 are orthogonal on [-1, 1]: prints their
// scalar products and squared norms (2 / (2n + 1)) as vandrel computes them.
#include <vandrel/coefring.hpp>

#include <iostream>
#include <vector>

namespace {

polynome on_minus_one_one(const std::vector<double>& coefficients) {
    polynome p(static_cast<int>(coefficients.size()) - 1, -1, 1);
    for (std::size_t k = 0; k < coefficients.size(); ++k) {
        p.set(complexe(coefficients[k], 0), static_cast<int>(k));
    }
    return p;
}

} // namespace

int main() {
    // Every coefficient is exact in binary.
    const std::vector<polynome> legendre = {
        on_minus_one_one({1}),
        on_minus_one_one({0, 1}),
        on_minus_one_one({-0.5, 0, 1.5}),
        on_minus_one_one({0, -1.5, 0, 2.5}),
        on_minus_one_one({0.375, 0, -3.75, 0, 4.375}),
    };
    for (std::size_t i = 0; i < legendre.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            std::cout << "(P" << i << ", P" << j << ") = " << (legendre[i], legendre[j]) << '\n';
        }
        std::cout << "norm2(P" << i << ") = " << legendre[i].norm2() << '\n';
    }
    return 0;
}
