// The windows the main window opens stay on its screen, frame and all, whatever the scale CTest
// sets (QT_SCALE_FACTOR): the help viewer, the about box, a message box and the RF toolbox, each
// inside the available area of the screen that holds the main window, also when the main window
// itself is bigger than that area.

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "framework/help/placement.h"
#include "framework/qt/dialogwindow.h"
#include "tests/gui/gui_fixture.h"

namespace guitest {
namespace {

QRect Available(const QWidget* owner) {
    return owner->screen()->availableGeometry();
}

std::string Show(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

void ExpectInside(const QWidget* window, const QWidget* owner) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Available(owner).contains(window->frameGeometry()))
        << Show(window->frameGeometry()) << " not inside " << Show(Available(owner));
}

// The help viewer F1 opened, once it shows; null when none comes.
QWidget* OpenedHelpViewer() {
    QWidget* viewer = nullptr;
    // On a time-out `viewer` stays null, which the caller checks.
    static_cast<void>(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("HelpViewer") && w->isVisible()) {
                viewer = w;
            }
        }
        return viewer != nullptr;
    }));
    return viewer;
}

TEST_F(MainWindowTest, TheHelpViewerStaysOnTheScreen) {
    ws.helpHook = nullptr;
    Run([&] {
        Key(Qt::Key_F1);
        QWidget* viewer = OpenedHelpViewer();
        ASSERT_NE(viewer, nullptr);
        ExpectInside(viewer, Window());
        delete viewer;
        Key(Qt::Key_Escape);
    });
}

// Where the screen has room beside the main window for the narrowest help viewer, the viewer opens
// there, its frame clear of the window's, and again there after Escape closed it. The entry
// screen_fit.beside runs this on a 1280x1024 screen at scale 1 (PELNARO_SCREEN says so), where
// that room must be there.
TEST_F(MainWindowTest, TheHelpViewerOpensBesideTheWindow) {
    ws.helpHook = nullptr;
    Run([&] {
        const QRect area = Available(Window());
        const QRect owner = Window()->frameGeometry();
        const int narrowest = helpdoc::Scaled(helpdoc::kHelpNarrowest,
                                              qRound(Window()->screen()->logicalDotsPerInchX()));
        const bool room = area.x() + area.width() - (owner.x() + owner.width()) >= narrowest ||
                          owner.x() - area.x() >= narrowest;
        if (qEnvironmentVariable("PELNARO_SCREEN") == QStringLiteral("1280x1024")) {
            ASSERT_EQ(Window()->screen()->geometry(), QRect(0, 0, 1280, 1024));
            ASSERT_EQ(Window()->devicePixelRatio(), 1.0);
            ASSERT_TRUE(room) << Show(owner) << " on " << Show(area);
        }
        for (const char* opening : {"first", "after Escape"}) {
            SCOPED_TRACE(opening);
            Key(Qt::Key_F1);
            QWidget* viewer = OpenedHelpViewer();
            ASSERT_NE(viewer, nullptr);
            ExpectInside(viewer, Window());
            if (room) {
                EXPECT_FALSE(viewer->frameGeometry().intersects(owner))
                    << Show(viewer->frameGeometry()) << " over " << Show(owner);
            }
            QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(viewer->isVisible());
        }
        Key(Qt::Key_Escape);
    });
}

// F1 in the RF toolbox beside the window: where the screen has room on the window's other side,
// the viewer opens there, over neither of them.
TEST_F(MainWindowTest, TheHelpViewerOpensClearOfTheToolboxBesideTheWindow) {
    ws.helpHook = nullptr;
    dlg.m_bOpenToolbox = TRUE;
    Run([&] {
        DialogWindow* toolbox = Toolbox();
        ASSERT_NE(toolbox, nullptr);
        const QRect area = Available(Window());
        const QRect owner = Window()->frameGeometry();
        const QRect beside = toolbox->frameGeometry();
        const int narrowest = helpdoc::Scaled(helpdoc::kHelpNarrowest,
                                              qRound(Window()->screen()->logicalDotsPerInchX()));
        const int otherSide = beside.x() >= owner.x() + owner.width()
                                  ? owner.x() - area.x()
                                  : area.x() + area.width() - (owner.x() + owner.width());
        if (qEnvironmentVariable("PELNARO_SCREEN") == QStringLiteral("2560x1440")) {
            EXPECT_GE(otherSide, narrowest) << Show(owner) << " on " << Show(area);
        }
        QTest::keyClick(toolbox->windowHandle(), Qt::Key_F1);
        QWidget* viewer = OpenedHelpViewer();
        ASSERT_NE(viewer, nullptr);
        ExpectInside(viewer, Window());
        if (otherSide >= narrowest) {
            EXPECT_FALSE(viewer->frameGeometry().intersects(owner))
                << Show(viewer->frameGeometry()) << " over " << Show(owner);
            EXPECT_FALSE(viewer->frameGeometry().intersects(beside))
                << Show(viewer->frameGeometry()) << " over the toolbox " << Show(beside);
        }
        QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
        // Closed, the help gives the activation back to the window it was asked from, whatever
        // the window manager would pick.
        EXPECT_TRUE(QTest::qWaitFor([toolbox] { return QApplication::activeWindow() == toolbox; }));
        Key(Qt::Key_Escape);
    });
}

