#include "framework/textfit.h"

#include <algorithm>
#include <vector>

#include "framework/dialogtemplate.h"
#include "framework/windowsystem.h"

namespace {

// A rectangle's coordinate, whatever integer the platform's RECT holds.
using Coord = decltype(RECT::left);

// A group box's frame line is kept clear of by this many pixels.
constexpr Coord kGroupBoxFrame = 2;

struct Control {
    HWND handle;
    bool groupBox;
    bool visible;
    bool breaksAtWidth;
};

// The free stretch [low, high) along one axis that a control may take: bounded by the client
// area, the group box that holds it, and every control it does not already overlap that stands
// across its path.
struct Span {
    Coord low;
    Coord high;
};

bool Intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

Span Along(const RECT& r, bool horizontal) {
    return horizontal ? Span{r.left, r.right} : Span{r.top, r.bottom};
}

Span FreeSpan(const Control& self, const std::vector<Control>& controls, const RECT& client,
              bool horizontal) {
    WindowSystem& ws = AfxGetWindowSystem();
    const RECT me = ws.GetChildRect(self.handle);
    const Span mine = Along(me, horizontal);
    const Span mineAcross = Along(me, !horizontal);
    Span free = Along(client, horizontal);
    for (const Control& other : controls) {
        if (other.handle == self.handle || !other.visible) {
            continue;
        }
        const RECT r = ws.GetChildRect(other.handle);
        if (other.groupBox && Contains(r, me)) {
            // Inside the box, clear of its frame line.
            const Span box = Along(r, horizontal);
            free.low = std::max(free.low, box.low + kGroupBoxFrame);
            free.high = std::min(free.high, box.high - kGroupBoxFrame);
            continue;
        }
        if (Intersects(r, me)) {
            continue;  // the template's own overlap, not an obstacle
        }
        const Span o = Along(r, horizontal);
        const Span oAcross = Along(r, !horizontal);
        if (oAcross.high <= mineAcross.low || oAcross.low >= mineAcross.high) {
            continue;  // not in the way
        }
        if (o.low >= mine.high) {
            free.high = std::min(free.high, o.low);
        } else if (o.high <= mine.low) {
            free.low = std::max(free.low, o.high);
        }
    }
    return free;
}

// Grows the control by `need` pixels along one axis, forward first, then backward.
void Grow(const Control& self, Coord need, const std::vector<Control>& controls, const RECT& client,
          bool horizontal) {
    WindowSystem& ws = AfxGetWindowSystem();
    const Span free = FreeSpan(self, controls, client, horizontal);
    RECT r = ws.GetChildRect(self.handle);
    Coord& low = horizontal ? r.left : r.top;
    Coord& high = horizontal ? r.right : r.bottom;
    const Coord forward = std::clamp<Coord>(free.high - high, 0, need);
    const Coord backward = std::clamp<Coord>(low - free.low, 0, need - forward);
    low -= backward;
    high += forward;
    ws.SetChildRect(self.handle, r);
}

}  // namespace

bool AfxTextBreaksAtWidth(const DIALOGITEMTEMPLATE& item) {
    const ControlStyle style = AfxControlStyle(item);
    if (style.IsPushButton()) {
        return style.multiLine;
    }
    return style.kind == ControlKind::StaticText && style.wordWrap &&
           item.cy >= 2 * kDialogUnitsPerLine;
}

void AfxFitTexts(HWND dialog, const DIALOGTEMPLATE& tmpl) {
    WindowSystem& ws = AfxGetWindowSystem();
    std::vector<Control> controls;
    controls.reserve(tmpl.items.size());
    for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
        if (const HWND handle = ws.GetDlgItemAt(dialog, i)) {
            const ControlStyle style = AfxControlStyle(tmpl.items[i]);
            controls.push_back({handle, style.kind == ControlKind::GroupBox, style.visible,
                                AfxTextBreaksAtWidth(tmpl.items[i])});
        }
    }
    const RECT client = ws.GetClientRect(dialog);
    for (const Control& control : controls) {
        SIZE need = ws.GetTextShortfall(control.handle, control.breaksAtWidth);
        if (need.cx > 0) {
            Grow(control, need.cx, controls, client, true);
            // A wider control may need fewer lines.
            need = ws.GetTextShortfall(control.handle, control.breaksAtWidth);
        }
        if (need.cy > 0) {
            Grow(control, need.cy, controls, client, false);
        }
    }
}
