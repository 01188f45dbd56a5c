// SPDX-License-Identifier: MIT
// Internal: the loops of every vector kernel, written once over a lane type
// L that gives a vector of L::width doubles and its lane-by-lane IEEE
// operations (zero, splat, broadcast, load, store, add, sub, mul, div,
// sqrt, abs, addsub, swap_pairs, zero_where_equal, where_zero,
// where_at_most, in_register). A file per instruction set defines its
// lanes under its target and instantiates these; the portable family and
// the tests instantiate them with lanes emulated in scalar code
// (emulated_lanes.hpp).
// Every lane keeps the scalar roundings of the portable kernels, without a
// fused multiply-add, so every family gives the same bits.
//
// Include it after every other header and after the target pragma: all
// here has internal linkage, so that no function compiled for one
// instruction set can stand in for another's.
#ifndef VANDREL_SRC_KERNELS_VECTOR_KERNELS_INL_HPP
#define VANDREL_SRC_KERNELS_VECTOR_KERNELS_INL_HPP

#include "kernels/evaluation_kernel.hpp"
#include "kernels/kernel_family.hpp"
#include "kernels/product_kernel.hpp"
#include "kernels/root_kernel.hpp"
#include "numeric/parts.hpp"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace vandrel::detail {
// Internal linkage on purpose: each instruction set's file compiles its
// own copy for its own target.
namespace { // NOLINT(cert-dcl59-cpp,google-build-namespaces)

// The blocks of `width` outputs from k_begin to k_end, in groups of
// tile_outputs whose terms go in tiles of tile_terms values of j, R's parts
// (`parts` of them) for each tile in shifted copies, `copies` of them when
// the outputs span `repaid` blocks or more, which repay the copies'
// refills, else one: a tile's copies stay in the core's cache while the group's blocks
// take their turns, and each block's terms still come in increasing j.
// Block b of a group keeps its `per_block` sums, from +0, at
// sums + b · per_block: add(sums, k0, j_first, j_last, tile) adds the
// block's terms j_first to j_last, the block's outputs starting at k0, R's
// parts in the shifted_copies `tile`, and write(sums, k0) stores them.
template <std::size_t width, std::size_t per_block, std::size_t copies, std::size_t parts,
          std::size_t repaid, class Operand, class Add, class Write>
void in_tiles(std::size_t nl, const Operand* R, std::size_t nr, std::size_t k_begin,
              std::size_t k_end, const Add& add, const Write& write) {
    constexpr std::size_t group = tile_outputs / width;
    constexpr std::size_t room = tile_outputs + tile_terms;
    const std::size_t outputs = k_end - k_begin;
    shifted_copies tile(outputs >= repaid * width ? copies : 1, room, parts);
    const auto j_lo = [nr](std::size_t k0) { return k0 + 1 > nr ? k0 + 1 - nr : 0; };
    const auto j_hi = [nl](std::size_t k0) { return std::min(k0 + width - 1, nl - 1); };
    // Every R[k - j] the call reads, from the zeros before R to those after:
    // filled once when it fits, else tile by tile.
    const auto w = static_cast<std::ptrdiff_t>(width);
    const std::ptrdiff_t low = std::max<std::ptrdiff_t>(
        1 - w, static_cast<std::ptrdiff_t>(k_begin) - static_cast<std::ptrdiff_t>(nl - 1));
    const std::ptrdiff_t high = std::min<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(nr) + w - 2, static_cast<std::ptrdiff_t>(k_end) + w - 2);
    const bool once = static_cast<std::size_t>(high - low + 1) <= room;
    if (once) {
        tile.fill(R, nr, low, static_cast<std::size_t>(high - low + 1));
    }
    // On the heap: a group's sums would take tens of kilobytes of a stack.
    std::vector<double> sums(group * per_block);
    for (std::size_t g0 = k_begin; g0 < k_end; g0 += group * width) {
        const std::size_t blocks = std::min(group, (k_end - g0 + width - 1) / width);
        std::fill(sums.begin(), sums.end(), 0.0);
        const std::size_t last = j_hi(g0 + (blocks - 1) * width);
        for (std::size_t t = j_lo(g0); t <= last; t += tile_terms) {
            const std::size_t t_last = std::min(last, t + tile_terms - 1);
            // From the lowest R[k - j] the tile reads to the highest.
            if (!once) {
                tile.fill(R, nr,
                          static_cast<std::ptrdiff_t>(g0) - static_cast<std::ptrdiff_t>(t_last),
                          blocks * width + (t_last - t));
            }
            for (std::size_t b = 0; b < blocks; ++b) {
                const std::size_t k0 = g0 + b * width;
                const std::size_t first = std::max(j_lo(k0), t);
                const std::size_t to = std::min(j_hi(k0), t_last);
                if (first <= to) {
                    add(sums.data() + b * per_block, k0, first, to, tile);
                }
            }
        }
        for (std::size_t b = 0; b < blocks; ++b) {
            write(sums.data() + b * per_block, g0 + b * width);
        }
    }
}

