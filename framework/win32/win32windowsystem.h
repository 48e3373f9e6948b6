#pragma once
// The window system on the Win32 API. A dialog is a real dialog of the platform's dialog manager,
// built at run time from the program's template as an in-memory DLGTEMPLATE; an HWND is the
// platform's own handle. The keys go to the framework first, which decides Tab, Enter, Escape, F1
// and the default button; message boxes are MessageBoxW; the clock is SetTimer; the program's
// extra system-menu entries go into the window's real system menu; help opens in a viewer window
// of the program's own.
//
// On Windows the framework's names are the platform's own (framework/afxdefs.h), so this speaks
// both at once. Its parts: dialogs.h (the dialogs and their messages), templateimage.h (the
// template the dialog manager reads), modal.h (loops, keys and boxes), textmeasure.h (the room a
// control's text needs), icons.h, accessiblenames.h, helpviewer.h. Constructing it makes it the
// framework's window system.

#include <functional>
#include <string>

#include "framework/windowsystem.h"

class Win32WindowSystem final : public WindowSystem {
public:
    Win32WindowSystem();
    ~Win32WindowSystem() override;
    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

    // The running program's file (GetModuleFileNameW) in UTF-8, with '/' between folders, as
    // the framework's file-name rule reads paths; empty when it cannot be had.
    static std::string ExecutablePath();

    // --- Seams for tests -----------------------------------------------------------------------
    // When set, help requests go here instead of to the help viewer.
    std::function<bool(HWND wnd, const std::string& helpFile, UINT command, DWORD_PTR data)>
        helpHook;
    // One message of the thread's queue, handled as the modal loops handle it: for a test that
    // gives input and waits for what it causes.
    static void HandleMessage(MSG& msg);

    // --- WindowSystem --------------------------------------------------------------------------
    HWND CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink) override;
    void DestroyWindow(HWND wnd) override;
    void ShowWindow(HWND wnd, bool show) override;
    void EnableWindow(HWND wnd, bool enable) override;
    bool IsWindowEnabled(HWND wnd) override;
    bool IsWindowVisible(HWND wnd) override;
    bool IsIconic(HWND wnd) override;
    HWND GetDlgItem(HWND dialog, int id) override;
    HWND GetDlgItemAt(HWND dialog, std::size_t index) override;
    HWND GetTopLevel(HWND wnd) override;
    void SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) override;
    RECT GetWindowRect(HWND wnd) override;
    RECT GetClientRect(HWND wnd) override;
    RECT GetWorkArea(HWND wnd) override;
    void MoveWindow(HWND wnd, int x, int y) override;
    RECT GetChildRect(HWND control) override;
    void SetChildRect(HWND control, const RECT& rect) override;
    SIZE GetTextShortfall(HWND control, bool breakAtWidth) override;
    bool SetClientScroll(HWND dialog, SIZE most) override;
    void ScrollIntoView(HWND dialog, const RECT& rect) override;
    std::string GetWindowText(HWND wnd, std::size_t maxBytes) override;
    void SetWindowText(HWND wnd, std::string_view text) override;
    void SetAccessibleName(HWND control, std::string_view name) override;
    void MarkLiveRegion(HWND control) override;
    void SetFocus(HWND wnd) override;
    HWND GetFocus() override;
    void SelectAllText(HWND edit) override;
    int AddComboItem(HWND combo, std::string_view text) override;
    int GetComboSelection(HWND combo) override;
    void SetComboSelection(HWND combo, int index) override;
    void SetDefaultButton(HWND button, bool isDefault) override;
    int RunModalLoop(HWND wnd) override;
    void EndModalLoop(HWND wnd, int result) override;
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override;
    bool SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) override;
    HICON LoadIcon(const ICONRESOURCE& icon) override;
    int GetSystemMetrics(int index) override;
    HDC BeginPaint(HWND wnd) override;
    void EndPaint(HWND wnd, HDC dc) override;
    void DrawIcon(HDC dc, int x, int y, HICON icon) override;
    bool WinHelp(HWND wnd, std::string_view helpFile, UINT command, DWORD_PTR data) override;
};
