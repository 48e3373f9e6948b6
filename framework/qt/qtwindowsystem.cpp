#include "framework/qt/qtwindowsystem.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <algorithm>

#include "framework/cwnd.h"
#include "framework/qt/dialogwindow.h"
#include "framework/qt/frame.h"
#include "framework/qt/helpviewer.h"
#include "framework/qt/textmeasure.h"
#include "framework/qt/utf8.h"
#include "framework/resources.h"

namespace {

// Under X11 a window manager frames a window just shown in its own time; until then Qt knows
// neither the frame nor where the frame has put the window, and would move it by its inside. A
// window placed by one just shown (the toolbox beside the main window at start) waits for that, a
// short while at most, taking no input in between. Elsewhere the frame is known, or there is none.
// The events handled meanwhile may take the window away: the caller finds it again by its handle.
void AwaitFrame(QWidget& window) {
    constexpr int kMostMs = 500;
    const QPointer<QWindow> handle = window.windowHandle();
    if (handle == nullptr || !window.isVisible() || handle->isExposed() ||
        QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const QDeadlineTimer deadline(kMostMs);
    QTimer wake;  // so that the wait for events ends by the deadline
    wake.setSingleShot(true);
    while (handle != nullptr && !handle->isExposed() && !deadline.hasExpired()) {
        wake.start(static_cast<int>(deadline.remainingTime()));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    }
}

RECT ToRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QMessageBox::Icon BoxIcon(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A dialog as a screen reader sees it: a dialog, named by its caption, whose children come in
// template order (which is the tab order), whatever order the stacking leaves its widgets in.
class DialogAccessible final : public QAccessibleWidget {
public:
    explicit DialogAccessible(DialogWindow* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = Children();
        return index >= 0 && static_cast<std::size_t>(index) < children.size()
                   ? QAccessible::queryAccessibleInterface(
                         children[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> children = Children();
        const auto it = std::find(children.begin(), children.end(),
                                  child != nullptr ? child->object() : nullptr);
        return it != children.end() ? static_cast<int>(it - children.begin()) : -1;
    }

private:
    // Its controls, then the scroll bars of a window bigger than its screen.
    std::vector<QWidget*> Children() const {
        const auto* dialog = static_cast<DialogWindow*>(widget());
        std::vector<QWidget*> children = dialog->Controls();
        const std::vector<QWidget*> bars = dialog->ScrollBars();
        children.insert(children.end(), bars.begin(), bars.end());
        return children;
    }
};

// A combo box of a dialog as a screen reader sees it: named by its own name (the template's), its
// value the item it shows or the text typed into it. (Qt's own interface for a combo box names it
// by its current text on this desktop, so a reader would say "dBm" and never which list it is.)
// Its children are its parts, the field of a drop-down combo among them; "showMenu" drops the
// list down.
class ComboAccessible final : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return widget()->accessibleName();
            case QAccessible::Value:
            // The item it shows, told after its name: the bridge to the desktop's readers passes
            // no value on for a combo box.
            case QAccessible::Description:
                return Combo()->currentText();
            default:
                return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view() != nullptr && Combo()->view()->isVisible();
        s.editable = Combo()->isEditable();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            Combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* AccessibleDialog(const QString&, QObject* object) {
    if (auto* dialog = dynamic_cast<DialogWindow*>(object)) {
        return new DialogAccessible(dialog);
    }
    // Asked for already while the dialog makes the combo, before it counts among the controls.
    auto* combo = dynamic_cast<QComboBox*>(object);
    return combo != nullptr && dynamic_cast<DialogWindow*>(combo->parentWidget()) != nullptr
               ? new ComboAccessible(combo)
               : nullptr;
}

// The key a dialog manager cares about, as its virtual-key number; 0 for any other.
UINT VirtualKey(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_F1:
            return VK_F1;
        default:
            return 0;
    }
}

}  // namespace

UINT QtWindowSystem::Modifiers(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers();
    UINT bits = 0;
    // Qt gives Shift+Tab as Backtab, with or without the Shift bit.
    if (held.testFlag(Qt::ShiftModifier) || key.key() == Qt::Key_Backtab) {
        bits |= MOD_SHIFT;
    }
    if (held.testFlag(Qt::ControlModifier)) {
        bits |= MOD_CONTROL;
    }
    if (held.testFlag(Qt::AltModifier)) {
        bits |= MOD_ALT;
    }
    if (held.testFlag(Qt::MetaModifier)) {
        bits |= MOD_WIN;
    }
    return bits;
}

namespace {

// The first widget a key event goes to: the window's focus widget, or the window itself. A key
// that widget leaves alone travels on to its parents, and is reported only once.
bool FirstReceiver(const QWidget* widget) {
    const QWidget* focus = widget->window()->focusWidget();
    return focus != nullptr ? widget == focus : widget->isWindow();
}

}  // namespace

// Sees every event before its widget does: reports keys to the dialog they went to (or to the
// owner of the message box they went to), drops what the framework took, and drops all input to
// a disabled dialog.
class QtWindowSystem::InputFilter final : public QObject {
public:
    explicit InputFilter(QtWindowSystem& ws) : m_ws(ws) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            // The window manager activated a window that takes no input (its title bar clicked,
            // its taskbar entry picked): the window the user has to answer takes it over.
            if (auto* dialog = dynamic_cast<DialogWindow*>(watched);
                dialog != nullptr && !dialog->InputEnabled()) {
                QTimer::singleShot(0, this, [this] { BringForwardTheWindowToAnswer(); });
            }
            return false;
        }
        if (!event->isInputEvent() || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::KeyPress) {
            return KeyPress(widget, *static_cast<QKeyEvent*>(event));
        }
        DialogWindow* dialog = DialogOf(widget);
        if (dialog == nullptr || dialog->InputEnabled()) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            BringForwardTheWindowToAnswer();
        }
        return true;
    }

private:
    bool KeyPress(QWidget* widget, const QKeyEvent& key) {
        QWidget* top = widget->window();
        const UINT vk = VirtualKey(key.key());
        for (const OpenBox& box : m_ws.m_boxes) {
            if (box.box == top) {
                DialogWindow* owner = Dialog(box.owner);
                return vk != 0 && owner != nullptr && FirstReceiver(widget) &&
                       owner->Send(WM_KEYDOWN, vk, Modifiers(key) | AFX_KEY_IN_MESSAGEBOX) != 0;
            }
        }
        DialogWindow* dialog = DialogOf(widget);
        if (dialog == nullptr) {
            return false;  // another window: a calendar pop-up, the help viewer
        }
        if (!dialog->InputEnabled()) {
            return true;
        }
        if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier &&
            FirstReceiver(widget)) {
            // Shift+F10 asks for the focused control's menu, as the Menu key does (the window's
            // menu on a button, the edit menu in a field); Qt makes no menu of it on this desktop.
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, widget->rect().center(),
                                   widget->mapToGlobal(widget->rect().center()));
            QCoreApplication::sendEvent(widget, &menu);
            return true;
        }
        if (vk == VK_TAB) {
            // The focus moves by the keyboard now (the dialog manager moves it): the style draws
            // the focus of every control from here on, as it does after Qt's own Tab.
            top->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return vk != 0 && FirstReceiver(widget) &&
               dialog->Send(WM_KEYDOWN, vk, Modifiers(key)) != 0;
    }

    // A click on a disabled window, or its activation, brings forward the window the user has to
    // answer first.
    void BringForwardTheWindowToAnswer() {
        if (QWidget* answer = m_ws.WindowToAnswer()) {
            answer->raise();
            answer->activateWindow();
        }
    }

    QtWindowSystem& m_ws;
};

