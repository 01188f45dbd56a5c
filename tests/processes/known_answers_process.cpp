// SPDX-License-Identifier: MIT
// Prints the known-answer digests of this build, in the committed file's
// format: scripts/regenerate-known-answers writes them to the file, and a
// build made outside CMake compares them with it.
#include "support/known_answers.hpp"

#include <iostream>

int main() {
    std::cout << format_known_answers(compute_known_answers());
}
