// Reading a field's text, one table per rule: what the syntax takes and refuses, where the 31-byte
// limit cuts, how the double value becomes the field's float, and how a typed text comes back
// after one read and one write. Each row is named after its text.

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "numtext/numtext.h"
#include "tests/numtext/float_bits.h"

namespace {

using numtext_test::Hex;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::optional<double> kRefused = std::nullopt;

// A test name from a text: letters and digits stay, every other byte becomes a word, and a run of
// one byte gets a count (" 12.5\t" -> "sp_12_pt_5_tab", 30 spaces and "5" -> "30sp_5").
std::string NameOf(const std::string& text) {
    if (text.empty()) {
        return "empty";
    }
    std::string name;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) != 0) {
            if (!name.empty() && std::isalnum(static_cast<unsigned char>(text[i - 1])) == 0) {
                name += '_';
            }
            name += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == text[i]) {
            ++run;
        }
        std::string word;
        switch (c) {
            case ' ':
                word = "sp";
                break;
            case '\t':
                word = "tab";
                break;
            case '\n':
                word = "lf";
                break;
            case '\v':
                word = "vt";
                break;
            case '\f':
                word = "ff";
                break;
            case '\r':
                word = "cr";
                break;
            case '.':
                word = "pt";
                break;
            case '+':
                word = "plus";
                break;
            case '-':
                word = "minus";
                break;
            case ',':
                word = "comma";
                break;
            case '#':
                word = "hash";
                break;
            default: {
                char hex[4];
                std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned>(c));
                word = hex;
            }
        }
        if (!name.empty()) {
            name += '_';
        }
        name += (run > 1 ? std::to_string(run) : "") + word;
        i += run;
    }
    return name;
}

// The text as a C literal, for failure messages.
std::string Quoted(const std::string& text) {
    std::string q = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            q += ch;
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", static_cast<unsigned>(c));
            q += esc;
        }
    }
    return q + "\"";
}

std::string Describe(std::optional<double> v) {
    if (!v) {
        return "refused";
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g (0x%016llX)", *v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(*v)));
    return buf;
}

// Equal as bit patterns, so that +0 and -0 differ.
bool SameReading(std::optional<double> a, std::optional<double> b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}

// ---------------------------------------------------------------------------------------------
// The syntax: which texts are numbers, and their double values.

struct ReadCase {
    std::string text;
    std::optional<double> value;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << Quoted(c.text);
}

std::string ReadCaseName(const testing::TestParamInfo<ReadCase>& info) {
    return NameOf(info.param.text);
}

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsTheDoubleOrRefuses) {
    const ReadCase& c = GetParam();
    const std::optional<double> got = numtext::ReadNumber(c.text);
    EXPECT_TRUE(SameReading(got, c.value))
        << Quoted(c.text) << " read as " << Describe(got) << ", expected " << Describe(c.value);
}

// Zero is accepted only from a text whose first character after spaces and tabs is "0".
const ReadCase kZero[] = {
    {"0", 0.0},         {"00", 0.0},       {"0.", 0.0},      {" 0 ", 0.0},       {"\t0", 0.0},
    {"0e5", 0.0},       {"0.000", 0.0},    {"0e400", 0.0},   {"0.5e-310", 0.0},  {"00.1e-320", 0.0},
    {"-0", kRefused},   {"+0", kRefused},  {".0", kRefused}, {"-0.0", kRefused}, {"-00", kRefused},
    {"+0e5", kRefused}, {"\n0", kRefused}, {"", kRefused},   {"   ", kRefused},  {"\t", kRefused},
};
INSTANTIATE_TEST_SUITE_P(Zero, ReadNumberTest, testing::ValuesIn(kZero), ReadCaseName);

// One decimal number in strtod's "C" syntax, "d" and "D" taken as exponent letters too, with only
// spaces and tabs around it.
const ReadCase kSyntax[] = {
    {"1e3", 1000.0},
    {"1E3", 1000.0},
    {"1d3", 1000.0},
    {"1D3", 1000.0},
    {"1e+3", 1000.0},
    {"1d+3", 1000.0},
    {"1e-3", 0.001},
    {"1D-3", 0.001},
    {"1e0005", 1e5},
    {"5.e3", 5000.0},
    {"5.", 5.0},
    {".5", 0.5},
    {"-.5", -0.5},
    {"+5", 5.0},
    {"007", 7.0},
    {"0.50", 0.5},
    {"3.14159265", 3.14159265},
    {" 12.5\t", 12.5},
    {"\t-7 ", -7.0},
    {"-104.5", -104.5},
    // strtod's own white space before the number; the rule's blanks are only spaces and tabs.
    {"\n5", 5.0},
    {"\v5", 5.0},
    {"\f5", 5.0},
    {"\r5", 5.0},
    {" \n 5", 5.0},
    {"5\n", kRefused},
    {"5\r", kRefused},
    {"-", kRefused},
    {"+", kRefused},
    {".", kRefused},
    {"-.", kRefused},
    {"abc", kRefused},
    {"e5", kRefused},
    {".e5", kRefused},
    {"1e", kRefused},
    {"1e+", kRefused},
    {"1e-", kRefused},
    {"1d", kRefused},
    {"1D+", kRefused},
    {"1e 5", kRefused},
    {"1e5.5", kRefused},
    {"1+5", kRefused},
    {"1-5", kRefused},
    {"1,5", kRefused},
    {"1 000", kRefused},
    {"..5", kRefused},
    {"1..5", kRefused},
    {"1.5.", kRefused},
    {"--5", kRefused},
    {"+-5", kRefused},
    {"- 5", kRefused},
    {"0x10", kRefused},
    {"0X1A", kRefused},
    {"5abc", kRefused},
    {"inf", kRefused},
    {"INF", kRefused},
    {"-infinity", kRefused},
    {"nan", kRefused},
    {"NaN", kRefused},
    // The texts written for values that are not finite end the number at "#".
    {"1.#INF", kRefused},
    {"-1.#INF", kRefused},
    {"-1.#IND", kRefused},
    {"1.#QNAN", kRefused},
    {"-1.#QNAN", kRefused},
};
INSTANTIATE_TEST_SUITE_P(Syntax, ReadNumberTest, testing::ValuesIn(kSyntax), ReadCaseName);

