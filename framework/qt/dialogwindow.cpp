#include "framework/qt/dialogwindow.h"
#include "framework/qt/utf8.h"
#include "framework/screenfit.h"

#include <fontconfig/fontconfig.h>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

namespace {

std::vector<DialogWindow*>& LiveDialogs() {
    static std::vector<DialogWindow*> dialogs;
    return dialogs;
}

Qt::Alignment Horizontal(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return Qt::AlignHCenter;
        case TextAlign::Right:
            return Qt::AlignRight;
        case TextAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

// A drop-down combo box as the desktop's: its list drops at the first item that begins with the
// typed text, which the field then shows, selected; where none does, no item is marked, and the
// keys that take the marked item close the list with the typed text as it is (Qt's list would take
// the item that was current before the text was typed, or empty the field). What the user types
// stays typed: Enter adds no item, and no item's text is completed into the field. The program
// hears when the list closes.
class DropDownCombo final : public QComboBox {
public:
    DropDownCombo(QWidget* parent, std::function<void(QComboBox*)> closed)
        : QComboBox(parent), m_closed(std::move(closed)) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        view()->installEventFilter(this);  // ahead of the list's own filter
    }

    void showPopup() override {
        const QString typed = lineEdit()->text();
        const int match = typed.isEmpty() ? -1 : findText(typed, Qt::MatchStartsWith);
        setCurrentIndex(match);
        if (match < 0) {
            lineEdit()->setText(typed);
        }
        lineEdit()->selectAll();
        m_dropped = true;
        QComboBox::showPopup();
    }

    void hidePopup() override {
        QComboBox::hidePopup();
        if (std::exchange(m_dropped, false)) {
            m_closed(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The list makes its first item current when it takes the focus, but marks none.
        if (watched == view() && event->type() == QEvent::ShortcutOverride &&
            !view()->selectionModel()->hasSelection()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool alt = (key->modifiers() & Qt::AltModifier) != 0;
            if (key->key() == Qt::Key_Enter || key->key() == Qt::Key_Return ||
                key->key() == Qt::Key_F4 ||
                (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))) {
                hidePopup();
                key->accept();
                return true;
            }
        }
        return QComboBox::eventFilter(watched, event);
    }

private:
    std::function<void(QComboBox*)> m_closed;
    bool m_dropped = false;
};

// A push button. Enter is the dialog's business (the framework's dialog manager), never the
// button's own, even while it is drawn as the default one. One whose text wraps within its width
// (BS_MULTILINE: the tall clear and calculate buttons are narrower than two Chinese characters)
// stands its text one character above the other, as on the desktop it was drawn for.
class PushButton final : public QPushButton {
public:
    PushButton(const QString& text, bool multiLine, QWidget* parent)
        : QPushButton(text, parent), m_multiLine(multiLine) {
        setAutoDefault(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        if (!m_multiLine) {
            QPushButton::paintEvent(event);
            return;
        }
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

private:
    bool m_multiLine;
};

// The date picker: today's date in the locale's short format, a drop-down month calendar, no check
// box; the arrow keys move between its parts. With DTS_RIGHTALIGN the calendar is aligned to the
// picker's right edge.
class DatePicker final : public QDateEdit {
public:
    DatePicker(QWidget* parent, bool alignRight)
        : QDateEdit(QDate::currentDate(), parent), m_alignRight(alignRight) {
        setDisplayFormat(locale().dateFormat(QLocale::ShortFormat));
        setCalendarPopup(true);
    }

protected:
    // F4 and Alt+Down drop the calendar down, as the platform's date picker does: the press that
    // the drop-down arrow takes from the mouse.
    void keyPressEvent(QKeyEvent* key) override {
        const bool drop = key->key() == Qt::Key_F4 ||
                          (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        if (!drop) {
            QDateEdit::keyPressEvent(key);
            return;
        }
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint arrow =
            style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
                .center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(arrow), mapToGlobal(QPointF(arrow)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&press);
        key->accept();
    }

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
        if (m_alignRight && event->type() == QEvent::Show && watched->isWidgetType()) {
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

    bool m_alignRight;
};

Qt::WindowFlags FlagsOf(const DIALOGTEMPLATE& tmpl, bool owned) {
    const WindowFrame frame = AfxWindowFrame(tmpl);
    // A window without an owner, or one that asks for a taskbar entry, is a window of its own; an
    // owned dialog stays over its owner.
    Qt::WindowFlags flags = !owned || frame.appWindow ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint;
    if (frame.caption) {
        flags |= Qt::WindowTitleHint;
        if (frame.systemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if (frame.minimizeBox) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (frame.maximizeBox) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    return flags;
}

// Whether fontconfig knows a face of that family, by any of its names: a face is often listed
// under its Chinese name in a Chinese locale ("WenQuanYi Zen Hei" as 文泉驿正黑), and Qt finds it
// by either. Asked once a family a run, as Qt reads the installed faces once a run: every dialog
// asks again, and the main window twice before it shows.
bool IsInstalled(const QString& family) {
    static QHash<QString, bool> known;
    if (const auto it = known.constFind(family); it != known.constEnd()) {
        return it.value();
    }
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* faces = FcFontList(nullptr, pattern, properties);
    const bool installed = faces != nullptr && faces->nfont > 0;
    if (faces != nullptr) {
        FcFontSetDestroy(faces);
    }
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    known.insert(family, installed);
    return installed;
}

}  // namespace

DialogUnits DialogUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QString::fromLatin1(kDialogUnitLetters.data(),
                                                static_cast<qsizetype>(kDialogUnitLetters.size()));
    return AfxDialogUnits(metrics.horizontalAdvance(letters), metrics.height());
}

QFont DialogFont(const DIALOGTEMPLATE& tmpl) {
    const DialogFace face = AfxDialogFace(tmpl);
    QStringList families;
    for (const std::string_view family : face.families) {
        families << Utf8(family);
    }
    // The first installed face of the list is the face. Handed more than one family, Qt runs a
    // fontconfig sort for every script the window draws in before it draws; handed one, it asks
    // fontconfig only for a character the face lacks. With none of them installed, the system's
    // own choice stands.
    const auto first = std::find_if(families.begin(), families.end(), IsInstalled);
    if (first != families.end()) {
        families = QStringList{*first};
    }
    QFont font;
    font.setFamilies(families);
    if (face.pointSize > 0) {
        font.setPointSize(face.pointSize);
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

void NameForScreenReaders(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    // The field of a drop-down combo, where the focus is while the user types, is the combo.
    if (auto* combo = dynamic_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        combo->lineEdit()->setAccessibleName(name);
    }
}

DialogWindow::DialogWindow(const DIALOGTEMPLATE& tmpl, DialogWindow* owner, MessageSink* sink)
    : QWidget(owner, FlagsOf(tmpl, owner != nullptr)), m_owner(owner), m_sink(sink) {
    LiveDialogs().push_back(this);
    const WindowFrame frame = AfxWindowFrame(tmpl);
    m_hasSystemMenu = frame.systemMenu;
    setWindowTitle(Utf8(tmpl.caption));
    if (frame.setFont) {
        setFont(DialogFont(tmpl));
    }
    m_units = DialogUnitsOf(font());
    const QSize client(m_units.X(tmpl.cx), m_units.Y(tmpl.cy));
    if (frame.resizable) {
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
    for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
        const DIALOGITEMTEMPLATE& item = tmpl.items[i];
        const ControlStyle style = AfxControlStyle(item);
        QWidget* control = dialog->MakeControl(item, style, loadIcon, iconContext);
        if (control == nullptr) {
            qWarning(
                "Pelnaro: dialog %u: control %d of class \"%.*s\", style 0x%08x, cannot be made",
                tmpl.id, item.id, static_cast<int>(item.cls.size()), item.cls.data(), item.style);
            delete dialog;
            return nullptr;
        }
        dialog->m_controls.push_back(control);
        dialog->m_ids.push_back(item.id);
        dialog->m_kinds.push_back(style.kind);
        dialog->m_indexes.push_back(i);
    }
    // Template order is z-order with the first control on top, so that a group box lies under
    // the fields and buttons it frames.
    for (auto it = dialog->m_controls.rbegin(); it != dialog->m_controls.rend(); ++it) {
        (*it)->raise();
    }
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

QWidget* DialogWindow::MakeControl(const DIALOGITEMTEMPLATE& item, const ControlStyle& style,
                                   IconLoader loadIcon, void* iconContext) {
    const QString text = Utf8(item.text);
    QWidget* control = nullptr;
    bool takesFocus = true;
    switch (style.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* button = new PushButton(text, style.multiLine, this);
            const int id = item.id;
            QObject::connect(button, &QAbstractButton::clicked, this,
                             [this, id, button] { Clicked(id, button); });
            control = button;
            break;
        }
        case ControlKind::GroupBox: {
            auto* box = new QGroupBox(text, this);
            // A group box frames the controls it holds and never takes their clicks.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            control = box;
            takesFocus = false;
            break;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(text, this);
            edit->setFrame(style.border);
            edit->setReadOnly(style.readOnly);
            edit->setAlignment(Horizontal(style.align));
            edit->setCursorPosition(0);
            // Every change of the text, the user's typing and a text that an assistive technology
            // sets for the user alike (as the platform's edit control reports them); setText
            // sends it while it runs, and the framework drops the program's own changes.
            QObject::connect(edit, &QLineEdit::textChanged, this,
                             [this, id = item.id, edit] { Changed(id, EN_CHANGE, edit); });
            control = edit;
            break;
        }
        case ControlKind::MultiLineEdit: {
            auto* edit = new QPlainTextEdit(text, this);
            edit->setReadOnly(style.readOnly);
            edit->setLineWrapMode(style.wordWrap ? QPlainTextEdit::WidgetWidth
                                                 : QPlainTextEdit::NoWrap);
            if (!style.border) {
                edit->setFrameShape(QFrame::NoFrame);
            }
            // The edit fills its own base, under its frame, and the text area draws only text:
            // at a fractional scale the text area's fill, rounded outwards, covered the frame's
            // right and bottom lines.
            edit->setBackgroundRole(QPalette::Base);
            edit->setAutoFillBackground(true);
            edit->viewport()->setAutoFillBackground(false);
            // textChanged comes for setPlainText too, while it runs: the framework knows that
            // change for the program's own and drops it.
            QObject::connect(edit, &QPlainTextEdit::textChanged, this,
                             [this, id = item.id, edit] { Changed(id, EN_CHANGE, edit); });
            control = edit;
            break;
        }
        case ControlKind::DropDownList:
        case ControlKind::DropDownCombo: {
            const int id = item.id;
            QComboBox* combo = nullptr;
            if (style.kind == ControlKind::DropDownCombo) {
                combo = new DropDownCombo(
                    this, [this, id](QComboBox* self) { Changed(id, CBN_CLOSEUP, self); });
                QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                                 [this, id, combo] { Changed(id, CBN_EDITCHANGE, combo); });
            } else {
                combo = new QComboBox(this);
            }
            // The user's pick, by the list, the arrows or the wheel; the pick of the item that
            // is current already too, which a drop-down combo whose text was typed over shows
            // again. (The window system's own changes of the index are no pick.)
            QObject::connect(combo, &QComboBox::activated, this,
                             [this, id, combo] { Changed(id, CBN_SELCHANGE, combo); });
            // A reader hears of the item it shows now, whoever chose it.
            QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] {
                QAccessibleEvent event(combo, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&event);
            });
            control = combo;
            break;
        }
        case ControlKind::StaticText:
        case ControlKind::IconStatic: {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            // A static text is read, never clicked: a click goes to whatever lies beneath it.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            if (style.kind == ControlKind::IconStatic) {
                const QPixmap* icon =
                    loadIcon != nullptr ? loadIcon(iconContext, text.toUInt()) : nullptr;
                if (icon != nullptr) {
                    label->setPixmap(*icon);
                }
            } else {
                label->setText(text);
                label->setWordWrap(style.wordWrap);
                label->setAlignment(Horizontal(style.align) | Qt::AlignTop);
            }
            control = label;
            takesFocus = false;
            break;
        }
        case ControlKind::DatePicker:
            control = new DatePicker(this, style.align == TextAlign::Right);
            break;
        case ControlKind::Unknown:
            return nullptr;
    }

    if (!takesFocus) {
        control->setFocusPolicy(Qt::NoFocus);
    } else if (!style.tabStop) {
        control->setFocusPolicy(Qt::ClickFocus);  // reached by a click, never by Tab
    }
    control->setGeometry(m_units.X(item.x), m_units.Y(item.y), m_units.X(item.cx),
                         m_units.Y(item.cy));
    if (auto* combo = dynamic_cast<QComboBox*>(control)) {
        // The template's height is the list's dropped down; closed, the combo is one line of the
        // face tall, and the list shows as many items as that dropped height holds.
        const int closed = combo->sizeHint().height();
        control->resize(control->width(), closed);
        const int line = std::max(1, QFontMetrics(combo->font()).height());
        combo->setMaxVisibleItems(AfxComboListHeight(m_units.Y(item.cy), closed, line) / line);
    }
    if (auto* label = dynamic_cast<QLabel*>(control);
        label != nullptr && style.kind == ControlKind::IconStatic && !label->pixmap().isNull()) {
        label->resize(label->pixmap().size());  // an icon static takes the icon's size
    }
    control->setEnabled(!style.disabled);
    // What a screen reader says for the control: its own name where the template gives one, else
    // its text. A label named apart from its text (the clock) tells the text as its description,
    // so the reader hears both "当前时间" and the time.
    if (!item.accName.empty()) {
        NameForScreenReaders(control, Utf8(item.accName));
        // So does a label that starts empty and is given its text later (a status line).
        if (auto* label = dynamic_cast<QLabel*>(control); label != nullptr) {
            label->setProperty(kDescribedByText, true);
            label->setAccessibleDescription(label->text());
        }
    }
    if (!style.visible) {
        control->setVisible(false);
    }
    return control;
}

QWidget* DialogWindow::Control(int id) const {
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it != m_ids.end() ? m_controls[static_cast<std::size_t>(it - m_ids.begin())] : nullptr;
}

QWidget* DialogWindow::ControlAt(std::size_t index) const {
    const auto it = std::find(m_indexes.begin(), m_indexes.end(), index);
    return it != m_indexes.end() ? m_controls[static_cast<std::size_t>(it - m_indexes.begin())]
                                 : nullptr;
}

bool DialogWindow::Holds(const QWidget* control) const {
    return std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end();
}

QWidget* DialogWindow::ControlOf(QWidget* widget) const {
    for (QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
        if (Holds(w)) {
            return w;
        }
    }
    return nullptr;
}

void DialogWindow::Forget(QWidget* control) {
    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it != m_controls.end()) {
        const auto at = it - m_controls.begin();
        m_ids.erase(m_ids.begin() + at);
        m_indexes.erase(m_indexes.begin() + at);
        m_controls.erase(it);
    }
}

LRESULT DialogWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_sink != nullptr ? m_sink->WindowProc(message, wParam, lParam) : 0;
}

void DialogWindow::Changed(int id, UINT code, QWidget* control) {
    Send(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), code),
         reinterpret_cast<LPARAM>(control));
}

