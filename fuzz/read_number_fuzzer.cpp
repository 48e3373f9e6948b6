// The reading rule on any bytes: it never crashes, it agrees with a slow reference on what it
// accepts and on the value, and the value it gives a field is shown as a text that reads back to
// a value with the same text (the texts of infinity excepted: those are refused by design).

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/reference_reader.h"
#include "numtext/numtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto fast = numtext::ReadNumber(text);
    const auto slow = fuzz::ReferenceReadNumber(text);
    FUZZ_CHECK(fast.has_value() == slow.has_value(), "text %s: rule %s, reference %s",
               fuzz::Quoted(text).c_str(), fast ? "accepts" : "refuses",
               slow ? "accepts" : "refuses");
    if (text.size() > numtext::kReadLimit) {
        const auto cut = numtext::ReadNumber(text.substr(0, numtext::kReadLimit));
        FUZZ_CHECK(
            cut.has_value() == fast.has_value() &&
                (!cut || std::bit_cast<std::uint64_t>(*cut) == std::bit_cast<std::uint64_t>(*fast)),
            "text %s: the bytes past the limit changed the result", fuzz::Quoted(text).c_str());
    }
    const auto field = numtext::ReadField(text);
    FUZZ_CHECK(field.has_value() == fast.has_value(), "text %s: ReadField disagrees",
               fuzz::Quoted(text).c_str());
    if (!fast) {
        return 0;
    }
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(*fast) == std::bit_cast<std::uint64_t>(*slow),
               "text %s: rule %a, reference %a", fuzz::Quoted(text).c_str(), *fast, *slow);
    FUZZ_CHECK(!std::isnan(*fast), "text %s: read as not-a-number", fuzz::Quoted(text).c_str());
    FUZZ_CHECK(std::bit_cast<std::uint32_t>(*field) ==
                   std::bit_cast<std::uint32_t>(static_cast<float>(*fast)),
               "text %s: field %a is not the double %a rounded", fuzz::Quoted(text).c_str(),
               static_cast<double>(*field), *fast);

    // What the next write-all shows in the field, and what the read-all after it makes of that.
    const numtext::NumberText shown = numtext::FormatNumber(*field);
    const auto again = numtext::ReadField(shown.view());
    if (std::isinf(*field)) {
        FUZZ_CHECK(!again, "text %s: infinity shown as %s is read back", fuzz::Quoted(text).c_str(),
                   fuzz::Quoted(shown.view()).c_str());
        return 0;
    }
    FUZZ_CHECK(again.has_value(), "text %s: shown as %s, which is refused",
               fuzz::Quoted(text).c_str(), fuzz::Quoted(shown.view()).c_str());
    const numtext::NumberText reshown = numtext::FormatNumber(*again);
    FUZZ_CHECK(reshown.view() == shown.view(), "text %s: shown as %s, then as %s",
               fuzz::Quoted(text).c_str(), fuzz::Quoted(shown.view()).c_str(),
               fuzz::Quoted(reshown.view()).c_str());
    return 0;
}
