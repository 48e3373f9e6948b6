// What only the Win32 window system has, on Pelnaro's main window (under Wine in the test run):
// the real system menu and its entry's command, the platform's timer, the help viewer, the edit
// control with what a user may paste into it, and where the windows open. What every window
// system shares is the scenario list's (scenario_test.cpp). Keys and clicks are posted to the real
// controls and go through the modal loop; message boxes are real MessageBoxW boxes, found from a
// timer and answered by clicking their button.
//
// A test is a script: steps run one after the other from a thread timer, which fires in every
// loop (the window's, a box's). A step returns false while what it waits for has not happened
// yet. Actions are posted, never sent, so that a step never stays inside a box it opened.

#include <gtest/gtest.h>

#include <richedit.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Pelnaro.h"
#include "dialogs/PelnaroDlg.h"
#include "framework/dialogtemplate.h"
#include "framework/help/document.h"
#include "framework/help/helpfile.h"
#include "framework/help/rtfwriter.h"
#include "framework/resources.h"
#include "framework/win32/win32windowsystem.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"
#include "tests/scenarios/symbols.h"
#include "tests/win32/run_self.h"

namespace {

// Set for a run of this program on a desktop of its own: the size of screen it must see.
constexpr wchar_t kScreenVariable[] = L"PELNARO_TEST_SCREEN";

// The about box's system command as WM_SYSCOMMAND carries it.
constexpr UINT kIdmAboutBox = static_cast<UINT>(IDM_ABOUTBOX);
constexpr UINT kIdmToolbox = static_cast<UINT>(IDM_TOOLBOX);

// A text of the scenarios' symbol table, as the platform's UTF-16.
std::wstring Symbol(std::string_view name) {
    const ScenarioSymbol* symbol = FindScenarioSymbol(name);
    EXPECT_NE(symbol, nullptr) << name;
    const std::string text = symbol != nullptr ? symbol->text : std::string();
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

std::wstring Wide(std::string_view utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

// The caption of a dialog of the resources, and the text of its first item of that kind.
std::wstring CaptionOf(UINT dialog) {
    return Wide(AfxFindDialogTemplate(dialog)->caption);
}
std::string ItemText(UINT dialog, ControlKind kind) {
    for (const DIALOGITEMTEMPLATE& item : AfxFindDialogTemplate(dialog)->items) {
        if (AfxControlStyle(item).kind == kind) {
            return std::string(item.text);
        }
    }
    return {};
}

// The program as start-up runs it, on the Win32 window system.
class App {
public:
    // Makes the Win32 window system the framework's, registers Pelnaro's resources and names the
    // application after `exePath` (UTF-8, '/' between folders).
    static void Start(const std::string& exePath) {
        s_ws = std::make_unique<Win32WindowSystem>();
        AfxSetResourceTable(&PelnaroResources());
        theApp.SetNamesFromPath(exePath);
        // The about box's entry, as start-up adds it.
        theApp.m_systemMenuItems = {{kIdmAboutBox, static_cast<UINT>(IDS_ABOUTBOX)},
                                    {kIdmToolbox, static_cast<UINT>(IDS_TOOLBOX)}};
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

    // When on, help requests are answered without the help viewer.
    static void KeepHelpClosed(bool on) {
        if (!on) {
            s_ws->helpHook = nullptr;
            return;
        }
        s_ws->helpHook = [](HWND, const std::string&, UINT, DWORD_PTR) { return true; };
    }

private:
    static inline std::unique_ptr<Win32WindowSystem> s_ws;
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

// A node's text, with that of the inlines inside it.
std::string TextOf(const helpdoc::Node& node) {
    std::string text = node.text;
    for (const helpdoc::Node& child : node.children) {
        text += TextOf(child);
    }
    return text;
}

// The text of the heading that holds the anchor.
std::string HeadingAt(const helpdoc::Document& document, const std::string& anchor) {
    for (const helpdoc::Node& block : document.blocks) {
        if (block.kind != helpdoc::Kind::kHeading) {
            continue;
        }
        std::string text;
        bool here = false;
        for (const helpdoc::Node& part : block.children) {
            here = here || (part.kind == helpdoc::Kind::kAnchor && part.name == anchor);
            text += TextOf(part);
        }
        if (here) {
            return text;
        }
    }
    return {};
}

// The help viewer: the thread's visible window that is no dialog.
HWND HelpViewer() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM out) -> BOOL {
            if (IsWindowVisible(wnd) && ClassOf(wnd) != L"#32770") {
                *reinterpret_cast<HWND*>(out) = wnd;
                return FALSE;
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

// Keys pressed (false) and released (true) on the keyboard, in order, for the window in front.
void TypeKeys(std::initializer_list<std::pair<WORD, bool>> keys) {
    std::vector<INPUT> inputs;
    for (const auto& [vk, up] : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (vk == VK_LEFT ? KEYEVENTF_EXTENDEDKEY : 0);
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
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
            main = FindDialog(CaptionOf(IDD_PELNARO_DIALOG));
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

// A framework window that answers nothing: for the window system's own primitives.
struct SilentSink final : MessageSink {
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }
};

// Handles the messages waiting now, as the modal loop does.
void Settle() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        Win32WindowSystem::HandleMessage(msg);
    }
}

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
        App::KeepHelpClosed(true);
        const std::size_t slash = s_exePath.rfind('/') + 1;
        const std::string name = s_exePath.substr(slash, s_exePath.rfind('.') - slash);
        s.title = std::wstring(name.begin(), name.end());
    }

    static inline std::string s_exePath;
    Steps s;
};

TEST_F(Win32WindowTest, OpensCentredInTheWorkArea) {
    Script script({
        s.WaitForMain(),
        s.Check([&] {
            RECT work{};
            RECT frame{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            GetWindowRect(s.main, &frame);
            EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 2);
            EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 2);
        }),
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
}

// Whatever a user pastes into the edit control: one box, then the focus back in that field with
// its whole text selected, and the text kept as it was. (Letters typed in: the scenario list.)
TEST_F(Win32WindowTest, AnUnreadableFieldIsShownOnceAndSelectedWhole) {
    const std::vector<std::pair<const char*, std::wstring>> cases = {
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
            s.WaitForBox(Symbol("@READ_FAILURE")),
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

// The window system's promises on the real platform (framework/windowsystem.h): a focus asked for
// while a dialog is hidden comes with its showing, a dialog hidden while active hands the
// activation to its owner, and an edit control whose text is set has its caret at the start.
TEST_F(Win32WindowTest, FocusShowingAndTextAsTheInterfaceStates) {
    SilentSink sink;
    WindowSystem& ws = AfxGetWindowSystem();
    HWND main = ws.CreateDialogWindow(*AfxFindDialogTemplate(IDD_PELNARO_DIALOG), nullptr, &sink);
    ASSERT_NE(main, nullptr);
    HWND about = ws.CreateDialogWindow(*AfxFindDialogTemplate(IDD_ABOUTBOX), main, &sink);
    ASSERT_NE(about, nullptr);
    ws.ShowWindow(main, true);
    HWND field = ws.GetDlgItem(main, IDC_EDIT_SPAN);
    ws.SetFocus(field);
    Settle();
    EXPECT_EQ(GetFocus(), field);

    HWND ok = ws.GetDlgItem(about, IDOK);
    ws.SetFocus(ok);
    Settle();
    EXPECT_FALSE(IsWindowVisible(about)) << "shown by SetFocus";
    EXPECT_EQ(GetActiveWindow(), main) << "activated by SetFocus while hidden";
    EXPECT_EQ(GetFocus(), field);
    ws.ShowWindow(about, true);
    Settle();
    EXPECT_EQ(GetActiveWindow(), about);
    EXPECT_EQ(GetFocus(), ok);
    ws.ShowWindow(about, false);
    Settle();
    EXPECT_EQ(GetActiveWindow(), main);

    ws.SetFocus(field);
    ws.SetWindowText(field, "123");
    ws.SelectAllText(field);
    ws.SetWindowText(field, "4567");
    DWORD start = 1;
    DWORD end = 1;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    ws.DestroyWindow(main);
    EXPECT_FALSE(IsWindow(about)) << "an owned dialog goes with its owner";
}

// A window cut to a smaller screen (the framework decides when): the platform's own bars in its
// frame, its controls in the coordinates of the whole wherever it is scrolled, a control brought
// into view, and the wheel over a field scrolling the window (an edit control need not hand it on).
TEST_F(Win32WindowTest, AWindowCutToTheScreenScrollsItsControls) {
    SilentSink sink;
    WindowSystem& ws = AfxGetWindowSystem();
    HWND box = ws.CreateDialogWindow(*AfxFindDialogTemplate(IDD_RFTOOLBOX), nullptr, &sink);
    ASSERT_NE(box, nullptr);
    const RECT whole = ws.GetClientRect(box);
    HWND close = ws.GetDlgItem(box, IDCANCEL);
    const RECT placed = ws.GetChildRect(close);
    EXPECT_FALSE(ws.SetClientScroll(box, SIZE{whole.right, whole.bottom})) << "it fits";
    ASSERT_TRUE(ws.SetClientScroll(box, SIZE{whole.right / 2, whole.bottom / 2}));
    const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
    EXPECT_NE(style & WS_VSCROLL, 0);
    EXPECT_NE(style & WS_HSCROLL, 0);
    const RECT view = ws.GetClientRect(box);
    EXPECT_LE(view.right, whole.right / 2);
    EXPECT_LE(view.bottom, whole.bottom / 2);
    ws.ShowWindow(box, true);
    Settle();

    // The button at the bottom right, brought into view: it stands in the client area, and in
    // the same place in the whole.
    ws.ScrollIntoView(box, placed);
    const RECT moved = ws.GetChildRect(close);
    EXPECT_TRUE(EqualRect(&moved, &placed));
    RECT shown{};
    GetWindowRect(close, &shown);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&shown), 2);
    RECT inside{};
    IntersectRect(&inside, &shown, &view);
    EXPECT_TRUE(EqualRect(&inside, &shown)) << "the button out of the view";
    const int down = GetScrollPos(box, SB_VERT);
    EXPECT_GT(down, 0);

    // The wheel turned up over a field with the focus scrolls the window back up.
    HWND field = ws.GetDlgItem(box, IDC_LEVEL_VALUE);
    ws.SetFocus(field);
    PostMessageW(field, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    Settle();
    EXPECT_LT(GetScrollPos(box, SB_VERT), down);
    ws.DestroyWindow(box);
}

// WM_CLOSE from outside the window (the taskbar's close, another program) ends it as the close
// box does. (The keys and the close box: the scenario list.)
TEST_F(Win32WindowTest, CloseFromOutsideIsCancel) {
    Script script({
        s.WaitForMain(),
        s.Do([&] { PostMessageW(s.main, WM_CLOSE, 0, 0); }),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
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
            EXPECT_EQ(Utf8(text), AfxLoadString(IDS_ABOUTBOX));
        }),
        // What choosing the entry does: the window gets the entry's system command.
        s.Do([&] { PostMessageW(s.main, WM_SYSCOMMAND, kIdmAboutBox, 0); }),
        [&] {
            about = FindDialog(CaptionOf(IDD_ABOUTBOX));
            return about != nullptr && GetFocus() == GetDlgItem(about, IDOK);
        },
        s.Check([&] {
            EXPECT_EQ(GetWindow(about, GW_OWNER), s.main);
            EXPECT_FALSE(IsWindowEnabled(s.main));
            EXPECT_EQ(Utf8(Text(GetDlgItem(about, IDOK))),
                      ItemText(IDD_ABOUTBOX, ControlKind::DefaultPushButton));
            bool nameShown = false;
            bool iconShown = false;
            for (HWND c = GetWindow(about, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
                nameShown =
                    nameShown || Utf8(Text(c)) == ItemText(IDD_ABOUTBOX, ControlKind::StaticText);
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
        [&] { return (about = FindDialog(CaptionOf(IDD_ABOUTBOX))) != nullptr; },
        s.Do([&] { PostKey(GetFocus(), VK_ESCAPE); }),
        [&] { return !IsWindow(about) && IsWindowEnabled(s.main); },
        s.Do([&] { SendMessageW(s.main, WM_SYSCOMMAND, 0x20, 0); }),
        s.Check([&] { EXPECT_EQ(FindDialog(CaptionOf(IDD_ABOUTBOX)), nullptr); }),
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
}

std::vector<HWND>& LiveRegionChanges() {
    static std::vector<HWND> changed;
    return changed;
}

void CALLBACK OnLiveRegionChange(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                                 DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) {
        LiveRegionChanges().push_back(hwnd);
    }
}

// A refusal in a status line is told to a screen reader as it comes, wherever the focus is; the
// same text again is no news.
TEST_F(Win32WindowTest, TheToolboxsStatusLinesTellAScreenReaderOfEachNewText) {
    HWND toolbox = nullptr;
    const auto inToolbox = [&](int id) { return GetDlgItem(toolbox, id); };
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        OnLiveRegionChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    LiveRegionChanges().clear();
    const auto toldOf = [](HWND control) {
        return std::count(LiveRegionChanges().begin(), LiveRegionChanges().end(), control);
    };
    Script script({
        s.WaitForMain(),
        s.Do([&] { PostMessageW(s.main, WM_SYSCOMMAND, kIdmToolbox, 0); }),
        [&] {
            toolbox = FindDialog(CaptionOf(IDD_RFTOOLBOX));
            return toolbox != nullptr && GetFocus() == inToolbox(IDC_LEVEL_VALUE);
        },
        s.Do([&] { Type(GetFocus(), L"x"); }),
        [&] { return toldOf(inToolbox(IDC_LEVEL_STATUS)) == 1; },
        s.Do([&] { Type(GetFocus(), L"y"); }),
        [&] { return Text(GetFocus()) == L"xy"; },
        s.Do([&] { Type(GetFocus(), L"\b\b0"); }),
        [&] { return Text(inToolbox(IDC_LEVEL_STATUS)).empty(); },
        s.Check([&] {
            EXPECT_EQ(toldOf(inToolbox(IDC_LEVEL_STATUS)), 2) << "once for the refusal, once "
                                                                 "for its going";
            EXPECT_EQ(toldOf(inToolbox(IDC_LEVEL_RESULT)), 0) << "a result is no status line";
        }),
        s.Do([&] { PostKey(GetFocus(), VK_ESCAPE); }),
        [&] { return !IsWindow(toolbox); },
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
    UnhookWinEvent(hook);
}

// The toolbox's entry of the real system menu opens it beside the main window; while the main
// window shows a box, the toolbox is not disabled and its keys still go to the framework first
// (Tab moves on by the framework's tab order, Escape closes the toolbox and not the box).
TEST_F(Win32WindowTest, TheToolboxFromTheSystemMenuTakesKeysWhileTheMainWindowShowsABox) {
    HWND toolbox = nullptr;
    const auto inToolbox = [&](int id) { return GetDlgItem(toolbox, id); };
    Script script({
        s.WaitForMain(),
        s.Check([&] {
            wchar_t text[64] = {};
            ASSERT_GT(
                GetMenuStringW(GetSystemMenu(s.main, FALSE), kIdmToolbox, text, 64, MF_BYCOMMAND),
                0);
            EXPECT_EQ(Utf8(text), AfxLoadString(IDS_TOOLBOX));
        }),
        s.Do([&] { PostMessageW(s.main, WM_SYSCOMMAND, kIdmToolbox, 0); }),
        [&] {
            toolbox = FindDialog(CaptionOf(IDD_RFTOOLBOX));
            return toolbox != nullptr && GetFocus() == inToolbox(IDC_LEVEL_VALUE);
        },
        s.Check([&] {
            EXPECT_EQ(GetWindow(toolbox, GW_OWNER), s.main);
            EXPECT_TRUE(IsWindowEnabled(s.main));
        }),
        // The primitives on the toolbox's real controls: a multi-line text set with "\n" gets the
        // platform's line ends, a drop-down combo's edit its caret at the start, and a selection
        // set is the one read.
        s.Check([&] {
            WindowSystem& ws = AfxGetWindowSystem();
            HWND list = inToolbox(IDC_SUM_LIST);
            ws.SetWindowText(list, "1\n2\r\n3");
            EXPECT_EQ(Utf8(Text(list)), "1\r\n2\r\n3");
            EXPECT_EQ(SendMessageW(list, EM_GETLINECOUNT, 0, 0), 3);
            ws.SetWindowText(list, "");
            HWND ohms = inToolbox(IDC_LEVEL_OHMS);
            ws.SetWindowText(ohms, "75");
            EXPECT_EQ(ws.GetWindowText(ohms, 100), "75");
            EXPECT_EQ(SendMessageW(ohms, CB_GETEDITSEL, 0, 0), 0) << "not at the start";
            ws.SetWindowText(ohms, "50");
            HWND unit = inToolbox(IDC_LEVEL_UNIT);
            const int count = static_cast<int>(SendMessageW(unit, CB_GETCOUNT, 0, 0));
            ASSERT_GT(count, 1);
            const int was = ws.GetComboSelection(unit);
            ws.SetComboSelection(unit, count - 1);
            EXPECT_EQ(ws.GetComboSelection(unit), count - 1);
            EXPECT_EQ(SendMessageW(unit, CB_GETCURSEL, 0, 0), count - 1);
            ws.SetComboSelection(unit, was);
            EXPECT_EQ(ws.AddComboItem(list, "x"), CB_ERR) << "an edit is no combo box";
        }),
        s.Do([&] { SetWindowTextW(GetDlgItem(s.main, IDC_EDIT_DB1), L"x"); }),
        s.ClickControl(IDOK),
        s.WaitForBox(Symbol("@READ_FAILURE")),
        s.Check([&] { EXPECT_TRUE(IsWindowEnabled(toolbox)) << "the box disabled the toolbox"; }),
        s.Do([&] {
            SetActiveWindow(toolbox);
            SetFocus(inToolbox(IDC_LEVEL_VALUE));
            Type(inToolbox(IDC_LEVEL_VALUE), L"0");
        }),
        // dBµV of 0 dBm across 50 ohms.
        [&] { return Text(inToolbox(IDC_LEVEL_RESULT + 6)) == L"106.99"; },
        // An impedance that an item begins with: the platform's list drops at that item and puts
        // it into the field unannounced, and the results follow the field once the list closes.
        s.Do([&] {
            SetFocus(inToolbox(IDC_LEVEL_OHMS));  // the field's text all selected
            Type(GetFocus(), L"7");
        }),
        [&] { return Text(inToolbox(IDC_LEVEL_RESULT + 6)) == L"98.451"; },
        s.Do([&] { PostKey(GetFocus(), VK_F4); }),
        [&] { return SendMessageW(inToolbox(IDC_LEVEL_OHMS), CB_GETDROPPEDSTATE, 0, 0) != 0; },
        s.Check([&] { EXPECT_EQ(Text(inToolbox(IDC_LEVEL_OHMS)), L"75"); }),
        s.Do([&] { PostKey(GetFocus(), VK_RETURN); }),
        [&] { return SendMessageW(inToolbox(IDC_LEVEL_OHMS), CB_GETDROPPEDSTATE, 0, 0) == 0; },
        [&] { return Text(inToolbox(IDC_LEVEL_RESULT + 6)) == L"108.751"; },
        s.Do([&] {
            SetFocus(inToolbox(IDC_LEVEL_OHMS));
            Type(GetFocus(), L"50");
            SetFocus(inToolbox(IDC_LEVEL_VALUE));
        }),
        [&] { return Text(inToolbox(IDC_LEVEL_RESULT + 6)) == L"106.99"; },
        s.Do([&] { PostKey(inToolbox(IDC_LEVEL_VALUE), VK_TAB); }),
        [&] { return GetFocus() == inToolbox(IDC_LEVEL_UNIT); },
        // Escape in a dropped list closes the list, not the toolbox.
        s.Do([&] { PostKey(inToolbox(IDC_LEVEL_UNIT), VK_F4); }),
        [&] { return SendMessageW(inToolbox(IDC_LEVEL_UNIT), CB_GETDROPPEDSTATE, 0, 0) != 0; },
        s.Do([&] { PostKey(inToolbox(IDC_LEVEL_UNIT), VK_ESCAPE); }),
        [&] { return SendMessageW(inToolbox(IDC_LEVEL_UNIT), CB_GETDROPPEDSTATE, 0, 0) == 0; },
        s.Check([&] { EXPECT_TRUE(IsWindowVisible(toolbox)) << "the toolbox closed"; }),
        s.Do([&] { PostKey(inToolbox(IDC_LEVEL_UNIT), VK_ESCAPE); }),
        [&] { return !IsWindow(toolbox); },
        s.Check([&] { EXPECT_EQ(BoxesOwnedBy(s.main).size(), 1u) << "the box went too"; }),
        // The activation goes to the box, which takes the keys, not to the window it disables.
        [&] {
            const std::vector<HWND> boxes = BoxesOwnedBy(s.main);
            return boxes.size() == 1 && GetActiveWindow() == boxes[0];
        },
        s.AnswerBox(),
        s.WaitBoxGone(),
        [&] { return IsWindowEnabled(s.main) && GetFocus() != nullptr; },
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
}

// --- The help viewer
// ------------------------------------------------------------------------------ What the viewer
// shows is read from its rich-edit control by the control's own character positions, against the
// rich text the help library writes for the same document.

struct ExpectedHelp {
    helpdoc::Document document;
    helpdoc::RtfDocument rtf;
};

ExpectedHelp HelpAt(const std::string& helpFile) {
    ExpectedHelp help;
    help.document = helpdoc::LoadHelpDocument(helpFile, helpdoc::Platform::kWin32).document;
    help.rtf = helpdoc::WriteRtf(help.document);
    return help;
}

HWND RichEditOf(HWND viewer) {
    return GetWindow(viewer, GW_CHILD);
}

LONG TextLength(HWND text) {
    GETTEXTLENGTHEX query{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(
        SendMessageW(text, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0));
}

std::wstring TextRange(HWND text, LONG begin, LONG end) {
    std::wstring out(static_cast<std::size_t>(end - begin) + 1, L'\0');
    TEXTRANGEW range{{begin, end}, out.data()};
    out.resize(static_cast<std::size_t>(
        SendMessageW(text, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
    return out;
}

// The first character on the top line of the view.
LONG TopOfView(HWND text) {
    const LRESULT line = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
    return static_cast<LONG>(SendMessageW(text, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
}

CHARFORMAT2W CharFormatAt(HWND text, LONG at) {
    CHARRANGE range{at, at + 1};
    SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(text, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

bool Has(const CHARFORMAT2W& format, DWORD mask, DWORD effect) {
    return (format.dwMask & mask) != 0 && (format.dwEffects & effect) != 0;
}

// Where `what` stands in the control at or after `from`, or -1.
LONG Find(HWND text, LONG from, const std::wstring& what) {
    const std::wstring all = TextRange(text, 0, TextLength(text));
    const std::size_t at = all.find(what, static_cast<std::size_t>(from));
    return at == std::wstring::npos ? -1 : static_cast<LONG>(at);
}

// A click on the character at `at`, scrolled into view first, as the mouse gives it.
void ClickCharacter(HWND text, LONG at) {
    CHARRANGE range{at, at};
    SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageW(text, EM_SCROLLCARET, 0, 0);
    POINTL corner{};
    SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&corner), at);
    const LPARAM point = MAKELPARAM(corner.x + 3, corner.y + 5);
    PostMessageW(text, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(text, WM_LBUTTONUP, 0, point);
}

// The link of the expected text that leads to `target` and starts at or after `from`.
const helpdoc::RtfLink* LinkTo(const helpdoc::RtfDocument& rtf, const std::string& target,
                               std::size_t from) {
    for (const helpdoc::RtfLink& link : rtf.links) {
        if (link.target == target && link.begin >= from) {
            return &link;
        }
    }
    return nullptr;
}

// A table as the control keeps it: `cells`, in order from `from`, each a paragraph of a table
// (PFE_TABLE) and each ended by a cell's end (one character of the control's own: TAB in Wine's
// riched20, U+0007 in RichEdit 4.1 and later) rather than by a paragraph's.
bool EndsACell(HWND text, LONG at) {
    const std::wstring after = TextRange(text, at, at + 1);
    return after == L"\t" || after == L"\x0007";
}

void ExpectTableWithCells(HWND text, LONG from, const std::vector<std::wstring>& cells) {
    LONG at = from;
    for (const std::wstring& cell : cells) {
        SCOPED_TRACE(Utf8(cell));
        LONG found = Find(text, at, cell);
        while (found >= 0 && !EndsACell(text, found + static_cast<LONG>(cell.size()))) {
            found = Find(text, found + 1, cell);
        }
        ASSERT_GE(found, 0) << "no such cell";
        CHARRANGE range{found, found};
        SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        PARAFORMAT2 para{};
        para.cbSize = sizeof para;
        SendMessageW(text, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&para));
        EXPECT_TRUE((para.dwMask & PFM_TABLE) != 0 && (para.wEffects & PFE_TABLE) != 0)
            << "not in a table";
        at = found + static_cast<LONG>(cell.size());
    }
}

std::string HelpFileOf(const std::string& exePath) {
    return exePath.substr(0, exePath.rfind('.')) + ".HLP";
}

// The viewer is open and holds the whole document as the library writes it for Win32.
void ExpectHelpShown(HWND viewer, const ExpectedHelp& help) {
    EXPECT_EQ(Utf8(Text(viewer)), help.document.title);
    HWND text = RichEditOf(viewer);
    const std::wstring cls = ClassOf(text);
    EXPECT_TRUE(_wcsicmp(cls.c_str(), MSFTEDIT_CLASS) == 0 ||
                _wcsicmp(cls.c_str(), RICHEDIT_CLASSW) == 0)
        << Utf8(cls);
    EXPECT_EQ(static_cast<std::size_t>(TextLength(text)), help.rtf.length);
    EXPECT_EQ(GetFocus(), text);
}

// F1 without the recording: the help viewer opens the help file beside the program at the topic,
// and Escape closes it.
TEST_F(Win32WindowTest, F1OpensTheHelpDocumentAtTheTopic) {
    App::KeepHelpClosed(false);
    HWND viewer = nullptr;
    const ExpectedHelp help = HelpAt(HelpFileOf(s_exePath));
    Script script({
        s.WaitForMain(),
        s.PressOnFocus(VK_F1),
        [&] { return (viewer = HelpViewer()) != nullptr; },
        s.Check([&] {
            const std::string anchor = helpdoc::TopicOfContext(
                help.document,
                static_cast<std::uint64_t>(FindScenarioSymbol("@HELP_MAIN_WINDOW")->number));
            const std::string topic = HeadingAt(help.document, anchor);
            ASSERT_FALSE(topic.empty());
            ExpectHelpShown(viewer, help);
            HWND text = RichEditOf(viewer);
            const LONG top = TopOfView(text);
            EXPECT_EQ(static_cast<std::size_t>(top), helpdoc::AnchorOffset(help.rtf, anchor));
            EXPECT_EQ(Utf8(TextRange(text, top, top + static_cast<LONG>(Wide(topic).size()))),
                      topic);
        }),
        s.Do([&] { PostKey(GetFocus(), VK_ESCAPE); }),
        [&] { return !IsWindow(viewer); },
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
}

// Every context the program asks for opens the viewer, open or not, with its topic's heading on
// the top line; a context without a topic shows the top of the document.
TEST_F(Win32WindowTest, EveryHelpContextOpensAtItsHeading) {
    App::KeepHelpClosed(false);
    const ExpectedHelp help = HelpAt(HelpFileOf(s_exePath));
    HWND viewer = nullptr;
    std::vector<Script::Step> steps = {s.WaitForMain()};
    for (const char* symbol :
         {"@HELP_MAIN_WINDOW", "@HELP_ABOUT_BOX", "@HELP_TOOLBOX", "@HELP_READ_FAILURE", ""}) {
        const DWORD context =
            *symbol != '\0' ? static_cast<DWORD>(FindScenarioSymbol(symbol)->number) : 0x2FFFFu;
        const std::string anchor = helpdoc::TopicOfContext(help.document, context);
        steps.push_back(s.Do([context] { theApp.WinHelp(context); }));
        steps.push_back([&] { return (viewer = HelpViewer()) != nullptr; });
        steps.push_back(s.Check([&, symbol, anchor] {
            SCOPED_TRACE(symbol);
            EXPECT_EQ(anchor.empty(), *symbol == '\0');
            HWND text = RichEditOf(viewer);
            const LONG top = TopOfView(text);
            EXPECT_EQ(static_cast<std::size_t>(top), helpdoc::AnchorOffset(help.rtf, anchor));
            const std::string heading =
                anchor.empty() ? help.document.title : HeadingAt(help.document, anchor);
            ASSERT_FALSE(heading.empty());
            EXPECT_EQ(Utf8(TextRange(text, top, top + static_cast<LONG>(Wide(heading).size()))),
                      heading);
        }));
    }
    steps.push_back(s.Do([&] { PostKey(RichEditOf(viewer), VK_ESCAPE); }));
    steps.push_back([&] { return !IsWindow(viewer); });
    steps.push_back(s.PressOnFocus(VK_ESCAPE));
    Script script(std::move(steps));
    EXPECT_EQ(script.Play(), IDCANCEL);
}

// The toolbox's topic and the first group's, reached through the contents: their tables are
// tables of the control, their superscripts superscripts, their links links that lead where
// they say.
TEST_F(Win32WindowTest, TheHelpShowsTablesSuperscriptsAndLinksAsSuch) {
    App::KeepHelpClosed(false);
    const ExpectedHelp help = HelpAt(HelpFileOf(s_exePath));
    const auto offset = [&](const std::string& anchor) {
        return static_cast<LONG>(helpdoc::AnchorOffset(help.rtf, anchor));
    };
    const std::string toolbox = helpdoc::AnchorOfContext(
        static_cast<std::uint64_t>(FindScenarioSymbol("@HELP_TOOLBOX")->number));
    const helpdoc::RtfLink* back =
        LinkTo(help.rtf, "top", helpdoc::AnchorOffset(help.rtf, toolbox));
    const helpdoc::RtfLink* group1 = LinkTo(help.rtf, "group1", 0);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(group1, nullptr);
    HWND viewer = nullptr;
    HWND text = nullptr;
    LONG followedFrom = -1;
    Script script({
        s.WaitForMain(),
        s.Do([&] { theApp.WinHelp(HID_BASE_RESOURCE + IDD_RFTOOLBOX); }),
        [&] { return (viewer = HelpViewer()) != nullptr; },
        s.Check([&] {
            ExpectHelpShown(viewer, help);
            text = RichEditOf(viewer);
            EXPECT_EQ(TopOfView(text), offset(toolbox));
            // The level table: its header cells and a row's first cell.
            ExpectTableWithCells(text, offset(toolbox), {L"单位", L"公式", L"dBm、dBW"});
            // |Γ|² with a superscript 2, found by the text around it.
            const LONG gamma = Find(text, offset(toolbox), L"|Γ|2");
            ASSERT_GE(gamma, 0);
            EXPECT_TRUE(Has(CharFormatAt(text, gamma + 3), CFM_SUPERSCRIPT, CFE_SUPERSCRIPT));
            EXPECT_FALSE(Has(CharFormatAt(text, gamma + 2), CFM_SUPERSCRIPT, CFE_SUPERSCRIPT));
            // 返回目录, a link, and its text no further.
            const auto begin = static_cast<LONG>(back->begin);
            const auto end = static_cast<LONG>(back->end);
            EXPECT_EQ(Utf8(TextRange(text, begin, end)), "返回目录");
            EXPECT_TRUE(Has(CharFormatAt(text, begin), CFM_LINK, CFE_LINK));
            EXPECT_TRUE(Has(CharFormatAt(text, end - 1), CFM_LINK, CFE_LINK));
            EXPECT_FALSE(Has(CharFormatAt(text, end), CFM_LINK, CFE_LINK));
            followedFrom = TopOfView(text);
            ClickCharacter(text, begin + 1);
        }),
        // The contents, at the top.
        [&] { return TopOfView(text) == 0; },
        s.Check([&] {
            const auto begin = static_cast<LONG>(group1->begin);
            EXPECT_EQ(Utf8(TextRange(text, begin, static_cast<LONG>(group1->end))),
                      HeadingAt(help.document, "group1"));
            EXPECT_TRUE(Has(CharFormatAt(text, begin), CFM_LINK, CFE_LINK));
            ClickCharacter(text, begin + 1);
        }),
        [&] { return TopOfView(text) == offset("group1"); },
        s.Check([&] {
            ExpectTableWithCells(text, offset("group1"),
                                 {L"按钮", L"由", L"求", L"公式", L"dB", L"mW", L"dB",
                                  L"dB = 10 × lg(mW)", L"mW", L"dB", L"mW", L"mW = 10dB/10"});
            // 10^(dB/10): the exponent raised, the 10 not.
            const LONG power = Find(text, offset("group1"), L"10dB/10");
            ASSERT_GE(power, 0);
            EXPECT_FALSE(Has(CharFormatAt(text, power + 1), CFM_SUPERSCRIPT, CFE_SUPERSCRIPT));
            for (LONG at = power + 2; at < power + 7; ++at) {
                EXPECT_TRUE(Has(CharFormatAt(text, at), CFM_SUPERSCRIPT, CFE_SUPERSCRIPT)) << at;
            }
            // Back along the links: Alt+Left to the contents, Backspace to where the first was
            // followed, in the toolbox's topic; typed on the keyboard, so that Alt's release
            // after the Left key must leave the next key to the text.
            SetForegroundWindow(viewer);
            TypeKeys({{VK_MENU, false}, {VK_LEFT, false}, {VK_LEFT, true}, {VK_MENU, true}});
        }),
        [&] { return TopOfView(text) == 0; },
        s.Do([&] {
            TypeKeys({{VK_BACK, false}, {VK_BACK, true}});
        }),
        [&] { return TopOfView(text) == followedFrom; },
        // And no further: the help was asked for there.
        s.Do([&] { PostKey(text, VK_BACK); }),
        s.Check([&] { EXPECT_EQ(TopOfView(text), followedFrom); }),
        s.Do([&] { PostKey(text, VK_ESCAPE); }),
        [&] { return !IsWindow(viewer); },
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// On the test display at 96 dots per inch the viewer opens beside the main window, overlapping
// none of it, inside the work area of its monitor; it opens again where it was closed; a change
// of resolution takes the frame the system suggests and scales the text.
TEST_F(Win32WindowTest, TheHelpOpensBesideItsOwnerAndWhereItWasLeft) {
    App::KeepHelpClosed(false);
    HWND viewer = nullptr;
    RECT beside{};
    const RECT moved{40, 30, 40 + 420, 30 + 480};
    Script script({
        s.WaitForMain(),
        s.PressOnFocus(VK_F1),
        [&] { return (viewer = HelpViewer()) != nullptr; },
        s.Check([&] {
            RECT main{};
            GetWindowRect(s.main, &main);
            GetWindowRect(viewer, &beside);
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoW(MonitorFromWindow(s.main, MONITOR_DEFAULTTONEAREST), &monitor);
            const std::wstring screen =
                std::to_wstring(monitor.rcMonitor.right - monitor.rcMonitor.left) + L"x" +
                std::to_wstring(monitor.rcMonitor.bottom - monitor.rcMonitor.top);
            SCOPED_TRACE("screen " + Utf8(screen));
            if (wchar_t asked[32] = {}; GetEnvironmentVariableW(kScreenVariable, asked, 32) > 0) {
                EXPECT_EQ(Utf8(screen), Utf8(asked)) << "not the desktop asked for";
            }
            EXPECT_EQ(GetDpiForWindow(s.main), 96u);
            EXPECT_FALSE(Overlap(main, beside));
            EXPECT_TRUE(Inside(beside, monitor.rcWork));
            EXPECT_TRUE(Inside(main, monitor.rcWork));
            // Level with its owner, unless that would take it below the work area.
            EXPECT_TRUE(beside.top == main.top || beside.bottom == monitor.rcWork.bottom);
            SetWindowPos(viewer, nullptr, moved.left, moved.top, moved.right - moved.left,
                         moved.bottom - moved.top, SWP_NOZORDER);
            PostKey(RichEditOf(viewer), VK_ESCAPE);
        }),
        [&] { return !IsWindow(viewer); },
        s.PressOnFocus(VK_F1),
        [&] { return (viewer = HelpViewer()) != nullptr; },
        s.Check([&] {
            RECT again{};
            GetWindowRect(viewer, &again);
            EXPECT_TRUE(EqualRect(&again, &moved));
            // Moved to a screen of 144 dots per inch, and back.
            const RECT suggested{100, 50, 100 + 630, 50 + 720};
            SendMessageW(viewer, WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&suggested));
            GetWindowRect(viewer, &again);
            EXPECT_TRUE(EqualRect(&again, &suggested));
            WPARAM numerator = 0;
            LPARAM denominator = 0;
            SendMessageW(RichEditOf(viewer), EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator),
                         reinterpret_cast<LPARAM>(&denominator));
            EXPECT_EQ(numerator * 2, static_cast<WPARAM>(denominator) * 3);
            SendMessageW(viewer, WM_DPICHANGED, MAKEWPARAM(96, 96),
                         reinterpret_cast<LPARAM>(&beside));
            SendMessageW(RichEditOf(viewer), EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator),
                         reinterpret_cast<LPARAM>(&denominator));
            EXPECT_TRUE(numerator == 0 || numerator == static_cast<WPARAM>(denominator));
            PostKey(RichEditOf(viewer), VK_ESCAPE);
        }),
        [&] { return !IsWindow(viewer); },
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
}

// The same on a 1280x1024 screen: that test again in a program of its own on a Wine desktop of
// that size.
TEST_F(Win32WindowTest, TheHelpAndItsOwnerDoNotOverlapOnA1280x1024Screen) {
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr) {
        GTEST_SKIP() << "a desktop of a given size is Wine's";
    }
    constexpr wchar_t kDesktops[] = L"Software\\Wine\\Explorer\\Desktops";
    std::wstring desktop = L"pelnaro-1280x1024";
    const std::wstring size = L"1280x1024";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kDesktops, desktop.c_str(), REG_SZ, size.c_str(),
                              static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    SetEnvironmentVariableW(kScreenVariable, size.c_str());
    const DWORD code = RunSelf(L"Win32WindowTest.TheHelpOpensBesideItsOwner*", desktop);
    SetEnvironmentVariableW(kScreenVariable, nullptr);
    ASSERT_NE(code, kRunSelfNotStarted);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktops, desktop.c_str());
    EXPECT_EQ(code, 0u) << "the test on the 1280x1024 desktop failed (its output is above)";
}

// A help file that is not there: the viewer opens all the same and says so, with the path it
// looked at; no box.
TEST_F(Win32WindowTest, HelpThatCannotBeReadIsExplainedInTheViewer) {
    App::KeepHelpClosed(false);
    App::Stop();
    const std::string exePath = "Z:/nonexistent folder/Pelnaro.exe";
    App::Start(exePath);
    const helpdoc::LoadedHelp loaded =
        helpdoc::LoadHelpDocument(HelpFileOf(exePath), helpdoc::Platform::kWin32);
    ASSERT_EQ(loaded.status, helpdoc::ReadStatus::kMissing);
    const ExpectedHelp help{loaded.document, helpdoc::WriteRtf(loaded.document)};
    HWND viewer = nullptr;
    Script script({
        s.WaitForMain(),
        s.PressOnFocus(VK_F1),
        [&] { return (viewer = HelpViewer()) != nullptr; },
        s.Check([&] {
            EXPECT_TRUE(BoxesOwnedBy(s.main).empty());
            EXPECT_TRUE(IsWindowEnabled(s.main));
            ExpectHelpShown(viewer, help);
            HWND text = RichEditOf(viewer);
            const std::string heading = loaded.document.blocks.front().children.front().text;
            EXPECT_EQ(Utf8(TextRange(text, 0, static_cast<LONG>(Wide(heading).size()))), heading);
            EXPECT_GE(Find(text, 0, Wide(HelpFileOf(exePath))), 0);
            PostKey(text, VK_ESCAPE);
        }),
        [&] { return !IsWindow(viewer); },
        s.Check([&] { EXPECT_TRUE(BoxesOwnedBy(s.main).empty()); }),
        s.PressOnFocus(VK_ESCAPE),
    });
    EXPECT_EQ(script.Play(), IDCANCEL);
    App::Stop();
    App::Start(s_exePath);
}

}  // namespace
