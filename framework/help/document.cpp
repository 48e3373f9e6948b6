/*
 * Builds nodes of the help tree, looks up its anchors and prints it as a one-line outline. The
 * typed Make functions start from MakeNode and then fill the one field their kind uses.
 * TopicOfContext turns a number into an anchor name and asks HasAnchor, which searches the list
 * that Anchors gathers by a recursive walk. Outline makes its own walk through OutlineOf. Nothing
 * is kept between calls, so they may come in any order.
 */
#include "framework/help/document.h"

#include <algorithm>
#include <utility>

namespace helpdoc {
namespace {

// Adds a node's own name before those of its children, which yields document order. Duplicate
// names are kept.
void CollectAnchors(const Node& node, std::vector<std::string>& out) {
    if (node.kind == Kind::kAnchor) {
        out.push_back(node.name);
    }
    for (const Node& child : node.children) {
        CollectAnchors(child, out);
    }
}

std::string_view TagOf(const Node& node) {
    switch (node.kind) {
        case Kind::kHeading: {
            static constexpr std::string_view kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
            // The clamp keeps the index within 0 to 5: a level left at 0 gives "h1", and 9 gives
            // "h6".
            return kHeadings[std::clamp(node.level, 1, 6) - 1];
        }
        case Kind::kParagraph:
            return "p";
        case Kind::kList:
            return node.ordered ? "ol" : "ul";
        case Kind::kItem:
            return "li";
        case Kind::kTable:
            return "table";
        case Kind::kRow:
            return "tr";
        case Kind::kHeaderCell:
            return "th";
        case Kind::kCell:
            return "td";
        case Kind::kBold:
            return "b";
        case Kind::kItalic:
            return "i";
        case Kind::kCode:
            return "code";
        case Kind::kSuperscript:
            return "sup";
        case Kind::kSubscript:
            return "sub";
        case Kind::kLink:
            return "a";
        case Kind::kSpan:
            return "span";
        case Kind::kLineBreak:
            return "br";
        // Neither kind has a tag; OutlineOf writes both itself and returns before it would call
        // this.
        case Kind::kText:
        case Kind::kAnchor:
            break;
    }
    return "";
}

void OutlineOf(const Node& node, std::string& out) {
    if (node.kind == Kind::kText) {
        out += '"';
        for (const char c : node.text) {
            // Escaping keeps the closing quote unambiguous: a"b is written as "a\"b". Going byte
            // by byte is fine in UTF-8, where no byte of a multi-byte character equals either of
            // these.
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            out += c;
        }
        out += '"';
        return;
    }
    if (node.kind == Kind::kAnchor) {
        out += '#';
        out += node.name;
        return;
    }
    out += TagOf(node);
    if (node.kind == Kind::kLink) {
        out += "(#" + node.name + ")";
    }
    if (!node.classes.empty()) {
        std::string classes = node.classes;
        // Classes "msg note" on a paragraph come out as p.msg.note.
        std::replace(classes.begin(), classes.end(), ' ', '.');
        out += '.' + classes;
    }
    if (node.kind == Kind::kLineBreak) {
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (i != 0) {
            out += ' ';
        }
        OutlineOf(node.children[i], out);
    }
    out += ']';
}

}  // namespace

bool Node::HasClass(std::string_view cls) const {
    std::string_view rest = classes;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        // Whole words are compared, so "msg" does not match "msgbox". Without a space left, the
        // npos length takes all that remains.
        if (rest.substr(0, space) == cls) {
            return true;
        }
        // The last word needs its own case: npos + 1 wraps to 0, and the loop would never end.
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return false;
}

Node MakeNode(Kind kind, std::vector<Node> children) {
    Node node;
    node.kind = kind;
    node.children = std::move(children);
    return node;
}

Node MakeText(std::string text) {
    Node node = MakeNode(Kind::kText);
    node.text = std::move(text);
    return node;
}

Node MakeHeading(int level, std::vector<Node> children) {
    Node node = MakeNode(Kind::kHeading, std::move(children));
    node.level = level;
    return node;
}

Node MakeList(bool ordered, std::vector<Node> items) {
    Node node = MakeNode(Kind::kList, std::move(items));
    node.ordered = ordered;
    return node;
}

Node MakeLink(std::string target, std::vector<Node> children) {
    Node node = MakeNode(Kind::kLink, std::move(children));
    node.name = std::move(target);
    return node;
}

Node MakeAnchor(std::string name) {
    Node node = MakeNode(Kind::kAnchor);
    node.name = std::move(name);
    return node;
}

// The view points into the title or into the caller's `untitled`, so whichever is returned must
// outlive it.
std::string_view Caption(const Document& document, std::string_view untitled) {
    return document.title.empty() ? untitled : std::string_view(document.title);
}

bool IsBlock(Kind kind) {
    // Relies on the order of Kind: a new block kind must stand before kCell, an inline one after
    // it.
    return kind <= Kind::kCell;
}

std::vector<std::string> Anchors(const Document& document) {
    std::vector<std::string> out;
    for (const Node& block : document.blocks) {
        CollectAnchors(block, out);
    }
    return out;
}

bool HasAnchor(const Document& document, std::string_view name) {
    const std::vector<std::string> anchors = Anchors(document);
    // The match is exact, case included, and each call walks the whole tree again.
    return std::find(anchors.begin(), anchors.end(), name) != anchors.end();
}

std::string AnchorOfContext(std::uint64_t context) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // The body runs at least once, so context 0 gives "0x0".
    do {
        // Digits come lowest first, hence the insertion at the front: 31 gives "f", then "1f". No
        // zeros are padded.
        hex.insert(hex.begin(), kDigits[context % 16]);
        context /= 16;
    } while (context != 0);
    return "0x" + hex;
}

std::string TopicOfContext(const Document& document, std::uint64_t context) {
    std::string anchor = AnchorOfContext(context);
    return HasAnchor(document, anchor) ? anchor : std::string();
}

std::string Outline(const Document& document) {
    std::string out;
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        if (i != 0) {
            out += ' ';
        }
        OutlineOf(document.blocks[i], out);
    }
    return out;
}

}  // namespace helpdoc
