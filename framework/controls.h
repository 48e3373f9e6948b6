#pragma once
// The controls a dialog talks to besides its edit fields: combo boxes, as the platform's combo
// box messages (CB_ADDSTRING, CB_GETCURSEL, CB_SETCURSEL) have them, and the mark by which the
// framework tells the program's own changes of a control from the user's.

#include <string>
#include <string_view>

#include "framework/afxdefs.h"

// CB_ADDSTRING, without a notification: the item's index, or CB_ERR.
int AfxComboAddString(HWND combo, std::string_view text);
// CB_GETCURSEL: the selected item's index, or CB_ERR.
int AfxComboGetCurSel(HWND combo);
// CB_SETCURSEL, without a notification.
void AfxComboSetCurSel(HWND combo, int index);

// The control's whole text (UTF-8).
std::string AfxGetWindowText(HWND control);

// The control the program is changing on this thread now (AfxSetWindowText, AfxComboAddString,
// AfxComboSetCurSel), or null. A change notification from it is the program's own and reaches no
// handler.
HWND AfxGetProgramChange();

// Marks `control` as being changed by the program, for the object's lifetime.
class CProgramChange {
public:
    explicit CProgramChange(HWND control);
    ~CProgramChange();
    CProgramChange(const CProgramChange&) = delete;
    CProgramChange& operator=(const CProgramChange&) = delete;

private:
    HWND m_saved;
};
