// SPDX-License-Identifier: MIT
// For a test program that replaces the global operator new(size) and
// operator delete(p): the array and sized forms, defined through those two,
// linked into the program beside its own replacements.
#include <cstddef>
#include <new>

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete[](void* p) noexcept {
    operator delete(p);
}

void operator delete(void* p, std::size_t /*size*/) noexcept {
    operator delete(p);
}

void operator delete[](void* p, std::size_t /*size*/) noexcept {
    operator delete(p);
}
