#pragma once
// The program's dialogs as the platform's dialog manager runs them: each is a real dialog (class
// #32770) built from the program's template, tied to a record of ours, and the messages the
// framework answers go to the framework window behind it.

#include <vector>

#include "framework/win32/handles.h"
#include "framework/windowsystem.h"

namespace win32 {

struct Dialog {
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    MessageSink* sink = nullptr;
    bool ended = false;  // the modal loop returns `result`
    int result = 0;
    HWND pendingFocus = nullptr;  // the focus asked for while the dialog was hidden
    bool activateWhenEnabled = false;
    PAINTSTRUCT paint{};
    bool painting = false;          // the framework opened a paint context in this WM_PAINT
    std::vector<ScopedIcon> icons;  // what its icon statics show; they go with the dialog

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
// The newest dialog of ours that `dialog` owns, followed down the chain of owners; `dialog`
// itself when it owns none.
Dialog& NewestOwnedDialog(Dialog& dialog);

}  // namespace win32
