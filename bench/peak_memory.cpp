// SPDX-License-Identifier: MIT
// Multiplies a degree-1,000,000 polynomial by a degree-1 one and reports the
// peak resident size as a ratio to the operands and result together; exits
// 1 above the ratio given as argument (2.5 by default).
#include "coefring.hpp"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

int main(int argc, char** argv) {
    const double limit = argc > 1 ? std::strtod(argv[1], nullptr) : 2.5;
    const int n = 1000000;
    polynome L(n);
    for (int k = 0; k <= n; ++k) {
        L.set(complexe(k % 7, -(k % 5)), k);
    }
    polynome R(1);
    R.set(complexe(1, 1), 0);
    R.set(complexe(2, -1), 1);
    const polynome P = L * R;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024;
    const double data = static_cast<double>(sizeof(complexe)) *
                        ((L.degre() + 1) + (R.degre() + 1) + (P.degre() + 1));
    const double ratio = peak / data;
    std::printf("peak resident %.1f MB for %.1f MB of operands and result: ratio %.2f\n",
                peak / 1e6, data / 1e6, ratio);
    return ratio < limit ? 0 : 1;
}