QtWindowSystem::QtWindowSystem()
    : m_filter(std::make_unique<InputFilter>(*this)), m_qtTexts(std::make_unique<QTranslator>()) {
    Q_ASSERT(qApp != nullptr);
    // Windows come and go through DestroyWindow alone; the last one closing ends nothing.
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(m_filter.get());
    QAccessible::installFactory(AccessibleDialog);
    // Qt's own texts (a field's context menu, the calendar's buttons) speak the program's language
    // whatever the desktop's is, as the platform's controls do on a Chinese Windows. Without Qt's
    // catalogue installed they stay in English.
    if (m_qtTexts->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(m_qtTexts.get());
    }
    // The focus moved to a control (or a part of one): its dialog hears of it.
    QObject::connect(qApp, &QApplication::focusChanged, m_filter.get(), [](QWidget*, QWidget* now) {
        DialogWindow* dialog = now != nullptr ? DialogOf(now) : nullptr;
        if (QWidget* control = dialog != nullptr ? dialog->ControlOf(now) : nullptr) {
            dialog->Send(WM_SETFOCUS, reinterpret_cast<WPARAM>(Handle(control)), 0);
        }
    });
    AfxSetWindowSystem(this);
}

QtWindowSystem::~QtWindowSystem() {
    AfxSetWindowSystem(nullptr);
    QAccessible::removeFactory(AccessibleDialog);
    QCoreApplication::removeTranslator(m_qtTexts.get());
    if (qApp != nullptr) {
        qApp->removeEventFilter(m_filter.get());
    }
}

