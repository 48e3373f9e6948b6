#include "framework/qt/dialogwindow.h"
#include "framework/qt/textfit.h"
#include "framework/qt/utf8.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>
#include <string_view>

namespace {

// Styles that the shared header leaves out because no template of the program uses them.
constexpr DWORD kWsDisabled = 0x08000000u;
constexpr DWORD kSsCenter = 0x0001u;
constexpr DWORD kSsRight = 0x0002u;
constexpr DWORD kSsLeftNoWordWrap = 0x000Cu;
constexpr DWORD kEsAlignMask = 0x0003u;
constexpr DWORD kEsCenter = 0x0001u;
constexpr DWORD kEsRight = 0x0002u;
constexpr DWORD kEsReadOnly = 0x0800u;

// Short enough for a tick, long enough not to spin: the floor a classic timer has too.
constexpr UINT kMinimumTimerMs = 10;

// Window class names are compared without regard to case, as the classic dialog manager does.
bool IsClass(std::string_view cls, std::string_view name) {
    return std::equal(cls.begin(), cls.end(), name.begin(), name.end(), [](char a, char b) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        return lower(a) == lower(b);
    });
}

// Rounds like the classic MulDiv: halves away from zero.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    const long long rounded =
        product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(rounded);
}

std::vector<DialogWindow*>& LiveDialogs() {
    static std::vector<DialogWindow*> dialogs;
    return dialogs;
}

// A push button whose text wraps within its width (BS_MULTILINE). The tall clear and calculate
// buttons are narrower than two Chinese characters, so their texts stand one character above the
// other, as on the desktop they were drawn for.
class MultiLineButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString label = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                             palette(), isEnabled(), label, QPalette::ButtonText);
    }
};

// The date picker: today's date in the locale's short format, a drop-down month calendar aligned
// to the picker's right edge, no check box. Tab leaves it at once, like every other tab stop;
// the arrow keys move between its parts.
class DatePicker final : public QDateEdit {
public:
    explicit DatePicker(QWidget* parent) : QDateEdit(QDate::currentDate(), parent) {
        setDisplayFormat(locale().dateFormat(QLocale::ShortFormat));
        setCalendarPopup(true);
    }

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    bool event(QEvent* event) override {
        // The calendar is made on first use, as a child window of the picker.
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) {
                child->installEventFilter(this);
            }
        }
        return QDateEdit::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* popup = static_cast<QWidget*>(watched);
            if (popup->isWindow()) {
                AlignToRightEdge(popup);
            }
        }
        return QDateEdit::eventFilter(watched, event);
    }

private:
    void AlignToRightEdge(QWidget* popup) const {
        int x = mapToGlobal(QPoint(width(), 0)).x() - popup->width();
        if (const QScreen* s = screen()) {
            x = std::max(x, s->availableGeometry().left());
        }
        popup->move(x, popup->y());
    }
};

}  // namespace

int DialogUnits::X(int units) const {
    return MulDiv(units, baseX, 4);
}
int DialogUnits::Y(int units) const {
    return MulDiv(units, baseY, 8);
}

