// The text of a double-precision result: the field's shape, rounded once from the exact value.
// Literal rows for the cases that matter (ties, the decade edges, the extremes of the range), then
// random bit patterns and constructed ties against a slow digit-string model: the exact decimal
// expansion of the double, rounded at its seventh digit. The model shares nothing with the writer.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "numtext/numtext.h"
#include "tests/support/case_name.h"

namespace {

std::string Hex(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "0x%016llX (%.17g)",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)), value);
    return buf;
}

std::string Written(double value) {
    char buf[numtext::kMaxWritten + 8];
    std::fill(std::begin(buf), std::end(buf), '\x7E');
    const std::size_t n = numtext::WriteDouble(value, buf);
    EXPECT_LE(n, numtext::kMaxWritten) << Hex(value);
    for (std::size_t i = n; i < sizeof buf; ++i) {
        EXPECT_EQ(buf[i], '\x7E') << "byte " << i << " after the text, " << Hex(value);
    }
    EXPECT_EQ(numtext::FormatDouble(value).view(), std::string(buf, n)) << Hex(value);
    return std::string(buf, n);
}

// ---------------------------------------------------------------------------------------------
// The model

// The exact decimal digits of a finite positive double, without leading zeros, and the power of
// ten of the first one.
struct Expansion {
    std::string digits;
    int exponent = 0;
};

Expansion Expand(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & 0xFFFFFFFFFFFFFull;
    int q = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        q = biased - 1075;
    }
    // m * 2^q = m * 2^q exactly for q >= 0, else m * 5^-q / 10^-q: an integer in base 10^9,
    // least significant limb first, and how many decimal places it has.
    std::vector<std::uint32_t> limbs{static_cast<std::uint32_t>(m % 1000000000u),
                                     static_cast<std::uint32_t>(m / 1000000000u % 1000000000u),
                                     static_cast<std::uint32_t>(m / 1000000000000000000u)};
    const auto multiply = [&limbs](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t % 1000000000u);
            carry = t / 1000000000u;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
            carry /= 1000000000u;
        }
    };
    int places = 0;
    for (int k = q; k > 0; k -= 20) {
        multiply(1u << std::min(k, 20));
    }
    for (int k = -q; k > 0; k -= 12) {
        std::uint32_t p = 1;
        for (int i = 0; i < std::min(k, 12); ++i) {
            p *= 5;
        }
        multiply(p);
    }
    places = q < 0 ? -q : 0;

    std::string text;
    for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
        char chunk[16];
        std::snprintf(chunk, sizeof chunk, "%09u", static_cast<unsigned>(*it));
        text += chunk;
    }
    const std::size_t first = text.find_first_not_of('0');
    Expansion e;
    e.digits = text.substr(first);
    e.exponent = static_cast<int>(text.size() - first) - 1 - places;
    return e;
}

