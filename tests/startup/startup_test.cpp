// The application object on the in-memory window system: the names it derives from the
// executable's path, its run of the main window, help that cannot start, and the system commands
// that open the about box. (F1 in each window and box, and closing the about box, are the shared
// scenario list's.)

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/Pelnaro.h"
#include "dialogs/PelnaroDlg.h"
#include "res/pelnaro_res.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_window_system.h"

namespace {

// theApp is the one application object of the process; every test starts it afresh, with the
// null name its constructor gives.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        AfxSetResourceTable(&PelnaroResources());
        ASSERT_EQ(AfxGetApp(), &theApp);
        theApp.m_pszAppName.clear();
        theApp.m_pszExeName.clear();
        theApp.m_pszHelpFilePath.clear();
        theApp.m_pMainWnd = nullptr;
        theApp.m_dwPromptContext = 0;
    }

    // The main window of a started program; the test plays the user inside its modal loop and
    // the window is closed with Escape afterwards unless the user ended it.
    INT_PTR RunMainWindow(const std::function<void(CPelnaroDlg&)>& user) {
        CPelnaroDlg dlg;
        theApp.m_pMainWnd = &dlg;
        ws.modalScript.push_back([&] {
            user(dlg);
            if (dlg.m_hWnd != nullptr && FakeWindowSystem::Of(dlg.m_hWnd)->modalRunning) {
                dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            }
        });
        const INT_PTR result = dlg.DoModal();
        EXPECT_FALSE(ws.modalLoopStalled);
        return result;
    }

    // The window the main window's last pop-up is now: the about box while it is open.
    HWND Popup(const CPelnaroDlg& dlg) { return AfxGetLastActivePopup(dlg.m_hWnd); }

    FakeWindowSystem ws;
};

// --- Names ------------------------------------------------------------------------------------

struct NameCase {
    const char* name;
    const char* exePath;
    const char* title;
    const char* helpFile;
};
// A case prints as its name in the test list.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

// Only the executable's file name counts: dots in the folders above it are no extension.
const NameCase kNames[] = {
    {"Installed", "/usr/libexec/pelnaro/Pelnaro", "Pelnaro", "/usr/libexec/pelnaro/Pelnaro.HLP"},
    {"DottedFolder", "/opt/x.y/Pelnaro", "Pelnaro", "/opt/x.y/Pelnaro.HLP"},
    {"SeveralDottedFolders", "/srv/a.b/c.d.e/Pelnaro", "Pelnaro", "/srv/a.b/c.d.e/Pelnaro.HLP"},
    {"HiddenFolder", "/home/u/.local/bin/Pelnaro", "Pelnaro", "/home/u/.local/bin/Pelnaro.HLP"},
    {"Renamed", "/tmp/calc", "calc", "/tmp/calc.HLP"},
    {"Extension", "/opt/bench/Pelnaro.exe", "Pelnaro", "/opt/bench/Pelnaro.HLP"},
    {"NewCopy", "/opt/bench/Pelnaro.new", "Pelnaro", "/opt/bench/Pelnaro.HLP"},
    {"LastDotOnly", "/opt/bench/Pelnaro.new.exe", "Pelnaro.new", "/opt/bench/Pelnaro.new.HLP"},
    {"ManyDots", "/tmp/a.b.c.d", "a.b.c", "/tmp/a.b.c.HLP"},
    {"TrailingDot", "/tmp/Pelnaro.", "Pelnaro", "/tmp/Pelnaro.HLP"},
    {"HiddenFile", "/tmp/.Pelnaro", ".Pelnaro", "/tmp/.Pelnaro.HLP"},
    {"SpacesAndChinese", "/tmp/射频 工具/测试 程序", "测试 程序", "/tmp/射频 工具/测试 程序.HLP"},
    {"NoFolder", "Pelnaro", "Pelnaro", "Pelnaro.HLP"},
};

class NameTest : public AppTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, ComeFromTheExecutablesFileName) {
    const NameCase& c = GetParam();
    theApp.SetNamesFromPath(c.exePath);
    EXPECT_EQ(theApp.m_pszExeName, c.title);
    EXPECT_EQ(theApp.m_pszAppName, c.title);
    EXPECT_EQ(theApp.m_pszHelpFilePath, c.helpFile);
}

INSTANTIATE_TEST_SUITE_P(Paths, NameTest, ::testing::ValuesIn(kNames), CaseName());

TEST_F(AppTest, TitleIsTheCaptionOfEveryMessageBox) {
    theApp.SetNamesFromPath("/opt/bench/calc");
    RunMainWindow([&](CPelnaroDlg& dlg) {
        ws.Type(dlg.m_hWnd, IDC_EDIT_MW1, "0");
        ws.Click(dlg.m_hWnd, IDC_CALC_DB1);  // the input-error message
        ws.Type(dlg.m_hWnd, IDC_EDIT_DB1, "abc");
        ws.Click(dlg.m_hWnd, IDC_CALC_MW1);  // the reading-failure message
    });
    ASSERT_EQ(ws.boxes.size(), 2u);
    for (const MessageBoxRecord& box : ws.boxes) {
        EXPECT_EQ(box.caption, "calc") << box.text;
    }
}

