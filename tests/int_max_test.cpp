// SPDX-License-Identifier: MIT
// Every operation at degree INT_MAX: 2^31 coefficients, 32 GiB of
// addresses, made affordable by an allocator that maps one small block of
// huge pages over and over (with 4 KiB pages the page tables alone take
// minutes; `echo 24 > /proc/sys/vm/nr_hugepages` provides them, as CI does). The values alias and
// mean nothing; what is tested is that no count or index overflows (run under UBSan) and that
// degrees past INT_MAX throw instead of wrapping.
#include "coefring.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Eight huge pages: few enough mappings per allocation for the kernel limit.
constexpr std::size_t block = std::size_t{16} << 20;
constexpr std::size_t huge = std::size_t{1} << 30;

struct mapping {
    void* reserved = nullptr; // what munmap releases
    std::size_t size = 0;
    void* start = nullptr; // what operator new returned
};

// The mappings alive, in a fixed table: the allocator must not allocate.
std::array<mapping, 64> mappings;

// The block of huge pages every large allocation maps, or -1 when the
// machine has none to give.
int shared_block() {
    static const int fd = [] {
        const int f = memfd_create("vandrel-int-max", MFD_HUGETLB);
        if (f < 0) {
            return -1;
        }
        // Probe that the pages really exist: ftruncate alone reserves none.
        void* probe =
            ftruncate(f, static_cast<off_t>(block)) == 0
                ? mmap(nullptr, block, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, f, 0)
                : MAP_FAILED;
        if (probe == MAP_FAILED) {
            close(f);
            return -1;
        }
        munmap(probe, block);
        return f;
    }();
    return fd;
}

// Reserves size bytes of addresses, aligned for huge pages, and maps the
// shared block over them.
void* map_repeatedly(std::size_t size) {
    const std::size_t rounded = (size + block - 1) / block * block;
    const std::size_t reserved_size = rounded + block;
    void* reserved =
        mmap(nullptr, reserved_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED || shared_block() < 0) {
        throw std::bad_alloc();
    }
    char* start = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(reserved) + block - 1) /
                                          block * block);
    for (std::size_t at = 0; at < rounded; at += block) {
        if (mmap(start + at, block, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, shared_block(),
                 0) == MAP_FAILED) {
            munmap(reserved, reserved_size);
            throw std::bad_alloc();
        }
    }
    for (mapping& m : mappings) {
        if (m.start == nullptr) {
            m = {reserved, reserved_size, start};
            return start;
        }
    }
    munmap(reserved, reserved_size);
    throw std::bad_alloc();
}

// Unmaps p when it is one of the mappings; returns whether it was.
bool unmap(void* p) {
    for (mapping& m : mappings) {
        if (m.start == p) {
            munmap(m.reserved, m.size);
            m = {};
            return true;
        }
    }
    return false;
}

class int_max : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (shared_block() >= 0) {
            P = new polynome(INT_MAX, -1, 1);
            P->set(complexe(2, 1), INT_MAX);
        }
    }
    // A test that cannot run in CI fails there: ctest counts a skip as a
    // pass.
    void SetUp() override {
        if (P == nullptr) {
            const char* ci = std::getenv("CI"); // NOLINT(concurrency-mt-unsafe)
            if (ci != nullptr && std::string(ci) == "true") {
                FAIL() << "no huge pages under CI=true: echo 24 > /proc/sys/vm/nr_hugepages";
            }
            GTEST_SKIP() << "no huge pages: echo 24 > /proc/sys/vm/nr_hugepages";
        }
    }
    static void TearDownTestSuite() { delete P; }
    static polynome* P;
};

polynome* int_max::P = nullptr;

const polynome one{complexe(1, 0)};

TEST_F(int_max, ElementwiseOperations) {
    EXPECT_EQ(P->get(INT_MAX).reel(), 2);
    EXPECT_THROW((void)P->get(INT_MIN), std::out_of_range);
    EXPECT_EQ((*P + one).degre(), INT_MAX);
    EXPECT_EQ((one - *P).degre(), INT_MAX);
    EXPECT_EQ((complexe(0, 1) * *P).degre(), INT_MAX);
    EXPECT_EQ((0.5 * *P).degre(), INT_MAX);
    EXPECT_EQ(P->conjuge().degre(), INT_MAX);
    EXPECT_EQ(polynome(*P).degre(), INT_MAX);
}

TEST_F(int_max, ProductsAndDivision) {
    EXPECT_EQ((*P * one).degre(), INT_MAX);
    EXPECT_EQ((one * *P).degre(), INT_MAX);
    const auto [q, r] = polynome::divmod(*P, polynome{complexe(1, 0), complexe(1, 0)});
    EXPECT_EQ(q.degre(), INT_MAX - 1);
    EXPECT_EQ(r.degre(), 0);
    const polynome x{complexe(0, 0), complexe(1, 0)};
    EXPECT_THROW((void)(*P * x), vandrel::degree_error);
    EXPECT_THROW((void)(x * *P), vandrel::degree_error);
}

TEST_F(int_max, Calculus) {
    (void)(*P)(complexe(0.5, 0));
    (void)(*P)(0.5);
    EXPECT_EQ(P->derivative().degre(), INT_MAX - 1);
    try {
        (void)P->primitive();
        ADD_FAILURE() << "a primitive of degree INT_MAX + 1";
    } catch (const vandrel::degree_error& e) {
        EXPECT_STREQ(e.what(),
                     "polynome: primitive of a degree 2147483647 polynomial has degree 2147483648");
    }
    EXPECT_THROW((void)P->norm2(), vandrel::degree_error);
    EXPECT_THROW((void)(*P, *P), vandrel::degree_error);
    EXPECT_THROW((void)(*P == one), vandrel::degree_error);
    // The scalar product with a constant needs the primitive of degree
    // INT_MAX + 1.
    EXPECT_THROW((void)(*P, one), vandrel::degree_error);
}

} // namespace

void* operator new(std::size_t size) {
    if (size >= huge) {
        return map_repeatedly(size);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    if (p != nullptr && !unmap(p)) {
        std::free(p);
    }
}
