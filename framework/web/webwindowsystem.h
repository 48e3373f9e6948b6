#pragma once
// The window system on the page, for the program compiled to WebAssembly. Every dialog is an
// element of the page with one absolutely placed element per control (page/*.js); an HWND is the
// element's number there. The page never calls the program: what the user does is queued, and the
// modal loops take it from the queue one event at a time, sleeping in between (Asyncify), so
// RunModalLoop and MessageBox stay blocking calls as they are on the desktop.
//
// Constructing it makes it the framework's window system.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/help/document.h"
#include "framework/windowsystem.h"

class WebWindowSystem final : public WindowSystem {
public:
    WebWindowSystem();
    ~WebWindowSystem() override;
    WebWindowSystem(const WebWindowSystem&) = delete;
    WebWindowSystem& operator=(const WebWindowSystem&) = delete;

    HWND CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink) override;
    void SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) override;
    void DestroyWindow(HWND wnd) override;
    void ShowWindow(HWND wnd, bool show) override;
    void EnableWindow(HWND wnd, bool enable) override;
    bool IsWindowEnabled(HWND wnd) override;
    bool IsWindowVisible(HWND wnd) override;
    bool IsIconic(HWND wnd) override;
    HWND GetDlgItem(HWND dialog, int id) override;
    HWND GetDlgItemAt(HWND dialog, std::size_t index) override;
    HWND GetTopLevel(HWND wnd) override;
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

    // Tells the page that the program has ended, with its exit status.
    static void ProgramEnded(int status);
    // The page's address names the option, in its query or its fragment ("?toolbox",
    // "#toolbox"): the page's way to start the program with one, as a command line does.
    static bool PageHasOption(std::string_view name);
    // Whether the faces of the template's window draw Chinese characters on this page.
    static bool CanShowChinese(const DIALOGTEMPLATE& tmpl);
    // A line on the page itself, beside the windows, and on its console.
    static void SayOnThePage(const std::string& text);

private:
    struct Dialog {
        int handle = 0;
        int owner = 0;  // 0 for none
        MessageSink* sink = nullptr;
        bool enabled = true;
        bool ended = false;
        int result = 0;
        struct Control {
            int id = 0;
            int handle = 0;  // 0 once destroyed
            RECT rect{};     // in the client area
        };
        std::vector<Control> controls;  // one per template item, in template order
    };

    Dialog* Find(int handle);
    Dialog::Control* FindControl(int handle);
    // Takes the next event from the page, waiting for one, and delivers it.
    void PumpOne();
    LRESULT Deliver(const int (&event)[5]);
    void ReportFailure(int handle);
    LRESULT Send(Dialog& dialog, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<std::unique_ptr<Dialog>> m_dialogs;  // oldest first
    std::vector<int> m_answeredBoxes;  // boxes answered whose loop has not yet seen it

    // The help as the page shows it, read at its first opening.
    struct Help {
        helpdoc::Document document;
        std::string html;
    };
    std::unique_ptr<Help> m_help;
};
