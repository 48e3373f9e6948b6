// The main window on real widgets: a conversion end to end, the ways it ends, the keyboard, the
// clock, help, and the message box a user actually sees.

#include <QPushButton>

#include "tests/gui/gui_fixture.h"

namespace guitest {
namespace {

TEST_F(MainWindowTest, ConvertsTypedMilliwattsToDecibelsOnAClick) {
    EXPECT_EQ(Run([&] {
                  TypeInto(IDC_EDIT_MW1, "0.001");
                  ClickOn(IDC_CALC_DB1);
                  EXPECT_EQ(Text(IDC_EDIT_DB1), "-30");
                  EXPECT_EQ(Text(IDC_EDIT_MW1), "0.001");
                  EXPECT_EQ(Text(IDC_EDIT_DB2), "0");
                  Key(Qt::Key_Escape);
              }),
              IDCANCEL);
    EXPECT_EQ(dlg.m_db1, -30.0f);
}

TEST_F(MainWindowTest, ExitKeepsTheWindowOpenOnAnUnreadableField) {
    boxesExpected = true;
    bool ownerDisabledUnderBox = false;
    HWND window = nullptr;
    ws.messageBoxHook = [&](const QtWindowSystem::MessageBoxCall& call) {
        boxes.push_back(call);
        ownerDisabledUnderBox = !ws.IsWindowEnabled(dlg.m_hWnd);
        return IDOK;
    };
    EXPECT_EQ(Run([&] {
                  window = dlg.m_hWnd;
                  TypeInto(IDC_EDIT_MW1, "abc");
                  ClickOn(IDOK);
                  // Still open, the refused field focused with its whole text selected.
                  EXPECT_TRUE(Window()->isVisible());
                  EXPECT_EQ(FocusedId(), IDC_EDIT_MW1);
                  EXPECT_EQ(Field(IDC_EDIT_MW1)->selectedText(), QString::fromUtf8("abc"));
                  EXPECT_TRUE(ws.IsWindowEnabled(dlg.m_hWnd));
                  Key(Qt::Key_Escape);
              }),
              IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "请键入一个数。");
    EXPECT_EQ(boxes[0].caption, "Pelnaro");
    EXPECT_EQ(boxes[0].owner, window);
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_TRUE(ownerDisabledUnderBox);
}

// Every way out of the window, with the code DoModal gives. Enter anywhere but on a command button
// is the exit button; Escape and the close box leave without reading, unreadable text or not.
struct EndingCase {
    const char* name;
    std::function<void(MainWindowTest&)> user;
    INT_PTR expected;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingTest : public MainWindowTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, EndsWithTheExpectedCode) {
    EXPECT_EQ(Run([&] { GetParam().user(*this); }), GetParam().expected);
}

const EndingCase kEndings[] = {
    {"EnterRightAfterOpening", [](MainWindowTest& t) { t.Key(Qt::Key_Return); }, IDOK},
    {"KeypadEnterRightAfterOpening",
     [](MainWindowTest& t) { t.Key(Qt::Key_Enter, Qt::KeypadModifier); }, IDOK},
    {"SpaceOnExitButton", [](MainWindowTest& t) { t.Key(Qt::Key_Space); }, IDOK},
    {"ClickOnExitButton", [](MainWindowTest& t) { t.ClickOn(IDOK); }, IDOK},
    {"EnterInAFieldRunsNoConversion",
     [](MainWindowTest& t) {
         t.TypeInto(IDC_EDIT_MW1, "5");
         t.Key(Qt::Key_Return);
         EXPECT_EQ(t.dlg.m_mw1, 5.0f);
         EXPECT_EQ(t.dlg.m_db1, 0.0f);
     },
     IDOK},
    {"EnterInTheDatePicker",
     [](MainWindowTest& t) {
         t.ClickOn(IDC_DATE);
         EXPECT_EQ(t.FocusedId(), IDC_DATE);
         t.Key(Qt::Key_Return);
     },
     IDOK},
    {"Escape", [](MainWindowTest& t) { t.Key(Qt::Key_Escape); }, IDCANCEL},
    {"EscapeWithAnUnreadableField",
     [](MainWindowTest& t) {
         t.TypeInto(IDC_EDIT_SPAN, "");
         t.Key(Qt::Key_Escape);
     },
     IDCANCEL},
    {"CloseBox", [](MainWindowTest& t) { t.CloseBox(); }, IDCANCEL},
    {"CloseBoxWithAnUnreadableField",
     [](MainWindowTest& t) {
         t.TypeInto(IDC_EDIT_DB1, "-");
         t.CloseBox();
     },
     IDCANCEL},
};

INSTANTIATE_TEST_SUITE_P(Paths, EndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MainWindowTest, EnterOnAFocusedCommandButtonRunsItsCommand) {
    EXPECT_EQ(Run([&] {
                  TypeInto(IDC_EDIT_MW1, "0.001");
                  Key(Qt::Key_Backtab);
                  Key(Qt::Key_Backtab);
                  ASSERT_EQ(FocusedId(), IDC_CALC_DB1);
                  Key(Qt::Key_Return);
                  EXPECT_TRUE(Window()->isVisible());
                  EXPECT_EQ(Text(IDC_EDIT_DB1), "-30");
                  // The focused button is the default one; the exit button is again when the
                  // focus leaves the buttons.
                  EXPECT_TRUE(dynamic_cast<QPushButton*>(Control(IDC_CALC_DB1))->isDefault());
                  EXPECT_FALSE(dynamic_cast<QPushButton*>(Control(IDOK))->isDefault());
                  Key(Qt::Key_Tab);
                  EXPECT_TRUE(dynamic_cast<QPushButton*>(Control(IDOK))->isDefault());
                  Key(Qt::Key_Escape);
              }),
              IDCANCEL);
}

TEST_F(MainWindowTest, TabVisitsTheTabStopsInTemplateOrder) {
    const std::vector<int> expected = {
        IDOK,           IDC_CALC_DB1,   IDC_EDIT_DB1,   IDC_EDIT_MW1,
        IDC_CALC_MW1,   IDC_CALC_DB2,   IDC_EDIT_DB2,   IDC_EDIT_VOLT2,
        IDC_CALC_VOLT2, IDC_EDIT_VOLT3, IDC_CALC_VOLT3, IDC_EDIT_MW3,
        IDC_CALC_MW3,   IDC_DATE,       IDC_CLEAR1,     IDC_CLEAR2,
        IDC_CLEAR3,     IDC_EDIT_PEAK,  IDC_EDIT_SPAN,  IDC_EDIT_OFFSET,
        IDC_EDIT_PN,    IDC_CLEAR_PN,   IDC_CALC_PN,    IDOK};
    std::vector<int> forward;
    std::vector<int> backward;
    Run([&] {
        forward.push_back(FocusedId());
        for (std::size_t i = 1; i < expected.size(); ++i) {
            Key(Qt::Key_Tab);
            forward.push_back(FocusedId());
        }
        backward.push_back(FocusedId());
        for (std::size_t i = 1; i < expected.size(); ++i) {
            Key(Qt::Key_Tab, Qt::ShiftModifier);
            backward.push_back(FocusedId());
        }
        Key(Qt::Key_Escape);
    });
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, std::vector<int>(expected.rbegin(), expected.rend()));
}

TEST_F(MainWindowTest, ClockIsBlankUntilTheFirstTickThenShowsTheTime) {
    Run([&] {
        EXPECT_EQ(Text(IDC_TIME), "");  // the template's "Current time" is never seen
        EXPECT_EQ(ws.TimerPeriod(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER), 1000);
        ASSERT_TRUE(ws.FireTimerNow(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER));
        EXPECT_EQ(Text(IDC_TIME), "9:5:7");
        clock.now = 23 * 3600 + 59 * 60 + 59;
        ws.FireTimerNow(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER);
        EXPECT_EQ(Text(IDC_TIME), "23:59:59");
        Key(Qt::Key_Escape);
    });
}

// A tick that comes while the user types leaves the field, its caret and its selection alone.
TEST_F(MainWindowTest, TickDoesNotDisturbAFieldBeingEdited) {
    Run([&] {
        TypeInto(IDC_EDIT_MW1, "1.5");
        Field(IDC_EDIT_MW1)->setSelection(0, 1);
        ws.FireTimerNow(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER);
        EXPECT_EQ(Text(IDC_EDIT_MW1), "1.5");
        EXPECT_EQ(Field(IDC_EDIT_MW1)->selectedText(), QString::fromUtf8("1"));
        Key(Qt::Key_Escape);
    });
}

TEST_F(MainWindowTest, F1WithoutModifiersAsksForTheWindowsHelpTopic) {
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool asks;
    } cases[] = {{"Plain", Qt::NoModifier, true},
                 {"Shift", Qt::ShiftModifier, false},
                 {"Ctrl", Qt::ControlModifier, false},
                 {"Alt", Qt::AltModifier, false}};
    Run([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            helpRequests.clear();
            ClickOn(IDC_EDIT_PEAK);  // the focus in a field: still the window's topic
            Key(Qt::Key_F1, c.modifiers);
            if (c.asks) {
                ASSERT_EQ(helpRequests.size(), 1u);
                EXPECT_EQ(helpRequests[0].file, "/opt/pelnaro/Pelnaro.HLP");
                EXPECT_EQ(helpRequests[0].command, HELP_CONTEXT);
                EXPECT_EQ(helpRequests[0].data, 0x20066u);
            } else {
                EXPECT_TRUE(helpRequests.empty());
            }
        }
        Key(Qt::Key_Escape);
    });
}

