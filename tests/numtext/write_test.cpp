// The text written for a field's value, one table per way it can go wrong. Every row is a bit
// pattern, so a failure names the exact float; the row's name says what it stands for.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <ostream>
#include <string>

#include "numtext/numtext.h"
#include "tests/numtext/float_bits.h"

namespace {

using numtext_test::floatToBits;
using numtext_test::Hex;

struct WriteCase {
    const char* name;
    std::uint32_t bits;
    const char* text;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << Hex(c.bits);
}

std::string CaseName(const testing::TestParamInfo<WriteCase>& info) {
    char hex[12];
    std::snprintf(hex, sizeof hex, "_%08X", static_cast<unsigned>(info.param.bits));
    return std::string(info.param.name) + hex;
}

// The writer promises at most kMaxWritten bytes and no terminating NUL: guard bytes after the
// buffer's useful part catch a writer that overruns or terminates.
class WriteTest : public testing::TestWithParam<WriteCase> {
protected:
    static constexpr char kGuard = '\x7E';

    std::string Write(std::uint32_t bits) {
        std::memset(buf_, kGuard, sizeof buf_);
        const std::size_t n = numtext::WriteNumber(numtext_test::bitsToFloat(bits), buf_);
        EXPECT_LE(n, numtext::kMaxWritten) << Hex(bits);
        for (std::size_t i = n; i < sizeof buf_; ++i) {
            EXPECT_EQ(buf_[i], kGuard) << "byte " << i << " after the text, " << Hex(bits);
        }
        return std::string(buf_, n);
    }

private:
    char buf_[numtext::kMaxWritten + 8];
};

TEST_P(WriteTest, WritesTheFieldText) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(Write(c.bits), c.text) << Hex(c.bits);
    // FormatNumber is the same text as a value.
    EXPECT_EQ(numtext::FormatNumber(numtext_test::bitsToFloat(c.bits)).view(), c.text)
        << Hex(c.bits);
}

// Zeros, infinities and not-a-number values: fixed texts, chosen by sign and fraction bits.
const WriteCase kSpecial[] = {
    {"PlusZero", 0x00000000u, "0"},
    {"MinusZero", 0x80000000u, "0"},
    {"PlusInfinity", 0x7F800000u, "1.#INF"},
    {"MinusInfinity", 0xFF800000u, "-1.#INF"},
    // Sign and quiet bit only: the not-a-number that 0/0 and inf-inf give.
    {"DefaultNaN", 0xFFC00000u, "-1.#IND"},
    {"MinusQuietNaNWithPayload", 0xFFC00001u, "-1.#QNAN"},
    {"MinusSignallingNaN", 0xFF800001u, "-1.#QNAN"},
    {"MinusNaNHighPayloadBitOnly", 0xFFA00000u, "-1.#QNAN"},
    {"MinusNaNAllFractionBits", 0xFFFFFFFFu, "-1.#QNAN"},
    {"PlusQuietNaN", 0x7FC00000u, "1.#QNAN"},
    {"PlusSignallingNaN", 0x7F800001u, "1.#QNAN"},
    {"PlusNaNAllFractionBits", 0x7FFFFFFFu, "1.#QNAN"},
};
INSTANTIATE_TEST_SUITE_P(Special, WriteTest, testing::ValuesIn(kSpecial), CaseName);

// Subnormals: fewer significand bits, the longest exact expansions, the smallest exponents.
const WriteCase kSubnormal[] = {
    {"Smallest", 0x00000001u, "1.4013e-045"},
    {"MinusSmallest", 0x80000001u, "-1.4013e-045"},
    {"TwiceSmallest", 0x00000002u, "2.8026e-045"},
    {"ThriceSmallest", 0x00000003u, "4.2039e-045"},
    {"FifteenTimesSmallest", 0x0000000Fu, "2.10195e-044"},
    {"HundredTimesSmallest", 0x00000064u, "1.4013e-043"},
    {"Mid", 0x00012345u, "1.04488e-040"},
    {"TwoToMinus127", 0x00400000u, "5.87747e-039"},
    {"Largest", 0x007FFFFFu, "1.17549e-038"},
    {"MinusLargest", 0x807FFFFFu, "-1.17549e-038"},
};
INSTANTIATE_TEST_SUITE_P(Subnormal, WriteTest, testing::ValuesIn(kSubnormal), CaseName);

// The ends of the range and the neighbours of one, where an exponent estimate is most likely off.
const WriteCase kExtremes[] = {
    {"Max", 0x7F7FFFFFu, "3.40282e+038"},
    {"MinusMax", 0xFF7FFFFFu, "-3.40282e+038"},
    {"BelowMax", 0x7F7FFFFEu, "3.40282e+038"},
    {"TwoTo127", 0x7F000000u, "1.70141e+038"},
    {"MinNormal", 0x00800000u, "1.17549e-038"},
    // The longest text there is.
    {"MinusMinNormal", 0x80800000u, "-1.17549e-038"},
    {"AboveMinNormal", 0x00FFFFFFu, "2.35099e-038"},
    {"One", 0x3F800000u, "1"},
    {"BelowOne", 0x3F7FFFFFu, "1"},
    {"AboveOne", 0x3F800001u, "1"},
    {"TwoTo24", 0x4B800000u, "1.67772e+007"},
    {"TwoTo24MinusOne", 0x4B7FFFFFu, "1.67772e+007"},
    {"AlmostTenTo18", 0x5D5E0B6Bu, "1e+018"},
};
INSTANTIATE_TEST_SUITE_P(Extremes, WriteTest, testing::ValuesIn(kExtremes), CaseName);

