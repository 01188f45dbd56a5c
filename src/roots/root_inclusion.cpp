// SPDX-License-Identifier: MIT
// Inclusion discs of polynomial zeros from the Weierstrass corrections, and
// their clusters.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "numeric/bounded_evaluation.hpp"
#include "numeric/error_free.hpp"
#include "numeric/parts.hpp"
#include "numeric/wide.hpp"
#include "roots/root_inclusion.hpp"
#include "roots/root_scaling.hpp"
#include "threads/worker_pool.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

namespace vandrel::detail {
namespace {

// x · (1 + k·u) rounded up enough, for an upper bound.
wide_real inflated(const wide_real& x, double k) {
    return times(x, normal(1 + (k + 2) * u, 0));
}

// x · (1 - k·u) rounded down enough, for a lower bound.
wide_real deflated(const wide_real& x, double k) {
    return times(x, normal(1 - (k + 2) * u, 0));
}

// An upper bound of |p(z)|: Horner's value ŝ plus the running error bound
// E of its roundings, E_n = 0, E_k = E_(k+1)·|z| + 4u(|ŝ_(k+1)|·|z| +
// |ŝ_k|). Each complex product rounds within √2·γ2·|s||z|, each sum within
// u|ŝ|/(1 - u), normalising within 2^-1073 |ŝ|; the bound's own roundings
// and those of the moduli are covered by the final widening.
wide_real value_bound(const std::vector<wide_complex>& c, const complexe& point) {
    const std::size_t n = c.size() - 1;
    const wide_complex z = wide_of(point);
    const wide_real zm = inflated(modulus(z), 2);
    const wide_real four_u = normal(4 * u, 0);
    wide_complex s = c[n];
    wide_real s_modulus = modulus(s);
    wide_real e;
    for (std::size_t k = n; k-- > 0;) {
        const wide_real before = times(s_modulus, zm);
        s = plus(times(s, z), c[k]);
        s_modulus = modulus(s);
        e = plus(times(e, zm), times(four_u, plus(before, s_modulus)));
    }
    return inflated(plus(s_modulus, e), 8 * (static_cast<double>(n) + 4));
}

// A lower bound of |c_n · Π_{j≠i} (z_i - z_j)|: each difference in wide
// numbers (one rounding per part), its modulus, and the product, each
// within a few units of their last place.
wide_real denominator_bound(const wide_complex& top, const complexe* z, std::size_t n,
                            std::size_t i) {
    const wide_complex zi = wide_of(z[i]);
    wide_real product = modulus(top);
    for (std::size_t j = 0; j < n; ++j) {
        if (j != i) {
            const wide_complex zj = wide_of(z[j]);
            product = times(product, modulus(plus(zi, {-zj.re, -zj.im, zj.e})));
        }
    }
    return deflated(product, 8 * (static_cast<double>(n) + 4));
}

// The double at or above x, for x ≥ 0.
double rounded_up(const wide_real& x) {
    const double d = to_double(inflated(x, 2));
    return d == 0 && x.m != 0 ? std::numeric_limits<double>::denorm_min() : d;
}

// An upper bound of |p(z)| for a polynomial in plain doubles (coefficients
// c_0 .. c_n scaled to moduli at most 2, zeros within 2^403), from the
// compensated Horner scheme: at z itself when |z| ≤ 1, else through the
// reversed polynomial r at ŷ, the rounded 1/z, as |z|^n · |r(1/z)|, with
// |r(1/z) - r(ŷ)| ≤ |1/z - ŷ| · max |r'| on the segment between them,
// bounded by the computed |r'(ŷ)|, its error, and max |r''|.
wide_real compensated_value_bound(const std::vector<complexe>& c,
                                  const std::vector<complexe>& from_top, const complexe& z) {
    const std::size_t n = c.size() - 1;
    const double zr = parts::re(z);
    const double zi = parts::im(z);
    const double q = (zr * zr) + (zi * zi);
    if (q <= 1) {
        const bounded_value v = compensated_with_bound(from_top.data(), n, z);
        return normal((norm1(v.value) + v.error) * (1 + 4 * u), 0);
    }
    const complexe y(zr * (1 / q), -(zi * (1 / q)));
    const bounded_value v = compensated_with_bound(c.data(), n, y);
    const double ym = parts::modulus(y) * (1 + 4 * u);
    const double dy = 6 * u * ym;
    double first = 0;
    double second = 0;
    slope_bounds(c.data(), n, (ym + dy) * (1 + 2 * u), first, second);
    const double slope = norm1(slope_with_bound(c.data(), n, y).value) +
                         4 * u * (static_cast<double>(n) + 1) * first;
    const double reversed = (norm1(v.value) + v.error + dy * (slope + dy * second)) * (1 + 8 * u);
    wide_real power = normal(1, 0);
    const wide_real zm = inflated(modulus(wide_of(z)), 2);
    for (std::size_t k = 0; k < n; ++k) {
        power = times(power, zm);
    }
    return times(inflated(power, 2 * (static_cast<double>(n) + 1)), normal(reversed, 0));
}

// What the discs are computed from: the coefficients (scaled by a power of
// two when plain doubles serve) in both orders and as wide numbers.
struct disc_input {
    std::vector<complexe> c;
    std::vector<complexe> from_top;
    std::vector<wide_complex> wide_c;
    bool plain = false;
};

// The discs of the roots from first to last.
void radii_of(const disc_input& in, const complexe* z, std::size_t first, std::size_t last,
              double* radius) {
    const std::size_t n = in.c.size() - 1;
    for (std::size_t i = first; i < last; ++i) {
        const wide_real top = in.plain ? compensated_value_bound(in.c, in.from_top, z[i])
                                       : value_bound(in.wide_c, z[i]);
        const wide_real bottom = denominator_bound(in.wide_c[n], z, n, i);
        if (top.m == 0) {
            radius[i] = 0;
            continue;
        }
        if (bottom.m == 0) {
            radius[i] = std::numeric_limits<double>::infinity();
            continue;
        }
        const wide_real w = normal(top.m / bottom.m, top.e - bottom.e);
        radius[i] = rounded_up(times(inflated(w, 2), normal(static_cast<double>(n), 0)));
    }
}

// Roots per task: enough work per task that taking it costs nothing.
constexpr std::size_t roots_per_task = 8;

} // namespace

void inclusion_radii(const std::vector<complexe>& c, const complexe* z, double* radius) {
    const std::size_t n = c.size() - 1;
    disc_input in;
    in.plain = plain_scaling(c, in.c);
    if (!in.plain) {
        in.c = c;
    }
    in.from_top.assign(in.c.rbegin(), in.c.rend());
    for (const complexe& k : in.c) {
        in.wide_c.push_back(wide_of(k));
    }
    if (n * n < threaded_terms / 8) {
        radii_of(in, z, 0, n, radius);
        return;
    }
    const auto job = [&](std::size_t t) {
        radii_of(in, z, t * roots_per_task, std::min(n, (t + 1) * roots_per_task), radius);
    };
    run_tasks((n + roots_per_task - 1) / roots_per_task, vandrel::max_threads(), std::cref(job));
}

void number_clusters(const complexe* center, const double* radius, std::size_t n, int* cluster) {
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    const auto root_of = [&](std::size_t i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const double reach = (radius[i] + radius[j]) * (1 + 16 * u);
            const double dr = std::fabs(parts::re(center[i]) - parts::re(center[j]));
            const double di = std::fabs(parts::im(center[i]) - parts::im(center[j]));
            // Far apart in one part: disjoint, even after the differences'
            // rounding.
            if (dr * (1 - 4 * u) > reach || di * (1 - 4 * u) > reach) {
                continue;
            }
            const wide_complex d = normal(dr, di, 0);
            if (to_double(deflated(modulus(d), 4)) <= reach) {
                parent[root_of(i)] = root_of(j);
            }
        }
    }
    std::vector<int> number(n, -1);
    int next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = root_of(i);
        if (number[r] < 0) {
            number[r] = next++;
        }
        cluster[i] = number[r];
    }
}

} // namespace vandrel::detail
