// SPDX-License-Identifier: MIT
// The built-in self-checks of complexe. Each check overwrites its receiver
// first, so its outcome never depends on what the receiver held.
#include "numeric/fp_guard.hpp"

#include "complexe.hpp"
#include "numeric/parts.hpp"

#include <iostream>

int complexe::testu_1() {
    const vandrel::detail::default_fp_scope scope;
    complexe u(1, 1);
    const complexe v(1, -2);
    *this = u;
    *this = *this + v;
    u = u.conjuge();
    *this = *this * u;
    const double m = module();
    *this = *this / u;
    *this = (m * m) * *this;
    return (reel() == 20 && img() == -10) ? 0 : 1;
}

int complexe::testu_2() {
    const vandrel::detail::default_fp_scope scope;
    const complexe u(1, 1);
    *this = u;
    const bool f1 = reel_pure();
    const bool f2 = img_pure();
    modify_reel(0);
    const bool f3 = img_pure();
    modify_reel(1);
    modify_img(0);
    const bool f4 = reel_pure();
    return (f1 + f2 + f3 + f4 == 2) ? 0 : 1;
}

int complexe::testu_3() {
    const vandrel::detail::default_fp_scope scope;
    const complexe u(1, 1);
    const complexe v(1, 2);
    const complexe w(vandrel::detail::square_root(2.0), 0);
    *this = u;
    const bool f1 = *this < v;
    const bool f2 = v > *this;
    const bool f3 = w == *this;
    return (f1 + f2 + f3 == 3) ? 0 : 1;
}

int complexe::all_testsu() const {
    complexe c;
    int failed = 0;
    failed += c.testu_1();
    failed += c.testu_2();
    failed += c.testu_3();
    std::cout << "Tests unitaires réussis, classe complexe: " << 3 - failed << "/3" << std::endl;
    return failed;
}
