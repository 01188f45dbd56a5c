// SPDX-License-Identifier: MIT
// What every benchmark file draws its inputs from: random coefficients,
// fixed by a seed, and the thread count of a row.
#ifndef VANDREL_BENCH_BENCH_INPUTS_HPP
#define VANDREL_BENCH_BENCH_INPUTS_HPP

#include "coefring.hpp"

#include <complex>
#include <cstdint>
#include <random>
#include <vector>

// degree + 1 coefficients, each part uniform in [-1, 1).
inline std::vector<std::complex<double>> coefficients(int degree, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    const auto unit = [&rng] { return static_cast<double>(rng() >> 11) * 0x1p-52 - 1.0; };
    std::vector<std::complex<double>> c(static_cast<std::size_t>(degree) + 1);
    for (auto& z : c) {
        const double re = unit();
        z = {re, unit()};
    }
    return c;
}

inline polynome vandrel_polynomial(int degree, std::uint64_t seed) {
    polynome p(degree);
    const auto c = coefficients(degree, seed);
    for (int k = 0; k <= degree; ++k) {
        p.set(complexe(c[k].real(), c[k].imag()), k);
    }
    return p;
}

// Sets the thread count for one benchmark row (0: all of them), and gives
// the previous one back when the row ends.
class row_threads {
  public:
    explicit row_threads(std::int64_t n) { vandrel::set_max_threads(static_cast<int>(n)); }
    row_threads(const row_threads&) = delete;
    row_threads& operator=(const row_threads&) = delete;
    ~row_threads() { vandrel::set_max_threads(before); }

  private:
    int before = vandrel::max_threads();
};

#endif