DialogUnits DialogUnits::Of(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average of the 52 letters, rounded to whole pixels the way the classic system does.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QFont DialogFont(const DIALOGTEMPLATE& tmpl) {
    QFont font;
    QStringList families;
    if (!tmpl.faceName.empty()) {
        families << Utf8(tmpl.faceName);
    }
    // The same Song face under its Latin names, then the Ming and other CJK faces a Linux
    // desktop ships (the set-up installs AR PL UMing).
    for (const char* family :
         {"SimSun", "NSimSun", "AR PL UMing CN", "AR PL SungtiL GB", "Noto Serif CJK SC",
          "Source Han Serif SC", "Noto Sans CJK SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei",
          "AR PL UKai CN", "Droid Sans Fallback"}) {
        families << QLatin1String(family);
    }
    font.setFamilies(families);
    if (tmpl.pointSize > 0) {
        font.setPointSize(tmpl.pointSize);
    }
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

bool CanShowChinese(const QFont& font) {
    // "中文": a face that has these has the common characters of every text of the program.
    const QFontMetrics metrics(font);
    return metrics.inFontUcs4(0x4E2D) && metrics.inFontUcs4(0x6587);
}

DialogWindow::DialogWindow(const DIALOGTEMPLATE& tmpl, DialogWindow* owner, MessageSink* sink)
    : QWidget(owner,
              [&] {
                  // A window without an owner, or one that asks for a taskbar entry, is a window of
                  // its own; an owned dialog stays over its owner.
                  Qt::WindowFlags flags = owner == nullptr || (tmpl.exStyle & WS_EX_APPWINDOW) != 0
                                              ? Qt::Window
                                              : Qt::Dialog;
                  flags |= Qt::CustomizeWindowHint;
                  if ((tmpl.style & WS_CAPTION) == WS_CAPTION) {
                      flags |= Qt::WindowTitleHint;
                      if ((tmpl.style & WS_SYSMENU) != 0) {
                          flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
                          if ((tmpl.style & WS_MINIMIZEBOX) != 0) {
                              flags |= Qt::WindowMinimizeButtonHint;
                          }
                          if ((tmpl.style & WS_MAXIMIZEBOX) != 0) {
                              flags |= Qt::WindowMaximizeButtonHint;
                          }
                      }
                  }
                  return flags;
              }()),
      m_owner(owner),
      m_sink(sink) {
    LiveDialogs().push_back(this);
    m_hasSystemMenu = (tmpl.style & WS_SYSMENU) != 0;
    setWindowTitle(Utf8(tmpl.caption));
    if ((tmpl.style & DS_SETFONT) != 0) {
        setFont(DialogFont(tmpl));
    }
    m_units = DialogUnits::Of(font());
    const QSize client(m_units.X(tmpl.cx), m_units.Y(tmpl.cy));
    if ((tmpl.style & WS_THICKFRAME) != 0) {
        resize(client);
    } else {
        setFixedSize(client);
    }
    const QPoint place(m_units.X(tmpl.x), m_units.Y(tmpl.y));
    move(owner != nullptr ? owner->mapToGlobal(place) : place);
}

DialogWindow* DialogWindow::Create(const DIALOGTEMPLATE& tmpl, DialogWindow* owner,
                                   MessageSink* sink, IconLoader loadIcon, void* iconContext) {
    auto* dialog = new DialogWindow(tmpl, owner, sink);
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        QWidget* control = dialog->MakeControl(item, loadIcon, iconContext);
        if (control == nullptr) {
            qWarning(
                "Pelnaro: dialog %u: control %d of class \"%.*s\", style 0x%08x, cannot be made",
                tmpl.id, item.id, static_cast<int>(item.cls.size()), item.cls.data(), item.style);
            delete dialog;
            return nullptr;
        }
        dialog->m_controls.push_back(control);
        dialog->m_ids.push_back(item.id);
    }
    GrowToFitTexts(dialog->m_controls, dialog->rect());
    // Template order is z-order with the first control on top, so that a group box lies under
    // the fields and buttons it frames.
    for (auto it = dialog->m_controls.rbegin(); it != dialog->m_controls.rend(); ++it) {
        (*it)->raise();
    }
    dialog->ShowDefaultButtonFor(nullptr);
    return dialog;
}

DialogWindow::~DialogWindow() {
    m_sink = nullptr;  // nothing reaches the framework window from here on
    delete m_painter;
    if (m_loop != nullptr) {
        m_loop->exit(0);
    }
    std::erase(LiveDialogs(), this);
}

const std::vector<DialogWindow*>& DialogWindow::Live() {
    return LiveDialogs();
}

QWidget* DialogWindow::MakeControl(const DIALOGITEMTEMPLATE& item, IconLoader loadIcon,
                                   void* iconContext) {
    const QString text = Utf8(item.text);
    QWidget* control = nullptr;
    bool takesFocus = false;
    if (IsClass(item.cls, "Button")) {
        const DWORD kind = item.style & BS_TYPEMASK;
        if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
            QPushButton* button = (item.style & BS_MULTILINE) != 0 ? new MultiLineButton(text, this)
                                                                   : new QPushButton(text, this);
            // Enter is the dialog's business (see PressEnter), not the button's.
            button->setAutoDefault(false);
            if (kind == BS_DEFPUSHBUTTON) {
                m_defaultId = item.id;
            }
            const int id = item.id;
            QObject::connect(button, &QAbstractButton::clicked, this,
                             [this, id, button] { Clicked(id, button); });
            control = button;
            takesFocus = true;
        } else if (kind == BS_GROUPBOX) {
            auto* box = new QGroupBox(text, this);
            box->setFocusPolicy(Qt::NoFocus);
            // A group box frames the controls it holds and never takes their clicks.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            control = box;
        }
    } else if (IsClass(item.cls, "Edit")) {
        auto* edit = new QLineEdit(text, this);
        edit->setFrame((item.style & WS_BORDER) != 0);
        edit->setReadOnly((item.style & kEsReadOnly) != 0);
        const DWORD align = item.style & kEsAlignMask;
        edit->setAlignment(align == kEsCenter  ? Qt::AlignHCenter
                           : align == kEsRight ? Qt::AlignRight
                                               : Qt::AlignLeft);
        control = edit;
        takesFocus = true;
    } else if (IsClass(item.cls, "Static")) {
        const DWORD kind = item.style & SS_TYPEMASK;
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        // A static text is read, never clicked: a click goes to whatever lies beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (kind == SS_ICON) {
            const QPixmap* icon =
                loadIcon != nullptr ? loadIcon(iconContext, text.toUInt()) : nullptr;
            if (icon != nullptr) {
                label->setPixmap(*icon);
            }
            control = label;
        } else if (kind == SS_LEFT || kind == kSsCenter || kind == kSsRight ||
                   kind == kSsLeftNoWordWrap) {
            label->setText(text);
            label->setWordWrap(kind != kSsLeftNoWordWrap);
            const Qt::Alignment horizontal = kind == kSsCenter  ? Qt::AlignHCenter
                                             : kind == kSsRight ? Qt::AlignRight
                                                                : Qt::AlignLeft;
            label->setAlignment(horizontal | Qt::AlignTop);
            control = label;
        } else {
            delete label;
        }
    } else if (IsClass(item.cls, "SysDateTimePick32")) {
        control = new DatePicker(this);
        takesFocus = true;
    }
    if (control == nullptr) {
        return nullptr;
    }

    if (takesFocus && (item.style & WS_TABSTOP) == 0) {
        control->setFocusPolicy(Qt::ClickFocus);  // reached by a click, never by Tab
    }
    control->setGeometry(m_units.X(item.x), m_units.Y(item.y), m_units.X(item.cx),
                         m_units.Y(item.cy));
    if (auto* label = dynamic_cast<QLabel*>(control);
        label != nullptr && (item.style & SS_TYPEMASK) == SS_ICON && !label->pixmap().isNull()) {
        label->resize(label->pixmap().size());  // an icon static takes the icon's size
    }
    control->setEnabled((item.style & kWsDisabled) == 0);
    // What a screen reader says for the control: its own name where the template gives one, else
    // its text. A label named apart from its text (the clock) tells the text as its description,
    // so the reader hears both "当前时间" and the time.
    if (!item.accName.empty()) {
        control->setAccessibleName(Utf8(item.accName));
        if (auto* label = dynamic_cast<QLabel*>(control);
            label != nullptr && !label->text().isEmpty()) {
            label->setProperty(kDescribedByText, true);
            label->setAccessibleDescription(label->text());
        }
    }
    if ((item.style & WS_VISIBLE) == 0) {
        control->setVisible(false);
    }
    return control;
}

