// SPDX-License-Identifier: MIT
// The library's fast product and evaluation against the literal algorithms,
// bit for bit, on seeded random operands.
#include "kernels/evaluation_kernel.hpp"
#include "kernels/product_kernel.hpp"
#include "rows.hpp"
#include "support/bits.hpp"
#include "support/captured_cout.hpp"
#include "support/kernel_families.hpp"
#include "support/random_values.hpp"
#include "support/reference.hpp"
#include "support/slow_build.hpp"

#include <algorithm>
#include <climits>
#include <complex>
#include <iostream>
#include <new>
#include <sstream>
#include <thread>

namespace {

::testing::AssertionResult product_matches(const polynome& L, const polynome& R,
                                           captured_cout& out) {
    if (L.degre() < 0 && R.degre() < 0) {
        try {
            (void)(L * R);
        } catch (const std::bad_alloc&) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no std::bad_alloc for two degree -1 operands";
    }
    const polynome fast = L * R;
    const std::string message = out.take();
    const bool one_empty = L.degre() < 0 || R.degre() < 0;
    if (message != (one_empty ? "convertion pas possible\n" : "")) {
        return ::testing::AssertionFailure() << "wrote \"" << message << "\"";
    }
    return same_polynome(fast, literal_product(L, R));
}

TEST(Differential, ProductMatchesTheTriangle) {
    random_values random(20261223);
    captured_cout out;
    for (int c = 0; c < cases_here(100000); ++c) {
        const bool special = random.range(0, 19) == 0;
        const polynome L = random.polynomial(random.degree(), special);
        const polynome R = random.polynomial(random.degree(), special);
        ASSERT_TRUE(product_matches(L, R, out)) << "case " << c << ": " << L << " times " << R;
        ASSERT_TRUE(product_matches(R, L, out)) << "case " << c << ": " << R << " times " << L;
    }
}

TEST(Differential, EvaluationMatchesRebuiltPowers) {
    random_values random(424242);
    for (int c = 0; c < 100000; ++c) {
        const bool special = random.range(0, 19) == 0;
        const polynome P = random.polynomial(random.degree(), special);
        const complexe x = random.number(special);
        ASSERT_TRUE(same_complex(P(x), literal_eval(P, x)))
            << "case " << c << ": " << P << " at " << x;
    }
}

TEST(Differential, ScalarProductAndNorm2MatchTheLiteralPath) {
    random_values random(99);
    captured_cout out;
    for (int c = 0; c < 5000; ++c) {
        const bool special = random.range(0, 19) == 0;
        const polynome L = random.polynomial(random.range(0, 30), special);
        const polynome R = random.polynomial(random.range(0, 30), special);
        ASSERT_TRUE(same_complex((L, R), literal_scalar_product(L, R))) << "case " << c;
        ASSERT_TRUE(same_complex(L.norm2(), literal_scalar_product(L, L))) << "case " << c;
    }
}

// Every pair of small operands built from signed zeros, ±1 and subnormals
// whose products underflow: the cases where a padded term could meet a
// zero running sum.
TEST(Differential, PaddedTermsNeverChangeAFiniteSum) {
    const double tiny = 4.9406564584124654e-324;
    const complexe values[] = {complexe(0.0, 0.0),   complexe(0.0, -0.0), complexe(-0.0, 0.0),
                               complexe(-0.0, -0.0), complexe(1, -0.0),   complexe(-1, 0.0),
                               complexe(tiny, -tiny)};
    std::vector<polynome> operands;
    for (int deg = 0; deg <= 2; ++deg) {
        int count = 1;
        for (int k = 0; k <= deg; ++k) {
            count *= 7;
        }
        for (int code = 0; code < count; ++code) {
            polynome p(deg);
            for (int k = 0, rest = code; k <= deg; ++k, rest /= 7) {
                p.set(values[rest % 7], k);
            }
            operands.push_back(p);
        }
    }
    captured_cout out;
    for (const polynome& L : operands) {
        for (const polynome& R : operands) {
            ASSERT_TRUE(product_matches(L, R, out)) << L << " times " << R;
        }
    }
}

// Every kernel on every thread count, against the portable kernel on one
// thread: each output is summed by one thread, so the bits never change.
// The products here are split into chunks whatever their size.
TEST(Differential, ProductKernelsAndThreadCountsAgree) {
    random_values random(7);
    std::cout << families_report() << '\n';
    std::vector<vandrel::detail::product_kernel> kernels;
    for (const auto& family : families_under_test()) {
        kernels.push_back(family.product.general);
        kernels.push_back(family.product.skinny);
    }
    const int counts[] = {1, 2, 3,
                          std::max(4, static_cast<int>(std::thread::hardware_concurrency()))};
    for (int c = 0; c < cases_here(100000); ++c) {
        // Every third large case is skinny, on either side.
        const bool large = c % 1000 == 0;
        const int skinny = large ? c / 1000 % 3 : 0;
        std::vector<complexe> L(random.range(1, skinny == 1 ? 17 : large ? 3000 : 40));
        std::vector<complexe> R(random.range(1, skinny == 2 ? 17 : large ? 3000 : 100));
        for (auto* v : {&L, &R}) {
            for (complexe& z : *v) {
                z = random.number(false);
            }
        }
        std::vector<complexe> expected(L.size() + R.size() - 1, complexe(7, 7));
        vandrel::detail::multiply_with(kernels.front(), expected.data(), L.data(), L.size(),
                                       R.data(), R.size(), 1);
        const auto& kernel = kernels[c % kernels.size()];
        const int threads = counts[c % 4];
        std::vector<complexe> res(expected.size(), complexe(7, 7));
        vandrel::detail::multiply_with(kernel, res.data(), L.data(), L.size(), R.data(), R.size(),
                                       threads);
        for (std::size_t k = 0; k < res.size(); ++k) {
            ASSERT_TRUE(same_complex(res[k], expected[k]))
                << kernel.name << " on " << threads << " threads, case " << c << " at " << k;
        }
    }
}

// Products large enough to be threaded, on every limit, against the literal
// triangle; and callers on several threads at once.
TEST(Threads, LargeProductsGiveTheSameBitsOnEveryThreadCount) {
    random_values random(9);
    const polynome L = random.polynomial(1500, false);
    const polynome R = random.polynomial(700, false);
    const polynome expected = literal_product(L, R);
    const int before = vandrel::max_threads();
    for (const int n : {1, 2, 3, 0}) {
        vandrel::set_max_threads(n);
        EXPECT_TRUE(same_polynome(L * R, expected)) << n << " threads";
    }
    vandrel::set_max_threads(before);
    std::vector<std::thread> callers;
    callers.reserve(4);
    std::vector<int> good(4, 0);
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&, t] {
            for (int r = 0; r < 3; ++r) {
                good[t] += same_polynome(L * R, expected) ? 1 : 0;
            }
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(good, std::vector<int>(4, 3));
}

// A batch large enough to be threaded, on every limit, point by point.
TEST(Threads, LargeBatchesGiveEachPointsBits) {
    random_values random(10);
    const polynome P = random.polynomial(100, false);
    std::vector<complexe> x(5000);
    for (complexe& z : x) {
        z = random.number(false);
    }
    std::vector<complexe> expected;
    expected.reserve(x.size());
    for (const complexe& z : x) {
        expected.push_back(literal_eval(P, z));
    }
    const int before = vandrel::max_threads();
    for (const int n : {1, 2, 3, 0}) {
        vandrel::set_max_threads(n);
        const std::vector<complexe> batch = P(x);
        for (std::size_t i = 0; i < x.size(); ++i) {
            ASSERT_TRUE(same_complex(batch[i], expected[i])) << n << " threads, " << i;
        }
    }
    vandrel::set_max_threads(before);
}

// n ≤ 0 and n above the CPUs the process may use both mean all of them
// (the count itself is checked under taskset).
TEST(Threads, TheLimitFollowsSetMaxThreads) {
    const int before = vandrel::max_threads();
    vandrel::set_max_threads(0);
    const int all = vandrel::max_threads();
    ASSERT_GE(all, 1);
    for (const int n : {-5, all + 1, INT_MAX}) {
        vandrel::set_max_threads(n);
        EXPECT_EQ(vandrel::max_threads(), all) << n;
    }
    vandrel::set_max_threads(1);
    EXPECT_EQ(vandrel::max_threads(), 1);
    vandrel::set_max_threads(before);
}

// Every kernel on every thread count, through the public batch forms too,
// against the literal evaluation at each point, specials included; in place
// as well. Batches of a few hundred points are split into several tasks.
TEST(Differential, BatchEvaluationMatchesEachPoint) {
    random_values random(8);
    const auto kernels = families_under_test();
    const int counts[] = {1, 2, 3,
                          std::max(4, static_cast<int>(std::thread::hardware_concurrency()))};
    for (int c = 0; c < 2000; ++c) {
        const polynome P = random.polynomial(random.degree(), true);
        std::vector<complexe> x(static_cast<std::size_t>(random.range(0, c % 50 == 0 ? 600 : 40)));
        for (complexe& z : x) {
            z = random.number(random.range(0, 9) == 0);
        }
        std::vector<complexe> coefficients;
        for (int k = 0; k <= P.degre(); ++k) {
            coefficients.push_back(P[k]);
        }
        const std::vector<complexe> batch = P(x);
        std::vector<complexe> in_place = x;
        P.evaluate(in_place.data(), in_place.size(), in_place.data());
        for (std::size_t i = 0; i < x.size(); ++i) {
            const complexe expected = literal_eval(P, x[i]);
            ASSERT_TRUE(same_complex(batch[i], expected)) << "case " << c << ", point " << i;
            ASSERT_TRUE(same_complex(in_place[i], expected)) << "in place, point " << i;
        }
        for (const auto& kernel : kernels) {
            const int threads = counts[c % 4];
            std::vector<complexe> out(x.size(), complexe(7, 7));
            vandrel::detail::evaluate_points_with(kernel.points, coefficients.data(),
                                                  coefficients.size(), x.data(), x.size(),
                                                  out.data(), threads);
            for (std::size_t i = 0; i < x.size(); ++i) {
                ASSERT_TRUE(same_complex(out[i], batch[i]))
                    << kernel.name << " on " << threads << " threads at " << i;
            }
        }
    }
}

// Polynomials stored by columns, a polynomial per lane: every family's
// column kernel and the public form, on both storages, against the literal
// evaluation of each polynomial at each of its points, specials included,
// counts that fill no vector and strides beyond the columns taken.
TEST(Differential, ColumnEvaluationMatchesEachPolynomialAtEachPoint) {
    random_values random(9);
    const auto kernels = families_under_test();
    for (int c = 0; c < 300; ++c) {
        const auto count = static_cast<std::size_t>(random.range(1, c % 30 == 0 ? 200 : 40));
        const int degree = random.range(0, c % 10 == 0 ? 60 : 8);
        const auto width = static_cast<std::size_t>(degree) + 1;
        const auto points = static_cast<std::size_t>(random.range(0, 6));
        std::vector<complexe> cs(width * count);
        std::vector<complexe> xs(points * count);
        for (complexe& v : cs) {
            v = random.number(random.range(0, 19) == 0);
        }
        for (complexe& v : xs) {
            v = random.number(random.range(0, 9) == 0);
        }
        std::vector<complexe> expected(points * count);
        for (std::size_t q = 0; q < count; ++q) {
            polynome p(degree);
            for (std::size_t k = 0; k < width; ++k) {
                p.set(cs[k * count + q], static_cast<int>(k));
            }
            for (std::size_t j = 0; j < points; ++j) {
                expected[j * count + q] = literal_eval(p, xs[j * count + q]);
            }
        }
        const auto check = [&](const std::vector<complexe>& out, const char* what) {
            for (std::size_t i = 0; i < out.size(); ++i) {
                ASSERT_TRUE(same_complex(out[i], expected[i]))
                    << what << ", case " << c << ", " << i;
            }
        };
        // The first m columns alone, the stride still count.
        const auto m = static_cast<std::size_t>(random.range(1, static_cast<int>(count)));
        for (const auto& kernel : kernels) {
            std::vector<complexe> out = expected;
            for (std::size_t j = 0; j < points; ++j) {
                for (std::size_t q = 0; q < m; ++q) {
                    out[j * count + q] = complexe(7, 7);
                }
            }
            kernel.columns(cs.data(), count, width, m, xs.data(), points, out.data());
            check(out, kernel.name);
        }
        std::vector<complexe> out(points * count);
        vandrel::evaluate_columns_at_own_points(cs.data(), count, degree, xs.data(), points,
                                                out.data());
        check(out, "public, complexe");
        const std::vector<std::complex<double>> c2(cs.begin(), cs.end());
        const std::vector<std::complex<double>> x2(xs.begin(), xs.end());
        std::vector<std::complex<double>> out2(points * count);
        vandrel::evaluate_columns_at_own_points(c2.data(), count, degree, x2.data(), points,
                                                out2.data());
        check(std::vector<complexe>(out2.begin(), out2.end()), "public, std::complex");
    }
}

} // namespace
