// SPDX-License-Identifier: MIT
// Polynomials with real coefficients in real arithmetic: each operation in
// the order of polynome's own for coefficients of imaginary part +0, the
// products and values through the real kernels.
#include "numeric/fp_guard.hpp"

#include "kernels/evaluation_kernel.hpp"
#include "kernels/product_kernel.hpp"
#include "numeric/parts.hpp"
#include "real.hpp"
#include "roots/roots.hpp"
#include "threads/cancellation.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

using vandrel::detail::default_fp_scope;
using vandrel::detail::parts;

namespace vandrel::real {
namespace {

bool all_finite(const double* c, std::size_t n) {
    return std::all_of(c, c + n, [](double v) { return std::isfinite(v); });
}

// Each imaginary part is +0, so the complex evaluator and root finder can take real coefficients.
// The copy belongs to the caller and must outlive the kernel call that reads its data().
std::vector<complexe> as_complex(const double* c, std::size_t n) {
    std::vector<complexe> z(n);
    for (std::size_t k = 0; k < n; ++k) {
        parts::store(z[k], complexe(c[k], 0));
    }
    return z;
}

} // namespace

namespace {

// a ± b at the larger length, each missing coefficient +0.
template <class Op>
void widened(const double* a, std::size_t na, const double* b, std::size_t nb, double* out, Op op) {
    const default_fp_scope scope;
    for (std::size_t k = 0; k < std::max(na, nb); ++k) {
        // A missing coefficient still goes through op rather than being copied: for subtract, a
        // missing a[k] against b[k] = +0 gives 0.0 - 0.0 = +0, where a plain negation would give
        // -0.
        out[k] = op(k < na ? a[k] : 0.0, k < nb ? b[k] : 0.0);
    }
}

} // namespace

void add(const double* a, std::size_t na, const double* b, std::size_t nb, double* out) {
    widened(a, na, b, nb, out, [](double x, double y) { return x + y; });
}

void subtract(const double* a, std::size_t na, const double* b, std::size_t nb, double* out) {
    widened(a, na, b, nb, out, [](double x, double y) { return x - y; });
}

void multiply(const double* a, std::size_t na, const double* b, std::size_t nb, double* out) {
    const default_fp_scope scope;
    // Past a coefficient not finite, every term of the literal triangle:
    // the padded kernels' zero terms would then be NaN.
    if (all_finite(a, na) && all_finite(b, nb)) {
        detail::multiply_coefficients(out, a, na, b, nb);
    } else {
        detail::real_portable_outputs(out, a, na, b, nb, 0, na + nb - 1);
    }
}

void evaluate(const double* c, std::size_t nc, const double* x, std::size_t n, double* out) {
    const default_fp_scope scope;
    detail::evaluate_real_points(c, nc, x, n, out);
}

void evaluate(const double* c, std::size_t nc, const complexe* x, std::size_t n, complexe* out) {
    const default_fp_scope scope;
    const std::vector<complexe> coefficients = as_complex(c, nc);
    detail::evaluate_points(coefficients.data(), nc, x, n, out);
}

// Long division with coefficients in increasing degree, returning {quotient, remainder}. For n =
// {3, 0, 1} and d = {1, 1}, k = 1 gives q[1] = 1 and r = {3, -1, 0}; k = 0 gives q[0] = -1 and r =
// {4, 0, 0}, cut to {4}.
std::pair<std::vector<double>, std::vector<double>> divmod(const double* n, std::size_t nn,
                                                           const double* d, std::size_t nd) {
    const default_fp_scope scope;
    std::size_t e = nd;
    // Zero leading coefficients are dropped so that d[top] can divide: {1, 2, 0} gives e = 2. A
    // NaN does not compare equal to 0, so it stays as the leading coefficient.
    while (e > 0 && d[e - 1] == 0) {
        --e;
    }
    if (e == 0) {
        throw std::domain_error("vandrel::real::divmod: division by the zero polynomial");
    }
    const std::size_t top = e - 1; // the divisor's effective degree
    std::vector<double> r(n, n + nn);
    // Testing nn == 0 first keeps nn - 1 from wrapping. Here nn ≤ max(top, 1), so the resize only
    // pads the dividend with zeros and loses none of it.
    if (nn == 0 || nn - 1 < top) {
        r.resize(std::max<std::size_t>(top, 1), 0.0);
        return {std::vector<double>(1, 0.0), r};
    }
    std::vector<double> q(nn - top);
    detail::cancellation_counter asked;
    // The quotient must be found from its highest coefficient down, since each pass changes the
    // r[k + top] that the next ones divide.
    for (std::size_t k = q.size(); k-- > 0;) {
        asked.add(top + 1);
        const double qk = r[k + top] / d[top];
        q[k] = qk;
        for (std::size_t j = 0; j <= top; ++j) {
            r[k + j] = r[k + j] - qk * d[j];
        }
    }
    // The entries from top up hold only what rounding left of the cancelled terms, so they are cut
    // off. One entry is kept even for a constant divisor.
    r.resize(std::max<std::size_t>(top, 1));
    // Division by a constant leaves no remainder, but r[0] may still hold the rounding error of
    // n[0] - q[0] * d[0].
    if (top == 0) {
        r[0] = 0;
    }
    return {q, r};
}

void scale(double s, const double* c, std::size_t nc, double* out) {
    const default_fp_scope scope;
    for (std::size_t k = 0; k < nc; ++k) {
        out[k] = s * c[k];
    }
}

std::vector<double> derivative(const double* c, std::size_t nc) {
    const default_fp_scope scope;
    // A constant or an empty input gives an empty vector.
    std::vector<double> d(nc > 1 ? nc - 1 : 0);
    for (std::size_t k = 1; k < nc; ++k) {
        d[k - 1] = static_cast<double>(k) * c[k];
    }
    return d;
}

std::vector<double> primitive(const double* c, std::size_t nc) {
    const default_fp_scope scope;
    std::vector<double> p(nc + 1, 0.0);
    for (std::size_t k = 0; k < nc; ++k) {
        // The reciprocal is rounded before the product, so the result can differ in the last place
        // from c[k] / (k + 1).
        const double f = 1.0 / (static_cast<double>(k) + 1.0);
        p[k + 1] = f * c[k];
    }
    return p;
}

// Starts from the constant 1, which is also the result for n = 0, and multiplies in one root at a
// time. Roots 2 and 3 give {1}, then {-2, 1}, then {6, -5, 1}.
std::vector<double> from_roots(const double* r, std::size_t n) {
    const default_fp_scope scope;
    std::vector<double> p{1.0};
    std::vector<double> next;
    detail::cancellation_counter asked;
    for (std::size_t k = 0; k < n; ++k) {
        asked.add(k + 1);
        // The product by (0 - r) + x, each output summed from +0 in the
        // product's order: the term of x first, then the constant's.
        const double constant = 0.0 - r[k];
        next.assign(p.size() + 1, 0.0);
        for (std::size_t i = 0; i < next.size(); ++i) {
            double sum = 0;
            if (i > 0) {
                sum = sum + p[i - 1] * 1.0;
            }
            if (i < p.size()) {
                sum = sum + p[i] * constant;
            }
            next[i] = sum;
        }
        // The old product's storage becomes the next pass's scratch.
        p.swap(next);
    }
    return p;
}

std::vector<complexe> roots(const double* c, std::size_t nc, const root_options& options) {
    const default_fp_scope scope;
    const std::vector<complexe> coefficients = as_complex(c, nc);
    // The zero test comes first because nc - 1 would wrap; the upper bound keeps the cast to int
    // below exact.
    if (nc == 0 || nc - 1 > static_cast<std::size_t>(INT_MAX)) {
        throw degree_error("vandrel::real::roots: " + std::to_string(nc) +
                           " coefficients make no polynomial");
    }
    return detail::zeros_of(coefficients.data(), nc, static_cast<int>(nc - 1), options);
}

} // namespace vandrel::real
