// The shared scenario list (tests/scenarios/main_window.scn) played on the real Win32 window
// system (under Wine in the test run), with the program's own application object: keys, clicks
// and text are real input (SendInput) that the platform delivers to whichever window is under the
// pointer or has the focus, the window menu is the real system menu, and the message boxes are
// real MessageBoxW boxes, answered with a click on their button. A scenario still running after
// 30 s fails.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Pelnaro.h"
#include "framework/win32/win32windowsystem.h"
#include "res/pelnaro_res.h"
#include "tests/scenarios/player.h"

namespace {

std::wstring ClassOf(HWND wnd) {
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    return cls;
}

std::wstring TextOf(HWND wnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string Utf8(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& utf8) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::size_t Characters(const std::wstring& text) {
    std::size_t count = 0;
    for (const wchar_t c : text) {
        count += (c & 0xFC00) == 0xDC00 ? 0 : 1;  // the second half of a pair is no character
    }
    return count;
}

// Calls back once, from whichever loop of the thread runs next (the window's, a box's).
class Later {
public:
    static void Run(std::function<void()> action) {
        const UINT_PTR id = SetTimer(nullptr, 0, 1, Fire);
        Pending()[id] = std::move(action);
    }
    static void Clear() { Pending().clear(); }

private:
    static std::map<UINT_PTR, std::function<void()>>& Pending() {
        static std::map<UINT_PTR, std::function<void()>> pending;
        return pending;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        const auto it = Pending().find(id);
        if (it == Pending().end()) {
            return;
        }
        const std::function<void()> action = std::move(it->second);
        Pending().erase(it);
        action();
    }
};

// The user at the Win32 windows.
class Win32Host final : public ScenarioHost {
public:
    explicit Win32Host(WindowSystem& ws) : m_ws(ws) {}

    void Type(HWND control, const std::string& text) override {
        Click(control);
        // The whole text selected the way a user does it, then typed over; a new line is the
        // Enter key, as a user types it into a multi-line field.
        const bool lines =
            (GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE) != 0 && ClassOf(control) == L"Edit";
        std::vector<INPUT> keys;
        if (lines) {
            AddKey(keys, VK_CONTROL, false, true);
        }
        AddKey(keys, VK_HOME, true, true);
        AddKey(keys, VK_SHIFT, false, true);
        AddKey(keys, VK_END, true, true);
        AddKey(keys, VK_END, true, false);
        AddKey(keys, VK_SHIFT, false, false);
        AddKey(keys, VK_HOME, true, false);
        if (lines) {
            AddKey(keys, VK_CONTROL, false, false);
        }
        if (text.empty()) {
            AddKey(keys, VK_DELETE, true, true);
            AddKey(keys, VK_DELETE, true, false);
        }
        for (const wchar_t c : Wide(text)) {
            if (c == L'\n') {
                AddKey(keys, VK_RETURN, false, true);
                AddKey(keys, VK_RETURN, false, false);
                continue;
            }
            for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
                INPUT input{};
                input.type = INPUT_KEYBOARD;
                input.ki.wScan = c;
                input.ki.dwFlags = KEYEVENTF_UNICODE | up;
                keys.push_back(input);
            }
        }
        Send(keys);
    }
    // A click on the combo box (on its arrow, for one with an edit), then on the item in the
    // list that drops down.
    void Pick(HWND combo, int index) override {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (!GetComboBoxInfo(combo, &info)) {
            ADD_FAILURE() << "not a combo box";
            return;
        }
        RECT button = info.rcButton;
        MapWindowPoints(combo, nullptr, reinterpret_cast<POINT*>(&button), 2);
        ClickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        if (!WaitUntil([combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; },
                       5000)) {
            ADD_FAILURE() << "the list does not drop down";
            return;
        }
        RECT item{};
        RECT shown{};
        GetClientRect(info.hwndList, &shown);
        if (SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&item)) == LB_ERR ||
            item.top < shown.top || item.bottom > shown.bottom) {
            ADD_FAILURE() << "item " << index << " is not in the dropped list";
            return;
        }
        MapWindowPoints(info.hwndList, nullptr, reinterpret_cast<POINT*>(&item), 2);
        ClickAt({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        if (!WaitUntil([combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; },
                       5000)) {
            ADD_FAILURE() << "the list stays dropped down";
        }
    }
    // Ctrl+A and Ctrl+C in the field, then the clipboard's text.
    std::string Copy(HWND field) override {
        Click(field);
        std::vector<INPUT> keys;
        AddKey(keys, VK_CONTROL, false, true);
        AddKey(keys, 'A', false, true);
        AddKey(keys, 'A', false, false);
        AddKey(keys, 'C', false, true);
        AddKey(keys, 'C', false, false);
        AddKey(keys, VK_CONTROL, false, false);
        Send(keys);
        std::wstring copied;
        if (OpenClipboard(nullptr)) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
                    copied = text;
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
        }
        return Utf8(copied);
    }
    void Click(HWND control) override {
        RECT r{};
        GetWindowRect(control, &r);
        ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    void Key(HWND, const ScenarioKey& key) override { Press(key); }
    void KeyInBox(const ScenarioKey& key) override { Press(key); }
    void AnswerBox() override {
        if (HWND box = OpenBox()) {
            Click(GetDlgItem(box, IDOK));
        }
    }
    // A click on the close box of the window's caption, found where the window says it is.
    void Close(HWND dialog) override {
        RECT frame{};
        GetWindowRect(dialog, &frame);
        const int y = frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = frame.right - 1; x > frame.left; --x) {
            const LRESULT hit = SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, y));
            if (hit == HTCLOSE) {
                ClickAt({x - 2, y});
                return;
            }
        }
        ADD_FAILURE() << "the window has no close box";
    }
    void Tick(HWND dialog, UINT_PTR timer) override {
        PostMessageW(dialog, WM_TIMER, timer, 0);
        Pump();
    }
    // The window menu opened from the keyboard (Alt+Space), and the entry chosen with the arrow
    // keys, counted up from the bottom (the program's entries come last), and Enter. (Its
    // mnemonic may be taken: Wine adds an entry of its own with the same letter.)
    void Menu(HWND dialog, UINT command) override {
        HMENU menu = GetSystemMenu(dialog, FALSE);
        const int count = GetMenuItemCount(menu);
        int below = -1;
        for (int i = count - 1; i >= 0; --i) {
            if (GetMenuItemID(menu, i) == command) {
                below = 0;
                for (int j = i + 1; j < count; ++j) {
                    below += (GetMenuState(menu, static_cast<UINT>(j), MF_BYPOSITION) &
                              MF_SEPARATOR) != 0
                                 ? 0
                                 : 1;
                }
                break;
            }
        }
        if (below < 0) {
            ADD_FAILURE() << "the window menu has no entry " << command;
            return;
        }
        // The menu opens on the active window: a window beside it (the toolbox) is left with a
        // click on the window first, where the toolbox does not cover it: its caption, else its
        // own background between the controls (a click there does nothing but activate it).
        if (GetActiveWindow() != dialog) {
            RECT frame{};
            GetWindowRect(dialog, &frame);
            const int y =
                frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
            bool clicked = false;
            for (int x = frame.left + 8; x < frame.right && !clicked; x += 8) {
                if (WindowFromPoint({x, y}) == dialog &&
                    SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCAPTION) {
                    ClickAt({x, y});
                    clicked = true;
                }
            }
            for (int by = y + 8; by < frame.bottom && !clicked; by += 8) {
                for (int x = frame.left + 8; x < frame.right && !clicked; x += 8) {
                    if (WindowFromPoint({x, by}) == dialog &&
                        SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, by)) == HTCLIENT) {
                        ClickAt({x, by});
                        clicked = true;
                    }
                }
            }
            EXPECT_TRUE(clicked) << "the window is covered";
            EXPECT_TRUE(WaitUntilActive(dialog, 5000)) << "the window is not activated";
        }
        std::vector<INPUT> keys;
        AddKey(keys, VK_MENU, false, true);
        AddKey(keys, VK_SPACE, false, true);
        AddKey(keys, VK_SPACE, false, false);
        AddKey(keys, VK_MENU, false, false);
        for (int i = 0; i <= below; ++i) {
            AddKey(keys, VK_UP, true, true);
            AddKey(keys, VK_UP, true, false);
        }
        AddKey(keys, VK_RETURN, false, true);
        AddKey(keys, VK_RETURN, false, false);
        Send(keys);
    }

    void WhenLoopRuns(HWND dialog, std::function<void()> play) override {
        Later::Run([this, dialog, play = std::move(play)] {
            // A modeless dialog it owns, opened at the start, may be the active one.
            EXPECT_TRUE(WaitUntil(
                [this, dialog] {
                    HWND active = GetActiveWindow();
                    return active != nullptr && GetForegroundWindow() == active &&
                           (active == dialog || (m_ws.GetTopLevel(active) == active &&
                                                 GetWindow(active, GW_OWNER) == dialog));
                },
                5000))
                << "neither the window nor a window of its own is the active one";
            play();
        });
    }
    void WhenBoxShows(std::function<void()> play) override {
        Later::Run([this, play = std::move(play)] {
            EXPECT_TRUE(WaitUntil([this] { return OpenBox() != nullptr; }, 5000))
                << "no message box shows";
            if (HWND box = OpenBox()) {
                EXPECT_TRUE(WaitUntilActive(box, 5000)) << "the box is not the active window";
            }
            play();
        });
    }
    // After a box or a dialog has gone, the platform hands the activation on.
    void Settle(HWND dialog) override {
        HWND box = OpenBox();
        static_cast<void>(WaitUntilActive(box != nullptr ? box : dialog, 2000));
    }

    EditState Edit(HWND control) override {
        if (ClassOf(control) != L"Edit") {
            ADD_FAILURE() << "not an edit field";
            return {};
        }
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const std::wstring text = TextOf(control);
        return {Utf8(text.substr(start, end - start)), Characters(text.substr(0, end)),
                Characters(text)};
    }
    bool DrawnAsDefault(HWND button) override {
        return (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
    }

    // The message box open now: a visible dialog of this thread that is none of the framework's.
    HWND OpenBox() {
        struct Search {
            WindowSystem* ws;
            HWND found;
        } search{&m_ws, nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND wnd, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                if (IsWindowVisible(wnd) && ClassOf(wnd) == L"#32770" &&
                    s->ws->GetTopLevel(wnd) == nullptr) {
                    s->found = wnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

private:
    static void AddKey(std::vector<INPUT>& keys, WORD vk, bool extended, bool down) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags =
            (extended ? KEYEVENTF_EXTENDEDKEY : 0u) | (down ? 0u : DWORD{KEYEVENTF_KEYUP});
        keys.push_back(input);
    }

    void Press(const ScenarioKey& key) {
        const std::pair<UINT, WORD> modifiers[] = {
            {MOD_CONTROL, VK_CONTROL}, {MOD_ALT, VK_MENU}, {MOD_SHIFT, VK_SHIFT}};
        std::vector<INPUT> keys;
        for (const auto& [bit, vk] : modifiers) {
            if ((key.modifiers & bit) != 0) {
                AddKey(keys, vk, false, true);
            }
        }
        // The keypad's Enter is the main one with the extended flag.
        AddKey(keys, static_cast<WORD>(key.vk), key.keypad, true);
        AddKey(keys, static_cast<WORD>(key.vk), key.keypad, false);
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) {
            if ((key.modifiers & it->first) != 0) {
                AddKey(keys, it->second, false, false);
            }
        }
        Send(keys);
    }

    void ClickAt(POINT p) {
        SetCursorPos(p.x, p.y);
        std::vector<INPUT> buttons(2);
        buttons[0].type = INPUT_MOUSE;
        buttons[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        buttons[1].type = INPUT_MOUSE;
        buttons[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        Send(buttons);
    }

    void Send(std::vector<INPUT>& inputs) {
        const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        EXPECT_EQ(sent, inputs.size()) << "the platform took only part of the input";
        Pump();
    }

    // Handles what the input has caused, as the loop that runs now would: a box's own dialog
    // manager for the box's messages, the window system's for the rest.
    void Pump() {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            HWND box = OpenBox();
            if (box != nullptr && IsDialogMessageW(box, &msg)) {
                continue;
            }
            Win32WindowSystem::HandleMessage(msg);
        }
    }

    bool WaitUntil(const std::function<bool()>& done, DWORD ms) {
        const ULONGLONG end = GetTickCount64() + ms;
        for (;;) {
            Pump();
            if (done()) {
                return true;
            }
            if (GetTickCount64() >= end) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    bool WaitUntilActive(HWND wnd, DWORD ms) {
        return WaitUntil([wnd] { return GetActiveWindow() == wnd && GetForegroundWindow() == wnd; },
                         ms);
    }

    WindowSystem& m_ws;
};

class Win32Scenario : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Win32Scenario, Plays) {
    const ScenarioList& list = MainWindowScenarios();
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    Win32WindowSystem ws;
    AfxSetResourceTable(&PelnaroResources());
    ASSERT_EQ(AfxGetApp(), &theApp);
    theApp.m_pszAppName.clear();
    theApp.SetNamesFromPath(Win32WindowSystem::ExecutablePath());
    theApp.m_dwPromptContext = 0;
    Win32Host host(ws);
    const Scenario& scenario = list.scenarios[GetParam()];
    ScenarioPlayer player(ws, host, scenario);

    // The last resort: what is still open is ended, and the scenario fails.
    static ScenarioPlayer* running = nullptr;
    static Win32Host* hostRunning = nullptr;
    running = &player;
    hostRunning = &host;
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 30000, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        ADD_FAILURE() << "the scenario was still running after 30 s";
        running->Abort();
        if (HWND box = hostRunning->OpenBox()) {
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        for (const HWND dialog : running->Loops()) {
            AfxGetWindowSystem().EndModalLoop(dialog, IDCANCEL);
        }
    });
    theApp.m_bToolboxAtStart = scenario.toolbox;
    player.Run([] { theApp.InitInstance(); });
    theApp.m_bToolboxAtStart = false;
    KillTimer(nullptr, watchdog);
    Later::Clear();
    running = nullptr;
    hostRunning = nullptr;
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, Win32Scenario,
                         ::testing::Range<std::size_t>(0, MainWindowScenarios().scenarios.size()),
                         ScenarioName());

}  // namespace
