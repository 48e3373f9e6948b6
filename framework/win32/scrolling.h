#pragma once
// A dialog bigger than its screen, cut to it by the framework (framework/screenfit.h): the
// platform's own scroll bars in its frame, which move its controls as the user drags them or turns
// the wheel over the dialog. A control's place in the whole is its place in the client area moved
// by the scroll position.

#include "framework/win32/dialogs.h"

namespace win32 {

// Gives the dialog the bars that its whole client area needs to show in at most `most`, bars
// included, and cuts it to that; false where the whole fits.
bool SetClientScroll(Dialog& dialog, SIZE most);
// Scrolls the least that shows `rect` (in the whole) whole, or its top left.
void ScrollIntoView(Dialog& dialog, const RECT& rect);
// WM_VSCROLL, WM_HSCROLL and WM_MOUSEWHEEL of a dialog that scrolls: true when answered.
bool AnswerScroll(Dialog& dialog, UINT message, WPARAM wParam);
// A wheel message for a control of a dialog that scrolls, before the control sees it: the dialog
// scrolls, unless the wheel is the control's own (a list of lines, or a combo box or date picker
// that the user works in). Edit controls do not all hand the wheel on to their dialog. True when
// the dialog took it.
bool TakeWheel(const MSG& msg);

}  // namespace win32
