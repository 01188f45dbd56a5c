// SPDX-License-Identifier: MIT
// Arrays of polynomials, one per row: every row bit for bit the single
// polynomial's result on every thread count and both storages, the zeros
// of rows of lower effective degree at infinity, and bad rows named before
// anything is written.
#include "rows.hpp"
#include "support/bits.hpp"
#include "support/random_values.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each test lays its polynomials end to end in one flat array, lowest coefficient first, calls the
// row functions of vandrel on it and takes the class polynome as the reference for what every row
// should give. Random rows come from seeded generators, so a failure can be run again with the
// same numbers. The comparisons run inside a callback that is repeated for several thread limits,
// and inputs held as complexe are converted to std::complex where the second storage is tried. The
// error tests fill their outputs with 7 beforehand, so that a write made before the throw shows.
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// A part uniform in (-16, 16), or now and then a small integer, which
// makes exact multiple zeros likelier.
double moderate(random_values& random) {
    // The small integers can be 0, so a coefficient drawn here may vanish; random_rows repairs the
    // one place where that would matter.
    if (random.range(0, 9) == 0) {
        return random.range(-2, 2);
    }
    // The signed shift leaves an integer in [-2^52, 2^52), which a double holds exactly, and the
    // scaling by a power of two rounds nothing: 2^51 becomes 8.
    return static_cast<double>(static_cast<std::int64_t>(random.next()) >> 11) * 0x1p-48;
}

// count rows of the degree, some with leading zeros (a lower effective
// degree, down to a constant) or low zeros (zeros at 0), none all zero.
std::vector<complexe> random_rows(random_values& random, std::size_t count, int degree) {
    std::vector<complexe> c;
    for (std::size_t r = 0; r < count; ++r) {
        // The two patterns overlap: row 31 has 31 % 7 == 3 and 31 % 5 == 1, so it may lose
        // coefficients at both ends.
        const int top = r % 7 == 3 ? random.range(0, degree) : degree;
        const int low = r % 5 == 1 ? random.range(0, degree) : 0;
        for (int k = 0; k <= degree; ++k) {
            // The real part is drawn in its own statement because the order in which arguments are
            // evaluated is unspecified; two draws in one call could swap the parts from one
            // compiler to another.
            const double re = moderate(random);
            const complexe v(re, moderate(random));
            // The low zeros are dropped unless low < top, since a low above top would clear the
            // whole row. The value v is drawn even when a zero replaces it, so the draws that
            // follow do not depend on which coefficients are cleared.
            c.push_back(k > top || (k < low && low < top) ? complexe(0, 0) : v);
        }
        // The flat index of the row's highest kept coefficient: for degree 2, row 3 and top 1 it
        // is 3 * 3 + 1 = 10.
        const std::size_t lead =
            r * (static_cast<std::size_t>(degree) + 1) + static_cast<std::size_t>(top);
        // A leading coefficient that happened to be drawn as 0 becomes 1, which keeps the
        // effective degree at top and the row from being the zero polynomial.
        if (c[lead].reel() == 0 && c[lead].img() == 0) {
            c[lead] = complexe(1, 0);
        }
    }
    return c;
}

// Here width is the number of coefficients, degree + 1, not the degree: row 2 of width 3 is the
// range [6, 9).
polynome row_of(const std::vector<complexe>& c, std::size_t r, std::size_t width) {
    return {c.begin() + static_cast<std::ptrdiff_t>(r * width),
            c.begin() + static_cast<std::ptrdiff_t>((r + 1) * width)};
}

// Callers pass standard(c).data() straight into a call: the temporary vector lives until the end
// of that full expression, so the pointer holds for the whole call but must not be kept after it.
std::vector<std::complex<double>> standard(const std::vector<complexe>& c) {
    return {c.begin(), c.end()};
}