// --- The icon ----------------------------------------------------------------------------------

std::uint32_t Le(std::span<const unsigned char> bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

// IDR_MAINFRAME is an icon file of two uncompressed images, 32 and 16 pixels a side, each with 16
// colours (4 bits a pixel) and a 1-bit mask.
TEST_F(AppTest, IconHoldsTheTwoSixteenColourImages) {
    const ICONRESOURCE* icon = AfxFindIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    const std::span<const unsigned char> ico = icon->icoFile;
    ASSERT_GE(ico.size(), 6u + 2 * 16);
    EXPECT_EQ(Le(ico, 0, 2), 0u);  // reserved
    EXPECT_EQ(Le(ico, 2, 2), 1u);  // an icon, not a cursor
    ASSERT_EQ(Le(ico, 4, 2), 2u);
    const std::uint32_t sides[] = {32, 16};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::uint32_t side = sides[i];
        SCOPED_TRACE(side);
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(Le(ico, entry + 0, 1), side);
        EXPECT_EQ(Le(ico, entry + 1, 1), side);
        EXPECT_EQ(Le(ico, entry + 2, 1), 16u);  // colours
        EXPECT_EQ(Le(ico, entry + 6, 2), 4u);   // bits a pixel
        const std::size_t size = Le(ico, entry + 8, 4);
        const std::size_t at = Le(ico, entry + 12, 4);
        ASSERT_LE(at + size, ico.size());
        // The image: its header (twice the height: colours, then mask), 16 palette entries, the
        // colour rows and the mask rows, each row padded to 4 bytes.
        EXPECT_EQ(Le(ico, at + 0, 4), 40u);
        EXPECT_EQ(Le(ico, at + 4, 4), side);
        EXPECT_EQ(Le(ico, at + 8, 4), 2 * side);
        EXPECT_EQ(Le(ico, at + 14, 2), 4u);
        EXPECT_EQ(Le(ico, at + 16, 4), 0u);  // uncompressed
        const std::size_t colourRow = (side * 4 + 31) / 32 * 4;
        const std::size_t maskRow = (side + 31) / 32 * 4;
        EXPECT_EQ(size, 40 + 16 * 4 + (colourRow + maskRow) * side);
    }
}

// --- Start-up and end -------------------------------------------------------------------------

TEST_F(AppTest, RunsTheMainWindowAndEndsWithStatusZero) {
    bool ran = false;
    ws.modalScript.push_back([&] {
        CWnd* main = theApp.m_pMainWnd;
        ASSERT_NE(main, nullptr);
        EXPECT_NE(dynamic_cast<CPelnaroDlg*>(main), nullptr);
        EXPECT_TRUE(ws.IsWindowVisible(main->m_hWnd));
        EXPECT_EQ(ws.GetWindowText(main->m_hWnd, 100), "Pelnaro");  // the template's caption
        ran = true;
        main->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(AfxWinMain("/tmp/calc"), 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(theApp.m_pszAppName, "calc");
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);  // emptied when the window went
    EXPECT_FALSE(ws.modalLoopStalled);
}

TEST_F(AppTest, WindowThatCannotBeMadeEndsWithAMessageAndAFailureStatus) {
    ws.failCreate = true;
    ::testing::internal::CaptureStderr();
    const int status = AfxWinMain("/usr/libexec/pelnaro/Pelnaro");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("Pelnaro"), std::string::npos) << said;
    EXPECT_NE(said.find("main window"), std::string::npos) << said;
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(ws.boxes.empty());  // no window to show a box in
}

// --- F1 ---------------------------------------------------------------------------------------

// F1 in the windows and in their boxes is the shared scenario list's
// (tests/scenarios/main_window.scn); here, help that cannot start.

// Opens the about box from the main window and runs `inside` while it is open; then closes it
// with `endWith` unless `inside` closed it.
void WithAboutBox(FakeWindowSystem& ws, CPelnaroDlg& dlg, const std::function<void(HWND)>& inside,
                  int endWith = IDCANCEL) {
    ws.modalScript.push_front([&ws, &dlg, inside, endWith] {
        const HWND about = AfxGetLastActivePopup(dlg.m_hWnd);
        inside(about);
        if (FakeWindowSystem::Of(about)->modalRunning) {
            CWnd::FromHandlePermanent(about)->SendMessage(
                WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(endWith), 0), 0);
        }
    });
    dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
}

