#include "framework/qt/textfit.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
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

bool TextRoomOf(const QWidget* control, TextRoom& out) {
    const QStyle* style = control->style();
    if (const auto* label = dynamic_cast<const QLabel*>(control)) {
        if (!label->pixmap().isNull() || label->text().isEmpty()) {
            return false;
        }
        out.text = label->text();
        out.room = label->contentsRect();
        out.flags = static_cast<int>(label->alignment());
        // A label of one line keeps its text on one line: breaking it would push its end below
        // the label's bottom edge.
        const QFontMetricsF metrics(label->font(), label);
        if (label->wordWrap() && out.room.height() >= 2 * metrics.lineSpacing()) {
            out.flags |= Qt::TextWordWrap;
        }
        return true;
    }
    if (const auto* box = dynamic_cast<const QGroupBox*>(control)) {
        if (box->title().isEmpty()) {
            return false;
        }
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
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
        out.flags = Qt::AlignCenter;
        const QFontMetricsF metrics(button->font(), button);
        if (out.room.height() >= 2 * metrics.lineSpacing()) {
            out.flags |= Qt::TextWordWrap;  // a tall button stacks its text
        }
        return true;
    }
    return false;
}

// The free stretch [low, high) along one axis that a control may take: bounded by the client
// area, the group box that holds it, and every control it does not already overlap that stands
// across its path.
struct Span {
    int low;
    int high;
};

Span FreeSpan(const QWidget* control, const std::vector<QWidget*>& controls, const QRect& client,
              bool horizontal) {
    const QRect self = control->geometry();
    const auto along = [horizontal](const QRect& r) {
        return horizontal ? Span{r.left(), r.left() + r.width()}
                          : Span{r.top(), r.top() + r.height()};
    };
    const auto across = [horizontal](const QRect& r) {
        return horizontal ? Span{r.top(), r.top() + r.height()}
                          : Span{r.left(), r.left() + r.width()};
    };
    const Span me = along(self);
    const Span meAcross = across(self);
    Span free = along(client);
    for (const QWidget* other : controls) {
        if (other == control || !other->isVisibleTo(other->parentWidget())) {
            continue;
        }
        const QRect r = other->geometry();
        if (dynamic_cast<const QGroupBox*>(other) != nullptr && r.contains(self)) {
            // Inside the box, clear of its frame line.
            const int frame = 2;
            const Span box = along(r);
            free.low = std::max(free.low, box.low + frame);
            free.high = std::min(free.high, box.high - frame);
            continue;
        }
        if (r.intersects(self)) {
            continue;  // the template's own overlap, not an obstacle
        }
        const Span o = along(r);
        const Span oAcross = across(r);
        if (oAcross.high <= meAcross.low || oAcross.low >= meAcross.high) {
            continue;  // not in the way
        }
        if (o.low >= me.high) {
            free.high = std::min(free.high, o.low);
        } else if (o.high <= me.low) {
            free.low = std::max(free.low, o.high);
        }
    }
    return free;
}

// Grows the control by `need` pixels along one axis, forward first, then backward.
void Grow(QWidget* control, int need, const std::vector<QWidget*>& controls, const QRect& client,
          bool horizontal) {
    const Span free = FreeSpan(control, controls, client, horizontal);
    QRect r = control->geometry();
    if (horizontal) {
        const int forward = std::clamp(free.high - (r.left() + r.width()), 0, need);
        const int backward = std::clamp(r.left() - free.low, 0, need - forward);
        r.setLeft(r.left() - backward);
        r.setWidth(r.width() + forward);
    } else {
        const int forward = std::clamp(free.high - (r.top() + r.height()), 0, need);
        const int backward = std::clamp(r.top() - free.low, 0, need - forward);
        r.setTop(r.top() - backward);
        r.setHeight(r.height() + forward);
    }
    control->setGeometry(r);
}

}  // namespace

QSize TextShortfall(const QWidget* control) {
    TextRoom room;
    if (!TextRoomOf(control, room)) {
        return {};
    }
    const QFontMetricsF metrics(control->font(), control);
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, room.room.width(), 1.0e6),
                                               room.flags & ~Qt::AlignVertical_Mask, room.text);
    return {std::max(0, static_cast<int>(std::ceil(needed.width() - room.room.width()))),
            std::max(0, static_cast<int>(std::ceil(needed.height() - room.room.height())))};
}

void GrowToFitTexts(const std::vector<QWidget*>& controls, const QRect& client) {
    for (QWidget* control : controls) {
        const QSize wide = TextShortfall(control);
        if (wide.width() > 0) {
            Grow(control, wide.width(), controls, client, true);
        }
        // A wider control may need fewer lines.
        const QSize high = TextShortfall(control);
        if (high.height() > 0) {
            Grow(control, high.height(), controls, client, false);
        }
    }
}