// --- Handles ------------------------------------------------------------------------------------

QWidget* QtWindowSystem::Window(HWND wnd) {
    if (wnd == nullptr) {
        return nullptr;
    }
    for (DialogWindow* dialog : DialogWindow::Live()) {
        if (Handle(dialog) == wnd) {
            return dialog;
        }
        for (QWidget* control : dialog->Controls()) {
            if (Handle(control) == wnd) {
                return control;
            }
        }
    }
    return nullptr;
}

DialogWindow* QtWindowSystem::Dialog(HWND wnd) {
    if (wnd == nullptr) {
        return nullptr;
    }
    const auto& live = DialogWindow::Live();
    const auto it =
        std::find_if(live.begin(), live.end(), [wnd](DialogWindow* d) { return Handle(d) == wnd; });
    return it != live.end() ? *it : nullptr;
}

DialogWindow* QtWindowSystem::DialogOf(QWidget* widget) {
    auto* dialog = dynamic_cast<DialogWindow*>(widget->window());
    if (dialog == nullptr) {
        return nullptr;
    }
    const auto& live = DialogWindow::Live();
    return std::find(live.begin(), live.end(), dialog) != live.end() ? dialog : nullptr;
}

// --- Windows ------------------------------------------------------------------------------------

HWND QtWindowSystem::CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink) {
    QWidget* ownerWidget = Window(owner);
    DialogWindow* ownerDialog = ownerWidget != nullptr ? DialogOf(ownerWidget) : nullptr;
    DialogWindow* dialog = DialogWindow::Create(
        tmpl, ownerDialog, sink,
        [](void* context, UINT id) { return static_cast<QtWindowSystem*>(context)->IconById(id); },
        this);
    return Handle(dialog);
}

void QtWindowSystem::DestroyWindow(HWND wnd) {
    QWidget* window = Window(wnd);
    if (window == nullptr) {
        return;
    }
    if (auto* dialog = dynamic_cast<DialogWindow*>(window)) {
        delete dialog;  // its controls, timers and owned dialogs with it
        return;
    }
    if (DialogWindow* dialog = DialogOf(window)) {
        dialog->Forget(window);
    }
    delete window;
}

void QtWindowSystem::ShowWindow(HWND wnd, bool show) {
    QWidget* window = Window(wnd);
    if (window == nullptr) {
        return;
    }
    if (!show) {
        // Hiding the active dialog hands the activation to its owner, as a dialog manager does.
        const bool wasActive = window->isWindow() && window->isActiveWindow();
        window->hide();
        auto* dialog = dynamic_cast<DialogWindow*>(window);
        if (wasActive && dialog != nullptr && dialog->Owner() != nullptr &&
            dialog->Owner()->isVisible()) {
            dialog->Owner()->activateWindow();
        }
        return;
    }
    const bool shownAlready = window->isVisible();
    window->show();  // a window shown anew comes up on top
    if (window->isWindow()) {
        if (shownAlready) {
            window->raise();  // one shown already, asked again, comes up on top too
        }
        window->activateWindow();
    }
}

