// SPDX-License-Identifier: MIT
// Multiplies a degree-1,000,000 polynomial by a degree-1 one, on both sides
// (the long operand moved in when it is on the right), and reports the peak
// resident size as a ratio to the operands and result together, and the
// page faults of repeated products; exits 1 when the ratio reaches the
// limit given as argument (1.5 by default).
#include "coefring.hpp"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <utility>

namespace {

rusage usage() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u;
}

} // namespace

int main(int argc, char** argv) {
    const double limit = argc > 1 ? std::strtod(argv[1], nullptr) : 1.5;
    const int n = 1000000;
    polynome L(n);
    for (int k = 0; k <= n; ++k) {
        L.set(complexe(k % 7, -(k % 5)), k);
    }
    polynome R(1);
    R.set(complexe(1, 1), 0);
    R.set(complexe(2, -1), 1);
    const double data = static_cast<double>(sizeof(complexe)) * ((n + 1) + 2 + (n + 2));

    // One result alive at a time. The first two calls are not counted:
    // glibc serves the first from its own mapping and raises its mapping
    // threshold when that is freed.
    bool right = (L * R).degre() == n + 1;
    right = right && (L * R).degre() == n + 1;
    const long before = usage().ru_minflt;
    constexpr int calls = 10;
    for (int c = 0; c < calls; ++c) {
        right = right && (L * R).degre() == n + 1;
    }
    const long faults = usage().ru_minflt - before;
    right = right && (R * std::move(L)).degre() == n + 1;

    const double peak = static_cast<double>(usage().ru_maxrss) * 1024;
    const double ratio = peak / data;
    std::printf("peak resident %.1f MB for %.1f MB of operands and result: ratio %.2f\n",
                peak / 1e6, data / 1e6, ratio);
    std::printf("page faults per repeated 10^6 x 1 product: %.1f\n",
                static_cast<double>(faults) / calls);
    return ratio < limit && right ? 0 : 1;
}
