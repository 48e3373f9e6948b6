#pragma once
// The check of a fuzz target: on a broken property, print what broke and abort, so that libFuzzer
// (or the replaying test) stops on the input that broke it.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, ...)                                                         \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: broken: %s\n  ", __FILE__, __LINE__, #condition); \
            std::fprintf(stderr, __VA_ARGS__);                                             \
            std::fprintf(stderr, "\n");                                                    \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

#include <string>
#include <string_view>

namespace fuzz {

// `bytes` as a C string literal, so a failure message can be pasted into a test.
inline std::string Quoted(std::string_view bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X\"\"", u);
            out += esc;
        }
    }
    return out + "\"";
}

}  // namespace fuzz
