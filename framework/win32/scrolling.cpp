/*
 * Shows a dialog that is larger than its allowed space through a smaller window with scroll bars.
 * SetClientScroll records the full client size in `whole` and sets up the bars; until then a zero
 * `whole.cx` marks a dialog that does not scroll, and the other entry points leave it alone. Bar
 * messages, the wheel and requests to reveal a rectangle all end in ScrollTo, which keeps the
 * stored offset, the child windows and the bar's thumb in step.
 */
#include "framework/win32/scrolling.h"

#include <algorithm>

#include "framework/screenfit.h"

namespace win32 {
namespace {

int Width(const RECT& r) {
    return static_cast<int>(r.right - r.left);
}

int Height(const RECT& r) {
    return static_cast<int>(r.bottom - r.top);
}

// The part of the whole shown, the bars left out.
SIZE View(const Dialog& dialog) {
    RECT client{};
    GetClientRect(dialog.hwnd, &client);
    return {Width(client), Height(client)};
}

// Shows the whole from `to` on along the bar's way (SB_HORZ or SB_VERT), kept inside the whole.
void ScrollTo(Dialog& dialog, int bar, int to) {
    const SIZE view = View(dialog);
    const bool across = bar == SB_HORZ;
    // With a whole 600 high and a view of 400, the offset runs from 0 to 200. The floor of 0 keeps
    // the clamp's bounds in order when the view is larger than the whole.
    const int most = std::max(
        0, static_cast<int>(across ? dialog.whole.cx - view.cx : dialog.whole.cy - view.cy));
    to = std::clamp(to, 0, most);
    int& from = across ? dialog.scrolledX : dialog.scrolledY;
    if (to == from) {
        return;
    }
    // Content moves against the offset: going from 50 to 80 gives -30, which shifts the children
    // up by 30 pixels.
    const int by = from - to;
    from = to;
    ScrollWindowEx(dialog.hwnd, across ? by : 0, across ? 0 : by, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Only the position is written, so the range and page from SetClientScroll stay.
    info.fMask = SIF_POS;
    info.nPos = to;
    SetScrollInfo(dialog.hwnd, bar, &info, TRUE);
}

// One line of the dialog's face, for the bars' arrows and the wheel.
int Line(const Dialog& dialog) {
    // Eight vertical dialog units are one character height of the dialog's font; MapDialogRect
    // turns them into pixels.
    RECT line{0, 0, 4, 8};
    MapDialogRect(dialog.hwnd, &line);
    return std::max(1, static_cast<int>(line.bottom));
}

}  // namespace

// Returns false and changes nothing when the client area already fits in `most`. The client area
// must still have its full size here, since it is taken as the whole.
bool SetClientScroll(Dialog& dialog, SIZE most) {
    RECT frame{};
    RECT client{};
    GetWindowRect(dialog.hwnd, &frame);
    GetClientRect(dialog.hwnd, &client);
    const SIZE whole{Width(client), Height(client)};
    if (whole.cx <= most.cx && whole.cy <= most.cy) {
        return false;
    }
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const ScrollLayout layout = AfxScrollLayout(whole, most, SIZE{barWidth, barHeight});
    const bool right = layout.right;
    const bool bottom = layout.bottom;
    const int viewWidth = static_cast<int>(layout.view.cx);
    const int viewHeight = static_cast<int>(layout.view.cy);
    dialog.whole = whole;
    const LONG_PTR style = GetWindowLongPtrW(dialog.hwnd, GWL_STYLE);
    // The new style bits reach the frame only through SWP_FRAMECHANGED below. For the width, a
    // client of 600 in a frame of 616, with a view of 400 and a bar of 17, gives 400 + 17 + 616 -
    // 600 = 433.
    SetWindowLongPtrW(dialog.hwnd, GWL_STYLE,
                      style | (right ? WS_VSCROLL : 0) | (bottom ? WS_HSCROLL : 0));
    // The frame keeps what it had around the client area; the bars are in it now.
    SetWindowPos(dialog.hwnd, nullptr, 0, 0,
                 viewWidth + (right ? barWidth : 0) + Width(frame) - whole.cx,
                 viewHeight + (bottom ? barHeight : 0) + Height(frame) - whole.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const auto setBar = [&dialog](int bar, int length, int page) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range includes its last value. Length 600 and page 400 give 0 to 599, where the
        // thumb stops at 599 - 400 + 1 = 200, the same limit ScrollTo uses.
        info.nMax = length - 1;
        info.nPage = static_cast<UINT>(page);
        SetScrollInfo(dialog.hwnd, bar, &info, FALSE);
    };
    if (right) {
        setBar(SB_VERT, whole.cy, viewHeight);
    }
    if (bottom) {
        setBar(SB_HORZ, whole.cx, viewWidth);
    }
    return true;
}

void ScrollIntoView(Dialog& dialog, const RECT& rect) {
    if (dialog.whole.cx == 0) {
        return;
    }
    const SIZE view = View(dialog);
    ScrollTo(dialog, SB_VERT,
             AfxScrollToShow(dialog.scrolledY, static_cast<int>(rect.top),
                             static_cast<int>(rect.bottom), static_cast<int>(view.cy)));
    ScrollTo(dialog, SB_HORZ,
             AfxScrollToShow(dialog.scrolledX, static_cast<int>(rect.left),
                             static_cast<int>(rect.right), static_cast<int>(view.cx)));
}

// True means the dialog has used up the message; false leaves it to its usual handling.
bool TakeWheel(const MSG& msg) {
    Dialog* dialog = DialogHolding(msg.hwnd);
    if (dialog == nullptr || dialog->whole.cx == 0 || msg.hwnd == dialog->hwnd) {
        return false;  // the dialog itself answers in its procedure
    }
    if (const Control* control = ControlHolding(msg.hwnd);
        control != nullptr &&
        AfxControlTakesWheel(control->style.kind, ControlHolding(GetFocus()) == control)) {
        return false;
    }
    return AnswerScroll(*dialog, WM_MOUSEWHEEL, msg.wParam);
}

// Expects WM_MOUSEWHEEL, WM_VSCROLL or WM_HSCROLL; anything but the first two is treated as
// horizontal.
bool AnswerScroll(Dialog& dialog, UINT message, WPARAM wParam) {
    if (dialog.whole.cx == 0) {
        return false;
    }
    const SIZE view = View(dialog);
    if (message == WM_MOUSEWHEEL) {
        // Up and down where the dialog has a bar at its right, else sideways; the lines a notch
        // turns as the desktop sets them.
        const bool upDown = (GetWindowLongPtrW(dialog.hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
        // Stays at 3 if the setting cannot be read.
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam);
        // The cap also covers WHEEL_PAGESCROLL, which is UINT_MAX and would turn negative as an
        // int. One notch of 120 at 3 lines of 16 pixels gives 48, and a partial turn of 40 gives
        // 16. Turning forward is positive, so it lowers the offset.
        const int by = MulDiv(notches, static_cast<int>(std::min<UINT>(lines, 100)) * Line(dialog),
                              WHEEL_DELTA);
        if (upDown) {
            ScrollTo(dialog, SB_VERT, dialog.scrolledY - by);
        } else {
            ScrollTo(dialog, SB_HORZ, dialog.scrolledX - by);
        }
        return true;
    }
    const int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
    const int from = bar == SB_VERT ? dialog.scrolledY : dialog.scrolledX;
    const int page = static_cast<int>(bar == SB_VERT ? view.cy : view.cx);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The thumb position in `wParam` has only 16 bits; this one has the full 32.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(dialog.hwnd, bar, &info);
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollTo(dialog, bar, from - Line(dialog));
            break;
        case SB_LINEDOWN:
            ScrollTo(dialog, bar, from + Line(dialog));
            break;
        case SB_PAGEUP:
            ScrollTo(dialog, bar, from - page);
            break;
        case SB_PAGEDOWN:
            ScrollTo(dialog, bar, from + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollTo(dialog, bar, info.nTrackPos);
            break;
        case SB_TOP:
            ScrollTo(dialog, bar, 0);
            break;
        case SB_BOTTOM:
            // The full length lies past the last valid offset, and ScrollTo clamps it back.
            ScrollTo(dialog, bar,
                     static_cast<int>(bar == SB_VERT ? dialog.whole.cy : dialog.whole.cx));
            break;
        default:
            break;
    }
    return true;
}

}  // namespace win32