// Rounding to six digits: a half goes up (away from zero), where a current C library rounds the
// exact value half to even; a carry may add a digit and move the exponent.
//
// The first rounding, to 17 digits, would show only where it carries into the seventh digit (a
// seventh digit 4, then ten 9s, then 5 or more). No float's exact value has that pattern: the
// full sweep in tests/exhaustive counts them and finds none, and checks its own model of the two
// roundings on such digit strings.
const WriteCase kRounding[] = {
    {"Half100000_5", 0x47C35040u, "100001"},
    {"MinusHalf100000_5", 0xC7C35040u, "-100001"},
    {"Below100000_5", 0x47C3503Fu, "100000"},
    {"Half1_265625", 0x3FA20000u, "1.26563"},
    {"Below1_265625", 0x3FA1FFFFu, "1.26562"},
    {"Above1_265625", 0x3FA20001u, "1.26563"},
    {"Half0_1953125", 0x3E480000u, "0.195313"},
    {"HalfTwoToMinus10", 0x3A800000u, "0.000976563"},
    {"Half3_515625", 0x40610000u, "3.51563"},
    {"HalfOddSixth12_34375", 0x41458000u, "12.3438"},
    {"HalfCarriesToExponent999999_5", 0x497423F8u, "1e+006"},
    {"Below999999_5", 0x497423F7u, "999999"},
    {"CarryToTen9_9999952", 0x411FFFFBu, "10"},
    {"CarryTo100000_99999_953125", 0x47C34FFAu, "100000"},
    // Exact values far from any half, nothing to round.
    {"Exact104_5", 0xC2D10000u, "-104.5"},
    {"Exact120000", 0x47EA6000u, "120000"},
    {"Exact1500000", 0x49B71B00u, "1.5e+006"},
    {"InexactTenth", 0x3DCCCCCDu, "0.1"},
    {"InexactOnePointFiveE10", 0x505F8476u, "1.5e+010"},
};
INSTANTIATE_TEST_SUITE_P(Rounding, WriteTest, testing::ValuesIn(kRounding), CaseName);

// The exponent: always a sign and three digits.
const WriteCase kExponentWidth[] = {
    {"E006", 0x49742400u, "1e+006"},           {"E007", 0x4B800000u, "1.67772e+007"},
    {"E010", 0x501502F9u, "1e+010"},           {"E038", 0x7E967699u, "1e+038"},
    {"EMinus005", 0x3727C5ACu, "1e-005"},      {"EMinus007", 0x33D6BF95u, "1e-007"},
    {"EMinus010", 0x2EDBE6FFu, "1e-010"},      {"EMinus038", 0x006CE3EEu, "1e-038"},
    {"EMinus045", 0x00000001u, "1.4013e-045"},
};
INSTANTIATE_TEST_SUITE_P(ExponentWidth, WriteTest, testing::ValuesIn(kExponentWidth), CaseName);

// Fixed or exponential form, decided by the exponent of the rounded value (below -4 or from 6 on
// is exponential), not by that of the value itself.
const WriteCase kFormSwitch[] = {
    {"TenToMinus4", 0x38D1B717u, "0.0001"},
    {"JustBelowTenToMinus4RoundsUp", 0x38D1B711u, "0.0001"},
    {"LargestBelowTenToMinus4", 0x38D1B710u, "9.99999e-005"},
    {"NinePointNine9E_5", 0x38D1B68Eu, "9.9999e-005"},
    {"AlmostTenToMinus5", 0x3727C5ABu, "1e-005"},
    {"Largest999999", 0x497423F0u, "999999"},
    {"Exact123456", 0x47F12000u, "123456"},
    {"TenTo6", 0x49742400u, "1e+006"},
    {"TwoPointFiveE_7", 0x348637BDu, "2.5e-007"},
};
INSTANTIATE_TEST_SUITE_P(FormSwitch, WriteTest, testing::ValuesIn(kFormSwitch), CaseName);

// The examples the field's text is known by, each given as the float literal it stands for.
const WriteCase kExamples[] = {
    {"Zero", floatToBits(0.0f), "0"},
    {"MinusZero", floatToBits(-0.0f), "0"},
    {"Minus30", floatToBits(-30.0f), "-30"},
    {"Half", floatToBits(0.5f), "0.5"},
    {"Milli", floatToBits(0.001f), "0.001"},
    {"TenToMinus4", floatToBits(0.0001f), "0.0001"},
    {"TenToMinus5", floatToBits(0.00001f), "1e-005"},
    {"OnePointFiveE_5", floatToBits(0.000015f), "1.5e-005"},
    {"p000123456789", floatToBits(0.000123456789f), "0.000123457"},
    {"OneThird", floatToBits(1.0f / 3.0f), "0.333333"},
    {"Pi", floatToBits(3.14159265f), "3.14159"},
    {"p1_2589254", floatToBits(1.2589254f), "1.25893"},
    {"p1_265625", floatToBits(1.265625f), "1.26563"},
    {"p12345_678", floatToBits(12345.678f), "12345.7"},
    {"p99999_95", floatToBits(99999.95f), "100000"},
    {"p100000", floatToBits(100000.0f), "100000"},
    {"p100000_5", floatToBits(100000.5f), "100001"},
    {"p123456_7", floatToBits(123456.7f), "123457"},
    {"p999999_5", floatToBits(999999.5f), "1e+006"},
    {"p1000000", floatToBits(1000000.0f), "1e+006"},
    {"p1234567", floatToBits(1234567.0f), "1.23457e+006"},
    {"FltMax", floatToBits(FLT_MAX), "3.40282e+038"},
    {"FltMin", floatToBits(FLT_MIN), "1.17549e-038"},
    {"SmallestSubnormal", floatToBits(FLT_TRUE_MIN), "1.4013e-045"},
};
INSTANTIATE_TEST_SUITE_P(Examples, WriteTest, testing::ValuesIn(kExamples), CaseName);

}  // namespace
