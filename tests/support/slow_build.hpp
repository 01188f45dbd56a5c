// SPDX-License-Identifier: MIT
// Whether the tests run where a case costs tens of times its native,
// optimised time: under an emulator (qemu-user, for a cross target), or
// unoptimised (the README's Debug build). There the random searches take
// a tenth of their cases and the largest cases are left out: such a build
// adds its own bits, or its assertions, on each case, while the optimised
// native builds (the sanitizers' with assertions on) search them all.
#ifndef VANDREL_TESTS_SUPPORT_SLOW_BUILD_HPP
#define VANDREL_TESTS_SUPPORT_SLOW_BUILD_HPP

#include <string>

inline bool under_emulation() {
    return !std::string(EMULATOR).empty();
}

inline bool slow_build() {
#ifdef __OPTIMIZE__
    return under_emulation();
#else
    return true;
#endif
}

// cases in an optimised native build, a tenth of them in a slow one.
inline int cases_here(int cases) {
    return slow_build() ? cases / 10 : cases;
}

#endif