void DialogWindow::Clicked(int id, QWidget* button) {
    Send(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
         reinterpret_cast<LPARAM>(button));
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
    timer->start(static_cast<int>(std::min<UINT>(elapseMs, std::numeric_limits<int>::max())));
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

bool DialogWindow::SetClientScroll(QSize most) {
    if (width() <= most.width() && height() <= most.height()) {
        return false;
    }
    m_whole = size();
    FitInto(most);
    // Whose the wheel over a control is, is the framework's (AfxControlTakesWheel); a list or
    // a date picker the wheel passes over is not given the focus by it.
    for (QWidget* control : m_controls) {
        control->installEventFilter(this);
        if (qobject_cast<QComboBox*>(control) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(control) != nullptr) {
            control->setFocusPolicy(Qt::StrongFocus);
        }
    }
    return true;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const auto it = std::find(m_controls.begin(), m_controls.end(), watched);
        if (it != m_controls.end() &&
            !AfxControlTakesWheel(m_kinds[static_cast<std::size_t>(it - m_controls.begin())],
                                  (*it)->hasFocus())) {
            wheelEvent(static_cast<QWheelEvent*>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The client area at most `most`, with a bar each way the whole does not fit beside the bars.
void DialogWindow::FitInto(QSize most) {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const ScrollLayout layout = AfxScrollLayout({m_whole.width(), m_whole.height()},
                                                {most.width(), most.height()}, {bar, bar});
    const bool right = layout.right;
    const bool bottom = layout.bottom;
    const QSize view(layout.view.cx, layout.view.cy);
    const QSize shown(view.width() + (right ? bar : 0), view.height() + (bottom ? bar : 0));
    if (minimumSize() == maximumSize()) {
        setFixedSize(shown);
    } else {
        resize(shown);
    }
    if (right && m_rightBar == nullptr) {
        m_rightBar = MakeScrollBar(Qt::Vertical);
    }
    if (bottom && m_bottomBar == nullptr) {
        m_bottomBar = MakeScrollBar(Qt::Horizontal);
    }
    if (m_rightBar != nullptr) {
        m_rightBar->setGeometry(view.width(), 0, bar, view.height());
        m_rightBar->setRange(0, m_whole.height() - view.height());
        m_rightBar->setPageStep(view.height());
    }
    if (m_bottomBar != nullptr) {
        m_bottomBar->setGeometry(0, view.height(), view.width(), bar);
        m_bottomBar->setRange(0, m_whole.width() - view.width());
        m_bottomBar->setPageStep(view.width());
    }
}

QScrollBar* DialogWindow::MakeScrollBar(Qt::Orientation way) {
    auto* made = new QScrollBar(way, this);
    // The wheel and the bar scroll it; the keyboard scrolls it by moving the focus.
    made->setFocusPolicy(Qt::NoFocus);
    made->setSingleStep(m_units.Y(kDialogUnitsPerLine));
    connect(made, &QScrollBar::valueChanged, this, [this, way](int to) {
        // The controls move, the bars stay.
        const int by = (way == Qt::Vertical ? m_scrolled.y() : m_scrolled.x()) - to;
        (way == Qt::Vertical ? m_scrolled.ry() : m_scrolled.rx()) = to;
        const QPoint move = way == Qt::Vertical ? QPoint(0, by) : QPoint(by, 0);
        for (QWidget* control : m_controls) {
            control->move(control->pos() + move);
        }
    });
    made->show();
    return made;
}

void DialogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_whole.isEmpty()) {
        m_placing = true;
        m_placeFixes = 0;
        QTimer::singleShot(1000, this, [this] { m_placing = false; });
    }
}

void DialogWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    KeepFrameInArea();
}

// A window manager may frame the window without moving its inside (openbox), and the frame is
// then known once the window is activated.
void DialogWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        KeepFrameInArea();
    }
}

