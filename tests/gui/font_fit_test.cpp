// The main window and the RF toolbox laid out in one CJK face alone, at one scale, as CTest sets
// them up: the face is the only one fontconfig knows (FONTCONFIG_FILE), the scale comes from
// QT_SCALE_FACTOR, and PELNARO_FIT_FAMILY names the family the windows must end up with. From that
// face's own metrics, every text of a window must fit inside its control's contents rectangle (a
// drop-down list's every item too), and no control may come to overlap one it did not overlap in
// the template.

#include <QComboBox>
#include <QDateEdit>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "calc/messages.h"
#include "framework/qt/dialogwindow.h"
#include "tests/gui/gui_fixture.h"

namespace guitest {
namespace {

// Sub-pixel rounding of a layout is no cut; a whole pixel is.
constexpr qreal kSlack = 0.5;

QString Family() {
    return qEnvironmentVariable("PELNARO_FIT_FAMILY");
}

// The family by the name Qt lists it under: a Chinese one in a Chinese locale (文泉驿正黑 for
// WenQuanYi Zen Hei).
QString ListedFamily() {
    return QFontInfo(QFont(Family())).family();
}

std::string Describe(const QWidget* control, const QString& text) {
    return std::string(control->metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

// The room a control gives its text and the text it shows, from the style that draws it.
struct Room {
    QString text;
    QRectF area;
    int flags = 0;
};

std::optional<Room> RoomOf(QWidget* control) {
    QStyle* style = control->style();
    if (auto* label = dynamic_cast<QLabel*>(control)) {
        if (!label->pixmap().isNull()) {
            return std::nullopt;
        }
        const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
        return Room{label->text(), label->contentsRect(),
                    static_cast<int>(label->alignment()) | wrap};
    }
    if (auto* box = dynamic_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The title starts at the style's indent and may run to the same indent from the right.
        QRectF area(label.left(), label.top(), box->width() - 2 * label.left(), label.height());
        return Room{box->title(), area, Qt::AlignLeft | Qt::AlignVCenter};
    }
    if (auto* button = dynamic_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // Any push button is the default one while it has the focus, with the style's widest bevel.
        option.features = QStyleOptionButton::DefaultButton;
        const QRect area = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const bool tall = button->height() > 2 * button->fontMetrics().height();
        return Room{button->text(), area, Qt::AlignCenter | (tall ? Qt::TextWordWrap : 0)};
    }
    if (auto* picker = dynamic_cast<QDateEdit*>(control)) {
        const QLineEdit* edit = picker->findChild<QLineEdit*>();
        if (edit == nullptr) {
            return std::nullopt;
        }
        // A line edit keeps two pixels either side of its text.
        const QMargins margins = edit->textMargins();
        const QRectF area = QRectF(edit->contentsRect())
                                .adjusted(2 + margins.left(), margins.top(), -2 - margins.right(),
                                          -margins.bottom());
        return Room{picker->text(), area, Qt::AlignLeft | Qt::AlignVCenter};
    }
    if (auto* result = dynamic_cast<QLineEdit*>(control);
        result != nullptr && result->isReadOnly()) {
        // A result is read, not typed: its whole text must show, two pixels either side as in
        // every line edit.
        const QMargins margins = result->textMargins();
        const QRectF area = QRectF(result->contentsRect())
                                .adjusted(2 + margins.left(), margins.top(), -2 - margins.right(),
                                          -margins.bottom());
        return Room{result->text(), area, Qt::AlignLeft | Qt::AlignVCenter};
    }
    return std::nullopt;  // the number fields and the tables scroll their text
}

// A drop-down list's room for the item it shows: its edit field, as the style draws it. (A
// drop-down combo's edit scrolls its text, as a number field does.)
std::optional<Room> ListRoomOf(QWidget* control) {
    auto* combo = dynamic_cast<QComboBox*>(control);
    if (combo == nullptr || combo->isEditable()) {
        return std::nullopt;
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    return Room{QString(), QRectF(field), Qt::AlignLeft | Qt::AlignVCenter};
}

void ExpectFits(const QWidget* control, const Room& room) {
    const QFontMetricsF fm(control->font(), control);
    const QRectF needed = fm.boundingRect(room.area, room.flags, room.text);
    SCOPED_TRACE(Describe(control, room.text));
    EXPECT_LE(needed.width(), room.area.width() + kSlack)
        << "room " << room.area.width() << " px in a control " << control->width() << " px wide";
    EXPECT_LE(needed.height(), room.area.height() + kSlack)
        << "room " << room.area.height() << " px in a control " << control->height() << " px high";
    // The face itself: the font's metrics would count a character of any fallback face.
    const QRawFont face = QRawFont::fromFont(control->font());
    for (const uint c : room.text.toUcs4()) {
        EXPECT_TRUE(face.supportsCharacter(c)) << "U+" << std::hex << c;
    }
}

// Every text of the window inside its control; returns how many controls were checked.
int ExpectEveryTextFits(DialogWindow* d) {
    int checked = 0;
    for (QWidget* control : d->Controls()) {
        if (const std::optional<Room> room = RoomOf(control)) {
            ++checked;
            ExpectFits(control, *room);
        } else if (std::optional<Room> list = ListRoomOf(control)) {
            ++checked;
            const auto* combo = static_cast<QComboBox*>(control);
            for (int i = 0; i < combo->count(); ++i) {
                list->text = combo->itemText(i);
                ExpectFits(control, *list);
            }
        }
    }
    return checked;
}

// A control grown for its text takes only free space: it overlaps no control it did not overlap
// in the template, and a control inside a group box stays inside it.
void ExpectNoControlComesToOverlapAnother(DialogWindow* d, UINT templateId) {
    const auto items = AfxFindDialogTemplate(templateId)->items;
    ASSERT_EQ(d->Controls().size(), items.size());
    // Where the template puts each control; dialog units rounded to pixels may already make
    // neighbours touch, which is the template's doing. A combo box's template height is its
    // dropped list's: closed it is as tall as the window system makes it.
    const DialogUnits& u = d->Units();
    const auto drawn = [&u, d](std::size_t i, const DIALOGITEMTEMPLATE& item) {
        const bool combo = AfxControlStyle(item).kind == ControlKind::DropDownList ||
                           AfxControlStyle(item).kind == ControlKind::DropDownCombo;
        return QRect(u.X(item.x), u.Y(item.y), u.X(item.cx),
                     combo ? d->Controls()[i]->height() : u.Y(item.cy));
    };
    const QRect client = d->rect();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QRect a = d->Controls()[i]->geometry();
        SCOPED_TRACE(std::to_string(i + 1) + " \"" + std::string(items[i].text) + "\"");
        EXPECT_TRUE(client.contains(a)) << "outside the window";
        for (std::size_t j = 0; j < items.size(); ++j) {
            if (j == i) {
                continue;
            }
            const QRect b = d->Controls()[j]->geometry();
            SCOPED_TRACE("against " + std::to_string(j + 1) + " \"" + std::string(items[j].text) +
                         "\"");
            if (!drawn(i, items[i]).intersects(drawn(j, items[j]))) {
                EXPECT_FALSE(a.intersects(b));
            } else if (drawn(j, items[j]).contains(drawn(i, items[i]))) {
                EXPECT_TRUE(b.contains(a)) << "out of the box that holds it";
            }
        }
    }
}

using FontFitTest = MainWindowTest;

TEST_F(FontFitTest, TheWindowIsSetInTheFaceUnderTest) {
    ASSERT_FALSE(Family().isEmpty()) << "PELNARO_FIT_FAMILY names the face under test";
    Run([&] {
        // The first installed face of the window's list is the first it asks for.
        EXPECT_EQ(Window()->font().families().value(0), Family())
            << "is the face installed? (scripts/install-deps.sh installs it)";
        EXPECT_EQ(QFontInfo(Window()->font()).family(), ListedFamily());
        Key(Qt::Key_Escape);
    });
}

TEST_F(FontFitTest, EveryTextFitsInsideItsControl) {
    Run([&] {
        auto* d = static_cast<DialogWindow*>(Window());
        ASSERT_NE(d, nullptr);
        // The widest clock text and a date with the widest digits a picker shows.
        const QFontMetricsF metrics(d->font(), d);
        QString widestClock;
        qreal widest = -1;
        for (int h = 0; h < 24; ++h) {
            for (int m = 0; m < 60; m += 1) {
                const QString text = QStringLiteral("%1:%2:%2").arg(h).arg(m);
                if (metrics.horizontalAdvance(text) > widest) {
                    widest = metrics.horizontalAdvance(text);
                    widestClock = text;
                }
            }
        }
        ws.SetWindowText(ws.GetDlgItem(dlg.m_hWnd, IDC_TIME), widestClock.toStdString());
        if (auto* picker = dynamic_cast<QDateEdit*>(Control(IDC_DATE))) {
            picker->setDate(QDate(2028, 12, 28));
        }

        EXPECT_EQ(ExpectEveryTextFits(d),
                  39);  // every label, button, group box and the date picker
        Key(Qt::Key_Escape);
    });
}

TEST_F(FontFitTest, NoControlComesToOverlapAnother) {
    Run([&] {
        auto* d = static_cast<DialogWindow*>(Window());
        ASSERT_NE(d, nullptr);
        ExpectNoControlComesToOverlapAnother(d, IDD_PELNARO_DIALOG);
        Key(Qt::Key_Escape);
    });
}

TEST_F(FontFitTest, TheToolboxsTextsFitAndNoControlComesToOverlapAnother) {
    dlg.m_bOpenToolbox = TRUE;
    Run([&] {
        DialogWindow* toolbox = Toolbox();
        ASSERT_NE(toolbox, nullptr);
        EXPECT_EQ(QFontInfo(toolbox->font()).family(), ListedFamily());
        // Each status line with the longest refusal its group gives: the widest field name,
        // the rule with the most characters, a row number of a 100,000-line table.
        namespace text = calc::rf::text;
        const auto status = [](std::string_view field, std::string_view row,
                               std::string_view rule) {
            return std::string(field) + std::string(row) + "：" + std::string(rule);
        };
        const std::pair<int, std::string> refusals[] = {
            {IDC_LEVEL_STATUS, status(text::kImpedance, "", text::kBeyondRange)},
            {IDC_MATCH_STATUS, status(text::kMismatchLoss, "", text::kNotBelowOne)},
            {IDC_SUM_STATUS, status(text::kPower, "（第100000个）", text::kBeyondRange)},
            {IDC_PNR_STATUS, status(text::kCorrection, "", text::kBeyondRange)},
            {IDC_JIT_STATUS, status(text::kNoiseTable, "（第100000个）", text::kNotIncreasing)},
        };
        const HWND hToolbox = QtWindowSystem::Handle(toolbox);
        for (const auto& [id, refusal] : refusals) {
            ws.SetWindowText(ws.GetDlgItem(hToolbox, id), refusal);
        }
        // Every result with the longest text a result is written as, in the face's widest digit
        // ("-8.88888e+888" where 8 is widest).
        const QFontMetricsF metrics(toolbox->font(), toolbox);
        QChar digit = u'0';
        for (char16_t c = u'1'; c <= u'9'; ++c) {
            if (metrics.horizontalAdvance(QChar(c)) > metrics.horizontalAdvance(digit)) {
                digit = QChar(c);
            }
        }
        const QChar sign =
            metrics.horizontalAdvance(u'+') > metrics.horizontalAdvance(u'-') ? u'+' : u'-';
        const QString widest = QStringLiteral("-") + digit + u'.' + QString(5, digit) + u'e' +
                               sign + QString(3, digit);
        int results = 0;
        for (QWidget* control : toolbox->Controls()) {
            if (auto* result = dynamic_cast<QLineEdit*>(control); result && result->isReadOnly()) {
                result->setText(widest);
                ++results;
            }
        }
        EXPECT_EQ(results, 18);
        // Every label (the status lines too), the group boxes, the button, the two lists and
        // the results.
        EXPECT_EQ(ExpectEveryTextFits(toolbox), 63 + 18);
        ExpectNoControlComesToOverlapAnother(toolbox, IDD_RFTOOLBOX);
        Key(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace guitest
