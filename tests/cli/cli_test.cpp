// pelnaro-calc as a bench script sees it: the built executable run as a child process, its output,
// its messages and its exit status. The expected texts are those the window shows for the same
// input.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/cli/run_process.h"
#include "tests/support/case_name.h"

namespace {

// Written out here rather than taken from the program's header, so a changed text is caught.
const std::string kRead = "请键入一个数。";
// The case tables below copy these strings while the program starts up. Objects of one file are
// initialized in the order they stand, so the texts must stay above the tables.
const std::string kInput = "输入错误,输入不能为0!";
const std::string kSpan = "频普分析仪跨度能小于等于0吗?你真历害,还是赶快输入数据吧";

// ---------------------------------------------------------------------------------------------
// One value, or three, on the command line

struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;  // standard output, without its line feed; empty for none
    std::string err;  // standard error, without its line feed; empty for none
    int status;
};

// googletest prints a parameter through this overload, which it finds by the argument's type, so
// it must stay in the same namespace as the struct. Without it the struct would be shown as raw
// bytes, pointers included.
void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << c.name;
}

class ArgumentModeTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentModeTest, PrintsWhatTheWindowShows) {
    const ArgumentCase& c = GetParam();
    const ProcessResult r = RunCalc(c.args);
    // An empty text in the row means no output at all, not an empty line; otherwise exactly one
    // line feed must follow. As both streams are compared in full, a refused value must also leave
    // standard output empty.
    EXPECT_EQ(r.out, c.out.empty() ? "" : c.out + "\n");
    EXPECT_EQ(r.err, c.err.empty() ? "" : c.err + "\n");
    EXPECT_EQ(r.status, c.status);
}

