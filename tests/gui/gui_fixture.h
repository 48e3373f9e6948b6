#pragma once
// The main window on real widgets, driven as a user would: keys and clicks go through the Qt
// window, queued by zero-delay timers before the modal loop starts. Message boxes never show: the
// window system's box hook records them, and any box a test did not ask for fails it. Time comes
// from a test clock, and the clock's timer is fired through the window system's seam.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/PelnaroDlg.h"
#include "framework/afxwin.h"
#include "framework/qt/dialogwindow.h"
#include "framework/qt/qtwindowsystem.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"
#include "tests/support/manual_clock.h"

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace guitest {

// The application object the message boxes take their caption from, with the program's help
// command.
class TestApp final : public CWinApp {
public:
    TestApp() : CWinApp("Pelnaro") { m_pszHelpFilePath = "/opt/pelnaro/Pelnaro.HLP"; }
    DECLARE_MESSAGE_MAP()
};

// The message box shown now, the newest when boxes are nested. The program's boxes are modal over
// their owner by the framework's rule, not Qt's, so QApplication::activeModalWidget does not know
// them.
inline QMessageBox* OpenMessageBox() {
    QMessageBox* open = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
            if (open == nullptr || box->parentWidget() == open) {
                open = box;
            }
        }
    }
    return open;
}

inline constexpr INT_PTR kHung = 99;  // what DoModal gives when the watchdog had to end it

class MainWindowTest : public ::testing::Test {
public:  // the user scripts of the tables reach in too
    MainWindowTest() {
        ws.messageBoxHook = [this](const QtWindowSystem::MessageBoxCall& call) {
            boxes.push_back(call);
            if (!boxesExpected) {
                ADD_FAILURE() << "a message box nobody expected: " << call.text;
            }
            return IDOK;
        };
        ws.helpHook = [this](HWND, const std::string& file, UINT command, DWORD_PTR data) {
            helpRequests.push_back({file, command, data});
            return true;
        };
    }

    // Opens the window and plays `user` in its modal loop once the window is active; returns
    // DoModal's end code. A window that is still open 10 s later fails the test.
    INT_PTR Run(const std::function<void()>& user) {
        QTimer start;
        start.setSingleShot(true);
        QObject::connect(&start, &QTimer::timeout, [&] {
            if (!QTest::qWaitForWindowActive(Window())) {
                ADD_FAILURE() << "the window never became active";
                return;
            }
            user();
        });
        start.start(0);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            ADD_FAILURE() << "the window was still open after 10 s";
            if (QMessageBox* box = OpenMessageBox()) {
                box->close();
            }
            ws.EndModalLoop(dlg.m_hWnd, static_cast<int>(kHung));
        });
        watchdog.start(10000);
        app.m_pMainWnd = &dlg;
        return dlg.DoModal();
    }

    QWidget* Window() const { return reinterpret_cast<QWidget*>(dlg.m_hWnd); }
    // The RF toolbox beside the window, when it is open.
    DialogWindow* Toolbox() const {
        for (DialogWindow* d : DialogWindow::Live()) {
            if (d->Owner() == Window() && d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }
    QWidget* Control(int id) { return reinterpret_cast<QWidget*>(ws.GetDlgItem(dlg.m_hWnd, id)); }
    QLineEdit* Field(int id) { return dynamic_cast<QLineEdit*>(Control(id)); }
    std::string Text(int id) { return ws.GetWindowText(ws.GetDlgItem(dlg.m_hWnd, id), 1024); }

    // The number of the control that has the focus; 0 for none of the window's.
    int FocusedId() {
        const HWND focus = ws.GetFocus();
        for (const DIALOGITEMTEMPLATE& item : AfxFindDialogTemplate(IDD_PELNARO_DIALOG)->items) {
            if (focus != nullptr && ws.GetDlgItem(dlg.m_hWnd, item.id) == focus) {
                return item.id;
            }
        }
        return 0;
    }

    // What a user does, through the window as the window manager hands it over.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Window()->windowHandle(), key, modifiers);
    }
    // A control out of the part shown of a window that scrolls is scrolled to first, as the
    // user scrolls to it with the wheel.
    void ClickOn(int id) {
        const HWND control = ws.GetDlgItem(dlg.m_hWnd, id);
        ws.ScrollIntoView(dlg.m_hWnd, ws.GetChildRect(control));
        const QPoint centre = Control(id)->geometry().center();
        QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    // Clicks into the field, selects what it shows and types over it.
    void TypeInto(int id, const char* text) {
        ClickOn(id);
        Key(Qt::Key_A, Qt::ControlModifier);
        if (*text == '\0') {
            Key(Qt::Key_Delete);
        } else {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
        }
    }
    void CloseBox() { Window()->windowHandle()->close(); }

    struct HelpRequest {
        std::string file;
        UINT command;
        DWORD_PTR data;
    };

    // The resources are in place before the window object loads its icon.
    static bool Prepare() {
        AfxSetResourceTable(&PelnaroResources());
        return true;
    }

    ManualClock clock;
    bool prepared = Prepare();
    QtWindowSystem ws;
    TestApp app;
    CPelnaroDlg dlg;
    bool boxesExpected = false;
    std::vector<QtWindowSystem::MessageBoxCall> boxes;
    std::vector<HelpRequest> helpRequests;
};

}  // namespace guitest
