// The shared scenario list played on the in-memory window system, with the program's own
// application object and main window; and the reader of the list, on texts it must refuse.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Pelnaro.h"
#include "framework/dialogtemplate.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"
#include "tests/scenarios/player.h"
#include "tests/scenarios/symbols.h"
#include "tests/support/fake_window_system.h"

namespace {

// The user at the in-memory window system.
class MemoryHost final : public ScenarioHost {
public:
    // The host keeps only a reference, so the window system has to be declared before it and live
    // at least as long.
    explicit MemoryHost(FakeWindowSystem& ws) : m_ws(ws) {}

    // The text goes in only when the click has really given the field the focus. A field that did
    // not take it stays unchanged, and the scenario's later expectations see that.
    void Type(HWND control, const std::string& text) override {
        // A click into the field, then the text typed over it.
        FakeWindow* field = FakeWindowSystem::Of(control);
        m_ws.Click(FakeWindowSystem::HandleOf(field->parent), field->id);
        if (m_ws.focus == control) {
            m_ws.Type(FakeWindowSystem::HandleOf(field->parent), field->id, text);
        }
    }
    void Click(HWND control) override {
        FakeWindow* c = FakeWindowSystem::Of(control);
        m_ws.Click(FakeWindowSystem::HandleOf(c->parent), c->id);
    }
    // The list box is clicked first, as a user would do, so the focus has moved before the choice
    // at the index is made.
    void Pick(HWND combo, int index) override {
        FakeWindow* c = FakeWindowSystem::Of(combo);
        m_ws.Click(FakeWindowSystem::HandleOf(c->parent), c->id);
        m_ws.Pick(FakeWindowSystem::HandleOf(c->parent), c->id, index);
    }
    // Selects from 0 to the text's length and returns that selection, so the whole field is
    // copied. The selection stays afterwards, and a later Edit call reports it.
    std::string Copy(HWND field) override {
        FakeWindow* f = FakeWindowSystem::Of(field);
        m_ws.Click(FakeWindowSystem::HandleOf(f->parent), f->id);
        f->selStart = 0;
        f->selEnd = f->text.size();
        return f->SelectedText();
    }
    void Key(HWND, const ScenarioKey& key) override { m_ws.Key(key.vk, key.modifiers); }
    void KeyInBox(const ScenarioKey& key) override { m_ws.KeyInBox(key.vk, key.modifiers); }
    void AnswerBox() override {}  // the box returns once its steps are played
    void Close(HWND dialog) override { m_ws.Close(dialog); }
    void Tick(HWND dialog, UINT_PTR timer) override { m_ws.FireTimer(dialog, timer); }

    // The play goes in front of the entries already waiting in modalScript, not behind them. The
    // window handle is not needed here.
    void WhenLoopRuns(HWND, std::function<void()> play) override {
        m_ws.modalScript.push_front(std::move(play));
    }
    // The hook serves one box only. It clears itself before the play starts, not after, so that a
    // hook which the play sets for a following box is not wiped out.
    void WhenBoxShows(std::function<void()> play) override {
        m_ws.whileBoxOpen = [this, play](const MessageBoxRecord&) {
            const std::function<void()> once = play;  // outlives the hook it came in
            m_ws.whileBoxOpen = nullptr;
            once();
        };
    }

    // The end of the selection stands for the caret. With "12345", nothing selected and the caret
    // behind the last character, the result is an empty selection, 5 and 5.
    EditState Edit(HWND control) override {
        const FakeWindow* field = FakeWindowSystem::Of(control);
        return {field->SelectedText(), field->selEnd, field->text.size()};
    }
    bool DrawnAsDefault(HWND button) override { return FakeWindowSystem::Of(button)->isDefault; }

private:
    FakeWindowSystem& m_ws;
};

const ScenarioList& List() {
    return MainWindowScenarios();
}

// Each reading error is added as its own non-fatal failure, so one run shows them all.
TEST(ScenarioList, ReadsWithoutErrors) {
    for (const std::string& error : List().errors) {
        ADD_FAILURE() << "main_window.scn: " << error;
    }
    // An empty list would make the range of MemoryScenario empty too, and no scenario would be
    // played without this check failing.
    EXPECT_FALSE(List().scenarios.empty());
}

// The parameter is an index into List().scenarios.
class MemoryScenario : public ::testing::TestWithParam<std::size_t> {};

// All scenarios share the one global theApp, so its names and prompt context are set anew before
// each play. The window system, host and player are fresh for each scenario.
TEST_P(MemoryScenario, Plays) {
    const Scenario& scenario = List().scenarios[GetParam()];
    AfxSetResourceTable(&PelnaroResources());
    ASSERT_EQ(AfxGetApp(), &theApp);
    theApp.m_pszAppName.clear();
    theApp.SetNamesFromPath("/opt/pelnaro/Pelnaro");
    theApp.m_dwPromptContext = 0;
    FakeWindowSystem ws;
    MemoryHost host(ws);
    ScenarioPlayer player(ws, host, scenario);
    // Set before Run, because InitInstance runs inside it, and put back afterwards so that the
    // shared object does not carry the flag into the next test.
    theApp.m_bToolboxAtStart = scenario.toolbox;
    player.Run([] { theApp.InitInstance(); });
    theApp.m_bToolboxAtStart = false;
    EXPECT_FALSE(ws.modalLoopStalled);
    // InitInstance must not leave a pointer to a main window behind once the scenario is over.
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, MemoryScenario,
                         ::testing::Range<std::size_t>(0, List().scenarios.size()), ScenarioName());

// --- The reader ----------------------------------------------------------------------------------

TEST(ScenarioReader, ReadsStepsWithTheirValues) {
    const ScenarioList list = ParseScenarios(
        "# a comment\n"
        "scenario First  # and another\n"
        "  type IDC_EDIT_MW1 \"0.0\\\"01\\\\\"\n"
        "  key Shift+Ctrl+Tab\n"
        "  key KeypadEnter\n"
        "\n"
        "  expect-box @READ_FAILURE\n"
        "  expect-help @HELP_ABOUT_BOX\n"
        "  expect-caret IDC_EDIT_MW1 end\n"
        "scenario Second\n"
        "\texpect-end IDCANCEL\n");
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    ASSERT_EQ(list.scenarios.size(), 2u);
    const auto& steps = list.scenarios[0].steps;
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, StepKind::Type);
    EXPECT_EQ(steps[0].number, IDC_EDIT_MW1);
    EXPECT_EQ(steps[0].text, "0.0\"01\\");
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].key.vk, VK_TAB);
    EXPECT_EQ(steps[1].key.modifiers, MOD_SHIFT | MOD_CONTROL);
    // The keypad's Enter has the same virtual key as the main one, so only this flag tells them
    // apart.
    EXPECT_TRUE(steps[2].key.keypad);
    EXPECT_EQ(steps[2].key.vk, VK_RETURN);
    EXPECT_EQ(steps[3].text, FindScenarioSymbol("@READ_FAILURE")->text);
    EXPECT_EQ(steps[4].number, HID_BASE_RESOURCE + IDD_ABOUTBOX);
    EXPECT_TRUE(steps[5].atEnd);
    EXPECT_EQ(list.scenarios[1].steps[0].number, IDCANCEL);
}

