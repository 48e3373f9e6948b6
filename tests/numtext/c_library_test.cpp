// The C library as a second opinion, on many values, wherever its rules and the field's agree:
// snprintf "%.6g" once its exponent is widened to three digits, except on exact halves (it rounds
// them to even) and on values where the field's first rounding to 17 digits carries into the
// seventh; strtod on texts without "d" exponents, hexadecimal or words, cut to 31 bytes, with the
// field's zero rule and tiny values counted as zero. The literal tables cover where they differ.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

constexpr int kMaxReported = 10;

// Values as a bench session produces them, and bit patterns from all over the range.
std::vector<float> SampleValues() {
    std::mt19937 rng(0x5EEDu);
    std::vector<float> values;
    std::uniform_real_distribution<double> level(-150.0, 40.0);
    std::uniform_real_distribution<double> decade(-15.0, 4.0);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(static_cast<float>(level(rng)));
        values.push_back(static_cast<float>(std::pow(10.0, decade(rng))));
    }
    std::uniform_int_distribution<std::uint32_t> anyBits;
    while (values.size() < 240000) {
        const std::uint32_t bits = anyBits(rng);
        if ((bits & 0x7F800000u) != 0x7F800000u) {
            values.push_back(bitsToFloat(bits));
        }
    }
    return values;
}

// Every significant digit of the exact value: glibc converts exactly, and 120 digits are more
// than the longest expansion a float has.
std::string ExactDigits(float x) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.119e", std::fabs(static_cast<double>(x)));
    return std::string(1, buf[0]) + std::string(buf + 2, 119);
}

// Where the field and "%.6g" are bound to differ: an exact half, or a seventh digit of 4 that
// the rounding to 17 digits turns into 5.
bool SixDigitRulesAgree(const std::string& digits) {
    if (digits[6] == '5' && digits.find_first_not_of('0', 7) == std::string::npos) {
        return false;
    }
    const bool carriesIntoSeventh =
        digits[6] == '4' && digits.compare(7, 10, std::string(10, '9')) == 0 && digits[17] >= '5';
    return !carriesIntoSeventh;
}

// "%.6g" with its exponent widened to three digits.
std::string CLibraryText(float x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(x));
    const std::string text = buf;
    const std::size_t e = text.find('e');
    if (e == std::string::npos) {
        return text;
    }
    // The digits start after the "e" and its sign.
    const std::string digits = text.substr(e + 2);
    const std::string padding(digits.size() < 3 ? 3 - digits.size() : 0, '0');
    return text.substr(0, e + 2) + padding + digits;
}

TEST(CLibraryOpinion, WritingAgreesWithSnprintfAwayFromHalves) {
    const std::vector<float> values = SampleValues();
    std::size_t compared = 0;
    int reported = 0;
    for (const float x : values) {
        if (x == 0.0f || !SixDigitRulesAgree(ExactDigits(x))) {
            continue;
        }
        ++compared;
        const std::string ours(numtext::FormatNumber(x).view());
        const std::string theirs = CLibraryText(x);
        if (ours != theirs && reported++ < kMaxReported) {
            ADD_FAILURE() << Hex(floatToBits(x)) << ": written \"" << ours << "\", snprintf \""
                          << theirs << "\"";
        }
    }
    // The exceptions must stay exceptions, or this compares nothing.
    EXPECT_GT(compared, values.size() * 99 / 100);
}

// The filter above has to find the cases it exists for.
TEST(CLibraryOpinion, HalvesAreWhereSnprintfGoesToEven) {
    const std::uint32_t halves[] = {0x47C35040u, 0x3FA20000u, 0x3E480000u, 0x3A800000u};
    for (const std::uint32_t bits : halves) {
        SCOPED_TRACE(Hex(bits));
        EXPECT_FALSE(SixDigitRulesAgree(ExactDigits(bitsToFloat(bits))));
        EXPECT_NE(numtext::FormatNumber(bitsToFloat(bits)).view(), CLibraryText(bitsToFloat(bits)));
    }
}

// ---------------------------------------------------------------------------------------------

std::string RandomText(std::mt19937& rng) {
    auto pick = [&rng](const char* set) {
        const std::string s = set;
        return s[std::uniform_int_distribution<std::size_t>(0, s.size() - 1)(rng)];
    };
    auto chance = [&rng](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    auto count = [&rng](int most) { return std::uniform_int_distribution<int>(0, most)(rng); };
    std::string t;
    if (chance(30)) {
        // Any mess of the characters a number is made of.
        for (int i = count(10); i > 0; --i) {
            t += pick("0123456789.+-eE \t");
        }
        return t;
    }
    // Something shaped like a number, now and then broken or too long for the limit.
    for (int i = count(2); i > 0; --i) {
        t += pick(" \t");
    }
    if (chance(30)) {
        t += pick("+-");
    }
    const int digits = chance(10) ? count(40) : count(8);
    const int point = count(digits + 1);
    for (int i = 0; i < digits; ++i) {
        if (i == point) {
            t += '.';
        }
        t += chance(15) ? '0' : pick("0123456789");
    }
    if (chance(40)) {
        t += pick("eE");
        if (chance(50)) {
            t += pick("+-");
        }
        for (int i = chance(5) ? 0 : count(3) + (chance(50) ? 0 : 1); i > 0; --i) {
            t += pick("0123456789");
        }
    }
    for (int i = count(2); i > 0; --i) {
        t += pick(" \t");
    }
    if (chance(5)) {
        t += pick(",#a+-.eE");
    }
    return t;
}

// The field's reading rule built on strtod.
std::optional<double> ByStrtod(const std::string& fieldText) {
    const std::string t = fieldText.substr(0, numtext::kReadLimit);
    const std::size_t first = t.find_first_not_of(" \t");
    const char c = first == std::string::npos ? '\0' : t[first];
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str()) {
        return std::nullopt;
    }
    for (const char* p = end; *p != '\0'; ++p) {
        if (*p != ' ' && *p != '\t') {
            return std::nullopt;
        }
    }
    if (std::fabs(v) < DBL_MIN) {
        v = 0.0;
    }
    if (v == 0.0 && c != '0') {
        return std::nullopt;
    }
    return v;
}

std::string Describe(std::optional<double> v) {
    if (!v) {
        return "refused";
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", *v);
    return buf;
}

TEST(CLibraryOpinion, ReadingAgreesWithStrtod) {
    std::mt19937 rng(0x7E27u);
    int accepted = 0;
    int refused = 0;
    int reported = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::string text = RandomText(rng);
        const std::optional<double> ours = numtext::ReadNumber(text);
        const std::optional<double> theirs = ByStrtod(text);
        (theirs ? accepted : refused)++;
        const bool same =
            ours.has_value() == theirs.has_value() &&
            (!ours || std::bit_cast<std::uint64_t>(*ours) == std::bit_cast<std::uint64_t>(*theirs));
        if (!same && reported++ < kMaxReported) {
            ADD_FAILURE() << "\"" << text << "\": read " << Describe(ours) << ", by strtod "
                          << Describe(theirs);
        }
    }
    // Both outcomes must be common, or the comparison says little.
    EXPECT_GT(accepted, 50000);
    EXPECT_GT(refused, 50000);
}

}  // namespace
