// The main window on real widgets, for what only Qt has: the clock's real timer, a tick that leaves
// a partial selection alone, and the message box a user actually sees. Conversions, refusals,
// every way out, the tab order, the clock's text and help are the shared scenario list's
// (tests/scenarios/main_window.scn, played here by qt_scenario_test).

#include <QPushButton>

#include "tests/gui/gui_fixture.h"

namespace guitest {
namespace {

// The clock's timer is a real one of a second.
TEST_F(MainWindowTest, ClockTimerRunsEverySecond) {
    Run([&] {
        EXPECT_EQ(ws.TimerPeriod(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER), 1000);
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

// The box a user sees: its caption, text, warning icon and one button "确定", modal over the
// window. (What happens under it and after it is the scenario list's.)
TEST_F(MainWindowTest, RealMessageBoxLooksAsTheProgramsBoxes) {
    ws.messageBoxHook = nullptr;
    bool sawBox = false;
    EXPECT_EQ(Run([&] {
                  TypeInto(IDC_EDIT_SPAN, "x");
                  QTimer::singleShot(0, [&] {
                      auto* box = OpenMessageBox();
                      ASSERT_NE(box, nullptr);
                      sawBox = true;
                      EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Pelnaro"));
                      EXPECT_EQ(box->text(), QString::fromUtf8("请键入一个数。"));
                      EXPECT_EQ(box->icon(), QMessageBox::Warning);
                      // Modal over the window: the box stands over it, the window takes no
                      // input meanwhile.
                      EXPECT_EQ(box->parentWidget(), Window());
                      EXPECT_FALSE(ws.IsWindowEnabled(dlg.m_hWnd));
                      ASSERT_EQ(box->buttons().size(), 1);
                      EXPECT_EQ(box->buttons()[0]->text(), QString::fromUtf8("确定"));
                      QTest::mouseClick(box->buttons()[0], Qt::LeftButton);
                  });
                  ClickOn(IDOK);
                  Key(Qt::Key_Escape);
              }),
              IDCANCEL);
    EXPECT_TRUE(sawBox);
}

}  // namespace
}  // namespace guitest
