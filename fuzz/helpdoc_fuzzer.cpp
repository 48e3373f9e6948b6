// The help document's reader and writers on any bytes, for each platform it is shown on: the
// document has the shape the model promises (blocks where blocks go, nothing deeper than the
// limit, valid UTF-8 without control characters); what the HTML writer writes reads back to the
// same document; the rich text is ASCII with balanced groups, and its anchors and links lie in
// order within the control's text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/help/htmlreader.h"
#include "framework/help/htmlwriter.h"
#include "framework/help/rtfwriter.h"
#include "fuzz/fuzz_check.h"

namespace {

using helpdoc::Kind;
using helpdoc::Node;

// Walks the text one sequence at a time and takes each length from the lead byte. An empty text
// passes.
bool CleanText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Length 0 marks a byte that can't lead a sequence: 0x80 to 0xBF only continue one, and
        // 0xC0 and 0xC1 could only spell ASCII in two bytes.
        std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        // The length is held against the end before the loop below reads the following bytes, so a
        // sequence cut short fails here instead of being read past. Tab and newline count as
        // control characters too.
        if (length == 0 || i + length > text.size() || b < 0x20 || b == 0x7F) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0u) != 0x80u) {
                return false;
            }
        }
        // C2 80 to C2 9F encode U+0080 to U+009F; C2 A0, the no-break space, passes.
        if (length == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            return false;  // a C1 control
        }
        i += length;
    }
    return true;
}

// Whether `child` may stand in `parent` (kind kParagraph with `top` for the document itself).
bool Allowed(Kind parent, bool top, Kind child) {
    // `parent` is ignored here, so an item, a row or a cell can't stand loose at the top.
    if (top) {
        return child == Kind::kHeading || child == Kind::kParagraph || child == Kind::kList ||
               child == Kind::kTable;
    }
    switch (parent) {
        case Kind::kList:
            return child == Kind::kItem;
        case Kind::kItem:
            // A nested list is let in by name; any other child must be one that IsBlock turns
            // down.
            return child == Kind::kList || !helpdoc::IsBlock(child);
        case Kind::kTable:
            return child == Kind::kRow;
        case Kind::kRow:
            return child == Kind::kCell || child == Kind::kHeaderCell;
        case Kind::kText:
        case Kind::kAnchor:
        case Kind::kLineBreak:
            return false;
        default:
            return !helpdoc::IsBlock(child);
    }
}

// Checks the node itself and the kinds of its children, then descends. Its own place in its parent
// is the caller's to check, since only the caller knows whether the parent is the document.
void CheckNode(const Node& node, std::size_t depth) {
    FUZZ_CHECK(depth <= helpdoc::kMaxDepth, "depth %zu", depth);
    FUZZ_CHECK(CleanText(node.text) && CleanText(node.name) && CleanText(node.classes), "%s",
               fuzz::Quoted(node.text + "|" + node.name + "|" + node.classes).c_str());
    if (node.kind == Kind::kText) {
        FUZZ_CHECK(!node.text.empty(), "an empty text");
    }
    if (node.kind == Kind::kLink || node.kind == Kind::kAnchor) {
        FUZZ_CHECK(!node.name.empty(), "a link or anchor without a name");
    }
    for (const Node& child : node.children) {
        FUZZ_CHECK(Allowed(node.kind, false, child.kind), "kind %d in kind %d",
                   static_cast<int>(child.kind), static_cast<int>(node.kind));
        CheckNode(child, depth + 1);
    }
}

// The braces are counted in the raw rich text, while the offsets of anchors and links are measured
// against `rtf.length`, the length of the text shown.
void CheckRtf(const helpdoc::RtfDocument& rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.rtf.size(); ++i) {
        const char c = rtf.rtf[i];
        FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80, "a byte beyond ASCII in the rich text");
        if (c == '\\') {
            // Skipping it keeps escaped braces out of the count: in `{\b \}}` the depth goes to 1,
            // stays there over `\}`, and ends at 0.
            ++i;  // an escaped character or the first letter of a control word
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // FUZZ_CHECK evaluates its condition once, so the decrement may stand inside it.
            // Checking at each brace catches `}{`, whose total would still be 0.
            FUZZ_CHECK(--depth >= 0, "a group closed that was not open");
        }
    }
    FUZZ_CHECK(depth == 0, "%d groups left open", depth);
    std::size_t last = 0;
    for (const helpdoc::RtfAnchor& anchor : rtf.anchors) {
        // Anchors may share an offset, and one may stand at the very end of the text.
        FUZZ_CHECK(anchor.offset >= last && anchor.offset <= rtf.length, "anchor at %zu of %zu",
                   anchor.offset, rtf.length);
        last = anchor.offset;
    }
    // Links are ordered apart from the anchors, so the position starts over.
    last = 0;
    for (const helpdoc::RtfLink& link : rtf.links) {
        // Links are half-open, not empty and don't overlap: [7, 9) may follow [3, 7), but [6, 9)
        // may not.
        FUZZ_CHECK(link.begin >= last && link.begin < link.end && link.end <= rtf.length,
                   "link [%zu, %zu) of %zu", link.begin, link.end, rtf.length);
        FUZZ_CHECK(helpdoc::LinkAt(rtf, link.begin) != nullptr, "no link at its own start");
        last = link.end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    for (const helpdoc::Platform platform : {helpdoc::Platform::kWin32, helpdoc::Platform::kLinux,
                                             helpdoc::Platform::kWeb, helpdoc::Platform::kAny}) {
        const helpdoc::Document document = helpdoc::ReadHtml(html, platform);
        FUZZ_CHECK(CleanText(document.title), "title %s", fuzz::Quoted(document.title).c_str());
        for (const Node& block : document.blocks) {
            FUZZ_CHECK(Allowed(Kind::kParagraph, true, block.kind), "kind %d at the top",
                       static_cast<int>(block.kind));
            // Top blocks count as depth 1, so a block at kMaxDepth still passes and its child
            // fails.
            CheckNode(block, 1);
        }

        const std::string written = helpdoc::WriteHtml(document);
        // The platform must be the one of the first reading, since the reader's result may depend
        // on it. Outlines and titles are compared, not the HTML, which may differ from the input.
        const helpdoc::Document again = helpdoc::ReadHtml(written, platform);
        FUZZ_CHECK(
            helpdoc::Outline(again) == helpdoc::Outline(document) && again.title == document.title,
            "read back differently:\n  %s\n  %s", helpdoc::Outline(document).c_str(),
            helpdoc::Outline(again).c_str());

        CheckRtf(helpdoc::WriteRtf(document));

        // Whatever the document holds, the lookup must give either nothing or exactly this
        // context's number as text.
        const std::string topic = helpdoc::TopicOfContext(document, 0x20066);
        FUZZ_CHECK(topic.empty() || topic == "0x20066", "topic %s", topic.c_str());
    }
    return 0;
}
