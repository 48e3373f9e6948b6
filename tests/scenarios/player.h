#pragma once
// Plays one scenario of the shared list on a real window system. The player stands between the
// framework and the window system: it hands every primitive on, and on the way it sees what the
// framework does that a user would see (modal loops starting and ending, message boxes, help
// requests), which no window system has to record. Inside each modal loop and each box it plays
// the steps that follow, until the loop ends or a step answers the box; what only the platform
// can do (press a key on a window, click a control, read a selection) it asks its host.
//
// A box that opens with no expect-box step to answer it fails the scenario (and is answered), as
// does a help request no expect-help step expects and a window still open when the steps run out.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/windowsystem.h"
#include "tests/scenarios/scenario.h"
#include "tests/support/manual_clock.h"

// What a platform does for the player.
class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;

    // The user's actions, through the window system as a user would take them.
    virtual void Type(HWND control, const std::string& text) = 0;  // the whole text replaced
    virtual void Click(HWND control) = 0;
    // Item `index` of a combo box's list chosen with the mouse (the list opened, the item clicked).
    virtual void Pick(HWND combo, int index) = 0;
    // The field's whole text selected and copied as a user does it (Ctrl+A, Ctrl+C); returns
    // what the clipboard then holds.
    virtual std::string Copy(HWND field) = 0;
    virtual void Key(HWND dialog, const ScenarioKey& key) = 0;
    virtual void KeyInBox(const ScenarioKey& key) = 0;  // in the box open now
    virtual void AnswerBox() = 0;                       // OK in the box open now
    virtual void Close(HWND dialog) = 0;                // the close box
    virtual void Tick(HWND dialog, UINT_PTR timer) = 0;
    // The entry of the window menu; by default the command the menu sends.
    virtual void Menu(HWND dialog, UINT command);

    // Runs `play` once the modal loop of `dialog` (or the box) that is about to start runs.
    virtual void WhenLoopRuns(HWND dialog, std::function<void()> play) = 0;
    virtual void WhenBoxShows(std::function<void()> play) = 0;
    // Lets the window system finish what it does on its own after a step (an activation).
    virtual void Settle(HWND) {}

    // What a user sees that the window system interface has no question for.
    struct EditState {
        std::string selected;
        std::size_t caret = 0;   // in characters
        std::size_t length = 0;  // of the whole text, in characters
    };
    virtual EditState Edit(HWND control) = 0;
    virtual bool DrawnAsDefault(HWND button) = 0;
};

class ScenarioPlayer final : public WindowSystem {
public:
    ScenarioPlayer(WindowSystem& real, ScenarioHost& host, const Scenario& scenario);
    ~ScenarioPlayer() override;
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    // Makes the player the framework's window system, runs `program` (which opens the main
    // window and returns when it has ended), plays what is left, and checks that nothing open or
    // asked for went unexpected.
    void Run(const std::function<void()>& program);
    // Stops playing (a watchdog's last resort); the host ends what is still open.
    void Abort();
    // The dialogs whose modal loops run now, oldest first.
    const std::vector<HWND>& Loops() const { return m_loops; }

    // --- WindowSystem: handed on, and watched ----------------------------------------------------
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
    struct Box {
        HWND owner;
        std::string text;
        std::string caption;
        UINT type;
        bool ownerDisabled;
        bool answered = false;
    };
    struct Help {
        HWND window;
        std::string file;
        UINT command;
        DWORD_PTR data;
    };
    struct Ended {
        HWND dialog;
        int templateId;
        int code;
    };

    void PlayUntil(const std::function<bool()>& done);
    void Play(const ScenarioStep& step);
    bool HasEnded(HWND dialog) const;
    // The dialog the user works in: the one holding the focus when it is a visible dialog of
    // the program's (a modeless one beside the main window), else the newest running loop's.
    HWND Active();
    // The control with that number in the window the user works in, else the newest open
    // dialog that has one.
    HWND Resolve(std::int64_t id);
    // An open dialog made from that template, or null.
    HWND OpenDialog(std::int64_t templateId) const;
    std::string Describe(HWND wnd);
    Box* OpenBox();

    WindowSystem& m_real;
    ScenarioHost& m_host;
    const Scenario& m_scenario;
    ManualClock m_clock;
    std::size_t m_next = 0;
    bool m_aborted = false;
    HWND m_main = nullptr;
    std::vector<HWND> m_loops;
    std::vector<HWND> m_dialogs;  // every dialog open now, oldest first
    std::map<HWND, HWND> m_owners;
    std::vector<HWND> m_endedLoops;  // EndModalLoop came for these, whose loops still run
    std::vector<Ended> m_ended;
    std::size_t m_endedChecked = 0;
    std::vector<Box> m_boxes;
    std::vector<std::size_t> m_openBoxes;
    std::vector<Help> m_help;
    std::size_t m_helpChecked = 0;
};

// The main window's list (with the toolbox's), read once from tests/scenarios/main_window.scn.
const ScenarioList& MainWindowScenarios();
// A test of the list's scenario `index` is named after the scenario.
struct ScenarioName {
    std::string operator()(const ::testing::TestParamInfo<std::size_t>& test) const {
        return MainWindowScenarios().scenarios[test.param].name;
    }
};