TEST_F(AppTest, HelpThatCannotStartIsToldInABoxWithoutHelpOfItsOwn) {
    theApp.SetNamesFromPath("/opt/bench/calc");
    ws.helpEngineStarts = false;
    HWND main = nullptr;
    int f1InBox = 0;
    RunMainWindow([&](CPelnaroDlg& dlg) {
        main = dlg.m_hWnd;
        ws.whileBoxOpen = [&](const MessageBoxRecord&) {
            ++f1InBox;
            ws.KeyInBox(VK_F1);  // F1 again, on the failure box itself: nothing
        };
        ws.Key(VK_F1);
        EXPECT_TRUE(ws.IsWindowEnabled(main));  // the window is as it was
    });
    ASSERT_EQ(ws.boxes.size(), 1u);
    EXPECT_EQ(ws.boxes[0].text, "启动帮助失败。");
    EXPECT_EQ(ws.boxes[0].caption, "calc");
    EXPECT_EQ(ws.boxes[0].owner, main);
    EXPECT_EQ(ws.boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(f1InBox, 1);
    ASSERT_EQ(ws.helpCalls.size(), 1u);
    EXPECT_EQ(ws.helpCalls[0].file, "/opt/bench/calc.HLP");
    EXPECT_EQ(theApp.m_dwPromptContext, 0u);
}

// --- System commands and the about box -------------------------------------------------------

struct SysCommandCase {
    const char* name;
    UINT code;
    bool opensAboutBox;
    bool endsMainWindow;
};
// A case prints as its name in the test list.
void PrintTo(const SysCommandCase& c, std::ostream* os) {
    *os << c.name;
}

// The low four bits of a system command are the desktop's: all of 0x0010 to 0x001F are the about
// command.
const SysCommandCase kSysCommands[] = {
    {"AboutCommand", 0x0010, true, false},
    {"AboutCommandLowBits", 0x0013, true, false},
    {"AboutCommandAllLowBits", 0x001F, true, false},
    {"NextCommand", 0x0020, false, false},
    {"BelowAbout", 0x0000, false, false},
    {"Move", 0xF010, false, false},
    {"Close", SC_CLOSE, false, true},
};

class SysCommandTest : public AppTest, public ::testing::WithParamInterface<SysCommandCase> {};

TEST_P(SysCommandTest, OpensTheAboutBoxOnlyForTheAboutCommand) {
    const SysCommandCase& c = GetParam();
    bool aboutOpened = false;
    bool stillOpen = false;
    const INT_PTR end = RunMainWindow([&](CPelnaroDlg& dlg) {
        ws.modalScript.push_front([&] {
            aboutOpened = true;
            CWnd::FromHandlePermanent(Popup(dlg))->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        dlg.SendMessage(WM_SYSCOMMAND, c.code, 0);
        if (!aboutOpened) {
            ws.modalScript.pop_front();
        }
        stillOpen = FakeWindowSystem::Of(dlg.m_hWnd)->modalRunning;
    });
    EXPECT_EQ(aboutOpened, c.opensAboutBox);
    EXPECT_EQ(stillOpen, !c.endsMainWindow);
    EXPECT_EQ(end, IDCANCEL);
    EXPECT_TRUE(ws.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, SysCommandTest, ::testing::ValuesIn(kSysCommands), CaseName());

TEST_F(AppTest, AboutBoxShowsOverADisabledMainWindowWhoseClockTicks) {
    RunMainWindow([&](CPelnaroDlg& dlg) {
        ws.workArea = {0, 0, 1920, 1040};
        ws.MoveWindow(dlg.m_hWnd, 100, 80);  // off centre, so that centring on it shows
        WithAboutBox(ws, dlg, [&](HWND about) {
            ASSERT_NE(about, dlg.m_hWnd);
            const FakeWindow* box = FakeWindowSystem::Of(about);
            EXPECT_EQ(box->id, IDD_ABOUTBOX);
            EXPECT_EQ(box->text, "关于 Pelnaro");
            EXPECT_TRUE(box->visible);
            EXPECT_EQ(box->owner, FakeWindowSystem::Of(dlg.m_hWnd));
            // The icon, the version line and the default button "确定", which has the focus.
            EXPECT_EQ(box->children.at(0)->text, "128");
            EXPECT_EQ(box->children.at(1)->text, "Pelnaro 1.0 版");
            EXPECT_EQ(ws.GetWindowText(ws.GetDlgItem(about, IDOK), 100), "确定");
            EXPECT_EQ(ws.focus, ws.GetDlgItem(about, IDOK));
            // Centred over the main window.
            const RECT main = ws.GetWindowRect(dlg.m_hWnd);
            const CRect r = ws.GetWindowRect(about);
            EXPECT_EQ(r.left, (main.left + main.right) / 2 - r.Width() / 2);
            EXPECT_EQ(r.top, (main.top + main.bottom) / 2 - r.Height() / 2);
            // The main window takes no input, but its clock goes on.
            EXPECT_FALSE(ws.IsWindowEnabled(dlg.m_hWnd));
            dlg.m_strTime.Empty();
            ws.FireTimer(dlg.m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER);
            EXPECT_FALSE(ws.Text(dlg.m_hWnd, IDC_TIME).empty());
        });
        EXPECT_TRUE(ws.IsWindowEnabled(dlg.m_hWnd));
        EXPECT_EQ(Popup(dlg), dlg.m_hWnd);  // the box is gone
        EXPECT_TRUE(FakeWindowSystem::Of(dlg.m_hWnd)->modalRunning);
    });
}

}  // namespace
