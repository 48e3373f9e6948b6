// pelnaro-calc's RF commands as a script sees them: what the command line adds to the tools of
// calc/rf.h (whose results tests/rf_test.cpp checks): the words for units and kinds, options
// anywhere and "--", defaults, the lines written, lists from standard input, where refusals go,
// and the exit statuses.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/cli/run_process.h"
#include "tests/support/case_name.h"

namespace {

// One run of the program and all it must produce. In kRfCases an answer goes to standard output
// with status 0 and an empty error text, while a refused value leaves standard output empty and
// gives one message with status 1.
struct RfCase {
    const char* name;
    std::vector<std::string> args;
    // Used even when empty: a list command given no values then meets the end of input at once, as
    // in Sum_NoLines.
    std::string input;  // standard input
    std::string out;    // standard output, every line with its line feed
    std::string err;    // standard error, every line with its line feed
    int status;
};

// gtest finds this by argument-dependent lookup when it prints the parameter of a failed case, so
// it has to stay in the namespace of RfCase. Without it the report would show the struct's raw
// bytes.
void PrintTo(const RfCase& c, std::ostream* os) {
    *os << c.name;
}

class RfCommandTest : public ::testing::TestWithParam<RfCase> {};

// The texts are compared whole, so a changed digit, a missing line feed or a stray message fails
// the case. No expectation ends the test early, so a wrong status is reported together with the
// texts that differ.
TEST_P(RfCommandTest, AnswersAsAScriptExpects) {
    const RfCase& c = GetParam();
    const ProcessResult r = RunCalc(c.args, {.input = c.input});
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
}

// The voltages show the default impedance: 0 dBm is 0.001 W, and sqrt(0.001 * 50) = 0.223607 Vrms,
// times sqrt(2) for Vpk and twice that for Vpp. Numbers carry up to six significant digits, so
// 1000000 nW is written 1e+006, with three digits in the exponent.
const std::string kAllUnitsOf0dBm =
    "W 0.001\nmW 1\nuW 1000\nnW 1e+006\ndBm 0\ndBW -30\ndBuV 106.99\ndBmV 46.9897\n"
    "dBV -13.0103\nVrms 0.223607\nVpk 0.316228\nVpp 0.632456\n";
// From gamma = (2 - 1) / (2 + 1) = 0.333333 follow rl = -20 log10(gamma) = 9.54243 and ml = -10
// log10(1 - gamma * gamma) = 0.511525.
const std::string kVswr2 = "vswr 2\nrl 9.54243\ngamma 0.333333\nml 0.511525\n";
// For a 1 GHz carrier and the points 1k,-100 and 10k,-120. The level falls 20 dB per decade
// between them, so the noise is the integral of 1e-10 * (1000 / f)^2 from 1 kHz to 10 kHz: 9e-8,
// or -70.4576 dBc. Both sidebands together give sqrt(2 * 9e-8) = 0.000424264 rad, and dividing by
// 2 pi * 1e9 gives the seconds.
const std::string kJitterOfTwoPoints =
    "dbc -70.4576\nrad 0.000424264\ndeg 0.0243085\ns 6.75237e-014\n";
// Expected for an unknown FROM and an unknown TO alike. Case matters, so dbm is refused. The units
// stand in the order in which kAllUnitsOf0dBm prints them, and a new unit changes both texts.
const std::string kUnknownUnit =
    "单位：没有这个单位，可用的单位：W mW uW nW dBm dBW dBuV dBmV dBV Vrms Vpk Vpp。\n";

// Some results worked out: pn-rbw takes -70 - (-10) = -60, less 10 log10(10000) = 40, plus a
// default correction of 2, which makes -98; a correction of -0.5 makes -100.5. Four lines of -3
// sum to -3 + 10 log10(4) = 3.0206. Two jitter cases hold two mistakes each and so fix the order
// of checking: the carrier before the lines, the lines before --from. The number in a refusal
// counts the powers or points, not the arguments of the command.
const RfCase kRfCases[] = {
    // The worked examples.
    {"Level_0dBmInDbuv", {"level", "0", "dBm", "dBuV"}, "", "106.99\n", "", 0},
    {"Level_0dBmInVrmsAt75",
     {"level", "0", "dBm", "Vrms", "--ohms", "75"},
     "",
     "0.273861\n",
     "",
     0},
    {"Vswr_2", {"vswr", "vswr", "2"}, "", kVswr2, "", 0},
    {"Sum_TwoZeros", {"sum", "0", "0"}, "", "3.0103\n", "", 0},
    {"PnRbw_DefaultCorrection", {"pn-rbw", "-10", "-70", "10k"}, "", "-98\n", "", 0},

    // Units and kinds as words.
    {"Level_EveryUnitInOrder", {"level", "0", "dBm"}, "", kAllUnitsOf0dBm, "", 0},
    {"Level_MicroSign", {"level", "1000", "\xC2\xB5W", "mW"}, "", "1\n", "", 0},
    {"Level_MicroSignInTo", {"level", "0", "dBm", "dB\xC2\xB5V"}, "", "106.99\n", "", 0},
    {"Level_UnknownFrom", {"level", "0", "dbm"}, "", "", kUnknownUnit, 1},
    {"Level_UnknownTo", {"level", "0", "dBm", "V"}, "", "", kUnknownUnit, 1},
    {"Vswr_EachKindNamesTheSameMatch", {"vswr", "rl", "9.54242509439325"}, "", kVswr2, "", 0},
    {"Vswr_UnknownKind",
     {"vswr", "VSWR", "2"},
     "",
     "",
     "类型：没有这个类型，可用的类型：vswr rl gamma ml。\n",
     1},

    // Options anywhere among the values, and "--" before values that look like options.
    {"Level_OhmsFirst", {"level", "--ohms", "75", "0", "dBm", "Vrms"}, "", "0.273861\n", "", 0},
    {"Level_OhmsBetween", {"level", "0", "--ohms", "75", "dBm", "Vrms"}, "", "0.273861\n", "", 0},
    {"Level_NegativeValue", {"level", "-3", "dBm", "mW"}, "", "0.501187\n", "", 0},
    {"Level_DoubleDash",
     {"level", "--ohms", "75", "--", "-3", "dBm", "mW"},
     "",
     "0.501187\n",
     "",
     0},
    {"Level_OptionAfterDoubleDashIsAValue",
     {"level", "--", "--ohms", "dBm"},
     "",
     "",
     "数值：请键入一个数。\n",
     1},
    {"Jitter_Range",
     {"jitter", "2.4G", "1k,-80", "10k,-100", "--from", "2k", "100k,-120", "--to", "50k"},
     "",
     "dbc -53.1876\nrad 0.00309839\ndeg 0.177524\ns 2.05468e-013\n",
     "",
     0},
    {"PnRbw_Correction", {"pn-rbw", "-10", "-70", "10k", "-0.5"}, "", "-100.5\n", "", 0},

    // Refusals on standard error, named as the window names them.
    {"Level_ZeroImpedance", {"level", "0", "dBm", "--ohms", "0"}, "", "", "阻抗：必须大于0。\n", 1},
    {"Level_NegativePower", {"level", "-1", "mW"}, "", "", "数值：功率必须大于0。\n", 1},
    {"Vswr_BelowOne", {"vswr", "vswr", "0.5"}, "", "", "驻波比：不能小于1。\n", 1},
    {"Sum_SecondUnreadable", {"sum", "0", "0 dBm"}, "", "", "功率（第2个）：请键入一个数。\n", 1},
    {"PnRbw_ZeroRbw", {"pn-rbw", "-10", "-70", "0k"}, "", "", "RBW：必须大于0。\n", 1},
    {"Jitter_PointWithoutComma",
     {"jitter", "1G", "1k,-100", "10k"},
     "",
     "",
     "相位噪声（第2个）：请键入一个数。\n",
     1},
    {"Jitter_PointWithTwoCommas",
     {"jitter", "1G", "1k,-100", "10k,-120,3"},
     "",
     "",
     "相位噪声（第2个）：请键入一个数。\n",
     1},
    {"Jitter_OnePoint", {"jitter", "1G", "1k,-100"}, "", "", "相位噪声表：至少需要两个点。\n", 1},
    {"Jitter_ZeroCarrier",
     {"jitter", "0", "1k,-100", "10k,-120"},
     "",
     "",
     "载波频率：必须大于0。\n",
     1},

    // Lists from standard input: one answer at the end; a refused line is named by its number.
    {"Sum_Lines", {"sum"}, "0\n0\r\n", "3.0103\n", "", 0},
    {"Sum_LastLineWithoutLineFeed", {"sum"}, "-3\n-3\n-3\n-3", "3.0206\n", "", 0},
    {"Sum_NoLines", {"sum"}, "", "", "功率：至少需要一个功率。\n", 1},
    {"Sum_BlankLinesLeftOut", {"sum"}, "0\n\n \t\r\n0\n", "3.0103\n", "", 0},
    {"Sum_LineNumberCountsBlankLines",
     {"sum"},
     "0\n\nx\n",
     "",
     "功率（第3个）：请键入一个数。\n",
     1},
    {"Sum_DoubleDashAlone", {"sum", "--"}, "10\n20\n30\n", "30.4532\n", "", 0},
    {"Jitter_Lines", {"jitter", "1G"}, "1k,-100\r\n10k,-120\n", kJitterOfTwoPoints, "", 0},
    {"Jitter_LinesAfterAByteOrderMark",
     {"jitter", "1G"},
     "\xEF\xBB\xBF"
     "1k,-100\r\n10k,-120\r\n",
     kJitterOfTwoPoints,
     "",
     0},
    {"Jitter_LinesAsAnAnalyserExportsThem",
     {"jitter", "1G"},
     "1k\t-100\r\n\n10k;-120\n",
     kJitterOfTwoPoints,
     "",
     0},
    {"Jitter_LinesApartBySpaces",
     {"jitter", "1G"},
     "  1k   -100 \n10k -120",
     kJitterOfTwoPoints,
     "",
     0},
    {"Jitter_PointsApartBySemicolons",
     {"jitter", "1G", "1k;-100", "10k;-120"},
     "",
     kJitterOfTwoPoints,
     "",
     0},
    {"Jitter_LinesWithRange",
     {"jitter", "1G", "--to", "5k"},
     "1k,-100\n10k,-120\n",
     "dbc -70.9691\nrad 0.0004\ndeg 0.0229183\ns 6.3662e-014\n",
     "",
     0},
    {"Jitter_LineWithoutComma",
     {"jitter", "1G"},
     "1k,-100\n10k\n",
     "",
     "相位噪声（第2个）：请键入一个数。\n",
     1},
    {"Jitter_LinesNotIncreasing",
     {"jitter", "1G"},
     "1k,-100\n10k,-120\n5k,-130\n",
     "",
     "偏移频率（第3个）：必须高于上一个偏移频率。\n",
     1},
    // Blank lines count, so that the number names the line to mend, as for a line unread.
    {"Jitter_LinesNotIncreasingAfterBlankLines",
     {"jitter", "1G"},
     "1k,-100\n\n10k,-120\n\n5k,-130\n",
     "",
     "偏移频率（第5个）：必须高于上一个偏移频率。\n",
     1},
    {"Jitter_NoLines", {"jitter", "1G"}, "", "", "相位噪声表：至少需要两个点。\n", 1},
    {"Jitter_CarrierBeforeTheLines", {"jitter", "x"}, "y\n", "", "载波频率：请键入一个数。\n", 1},
    {"Jitter_RangeAfterTheLines",
     {"jitter", "1G", "--from", "x"},
     "1k,-100\nz\n",
     "",
     "偏移频率（第2个）：请键入一个数。\n",
     1},
};

INSTANTIATE_TEST_SUITE_P(Cli, RfCommandTest, ::testing::ValuesIn(kRfCases), CaseName());

// ---------------------------------------------------------------------------------------------
// A wrong command line: status 2, the usage on standard error, nothing read or written

struct RfUsageCase {
    const char* name;
    std::vector<std::string> args;
    // The first line of the error text, without the program's name before it and the line feed
    // after it.
    const char* problem;
};

void PrintTo(const RfUsageCase& c, std::ostream* os) {
    *os << c.name;
}

class RfUsageTest : public ::testing::TestWithParam<RfUsageCase> {};

// Standard input holds a line that sum could read as a power, so a command that ran in spite of
// its wrong arguments would have something to work on.
TEST_P(RfUsageTest, ExplainsWithStatusTwo) {
    const RfUsageCase& c = GetParam();
    const ProcessResult r = RunCalc(c.args, {.input = "1\n"});
    EXPECT_EQ(r.out, "");
    // Only the first line has to match exactly; the usage is just searched for the list of RF
    // commands, so its other wording can change without touching this test. Were there no line
    // feed, find would give npos and substr the whole text.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("pelnaro-calc: ") + c.problem);
    EXPECT_NE(r.err.find("level vswr sum pn-rbw jitter"), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 2);
}

// The shape of the command line makes these status 2: a wrong number of values, or an option that
// is unknown, repeated or without its value. An unreadable number or unknown unit is status 1 and
// belongs in kRfCases. Options are known per command, so level refuses --from and sum refuses
// --ohms.
const RfUsageCase kRfUsageCases[] = {
    {"Level_NoValues", {"level"}, "level takes VALUE FROM [TO] [--ohms Z]"},
    {"Level_OneValue", {"level", "0"}, "level takes VALUE FROM [TO] [--ohms Z]"},
    {"Level_FourValues",
     {"level", "0", "dBm", "W", "mW"},
     "level takes VALUE FROM [TO] [--ohms Z]"},
    {"Level_OhmsWithoutValue", {"level", "0", "dBm", "--ohms"}, "--ohms needs a value"},
    {"Level_OhmsTwice",
     {"level", "0", "dBm", "--ohms", "50", "--ohms", "75"},
     "--ohms given twice"},
    {"Level_UnknownOption", {"level", "0", "dBm", "--ohm", "50"}, "unknown option '--ohm'"},
    {"Level_OptionOfAnother", {"level", "0", "dBm", "--from", "1"}, "unknown option '--from'"},
    {"Vswr_OneValue", {"vswr", "2"}, "vswr takes KIND VALUE"},
    {"PnRbw_TwoValues", {"pn-rbw", "-10", "-70"}, "pn-rbw takes CARRIER NOISE RBW [CORR]"},
    {"PnRbw_FiveValues",
     {"pn-rbw", "-10", "-70", "10k", "2", "3"},
     "pn-rbw takes CARRIER NOISE RBW [CORR]"},
    {"Jitter_NoCarrier", {"jitter"}, "jitter takes CARRIER_HZ F,L F,L... [--from F1] [--to F2]"},
    {"Jitter_OnlyARange",
     {"jitter", "--from", "1k"},
     "jitter takes CARRIER_HZ F,L F,L... [--from F1] [--to F2]"},
    {"Jitter_ToWithoutValue", {"jitter", "1G", "--to"}, "--to needs a value"},
    {"Sum_UnknownOption", {"sum", "--ohms", "50"}, "unknown option '--ohms'"},
};

INSTANTIATE_TEST_SUITE_P(Cli, RfUsageTest, ::testing::ValuesIn(kRfUsageCases), CaseName());

TEST(RfCliInfo, HelpShowsEachRfCommandWithItsAnswer) {
    const ProcessResult r = RunCalc({"--help"});
    EXPECT_EQ(r.status, 0);
    // Matched to the letter, with the aligning spaces and the line feed. The answers are those
    // kRfCases expects, joined by commas where a command writes several lines, so a new number
    // format has to be carried into both places.
    const char* const lines[] = {
        "  level VALUE FROM [TO] [--ohms Z]\n",
        "  pelnaro-calc level 0 dBm dBuV             -> 106.99\n",
        "  pelnaro-calc level 0 dBm Vrms --ohms 75   -> 0.273861\n",
        "  pelnaro-calc vswr vswr 2                  -> vswr 2, rl 9.54243, gamma 0.333333, "
        "ml 0.511525\n",
        "  pelnaro-calc sum 0 0                      -> 3.0103\n",
        "  pelnaro-calc pn-rbw -10 -70 10k           -> -98\n",
        "  pelnaro-calc jitter 1G 1k,-100 10k,-120   -> dbc -70.4576, rad 0.000424264, "
        "deg 0.0243085, s 6.75237e-014\n",
    };
    for (const char* line : lines) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nnot in\n" << r.out;
    }
}

