// Allocation failures injected on demand through a replacement of the
// global allocation functions.
#include "coefring.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

namespace {

// Allocations left before the next one fails; negative: never fail.
long allocations_before_failure = -1;

struct fail_after {
    explicit fail_after(long n) { allocations_before_failure = n; }
    ~fail_after() { allocations_before_failure = -1; }
    fail_after(const fail_after&) = delete;
    fail_after& operator=(const fail_after&) = delete;
};

std::string text(const polynome& p) {
    std::ostringstream out;
    out << p << " [" << p.degre() << ", " << p.binf() << ", " << p.bsup() << "]";
    return out.str();
}

std::string storage(const polynome& p) {
    testing::internal::CaptureStdout();
    p.adresse();
    return testing::internal::GetCapturedStdout();
}

TEST(AllocationFailure, CopyAssignmentLeavesTheTargetAsItWas) {
    polynome source(3, -1, 2);
    source.set(complexe(4, 4), 3);
    polynome target(1, 5, 6);
    target.set(complexe(1, 2), 0);
    const std::string before = text(target);
    const std::string where = storage(target);
    {
        const fail_after guard(0);
        EXPECT_THROW(target = source, std::bad_alloc);
    }
    EXPECT_EQ(text(target), before);
    EXPECT_EQ(storage(target), where);
    target = source;
    EXPECT_EQ(text(target), text(source));
}

TEST(AllocationFailure, CopyConstructionThrows) {
    const polynome source(2);
    const fail_after guard(0);
    EXPECT_THROW(polynome copy(source), std::bad_alloc);
}

} // namespace

void* operator new(std::size_t size) {
    if (allocations_before_failure == 0) {
        throw std::bad_alloc();
    }
    if (allocations_before_failure > 0) {
        --allocations_before_failure;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t /*size*/) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t /*size*/) noexcept {
    std::free(p);
}
