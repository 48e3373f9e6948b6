/*
 * Turns a document tree into one complete HTML page held in a string. WriteHtml writes the head,
 * with the title and StyleSheet's rules, then hands each top-level block to Write, which picks the
 * markup by node kind and comes back to itself through WriteChildren for what the node holds. The
 * writing functions append to one shared string, so the order of calls is the order of the page.
 * Document text, class names and link names go through Escape, while tag names are fixed strings.
 */
#include "framework/help/htmlwriter.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "framework/help/look.h"
#include "framework/help/utf8.h"

namespace helpdoc {
namespace {

// Works in whole numbers so that no floating-point formatting is involved: 21 gives 10 with a
// remainder, hence "10.5pt", and 32 gives "16pt". The size must not be negative, since the
// division would drop the sign of -1.
std::string Points(int halfPoints) {
    std::string text = std::to_string(halfPoints / 2);
    text += halfPoints % 2 != 0 ? ".5pt" : "pt";
    return text;
}

// A level outside 1 to 6 goes to the nearest end, so 0 gives h1 and 9 gives h6 and the index stays
// inside the table.
std::string_view HeadingTag(int level) {
    static constexpr std::string_view kTags[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
    return kTags[level < 1 ? 0 : level > 6 ? 5 : level - 1];
}

std::string Colour(std::uint32_t rgb) {
    // Exactly "#", six digits and the terminating null. The mask below keeps the number to six
    // digits, so 0x0000FF fits as "#0000ff".
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return text;
}

// Text as HTML: the markup characters escaped, a no-break space kept as one, and anything a
// viewer should not be given (a control character, an invalid byte) as U+FFFD.
void Escape(std::string_view text, std::string& out) {
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp = 0;
        // Decode's return value is the step to the next character, so the loop relies on it being
        // at least one.
        at += utf8::Decode(text, at, cp);
        switch (cp) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // Needed because attribute values also come through here, and a bare quote would end
            // the attribute.
            case '"':
                out += "&quot;";
                break;
            case 0xA0:
                out += "&nbsp;";
                break;
            default:
                // Tab and line feed lie below 0x20 and are replaced too, so a line break has to
                // arrive as a kLineBreak node. The upper range stops just short of the no-break
                // space, 0xA0.
                if ((cp < 0x20 && cp != ' ') || (cp >= 0x7F && cp <= 0x9F)) {
                    cp = utf8::kReplacement;
                }
                utf8::Append(out, cp);
        }
    }
}

// The tag is written as it is, so pass only fixed names. An empty class list leaves the attribute
// out altogether.
void OpenTag(std::string_view tag, const Node& node, std::string& out) {
    out += '<';
    out += tag;
    if (!node.classes.empty()) {
        out += " class=\"";
        Escape(node.classes, out);
        out += '"';
    }
    out += '>';
}

void CloseTag(std::string_view tag, std::string& out) {
    out += "</";
    out += tag;
    out += '>';
}

// Writes a node and what it holds. `inLink`: inside a link, where an anchor cannot be an <a>.
void Write(const Node& node, bool inLink, std::string& out);

void WriteChildren(const Node& node, bool inLink, std::string& out) {
    for (const Node& child : node.children) {
        Write(child, inLink, out);
    }
}

// `after` follows the end tag. Block kinds pass a newline to keep the source readable; inline
// kinds leave it empty, because a browser would show the newline as a space between words.
void Element(std::string_view tag, const Node& node, bool inLink, std::string& out,
             std::string_view after = "") {
    OpenTag(tag, node, out);
    WriteChildren(node, inLink, out);
    CloseTag(tag, out);
    out += after;
}

// The switch has no default: a Kind without a case here would write nothing, and its children
// would be lost with it.
void Write(const Node& node, bool inLink, std::string& out) {
    switch (node.kind) {
        case Kind::kHeading:
            Element(HeadingTag(node.level), node, inLink, out, "\n");
            break;
        case Kind::kParagraph:
            Element("p", node, inLink, out, "\n");
            break;
        case Kind::kList:
            OpenTag(node.ordered ? "ol" : "ul", node, out);
            out += '\n';
            WriteChildren(node, inLink, out);
            CloseTag(node.ordered ? "ol" : "ul", out);
            out += '\n';
            break;
        case Kind::kItem:
            Element("li", node, inLink, out, "\n");
            break;
        case Kind::kTable:
            // Written by hand because OpenTag takes no extra attributes. The border attribute is
            // what draws the grid, as the style sheet only collapses borders and pads cells.
            out += "<table border=\"1\" cellspacing=\"0\"";
            if (!node.classes.empty()) {
                out += " class=\"";
                Escape(node.classes, out);
                out += '"';
            }
            out += ">\n";
            WriteChildren(node, inLink, out);
            out += "</table>\n";
            break;
        case Kind::kRow:
            Element("tr", node, inLink, out, "\n");
            break;
        case Kind::kHeaderCell:
            Element("th", node, inLink, out);
            break;
        case Kind::kCell:
            Element("td", node, inLink, out);
            break;
        case Kind::kText:
            Escape(node.text, out);
            break;
        case Kind::kBold:
            Element("b", node, inLink, out);
            break;
        case Kind::kItalic:
            Element("i", node, inLink, out);
            break;
        case Kind::kCode:
            Element("code", node, inLink, out);
            break;
        case Kind::kSuperscript:
            Element("sup", node, inLink, out);
            break;
        case Kind::kSubscript:
            Element("sub", node, inLink, out);
            break;
        case Kind::kSpan:
            Element("span", node, inLink, out);
            break;
        case Kind::kLink:
            // The "#" is added here, so the name is held without it, and whatever the name
            // contains, the target stays a fragment of this page.
            out += "<a href=\"#";
            Escape(node.name, out);
            out += '"';
            if (!node.classes.empty()) {
                out += " class=\"";
                Escape(node.classes, out);
                out += '"';
            }
            out += '>';
            // From here down the flag stays true at every depth, so an anchor nested in bold text
            // within the link is still written as a span.
            WriteChildren(node, true, out);
            out += "</a>";
            break;
        case Kind::kAnchor:
            // Inside a link an <a name> would end the link: there the anchor is an empty span's id.
            out += inLink ? "<span id=\"" : "<a name=\"";
            // Escaped just as a link's target is, so that both read back to the same name and the
            // link finds its anchor.
            Escape(node.name, out);
            out += inLink ? "\"></span>" : "\"></a>";
            break;
        case Kind::kLineBreak:
            out += "<br>";
            break;
    }
}

}  // namespace

