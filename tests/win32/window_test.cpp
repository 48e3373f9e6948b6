// Pelnaro's main window on the real Win32 window system (under Wine in the test run), driven the
// way a user would: keys and clicks are posted to the real controls and go through the modal
// loop's IsDialogMessageW; message boxes are real MessageBoxW boxes, found from a timer and
// answered by clicking their button.
//
// A test is a script: steps run one after the other from a thread timer, which fires in every
// loop (the window's, a box's). A step returns false while what it waits for has not happened
// yet. Actions are posted, never sent, so that a step never stays inside a box it opened.

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Pelnaro.h"
#include "dialogs/PelnaroDlg.h"
#include "framework/resources.h"
#include "framework/win32/win32windowsystem.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

namespace {

// The about box's system command as WM_SYSCOMMAND carries it.
constexpr UINT kIdmAboutBox = static_cast<UINT>(IDM_ABOUTBOX);
// The help contexts F1 asks for: a dialog's and a message box's.
constexpr DWORD kHelpMain = HID_BASE_RESOURCE + IDD_PELNARO_DIALOG;
constexpr DWORD kHelpAbout = HID_BASE_RESOURCE + IDD_ABOUTBOX;
constexpr DWORD kHelpParseReal = HID_BASE_PROMPT + AFX_IDP_PARSE_REAL;

// The program as start-up runs it, on the Win32 window system.
class App {
public:
    struct HelpRequest {
        std::string file;
        DWORD_PTR context = 0;
    };

    // Makes the Win32 window system the framework's, registers Pelnaro's resources and names the
    // application after `exePath` (UTF-8, '/' between folders).
    static void Start(const std::string& exePath) {
        s_ws = std::make_unique<Win32WindowSystem>();
        AfxSetResourceTable(&PelnaroResources());
        theApp.SetNamesFromPath(exePath);
        // The about box's entry, as start-up adds it.
        theApp.m_systemMenuItems = {{kIdmAboutBox, static_cast<UINT>(IDS_ABOUTBOX)}};
    }
    static void Stop() { s_ws.reset(); }

    // Runs Pelnaro's main window as the main window of the application object; DoModal's code.
    static int RunMainWindow() {
        CPelnaroDlg dlg;
        theApp.m_pMainWnd = &dlg;
        const auto result = dlg.DoModal();
        theApp.m_pMainWnd = nullptr;
        return static_cast<int>(result);
    }

    // When on, help requests are recorded instead of reaching the help viewer.
    static void RecordHelp(bool on) {
        if (!on) {
            s_ws->helpHook = nullptr;
            return;
        }
        s_ws->helpHook = [](HWND, const std::string& file, UINT, DWORD_PTR data) {
            s_help.push_back({file, data});
            return true;
        };
    }
    static std::vector<HelpRequest> TakeHelpRequests() { return std::exchange(s_help, {}); }

