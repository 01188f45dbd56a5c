// SPDX-License-Identifier: MIT
// The portable kernels of the root finder's sweeps; the Jacobi and the
// ordered sweeps of the plain doubles are the vector families' loops over
// a single emulated lane.
#include "numeric/fp_guard.hpp"

#include "kernels/emulated_lanes.hpp"
#include "kernels/root_kernel.hpp"
#include "numeric/parts.hpp"

#include "kernels/vector_kernels_inl.hpp"

namespace vandrel::detail {
namespace {

// Two points at a time, so that two chains are in flight.
template <std::size_t points>
void horner_side_by_side(const complexe* h, const double* hm, std::size_t n, const complexe* x,
                         const double* xm, complexe* value, complexe* slope, double* size) {
    complexe s[points];
    complexe d[points];
    double a[points];
    for (std::size_t p = 0; p < points; ++p) {
        parts::store(s[p], h[0]);
        parts::store(d[p], complexe(0, 0));
        a[p] = hm[0];
    }
    for (std::size_t k = 1; k <= n; ++k) {
        for (std::size_t p = 0; p < points; ++p) {
            parts::store(d[p], parts::add(parts::mul(d[p], x[p]), s[p]));
            parts::store(s[p], parts::add(parts::mul(s[p], x[p]), h[k]));
            a[p] = a[p] * xm[p] + hm[k];
        }
    }
    for (std::size_t p = 0; p < points; ++p) {
        parts::store(value[p], s[p]);
        parts::store(slope[p], d[p]);
        size[p] = a[p];
    }
}

void horner_portable(const complexe* h, const double* hm, std::size_t n, const complexe* x,
                     const double* xm, std::size_t count, complexe* value, complexe* slope,
                     double* size) {
    std::size_t p = 0;
    for (; p + 2 <= count; p += 2) {
        horner_side_by_side<2>(h, hm, n, x + p, xm + p, value + p, slope + p, size + p);
    }
    if (p < count) {
        horner_side_by_side<1>(h, hm, n, x + p, xm + p, value + p, slope + p, size + p);
    }
}

void sums_portable(const complexe* z, std::size_t n, const std::size_t* index, std::size_t count,
                   complexe* sum) {
    for (std::size_t p = 0; p < count; ++p) {
        const std::size_t i = index[p];
        const double zr = parts::re(z[i]);
        const double zi = parts::im(z[i]);
        double sr = 0;
        double si = 0;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) {
                continue;
            }
            const double dr = zr - parts::re(z[j]);
            const double di = zi - parts::im(z[j]);
            const double q = 1 / ((dr * dr) + (di * di));
            sr = sr + dr * q;
            si = si + -(di * q);
        }
        parts::store(sum[p], complexe(sr, si));
    }
}

void bounded_portable(const complexe* h, std::size_t n, const complexe* x, std::size_t count,
                      bounded_value* value, bounded_value* slope) {
    for (std::size_t p = 0; p < count; ++p) {
        value[p] = compensated_with_bound(h, n, x[p]);
        slope[p] = slope_with_bound(h, n, x[p]);
    }
}

void bounded_pairs_portable(const complexe* const* h, std::size_t n, const complexe* x,
                            std::size_t count, bounded_value* value, bounded_value* slope) {
    for (std::size_t p = 0; p < count; ++p) {
        bounded_portable(h[p], n, x + p, 1, value + p, slope + p);
    }
}

void compensated_portable(const complexe* h, std::size_t n, const complexe* x, std::size_t count,
                          complexe* value) {
    for (std::size_t p = 0; p < count; ++p) {
        parts::store(value[p], compensated_horner(h, 1, n + 1, x[p]));
    }
}

} // namespace

root_kernels portable_root_kernels() {
    return {"portable",
            horner_portable,
            sums_portable,
            bounded_portable,
            bounded_pairs_portable,
            compensated_portable,
            jacobi_split<emulated_lanes<1>>,
            ordered_aberth_rows<emulated_lanes<1>>};
}

} // namespace vandrel::detail