// The bytes malloc holds for the process, mapped blocks included.
std::size_t held_memory() {
    // Large blocks are mapped apart from the heap and counted in hblkhd alone, so uordblks by
    // itself would miss a big buffer that was kept. The fields of mallinfo2 are size_t, where
    // those of mallinfo are int and wrap on large totals.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Runs check on 1, 3 and all threads.
template <class Check> void on_thread_counts(const Check& check) {
    // The limit is global to the process, so it is put back for the tests that follow. A failed
    // ASSERT inside check returns from the callback only, so the loop goes on and the restore is
    // still reached.
    const int before = vandrel::max_threads();
    for (const int threads : {1, 3, 0}) {
        vandrel::set_max_threads(threads);
        check(threads);
    }
    vandrel::set_max_threads(before);
}

TEST(Rows, ZerosAndDiscsAreEachRowsOwnWithTheMissingAtInfinity) {
    random_values random(41);
    for (const int degree : {1, 2, 4, 9, 30}) {
        // Fewer rows at degree 30 keep the test short, as each row is also solved alone, twice for
        // each refine setting and thread count.
        const std::size_t count = degree > 9 ? 40 : 400;
        const auto width = static_cast<std::size_t>(degree) + 1;
        const auto n = static_cast<std::size_t>(degree);
        const std::vector<complexe> c = random_rows(random, count, degree);
        on_thread_counts([&](int threads) {
            for (const bool refine : {true, false}) {
                // Each row owns n = degree slots whatever its effective degree, so row r starts at
                // r * n and the slots its zeros do not fill must still be written.
                std::vector<complexe> zeros(count * n);
                std::vector<vandrel::root> discs(count * n);
                vandrel::roots_of_rows(c.data(), count, degree, zeros.data(), {refine});
                vandrel::isolate_roots_of_rows(c.data(), count, degree, discs.data(), {refine});
                std::vector<std::complex<double>> from_standard(count * n);
                vandrel::roots_of_rows(standard(c).data(), count, degree, from_standard.data(),
                                       {refine});
                for (std::size_t r = 0; r < count; ++r) {
                    const polynome p = row_of(c, r, width);
                    const std::vector<complexe> expected = p.roots({refine});
                    const std::vector<vandrel::root> own = p.isolate_roots({refine});
                    for (std::size_t k = 0; k < n; ++k) {
                        const std::size_t i = r * n + k;
                        // A row of degree 4 whose effective degree is 2 has two zeros of its own
                        // in slots 0 and 1, and slots 2 and 3 hold (inf, 0).
                        const complexe z = k < expected.size() ? expected[k] : complexe(inf, 0);
                        ASSERT_TRUE(same_complex(zeros[i], z))
                            << degree << " row " << r << " on " << threads << " threads";
                        ASSERT_TRUE(same_complex(complexe(from_standard[i]), z)) << r;
                        if (k < own.size()) {
                            ASSERT_TRUE(same_complex(discs[i].center, own[k].center));
                            ASSERT_TRUE(same_bits(discs[i].radius, own[k].radius));
                            ASSERT_EQ(discs[i].cluster, own[k].cluster);
                            ASSERT_EQ(discs[i].multiplicity, own[k].multiplicity);
                            ASSERT_EQ(discs[i].rounded, own[k].rounded);
                        } else {
                            // The zeros at infinity form one more cluster, numbered after the
                            // row's own: own clusters 0, 0, 1 give 2. A constant row has no discs,
                            // so its cluster at infinity is 0.
                            const int next = own.empty() ? 0 : own.back().cluster + 1;
                            ASSERT_TRUE(same_complex(discs[i].center, inf, 0));
                            ASSERT_EQ(discs[i].radius, inf);
                            ASSERT_EQ(discs[i].cluster, next);
                            // Every missing entry carries the count of them all, as the discs of a
                            // multiple zero do: with n = 4 and two finite zeros, both remaining
                            // entries say 2.
                            ASSERT_EQ(discs[i].multiplicity, static_cast<int>(n - own.size()));
                            ASSERT_FALSE(discs[i].rounded);
                        }
                    }
                }
            }
        });
    }
}

TEST(Rows, ValuesProductsAndCoefficientsAreEachRowsOwn) {
    random_values random(43);
    // Degree 0 is the edge case in which a row has no roots, and from_roots_of_rows must build the
    // polynomial of an empty product.
    for (const int degree : {0, 1, 4, 10, 70}) {
        const std::size_t count = 300;
        const auto width = static_cast<std::size_t>(degree) + 1;
        std::vector<complexe> c;
        std::vector<complexe> b;
        std::vector<complexe> roots;
        for (std::size_t r = 0; r < count; ++r) {
            // Specials in some rows: NaN and infinities follow the single
            // polynomial's rules.
            const bool special = r % 11 == 0;
            const polynome p = random.polynomial(degree, special);
            const polynome q = random.polynomial(3, special);
            // Exactly width coefficients are copied, so that every row keeps the same stride.
            c.insert(c.end(), p.data(), p.data() + width);
            b.insert(b.end(), q.data(), q.data() + 4);
            for (int k = 0; k < degree; ++k) {
                roots.push_back(random.number(special));
            }
        }
        const std::size_t points = 17;
        std::vector<complexe> x;
        // The array serves both evaluations: the shared one reads only the first 17 points, the
        // other reads 17 for each row. As 13 and 17 share no factor, the special points fall in
        // different columns from row to row.
        for (std::size_t j = 0; j < count * points; ++j) {
            x.push_back(random.number(j % 13 == 0));
        }
        on_thread_counts([&](int threads) {
            std::vector<complexe> shared(count * points);
            std::vector<complexe> own(count * points);
            // A product of degrees d and 3 has d + 4 coefficients, which is width + 3.
            std::vector<complexe> products(count * (width + 3));
            std::vector<complexe> built(count * width);
            vandrel::evaluate_rows(c.data(), count, degree, x.data(), points, shared.data());
            vandrel::evaluate_rows_at_own_points(c.data(), count, degree, x.data(), points,
                                                 own.data());
            vandrel::multiply_rows(c.data(), degree, b.data(), 3, count, products.data());
            vandrel::from_roots_of_rows(roots.data(), count, static_cast<std::size_t>(degree),
                                        built.data());
            std::vector<std::complex<double>> own_standard(count * points);
            vandrel::evaluate_rows_at_own_points(standard(c).data(), count, degree,
                                                 standard(x).data(), points, own_standard.data());
            std::vector<std::complex<double>> built_standard(count * width);
            vandrel::from_roots_of_rows(standard(roots).data(), count,
                                        static_cast<std::size_t>(degree), built_standard.data());
            for (std::size_t r = 0; r < count; ++r) {
                const polynome p = row_of(c, r, width);
                for (std::size_t j = 0; j < points; ++j) {
                    const std::size_t i = r * points + j;
                    // For row 2 and j = 5 the shared evaluation is compared at x[5], and the one
                    // at own points at x[2 * 17 + 5] = x[39].
                    ASSERT_TRUE(same_complex(shared[i], p(x[j])))
                        << degree << " row " << r << " on " << threads << " threads";
                    ASSERT_TRUE(same_complex(own[i], p(x[i]))) << r;
                    ASSERT_TRUE(same_complex(complexe(own_standard[i]), p(x[i]))) << r;
                }
                const polynome product = p * row_of(b, r, 4);
                for (std::size_t k = 0; k < width + 3; ++k) {
                    ASSERT_TRUE(same_complex(products[r * (width + 3) + k], product[k])) << r;
                }
                // A row has width - 1 roots, one fewer than its coefficients; for degree 0 the
                // range is empty.
                const auto first = roots.begin() + static_cast<std::ptrdiff_t>(r * (width - 1));
                const polynome expected =
                    polynome::from_roots(first, first + static_cast<std::ptrdiff_t>(width - 1));
                for (std::size_t k = 0; k < width; ++k) {
                    ASSERT_TRUE(same_complex(built[r * width + k], expected[k])) << r;
                    ASSERT_TRUE(same_complex(complexe(built_standard[r * width + k]), expected[k]));
                }
            }
        });
    }
}

// Bad input, one case a row: the error and its text, and the output
// untouched.
TEST(Rows, BadRowsAreNamedBeforeAnythingIsWritten) {
    std::vector<complexe> good(std::size_t{5} * 3, complexe(1, 0));
    const auto with = [&](std::size_t at, const complexe& v) {
        std::vector<complexe> c = good;
        c[at] = v;
        return c;
    };
    std::vector<complexe> zero_row = good;
    // Indices 6 to 8 are row 2 of width 3.
    for (std::size_t k = 6; k < 9; ++k) {
        zero_row[k] = complexe(0, 0);
    }
    const struct {
        const char* what;
        std::vector<complexe> c;
        const char* text;
        std::size_t row;
    } cases[] = {
        {"NaN", with(std::size_t{3} * 3 + 2, complexe(nan, 0)),
         "row 3: coefficient 2 is not finite", 3},
        {"infinity", with(std::size_t{4} * 3, complexe(0, -inf)),
         "row 4: coefficient 0 is not finite", 4},
        {"zero row", zero_row, "row 2: the zero polynomial", 2},
    };
    for (const auto& k : cases) {
        // The fill of 7 is a value that the later comparison can tell from anything written.
        std::vector<complexe> zeros(std::size_t{5} * 2, complexe(7, 7));
        try {
            vandrel::roots_of_rows(k.c.data(), 5, 2, zeros.data());
            ADD_FAILURE() << k.what << ": no error";
        } catch (const vandrel::row_error& e) {
            // The full message is searched for the text, row number included, while row() gives
            // the same number to callers that do not parse it.
            EXPECT_NE(std::string(e.what()).find(k.text), std::string::npos) << e.what();
            EXPECT_EQ(e.row(), k.row) << k.what;
        }
        std::vector<vandrel::root> discs(std::size_t{5} * 2,
                                         vandrel::root{complexe(7, 7), 7, 7, 7, true});
        EXPECT_THROW(vandrel::isolate_roots_of_rows(k.c.data(), 5, 2, discs.data()),
                     std::domain_error);
        for (std::size_t i = 0; i < zeros.size(); ++i) {
            EXPECT_TRUE(same_complex(zeros[i], 7, 7)) << k.what;
            EXPECT_EQ(discs[i].radius, 7) << k.what;
        }
    }
    std::vector<complexe> out(8);
    EXPECT_THROW(vandrel::roots_of_rows(good.data(), 5, -1, out.data()), std::invalid_argument);
    EXPECT_THROW(vandrel::evaluate_rows(good.data(), 5, -2, good.data(), 1, out.data()),
                 std::invalid_argument);
    // On a 64-bit platform the count is 2^63 - 1, and times 4 coefficients it would wrap in
    // size_t; the error must come before any row is read, since good holds only 15 values.
    EXPECT_THROW(vandrel::evaluate_rows(good.data(), SIZE_MAX / 2, 3, good.data(), 1, out.data()),
                 std::length_error);
    // The product's degree would be INT_MAX + 1, which int cannot hold.
    EXPECT_THROW(vandrel::multiply_rows(good.data(), INT_MAX, good.data(), 1, 1, out.data()),
                 vandrel::degree_error);
    // A row whose zeros lie beyond the doubles is named too.
    const std::vector<complexe> huge = {complexe(1, 0), complexe(1, 0), complexe(1e300, 0),
                                        complexe(1e-300, 0)};
    // Row 1 is 1e300 + 1e-300 x, whose zero -1e600 overflows although both coefficients are
    // finite; row 0 is solvable, so the row named must be 1.
    try {
        vandrel::roots_of_rows(huge.data(), 2, 1, out.data());
        ADD_FAILURE() << "no error";
    } catch (const vandrel::row_error& e) {
        EXPECT_EQ(e.row(), 1U);
        EXPECT_NE(std::string(e.reason()).find("beyond the doubles"), std::string::npos);
    }
    // No row: nothing to do.
    vandrel::roots_of_rows(good.data(), 0, 2, out.data());
    // Rows enough for the check to run on the pool: of two bad rows in
    // different chunks, the first is named on every thread count.
    std::vector<complexe> many(std::size_t{200000} * 3, complexe(1, 0));
    many[std::size_t{150000} * 3 + 1] = complexe(nan, 0);
    // The later row is spoilt at coefficient 1 and the earlier at coefficient 0, so the reason, as
    // well as the row number, tells which of them was reported.
    many[std::size_t{70001} * 3] = complexe(inf, 0);
    std::vector<complexe> many_zeros(std::size_t{200000} * 2, complexe(7, 7));
    on_thread_counts([&](int threads) {
        try {
            vandrel::roots_of_rows(many.data(), 200000, 2, many_zeros.data());
            ADD_FAILURE() << "no error";
        } catch (const vandrel::row_error& e) {
            EXPECT_EQ(e.row(), 70001U) << threads;
            // The whole reason is compared here: unlike what(), it holds no row number.
            EXPECT_STREQ(e.reason(), "coefficient 0 is not finite") << threads;
        }
    });
    // Checked once after all the thread counts, since a write made by any of the runs would
    // remain.
    EXPECT_TRUE(std::all_of(many_zeros.begin(), many_zeros.end(), [](const complexe& z) {
        return static_cast<bool>(same_complex(z, 7, 7));
    }));
}

// Rows found bad only while their zeros are sought (zeros beyond the
// doubles): the first is named whatever the threads' timing, rows 55 and
// 56 lying in different chunks; its reason carries no second prefix.
TEST(Rows, TheFirstRowBadWhileSolvedIsNamed) {
    std::vector<complexe> c(std::size_t{400000} * 3, complexe(1, 0));
    for (const std::size_t r : {55, 56}) {
        // These coefficients are finite, so a check of the input alone lets the rows pass; with
        // the x^2 term 0 the single zero is -1e600, which is discovered only on solving.
        c[r * 3] = complexe(1e300, 0);
        c[r * 3 + 1] = complexe(1e-300, 0);
        c[r * 3 + 2] = complexe(0, 0);
    }
    std::vector<complexe> zeros(std::size_t{400000} * 2);
    std::vector<vandrel::root> discs(std::size_t{400000} * 2);
    on_thread_counts([&](int threads) {
        // Which chunk fails first can change from run to run, so the call is repeated to give a
        // wrong choice of row several chances to show.
        for (int run = 0; run < 10; ++run) {
            for (const bool isolate : {false, true}) {
                try {
                    if (isolate) {
                        vandrel::isolate_roots_of_rows(c.data(), 400000, 2, discs.data());
                    } else {
                        vandrel::roots_of_rows(c.data(), 400000, 2, zeros.data());
                    }
                    ADD_FAILURE() << "no error";
                } catch (const vandrel::row_error& e) {
                    EXPECT_EQ(e.row(), 55U) << threads << " threads, run " << run;
                    EXPECT_EQ(std::string(e.what()).find("polynome"), std::string::npos)
                        << e.what();
                }
            }
        }
    });
}

// A row padded to a high degree takes the room its search needs, not 32
// rows' worth, and the call keeps none of it (2.1 GB were kept for one row
// of degree 2^22).
TEST(Rows, ScratchIsSizedByTheRowsAndLargeScratchIsReleased) {
    const int degree = 1 << 16;
    for (const bool standard_storage : {false, true}) {
        // The row is 1 + x followed by 65535 zero coefficients: effective degree 1 in a row of
        // degree 65536.
        std::vector<complexe> c(static_cast<std::size_t>(degree) + 1, complexe(0, 0));
        c[0] = complexe(1, 0);
        c[1] = complexe(1, 0);
        const std::vector<std::complex<double>> s = standard(c);
        std::vector<std::complex<double>> zeros(static_cast<std::size_t>(degree));
        std::vector<vandrel::root> discs(static_cast<std::size_t>(degree));
        // Measured after the test's own buffers are allocated, so that only what the two calls
        // leave behind can raise the figure.
        const std::size_t before = held_memory();
        if (standard_storage) {
            vandrel::roots_of_rows(s.data(), 1, degree, zeros.data());
            vandrel::isolate_roots_of_rows(s.data(), 1, degree, discs.data());
        } else {
            // The one output buffer serves both storages; the cast relies on complexe having the
            // layout of std::complex<double>.
            vandrel::roots_of_rows(c.data(), 1, degree, reinterpret_cast<complexe*>(zeros.data()));
            vandrel::isolate_roots_of_rows(c.data(), 1, degree, discs.data());
        }
        // The margin of 2^20 = 1048576 bytes is less than one copy of the row, 65537 * 16 =
        // 1048592 bytes, so keeping even a single such copy fails.
        EXPECT_LT(held_memory(), before + (std::size_t{1} << 20))
            << (standard_storage ? "std::complex" : "complexe") << " storage";
        // The finite zero of 1 + x comes first, ahead of the entries at infinity.
        EXPECT_TRUE(same_complex(complexe(zeros[0]), -1, 0));
        EXPECT_TRUE(same_complex(discs[0].center, -1, 0));
    }
}

} // namespace
