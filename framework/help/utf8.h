#pragma once
// UTF-8 as the help document's text is kept: decoded without trusting it, written back valid.

#include <cstddef>
#include <string>
#include <string_view>

namespace helpdoc::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character at text[at] into `cp` and returns how many bytes it took (at least 1). A
// byte that starts no valid sequence (a stray continuation byte, an overlong form, a surrogate, a
// value beyond U+10FFFF, a sequence cut short) gives U+FFFD and takes that one byte.
std::size_t Decode(std::string_view text, std::size_t at, char32_t& cp);

// Appends `cp`, or U+FFFD for a surrogate, NUL or a value beyond U+10FFFF.
void Append(std::string& out, char32_t cp);

// `text` with every invalid sequence replaced by U+FFFD.
std::string Valid(std::string_view text);

// Characters that stand full width in Chinese text: the East Asian wide kind (Han, kana, Hangul,
// CJK and full-width punctuation) and the curly quotation marks, dashes and ellipsis a Chinese
// face draws full width. Between two of them a line break of the source is no space.
bool IsWide(char32_t cp);

// How many UTF-16 code units `cp` takes.
inline std::size_t Utf16Units(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

}  // namespace helpdoc::utf8