// The general product kernel: `vectors` pairs of accumulators (real parts,
// imaginary parts) for L::width · vectors outputs per block. For each j,
// L[j]'s parts are broadcast and multiplied by the real and imaginary parts
// of R[k - j] for the block's k, from R's shifted copies, real parts
// lr·rr - li·ri, imaginary parts lr·ri + li·rr: no permute. The zeros
// around R in the copies make the terms a block adds for outputs outside
// their j range zero terms.
template <class L, std::size_t vectors>
void split_outputs(complexe* res, const complexe* left, std::size_t nl, const complexe* right,
                   std::size_t nr, std::size_t k_begin, std::size_t k_end) {
    using vec = typename L::vec;
    constexpr std::size_t w = L::width;
    constexpr std::size_t width = w * vectors;
    const double* l = parts::data(left);
    // A block's sums: its real parts, then its imaginary parts.
    const auto add = [&](double* s, std::size_t k0, std::size_t j_first, std::size_t j_last,
                         const shifted_copies& copies) {
        const std::ptrdiff_t to_im = copies.to_im();
        vec re[vectors];
        vec im[vectors];
        for (std::size_t v = 0; v < vectors; ++v) {
            re[v] = L::load(s + w * v);
            im[v] = L::load(s + width + w * v);
        }
        // R[k0 - j], which may lie before R, walks down as L[j] walks up;
        // the imaginary parts sit a constant distance after the real ones.
        const double* lj = l + 2 * j_first;
        const double* const l_end = l + 2 * (j_last + 1);
        // (Each window found afresh: a descent's registers would slow this
        // loop, which its multiplies bound, more than its arithmetic.)
        auto r_index = static_cast<std::ptrdiff_t>(k0) - static_cast<std::ptrdiff_t>(j_first);
        for (; lj != l_end; lj += 2, --r_index) {
            const double* rr = copies.window(r_index);
            const vec lr = L::broadcast(lj);
            const vec li = L::broadcast(lj + 1);
            for (std::size_t v = 0; v < vectors; ++v) {
                vec vr = L::load(rr + w * v);
                vec vi = L::load(rr + to_im + w * v);
                // Loaded once into a register: folding the load into both
                // multiplies would load it twice, and loads bind first.
                L::in_register(vr);
                L::in_register(vi);
                re[v] = L::add(re[v], L::sub(L::mul(lr, vr), L::mul(li, vi)));
                im[v] = L::add(im[v], L::add(L::mul(lr, vi), L::mul(li, vr)));
            }
        }
        for (std::size_t v = 0; v < vectors; ++v) {
            L::store(s + w * v, re[v]);
            L::store(s + width + w * v, im[v]);
        }
    };
    const auto write = [&](const double* s, std::size_t k0) {
        const std::size_t count = std::min(width, k_end - k0);
        for (std::size_t i = 0; i < count; ++i) {
            parts::store(res[k0 + i], complexe(s[i], s[width + i]));
        }
    };
    // Bound by its multiplies, it gains less from aligned loads than the
    // real kernel, so repays its copies over more blocks.
    in_tiles<width, 2 * width, w, 2, 8>(nl, right, nr, k_begin, k_end, add, write);
}

// The real product's kernel: vectors · L::width outputs per block, L[j]
// broadcast and multiplied by R[k - j] for the block's k, from R's shifted
// copies, whose zeros around R add terms that change no sum.
template <class L, std::size_t vectors>
void real_split_outputs(double* res, const double* left, std::size_t nl, const double* right,
                        std::size_t nr, std::size_t k_begin, std::size_t k_end) {
    using vec = typename L::vec;
    constexpr std::size_t w = L::width;
    constexpr std::size_t width = w * vectors;
    const auto add = [&](double* s, std::size_t k0, std::size_t j_first, std::size_t j_last,
                         const shifted_copies& copies) {
        vec acc[vectors];
        for (std::size_t v = 0; v < vectors; ++v) {
            acc[v] = L::load(s + w * v);
        }
        // R[k0 - j] walks down as L[j] walks up.
        shifted_copies::descent r_windows(copies, static_cast<std::ptrdiff_t>(k0) -
                                                      static_cast<std::ptrdiff_t>(j_first));
        for (std::size_t j = j_first; j <= j_last; ++j, r_windows.down()) {
            const double* r = r_windows.window();
            const vec l = L::broadcast(left + j);
            for (std::size_t v = 0; v < vectors; ++v) {
                acc[v] = L::add(acc[v], L::mul(l, L::load(r + w * v)));
            }
        }
        for (std::size_t v = 0; v < vectors; ++v) {
            L::store(s + w * v, acc[v]);
        }
    };
    const auto write = [&](const double* s, std::size_t k0) {
        std::copy(s, s + std::min(width, k_end - k0), res + k0);
    };
    in_tiles<width, width, w, 1, 2>(nl, right, nr, k_begin, k_end, add, write);
}

// s × v for L::width / 2 coefficients v at once, s's parts broadcast:
// (sr·vr - si·vi, sr·vi + si·vr) lane by lane. With s = L[j] that is
// complexe's product L[j] × v; with v = L[j] it has the same bits, since
// IEEE products and sums are commutative.
template <class L>
typename L::vec two_terms(typename L::vec sr, typename L::vec si, const double* v) {
    const typename L::vec x = L::load(v);
    return L::addsub(L::mul(sr, x), L::mul(si, L::swap_pairs(x)));
}

// The skinny product kernel: the short operand S (ns coefficients) is
// broadcast term by term and the long one V read in place, vectors ·
// L::width / 2 outputs at a time: no copies, and no term outside an
// output's range. Outputs k from ns - 1 to nv - 1 have all ns terms; the
// few at either end take the portable kernel. With R short, V = L and
// output k's j-th term is L[k - (ns - 1) + t] × R[ns - 1 - t], t rising
// with j; with L short, V = R and the term is L[t] × R[k - t].
template <class L, std::size_t vectors>
void skinny_outputs(complexe* res, const complexe* left, std::size_t nl, const complexe* right,
                    std::size_t nr, std::size_t k_begin, std::size_t k_end) {
    using vec = typename L::vec;
    constexpr std::size_t w = L::width;
    constexpr std::size_t block = vectors * w / 2;
    const bool right_short = nr <= nl;
    const complexe* V = right_short ? left : right;
    const complexe* S = right_short ? right : left;
    const std::size_t nv = right_short ? nl : nr;
    const std::size_t ns = right_short ? nr : nl;
    const std::size_t first = std::clamp(ns - 1, k_begin, k_end);
    const std::size_t last = std::clamp(nv, first, k_end);
    portable_outputs(res, left, nl, right, nr, k_begin, first);
    // Term t reads S at s_first + t·s_step and V at k0 + v_offset + t·v_step
    // (in doubles: two per coefficient).
    const std::ptrdiff_t s_step = right_short ? -2 : 2;
    const std::ptrdiff_t v_step = -s_step;
    const double* const s_first = parts::data(S) + (right_short ? 2 * (ns - 1) : 0);
    const std::ptrdiff_t v_offset = right_short ? -static_cast<std::ptrdiff_t>(ns - 1) : 0;
    std::size_t k0 = first;
    for (; k0 + block <= last; k0 += block) {
        vec acc[vectors];
        for (vec& a : acc) {
            a = L::zero();
        }
        const double* v_first = parts::data(V + k0) + 2 * v_offset;
        for (std::size_t t = 0; t < ns; ++t) {
            const auto step = static_cast<std::ptrdiff_t>(t);
            const double* s = s_first + step * s_step;
            const double* v = v_first + step * v_step;
            const vec sr = L::broadcast(s);
            const vec si = L::broadcast(s + 1);
            for (std::size_t q = 0; q < vectors; ++q) {
                acc[q] = L::add(acc[q], two_terms<L>(sr, si, v + w * q));
            }
        }
        double* out = parts::data(res + k0);
        for (std::size_t q = 0; q < vectors; ++q) {
            L::store(out + w * q, acc[q]);
        }
    }
    portable_outputs(res, left, nl, right, nr, k0, k_end);
}