// Each text holds one mistake and must give exactly one error. A scenario whose only step is
// refused must therefore not be reported as having no steps as well. Only the beginning of the
// message is compared, so its ending may change freely.
TEST(ScenarioReader, RefusesWhatItCannotReadWithTheLine) {
    const struct {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"UnknownStep", "scenario A\n  klick IDOK\n", "line 2: unknown step 'klick'"},
        {"UnknownName", "scenario A\n  click IDC_NONE\n", "line 2: 'IDC_NONE' is not the name"},
        {"TextWhereANumberGoes", "scenario A\n  click @READ_FAILURE\n",
         "line 2: '@READ_FAILURE' is not the name"},
        {"UnquotedText", "scenario A\n  type IDOK 5\n", "line 2: the text of 'type' goes in"},
        {"LiteralBoxText", "scenario A\n  expect-box \"x\"\n", "line 2: 'x' is not the @name"},
        {"NumberAsContext", "scenario A\n  expect-help IDOK\n", "line 2: 'IDOK' is not the @name"},
        {"UnclosedQuote", "scenario A\n  type IDOK \"5\n", "line 2: a quoted text without"},
        {"BadEscape", "scenario A\n  type IDOK \"\\t\"\n", "line 2: a backslash"},
        {"TooManyArguments", "scenario A\n  close now\n", "line 2: 'close' takes 0 arguments"},
        {"UnknownKey", "scenario A\n  key Home\n", "line 2: unknown key 'Home'"},
        {"BadCaretPlace", "scenario A\n  expect-caret IDOK middle\n", "line 2: the caret is"},
        {"StepFirst", "  key Enter\n", "line 1: a step before any scenario"},
        {"NotAScenario", "scene A\n", "line 1: expected 'scenario Name'"},
        {"NoSteps", "scenario A\nscenario B\n  key Enter\n", "line 1: scenario 'A' has no"},
        {"TwiceTheName", "scenario A\n  key F1\nscenario A\n  key F1\n",
         "line 3: scenario 'A' again (first at line 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioList list = ParseScenarios(c.text);
        // Guards the access to errors[0] below. As a fatal check it also ends the whole test, so
        // the cases after a failing one are not tried.
        ASSERT_EQ(list.errors.size(), 1u);
        EXPECT_TRUE(list.errors[0].starts_with(c.error)) << list.errors[0];
    }
}

// A file that cannot be opened is reported through the same error list as a bad line, with no
// scenarios beside it.
TEST(ScenarioReader, MissingFileIsOneError) {
    const ScenarioList list = LoadScenarios("/nonexistent/main_window.scn");
    ASSERT_EQ(list.errors.size(), 1u);
    EXPECT_TRUE(list.scenarios.empty());
}

// The table holds each name once, and its JSON is what a player outside C++ reads.
TEST(ScenarioSymbols, EachNameOnceAndAsJson) {
    std::set<std::string_view> names;
    for (const ScenarioSymbol& symbol : ScenarioSymbols()) {
        EXPECT_TRUE(names.insert(symbol.name).second) << symbol.name;
        // The flag and the text must agree both ways: a text symbol is never empty, and a number
        // symbol carries no text.
        EXPECT_EQ(symbol.isText, !symbol.text.empty()) << symbol.name;
    }
    const std::string json = ScenarioSymbolsJson();
    // The expected numbers are written out, not taken from the resource constants, so a changed
    // identifier fails here until the literal is changed too.
    EXPECT_NE(json.find("\"IDC_EDIT_MW1\": 1006"), std::string::npos);
    EXPECT_NE(json.find("\"@HELP_MAIN_WINDOW\": 131174"), std::string::npos);
    EXPECT_NE(json.find("\"@READ_FAILURE\": \"请键入一个数。\""), std::string::npos);
}

}  // namespace
