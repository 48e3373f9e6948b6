// The writing rule on any single-precision value (the input's first four bytes, little-endian,
// missing bytes zero): the text is at most 13 characters, lies within half a unit of its sixth
// digit from the value, and reads back to a value with the same text; the texts of the values
// that are not finite are the five fixed ones, which reading refuses by design.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "numtext/numtext.h"

namespace {

// The decimal exponent of a written text's first digit.
int LeadingExponent(std::string_view t) {
    if (const auto e = t.find('e'); e != std::string_view::npos) {
        return std::atoi(std::string(t.substr(e + 1)).c_str());
    }
    if (!t.empty() && t[0] == '-') {
        t.remove_prefix(1);
    }
    if (t.starts_with("0.")) {
        return -static_cast<int>(t.find_first_not_of('0', 2) - 1);
    }
    return static_cast<int>(t.find('.') == std::string_view::npos ? t.size() : t.find('.')) - 1;
}

void CheckNotFinite(std::uint32_t bits, float value, std::string_view text) {
    const bool negative = (bits >> 31) != 0;
    std::string_view expected;
    if (std::isinf(value)) {
        expected = negative ? "-1.#INF" : "1.#INF";
    } else if (bits == 0xFFC00000u) {
        expected = "-1.#IND";
    } else {
        expected = negative ? "-1.#QNAN" : "1.#QNAN";
    }
    FUZZ_CHECK(text == expected, "bits 0x%08X: written %s", static_cast<unsigned>(bits),
               fuzz::Quoted(text).c_str());
    FUZZ_CHECK(!numtext::ReadField(text), "bits 0x%08X: %s is read back",
               static_cast<unsigned>(bits), fuzz::Quoted(text).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i) {
        bits |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    }
    const float value = std::bit_cast<float>(bits);

    char out[numtext::kMaxWritten + 8];
    const std::size_t n = numtext::WriteNumber(value, out);
    FUZZ_CHECK(n > 0 && n <= numtext::kMaxWritten, "bits 0x%08X: %zu characters",
               static_cast<unsigned>(bits), n);
    const std::string_view text(out, n);
    FUZZ_CHECK(numtext::FormatNumber(value).view() == text, "bits 0x%08X: FormatNumber differs",
               static_cast<unsigned>(bits));
    if (!std::isfinite(value)) {
        CheckNotFinite(bits, value, text);
        return 0;
    }
    FUZZ_CHECK(text.find_first_not_of("-0123456789.e+") == std::string_view::npos && text != "-0" &&
                   !text.ends_with('.'),
               "bits 0x%08X: written %s", static_cast<unsigned>(bits), fuzz::Quoted(text).c_str());

    // Six significant digits, a half rounded away from zero: never further than half a unit of
    // the sixth digit (a little more for the rounding to 17 digits before it).
    const double exact = static_cast<double>(value);
    const double written = std::strtod(std::string(text).c_str(), nullptr);
    const double halfUnit = 0.5 * std::pow(10.0, LeadingExponent(text) - 5);
    FUZZ_CHECK(std::fabs(written - exact) <= halfUnit * (1 + 1e-9),
               "bits 0x%08X (%.9g): written %s", static_cast<unsigned>(bits), exact,
               fuzz::Quoted(text).c_str());

    const auto back = numtext::ReadField(text);
    FUZZ_CHECK(back.has_value(), "bits 0x%08X: %s is refused", static_cast<unsigned>(bits),
               fuzz::Quoted(text).c_str());
    const numtext::NumberText again = numtext::FormatNumber(*back);
    FUZZ_CHECK(again.view() == text, "bits 0x%08X: %s reads back as %a, written %s",
               static_cast<unsigned>(bits), fuzz::Quoted(text).c_str(), static_cast<double>(*back),
               fuzz::Quoted(again.view()).c_str());
    return 0;
}
