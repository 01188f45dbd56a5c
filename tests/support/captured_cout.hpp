// SPDX-License-Identifier: MIT
// Standard output taken away from the console while the tests run the
// library's writing operations.
#ifndef VANDREL_TESTS_SUPPORT_CAPTURED_COUT_HPP
#define VANDREL_TESTS_SUPPORT_CAPTURED_COUT_HPP

#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

// While alive, std::cout writes into a string that take() hands over, or,
// muted, nowhere and without allocating (for the allocation-failure tests).
class captured_cout {
  public:
    enum class keep { text, nothing };

    explicit captured_cout(keep what = keep::text) {
        if (what == keep::text) {
            saved = std::cout.rdbuf(text.emplace().rdbuf());
        } else {
            saved = std::cout.rdbuf(&sink);
        }
    }
    ~captured_cout() { std::cout.rdbuf(saved); }
    captured_cout(const captured_cout&) = delete;
    captured_cout& operator=(const captured_cout&) = delete;

    // Returns what was written since the last call, and forgets it.
    std::string take() {
        std::string s = text ? text->str() : std::string();
        if (text) {
            text->str("");
        }
        return s;
    }

  private:
    class null_buffer : public std::streambuf {
      protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    };
    std::optional<std::ostringstream> text;
    null_buffer sink;
    std::streambuf* saved = nullptr;
};

// What run() writes to std::cout.
inline std::string output_of(const std::function<void()>& run) {
    captured_cout captured;
    run();
    return captured.take();
}

#endif
