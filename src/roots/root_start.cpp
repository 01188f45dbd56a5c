// SPDX-License-Identifier: MIT
// The root finder's starting points, from the Newton polygon of the
// coefficients' moduli.
#include "numeric/fp_guard.hpp"

#include "numeric/elementary.hpp"
#include "numeric/parts.hpp"
#include "numeric/wide.hpp"
#include "roots/root_start.hpp"

#include <algorithm>
#include <vector>

namespace vandrel::detail {
namespace {

// log2 |c| for c not 0, without overflow or underflow of its squares.
double log2_modulus(const complexe& c) {
    const wide_complex w = wide_of(c);
    return static_cast<double>(w.e) + log2_of(square_root((w.re * w.re) + (w.im * w.im)));
}

// Beyond these the starting points and bounds leave the doubles.
constexpr double highest_log = 1000;

double power_of(double log) {
    return exp2_of(std::clamp(log, -highest_log, highest_log));
}

} // namespace

root_annulus starting_points(const complexe* c, std::size_t n, complexe* z) {
    // The points (k, log2 |c_k|) of the coefficients that are not 0, and
    // the upper hull over them, left to right (Andrew's monotone chain).
    std::vector<std::size_t> k;
    std::vector<double> l(n + 1, 0);
    for (std::size_t i = 0; i <= n; ++i) {
        if (parts::re(c[i]) != 0 || parts::im(c[i]) != 0) {
            l[i] = log2_modulus(c[i]);
            k.push_back(i);
        }
    }
    std::vector<std::size_t> hull;
    for (const std::size_t i : k) {
        while (hull.size() >= 2) {
            const std::size_t a = hull[hull.size() - 2];
            const std::size_t b = hull.back();
            // b lies on or below the line from a to i.
            const double cross = (l[b] - l[a]) * static_cast<double>(i - a) -
                                 (l[i] - l[a]) * static_cast<double>(b - a);
            if (cross > 0) {
                break;
            }
            hull.pop_back();
        }
        hull.push_back(i);
    }
    std::size_t at = 0;
    double largest_log = -highest_log;
    for (std::size_t e = 0; e + 1 < hull.size(); ++e) {
        const std::size_t from = hull[e];
        const std::size_t count = hull[e + 1] - from;
        const double log = (l[from] - l[hull[e + 1]]) / static_cast<double>(count);
        largest_log = std::max(largest_log, log);
        const double radius = power_of(log);
        // Bini's offsets: 2π·from/n between the circles, and 0.7 radians.
        const double offset = static_cast<double>(from) / static_cast<double>(n) + 0.11140846;
        for (std::size_t p = 0; p < count; ++p) {
            double turn = static_cast<double>(p) / static_cast<double>(count) + offset;
            while (turn >= 1) {
                turn = turn - 1;
            }
            double cosine = 0;
            double sine = 0;
            unit_circle(turn, cosine, sine);
            parts::store(z[at++], complexe(radius * cosine, radius * sine));
        }
    }
    // Fujiwara: every zero has |z| ≤ 2 max_k |c_k / c_n|^(1/(n-k)), and,
    // from the reversed polynomial, |z| ≥ min_k |c_0 / c_k|^(1/k) / 2.
    double outer = -highest_log;
    double inner = highest_log;
    for (const std::size_t i : k) {
        if (i < n) {
            outer = std::max(outer, (l[i] - l[n]) / static_cast<double>(n - i));
        }
        if (i > 0) {
            inner = std::min(inner, (l[0] - l[i]) / static_cast<double>(i));
        }
    }
    // The logarithms are good to about 1e-9: a hundredth of a binade more.
    return {inner - 1.01 > -highest_log ? power_of(inner - 1.01) : 0,
            outer + 1.01 < highest_log ? power_of(outer + 1.01) : 1.7976931348623157e308,
            largest_log};
}

} // namespace vandrel::detail
