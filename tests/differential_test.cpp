// SPDX-License-Identifier: MIT
// The library's fast product and evaluation against the literal algorithms,
// bit for bit, on seeded random operands.
#include "bits.hpp"
#include "evaluation_kernel.hpp"
#include "product_kernel.hpp"
#include "random_values.hpp"
#include "reference.hpp"

#include <iostream>
#include <new>
#include <sstream>

namespace {

// Collects what the library writes to standard output.
class captured_cout {
  public:
    captured_cout() : saved(std::cout.rdbuf(text.rdbuf())) {}
    ~captured_cout() { std::cout.rdbuf(saved); }
    captured_cout(const captured_cout&) = delete;
    captured_cout& operator=(const captured_cout&) = delete;
    std::string take() {
        std::string s = text.str();
        text.str("");
        return s;
    }

  private:
    std::ostringstream text;
    std::streambuf* saved;
};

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
    for (int c = 0; c < 100000; ++c) {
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

TEST(Differential, ProductKernelsAgree) {
    random_values random(7);
    const auto kernels = vandrel::detail::available_product_kernels();
    for (int c = 0; c < 3000; ++c) {
        std::vector<complexe> L(random.range(1, 40));
        std::vector<complexe> R(random.range(1, 40));
        for (auto* v : {&L, &R}) {
            for (complexe& z : *v) {
                z = random.number(false);
            }
        }
        std::vector<complexe> expected(L.size() + R.size() - 1, complexe(7, 7));
        kernels.front().run(expected.data(), L.data(), L.size(), R.data(), R.size());
        for (const auto& kernel : kernels) {
            std::vector<complexe> res(expected.size(), complexe(7, 7));
            kernel.run(res.data(), L.data(), L.size(), R.data(), R.size());
            for (std::size_t k = 0; k < res.size(); ++k) {
                ASSERT_TRUE(same_complex(res[k], expected[k])) << kernel.name << " at " << k;
            }
        }
    }
}

// Every kernel, through the public batch forms too, against the literal
// evaluation at each point, specials included; in place as well.
TEST(Differential, BatchEvaluationMatchesEachPoint) {
    random_values random(8);
    const auto kernels = vandrel::detail::available_evaluation_kernels();
    for (int c = 0; c < 2000; ++c) {
        const polynome P = random.polynomial(random.degree(), true);
        std::vector<complexe> x(static_cast<std::size_t>(random.range(0, 40)));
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
            std::vector<complexe> out(x.size(), complexe(7, 7));
            kernel.run(coefficients.data(), coefficients.size(), x.data(), x.size(), out.data());
            for (std::size_t i = 0; i < x.size(); ++i) {
                ASSERT_TRUE(same_complex(out[i], batch[i])) << kernel.name << " at " << i;
            }
        }
    }
}

} // namespace
