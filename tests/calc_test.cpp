// The formulas, checked through the text the window shows for their results, so that every row
// reads like the bench example it comes from.

#include "calc/calc.h"
#include "calc/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numtext/numtext.h"
#include "tests/support/case_name.h"

namespace {

// Results are compared as displayed text, so differences beyond the shown digits pass: 2 mW is
// 3.01029... dB and reads "3.0103". The characters are copied while FormatNumber's temporary
// result is still alive, since the view may point into it.
std::string Text(float value) {
    return std::string(numtext::FormatNumber(value).view());
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct OneArgCase {
    const char* name;
    float (*formula)(float);
    float input;
    const char* expected;
};

class FormulaTest : public ::testing::TestWithParam<OneArgCase> {};

TEST_P(FormulaTest, GivesTheBenchText) {
    const OneArgCase& c = GetParam();
    EXPECT_EQ(Text(c.formula(c.input)), c.expected);
}

// A level is ten times the decimal logarithm of the mW value: 0.001 mW gives -30. For the voltage
// groups 1 V counts as 19.6838 mW, so 2 V gives four times that, 78.7352, and -1 V the same as 1
// V. A result too large for a float is expected as infinity and one too small as 0.
const OneArgCase kFormulaCases[] = {
    // Group 1: dB <-> mW.
    {"MwToDb_1mW", MwToDb, 1.0f, "0"},
    {"MwToDb_1uW", MwToDb, 0.001f, "-30"},
    {"MwToDb_2mW", MwToDb, 2.0f, "3.0103"},
    {"MwToDb_100mW", MwToDb, 100.0f, "20"},
    {"MwToDb_OneVoltWorth", MwToDb, 19.6838f, "12.9411"},
    {"MwToDb_SmallestSubnormal", MwToDb, 1.4013e-45f, "-448.535"},
    {"MwToDb_Largest", MwToDb, 3.40282347e38f, "385.318"},
    {"MwToDb_PlusInfinity", MwToDb, kInf, "1.#INF"},
    {"DbToMw_0dB", DbToMw, 0.0f, "1"},
    {"DbToMw_Minus30", DbToMw, -30.0f, "0.001"},
    {"DbToMw_3dB", DbToMw, 3.0f, "1.99526"},
    {"DbToMw_13dB", DbToMw, 13.0f, "19.9526"},
    {"DbToMw_JustBelowOverflow", DbToMw, 385.3f, "3.38843e+038"},
    {"DbToMw_Overflow", DbToMw, 386.0f, "1.#INF"},
    {"DbToMw_SmallestSubnormal", DbToMw, -451.0f, "1.4013e-045"},
    {"DbToMw_Underflow", DbToMw, -460.0f, "0"},
    {"DbToMw_PlusInfinity", DbToMw, kInf, "1.#INF"},
    {"DbToMw_MinusInfinity", DbToMw, -kInf, "0"},
    {"DbToMw_NaN", DbToMw, kNaN, "1.#QNAN"},
    // Group 2: dB <-> V across 50 ohm.
    {"VoltToDb_1V", VoltToDb, 1.0f, "12.9411"},
    {"VoltToDb_100mV", VoltToDb, 0.1f, "-7.05891"},
    {"VoltToDb_10V", VoltToDb, 10.0f, "32.9411"},
    {"VoltToDb_PlusInfinity", VoltToDb, kInf, "1.#INF"},
    {"DbToVolt_0dB", DbToVolt, 0.0f, "0.225396"},
    {"DbToVolt_10dB", DbToVolt, 10.0f, "0.712764"},
    {"DbToVolt_20dB", DbToVolt, 20.0f, "2.25396"},
    {"DbToVolt_Overflow", DbToVolt, 784.0f, "1.#INF"},
    {"DbToVolt_Underflow", DbToVolt, -891.0f, "0"},
    {"DbToVolt_MinusInfinity", DbToVolt, -kInf, "0"},
    // Group 3: V <-> mW across 50 ohm.
    {"VoltToMw_1V", VoltToMw, 1.0f, "19.6838"},
    {"VoltToMw_2V", VoltToMw, 2.0f, "78.7352"},
    {"VoltToMw_Minus1V", VoltToMw, -1.0f, "19.6838"},
    {"VoltToMw_Zero", VoltToMw, 0.0f, "0"},
    {"VoltToMw_Overflow", VoltToMw, 5e18f, "1.#INF"},
    {"VoltToMw_NegativeOverflow", VoltToMw, -5e18f, "1.#INF"},
    {"VoltToMw_MinusInfinity", VoltToMw, -kInf, "1.#INF"},
    {"VoltToMw_NaN", VoltToMw, kNaN, "1.#QNAN"},
    {"MwToVolt_1mW", MwToVolt, 1.0f, "0.225396"},
    {"MwToVolt_100mW", MwToVolt, 100.0f, "2.25396"},
    {"MwToVolt_OneVoltWorth", MwToVolt, 19.6838f, "1"},
    {"MwToVolt_Zero", MwToVolt, 0.0f, "0"},
    {"MwToVolt_Largest", MwToVolt, 3.40282347e38f, "4.15782e+018"},
    {"MwToVolt_PlusInfinity", MwToVolt, kInf, "1.#INF"},
};

INSTANTIATE_TEST_SUITE_P(Calc, FormulaTest, ::testing::ValuesIn(kFormulaCases), CaseName());

// The levels where results leave the single-precision range: the last float on each side.
TEST(FormulaLimits, OverflowAndUnderflowBoundaries) {
    // Floats near 385 lie 1/32768 apart, so these two inputs are neighbours and the edge falls
    // between them.
    EXPECT_TRUE(std::isfinite(DbToMw(385.31839f)));  // 385.318394 dB is the edge
    EXPECT_TRUE(std::isinf(DbToMw(385.31842f)));
    // Half the smallest subnormal float, 2^-150, is about -451.54499 dB. Just above that the
    // result rounds up to the subnormal, below it to 0.
    EXPECT_GT(DbToMw(-451.544f), 0.0f);
    EXPECT_EQ(DbToMw(-451.545f), 0.0f);
    EXPECT_TRUE(std::isfinite(DbToVolt(783.5778f)));
    EXPECT_TRUE(std::isinf(DbToVolt(783.578f)));
    // The edge comes from the square: 4.1578e18 squared times 19.6838 is just below the largest
    // float, about 3.40282e38.
    EXPECT_TRUE(std::isfinite(VoltToMw(4.1578e18f)));
    EXPECT_TRUE(std::isinf(VoltToMw(4.1579e18f)));
    // About 7.0063e-46 mW, just under half the smallest subnormal, so it rounds to 0.
    EXPECT_EQ(VoltToMw(5.9661e-24f), 0.0f);
}

// The square root of 20 would make 1 V exactly 20 mW, or 13.0103 dB. The tables expect 19.6838 mW
// and 12.9411 dB, so the constant and the voltage rows can only change together.
TEST(FormulaConstants, VoltFactorIsTheBenchFigureNotRootTwenty) {
    EXPECT_EQ(VOLT_FACTOR, 4.4366428125);
    EXPECT_EQ(Text(static_cast<float>(VOLT_FACTOR * VOLT_FACTOR)), "19.6838");
}

// The groups must agree with one another: 1 V is 19.6838 mW in group 3 and 12.9411 dB in group 2,
// and 19.6838 mW is 12.9411 dB in group 1.
TEST(FormulaConsistency, GroupsAgree) {
    EXPECT_EQ(Text(VoltToMw(1.0f)), "19.6838");
    EXPECT_EQ(Text(VoltToDb(1.0f)), "12.9411");
    // Passes on the unrounded float, not its text, so both routes from 1 V to dB are compared.
    EXPECT_EQ(Text(MwToDb(VoltToMw(1.0f))), "12.9411");
}

struct PhaseNoiseCase {
    const char* name;
    float peak;
    float span;
    float offset;
    const char* expected;
};

class PhaseNoiseTest : public ::testing::TestWithParam<PhaseNoiseCase> {};

TEST_P(PhaseNoiseTest, GivesTheEstimate) {
    const PhaseNoiseCase& c = GetParam();
    EXPECT_EQ(Text(CalcPhaseNoise(c.peak, c.span, c.offset)), c.expected);
}

// The rows fit peak + offset + 10*log10(span) - 2. Typical: -10 - 70 + 40 - 2 = -42. Infinities of
// opposite sign add up to a NaN, expected here as -1.#IND, while kNaN reads 1.#QNAN in the tables
// above.
const PhaseNoiseCase kPhaseNoiseCases[] = {
    {"Typical", -10.0f, 10000.0f, -70.0f, "-42"},
    {"UnitSpan", 0.0f, 1.0f, 0.0f, "-2"},
    {"HalfHertzSpan", 0.0f, 0.5f, 0.0f, "-5.0103"},
    {"Fractional", -3.5f, 30000.0f, -65.2f, "-25.9288"},
    {"MegahertzSpan", 5.0f, 1000000.0f, -80.0f, "-17"},
    {"SmallestSpan", 0.0f, 1.4013e-45f, 2.0f, "-448.535"},
    {"InfiniteSpan", 0.0f, kInf, 0.0f, "1.#INF"},
    {"InfinitePeak", kInf, 1.0f, 0.0f, "1.#INF"},
    {"NegativeInfiniteOffset", 0.0f, 1.0f, -kInf, "-1.#INF"},
    {"InfinitiesOfBothSigns", kInf, 1.0f, -kInf, "-1.#IND"},
};

INSTANTIATE_TEST_SUITE_P(Calc, PhaseNoiseTest, ::testing::ValuesIn(kPhaseNoiseCases), CaseName());

// The table the window's buttons and pelnaro-calc's commands both run: each conversion's guard,
// what it lets through to the formula, and the message that refuses the rest.
struct ConversionCase {
    const char* name;
    // A reference, so a row tests the program's own entry, and the copies ValuesIn makes still
    // refer to it.
    const calc::Conversion& conversion;
    float input;
    const char* shown;  // the result's text, or the refusal message
};

class ConversionTableTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTableTest, GuardsItsFormula) {
    const ConversionCase& c = GetParam();
    // The guard comes first and the formula runs only on accepted input. For kMwToDb, 0 gives the
    // message and 0.001 gives "-30".
    const std::string shown = c.conversion.accepts(c.input) ? Text(c.conversion.formula(c.input))
                                                            : std::string(c.conversion.refusal);
    EXPECT_EQ(shown, c.shown);
}

// Spelled out rather than read from the entry, so a changed message fails the refused rows.
constexpr const char* kInputError = "输入错误,输入不能为0!";

// The guards differ by formula. A logarithm needs a value above 0, so zero of either sign is
// refused; the square root takes 0 but no negative value; squaring takes a negative one. NaN
// compares false with everything, so a guard that asks for a large enough value refuses it, while
// kDbToMw lets it through.
const ConversionCase kConversionCases[] = {
    {"MwToDb_Positive", calc::kMwToDb, 0.001f, "-30"},
    {"MwToDb_Zero", calc::kMwToDb, 0.0f, kInputError},
    {"MwToDb_MinusZero", calc::kMwToDb, -0.0f, kInputError},
    {"MwToDb_Negative", calc::kMwToDb, -1.0f, kInputError},
    {"MwToDb_NaN", calc::kMwToDb, kNaN, kInputError},
    {"DbToMw_Negative", calc::kDbToMw, -30.0f, "0.001"},
    {"DbToMw_NaN", calc::kDbToMw, kNaN, "1.#QNAN"},
    {"VoltToDb_Positive", calc::kVoltToDb, 1.0f, "12.9411"},
    {"VoltToDb_Zero", calc::kVoltToDb, 0.0f, kInputError},
    {"VoltToDb_NegativeInfinity", calc::kVoltToDb, -kInf, kInputError},
    {"DbToVolt_Zero", calc::kDbToVolt, 0.0f, "0.225396"},
    {"VoltToMw_Negative", calc::kVoltToMw, -1.0f, "19.6838"},
    {"MwToVolt_Zero", calc::kMwToVolt, 0.0f, "0"},
    {"MwToVolt_Positive", calc::kMwToVolt, 100.0f, "2.25396"},
    {"MwToVolt_Negative", calc::kMwToVolt, -1.0f, kInputError},
    {"MwToVolt_NaN", calc::kMwToVolt, kNaN, kInputError},
};

INSTANTIATE_TEST_SUITE_P(Calc, ConversionTableTest, ::testing::ValuesIn(kConversionCases),
                         CaseName());

TEST(PhaseNoiseGuard, RefusesASpanNotAboveZero) {
    // NaN is in the list because a guard written as "refuse if span <= 0" would let it pass.
    const float spans[] = {0.0f, -0.0f, -1.0f, -kInf, kNaN};
    for (float span : spans) {
        SCOPED_TRACE(Text(span));
        EXPECT_FALSE(calc::kPhaseNoise.acceptsSpan(span));
    }
    // The smallest positive float: acceptance starts directly above 0, with no tolerance.
    EXPECT_TRUE(calc::kPhaseNoise.acceptsSpan(1.4013e-45f));
    EXPECT_EQ(calc::kPhaseNoise.refusal, "频普分析仪跨度能小于等于0吗?你真历害,还是赶快输入数据吧");
}

}  // namespace