QWidget* DialogWindow::Control(int id) const {
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it != m_ids.end() ? m_controls[static_cast<std::size_t>(it - m_ids.begin())] : nullptr;
}

bool DialogWindow::Holds(const QWidget* control) const {
    return std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end();
}

void DialogWindow::Forget(QWidget* control) {
    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it != m_controls.end()) {
        m_ids.erase(m_ids.begin() + (it - m_controls.begin()));
        m_controls.erase(it);
    }
}

LRESULT DialogWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_sink != nullptr ? m_sink->WindowProc(message, wParam, lParam) : 0;
}

void DialogWindow::Clicked(int id, QWidget* button) {
    Send(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
         reinterpret_cast<LPARAM>(button));
}

void DialogWindow::PressEnter(QWidget* focus) {
    // A push button with the focus is the default button for as long as it has it.
    if (auto* button = dynamic_cast<QPushButton*>(focus); button != nullptr && Holds(button)) {
        button->click();  // nothing when disabled
        return;
    }
    QWidget* defaultControl = Control(m_defaultId);
    if (auto* button = dynamic_cast<QPushButton*>(defaultControl)) {
        button->click();
        return;
    }
    if (defaultControl == nullptr || defaultControl->isEnabled()) {
        Send(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(m_defaultId), BN_CLICKED),
             reinterpret_cast<LPARAM>(defaultControl));
    }
}

