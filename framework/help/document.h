#pragma once
// The help document as every viewer shows it: a small tree of blocks (headings, paragraphs, lists,
// tables) holding inline runs (text, bold, code, superscripts, links, anchors). The HTML reader
// (htmlreader.h) makes it from the help file; the writers (htmlwriter.h, rtfwriter.h) turn it into
// what a viewer shows. Standard library only: the same code reads the help on every platform.
//
// Shape, as the reader guarantees it: the document's blocks are headings, paragraphs, lists and
// tables; a list holds items; an item holds inlines and nested lists; a table holds rows, a row
// header cells and cells; headings, paragraphs and cells hold inlines only; inlines hold inlines.
// Text is UTF-8 with its white space already collapsed as a browser shows it. No chain of nodes is
// deeper than kMaxDepth.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace helpdoc {

enum class Kind : std::uint8_t {
    // Blocks.
    kHeading,    // level 1 to 6
    kParagraph,  //
    kList,       // ordered or not
    kItem,       //
    kTable,      //
    kRow,        //
    kHeaderCell,
    kCell,
    // Inlines.
    kText,  // text: the characters
    kBold,
    kItalic,
    kCode,
    kSuperscript,
    kSubscript,
    kLink,    // name: the anchor it leads to (a link inside the document; no other kind exists)
    kAnchor,  // name: the anchor's name; no children
    kSpan,    // only a class
    kLineBreak,
};

// Nodes nest no deeper than this: deeper elements of a file are read as their content alone.
inline constexpr std::size_t kMaxDepth = 32;

struct Node {
    Kind kind = Kind::kParagraph;
    int level = 0;         // kHeading: 1 to 6
    bool ordered = false;  // kList: numbered rather than bulleted
    std::string text;      // kText
    std::string name;      // kLink: the target anchor, without "#"; kAnchor: the name
    std::string classes;   // the element's classes, separated by single spaces ("msg")
    std::vector<Node> children;

    bool HasClass(std::string_view cls) const;
};

struct Document {
    std::string title;  // empty when the file has none
    std::vector<Node> blocks;
};

// Nodes made in code (a page of the program's own, a test's expectation).
Node MakeNode(Kind kind, std::vector<Node> children = {});
Node MakeText(std::string text);
Node MakeHeading(int level, std::vector<Node> children);
Node MakeList(bool ordered, std::vector<Node> items);
Node MakeLink(std::string target, std::vector<Node> children);
Node MakeAnchor(std::string name);

bool IsBlock(Kind kind);

// The caption of a window that shows the document: its title, or `untitled` for a file without one.
std::string_view Caption(const Document& document, std::string_view untitled);

// Every anchor of the document, in document order.
std::vector<std::string> Anchors(const Document& document);
bool HasAnchor(const Document& document, std::string_view name);

// The anchor of a help context: its number in lower-case hexadecimal, "0x20066".
std::string AnchorOfContext(std::uint64_t context);

// The anchor to show for `context`: its own anchor when the document has it, else "" (the top of
// the document).
std::string TopicOfContext(const Document& document, std::uint64_t context);

// A one-line outline of the document's structure, for tests and diagnostics:
//   h2[#0x20066 "主窗口"] p.note["a " b["x"]] ul[li["x"]] table[tr[th["a"] td[sup["2"]]]]
std::string Outline(const Document& document);

}  // namespace helpdoc
