// SPDX-License-Identifier: MIT
// A program linking vandrel, directly or through a library of its own.
#include "consume.hpp"

int main() {
    return consume();
}
