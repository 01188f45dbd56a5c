// SPDX-License-Identifier: MIT
// complexe's sum and product without the floating-point guard: the
// reference that measures what the guard costs.
#ifndef VANDREL_BENCH_UNGUARDED_HPP
#define VANDREL_BENCH_UNGUARDED_HPP

#include "complexe.hpp"

complexe unguarded_sum(const complexe& x, const complexe& y);
complexe unguarded_product(const complexe& x, const complexe& y);

#endif
