// SPDX-License-Identifier: MIT
// Reads a degree and then a polynomial from standard input, answering the
// library's prompts, and prints its derivative, primitive and integral on
// [0, 1]. Example input: "2  1 0  2 0  3 0" for 1 + 2x + 3x².
#include <vandrel/coefring.hpp>

#include <iostream>

int main() {
    int degree = 0;
    std::cout << "degree:" << std::endl;
    if (!(std::cin >> degree) || degree < 0 || degree > 1000) {
        std::cerr << "expected a degree from 0 to 1000\n";
        return 1;
    }
    polynome p(degree);
    std::cin >> p;
    // The reading does not test the stream: that is the caller's job.
    if (!std::cin) {
        std::cerr << "expected " << degree + 1 << " coefficients, each as two numbers\n";
        return 1;
    }
    std::cout << "P  = " << p << '\n';
    std::cout << "P' = " << p.derivative() << '\n';
    std::cout << "primitive = " << p.primitive() << '\n';
    std::cout << "integral on [0, 1] = " << p.integral() << '\n';
    return 0;
}
