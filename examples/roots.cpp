// SPDX-License-Identifier: MIT
// The zeros of a polynomial, each part correctly rounded, with the discs
// that provably hold them: the coefficients given on the command line as
// pairs "re im", lowest power first ("roots -1 0 0 0 1 0" for x² - 1), or
// else (x - 1)²(x + 2)(x² + 1), whose double zero 1 comes twice, in one
// disc that holds two zeros.
#include <vandrel/coefring.hpp>

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <vector>

int main(int argc, char** argv) {
    vandrel::polynome p = vandrel::polynome::from_roots(
        {vandrel::complexe(1, 0), vandrel::complexe(1, 0), vandrel::complexe(-2, 0),
         vandrel::complexe(0, 1), vandrel::complexe(0, -1)});
    if (argc > 1) {
        std::vector<vandrel::complexe> c;
        for (int a = 1; a + 1 < argc; a += 2) {
            c.emplace_back(std::strtod(argv[a], nullptr), std::strtod(argv[a + 1], nullptr));
        }
        p = vandrel::polynome(c.begin(), c.end());
    }
    std::cout << "p = " << p << '\n';
    try {
        for (const vandrel::root& r : p.isolate_roots()) {
            std::cout << "cluster " << r.cluster << ": " << std::setprecision(17) << r.center
                      << std::setprecision(3) << ", radius " << r.radius << ", holds "
                      << r.multiplicity << (r.rounded ? ", rounded" : "") << '\n';
        }
    } catch (const std::domain_error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
