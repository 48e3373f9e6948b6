#pragma once
// The one narrow way from the framework to the screen. The framework decides; a window system
// only carries out. It reports raw input to a dialog's MessageSink as messages and performs
// primitives (create, show, enable, focus, select, text, move, measure a text, show a box, run a
// loop); every rule of a dialog (the tab order, Enter, Escape, the default button, F1, modality,
// which control gets the focus back, text fitting) is the framework's (framework/cdialog.cpp,
// framework/dialogmanager.h states the keys' rules, framework/textfit.cpp). framework/qt,
// framework/win32 and framework/web implement it; the tests implement it in memory.
//
// Messages a window system delivers to the sink of a dialog (numbers in afxdefs.h):
//
//   WM_COMMAND     A push button was clicked: wParam MAKEWPARAM(its number, BN_CLICKED), lParam its
//                  handle. Never for a disabled button. The same, with another code, when the user
//                  changed a control (after the change, one message per change):
//                    EN_CHANGE       an edit control's text (typing, a paste, a cut, an undo; in
//                                    a multi-line edit too);
//                    CBN_SELCHANGE   which item of a combo box's list is selected (by the mouse,
//                                    the arrow keys or typing in a drop-down list); for a
//                                    drop-down combo its edit's text may still be the old one
//                                    then, as the platform has it: the item's index tells;
//                    CBN_EDITCHANGE  the text of a drop-down combo's edit, typed by the user;
//                    CBN_CLOSEUP     a drop-down combo's list closed, an item taken or not
//                                    (a platform may tell it of a drop-down list's too). The
//                                    list drops at the first item whose text begins with the
//                                    edit's (in any case), and the edit shows that item,
//                                    selected, with no other notification; where no item begins
//                                    so, none is marked and the edit keeps its text, which Enter
//                                    then leaves as it is. So the platform's own combo box does.
//                  Not for a change the program makes (SetWindowText, AddComboItem,
//                  SetComboSelection). A window system whose platform reports those anyway may
//                  pass them on while the call runs: the framework drops them (CProgramChange).
//   WM_SYSCOMMAND  The close box or the window manager's close (wParam SC_CLOSE), or an entry of
//                  SetSystemMenuItems (wParam its nID), after the menu has closed.
//   WM_KEYDOWN     A key went to the dialog, before the control with the focus sees it. wParam:
//                  the key (at least VK_TAB, VK_RETURN for both Enter keys, VK_ESCAPE, VK_SPACE
//                  and VK_F1 are reported; others may be). lParam: the MOD_* bits held, plus
//                  AFX_KEY_IN_MESSAGEBOX when the key went to a message box that this dialog
//                  owns (MessageBox below). Result nonzero: the framework took the key and the
//                  window system drops it; zero: the control (or the box) handles it as usual.
//   WM_SETFOCUS    The focus has moved to one of the dialog's controls (a part of a control, such
//                  as the field inside a date picker, counts as the control); wParam its handle.
//   WM_TIMER       A timer of SetTimer fell due; wParam its id.
//   WM_PAINT       The dialog is being painted; BeginPaint / EndPaint are valid meanwhile.
//
// A window system that keeps its platform's own dialog manager (Win32's IsDialogMessageW) may
// leave WM_KEYDOWN and WM_SETFOCUS out where that manager gives the same results; the shared
// scenario list (tests/scenarios) proves it does.
//
// A disabled dialog (EnableWindow false) takes no input: no WM_COMMAND, WM_SYSCOMMAND or
// WM_KEYDOWN arrives from it, and its close box does nothing; WM_KEYDOWN with
// AFX_KEY_IN_MESSAGEBOX still comes, for the box it owns. It goes on painting and ticking, and its
// controls keep their normal look, as a dialog behind a message box does.
//
// The orders the framework keeps, which a window system may count on:
//   CDialog::DoModal   (owner's focus remembered, owner disabled) -> CreateDialogWindow (hidden)
//                      -> the texts fitted (GetTextShortfall, GetChildRect, SetChildRect), the
//                      window cut to its work area where it is taller (SetClientScroll) and the
//                      default button shown (SetDefaultButton) -> WM_INITDIALOG -> MoveWindow
//                      (centred) -> ShowWindow(true) -> SetFocus (when OnInitDialog returned
//                      TRUE: the first visible, enabled tab stop, then SelectAllText for an edit)
//                      -> RunModalLoop -> (owner enabled)
//                      -> ShowWindow(false) -> (the owner's remembered control: SetFocus)
//                      -> DestroyWindow.
//   AfxMessageBox      (owner's focus remembered, owner disabled) -> MessageBox -> (owner enabled,
//                      the remembered control: SetFocus).
//                      The same orders for a modal dialog shown: after SetFocus, OnDialogShown
//                      (framework/cdialog.h), then RunModalLoop; before DestroyWindow, WM_DESTROY.
//   CDialog::Create    (a modeless dialog: nobody disabled, no loop) -> CreateDialogWindow
//                      (hidden) -> the texts fitted, the window cut to its work area, the
//                      default button shown -> WM_INITDIALOG
//                      -> MoveWindow (beside its owner) -> ShowWindow(true) -> SetFocus. It lives
//                      until CWnd::DestroyWindow: WM_DESTROY -> DestroyWindow. Its owner is not
//                      disabled by it, and it is not disabled by the owner's boxes.
//   Reading a refused field: the box above -> SetFocus(field) -> SelectAllText(field); a write-all
//                      that follows sets its text again (caret at the start, nothing selected).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "framework/afxdefs.h"
#include "framework/resources.h"

