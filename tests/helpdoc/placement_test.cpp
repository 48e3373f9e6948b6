// Where the help viewer opens: beside its owner on the side with more room, narrower rather than
// over it, else where it covers the least of it; always inside the work area; and where the user
// left it, once it has been open in this run.

#include <gtest/gtest.h>

#include <ostream>

#include "framework/help/placement.h"
#include "tests/support/case_name.h"

namespace helpdoc {

// gtest finds this by argument-dependent lookup, so it has to stand in the namespace of Rect.
// Without it a failed comparison would show the raw bytes of the rectangle and not its edges.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

}  // namespace helpdoc

namespace {

using helpdoc::Rect;
using helpdoc::Size;

// Shared edges count as inside, so a frame exactly as large as the work area passes.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The comparisons are strict because right and bottom lie just past the rectangle. A viewer that
// starts at 909 next to an owner that ends at 909 touches it without overlapping, and that is what
// the cases call beside.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The work area of a 1280×1024 screen with a 40-pixel panel, and the main window at scale 1 (its
// template in 宋体 9 pt, with its frame) centred in it.
constexpr Rect kArea1280 = {0, 0, 1280, 984};
// The window is 539 by 370. Centred, its left edge is (1280 - 539) / 2 = 370.5, taken as 370, and
// its top is (984 - 370) / 2 = 307. That leaves 370 pixels free on the left and 371 on the right.
constexpr Rect kMainWindowCentred = {370, 307, 909, 677};

// One call of PlaceBeside with its result. `beside` is stated apart from `expected`, so a frame
// copied wrongly into the table is also caught by the overlap check.
struct PlaceCase {
    const char* name;
    Rect owner;
    Size size;
    // The least width the viewer may be cut to in order to stay beside its owner. A side with less
    // room than this is not used.
    int narrowest;
    Rect area;
    Rect expected;
    bool beside;  // the viewer covers nothing of the owner
};

// Makes gtest show a case by its name and not by the bytes of the whole struct.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, PutsTheViewerBesideItsOwnerInsideTheWorkArea) {
    const PlaceCase& c = GetParam();
    // For the centred main window the right side wins by one pixel, 371 against 370. The viewer is
    // 560 wide and 600 high, so its width is cut to 371 and it spans 909 to 1280. It keeps the
    // owner's top, which gives 307 to 907.
    const Rect frame = helpdoc::PlaceBeside(c.owner, c.size, c.narrowest, c.area);
    EXPECT_EQ(frame, c.expected);
    EXPECT_TRUE(Inside(frame, c.area));
    // Checks both directions: where `beside` is false the frame must really cover part of the
    // owner, so a case that has come to fit beside fails until its table entry is changed.
    EXPECT_EQ(Overlap(frame, c.owner), !c.beside);
}

// The size at 96 dots per inch. The expected frames are worked out from 560 by 600, so another
// help size means new numbers in the table.
const Size kSize = helpdoc::kHelpSize;
constexpr int kNarrowest = helpdoc::kHelpNarrowest;

