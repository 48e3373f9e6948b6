#pragma once
// The dialog manager: the keyboard rules of every dialog, the default button, and modality,
// written once for every window system. A window system reports keys (WM_KEYDOWN) and focus
// changes (WM_SETFOCUS); CDialog hands them here, and the rules answer with primitives (SetFocus,
// SelectAllText, SetDefaultButton) and with the commands a user's key stands for.
//
// The keys, with no Ctrl, Alt or Win key held (Shift does not count, except for Tab):
//   Tab, Shift+Tab  The focus to the next (previous) control in template order that has
//                   WS_TABSTOP and is visible and enabled, wrapping; an edit control gets its
//                   whole text selected. The date picker is one stop: Tab leaves it at once.
//   Enter           A focused push button of the dialog is clicked, unless it is disabled.
//                   Otherwise the default command (AfxDefaultCommandId): nothing when its control
//                   exists and is disabled, else WM_COMMAND(id, BN_CLICKED, its control or 0).
//                   Not taken in a multi-line edit that wants Enter (ES_WANTRETURN).
//   Escape          WM_COMMAND(IDCANCEL, BN_CLICKED, the IDCANCEL control or 0), except while an
//                   IDCANCEL control exists and is disabled: then nothing.
//   F1              WM_HELP to the dialog (Shift+F1 and the like are not taken).
//   In a message box the dialog owns (AFX_KEY_IN_MESSAGEBOX): plain F1 as above, nothing else.
//   Every other key is the control's own (Space on a push button clicks it). While the dialog
//   is disabled every key is taken, and dropped.
//
// The dialog manager addresses a dialog's push buttons and tab stops by their control numbers, so
// these need numbers of their own (IDC_STATIC is for controls nobody addresses).

#include <vector>

#include "framework/afxdefs.h"
#include "framework/help/placement.h"
#include "framework/resources.h"

class CWnd;

// The keys that take a help viewer back along the links followed (helpdoc::HelpHistory): Alt+Left,
// and Backspace with nothing held. A key is its virtual-key number and the MOD_* bits held.
struct HelpKey {
    UINT key;
    UINT modifiers;
};
inline constexpr HelpKey kHelpBackKeys[] = {{VK_LEFT, MOD_ALT}, {VK_BACK, 0}};
bool AfxIsHelpBackKey(UINT key, UINT modifiers);

// WM_KEYDOWN to `dialog`, built from `tmpl`: TRUE when the key was taken.
BOOL AfxDialogKeyDown(CWnd& dialog, const DIALOGTEMPLATE& tmpl, UINT key, UINT flags);

// The push button that shows the default bevel: the focused push button while it has the focus,
// else the default command's button. `focus` is the dialog's control that has the focus, or null.
void AfxShowDefaultButton(HWND dialog, const DIALOGTEMPLATE& tmpl, HWND focus);

// The next (or previous) tab stop after `from` in template order, wrapping; from the start (or
// the end) when `from` is none of the dialog's controls. Null when the dialog has no tab stop
// that is visible and enabled.
HWND AfxNextTabStop(HWND dialog, const DIALOGTEMPLATE& tmpl, HWND from, bool previous);
// Gives a control the focus as the dialog manager does: an edit control with its text selected.
void AfxGotoDlgCtrl(HWND dialog, const DIALOGTEMPLATE& tmpl, HWND control);
// Gives a dialog the focus back: to its control that had it last (CDialog::LastFocus) while
// that one can take it, else to the dialog itself; and to the dialog itself while it takes no
// input, so that the window system activates its box in its place.
void AfxGiveDialogFocus(HWND dialog);

// --- Modality -----------------------------------------------------------------------------------

// The framework's record of its dialogs and their owners, oldest first.
void AfxRecordDialog(HWND dialog, HWND owner);
void AfxForgetDialog(HWND dialog);
// The newest live framework dialog owned by `wnd`, followed down the chain of owners; `wnd`
// itself when it owns none.
HWND AfxGetLastActivePopup(HWND wnd);
// Moves the window's frame to x, y, and every framework dialog it owns, down the chain of owners,
// by as much: a window that steps aside takes its own windows with it.
void AfxMoveWindowWithOwned(HWND wnd, int x, int y);
// The frames of the shown framework dialogs `wnd` owns, modal or not (the RF toolbox), down the
// chain of owners: the windows that the help, opening beside `wnd`, leaves uncovered where the
// screen has room.
std::vector<helpdoc::Rect> AfxOwnedFramesShown(HWND wnd);

// An owner kept disabled while a message box or an owned dialog is open: the constructor
// remembers which control of the owner has the focus and disables the owner if it is enabled;
// EnableOwner enables it again (if this disabled it and it still exists), and GiveFocusBack gives
// the remembered control the focus again, which activates the owner. The destructor does what is
// left of both.
class CModalOwner {
public:
    explicit CModalOwner(HWND owner);
    ~CModalOwner();
    CModalOwner(const CModalOwner&) = delete;
    CModalOwner& operator=(const CModalOwner&) = delete;

    void EnableOwner();
    void GiveFocusBack();

private:
    bool OwnerAlive() const;

    HWND m_owner;
    HWND m_focus = nullptr;
    bool m_disabled = false;
    bool m_focusDue = false;
};
