// The shared scenario list (tests/scenarios/main_window.scn) played on the real Qt widgets,
// headless, with the program's own application object: keys and clicks go through the Qt windows
// as the window manager hands them over, and the message boxes are real ones, answered with a
// click on their button. A scenario still running after 20 s fails.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/Pelnaro.h"
#include "framework/qt/dialogwindow.h"
#include "framework/qt/qtwindowsystem.h"
#include "res/pelnaro_res.h"
#include "tests/scenarios/player.h"

namespace {

// A window handle in this window system is the widget's own pointer, so the cast looks nothing up
// and a null handle gives a null widget.
QWidget* Widget(HWND wnd) {
    return reinterpret_cast<QWidget*>(wnd);
}

// The message box shown now, the newest when boxes are nested. (The program's boxes are modal by
// the framework's rule, not Qt's: activeModalWidget does not know them.)
QMessageBox* OpenBox() {
    QMessageBox* open = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
            if (open == nullptr || open->isAncestorOf(box) || box->parentWidget() == open) {
                open = box;
            }
        }
    }
    return open;
}

// Waits until the window is the active one. (QWidget::isActiveWindow is true for a dialog as long
// as its owner is active, before the dialog itself is.)
bool WaitUntilActive(QWidget* window, int ms = 5000) {
    // qWaitFor keeps processing events while it waits, which lets the activation arrive; running
    // out of time only returns false, and each caller decides whether that is a failure.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, ms);
}

// The user at the Qt windows.
class QtHost final : public ScenarioHost {
public:
    explicit QtHost(QtWindowSystem& ws) : m_ws(ws) {}

    void Type(HWND control, const std::string& text) override {
        Click(control);
        QWindow* window = Widget(control)->window()->windowHandle();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        if (text.empty()) {
            QTest::keyClick(window, Qt::Key_Delete);
            return;
        }
        // Each line typed, and Enter between lines, into the widget with the focus (the field
        // inside a drop-down combo), through the window as the window manager hands keys over.
        const QStringList lines = QString::fromUtf8(text.c_str()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                QTest::keyClick(window, Qt::Key_Return);
            }
            QWidget* target = QApplication::focusWidget();
            if (target == nullptr ||
                (target != Widget(control) && !Widget(control)->isAncestorOf(target))) {
                target = Widget(control);
            }
            QTest::keyClicks(target, lines[i]);
        }
    }
    void Click(HWND control) override {
        QWidget* widget = Widget(control);
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->geometry().center());
    }
    // The list opened with a click on the combo's arrow, the item pointed at and clicked.
    void Pick(HWND control, int index) override {
        auto* combo = qobject_cast<QComboBox*>(Widget(control));
        ASSERT_NE(combo, nullptr) << "not a combo box";
        ASSERT_LT(index, combo->count());
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxArrow, combo);
        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier,
                          arrow.isValid() ? arrow.center() : combo->rect().center());
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 5000))
            << "the list did not open";
        // A release soon after the click that opened the list is taken for that click's own.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QPoint at = list->visualRect(list->model()->index(index, 0)).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 5000))
            << "the list stayed open";
    }
    // Ctrl+A and Ctrl+C in the field, as a user copies it; what the clipboard then holds.
    std::string Copy(HWND control) override {
        QGuiApplication::clipboard()->clear();
        Click(control);
        QWindow* window = Widget(control)->window()->windowHandle();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text().toStdString();
    }
    void Key(HWND dialog, const ScenarioKey& key) override {
        Press(Widget(dialog)->windowHandle(), key);
    }
    void KeyInBox(const ScenarioKey& key) override {
        if (QMessageBox* box = OpenBox()) {
            Press(box->windowHandle(), key);
        }
    }
    void AnswerBox() override {
        if (QMessageBox* box = OpenBox(); box != nullptr && !box->buttons().isEmpty()) {
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        }
    }
    // A window the entry opens beside this one (the modeless toolbox) is activated by the window
    // manager's round trip, after the command has returned.
    void Menu(HWND dialog, UINT command) override {
        ScenarioHost::Menu(dialog, command);
        QWidget* newest = nullptr;
        for (DialogWindow* window : DialogWindow::Live()) {
            if (window->isVisible() && window->InputEnabled()) {
                newest = window;
            }
        }
        if (newest != nullptr) {
            static_cast<void>(WaitUntilActive(newest, 2000));
        }
    }
    void Close(HWND dialog) override { Widget(dialog)->windowHandle()->close(); }
    void Tick(HWND dialog, UINT_PTR timer) override {
        EXPECT_TRUE(m_ws.FireTimerNow(dialog, timer)) << "the clock's timer does not run";
    }

    void WhenLoopRuns(HWND dialog, std::function<void()> play) override {
        QTimer::singleShot(0, [dialog, play] {
            // The window, or the modeless toolbox it opened as it was shown.
            EXPECT_TRUE(QTest::qWaitFor(
                [window = Widget(dialog)] {
                    QWidget* active = QApplication::activeWindow();
                    while (active != nullptr && active != window) {
                        active = active->parentWidget();
                    }
                    return active != nullptr;
                },
                5000));
            play();
        });
    }
    void WhenBoxShows(std::function<void()> play) override {
        QTimer::singleShot(0, [play] {
            if (QMessageBox* box = OpenBox()) {
                EXPECT_TRUE(WaitUntilActive(box));
            }
            play();
        });
    }
    // After a box or a dialog has gone, its owner is activated by the window manager's round trip.
    void Settle(HWND dialog) override {
        QWidget* expected =
            OpenBox() != nullptr ? static_cast<QWidget*>(OpenBox()) : Widget(dialog);
        if (expected != nullptr) {
            static_cast<void>(WaitUntilActive(expected, 2000));
        }
    }

    EditState Edit(HWND control) override {
        QLineEdit* edit = qobject_cast<QLineEdit*>(Widget(control));
        if (edit == nullptr) {
            // A spin box, such as the date picker, is not a line edit itself but holds one as a
            // child.
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(Widget(control))) {
                edit = spin->findChild<QLineEdit*>();
            }
        }
        if (edit == nullptr) {
            ADD_FAILURE() << "not an edit field";
            return {};
        }
        // Caret and length count UTF-16 units, not bytes: "确定" has length 2, though as a UTF-8
        // string it takes 6 bytes.
        return {edit->selectedText().toStdString(),
                static_cast<std::size_t>(edit->cursorPosition()),
                static_cast<std::size_t>(edit->text().size())};
    }
    bool DrawnAsDefault(HWND button) override {
        auto* push = qobject_cast<QPushButton*>(Widget(button));
        return push != nullptr && push->isDefault();
    }

