/*
 * Fits a dialog that is too big into a given area by making its client scroll, and works out how
 * far to scroll. AfxFitToWorkArea compares sizes and leaves the cutting to the window system;
 * AfxKeepInView picks the rectangle to show and passes it on. The other public functions are pure
 * arithmetic on their arguments, with no window calls and no state.
 */
#include "framework/screenfit.h"

#include <algorithm>

#include "framework/dialogtemplate.h"
#include "framework/windowsystem.h"

namespace {

int Width(const RECT& r) {
    return static_cast<int>(r.right - r.left);
}

int Height(const RECT& r) {
    return static_cast<int>(r.bottom - r.top);
}

bool Holds(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace

ScrollLayout AfxScrollLayout(SIZE whole, SIZE most, SIZE bar) {
    ScrollLayout layout;
    layout.right = whole.cy > most.cy;
    layout.bottom = whole.cx > most.cx;
    // A bar takes room from the other way too.
    layout.bottom = layout.bottom || (layout.right && whole.cx + bar.cx > most.cx);
    // Tested after the bottom bar is settled, so one pass is enough: a right bar added here means
    // the bottom bar is already there. With whole 100x205, most 100x200 and bars of 10, the right
    // bar leaves 90 across, which brings the bottom bar, and the view is 90x190.
    layout.right = layout.right || (layout.bottom && whole.cy + bar.cy > most.cy);
    using Extent = decltype(SIZE::cx);
    layout.view = {std::min<Extent>(whole.cx, most.cx - (layout.right ? bar.cx : 0)),
                   std::min<Extent>(whole.cy, most.cy - (layout.bottom ? bar.cy : 0))};
    return layout;
}

bool AfxControlTakesWheel(ControlKind kind, bool focused) {
    switch (kind) {
        case ControlKind::MultiLineEdit:
            return true;
        case ControlKind::DropDownList:
        case ControlKind::DropDownCombo:
        case ControlKind::DatePicker:
            return focused;
        default:
            return false;
    }
}

int AfxScrollToShow(int from, int low, int high, int length) {
    if (high > from + length) {
        from = high - length;
    }
    // The low end wins when both cannot show: for [50, 200) in a view of 100, from becomes 100 and
    // then 50.
    return std::min(from, low);
}

bool AfxFitToWorkArea(HWND dialog, const RECT& area) {
    WindowSystem& ws = AfxGetWindowSystem();
    const RECT frame = ws.GetWindowRect(dialog);
    const RECT client = ws.GetClientRect(dialog);
    // The client area may take what the frame around it leaves of the area.
    const SIZE most{Width(area) - (Width(frame) - Width(client)),
                    Height(area) - (Height(frame) - Height(client))};
    if (Width(client) <= most.cx && Height(client) <= most.cy) {
        return false;
    }
    // A frame that uses up the area either way leaves no client to scroll, so the window system is
    // not asked.
    return most.cx > 0 && most.cy > 0 && ws.SetClientScroll(dialog, most);
}

void AfxKeepInView(HWND dialog, const DIALOGTEMPLATE& tmpl, HWND control) {
    WindowSystem& ws = AfxGetWindowSystem();
    const RECT mine = ws.GetChildRect(control);
    const RECT view = ws.GetClientRect(dialog);
    // Each way, the span of the smallest group box around the control that the view can show
    // whole that way: the control is then seen with its group's title and its neighbours, as the
    // user found it before it scrolled.
    struct Best {
        bool found = false;
        RECT box{};
        bool Takes(const RECT& r, int extent, int room) const {
            // A later box replaces the best only if it lies within it, so of boxes that merely
            // overlap the first stays.
            return extent <= room && (!found || Holds(box, r));
        }
    } across, down;
    for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
        const ControlStyle style = AfxControlStyle(tmpl.items[i]);
        const HWND box = style.kind == ControlKind::GroupBox && style.visible
                             ? ws.GetDlgItemAt(dialog, i)
                             : nullptr;
        if (box == nullptr || box == control) {
            continue;
        }
        const RECT r = ws.GetChildRect(box);
        if (!Holds(r, mine)) {
            continue;
        }
        // Each way is judged alone: in a 400x400 view, a box 300 wide and 500 high gives its width
        // but not its height.
        if (across.Takes(r, Width(r), Width(view))) {
            across = {true, r};
        }
        if (down.Takes(r, Height(r), Height(view))) {
            down = {true, r};
        }
    }
    RECT shown = mine;
    if (across.found) {
        shown.left = across.box.left;
        shown.right = across.box.right;
    }
    if (down.found) {
        shown.top = down.box.top;
        shown.bottom = down.box.bottom;
    }
    ws.ScrollIntoView(dialog, shown);
}
