#pragma once
// The one narrow way from the framework to the screen. The framework knows nothing of any toolkit:
// it asks a WindowSystem for windows, texts, focus, boxes, timers and loops, and the window system
// hands events back as messages to the window's MessageSink. framework/qt implements it on Qt
// Widgets; the tests implement it in memory.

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
    // Builds a dialog and all its controls from a template, hidden, owned by `owner` (may be null).
    // Returns null, with nothing left behind, when the window or any of its controls cannot be
    // made. Messages for the dialog go to `sink` from the moment it exists.
    virtual HWND CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink) = 0;
    virtual void DestroyWindow(HWND wnd) = 0;
    virtual void ShowWindow(HWND wnd, bool show) = 0;
    virtual void EnableWindow(HWND wnd, bool enable) = 0;
    virtual bool IsWindowEnabled(HWND wnd) = 0;
    virtual bool IsWindowVisible(HWND wnd) = 0;
    virtual bool IsIconic(HWND wnd) = 0;
    // The dialog's child control with that number, or null.
    virtual HWND GetDlgItem(HWND dialog, int id) = 0;
    // The top-level window that holds `wnd` (itself for a top-level window), or null.
    virtual HWND GetTopLevel(HWND wnd) = 0;
    // The window's last active pop-up (a dialog it owns that was active last), or itself.
    virtual HWND GetLastActivePopup(HWND wnd) = 0;
    // The program's own entries for the window's system menu (only the main window has any).
    // Where the desktop's window frame has no such menu of the program's, the window system
    // offers them where the user looks for the window's own menu instead.
    virtual void SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) = 0;

    // --- Geometry, in pixels, screen coordinates -----------------------------------------------
    virtual RECT GetWindowRect(HWND wnd) = 0;  // the outer frame
    virtual RECT GetClientRect(HWND wnd) = 0;  // origin 0,0
    // The work area of the screen that holds (or is nearest to) the window; the primary
    // screen's when the window is on none.
    virtual RECT GetWorkArea(HWND wnd) = 0;
    virtual void MoveWindow(HWND wnd, int x,
                            int y) = 0;  // no change of size, z-order or activation

    // --- Texts, focus, selection ---------------------------------------------------------------
    // At most the first `maxBytes` bytes of the window's text (UTF-8).
    virtual std::string GetWindowText(HWND wnd, std::size_t maxBytes) = 0;
    virtual void SetWindowText(HWND wnd, std::string_view text) = 0;
    virtual void SetFocus(HWND wnd) = 0;
    virtual HWND GetFocus() = 0;
    virtual void SelectAllText(HWND edit) = 0;

    // --- Modal loops, boxes, timers ------------------------------------------------------------
    // Runs a modal loop for `wnd` until EndModalLoop; returns the code given there. Messages of all
    // windows (painting, timers) go on being delivered meanwhile.
    virtual int RunModalLoop(HWND wnd) = 0;
    virtual void EndModalLoop(HWND wnd, int result) = 0;
    // A modal message box with one OK button: disables `owner` while open, returns when closed.
    virtual int MessageBox(HWND owner, std::string_view text, std::string_view caption,
                           UINT type) = 0;
    // A periodic timer delivering WM_TIMER(id) to the window; a firing that is still waiting is
    // not queued again. False when no timer could be made.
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
