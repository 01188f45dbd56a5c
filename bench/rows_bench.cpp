// SPDX-License-Identifier: MIT
// Many polynomials at once (<vandrel/rows.hpp>) against numpy's best
// routes in the same process: a loop of numpy.roots and the eigenvalues of
// stacked companion matrices for the zeros, a loop of polyfromroots for the
// coefficients, polyval with two-dimensional coefficients for the values.
// Every row counts its polynomials (items per second): a slow peer runs on
// fewer of them.
#include "bench_inputs.hpp"
#include "python_code.hpp"
#include "rows.hpp"

#include <benchmark/benchmark.h>

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// How many polynomials of each degree the zeros' rows take: vandrel and
// the stacked eigenvalues, and the loop of numpy.roots.
struct roots_case {
    int degree;
    std::int64_t count;
    std::int64_t eigvals_count;
    std::int64_t loop_count;
};

constexpr roots_case roots_cases[] = {
    {2, 1000000, 1000000, 10000},
    {4, 1000000, 100000, 10000},
    {20, 100000, 10000, 1000},
    {100, 10000, 1000, 100},
};

const roots_case& roots_case_of(std::int64_t degree) {
    for (const roots_case& c : roots_cases) {
        if (c.degree == degree) {
            return c;
        }
    }
    return roots_cases[0];
}

std::vector<std::complex<double>> rows(std::int64_t count, int degree, std::uint64_t seed) {
    return coefficients(static_cast<int>(count * (degree + 1) - 1), seed);
}

void rows_roots_vandrel(benchmark::State& state) {
    const roots_case& k = roots_case_of(state.range(0));
    const auto c = rows(k.count, k.degree, 31);
    std::vector<std::complex<double>> zeros(static_cast<std::size_t>(k.count * k.degree));
    const row_threads threads(state.range(1));
    for (auto _ : state) {
        vandrel::roots_of_rows(c.data(), static_cast<std::size_t>(k.count), k.degree, zeros.data());
        benchmark::DoNotOptimize(zeros.data());
    }
    state.SetItemsProcessed(state.iterations() * k.count);
}

void rows_from_roots_vandrel(benchmark::State& state) {
    constexpr std::int64_t count = 40000;
    const auto r = coefficients(static_cast<int>(count * 4 - 1), 33);
    std::vector<std::complex<double>> c(static_cast<std::size_t>(count * 5));
    const row_threads threads(state.range(0));
    for (auto _ : state) {
        vandrel::from_roots_of_rows(r.data(), count, 4, c.data());
        benchmark::DoNotOptimize(c.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// 10^5 polynomials of degree 10, each at its own 100 points.
constexpr std::int64_t eval_count = 100000;
constexpr std::int64_t eval_points = 100;

void rows_eval_vandrel(benchmark::State& state) {
    const auto c = rows(eval_count, 10, 35);
    const auto x = coefficients(static_cast<int>(eval_count * eval_points - 1), 36);
    std::vector<std::complex<double>> out(x.size());
    const row_threads threads(state.range(0));
    for (auto _ : state) {
        vandrel::evaluate_rows_at_own_points(c.data(), eval_count, 10, x.data(), eval_points,
                                             out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * eval_count);
}

#ifdef VANDREL_BENCH_NUMPY
// A Python row over `count` polynomials of the degree, the coefficients of
// each a row of a (constant first, as the vandrel rows have them).
void numpy_rows(benchmark::State& state, const std::string& code, std::int64_t count,
                const std::vector<std::complex<double>>& a,
                const std::vector<std::complex<double>>& b = {}) {
    python_code(state, code, a, b);
    state.SetItemsProcessed(state.iterations() * count);
}

void rows_roots_numpy_loop(benchmark::State& state) {
    const roots_case& k = roots_case_of(state.range(0));
    numpy_rows(state,
               "c = a.reshape(-1, " + std::to_string(k.degree + 1) +
                   ")[:, ::-1].copy()\nf = lambda: [np.roots(r) for r in c]",
               k.loop_count, rows(k.loop_count, k.degree, 31));
}

// The companion matrices built once, their last columns each call.
void rows_roots_eigvals(benchmark::State& state) {
    const roots_case& k = roots_case_of(state.range(0));
    const std::string d = std::to_string(k.degree);
    numpy_rows(state,
               "c = a.reshape(-1, " + d + " + 1)\nm = np.zeros((len(c), " + d + ", " + d +
                   "), complex)\nm[:, np.arange(1, " + d + "), np.arange(" + d +
                   " - 1)] = 1\ndef f():\n    m[:, :, -1] = -c[:, :-1] / c[:, -1:]\n"
                   "    return np.linalg.eigvals(m)",
               k.eigvals_count, rows(k.eigvals_count, k.degree, 31));
}

void rows_from_roots_numpy_loop(benchmark::State& state) {
    constexpr std::int64_t count = 4000;
    numpy_rows(state,
               "import numpy.polynomial.polynomial as npp\nr = a.reshape(-1, 4)\n"
               "f = lambda: [npp.polyfromroots(x) for x in r]",
               count, coefficients(static_cast<int>(count * 4 - 1), 33));
}

// numpy's polyval takes the coefficients down the first axis and, without
// tensor, each polynomial at the points over it.
void rows_eval_numpy(benchmark::State& state) {
    numpy_rows(state,
               "import numpy.polynomial.polynomial as npp\nc = a.reshape(-1, 11).T.copy()\n"
               "x = b.reshape(-1, 100).T.copy()\nf = lambda: npp.polyval(x, c, tensor=False)",
               eval_count, rows(eval_count, 10, 35),
               coefficients(static_cast<int>(eval_count * eval_points - 1), 36));
}
#endif

void roots_rows_args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"degree", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const roots_case& k : roots_cases) {
        b->Args({k.degree, 1});
        b->Args({k.degree, 0});
    }
}

void thread_args(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void degree_args(benchmark::internal::Benchmark* b) {
    b->ArgName("degree")->Unit(benchmark::kMillisecond);
    for (const roots_case& k : roots_cases) {
        b->Arg(k.degree);
    }
}

} // namespace

BENCHMARK(rows_roots_vandrel)->Apply(roots_rows_args);
BENCHMARK(rows_from_roots_vandrel)->Apply(thread_args);
BENCHMARK(rows_eval_vandrel)->Apply(thread_args);
#ifdef VANDREL_BENCH_NUMPY
BENCHMARK(rows_roots_numpy_loop)->Apply(degree_args);
BENCHMARK(rows_roots_eigvals)->Apply(degree_args);
BENCHMARK(rows_from_roots_numpy_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(rows_eval_numpy)->Unit(benchmark::kMillisecond);
#endif
