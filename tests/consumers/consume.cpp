// SPDX-License-Identifier: MIT
// Built against vandrel the way a user would, through its installed include
// path.
#include "consume.hpp"

#include <vandrel/coefring.hpp>
#include <vandrel/version.hpp>

#include <iostream>

static_assert(VANDREL_VERSION_MAJOR == 0 && VANDREL_VERSION_MINOR == 1, "the version header");

int consume() {
    const polynome p{complexe(1, 0), complexe(2, 0), complexe(3, 0)};
    std::cout << p.derivative() << std::endl;
    return p.all_testsu() + complexe().all_testsu();
}
