// SPDX-License-Identifier: MIT
// The root finder's kernels: every family, emulated lanes included, against
// the portable one, and the Jacobi and ordered sweeps against Aberth's step
// written out.
#include "kernels/kernel_family.hpp"
#include "support/bits.hpp"
#include "support/kernel_families.hpp"
#include "support/random_values.hpp"

#include <cmath>
#include <cstddef>
#include <tuple>
#include <vector>

namespace {

// Every kernel family against the portable one, on block-sized and ragged
// counts, specials included in the points: the sweeps' Horner and sums,
// the discs' bounded values, of one polynomial or of a polynomial per
// point, the polishing's compensated values and the Jacobi sweeps.
TEST(RootKernels, EveryFamilyAgreesWithThePortableOne) {
    random_values random(23);
    const auto families = families_under_test();
    for (int c = 0; c < 300; ++c) {
        const auto n = static_cast<std::size_t>(random.range(1, c % 10 == 0 ? 300 : 30));
        const auto count = static_cast<std::size_t>(random.range(1, 21));
        std::vector<complexe> h(n + 1);
        std::vector<double> hm(n + 1);
        for (std::size_t k = 0; k <= n; ++k) {
            h[k] = random.number(false);
            hm[k] = h[k].module();
        }
        std::vector<complexe> x(count);
        std::vector<double> xm(count);
        for (std::size_t p = 0; p < count; ++p) {
            x[p] = random.number(random.range(0, 9) == 0);
            xm[p] = x[p].module();
        }
        std::vector<complexe> z(n);
        for (complexe& r : z) {
            r = random.number(false);
        }
        std::vector<std::size_t> index(count);
        for (std::size_t& i : index) {
            i = static_cast<std::size_t>(random.range(0, static_cast<int>(n) - 1));
        }
        // The pairs' polynomials: h, or its coefficients in reverse order.
        const std::vector<complexe> other(h.rbegin(), h.rend());
        std::vector<const complexe*> pairs(count);
        for (std::size_t p = 0; p < count; ++p) {
            pairs[p] = random.range(0, 2) == 0 ? other.data() : h.data();
        }
        const auto run = [&](const vandrel::detail::root_kernels& k) {
            std::vector<complexe> value(count);
            std::vector<complexe> slope(count);
            std::vector<double> size(count);
            std::vector<complexe> sum(count);
            k.horner(h.data(), hm.data(), n, x.data(), xm.data(), count, value.data(), slope.data(),
                     size.data());
            k.sums(z.data(), n, index.data(), count, sum.data());
            std::vector<vandrel::detail::bounded_value> bounded_value(count);
            std::vector<vandrel::detail::bounded_value> bounded_slope(count);
            std::vector<complexe> compensated(count);
            k.bounded(h.data(), n, x.data(), count, bounded_value.data(), bounded_slope.data());
            k.compensated(h.data(), n, x.data(), count, compensated.data());
            std::vector<complexe> next(count);
            std::vector<unsigned char> state(count);
            k.jacobi(h.data(), n, z.data(), index.data(), count, next.data(), state.data());
            std::vector<vandrel::detail::bounded_value> pair_value(count);
            std::vector<vandrel::detail::bounded_value> pair_slope(count);
            k.bounded_pairs(pairs.data(), n, x.data(), count, pair_value.data(), pair_slope.data());
            return std::make_tuple(value, slope, size, sum, bounded_value, bounded_slope,
                                   compensated, next, state, pair_value, pair_slope);
        };
        const auto expected = run(families.front().roots);
        for (const auto& family : families) {
            const auto& k = family.roots;
            const auto got = run(k);
            for (std::size_t p = 0; p < count; ++p) {
                ASSERT_TRUE(same_complex(std::get<0>(got)[p], std::get<0>(expected)[p])) << k.name;
                ASSERT_TRUE(same_complex(std::get<1>(got)[p], std::get<1>(expected)[p])) << k.name;
                ASSERT_TRUE(same_bits(std::get<2>(got)[p], std::get<2>(expected)[p])) << k.name;
                ASSERT_TRUE(same_complex(std::get<3>(got)[p], std::get<3>(expected)[p])) << k.name;
                const auto same_bounded = [&](const auto& g, const auto& e, const char* what) {
                    ASSERT_TRUE(same_complex(g.value, e.value)) << k.name << " " << what;
                    ASSERT_TRUE(same_bits(g.error, e.error)) << k.name << " " << what;
                };
                same_bounded(std::get<4>(got)[p], std::get<4>(expected)[p], "bounded value");
                same_bounded(std::get<5>(got)[p], std::get<5>(expected)[p], "bounded slope");
                same_bounded(std::get<9>(got)[p], std::get<9>(expected)[p], "pair's value");
                same_bounded(std::get<10>(got)[p], std::get<10>(expected)[p], "pair's slope");
                ASSERT_TRUE(same_complex(std::get<6>(got)[p], std::get<6>(expected)[p])) << k.name;
                ASSERT_TRUE(same_complex(std::get<7>(got)[p], std::get<7>(expected)[p])) << k.name;
                ASSERT_EQ(std::get<8>(got)[p], std::get<8>(expected)[p]) << k.name;
            }
        }
    }
}

// The Jacobi sweep's step, written out, from the portable Horner and sums
// kernels' values at the iterates: Newton's N = p/p', then N/(1 - N·S).
TEST(RootKernels, JacobiSweepTakesAberthsStep) {
    random_values random(37);
    const auto portable = vandrel::detail::portable_root_kernels();
    std::size_t moving = 0;
    for (int c = 0; c < 200; ++c) {
        const auto n = static_cast<std::size_t>(random.range(2, 40));
        const auto count = static_cast<std::size_t>(random.range(1, static_cast<int>(n)));
        std::vector<complexe> h(n + 1);
        std::vector<double> hm(n + 1);
        for (std::size_t k = 0; k <= n; ++k) {
            h[k] = random.number(false);
            hm[k] = h[k].module();
        }
        std::vector<complexe> z(n);
        for (complexe& r : z) {
            r = random.number(false);
        }
        std::vector<std::size_t> index(count);
        std::vector<complexe> x(count);
        std::vector<double> xm(count);
        for (std::size_t p = 0; p < count; ++p) {
            index[p] = static_cast<std::size_t>(random.range(0, static_cast<int>(n) - 1));
            x[p] = z[index[p]];
            xm[p] = x[p].module();
        }
        std::vector<complexe> value(count);
        std::vector<complexe> slope(count);
        std::vector<double> size(count);
        std::vector<complexe> sum(count);
        portable.horner(h.data(), hm.data(), n, x.data(), xm.data(), count, value.data(),
                        slope.data(), size.data());
        portable.sums(z.data(), n, index.data(), count, sum.data());
        for (const auto& family : families_under_test()) {
            std::vector<complexe> next(count);
            std::vector<unsigned char> state(count);
            family.roots.jacobi(h.data(), n, z.data(), index.data(), count, next.data(),
                                state.data());
            for (std::size_t p = 0; p < count; ++p) {
                const double pr = value[p].reel();
                const double pi = value[p].img();
                const double dr = slope[p].reel();
                const double di = slope[p].img();
                const double inverse_d = 1 / ((dr * dr) + (di * di));
                const double nr = ((pr * dr) + (pi * di)) * inverse_d;
                const double ni = ((pi * dr) - (pr * di)) * inverse_d;
                const double qr = 1 - ((nr * sum[p].reel()) - (ni * sum[p].img()));
                const double qi = -((nr * sum[p].img()) + (ni * sum[p].reel()));
                const double inverse_q = 1 / ((qr * qr) + (qi * qi));
                const double wr = ((nr * qr) + (ni * qi)) * inverse_q;
                const double wi = ((ni * qr) - (nr * qi)) * inverse_q;
                const bool vanished = pr == 0 && pi == 0;
                const complexe moved =
                    vanished ? x[p] : complexe(x[p].reel() - wr, x[p].img() - wi);
                const bool finite = std::isfinite(moved.reel()) && std::isfinite(moved.img());
                const bool settled = std::fabs(wr) + std::fabs(wi) <=
                                     0x1p-26 * (std::fabs(moved.reel()) + std::fabs(moved.img()));
                const int expected = vanished ? 0 : !finite ? 2 : settled ? 0 : 1;
                ASSERT_EQ(state[p], expected) << family.name << " case " << c << " point " << p;
                if (expected != 2) {
                    ASSERT_TRUE(same_complex(next[p], moved)) << family.name << " case " << c;
                }
                moving += expected == 1 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(moving, 100U);
}

// The ordered sweeps, a row per lane, against the portable family's single
// lane: the same rows settle, with the same iterates, over ragged counts of
// rows, among them rows that overflow and rows whose sums divide by zero.
TEST(RootKernels, OrderedSweepsAgreeOnEveryFamily) {
    random_values random(31);
    const auto families = families_under_test();
    std::size_t settled_rows = 0;
    std::size_t failed_rows = 0;
    for (int c = 0; c < 200; ++c) {
        const auto n = static_cast<std::size_t>(
            random.range(1, static_cast<int>(vandrel::detail::ordered_degree)));
        const auto count = static_cast<std::size_t>(random.range(1, 21));
        std::vector<complexe> coefficients(count * (n + 1));
        std::vector<complexe> start(count * n);
        // Mostly parts of a few binades, with any doubles at times.
        const auto entry = [&](int kind) {
            if (kind == 2) {
                return random.number(false);
            }
            const double re = random.range(-4096, 4096) / 1024.0;
            return complexe(re, random.range(-4096, 4096) / 1024.0);
        };
        for (std::size_t r = 0; r < count; ++r) {
            const int kind = random.range(0, 9);
            for (std::size_t k = 0; k <= n; ++k) {
                const complexe a = entry(kind);
                coefficients[r * (n + 1) + k] = kind == 0 ? a * complexe(0x1p1020, 0) : a;
            }
            for (std::size_t i = 0; i < n; ++i) {
                start[r * n + i] = kind == 1 && i > 0 ? start[r * n] : entry(kind);
            }
        }
        const auto run = [&](const vandrel::detail::root_kernels& k) {
            std::vector<complexe> z = start;
            std::vector<char> settled(count);
            bool flags[21];
            k.ordered_aberth(coefficients.data(), n, count, z.data(), flags);
            std::copy(flags, flags + count, settled.begin());
            return std::make_pair(z, settled);
        };
        const auto expected = run(families.front().roots);
        for (std::size_t r = 0; r < count; ++r) {
            (expected.second[r] != 0 ? settled_rows : failed_rows) += 1;
        }
        for (const auto& family : families) {
            const auto got = run(family.roots);
            for (std::size_t r = 0; r < count; ++r) {
                ASSERT_EQ(got.second[r], expected.second[r]) << family.name << " row " << r;
                for (std::size_t i = 0; expected.second[r] != 0 && i < n; ++i) {
                    ASSERT_TRUE(same_complex(got.first[r * n + i], expected.first[r * n + i]))
                        << family.name << " row " << r;
                }
            }
        }
    }
    EXPECT_GT(settled_rows, 1000U);
    EXPECT_GT(failed_rows, 100U);
}

} // namespace