// vectors · L::width complex numbers in the split layout, for the loops
// over points: their real parts in re, their imaginary parts in im.
template <class L, std::size_t vectors> struct split_block {
    using vec = typename L::vec;
    static constexpr std::size_t size = L::width * vectors;
    vec re[vectors];
    vec im[vectors];

    // The numbers x[0 .. count - 1], the last repeated in the lanes past
    // count.
    static split_block of(const complexe* x, std::size_t count = size) {
        double parts_of_x[2][size];
        for (std::size_t q = 0; q < size; ++q) {
            const complexe& c = x[std::min(q, count - 1)];
            parts_of_x[0][q] = parts::re(c);
            parts_of_x[1][q] = parts::im(c);
        }
        split_block b;
        for (std::size_t v = 0; v < vectors; ++v) {
            b.re[v] = L::load(parts_of_x[0] + L::width * v);
            b.im[v] = L::load(parts_of_x[1] + L::width * v);
        }
        return b;
    }

    // Every number re + i·im.
    static split_block filled(vec real, vec imaginary) {
        split_block b;
        for (std::size_t v = 0; v < vectors; ++v) {
            b.re[v] = real;
            b.im[v] = imaginary;
        }
        return b;
    }

    // Writes the first count numbers to out[0 .. count - 1].
    void store(complexe* out, std::size_t count = size) const {
        double parts_of_out[2][size];
        for (std::size_t v = 0; v < vectors; ++v) {
            L::store(parts_of_out[0] + L::width * v, re[v]);
            L::store(parts_of_out[1] + L::width * v, im[v]);
        }
        for (std::size_t q = 0; q < count; ++q) {
            parts::store(out[q], complexe(parts_of_out[0][q], parts_of_out[1][q]));
        }
    }
};

// One term of the evaluation's sum in a vector of lanes, each lane with the
// scalar roundings: the power x^k = (pr·xr - pi·xi, pr·xi + pi·xr) from
// x^(k-1) (but for the first term, whose power is 1), then the term c_k ×
// x^k = (cr·pr - ci·pi, cr·pi + ci·pr) added to the sum.
template <class L>
void power_chain_term(bool first, typename L::vec xr, typename L::vec xi, typename L::vec cr,
                      typename L::vec ci, typename L::vec& pr, typename L::vec& pi,
                      typename L::vec& sr, typename L::vec& si) {
    using vec = typename L::vec;
    if (!first) {
        const vec r = L::sub(L::mul(pr, xr), L::mul(pi, xi));
        pi = L::add(L::mul(pr, xi), L::mul(pi, xr));
        pr = r;
    }
    sr = L::add(sr, L::sub(L::mul(cr, pr), L::mul(ci, pi)));
    si = L::add(si, L::add(L::mul(cr, pi), L::mul(ci, pr)));
}

// Batch evaluation in the split layout: vectors · L::width points in
// flight, real parts and imaginary parts apart, so no permute is needed and
// the multipliers set the pace rather than the power chains' latency, each
// term as power_chain_term gives it, from a sum of (+0, +0). The last points
// take the portable loop.
template <class L, std::size_t vectors>
void evaluate_points_split(const complexe* c, std::size_t nc, const complexe* x, std::size_t n,
                           complexe* out) {
    using vec = typename L::vec;
    using block = split_block<L, vectors>;
    const double* coefficients = parts::data(c);
    std::size_t i = 0;
    for (; i + block::size <= n; i += block::size) {
        const block point = block::of(x + i);
        block power = block::filled(L::splat(1), L::zero());
        block sum = block::filled(L::zero(), L::zero());
        for (std::size_t k = 0; k < nc; ++k) {
            const vec cr = L::broadcast(coefficients + 2 * k);
            const vec ci = L::broadcast(coefficients + 2 * k + 1);
            for (std::size_t v = 0; v < vectors; ++v) {
                power_chain_term<L>(k == 0, point.re[v], point.im[v], cr, ci, power.re[v],
                                    power.im[v], sum.re[v], sum.im[v]);
            }
        }
        sum.store(out + i);
    }
    evaluate_portable(c, nc, x + i, n - i, out + i);
}

// Evaluation of real coefficients at real points, vectors · L::width
// points in flight: power x^k = x^(k-1) · x from 1 and the term c_k · x^k
// added to a sum from +0, lane by lane; the lanes past the last point
// repeat it and are not stored.
template <class L, std::size_t vectors>
void evaluate_real_points_split(const double* c, std::size_t nc, const double* x, std::size_t n,
                                double* out) {
    using vec = typename L::vec;
    constexpr std::size_t w = L::width;
    constexpr std::size_t size = vectors * w;
    for (std::size_t i = 0; i < n; i += size) {
        // A whole block is read and written in place; the last, short one
        // through copies.
        const std::size_t count = std::min(size, n - i);
        double points[size];
        double values[size];
        const bool whole = count == size;
        if (!whole) {
            for (std::size_t q = 0; q < size; ++q) {
                points[q] = x[i + std::min(q, count - 1)];
            }
        }
        const double* from = whole ? x + i : points;
        double* into = whole ? out + i : values;
        vec point[vectors];
        vec power[vectors];
        vec sum[vectors];
        for (std::size_t v = 0; v < vectors; ++v) {
            point[v] = L::load(from + w * v);
            power[v] = L::splat(1);
            sum[v] = L::zero();
        }
        for (std::size_t k = 0; k < nc; ++k) {
            const vec ck = L::broadcast(c + k);
            for (std::size_t v = 0; v < vectors; ++v) {
                if (k > 0) {
                    power[v] = L::mul(power[v], point[v]);
                }
                sum[v] = L::add(sum[v], L::mul(ck, power[v]));
            }
        }
        for (std::size_t v = 0; v < vectors; ++v) {
            L::store(into + w * v, sum[v]);
        }
        if (!whole) {
            std::copy(values, values + count, out + i);
        }
    }
}

