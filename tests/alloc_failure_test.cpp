// SPDX-License-Identifier: MIT
// Allocation failures injected on demand through a replacement of the
// global allocation functions: every allocating operation is run with a
// failure at each of its allocations in turn.
#include "coefring.hpp"
#include "execution.hpp"
#include "polynome/degrees.hpp"
#include "rows.hpp"
#include "support/captured_cout.hpp"
#include "support/random_values.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Allocations left before the one that fails; negative: none fails.
long allocations_before_failure = -1;
// Allocations not yet released.
long live_allocations = 0;
// Larger requests fail, as they would on a machine without that memory.
std::size_t largest_allocation = std::numeric_limits<std::size_t>::max();

// Degree, bounds, every coefficient's bits and the storage address.
std::string fingerprint(const polynome& p) {
    std::ostringstream out;
    out << p.degre() << ' ' << p.binf() << ' ' << p.bsup();
    for (int k = 0; k <= p.degre(); ++k) {
        try {
            const complexe c = p.get(k);
            std::uint64_t parts[2];
            const double values[2] = {c.reel(), c.img()};
            std::memcpy(parts, values, sizeof parts);
            out << ' ' << std::hex << parts[0] << ':' << parts[1] << std::dec;
        } catch (const std::out_of_range&) {
            out << " none";
        }
    }
    return out.str() + ' ' + output_of([&] { p.adresse(); });
}

std::string text_of(const polynome& p) {
    std::ostringstream out;
    out << p << ' ' << p.binf() << ' ' << p.bsup();
    return out.str();
}

polynome make(std::initializer_list<complexe> coefficients, double a = 0, double b = 1) {
    polynome p(static_cast<int>(coefficients.size()) - 1, a, b);
    int k = 0;
    for (const complexe& c : coefficients) {
        p.set(c, k++);
    }
    return p;
}

// The operands every operation below reads; none may ever change.
struct operands {
    polynome L = make({complexe(1, 1), complexe(2, -1), complexe(0.5, 0), complexe(-3, 2)}, -1, 2);
    polynome R = make({complexe(2, 0), complexe(0, -1), complexe(1, 0)}, 5, 6);
    polynome E = polynome(0).derivative();
    polynome N;
    polynome I = make({complexe(1, 0), complexe(std::numeric_limits<double>::infinity(), 0)});

    std::vector<std::string> fingerprints() const {
        return {fingerprint(L), fingerprint(R), fingerprint(E), fingerprint(N), fingerprint(I)};
    }
};

// Runs op with a failure injected at its first, second, … allocation until
// it runs through; checks after each failure that it threw std::bad_alloc,
// released everything and changed no operand. Returns the number of
// allocations op makes, each of which was an injection point.
long inject_each_allocation(const char* name, const operands& in, const std::function<void()>& op) {
    const std::vector<std::string> before = in.fingerprints();
    // One call first: the scratch a thread keeps from call to call (the
    // root sweeps') is then in place, and what counts is what a failed call
    // leaves behind.
    try {
        const captured_cout quiet(captured_cout::keep::nothing);
        op();
    } catch (const std::exception&) {
        // An operation that throws of its own (degree -1) is checked below.
    }
    for (long n = 0;; ++n) {
        const long live = live_allocations;
        bool injected = false;
        {
            const captured_cout quiet(captured_cout::keep::nothing);
            allocations_before_failure = n;
            try {
                op();
            } catch (const std::bad_alloc&) {
                // The failing allocation resets the countdown; an operation
                // that throws of its own (degree -1) leaves it as it was.
                injected = allocations_before_failure < 0;
            }
            allocations_before_failure = -1;
        }
        EXPECT_EQ(live_allocations, live) << name << ": leak after failing allocation " << n;
        EXPECT_EQ(in.fingerprints(), before) << name << ": operand changed at allocation " << n;
        if (!injected) {
            return n;
        }
    }
}

