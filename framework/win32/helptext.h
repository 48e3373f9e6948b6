#pragma once
// The help document as the Win32 help viewer shows it: plain text, one paragraph a line, with the
// places of its named anchors. Standard library only, so it is tested on every platform.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace helptext {

struct Document {
    std::string title;  // UTF-8
    std::string text;   // UTF-8, lines ended by CR LF (an edit control's line break)
    // Each named anchor (<a name> or an id) with the byte offset in `text` where it stands.
    std::vector<std::pair<std::string, std::size_t>> anchors;
};

// Reads an HTML document without trusting it: an unclosed tag or comment ends the text there,
// an unknown entity is shown as it stands.
Document FromHtml(std::string_view html);

// The byte offset of the anchor named `name`, or 0 (the top) when the document has none.
std::size_t AnchorOffset(const Document& document, std::string_view name);

// The anchor of a help context: its number in lower-case hexadecimal, "0x20066".
std::string AnchorOfContext(unsigned long context);

}  // namespace helptext
