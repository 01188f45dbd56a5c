// SPDX-License-Identifier: MIT
// Runs the self-checks of polynome; exits 1 when any of them fails.
#include "coefring.hpp"

int main() {
    const polynome p;
    return p.all_testsu() == 0 ? 0 : 1;
}