    // The main window's tab stops in template order, by control number.
    static std::vector<int> MainTabStops() {
        std::vector<int> ids;
        for (const DIALOGITEMTEMPLATE& item : AfxFindDialogTemplate(IDD_PELNARO_DIALOG)->items) {
            if ((item.style & WS_TABSTOP) != 0) {
                ids.push_back(item.id);
            }
        }
        return ids;
    }

private:
    static inline std::unique_ptr<Win32WindowSystem> s_ws;
    static inline std::vector<HelpRequest> s_help;
};

std::string Utf8(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::wstring Text(HWND wnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND wnd) {
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    return cls;
}

// The dialogs (class #32770) of this thread that are visible now, in z-order.
std::vector<HWND> VisibleDialogs() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM list) -> BOOL {
            if (IsWindowVisible(wnd) && ClassOf(wnd) == L"#32770") {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(wnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindDialog(const std::wstring& caption) {
    for (HWND wnd : VisibleDialogs()) {
        if (Text(wnd) == caption) {
            return wnd;
        }
    }
    return nullptr;
}

// The message boxes open now: dialogs owned by `owner` that hold a static text and one button.
std::vector<HWND> BoxesOwnedBy(HWND owner) {
    std::vector<HWND> boxes;
    for (HWND wnd : VisibleDialogs()) {
        if (GetWindow(wnd, GW_OWNER) == owner && GetDlgItem(wnd, IDOK) != nullptr) {
            boxes.push_back(wnd);
        }
    }
    return boxes;
}

// The text a message box shows: its static text control that is not the icon.
std::wstring BoxText(HWND box) {
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Static" &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
            GetWindowTextLengthW(child) > 0) {
            text = Text(child);
        }
    }
    return text;
}

HICON BoxIcon(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Static" &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        }
    }
    return nullptr;
}

void PostKey(HWND target, WPARAM key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// Types a text into the control that has the focus, character by character, as the keyboard does.
void Type(HWND target, const std::wstring& text) {
    for (wchar_t c : text) {
        PostMessageW(target, WM_CHAR, c, 1);
    }
}

void Click(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

class Script {
public:
    using Step = std::function<bool()>;

    explicit Script(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    // Runs the main window with the script playing; returns its end code.
    int Play() {
        s_current = this;
        m_progress = std::chrono::steady_clock::now();
        const UINT_PTR timer = SetTimer(nullptr, 0, 15, Tick);
        const int result = App::RunMainWindow();
        KillTimer(nullptr, timer);
        s_current = nullptr;
        EXPECT_EQ(m_next, m_steps.size()) << "the window ended before step " << m_next;
        return result;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (s_current != nullptr) {
            s_current->Run();
        }
    }

    void Run() {
        if (m_running) {
            return;
        }
        m_running = true;
        const auto now = std::chrono::steady_clock::now();
        while (m_next < m_steps.size() && m_steps[m_next]()) {
            ++m_next;
            m_progress = now;
        }
        // A broken build must not hang the run: when nothing has moved for far too long (a step
        // still waiting, or the window still open after the last step), every open box and
        // dialog is cancelled and the test fails.
        if (!m_gaveUp && now - m_progress > std::chrono::seconds(30)) {
            m_gaveUp = true;
            ADD_FAILURE() << "stuck at step " << m_next << " of " << m_steps.size();
            m_next = m_steps.size();
            for (HWND wnd : VisibleDialogs()) {
                PostMessageW(wnd, WM_COMMAND, IDCANCEL, 0);
            }
        }
        m_running = false;
    }

    static inline Script* s_current = nullptr;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_running = false;
    bool m_gaveUp = false;
    std::chrono::steady_clock::time_point m_progress{};
};

// The steps the tests share.
struct Steps {
    HWND main = nullptr;
    HWND box = nullptr;
    std::wstring title;  // the application's title: the boxes' caption

    Script::Step WaitForMain() {
        return [this] {
            main = FindDialog(L"Pelnaro");
            return main != nullptr && GetFocus() != nullptr;
        };
    }
    Script::Step Do(std::function<void()> action) {
        return [action = std::move(action)] {
            action();
            return true;
        };
    }
    Script::Step Check(std::function<void()> check) { return Do(std::move(check)); }
    // Waits until the main window owns exactly one box, then checks it is the one expected.
    Script::Step WaitForBox(std::wstring text) {
        return [this, text = std::move(text)] {
            const std::vector<HWND> boxes = BoxesOwnedBy(main);
            if (boxes.empty()) {
                return false;
            }
            EXPECT_EQ(boxes.size(), 1u);
            box = boxes.front();
            EXPECT_EQ(Utf8(BoxText(box)), Utf8(text));
            EXPECT_EQ(Utf8(Text(box)), Utf8(title));
            EXPECT_EQ(BoxIcon(box), LoadIconW(nullptr, IDI_EXCLAMATION))
                << "not the exclamation icon";
            EXPECT_FALSE(IsWindowEnabled(main)) << "the owner stays enabled under the box";
            return true;
        };
    }
    Script::Step AnswerBox() {
        return Do([this] { Click(GetDlgItem(box, IDOK)); });
    }
    Script::Step WaitBoxGone() {
        return [this] { return !IsWindow(box) || !IsWindowVisible(box); };
    }
    // The key goes to the control with the focus, or to the main window when the focus is in
    // none of the program's windows.
    Script::Step PressOnFocus(WPARAM key) {
        return Do([this, key] {
            HWND focus = GetFocus();
            PostKey(focus != nullptr ? focus : main, key);
        });
    }
    Script::Step ClickControl(int id) {
        return Do([this, id] { Click(GetDlgItem(main, id)); });
    }
    Script::Step TypeInto(int id, std::wstring text) {
        return Do([this, id, text = std::move(text)] {
            HWND edit = GetDlgItem(main, id);
            SetFocus(edit);
            SendMessageW(edit, EM_SETSEL, 0, -1);
            Type(edit, text);
        });
    }
    // Waits until a control's text is the one given.
    Script::Step WaitText(int id, std::wstring text) {
        return [this, id, text = std::move(text)] { return Text(GetDlgItem(main, id)) == text; };
    }
};

class Win32WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring exe = path;
        for (wchar_t& c : exe) {
            if (c == L'\\') {
                c = L'/';
            }
        }
        s_exePath = Utf8(exe);
        App::Start(s_exePath);
    }
    static void TearDownTestSuite() { App::Stop(); }

    void SetUp() override {
        App::RecordHelp(true);
        const std::size_t slash = s_exePath.rfind('/') + 1;
        const std::string name = s_exePath.substr(slash, s_exePath.rfind('.') - slash);
        s.title = std::wstring(name.begin(), name.end());
    }

    static inline std::string s_exePath;
    Steps s;
};

TEST_F(Win32WindowTest, ConvertsThroughTheRealControls) {
    Script script({
        s.WaitForMain(),
        // It opens centred in the work area, with the focus on 退出.
        s.Check([&] {
            RECT work{};
            RECT frame{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            GetWindowRect(s.main, &frame);
            EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 2);
            EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 2);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
        }),
        s.TypeInto(IDC_EDIT_MW1, L"100"),
        s.ClickControl(IDC_CALC_DB1),
        s.WaitText(IDC_EDIT_DB1, L"20"),
        s.Check([&] { EXPECT_EQ(Text(GetDlgItem(s.main, IDC_EDIT_MW1)), L"100"); }),
        s.ClickControl(IDOK),
    });
    EXPECT_EQ(script.Play(), IDOK);
}

// Whatever a user types or pastes: one box, then the focus back in that field with its whole
// text selected, and the text kept as it was.
TEST_F(Win32WindowTest, AnUnreadableFieldIsShownOnceAndSelectedWhole) {
    const std::vector<std::pair<const char*, std::wstring>> cases = {
        {"letters", L"abc"},
        {"Chinese", L"五十欧姆"},
        {"control characters", std::wstring(L"\x0001\x0007\x001B") + L"x"},
        {"200000 characters", std::wstring(200000, L'x')},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Script script({
            s.WaitForMain(),
            s.Do([&] { SetWindowTextW(GetDlgItem(s.main, IDC_EDIT_DB1), text.c_str()); }),
            s.ClickControl(IDOK),
            s.WaitForBox(L"请键入一个数。"),
            s.AnswerBox(),
            s.WaitBoxGone(),
            [&] {
                return IsWindowEnabled(s.main) && GetFocus() == GetDlgItem(s.main, IDC_EDIT_DB1);
            },
            s.Check([&] {
                HWND edit = GetDlgItem(s.main, IDC_EDIT_DB1);
                DWORD start = 0;
                DWORD end = 0;
                SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                             reinterpret_cast<LPARAM>(&end));
                EXPECT_EQ(start, 0u);
                EXPECT_EQ(end, text.size());
                EXPECT_TRUE(Text(edit) == text) << "the field's text changed";
                EXPECT_TRUE(BoxesOwnedBy(s.main).empty()) << "a second box";
            }),
            s.PressOnFocus(VK_ESCAPE),
        });
        EXPECT_EQ(script.Play(), IDCANCEL);
    }
}

