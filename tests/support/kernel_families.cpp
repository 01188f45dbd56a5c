// SPDX-License-Identifier: MIT
// Every kernel family the tests can run: the ones this CPU runs, and the
// vector loops over lanes emulated in scalar code, of both widths.
#include "numeric/fp_guard.hpp"

#include "numeric/parts.hpp"
#include "support/kernel_families.hpp"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace vandrel::detail {
namespace {

// N lanes, each operation done lane by lane in scalar code: the same IEEE
// operation as one lane of a vector instruction.
template <std::size_t N> struct emulated_lanes {
    struct vec {
        double v[N];
    };
    static constexpr std::size_t width = N;
    template <class Op> static vec each(Op op) {
        vec r{};
        for (std::size_t i = 0; i < N; ++i) {
            r.v[i] = op(i);
        }
        return r;
    }
    static vec zero() {
        return each([](std::size_t) { return 0.0; });
    }
    static vec splat(double x) {
        return each([x](std::size_t) { return x; });
    }
    static vec broadcast(const double* p) { return splat(*p); }
    static vec load(const double* p) {
        return each([p](std::size_t i) { return p[i]; });
    }
    static void store(double* p, vec v) { std::memcpy(p, v.v, sizeof v.v); }
    static vec add(vec a, vec b) {
        return each([&](std::size_t i) { return a.v[i] + b.v[i]; });
    }
    static vec sub(vec a, vec b) {
        return each([&](std::size_t i) { return a.v[i] - b.v[i]; });
    }
    static vec mul(vec a, vec b) {
        return each([&](std::size_t i) { return a.v[i] * b.v[i]; });
    }
    static vec div(vec a, vec b) {
        return each([&](std::size_t i) { return a.v[i] / b.v[i]; });
    }
    static vec sqrt(vec a) {
        return each([&](std::size_t i) { return square_root(a.v[i]); });
    }
    static vec abs(vec a) {
        return each([&](std::size_t i) { return std::fabs(a.v[i]); });
    }
    static vec addsub(vec a, vec b) {
        return each([&](std::size_t i) { return i % 2 == 0 ? a.v[i] - b.v[i] : a.v[i] + b.v[i]; });
    }
    static vec swap_pairs(vec x) {
        return each([&](std::size_t i) { return x.v[i ^ 1]; });
    }
    static vec zero_where_equal(vec v, vec a, vec b) {
        return each([&](std::size_t i) { return a.v[i] == b.v[i] ? 0.0 : v.v[i]; });
    }
    static vec where_zero(vec c, vec a, vec b) {
        return each([&](std::size_t i) { return c.v[i] == 0 ? a.v[i] : b.v[i]; });
    }
    static void in_register(vec& /*v*/) {}
};

} // namespace
} // namespace vandrel::detail

#include "kernels/vector_kernels_inl.hpp"

namespace {

using vandrel::detail::emulated_lanes;
using vandrel::detail::kernel_family;

// The AVX2 family's loops and blocks over four emulated lanes, and the
// AVX-512 family's over eight.
kernel_family emulated_avx2() {
    return vandrel::detail::family_over<emulated_lanes<4>, 2>("emulated avx2",
                                                              "emulated avx2-skinny");
}

kernel_family emulated_avx512() {
    return vandrel::detail::family_over<emulated_lanes<8>, 4>("emulated avx512",
                                                              "emulated avx512-skinny");
}

} // namespace

std::vector<kernel_family> families_under_test() {
    std::vector<kernel_family> families = vandrel::detail::available_families();
    families.push_back(emulated_avx2());
    families.push_back(emulated_avx512());
    return families;
}

std::string families_report() {
    std::string ran;
    std::string not_run;
    for (const kernel_family& f : families_under_test()) {
        ran += std::string(ran.empty() ? "" : ", ") + f.name;
    }
    for (const auto& f : vandrel::detail::every_family()) {
        if (!f.runs) {
            not_run += std::string(not_run.empty() ? "" : ", ") + f.family.name;
        }
    }
    return "kernel families run: " + ran +
           (not_run.empty() ? "" : "; not run, this CPU lacks them: " + not_run);
}