std::string StyleSheet() {
    // Appended piece by piece: a chain of + on strings trips a false warning of GCC 12 at -O3.
    std::string css;
    // The pieces are views, some of them into temporary strings from Points, Colour and to_string.
    // Those live until the end of the call's full expression, so the text must be copied here and
    // the views not kept.
    const auto add = [&css](std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) {
            css += piece;
        }
    };
    add({"body { font-size: ", Points(look::kBodySize), "; }\n"});
    for (int level = 1; level <= 6; ++level) {
        // Levels count from 1 and the tables from 0. Level 2 gives "h2 { font-size: 13pt;
        // margin-top: 18px; }".
        add({HeadingTag(level), " { font-size: ", Points(look::kHeadingSizes[level - 1]), ";"});
        // Zero must leave the property out: writing "0px" would remove the viewer's own margin
        // instead of keeping it.
        if (look::kHeadingSpaceAbove[level - 1] != 0) {
            add({" margin-top: ", std::to_string(look::kHeadingSpaceAbove[level - 1]), "px;"});
        }
        add({" }\n"});
    }
    // CSS takes the vertical padding first, so the Y value precedes the X value: "2px 6px".
    add({"code { font-family: monospace; }\n", "table { border-collapse: collapse; }\n",
         "td, th { padding: ", std::to_string(look::kCellPaddingY), "px ",
         std::to_string(look::kCellPaddingX), "px; }\n", "th { background-color: ",
         Colour(look::kHeaderCellBackground), "; }\n", "a { color: ", Colour(look::kLinkColour),
         "; }\n", ".msg { background-color: ", Colour(look::kMessageBackground), "; }\n",
         ".note { color: ", Colour(look::kNoteColour), "; }\n"});
    return css;
}

std::string WriteHtml(const Document& document) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    // The title needs escaping, but the style sheet after it must go in raw, since character
    // references are not decoded inside a style element.
    Escape(document.title, out);
    // The whole text is the page's main content, as a screen reader's landmarks name it.
    out += "</title>\n<style>\n" + StyleSheet() + "</style>\n</head>\n<body>\n<main>\n";
    for (const Node& block : document.blocks) {
        Write(block, false, out);
    }
    out += "</main>\n</body>\n</html>\n";
    return out;
}

}  // namespace helpdoc
