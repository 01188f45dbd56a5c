// SPDX-License-Identifier: MIT
// The built-in self-checks of polynome. Each check first assigns a freshly
// built polynomial to its receiver, so its outcome never depends on it.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"

#include <iostream>

int polynome::testu_1() {
    const vandrel::detail::default_fp_scope scope;
    const polynome P(2);
    polynome Q;
    polynome R;
    polynome S;
    const complexe x(1, 1);
    const complexe y(2, -1);
    const complexe z(1, 0);
    *this = P;
    set(x, 0);
    set(y, 1);
    set(z, 2);
    Q = derivative();
    R = primitive();
    S = *this + R;
    *this = S * Q;
    const complexe x0(3, 1);
    const complexe y0(8, -1);
    return ((*this)[0] == x0 && (*this)[1] == y0) ? 0 : 1;
}

int polynome::testu_2() {
    const vandrel::detail::default_fp_scope scope;
    polynome P(1);
    polynome Q;
    const complexe x(1, 0);
    const complexe y(2, 0);
    complexe ps;
    const complexe ps0(4, 0);
    P.set(x, 0);
    P.set(y, 1);
    *this = P;
    Q = derivative();
    ps = (*this, Q);
    return (ps == ps0) ? 0 : 1;
}

int polynome::testu_3() {
    const vandrel::detail::default_fp_scope scope;
    polynome P(1);
    polynome Q;
    polynome S;
    const complexe x(1, -1);
    const complexe y(2, 0);
    P.set(x, 0);
    P.set(y, 1);
    S = P;
    *this = P;
    Q = derivative();
    const bool greater = *this > Q;
    const bool less = Q < *this;
    const bool equal = S == *this;
    return (greater + less + equal == 3) ? 0 : 1;
}

int polynome::all_testsu() const {
    polynome p;
    int t = 0;
    t += p.testu_1();
    t += p.testu_2();
    t += p.testu_3();
    std::cout << "Tests unitaires réussis, classe polynome: " << 3 - t << "/3" << std::endl;
    return t;
}
