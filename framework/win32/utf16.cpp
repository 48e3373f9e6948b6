/*
 * Converts text between UTF-8 and UTF-16 by asking the platform for the length first and then
 * filling a string of that size, and gives lone line feeds their carriage return.
 */
#include "framework/win32/utf16.h"

#include <algorithm>

#include "framework/afxdefs.h"

namespace win32 {

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    // The platform takes the length as an int, where a negative one would mean a null-terminated
    // text: a longer input is cut at 0x7FFFFFFF bytes.
    const int size = static_cast<int>(std::min<std::size_t>(utf8.size(), 0x7FFFFFFF));
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(std::max(n, 0)), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
    }
    return out;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(std::min<std::size_t>(wide.size(), 0x7FFFFFFF));
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
    }
    return out;
}

std::wstring WithCrLf(std::wstring_view text) {
    std::wstring out;
    // Each '\n' gains one '\r' at most, so the loop never outgrows this: "a\nb" reserves 4 and
    // fills all 4.
    out.reserve(text.size() +
                static_cast<std::size_t>(std::count(text.begin(), text.end(), L'\n')));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) {
            out.push_back(L'\r');
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace win32