void QtWindowSystem::EnableWindow(HWND wnd, bool enable) {
    if (DialogWindow* dialog = Dialog(wnd)) {
        dialog->SetInputEnabled(enable);
    } else if (QWidget* control = Window(wnd)) {
        control->setEnabled(enable);
    }
}

bool QtWindowSystem::IsWindowEnabled(HWND wnd) {
    if (DialogWindow* dialog = Dialog(wnd)) {
        return dialog->InputEnabled();
    }
    QWidget* control = Window(wnd);
    return control != nullptr && control->isEnabled();
}

bool QtWindowSystem::IsWindowVisible(HWND wnd) {
    QWidget* window = Window(wnd);
    return window != nullptr && window->isVisible();
}

bool QtWindowSystem::IsIconic(HWND wnd) {
    QWidget* window = Window(wnd);
    return window != nullptr && window->isWindow() && window->isMinimized();
}

void QtWindowSystem::SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) {
    if (DialogWindow* d = Dialog(wnd)) {
        d->SetSystemMenuItems(items);
    }
}

HWND QtWindowSystem::GetDlgItem(HWND dialog, int id) {
    DialogWindow* d = Dialog(dialog);
    return d != nullptr ? Handle(d->Control(id)) : nullptr;
}

HWND QtWindowSystem::GetDlgItemAt(HWND dialog, std::size_t index) {
    DialogWindow* d = Dialog(dialog);
    return d != nullptr ? Handle(d->ControlAt(index)) : nullptr;
}

HWND QtWindowSystem::GetTopLevel(HWND wnd) {
    QWidget* window = Window(wnd);
    return window != nullptr ? Handle(DialogOf(window)) : nullptr;
}

// --- Geometry -----------------------------------------------------------------------------------

