// SPDX-License-Identifier: MIT
// The portable family, the families this CPU runs, and the choice among
// them: VANDREL_KERNEL, else the best.
#include "coefring.hpp"
#include "environment/printable.hpp"
#include "kernels/kernel_family.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vandrel::detail {

kernel_family portable_family() {
    return {"portable",
            {{"portable", portable_outputs}, {"portable", portable_outputs}},
            {"portable", real_portable_outputs},
            evaluate_portable,
            evaluate_real_portable,
            evaluate_columns_portable,
            portable_root_kernels()};
}

std::vector<family_on_this_cpu> every_family() {
    std::vector<family_on_this_cpu> families{{portable_family(), true}};
#ifdef VANDREL_X86_KERNELS
    __builtin_cpu_init();
    families.push_back({avx2_family(), __builtin_cpu_supports("avx2") != 0});
    families.push_back({avx512_family(), __builtin_cpu_supports("avx512f") != 0});
#endif
    return families;
}

std::vector<kernel_family> available_families() {
    std::vector<kernel_family> families;
    for (const family_on_this_cpu& f : every_family()) {
        if (f.runs) {
            families.push_back(f.family);
        }
    }
    return families;
}

namespace {

kernel_family choose() {
    const std::vector<family_on_this_cpu> families = every_family();
    kernel_family best = families.front().family;
    for (const family_on_this_cpu& f : families) {
        if (f.runs) {
            best = f.family;
        }
    }
    const char* wanted = std::getenv("VANDREL_KERNEL"); // NOLINT(concurrency-mt-unsafe)
    if (wanted == nullptr || *wanted == '\0') {
        return best;
    }
    for (const family_on_this_cpu& f : families) {
        if (std::strcmp(f.family.name, wanted) == 0) {
            if (f.runs) {
                return f.family;
            }
            // Nothing can be done when standard error fails.
            (void)std::fprintf(stderr,
                               "vandrel: VANDREL_KERNEL=%s: this CPU cannot run it; using %s\n",
                               f.family.name, best.name);
            return best;
        }
    }
    // A name of a family that exists, but not in this build for this target.
    for (const char* known : {"avx2", "avx512"}) {
        if (std::strcmp(known, wanted) == 0) {
            (void)std::fprintf(stderr,
                               "vandrel: VANDREL_KERNEL=%s: not built for this target; using %s\n",
                               known, best.name);
            return best;
        }
    }
    (void)std::fputs("vandrel: VANDREL_KERNEL=", stderr);
    write_printable(stderr, wanted);
    (void)std::fprintf(stderr, " is not portable, avx2 or avx512; using %s\n", best.name);
    return best;
}

} // namespace

const kernel_family& chosen_family() {
    static const kernel_family family = choose();
    return family;
}

} // namespace vandrel::detail

namespace vandrel {

const char* kernel_name() {
    return detail::chosen_family().name;
}

} // namespace vandrel