// Six digits, up when the seventh is 5 or more, then "%.6g" with a three-digit exponent.
std::string ModelText(double value) {
    if (value == 0) {
        return "0";
    }
    Expansion e = Expand(std::fabs(value));
    std::string six = e.digits.substr(0, 6);
    six.resize(6, '0');
    if (e.digits.size() > 6 && e.digits[6] >= '5') {
        int i = 5;
        while (i >= 0 && six[static_cast<std::size_t>(i)] == '9') {
            six[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {
            six = "100000";
            ++e.exponent;
        } else {
            ++six[static_cast<std::size_t>(i)];
        }
    }
    while (six.size() > 1 && six.back() == '0') {
        six.pop_back();
    }
    std::string text = value < 0 ? "-" : "";
    if (e.exponent < -4 || e.exponent >= 6) {
        text += six.substr(0, 1);
        if (six.size() > 1) {
            text += "." + six.substr(1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%03d", e.exponent < 0 ? '-' : '+',
                      e.exponent < 0 ? -e.exponent : e.exponent);
        text += exp;
    } else if (e.exponent >= 0) {
        const auto whole = static_cast<std::size_t>(e.exponent + 1);
        six.resize(std::max(six.size(), whole), '0');
        text += six.substr(0, whole);
        if (six.size() > whole) {
            text += "." + six.substr(whole);
        }
    } else {
        text += "0." + std::string(static_cast<std::size_t>(-e.exponent - 1), '0') + six;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Literal rows

struct Case {
    const char* name;
    double value;
    const char* text;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << Hex(c.value);
}

class WriteDoubleTest : public testing::TestWithParam<Case> {};

TEST_P(WriteDoubleTest, WritesTheFieldShape) {
    const Case& c = GetParam();
    EXPECT_EQ(Written(c.value), c.text) << Hex(c.value);
    if (std::isfinite(c.value)) {
        EXPECT_EQ(ModelText(c.value), c.text)
            << "the model disagrees with the row, " << Hex(c.value);
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

const Case kCases[] = {
    {"PlusZero", 0.0, "0"},
    {"MinusZero", -0.0, "0"},
    {"PlusInfinity", kInf, "1.#INF"},
    {"MinusInfinity", -kInf, "-1.#INF"},
    {"DefaultNaN", std::bit_cast<double>(0xFFF8000000000000ull), "-1.#IND"},
    {"PlusQuietNaN", std::bit_cast<double>(0x7FF8000000000000ull), "1.#QNAN"},
    {"MinusNaNWithPayload", std::bit_cast<double>(0xFFF8000000000001ull), "-1.#QNAN"},
    {"One", 1.0, "1"},
    {"MinusOneAndAHalf", -1.5, "-1.5"},
    {"OneTenth", 0.1, "0.1"},
    {"FixedDownTo1em4", 1e-4, "0.0001"},
    {"ExponentialFrom1em5", 1e-5, "1e-005"},
    {"FixedUpTo999999", 999999.0, "999999"},
    {"ExponentialFrom1e6", 1e6, "1e+006"},
    {"HundredThousand", 1e5, "100000"},
    // Exactly halfway between two six-digit texts: away from zero, where rounding half to even
    // would go down.
    {"TieAwayFromZero", 0.5078125, "0.507813"},
    {"NegativeTieAwayFromZero", -0.5078125, "-0.507813"},
    {"IntegerTie", 1234565.0, "1.23457e+006"},
    {"IntegerTieBelow", std::nextafter(1234565.0, 0.0), "1.23456e+006"},
    {"IntegerTieAbove", std::nextafter(1234565.0, kInf), "1.23457e+006"},
    {"TieCarriesIntoTheNextDecade", 999999.5, "1e+006"},
    {"JustBelowThatTie", std::nextafter(999999.5, 0.0), "999999"},
    {"SeventeenNinesRoundUp", 0.99999999999999989, "1"},
    {"JustBelowAPowerOfTen", std::nextafter(1e-5, 0.0), "1e-005"},
    {"OneE22", 1e22, "1e+022"},
    {"OneE23", 1e23, "1e+023"},
    {"Largest", DBL_MAX, "1.79769e+308"},
    {"SmallestNormal", DBL_MIN, "2.22507e-308"},
    {"LargestSubnormal", std::nextafter(DBL_MIN, 0.0), "2.22507e-308"},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
    {"MinusLargest", -DBL_MAX, "-1.79769e+308"},
    // Not narrowed to single precision: a float would show 3.40282e+038 here, and 0 below.
    {"BeyondTheFloatRange", 1e39, "1e+039"},
    {"BelowTheFloatRange", 1.5e-50, "1.5e-050"},
    {"ManyDigits", 3.14159265358979, "3.14159"},
    {"DbOfTwo", 3.0102999566398121, "3.0103"},
};
INSTANTIATE_TEST_SUITE_P(Double, WriteDoubleTest, testing::ValuesIn(kCases), CaseName());

// ---------------------------------------------------------------------------------------------
// Against the model

TEST(WriteDoubleModel, RandomBitPatterns) {
    std::mt19937_64 rng(0x5eed0001u);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(rng());
        if (!std::isfinite(value)) {
            continue;
        }
        ASSERT_EQ(Written(value), ModelText(value)) << Hex(value);
    }
}

// Values near ten to the powers a result takes at the bench, where most texts are written.
TEST(WriteDoubleModel, RandomBenchMagnitudes) {
    std::mt19937_64 rng(0x5eed0002u);
    std::uniform_real_distribution<double> decade(-30.0, 30.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, decade(rng));
        ASSERT_EQ(Written(value), ModelText(value)) << Hex(value);
        ASSERT_EQ(Written(-value), ModelText(-value)) << Hex(-value);
    }
}

// Exact ties, and their neighbours on both sides: at every magnitude an integer tie can have
// (digits d1..d6 then 5, times a power of ten, below 2^53), and the fractions whose seven digits
// end in a 5 (c * 5^7 / 10^7 = c / 2^7, c * 5^8 / 10^8 = c / 2^8).
TEST(WriteDoubleModel, TiesAndTheirNeighbours) {
    std::mt19937_64 rng(0x5eed0003u);
    std::uniform_int_distribution<std::uint64_t> six(100000, 999999);
    std::vector<double> ties;
    for (int i = 0; i < 2000; ++i) {
        std::uint64_t tie = six(rng) * 10 + 5;
        for (; tie < (std::uint64_t{1} << 53); tie *= 10) {
            ties.push_back(static_cast<double>(tie));
        }
    }
    for (int c = 13; c < 128; c += 2) {
        ties.push_back(c / 128.0);
    }
    for (int c = 3; c < 26; c += 2) {
        ties.push_back(c / 256.0);
    }
    for (const double tie : ties) {
        for (const double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, kInf)}) {
            ASSERT_EQ(Written(v), ModelText(v)) << Hex(v);
            ASSERT_EQ(Written(-v), ModelText(-v)) << Hex(-v);
        }
    }
}

// The doubles nearest to decimal ties at every magnitude: within an ulp of a half, where only the
// exact value tells which way the rounding goes.
TEST(WriteDoubleModel, NearestToDecimalTies) {
    std::mt19937_64 rng(0x5eed0004u);
    std::uniform_int_distribution<int> six(100000, 999999);
    std::uniform_int_distribution<int> exponent(-320, 301);
    for (int i = 0; i < 5000; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%d5e%d", six(rng), exponent(rng));
        const double tie = std::strtod(text, nullptr);
        for (const double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, kInf)}) {
            ASSERT_EQ(Written(v), ModelText(v)) << text << ": " << Hex(v);
        }
    }
}

// Around every power of ten in the range, where the first digit changes decade.
TEST(WriteDoubleModel, DecadeEdges) {
    for (int k = -323; k <= 308; ++k) {
        char text[16];
        std::snprintf(text, sizeof text, "1e%d", k);
        const double p = std::strtod(text, nullptr);
        for (const double v :
             {p, std::nextafter(p, 0.0), std::nextafter(p, kInf), p * (1 - 5e-7), p * (1 + 5e-7)}) {
            if (v == 0 || !std::isfinite(v)) {
                continue;
            }
            ASSERT_EQ(Written(v), ModelText(v)) << Hex(v);
        }
    }
}

}  // namespace
