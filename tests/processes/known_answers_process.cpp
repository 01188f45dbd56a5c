// SPDX-License-Identifier: MIT
// Prints the known-answer digests of this build, in the committed file's
// format: scripts/regenerate-known-answers writes them to the file, and a
// build made outside CMake compares them with it.
#include "support/captured_cout.hpp"
#include "support/known_answers.hpp"

#include <iostream>
#include <string>

int main() {
    std::string digests;
    {
        const captured_cout muted(captured_cout::keep::nothing);
        digests = format_known_answers(compute_known_answers());
    }
    std::cout << digests;
}
