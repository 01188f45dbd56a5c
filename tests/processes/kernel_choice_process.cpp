// SPDX-License-Identifier: MIT
// A process that reports the kernel family in use and exits with status 0
// when it is the right one: the family VANDREL_KERNEL names when this CPU
// runs it, else the best this CPU runs. It then prints "ok".
#include "coefring.hpp"
#include "kernels/kernel_family.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main() {
    const char* wanted = std::getenv("VANDREL_KERNEL"); // NOLINT(concurrency-mt-unsafe)
    std::string best;
    std::string named;
    for (const auto& f : vandrel::detail::every_family()) {
        if (f.runs) {
            best = f.family.name;
            if (wanted != nullptr && std::strcmp(wanted, f.family.name) == 0) {
                named = f.family.name;
            }
        }
    }
    const std::string expected = named.empty() ? best : named;
    (void)std::printf("kernel %s\n", vandrel::kernel_name());
    if (expected != vandrel::kernel_name()) {
        (void)std::printf("expected %s\n", expected.c_str());
        return 1;
    }
    (void)std::printf("ok\n");
    return 0;
}
