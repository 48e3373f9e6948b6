#pragma once
// The help document as rich text, for a viewer that shows it in a rich-edit control (Win32):
// headings, numbered and bulleted lists, real tables, superscripts, in the look of look.h, and
// with the places of its anchors and links in the text the control will hold.
//
// That text, in UTF-16 code units as the control counts its character positions: each paragraph
// ends with one unit (CR); a table row starts with two units and ends with two, and each cell ends
// with one (RichEdit 4.1 and later: U+FFF9 CR, U+0007, U+FFFB CR; Wine's riched20: CR LF, TAB,
// CR LF); the end of the last paragraph is the control's own and is not counted. `length` is the
// whole text's length by that count: a viewer whose control counts otherwise (RichEdit 3.0 keeps
// tables as tab-separated lines) sees a different length and finds a topic by its text instead
// (RtfAnchor::text).
//
// Links are not written as HYPERLINK fields: some rich-edit controls drop a field's text. Their
// text is written in the link colour and underlined, and `links` tells the viewer where each one
// is, to mark it as a link (CFE_LINK) and to follow it when it is clicked.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/help/document.h"

namespace helpdoc {

struct RtfOptions {
    std::string face = "SimSun";  // the text's face, by its English name
    int faceCharset = 134;        // its character set (134: GB2312, the Chinese faces')
    std::string codeFace = "Courier New";
    int tableWidth = 7800;  // twips: the widest a table may be
};

struct RtfAnchor {
    std::string name;
    std::size_t offset = 0;  // UTF-16 units before the anchor
    std::string text;        // UTF-8: the first few characters after it, on its line
};

struct RtfLink {
    std::size_t begin = 0;  // UTF-16 units: the link's text is [begin, end)
    std::size_t end = 0;
    std::string target;  // the anchor it leads to
};

struct RtfDocument {
    std::string rtf;  // ASCII
    std::vector<RtfAnchor> anchors;
    std::vector<RtfLink> links;
    std::size_t length = 0;
};

RtfDocument WriteRtf(const Document& document, const RtfOptions& options = {});

// The offset of the anchor `name`, or 0 (the top) when there is none.
std::size_t AnchorOffset(const RtfDocument& document, std::string_view name);

// The link whose text holds the character at `offset`, or null.
const RtfLink* LinkAt(const RtfDocument& document, std::size_t offset);

}  // namespace helpdoc
