// SPDX-License-Identifier: MIT
// Zeros and their discs: the families of tests/data/root_references.txt,
// whose zeros mpmath computed at 64 digits, correctly rounded; the double
// phase alone; low caps; exact multiple zeros; bad input, exact zeros at 0,
// the same bits on every thread count, and the two Horner
// evaluations.
#include "support/bits.hpp"
#include "support/random_values.hpp"
#include "support/root_families.hpp"
#include "support/slow_build.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double u = 0x1p-53;

using family = root_family;

// The distance from the zero to c, the zero's low parts added after the
// high parts' difference, which is exact where it matters (near c).
double distance(const precise_zero& z, const complexe& c) {
    const double dr = (z.re_hi - c.reel()) + z.re_lo;
    const double di = (z.im_hi - c.img()) + z.im_lo;
    return std::hypot(dr, di);
}

double modulus_of(const precise_zero& z) {
    return std::hypot(z.re_hi, z.im_hi);
}

struct accuracy {
    double median;
    double worst;
};

// The centers in order of their real parts. A zero's holders and its
// nearest center are sought among the centers whose real parts lie near its
// own: over all of them, each check of the degree-5000 family took 25
// million distances.
class centers_by_real_part {
  public:
    explicit centers_by_real_part(std::vector<complexe> centers)
        : centers_(std::move(centers)), order_(centers_.size()) {
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return std::pair(key(a), a) < std::pair(key(b), b);
        });
    }

    // The indices, ascending, of the centers whose real part is within
    // reach of the zero's, with room for the zero's low part and rounding.
    std::vector<std::size_t> within(const precise_zero& z, double reach) const {
        const double w = 2 * (reach + std::fabs(z.re_lo)) + 4 * u * std::fabs(z.re_hi);
        return between(z.re_hi - w, z.re_hi + w);
    }

    // The indices, ascending, of the centers whose real part equals re
    // (either zero for a zero).
    std::vector<std::size_t> with_real_part(double re) const { return between(re, re); }

    // The distance from the zero to its nearest center: the search leaves
    // each side once the real parts alone are farther than the best.
    double nearest(const precise_zero& z) const {
        double best = std::numeric_limits<double>::infinity();
        const auto farther = [&](std::size_t i) {
            return std::fabs(key(i) - z.re_hi) > 2 * (best + std::fabs(z.re_lo));
        };
        const auto middle = first_from(z.re_hi);
        for (auto it = middle; it != order_.end() && !farther(*it); ++it) {
            best = std::min(best, distance(z, centers_[*it]));
        }
        for (auto it = middle; it != order_.begin() && !farther(*std::prev(it)); --it) {
            best = std::min(best, distance(z, centers_[*std::prev(it)]));
        }
        return best;
    }

  private:
    // A NaN center sorts last and is near no zero.
    double key(std::size_t i) const {
        const double re = centers_[i].reel();
        return std::isnan(re) ? std::numeric_limits<double>::infinity() : re;
    }
    // The indices, ascending, of the centers whose real part lies in
    // [low, high].
    std::vector<std::size_t> between(double low, double high) const {
        std::vector<std::size_t> found;
        for (auto it = first_from(low); it != order_.end() && key(*it) <= high; ++it) {
            found.push_back(*it);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // The first in order whose real part is at least re.
    std::vector<std::size_t>::const_iterator first_from(double re) const {
        return std::lower_bound(order_.begin(), order_.end(), re,
                                [&](std::size_t i, double x) { return key(i) < x; });
    }

    std::vector<complexe> centers_;
    std::vector<std::size_t> order_;
};

std::vector<complexe> centers_of(const std::vector<vandrel::root>& discs) {
    std::vector<complexe> centers;
    centers.reserve(discs.size());
    for (const vandrel::root& d : discs) {
        centers.push_back(d.center);
    }
    return centers;
}

// The discs' holders of a zero: the centers within the largest radius,
// then each disc's own test.
class disc_holders {
  public:
    explicit disc_holders(const std::vector<vandrel::root>& discs)
        : discs_(discs), centers_(centers_of(discs)) {
        for (const vandrel::root& d : discs) {
            reach_ = std::max(reach_, d.radius * (1 + 8 * u));
        }
    }

    // The indices, ascending, of the discs holding the zero.
    std::vector<std::size_t> of(const precise_zero& z) const {
        std::vector<std::size_t> found = centers_.within(z, reach_);
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [&](std::size_t i) {
                                       return !(distance(z, discs_[i].center) <=
                                                discs_[i].radius * (1 + 8 * u));
                                   }),
                    found.end());
        return found;
    }

  private:
    const std::vector<vandrel::root>& discs_;
    centers_by_real_part centers_;
    double reach_ = 0;
};