RECT QtWindowSystem::GetWindowRect(HWND wnd) {
    QWidget* window = Window(wnd);
    if (window == nullptr) {
        return {};
    }
    if (window->isWindow()) {
        if (window->isVisible()) {
            AwaitFrame(*window);
            window = Window(wnd);
            return window != nullptr ? ToRect(window->frameGeometry()) : RECT{};
        }
        // A window not shown yet has no frame until the window manager has framed it. The window
        // manager frames an owned dialog as it framed its owner: the owner's frame is the best
        // guess, so that a dialog centred and kept on the screen by its outer size keeps its
        // title bar on the screen too. Such a dialog is not made a platform window here: Qt
        // places one made before it is moved by its inside, where a move means its frame, and
        // it would stand a title bar too high. A window of its own asks its platform window,
        // which tells the frame where the platform knows it before mapping (not under X11).
        const auto* dialog = dynamic_cast<DialogWindow*>(window);
        QMargins frame;
        if (dialog != nullptr && dialog->Owner() != nullptr && dialog->Owner()->isVisible()) {
            AwaitFrame(*dialog->Owner());
            window = Window(wnd);
            dialog = dynamic_cast<DialogWindow*>(window);
            if (dialog == nullptr || dialog->Owner() == nullptr) {
                return {};
            }
            frame = FrameMargins(*dialog->Owner());
        } else {
            window->winId();
            if (const QWindow* handle = window->windowHandle()) {
                frame = handle->frameMargins();
            }
        }
        return ToRect(QRect(window->pos(), window->size().grownBy(frame)));
    }
    return ToRect(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}

RECT QtWindowSystem::GetClientRect(HWND wnd) {
    QWidget* window = Window(wnd);
    if (window == nullptr) {
        return {};
    }
    const auto* dialog = dynamic_cast<DialogWindow*>(window);
    const QSize view = dialog != nullptr ? dialog->View() : window->size();
    return {0, 0, view.width(), view.height()};
}

RECT QtWindowSystem::GetWorkArea(HWND wnd) {
    QWidget* window = Window(wnd);
    QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? ToRect(screen->availableGeometry()) : RECT{};
}

void QtWindowSystem::MoveWindow(HWND wnd, int x, int y) {
    QWidget* window = Window(wnd);
    if (window == nullptr) {
        return;
    }
    if (window->isWindow()) {
        window->move(x, y);  // the frame's top-left corner
    } else {
        window->move(window->parentWidget()->mapFromGlobal(QPoint(x, y)));
    }
}

// A control's place in the whole of its window, however far the window is scrolled.
RECT QtWindowSystem::GetChildRect(HWND control) {
    QWidget* widget = Window(control);
    if (widget == nullptr || widget->isWindow()) {
        return {};
    }
    const DialogWindow* dialog = DialogOf(widget);
    return ToRect(widget->geometry().translated(dialog != nullptr ? dialog->Scrolled() : QPoint()));
}

void QtWindowSystem::SetChildRect(HWND control, const RECT& rect) {
    if (QWidget* widget = Window(control); widget != nullptr && !widget->isWindow()) {
        const DialogWindow* dialog = DialogOf(widget);
        const QPoint scrolled = dialog != nullptr ? dialog->Scrolled() : QPoint();
        widget->setGeometry(rect.left - scrolled.x(), rect.top - scrolled.y(),
                            rect.right - rect.left, rect.bottom - rect.top);
    }
}

bool QtWindowSystem::SetClientScroll(HWND dialog, SIZE most) {
    auto* window = dynamic_cast<DialogWindow*>(Window(dialog));
    return window != nullptr && window->SetClientScroll(QSize(most.cx, most.cy));
}

void QtWindowSystem::ScrollIntoView(HWND dialog, const RECT& rect) {
    if (auto* window = dynamic_cast<DialogWindow*>(Window(dialog))) {
        window->ScrollIntoView(
            QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
    }
}

SIZE QtWindowSystem::GetTextShortfall(HWND control, bool breakAtWidth) {
    QWidget* widget = Window(control);
    const QSize lack = widget != nullptr ? TextShortfall(widget, breakAtWidth) : QSize(0, 0);
    return {lack.width(), lack.height()};
}

// --- Texts, focus, selection --------------------------------------------------------------------

std::string QtWindowSystem::GetWindowText(HWND wnd, std::size_t maxBytes) {
    QWidget* window = Window(wnd);
    if (window == nullptr) {
        return {};
    }
    QString text;
    if (window->isWindow()) {
        text = window->windowTitle();
    } else if (auto* edit = dynamic_cast<QLineEdit*>(window)) {
        text = edit->text();
    } else if (auto* lines = dynamic_cast<QPlainTextEdit*>(window)) {
        text = lines->toPlainText();
    } else if (auto* combo = dynamic_cast<QComboBox*>(window)) {
        text = combo->currentText();  // the edit's text, or the selected item's
    } else if (auto* box = dynamic_cast<QGroupBox*>(window)) {
        text = box->title();
    } else if (auto* button = dynamic_cast<QAbstractButton*>(window)) {
        text = button->text();
    } else if (auto* label = dynamic_cast<QLabel*>(window)) {
        text = label->text();
    } else if (auto* spin = dynamic_cast<QAbstractSpinBox*>(window)) {
        text = spin->text();
    }
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), std::min(static_cast<std::size_t>(utf8.size()), maxBytes));
}

void QtWindowSystem::SetAccessibleName(HWND control, std::string_view name) {
    QWidget* widget = Window(control);
    if (widget == nullptr || widget->isWindow()) {
        return;
    }
    NameForScreenReaders(widget, Utf8(name));
}

// Qt 6.4 gives a screen reader no live region and no announcement: a status line is read when
// the reader goes to it, as its description.
void QtWindowSystem::MarkLiveRegion(HWND) {}