// The double range: overflow gives infinity of the sign; anything below the smallest normal double
// counts as zero, so it is refused unless the text starts with "0".
const ReadCase kRange[] = {
    {"1e39", 1e39},
    {"-1e39", -1e39},
    {"1e-50", 1e-50},
    {"-1e-50", -1e-50},
    {"1e308", 1e308},
    {"1e309", kInf},
    {"1e400", kInf},
    {"-1e400", -kInf},
    {"1e99999999", kInf},
    {"0.1e309", 1e308},
    {"0.00001e315", kInf},
    {"2.2250738585072014e-308", DBL_MIN},
    {"2.2250738585072e-308", kRefused},
    {"1e-310", kRefused},
    {"-1e-310", kRefused},
    {"1e-400", kRefused},
    {"100000e-330", kRefused},
    {"1e-99999999", kRefused},
};
INSTANTIATE_TEST_SUITE_P(Range, ReadNumberTest, testing::ValuesIn(kRange), ReadCaseName);

std::vector<ReadCase> LimitCases() {
    const std::string digits31 = "1234567890123456789012345678901";
    const double value31 = 1234567890123456789012345678901.0;
    return {
        // Only the first 31 bytes count, whatever follows them.
        {digits31 + "234", value31},
        {digits31 + "abc", value31},
        {digits31 + "\xE4\xB8\xAD", value31},
        {digits31.substr(0, 30) + "a", kRefused},
        {std::string(30, ' ') + "5", 5.0},
        {std::string(31, ' ') + "5", kRefused},
        {"5" + std::string(30, ' ') + "x", 5.0},
        // The cut falls inside the exponent: "e10" of "e100" is read.
        {"1" + std::string(27, '0') + "e100", 1e37},
        // A byte beyond ASCII inside the limit ends the number there, wherever the character it
        // starts ends.
        {"5\xC2\xB0", kRefused},
        {"\xE4\xB8\xAD"
         "5",
         kRefused},
        {"12.5\xC2\xA0", kRefused},
        {digits31.substr(0, 30) + "\xE4\xB8\xAD", kRefused},
        {"12" + std::string(29, ' ') + "\xC2\xB0", 12.0},
    };
}
INSTANTIATE_TEST_SUITE_P(Limit, ReadNumberTest, testing::ValuesIn(LimitCases()), ReadCaseName);

// ---------------------------------------------------------------------------------------------
// The field's float: the double rounded to single precision, to nearest with ties to even.

struct FieldCase {
    std::string text;
    std::uint32_t bits;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << Quoted(c.text);
}

std::string FieldCaseName(const testing::TestParamInfo<FieldCase>& info) {
    return NameOf(info.param.text);
}

class ReadFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(ReadFieldTest, StoresTheFloat) {
    const FieldCase& c = GetParam();
    const std::optional<float> got = numtext::ReadField(c.text);
    ASSERT_TRUE(got.has_value()) << Quoted(c.text) << " refused, expected " << Hex(c.bits);
    EXPECT_EQ(numtext_test::floatToBits(*got), c.bits)
        << Quoted(c.text) << " stored as " << Hex(numtext_test::floatToBits(*got)) << ", expected "
        << Hex(c.bits);
}

