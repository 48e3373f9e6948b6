#pragma once
// The room a control's text needs, as the platform lays it out and draws it: the control's own
// font, DrawText's line breaking, and the frame the control draws around its text.

#include "framework/win32/dialogs.h"

namespace win32 {

// The pixels the control lacks, right and down, to show its whole text, broken into lines at its
// width where `breakAtWidth` says so (WindowSystem's GetTextShortfall).
SIZE TextShortfall(const Control& control, bool breakAtWidth);

}  // namespace win32
