// The idle window: a tick of the clock repaints the clock label and nothing else, so an idle
// window costs one small repaint a second; the RF toolbox beside it adds no timer and no repaint.

#include <QLabel>
#include <QPaintEvent>
#include <QTimer>
#include <functional>
#include <map>

#include "framework/qt/dialogwindow.h"
#include "tests/gui/gui_fixture.h"

namespace guitest {
namespace {

// Every paint of a widget of the window, with the region painted.
class PaintLog final : public QObject {
public:
    std::vector<std::pair<QWidget*, QRegion>> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            paints.emplace_back(static_cast<QWidget*>(watched),
                                static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
};

class IdleWindowTest : public MainWindowTest {
protected:
    // The paints of one tick of the clock while the window idles: the first tick settles every
    // field's text, the next is the idle one, its paints logged until `wait` returns.
    std::vector<std::pair<QWidget*, QRegion>> PaintsOfAnIdleTick(
        const std::function<void(const PaintLog&)>& wait) {
        ws.FireTimerNow(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER);
        QTest::qWait(50);
        PaintLog log;
        qApp->installEventFilter(&log);
        clock.now += 1;
        ws.FireTimerNow(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER);
        wait(log);
        qApp->removeEventFilter(&log);
        return log.paints;
    }
};

TEST_F(IdleWindowTest, ATickRepaintsOnlyTheClock) {
    Run([&] {
        QWidget* clockLabel = Control(IDC_TIME);
        bool painted = false;
        const auto paints = PaintsOfAnIdleTick([&](const PaintLog& so_far) {
            painted = QTest::qWaitFor([&] {
                return std::any_of(so_far.paints.begin(), so_far.paints.end(),
                                   [&](const auto& p) { return p.first == clockLabel; });
            });
            QTest::qWait(50);  // and anything else that would have come with it
        });
        EXPECT_TRUE(painted);
        for (const auto& [widget, region] : paints) {
            SCOPED_TRACE(widget->metaObject()->className());
            if (widget == Window()) {
                // The window paints only the background under the label.
                EXPECT_TRUE(QRegion(clockLabel->geometry()).contains(region.boundingRect()));
            } else {
                EXPECT_EQ(widget, clockLabel);
            }
        }
        Key(Qt::Key_Escape);
    });
}

// The toolbox computes on the user's changes alone: it has no timer of its own, and a tick of the
// window's clock paints none of it. (The focus on its button: a field's caret blinks, as in any
// field that has the focus.)
TEST_F(IdleWindowTest, TheToolboxAddsNoTimerAndNoRepaint) {
    dlg.m_bOpenToolbox = TRUE;
    Run([&] {
        DialogWindow* toolbox = Toolbox();
        ASSERT_NE(toolbox, nullptr);
        EXPECT_TRUE(toolbox->findChildren<QTimer*>(Qt::FindDirectChildrenOnly).isEmpty());
        ws.SetFocus(QtWindowSystem::Handle(toolbox->Control(IDCANCEL)));
        const auto paints = PaintsOfAnIdleTick([](const PaintLog&) { QTest::qWait(100); });
        for (const auto& [widget, region] : paints) {
            SCOPED_TRACE(widget->metaObject()->className());
            EXPECT_NE(widget->window(), toolbox);
        }
        Key(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace guitest