const FieldCase kField[] = {
    {"1e39", 0x7F800000u},
    {"1e400", 0x7F800000u},
    {"-1e39", 0xFF800000u},
    {"3.4028235e38", 0x7F7FFFFFu},
    {"3.40282e+038", 0x7F7FFFEEu},
    {"3.40283e+038", 0x7F800000u},
    {"3.4028236e38", 0x7F800000u},
    {"1e-50", 0x00000000u},
    {"-1e-50", 0x80000000u},
    {"0.5e-310", 0x00000000u},
    {"1.4013e-045", 0x00000001u},
    {"1e-45", 0x00000001u},
    {"1e-46", 0x00000000u},
    {"-1e-46", 0x80000000u},
    // Half the smallest subnormal, exactly: a tie, which goes to the even neighbour, zero.
    {"7.0064923216240854e-46", 0x00000000u},
    {"7.0064924e-46", 0x00000001u},
    {"1.17549e-038", 0x007FFFE1u},
    {"0.1", 0x3DCCCCCDu},
    {"1.25893", 0x3FA1249Eu},
    {"100000.5", 0x47C35040u},
    {"16777217", 0x4B800000u},
    {"16777219", 0x4B800002u},
    // Rounded twice, first to double (16777217 exactly), then the tie to even: not 16777218,
    // which one rounding of the decimal value would give.
    {"16777217.000000001", 0x4B800000u},
};
INSTANTIATE_TEST_SUITE_P(Field, ReadFieldTest, testing::ValuesIn(kField), FieldCaseName);

// ---------------------------------------------------------------------------------------------
// A typed text after one read-all and one write-all: the text the field then shows.

struct ShownCase {
    std::string text;
    const char* shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << Quoted(c.text);
}

std::string ShownCaseName(const testing::TestParamInfo<ShownCase>& info) {
    return NameOf(info.param.text);
}

class ShownTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTest, ComesBackInItsWrittenForm) {
    const ShownCase& c = GetParam();
    const std::optional<float> v = numtext::ReadField(c.text);
    ASSERT_TRUE(v.has_value()) << Quoted(c.text) << " refused";
    EXPECT_EQ(numtext::FormatNumber(*v).view(), c.shown)
        << Quoted(c.text) << " stored as " << Hex(numtext_test::floatToBits(*v));
}

const ShownCase kShown[] = {
    {"1.", "1"},
    {"+5", "5"},
    {" 7", "7"},
    {"1e3", "1000"},
    {"1d3", "1000"},
    {"0.50", "0.5"},
    {"3.14159265", "3.14159"},
    {" 12.5\t", "12.5"},
    {"5.e3", "5000"},
    {"1234567890123456789012345678901234", "1.23457e+030"},
    {"1234567890123456789012345678901abc", "1.23457e+030"},
    {"1e39", "1.#INF"},
    {"-1e39", "-1.#INF"},
    {"1e400", "1.#INF"},
    {"3.4028235e38", "3.40282e+038"},
    {"3.40282e+038", "3.40282e+038"},
    {"1e-50", "0"},
    {"-1e-50", "0"},
    {"1.4013e-045", "1.4013e-045"},
    {"1e-46", "0"},
    {"1.25893", "1.25893"},
};
INSTANTIATE_TEST_SUITE_P(Shown, ShownTest, testing::ValuesIn(kShown), ShownCaseName);

// ---------------------------------------------------------------------------------------------
// A frequency: the same rule, and one SI prefix letter right after the number.

class ReadFrequencyTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadFrequencyTest, ReadsTheScaledDoubleOrRefuses) {
    const ReadCase& c = GetParam();
    const std::optional<double> got = numtext::ReadFrequency(c.text);
    EXPECT_TRUE(SameReading(got, c.value))
        << Quoted(c.text) << " read as " << Describe(got) << ", expected " << Describe(c.value);
}

const ReadCase kFrequency[] = {
    {"10k", 1e4},
    {"2.4G", 2.4e9},
    {"1.5M", 1.5e6},
    {" 1.5M\t ", 1.5e6},
    {"100", 100.0},
    {"1e3k", 1e6},
    {"1.k", 1000.0},
    {"0k", 0.0},
    {"-5k", -5000.0},
    {"1d3M", 1e9},
    // Rounded once from the scaled decimal: 2.01 * 1000 in doubles is 2009.9999999999998.
    {"2.01k", 2010.0},
    {"1.1k", 1100.0},
    {"1e300G", kInf},
    {"1e305k", 1e308},
    // Scaled below the smallest normal double: zero, refused as a zero not written as "0".
    {"1e-320k", kRefused},
    {"1e-311G", 1e-302},
    {"k", kRefused},
    {"-k", kRefused},
    {"10 k", kRefused},
    {"10\tk", kRefused},
    {"10kk", kRefused},
    {"10K", kRefused},
    {"10m", kRefused},
    {"10g", kRefused},
    {"10kHz", kRefused},
    {"10k5", kRefused},
    {"1 0k", kRefused},
    {"0x1k", kRefused},
    {"", kRefused},
    // The letter is one of the first 31 bytes or it is not read at all.
    {std::string(29, ' ') + "1k", 1000.0},
    {std::string(30, ' ') + "1k", 1.0},
    {"1" + std::string(29, ' ') + "k", kRefused},
    {"1234567890123456789012345678901k", 1.234567890123456789012345678901e30},
};
INSTANTIATE_TEST_SUITE_P(Frequency, ReadFrequencyTest, testing::ValuesIn(kFrequency), ReadCaseName);

}  // namespace
