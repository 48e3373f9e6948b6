// The main window laid out in one CJK face alone, at one scale, as CTest sets them up: the face is
// the only one fontconfig knows (FONTCONFIG_FILE), the scale comes from QT_SCALE_FACTOR, and
// PELNARO_FIT_FAMILY names the family the window must end up with. From that face's own metrics,
// every text of the window must fit inside its control's contents rectangle, and no control may
// come to overlap one it did not overlap in the template.

#include <QDateEdit>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <cmath>

#include "framework/qt/dialogwindow.h"
#include "tests/gui/gui_fixture.h"

namespace guitest {
namespace {

// Sub-pixel rounding of a layout is no cut; a whole pixel is.
constexpr qreal kSlack = 0.5;

QString Family() {
    return qEnvironmentVariable("PELNARO_FIT_FAMILY");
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
    return std::nullopt;  // the number fields scroll their text
}

class FontFitTest : public MainWindowTest {};

TEST_F(FontFitTest, TheWindowIsSetInTheFaceUnderTest) {
    ASSERT_FALSE(Family().isEmpty()) << "PELNARO_FIT_FAMILY names the face under test";
    Run([&] {
        const QFontInfo info(Window()->font());
        EXPECT_EQ(info.family(), Family())
            << "is the face installed? (scripts/install-deps.sh installs it)";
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

        int checked = 0;
        for (QWidget* control : d->Controls()) {
            const std::optional<Room> room = RoomOf(control);
            if (!room) {
                continue;
            }
            ++checked;
            const QFontMetricsF fm(control->font(), control);
            const QRectF needed = fm.boundingRect(room->area, room->flags, room->text);
            SCOPED_TRACE(Describe(control, room->text));
            EXPECT_LE(needed.width(), room->area.width() + kSlack)
                << "room " << room->area.width() << " px in a control " << control->width()
                << " px wide";
            EXPECT_LE(needed.height(), room->area.height() + kSlack)
                << "room " << room->area.height() << " px in a control " << control->height()
                << " px high";
            for (const uint c : room->text.toUcs4()) {
                EXPECT_TRUE(fm.inFontUcs4(c)) << "U+" << std::hex << c;
            }
        }
        EXPECT_EQ(checked, 39);  // every label, button, group box and the date picker
        Key(Qt::Key_Escape);
    });
}

// A control grown for its text takes only free space: it overlaps no control it did not overlap
// in the template, and a control inside a group box stays inside it.
TEST_F(FontFitTest, NoControlComesToOverlapAnother) {
    Run([&] {
        auto* d = static_cast<DialogWindow*>(Window());
        ASSERT_NE(d, nullptr);
        const auto items = AfxFindDialogTemplate(IDD_PELNARO_DIALOG)->items;
        ASSERT_EQ(d->Controls().size(), items.size());
        // Where the template puts each control; dialog units rounded to pixels may already make
        // neighbours touch, which is the template's doing.
        const DialogUnits& u = d->Units();
        const auto drawn = [&u](const DIALOGITEMTEMPLATE& item) {
            return QRect(u.X(item.x), u.Y(item.y), u.X(item.cx), u.Y(item.cy));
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
                SCOPED_TRACE("against " + std::to_string(j + 1) + " \"" +
                             std::string(items[j].text) + "\"");
                if (!drawn(items[i]).intersects(drawn(items[j]))) {
                    EXPECT_FALSE(a.intersects(b));
                } else if (drawn(items[j]).contains(drawn(items[i]))) {
                    EXPECT_TRUE(b.contains(a)) << "out of the box that holds it";
                }
            }
        }
        Key(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace guitest
