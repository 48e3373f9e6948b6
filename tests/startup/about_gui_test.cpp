// The program's start-up on real widgets, headless: the about box reached the way a user on Linux
// reaches it, through the main window's context menu, with its icon, centred over the main
// window, closed with Enter, and its help topic on F1.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "app/Pelnaro.h"
#include "framework/qt/dialogwindow.h"
#include "framework/qt/qtwindowsystem.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// A point of the window's own background, where no control lies.
QPoint Background(QWidget* window) {
    for (int y = window->height() - 4; y > 0; y -= 4) {
        for (int x = 4; x < window->width(); x += 4) {
            if (window->childAt(x, y) == nullptr) {
                return {x, y};
            }
        }
    }
    return {};
}

void RightClick(QWidget* window, QPoint at) {
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
}

// Runs `step` once the event loop that is running then (a menu's, a dialog's) takes events.
void Then(const std::function<void()>& step) {
    QTimer::singleShot(0, step);
}

QWidget* AboutBox() {
    for (DialogWindow* dialog : DialogWindow::Live()) {
        if (dialog->isVisible() && dialog->windowTitle() == Utf8("关于 Pelnaro")) {
            return dialog;
        }
    }
    return nullptr;
}

class AboutBoxTest : public ::testing::Test {
protected:
    AboutBoxTest() {
        AfxSetResourceTable(&PelnaroResources());
        theApp.m_pszAppName.clear();
        theApp.SetNamesFromPath("/opt/pelnaro/Pelnaro");
        ws.helpHook = [this](HWND, const std::string& file, UINT, DWORD_PTR context) {
            helpFile = file;
            helpContexts.push_back(static_cast<unsigned long>(context));
            return true;
        };
        ws.messageBoxHook = [](const QtWindowSystem::MessageBoxCall& call) {
            ADD_FAILURE() << "a message box nobody expected: " << call.text;
            return IDOK;
        };
    }

    // Starts the program as start-up does and plays `user` once the main window is active. A
    // window still open 10 s later fails the test.
    int RunProgram(const std::function<void(QWidget* main)>& user) {
        QTimer start;
        start.setSingleShot(true);
        QObject::connect(&start, &QTimer::timeout, [&] {
            QWidget* main = reinterpret_cast<QWidget*>(theApp.m_pMainWnd->m_hWnd);
            if (!QTest::qWaitForWindowActive(main)) {
                ADD_FAILURE() << "the main window never became active";
                return;
            }
            user(main);
        });
        start.start(0);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            ADD_FAILURE() << "still running after 10 s";
            for (QWidget* popup; (popup = QApplication::activePopupWidget()) != nullptr;) {
                popup->close();
            }
            for (DialogWindow* dialog : DialogWindow::Live()) {
                dialog->EndModalLoop(IDCANCEL);
            }
        });
        watchdog.start(10000);
        theApp.InitInstance();
        return theApp.ExitInstance();
    }

    // Runs `step` as soon as `ready` holds, from whatever event loop runs then: a step that opens
    // a window cannot queue the next one before that window's own loop has started. (Posted, not
    // timed: a timer started inside a timer's slot would wait for that slot to return.)
    void When(std::function<bool()> ready, std::function<void()> step) {
        QTimer::singleShot(0, &m_polls, [this, ready, step] {
            if (ready()) {
                step();
            } else {
                QThread::msleep(2);
                When(ready, step);
            }
        });
    }

    QObject m_polls;
    QtWindowSystem ws;
    std::string helpFile;
    std::vector<unsigned long> helpContexts;
};

TEST_F(AboutBoxTest, OpensFromTheMainWindowsContextMenu) {
    QStringList menuTexts;
    bool aboutShown = false;
    bool mainEnabledBehind = true;
    QRect mainFrame;
    QRect aboutFrame;
    bool iconShown = false;
    bool focusOnOk = false;
    bool menuOnAboutBox = false;
    bool mainUsableAfter = false;
    const int status = RunProgram([&](QWidget* main) {
        mainFrame = main->frameGeometry();
        // The about box: look, press F1, right-click it, close it with Enter.
        When([] { return AboutBox() != nullptr; },
             [&] {
                 QWidget* about = AboutBox();
                 aboutShown = true;
                 aboutFrame = about->frameGeometry();
                 mainEnabledBehind = ws.IsWindowEnabled(theApp.m_pMainWnd->m_hWnd);
                 for (const QLabel* label : about->findChildren<QLabel*>()) {
                     iconShown = iconShown || label->pixmap().width() == 32;
                 }
                 const auto* ok = qobject_cast<QPushButton*>(about->focusWidget());
                 focusOnOk = ok != nullptr && ok->window() == about && ok->text() == Utf8("确定");
                 QTest::keyClick(about->windowHandle(), Qt::Key_F1);
                 // The about box has a system menu of its own, but the program's entry belongs to
                 // the main window: a right click on the about box opens nothing.
                 Then([&, about] {
                     if (QWidget* popup = QApplication::activePopupWidget()) {
                         menuOnAboutBox = true;
                         popup->close();
                     }
                     QTest::keyClick(about->windowHandle(), Qt::Key_Return);
                 });
                 RightClick(about, Background(about));
             });
        // Back in the main window.
        When([&] { return aboutShown && AboutBox() == nullptr; },
             [&, main] {
                 mainUsableAfter = ws.IsWindowEnabled(theApp.m_pMainWnd->m_hWnd);
                 QTest::keyClick(main->windowHandle(), Qt::Key_F1);
                 QTest::keyClick(main->windowHandle(), Qt::Key_Escape);
             });
        // The context menu: its entries; the first, the about box, chosen with the keyboard.
        Then([&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no context menu on the main window";
            for (const QAction* action : menu->actions()) {
                menuTexts << action->text();
            }
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        RightClick(main, Background(main));
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(menuTexts, (QStringList{Utf8("关于 Pelnaro(&A)..."), Utf8("RF 工具箱(&T)...")}));
    EXPECT_TRUE(aboutShown);
    EXPECT_FALSE(mainEnabledBehind);
    EXPECT_TRUE(iconShown);
    EXPECT_TRUE(focusOnOk);
    EXPECT_LE((aboutFrame.center() - mainFrame.center()).manhattanLength(), 2)
        << "about box at " << aboutFrame.x() << "," << aboutFrame.y() << ", main window at "
        << mainFrame.x() << "," << mainFrame.y();
    EXPECT_FALSE(menuOnAboutBox);
    EXPECT_TRUE(mainUsableAfter);
    EXPECT_EQ(helpContexts, (std::vector<unsigned long>{0x20064, 0x20066}));
    EXPECT_EQ(helpFile, "/opt/pelnaro/Pelnaro.HLP");
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", "1");
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
