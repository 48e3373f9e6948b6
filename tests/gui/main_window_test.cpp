// The main window on real widgets, for what only Qt has: the clock's real timer, a tick that leaves
// a partial selection alone, and the message box a user actually sees. Conversions, refusals,
// every way out, the tab order, the clock's text and help are the shared scenario list's; the RF
// toolbox's input under the window's box is this file's too
// (tests/scenarios/main_window.scn, played here by qt_scenario_test).

#include <QAccessible>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>

#include <utility>

#include "framework/qt/dialogwindow.h"
#include "framework/qt/utf8.h"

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

// The toolbox beside the window while the window shows the box of an unreadable field: `user`
// plays with the box open, the toolbox active (the window manager activates a window on the
// user's click); the box is answered after it, unless `user` answered it. Returns whether `user`
// ran.
bool PlayInTheToolboxOverTheWindowsBox(
    MainWindowTest& test, const std::function<void(DialogWindow*, QMessageBox*)>& user) {
    test.ws.messageBoxHook = nullptr;
    test.dlg.m_bOpenToolbox = TRUE;
    bool played = false;
    EXPECT_EQ(test.Run([&] {
        DialogWindow* toolbox = nullptr;
        for (DialogWindow* d : DialogWindow::Live()) {
            if (d->Owner() == test.Window()) {
                toolbox = d;
            }
        }
        ASSERT_NE(toolbox, nullptr);
        test.Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor(
            [&test] { return QApplication::activeWindow() == test.Window(); }, 5000));
        test.TypeInto(IDC_EDIT_SPAN, "x");
        QTimer::singleShot(0, [&, toolbox] {
            QMessageBox* box = OpenMessageBox();
            ASSERT_NE(box, nullptr);
            toolbox->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor(
                [toolbox] { return QApplication::activeWindow() == toolbox; }, 5000));
            user(toolbox, box);
            played = true;
            if (box->isVisible()) {
                QTest::mouseClick(box->buttons()[0], Qt::LeftButton);
            }
        });
        test.ClickOn(IDOK);
        test.Key(Qt::Key_Escape);
    }),
              IDCANCEL);
    return played;
}

// The box is modal over the window alone: the RF toolbox beside it takes clicks and keys
// meanwhile, its own dialog keys (Tab) included, and computes as ever.
TEST_F(MainWindowTest, TheToolboxTakesInputWhileTheWindowShowsABox) {
    EXPECT_TRUE(
        PlayInTheToolboxOverTheWindowsBox(*this, [this](DialogWindow* toolbox, QMessageBox* box) {
            QWidget* vswr = toolbox->Control(IDC_MATCH_VSWR);
            QWindow* window = toolbox->windowHandle();
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, vswr->geometry().center());
            EXPECT_EQ(QApplication::focusWidget(), vswr);
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(vswr, QStringLiteral("2"));
            const HWND gamma = ws.GetDlgItem(QtWindowSystem::Handle(toolbox), IDC_MATCH_GAMMA);
            EXPECT_EQ(ws.GetWindowText(gamma, 64), "0.333333");
            QTest::keyClick(window, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), toolbox->Control(IDC_MATCH_RL));
            // The window itself takes nothing meanwhile, and the box waits.
            EXPECT_FALSE(ws.IsWindowEnabled(dlg.m_hWnd));
            EXPECT_TRUE(box->isVisible());
        }));
}

// The toolbox closed while the window shows a box: the box becomes active, so that the keys reach
// it again, rather than the window, which takes none.
TEST_F(MainWindowTest, TheToolboxClosedOverTheWindowsBoxHandsTheActivationToTheBox) {
    EXPECT_TRUE(PlayInTheToolboxOverTheWindowsBox(*this, [](DialogWindow* toolbox,
                                                            QMessageBox* box) {
        QTest::keyClick(toolbox->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 5000));
    }));
}