TEST(AllocationFailure, EveryAllocatingOperation) {
    const operands in;
    const polynome& L = in.L;
    const polynome& R = in.R;
    const complexe x(0.5, -2);
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"polynome(int)", [] { const polynome p(7); }},
        {"polynome(int, double, double)", [] { const polynome p(7, -1, 1); }},
        {"copy constructor", [&] { const polynome p(L); }},
        {"copy of no storage", [&] { const polynome p(in.N); }},
        {"move constructor",
         [&] {
             polynome p(L);
             const polynome q(std::move(p));
         }},
        {"move assignment",
         [&] {
             polynome p(L);
             polynome q(R);
             q = std::move(p);
         }},
        {"operator+", [&] { (void)(L + R); }},
        {"operator+ no storage", [&] { (void)(in.N + L); }},
        {"operator-", [&] { (void)(R - L); }},
        {"operator*", [&] { (void)(L * R); }},
        {"operator* by degree -1", [&] { (void)(L * in.E); }},
        {"operator* of degree -1", [&] { (void)(in.E * R); }},
        {"operator* of two degree -1", [&] { (void)(in.E * in.E); }},
        {"operator* with infinity", [&] { (void)(in.I * L); }},
        {"operator/", [&] { (void)(L / R); }},
        {"operator%", [&] { (void)(L % R); }},
        {"divmod", [&] { (void)polynome::divmod(R, L); }},
        {"scalar multiples", [&] { (void)(x * L * 2.0); }},
        {"compound assignments",
         [&] {
             polynome p(L);
             p += R;
             p -= L;
             p *= R;
             p *= x;
             p *= 0.5;
         }},
        {"from_roots",
         [&] {
             (void)polynome::from_roots({x, x, x});
         }},
        {"list and range constructors",
         [&] {
             const std::vector<complexe> c{x, x};
             (void)polynome(c.begin(), c.end());
             (void)polynome{x, x, x};
         }},
        {"operator,", [&] { (void)(L, R); }},
        {"operator()", [&] { (void)L(x); }},
        {"derivative", [&] { (void)L.derivative(); }},
        {"derivative of degree -1", [&] { (void)in.E.derivative(); }},
        {"primitive", [&] { (void)L.primitive(); }},
        {"integral", [&] { (void)L.integral(); }},
        {"conjuge", [&] { (void)L.conjuge(); }},
        {"norm2", [&] { (void)L.norm2(); }},
        {"operator<", [&] { (void)(L < R); }},
        {"operator>", [&] { (void)(L > R); }},
        {"operator==", [&] { (void)(L == R); }},
        {"testu_1",
         [] {
             polynome p;
             (void)p.testu_1();
         }},
        {"testu_2",
         [] {
             polynome p;
             (void)p.testu_2();
         }},
        {"testu_3",
         [] {
             polynome p;
             (void)p.testu_3();
         }},
        {"all_testsu", [&] { (void)L.all_testsu(); }},
        {"scalar sums, quotients and negation",
         [&] {
             (void)(L + x - 2.0);
             (void)(x - (1.0 + L));
             (void)(-(L / x) / 2.0);
         }},
        {"scalar compound assignments",
         [&] {
             polynome p(L);
             p += x;
             p -= 1.0;
             p /= x;
             p /= 4.0;
         }},
        {"pow", [&] { (void)pow(L, 5); }},
        {"trimmed", [&] { (void)(L - L).trimmed(); }},
        {"coefficients", [&] { (void)L.coefficients(); }},
        {"roots", [&] { (void)L.roots(); }},
        {"isolate_roots", [&] { (void)L.isolate_roots(); }},
        {"isolate_roots in wide numbers",
         [&] {
             (void)make({complexe(1e-300, 0), complexe(1, 1), complexe(1e300, 0)}).isolate_roots();
         }},
        {"isolate_roots of the double phase", [&] { (void)L.isolate_roots({false}); }},
        // The refinement's paths: the ladder on a zero whose parts need it
        // (x² + 1, whose zeros' real parts are 0), on a cluster (zeros 2^-30
        // apart), and the square-free decomposition ((x - 1)³(x + 2)).
        {"isolate_roots up the ladder",
         [&] {
             (void)make({complexe(1, 0), complexe(0, 0), complexe(1, 0)}).isolate_roots();
         }},
        {"isolate_roots of a cluster",
         [&] {
             const double e = 0x1p-30;
             (void)polynome::from_roots({complexe(1, 0), complexe(1 + e, 0), complexe(1, e)})
                 .isolate_roots();
         }},
        {"isolate_roots of a multiple zero",
         [&] {
             (void)polynome::from_roots(
                 {complexe(1, 0), complexe(1, 0), complexe(1, 0), complexe(-2, 0)})
                 .isolate_roots();
         }},
    };
    long points = 0;
    for (const auto& [name, op] : operations) {
        points += inject_each_allocation(name, in, op);
    }
    std::cout << "allocation failures injected: " << points << " in " << operations.size()
              << " operations\n";
    RecordProperty("injection_points", static_cast<int>(points));
    EXPECT_GT(points, 100);
}