TEST_F(Win32WindowTest, EveryWayOut) {
    struct Way {
        const char* name;
        std::function<std::vector<Script::Step>(Steps&)> steps;
        int code;
    };
    const std::vector<Way> ways = {
        {"Enter at once (the focus starts on 退出)",
         [](Steps& st) { return std::vector{st.PressOnFocus(VK_RETURN)}; }, IDOK},
        {"Enter in a field presses 退出",
         [](Steps& st) {
             return std::vector{st.TypeInto(IDC_EDIT_MW1, L"5"), st.PressOnFocus(VK_RETURN)};
         },
         IDOK},
        {"Space on 退出", [](Steps& st) { return std::vector{st.PressOnFocus(VK_SPACE)}; }, IDOK},
        {"a click on 退出", [](Steps& st) { return std::vector{st.ClickControl(IDOK)}; }, IDOK},
        {"Escape", [](Steps& st) { return std::vector{st.PressOnFocus(VK_ESCAPE)}; }, IDCANCEL},
        {"Escape with an unreadable field",
         [](Steps& st) {
             return std::vector{st.TypeInto(IDC_EDIT_DB1, L"?"), st.PressOnFocus(VK_ESCAPE)};
         },
         IDCANCEL},
        {"the close box",
         [](Steps& st) {
             return std::vector{
                 st.Do([&st] { PostMessageW(st.main, WM_SYSCOMMAND, SC_CLOSE, 0); })};
         },
         IDCANCEL},
        {"Alt+F4",
         [](Steps& st) {
             return std::vector{st.Do([&st] { PostMessageW(st.main, WM_CLOSE, 0, 0); })};
         },
         IDCANCEL},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::vector<Script::Step> steps{s.WaitForMain()};
        for (Script::Step& step : way.steps(s)) {
            steps.push_back(std::move(step));
        }
        Script script(std::move(steps));
        EXPECT_EQ(script.Play(), way.code);
    }
}

