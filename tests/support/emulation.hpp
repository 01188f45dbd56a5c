// SPDX-License-Identifier: MIT
// Whether the tests run under an emulator (qemu-user, for a cross target),
// where a case costs tens of times its native time. There the random
// searches take a tenth of their cases: what an emulated target adds is its
// own bits on each case, while the native runs search the cases.
#ifndef VANDREL_TESTS_SUPPORT_EMULATION_HPP
#define VANDREL_TESTS_SUPPORT_EMULATION_HPP

#include <string>

inline bool under_emulation() {
    return !std::string(EMULATOR).empty();
}

// cases natively, a tenth of them under emulation.
inline int cases_here(int cases) {
    return under_emulation() ? cases / 10 : cases;
}

#endif
