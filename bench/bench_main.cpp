// SPDX-License-Identifier: MIT
// vandrel against the literal algorithms it must match bit for bit and,
// where Boost is present, against Boost.Math's polynomial of std::complex.
#include "bench_inputs.hpp"
#include "coefring.hpp"
#include "interleaved_kernel.hpp"
#include "kernels/kernel_family.hpp"
#include "machine_peak.hpp"
#include "numpy_peer.hpp"
#include "python_code.hpp"
#include "support/reference.hpp"
#include "unguarded.hpp"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifdef VANDREL_BENCH_BOOST
#include <boost/math/tools/polynomial.hpp>
#endif
#ifdef VANDREL_BENCH_EIGEN
#include <unsupported/Eigen/Polynomials>
#endif

namespace {

const complexe point(0.3, 0.7);

long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Page faults per call: memory handed back to the system and taken again
// on every call shows here.
void count_faults(benchmark::State& state, long before) {
    state.counters["faults"] = benchmark::Counter(static_cast<double>(minor_faults() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Flops per second of an n × m product, 8 per complex multiply-add.
void count_product_flops(benchmark::State& state, std::int64_t n, std::int64_t m) {
    state.counters["flops"] =
        benchmark::Counter(static_cast<double>(8 * (n + 1) * (m + 1) * state.iterations()),
                           benchmark::Counter::kIsRate);
}

// The product on a given number of threads (0: all of them).
void product_vandrel(benchmark::State& state) {
    const polynome L = vandrel_polynomial(static_cast<int>(state.range(0)), 1);
    const polynome R = vandrel_polynomial(static_cast<int>(state.range(1)), 2);
    const row_threads threads(state.range(2));
    const long faults = minor_faults();
    for (auto _ : state) {
        benchmark::DoNotOptimize(L * R);
    }
    count_faults(state, faults);
    count_product_flops(state, state.range(0), state.range(1));
}

// The product after the caller slept, as a caller that multiplies between
// other work sees it: the workers have gone to sleep and must be woken.
void product_cold(benchmark::State& state) {
    const polynome L = vandrel_polynomial(static_cast<int>(state.range(0)), 1);
    const polynome R = vandrel_polynomial(static_cast<int>(state.range(0)), 2);
    const row_threads threads(state.range(2));
    benchmark::DoNotOptimize(L * R);
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(1)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(L * R);
    }
    count_product_flops(state, state.range(0), state.range(0));
}

// One kernel family (state.range(2): portable, avx2, avx512) on one thread,
// so that one run shows what each instruction set gains.
const vandrel::detail::kernel_family* family_for(benchmark::State& state, std::int64_t index) {
    static const auto families = vandrel::detail::every_family();
    const auto& f = families.at(static_cast<std::size_t>(index));
    state.SetLabel(f.family.name);
    if (!f.runs) {
        state.SkipWithError("this CPU lacks the family's instructions");
        return nullptr;
    }
    return &f.family;
}

void product_family(benchmark::State& state) {
    const auto* family = family_for(state, state.range(2));
    if (family == nullptr) {
        return;
    }
    const polynome L = vandrel_polynomial(static_cast<int>(state.range(0)), 1);
    const polynome R = vandrel_polynomial(static_cast<int>(state.range(1)), 2);
    std::vector<complexe> res(L.size() + R.size() - 1);
    const auto& kernel = std::min(L.size(), R.size()) <= vandrel::detail::skinny_size
                             ? family->product.skinny
                             : family->product.general;
    for (auto _ : state) {
        vandrel::detail::multiply_with(kernel, res.data(), L.data(), L.size(), R.data(), R.size(),
                                       1);
        benchmark::DoNotOptimize(res.data());
    }
    count_product_flops(state, state.range(0), state.range(1));
}

// The AVX2 kernel vandrel had before the split layout, on one thread.
void product_interleaved(benchmark::State& state) {
    const auto c = coefficients(static_cast<int>(state.range(0)), 1);
    std::vector<complexe> L;
    L.reserve(c.size());
    for (const auto& z : c) {
        L.emplace_back(z.real(), z.imag());
    }
    const std::vector<complexe> R(L.rbegin(), L.rend());
    std::vector<complexe> res(L.size() + R.size() - 1);
    for (auto _ : state) {
        if (!interleaved_product(res.data(), L.data(), L.size(), R.data(), R.size())) {
            state.SkipWithError("no AVX2");
            break;
        }
        benchmark::DoNotOptimize(res.data());
    }
    count_product_flops(state, state.range(0), state.range(0));
}

// One core's peak of unfused vector multiplies and adds, on vectors of
// state.range(0) doubles.
void machine_peak(benchmark::State& state) {
    std::int64_t flops = 0;
    for (auto _ : state) {
        flops += multiply_add_flops(static_cast<int>(state.range(0)), 1 << 16);
    }
    if (flops == 0) {
        state.SkipWithError("this CPU lacks vectors of this width");
    }
    state.counters["flops"] =
        benchmark::Counter(static_cast<double>(flops), benchmark::Counter::kIsRate);
}

// The product with the right operand moved in, so that its by-value
// parameter takes R's storage instead of a copy (the copy is made outside
// the timing), and the result kept until the next one, as a caller keeps it.
void product_moved(benchmark::State& state) {
    const polynome L = vandrel_polynomial(static_cast<int>(state.range(0)), 1);
    const polynome R = vandrel_polynomial(static_cast<int>(state.range(1)), 2);
    polynome result;
    const long before = minor_faults();
    for (auto _ : state) {
        state.PauseTiming();
        polynome right = R;
        state.ResumeTiming();
        result = L * std::move(right);
        benchmark::DoNotOptimize(result);
    }
    count_faults(state, before);
}

void product_literal(benchmark::State& state) {
    const polynome L = vandrel_polynomial(static_cast<int>(state.range(0)), 1);
    const polynome R = vandrel_polynomial(static_cast<int>(state.range(1)), 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(literal_product(L, R));
    }
}

void eval_vandrel(benchmark::State& state) {
    const polynome P = vandrel_polynomial(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(P(point));
    }
}

// Evaluation at many points: the batch form against a loop of p(x).
std::vector<complexe> points(std::size_t n) {
    const auto c = coefficients(static_cast<int>(n) - 1, 7);
    std::vector<complexe> x;
    x.reserve(c.size());
    for (const auto& z : c) {
        x.emplace_back(z.real(), z.imag());
    }
    return x;
}

void eval_points_vandrel(benchmark::State& state) {
    const polynome P = vandrel_polynomial(static_cast<int>(state.range(0)), 3);
    const std::vector<complexe> x = points(static_cast<std::size_t>(state.range(1)));
    std::vector<complexe> out(x.size());
    const row_threads threads(state.range(2));
    for (auto _ : state) {
        P.evaluate(x.data(), x.size(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}

void eval_points_loop(benchmark::State& state) {
    const polynome P = vandrel_polynomial(static_cast<int>(state.range(0)), 3);
    const std::vector<complexe> x = points(static_cast<std::size_t>(state.range(1)));
    std::vector<complexe> out(x.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < x.size(); ++i) {
            out[i] = P(x[i]);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void eval_points_family(benchmark::State& state) {
    const auto* family = family_for(state, state.range(2));
    if (family == nullptr) {
        return;
    }
    const polynome P = vandrel_polynomial(static_cast<int>(state.range(0)), 3);
    const std::vector<complexe> x = points(static_cast<std::size_t>(state.range(1)));
    std::vector<complexe> out(x.size());
    for (auto _ : state) {
        vandrel::detail::evaluate_points_with(family->points, P.data(), P.size(), x.data(),
                                              x.size(), out.data(), 1);
        benchmark::DoNotOptimize(out.data());
    }
}

void eval_literal(benchmark::State& state) {
    const polynome P = vandrel_polynomial(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(literal_eval(P, point));
    }
}

void norm2_vandrel(benchmark::State& state) {
    const polynome P = vandrel_polynomial(static_cast<int>(state.range(0)), 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(P.norm2());
    }
}

void norm2_literal(benchmark::State& state) {
    const polynome P = vandrel_polynomial(static_cast<int>(state.range(0)), 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(literal_scalar_product(P, P));
    }
}

// The zeros of a polynomial of random coefficients, on a given number of
// threads (0: all of them).
void roots_vandrel(benchmark::State& state) {
    const polynome P = vandrel_polynomial(static_cast<int>(state.range(0)), 8);
    const row_threads threads(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(P.roots());
    }
}

void isolate_roots_vandrel(benchmark::State& state) {
    const polynome P = vandrel_polynomial(static_cast<int>(state.range(0)), 8);
    const row_threads threads(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(P.isolate_roots());
    }
}

#ifdef VANDREL_BENCH_EIGEN
// Eigen's solver: the eigenvalues of the companion matrix, on one thread.
void roots_eigen(benchmark::State& state) {
    const auto c = coefficients(static_cast<int>(state.range(0)), 8);
    const Eigen::VectorXcd v =
        Eigen::Map<const Eigen::VectorXcd>(c.data(), static_cast<Eigen::Index>(c.size()));
    Eigen::PolynomialSolver<std::complex<double>, Eigen::Dynamic> solver;
    for (auto _ : state) {
        solver.compute(v);
        benchmark::DoNotOptimize(solver.roots().data());
    }
}
#endif

// The floating-point guard's cost on complexe's small operations: the
// library's operators against the same arithmetic without the guard.
template <class Op> void complexe_operation(benchmark::State& state, Op op) {
    const auto a = coefficients(1023, 5);
    const auto b = coefficients(1023, 6);
    std::vector<complexe> x;
    std::vector<complexe> y;
    for (std::size_t k = 0; k < a.size(); ++k) {
        x.emplace_back(a[k].real(), a[k].imag());
        y.emplace_back(b[k].real(), b[k].imag());
    }
    std::vector<complexe> out(x.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < x.size(); ++k) {
            out[k] = op(x[k], y[k]);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(x.size()));
}

void complexe_sum_vandrel(benchmark::State& state) {
    complexe_operation(state, [](const complexe& x, const complexe& y) { return x + y; });
}

void complexe_sum_unguarded(benchmark::State& state) {
    complexe_operation(state,
                       [](const complexe& x, const complexe& y) { return unguarded_sum(x, y); });
}

void complexe_product_vandrel(benchmark::State& state) {
    complexe_operation(state, [](const complexe& x, const complexe& y) { return x * y; });
}

void complexe_product_unguarded(benchmark::State& state) {
    complexe_operation(
        state, [](const complexe& x, const complexe& y) { return unguarded_product(x, y); });
}

#ifdef VANDREL_BENCH_BOOST
using boost_polynomial = boost::math::tools::polynomial<std::complex<double>>;

boost_polynomial boost_of(int degree, std::uint64_t seed) {
    const auto c = coefficients(degree, seed);
    return {c.begin(), c.end()};
}

void product_boost(benchmark::State& state) {
    const boost_polynomial L = boost_of(static_cast<int>(state.range(0)), 1);
    const boost_polynomial R = boost_of(static_cast<int>(state.range(1)), 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(L * R);
    }
}

void eval_boost(benchmark::State& state) {
    const boost_polynomial P = boost_of(static_cast<int>(state.range(0)), 3);
    const std::complex<double> x(0.3, 0.7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(P(x));
    }
}
#endif

// Sizes n × n of the fast-convolution row.
constexpr std::int64_t fft_sizes[] = {10000, 100000};

#ifdef VANDREL_BENCH_NUMPY
// numpy.convolve and the other peers, each on the data vandrel gets;
// returns the prepared call, null when it could not be made.
std::unique_ptr<numpy_call> numpy_product(benchmark::State& state, const char* function,
                                          const std::vector<std::complex<double>>& a,
                                          const std::vector<std::complex<double>>& b) {
    std::string why;
    auto call = prepare_numpy_call(function, a, b, why);
    if (!call) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    for (auto _ : state) {
        if (!call->run()) {
            state.SkipWithError("Python raised");
            break;
        }
    }
    const std::string blas = loaded_blas();
    state.SetLabel(blas.find("openblas") != std::string::npos ? "OpenBLAS"
                   : blas == "none"                           ? "no BLAS"
                                                              : "BLAS " + blas);
    return call;
}

void product_numpy(benchmark::State& state) {
    numpy_product(state, "numpy.convolve", coefficients(static_cast<int>(state.range(0)), 1),
                  coefficients(static_cast<int>(state.range(1)), 2));
}

// numpy.roots takes the highest power first.
void roots_numpy(benchmark::State& state) {
    auto c = coefficients(static_cast<int>(state.range(0)), 8);
    std::reverse(c.begin(), c.end());
    numpy_product(state, "numpy.roots", c, {});
}

void product_polymul(benchmark::State& state) {
    numpy_product(state, "numpy.polynomial.polynomial.polymul",
                  coefficients(static_cast<int>(state.range(0)), 1),
                  coefficients(static_cast<int>(state.range(1)), 2));
}

// vandrel.set_max_threads for the module's own copy of the library.
std::string module_threads(std::int64_t threads) {
    return "import vandrel\nvandrel.set_max_threads(" + std::to_string(threads) + ")\n";
}

// numpy.convolve(a, b) and its peers from Python, on n coefficients each.
void py_convolve_vandrel(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    python_code(state, module_threads(state.range(1)) + "f = lambda: vandrel.convolve(a, b)",
                coefficients(n - 1, 1), coefficients(n - 1, 2));
}
void py_convolve_numpy(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    python_code(state, "f = lambda: np.convolve(a, b)", coefficients(n - 1, 1),
                coefficients(n - 1, 2));
}
void py_fftconvolve(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    python_code(state, "import scipy.signal\nf = lambda: scipy.signal.fftconvolve(a, b)",
                coefficients(n - 1, 1), coefficients(n - 1, 2));
}

// p(x) from Python for a degree-100 polynomial on many points.
void py_eval_vandrel(benchmark::State& state) {
    python_code(state,
                module_threads(state.range(1)) + "p = vandrel.Polynomial(a)\nf = lambda: p(b)",
                coefficients(100, 1), coefficients(static_cast<int>(state.range(0)) - 1, 3));
}
void py_eval_numpy(benchmark::State& state) {
    python_code(state, "p = np.polynomial.Polynomial(a)\nf = lambda: p(b)", coefficients(100, 1),
                coefficients(static_cast<int>(state.range(0)) - 1, 3));
}

// Gaussian integers with parts below 2^10 in magnitude: every product and
// sum of a product of up to 10^5 coefficients is exact in double, so
// vandrel's result is the exact one.
std::vector<std::complex<double>> integer_coefficients(std::int64_t degree, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    const auto part = [&rng] { return static_cast<double>(rng() % 2047) - 1023; };
    std::vector<std::complex<double>> c(static_cast<std::size_t>(degree) + 1);
    for (auto& z : c) {
        const double re = part();
        z = {re, part()};
    }
    return c;
}

// The fast convolution, with its largest error against the exact result
// relative to the result's largest modulus.
void product_fftconvolve(benchmark::State& state) {
    const auto a = integer_coefficients(state.range(0), 1);
    const auto b = integer_coefficients(state.range(0), 2);
    const auto call = numpy_product(state, "scipy.signal.fftconvolve", a, b);
    const auto fast = call ? call->result() : std::vector<std::complex<double>>{};
    polynome L(static_cast<int>(a.size()) - 1);
    polynome R(static_cast<int>(b.size()) - 1);
    for (std::size_t k = 0; k < a.size(); ++k) {
        L.set(complexe(a[k].real(), a[k].imag()), static_cast<int>(k));
        R.set(complexe(b[k].real(), b[k].imag()), static_cast<int>(k));
    }
    const polynome exact = L * R;
    if (fast.size() != static_cast<std::size_t>(exact.degre()) + 1) {
        return;
    }
    double error = 0;
    double largest = 0;
    for (std::size_t k = 0; k < fast.size(); ++k) {
        const complexe e = exact[static_cast<int>(k)];
        const std::complex<double> x(e.reel(), e.img());
        error = std::max(error, std::abs(fast[k] - x));
        largest = std::max(largest, std::abs(x));
    }
    state.counters["error"] = error / largest;
}
#endif

// n × m for the square sizes up to `largest`, and the skinny shapes n × m
// and m × n for m = 0, 1, 3, 16 and n = 10^4, and 10^6 with `huge`.
std::vector<std::vector<std::int64_t>> product_sizes(std::int64_t largest, bool huge) {
    std::vector<std::vector<std::int64_t>> sizes;
    for (const std::int64_t n : {64, 512, 2000, 8000}) {
        if (n <= largest) {
            sizes.push_back({n, n});
        }
    }
    for (const std::int64_t n : {10000, 1000000}) {
        for (const std::int64_t m : {0, 1, 3, 16}) {
            if (n < 1000000 || huge) {
                sizes.push_back({n, m});
                sizes.push_back({m, n});
            }
        }
    }
    return sizes;
}

void peer_product_args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "m"})->Unit(benchmark::kMicrosecond);
    for (const auto& s : product_sizes(8000, true)) {
        b->Args(s);
    }
}

// The literal triangle over 10^6 coefficients would take hours.
void literal_product_args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "m"})->Unit(benchmark::kMicrosecond);
    for (const auto& s : product_sizes(2000, false)) {
        b->Args(s);
    }
}

// Every peer size on one thread and on all, and the fast convolution's
// sizes on all.
void vandrel_product_args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "m", "threads"})->Unit(benchmark::kMicrosecond)->UseRealTime();
    for (const auto& s : product_sizes(8000, true)) {
        b->Args({s[0], s[1], 1});
        b->Args({s[0], s[1], 0});
    }
    for (const std::int64_t n : fft_sizes) {
        b->Args({n, n, 0});
    }
}

} // namespace

