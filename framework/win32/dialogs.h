#pragma once
// The program's dialogs as platform windows: each is a real dialog (class #32770) built from the
// program's template, tied to a record of ours, and the messages the framework answers go to the
// framework window behind it.

#include <vector>

#include "framework/dialogtemplate.h"
#include "framework/win32/handles.h"
#include "framework/windowsystem.h"

namespace win32 {

// A control made from a template item, with what the framework made of the item.
struct Control {
    HWND hwnd = nullptr;
    ControlStyle style;
    bool live = false;  // a live region (MarkLiveRegion)
};

struct Dialog {
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    MessageSink* sink = nullptr;
    std::vector<Control> controls;  // in template order
    bool ended = false;             // the modal loop returns `result`
    int result = 0;
    HWND pendingFocus = nullptr;   // the focus asked for while the dialog was hidden
    HWND reportedFocus = nullptr;  // the control the last WM_SETFOCUS named
    PAINTSTRUCT paint{};
    bool painting = false;          // the framework opened a paint context in this WM_PAINT
    std::vector<ScopedIcon> icons;  // what its icon statics show; they go with the dialog
    // A dialog bigger than its screen (scrolling.h): its whole client area, and how far right
    // and down it shows it.
    SIZE whole{};
    int scrolledX = 0;
    int scrolledY = 0;

    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
        return sink->WindowProc(message, wParam, lParam);
    }
};

// The dialog, hidden, with every control of the template; null, with nothing left behind, when
// the window or any control cannot be made.
HWND CreateDialogFromTemplate(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink);
// Destroys the window and forgets it, and every dialog of ours that is gone with it.
void DestroyDialog(HWND hwnd);

// The record of a dialog of ours, or null.
Dialog* FindDialog(HWND hwnd);
// The dialog of ours that holds the window (a control of it, or the dialog itself), or null.
Dialog* DialogHolding(HWND hwnd);
// The control of ours that is or holds the window (the field inside a date picker stands for the
// picker), or null.
const Control* ControlHolding(HWND hwnd);

// Tells the dialog that has the focus which of its controls has it, when that has changed since
// it was last told (WM_SETFOCUS).
void ReportFocus();

}  // namespace win32
