/*
 * Works out where the help window goes, by arithmetic on rectangles alone. HelpWindowPlace returns
 * the remembered frame, fitted into the area, when it has one; otherwise it scales the standard
 * size to the screen's dpi and either centres it or has PlaceBeside look for room next to the
 * owner. MakeRoomBeside is the companion step that shifts the owner when neither side is wide
 * enough. Throughout, sizes are cut to the area before positions are, because the position limits
 * depend on the final size.
 */
#include "framework/help/placement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace helpdoc {
namespace {

// `value` within [low, high]; `low` when the range is empty.
int Within(int value, int low, int high) {
    // The outer max makes `low` win when high is below it, a case std::clamp leaves undefined.
    return std::max(low, std::min(value, high));
}

// Rectangles that only share an edge count as apart. Both extents must be positive, or two
// negative ones would multiply to a false area; the product is 64-bit because large areas can
// exceed an int.
long long Overlap(const Rect& a, const Rect& b) {
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

Rect At(int left, int top, int width, int height) {
    return Rect{left, top, left + width, top + height};
}

}  // namespace

// Adding 48, half of 96, rounds to the nearest pixel: 6 at 120 dpi is (720 + 48) / 96 = 8. This
// holds for values that are not negative.
int Scaled(int pixels, int dpi) {
    return static_cast<int>((static_cast<long long>(pixels) * dpi + 48) / 96);
}

// In an area from 0 to 1000, a frame at 900 that is 300 wide moves to 700. One larger than the
// area shrinks to it and starts at its corner.
Rect FitInside(const Rect& frame, const Rect& area) {
    const int width = Within(Width(frame), 1, Width(area));
    const int height = Within(Height(frame), 1, Height(area));
    return At(Within(frame.left, area.left, area.right - width),
              Within(frame.top, area.top, area.bottom - height), width, height);
}

Rect PlaceBeside(const Rect& owner, Size size, int narrowest, const Rect& area,
                 std::span<const Rect> others) {
    const int width = Within(size.width, 1, Width(area));
    const int height = Within(size.height, 1, Height(area));
    // Keeps the minimum from exceeding the width wanted, so a small viewer can still count as
    // fitting.
    narrowest = Within(narrowest, 1, width);
    const int levelTop = Within(owner.top, area.top, area.bottom - height);
    // The room on each side, up to the area's edge or the nearest other window level with the
    // viewer's place there; a window over the owner that reaches out on a side leaves none there.
    int rightEnd = area.right;
    int leftEnd = area.left;
    for (const Rect& other : others) {
        // A window wholly above or below the viewer's rows takes no room beside the owner.
        if (other.bottom <= levelTop || other.top >= levelTop + height) {
            continue;
        }
        // With the owner's right edge at 500, a window from 700 to 900 leaves 200 on the right,
        // while one from 450 to 800 is raised to 500 and leaves none.
        if (other.right > owner.right) {
            rightEnd = std::min(rightEnd, std::max(other.left, owner.right));
        }
        if (other.left < owner.left) {
            leftEnd = std::max(leftEnd, std::min(other.right, owner.left));
        }
    }
    // The inner max and min matter when the owner lies partly or wholly outside the area: room is
    // then counted from the area's edge.
    const int roomRight = std::max(0, rightEnd - std::max(owner.right, leftEnd));
    const int roomLeft = std::max(0, std::min(owner.left, rightEnd) - leftEnd);
    const bool rightFirst = roomRight >= roomLeft;

    if (std::max(roomRight, roomLeft) >= narrowest) {
        if (rightFirst) {
            return At(rightEnd - roomRight, levelTop, std::min(width, roomRight), height);
        }
        // Measured back from the strip's right end so the viewer touches the owner: with leftEnd
        // 0, room 600 and width 400 it spans 200 to 600.
        const int w = std::min(width, roomLeft);
        return At(leftEnd + roomLeft - w, levelTop, w, height);
    }

    // No room beside: the place that covers the least of the owner, then of the others, the
    // roomier side first among equals.
    const int levelLeft = Within(owner.left, area.left, area.right - width);
    const Rect rightEdge = At(area.right - width, levelTop, width, height);
    const Rect leftEdge = At(area.left, levelTop, width, height);
    const Rect below =
        At(levelLeft, Within(owner.bottom, area.top, area.bottom - height), width, height);
    const Rect above =
        At(levelLeft, Within(owner.top - height, area.top, area.bottom - height), width, height);
    const std::array<Rect, 4> candidates = {rightFirst ? rightEdge : leftEdge,
                                            rightFirst ? leftEdge : rightEdge, below, above};
    const auto cover = [&owner, others](const Rect& candidate) {
        long long ofOthers = 0;
        for (const Rect& other : others) {
            ofOthers += Overlap(candidate, other);
        }
        // Pairs compare by their first member, so cover of the others decides only between places
        // that hide the owner equally.
        return std::pair(Overlap(candidate, owner), ofOthers);
    };
    Rect best = candidates[0];
    auto least = cover(best);
    for (const Rect& candidate : candidates) {
        // Strictly less, so the earlier candidate wins a tie and the order of the array counts.
        if (const auto covered = cover(candidate); covered < least) {
            best = candidate;
            least = covered;
        }
    }
    return best;
}

// Returns the owner's new frame, moved sideways only. It comes back unchanged if a side already
// has room, or if the area is too narrow for both windows.
Rect MakeRoomBeside(const Rect& owner, Size size, int narrowest, const Rect& area) {
    const int width = Within(size.width, 1, Width(area));
    narrowest = Within(narrowest, 1, width);
    const int roomRight = std::max(0, area.right - std::max(owner.right, area.left));
    const int roomLeft = std::max(0, std::min(owner.left, area.right) - area.left);
    const int room = Width(area) - Width(owner);
    if (std::max(roomRight, roomLeft) >= narrowest || room < narrowest) {
        return owner;
    }
    const int viewer = std::min(width, room);
    // Centres owner and viewer as a pair. In an area of 1000 with an owner of 500 and a viewer of
    // 400, the margin is 50: the owner goes to 50 or, with the viewer on its left, to 450.
    const int margin = (room - viewer) / 2;
    const bool ownerLeft = roomLeft <= roomRight;
    const int left = area.left + margin + (ownerLeft ? 0 : viewer);
    return At(left, owner.top, Width(owner), Height(owner));
}

// A remembered frame overrides owner, size and others; it is fitted again because the area may
// differ from the one it was stored in.
Rect HelpWindowPlace::Open(const Rect& owner, Size size, int narrowest, const Rect& area,
                           std::span<const Rect> others) const {
    return m_remembered ? FitInside(m_last, area)
                        : PlaceBeside(owner, size, narrowest, area, others);
}

// Only the standard sizes are scaled by dpi; a remembered frame is used in the pixels it was
// stored in.
Rect HelpWindowPlace::OpenAt(const Rect& owner, const Rect& area, int dpi,
                             std::span<const Rect> others) const {
    const Size size{Scaled(kHelpSize.width, dpi), Scaled(kHelpSize.height, dpi)};
    return Open(owner, size, Scaled(kHelpNarrowest, dpi), area, others);
}

Rect HelpWindowPlace::OpenAlone(const Rect& area, int dpi) const {
    if (m_remembered) {
        return FitInside(m_last, area);
    }
    const int width = Scaled(kHelpSize.width, dpi);
    const int height = Scaled(kHelpSize.height, dpi);
    // A size larger than the area gives a start before its edge, which FitInside corrects along
    // with the size.
    return FitInside(At((area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2,
                        width, height),
                     area);
}

// Created on the first call and shared by every caller, so a place remembered through one
// reference is seen through the others.
HelpWindowPlace& HelpWindowPlaceOfTheRun() {
    static HelpWindowPlace place;
    return place;
}

}  // namespace helpdoc