BENCHMARK(product_vandrel)->Apply(vandrel_product_args);
BENCHMARK(product_literal)->Apply(literal_product_args);
// A fixed count, so that the sleeps stay a few seconds.
BENCHMARK(product_cold)
    ->ArgNames({"n", "sleep_ms", "threads"})
    ->ArgsProduct({{2000, 8000}, {10, 100}, {1, 0}})
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(product_moved)
    ->ArgNames({"n", "m"})
    ->Args({1, 1000000})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMicrosecond);
void family_args(benchmark::internal::Benchmark* b,
                 std::initializer_list<std::array<int, 2>> sizes) {
    b->ArgNames({"n", "m", "family"})->Unit(benchmark::kMicrosecond);
    for (const auto& s : sizes) {
        for (int family = 0; family < 3; ++family) {
            b->Args({s[0], s[1], family});
        }
    }
}
BENCHMARK(product_family)->Apply([](benchmark::internal::Benchmark* b) {
    family_args(b, {{64, 64},
                    {256, 256},
                    {1000, 1000},
                    {2000, 2000},
                    {8000, 8000},
                    {1000000, 16},
                    {1000000, 3}});
});
BENCHMARK(eval_points_family)->Apply([](benchmark::internal::Benchmark* b) {
    family_args(b, {{8, 1000000}, {64, 100000}, {101, 10000}, {1000, 10000}});
});
BENCHMARK(product_interleaved)->ArgName("n")->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(machine_peak)->ArgName("width")->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(eval_vandrel)
    ->ArgName("n")
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
// Rebuilding every power of a degree-1,000,000 polynomial takes hours.
BENCHMARK(eval_literal)->ArgName("n")->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(norm2_vandrel)->ArgName("n")->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(norm2_literal)->ArgName("n")->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(eval_points_vandrel)
    ->ArgNames({"n", "points", "threads"})
    ->Args({100, 10000, 1})
    ->Args({100, 10000, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(eval_points_loop)
    ->ArgNames({"n", "points"})
    ->Args({100, 10000})
    ->Unit(benchmark::kMicrosecond);
void roots_args(benchmark::internal::Benchmark* b) {
    b->ArgName("n")->Unit(benchmark::kMillisecond);
    for (const int n : {20, 100, 1000, 2000}) {
        b->Arg(n);
    }
}

void vandrel_roots_args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const int n : {20, 100, 1000, 2000}) {
        b->Args({n, 1});
        b->Args({n, 0});
    }
}