void QtWindowSystem::SetWindowText(HWND wnd, std::string_view text) {
    QWidget* window = Window(wnd);
    if (window == nullptr) {
        return;
    }
    const QString value = Utf8(text);
    if (window->isWindow()) {
        window->setWindowTitle(value);
    } else if (auto* edit = dynamic_cast<QLineEdit*>(window)) {
        edit->setText(value);
        edit->setCursorPosition(0);  // the caret at the start, nothing selected
    } else if (auto* lines = dynamic_cast<QPlainTextEdit*>(window)) {
        lines->setPlainText(value);  // the caret at the start, nothing selected
    } else if (auto* combo = dynamic_cast<QComboBox*>(window)) {
        const QSignalBlocker quiet(combo);
        if (QLineEdit* field = combo->lineEdit()) {
            field->setText(value);
            field->setCursorPosition(0);
        } else {
            // A drop-down list shows only its items: the text selects the item that has it.
            combo->setCurrentIndex(combo->findText(value, Qt::MatchExactly));
        }
    } else if (auto* box = dynamic_cast<QGroupBox*>(window)) {
        box->setTitle(value);
    } else if (auto* button = dynamic_cast<QAbstractButton*>(window)) {
        button->setText(value);
    } else if (auto* label = dynamic_cast<QLabel*>(window);
               label != nullptr && label->pixmap().isNull()) {
        label->setText(value);
        if (label->property(kDescribedByText).toBool()) {
            label->setAccessibleDescription(value);
        }
    }
    // A date picker keeps its date: its text is not set from outside.
}

void QtWindowSystem::SetFocus(HWND wnd) {
    QWidget* target = Window(wnd);
    if (target == nullptr) {
        return;
    }
    if (target->isWindow() && target->focusWidget() != nullptr) {
        target = target->focusWidget();
    }
    target->setFocus(Qt::OtherFocusReason);
    QWidget* top = target->window();
    if (top == nullptr) {
        return;
    }
    // A dialog that takes no input now shows a message box: the box is what becomes active, as
    // the platform activates a window's enabled pop-up in its place.
    if (const DialogWindow* dialog = dynamic_cast<DialogWindow*>(top);
        dialog != nullptr && !dialog->InputEnabled() && !m_boxes.empty()) {
        top = m_boxes.back().box;  // the innermost box, the one WindowToAnswer names
    }
    if (top->isVisible() && !top->isActiveWindow()) {
        top->activateWindow();
    }
}

QWidget* QtWindowSystem::WindowToAnswer() const {
    if (!m_boxes.empty()) {
        return m_boxes.back().box;
    }
    const auto& live = DialogWindow::Live();
    const auto it = std::find_if(live.rbegin(), live.rend(), [](const DialogWindow* d) {
        return d->isVisible() && d->InputEnabled();
    });
    return it != live.rend() ? *it : nullptr;
}

HWND QtWindowSystem::GetFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        if (QWidget* active = QApplication::activeWindow()) {
            focus = active->focusWidget();
        }
    }
    // A part of a control (the field inside the date picker) stands for the control.
    for (QWidget* w = focus; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (DialogWindow* dialog = DialogOf(w);
            dialog != nullptr && (dialog == w || dialog->Holds(w))) {
            return Handle(w);
        }
    }
    return nullptr;
}

void QtWindowSystem::SelectAllText(HWND edit) {
    QWidget* window = Window(edit);
    if (auto* line = dynamic_cast<QLineEdit*>(window)) {
        line->selectAll();
    } else if (auto* lines = dynamic_cast<QPlainTextEdit*>(window)) {
        lines->selectAll();
    } else if (auto* spin = dynamic_cast<QAbstractSpinBox*>(window)) {
        spin->selectAll();
    }
}

// --- Combo boxes --------------------------------------------------------------------------------

int QtWindowSystem::AddComboItem(HWND combo, std::string_view text) {
    auto* box = dynamic_cast<QComboBox*>(Window(combo));
    if (box == nullptr) {
        return CB_ERR;
    }
    // Qt selects the first item added to an empty list (and writes it into the edit); the
    // platform's list stays without a selection and the edit keeps its text.
    const QSignalBlocker quiet(box);
    const int selected = box->currentIndex();
    const QString typed = box->currentText();
    box->addItem(Utf8(text));
    if (box->currentIndex() != selected) {
        box->setCurrentIndex(selected);
        if (QLineEdit* field = box->lineEdit()) {
            field->setText(typed);
        }
    }
    return box->count() - 1;
}

