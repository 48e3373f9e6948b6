#pragma once
// An in-memory window system for the unit tests. It builds windows from templates as plain
// records, and records what the program did to them: texts written, focus, selections, message
// boxes with their captions, timers, help requests. The test plays the user: it types into
// fields, clicks buttons, fires timers and answers boxes. Nothing here waits on a real clock.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/windowsystem.h"

struct FakeWindow {
    // A dialog or one of its controls.
    int id = 0;
    std::string cls;
    DWORD style = 0;
    std::string text;
    FakeWindow* parent = nullptr;  // the dialog, for a control
    FakeWindow* owner = nullptr;   // the owner, for a dialog
    MessageSink* sink = nullptr;   // for a dialog
    std::vector<std::unique_ptr<FakeWindow>> children;
    bool visible = false;
    bool enabled = true;
    bool iconic = false;
    RECT rect{};
    int textWrites = 0;  // how often the program set this window's text
    bool allSelected = false;
    bool modalRunning = false;
    int modalResult = 0;
    std::vector<std::pair<UINT_PTR, UINT>> timers;
    std::vector<std::pair<UINT, std::string>> systemMenuItems;  // for a dialog
};

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    bool ownerWasEnabled;
};

struct HelpRecord {
    HWND window;
    std::string file;
    UINT command;
    DWORD_PTR data;
};

class FakeWindowSystem final : public WindowSystem {
public:
    FakeWindowSystem();
    ~FakeWindowSystem() override;

    // --- Test controls -------------------------------------------------------------------------
    static FakeWindow* Of(HWND wnd) { return reinterpret_cast<FakeWindow*>(wnd); }
    static HWND HandleOf(FakeWindow* wnd) { return reinterpret_cast<HWND>(wnd); }
    FakeWindow* Control(HWND dialog, int id);
    // The user types: replaces a field's text without counting it as a write by the program.
    void Type(HWND dialog, int id, std::string_view text);
    const std::string& Text(HWND dialog, int id);
    // The user clicks a button: its click notification reaches the dialog.
    void Click(HWND dialog, int id);
    // A timer of the dialog fires once.
    void FireTimer(HWND dialog, UINT_PTR id);
    void ResetWriteCounts(HWND dialog);

    // Runs while a message box is open (before it is answered); sees the box just recorded.
    std::function<void(const MessageBoxRecord&)> whileBoxOpen;
    // Sees every box as it opens, before whileBoxOpen: the fixture's watch for boxes no test
    // expected.
    std::function<void(const MessageBoxRecord&)> onBox;
    // Steps that RunModalLoop plays, one by one, until the loop is ended.
    std::deque<std::function<void()>> modalScript;
    bool failCreate = false;
    bool helpEngineStarts = true;
    RECT workArea{0, 0, 1920, 1040};
    int pixelsPerUnitX = 2;  // dialog units to pixels, for window rectangles
    int pixelsPerUnitY = 2;

    std::vector<MessageBoxRecord> boxes;
    std::vector<HelpRecord> helpCalls;
    std::vector<std::string> events;  // "paint:erase", "paint:icon x y", ...
    HWND focus = nullptr;
    HWND lastActivePopup = nullptr;
    bool modalLoopStalled = false;  // RunModalLoop ran out of script before the loop ended

    // --- WindowSystem --------------------------------------------------------------------------
    HWND CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink) override;
    void DestroyWindow(HWND wnd) override;
    void ShowWindow(HWND wnd, bool show) override;
    void EnableWindow(HWND wnd, bool enable) override;
    bool IsWindowEnabled(HWND wnd) override;
    bool IsWindowVisible(HWND wnd) override;
    bool IsIconic(HWND wnd) override;
    HWND GetDlgItem(HWND dialog, int id) override;
    HWND GetTopLevel(HWND wnd) override;
    HWND GetLastActivePopup(HWND wnd) override;
    void SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) override;
    RECT GetWindowRect(HWND wnd) override;
    RECT GetClientRect(HWND wnd) override;
    RECT GetWorkArea(HWND wnd) override;
    void MoveWindow(HWND wnd, int x, int y) override;
    std::string GetWindowText(HWND wnd, std::size_t maxBytes) override;
    void SetWindowText(HWND wnd, std::string_view text) override;
    void SetFocus(HWND wnd) override;
    HWND GetFocus() override;
    void SelectAllText(HWND edit) override;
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

private:
    std::vector<std::unique_ptr<FakeWindow>> m_dialogs;
    std::vector<FakeWindow*> m_popupStack;  // dialogs with an owner, most recent last
};