// Only the first 31 bytes of a text are read. Thirty blanks and "7" put the digit at byte 31,
// where it counts; one more blank hides it. Of the long digit string the first 31 digits count,
// giving 1.23457e+030, and the letters after them do no harm. "0" is a value, but "-0" and ".0"
// are refused. "-1e-50" is a readable number that becomes 0 only as a float, so it shows "0",
// while "1e-310", below the normal range of a double, is refused.
const ArgumentCase kArgumentCases[] = {
    // The window's examples, one per button.
    {"MwToDb", {"mw-to-db", "0.001"}, "-30", "", 0},
    {"MwToDb_TwoMilliwatts", {"mw-to-db", "2"}, "3.0103", "", 0},
    {"DbToMw", {"db-to-mw", "3"}, "1.99526", "", 0},
    {"DbToMw_NegativeLevelIsAValueNotAnOption", {"db-to-mw", "-30"}, "0.001", "", 0},
    {"VoltToDb", {"volt-to-db", "1"}, "12.9411", "", 0},
    {"DbToVolt", {"db-to-volt", "0"}, "0.225396", "", 0},
    {"VoltToMw", {"volt-to-mw", "1"}, "19.6838", "", 0},
    {"VoltToMw_NegativeVoltage", {"volt-to-mw", "-1"}, "19.6838", "", 0},
    {"MwToVolt", {"mw-to-volt", "100"}, "2.25396", "", 0},
    {"MwToVolt_Zero", {"mw-to-volt", "0"}, "0", "", 0},
    {"PhaseNoise", {"phase-noise", "-10", "10000", "-70"}, "-42", "", 0},
    {"PhaseNoise_HalfHertzSpan", {"phase-noise", "0", "0.5", "0"}, "-5.0103", "", 0},

    // Out of range is a result, not a refusal.
    {"DbToMw_Overflow", {"db-to-mw", "386"}, "1.#INF", "", 0},
    {"DbToMw_Underflow", {"db-to-mw", "-460"}, "0", "", 0},
    {"VoltToMw_InfiniteInput", {"volt-to-mw", "1e39"}, "1.#INF", "", 0},

    // The reading rule, seen through show.
    {"Show_TrailingZero", {"show", "1.50"}, "1.5", "", 0},
    {"Show_LeadingSpace", {"show", " 1e3"}, "1000", "", 0},
    {"Show_BlanksAround", {"show", "\t12.5 \t"}, "12.5", "", 0},
    {"Show_DExponent", {"show", "1d3"}, "1000", "", 0},
    {"Show_BeyondSingleRange", {"show", "1e39"}, "1.#INF", "", 0},
    {"Show_BeyondSingleRangeNegative", {"show", "-1e39"}, "-1.#INF", "", 0},
    {"Show_SixDigits", {"show", "3.14159265"}, "3.14159", "", 0},
    {"Show_ThreeDigitExponent", {"show", "1234567"}, "1.23457e+006", "", 0},
    {"Show_Zero", {"show", "0"}, "0", "", 0},
    {"Show_TinyIsZero", {"show", "-1e-50"}, "0", "", 0},
    {"Show_LettersPastByte31",
     {"show", "1234567890123456789012345678901abc"},
     "1.23457e+030",
     "",
     0},
    {"Show_NumberStartsAtByte31", {"show", std::string(30, ' ') + "7"}, "7", "", 0},
    {"Show_NumberStartsPastByte31", {"show", std::string(31, ' ') + "7"}, "", kRead, 1},
    {"Show_Empty", {"show", ""}, "", kRead, 1},
    {"Show_MinusZero", {"show", "-0"}, "", kRead, 1},
    {"Show_PointZero", {"show", ".0"}, "", kRead, 1},
    {"Show_Word", {"show", "inf"}, "", kRead, 1},
    {"Show_Hexadecimal", {"show", "0x10"}, "", kRead, 1},
    {"Show_DecimalComma", {"show", "1,5"}, "", kRead, 1},
    {"Show_ItsOwnInfinityText", {"show", "1.#INF"}, "", kRead, 1},
    {"Show_BelowDoubleRange", {"show", "1e-310"}, "", kRead, 1},
    {"Show_NonAscii", {"show", "1Ω"}, "", kRead, 1},

    // "--" ends the options; a negative number needs none.
    {"DoubleDash_NegativeValue", {"db-to-mw", "--", "-3"}, "0.501187", "", 0},
    {"NegativeValueWithoutDoubleDash", {"db-to-mw", "-3"}, "0.501187", "", 0},
    {"DoubleDash_ThreeValues", {"phase-noise", "--", "-10", "10000", "-70"}, "-42", "", 0},
    {"DoubleDash_TheTextItself", {"show", "--", "--"}, "", kRead, 1},

    // Unreadable values, before any guard.
    {"MwToDb_Unreadable", {"mw-to-db", "abc"}, "", kRead, 1},
    {"DbToMw_Unreadable", {"db-to-mw", "1e"}, "", kRead, 1},
    {"VoltToMw_Unreadable", {"volt-to-mw", "+"}, "", kRead, 1},
    {"PhaseNoise_UnreadableOffset", {"phase-noise", "-10", "10000", "x"}, "", kRead, 1},
    {"PhaseNoise_UnreadableBeatsZeroSpan", {"phase-noise", "x", "0", "-70"}, "", kRead, 1},

    // The guards and their messages.
    {"MwToDb_Zero", {"mw-to-db", "0"}, "", kInput, 1},
    {"MwToDb_Negative", {"mw-to-db", "-5"}, "", kInput, 1},
    {"MwToDb_NegativeInfinity", {"mw-to-db", "-1e39"}, "", kInput, 1},
    {"VoltToDb_Zero", {"volt-to-db", "0"}, "", kInput, 1},
    {"VoltToDb_Negative", {"volt-to-db", "-1"}, "", kInput, 1},
    {"MwToVolt_Negative", {"mw-to-volt", "-1"}, "", kInput, 1},
    {"PhaseNoise_ZeroSpan", {"phase-noise", "-10", "0", "-70"}, "", kSpan, 1},
    {"PhaseNoise_NegativeSpan", {"phase-noise", "-10", "-100", "-70"}, "", kSpan, 1},
};

INSTANTIATE_TEST_SUITE_P(Cli, ArgumentModeTest, ::testing::ValuesIn(kArgumentCases), CaseName());

// ---------------------------------------------------------------------------------------------
// A wrong command line

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* problem;  // the first line names what was wrong
};

