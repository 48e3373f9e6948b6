#pragma once
// How the help looks, once for every viewer: the HTML writer makes its style sheet from these
// values and the RTF writer its formatting, so the help reads the same in each.

#include <cstdint>

namespace helpdoc::look {

// Sizes in half points.
inline constexpr int kBodySize = 21;                               // 10.5 pt
inline constexpr int kHeadingSizes[6] = {32, 26, 22, 21, 21, 21};  // h1 16 pt, h2 13 pt, h3 11 pt
// Space above a heading, in pixels at 96 dots per inch (0: the viewer's own).
inline constexpr int kHeadingSpaceAbove[6] = {0, 18, 12, 12, 12, 12};

// Colours as 0xRRGGBB.
inline constexpr std::uint32_t kHeaderCellBackground = 0xE8E8E8;  // th
inline constexpr std::uint32_t kMessageBackground = 0xFFF8D0;     // class "msg": a box's text
inline constexpr std::uint32_t kNoteColour = 0x555555;            // class "note": an aside
inline constexpr std::uint32_t kLinkColour = 0x0000FF;

// Padding of a table cell, in pixels at 96 dots per inch.
inline constexpr int kCellPaddingX = 6;
inline constexpr int kCellPaddingY = 2;

}  // namespace helpdoc::look