TEST(RfCliStreams, AnUnreadableInputIsReportedWithStatusThree) {
#ifdef _WIN32
    GTEST_SKIP() << "a folder cannot be opened as a Windows program's standard input";
#endif
    // Opening a folder for reading succeeds and only reading from it fails, so the program starts
    // normally and meets the error itself.
    for (const char* command : {"sum", "jitter"}) {
        std::vector<std::string> args{command};
        if (args[0] == "jitter") {
            // Without a carrier jitter would stop at its usage with status 2 and never come to the
            // input.
            args.push_back("1G");
        }
        const ProcessResult r = RunCalc(args, {.stdinPath = "/"});
        EXPECT_EQ(r.out, "") << command;
        EXPECT_EQ(r.err, "pelnaro-calc: cannot read standard input: Is a directory\n") << command;
        EXPECT_EQ(r.status, 3) << command;
    }
}

TEST(RfCliStreams, AFullDiskIsReportedWithStatusThree) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no always-full device";
#endif
    // Opening /dev/full succeeds but writing to it fails for lack of space. The output goes to the
    // device and not to a file RunCalc reads back, so r.out is empty here whatever happens and is
    // not checked.
    const ProcessResult r = RunCalc({"level", "0", "dBm"}, {.stdoutPath = "/dev/full"});
    EXPECT_EQ(r.err, "pelnaro-calc: cannot write standard output: No space left on device\n");
    EXPECT_EQ(r.status, 3);
}

}  // namespace
