#pragma once
// Where the help viewer opens, decided once for every window system: beside its owner where the
// work area has room, on the side with more room; else where it covers the least of the owner;
// always inside the work area. Rectangles are frames (a window's outer rectangle, title bar
// included) in pixels of the screen; the window system measures them and carries the result out.

#include <span>

namespace helpdoc {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
inline int Width(const Rect& r) {
    return r.right - r.left;
}
inline int Height(const Rect& r) {
    return r.bottom - r.top;
}
inline bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct Size {
    int width = 0;
    int height = 0;
};

// The viewer's frame when it first opens, and the narrowest it becomes to stay beside its owner
// (about twenty-five Chinese characters a line), in pixels at 96 dots per inch.
inline constexpr Size kHelpSize = {560, 600};
inline constexpr int kHelpNarrowest = 320;

// `pixels` at 96 dots per inch, at `dpi`, rounded to the nearest pixel.
int Scaled(int pixels, int dpi);

// `frame` moved, and made smaller where it must, to lie inside `area`.
Rect FitInside(const Rect& frame, const Rect& area);

// The frame for a viewer of `size` opening beside `owner` in the work area `area`:
// - side by side with the owner, on the side where the area has more room (the right on a tie),
//   level with the owner's top, as wide as `size` asks where the room allows it and no narrower
//   than `narrowest`;
// - where neither side has `narrowest` pixels of room, at its full size (within the area) where
//   it covers the least of the owner: against the area's left or right edge, or just below or
//   above the owner;
// - always inside `area`.
// `others` are the windows the owner has open beside it (the RF toolbox): the room on a side ends
// where one of them stands level with the owner, and where no side has room the viewer covers
// the least of them all, the owner first.
Rect PlaceBeside(const Rect& owner, Size size, int narrowest, const Rect& area,
                 std::span<const Rect> others = {});

// Where the owner goes so that a viewer of `size` opens beside it, on a desktop where the help may
// move its owner (the page, which is its own desktop and centres the window in a view that is often
// just too narrow for both): the owner as it is where PlaceBeside finds room beside it already, or
// where the area cannot hold the owner and `narrowest` side by side; else moved sideways only, so
// that it and the viewer (as wide as `size` asks where the room allows) stand side by side in the
// middle of the area, the owner on the side it stood nearer to (the left on a tie).
Rect MakeRoomBeside(const Rect& owner, Size size, int narrowest, const Rect& area);

// The viewer keeps its place and size between openings within a run. The framework holds one of
// these for the run: the window system reports the viewer's frame when the viewer closes, and the
// next opening puts it there again (inside the work area of the moment); only the first opening
// places it beside its owner. While the viewer is open it stays where the user has it.
class HelpWindowPlace {
public:
    Rect Open(const Rect& owner, Size size, int narrowest, const Rect& area,
              std::span<const Rect> others = {}) const;
    // Open with the viewer's own sizes, kHelpSize and kHelpNarrowest, at `dpi`.
    Rect OpenAt(const Rect& owner, const Rect& area, int dpi,
                std::span<const Rect> others = {}) const;
    // With nothing to stand beside (no owner, or one that is not shown): where the viewer was
    // left, else in the middle of `area`, at its own size at `dpi`.
    Rect OpenAlone(const Rect& area, int dpi) const;
    void Remember(const Rect& frame) {
        m_last = frame;
        m_remembered = true;
    }
    bool Remembered() const { return m_remembered; }

private:
    Rect m_last;
    bool m_remembered = false;
};

// The place of the run's help viewer.
HelpWindowPlace& HelpWindowPlaceOfTheRun();

}  // namespace helpdoc
