// The eleven buttons of the main window, driven as a user drives them: type, click, read.

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/main_window_fixture.h"

namespace {

// The message for text that cannot be read as a number. kInputErrorText is for a number that was
// read but that the calculation refuses.
constexpr const char* kReadFailure = "请键入一个数。";

// One click of a command button: what the user typed (the output field first holds "7", so a
// refused input shows that the output kept its value), what the output shows, and the message.
struct CommandCase {
    // Rows are filled by position, with the input's control and text first, then the button, then
    // the output's control and text.
    const char* name;
    int inputField;
    const char* typed;
    int button;
    int outputField;
    const char* output;
    std::string_view message;  // empty: none
};

// Uses WithParamInterface because MemoryWindowTest already brings the GoogleTest base class;
// TestWithParam would add a second one.
class CommandTest : public MemoryWindowTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, ShowsTheResultInTheOtherField) {
    const CommandCase& c = GetParam();
    boxesExpected = !c.message.empty();
    Run([&] {
        // "7" is itself a readable number, so it causes no reading failure and is simply written
        // back when the command is refused.
        Type(c.outputField, "7");
        Type(c.inputField, c.typed);
        Click(c.button);
        EXPECT_EQ(Text(c.outputField), c.output);
    });
    if (c.message.empty()) {
        EXPECT_TRUE(ws.boxes.empty());
    } else {
        // ASSERT, because the lines below index the first box and must not run when there is none.
        ASSERT_EQ(ws.boxes.size(), 1u);
        EXPECT_EQ(ws.boxes[0].text, c.message);
        EXPECT_EQ(ws.boxes[0].caption, "Pelnaro");
        EXPECT_EQ(ws.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    }
}

// The values pass through single precision, whose largest number is about 3.40282e+38: 385.3 dB
// still fits as 3.38843e+038, while 386 dB becomes 1.#INF. At the other end -451 dB rounds to the
// smallest subnormal and -460 dB to 0. -1e-50 is read as negative zero and refused like 0. In the
// voltage rows 1 V is 19.6838 mW, and 10*log10(19.6838) = 12.9411. Squaring makes 1 V and -1 V
// give the same power.
const CommandCase kCommandCases[] = {
    // Group 1, "dB" and "mW".
    {"MwToDb_1", IDC_EDIT_MW1, "1", IDC_CALC_DB1, IDC_EDIT_DB1, "0", ""},
    {"MwToDb_0_001", IDC_EDIT_MW1, "0.001", IDC_CALC_DB1, IDC_EDIT_DB1, "-30", ""},
    {"MwToDb_2", IDC_EDIT_MW1, "2", IDC_CALC_DB1, IDC_EDIT_DB1, "3.0103", ""},
    {"MwToDb_100", IDC_EDIT_MW1, "100", IDC_CALC_DB1, IDC_EDIT_DB1, "20", ""},
    {"MwToDb_ZeroRefused", IDC_EDIT_MW1, "0", IDC_CALC_DB1, IDC_EDIT_DB1, "7", kInputErrorText},
    {"MwToDb_NegativeRefused", IDC_EDIT_MW1, "-5", IDC_CALC_DB1, IDC_EDIT_DB1, "7",
     kInputErrorText},
    {"MwToDb_NegativeZeroRefused", IDC_EDIT_MW1, "-1e-50", IDC_CALC_DB1, IDC_EDIT_DB1, "7",
     kInputErrorText},
    {"DbToMw_0", IDC_EDIT_DB1, "0", IDC_CALC_MW1, IDC_EDIT_MW1, "1", ""},
    {"DbToMw_Minus30", IDC_EDIT_DB1, "-30", IDC_CALC_MW1, IDC_EDIT_MW1, "0.001", ""},
    {"DbToMw_3", IDC_EDIT_DB1, "3", IDC_CALC_MW1, IDC_EDIT_MW1, "1.99526", ""},
    {"DbToMw_13", IDC_EDIT_DB1, "13", IDC_CALC_MW1, IDC_EDIT_MW1, "19.9526", ""},
    {"DbToMw_385_3", IDC_EDIT_DB1, "385.3", IDC_CALC_MW1, IDC_EDIT_MW1, "3.38843e+038", ""},
    {"DbToMw_Overflow", IDC_EDIT_DB1, "386", IDC_CALC_MW1, IDC_EDIT_MW1, "1.#INF", ""},
    {"DbToMw_Subnormal", IDC_EDIT_DB1, "-451", IDC_CALC_MW1, IDC_EDIT_MW1, "1.4013e-045", ""},
    {"DbToMw_Underflow", IDC_EDIT_DB1, "-460", IDC_CALC_MW1, IDC_EDIT_MW1, "0", ""},
    {"DbToMw_InfiniteInput", IDC_EDIT_DB1, "-1e39", IDC_CALC_MW1, IDC_EDIT_MW1, "0", ""},
    // Group 2, "dB" and "V".
    {"VoltToDb_1", IDC_EDIT_VOLT2, "1", IDC_CALC_DB2, IDC_EDIT_DB2, "12.9411", ""},
    {"VoltToDb_0_1", IDC_EDIT_VOLT2, "0.1", IDC_CALC_DB2, IDC_EDIT_DB2, "-7.05891", ""},
    {"VoltToDb_10", IDC_EDIT_VOLT2, "10", IDC_CALC_DB2, IDC_EDIT_DB2, "32.9411", ""},
    {"VoltToDb_ZeroRefused", IDC_EDIT_VOLT2, "0", IDC_CALC_DB2, IDC_EDIT_DB2, "7", kInputErrorText},
    {"VoltToDb_NegativeRefused", IDC_EDIT_VOLT2, "-1", IDC_CALC_DB2, IDC_EDIT_DB2, "7",
     kInputErrorText},
    {"DbToVolt_0", IDC_EDIT_DB2, "0", IDC_CALC_VOLT2, IDC_EDIT_VOLT2, "0.225396", ""},
    {"DbToVolt_10", IDC_EDIT_DB2, "10", IDC_CALC_VOLT2, IDC_EDIT_VOLT2, "0.712764", ""},
    {"DbToVolt_20", IDC_EDIT_DB2, "20", IDC_CALC_VOLT2, IDC_EDIT_VOLT2, "2.25396", ""},
    {"DbToVolt_Overflow", IDC_EDIT_DB2, "784", IDC_CALC_VOLT2, IDC_EDIT_VOLT2, "1.#INF", ""},
    {"DbToVolt_Underflow", IDC_EDIT_DB2, "-891", IDC_CALC_VOLT2, IDC_EDIT_VOLT2, "0", ""},
    // Group 3, "mW" and "V".
    {"VoltToMw_1", IDC_EDIT_VOLT3, "1", IDC_CALC_MW3, IDC_EDIT_MW3, "19.6838", ""},
    {"VoltToMw_2", IDC_EDIT_VOLT3, "2", IDC_CALC_MW3, IDC_EDIT_MW3, "78.7352", ""},
    {"VoltToMw_Minus1", IDC_EDIT_VOLT3, "-1", IDC_CALC_MW3, IDC_EDIT_MW3, "19.6838", ""},
    {"VoltToMw_0", IDC_EDIT_VOLT3, "0", IDC_CALC_MW3, IDC_EDIT_MW3, "0", ""},
    {"VoltToMw_Overflow", IDC_EDIT_VOLT3, "5e18", IDC_CALC_MW3, IDC_EDIT_MW3, "1.#INF", ""},
    {"VoltToMw_NegativeOverflow", IDC_EDIT_VOLT3, "-5e18", IDC_CALC_MW3, IDC_EDIT_MW3, "1.#INF",
     ""},
    {"MwToVolt_1", IDC_EDIT_MW3, "1", IDC_CALC_VOLT3, IDC_EDIT_VOLT3, "0.225396", ""},
    {"MwToVolt_100", IDC_EDIT_MW3, "100", IDC_CALC_VOLT3, IDC_EDIT_VOLT3, "2.25396", ""},
    {"MwToVolt_OneVolt", IDC_EDIT_MW3, "19.6838", IDC_CALC_VOLT3, IDC_EDIT_VOLT3, "1", ""},
    {"MwToVolt_0", IDC_EDIT_MW3, "0", IDC_CALC_VOLT3, IDC_EDIT_VOLT3, "0", ""},
    // A negative power has no voltage: refused like the logarithms' inputs.
    {"MwToVolt_NegativeRefused", IDC_EDIT_MW3, "-4", IDC_CALC_VOLT3, IDC_EDIT_VOLT3, "7",
     kInputErrorText},
    {"MwToVolt_NegativeInfinityRefused", IDC_EDIT_MW3, "-1e39", IDC_CALC_VOLT3, IDC_EDIT_VOLT3, "7",
     kInputErrorText},
    // Clear buttons: both fields of the group show "0".
    {"Clear1", IDC_EDIT_MW1, "5", IDC_CLEAR1, IDC_EDIT_DB1, "0", ""},
    {"Clear2", IDC_EDIT_VOLT2, "5", IDC_CLEAR2, IDC_EDIT_DB2, "0", ""},
    {"Clear3", IDC_EDIT_MW3, "5", IDC_CLEAR3, IDC_EDIT_VOLT3, "0", ""},
};

INSTANTIATE_TEST_SUITE_P(MainWindow, CommandTest, ::testing::ValuesIn(kCommandCases), CaseName());

// The three inputs are kept as typed text, so that a row can hold a number beyond single precision
// such as "1e39".
struct PhaseNoiseCase {
    const char* name;
    const char* peak;
    const char* span;
    const char* offset;
    const char* result;
    std::string_view message;
};

class PhaseNoiseCommandTest : public MemoryWindowTest,
                              public ::testing::WithParamInterface<PhaseNoiseCase> {};

TEST_P(PhaseNoiseCommandTest, ComputesFromPeakSpanAndOffset) {
    const PhaseNoiseCase& c = GetParam();
    boxesExpected = !c.message.empty();
    Run([&] {
        // The result field starts at a value that no successful row expects, so a refused span
        // shows as an unchanged "7".
        Type(IDC_EDIT_PN, "7");
        Type(IDC_EDIT_PEAK, c.peak);
        Type(IDC_EDIT_SPAN, c.span);
        Type(IDC_EDIT_OFFSET, c.offset);
        Click(IDC_CALC_PN);
        EXPECT_EQ(Text(IDC_EDIT_PN), c.result);
    });
    if (c.message.empty()) {
        EXPECT_TRUE(ws.boxes.empty());
    } else {
        ASSERT_EQ(ws.boxes.size(), 1u);
        EXPECT_EQ(ws.boxes[0].text, c.message);
    }
}

// The finite rows follow peak + offset + 10*log10(span) - 2. For Typical that is -10 - 70 + 40 - 2
// = -42, and half a hertz gives -3.0103 - 2 = -5.0103. "1e39" is read as infinity; infinities of
// opposite sign have no sum, which is shown as -1.#IND. The span must be above 0 for its
// logarithm, and both refused rows keep the "7".
const PhaseNoiseCase kPhaseNoiseCases[] = {
    {"Typical", "-10", "10000", "-70", "-42", ""},
    {"UnitSpan", "0", "1", "0", "-2", ""},
    {"HalfHertzSpan", "0", "0.5", "0", "-5.0103", ""},
    {"Fractional", "-3.5", "30000", "-65.2", "-25.9288", ""},
    {"MegahertzSpan", "5", "1000000", "-80", "-17", ""},
    {"InfiniteSpan", "0", "1e39", "0", "1.#INF", ""},
    {"InfinitiesOfBothSigns", "1e39", "1", "-1e39", "-1.#IND", ""},
    {"ZeroSpanRefused", "-10", "0", "-70", "7", kSpanErrorText},
    {"NegativeSpanRefused", "-10", "-100", "-70", "7", kSpanErrorText},
};

INSTANTIATE_TEST_SUITE_P(MainWindow, PhaseNoiseCommandTest, ::testing::ValuesIn(kPhaseNoiseCases),
                         CaseName());

TEST_F(MemoryWindowTest, ClearingPhaseNoiseZeroesTheGroupAndCalculateThenAsksForASpan) {
    boxesExpected = true;
    Run([&] {
        Type(IDC_EDIT_PEAK, "-10");
        Type(IDC_EDIT_SPAN, "10000");
        Type(IDC_EDIT_OFFSET, "-70");
        Type(IDC_EDIT_PN, "-42");
        // A value in another group, to show that the clear button stays within its own.
        Type(IDC_EDIT_DB1, "3.5");
        Click(IDC_CLEAR_PN);
        for (int id : {IDC_EDIT_PEAK, IDC_EDIT_SPAN, IDC_EDIT_OFFSET, IDC_EDIT_PN}) {
            EXPECT_EQ(Text(id), "0") << id;
        }
        EXPECT_EQ(Text(IDC_EDIT_DB1), "3.5");  // other groups keep their values
        // The cleared span is 0, so this click is refused and the result keeps the "0" that
        // clearing gave it.
        Click(IDC_CALC_PN);
        EXPECT_EQ(Text(IDC_EDIT_PN), "0");
    });
    // Exactly one message: clearing itself shows none, and the calculation shows the one about the
    // span.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(kSpanErrorText)});
}

// A command goes on after a reading failure: the refused field and those after it in the exchange
// order keep their stored values, and write-all puts those back over the typed texts.
TEST_F(MemoryWindowTest, CommandComputesFromStoredValuesAfterAReadingFailure) {
    boxesExpected = true;
    Run([&] {
        Type(IDC_EDIT_MW1, "100");
        Click(IDC_CALC_DB1);  // stores 100 mW, shows 20 dB
        Type(IDC_EDIT_DB1, "abc");
        // Had this "1" been read, the output would be 0 dB. The 20 expected below shows that the
        // stored 100 mW was used instead.
        Type(IDC_EDIT_MW1, "1");
        Click(IDC_CALC_DB1);  // 1003 is read first and fails; 1006 is never read
        EXPECT_EQ(Text(IDC_EDIT_DB1), "20");
        EXPECT_EQ(Text(IDC_EDIT_MW1), "100");
    });
    // There is no second message, because the stored 100 mW passes the check for a positive power.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kReadFailure});
}

TEST_F(MemoryWindowTest, ReadingFailureThenGuardShowsBothMessagesInOrder) {
    boxesExpected = true;
    Run([&] {
        // An empty field counts as unreadable. It is read before the power, so the power keeps its
        // starting value of 0 and the calculation refuses that in turn.
        Type(IDC_EDIT_DB1, "");
        Click(IDC_CALC_DB1);  // the stored power is still 0
    });
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kReadFailure, std::string(kInputErrorText)}));
}