private:
    static void Press(QWindow* window, const ScenarioKey& key) {
        Qt::KeyboardModifiers modifiers;
        if ((key.modifiers & MOD_SHIFT) != 0) {
            modifiers |= Qt::ShiftModifier;
        }
        if ((key.modifiers & MOD_CONTROL) != 0) {
            modifiers |= Qt::ControlModifier;
        }
        if ((key.modifiers & MOD_ALT) != 0) {
            modifiers |= Qt::AltModifier;
        }
        Qt::Key qtKey = Qt::Key_unknown;
        switch (key.vk) {
            case VK_RETURN:
                // Qt has a separate key for the keypad's Enter, and real events for it carry the
                // keypad modifier too.
                qtKey = key.keypad ? Qt::Key_Enter : Qt::Key_Return;
                if (key.keypad) {
                    modifiers |= Qt::KeypadModifier;
                }
                break;
            case VK_TAB:
                // Qt's own name for Shift+Tab.
                qtKey = (key.modifiers & MOD_SHIFT) != 0 ? Qt::Key_Backtab : Qt::Key_Tab;
                break;
            case VK_ESCAPE:
                qtKey = Qt::Key_Escape;
                break;
            case VK_SPACE:
                qtKey = Qt::Key_Space;
                break;
            case VK_F1:
                qtKey = Qt::Key_F1;
                break;
            // A key without a mapping fails the test and sends nothing, so a new scenario key
            // needs a case here.
            default:
                ADD_FAILURE() << "no Qt key for " << key.name;
                return;
        }
        QTest::keyClick(window, qtKey, modifiers);
    }

    QtWindowSystem& m_ws;
};

// The parameter is an index into the scenario list.
class QtScenario : public ::testing::TestWithParam<std::size_t> {};

TEST_P(QtScenario, Plays) {
    const ScenarioList& list = MainWindowScenarios();
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    AfxSetResourceTable(&PelnaroResources());
    ASSERT_EQ(AfxGetApp(), &theApp);
    theApp.m_pszAppName.clear();
    theApp.SetNamesFromPath("/opt/pelnaro/Pelnaro");
    theApp.m_dwPromptContext = 0;
    theApp.m_bToolboxAtStart = list.scenarios[GetParam()].toolbox;
    QtWindowSystem ws;
    QtHost host(ws);
    ScenarioPlayer player(ws, host, list.scenarios[GetParam()]);

    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the scenario was still running after 20 s";
        player.Abort();
        if (QMessageBox* box = OpenBox()) {
            box->close();
        }
        for (const HWND dialog : player.Loops()) {
            ws.EndModalLoop(dialog, IDCANCEL);
        }
    });
    watchdog.start(20000);
    player.Run([] { theApp.InitInstance(); });
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

// Range leaves out its end: three scenarios give the indexes 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(MainWindow, QtScenario,
                         ::testing::Range<std::size_t>(0, MainWindowScenarios().scenarios.size()),
                         ScenarioName());

}  // namespace
