#pragma once
// An in-memory window system for the unit tests. It builds windows from templates as plain
// records, carries out the primitives as windowsystem.h states them (the focus of a hidden dialog
// waits for it to be shown, a disabled dialog takes no input, an edit's caret goes to the start
// when its text is set), and records what the program did: texts written, focus, selections, the
// default button, message boxes with their captions, timers, help requests. The test plays the
// user: it types into fields, clicks buttons, presses keys, fires timers and answers boxes, and
// the fake reports these to the dialog the way a real window system does. Nothing here waits on a
// real clock.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/windowsystem.h"

struct FakeWindow {
    // A dialog or one of its controls.
    int id = 0;
    std::string cls;
    DWORD style = 0;
    std::string text;
    std::string accessibleName;    // as SetAccessibleName gave it; empty: the template's
    bool live = false;             // MarkLiveRegion
    FakeWindow* parent = nullptr;  // the dialog, for a control
    FakeWindow* owner = nullptr;   // the owner, for a dialog
    MessageSink* sink = nullptr;   // for a dialog
    std::vector<std::unique_ptr<FakeWindow>> children;
    bool visible = false;
    bool enabled = true;
    bool iconic = false;
    RECT rect{};         // a dialog: its frame, screen coordinates; a control: in the client area
    int textWrites = 0;  // how often the program set this window's text
    // The selection [selStart, selEnd) of an edit, in bytes; the caret stands at selEnd.
    std::size_t selStart = 0;
    std::size_t selEnd = 0;
    bool isDefault = false;  // a push button drawn as the default one
    // A dialog that scrolls (SetClientScroll): its scroll bars, 16 pixels across, and how far
    // right and down the whole its client area shows.
    bool barRight = false;
    bool barBelow = false;
    int scrolledX = 0;
    int scrolledY = 0;
    FakeWindow* lastFocus = nullptr;     // a dialog: its control that last had the focus
    FakeWindow* pendingFocus = nullptr;  // a hidden dialog: the control to focus when shown
    bool modalRunning = false;
    int modalResult = 0;
    std::vector<std::pair<UINT_PTR, UINT>> timers;
    std::vector<std::pair<UINT, std::string>> systemMenuItems;  // for a dialog
    std::vector<std::string> items;                             // a combo box's list
    int selection = CB_ERR;                                     // a combo box's selected item

    bool AllSelected() const { return selStart == 0 && selEnd == text.size(); }
    std::string SelectedText() const { return text.substr(selStart, selEnd - selStart); }
};

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    bool ownerDisabled;  // while the box was open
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
    // Replaces a field's text, the caret after it, without counting it as a write by the program
    // and without moving the focus; an edit control (EN_CHANGE) or a drop-down combo
    // (CBN_EDITCHANGE) tells its dialog of the change.
    void Type(HWND dialog, int id, std::string_view text);
    // The user picks item `index` of a combo box's list: it is selected, shows its text, and the
    // dialog hears CBN_SELCHANGE (nothing when it was selected already).
    void Pick(HWND dialog, int id, int index);
    const std::string& Text(HWND dialog, int id);
    // The user clicks a control: nothing while its dialog or the control is disabled; else the
    // control gets the focus, and a push button's click notification reaches the dialog.
    void Click(HWND dialog, int id);
    // A click notification that reaches the dialog whatever its state (one queued before the
    // dialog was disabled).
    void Notify(HWND dialog, int id);
    // The user presses a key (VK_*, with MOD_* bits) in the window that has the focus, or in the
    // newest visible dialog when none has: reported to the dialog, and what it does not take the
    // control handles (Space clicks a push button). Nothing while that dialog is disabled.
    void Key(UINT key, UINT modifiers = 0);
    // The user presses a key in the message box open now: reported to its owner.
    void KeyInBox(UINT key, UINT modifiers = 0);
    // The close box of a dialog: nothing while it is disabled.
    void Close(HWND dialog);
    // A timer of the dialog fires once.
    void FireTimer(HWND dialog, UINT_PTR id);
    void ResetWriteCounts(HWND dialog);
    // The dialog the user works in: the one holding the focus, else the newest visible one.
    HWND ActiveDialog() const;

    // Runs while a message box is open (before it is answered); sees the box just recorded.
    std::function<void(const MessageBoxRecord&)> whileBoxOpen;
    // Sees every box as it opens, before whileBoxOpen: the fixture's watch for boxes no test
    // expected.
    std::function<void(const MessageBoxRecord&)> onBox;
    // Steps that RunModalLoop plays, one by one, until the loop is ended.
    std::deque<std::function<void()>> modalScript;
    // The measure of GetTextShortfall, with whether the text breaks at the width; none: every
    // text fits.
    std::function<SIZE(const FakeWindow&, bool)> measureText;
    bool failCreate = false;
    // SetWindowText on an edit control reports EN_CHANGE at once, as Win32's edit control does.
    bool reportProgramTexts = false;
    bool helpEngineStarts = true;
    // Whether a dialog taller than the work area scrolls (SetClientScroll), or its desktop does.
    bool scrollingClients = true;
    RECT workArea{0, 0, 1920, 1040};
    int pixelsPerUnitX = 2;  // dialog units to pixels, for window rectangles
    int pixelsPerUnitY = 2;

    std::vector<MessageBoxRecord> boxes;
    std::size_t openBoxes = 0;  // boxes open now (the newest of `boxes`)
    std::vector<HelpRecord> helpCalls;
    std::vector<std::pair<int, int>> endedLoops;  // (template number, end code), in order
    std::vector<std::string> events;              // "paint:erase", "paint:icon x y", ...
    HWND focus = nullptr;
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
    void SetDefaultButton(HWND button, bool isDefault) override;
    int AddComboItem(HWND combo, std::string_view text) override;
    int GetComboSelection(HWND combo) override;
    void SetComboSelection(HWND combo, int index) override;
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
    // The focus moves to `target` (a control, or a dialog without one), and its dialog hears of it.
    void MoveFocus(FakeWindow* target);
    bool Holds(const FakeWindow* dialog, const FakeWindow* wnd) const;

    std::vector<std::unique_ptr<FakeWindow>> m_dialogs;  // oldest first
};
