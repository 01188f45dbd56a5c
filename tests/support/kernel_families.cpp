// SPDX-License-Identifier: MIT
// Every kernel family the tests can run: the ones this CPU runs, and the
// vector loops over lanes emulated in scalar code, of both widths.
#include "numeric/fp_guard.hpp"

#include "kernels/emulated_lanes.hpp"
#include "support/kernel_families.hpp"

#include "kernels/vector_kernels_inl.hpp"

namespace {

using vandrel::detail::emulated_lanes;
using vandrel::detail::kernel_family;

// The AVX2 family's loops and blocks over four emulated lanes, and the
// AVX-512 family's over eight.
kernel_family emulated_avx2() {
    return vandrel::detail::family_over<emulated_lanes<4>, 2>("emulated avx2",
                                                              "emulated avx2-skinny");
}

kernel_family emulated_avx512() {
    return vandrel::detail::family_over<emulated_lanes<8>, 4>("emulated avx512",
                                                              "emulated avx512-skinny");
}

} // namespace

std::vector<kernel_family> families_under_test() {
    std::vector<kernel_family> families = vandrel::detail::available_families();
    families.push_back(emulated_avx2());
    families.push_back(emulated_avx512());
    return families;
}

std::string families_report() {
    std::string ran;
    std::string not_run;
    for (const kernel_family& f : families_under_test()) {
        ran += std::string(ran.empty() ? "" : ", ") + f.name;
    }
    for (const auto& f : vandrel::detail::every_family()) {
        if (!f.runs) {
            not_run += std::string(not_run.empty() ? "" : ", ") + f.family.name;
        }
    }
    return "kernel families run: " + ran +
           (not_run.empty() ? "" : "; not run, this CPU lacks them: " + not_run);
}