int QtWindowSystem::GetComboSelection(HWND combo) {
    auto* box = dynamic_cast<QComboBox*>(Window(combo));
    if (box == nullptr || box->currentIndex() < 0) {
        return CB_ERR;
    }
    return box->currentIndex();
}

void QtWindowSystem::SetComboSelection(HWND combo, int index) {
    auto* box = dynamic_cast<QComboBox*>(Window(combo));
    if (box == nullptr) {
        return;
    }
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    if (QLineEdit* field = box->lineEdit()) {
        if (box->currentIndex() < 0) {
            field->clear();
        }
        field->setCursorPosition(0);
    }
}

void QtWindowSystem::SetDefaultButton(HWND button, bool isDefault) {
    if (auto* push = dynamic_cast<QPushButton*>(Window(button))) {
        push->setDefault(isDefault);
    }
}

// --- Modal loops, boxes, timers -----------------------------------------------------------------

int QtWindowSystem::RunModalLoop(HWND wnd) {
    DialogWindow* dialog = Dialog(wnd);
    return dialog != nullptr ? dialog->RunModalLoop() : -1;
}

void QtWindowSystem::EndModalLoop(HWND wnd, int result) {
    if (DialogWindow* dialog = Dialog(wnd)) {
        dialog->EndModalLoop(result);
    }
}

int QtWindowSystem::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                               UINT type) {
    if (messageBoxHook) {
        return messageBoxHook({owner, std::string(text), std::string(caption), type});
    }
    QMessageBox box(BoxIcon(type), Utf8(caption), Utf8(text), QMessageBox::NoButton, Dialog(owner));
    QPushButton* ok = box.addButton(Utf8(AfxLoadString(AFX_IDS_OK)), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Modal over its owner by the framework's rule (AfxMessageBox disables the owner, whose input
    // the filter then drops), not by Qt's: Qt's modality would block every window of the owner's
    // family, the modeless toolbox beside the owner too.
    box.setWindowModality(Qt::NonModal);
    // Centred over its owner by its frame, the owner's standing in for its own until the window
    // manager has framed it; Qt's own centring places the box's inside where it means its frame.
    if (const QWidget* parent = Dialog(owner); parent != nullptr && parent->isVisible()) {
        box.adjustSize();
        const QSize outer = box.size().grownBy(FrameMargins(*parent));
        const RECT placed = AfxCenteredRect(ToRect(parent->frameGeometry()),
                                            ToRect(parent->screen()->availableGeometry()),
                                            outer.width(), outer.height());
        box.move(placed.left, placed.top);
    }
    m_boxes.push_back({&box, owner});
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.activateWindow();
    if (box.isVisible()) {
        loop.exec();
    }
    std::erase_if(m_boxes, [&box](const OpenBox& open) { return open.box == &box; });
    return IDOK;
}

bool QtWindowSystem::SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) {
    DialogWindow* dialog = Dialog(wnd);
    if (dialog == nullptr) {
        return false;
    }
    dialog->SetTimer(id, elapseMs);
    return true;
}

bool QtWindowSystem::FireTimerNow(HWND wnd, UINT_PTR id) {
    DialogWindow* dialog = Dialog(wnd);
    QTimer* timer = dialog != nullptr ? dialog->Timer(id) : nullptr;
    if (timer == nullptr || !timer->isActive()) {
        return false;
    }
    dialog->Send(WM_TIMER, id, 0);
    return true;
}

int QtWindowSystem::TimerPeriod(HWND wnd, UINT_PTR id) {
    DialogWindow* dialog = Dialog(wnd);
    QTimer* timer = dialog != nullptr ? dialog->Timer(id) : nullptr;
    return timer != nullptr && timer->isActive() ? timer->interval() : -1;
}

// --- Painting and icons -------------------------------------------------------------------------

