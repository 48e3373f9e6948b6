// The RF tools at the calc level: one row per case, the texts each result is written as. The
// expected texts were worked out apart from this code, from the definitions, by
// tests/rf_expected.py (mpmath, many digits, integrals numerically), which prints them again.

#include "calc/rf.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numtext/numtext.h"
#include "tests/support/case_name.h"

namespace {

using calc::rf::Mismatch;
using calc::rf::PointText;
using calc::rf::Unit;

// Expected values are compared as text, so a result counts as right when it rounds to the same six
// significant digits. Errors in the last bits of a double stay out of sight unless the value lies
// next to a rounding edge or should be exactly 0. The copy into a std::string is made while the
// temporary from FormatDouble still exists.
std::string Text(double value) {
    return std::string(numtext::FormatDouble(value).view());
}

// Gives the tests a reason to print when an outcome was expected to be accepted. It is a template
// because each tool's outcome holds its own number of values. An accepted outcome carries no
// refusal and gives an empty string.
template <std::size_t N>
std::string Refusal(const calc::rf::Outcome<N>& outcome) {
    // The refusal is tested before it is dereferenced, so the helper can be called on an accepted
    // outcome too.
    return outcome.refusal ? std::string(calc::rf::Explain(*outcome.refusal).view()) : "";
}

// ---------------------------------------------------------------------------------------------
// Levels: every unit from every unit, at 50 and 75 ohms, and at the ends of the range

struct LevelCase {
    // GoogleTest allows only letters, digits and underscores in the name of a parameterized case,
    // hence 0p5 for 0.5 and Minus3p5 for -3.5.
    const char* name;
    // Value and impedance are texts as a user types them, so each row exercises the reading of the
    // input as well as the arithmetic.
    const char* value;
    Unit from;
    const char* ohms;
    // The test casts the index in this array to Unit, so the texts must stand in enumerator order.
    // A row with too few of them still compiles and leaves null pointers at its end, which must
    // not be compared with a string.
    const char* expected[calc::rf::kUnitCount];  // W mW uW nW dBm dBW dBuV dBmV dBV Vrms Vpk Vpp
};

// The fixture adds no state; it ties the row type to the test, so that GetParam returns a
// LevelCase and a table can be bound to it by name.
class LevelTest : public testing::TestWithParam<LevelCase> {};

// Accepted means that the inputs passed, not that every unit fits a double. 1e150 Vpp across 1e-6
// ohm is 1.25e+305 W and 1.25e+308 mW, but the same power in uW is past the largest double and is
// written 1.#INF, while its level in dBm is a plain 3080.97.
TEST_P(LevelTest, GivesEveryUnit) {
    const LevelCase& c = GetParam();
    const auto outcome = calc::rf::Level(c.value, c.from, c.ohms);
    // A refusal ends the case here and prints its message, so no value of a refused outcome is
    // compared.
    ASSERT_TRUE(outcome.accepted()) << Refusal(outcome);
    for (std::size_t i = 0; i < calc::rf::kUnitCount; ++i) {
        // EXPECT rather than ASSERT, so one run lists all the units that are off, which shows
        // whether a single conversion or a whole group of them is wrong.
        EXPECT_EQ(Text(outcome.values[i]), c.expected[i])
            << "in " << calc::rf::UnitName(static_cast<Unit>(i));
    }
}

// Worked example: 0.5 W at 50 ohms is sqrt(0.5 * 50) = 5 Vrms, times sqrt(2) is 7.07107 Vpk, and
// twice that is 14.1421 Vpp; 10 lg 500 gives 26.9897 dBm. At 75 ohms the power columns stay and
// the voltages become sqrt(37.5) = 6.12372 Vrms and so on. From a voltage it is the other way
// round: 1 Vrms stays 1 Vrms, but is 0.02 W at 50 ohms and 0.0133333 W at 75.
const LevelCase kLevelCases[] = {
    {"0p5_W_50",
     "0.5",
     Unit::kW,
     "50",
     {"0.5", "500", "500000", "5e+008", "26.9897", "-3.0103", "133.979", "73.9794", "13.9794", "5",
      "7.07107", "14.1421"}},
    {"0p5_W_75",
     "0.5",
     Unit::kW,
     "75",
     {"0.5", "500", "500000", "5e+008", "26.9897", "-3.0103", "135.74", "75.7403", "15.7403",
      "6.12372", "8.66025", "17.3205"}},
    {"2_mW_50",
     "2",
     Unit::kmW,
     "50",
     {"0.002", "2", "2000", "2e+006", "3.0103", "-26.9897", "110", "50", "-10", "0.316228",
      "0.447214", "0.894427"}},
    {"2_mW_75",
     "2",
     Unit::kmW,
     "75",
     {"0.002", "2", "2000", "2e+006", "3.0103", "-26.9897", "111.761", "51.7609", "-8.23909",
      "0.387298", "0.547723", "1.09545"}},
    {"25_uW_50",
     "25",
     Unit::kuW,
     "50",
     {"2.5e-005", "0.025", "25", "25000", "-16.0206", "-46.0206", "90.9691", "30.9691", "-29.0309",
      "0.0353553", "0.05", "0.1"}},
    {"25_uW_75",
     "25",
     Unit::kuW,
     "75",
     {"2.5e-005", "0.025", "25", "25000", "-16.0206", "-46.0206", "92.73", "32.73", "-27.27",
      "0.0433013", "0.0612372", "0.122474"}},
    {"1_nW_50",
     "1",
     Unit::knW,
     "50",
     {"1e-009", "1e-006", "0.001", "1", "-60", "-90", "46.9897", "-13.0103", "-73.0103",
      "0.000223607", "0.000316228", "0.000632456"}},
    {"1_nW_75",
     "1",
     Unit::knW,
     "75",
     {"1e-009", "1e-006", "0.001", "1", "-60", "-90", "48.7506", "-11.2494", "-71.2494",
      "0.000273861", "0.000387298", "0.000774597"}},
    {"Minus3p5_dBm_50",
     "-3.5",
     Unit::kdBm,
     "50",
     {"0.000446684", "0.446684", "446.684", "446684", "-3.5", "-33.5", "103.49", "43.4897",
      "-16.5103", "0.149446", "0.211349", "0.422698"}},
    {"Minus3p5_dBm_75",
     "-3.5",
     Unit::kdBm,
     "75",
     {"0.000446684", "0.446684", "446.684", "446684", "-3.5", "-33.5", "105.251", "45.2506",
      "-14.7494", "0.183034", "0.258848", "0.517697"}},
    {"10_dBW_50",
     "10",
     Unit::kdBW,
     "50",
     {"10", "10000", "1e+007", "1e+010", "40", "10", "146.99", "86.9897", "26.9897", "22.3607",
      "31.6228", "63.2456"}},
    {"10_dBW_75",
     "10",
     Unit::kdBW,
     "75",
     {"10", "10000", "1e+007", "1e+010", "40", "10", "148.751", "88.7506", "28.7506", "27.3861",
      "38.7298", "77.4597"}},
    {"60_dBuV_50",
     "60",
     Unit::kdBuV,
     "50",
     {"2e-008", "2e-005", "0.02", "20", "-46.9897", "-76.9897", "60", "0", "-60", "0.001",
      "0.00141421", "0.00282843"}},
    {"60_dBuV_75",
     "60",
     Unit::kdBuV,
     "75",
     {"1.33333e-008", "1.33333e-005", "0.0133333", "13.3333", "-48.7506", "-78.7506", "60", "0",
      "-60", "0.001", "0.00141421", "0.00282843"}},
    {"0_dBmV_50",
     "0",
     Unit::kdBmV,
     "50",
     {"2e-008", "2e-005", "0.02", "20", "-46.9897", "-76.9897", "60", "0", "-60", "0.001",
      "0.00141421", "0.00282843"}},
    {"0_dBmV_75",
     "0",
     Unit::kdBmV,
     "75",
     {"1.33333e-008", "1.33333e-005", "0.0133333", "13.3333", "-48.7506", "-78.7506", "60", "0",
      "-60", "0.001", "0.00141421", "0.00282843"}},
    {"Minus20_dBV_50",
     "-20",
     Unit::kdBV,
     "50",
     {"0.0002", "0.2", "200", "200000", "-6.9897", "-36.9897", "100", "40", "-20", "0.1",
      "0.141421", "0.282843"}},
    {"Minus20_dBV_75",
     "-20",
     Unit::kdBV,
     "75",
     {"0.000133333", "0.133333", "133.333", "133333", "-8.75061", "-38.7506", "100", "40", "-20",
      "0.1", "0.141421", "0.282843"}},
    {"1_Vrms_50",
     "1",
     Unit::kVrms,
     "50",
     {"0.02", "20", "20000", "2e+007", "13.0103", "-16.9897", "120", "60", "0", "1", "1.41421",
      "2.82843"}},
    {"1_Vrms_75",
     "1",
     Unit::kVrms,
     "75",
     {"0.0133333", "13.3333", "13333.3", "1.33333e+007", "11.2494", "-18.7506", "120", "60", "0",
      "1", "1.41421", "2.82843"}},
    {"0p5_Vpk_50",
     "0.5",
     Unit::kVpk,
     "50",
     {"0.0025", "2.5", "2500", "2.5e+006", "3.9794", "-26.0206", "110.969", "50.9691", "-9.0309",
      "0.353553", "0.5", "1"}},
    {"0p5_Vpk_75",
     "0.5",
     Unit::kVpk,
     "75",
     {"0.00166667", "1.66667", "1666.67", "1.66667e+006", "2.21849", "-27.7815", "110.969",
      "50.9691", "-9.0309", "0.353553", "0.5", "1"}},
    {"3_Vpp_50",
     "3",
     Unit::kVpp,
     "50",
     {"0.0225", "22.5", "22500", "2.25e+007", "13.5218", "-16.4782", "120.512", "60.5115",
      "0.511525", "1.06066", "1.5", "3"}},
    {"3_Vpp_75",
     "3",
     Unit::kVpp,
     "75",
     {"0.015", "15", "15000", "1.5e+007", "11.7609", "-18.2391", "120.512", "60.5115", "0.511525",
      "1.06066", "1.5", "3"}},
    {"0_dBm_50",
     "0",
     Unit::kdBm,
     "50",
     {"0.001", "1", "1000", "1e+006", "0", "-30", "106.99", "46.9897", "-13.0103", "0.223607",
      "0.316228", "0.632456"}},
    {"0_dBm_75",
     "0",
     Unit::kdBm,
     "75",
     {"0.001", "1", "1000", "1e+006", "0", "-30", "108.751", "48.7506", "-11.2494", "0.273861",
      "0.387298", "0.774597"}},
    {"1_W_600",
     "1",
     Unit::kW,
     "600",
     {"1", "1000", "1e+006", "1e+009", "30", "0", "147.782", "87.7815", "27.7815", "24.4949",
      "34.641", "69.282"}},
    {"13_dBm_1eMinus6",
     "13",
     Unit::kdBm,
     "1e-6",
     {"0.0199526", "19.9526", "19952.6", "1.99526e+007", "13", "-17", "43", "-17", "-77",
      "0.000141254", "0.000199763", "0.000399526"}},
    {"1eMinus300_W_1e299",
     "1e-300",
     Unit::kW,
     "1e299",
     {"1e-300", "1e-297", "1e-294", "1e-291", "-2970", "-3000", "110", "50", "-10", "0.316228",
      "0.447214", "0.894427"}},
    {"1000_dBm_50",
     "1000",
     Unit::kdBm,
     "50",
     {"1e+097", "1e+100", "1e+103", "1e+106", "1000", "970", "1106.99", "1046.99", "986.99",
      "2.23607e+049", "3.16228e+049", "6.32456e+049"}},
    {"Minus1000_dBm_50",
     "-1000",
     Unit::kdBm,
     "50",
     {"1e-103", "1e-100", "1e-097", "1e-094", "-1000", "-1030", "-893.01", "-953.01", "-1013.01",
      "2.23607e-051", "3.16228e-051", "6.32456e-051"}},
    {"1e150_Vpp_1eMinus6",
     "1e150",
     Unit::kVpp,
     "1e-6",
     {"1.25e+305", "1.25e+308", "1.#INF", "1.#INF", "3080.97", "3050.97", "3110.97", "3050.97",
      "2990.97", "3.53553e+149", "5e+149", "1e+150"}},
    {"3000_dBuV_1e200",
     "3000",
     Unit::kdBuV,
     "1e200",
     {"1e+088", "1e+091", "1e+094", "1e+097", "910", "880", "3000", "2940", "2880", "1e+144",
      "1.41421e+144", "2.82843e+144"}},
    {"1eMinus200_Vrms_1eMinus300",
     "1e-200",
     Unit::kVrms,
     "1e-300",
     {"1e-100", "1e-097", "1e-094", "1e-091", "-970", "-1000", "-3880", "-3940", "-4000", "1e-200",
      "1.41421e-200", "2.82843e-200"}},
    // Powers below 2^-1022 are zero, as a field reads them; the voltages are in range.
    {"Minus3200_dBm_50",
     "-3200",
     Unit::kdBm,
     "50",
     {"0", "0", "0", "0", "-3200", "-3230", "-3093.01", "-3153.01", "-3213.01", "2.23607e-161",
      "3.16228e-161", "6.32456e-161"}},
    // Close to a unit's reference the level keeps its own digits, not the rounding of 10 lg p.
    {"NearOneWatt_mW_50",
     "1000.000000087",
     Unit::kmW,
     "50",
     {"1", "1000", "1e+006", "1e+009", "30", "3.77836e-010", "136.99", "76.9897", "16.9897",
      "7.07107", "10", "20"}},
    {"NearOneWatt_nW_50",
     "1000006543.012667",
     Unit::knW,
     "50",
     {"1.00001", "1000.01", "1.00001e+006", "1.00001e+009", "30", "2.84159e-005", "136.99",
      "76.9897", "16.9897", "7.07109", "10", "20.0001"}},
};
// The prefix gives the cases names such as Rf/LevelTest.GivesEveryUnit/..., which a test filter
// can select. A TEST_P runs no case at all without an instantiation like this one.
INSTANTIATE_TEST_SUITE_P(Rf, LevelTest, testing::ValuesIn(kLevelCases), CaseName());

// A value in its own unit comes back exactly, whatever the unit and the impedance.
TEST(LevelIdentity, AValueComesBackInItsOwnUnitUnchanged) {
    // The fixed seed makes a failure repeatable. The engine's numbers are set by the C++ standard,
    // but those of the distribution are not, so another standard library may test other values.
    std::mt19937_64 rng(0x1e7e1u);
    std::uniform_real_distribution<double> decade(-30.0, 30.0);
    for (int i = 0; i < 2000; ++i) {
        // A power of ten with a random exponent spreads the values evenly over sixty decades and
        // keeps them above zero, which the power and voltage units require.
        const double value = std::pow(10.0, decade(rng));
        // Dividing the exponent by 5 narrows it to -6 to 6, so the impedance runs from 1e-6 to 1e6
        // ohms.
        const double ohms = std::pow(10.0, decade(rng) / 5);
        // The same number is tried in every unit in turn. Taken as dBm, 1e30 puts the powers far
        // beyond a double, but only the slot of the input's own unit is checked.
        for (std::size_t u = 0; u < calc::rf::kUnitCount; ++u) {
            const auto levels = calc::rf::Levels(value, static_cast<Unit>(u), ohms);
            // The bit patterns are compared because the six digits of a text would hide a small
            // error. A value sent through a logarithm and back often differs in its last bits, so
            // this holds only if the input's own slot is not recomputed that way.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(levels[u]), std::bit_cast<std::uint64_t>(value))
                << calc::rf::UnitName(static_cast<Unit>(u)) << " " << value << " at " << ohms;
        }
    }
}

// Pins the enumerators, their order and their names together: each name must be found again as the
// unit that writes it, so the texts a user reads can also be typed back.
TEST(LevelUnits, NamesAndMicroSigns) {
    // Listed in the order of the Unit enumerators, because the loop turns the index into the unit.
    // These are ASCII names: the unit is written with a plain u even though a micro sign is
    // accepted on input.
    const char* names[] = {"W",    "mW",   "uW",  "nW",   "dBm", "dBW",
                           "dBuV", "dBmV", "dBV", "Vrms", "Vpk", "Vpp"};
    for (std::size_t i = 0; i < calc::rf::kUnitCount; ++i) {
        EXPECT_EQ(calc::rf::UnitName(static_cast<Unit>(i)), names[i]);
        EXPECT_EQ(calc::rf::FindUnit(names[i]), static_cast<Unit>(i)) << names[i];
    }
    EXPECT_EQ(calc::rf::FindUnit("µW"), Unit::kuW);       // the micro sign
    // The two characters look alike but are different code points, U+00B5 and U+03BC, with
    // different bytes in UTF-8. The escape makes it plain which one is meant here.
    EXPECT_EQ(calc::rf::FindUnit("\u03bcW"), Unit::kuW);  // the Greek letter
    EXPECT_EQ(calc::rf::FindUnit("dBµV"), Unit::kdBuV);
    // Near misses that must find nothing. Case matters, as MW and mW differ by a factor of a
    // billion; a trailing blank is not trimmed; a micro sign stands for one u and is no unit
    // alone. The last entry is longer than any unit name and holds several micro signs, for a
    // lookup that replaces them.
    for (const char* other : {"", "w", "MW", "dbm", "dBm ", "uuW", "µ", "Vrms2", "dBµVdBµVdBµV"}) {
        EXPECT_EQ(calc::rf::FindUnit(other), std::nullopt) << other;
    }
}

// ---------------------------------------------------------------------------------------------
// A mismatch: each measure from each, at a perfect match, near it, and near a total reflection

struct MismatchCase {
    const char* name;
    // The measure that value is given in. The expected texts include this same measure, so each
    // row also checks that the input comes back.
    Mismatch from;
    const char* value;
    // In the order of the Mismatch enumerators, since the test casts the index. The array is sized
    // by kMismatchCount, so a further measure needs a further text in each row.
    const char* expected[calc::rf::kMismatchCount];  // vswr rl gamma ml
};

class MismatchTest : public testing::TestWithParam<MismatchCase> {};

// An infinite result is accepted here: a perfect match reflects nothing, so its return loss is
// written 1.#INF while the other three measures are ordinary numbers.
TEST_P(MismatchTest, GivesAllFour) {
    const MismatchCase& c = GetParam();
    const auto outcome = calc::rf::MatchOf(c.from, c.value);
    ASSERT_TRUE(outcome.accepted()) << Refusal(outcome);
    for (std::size_t i = 0; i < calc::rf::kMismatchCount; ++i) {
        EXPECT_EQ(Text(outcome.values[i]), c.expected[i])
            << calc::rf::MismatchName(static_cast<Mismatch>(i));
    }
}

// Worked example: a VSWR of 2 gives gamma = (2 - 1) / (2 + 1) = 0.333333, a return loss of -20
// lg(1/3) = 9.54243 dB and a mismatch loss of -10 lg(1 - 1/9) = 0.511525 dB. The end rows fail if
// a result goes through a rounded gamma: at 500 dB mismatch loss 1 - gamma^2 is 1e-50, so gamma is
// 1 in a double, yet the VSWR must be about 4 / 1e-50 = 4e+050.
const MismatchCase kMismatchCases[] = {
    {"vswr_1", Mismatch::kVswr, "1", {"1", "1.#INF", "0", "0"}},
    {"vswr_1p0000001", Mismatch::kVswr, "1.0000001", {"1", "146.021", "5e-008", "1.08574e-014"}},
    {"vswr_1p5", Mismatch::kVswr, "1.5", {"1.5", "13.9794", "0.2", "0.177288"}},
    {"vswr_2", Mismatch::kVswr, "2", {"2", "9.54243", "0.333333", "0.511525"}},
    {"vswr_1e6", Mismatch::kVswr, "1e6", {"1e+006", "1.73718e-005", "0.999998", "53.9794"}},
    {"vswr_1e300", Mismatch::kVswr, "1e300", {"1e+300", "1.73718e-299", "1", "2993.98"}},
    {"rl_0p001", Mismatch::kReturnLoss, "0.001", {"17371.8", "0.001", "0.999885", "36.3783"}},
    {"rl_9p54242509439325",
     Mismatch::kReturnLoss,
     "9.54242509439325",
     {"2", "9.54243", "0.333333", "0.511525"}},
    {"rl_20", Mismatch::kReturnLoss, "20", {"1.22222", "20", "0.1", "0.0436481"}},
    {"rl_300", Mismatch::kReturnLoss, "300", {"1", "300", "1e-015", "4.34294e-030"}},
    {"gamma_0", Mismatch::kReflection, "0", {"1", "1.#INF", "0", "0"}},
    {"gamma_1eMinus9", Mismatch::kReflection, "1e-9", {"1", "180", "1e-009", "4.34294e-018"}},
    {"gamma_0p2", Mismatch::kReflection, "0.2", {"1.5", "13.9794", "0.2", "0.177288"}},
    {"gamma_0p5", Mismatch::kReflection, "0.5", {"3", "6.0206", "0.5", "1.24939"}},
    {"gamma_0p999999",
     Mismatch::kReflection,
     "0.999999",
     {"2e+006", "8.68589e-006", "0.999999", "56.9897"}},
    {"ml_0", Mismatch::kMismatchLoss, "0", {"1", "1.#INF", "0", "0"}},
    {"ml_1eMinus12", Mismatch::kMismatchLoss, "1e-12", {"1", "126.378", "4.79853e-007", "1e-012"}},
    {"ml_0p511525224473813",
     Mismatch::kMismatchLoss,
     "0.511525224473813",
     {"2", "9.54243", "0.333333", "0.511525"}},
    {"ml_3", Mismatch::kMismatchLoss, "3", {"5.8089", "3.02062", "0.706267", "3"}},
    {"ml_500", Mismatch::kMismatchLoss, "500", {"4e+050", "4.34294e-050", "1", "500"}},
};
INSTANTIATE_TEST_SUITE_P(Rf, MismatchTest, testing::ValuesIn(kMismatchCases), CaseName());

// Checks the words in both directions, name from measure and measure from name, so that neither
// lookup can change without the other.
TEST(MismatchNames, AreTheOutputWords) {
    const char* names[] = {"vswr", "rl", "gamma", "ml"};
    for (std::size_t i = 0; i < calc::rf::kMismatchCount; ++i) {
        EXPECT_EQ(calc::rf::MismatchName(static_cast<Mismatch>(i)), names[i]);
        EXPECT_EQ(calc::rf::FindMismatch(names[i]), static_cast<Mismatch>(i));
    }
    // The lookup takes neither another case nor a shortened word.
    EXPECT_EQ(calc::rf::FindMismatch("VSWR"), std::nullopt);
    EXPECT_EQ(calc::rf::FindMismatch("g"), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// The sum of powers, from -1000 to +1000 dBm

struct SumCase {
    const char* name;
    // The views refer to string literals, which live as long as the program. A row made from a
    // temporary std::string would leave them dangling by the time the test runs.
    std::vector<std::string_view> powers;
    const char* expected;
};

class SumTest : public testing::TestWithParam<SumCase> {};

// The sum has a single result, the total in dBm, at index 0.
TEST_P(SumTest, GivesTheTotal) {
    const SumCase& c = GetParam();
    const auto outcome = calc::rf::SumOf(c.powers);
    ASSERT_TRUE(outcome.accepted()) << Refusal(outcome);
    EXPECT_EQ(Text(outcome.values[0]), c.expected);
}

const SumCase kSumCases[] = {
    {"0_0", {"0", "0"}, "3.0103"},
    {"Minus3_Minus3_Minus3_Minus3", {"-3", "-3", "-3", "-3"}, "3.0206"},
    {"10_20_30", {"10", "20", "30"}, "30.4532"},
    {"Minus50", {"-50"}, "-50"},
    {"0_Minus200", {"0", "-200"}, "4.34294e-020"},
    {"1000_1000_1000", {"1000", "1000", "1000"}, "1004.77"},
    {"Minus1000_Minus1000", {"-1000", "-1000"}, "-996.99"},
    {"1000_Minus1000", {"1000", "-1000"}, "1000"},
    {"Minus30p5_Minus31p25_Minus40_Minus29p75", {"-30.5", "-31.25", "-40", "-29.75"}, "-25.5278"},
    // 1 mW in all, which the arithmetic leaves a few bits off 0
    {"TenTimesMinus10", std::vector<std::string_view>(10, "-10"), "0"},
    {"HundredTimesMinus20", std::vector<std::string_view>(100, "-20"), "0"},
    {"TenThousandTimesMinus40", std::vector<std::string_view>(10000, "-40"), "0"},
    {"TwoTimesMinus3p0103", {"-3.0103", "-3.0103"}, "-4.33602e-008"},
};
INSTANTIATE_TEST_SUITE_P(Rf, SumTest, testing::ValuesIn(kSumCases), CaseName());

// The order the powers come in changes nothing a text shows.
TEST(PowerSumOrder, AnyOrderGivesTheSameText) {
    // Powers from 1e-100 to 1e100 mW in one sum. Only 1000 and 999.5 dBm, half a decibel apart,
    // can be seen in the total; the others test that adding a small power before or after a huge
    // one makes no difference.
    const double powers[] = {-30.5, 1000, -31.25, -1000, 999.5, -40, 0, -29.75};
    std::vector<double> order(std::begin(powers), std::end(powers));
    std::mt19937 rng(7);
    std::string first;
    for (int i = 0; i < 50; ++i) {
        std::shuffle(order.begin(), order.end(), rng);
        // A new sum for each order, so that nothing carries over from the round before.
        calc::rf::PowerSum sum;
        for (const double p : order) {
            sum.Add(p);
        }
        const std::string text = Text(sum.Total());
        // In the first round there is no text to compare with. After that each order is held
        // against the one before it, and the check after the loop ties the last text to the right
        // value, so agreement on a wrong total fails too.
        EXPECT_TRUE(first.empty() || text == first) << text << " against " << first;
        first = text;
    }
    EXPECT_EQ(first, "1002.77");  // 1000 + 10 lg(1 + 10^-0.05)
}

// Nine times 0.1 mW and ten times 0.01 mW are 1 mW, 0 dBm, in whichever order they come.
TEST(PowerSumOrder, OneMilliwattInAnyOrderIsZero) {
    // Neither 0.1 nor 0.01 is exact in binary, so the rounding error of the sum depends on the
    // order. At 0 dBm that error would show: a total of 1 + 2.2e-16 mW is about 9.6e-016 dBm, and
    // a text of six significant digits writes it out in full rather than as 0.
    std::vector<double> order(9, -10.0);
    order.insert(order.end(), 10, -20.0);
    std::mt19937 rng(11);
    for (int i = 0; i < 200; ++i) {
        std::shuffle(order.begin(), order.end(), rng);
        calc::rf::PowerSum sum;
        for (const double p : order) {
            sum.Add(p);
        }
        // ASSERT stops at the first order that fails; its index says how many rounds of shuffling
        // from the fixed seed lead to it.
        ASSERT_EQ(Text(sum.Total()), "0") << "order " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Spot phase noise by the RBW method

struct PhaseNoiseCase {
    const char* name;
    const char* carrier;
    const char* noise;
    // Read as a frequency, so prefixes such as k, M and G are taken. It must be above zero,
    // because its logarithm is used.
    const char* rbw;
    // Added to the result with its own sign: 2 makes the noise 2 dB higher, -0.5 makes it half a
    // decibel lower.
    const char* correction;
    const char* expected;
};

class PhaseNoiseRbwTest : public testing::TestWithParam<PhaseNoiseCase> {};

// The one result is the noise relative to the carrier, scaled down to a bandwidth of 1 Hz.
TEST_P(PhaseNoiseRbwTest, GivesDbcPerHertz) {
    const PhaseNoiseCase& c = GetParam();
    const auto outcome = calc::rf::PhaseNoiseRbwOf(c.carrier, c.noise, c.rbw, c.correction);
    ASSERT_TRUE(outcome.accepted()) << Refusal(outcome);
    EXPECT_EQ(Text(outcome.values[0]), c.expected);
}

// Worked example: -70 - (-10) is -60 dBc in 10 kHz; less 10 lg 10000 = 40 and plus the correction
// of 2 it is -98. The last rows rule out adding the terms one by one: 1.5e308 - (-1.5e308)
// overflows before the correction brings it back into range, and next to 1e16 doubles are 2 apart,
// so the 4.77121 of 10 lg 3 would lose its digits.
const PhaseNoiseCase kPhaseNoiseCases[] = {
    {"Minus10_Minus70_10k_2", "-10", "-70", "10k", "2", "-98"},
    {"0_Minus100_1M_Minus0p5", "0", "-100", "1M", "-0.5", "-160.5"},
    {"Minus20p5_Minus95p25_300_2", "-20.5", "-95.25", "300", "2", "-97.5212"},
    {"5_Minus80_2p4G_0", "5", "-80", "2.4G", "0", "-178.802"},
    {"Minus10_Minus70_1_2", "-10", "-70", "1", "2", "-58"},
    // Beyond the range on the way, in it at the end; and beyond it at the end.
    {"InRangeAfterAStepBeyondIt", "-1.5e308", "1.5e308", "1", "-1.5e308", "1.5e+308"},
    {"BeyondTheRange", "-1e308", "1e308", "1", "0", "1.#INF"},
    // A noise level and a correction that cancel leave the rest its digits.
    {"LargeTermsThatCancel", "0", "1e16", "3", "-1e16", "-4.77121"},
    {"LargeCarrierAndCorrectionThatCancel", "1e12", "5.5", "3", "1e12", "0.728787"},
};
INSTANTIATE_TEST_SUITE_P(Rf, PhaseNoiseRbwTest, testing::ValuesIn(kPhaseNoiseCases), CaseName());

// The defaults are texts, like typed input, so they are read as numbers before they are compared.
// Many expected values in use would shift if one of them changed, which is why they are pinned
// here.
TEST(Defaults, CorrectionIsTwoDecibelsAndImpedanceFiftyOhms) {
    EXPECT_EQ(numtext::ReadNumber(calc::rf::kDefaultCorrection), 2.0);
    EXPECT_EQ(numtext::ReadNumber(calc::rf::kDefaultImpedance), 50.0);
}

// ---------------------------------------------------------------------------------------------
// Integrated phase noise and jitter

struct JitterCase {
    const char* name;
    const char* carrier;
    // Offsets with their levels, in strictly increasing order of offset. Between two points the
    // level is a straight line in dB over the logarithm of the offset, that is, a power law: -100
    // at 1k and -120 at 10k is a fall with the square of the offset.
    std::vector<PointText> table;
    // No value means the table's own end: the first offset here, the last one for the upper limit.
    // An empty text is something else, namely an unreadable number, and is refused.
    std::optional<std::string_view> from;
    std::optional<std::string_view> to;
    // In the order of the Jitter enumerators: the integrated noise in dBc, the phase deviation in
    // radians and in degrees, and the jitter in seconds.
    const char* expected[calc::rf::kJitterCount];  // dbc rad deg s
};

class JitterTest : public testing::TestWithParam<JitterCase> {};

// The usual integral of a power law divides by the slope plus one, which is zero at a slope of -1,
// where the result is a logarithm instead: 1e-10 * 1000 * ln 10 = 2.30259e-7, or -66.3778 dBc. The
// rows a hair to either side, 1e-7 and 1e-11 away in slope, must give the same texts, which a
// plain division by nearly zero would spoil.
TEST_P(JitterTest, IntegratesThePowerLaws) {
    const JitterCase& c = GetParam();
    const auto outcome = calc::rf::JitterOf(c.carrier, c.table, c.from, c.to);
    ASSERT_TRUE(outcome.accepted()) << Refusal(outcome);
    // Each result has to stand by itself. With a carrier of 1e300 Hz the phase is beyond a double
    // and shows 1.#INF, yet the jitter is 2.13529e+011 s, so it can't be had by dividing the
    // radians already computed.
    for (std::size_t i = 0; i < calc::rf::kJitterCount; ++i) {
        EXPECT_EQ(Text(outcome.values[i]), c.expected[i])
            << calc::rf::JitterName(static_cast<calc::rf::Jitter>(i));
    }
}

// Worked example, the first row: 1e-10 falling with the square of the offset from 1k to 10k
// integrates to 1e-10 * 1e6 * (1/1000 - 1/10000) = 9e-8, or -70.4576 dBc. Both sidebands count, so
// the phase is sqrt(2 * 9e-8) = 0.000424264 rad, which is 0.0243085 degrees, and divided by 2 pi *
// 1e9 it is 6.75237e-014 s.
const JitterCase kJitterCases[] = {
    {"SlopeMinus2",
     "1G",
     {{"1k", "-100"}, {"10k", "-120"}},
     std::nullopt,
     std::nullopt,
     {"-70.4576", "0.000424264", "0.0243085", "6.75237e-014"}},
    {"SlopeMinus1",
     "1G",
     {{"1k", "-100"}, {"10k", "-110"}},
     std::nullopt,
     std::nullopt,
     {"-66.3778", "0.000678614", "0.0388817", "1.08005e-013"}},
    {"SlopeMinus1Less1e7",
     "1G",
     {{"1k", "-100"}, {"10k", "-110.000001"}},
     std::nullopt,
     std::nullopt,
     {"-66.3778", "0.000678614", "0.0388817", "1.08005e-013"}},
    {"SlopeMinus1More1e11",
     "1G",
     {{"1k", "-100"}, {"10k", "-109.9999999999"}},
     std::nullopt,
     std::nullopt,
     {"-66.3778", "0.000678614", "0.0388817", "1.08005e-013"}},
    {"Flat",
     "100M",
     {{"100", "-90"}, {"1M", "-90"}},
     std::nullopt,
     std::nullopt,
     {"-30.0004", "0.0447191", "2.56222", "7.11727e-011"}},
    {"FourPoints",
     "2.4G",
     {{"1k", "-80"}, {"10k", "-100"}, {"100k", "-120"}, {"1M", "-130"}},
     std::nullopt,
     std::nullopt,
     {"-49.9438", "0.00450117", "0.257898", "2.98493e-013"}},
    {"RangeInsideSegments",
     "2.4G",
     {{"1k", "-80"}, {"10k", "-100"}, {"100k", "-120"}, {"1M", "-130"}},
     "5k",
     "500k",
     {"-56.8593", "0.00203024", "0.116324", "1.34635e-013"}},
    {"RangeOnTablePoints",
     "2.4G",
     {{"1k", "-80"}, {"10k", "-100"}, {"100k", "-120"}, {"1M", "-130"}},
     "10k",
     "100k",
     {"-60.4576", "0.00134164", "0.0768704", "8.89703e-014"}},
    {"RangeInOneSegment",
     "2.4G",
     {{"1k", "-80"}, {"10k", "-100"}, {"100k", "-120"}, {"1M", "-130"}},
     "20k",
     "30k",
     {"-67.7815", "0.00057735", "0.0330797", "3.82867e-014"}},
    {"FromInsideASlopeMinus1Segment",
     "2.4G",
     {{"1k", "-80"}, {"10k", "-100"}, {"100k", "-120"}, {"1M", "-130"}},
     "200k",
     std::nullopt,
     {"-67.9333", "0.000567351", "0.0325068", "3.76237e-014"}},
    {"SixPoints",
     "10M",
     {{"10", "-60"},
      {"100", "-90"},
      {"1k", "-120"},
      {"10k", "-140"},
      {"100k", "-150"},
      {"1M", "-150"}},
     std::nullopt,
     std::nullopt,
     {"-53.009", "0.00316276", "0.181213", "5.03369e-011"}},
    {"LevelsFarAboveZero",
     "1G",
     {{"1k", "500"}, {"10k", "480"}},
     std::nullopt,
     std::nullopt,
     {"529.542", "4.24264e+026", "2.43085e+028", "6.75237e+016"}},
    {"LevelsFarBelowZero",
     "1G",
     {{"1k", "-5000"}, {"10k", "-5020"}},
     std::nullopt,
     std::nullopt,
     {"-4970.46", "4.24264e-249", "2.43085e-247", "6.75237e-259"}},
    {"OffsetsOnePpmApart",
     "1G",
     {{"1k", "-100"}, {"1.000001k", "-100.5"}},
     std::nullopt,
     std::nullopt,
     {"-130.248", "4.34645e-007", "2.49033e-005", "6.91759e-017"}},
    // A segment 160 dB down, then up again: the far point's weight must not inherit the notch's
    // rounding.
    {"RisingAgainAfterADeepNotch",
     "1G",
     {{"1k", "-30"}, {"2k", "-190"}, {"1M", "-100"}},
     std::nullopt,
     std::nullopt,
     {"-17.1674", "0.19595", "11.2271", "3.11864e-011"}},
    // A phase beyond the double range, or below it, at a carrier of extreme size: the jitter is
    // in the range all the same.
    {"APhaseBeyondTheRangeAtAHugeCarrier",
     "1e300",
     {{"1k", "6200"}, {"10k", "6200"}},
     std::nullopt,
     std::nullopt,
     {"6239.54", "1.#INF", "1.#INF", "2.13529e+011"}},
    {"APhaseBelowTheRangeAtATinyCarrier",
     "2.3e-308",
     {{"1k", "-7000"}, {"10k", "-7000"}},
     std::nullopt,
     std::nullopt,
     {"-6960.46", "0", "0", "9.28386e-042"}},
    // Levels, or offsets, so far apart that their difference, or ratio, leaves the double range.
    {"LevelsFurtherApartThanTheRange",
     "1G",
     {{"1k", "1e308"}, {"10k", "-1e308"}},
     std::nullopt,
     std::nullopt,
     {"1e+308", "1.#INF", "1.#INF", "1.#INF"}},
    {"AnEndBetweenLevelsFurtherApartThanTheRange",
     "1G",
     {{"1k", "-1e308"}, {"10k", "1e308"}},
     std::nullopt,
     "1.0001k",
     {"-9.99913e+307", "0", "0", "0"}},
    {"OffsetsFurtherApartThanTheRange",
     "1G",
     {{"1e-300", "-100"}, {"1e300", "-100"}},
     std::nullopt,
     std::nullopt,
     {"2900", "1.41421e+145", "8.10285e+146", "2.25079e+135"}},
    // A level of sixteen digits beside a plain one: the plain one's weight keeps its digits.
    {"ALevelOfSixteenDigits",
     "100M",
     {{"1k", "-1e15"}, {"10k", "-100"}},
     std::nullopt,
     std::nullopt,
     {"-200", "1.41421e-010", "8.10285e-009", "2.25079e-019"}},
};
INSTANTIATE_TEST_SUITE_P(Rf, JitterTest, testing::ValuesIn(kJitterCases), CaseName());

// ---------------------------------------------------------------------------------------------
// Refusals: each names its field and its rule

struct RefusalCase {
    const char* name;
    // A plain function pointer, so a row's lambda can't capture anything and keeps its input
    // inside its body. That input is gone when the lambda returns, while the refusal is explained
    // afterwards, so a refusal must not refer to the texts or tables it was made from.
    std::optional<calc::rf::Refusal> (*run)();
    // Position of the refused input among the tool's arguments, from 0: for the jitter the carrier
    // is 0, the whole table 1, the start 2 and the end 3. Which point of the table it was appears
    // in the message only.
    std::size_t field;
    // The whole message as the user sees it, compared byte for byte, including the full-width
    // colon and full stop.
    const char* message;
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheFieldAndTheRule) {
    const RefusalCase& c = GetParam();
    const std::optional<calc::rf::Refusal> refusal = c.run();
    // ASSERT, because the lines below dereference the refusal; an input that is wrongly accepted
    // ends the case here.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->field, c.field);
    EXPECT_EQ(calc::rf::Explain(*refusal).view(), c.message);
}

using calc::rf::JitterOf;
using calc::rf::Level;
using calc::rf::MatchOf;
using calc::rf::PhaseNoiseRbwOf;
using calc::rf::SumOf;
// Stands for a limit that is left out, and converts to the optional type of either limit, whether
// the call takes texts or numbers.
constexpr auto kAll = std::nullopt;

// Three points, one per line of a table.
const PointText kTable[] = {{"1k", "-100"}, {"10k", "-120"}, {"100k", "-130"}};

// Where several inputs are wrong the first one is named, as the row with x for both value and
// impedance shows. The noise level -7O ends in the letter O, not in a zero. When only one
// integration limit is given and it leaves no range, the message names the table's first or last
// offset, since the user gave no other limit to compare with.
const RefusalCase kRefusalCases[] = {
    {"Level_Unreadable", [] { return Level("abc", Unit::kdBm, "50").refusal; }, 0,
     "数值：请键入一个数。"},
    {"Level_BeyondTheDoubleRange", [] { return Level("1e400", Unit::kdBm, "50").refusal; }, 0,
     "数值：超出了可计算的范围。"},
    // Too small to hold, on either side of zero and below the normal doubles: out of range too,
    // not "no number"; zero written as such, and a text that is no number, stay what they were.
    {"Level_BelowTheDoubleRange", [] { return Level("1e-400", Unit::kmW, "50").refusal; }, 0,
     "数值：超出了可计算的范围。"},
    {"Level_BelowTheNormalDoubles", [] { return Level(" -1e-320 ", Unit::kdBm, "50").refusal; }, 0,
     "数值：超出了可计算的范围。"},
    {"Level_ZeroWrittenAsSuchInAnExponent",
     [] { return Level(".0e-400", Unit::kmW, "50").refusal; }, 0, "数值：请键入一个数。"},
    {"Level_TinyThenText", [] { return Level("1e-400x", Unit::kmW, "50").refusal; }, 0,
     "数值：请键入一个数。"},
    {"Level_ZeroPower", [] { return Level("0", Unit::kmW, "50").refusal; }, 0,
     "数值：功率必须大于0。"},
    {"Level_NegativePower", [] { return Level("-1", Unit::kW, "50").refusal; }, 0,
     "数值：功率必须大于0。"},
    {"Level_ZeroVoltage", [] { return Level("0", Unit::kVpp, "50").refusal; }, 0,
     "数值：电压必须大于0。"},
    {"Level_NegativeVoltage", [] { return Level("-2", Unit::kVrms, "50").refusal; }, 0,
     "数值：电压必须大于0。"},
    {"Level_ZeroImpedance", [] { return Level("0", Unit::kdBm, "0").refusal; }, 1,
     "阻抗：必须大于0。"},
    {"Level_NegativeImpedance", [] { return Level("1", Unit::kW, "-50").refusal; }, 1,
     "阻抗：必须大于0。"},
    {"Level_EmptyImpedance", [] { return Level("1", Unit::kW, "").refusal; }, 1,
     "阻抗：请键入一个数。"},
    {"Level_InfiniteImpedance", [] { return Level("1", Unit::kW, "1e999").refusal; }, 1,
     "阻抗：超出了可计算的范围。"},
    {"Level_ValueBeforeImpedance", [] { return Level("x", Unit::kW, "x").refusal; }, 0,
     "数值：请键入一个数。"},
    {"Vswr_BelowOne", [] { return MatchOf(Mismatch::kVswr, "0.999").refusal; }, 0,
     "驻波比：不能小于1。"},
    {"Vswr_Unreadable", [] { return MatchOf(Mismatch::kVswr, "1:1").refusal; }, 0,
     "驻波比：请键入一个数。"},
    {"Vswr_Infinite", [] { return MatchOf(Mismatch::kVswr, "1e309").refusal; }, 0,
     "驻波比：超出了可计算的范围。"},
    {"ReturnLoss_Zero", [] { return MatchOf(Mismatch::kReturnLoss, "0").refusal; }, 0,
     "回波损耗：必须大于0。"},
    {"ReturnLoss_Negative", [] { return MatchOf(Mismatch::kReturnLoss, "-3").refusal; }, 0,
     "回波损耗：必须大于0。"},
    {"Reflection_One", [] { return MatchOf(Mismatch::kReflection, "1").refusal; }, 0,
     "反射系数：必须不小于0且小于1。"},
    {"Reflection_Negative", [] { return MatchOf(Mismatch::kReflection, "-0.1").refusal; }, 0,
     "反射系数：必须不小于0且小于1。"},
    {"MismatchLoss_Negative", [] { return MatchOf(Mismatch::kMismatchLoss, "-0.5").refusal; }, 0,
     "失配损耗：不能小于0。"},
    {"Sum_Nothing", [] { return SumOf({}).refusal; }, 0, "功率：至少需要一个功率。"},
    {"Sum_ThirdUnreadable",
     [] {
         // A unit after the number makes the text unreadable, as the powers are always in dBm. The
         // message counts the powers from 1, while the field index stays 0 for the list as a
         // whole.
         const std::string_view powers[] = {"1", "2", "3 dBm"};
         return SumOf(powers).refusal;
     },
     0, "功率（第3个）：请键入一个数。"},
    {"Sum_Infinite",
     [] {
         // The position is named even when the list holds a single power.
         const std::string_view powers[] = {"-1e400"};
         return SumOf(powers).refusal;
     },
     0, "功率（第1个）：超出了可计算的范围。"},
    {"PnRbw_ZeroRbw", [] { return PhaseNoiseRbwOf("-10", "-70", "0", "2").refusal; }, 2,
     "RBW：必须大于0。"},
    {"PnRbw_NegativeRbw", [] { return PhaseNoiseRbwOf("-10", "-70", "-1k", "2").refusal; }, 2,
     "RBW：必须大于0。"},
    {"PnRbw_RbwWithASpace", [] { return PhaseNoiseRbwOf("-10", "-70", "10 k", "2").refusal; }, 2,
     "RBW：请键入一个数。"},
    {"PnRbw_Carrier", [] { return PhaseNoiseRbwOf("", "-70", "10k", "2").refusal; }, 0,
     "载波电平：请键入一个数。"},
    {"PnRbw_Noise", [] { return PhaseNoiseRbwOf("-10", "-7O", "10k", "2").refusal; }, 1,
     "噪声电平：请键入一个数。"},
    {"PnRbw_Correction", [] { return PhaseNoiseRbwOf("-10", "-70", "10k", "2dB").refusal; }, 3,
     "检波修正：请键入一个数。"},
    {"Jitter_ZeroCarrier", [] { return JitterOf("0", kTable, kAll, kAll).refusal; }, 0,
     "载波频率：必须大于0。"},
    {"Jitter_NegativeCarrier", [] { return JitterOf("-1G", kTable, kAll, kAll).refusal; }, 0,
     "载波频率：必须大于0。"},
    {"Jitter_NoPoints", [] { return JitterOf("1G", {}, kAll, kAll).refusal; }, 1,
     "相位噪声表：至少需要两个点。"},
    {"Jitter_OnePoint", [] { return JitterOf("1G", std::span(kTable, 1), kAll, kAll).refusal; }, 1,
     "相位噪声表：至少需要两个点。"},
    {"Jitter_OffsetsNotIncreasing",
     [] {
         // Equal offsets are refused just as falling ones are, because a segment without width has
         // no slope. The later point of the pair is the one named, here the third.
         const PointText table[] = {{"1k", "-100"}, {"10k", "-120"}, {"10k", "-130"}};
         return JitterOf("1G", table, kAll, kAll).refusal;
     },
     1, "偏移频率（第3个）：必须高于上一个偏移频率。"},
    {"Jitter_OffsetsDecreasing",
     [] {
         // The first point is never out of order by itself, so the second one is blamed although
         // the first may be the mistyped one.
         const PointText table[] = {{"10k", "-100"}, {"1k", "-120"}};
         return JitterOf("1G", table, kAll, kAll).refusal;
     },
     1, "偏移频率（第2个）：必须高于上一个偏移频率。"},
    {"Jitter_ZeroOffset",
     [] {
         // The first offset has no predecessor to be compared with, so it is held to the rule for
         // frequencies; zero has no place on a logarithmic axis.
         const PointText table[] = {{"0", "-100"}, {"1k", "-120"}};
         return JitterOf("1G", table, kAll, kAll).refusal;
     },
     1, "偏移频率（第1个）：必须大于0。"},
    {"Jitter_UnreadableLevel",
     [] {
         // Offset and level share the table's field index, 1, and are told apart by the name that
         // opens the message.
         const PointText table[] = {{"1k", "-100"}, {"10k", "-120dBc"}};
         return JitterOf("1G", table, kAll, kAll).refusal;
     },
     1, "相位噪声（第2个）：请键入一个数。"},
    {"Jitter_FromBelowTheTable", [] { return JitterOf("1G", kTable, "999", kAll).refusal; }, 2,
     "积分起点：不能低于第一个偏移频率。"},
    {"Jitter_ToAboveTheTable", [] { return JitterOf("1G", kTable, kAll, "101k").refusal; }, 3,
     "积分终点：不能高于最后一个偏移频率。"},
    {"Jitter_ToNotAboveFrom", [] { return JitterOf("1G", kTable, "20k", "20k").refusal; }, 3,
     "积分终点：必须高于积分起点。"},
    {"Jitter_ToBelowFrom", [] { return JitterOf("1G", kTable, "50k", "20k").refusal; }, 3,
     "积分终点：必须高于积分起点。"},
    {"Jitter_ToAtTheFirstOffset", [] { return JitterOf("1G", kTable, kAll, "1k").refusal; }, 3,
     "积分终点：必须高于第一个偏移频率。"},
    {"Jitter_FromAtTheLastOffset", [] { return JitterOf("1G", kTable, "100k", kAll).refusal; }, 2,
     "积分起点：必须低于最后一个偏移频率。"},
    {"Jitter_UnreadableFrom", [] { return JitterOf("1G", kTable, "", kAll).refusal; }, 2,
     "积分起点：请键入一个数。"},
    {"Jitter_ZeroTo", [] { return JitterOf("1G", kTable, kAll, "0").refusal; }, 3,
     "积分终点：必须大于0。"},
    // Values given directly, as a table the window or a script has already read.
    {"Integrate_NotANumberOffset",
     [] {
         // Numbers passed in directly don't go through the reading of a text, so Integrate has to
         // turn away those that are not finite. Comparisons with a NaN are false, whichever way
         // round they are written, and the message must speak of the range and not of the order of
         // the offsets.
         const calc::rf::Point table[] = {{1e3, -100}, {std::nan(""), -120}};
         return calc::rf::Integrate(1e9, table, kAll, kAll).refusal;
     },
     1, "偏移频率（第2个）：超出了可计算的范围。"},
    {"Integrate_InfiniteLevel",
     [] {
         // Minus infinity dB would mean no noise at all, but a level has to be finite, so it is
         // refused as well.
         const calc::rf::Point table[] = {{1e3, -std::numeric_limits<double>::infinity()},
                                          {1e4, -120}};
         return calc::rf::Integrate(1e9, table, kAll, kAll).refusal;
     },
     1, "相位噪声（第1个）：超出了可计算的范围。"},
    {"Integrate_NotANumberCarrier",
     [] {
         // The table is in order here, so the refusal can come only from the carrier.
         const calc::rf::Point table[] = {{1e3, -100}, {1e4, -120}};
         return calc::rf::Integrate(std::nan(""), table, kAll, kAll).refusal;
     },
     0, "载波频率：超出了可计算的范围。"},
};
// Uses the same prefix as the other tables, so a filter on Rf/ runs all the parameterized cases,
// accepted and refused.
INSTANTIATE_TEST_SUITE_P(Rf, RefusalTest, testing::ValuesIn(kRefusalCases), CaseName());

}  // namespace

// A table row as an analyser exports it or a user types it into the window.
TEST(SplitRow, TakesTheSeparatorsOfExportsAndTyping) {
    // The rows show the rule. The first comma or semicolon, ASCII or full-width, divides the row
    // and is dropped. Without one, the row is divided at the first blank after some text, and the
    // blanks stay with the level. Without either, the whole row is the offset and the level is
    // empty, which is refused later as an unreadable number.
    const struct {
        const char* name;
        const char* row;
        const char* offset;
        // Blanks are expected to be kept, not trimmed. That does no harm, as reading a number
        // passes over blanks around it.
        const char* level;
    } cases[] = {
        {"Comma", "10k,-100", "10k", "-100"},
        {"CommaAndBlanks", " 10k , -100 ", " 10k ", " -100 "},
        {"Semicolon", "10k;-100", "10k", "-100"},
        {"Tab", "10000\t-100", "10000", "\t-100"},
        {"Spaces", "  1e4   -100", "  1e4", "   -100"},
        {"CommaBeforeBlanks", "1 2,3", "1 2", "3"},
        {"NoSeparator", "10k", "10k", ""},
        {"Empty", "", "", ""},
        // As a Chinese input method types them.
        {"FullWidthComma", "10k\uFF0C-100", "10k", "-100"},
        {"FullWidthSemicolon", "10k\uFF1B-100", "10k", "-100"},
        {"IdeographicSpaces", "\u30001e4\u3000-100", "\u30001e4", "\u3000-100"},
    };
    for (const auto& c : cases) {
        // The rows run in a plain loop, not as separate test cases, so the trace is what tells
        // which one failed.
        SCOPED_TRACE(c.name);
        const calc::rf::PointText text = calc::rf::SplitRow(c.row);
        EXPECT_EQ(text.offset, c.offset);
        EXPECT_EQ(text.level, c.level);
    }
}

// A field's text as a Chinese input method types it in its full-width mode, or as a datasheet's
// minus sign is copied, reads as its ASCII characters do; the first kReadLimit bytes of that are
// what the rule looks at.
TEST(AsAscii, ReadsFullWidthFormsAsTheirAsciiCharacters) {
    // Two kinds of field are needed because a frequency takes prefixes: the full-width k turns a
    // full-width 10 into 10e3.
    const calc::rf::Field frequency = calc::rf::kJitter.offset;
    const calc::rf::Field level = calc::rf::kJitter.level;
    // Repeats a whole text. The count constructor of std::string repeats a single char, but a
    // full-width digit takes three bytes in UTF-8.
    const auto times = [](std::string_view text, int n) {
        std::string made;
        for (int i = 0; i < n; ++i) {
            made += text;
        }
        return made;
    };
    const struct {
        const char* name;
        // A reference to one of the two fields above, which therefore have to be declared before
        // the table and outlive it.
        const calc::rf::Field& field;
        // Owned by the row, not a view, because some of the texts are put together at run time.
        std::string text;
        std::optional<double> value;  // none: refused
    } cases[] = {
        {"Digits", level, "\uFF11\uFF12", 12},
        {"SignPointExponent", level, "\uFF0D\uFF13\uFF0E\uFF15\uFF45\uFF12", -350},
        {"MinusSign", level, "\u221280", -80},
        {"IdeographicSpaces", level, "\u3000\uFF18\u3000", 8},
        {"Prefix", frequency, "\uFF11\uFF10\uFF4B", 10e3},
        {"Mixed", frequency, "2.4\uFF27", 2.4e9},
        {"OtherChineseIsNoNumber", level, "\u5341", std::nullopt},
        {"FullStopIsNoPoint", level, "1\u30025", std::nullopt},
        // Fifteen full-width digits are 45 bytes, read as the 15 they stand for.
        {"LongerThanTheLimitInBytes", level, times("\uFF11", 15), 111111111111111},
        // The rule's 31 bytes are counted after: a thirty-second digit is not seen.
        {"CutAfterwards", level, std::string(31, '1') + "\uFF19",
         1111111111111111111111111111111.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts afresh in each round, so a number read from the row before can't pass for this
        // one's result.
        double value = 0;
        const auto refusal = calc::rf::ReadInput(c.field, 0, 0, c.text, value);
        // An empty refusal means that the text was read. Both directions are checked: a number
        // must be accepted, and a row without a value must be refused.
        EXPECT_EQ(!refusal, c.value.has_value());
        if (c.value) {
            // Allows a few units in the last place, since applying a prefix or an exponent may
            // round: 2.4 with G need not be the very double that the literal 2.4e9 is.
            EXPECT_DOUBLE_EQ(value, *c.value);
        }
    }
}

// A text with none of them is read where it stands, nothing copied.
TEST(AsAscii, LeavesAnAsciiTextWhereItIs) {
    // The caller supplies the space for a converted text. The view that comes back may point into
    // it or into the text itself, so both must stay alive while the view is used.
    std::array<char, numtext::kReadLimit> buffer{};
    const std::string_view text = "-80 dBc";
    // Compares two addresses, not two texts: the view must begin at the very byte where the input
    // begins.
    EXPECT_EQ(calc::rf::AsAscii(text, buffer).data(), text.data());
    const std::string chinese = "\u5341\u4E8C";
    // Here the contents are compared, not the address. The two characters are numerals in Chinese
    // but not full-width forms of ASCII digits, so their bytes have to come through unchanged.
    EXPECT_EQ(calc::rf::AsAscii(chinese, buffer), chinese) << "other characters stay as they are";
}
