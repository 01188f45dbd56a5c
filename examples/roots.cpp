// SPDX-License-Identifier: MIT
// The zeros of a polynomial, each part correctly rounded, with the discs
// that provably hold them: the coefficients given on the command line as
// pairs "re im", lowest power first ("roots -1 0 0 0 1 0" for x² - 1), or
// else (x - 1)²(x + 2)(x² + 1), whose double zero 1 comes twice, in one
// disc that holds two zeros.
#include <vandrel/coefring.hpp>

#include <cerrno>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The number the whole argument spells, or nothing.
bool number(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno != ERANGE;
}

} // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: roots [re0 im0 re1 im1 ...], the coefficients lowest power "
                              "first; with none, (x - 1)^2 (x + 2)(x^2 + 1)";
    vandrel::polynome p = vandrel::polynome::from_roots(
        {vandrel::complexe(1, 0), vandrel::complexe(1, 0), vandrel::complexe(-2, 0),
         vandrel::complexe(0, 1), vandrel::complexe(0, -1)});
    if (argc > 1) {
        if (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
            std::cout << usage << '\n';
            return 0;
        }
        if (argc % 2 == 0) {
            std::cerr << "roots: an odd number of parts; " << usage << '\n';
            return 2;
        }
        std::vector<vandrel::complexe> c;
        for (int a = 1; a + 1 < argc; a += 2) {
            double re = 0;
            double im = 0;
            for (const int k : {a, a + 1}) {
                if (!number(argv[k], k == a ? re : im)) {
                    std::cerr << "roots: argument " << k << ", \"" << argv[k]
                              << "\", is not a number; " << usage << '\n';
                    return 2;
                }
            }
            c.emplace_back(re, im);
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