TEST_F(Win32WindowTest, TabGoesThroughTheDatePickerAndBackToExit) {
    const std::vector<int> stops = App::MainTabStops();
    ASSERT_EQ(stops.front(), IDOK);
    std::vector<int> seen;
    std::vector<int> seenBack;
    std::vector<Script::Step> steps{s.WaitForMain()};
    steps.push_back(s.Check([&] { seen.push_back(GetDlgCtrlID(GetFocus())); }));
    for (std::size_t i = 0; i < stops.size(); ++i) {
        steps.push_back(s.PressOnFocus(VK_TAB));
        steps.push_back([&, i] {
            HWND focus = GetFocus();
            // A part of the date picker stands for the picker.
            while (focus != nullptr && GetParent(focus) != s.main) {
                focus = GetParent(focus);
            }
            const int expected = stops[(i + 1) % stops.size()];
            if (GetDlgCtrlID(focus) != expected && seen.size() == i + 1) {
                return false;  // the key is still on its way
            }
            seen.push_back(GetDlgCtrlID(focus));
            return true;
        });
    }
    // Shift+Tab from 退出 goes back to the last tab stop.
    steps.push_back(s.Do([] {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        PostKey(GetFocus(), VK_TAB);
    }));
    steps.push_back([&] {
        if (GetDlgCtrlID(GetFocus()) == IDOK) {
            return false;
        }
        seenBack.push_back(GetDlgCtrlID(GetFocus()));
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        return true;
    });
    steps.push_back(s.PressOnFocus(VK_ESCAPE));
    Script script(std::move(steps));
    EXPECT_EQ(script.Play(), IDCANCEL);

    std::vector<int> expected(stops);
    expected.push_back(IDOK);
    EXPECT_EQ(seen, expected);
    EXPECT_NE(std::find(stops.begin(), stops.end(), IDC_DATE), stops.end());
    EXPECT_EQ(seenBack, std::vector<int>{stops.back()});
}

