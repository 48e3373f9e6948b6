#pragma once
// A dialog bigger than the work area of its screen: a large face, or a laptop's screen at 150 or
// 200 per cent, can make the RF toolbox so. Its frame would reach out of the screen, below its
// bottom where no window manager lets the user drag it back up from, and the controls there could
// not be reached. Such a dialog is cut to the work area; its client area scrolls, and a control
// that gets the focus is scrolled into view, with the group box that holds it where the view has
// room for the whole box. The rule is here; the window system scrolls (SetClientScroll,
// ScrollIntoView).

#include "framework/afxdefs.h"
#include "framework/dialogtemplate.h"
#include "framework/resources.h"

// Cuts the dialog, when its frame is bigger than `area`, to the area: true when it now scrolls;
// false when it fits, or when its window system shows a bigger window otherwise.
bool AfxFitToWorkArea(HWND dialog, const RECT& area);

// The control has the focus in a dialog that scrolls: it is brought into view.
void AfxKeepInView(HWND dialog, const DIALOGTEMPLATE& tmpl, HWND control);

// What the window system makes of SetClientScroll (framework/windowsystem.h): a bar each way the
// whole client area does not fit in `most` beside the bars (`bar` across: the right one's width,
// the bottom one's height), and the part shown beside them.
struct ScrollLayout {
    bool right = false;
    bool bottom = false;
    SIZE view{};
};
ScrollLayout AfxScrollLayout(SIZE whole, SIZE most, SIZE bar);

// Whether the wheel over a control of a dialog that scrolls is the control's own: a list of lines
// scrolls its lines, and a list or a date picker the user is working in (it has the focus) steps
// its value. Over any other control, and over a list the user is not working in rather than
// changing its value unseen, the wheel scrolls the dialog.
bool AfxControlTakesWheel(ControlKind kind, bool focused);

// Where a view `length` long, now from `from`, is scrolled to the least to show [low, high)
// whole, or from `low` where that is longer than the view (ScrollIntoView).
int AfxScrollToShow(int from, int low, int high, int length);
