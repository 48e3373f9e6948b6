#pragma once
// The number text of a field: how a single-precision value is written into an edit field and how a
// field's text is read back. Pure functions of their arguments, no locale, no allocation.
//
// Writing: six significant digits in the style of "%.6g", with a three-digit exponent ("1e+006"),
// halves rounded away from zero after the exact expansion has first been rounded to 17 digits at
// its 18th, "0" for both zeros, and "1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN", "-1.#QNAN" for the
// values that are not finite. The RF tools' double-precision results are written in the same
// shape, rounded once (WriteDouble).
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
// The longest text WriteNumber or WriteDouble produces ("-1.17549e-038", "-2.22507e-308").
inline constexpr std::size_t kMaxWritten = 13;

// The reading rule applied to a field's text: the double value of its first kReadLimit bytes, or
// nothing when the rule refuses them.
std::optional<double> ReadNumber(std::string_view fieldText);

// ReadNumber for a frequency: one SI prefix letter may follow the number at once, "k" (10^3), "M"
// (10^6) or "G" (10^9), as in "10k" or "2.4G"; blanks may stand after it. The scaled decimal is
// rounded once ("2.4G" reads as "2.4e9" does), and the letter counts towards the first kReadLimit
// bytes like any other.
std::optional<double> ReadFrequency(std::string_view fieldText);

// Whether the reading rule refuses the text only because its number, not written as zero, lies
// below the smallest normal double ("1e-400"): a value too small to hold, rather than a text that
// is no number.
bool IsBelowRange(std::string_view fieldText);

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

// Writes the text of a double-precision `value` in the shape WriteNumber gives a float: six
// significant digits rounded once, correctly, from the exact value of `value`, a half (exactly
// halfway between two six-digit texts) away from zero; the three-digit exponent; "0" for both
// zeros; "1.#INF" and "-1.#INF". A not-a-number value gets WriteNumber's texts ("-1.#IND" for
// the default one); results never show them, they are refused before they are written. `out`
// must have room for kMaxWritten bytes; returns the length, no terminating NUL.
std::size_t WriteDouble(double value, char* out);
NumberText FormatDouble(double value);

}  // namespace numtext