// Each case type needs its own overload, since the choice is made by type.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class UsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageTest, ExplainsOnStandardErrorWithStatusTwo) {
    const UsageCase& c = GetParam();
    const ProcessResult r = RunCalc(c.args);
    EXPECT_EQ(r.out, "");
    // Only the first line is compared exactly, so the help below it can be reworded freely apart
    // from the usage line checked next. If there is no line feed, find gives npos and substr takes
    // the whole text.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("pelnaro-calc: ") + c.problem);
    EXPECT_NE(r.err.find("Usage: pelnaro-calc COMMAND VALUE..."), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 2);
}

// The first argument is always taken as the command, so "-x" is an unknown command, not an unknown
// option. "--" is not counted as a value: after it, "1" and "2" are still two values and db-to-mw
// refuses them. A conversion with no value at all has no row here because that call starts batch
// mode. For phase-noise one, two and four values are wrong, leaving none or three.
const UsageCase kUsageCases[] = {
    {"NoCommand", {}, "no command given"},
    {"UnknownCommand", {"dbm-to-mw", "1"}, "unknown command 'dbm-to-mw'"},
    {"UnknownOption", {"-x"}, "unknown command '-x'"},
    // Named back as typed: the command line arrives whole, whatever the platform's code page.
    {"UnknownCommandInChinese", {"分贝"}, "unknown command '分贝'"},
    {"ShortHelpWithValue", {"-h", "x"}, "-h takes no values"},
    {"DoubleDashOnly", {"db-to-mw", "--", "1", "2"}, "db-to-mw takes DB (one value)"},
    {"CommandIsCaseSensitive", {"MW-TO-DB", "1"}, "unknown command 'MW-TO-DB'"},
    {"TwoValues", {"mw-to-db", "1", "2"}, "mw-to-db takes MW (one value)"},
    {"ShowTwoTexts", {"show", "1", "2"}, "show takes TEXT (one value)"},
    {"PhaseNoiseOneValue",
     {"phase-noise", "1"},
     "phase-noise takes PEAK SPAN OFFSET (three values)"},
    {"PhaseNoiseTwoValues",
     {"phase-noise", "1", "2"},
     "phase-noise takes PEAK SPAN OFFSET (three values)"},
    {"PhaseNoiseFourValues",
     {"phase-noise", "1", "2", "3", "4"},
     "phase-noise takes PEAK SPAN OFFSET (three values)"},
    {"HelpWithValue", {"--help", "x"}, "--help takes no values"},
    {"VersionWithValue", {"--version", "x"}, "--version takes no values"},
};

INSTANTIATE_TEST_SUITE_P(Cli, UsageTest, ::testing::ValuesIn(kUsageCases), CaseName());