// Sides of 200 are too narrow, so the viewer goes below or above, keeping the owner's left edge:
// 1030 - 600 = 430 for the top above. If it must cover the owner, the least covered area decides:
// against the left edge 560 - 150 = 410 columns are covered, against the right 1180 - 720 = 460,
// so left wins. An owner at 600 would push the viewer to 1200, past 984, so it moves up to 984 -
// 600 = 384. Left of the primary monitor coordinates are negative: -1200 - 560 = -1760.
INSTANTIATE_TEST_SUITE_P(Help, Placement,
                         ::testing::Values(PlaceCase{"MainWindowCentredOn1280x1024AtScale1",
                                                     kMainWindowCentred,
                                                     kSize,
                                                     kNarrowest,
                                                     kArea1280,
                                                     {909, 307, 1280, 907},
                                                     true},
                                           PlaceCase{"FullWidthWhereTheRoomAllows",
                                                     {0, 0, 539, 370},
                                                     kSize,
                                                     kNarrowest,
                                                     {0, 0, 1920, 1040},
                                                     {539, 0, 1099, 600},
                                                     true},
                                           PlaceCase{"OnTheSideWithMoreRoom",
                                                     {1000, 100, 1539, 470},
                                                     kSize,
                                                     kNarrowest,
                                                     {0, 0, 1920, 1040},
                                                     {440, 100, 1000, 700},
                                                     true},
                                           PlaceCase{"NarrowerToStayBeside",
                                                     {300, 100, 839, 470},
                                                     kSize,
                                                     kNarrowest,
                                                     kArea1280,
                                                     {839, 100, 1280, 700},
                                                     true},
                                           PlaceCase{"LevelWithTheOwnerWhileInside",
                                                     {0, 600, 539, 970},
                                                     kSize,
                                                     kNarrowest,
                                                     kArea1280,
                                                     {539, 384, 1099, 984},
                                                     true},
                                           PlaceCase{"BelowWhenNeitherSideHasRoom",
                                                     {200, 0, 824, 370},
                                                     kSize,
                                                     kNarrowest,
                                                     {0, 0, 1024, 1400},
                                                     {200, 370, 760, 970},
                                                     true},
                                           PlaceCase{"AboveWhenThatCoversLeast",
                                                     {200, 1030, 824, 1400},
                                                     kSize,
                                                     kNarrowest,
                                                     {0, 0, 1024, 1400},
                                                     {200, 430, 760, 1030},
                                                     true},
                                           PlaceCase{"AgainstTheEdgeThatCoversLeast",
                                                     {150, 50, 1180, 934},
                                                     kSize,
                                                     kNarrowest,
                                                     kArea1280,
                                                     {0, 50, 560, 650},
                                                     false},
                                           PlaceCase{"OwnerFillingTheArea",
                                                     {-10, -10, 1300, 1000},
                                                     kSize,
                                                     kNarrowest,
                                                     kArea1280,
                                                     {720, 0, 1280, 600},
                                                     false},
                                           PlaceCase{"ViewerBiggerThanTheArea",
                                                     {0, 0, 400, 300},
                                                     {560, 700},
                                                     kNarrowest,
                                                     {0, 0, 800, 600},
                                                     {400, 0, 800, 600},
                                                     true},
                                           PlaceCase{"OwnerPartlyOutsideTheArea",
                                                     {-300, 100, 239, 470},
                                                     kSize,
                                                     kNarrowest,
                                                     kArea1280,
                                                     {239, 100, 799, 700},
                                                     true},
                                           PlaceCase{"MonitorLeftOfThePrimary",
                                                     {-1200, 200, -661, 570},
                                                     kSize,
                                                     kNarrowest,
                                                     {-1920, 0, 0, 1040},
                                                     {-1760, 200, -1200, 800},
                                                     true},
                                           PlaceCase{"AtScale2",
                                                     {740, 614, 1818, 1354},
                                                     {helpdoc::Scaled(560, 192),
                                                      helpdoc::Scaled(600, 192)},
                                                     helpdoc::Scaled(kNarrowest, 192),
                                                     {0, 0, 2560, 1968},
                                                     {1818, 614, 2560, 1814},
                                                     true}),
                         CaseName());

// 96 dots per inch is scale 1, so the result is value * dpi / 96, rounded to the nearest whole
// pixel: 560 * 120 / 96 = 700. The case AtScale2 relies on this: at 192 the viewer wants 1120 by
// 1200 and is cut to the 742 pixels right of its owner.
TEST(Placement, ScalesByTheDotsPerInch) {
    EXPECT_EQ(helpdoc::Scaled(560, 96), 560);
    EXPECT_EQ(helpdoc::Scaled(560, 120), 700);
    EXPECT_EQ(helpdoc::Scaled(321, 120), 401);  // 401.25
    EXPECT_EQ(helpdoc::Scaled(3, 144), 5);      // 4.5, a half up
}