// The window activated by the window manager while it shows a box (its title bar clicked, its
// taskbar entry picked) hands the activation to the box, which alone takes keys then.
TEST_F(MainWindowTest, TheWindowActivatedWhileItShowsABoxHandsTheActivationToTheBox) {
    EXPECT_TRUE(PlayInTheToolboxOverTheWindowsBox(*this, [this](DialogWindow*, QMessageBox* box) {
        Window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 5000));
    }));
}

// F4 and Alt+Down drop the date picker's calendar down, as on the desktop, and Escape closes it
// alone.
TEST_F(MainWindowTest, TheDatePickersCalendarDropsDownFromTheKeyboard) {
    Run([&] {
        auto* picker = qobject_cast<QDateEdit*>(Control(IDC_DATE));
        ASSERT_NE(picker, nullptr);
        for (const auto& [key, modifiers] :
             {std::pair(Qt::Key_F4, Qt::NoModifier), std::pair(Qt::Key_Down, Qt::AltModifier)}) {
            SCOPED_TRACE(key);
            picker->setFocus(Qt::OtherFocusReason);
            const QDate before = picker->date();
            QTest::keyClick(picker, key, modifiers);
            QCalendarWidget* calendar = picker->calendarWidget();
            ASSERT_TRUE(QTest::qWaitFor([calendar] { return calendar->isVisible(); }, 5000));
            EXPECT_EQ(picker->date(), before);
            QTest::keyClick(calendar, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([calendar] { return !calendar->isVisible(); }, 5000));
            EXPECT_TRUE(Window()->isVisible());
        }
        Key(Qt::Key_Escape);
    });
}

// Shift+F10 on a button opens the window's menu, as the Menu key does, for a keyboard without one.
TEST_F(MainWindowTest, ShiftF10OnAButtonOpensTheWindowsMenu) {
    app.m_systemMenuItems = {{static_cast<UINT>(IDM_ABOUTBOX), static_cast<UINT>(IDS_ABOUTBOX)}};
    QStringList entries;
    Run([&] {
        QWidget* button = Control(IDOK);
        button->setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(0, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            if (auto* menu = qobject_cast<QMenu*>(popup)) {
                for (const QAction* action : menu->actions()) {
                    entries << action->text();
                }
                menu->close();
            }
        });
        QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier);
        Key(Qt::Key_Escape);
    });
    EXPECT_TRUE(entries.contains(Utf8(AfxLoadString(IDS_ABOUTBOX))))
        << entries.join(u'|').toStdString();
}

// While the about box runs, the window behind it takes nothing, a screen reader's press of one
// of its buttons (an action over the accessibility bridge) included.
TEST_F(MainWindowTest, AWindowBehindTheAboutBoxTakesNoPressFromAScreenReader) {
    bool played = false;
    Run([&] {
        TypeInto(IDC_EDIT_MW1, "5");
        QTimer::singleShot(0, [&] {
            QAccessibleInterface* clear =
                QAccessible::queryAccessibleInterface(Control(IDC_CLEAR1));
            ASSERT_NE(clear, nullptr);
            QAccessibleActionInterface* action = clear->actionInterface();
            ASSERT_NE(action, nullptr);
            action->doAction(QAccessibleActionInterface::pressAction());
            QTest::qWait(400);  // the press clicks a moment later, as the button is drawn down
            EXPECT_EQ(ws.GetWindowText(ws.GetDlgItem(dlg.m_hWnd, IDC_EDIT_MW1), 64), "5");
            played = true;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != Window() && w->isVisible() && w->windowTitle().startsWith(u"关于")) {
                    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
                }
            }
        });
        dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        Key(Qt::Key_Escape);
    });
    EXPECT_TRUE(played);
}

