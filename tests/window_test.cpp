// How the main window ends, centres itself and draws its icon when minimized, on the in-memory
// window system.

#include <gtest/gtest.h>

#include "tests/support/main_window_fixture.h"

namespace {

TEST_F(MemoryWindowTest, ExitButtonEndsWithOkWhenEveryFieldReads) {
    EXPECT_EQ(Run([&] {
                  Type(IDC_EDIT_MW1, "5");
                  Click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(dlg->m_mw1, 5.0f);  // read, but no conversion ran
    EXPECT_EQ(dlg->m_db1, 0.0f);
    EXPECT_TRUE(ws.boxes.empty());
}

// Enter in a field is the exit button: the fields are read, and no conversion runs. (The other ways
// out are the shared scenario list's.)
TEST_F(MemoryWindowTest, EnterInAFieldEndsWithOkAndRunsNoConversion) {
    EXPECT_EQ(Run([&] {
                  Type(IDC_EDIT_MW1, "5");
                  ws.SetFocus(dlg->GetDlgItem(IDC_EDIT_MW1));
                  ws.Key(VK_RETURN);
              }),
              IDOK);
    EXPECT_EQ(dlg->m_mw1, 5.0f);
    EXPECT_EQ(dlg->m_db1, 0.0f);
}

// Escape and the close box end the window at once, whatever the fields hold.
TEST_F(MemoryWindowTest, CancelPathsEndWithoutReading) {
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
    } paths[] = {{"Escape", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)},
                 {"CloseBox", WM_SYSCOMMAND, SC_CLOSE},
                 {"CloseBoxLowBits", WM_SYSCOMMAND, SC_CLOSE | 0x2}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        ws.boxes.clear();
        CPelnaroDlg window;
        app.m_pMainWnd = &window;
        ws.modalScript.push_back([&] {
            ws.Type(window.m_hWnd, IDC_EDIT_DB1, "abc");
            window.SendMessage(path.message, path.wParam, 0);
        });
        EXPECT_EQ(window.DoModal(), IDCANCEL);
        EXPECT_TRUE(ws.boxes.empty());
        EXPECT_EQ(app.m_pMainWnd, nullptr);  // emptied with the window
    }
}

TEST_F(MemoryWindowTest, DoModalGivesMinusOneWhenTheWindowCannotBeMade) {
    ws.failCreate = true;
    EXPECT_EQ(dlg->DoModal(), -1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);  // nothing may reach the window object afterwards
}

TEST(CentreArithmetic, CentresInsideTheArea) {
    const struct {
        const char* name;
        RECT centre, area;
        int w, h;
        RECT expected;
    } cases[] = {
        {"Middle", {0, 0, 1920, 1040}, {0, 0, 1920, 1040}, 718, 475, {601, 283, 1319, 758}},
        {"OddSizesTruncate", {0, 0, 101, 101}, {0, 0, 101, 101}, 51, 51, {25, 25, 76, 76}},
        {"TooWideClampsLeft", {0, 0, 400, 300}, {0, 0, 400, 300}, 500, 100, {0, 100, 500, 200}},
        {"PastRightEdge", {900, 0, 1100, 200}, {0, 0, 1000, 800}, 300, 100, {700, 50, 1000, 150}},
        {"NegativeCoordinates",
         {-1920, 0, 0, 1080},
         {-1920, 0, 0, 1080},
         101,
         101,
         {-1010, 490, -909, 591}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT r = AfxCenteredRect(c.centre, c.area, c.w, c.h);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

TEST_F(MemoryWindowTest, OpensCentredInTheWorkArea) {
    ws.workArea = {0, 24, 1280, 800};
    Run([&] {
        const CRect r = FakeWindowSystem::Of(Wnd())->rect;
        EXPECT_EQ(r.left, (0 + 1280) / 2 - r.Width() / 2);
        EXPECT_EQ(r.top, (24 + 800) / 2 - r.Height() / 2);
    });
}

// Minimized, the icon is drawn centred in the client area; the +1 before halving rounds toward
// zero, so a width of 0 with a 32-pixel icon gives -15, not -16.
TEST_F(MemoryWindowTest, MinimizedWindowDrawsItsIconCentred) {
    const struct {
        int clientWidth, clientHeight;
        const char* drawn;
    } cases[] = {
        {36, 36, "paint:icon 2 2"}, {0, 0, "paint:icon -15 -15"}, {33, 100, "paint:icon 1 34"}};
    Run([&] {
        FakeWindow* w = FakeWindowSystem::Of(Wnd());
        w->iconic = true;
        for (const auto& c : cases) {
            ws.events.clear();
            w->rect = {0, 0, c.clientWidth + 8, c.clientHeight + 30};
            dlg->SendMessage(WM_PAINT);
            EXPECT_EQ(ws.events, (std::vector<std::string>{"paint:begin", c.drawn, "paint:end"}));
        }
        w->iconic = false;
        ws.events.clear();
        dlg->SendMessage(WM_PAINT);
        EXPECT_TRUE(ws.events.empty());
    });
}

TEST_F(MemoryWindowTest, DragIconIsTheWindowIcon) {
    Run([&] {
        EXPECT_EQ(reinterpret_cast<HICON>(dlg->SendMessage(WM_QUERYDRAGICON)), dlg->m_hIcon);
    });
}

}  // namespace