// A frame that fits is moved and keeps its size; only a side longer than the area is cut. The
// frame at 1200, 900 is 200 by 200, so it moves to 1280 - 200 = 1080 and 984 - 200 = 784.
TEST(Placement, FitsAFrameInsideTheArea) {
    const struct {
        const char* name;
        Rect frame;
        Rect fitted;
    } cases[] = {
        {"inside already", {100, 100, 300, 300}, {100, 100, 300, 300}},
        {"past the right and bottom", {1200, 900, 1400, 1100}, {1080, 784, 1280, 984}},
        {"past the left and top", {-50, -20, 150, 180}, {0, 0, 200, 200}},
        {"bigger than the area", {-10, -10, 2000, 2000}, {0, 0, 1280, 984}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(helpdoc::FitInside(c.frame, kArea1280), c.fitted);
    }
}

// On a desktop where the help may move its owner: sideways, only when that gives the room beside
// it that the owner's place does not, the two then side by side in the middle of the area.
TEST(Placement, MakesRoomBesideAnOwnerThatMayMove) {
    // The page's main window, wider than the desktop's, centred in a 1280×1024 view.
    constexpr Rect kView = {0, 0, 1280, 1024};
    constexpr Rect kPageWindow = {281, 257, 999, 768};
    const struct {
        const char* name;
        Rect owner;
        Rect area;
        Rect moved;
        bool beside;  // the viewer then opens beside it
    } cases[] = {
        {"centred, too little room either side", kPageWindow, kView, {1, 257, 719, 768}, true},
        {"right of the middle", {300, 257, 1018, 768}, kView, {561, 257, 1279, 768}, true},
        {"room enough already", kMainWindowCentred, kArea1280, kMainWindowCentred, true},
        {"no room for both", {153, 129, 871, 640}, {0, 0, 1024, 768}, {153, 129, 871, 640}, false},
        {"room for the narrowest only",
         {100, 0, 818, 500},
         {0, 0, 1100, 800},
         {0, 0, 718, 500},
         true},
        {"an area that does not start at 0",
         {1381, 257, 2099, 768},
         {1100, 0, 2380, 1024},
         {1101, 257, 1819, 768},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect moved = helpdoc::MakeRoomBeside(c.owner, kSize, kNarrowest, c.area);
        EXPECT_EQ(moved, c.moved);
        const Rect viewer = helpdoc::PlaceBeside(moved, kSize, kNarrowest, c.area);
        EXPECT_TRUE(Inside(viewer, c.area));
        EXPECT_EQ(!Overlap(viewer, moved), c.beside);
        if (c.beside) {
            EXPECT_TRUE(Inside(moved, c.area));
            EXPECT_GE(Width(viewer), kNarrowest);
        }
    }
}

// The windows the owner has open beside it (the RF toolbox) are no room for the viewer, nor is a
// side where one of them reaches out from over the owner: it opens on the other side, or between,
// and where no side has room it covers the least of the owner, then the least of them.
TEST(Placement, LeavesTheOwnersOtherWindowsUncoveredWhereThereIsRoom) {
    constexpr Rect kWide = {0, 0, 2400, 1160};
    constexpr Rect kMain = {934, 300, 1467, 670};
    struct Case {
        const char* name;
        Rect other;
        Rect area;
        Rect expected;
    };
    const Case cases[] = {
        {"the toolbox on the left: the right side",
         {85, 250, 934, 980},
         kWide,
         {1467, 300, 2027, 900}},
        {"the toolbox on the right: the left side",
         {1467, 250, 2316, 980},
         kWide,
         {374, 300, 934, 900}},
        {"the toolbox far to the left: the room between",
         {0, 250, 300, 980},
         kWide,
         {1467, 300, 2027, 900}},
        {"the toolbox below, not level: the area's edge",
         {0, 950, 900, 1160},
         kWide,
         {374, 300, 934, 900}},
        {"the toolbox over the owner and out to its left: the right side",
         {400, 250, 1400, 980},
         {0, 0, 1800, 1160},
         {1467, 300, 1800, 900}},
        {"the toolbox over the owner and out to its right: the left side",
         {1000, 250, 2000, 980},
         {500, 0, 2400, 1160},
         {500, 300, 934, 900}},
        {"no room beside either: the least of the owner, off the toolbox",
         {1467, 250, 1600, 980},
         {700, 0, 1600, 984},
         {700, 300, 1260, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect others[] = {c.other};
        const Rect viewer = helpdoc::PlaceBeside(kMain, kSize, kNarrowest, c.area, others);
        EXPECT_EQ(viewer, c.expected);
        EXPECT_TRUE(Inside(viewer, c.area));
    }
}

// Within a run the viewer opens where the user last had it, as large as they left it.
TEST(HelpWindowPlace, OpensBesideFirstThenWhereItWasLeft) {
    helpdoc::HelpWindowPlace place;
    // Before anything is remembered, Open must give exactly what PlaceBeside gives for the same
    // arguments.
    EXPECT_FALSE(place.Remembered());
    EXPECT_EQ(place.Open(kMainWindowCentred, kSize, kNarrowest, kArea1280),
              helpdoc::PlaceBeside(kMainWindowCentred, kSize, kNarrowest, kArea1280));

    const Rect moved = {20, 30, 520, 830};  // over the owner, where the user put it
    // From here on Open starts from this frame of 500 by 800 and fits it into the area it is
    // given. In the smaller area of 1024 by 728 used last, the height is cut to 728 and the top
    // goes from 30 to 0, while the left edge and the width of 500 stay.
    place.Remember(moved);
    EXPECT_TRUE(place.Remembered());
    EXPECT_EQ(place.Open(kMainWindowCentred, kSize, kNarrowest, kArea1280), moved);
    // Another owner changes nothing once a frame is remembered, and neither does the default size
    // passed along.
    EXPECT_EQ(place.Open({0, 0, 100, 100}, kSize, kNarrowest, kArea1280), moved);

    // The screen became smaller since: still its size where it fits, and inside.
    EXPECT_EQ(place.Open(kMainWindowCentred, kSize, kNarrowest, {0, 0, 1024, 728}),
              (Rect{20, 0, 520, 728}));
}

// With nothing to stand beside, the viewer opens in the middle of the area at its own size for
// the resolution, then where it was left.
TEST(HelpWindowPlace, OpensAloneInTheMiddleThenWhereItWasLeft) {
    helpdoc::HelpWindowPlace place;
    EXPECT_EQ(place.OpenAlone(kArea1280, 96), (Rect{360, 192, 920, 792}));
    EXPECT_EQ(place.OpenAlone(kArea1280, 192), (Rect{80, 0, 1200, 984}));  // as tall as it fits

    const Rect moved = {20, 30, 520, 830};
    place.Remember(moved);
    EXPECT_EQ(place.OpenAlone(kArea1280, 96), moved);
}

}  // namespace