// A command rewrites every field from its own value, not only the two of its group.
TEST_F(MemoryWindowTest, CommandRewritesEveryFieldInItsWrittenForm) {
    Run([&] {
        Type(IDC_EDIT_PEAK, "1.50");
        // A leading space and "d" as the exponent letter are both accepted, so this reads as 1 *
        // 10^3 and comes back as "1000".
        Type(IDC_EDIT_SPAN, " 1d3");
        // More digits than the written form holds: six significant digits leave "3.14159".
        Type(IDC_EDIT_OFFSET, "3.14159265");
        Type(IDC_EDIT_MW1, "2");
        Click(IDC_CALC_DB1);
        EXPECT_EQ(Text(IDC_EDIT_PEAK), "1.5");
        EXPECT_EQ(Text(IDC_EDIT_SPAN), "1000");
        EXPECT_EQ(Text(IDC_EDIT_OFFSET), "3.14159");
        EXPECT_EQ(Text(IDC_EDIT_MW1), "2");
    });
}

TEST_F(MemoryWindowTest, StoredResultIsReadBackAsItsSixDigitText) {
    Run([&] {
        Type(IDC_EDIT_DB1, "1");
        Click(IDC_CALC_MW1);  // 1.2589254 stored, "1.25893" shown
        Click(IDC_CALC_DB1);  // works from 1.25893, not from the stored 1.2589254
        // Compared exactly, because both sides are the float nearest to 1.25893. The next line
        // shows the effect of the lost digits: 10*log10(1.25893) is about 1.000016, written as
        // "1.00002", where the unrounded value would have given "1".
        EXPECT_EQ(dlg->m_mw1, 1.25893f);
        EXPECT_EQ(Text(IDC_EDIT_DB1), "1.00002");
    });
}

}  // namespace