// Evaluation of polynomials stored by columns (evaluation_kernel.hpp), a
// polynomial per lane, vectors · L::width of them in flight: each block's
// coefficients split once into real and imaginary parts, then each point
// of the block's polynomials loaded as a block. Each lane has the scalar
// roundings of evaluate_points_split; the lanes past the last polynomial
// repeat it and are not stored.
template <class L, std::size_t vectors>
void evaluate_columns_split(const complexe* c, std::size_t stride, std::size_t nc, std::size_t m,
                            const complexe* x, std::size_t n, complexe* out) {
    using block = split_block<L, vectors>;
    constexpr std::size_t w = L::width;
    // Coefficient k's real parts at 2k · size, its imaginary parts after.
    std::vector<double> split(2 * nc * block::size);
    for (std::size_t q = 0; q < m; q += block::size) {
        const std::size_t count = std::min(block::size, m - q);
        for (std::size_t k = 0; k < nc; ++k) {
            for (std::size_t l = 0; l < block::size; ++l) {
                const complexe& ck = c[k * stride + q + std::min(l, count - 1)];
                split[2 * k * block::size + l] = parts::re(ck);
                split[(2 * k + 1) * block::size + l] = parts::im(ck);
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            const block point = block::of(x + j * stride + q, count);
            block power = block::filled(L::splat(1), L::zero());
            block sum = block::filled(L::zero(), L::zero());
            for (std::size_t k = 0; k < nc; ++k) {
                const double* re = split.data() + 2 * k * block::size;
                const double* im = re + block::size;
                for (std::size_t v = 0; v < vectors; ++v) {
                    power_chain_term<L>(k == 0, point.re[v], point.im[v], L::load(re + w * v),
                                        L::load(im + w * v), power.re[v], power.im[v], sum.re[v],
                                        sum.im[v]);
                }
            }
            sum.store(out + j * stride + q, count);
        }
    }
}

// Runs block(vectors, p, left) over the points [p, count), with vectors an
// integral_constant: blocks of two vectors of points while more than one
// vector is left, then one. A block's lanes past `left` repeat its last
// point: a padded vector costs less than the scalar loop on even two.
template <class L, class Block> void in_blocks(std::size_t count, Block block) {
    constexpr std::size_t w = L::width;
    for (std::size_t p = 0; p < count;) {
        const std::size_t left = count - p;
        if (left > w) {
            block(std::integral_constant<std::size_t, 2>{}, p, left);
            p += std::min(left, 2 * w);
        } else {
            block(std::integral_constant<std::size_t, 1>{}, p, left);
            p = count;
        }
    }
}

// 1/(a² + b²), lane by lane: the reciprocal of a complex number's squared
// modulus, by which the sweeps divide.
template <class L> typename L::vec inverse_norm(typename L::vec a, typename L::vec b) {
    return L::div(L::splat(1), L::add(L::mul(a, a), L::mul(b, b)));
}

// One step of Horner's scheme with its derivative at x = (xr, xi), lane
// by lane: d = d·x + s, then s = s·x + h, each part's products summed left
// to right.
template <class L>
void horner_step(typename L::vec xr, typename L::vec xi, typename L::vec hr, typename L::vec hi,
                 typename L::vec& sr, typename L::vec& si, typename L::vec& dr,
                 typename L::vec& di) {
    const typename L::vec er = L::add(L::sub(L::mul(dr, xr), L::mul(di, xi)), sr);
    di = L::add(L::add(L::mul(dr, xi), L::mul(di, xr)), si);
    dr = er;
    const typename L::vec tr = L::add(L::sub(L::mul(sr, xr), L::mul(si, xi)), hr);
    si = L::add(L::add(L::mul(sr, xi), L::mul(si, xr)), hi);
    sr = tr;
}

// The root finder's Horner kernel (root_kernel.hpp) for up to vectors ·
// L::width points, real and imaginary parts apart; the lanes past count
// repeat the last point.
template <class L, std::size_t vectors>
void horner_block(const complexe* h, const double* hm, std::size_t n, const complexe* x,
                  const double* xm, std::size_t count, complexe* value, complexe* slope,
                  double* size) {
    using vec = typename L::vec;
    using block = split_block<L, vectors>;
    constexpr std::size_t w = L::width;
    const double* coefficients = parts::data(h);
    const block point = block::of(x, count);
    block s = block::filled(L::broadcast(coefficients), L::broadcast(coefficients + 1));
    block d = block::filled(L::zero(), L::zero());
    double moduli[block::size];
    for (std::size_t q = 0; q < block::size; ++q) {
        moduli[q] = xm[std::min(q, count - 1)];
    }
    vec xa[vectors];
    vec a[vectors];
    for (std::size_t v = 0; v < vectors; ++v) {
        xa[v] = L::load(moduli + w * v);
        a[v] = L::broadcast(hm);
    }
    for (std::size_t k = 1; k <= n; ++k) {
        const vec hr = L::broadcast(coefficients + 2 * k);
        const vec hi = L::broadcast(coefficients + 2 * k + 1);
        const vec ha = L::broadcast(hm + k);
        for (std::size_t v = 0; v < vectors; ++v) {
            horner_step<L>(point.re[v], point.im[v], hr, hi, s.re[v], s.im[v], d.re[v], d.im[v]);
            a[v] = L::add(L::mul(a[v], xa[v]), ha);
        }
    }
    const std::size_t stored = std::min(count, block::size);
    s.store(value, stored);
    d.store(slope, stored);
    double sizes[block::size];
    for (std::size_t v = 0; v < vectors; ++v) {
        L::store(sizes + w * v, a[v]);
    }
    std::copy(sizes, sizes + stored, size);
}

template <class L>
void horner_split(const complexe* h, const double* hm, std::size_t n, const complexe* x,
                  const double* xm, std::size_t count, complexe* value, complexe* slope,
                  double* size) {
    in_blocks<L>(count, [&](auto vectors, std::size_t p, std::size_t left) {
        horner_block<L, decltype(vectors)::value>(h, hm, n, x + p, xm + p, left, value + p,
                                                  slope + p, size + p);
    });
}

// The root finder's sums (root_kernel.hpp) for L::width roots at a time,
// the lanes past count repeating the last root; the lane of j = i adds +0,
// which changes no sum that started at +0 (such a sum is never -0 in round
// to nearest).
template <class L>
void sums_split(const complexe* z, std::size_t n, const std::size_t* index, std::size_t count,
                complexe* sum) {
    using vec = typename L::vec;
    constexpr std::size_t w = L::width;
    const double* roots = parts::data(z);
    for (std::size_t p = 0; p < count; p += w) {
        double own[3][w];
        for (std::size_t q = 0; q < w; ++q) {
            const std::size_t i = index[std::min(p + q, count - 1)];
            own[0][q] = parts::re(z[i]);
            own[1][q] = parts::im(z[i]);
            // Exact: indices stay far below 2^53.
            own[2][q] = static_cast<double>(i);
        }
        const vec zr = L::load(own[0]);
        const vec zi = L::load(own[1]);
        const vec self = L::load(own[2]);
        vec sr = L::zero();
        vec si = L::zero();
        for (std::size_t j = 0; j < n; ++j) {
            const vec dr = L::sub(zr, L::broadcast(roots + 2 * j));
            const vec di = L::sub(zi, L::broadcast(roots + 2 * j + 1));
            const vec q = inverse_norm<L>(dr, di);
            const vec jj = L::splat(static_cast<double>(j));
            sr = L::add(sr, L::zero_where_equal(L::mul(dr, q), self, jj));
            si = L::sub(si, L::zero_where_equal(L::mul(di, q), self, jj));
        }
        double out[2][w];
        L::store(out[0], sr);
        L::store(out[1], si);
        for (std::size_t q = 0; q < std::min(w, count - p); ++q) {
            parts::store(sum[p + q], complexe(out[0][q], out[1][q]));
        }
    }
}

// Each lane a = high + low, each with at most 26 significant bits: split's
// Veltkamp split, by 2^27 + 1.
template <class L> struct split_lanes {
    typename L::vec whole;
    typename L::vec high;
    typename L::vec low;

    static split_lanes of(typename L::vec a) {
        const typename L::vec c = L::mul(L::splat(134217729.0), a);
        const typename L::vec high = L::sub(c, L::sub(c, a));
        return {a, high, L::sub(a, high)};
    }
};

// a × b = p + e exactly, lane by lane: two_product's Dekker product, the
// operands already split.
template <class L>
void exact_lanes(const split_lanes<L>& a, const split_lanes<L>& b, typename L::vec& p,
                 typename L::vec& e) {
    p = L::mul(a.whole, b.whole);
    e = L::sub(L::mul(a.low, b.low),
               L::sub(L::sub(L::sub(p, L::mul(a.high, b.high)), L::mul(a.low, b.high)),
                      L::mul(a.high, b.low)));
}

// a + b = s + e exactly, lane by lane: two_sum.
template <class L>
void sum_lanes(typename L::vec a, typename L::vec b, typename L::vec& s, typename L::vec& e) {
    s = L::add(a, b);
    const typename L::vec z = L::sub(s, a);
    e = L::add(L::sub(a, L::sub(s, z)), L::sub(b, z));
}

// parts::modulus and norm1, lane by lane.
template <class L> typename L::vec modulus_lanes(typename L::vec re, typename L::vec im) {
    return L::sqrt(L::add(L::mul(re, re), L::mul(im, im)));
}

template <class L> typename L::vec norm1_lanes(typename L::vec re, typename L::vec im) {
    return L::add(L::abs(re), L::abs(im));
}

// Where the lanes of vectors · L::width points take coefficient k's parts:
// from one polynomial, broadcast, ...
template <class L, std::size_t vectors> struct shared_coefficients {
    const complexe* h;

    void at(std::size_t k, typename L::vec (&re)[vectors], typename L::vec (&im)[vectors]) const {
        const typename L::vec r = L::broadcast(parts::data(h) + 2 * k);
        const typename L::vec i = L::broadcast(parts::data(h) + 2 * k + 1);
        for (std::size_t v = 0; v < vectors; ++v) {
            re[v] = r;
            im[v] = i;
        }
    }
};

// ... or from a polynomial of its own for each, h[q], the lanes past count
// repeating the last.
template <class L, std::size_t vectors> struct own_coefficients {
    const complexe* const* h;
    std::size_t count;

    void at(std::size_t k, typename L::vec (&re)[vectors], typename L::vec (&im)[vectors]) const {
        double lanes[2][vectors * L::width];
        for (std::size_t q = 0; q < vectors * L::width; ++q) {
            const complexe& c = h[std::min(q, count - 1)][k];
            lanes[0][q] = parts::re(c);
            lanes[1][q] = parts::im(c);
        }
        for (std::size_t v = 0; v < vectors; ++v) {
            re[v] = L::load(lanes[0] + L::width * v);
            im[v] = L::load(lanes[1] + L::width * v);
        }
    }
};

// The compensated Horner scheme's running state in one vector of lanes:
// Horner's sum s, the sum r of the steps' exact errors and the bound of
// r's roundings, and for the bounded kernels the derivative d and the
// running error bounds of s and d.
template <class L> struct compensated_lanes {
    using vec = typename L::vec;
    vec sr, si, rr, ri, bound, dr, di, es, ed;
};

// One step of the scheme in one vector of lanes at the points x (split for
// the exact products, xn their rounded-up moduli), with coefficient h:
// s = s·x + h and its exact errors into r, and with `bounds` d = d·x + s
// from the s and d before the step and the bounds of every rounding.
template <class L, bool bounds>
void compensated_step(compensated_lanes<L>& c, const split_lanes<L>& xr, const split_lanes<L>& xi,
                      typename L::vec xn, typename L::vec hr, typename L::vec hi) {
    using vec = typename L::vec;
    using split = split_lanes<L>;
    const vec three_u = L::splat(3 * u);
    const vec two_u = L::splat(2 * u);
    const vec allowance = L::splat(underflow_allowance);
    const vec minus_one = L::splat(-1);
    const vec x_re = xr.whole;
    const vec x_im = xi.whole;
    // The exact product s·x.
    const split s_re = split::of(c.sr);
    const split s_im = split::of(c.si);
    vec z1;
    vec h1;
    vec z2;
    vec h2;
    vec z3;
    vec h3;
    vec z4;
    vec h4;
    exact_lanes<L>(s_re, xr, z1, h1);
    exact_lanes<L>(s_im, xi, z2, h2);
    exact_lanes<L>(s_re, xi, z3, h3);
    exact_lanes<L>(s_im, xr, z4, h4);
    vec z5;
    vec h5;
    vec z6;
    vec h6;
    sum_lanes<L>(z1, L::mul(minus_one, z2), z5, h5);
    sum_lanes<L>(z3, z4, z6, h6);
    // Horner's derivative from the s and d before this step.
    vec before_s = L::zero();
    if constexpr (bounds) {
        before_s = L::mul(modulus_lanes<L>(c.sr, c.si), xn);
        const vec before_d = L::mul(modulus_lanes<L>(c.dr, c.di), xn);
        const vec next_dr = L::add(L::sub(L::mul(c.dr, x_re), L::mul(c.di, x_im)), c.sr);
        c.di = L::add(L::add(L::mul(c.dr, x_im), L::mul(c.di, x_re)), c.si);
        c.dr = next_dr;
        c.ed = L::add(L::add(L::add(L::add(L::mul(c.ed, xn), c.es), L::mul(three_u, before_d)),
                             L::mul(two_u, modulus_lanes<L>(c.dr, c.di))),
                      allowance);
    }
    // s = s·x + h[k] and its error sigma.
    vec sigma_r;
    vec sigma_i;
    sum_lanes<L>(z5, hr, c.sr, sigma_r);
    sum_lanes<L>(z6, hi, c.si, sigma_i);
    if constexpr (bounds) {
        c.es = L::add(L::add(L::add(L::mul(c.es, xn), L::mul(three_u, before_s)),
                             L::mul(two_u, modulus_lanes<L>(c.sr, c.si))),
                      allowance);
    }
    // r = r·x + the step's exact errors, and the bound of its roundings.
    const vec er = L::add(L::add(L::add(h1, L::mul(minus_one, h2)), h5), sigma_r);
    const vec ei = L::add(L::add(L::add(h3, h4), h6), sigma_i);
    const vec next_r = L::add(L::sub(L::mul(c.rr, x_re), L::mul(c.ri, x_im)), er);
    const vec next_i = L::add(L::add(L::mul(c.rr, x_im), L::mul(c.ri, x_re)), ei);
    if constexpr (bounds) {
        const vec terms =
            L::add(L::add(L::add(L::add(L::add(norm1_lanes<L>(h1, h3), norm1_lanes<L>(h2, h4)),
                                        norm1_lanes<L>(h5, h6)),
                                 norm1_lanes<L>(sigma_r, sigma_i)),
                          L::mul(norm1_lanes<L>(c.rr, c.ri), xn)),
                   norm1_lanes<L>(next_r, next_i));
        c.bound = L::add(L::mul(c.bound, xn), L::add(L::mul(three_u, terms), allowance));
    }
    c.rr = next_r;
    c.ri = next_i;
}

// The compensated Horner scheme at up to vectors · L::width points, real
// and imaginary parts apart, on the coefficients h[0] (the top) to h[n]
// that `coefficients` gives each lane, each lane with the roundings of
// compensated_horner and, with `bounds`, of compensated_with_bound and
// slope_with_bound; the lanes past `count` repeat the last point. The
// compensated scheme's leading sum s is Horner's own (its rounded product
// plus h[k]), so the derivative shares it. Writes the value's parts to
// out[0] and out[1], and with `bounds` the value's bound, the derivative's
// parts and its bound, unwidened, to out[2] to out[5].
template <class L, std::size_t vectors, bool bounds, class Coefficients>
void compensated_block(const Coefficients& coefficients, std::size_t n, const complexe* x,
                       std::size_t count, double (&out)[6][vectors * L::width]) {
    using vec = typename L::vec;
    using split = split_lanes<L>;
    constexpr std::size_t w = L::width;
    constexpr std::size_t size = vectors * w;
    double parts_of_x[2][size];
    for (std::size_t q = 0; q < size; ++q) {
        const complexe& point = x[std::min(q, count - 1)];
        parts_of_x[0][q] = parts::re(point);
        parts_of_x[1][q] = parts::im(point);
    }
    split xr[vectors];
    split xi[vectors];
    vec xn[vectors];
    compensated_lanes<L> c[vectors];
    {
        vec sr[vectors];
        vec si[vectors];
        coefficients.at(0, sr, si);
        for (std::size_t v = 0; v < vectors; ++v) {
            xr[v] = split::of(L::load(parts_of_x[0] + w * v));
            xi[v] = split::of(L::load(parts_of_x[1] + w * v));
            xn[v] = L::mul(modulus_lanes<L>(xr[v].whole, xi[v].whole), L::splat(1 + 4 * u));
            c[v].sr = sr[v];
            c[v].si = si[v];
            c[v].rr = c[v].ri = c[v].bound = c[v].dr = c[v].di = c[v].es = c[v].ed = L::zero();
        }
    }
    for (std::size_t k = 1; k <= n; ++k) {
        vec hr[vectors];
        vec hi[vectors];
        coefficients.at(k, hr, hi);
        for (std::size_t v = 0; v < vectors; ++v) {
            compensated_step<L, bounds>(c[v], xr[v], xi[v], xn[v], hr[v], hi[v]);
        }
    }
    for (std::size_t v = 0; v < vectors; ++v) {
        // corrected(s, r): s alone in a part where r's is 0.
        L::store(out[0] + w * v, L::where_zero(c[v].rr, c[v].sr, L::add(c[v].sr, c[v].rr)));
        L::store(out[1] + w * v, L::where_zero(c[v].ri, c[v].si, L::add(c[v].si, c[v].ri)));
        if constexpr (bounds) {
            L::store(out[2] + w * v, c[v].bound);
            L::store(out[3] + w * v, c[v].dr);
            L::store(out[4] + w * v, c[v].di);
            L::store(out[5] + w * v, c[v].ed);
        }
    }
}

// The bounded kernels over `count` points, the coefficients of the points
// from p on given by source(vectors, p, left).
template <class L, class Source>
void bounded_blocks(std::size_t n, const complexe* x, std::size_t count, bounded_value* value,
                    bounded_value* slope, const Source& source) {
    const double widen_value = 1 + 4 * (static_cast<double>(n) + 2) * u;
    const double widen_slope = 1 + 8 * (static_cast<double>(n) + 2) * u;
    in_blocks<L>(count, [&](auto vectors, std::size_t p, std::size_t left) {
        constexpr std::size_t size = decltype(vectors)::value * L::width;
        double out[6][size];
        compensated_block<L, decltype(vectors)::value, true>(source(vectors, p, left), n, x + p,
                                                             left, out);
        for (std::size_t q = 0; q < std::min(left, size); ++q) {
            const complexe v(out[0][q], out[1][q]);
            const double last = 2 * u * norm1(v);
            value[p + q] = {v, (out[2][q] + last) * widen_value};
            slope[p + q] = {complexe(out[3][q], out[4][q]), out[5][q] * widen_slope};
        }
    });
}

template <class L>
void bounded_split(const complexe* h, std::size_t n, const complexe* x, std::size_t count,
                   bounded_value* value, bounded_value* slope) {
    bounded_blocks<L>(n, x, count, value, slope, [&](auto vectors, std::size_t, std::size_t) {
        return shared_coefficients<L, decltype(vectors)::value>{h};
    });
}

template <class L>
void bounded_pairs_split(const complexe* const* h, std::size_t n, const complexe* x,
                         std::size_t count, bounded_value* value, bounded_value* slope) {
    bounded_blocks<L>(n, x, count, value, slope,
                      [&](auto vectors, std::size_t p, std::size_t left) {
                          return own_coefficients<L, decltype(vectors)::value>{h + p, left};
                      });
}

template <class L>
void compensated_split(const complexe* h, std::size_t n, const complexe* x, std::size_t count,
                       complexe* value) {
    in_blocks<L>(count, [&](auto vectors, std::size_t p, std::size_t left) {
        constexpr std::size_t size = decltype(vectors)::value * L::width;
        double out[6][size];
        compensated_block<L, decltype(vectors)::value, false>(
            shared_coefficients<L, decltype(vectors)::value>{h}, n, x + p, left, out);
        for (std::size_t q = 0; q < std::min(left, size); ++q) {
            parts::store(value[p + q], complexe(out[0][q], out[1][q]));
        }
    });
}

// Aberth's step w = N/(1 - N·S), N = p/p', lane by lane, from p = (pr,
// pi), p' = (dr, di) and S = (sr, si), with the roundings of
// root_kernel.hpp's sweeps.
template <class L>
void aberth_step_lanes(typename L::vec pr, typename L::vec pi, typename L::vec dr,
                       typename L::vec di, typename L::vec sr, typename L::vec si,
                       typename L::vec& wr, typename L::vec& wi) {
    using vec = typename L::vec;
    const vec one = L::splat(1);
    const vec inverse_d = inverse_norm<L>(dr, di);
    const vec nr = L::mul(L::add(L::mul(pr, dr), L::mul(pi, di)), inverse_d);
    const vec ni = L::mul(L::sub(L::mul(pi, dr), L::mul(pr, di)), inverse_d);
    const vec qr = L::sub(one, L::sub(L::mul(nr, sr), L::mul(ni, si)));
    const vec qi = L::mul(L::splat(-1), L::add(L::mul(nr, si), L::mul(ni, sr)));
    const vec inverse_q = inverse_norm<L>(qr, qi);
    wr = L::mul(L::add(L::mul(nr, qr), L::mul(ni, qi)), inverse_q);
    wi = L::mul(L::sub(L::mul(ni, qr), L::mul(nr, qi)), inverse_q);
}

// Aberth's move from x = (xr, xi), lane by lane: x - w for the step w of
// aberth_step_lanes, with 1 in `small` where it settles x (|w|₁ ≤
// settled_step·|x - w|₁), in `infinite` where x - w leaves the finite
// doubles and in `vanished` where p = 0 + 0i, each else 0.
template <class L> struct aberth_move {
    typename L::vec re;
    typename L::vec im;
    typename L::vec small;
    typename L::vec infinite;
    typename L::vec vanished;
};

template <class L>
aberth_move<L> aberth_moved(typename L::vec xr, typename L::vec xi, typename L::vec pr,
                            typename L::vec pi, typename L::vec dr, typename L::vec di,
                            typename L::vec sr, typename L::vec si) {
    using vec = typename L::vec;
    const vec zero = L::zero();
    const vec one = L::splat(1);
    vec wr;
    vec wi;
    aberth_step_lanes<L>(pr, pi, dr, di, sr, si, wr, wi);
    aberth_move<L> m;
    m.re = L::sub(xr, wr);
    m.im = L::sub(xi, wi);
    m.small = L::where_at_most(L::add(L::abs(wr), L::abs(wi)),
                               L::mul(L::splat(settled_step), L::add(L::abs(m.re), L::abs(m.im))),
                               one, zero);
    // x - x is 0 for finite x alone.
    m.infinite =
        L::where_zero(L::sub(m.re, m.re), L::where_zero(L::sub(m.im, m.im), zero, one), one);
    m.vanished = L::where_zero(pr, L::where_zero(pi, one, zero), zero);
    return m;
}

// Whether every lane of v is not 0.
template <class L> bool none_zero(typename L::vec v) {
    double lanes[L::width];
    L::store(lanes, v);
    return std::none_of(lanes, lanes + L::width, [](double x) { return x == 0; });
}

// The ordered Aberth sweeps (root_kernel.hpp) for L::width rows at a time,
// a row per lane, the lanes past count repeating the last row. A lane's
// iterate settles, or its row fails, by masks rather than branches; an
// iterate settled in every lane is skipped, as a row alone skips it, and
// the sweeps end once every lane's row is settled or has failed.
template <class L>
void ordered_aberth_rows(const complexe* c, std::size_t n, std::size_t count, complexe* z,
                         bool* settled) {
    using vec = typename L::vec;
    constexpr std::size_t w = L::width;
    const vec zero = L::zero();
    const vec one = L::splat(1);
    for (std::size_t r0 = 0; r0 < count; r0 += w) {
        const std::size_t rows = std::min(w, count - r0);
        // Entry k of the lanes' rows of `width` entries, one part.
        const auto gathered = [&](const complexe* from, std::size_t width, std::size_t k,
                                  double (*part)(const complexe&)) {
            double lanes[w];
            for (std::size_t q = 0; q < w; ++q) {
                lanes[q] = part(from[(r0 + std::min(q, rows - 1)) * width + k]);
            }
            return L::load(lanes);
        };
        vec cr[ordered_degree + 1];
        vec ci[ordered_degree + 1];
        for (std::size_t k = 0; k <= n; ++k) {
            cr[k] = gathered(c, n + 1, k, parts::re);
            ci[k] = gathered(c, n + 1, k, parts::im);
        }
        vec zr[ordered_degree];
        vec zi[ordered_degree];
        // 1 in a lane whose iterate is settled, else 0.
        vec done[ordered_degree];
        for (std::size_t i = 0; i < n; ++i) {
            zr[i] = gathered(z, n, i, parts::re);
            zi[i] = gathered(z, n, i, parts::im);
            done[i] = zero;
        }
        // 1 in a lane whose row left the finite doubles.
        vec failed = zero;
        const auto finished = [&] {
            vec all = one;
            for (std::size_t i = 0; i < n; ++i) {
                all = L::where_zero(done[i], zero, all);
            }
            return none_zero<L>(L::where_zero(failed, all, one));
        };
        for (int sweep = 0; sweep < most_plain_sweeps && !finished(); ++sweep) {
            for (std::size_t i = 0; i < n; ++i) {
                if (none_zero<L>(done[i])) {
                    continue;
                }
                const vec xr = zr[i];
                const vec xi = zi[i];
                vec pr = cr[n];
                vec pi = ci[n];
                vec dr = zero;
                vec di = zero;
                for (std::size_t k = n; k-- > 0;) {
                    horner_step<L>(xr, xi, cr[k], ci[k], pr, pi, dr, di);
                }
                vec sr = zero;
                vec si = zero;
                for (std::size_t j = 0; j < n; ++j) {
                    if (j != i) {
                        const vec ar = L::sub(xr, zr[j]);
                        const vec ai = L::sub(xi, zi[j]);
                        const vec q = inverse_norm<L>(ar, ai);
                        sr = L::add(sr, L::mul(ar, q));
                        si = L::sub(si, L::mul(ai, q));
                    }
                }
                const aberth_move<L> m = aberth_moved<L>(xr, xi, pr, pi, dr, di, sr, si);
                const vec moving = L::where_zero(done[i], one, zero);
                const vec moved = L::where_zero(m.vanished, moving, zero);
                failed = L::where_zero(moved, failed, L::where_zero(m.infinite, failed, one));
                done[i] = L::where_zero(moved, L::where_zero(m.vanished, done[i], one), m.small);
                zr[i] = L::where_zero(moved, xr, m.re);
                zi[i] = L::where_zero(moved, xi, m.im);
            }
        }
        double lanes[2][w];
        for (std::size_t i = 0; i < n; ++i) {
            L::store(lanes[0], zr[i]);
            L::store(lanes[1], zi[i]);
            for (std::size_t q = 0; q < rows; ++q) {
                parts::store(z[(r0 + q) * n + i], complexe(lanes[0][q], lanes[1][q]));
            }
        }
        vec proven = L::where_zero(failed, one, zero);
        for (std::size_t i = 0; i < n; ++i) {
            proven = L::where_zero(done[i], zero, proven);
        }
        L::store(lanes[0], proven);
        for (std::size_t q = 0; q < rows; ++q) {
            settled[r0 + q] = lanes[0][q] != 0;
        }
    }
}

// A Jacobi sweep (root_kernel.hpp) over up to vectors · L::width
// iterates, real and imaginary parts apart, the lanes past count repeating
// the last iterate: Horner's scheme as horner_block's, the sums as
// sums_split's, then the step.
template <class L, std::size_t vectors>
void jacobi_block(const complexe* h, std::size_t n, const complexe* z, const std::size_t* index,
                  std::size_t count, complexe* next, unsigned char* state) {
    using vec = typename L::vec;
    using block = split_block<L, vectors>;
    constexpr std::size_t w = L::width;
    const double* coefficients = parts::data(h);
    const double* roots = parts::data(z);
    complexe at[block::size];
    double self[block::size];
    for (std::size_t q = 0; q < block::size; ++q) {
        const std::size_t i = index[std::min(q, count - 1)];
        parts::store(at[q], z[i]);
        // Exact: indices stay far below 2^53.
        self[q] = static_cast<double>(i);
    }
    const block x = block::of(at);
    block s = block::filled(L::broadcast(coefficients), L::broadcast(coefficients + 1));
    block d = block::filled(L::zero(), L::zero());
    for (std::size_t k = 1; k <= n; ++k) {
        const vec hr = L::broadcast(coefficients + 2 * k);
        const vec hi = L::broadcast(coefficients + 2 * k + 1);
        for (std::size_t v = 0; v < vectors; ++v) {
            horner_step<L>(x.re[v], x.im[v], hr, hi, s.re[v], s.im[v], d.re[v], d.im[v]);
        }
    }
    const vec zero = L::zero();
    const vec one = L::splat(1);
    block sum = block::filled(zero, zero);
    vec own[vectors];
    for (std::size_t v = 0; v < vectors; ++v) {
        own[v] = L::load(self + w * v);
    }
    for (std::size_t j = 0; j < n; ++j) {
        const vec zr = L::broadcast(roots + 2 * j);
        const vec zi = L::broadcast(roots + 2 * j + 1);
        const vec jj = L::splat(static_cast<double>(j));
        for (std::size_t v = 0; v < vectors; ++v) {
            const vec dr = L::sub(x.re[v], zr);
            const vec di = L::sub(x.im[v], zi);
            const vec q = inverse_norm<L>(dr, di);
            sum.re[v] = L::add(sum.re[v], L::zero_where_equal(L::mul(dr, q), own[v], jj));
            sum.im[v] = L::sub(sum.im[v], L::zero_where_equal(L::mul(di, q), own[v], jj));
        }
    }
    block moved;
    double states[block::size];
    for (std::size_t v = 0; v < vectors; ++v) {
        const aberth_move<L> m = aberth_moved<L>(x.re[v], x.im[v], s.re[v], s.im[v], d.re[v],
                                                 d.im[v], sum.re[v], sum.im[v]);
        moved.re[v] = L::where_zero(m.vanished, m.re, x.re[v]);
        moved.im[v] = L::where_zero(m.vanished, m.im, x.im[v]);
        const vec moving = L::where_zero(m.small, one, zero);
        L::store(states + w * v,
                 L::where_zero(m.vanished, L::where_zero(m.infinite, moving, L::splat(2)), zero));
    }
    const std::size_t stored = std::min(count, block::size);
    moved.store(next, stored);
    for (std::size_t q = 0; q < stored; ++q) {
        state[q] = static_cast<unsigned char>(states[q]);
    }
}

template <class L>
void jacobi_split(const complexe* h, std::size_t n, const complexe* z, const std::size_t* index,
                  std::size_t count, complexe* next, unsigned char* state) {
    in_blocks<L>(count, [&](auto vectors, std::size_t p, std::size_t left) {
        jacobi_block<L, decltype(vectors)::value>(h, n, z, index + p, left, next + p, state + p);
    });
}

// One family over lanes L: product blocks of four pairs of accumulators
// (4 · L::width outputs), real ones of eight vectors, skinny blocks of four
// vectors, `point_vectors` vectors of points in flight, up to two
// in the root finder's kernels. Every instruction set and its emulation in
// the tests take their kernels from here.
template <class L, std::size_t point_vectors>
kernel_family family_over(const char* name, const char* skinny_name) {
    return {name,
            {{name, split_outputs<L, 4>}, {skinny_name, skinny_outputs<L, 4>}},
            {name, real_split_outputs<L, 8>},
            evaluate_points_split<L, point_vectors>,
            evaluate_real_points_split<L, point_vectors>,
            evaluate_columns_split<L, point_vectors>,
            {name, horner_split<L>, sums_split<L>, bounded_split<L>, bounded_pairs_split<L>,
             compensated_split<L>, jacobi_split<L>, ordered_aberth_rows<L>}};
}

} // namespace
} // namespace vandrel::detail

#endif
