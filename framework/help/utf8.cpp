/*
 * Converts between UTF-8 bytes and code points, replacing malformed input instead of reporting it.
 * Decode is the base: a caller loops by adding its result to the position, and Valid rebuilds a
 * whole string that way. Append does the reverse for one character.
 */
#include "framework/help/utf8.h"

namespace helpdoc::utf8 {

// `at` must be inside the text. Malformed input gives kReplacement and takes a single byte, so a
// loop always moves on and tries again at the next byte. E4 B8 AD gives 4, then 0x138, then
// 0x4E2D.
std::size_t Decode(std::string_view text, std::size_t at, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // C0 and C1 could only begin overlong forms of ASCII, so they count as malformed.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        least = 0x10000;
    } else {
        cp = kReplacement;
        return 1;
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end is not read
    // past it.
    if (text.size() - at < length) {
        cp = kReplacement;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u) {
            cp = kReplacement;
            return 1;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    // `least` rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = kReplacement;
        return 1;
    }
    cp = value;
    return length;
}

void Append(std::string& out, char32_t cp) {
    // Zero is replaced as well, so no NUL gets into the string from here.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacement;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Valid(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp = 0;
        const std::size_t taken = Decode(text, at, cp);
        // A genuine U+FFFD in the text takes three bytes, so a length of 1 marks a malformed byte.
        if (cp == kReplacement && taken == 1) {
            Append(out, cp);
        } else {
            out.append(text.substr(at, taken));
        }
        at += taken;
    }
    return out;
}

// Decides which characters the table measuring in the RTF writer counts as a full em instead of
// half.
bool IsWide(char32_t cp) {
    return cp == 0x2014 || cp == 0x2018 || cp == 0x2019 || cp == 0x201C || cp == 0x201D ||
           cp == 0x2026 ||                    // — ‘ ’ “ ” …
           (cp >= 0x1100 && cp <= 0x115F) ||  // Hangul leading consonants
           (cp >= 0x2E80 && cp <= 0xA4CF) ||  // CJK radicals and punctuation, kana, Han, Yi
           (cp >= 0xAC00 && cp <= 0xD7A3) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||  // CJK compatibility forms
           (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
           (cp >= 0xFFE0 && cp <= 0xFFE6) ||  // full-width signs
           (cp >= 0x20000 && cp <= 0x3FFFD);  // the supplementary ideographic planes
}

}  // namespace helpdoc::utf8
