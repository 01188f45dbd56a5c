// SPDX-License-Identifier: MIT
// Internal: text from the process's environment (a variable's value)
// written safely into a message.
#ifndef VANDREL_SRC_ENVIRONMENT_PRINTABLE_HPP
#define VANDREL_SRC_ENVIRONMENT_PRINTABLE_HPP

#include <cctype>
#include <cstdio>

namespace vandrel::detail {

// Writes text to out with every unprintable byte as '?', so that a message
// naming an environment variable's value stays one line; nothing can be
// done when out fails.
inline void write_printable(std::FILE* out, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        (void)std::fputc(std::isprint(static_cast<unsigned char>(*c)) != 0 ? *c : '?', out);
    }
}

} // namespace vandrel::detail

#endif