// A list holds one entry a line: a line longer than the list is wide stays one line, scrolled
// sideways, rather than looking like two entries.
TEST_F(MainWindowTest, TheToolboxsListsKeepEachLineWhole) {
    dlg.m_bOpenToolbox = TRUE;
    Run([&] {
        DialogWindow* toolbox = Toolbox();
        ASSERT_NE(toolbox, nullptr);
        for (const int id : {IDC_SUM_LIST, IDC_JIT_TABLE}) {
            auto* list = dynamic_cast<QPlainTextEdit*>(
                reinterpret_cast<QWidget*>(ws.GetDlgItem(QtWindowSystem::Handle(toolbox), id)));
            ASSERT_NE(list, nullptr) << id;
            list->setPlainText(QStringLiteral("1000000,-80.0000000000000000000000000000001\n2"));
            QTest::qWait(0);
            const QTextBlock first = list->document()->firstBlock();
            ASSERT_NE(first.layout(), nullptr);
            EXPECT_EQ(first.layout()->lineCount(), 1) << id;
        }
        toolbox->windowHandle()->close();
        Key(Qt::Key_Escape);
    });
}

// Whatever the user pastes into the toolbox stays as pasted (a one-line field takes the first
// 32,767 characters, as the platform's edit controls do), and the toolbox answers it: a result, or
// a status line that names the row; the window goes on taking input after it.
TEST_F(MainWindowTest, TheToolboxTakesAnyPasteWhole) {
    dlg.m_bOpenToolbox = TRUE;
    QString longTable;
    for (int i = 1; i <= 100000; ++i) {
        longTable += QStringLiteral("%1,-%2\n").arg(1000 + i).arg(80 + i % 7);
    }
    longTable += QStringLiteral("1000,-80");  // row 100,001 goes back below the first
    constexpr qsizetype kLineLimit = 32767;
    const struct {
        const char* what;
        int field;
        QString text;
        qsizetype kept;        // of the text's characters
        int result;            // a result field of the group
        int status;            // its status line
        std::string expected;  // the status line's text; "*": a result or a refusal
    } cases[] = {
        {"200,000 digits", IDC_LEVEL_VALUE, QString(200000, u'9'), kLineLimit, IDC_LEVEL_RESULT + 4,
         IDC_LEVEL_STATUS, "*"},
        {"emoji and control characters", IDC_LEVEL_VALUE,
         QString::fromUtf8("\xF0\x9F\x98\x80\x01\x7F-3"), kLineLimit, IDC_LEVEL_RESULT + 4,
         IDC_LEVEL_STATUS, "*"},
        {"100,000 powers of 0 dBm", IDC_SUM_LIST, QStringLiteral("0\n").repeated(100000), -1,
         IDC_SUM_DBM, IDC_SUM_STATUS, ""},
        {"the carrier of the jitter", IDC_JIT_CARRIER, QStringLiteral("2.4G"), kLineLimit,
         IDC_JIT_DBC, IDC_JIT_STATUS, "*"},
        {"a table of 100,001 rows, the last one out of order", IDC_JIT_TABLE, longTable, -1,
         IDC_JIT_DBC, IDC_JIT_STATUS, "偏移频率（第100001个）：必须高于上一个偏移频率。"},
    };
    Run([&] {
        DialogWindow* toolbox = Toolbox();
        ASSERT_NE(toolbox, nullptr);
        const HWND h = QtWindowSystem::Handle(toolbox);
        QWindow* window = toolbox->windowHandle();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            QGuiApplication::clipboard()->setText(c.text);
            ws.SetFocus(ws.GetDlgItem(h, c.field));
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(ws.GetWindowText(ws.GetDlgItem(h, c.field), std::string::npos),
                      c.text.left(c.kept).toStdString());
            const std::string result = ws.GetWindowText(ws.GetDlgItem(h, c.result), 256);
            const std::string status = ws.GetWindowText(ws.GetDlgItem(h, c.status), 256);
            if (c.expected == "*") {
                EXPECT_NE(result.empty(), status.empty()) << "a result or a refusal: " << status;
            } else {
                EXPECT_EQ(status, c.expected);
                EXPECT_EQ(result.empty(), !c.expected.empty());
            }
        }
        // Still taking input.
        ws.SetFocus(ws.GetDlgItem(h, IDC_MATCH_VSWR));
        QTest::keyClicks(toolbox->Control(IDC_MATCH_VSWR), QStringLiteral("3"));
        EXPECT_EQ(ws.GetWindowText(ws.GetDlgItem(h, IDC_MATCH_GAMMA), 64), "0.5");
        Key(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace guitest
