// What write-all shows, read-all takes back, and the next write-all shows the same again: a field
// left alone never changes its text from one clock tick to the next.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numtext/numtext.h"
#include "tests/numtext/float_bits.h"

namespace {

using numtext_test::bitsToFloat;
using numtext_test::floatToBits;
using numtext_test::Hex;

// Random finite floats of either sign, and every power of two with its two neighbours, where
// the decimal exponent of the text is most likely to slip.
std::vector<std::uint32_t> Patterns() {
    std::vector<std::uint32_t> patterns;
    for (std::uint32_t biased = 0; biased < 0xFFu; ++biased) {
        const std::uint32_t power = biased << 23;
        for (const std::uint32_t bits : {power - 1u, power, power + 1u}) {
            if ((bits & 0x7F800000u) != 0x7F800000u) {
                patterns.push_back(bits);
                patterns.push_back(bits | 0x80000000u);
            }
        }
    }
    std::mt19937 rng(0xF1E1Du);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    while (patterns.size() < 300000) {
        const std::uint32_t bits = anyBits(rng);
        if ((bits & 0x7F800000u) != 0x7F800000u) {
            patterns.push_back(bits);
        }
    }
    return patterns;
}

TEST(RoundTrip, ATextReadBackIsWrittenTheSame) {
    int reported = 0;
    for (const std::uint32_t bits : Patterns()) {
        const std::string text(numtext::FormatNumber(bitsToFloat(bits)).view());
        const std::optional<float> back = numtext::ReadField(text);
        if (!back) {
            ADD_FAILURE() << Hex(bits) << ": its text \"" << text << "\" is refused";
        } else if (numtext::FormatNumber(*back).view() != text) {
            ADD_FAILURE() << Hex(bits) << ": \"" << text << "\" reads as "
                          << Hex(floatToBits(*back)) << ", written \""
                          << numtext::FormatNumber(*back).view() << "\"";
        } else {
            continue;
        }
        if (++reported == 10) {
            return;
        }
    }
}

}  // namespace
