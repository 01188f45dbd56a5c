// SPDX-License-Identifier: MIT
// Internal: N lanes for the loops of vector_kernels_inl.hpp, each
// operation done lane by lane in scalar code, the same IEEE operation as
// one lane of a vector instruction. One lane gives the portable family the
// loops the vector families run a row per lane; the tests run the vector
// families' loops over four and eight of them on every machine.
#ifndef VANDREL_SRC_KERNELS_EMULATED_LANES_HPP
#define VANDREL_SRC_KERNELS_EMULATED_LANES_HPP

#include "numeric/fp_guard.hpp"

#include "numeric/parts.hpp"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace vandrel::detail {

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
    static vec where_at_most(vec x, vec y, vec a, vec b) {
        return each([&](std::size_t i) { return x.v[i] <= y.v[i] ? a.v[i] : b.v[i]; });
    }
    static void in_register(vec& /*v*/) {}
};

} // namespace vandrel::detail

#endif