// A framework window as the window system sees it: where its messages go.
class MessageSink {
public:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~MessageSink() = default;
};

// An entry a program adds to its main window's system menu: choosing it sends the window
// WM_SYSCOMMAND with nID.
struct SYSTEMMENUITEM {
    UINT nID;               // the system command, a multiple of 16 below 0xF000
    std::string_view text;  // UTF-8; lives as long as the program's resources
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // --- Windows -------------------------------------------------------------------------------
    // Builds a dialog and one control per template item, hidden, owned by `owner` (may be null).
    // Each control is what AfxControlStyle (framework/dialogtemplate.h) makes of its item, placed
    // in dialog units (AfxDialogUnits) of the dialog's face (AfxDialogFace). The first control of
    // the template lies on top, and a group box never takes the clicks of the controls inside it.
    // Returns null, with nothing left behind, when the window or any of its controls cannot be
    // made (ControlKind::Unknown among them). Messages for the dialog go to `sink` from the moment
    // it exists.
    virtual HWND CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink) = 0;
    // A dialog goes with its controls (and with any dialog it owns); a control goes alone.
    virtual void DestroyWindow(HWND wnd) = 0;
    // A top-level window shown comes up on top and is activated: the focus goes to the control
    // that SetFocus named while it was hidden, else to the control that last had it. A top-level
    // window hidden while active hands the activation to its owner, when that is visible. A
    // control is shown or hidden in its place.
    virtual void ShowWindow(HWND wnd, bool show) = 0;
    // A dialog: see "A disabled dialog" above. A control: greyed, and it takes no input.
    virtual void EnableWindow(HWND wnd, bool enable) = 0;
    virtual bool IsWindowEnabled(HWND wnd) = 0;
    // A control counts as visible only while its dialog is.
    virtual bool IsWindowVisible(HWND wnd) = 0;
    virtual bool IsIconic(HWND wnd) = 0;
    // The dialog's first control with that number, in template order, or null.
    virtual HWND GetDlgItem(HWND dialog, int id) = 0;
    // The control made from the template's item at `index`, or null (none, or destroyed). The
    // framework walks a dialog's controls with it, IDC_STATIC ones too.
    virtual HWND GetDlgItemAt(HWND dialog, std::size_t index) = 0;
    // The top-level window that holds `wnd` (itself for a top-level window), or null.
    virtual HWND GetTopLevel(HWND wnd) = 0;
    // The program's own entries for the window's system menu (only the main window has any).
    // Where the desktop's window frame has no such menu of the program's, the window system
    // offers them where the user looks for the window's own menu instead.
    virtual void SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) = 0;

    // --- Geometry, in pixels -------------------------------------------------------------------
    virtual RECT GetWindowRect(HWND wnd) = 0;  // the outer frame, screen coordinates
    virtual RECT GetClientRect(HWND wnd) = 0;  // origin 0,0
    // The work area of the screen that holds (or is nearest to) the window; the primary
    // screen's when the window is on none. Screen coordinates.
    virtual RECT GetWorkArea(HWND wnd) = 0;
    // The frame's top-left corner to x,y, screen coordinates; no change of size, z-order or
    // activation.
    virtual void MoveWindow(HWND wnd, int x, int y) = 0;
    // A control's place in its dialog's client area.
    virtual RECT GetChildRect(HWND control) = 0;
    virtual void SetChildRect(HWND control, const RECT& rect) = 0;
    // The pixels a control lacks, right and down, to show its whole text as it lays the text out
    // (broken into lines at its width where `breakAtWidth` says so, else on the lines it has;
    // beside the bevel or frame it draws around it); zero where the text fits, where it has none,
    // and for controls that scroll their text. The framework decides `breakAtWidth`
    // (AfxTextBreaksAtWidth).
    virtual SIZE GetTextShortfall(HWND control, bool breakAtWidth) = 0;
    // A dialog bigger than its work area (framework/screenfit.h decides): its client area takes
    // at most `most`, its scroll bars included, its controls staying where they are in the whole.
    // A bar scrolls each way the whole does not fit beside the bars; it and the wheel scroll as
    // the platform's own do. GetClientRect is then the part shown, without the bars; GetChildRect
    // and SetChildRect stay in the coordinates of the whole, however it is scrolled. False, with
    // nothing changed, where the whole fits in `most`, or where the window system shows a bigger
    // window otherwise (a desktop that scrolls). Where the frame the window gets once shown is
    // bigger than GetWindowRect guessed it before (a window manager frames it only then), the
    // window system takes the difference off `most`, so that the frame stays in the work area.
    virtual bool SetClientScroll(HWND dialog, SIZE most) = 0;
    // Scrolls the dialog the least that shows `rect` (coordinates of the whole) whole, or its top
    // left where it is bigger than the part shown; nothing for a dialog that does not scroll.
    virtual void ScrollIntoView(HWND dialog, const RECT& rect) = 0;

    // --- Texts, focus, selection ---------------------------------------------------------------
    // At most the first `maxBytes` bytes of the window's text (UTF-8).
    virtual std::string GetWindowText(HWND wnd, std::size_t maxBytes) = 0;
    // An edit control's caret goes to the start, with nothing selected. No message comes back
    // for it.
    virtual void SetWindowText(HWND wnd, std::string_view text) = 0;
    // A control of a visible dialog gets the focus and its dialog is activated. A control of a
    // hidden dialog gets the focus when the dialog is shown (no showing, no activation now). A
    // dialog: it is activated, with the focus where the platform puts it; the framework names
    // the control itself where it knows the one that had the focus last (AfxGiveDialogFocus). A
    // dialog that takes no input now because it shows a message box: its box is activated in
    // its place.
    virtual void SetFocus(HWND wnd) = 0;
    // What a screen reader calls the control from now on, in place of its template item's name
    // (AccessibleName): a result whose unit changes says so in its name.
    virtual void SetAccessibleName(HWND control, std::string_view name) = 0;
    // A control whose text the program sets to tell the user something as it happens (a status
    // line): a screen reader reads each new text when it comes, wherever the focus is (the
    // framework sets no text the control shows already: AfxSetWindowText). Where the platform's
    // accessibility has no such region, nothing.
    virtual void MarkLiveRegion(HWND control) = 0;
    // The control (or dialog) with the keyboard focus, or null when none of the program's has it.
    virtual HWND GetFocus() = 0;
    // An edit control's whole text selected, the caret at its end.
    virtual void SelectAllText(HWND edit) = 0;
    // A multi-line edit's text holds its lines as the platform keeps them, each line but the
    // last ended by "\r\n" or "\n"; the framework reads either.

    // --- Combo boxes (ControlKind::DropDownList, DropDownCombo) --------------------------------
    // In the template a combo box's cy is its height with the list dropped down, as the
    // platform's templates have it; closed it is as tall as the window system makes a one-line
    // combo box in the dialog's face. Its window text is the selected item's text (a drop-down
    // list) or its edit's text (a drop-down combo).
    // Appends an item to the list; returns its index, or CB_ERR.
    virtual int AddComboItem(HWND combo, std::string_view text) = 0;
    // The selected item's index, or CB_ERR when none is.
    virtual int GetComboSelection(HWND combo) = 0;
    // Selects the item (CB_ERR: none); a drop-down combo's edit then shows its text, the caret at
    // the start. No notification.
    virtual void SetComboSelection(HWND combo, int index) = 0;

    // Draws a push button with the default button's bevel or without it. A window system whose
    // platform draws the default button by itself may do nothing.
    virtual void SetDefaultButton(HWND button, bool isDefault) = 0;

    // --- Modal loops, boxes, timers ------------------------------------------------------------
    // Runs a modal loop for `wnd` until EndModalLoop; returns the code given there (at once when
    // EndModalLoop came before). Messages of all windows (painting, timers) go on meanwhile.
    virtual int RunModalLoop(HWND wnd) = 0;
    virtual void EndModalLoop(HWND wnd, int result) = 0;
    // Shows a message box with one OK button (the word AfxLoadString(AFX_IDS_OK)), the icon of
    // `type`, modal over `owner`, and returns when it is closed. It neither disables nor enables
    // the owner and does not move the focus: AfxMessageBox does that. Keys in the box go to the
    // owner's sink first, as WM_KEYDOWN with AFX_KEY_IN_MESSAGEBOX; Enter, Escape and Space close
    // it as the box's own business.
    virtual int MessageBox(HWND owner, std::string_view text, std::string_view caption,
                           UINT type) = 0;
    // A periodic timer delivering WM_TIMER(id) to the window, every `elapseMs` milliseconds as
    // given (CWnd::SetTimer applies the floor); a firing that is still waiting is not queued
    // again. Setting it again with the same id restarts it. False when no timer could be made.
    virtual bool SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) = 0;

    // --- Painting and icons --------------------------------------------------------------------
    virtual HICON LoadIcon(const ICONRESOURCE& icon) = 0;  // at the standard large size
    virtual int GetSystemMetrics(int index) = 0;
    virtual HDC BeginPaint(HWND wnd) = 0;  // only while a WM_PAINT is being handled
    virtual void EndPaint(HWND wnd, HDC dc) = 0;
    virtual void DrawIcon(HDC dc, int x, int y, HICON icon) = 0;

    // --- Help ----------------------------------------------------------------------------------
    // Asks the help engine for `data` (a context number with HELP_CONTEXT) from the help file.
    // False when the engine cannot be started.
    virtual bool WinHelp(HWND wnd, std::string_view helpFile, UINT command, DWORD_PTR data) = 0;
};

// The window system in use; set once by the program (or a test) before any window opens.
WindowSystem& AfxGetWindowSystem();
void AfxSetWindowSystem(WindowSystem* windowSystem);
