// SPDX-License-Identifier: MIT
// What every consumer project runs: prints the derivative of 1 + 2x + 3x²
// and runs the self-checks; returns the number of failed checks.
#ifndef VANDREL_TESTS_CONSUMERS_CONSUME_HPP
#define VANDREL_TESTS_CONSUMERS_CONSUME_HPP

int consume();

#endif
