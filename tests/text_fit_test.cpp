// Text fitting on the in-memory window system: a control whose text the window system says does
// not fit grows into the free space beside it, right then left, down then up, never into another
// control, out of its group box or out of the window. The fake's measure says what each case's
// text needs.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/afxwin.h"
#include "framework/textfit.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_window_system.h"

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kShown | SS_LEFT;

struct FitCase {
    const char* name;
    std::vector<DIALOGITEMTEMPLATE> items;  // one pixel a dialog unit; the first is measured
    SIZE need;                              // the first control's text, in pixels
    RECT expected;                          // where the first control ends up
    int oneLineFrom = 0;  // from this width on, the text needs one line (8 pixels) only
};

const FitCase kFits[] = {
    {"FitsAlready", {{1, "Static", kLabel, 10, 10, 20, 8, "t", ""}}, {20, 8}, {10, 10, 30, 18}},
    {"GrowsRight", {{1, "Static", kLabel, 10, 10, 20, 8, "t", ""}}, {26, 8}, {10, 10, 36, 18}},
    {"RightUpToANeighbourThenLeft",
     {{1, "Static", kLabel, 10, 10, 20, 8, "t", ""}, {2, "Edit", kShown, 33, 8, 20, 12, "", ""}},
     {26, 8},
     {7, 10, 33, 18}},
    {"NeighbourOnAnotherRowIsNoObstacle",
     {{1, "Static", kLabel, 10, 10, 20, 8, "t", ""}, {2, "Edit", kShown, 33, 30, 20, 12, "", ""}},
     {26, 8},
     {10, 10, 36, 18}},
    {"TemplatesOwnOverlapIsNoObstacle",
     {{1, "Static", kLabel, 10, 10, 20, 8, "t", ""}, {2, "Edit", kShown, 25, 8, 20, 12, "", ""}},
     {26, 8},
     {10, 10, 36, 18}},
    {"HiddenNeighbourIsNoObstacle",
     {{1, "Static", kLabel, 10, 10, 20, 8, "t", ""}, {2, "Edit", WS_CHILD, 33, 8, 20, 12, "", ""}},
     {26, 8},
     {10, 10, 36, 18}},
    {"StaysInsideItsGroupBoxClearOfTheFrame",
     {{1, "Static", kLabel, 10, 10, 20, 8, "t", ""},
      {2, "Button", kShown | BS_GROUPBOX, 5, 2, 30, 30, "g", ""}},
     {40, 8},
     {7, 10, 33, 18}},
    {"NeverOutOfTheWindow",
     {{1, "Static", kLabel, 80, 10, 15, 8, "t", ""}},
     {40, 8},
     {60, 10, 100, 18}},
    {"TooLittleRoomTakesWhatThereIs",
     {{1, "Static", kLabel, 2, 10, 90, 8, "t", ""}},
     {120, 8},
     {0, 10, 100, 18}},
    {"GrowsDownThenUp",
     {{1, "Static", kLabel, 10, 10, 20, 8, "t", ""}, {2, "Edit", kShown, 10, 22, 20, 12, "", ""}},
     {20, 16},
     {10, 6, 30, 22}},
    {"WiderNeedsFewerLines",
     {{1, "Static", kLabel, 10, 10, 20, 8, "t", ""}},
     {30, 16},
     {10, 10, 40, 18},
     30},
};

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, GrowsIntoFreeSpace) {
    const FitCase& c = GetParam();
    const DIALOGTEMPLATE tmpl{1, WS_POPUP, 0, 0, 0, 100, 60, "", "", 0, c.items};
    FakeWindowSystem ws;
    ws.pixelsPerUnitX = 1;
    ws.pixelsPerUnitY = 1;
    HWND dialog = ws.CreateDialogWindow(tmpl, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    const HWND first = ws.GetDlgItemAt(dialog, 0);
    ws.measureText = [&](const FakeWindow& control, bool) {
        if (FakeWindowSystem::HandleOf(const_cast<FakeWindow*>(&control)) != first) {
            return SIZE{};
        }
        const CRect r = control.rect;
        const int height = c.oneLineFrom > 0 && r.Width() >= c.oneLineFrom ? 8 : c.need.cy;
        using Extent = decltype(SIZE::cx);  // the platform's own type on Windows
        return SIZE{std::max<Extent>(0, c.need.cx - r.Width()),
                    std::max<Extent>(0, height - r.Height())};
    };
    AfxFitTexts(dialog, tmpl);
    const RECT r = ws.GetChildRect(first);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    ws.DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TextFitTest, ::testing::ValuesIn(kFits), CaseName());

// A control grown first is an obstacle for the controls after it.
TEST(TextFit, GrownControlIsAnObstacleForTheNext) {
    const DIALOGITEMTEMPLATE items[] = {
        {1, "Static", kLabel, 10, 10, 20, 8, "a", ""},
        {2, "Static", kLabel, 40, 10, 20, 8, "b", ""},
    };
    const DIALOGTEMPLATE tmpl{1, WS_POPUP, 0, 0, 0, 100, 60, "", "", 0, items};
    FakeWindowSystem ws;
    ws.pixelsPerUnitX = 1;
    ws.pixelsPerUnitY = 1;
    HWND dialog = ws.CreateDialogWindow(tmpl, nullptr, nullptr);
    const std::map<int, int> widths = {{1, 28}, {2, 30}};
    ws.measureText = [&](const FakeWindow& control, bool) {
        return SIZE{std::max(0, widths.at(control.id) - CRect(control.rect).Width()), 0};
    };
    AfxFitTexts(dialog, tmpl);
    const RECT a = ws.GetChildRect(ws.GetDlgItem(dialog, 1));
    const RECT b = ws.GetChildRect(ws.GetDlgItem(dialog, 2));
    EXPECT_EQ(a.right, 38);  // into the gap of ten pixels
    EXPECT_EQ(b.left, 40);   // right, not back into the grown first one
    EXPECT_EQ(b.right, 70);
    ws.DestroyWindow(dialog);
}

// Which texts the window system is asked to measure broken at their width: the framework decides,
// from the template alone.
TEST(TextFit, TextsBreakAtTheirWidthOnlyWhereTheControlBreaksThem) {
    constexpr DWORD kButton = kShown | BS_PUSHBUTTON;
    const struct {
        DIALOGITEMTEMPLATE item;
        bool breaks;
    } cases[] = {
        {{1, "Button", kButton | BS_MULTILINE, 0, 0, 15, 55, "清除", ""}, true},
        {{1, "Button", kButton, 0, 0, 15, 55, "tall", ""}, false},  // one line, however tall
        {{1, "Button", kShown | BS_DEFPUSHBUTTON, 0, 0, 50, 14, "退出", ""}, false},
        {{1, "Static", kLabel, 0, 0, 115, 27, "three lines", ""}, true},
        {{1, "Static", kLabel, 0, 0, 166, 16, "two lines", ""}, true},
        {{1, "Static", kLabel, 0, 0, 97, 15, "one line", ""}, false},
        {{1, "Static", kShown | SS_LEFTNOWORDWRAP, 0, 0, 97, 27, "no wrap", ""}, false},
        {{1, "Button", kShown | BS_GROUPBOX, 0, 0, 163, 59, "group", ""}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AfxTextBreaksAtWidth(c.item), c.breaks) << c.item.text;
    }
}

}  // namespace