TEST(CliInfo, VersionIsTheProgramsVersion) {
    const ProcessResult r = RunCalc({"--version"});
    EXPECT_EQ(r.out, "pelnaro-calc 1.0.0.1\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(CliInfo, ShortHelpIsTheHelp) {
    const ProcessResult shortHelp = RunCalc({"-h"});
    EXPECT_EQ(shortHelp.status, 0);
    // Compares with a second run instead of a copy of the text; the next test checks what that
    // text holds.
    EXPECT_EQ(shortHelp.out, RunCalc({"--help"}).out);
}

TEST(CliInfo, HelpShowsEveryCommandWithAWorkedExample) {
    const ProcessResult r = RunCalc({"--help"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    const char* const examples[][2] = {
        {"pelnaro-calc mw-to-db 0.001", "-> -30\n"},
        {"pelnaro-calc db-to-mw 3", "-> 1.99526\n"},
        {"pelnaro-calc volt-to-db 1", "-> 12.9411\n"},
        {"pelnaro-calc db-to-volt 0", "-> 0.225396\n"},
        {"pelnaro-calc volt-to-mw 1", "-> 19.6838\n"},
        {"pelnaro-calc mw-to-volt 100", "-> 2.25396\n"},
        {"pelnaro-calc phase-noise -10 10000 -70", "-> -42\n"},
        {"pelnaro-calc show 1.50", "-> 1.5\n"},
    };
    for (const auto& [call, result] : examples) {
        SCOPED_TRACE(call);
        const auto at = r.out.find(call);
        // ASSERT rather than EXPECT, because the test must stop here: substr throws when given
        // npos as its start.
        ASSERT_NE(at, std::string::npos) << r.out;
        const auto lineEnd = r.out.find('\n', at);
        // The + 1 keeps the line feed in the line. The expected results end in one too, so the
        // result must be the last thing on the line, with nothing after it.
        const std::string line = r.out.substr(at, lineEnd + 1 - at);
        // The subtraction cannot go below zero: the line holds the call, and each call is longer
        // than its result.
        EXPECT_EQ(line.substr(line.size() - std::string(result).size()), result) << line;
    }
}

// ---------------------------------------------------------------------------------------------
// Batch mode: standard input, one answer per line, in the line's place

struct BatchCase {
    const char* name;
    const char* command;
    std::string input;
    std::string out;
    int status;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchModeTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchModeTest, AnswersEveryLineInItsPlace) {
    const BatchCase& c = GetParam();
    const ProcessResult r = RunCalc({c.command}, {.input = c.input});
    EXPECT_EQ(r.out, c.out);
    // Unlike a value on the command line, a refused line puts its message on standard output,
    // where its result would stand. Answer n therefore belongs to line n, and standard error stays
    // empty.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, c.status);
}

const BatchCase kBatchCases[] = {
    {"AllGood", "db-to-mw", "0\n-30\n3\n13\n", "1\n0.001\n1.99526\n19.9526\n", 0},
    {"MixedGoodAndRefused", "mw-to-db", "0.001\n0\nabc\n-5\n100\n",
     "-30\n" + kInput + "\n" + kRead + "\n" + kInput + "\n20\n", 1},
    {"VoltToDbMixed", "volt-to-db", "1\n0\n10\n", "12.9411\n" + kInput + "\n32.9411\n", 1},
    {"DbToVoltAll", "db-to-volt", "0\n10\n20\n", "0.225396\n0.712764\n2.25396\n", 0},
    {"VoltToMwAll", "volt-to-mw", "1\n2\n-1\n0\n", "19.6838\n78.7352\n19.6838\n0\n", 0},
    {"MwToVoltMixed", "mw-to-volt", "1\n-1\n19.6838\n", "0.225396\n" + kInput + "\n1\n", 1},
    {"ShowMixed", "show", "1.50\n 1e3\n1e39\n\n-0\n",
     "1.5\n1000\n1.#INF\n" + kRead + "\n" + kRead + "\n", 1},
    {"EmptyInputGivesNothing", "show", "", "", 0},
    {"UnterminatedLastLine", "db-to-mw", "0\n3", "1\n1.99526\n", 0},
    {"OnlyAnUnterminatedLine", "show", "7", "7\n", 0},
    {"EmptyLineIsAnEmptyField", "show", "\n", kRead + "\n", 1},
    {"CrlfLineEnds", "db-to-mw", "3\r\n-30\r\n", "1.99526\n0.001\n", 0},
    {"CrAtTheEndOfTheInput", "show", "5\r", "5\n", 0},
    {"OnlyOneCrIsDropped", "show", "5\r\r\n", kRead + "\n", 1},
    {"CrInsideTheLine", "show", "5\r6\n", kRead + "\n", 1},
    {"LoneCrLineIsEmpty", "show", "\r\n", kRead + "\n", 1},
    {"NulByte", "show", std::string("1\0\n2\n", 5), kRead + "\n2\n", 1},
    {"HighBytes", "show",
     "\xff\xfd\n\x80"
     "1\n3\n",
     kRead + "\n" + kRead + "\n3\n", 1},
    {"CommaInASingleValue", "show", "1,5\n", kRead + "\n", 1},
    // A file that a Windows program saved as UTF-8, with its byte-order mark, reads as the text
    // it holds; a mark anywhere else is a byte of its field.
    {"ByteOrderMarkAtTheStart", "db-to-mw",
     "\xEF\xBB\xBF"
     "3\r\n-30\r\n",
     "1.99526\n0.001\n", 0},
    {"ByteOrderMarkAlone", "show", "\xEF\xBB\xBF", "", 0},
    {"ByteOrderMarkOnALaterLine", "show",
     "1\n\xEF\xBB\xBF"
     "2\n",
     "1\n" + kRead + "\n", 1},
    {"PartOfAByteOrderMark", "show",
     "\xEF\xBB"
     "2\n",
     kRead + "\n", 1},
    {"BlanksAroundTheValue", "show", " \t2.5\t \n", "2.5\n", 0},

    {"PhaseNoiseLines", "phase-noise",
     "-10,10000,-70\n0,1,0\n-3.5 , 30000 , -65.2\r\n5,1000000,-80", "-42\n-2\n-25.9288\n-17\n", 0},
    {"PhaseNoiseRefusedLines", "phase-noise", "-10,0,-70\n-10,-100,-70\nx,0,-70\n-10,10000,\n",
     kSpan + "\n" + kSpan + "\n" + kRead + "\n" + kRead + "\n", 1},
    {"PhaseNoiseFieldCount", "phase-noise", "1,2\n1,2,3,4\n\n,,\n-10,10000,-70\n",
     kRead + "\n" + kRead + "\n" + kRead + "\n" + kRead + "\n-42\n", 1},
    // Only the last field ends the line, so only it loses a carriage return.
    {"PhaseNoiseCrBeforeAComma", "phase-noise", "-10\r,10000,-70\n", kRead + "\n", 1},
};

INSTANTIATE_TEST_SUITE_P(Cli, BatchModeTest, ::testing::ValuesIn(kBatchCases), CaseName());

// Lines far longer than any read: each field is read from its first 31 bytes, wherever the line
// ends, and the lines after it keep their places.
// A file saved as UTF-16 (Notepad's "Unicode", PowerShell's ">") is refused before any line,
// with the reason: read byte by byte, it would be answered one answer too many, none of them
// right.
TEST(CliUtf16Input, IsRefusedBeforeAnyLineWithItsReason) {
    const std::string le(
        "\xFF\xFE"
        "0\0.\0"
        "0\0"
        "0\0"
        "1\0\r\0\n\0"
        "0\0\r\0\n\0",
        20);
    const std::string be(
        "\xFE\xFF"
        "\0"
        "0\0\n",
        6);
    const std::vector<std::string> commands[] = {
        {"mw-to-db"}, {"phase-noise"}, {"sum"}, {"jitter", "1G"}};
    for (const std::string& input : {le, be}) {
        for (const auto& args : commands) {
            SCOPED_TRACE(args[0]);
            const ProcessResult r = RunCalc(args, {.input = input});
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err,
                      "pelnaro-calc: cannot read standard input: it is UTF-16 text; save it as "
                      "UTF-8\n");
            EXPECT_EQ(r.status, 3);
        }
    }
}

// Lines far longer than any read: each field is read from its first 31 bytes, wherever the line
// ends, and the lines after it keep their places.
TEST(CliBatchLongLines, AMegabyteLineIsReadFromItsFirstBytes) {
    const std::string mega(1 << 20, ' ');
    std::string digits;
    // Grows by ten digits at a time and so ends a few bytes past a megabyte.
    while (digits.size() < (1u << 20)) {
        digits += "1234567890";
    }
    // Five lines must give five answers. The rest of a long line has to be skipped up to its line
    // feed; if it were taken as a new line, the later answers would move down.
    const std::string input = "7" + mega + "\n" +     // blanks after the value: accepted
                              digits + "\n" +         // 31 digits read, the rest ignored
                              mega + "7\n" +          // the value lies past byte 31
                              "2" + mega + "x\r\n" +  // the stray letter lies past byte 31
                              "3\n";
    const ProcessResult r = RunCalc({"show"}, {.input = input});
    EXPECT_EQ(r.out, "7\n1.23457e+030\n" + kRead + "\n2\n3\n");
    EXPECT_EQ(r.status, 1);
}

TEST(CliBatchLongLines, APhaseNoiseFieldMayBeAMegabyteLong) {
    const std::string mega(1 << 20, ' ');
    // The 31-byte limit applies to each field, not to the line: 10000 and -70 are read although a
    // megabyte of blanks follows each, giving -42. In the second line the first 1 lies behind the
    // blanks, out of reach, so the line is refused. The last line has no line feed and still gives
    // -2.
    const std::string input =
        "-10," + std::string("10000") + mega + ",-70" + mega + "\r\n" + mega + "1,1,1\n" + "0,1,0";
    const ProcessResult r = RunCalc({"phase-noise"}, {.input = input});
    EXPECT_EQ(r.out, "-42\n" + kRead + "\n-2\n");
    EXPECT_EQ(r.status, 1);
}

// Line ends, carriage returns and the 31-byte limit at every offset of the reads: lines of
// 1 to 40 bytes, "<blanks>3\r", of which those with more than 30 blanks put the value out of reach.
TEST(CliBatchLongLines, EveryLineEndOffsetGivesTheSameAnswer) {
    std::string input;
    std::string expected;
    for (int i = 0; i < 40000; ++i) {
        const int blanks = i % 40;
        input.append(static_cast<std::size_t>(blanks), ' ').append("3\r\n");
        expected.append(blanks <= 30 ? "1.99526" : kRead).append("\n");
    }
    const ProcessResult r = RunCalc({"db-to-mw"}, {.input = input});
    // EXPECT_TRUE instead of EXPECT_EQ, so that a failure reports two sizes and does not print
    // both texts, each hundreds of kilobytes long.
    EXPECT_TRUE(r.out == expected)
        << "output differs from the expected " << expected.size() << " bytes; got " << r.out.size();
    EXPECT_EQ(r.status, 1);
}

// ---------------------------------------------------------------------------------------------
// Batch mode at a terminal: each answer comes as soon as its line is typed

TEST(CliInteractive, AnswersEachLineBeforeTheNextIsTyped) {
    CalcSession session({"db-to-mw"});
    session.Send("3\n");
    // Read before anything more is sent: a program that held its answers back until the input
    // ended would have none to give here.
    EXPECT_EQ(session.ReadLine(), "1.99526");
    session.Send("x\n");
    EXPECT_EQ(session.ReadLine(), kRead);
    session.Send("-30");
    // The last line, -30, is good, but the refused "x" before it still decides the status.
    EXPECT_EQ(session.Finish(), 1);
}

TEST(CliInteractive, GivesTheUnterminatedLastLineAtTheEnd) {
    CalcSession session({"show"});
    session.Send("1.50\n0.5");
    EXPECT_EQ(session.ReadLine(), "1.5");
    // Without its line feed "0.5" could still grow, so it is answered only when the input ends.
    // That is why Finish comes before the second ReadLine.
    EXPECT_EQ(session.Finish(), 0);
    EXPECT_EQ(session.ReadLine(), "0.5");
}

// ---------------------------------------------------------------------------------------------
// Failing standard streams

TEST(CliStreams, AFullDiskIsReportedWithStatusThree) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no always-full device";
#endif
    // Three ways to write output: one result, batch answers and an information text. Each must
    // notice the failed write. The element type is spelled out because a loop over bare nested
    // braces could not deduce it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"db-to-mw", "3"}, std::vector<std::string>{"db-to-mw"},
          std::vector<std::string>{"--version"}}) {
        SCOPED_TRACE(args.size());
        const ProcessResult r = RunCalc(args, {.input = "3\n", .stdoutPath = "/dev/full"});
        // /dev/full accepts the open and fails the write, so the error shows only if the program
        // checks its writes. The words after the last colon are the system's own text for that
        // error.
        EXPECT_EQ(r.err, "pelnaro-calc: cannot write standard output: No space left on device\n");
        // A status of its own lets a script tell lost output from a refused value, which gives 1.
        EXPECT_EQ(r.status, 3);
    }
}

// A refusal that cannot be written still ends with the refusal's status, from a conversion as
// from an RF tool; nothing claims standard output failed.
TEST(CliStreams, ARefusalOnAFullStandardErrorKeepsItsStatus) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no always-full device";
#endif
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"mw-to-db", "0"}, std::vector<std::string>{"level", "0", "W"}}) {
        SCOPED_TRACE(args[0]);
        const ProcessResult r = RunCalc(args, {.stderrPath = "/dev/full"});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    }
}

TEST(CliStreams, AnUnreadableInputIsReportedWithStatusThree) {
#ifdef _WIN32
    GTEST_SKIP() << "a folder cannot be opened as a Windows program's standard input";
#endif
    // A directory can be opened for reading, but reading from it fails. That must not pass for
    // empty input, which would give no output and status 0.
    const ProcessResult r = RunCalc({"show"}, {.stdinPath = "/"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "pelnaro-calc: cannot read standard input: Is a directory\n");
    EXPECT_EQ(r.status, 3);
}

}  // namespace