// Rows the shortcut solves, on one thread, whose scratch the first call
// leaves in place: eight rows take the allocations of one, on either
// storage, at the degrees where a task is many rows and where it is one.
TEST(AllocationFailure, RowsOfOrdinarySmallPolynomialsAllocateNothingPerRow) {
    const operands in;
    vandrel::set_max_threads(1);
    // Uniform on [-1, 1): ordinary coefficients, which the shortcut solves.
    random_values random(27);
    const auto value = [&] { return static_cast<double>(random.next() >> 11) * 0x1p-52 - 1; };
    for (const int degree : {2, 4, 20, 64}) {
        const auto width = static_cast<std::size_t>(degree) + 1;
        const std::size_t most = 8;
        std::vector<std::complex<double>> c(most * width);
        for (std::complex<double>& k : c) {
            k = std::complex<double>(value(), value());
        }
        const std::vector<complexe> cc(c.begin(), c.end());
        std::vector<std::complex<double>> z(most * static_cast<std::size_t>(degree));
        std::vector<complexe> zz(z.size());
        long allocations[2][2] = {};
        for (const std::size_t count : {std::size_t{1}, most}) {
            const bool many = count == most;
            allocations[many][0] = inject_each_allocation("roots_of_rows", in, [&] {
                vandrel::roots_of_rows(c.data(), count, degree, z.data());
            });
            allocations[many][1] = inject_each_allocation("roots_of_rows", in, [&] {
                vandrel::roots_of_rows(cc.data(), count, degree, zz.data());
            });
        }
        EXPECT_EQ(allocations[1][0], allocations[0][0]) << "std::complex, degree " << degree;
        EXPECT_EQ(allocations[1][1], allocations[0][1]) << "complexe, degree " << degree;
    }
    vandrel::set_max_threads(0);
}

TEST(AllocationFailure, CopyAssignmentLeavesTheTargetAsItWas) {
    const operands in;
    for (const polynome* source : {&in.L, &in.E}) {
        polynome targets[] = {make({complexe(1, 2), complexe(3, 4)}, 5, 6), polynome()};
        for (polynome& target : targets) {
            const std::string before = fingerprint(target);
            const long live = live_allocations;
            allocations_before_failure = 0;
            EXPECT_THROW(target = *source, std::bad_alloc);
            allocations_before_failure = -1;
            EXPECT_EQ(fingerprint(target), before);
            EXPECT_EQ(live_allocations, live);
            target = *source;
            EXPECT_EQ(target.degre(), source->degre());
            EXPECT_EQ(text_of(target), text_of(*source));
        }
    }
}

TEST(HostileSizes, DegreesThatCannotBeCountedThrowBeforeAllocating) {
    const long live = live_allocations;
    EXPECT_THROW(polynome(-2), vandrel::degree_error);
    EXPECT_THROW(polynome(INT_MIN, 0, 1), std::bad_array_new_length);
    const auto describe = [] { return std::string("test"); };
    using vandrel::detail::result_degree;
    EXPECT_EQ(result_degree(INT_MAX, describe), INT_MAX);
    EXPECT_EQ(result_degree(-1, describe), -1);
    EXPECT_EQ(live_allocations, live);
    // The degree of a product or primitive, formed in 64 bits.
    for (long long degree : {static_cast<long long>(INT_MAX) + 1, 2LL * INT_MAX, -2LL,
                             static_cast<long long>(INT_MIN) - 1}) {
        EXPECT_THROW(result_degree(degree, describe), std::bad_array_new_length) << degree;
    }
    EXPECT_EQ(vandrel::detail::coefficient_count(INT_MAX), std::size_t{1} << 31);
}

TEST(HostileSizes, DegreesThatCannotBeAllocatedThrowBadAlloc) {
    const operands in;
    const long live = live_allocations;
    largest_allocation = std::size_t{1} << 30;
    EXPECT_THROW(polynome(INT_MAX), std::bad_alloc);
    EXPECT_THROW(polynome(INT_MAX - 1, 0, 1), std::bad_alloc);
    EXPECT_THROW(polynome(1 << 27), std::bad_alloc);
    largest_allocation = std::numeric_limits<std::size_t>::max();
    EXPECT_EQ(live_allocations, live);
}

} // namespace

void* operator new(std::size_t size) {
    if (allocations_before_failure == 0 || size > largest_allocation) {
        allocations_before_failure = -1;
        throw std::bad_alloc();
    }
    if (allocations_before_failure > 0) {
        --allocations_before_failure;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        ++live_allocations;
        return p;
    }
    throw std::bad_alloc();
}

// The nothrow forms (std::stable_sort's buffer, which sorts in place when
// it gets none) are no injection point, but their memory must be what the
// replaced delete frees.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        ++live_allocations;
    }
    return p;
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

void operator delete(void* p) noexcept {
    if (p != nullptr) {
        --live_allocations;
        std::free(p);
    }
}
