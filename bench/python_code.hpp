// SPDX-License-Identifier: MIT
// A benchmark row of Python code, as a numpy user writes it, run by the
// interpreter embedded in the benchmark.
#ifndef VANDREL_BENCH_PYTHON_CODE_HPP
#define VANDREL_BENCH_PYTHON_CODE_HPP

#include "numpy_peer.hpp"

#include <benchmark/benchmark.h>

#include <complex>
#include <string>
#include <vector>

// Times f(), f being what `code` defines on the numpy arrays a and b; the
// row fails when Python raises.
inline void python_code(benchmark::State& state, const std::string& code,
                        const std::vector<std::complex<double>>& a,
                        const std::vector<std::complex<double>>& b) {
    std::string why;
    const auto call = prepare_python_code(code, a, b, why);
    if (!call) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        if (!call->run()) {
            state.SkipWithError("Python raised");
            break;
        }
    }
}

#endif