TEST_F(Win32WindowTest, TheClockTicksAndNothingElseChanges) {
    std::wstring first;
    std::wstring fieldBefore;
    Script script({
        s.WaitForMain(),
        [&] {
            first = Text(GetDlgItem(s.main, IDC_TIME));
            fieldBefore = Text(GetDlgItem(s.main, IDC_EDIT_DB1));
            return !first.empty();
        },
        [&] { return Text(GetDlgItem(s.main, IDC_TIME)) != first; },
        s.Check([&] {
            const std::wstring now = Text(GetDlgItem(s.main, IDC_TIME));
            // H:M:S, no leading zeros
            int h = -1;
            int m = -1;
            int sec = -1;
            ASSERT_EQ(std::swscanf(now.c_str(), L"%d:%d:%d", &h, &m, &sec), 3) << Utf8(now);
            EXPECT_TRUE(h >= 0 && h < 24 && m >= 0 && m < 60 && sec >= 0 && sec < 60) << Utf8(now);
            EXPECT_EQ(Text(GetDlgItem(s.main, IDC_EDIT_DB1)), fieldBefore);
        }),
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
}

TEST_F(Win32WindowTest, TheAboutBoxComesFromTheSystemMenu) {
    HWND about = nullptr;
    std::wstring clockAtOpen;
    Script script({
        s.WaitForMain(),
        s.Check([&] {
            HMENU menu = GetSystemMenu(s.main, FALSE);
            ASSERT_NE(menu, nullptr);
            wchar_t text[64] = {};
            ASSERT_GT(GetMenuStringW(menu, kIdmAboutBox, text, 64, MF_BYCOMMAND), 0);
            EXPECT_EQ(Utf8(text), "关于 Pelnaro(&A)...");
        }),
        // What choosing the entry does: the window gets the entry's system command.
        s.Do([&] { PostMessageW(s.main, WM_SYSCOMMAND, kIdmAboutBox, 0); }),
        [&] {
            about = FindDialog(L"关于 Pelnaro");
            return about != nullptr && GetFocus() == GetDlgItem(about, IDOK);
        },
        s.Check([&] {
            EXPECT_EQ(GetWindow(about, GW_OWNER), s.main);
            EXPECT_FALSE(IsWindowEnabled(s.main));
            EXPECT_EQ(Utf8(Text(GetDlgItem(about, IDOK))), "确定");
            bool nameShown = false;
            bool iconShown = false;
            for (HWND c = GetWindow(about, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
                nameShown = nameShown || Utf8(Text(c)) == "Pelnaro 1.0 版";
                iconShown = iconShown || SendMessageW(c, STM_GETICON, 0, 0) != 0;
            }
            EXPECT_TRUE(nameShown);
            EXPECT_TRUE(iconShown);
            // Centred over the main window.
            RECT a{};
            RECT m{};
            GetWindowRect(about, &a);
            GetWindowRect(s.main, &m);
            EXPECT_LE(std::abs((a.left + a.right) - (m.left + m.right)), 2);
            EXPECT_LE(std::abs((a.top + a.bottom) - (m.top + m.bottom)), 2);
            clockAtOpen = Text(GetDlgItem(s.main, IDC_TIME));
        }),
        // The clock goes on behind the box.
        [&] { return Text(GetDlgItem(s.main, IDC_TIME)) != clockAtOpen; },
        s.PressOnFocus(VK_RETURN),
        [&] { return !IsWindow(about) && IsWindowEnabled(s.main); },
        // Only the masked number counts: 0x13 opens it too, 0x20 does not.
        s.Do([&] { PostMessageW(s.main, WM_SYSCOMMAND, 0x13, 0); }),
        [&] { return (about = FindDialog(L"关于 Pelnaro")) != nullptr; },
        s.Do([&] { PostKey(GetFocus(), VK_ESCAPE); }),
        [&] { return !IsWindow(about) && IsWindowEnabled(s.main); },
        s.Do([&] { SendMessageW(s.main, WM_SYSCOMMAND, 0x20, 0); }),
        s.Check([&] { EXPECT_EQ(FindDialog(L"关于 Pelnaro"), nullptr); }),
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
}

TEST_F(Win32WindowTest, F1AsksForTheTopicOfTheWindowThatHasTheFocus) {
    HWND about = nullptr;
    Script script({
        s.WaitForMain(),
        s.PressOnFocus(VK_F1),
        [&] { return s.main != nullptr; },
        s.Do([&] { PostMessageW(s.main, WM_SYSCOMMAND, kIdmAboutBox, 0); }),
        [&] { return (about = FindDialog(L"关于 Pelnaro")) != nullptr && GetFocus() != nullptr; },
        s.PressOnFocus(VK_F1),
        s.PressOnFocus(VK_RETURN),
        [&] { return !IsWindow(about) && IsWindowEnabled(s.main); },
        s.TypeInto(IDC_EDIT_DB1, L"x"),
        s.ClickControl(IDOK),
        s.WaitForBox(L"请键入一个数。"),
        s.Do([&] { PostKey(GetDlgItem(s.box, IDOK), VK_F1); }),
        s.AnswerBox(),
        s.WaitBoxGone(),
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
    const std::vector<App::HelpRequest> asked = App::TakeHelpRequests();
    ASSERT_EQ(asked.size(), 3u);
    const std::string helpFile = s_exePath.substr(0, s_exePath.rfind('.')) + ".HLP";
    EXPECT_EQ(asked[0].file, helpFile);
    EXPECT_EQ(asked[0].context, kHelpMain);
    EXPECT_EQ(asked[1].context, kHelpAbout);
    EXPECT_EQ(asked[2].context, kHelpParseReal);
}

// F1 without the recording: the help viewer opens the help file beside the program at the topic.
TEST_F(Win32WindowTest, F1OpensTheHelpDocumentAtTheTopic) {
    App::RecordHelp(false);
    HWND viewer = nullptr;
    Script script({
        s.WaitForMain(),
        s.PressOnFocus(VK_F1),
        [&] {
            return (viewer = FindWindowW(L"PelnaroHelpViewer", nullptr)) != nullptr &&
                   IsWindowVisible(viewer);
        },
        s.Check([&] {
            EXPECT_EQ(Utf8(Text(viewer)), "Pelnaro 帮助");
            HWND text = GetWindow(viewer, GW_CHILD);
            const auto first = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
            const auto start = SendMessageW(text, EM_LINEINDEX, static_cast<WPARAM>(first), 0);
            const std::wstring all = Text(text);
            ASSERT_GE(start, 0);
            EXPECT_EQ(Utf8(all.substr(static_cast<std::size_t>(start), 8)), "主窗口与操作方法");
            PostMessageW(viewer, WM_CLOSE, 0, 0);
        }),
        [&] { return !IsWindow(viewer); },
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
}

TEST_F(Win32WindowTest, HelpThatCannotBeOpenedSaysSo) {
    App::RecordHelp(false);
    App::Stop();
    App::Start("Z:/nonexistent folder/Pelnaro.exe");
    Script script({
        s.WaitForMain(),
        s.PressOnFocus(VK_F1),
        s.WaitForBox(L"启动帮助失败。"),
        s.AnswerBox(),
        s.WaitBoxGone(),
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
    App::Stop();
    App::Start(s_exePath);
}

}  // namespace