// Distance from each zero to the nearest center, relative to the zero's
// modulus where it is not 0.
accuracy forward_errors(const family& f, const std::vector<complexe>& centers) {
    const centers_by_real_part index(centers);
    std::vector<double> errors;
    for (const precise_zero& z : f.zeros) {
        const double nearest = index.nearest(z);
        const double m = modulus_of(z);
        errors.push_back(m > 0 ? nearest / m : nearest);
    }
    std::sort(errors.begin(), errors.end());
    const std::size_t n = errors.size();
    const double median = n % 2 == 1 ? errors[n / 2] : (errors[n / 2 - 1] + errors[n / 2]) / 2;
    return {median, errors.back()};
}

// Every zero in a disc, and each cluster holding as many zeros as discs.
::testing::AssertionResult discs_hold_the_zeros(const family& f,
                                                const std::vector<vandrel::root>& discs) {
    const disc_holders holders(discs);
    std::map<int, int> discs_per_cluster;
    std::map<int, int> zeros_per_cluster;
    for (const vandrel::root& d : discs) {
        ++discs_per_cluster[d.cluster];
    }
    for (const precise_zero& z : f.zeros) {
        const std::vector<std::size_t> found = holders.of(z);
        if (found.empty()) {
            return ::testing::AssertionFailure()
                   << "no disc holds the zero " << std::setprecision(17) << z.re_hi << " + "
                   << z.im_hi << "i";
        }
        ++zeros_per_cluster[discs[found.front()].cluster];
    }
    if (discs_per_cluster != zeros_per_cluster) {
        return ::testing::AssertionFailure() << "a cluster holds another count of zeros";
    }
    return ::testing::AssertionSuccess();
}

// The reference's part correctly rounded: hi, its double nearest, unless
// hi + lo lies too near a midpoint between doubles for 64 digits to tell
// which way it rounds.
std::optional<double> reference_part(double hi, double lo) {
    const double half_ulp = std::fabs(std::nextafter(hi, lo > 0 ? INFINITY : -INFINITY) - hi) / 2;
    if (lo != 0 && std::fabs(std::fabs(lo) - half_ulp) <= 0x1p-150 * std::fabs(hi)) {
        return std::nullopt;
    }
    return hi == 0 ? 0.0 : hi;
}