// The one test with a real box: its button, icon and caption, its modality, F1 under it, and the
// focus coming back to the refused field when it closes.
TEST_F(MainWindowTest, RealMessageBoxDisablesTheWindowAndHandsTheFocusBack) {
    ws.messageBoxHook = nullptr;
    bool sawBox = false;
    EXPECT_EQ(Run([&] {
                  TypeInto(IDC_EDIT_SPAN, "x");
                  QTimer::singleShot(0, [&] {
                      auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
                      ASSERT_NE(box, nullptr);
                      sawBox = true;
                      EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Pelnaro"));
                      EXPECT_EQ(box->text(), QString::fromUtf8("请键入一个数。"));
                      EXPECT_EQ(box->icon(), QMessageBox::Warning);
                      EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
                      ASSERT_EQ(box->buttons().size(), 1);
                      EXPECT_EQ(box->buttons()[0]->text(), QString::fromUtf8("确定"));
                      EXPECT_FALSE(ws.IsWindowEnabled(dlg.m_hWnd));
                      // A click on the window behind the box does nothing.
                      ClickOn(IDC_CLEAR_PN);
                      EXPECT_EQ(Text(IDC_EDIT_SPAN), "x");
                      // F1 under the box: the topic of the box's message.
                      EXPECT_TRUE(QTest::qWaitForWindowActive(box));
                      QTest::keyClick(box->windowHandle(), Qt::Key_F1);
                      QTest::mouseClick(box->buttons()[0], Qt::LeftButton);
                  });
                  ClickOn(IDOK);
                  EXPECT_TRUE(ws.IsWindowEnabled(dlg.m_hWnd));
                  EXPECT_TRUE(QTest::qWaitFor([&] { return Control(IDC_EDIT_SPAN)->hasFocus(); }));
                  EXPECT_EQ(Field(IDC_EDIT_SPAN)->selectedText(), QString::fromUtf8("x"));
                  Key(Qt::Key_Escape);
              }),
              IDCANCEL);
    EXPECT_TRUE(sawBox);
    ASSERT_EQ(helpRequests.size(), 1u);
    EXPECT_EQ(helpRequests[0].data, HID_BASE_PROMPT + AFX_IDP_PARSE_REAL);
}

}  // namespace
}  // namespace guitest
