// SPDX-License-Identifier: MIT
// numpy's power-series module against vandrel.polynomial, the same Python
// line run with `P` either module, in the same process: real and complex
// data, vandrel on one thread and on all of them, numpy's BLAS on one
// thread (OPENBLAS_NUM_THREADS, unless the caller sets it).
#include "bench_inputs.hpp"
#include "python_code.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One line of numpy code on `P`, over a and b of the sizes given (b may be
// empty); `parallel` rows also run vandrel on all threads.
struct module_case {
    const char* name;
    const char* code;
    int a_size;
    int b_size;
    bool parallel;
};

// The sizes the README quotes: products of two length-2001 arrays and of
// 20,001, degree 20 at 10^6 points, the zeros at degree 100, a degree-10
// fit on 10^6 points, the Vandermonde matrix of 10^5 points at degree 20,
// and the call overhead at length 10.
const std::vector<module_case>& cases() {
    static const std::vector<module_case> all{
        {"polyadd_10", "f = lambda: P.polyadd(a, b)", 10, 10, false},
        {"polymul_10", "f = lambda: P.polymul(a, b)", 10, 10, false},
        {"polymul_2001", "f = lambda: P.polymul(a, b)", 2001, 2001, true},
        {"polymul_20001", "f = lambda: P.polymul(a, b)", 20001, 20001, true},
        {"polydiv_2001_1001", "f = lambda: P.polydiv(a, b)", 2001, 1001, true},
        {"polypow_101_5", "f = lambda: P.polypow(a, 5)", 101, 0, true},
        {"polyval_21_1e6", "f = lambda: P.polyval(b, a)", 21, 1000000, true},
        {"polyval_tensor_21x100_1e4", "c = a.reshape(21, 100)\nf = lambda: P.polyval(b, c)", 2100,
         10000, true},
        {"polyvalfromroots_20_1e6", "f = lambda: P.polyvalfromroots(b, a)", 20, 1000000, true},
        {"polyval2d_11x11_1e5", "c = a.reshape(11, 11)\nf = lambda: P.polyval2d(b, b, c)", 121,
         100000, true},
        {"polyder_axis1_1000x100", "c = a.reshape(1000, 100)\nf = lambda: P.polyder(c, axis=1)",
         100000, 0, true},
        {"polyint_axis1_1000x100", "c = a.reshape(1000, 100)\nf = lambda: P.polyint(c, axis=1)",
         100000, 0, true},
        {"polyfromroots_100", "f = lambda: P.polyfromroots(a)", 100, 0, false},
        {"polyroots_101", "f = lambda: P.polyroots(a)", 101, 0, true},
        {"polycompanion_101", "f = lambda: P.polycompanion(a)", 101, 0, false},
        {"polyvander_1e5_20", "f = lambda: P.polyvander(b, 20)", 0, 100000, true},
        {"polyvander2d_1e5_5x5", "f = lambda: P.polyvander2d(b, b, [5, 5])", 0, 100000, true},
        {"polyfit_1e6_10", "y = np.cos(3 * b)\nf = lambda: P.polyfit(b, y, 10)", 0, 1000000, true},
        {"Polynomial_fit_1e5_10", "y = np.cos(3 * b)\nf = lambda: P.Polynomial.fit(b, y, 10)", 0,
         100000, true},
        {"Polynomial_call_21_1e6", "p = P.Polynomial(a)\nf = lambda: p(b)", 21, 1000000, true},
    };
    return all;
}

// a's and b's values: real data keeps the real parts, points stay in
// [-1, 1).
std::string data_code(bool complex) {
    return complex ? "" : "a = a.real.copy()\nb = b.real.copy()\n";
}

void module_row(benchmark::State& state, const module_case& k, const std::string& module,
                bool complex) {
    const auto a = coefficients(k.a_size - 1, 61);
    const auto b = coefficients(k.b_size - 1, 62);
    python_code(state, module + data_code(complex) + k.code, a, b);
}

std::string vandrel_module(int threads) {
    return "import vandrel\nimport vandrel.polynomial as P\nvandrel.set_max_threads(" +
           std::to_string(threads) + ")\n";
}

// Rows named module/case:<case>/data:<real or complex>/peer:<peer>, peer
// numpy, vandrel_1 (one thread) or vandrel_all.
bool register_rows() {
    for (const module_case& k : cases()) {
        for (const bool complex : {false, true}) {
            const std::string row = std::string("module/case:") + k.name +
                                    (complex ? "/data:complex/peer:" : "/data:real/peer:");
            const auto add = [&](const std::string& peer, const std::string& module) {
                benchmark::RegisterBenchmark((row + peer).c_str(),
                                             [&k, module, complex](benchmark::State& state) {
                                                 module_row(state, k, module, complex);
                                             })
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
            };
            add("numpy", "import numpy.polynomial.polynomial as P\n");
            add("vandrel_1", vandrel_module(1));
            if (k.parallel) {
                add("vandrel_all", vandrel_module(0));
            }
        }
    }
    return true;
}

const bool registered = register_rows();

} // namespace