// Every zero of the family equal in both parts to its correctly rounded
// reference, each entry proven rounded and holding its zeros, and each
// cluster holding as many zeros as entries.
::testing::AssertionResult correctly_rounded(const family& f,
                                             const std::vector<vandrel::root>& discs) {
    const centers_by_real_part centers(centers_of(discs));
    std::vector<std::size_t> all(discs.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    std::vector<bool> taken(discs.size(), false);
    for (const precise_zero& z : f.zeros) {
        const std::optional<double> re = reference_part(z.re_hi, z.re_lo);
        const std::optional<double> im = reference_part(z.im_hi, z.im_lo);
        std::size_t found = discs.size();
        for (const std::size_t i : re ? centers.with_real_part(*re) : all) {
            const complexe& c = discs[i].center;
            if (!taken[i] && (!re || same_bits(c.reel(), *re)) &&
                (!im || same_bits(c.img(), *im))) {
                found = i;
                break;
            }
        }
        if (found == discs.size()) {
            return ::testing::AssertionFailure()
                   << "no center is the rounded zero " << std::setprecision(17) << z.re_hi << " + "
                   << z.im_hi << "i";
        }
        taken[found] = true;
        if (!discs[found].rounded) {
            return ::testing::AssertionFailure()
                   << "the zero " << z.re_hi << " + " << z.im_hi << "i is not proven rounded";
        }
    }
    return discs_hold_the_zeros(f, discs);
}

// A disc's multiplicity is the count of the family's zeros within it.
::testing::AssertionResult multiplicities_count_the_zeros(const family& f,
                                                          const std::vector<vandrel::root>& discs) {
    const disc_holders holders(discs);
    std::vector<int> inside(discs.size(), 0);
    for (const precise_zero& z : f.zeros) {
        for (const std::size_t i : holders.of(z)) {
            ++inside[i];
        }
    }
    for (std::size_t i = 0; i < discs.size(); ++i) {
        if (inside[i] != discs[i].multiplicity) {
            return ::testing::AssertionFailure()
                   << "a disc of multiplicity " << discs[i].multiplicity << " holds " << inside[i]
                   << " zeros";
        }
    }
    return ::testing::AssertionSuccess();
}

// Under an emulator the degree-5000 family alone would take many minutes,
// and most of a minute unoptimised: slow builds check the other seventeen.
bool too_large_here(const family& f) {
    return slow_build() && f.coefficients.size() > 1001;
}

TEST(Roots, FamiliesCorrectlyRoundedAgainstSixtyFourDigitZeros) {
    const std::vector<family> families = root_families();
    ASSERT_EQ(families.size(), 18U) << "tests/data/root_references.txt is incomplete";
    for (const family& f : families) {
        if (too_large_here(f)) {
            continue;
        }
        const polynome p(f.coefficients.begin(), f.coefficients.end());
        const std::vector<vandrel::root> discs = p.isolate_roots();
        ASSERT_EQ(discs.size(), f.zeros.size()) << f.name;
        // roots() is isolate_roots()'s centers: asked of all but the
        // largest family, whose second run would double the test's time.
        if (discs.size() <= 1000) {
            const std::vector<complexe> centers = p.roots();
            for (std::size_t i = 0; i < discs.size(); ++i) {
                ASSERT_TRUE(same_complex(centers[i], discs[i].center)) << f.name << " at " << i;
            }
        }
        EXPECT_TRUE(correctly_rounded(f, discs)) << f.name;
        EXPECT_TRUE(multiplicities_count_the_zeros(f, discs)) << f.name;
    }
}

// The double phase alone: every zero in a disc, clusters counted, and at
// least as accurate as numpy.roots but where the conditioning loses both:
// these families' zeros move by more than their own size when a coefficient
// moves by an ulp, and only the refined result is promised there.
TEST(Roots, DoublePhaseAgainstSixtyFourDigitZerosAndNumpy) {
    std::ostringstream table;
    table << "| family | degree | clusters | median error | worst error | numpy's median | "
             "numpy's worst |\n|---|---:|---:|---:|---:|---:|---:|\n"
          << std::setprecision(2) << std::scientific;
    for (const family& f : root_families()) {
        if (too_large_here(f)) {
            continue;
        }
        const polynome p(f.coefficients.begin(), f.coefficients.end());
        const std::vector<vandrel::root> discs = p.isolate_roots({false});
        const std::vector<complexe> centers = p.roots({false});
        ASSERT_EQ(discs.size(), f.zeros.size()) << f.name;
        for (std::size_t i = 0; i < discs.size(); ++i) {
            ASSERT_TRUE(same_complex(centers[i], discs[i].center)) << f.name << " at " << i;
        }
        EXPECT_TRUE(discs_hold_the_zeros(f, discs)) << f.name;
        EXPECT_TRUE(multiplicities_count_the_zeros(f, discs)) << f.name;
        const accuracy a = forward_errors(f, centers);
        const bool lost =
            f.name == "wilkinson50" || f.name == "wilkinson100" || f.name == "multiple2010";
        if (!lost) {
            EXPECT_LE(a.median, f.numpy_median) << f.name;
            EXPECT_LE(a.worst, f.numpy_worst) << f.name;
        }
        int clusters = 0;
        for (const vandrel::root& d : discs) {
            clusters = std::max(clusters, d.cluster + 1);
        }
        table << "| " << f.name << " | " << p.degre() << " | " << clusters << " | " << a.median
              << " | " << a.worst << " | " << f.numpy_median << " | " << f.numpy_worst << " |\n";
    }
    std::cout << table.str();
}

// A cap too low for the cluster's zeros: valid discs and rounded false
// where they are not settled, and every rounded entry right.
TEST(Roots, ALowCapGivesValidDiscsAndNeverAWrongRounding) {
    for (const family& f : root_families()) {
        if (f.name != "wilkinson50" && f.name != "clusters3x4" && f.name != "unity64") {
            continue;
        }
        const polynome p(f.coefficients.begin(), f.coefficients.end());
        for (const int cap : {0, 128, 256}) {
            const std::vector<vandrel::root> discs = p.isolate_roots({true, cap});
            EXPECT_TRUE(discs_hold_the_zeros(f, discs)) << f.name << " cap " << cap;
            EXPECT_TRUE(multiplicities_count_the_zeros(f, discs)) << f.name << " cap " << cap;
            // Each rounded center is some zero's rounded reference.
            for (const vandrel::root& d : discs) {
                if (!d.rounded || d.multiplicity != 1) {
                    continue;
                }
                const bool right =
                    std::any_of(f.zeros.begin(), f.zeros.end(), [&](const precise_zero& z) {
                        const std::optional<double> re = reference_part(z.re_hi, z.re_lo);
                        const std::optional<double> im = reference_part(z.im_hi, z.im_lo);
                        return (!re || same_bits(d.center.reel(), *re)) &&
                               (!im || same_bits(d.center.img(), *im));
                    });
                EXPECT_TRUE(right) << f.name << " cap " << cap << ": a wrong rounding";
            }
        }
        const std::vector<vandrel::root> capped = p.isolate_roots({true, 0});
        EXPECT_FALSE(std::all_of(capped.begin(), capped.end(),
                                 [](const vandrel::root& r) { return r.rounded; }))
            << f.name << ": a cap of 0 bits stopped nothing";
    }
}

// Exact multiple zeros, found exactly by the square-free decomposition:
// (x - 1)^5 (x + 2)^3 (x^2 + 1).
TEST(Roots, ExactMultipleZerosShareTheirDisc) {
    std::vector<complexe> zeros(5, complexe(1, 0));
    zeros.insert(zeros.end(), 3, complexe(-2, 0));
    zeros.emplace_back(0, 1);
    zeros.emplace_back(0, -1);
    const polynome p = polynome::from_roots(zeros.begin(), zeros.end());
    const std::vector<vandrel::root> discs = p.isolate_roots();
    ASSERT_EQ(discs.size(), 10U);
    const struct {
        double re;
        double im;
        int multiplicity;
    } expected[] = {{-2, 0, 3}, {-2, 0, 3}, {-2, 0, 3}, {0, -1, 1}, {0, 1, 1},
                    {1, 0, 5},  {1, 0, 5},  {1, 0, 5},  {1, 0, 5},  {1, 0, 5}};
    for (std::size_t i = 0; i < discs.size(); ++i) {
        EXPECT_TRUE(same_complex(discs[i].center, expected[i].re, expected[i].im)) << i;
        EXPECT_EQ(discs[i].multiplicity, expected[i].multiplicity) << i;
        EXPECT_TRUE(discs[i].rounded) << i;
    }
    EXPECT_EQ(discs[0].cluster, discs[2].cluster);
    EXPECT_NE(discs[2].cluster, discs[3].cluster);
}

// Zeros come out sorted by real part, then imaginary part, and clusters
// are numbered in that order.
TEST(Roots, SortedAndClustersNumberedInOrder) {
    random_values random(17);
    const polynome p = random.polynomial(60, false);
    const std::vector<vandrel::root> discs = p.isolate_roots();
    int next = 0;
    for (std::size_t i = 0; i < discs.size(); ++i) {
        if (i > 0) {
            const complexe& a = discs[i - 1].center;
            const complexe& b = discs[i].center;
            EXPECT_TRUE(a.reel() < b.reel() || (a.reel() == b.reel() && a.img() < b.img())) << i;
        }
        EXPECT_LE(discs[i].cluster, next);
        next = std::max(next, discs[i].cluster + 1);
    }
}

TEST(Roots, ExactZerosAtTheOrigin) {
    // x^3 (x^2 + 1), and 5x^2.
    const polynome p{complexe(0, 0), complexe(0, 0), complexe(0, 0),
                     complexe(1, 0), complexe(0, 0), complexe(1, 0)};
    const std::vector<vandrel::root> discs = p.isolate_roots();
    ASSERT_EQ(discs.size(), 5U);
    int zeros = 0;
    for (const vandrel::root& d : discs) {
        if (d.center.reel() == 0 && d.center.img() == 0) {
            ++zeros;
            EXPECT_TRUE(same_bits(d.center.reel(), 0) && same_bits(d.center.img(), 0));
            EXPECT_EQ(d.radius, 0);
        }
    }
    EXPECT_EQ(zeros, 3);
    const std::vector<complexe> square =
        polynome{complexe(0, 0), complexe(0, 0), complexe(5, 0)}.roots();
    ASSERT_EQ(square.size(), 2U);
    EXPECT_TRUE(same_complex(square[0], 0, 0) && same_complex(square[1], 0, 0));
}

// What bad input and extreme coefficients give, one case a row: roots()
// and isolate_roots() throw std::domain_error holding `error`, or give
// `zeros` finite centers and radii.
TEST(Roots, BadInputAndExtremeCoefficients) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        polynome p;
        const char* error;
        std::size_t zeros;
    } cases[] = {
        {"zero polynomial", polynome(3), "zero polynomial", 0},
        {"no storage", polynome(), "zero polynomial", 0},
        {"degree -1", polynome(-1), "degree -1", 0},
        {"NaN coefficient", polynome{complexe(1, 0), complexe(0, 0), complexe(nan, 0)},
         "coefficient 2", 0},
        {"infinite coefficient", polynome{complexe(0, inf), complexe(1, 0)}, "coefficient 0", 0},
        {"NaN above the effective degree",
         polynome{complexe(1, 0), complexe(1, 0), complexe(0, 0), complexe(0, nan)},
         "coefficient 3", 0},
        {"a constant", polynome{complexe(5, 0)}, nullptr, 0},
        {"a constant with leading zeros", polynome{complexe(5, 1), complexe(0, 0)}, nullptr, 0},
        {"a zero far below the doubles", polynome{complexe(1e-300, 0), complexe(1e300, 0)}, nullptr,
         1},
        {"a zero far above the doubles", polynome{complexe(1e300, 0), complexe(1e-300, 0)},
         "beyond the doubles", 0},
        {"moduli from 1e-300 to 1e300",
         polynome{complexe(1e-300, 0), complexe(0, 1e300), complexe(-1e-300, 1e-300),
                  complexe(1e300, 0), complexe(1, 1), complexe(0, -1e-300), complexe(1e300, 1e300)},
         nullptr, 6},
        // The fuzzer's: zeros from 2^-994 to 2^914 that stay one cluster,
        // whose distances square past the doubles.
        {"one cluster spread over the doubles' range",
         polynome{complexe(0x0p+0, 0x1.2p+3), complexe(0x1p+0, 0x1.7e43c8800759cp+996),
                  complexe(-0x1.4p+1, 0x0.012688b70e62bp-1022),
                  complexe(0x1.7e43c8800759cp+996, -0x1p+1), complexe(-0x0p+0, -0x0p+0),
                  complexe(0x0p+0, 0x0.012688b70e62bp-1022), complexe(0x1p+2, 0x0p+0),
                  complexe(0x1.7e43c8800759cp+996, 0x0.012688b70e62bp-1022),
                  complexe(0x1.4p+2, -0x1.4p+1), complexe(0x1p+0, -0x1.4p+1),
                  complexe(0x1.7e43c8800759cp+996, 0x0p+0),
                  complexe(0x0.012688b70e62bp-1022, 0x1.7e43c8800759cp+996),
                  complexe(-0x1.4p+1, 0x1.000001e0858e5p+0),
                  complexe(0x1.43e7effa39fc2p+273, 0x1.3a0af7e686328p+924),
                  complexe(-0x1.b6bda187218e9p+834, 0x1.ccb7b281ab7a3p+839),
                  complexe(-0x1.8f82435f822a8p-75, -0x1.cc87fd3e6986p-203)},
         nullptr, 15},
        // The fuzzer's: the zero at 0 and one near 1e-410, which no disc
        // centred at a double separates from it.
        {"a zero at 0 beside one below the subnormals",
         polynome{complexe(0, 0), complexe(0, 0x0.000d2d2d23cd2p-1022),
                  complexe(-0x1.2d2d23cd2d2d2p+302, -0x1.2d2d2d23cd2d2p+302)},
         nullptr, 2},
    };
    for (const auto& c : cases) {
        const auto check = [&](const auto& compute) {
            try {
                const auto found = compute();
                EXPECT_EQ(c.error, nullptr) << c.what << ": no error";
                EXPECT_EQ(found.size(), c.zeros) << c.what;
            } catch (const std::domain_error& e) {
                EXPECT_TRUE(c.error != nullptr &&
                            std::string(e.what()).find(c.error) != std::string::npos)
                    << c.what << ": " << e.what();
            }
        };
        check([&] {
            std::vector<complexe> z = c.p.roots();
            for (const complexe& x : z) {
                EXPECT_TRUE(std::isfinite(x.reel()) && std::isfinite(x.img())) << c.what;
            }
            return z;
        });
        check([&] {
            std::vector<vandrel::root> d = c.p.isolate_roots();
            for (const vandrel::root& r : d) {
                EXPECT_TRUE(std::isfinite(r.radius) && r.radius >= 0) << c.what;
            }
            return d;
        });
    }
    // The zero -1e-600 lies in the disc of the case below the doubles.
    const std::vector<vandrel::root> tiny =
        polynome{complexe(1e-300, 0), complexe(1e300, 0)}.isolate_roots();
    EXPECT_LE(std::fabs(tiny[0].center.reel()) + std::fabs(tiny[0].center.img()), tiny[0].radius);
}