void DialogWindow::PressEscape() {
    QWidget* cancel = Control(IDCANCEL);
    if (cancel != nullptr && !cancel->isEnabled()) {
        return;
    }
    Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

void DialogWindow::ShowDefaultButtonFor(QWidget* focus) {
    QPushButton* chosen = dynamic_cast<QPushButton*>(focus);
    if (chosen == nullptr || !Holds(chosen)) {
        chosen = dynamic_cast<QPushButton*>(Control(m_defaultId));
    }
    for (QWidget* control : m_controls) {
        if (auto* button = dynamic_cast<QPushButton*>(control)) {
            button->setDefault(button == chosen);
        }
    }
}

int DialogWindow::RunModalLoop() {
    if (!m_ended) {  // else EndModalLoop came during initialisation: no loop at all
        QEventLoop loop;
        m_loop = &loop;
        const QPointer<DialogWindow> alive(this);
        loop.exec();
        if (alive.isNull()) {
            return IDCANCEL;
        }
        m_loop = nullptr;
        if (!m_ended) {
            return IDCANCEL;  // the application is quitting under us
        }
    }
    m_ended = false;
    return m_result;
}

void DialogWindow::EndModalLoop(int result) {
    m_ended = true;
    m_result = result;
    if (m_loop != nullptr) {
        m_loop->exit(0);
    }
}

void DialogWindow::SetTimer(UINT_PTR id, UINT elapseMs) {
    QTimer*& timer = m_timers[id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        // Coarse timing lets the system batch wake-ups; a firing that falls due while the thread
        // is busy is delivered once when it is free, and missed firings are not made up.
        timer->setTimerType(Qt::CoarseTimer);
        QObject::connect(timer, &QTimer::timeout, this, [this, id] { Send(WM_TIMER, id, 0); });
    }
    timer->start(static_cast<int>(std::max(elapseMs, kMinimumTimerMs)));
}

QTimer* DialogWindow::Timer(UINT_PTR id) const {
    const auto it = m_timers.find(id);
    return it != m_timers.end() ? it->second : nullptr;
}

QPainter* DialogWindow::BeginPaint() {
    if (!m_inPaintEvent || m_painter != nullptr) {
        return nullptr;
    }
    m_painter = new QPainter(this);
    return m_painter;
}

void DialogWindow::EndPaint() {
    delete m_painter;
    m_painter = nullptr;
}

void DialogWindow::paintEvent(QPaintEvent*) {
    m_inPaintEvent = true;
    Send(WM_PAINT, 0, 0);
    EndPaint();  // a handler that forgot to end its painting
    m_inPaintEvent = false;
}

// The desktop's window menu holds none of the program's own entries: the main window offers them
// on its background instead, where the user looks for a window's own menu.
void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_hasSystemMenu || !m_inputEnabled || m_systemMenuItems.empty()) {
        event->ignore();
        return;
    }
    QMenu menu;
    menu.setFont(font());
    for (const auto& [id, text] : m_systemMenuItems) {
        menu.addAction(text)->setData(id);
    }
    const QPointer<DialogWindow> alive(this);
    const QAction* chosen = menu.exec(event->globalPos());
    if (chosen != nullptr && !alive.isNull()) {
        // Posted, as a chosen menu entry is: the command runs once the menu has closed, not
        // inside the click that opened the menu.
        const WPARAM command = chosen->data().toUInt();
        QMetaObject::invokeMethod(
            this, [this, command] { Send(WM_SYSCOMMAND, command, 0); }, Qt::QueuedConnection);
    }
}

void DialogWindow::SetSystemMenuItems(std::span<const SYSTEMMENUITEM> items) {
    m_systemMenuItems.clear();
    for (const SYSTEMMENUITEM& item : items) {
        m_systemMenuItems.emplace_back(item.nID, Utf8(item.text));
    }
}

// The close box and the window manager's close ask the framework window, which decides; the
// widget never closes itself.
void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_inputEnabled) {
        Send(WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}
