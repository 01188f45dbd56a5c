// SPDX-License-Identifier: MIT
// Known answers: one digest per family of operations over a seeded corpus
// of results, so that every configuration and target can prove it computes
// the same bits. Nothing here does floating-point arithmetic: the operands
// are built from raw bits and hashed as bits, so no compiler flag of this
// code can change a digest.
#ifndef VANDREL_TESTS_SUPPORT_KNOWN_ANSWERS_HPP
#define VANDREL_TESTS_SUPPORT_KNOWN_ANSWERS_HPP

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct family_digest {
    std::string name;
    std::uint64_t operations;
    std::uint64_t digest;
};

// Runs every family of the corpus and returns its digests, calling
// after_each (when set) after every single operation. The library writes
// prompts to standard output meanwhile: callers mute it (captured_cout),
// once around every thread that runs this.
std::vector<family_digest> compute_known_answers(const std::function<void()>& after_each = {});

// One line per family: "name operations digest-in-hex".
std::string format_known_answers(const std::vector<family_digest>& digests);

// The committed file's text, or an empty string when it cannot be read.
std::string read_known_answers_file(const std::string& path);

#endif