BENCHMARK(roots_vandrel)->Apply(vandrel_roots_args);
BENCHMARK(isolate_roots_vandrel)->Apply(vandrel_roots_args);
#ifdef VANDREL_BENCH_EIGEN
BENCHMARK(roots_eigen)->Apply(roots_args);
#endif
#ifdef VANDREL_BENCH_NUMPY
BENCHMARK(roots_numpy)->Apply(roots_args);
#endif
BENCHMARK(complexe_sum_vandrel);
BENCHMARK(complexe_sum_unguarded);
BENCHMARK(complexe_product_vandrel);
BENCHMARK(complexe_product_unguarded);
#ifdef VANDREL_BENCH_BOOST
BENCHMARK(product_boost)->Apply(peer_product_args);
BENCHMARK(eval_boost)
    ->ArgName("n")
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
#endif
#ifdef VANDREL_BENCH_NUMPY
BENCHMARK(product_numpy)->Apply(peer_product_args);
BENCHMARK(product_polymul)->Apply(peer_product_args);
BENCHMARK(product_fftconvolve)
    ->ArgNames({"n", "m"})
    ->Args({10000, 10000})
    ->Args({100000, 100000})
    ->Unit(benchmark::kMicrosecond);
#endif

#ifdef VANDREL_BENCH_PYTHON_MODULE
void py_convolve_args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "threads"})->Unit(benchmark::kMicrosecond)->UseRealTime();
    for (const int n : {10, 100, 2000, 100000}) {
        b->Args({n, 1});
        b->Args({n, 0});
    }
}
void py_eval_args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"points", "threads"})->Unit(benchmark::kMicrosecond)->UseRealTime();
    for (const int n : {10000, 1000000}) {
        b->Args({n, 1});
        b->Args({n, 0});
    }
}
BENCHMARK(py_convolve_vandrel)->Apply(py_convolve_args);
void py_peer_args(benchmark::internal::Benchmark* b) {
    b->ArgName("n")->Unit(benchmark::kMicrosecond);
    for (const int n : {10, 100, 2000, 100000}) {
        b->Arg(n);
    }
}
BENCHMARK(py_convolve_numpy)->Apply(py_peer_args);
BENCHMARK(py_fftconvolve)->Apply(py_peer_args);
BENCHMARK(py_eval_vandrel)->Apply(py_eval_args);
BENCHMARK(py_eval_numpy)
    ->ArgName("points")
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK_MAIN();