TEST_F(MainWindowTest, TheAboutBoxStaysOnTheScreen) {
    bool seen = false;
    Run([&] {
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != Window() && w->isVisible() && w->windowTitle().startsWith(u"关于")) {
                    about = w;
                }
            }
            ASSERT_NE(about, nullptr);
            seen = true;
            ExpectInside(about, Window());
            QTest::keyClick(about->windowHandle(), Qt::Key_Escape);
        });
        dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        Key(Qt::Key_Escape);
    });
    EXPECT_TRUE(seen);
}

TEST_F(MainWindowTest, AMessageBoxStaysOnTheScreen) {
    ws.messageBoxHook = nullptr;
    bool seen = false;
    Run([&] {
        TypeInto(IDC_EDIT_MW1, "x");
        QTimer::singleShot(0, [&] {
            auto* box = OpenMessageBox();
            ASSERT_NE(box, nullptr);
            seen = true;
            ExpectInside(box, Window());
            QTest::mouseClick(box->buttons()[0], Qt::LeftButton);
        });
        ClickOn(IDOK);
        Key(Qt::Key_Escape);
    });
    EXPECT_TRUE(seen);
}

// Opened with the window, it lies on the screen (a toolbox bigger than the screen is cut to it and
// scrolls), and beside the window where the screen has room for both.
TEST_F(MainWindowTest, TheToolboxStaysOnTheScreen) {
    dlg.m_bOpenToolbox = TRUE;
    bool seen = false;
    Run([&] {
        DialogWindow* toolbox = Toolbox();
        ASSERT_NE(toolbox, nullptr);
        seen = true;
        const QRect area = Available(Window());
        ExpectInside(toolbox, Window());
        if (toolbox->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
            // The button at the bottom right comes into view when it gets the focus, and the
            // wheel over the window scrolls back.
            const QRect view(QPoint(), toolbox->View());
            QWidget* close = toolbox->Control(IDCANCEL);
            ASSERT_NE(close, nullptr);
            close->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(view.contains(close->geometry()))
                << Show(close->geometry()) << " not in " << Show(view);
            const QPoint scrolled = toolbox->Scrolled();
            EXPECT_GT(scrolled.x() + scrolled.y(), 0);
            QWheelEvent back(QPointF(5, 5), toolbox->mapToGlobal(QPointF(5, 5)), QPoint(),
                             QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                             false);
            QCoreApplication::sendEvent(toolbox, &back);
            const QPoint after = toolbox->Scrolled();
            EXPECT_LT(after.x() + after.y(), scrolled.x() + scrolled.y());
            // Over a list the user is not working in, the wheel scrolls the window too, and
            // leaves the list's item and the focus where they were.
            auto* unit = qobject_cast<QComboBox*>(toolbox->Control(IDC_LEVEL_UNIT));
            ASSERT_NE(unit, nullptr);
            const int item = unit->currentIndex();
            QWheelEvent down(QPointF(5, 5), unit->mapToGlobal(QPointF(5, 5)), QPoint(),
                             QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                             false);
            QApplication::sendEvent(unit, &down);
            EXPECT_EQ(unit->currentIndex(), item);
            EXPECT_TRUE(close->hasFocus());
            const QPoint last = toolbox->Scrolled();
            EXPECT_GT(last.x() + last.y(), after.x() + after.y());
            // A screen reader finds the bars after the controls.
            QAccessibleInterface* window = QAccessible::queryAccessibleInterface(toolbox);
            ASSERT_NE(window, nullptr);
            const int controls = static_cast<int>(toolbox->Controls().size());
            ASSERT_GT(window->childCount(), controls);
            EXPECT_EQ(window->child(controls)->role(), QAccessible::ScrollBar);
        }
        if (Window()->frameGeometry().width() + toolbox->frameGeometry().width() <= area.width()) {
            EXPECT_FALSE(toolbox->frameGeometry().intersects(Window()->frameGeometry()))
                << Show(toolbox->frameGeometry()) << " over " << Show(Window()->frameGeometry());
        }
        Key(Qt::Key_Escape);
    });
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace guitest
