// SPDX-License-Identifier: MIT
// The Vandermonde and companion matrices of numpy's power series, and
// products of linear factors at points, real and complex.
#include "numeric/fp_guard.hpp"

#include "numeric/parts.hpp"
#include "numeric/robust_quotient.hpp"
#include "series.hpp"
#include "threads/worker_pool.hpp"

#include <algorithm>
#include <functional>

namespace vandrel {

using detail::default_fp_scope;
using detail::parts;

void vandermonde(const double* x, std::size_t n, std::size_t degree, double* out) {
    const default_fp_scope scope;
    for (std::size_t i = 0; i < n; ++i) {
        double* row = out + i * (degree + 1);
        row[0] = 1;
        for (std::size_t k = 1; k <= degree; ++k) {
            row[k] = row[k - 1] * x[i];
        }
    }
}

void vandermonde(const complexe* x, std::size_t n, std::size_t degree, complexe* out) {
    const default_fp_scope scope;
    for (std::size_t i = 0; i < n; ++i) {
        complexe* row = out + i * (degree + 1);
        parts::store(row[0], complexe(1, 0));
        for (std::size_t k = 1; k <= degree; ++k) {
            parts::store(row[k], parts::mul(row[k - 1], x[i]));
        }
    }
}

void outer_products(const double* a, std::size_t rows, std::size_t p, const double* b,
                    std::size_t q, double* out) {
    const default_fp_scope scope;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t i = 0; i < p; ++i) {
            for (std::size_t j = 0; j < q; ++j) {
                out[(r * p + i) * q + j] = a[r * p + i] * b[r * q + j];
            }
        }
    }
}

void outer_products(const complexe* a, std::size_t rows, std::size_t p, const complexe* b,
                    std::size_t q, complexe* out) {
    const default_fp_scope scope;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t i = 0; i < p; ++i) {
            for (std::size_t j = 0; j < q; ++j) {
                parts::store(out[(r * p + i) * q + j], parts::mul(a[r * p + i], b[r * q + j]));
            }
        }
    }
}

void companion_matrix(const double* c, std::size_t n, double* out) {
    const default_fp_scope scope;
    std::fill(out, out + n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            out[i * n + i - 1] = 1;
        }
        out[i * n + n - 1] = 0.0 - c[i] / c[n];
    }
}

void companion_matrix(const complexe* c, std::size_t n, complexe* out) {
    const default_fp_scope scope;
    // As doubles: a fill of zeros the compiler makes one memset.
    double* parts_of = parts::data(out);
    std::fill(parts_of, parts_of + 2 * n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            parts::store(out[i * n + i - 1], complexe(1, 0));
        }
        parts::store(out[i * n + n - 1],
                     parts::sub(complexe(0, 0), detail::robust_quotient(c[i], c[n])));
    }
}

namespace {

// Points per task, whatever the threads: each point's product is its own.
constexpr std::size_t task_points = std::size_t{1} << 14;
// Below this many factors, the calling thread alone.
constexpr std::size_t threaded_factors = std::size_t{1} << 16;

// product(first, last) over the points, in tasks on the worker threads.
template <class Product>
void over_points(std::size_t points, std::size_t roots, const Product& product) {
    const std::size_t tasks = (points + task_points - 1) / task_points;
    const int threads = points * roots >= threaded_factors ? vandrel::max_threads() : 1;
    const auto job = [&](std::size_t t) {
        product(t * task_points, std::min(points, (t + 1) * task_points));
    };
    detail::run_tasks(tasks, threads, std::cref(job));
}

} // namespace

void root_products(const double* x, std::size_t points, const double* r, std::size_t roots,
                   std::size_t root_step, std::size_t point_step, double* out) {
    const default_fp_scope scope;
    over_points(points, roots, [&](std::size_t first, std::size_t last) {
        for (std::size_t j = first; j < last; ++j) {
            double product = 1;
            for (std::size_t i = 0; i < roots; ++i) {
                product = product * (x[j] - r[i * root_step + j * point_step]);
            }
            out[j] = product;
        }
    });
}

void root_products(const complexe* x, std::size_t points, const complexe* r, std::size_t roots,
                   std::size_t root_step, std::size_t point_step, complexe* out) {
    const default_fp_scope scope;
    over_points(points, roots, [&](std::size_t first, std::size_t last) {
        for (std::size_t j = first; j < last; ++j) {
            complexe product(1, 0);
            for (std::size_t i = 0; i < roots; ++i) {
                parts::store(
                    product,
                    parts::mul(product, parts::sub(x[j], r[i * root_step + j * point_step])));
            }
            parts::store(out[j], product);
        }
    });
}

} // namespace vandrel
