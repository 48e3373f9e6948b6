/*
 * Decides whether a field's text is accepted as a number, and gives its value. The text is cut to
 * its first 31 characters and stripped of leading blanks and tabs; the longest prefix that
 * IsNumber approves then goes to StrtodC, and only blanks or tabs may follow it. IsNumber has to
 * come first, because strtod alone would also take hexadecimal, "inf" and "nan".
 */
#include "fuzz/reference_reader.h"

#include <locale.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace fuzz {

namespace {

constexpr std::size_t kLimit = 31;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the whole of `t` is one number: white space, a sign, digits with at most one point and
// at least one digit, then optionally an exponent letter, a sign and at least one digit.
bool IsNumber(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && std::string_view(" \t\n\v\f\r").find(t[i]) != std::string_view::npos) {
        ++i;
    }
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    int digits = 0;
    int points = 0;
    while (i < t.size() && (IsDigit(t[i]) || t[i] == '.')) {
        if (t[i] == '.') {
            ++points;
        } else {
            ++digits;
        }
        ++i;
    }
    if (digits == 0 || points > 1) {
        return false;
    }
    if (i == t.size()) {
        return true;
    }
    if (std::string_view("eEdD").find(t[i]) == std::string_view::npos) {
        return false;
    }
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    // "1e" and "1e+" are no numbers, so the caller falls back to the prefix "1".
    if (i == t.size()) {
        return false;
    }
    while (i < t.size()) {
        if (!IsDigit(t[i])) {
            return false;
        }
        ++i;
    }
    return true;
}

double StrtodC(const std::string& text) {
    // Made once and kept for all calls; it holds the decimal point to "." whatever the process
    // locale is.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text.c_str(), nullptr, c);
}

}  // namespace

std::optional<double> ReferenceReadNumber(std::string_view fieldText) {
    const std::string_view t = fieldText.substr(0, std::min(fieldText.size(), kLimit));
    std::size_t start = 0;
    while (start < t.size() && (t[start] == ' ' || t[start] == '\t')) {
        ++start;
    }
    const std::string_view rest = t.substr(start);

    std::size_t length = rest.size();
    while (length > 0 && !IsNumber(rest.substr(0, length))) {
        --length;
    }
    double v = 0.0;
    if (length > 0) {
        std::string copy(rest.substr(0, length));
        for (char& ch : copy) {
            if (ch == 'd' || ch == 'D') {
                ch = 'e';
            }
        }
        v = StrtodC(copy);
        // Values below the smallest normal double become zero and keep their sign.
        if (std::fabs(v) < DBL_MIN) {
            v = std::copysign(0.0, v);
        }
    }
    // A zero counts only when the text starts with "0": "0.0" and "0.1e-309" give zero, while
    // "-0", ".0" and "1e-310" are refused. Text without any number also ends here, as v is still
    // 0.
    if (v == 0.0 && (rest.empty() || rest[0] != '0')) {
        return std::nullopt;
    }
    std::size_t end = length;
    while (end < rest.size() && (rest[end] == ' ' || rest[end] == '\t')) {
        ++end;
    }
    if (end != rest.size()) {
        return std::nullopt;
    }
    return v;
}

}  // namespace fuzz