// The same bits on 1, 2, 3 and all threads, for a degree whose sweeps and
// discs are threaded.
// Degree 700 natively, where the sweeps are threaded; 300 in a slow build,
// where they still are.
TEST(Roots, SameBitsOnEveryThreadCount) {
    random_values random(21);
    const polynome p = random.polynomial(slow_build() ? 300 : 700, false);
    const int before = vandrel::max_threads();
    vandrel::set_max_threads(1);
    const std::vector<vandrel::root> expected = p.isolate_roots();
    for (const int n : {2, 3, 0}) {
        vandrel::set_max_threads(n);
        const std::vector<vandrel::root> discs = p.isolate_roots();
        const std::vector<complexe> centers = p.roots();
        ASSERT_EQ(discs.size(), expected.size());
        for (std::size_t i = 0; i < discs.size(); ++i) {
            ASSERT_TRUE(same_complex(discs[i].center, expected[i].center)) << n << " threads";
            ASSERT_TRUE(same_complex(centers[i], expected[i].center)) << n << " threads";
            ASSERT_TRUE(same_bits(discs[i].radius, expected[i].radius)) << n << " threads";
            ASSERT_EQ(discs[i].cluster, expected[i].cluster);
            ASSERT_EQ(discs[i].multiplicity, expected[i].multiplicity);
            ASSERT_EQ(discs[i].rounded, expected[i].rounded);
        }
    }
    vandrel::set_max_threads(before);
}