// A handle at once, the image when first drawn: a window that shows its icon only when it is
// minimized costs no decoding before it shows.
HICON QtWindowSystem::LoadIcon(const ICONRESOURCE& icon) {
    const std::span<const unsigned char> file = icon.icoFile;
    for (const auto& loaded : m_icons) {
        if (loaded->file.data() == file.data()) {
            return reinterpret_cast<HICON>(loaded.get());
        }
    }
    // An icon file starts with two zero bytes, its type 1 and a count of images above zero.
    if (file.size() < 6 || file[0] != 0 || file[1] != 0 || file[2] != 1 || file[3] != 0 ||
        (file[4] == 0 && file[5] == 0)) {
        return nullptr;
    }
    m_icons.push_back(std::make_unique<LoadedIcon>(LoadedIcon{file, nullptr, false}));
    return reinterpret_cast<HICON>(m_icons.back().get());
}

const QPixmap* QtWindowSystem::Pixmap(HICON icon) {
    const auto known = std::find_if(m_icons.begin(), m_icons.end(), [icon](const auto& loaded) {
        return reinterpret_cast<HICON>(loaded.get()) == icon;
    });
    if (known == m_icons.end()) {
        return nullptr;
    }
    LoadedIcon& loaded = **known;
    if (!loaded.decoded) {
        loaded.decoded = true;
        loaded.pixmap = Decode(loaded.file);
    }
    return loaded.pixmap.get();
}

std::unique_ptr<QPixmap> QtWindowSystem::Decode(std::span<const unsigned char> file) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                               static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    // Every image of the icon file; the one nearest the standard size is drawn, scaled if need be.
    QImageReader reader(&buffer, "ico");
    QIcon all;
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count && reader.jumpToImage(i); ++i) {
        const QImage image = reader.read();
        if (!image.isNull()) {
            all.addPixmap(QPixmap::fromImage(image));
        }
    }
    if (all.isNull()) {
        return nullptr;  // not an icon after all, or no icon reader in this Qt
    }
    const QSize size(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    QPixmap pixmap = all.pixmap(size);
    if (pixmap.size() != size) {
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return std::make_unique<QPixmap>(pixmap);
}

const QPixmap* QtWindowSystem::IconById(UINT id) {
    const ICONRESOURCE* icon = AfxFindIcon(id);
    return icon != nullptr ? Pixmap(LoadIcon(*icon)) : nullptr;
}

int QtWindowSystem::GetSystemMetrics(int index) {
    if (index != SM_CXICON && index != SM_CYICON) {
        return 0;
    }
    // 32 pixels at 96 dots per inch, growing with the screen's resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
    return std::max(32, qRound(32.0 * dpi / 96.0));
}

HDC QtWindowSystem::BeginPaint(HWND wnd) {
    DialogWindow* dialog = Dialog(wnd);
    return dialog != nullptr ? reinterpret_cast<HDC>(dialog->BeginPaint()) : nullptr;
}

void QtWindowSystem::EndPaint(HWND wnd, HDC) {
    if (DialogWindow* dialog = Dialog(wnd)) {
        dialog->EndPaint();
    }
}

void QtWindowSystem::DrawIcon(HDC dc, int x, int y, HICON icon) {
    if (dc == nullptr || icon == nullptr) {
        return;
    }
    const QPixmap* pixmap = Pixmap(icon);
    if (pixmap == nullptr) {
        return;
    }
    // Only the painter of a WM_PAINT being handled now is a valid context.
    for (DialogWindow* dialog : DialogWindow::Live()) {
        if (reinterpret_cast<HDC>(dialog->CurrentPainter()) == dc) {
            dialog->CurrentPainter()->drawPixmap(x, y, *pixmap);
            return;
        }
    }
}

// --- Help ---------------------------------------------------------------------------------------

bool QtWindowSystem::WinHelp(HWND wnd, std::string_view helpFile, UINT command, DWORD_PTR data) {
    if (helpHook) {
        return helpHook(wnd, std::string(helpFile), command, data);
    }
    if (command != HELP_CONTEXT) {
        return false;
    }
    QWidget* window = Window(wnd);
    return ShowHelpTopic(window != nullptr ? window->window() : nullptr, Utf8(helpFile),
                         static_cast<unsigned long>(data));
}