void DialogWindow::KeepFrameInArea() {
    if (m_whole.isEmpty() || !isVisible() || screen() == nullptr) {
        return;
    }
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QMargins framed(geometry().left() - frame.left(), geometry().top() - frame.top(),
                          frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
    if (framed != m_framed) {
        m_framed = framed;
        const QSize most = size().boundedTo(area.size().shrunkBy(framed));
        if (most != size() && !most.isEmpty()) {
            FitInto(most);
        }
    }
    const QRect now = frameGeometry();
    if (m_placing && !area.contains(now) && m_placeFixes < 4) {
        ++m_placeFixes;
        move(std::max(area.left(), std::min(now.left(), area.right() + 1 - now.width())),
             std::max(area.top(), std::min(now.top(), area.bottom() + 1 - now.height())));
    }
}

std::vector<QWidget*> DialogWindow::ScrollBars() const {
    std::vector<QWidget*> bars;
    for (QScrollBar* bar : {m_rightBar, m_bottomBar}) {
        if (bar != nullptr) {
            bars.push_back(bar);
        }
    }
    return bars;
}

QSize DialogWindow::View() const {
    return {width() - (m_rightBar != nullptr ? m_rightBar->width() : 0),
            height() - (m_bottomBar != nullptr ? m_bottomBar->height() : 0)};
}

void DialogWindow::ScrollIntoView(const QRect& rect) {
    const QSize view = View();
    const auto keep = [](QScrollBar* bar, int from, int low, int high, int length) {
        if (bar != nullptr) {
            bar->setValue(AfxScrollToShow(from, low, high, length));
        }
    };
    keep(m_rightBar, m_scrolled.y(), rect.top(), rect.bottom() + 1, view.height());
    keep(m_bottomBar, m_scrolled.x(), rect.left(), rect.right() + 1, view.width());
}

// The wheel over the window, or over a control that does not take it, scrolls a window that
// scrolls, as over its bar: up and down where it has a bar at the right, else sideways.
void DialogWindow::wheelEvent(QWheelEvent* event) {
    if (QScrollBar* bar = m_rightBar != nullptr ? m_rightBar : m_bottomBar) {
        QCoreApplication::sendEvent(bar, event);
    } else {
        QWidget::wheelEvent(event);
    }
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
