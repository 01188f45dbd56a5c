// SPDX-License-Identifier: MIT
// Runs the self-checks of complexe; exits 1 when any of them fails.
#include "complexe.hpp"

int main() {
    const complexe c;
    return c.all_testsu() == 0 ? 0 : 1;
}
