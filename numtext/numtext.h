#pragma once
// The number text of a field: how a single-precision value is written into an edit field and how a
// field's text is read back. Pure functions of their arguments, no locale, no allocation.
//
// Writing: six significant digits in the style of "%.6g", with a three-digit exponent ("1e+006"),
// halves rounded away from zero after the exact expansion has first been rounded to 17 digits at
// its 18th, "0" for both zeros, and "1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN", "-1.#QNAN" for the
// values that are not finite.
//
// Reading: only the first kReadLimit bytes are looked at; spaces and tabs may stand around one
// decimal number ("d" and "D" count as exponent letters, the point is always "."); no hexadecimal,
// no words for infinity or not-a-number; a text whose value is zero is refused unless it starts
// with "0"; a value below 2^-1022 counts as zero and one beyond the double range as infinity.

#include <cstddef>
#include <optional>
#include <string_view>

namespace numtext {

// The message that refuses a field's text: the reading rule's own word, shown by the window and by
// pelnaro-calc alike.
inline constexpr std::string_view kReadFailureText = "请键入一个数。";

// A field is read from at most this many bytes of its text.
inline constexpr std::size_t kReadLimit = 31;
// The longest text WriteNumber produces ("-1.17549e-038").
inline constexpr std::size_t kMaxWritten = 13;

// The reading rule applied to a field's text: the double value of its first kReadLimit bytes, or
// nothing when the rule refuses them.
std::optional<double> ReadNumber(std::string_view fieldText);

// ReadNumber, then rounded to single precision (to nearest, ties to even; beyond the range to
// infinity): the value a number field takes from its text.
std::optional<float> ReadField(std::string_view fieldText);

// Writes the text of `value` into `out`, which must have room for kMaxWritten bytes; returns its
// length. No terminating NUL is written.
std::size_t WriteNumber(float value, char* out);

// A written number as a small value type, for callers that want a string_view.
struct NumberText {
    char chars[kMaxWritten];
    std::size_t size;
    std::string_view view() const { return {chars, size}; }
};
NumberText FormatNumber(float value);

}  // namespace numtext
