#include "framework/qt/textmeasure.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>

namespace {

// A control's text, the room the style gives it, and how the text is laid out there.
struct TextRoom {
    QString text;
    QRectF room;
    int flags = 0;
};

bool TextRoomOf(const QWidget* control, bool breakAtWidth, TextRoom& out) {
    const QStyle* style = control->style();
    const int wrap = breakAtWidth ? static_cast<int>(Qt::TextWordWrap) : 0;
    if (const auto* label = dynamic_cast<const QLabel*>(control)) {
        if (!label->pixmap().isNull() || label->text().isEmpty()) {
            return false;
        }
        out.text = label->text();
        out.room = label->contentsRect();
        out.flags = static_cast<int>(label->alignment()) | wrap;
        return true;
    }
    if (const auto* box = dynamic_cast<const QGroupBox*>(control)) {
        if (box->title().isEmpty()) {
            return false;
        }
        QStyleOptionGroupBox option;
        option.initFrom(box);
        // The style lays the title out to place it; where it starts at the left, its place does
        // not hang on its length, so a one-letter stand-in spares loading each of its glyphs.
        const bool left = (box->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
        option.text = left ? QStringLiteral("0") : box->title();
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The title runs from the style's indent to the same indent from the right edge.
        out.text = box->title();
        out.room =
            QRectF(label.left(), label.top(), box->width() - 2 * label.left(), label.height());
        out.flags = Qt::AlignLeft | Qt::AlignVCenter;
        return true;
    }
    if (const auto* button = dynamic_cast<const QPushButton*>(control)) {
        if (button->text().isEmpty()) {
            return false;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // Any push button is the default one while it has the focus, with the widest bevel.
        option.features = QStyleOptionButton::DefaultButton;
        out.text = button->text();
        out.room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        out.flags = static_cast<int>(Qt::AlignCenter) | wrap;
        return true;
    }
    return false;
}

// Most texts fit with room to spare, and laying one out costs as much as drawing it. When the
// face's widest glyph, once for every character, fits the room on one line, the text fits
// whatever the layout makes of it; a character the face lacks comes from another face, whose
// glyphs this bound does not know, so such a text is laid out. (The font's metrics would answer
// for the other faces too: they count a character any fallback face has as one the font has.)
bool FitsWithoutLayout(const QFont& font, const QFontMetricsF& metrics, const TextRoom& room) {
    if (metrics.maxWidth() * static_cast<qreal>(room.text.size()) > room.room.width() ||
        std::max(metrics.height(), metrics.lineSpacing()) > room.room.height()) {
        return false;
    }
    const QRawFont face = QRawFont::fromFont(font);
    for (const char32_t c : room.text.toUcs4()) {
        if (c == U'\n' || !face.supportsCharacter(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

QSize TextShortfall(const QWidget* control, bool breakAtWidth) {
    TextRoom room;
    if (!TextRoomOf(control, breakAtWidth, room)) {
        return {0, 0};
    }
    const QFontMetricsF metrics(control->font(), control);
    if (FitsWithoutLayout(control->font(), metrics, room)) {
        return {0, 0};
    }
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, room.room.width(), 1.0e6),
                                               room.flags & ~Qt::AlignVertical_Mask, room.text);
    return {std::max(0, static_cast<int>(std::ceil(needed.width() - room.room.width()))),
            std::max(0, static_cast<int>(std::ceil(needed.height() - room.room.height())))};
}