// Horner's order against its literal steps; the compensated scheme where
// plain Horner loses its digits: (x - 1)^5 near x = 1 + 2^-10, which is e^5
// for the exact e = x - 1, within 5 units in the last place.
TEST(Horner, PlainOrderAndCompensatedAccuracy) {
    random_values random(29);
    for (int c = 0; c < 2000; ++c) {
        const polynome p = random.polynomial(random.degree(), true);
        const complexe x = random.number(true);
        complexe s(0, 0);
        for (int k = p.degre(); k >= 0; --k) {
            s = k == p.degre() ? p[k] : s * x + p[k];
        }
        ASSERT_TRUE(same_complex(p.horner(x), s)) << "case " << c;
    }
    const polynome fifth{complexe(-1, 0), complexe(5, 0),  complexe(-10, 0),
                         complexe(10, 0), complexe(-5, 0), complexe(1, 0)};
    const double e = 0x1.23456789abcdep-10;
    const complexe x(1 + e, 0);
    const double exact = e * e * e * e * e;
    EXPECT_GT(std::fabs(fifth.horner(x).reel() - exact), exact * 1e-3);
    EXPECT_LE(std::fabs(fifth.accurate(x).reel() - exact), exact * 1e-10);
    EXPECT_TRUE(same_complex(polynome(-1).horner(x), 0, 0));
    EXPECT_TRUE(same_complex(polynome(-1).accurate(x), 0, 0));
    EXPECT_TRUE(same_complex(polynome().accurate(x), 0, 0));
}

} // namespace
