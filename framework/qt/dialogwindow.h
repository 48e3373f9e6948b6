#pragma once
// A dialog built from a template: one top-level widget with one child widget per control, as
// framework/dialogtemplate.h decodes them, placed in dialog units of the template's font. The
// widget reports what the user does to its sink: clicks and changes of a control's text or
// selection as WM_COMMAND, the close box as WM_SYSCOMMAND SC_CLOSE, timers as WM_TIMER; keys and
// focus changes come from the window system's filter (qtwindowsystem.cpp). It decides nothing
// about keys, focus or the default button.

#include <QFont>
#include <QString>
#include <QWidget>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "framework/dialogtemplate.h"
#include "framework/resources.h"
#include "framework/windowsystem.h"

class QEventLoop;
class QPainter;
class QPixmap;
class QScrollBar;
class QTimer;

// The property of a label whose accessible description follows its text.
inline constexpr char kDescribedByText[] = "pelnaroDescribedByText";

// Dialog units of a font, from its own metrics.
DialogUnits DialogUnitsOf(const QFont& font);

// The template's face and size, asked for first, then the framework's Chinese faces, so that no
// Chinese text is drawn as empty boxes.
QFont DialogFont(const DIALOGTEMPLATE& tmpl);

// Whether the face chosen for `font`, or a face the system falls back on, draws Chinese; without
// one, every Chinese text of the windows is drawn as empty boxes. Loads the face the window will
// draw with anyway.
bool CanShowChinese(const QFont& font);

// What a screen reader calls the control (a combo box's field too).
void NameForScreenReaders(QWidget* control, const QString& name);

class DialogWindow final : public QWidget {
public:
    // Icon by resource number, for icon statics; may return null.
    using IconLoader = const QPixmap* (*)(void* context, UINT iconId);

    // Builds the window, hidden, with all its controls in template order. Null, with nothing left
    // behind, when a control is of a kind this window system does not know.
    static DialogWindow* Create(const DIALOGTEMPLATE& tmpl, DialogWindow* owner, MessageSink* sink,
                                IconLoader loadIcon, void* iconContext);
    ~DialogWindow() override;

    // Every dialog that exists now, oldest first.
    static const std::vector<DialogWindow*>& Live();

    DialogWindow* Owner() const { return m_owner; }
    // The first control with that number, in template order, or null.
    QWidget* Control(int id) const;
    // The control made from the template's item at `index`, or null.
    QWidget* ControlAt(std::size_t index) const;
    bool Holds(const QWidget* control) const;
    // The control that `widget` is or is a part of (the field inside the date picker), or null.
    QWidget* ControlOf(QWidget* widget) const;
    void Forget(QWidget* control);  // a control about to be destroyed
    const std::vector<QWidget*>& Controls() const { return m_controls; }
    const DialogUnits& Units() const { return m_units; }

    // Delivers a message to the framework window, unless the window is being destroyed.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);

    // A disabled dialog takes no clicks and no keys, but goes on painting and ticking; its
    // controls keep their normal look, as a dialog behind a message box does.
    bool InputEnabled() const { return m_inputEnabled; }
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }

    // The program's own window-menu entries, offered in the context menu of the window's
    // background.
    void SetSystemMenuItems(std::span<const SYSTEMMENUITEM> items);

    // The modal loop of RunModalLoop / EndModalLoop.
    int RunModalLoop();
    void EndModalLoop(int result);

    // Periodic timers by id; a timer set again with the same id is restarted with the new period.
    void SetTimer(UINT_PTR id, UINT elapseMs);
    QTimer* Timer(UINT_PTR id) const;

    // A window bigger than its screen (windowsystem.h, SetClientScroll): cut to at most `most`,
    // with scroll bars beside its controls; false where the whole fits. A control's place in the
    // whole is its geometry moved by Scrolled().
    bool SetClientScroll(QSize most);
    // Where the window manager's frame, known once the window is shown, is bigger than the guess
    // that `most` was worked out from, the window is cut again by the difference.
    void ScrollIntoView(const QRect& rect);
    QPoint Scrolled() const { return m_scrolled; }
    // The client area less the scroll bars.
    QSize View() const;
    // Its scroll bars, where it has any: the right one first.
    std::vector<QWidget*> ScrollBars() const;

    // The painter of the WM_PAINT being handled, or null outside it.
    QPainter* BeginPaint();
    void EndPaint();
    QPainter* CurrentPainter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogWindow(const DIALOGTEMPLATE& tmpl, DialogWindow* owner, MessageSink* sink);
    QWidget* MakeControl(const DIALOGITEMTEMPLATE& item, const ControlStyle& style,
                         IconLoader loadIcon, void* iconContext);
    void Clicked(int id, QWidget* button);
    // The user changed a control: WM_COMMAND with the notification `code`.
    void Changed(int id, UINT code, QWidget* control);

    DialogWindow* m_owner;
    MessageSink* m_sink;
    DialogUnits m_units;
    std::vector<QWidget*> m_controls;    // template order
    std::vector<int> m_ids;              // parallel to m_controls
    std::vector<ControlKind> m_kinds;    // parallel: what the framework made of each
    std::vector<std::size_t> m_indexes;  // parallel: the template item each was made from
    bool m_inputEnabled = true;
    bool m_hasSystemMenu = false;
    std::vector<std::pair<UINT, QString>> m_systemMenuItems;

    QEventLoop* m_loop = nullptr;
    bool m_ended = false;
    int m_result = 0;

    std::map<UINT_PTR, QTimer*> m_timers;

    // Only in a window bigger than its screen, and each only where it scrolls that way.
    QScrollBar* MakeScrollBar(Qt::Orientation way);
    void FitInto(QSize most);
    void KeepFrameInArea();
    QScrollBar* m_rightBar = nullptr;
    QScrollBar* m_bottomBar = nullptr;
    QSize m_whole;      // the client area the template makes, all of it
    QMargins m_framed;  // the frame the window was fitted with, once shown
    // While the window manager places the window just shown, a frame out of the work area is
    // put back into it, a few times at most; later the user may move it where he likes.
    bool m_placing = false;
    int m_placeFixes = 0;
    QPoint m_scrolled;  // how far right and down the whole the client area shows

    bool m_inPaintEvent = false;
    QPainter* m_painter = nullptr;
};
