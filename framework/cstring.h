#pragma once
// An 8-bit text owned by value (UTF-8 here), with the few operations the program uses.

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text)
        : m_text(text != nullptr ? text : "") {}            // NOLINT: implicit by design
    CString(std::string_view text) : m_text(text) {}        // NOLINT
    CString(std::string text) : m_text(std::move(text)) {}  // NOLINT

    void Empty() { m_text.clear(); }
    operator const char*() const { return m_text.c_str(); }  // NOLINT: LPCSTR conversion
    std::string_view View() const { return m_text; }

    // printf-style formatting into this text, with the C library's rules.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, std::string_view b) { return a.m_text == b; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == b; }

private:
    std::string m_text;
};
