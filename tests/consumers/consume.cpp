// SPDX-License-Identifier: MIT
// Built against vandrel the way a user would, through its installed include
// path.
#include "consume.hpp"

#include <vandrel/coefring.hpp>
#include <vandrel/version.hpp>

#include <iostream>
#include <vector>

static_assert(VANDREL_VERSION_MAJOR == 0 && VANDREL_VERSION_MINOR == 1, "the version header");

// A product large enough to run on worker threads, against the same product
// on the calling thread alone: the consumer links whatever threads need.
static int threaded_product() {
    std::vector<complexe> c;
    for (int k = 0; k < 1000; ++k) {
        c.emplace_back(k % 7 - 3, k % 5 - 2);
    }
    const polynome p(c.begin(), c.end());
    vandrel::set_max_threads(0);
    const polynome all = p * p;
    vandrel::set_max_threads(1);
    const polynome one = p * p;
    for (int k = 0; k <= all.degre(); ++k) {
        if (all[k].reel() != one[k].reel() || all[k].img() != one[k].img()) {
            std::cout << "threads change coefficient " << k << std::endl;
            return 1;
        }
    }
    std::cout << "threads: the same product on one thread and on all" << std::endl;
    return 0;
}

int consume() {
    const polynome p{complexe(1, 0), complexe(2, 0), complexe(3, 0)};
    std::cout << p.derivative() << std::endl;
    return p.all_testsu() + complexe().all_testsu() + threaded_product();
}
