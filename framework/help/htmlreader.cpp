#include "framework/help/htmlreader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/help/utf8.h"

namespace helpdoc {
namespace {

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// --- Character references ----------------------------------------------------------------------

struct NamedReference {
    std::string_view name;
    char32_t cp;
};

// The references a help text is likely to use; any other stays as it is written.
constexpr std::array<NamedReference, 58> kNamedReferences = {{
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},     {"reg", 0xAE},     {"deg", 0xB0},     {"plusmn", 0xB1},
    {"sup1", 0xB9},    {"sup2", 0xB2},     {"sup3", 0xB3},    {"micro", 0xB5},   {"middot", 0xB7},
    {"para", 0xB6},    {"sect", 0xA7},     {"laquo", 0xAB},   {"raquo", 0xBB},   {"frac12", 0xBD},
    {"frac14", 0xBC},  {"frac34", 0xBE},   {"times", 0xD7},   {"divide", 0xF7},  {"ndash", 0x2013},
    {"mdash", 0x2014}, {"lsquo", 0x2018},  {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
    {"bull", 0x2022},  {"hellip", 0x2026}, {"prime", 0x2032}, {"larr", 0x2190},  {"uarr", 0x2191},
    {"rarr", 0x2192},  {"darr", 0x2193},   {"harr", 0x2194},  {"minus", 0x2212}, {"radic", 0x221A},
    {"infin", 0x221E}, {"asymp", 0x2248},  {"ne", 0x2260},    {"le", 0x2264},    {"ge", 0x2265},
    {"ohm", 0x2126},   {"Omega", 0x3A9},   {"Delta", 0x394},  {"Sigma", 0x3A3},  {"Pi", 0x3A0},
    {"alpha", 0x3B1},  {"beta", 0x3B2},    {"gamma", 0x3B3},  {"delta", 0x3B4},  {"pi", 0x3C0},
    {"mu", 0x3BC},     {"sigma", 0x3C3},   {"omega", 0x3C9},
}};

// No reference is longer than this, "&#x0010FFFF;" included.
constexpr std::size_t kLongestReference = 16;

// Decodes the reference at text[at] == '&' into `out`; returns the bytes it took, or 0 when there
// is none (the '&' is then an ordinary character).
std::size_t DecodeReference(std::string_view text, std::size_t at, std::string& out) {
    // Looked for only as far as the longest reference, so that a text of many '&' stays linear.
    const std::size_t semicolon = text.substr(at + 1, kLongestReference).find(';');
    if (semicolon == std::string_view::npos || semicolon == 0) {
        return 0;
    }
    const std::size_t end = at + 1 + semicolon;
    const std::string_view body = text.substr(at + 1, end - at - 1);
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8) {
            return 0;
        }
        std::uint32_t value = 0;
        for (const char c : digits) {
            const char l = Lower(c);
            int digit = -1;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (hex && l >= 'a' && l <= 'f') {
                digit = l - 'a' + 10;
            }
            if (digit < 0) {
                return 0;
            }
            value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
        }
        utf8::Append(out, value);  // NUL, surrogates and values out of range become U+FFFD
        return end - at + 1;
    }
    for (const NamedReference& reference : kNamedReferences) {
        if (reference.name == body) {
            utf8::Append(out, reference.cp);
            return end - at + 1;
        }
    }
    return 0;
}

// A character no viewer should be given: the C0 and C1 controls (other than white space).
bool IsControl(char32_t cp) {
    return (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r' && cp != '\f') ||
           (cp >= 0x7F && cp <= 0x9F);
}

// `text` with its references decoded, and any invalid UTF-8 and any control character replaced
// by U+FFFD.
std::string Decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::string reference;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '&') {
            reference.clear();
            if (const std::size_t taken = DecodeReference(text, at, reference); taken != 0) {
                char32_t cp = 0;
                utf8::Decode(reference, 0, cp);
                utf8::Append(out, IsControl(cp) ? utf8::kReplacement : cp);
                at += taken;
                continue;
            }
        }
        char32_t cp = 0;
        const std::size_t taken = utf8::Decode(text, at, cp);
        if (IsControl(cp)) {
            utf8::Append(out, utf8::kReplacement);
        } else if (cp == utf8::kReplacement && taken == 1) {
            utf8::Append(out, cp);
        } else {
            out.append(text.substr(at, taken));
        }
        at += taken;
    }
    return out;
}

// White space collapsed to single spaces, none at either end (a title, a class list).
std::string Collapsed(std::string_view text) {
    std::string out;
    bool space = false;
    for (const char c : text) {
        if (IsSpace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space) {
            out += ' ';
            space = false;
        }
        out += c;
    }
    return out;
}

// --- Tags ----------------------------------------------------------------------------------------

struct Tag {
    std::string name;  // lower case
    std::string id;
    std::string anchorName;  // <a name>
    std::string href;
    std::string classes;
    std::string platforms;
    bool hasPlatforms = false;
};

bool IsVoid(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kVoid = {
        "br",  "img",  "hr",   "meta",  "link",   "input", "wbr",
        "col", "area", "base", "embed", "source", "track", "param"};
    return std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end();
}

// Elements whose content is not markup: skipped, or for the title, read as its text.
bool IsRawText(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kRaw = {
        "style", "script", "title", "textarea", "xmp", "iframe", "noembed", "noframes", "noscript"};
    return std::find(kRaw.begin(), kRaw.end(), name) != kRaw.end();
}

// Elements that start a new block of their own in a browser but have no place in the model: at
// the document's level they end the paragraph before them; inside a list item or a table cell
// they separate words.
bool IsPlainBlock(std::string_view name) {
    static constexpr std::array<std::string_view, 20> kBlocks = {
        "div",   "section", "article", "main",       "header",  "footer", "nav",
        "aside", "center",  "pre",     "blockquote", "address", "figure", "figcaption",
        "dl",    "dt",      "dd",      "hr",         "caption", "body"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

unsigned PlatformBits(std::string_view list) {
    unsigned bits = 0;
    std::size_t at = 0;
    while (at < list.size()) {
        while (at < list.size() && IsSpace(static_cast<unsigned char>(list[at]))) {
            ++at;
        }
        std::size_t end = at;
        while (end < list.size() && !IsSpace(static_cast<unsigned char>(list[end]))) {
            ++end;
        }
        const std::string word = LowerCopy(list.substr(at, end - at));
        if (word == "win32") {
            bits |= static_cast<unsigned>(Platform::kWin32);
        } else if (word == "linux") {
            bits |= static_cast<unsigned>(Platform::kLinux);
        } else if (word == "web") {
            bits |= static_cast<unsigned>(Platform::kWeb);
        }
        at = end;
    }
    return bits;
}

// Class names as the writers may repeat them: letters, digits, "-" and "_" only.
std::string CleanClasses(std::string_view value) {
    std::string out;
    std::size_t at = 0;
    while (at < value.size()) {
        while (at < value.size() && IsSpace(static_cast<unsigned char>(value[at]))) {
            ++at;
        }
        std::size_t end = at;
        while (end < value.size() && !IsSpace(static_cast<unsigned char>(value[end]))) {
            ++end;
        }
        const std::string_view word = value.substr(at, end - at);
        const bool clean =
            !word.empty() && word.size() <= 32 && std::all_of(word.begin(), word.end(), [](char c) {
                return IsAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '-' || c == '_';
            });
        if (clean && out.size() + word.size() < 64) {
            if (!out.empty()) {
                out += ' ';
            }
            out += word;
        }
        at = end;
    }
    return out;
}

// --- The reader ----------------------------------------------------------------------------------

bool HoldsInlines(Kind kind) {
    return kind == Kind::kHeading || kind == Kind::kParagraph || kind == Kind::kItem ||
           kind == Kind::kHeaderCell || kind == Kind::kCell || !IsBlock(kind);
}

bool IsCell(Kind kind) {
    return kind == Kind::kCell || kind == Kind::kHeaderCell;
}

bool IsTablePart(Kind kind) {
    return kind == Kind::kTable || kind == Kind::kRow || IsCell(kind);
}

class Reader {
public:
    Reader(std::string_view html, Platform platform)
        : m_html(html), m_platform(static_cast<unsigned>(platform)) {
        m_stack.push_back(&m_root);
    }

    Document Run() {
        while (m_at < m_html.size() && Step()) {
        }
        while (m_stack.size() > 1) {
            Pop();
        }
        if (!m_pendingAnchors.empty()) {
            Node paragraph = MakeNode(Kind::kParagraph);
            for (std::string& name : m_pendingAnchors) {
                paragraph.children.push_back(MakeAnchor(std::move(name)));
            }
            m_root.children.push_back(std::move(paragraph));
        }
        Document document;
        document.title = Collapsed(m_title);
        document.blocks = std::move(m_root.children);
        return document;
    }

private:
    // --- Tokens

    // Reads one token; false when the input ends in the middle of one.
    bool Step() {
        if (m_html[m_at] != '<') {
            const std::size_t next = m_html.find('<', m_at);
            const std::size_t stop = next == std::string_view::npos ? m_html.size() : next;
            Text(m_html.substr(m_at, stop - m_at));
            m_at = stop;
            return true;
        }
        const std::string_view rest = m_html.substr(m_at);
        if (rest.starts_with("<!--")) {
            const std::size_t end = m_html.find("-->", m_at + 4);
            if (end == std::string_view::npos) {
                return false;
            }
            m_at = end + 3;
            return true;
        }
        if (rest.size() >= 2 && (rest[1] == '!' || rest[1] == '?')) {
            const std::size_t end = m_html.find('>', m_at + 2);
            if (end == std::string_view::npos) {
                return false;
            }
            m_at = end + 1;
            return true;
        }
        if (rest.size() >= 3 && rest[1] == '/' && IsAsciiAlpha(rest[2])) {
            const std::size_t end = m_html.find('>', m_at + 2);
            if (end == std::string_view::npos) {
                return false;
            }
            std::size_t nameEnd = m_at + 2;
            while (nameEnd < end && !IsSpace(static_cast<unsigned char>(m_html[nameEnd])) &&
                   m_html[nameEnd] != '/') {
                ++nameEnd;
            }
            const std::string name = LowerCopy(m_html.substr(m_at + 2, nameEnd - m_at - 2));
            m_at = end + 1;
            EndTagToken(name);
            return true;
        }
        if (rest.size() >= 2 && IsAsciiAlpha(rest[1])) {
            Tag tag;
            if (!ReadStartTag(tag)) {
                return false;
            }
            return StartTagToken(tag);
        }
        Text("<");
        ++m_at;
        return true;
    }

    // Reads the start tag at m_at and moves past it; false when it never ends.
    bool ReadStartTag(Tag& tag) {
        std::size_t p = m_at + 1;
        while (p < m_html.size() && !IsSpace(static_cast<unsigned char>(m_html[p])) &&
               m_html[p] != '/' && m_html[p] != '>') {
            ++p;
        }
        tag.name = LowerCopy(m_html.substr(m_at + 1, p - m_at - 1));
        for (;;) {
            while (p < m_html.size() &&
                   (IsSpace(static_cast<unsigned char>(m_html[p])) || m_html[p] == '/')) {
                ++p;
            }
            if (p >= m_html.size()) {
                return false;
            }
            if (m_html[p] == '>') {
                m_at = p + 1;
                return true;
            }
            const std::size_t nameStart = p++;  // a '=' here belongs to the name
            while (p < m_html.size() && !IsSpace(static_cast<unsigned char>(m_html[p])) &&
                   m_html[p] != '/' && m_html[p] != '>' && m_html[p] != '=') {
                ++p;
            }
            const std::string name = LowerCopy(m_html.substr(nameStart, p - nameStart));
            while (p < m_html.size() && IsSpace(static_cast<unsigned char>(m_html[p]))) {
                ++p;
            }
            std::string_view value;
            if (p < m_html.size() && m_html[p] == '=') {
                ++p;
                while (p < m_html.size() && IsSpace(static_cast<unsigned char>(m_html[p]))) {
                    ++p;
                }
                if (p >= m_html.size()) {
                    return false;
                }
                if (m_html[p] == '"' || m_html[p] == '\'') {
                    const std::size_t close = m_html.find(m_html[p], p + 1);
                    if (close == std::string_view::npos) {
                        return false;
                    }
                    value = m_html.substr(p + 1, close - p - 1);
                    p = close + 1;
                } else {
                    const std::size_t start = p;
                    while (p < m_html.size() && !IsSpace(static_cast<unsigned char>(m_html[p])) &&
                           m_html[p] != '>') {
                        ++p;
                    }
                    value = m_html.substr(start, p - start);
                }
            }
            // Names and targets with their white space collapsed, as a viewer would match them.
            if (name == "id") {
                tag.id = Collapsed(Decoded(value));
            } else if (name == "name") {
                tag.anchorName = Collapsed(Decoded(value));
            } else if (name == "href") {
                tag.href = Collapsed(Decoded(value));
            } else if (name == "class") {
                tag.classes = CleanClasses(value);
            } else if (name == "data-platform") {
                tag.platforms = Decoded(value);
                tag.hasPlatforms = true;
            }
        }
    }

    // Moves past the content of a raw-text element and its end tag; returns the content, or
    // false when the end tag never comes (the document ends there).
    bool SkipRawText(std::string_view name, std::string_view& content) {
        std::size_t p = m_at;
        while ((p = m_html.find("</", p)) != std::string_view::npos) {
            std::size_t i = 0;
            while (i < name.size() && p + 2 + i < m_html.size() &&
                   Lower(m_html[p + 2 + i]) == name[i]) {
                ++i;
            }
            const std::size_t after = p + 2 + i;
            if (i == name.size() && after < m_html.size() &&
                (m_html[after] == '>' || m_html[after] == '/' ||
                 IsSpace(static_cast<unsigned char>(m_html[after])))) {
                const std::size_t end = m_html.find('>', after);
                if (end == std::string_view::npos) {
                    return false;
                }
                content = m_html.substr(m_at, p - m_at);
                m_at = end + 1;
                return true;
            }
            p += 2;
        }
        return false;
    }

    bool StartTagToken(const Tag& tag) {
        const bool shown = !tag.hasPlatforms || (PlatformBits(tag.platforms) & m_platform) != 0;
        if (IsRawText(tag.name)) {
            std::string_view content;
            if (!SkipRawText(tag.name, content)) {
                return false;
            }
            if (tag.name == "title" && shown && m_skipDepth == 0 && m_title.empty()) {
                m_title = Decoded(content);
            }
            return true;
        }
        if (m_skipDepth != 0) {
            m_skipDepth += tag.name == m_skipName ? 1 : 0;
            return true;
        }
        if (!shown) {
            if (!IsVoid(tag.name)) {
                m_skipName = tag.name;
                m_skipDepth = 1;
            }
            return true;
        }
        StartTag(tag);
        return true;
    }

    void EndTagToken(const std::string& name) {
        if (m_skipDepth != 0) {
            if (name == m_skipName) {
                --m_skipDepth;
            }
            return;
        }
        EndTag(name);
    }

    // --- The tree

    Node& Top() { return *m_stack.back(); }
    bool AtRoot() const { return m_stack.size() == 1; }

    // Opens `node` inside the top node; false when that would nest too deep. A list, a table or
    // a row opens only where the item or cell that its content needs still fits.
    bool Push(Node node) {
        const std::size_t levels = node.kind == Kind::kTable                             ? 3
                                   : node.kind == Kind::kList || node.kind == Kind::kRow ? 2
                                                                                         : 1;
        if (m_stack.size() + levels > kMaxDepth) {
            return false;
        }
        const bool block = IsBlock(node.kind);
        Top().children.push_back(std::move(node));
        m_stack.push_back(&Top().children.back());
        if (block) {
            NewLine();
        }
        return true;
    }

    // Closes the top node. An inline or a paragraph left empty goes, and so do a list, a table
    // and a row without items, rows or cells; an empty item or cell stays, for its place.
    void Pop() {
        Node* node = m_stack.back();
        m_stack.pop_back();
        const bool empty = node->children.empty();
        const Kind kind = node->kind;
        const bool drop = empty && kind != Kind::kItem && !IsCell(kind);
        if (drop) {
            Top().children.pop_back();
        }
        while (!m_looseTables.empty() && m_looseTables.back() > m_stack.size()) {
            m_looseTables.pop_back();  // it ended with the item or cell that held it
        }
        if (IsBlock(kind)) {
            NewLine();
        } else if (m_pendingSpace) {
            m_spaceLevel = std::min(m_spaceLevel, m_stack.size() - 1);
        }
    }

    void PopInlines() {
        while (!AtRoot() && !IsBlock(Top().kind)) {
            Pop();
        }
    }

    void PopInlinesAndParagraphs() {
        PopInlines();
        if (!AtRoot() && (Top().kind == Kind::kParagraph || Top().kind == Kind::kHeading)) {
            Pop();
        }
    }

    // Closes the nearest open node of one of `kinds`, and everything inside it, unless a node
    // that `stops` comes first.
    template <class Stops>
    bool CloseNearest(std::initializer_list<Kind> kinds, Stops stops) {
        for (std::size_t i = m_stack.size() - 1; i >= 1; --i) {
            const Kind kind = m_stack[i]->kind;
            if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
                while (m_stack.size() > i) {
                    Pop();
                }
                return true;
            }
            if (stops(kind)) {
                return false;
            }
        }
        return false;
    }

    bool TopHoldsInlines() const { return !AtRoot() && HoldsInlines(m_stack.back()->kind); }

    // Makes the top node one that holds inlines, opening the paragraph, item, row or cell that
    // the content needs, and places the anchors that wait for content; false when the content
    // has no place (nesting too deep).
    bool NeedInlines() {
        if (AtRoot()) {
            Push(MakeNode(Kind::kParagraph));
        } else if (Top().kind == Kind::kList) {
            Push(MakeNode(Kind::kItem));
        } else if (Top().kind == Kind::kTable) {
            if (Push(MakeNode(Kind::kRow))) {
                Push(MakeNode(Kind::kCell));
            }
        } else if (Top().kind == Kind::kRow) {
            Push(MakeNode(Kind::kCell));
        }
        if (!TopHoldsInlines()) {
            return false;
        }
        for (std::string& name : m_pendingAnchors) {
            Top().children.push_back(MakeAnchor(std::move(name)));
        }
        m_pendingAnchors.clear();
        return true;
    }

    // An anchor goes where the next content goes: into the top node when it holds inlines, else
    // into the first content that follows (so that an anchor before a heading starts it).
    void Anchor(std::string name) {
        if (name.empty()) {
            return;
        }
        if (TopHoldsInlines()) {
            Top().children.push_back(MakeAnchor(std::move(name)));
        } else {
            m_pendingAnchors.push_back(std::move(name));
        }
    }

    // An element that has no node of its own separates what comes before and after it.
    void Boundary() {
        if (!TopHoldsInlines()) {
            return;
        }
        PopInlines();
        if (Top().kind == Kind::kParagraph || Top().kind == Kind::kHeading) {
            Pop();
        } else if (!m_lineStart) {
            m_pendingSpace = true;
            m_spaceLevel = m_stack.size() - 1;
        }
    }

    void StartTag(const Tag& tag) {
        const std::string& n = tag.name;
        bool opened = false;  // a node of its own is open for this element
        m_idPlaced = false;
        if (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6') {
            PopInlinesAndParagraphs();
            if (AtRoot()) {
                opened = Open(tag, MakeHeading(n[1] - '0', {}));
            } else {
                Boundary();
            }
        } else if (n == "p") {
            PopInlinesAndParagraphs();
            if (AtRoot()) {
                opened = Open(tag, MakeNode(Kind::kParagraph));
            } else {
                Boundary();
            }
        } else if (n == "ul" || n == "ol") {
            if (m_looseTables.empty()) {
                PopInlinesAndParagraphs();
                if (!AtRoot() && Top().kind == Kind::kList) {
                    Push(MakeNode(Kind::kItem));
                }
                if (AtRoot() || Top().kind == Kind::kItem) {
                    opened = Open(tag, MakeList(n == "ol", {}));
                }
            }
            if (!opened) {
                Boundary();
            }
        } else if (n == "li") {
            if (m_looseTables.empty()) {
                PopInlinesAndParagraphs();
                if (!AtRoot() && Top().kind == Kind::kItem) {
                    Pop();
                }
                if (AtRoot()) {
                    Push(MakeNode(Kind::kList));
                }
                if (Top().kind == Kind::kList) {
                    opened = Open(tag, MakeNode(Kind::kItem));
                }
            }
            if (!opened) {
                Boundary();
            }
        } else if (n == "table") {
            PopInlinesAndParagraphs();
            if (AtRoot()) {
                opened = Open(tag, MakeNode(Kind::kTable));
            } else {
                // A table inside an item or a cell: its rows and cells are words of what holds it.
                m_looseTables.push_back(m_stack.size());
                Boundary();
            }
        } else if (n == "tr") {
            if (m_looseTables.empty()) {
                PopInlines();
                if (IsCell(Top().kind)) {
                    Pop();
                }
                if (Top().kind == Kind::kRow) {
                    Pop();
                }
                if (Top().kind == Kind::kTable) {
                    opened = Open(tag, MakeNode(Kind::kRow));
                }
            }
            if (!opened) {
                Boundary();
            }
        } else if (n == "td" || n == "th") {
            if (m_looseTables.empty()) {
                PopInlines();
                if (IsCell(Top().kind)) {
                    Pop();
                }
                if (Top().kind == Kind::kTable) {
                    Push(MakeNode(Kind::kRow));
                }
                if (Top().kind == Kind::kRow) {
                    opened = Open(tag, MakeNode(n == "th" ? Kind::kHeaderCell : Kind::kCell));
                }
            }
            if (!opened) {
                Boundary();
            }
        } else if (n == "br") {
            if (NeedInlines() && m_stack.size() < kMaxDepth) {
                Top().children.push_back(MakeNode(Kind::kLineBreak));
                NewLine();
            }
        } else if (n == "a") {
            // Links do not nest: any <a> ends the link that is open, as in a browser.
            CloseNearest({Kind::kLink}, IsBlock);
            Anchor(tag.anchorName);
            if (tag.href.size() > 1 && tag.href[0] == '#') {
                opened = NeedInlines() && Open(tag, MakeLink(tag.href.substr(1), {}));
            }
        } else if (const Kind kind = InlineKindOf(n); kind != Kind::kText) {
            opened = NeedInlines() && Open(tag, MakeNode(kind));
        } else if (IsPlainBlock(n)) {
            Boundary();
        }
        if (opened) {
            Top().classes = tag.classes;
        } else if (!m_idPlaced) {
            Anchor(tag.id);
        }
    }

    // Opens the element's own node, its id an anchor just before it: "<span id=x></span>" is
    // an anchor alone wherever it stands.
    bool Open(const Tag& tag, Node node) {
        Anchor(tag.id);
        m_idPlaced = true;
        return Push(std::move(node));
    }

    void EndTag(const std::string& n) {
        if (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6') {
            if (!CloseNearest({Kind::kHeading}, IsBlock)) {
                Boundary();  // a heading that had no place of its own still ends a word
            }
        } else if (n == "p") {
            if (!CloseNearest({Kind::kParagraph}, IsBlock)) {
                Boundary();
            }
        } else if (n == "ul" || n == "ol") {
            if (m_looseTables.empty()) {
                CloseNearest({Kind::kList}, IsTablePart);
            }
        } else if (n == "li") {
            if (m_looseTables.empty()) {
                CloseNearest({Kind::kItem},
                             [](Kind k) { return k == Kind::kList || IsTablePart(k); });
            }
        } else if (n == "table") {
            if (!m_looseTables.empty()) {
                m_looseTables.pop_back();
                Boundary();
            } else {
                CloseNearest({Kind::kTable}, [](Kind) { return false; });
            }
        } else if (n == "tr") {
            if (m_looseTables.empty()) {
                CloseNearest({Kind::kRow}, [](Kind k) { return k == Kind::kTable; });
            }
        } else if (n == "td" || n == "th") {
            if (m_looseTables.empty()) {
                CloseNearest({Kind::kCell, Kind::kHeaderCell},
                             [](Kind k) { return k == Kind::kRow || k == Kind::kTable; });
            }
        } else if (n == "a") {
            CloseNearest({Kind::kLink}, IsBlock);
        } else if (const Kind kind = InlineKindOf(n); kind != Kind::kText) {
            CloseNearest({kind}, IsBlock);
        } else if (IsPlainBlock(n)) {
            Boundary();
        }
    }

    static Kind InlineKindOf(std::string_view n) {
        if (n == "b" || n == "strong") {
            return Kind::kBold;
        }
        if (n == "i" || n == "em" || n == "cite" || n == "var" || n == "dfn") {
            return Kind::kItalic;
        }
        if (n == "code" || n == "tt" || n == "kbd" || n == "samp") {
            return Kind::kCode;
        }
        if (n == "sup") {
            return Kind::kSuperscript;
        }
        if (n == "sub") {
            return Kind::kSubscript;
        }
        if (n == "span") {
            return Kind::kSpan;
        }
        return Kind::kText;  // none
    }

    // --- Text and white space, collapsed as a browser shows them

    void NewLine() {
        m_lineStart = true;
        m_pendingSpace = false;
        m_spaceAtBreak = false;
        m_previous = 0;
    }

    void Text(std::string_view raw) {
        if (m_skipDepth != 0 || raw.empty()) {
            return;
        }
        const std::string text = Decoded(raw);
        std::string run;  // visible characters not yet added
        for (std::size_t at = 0; at < text.size();) {
            char32_t cp = 0;
            const std::size_t taken = utf8::Decode(text, at, cp);
            if (IsSpace(cp)) {
                if (!m_lineStart) {
                    if (!m_pendingSpace) {
                        m_spaceLevel = m_stack.size() - 1;
                    }
                    m_pendingSpace = true;
                    m_spaceAtBreak = m_spaceAtBreak || cp == '\n' || cp == '\r';
                }
                at += taken;
                continue;
            }
            if (run.empty() && !NeedInlines()) {
                return;  // nesting too deep for the content to have a place
            }
            if (m_pendingSpace) {
                // A line break of the source between two Chinese characters is no space.
                if (!(m_spaceAtBreak && utf8::IsWide(m_previous) && utf8::IsWide(cp))) {
                    AddText(run);
                    run.clear();
                    AddSpace();
                }
                m_pendingSpace = false;
                m_spaceAtBreak = false;
            }
            run.append(text, at, taken);
            m_previous = cp;
            m_lineStart = false;
            at += taken;
        }
        AddText(run);
    }

    static void AppendTextTo(Node& node, std::string_view text) {
        if (!node.children.empty() && node.children.back().kind == Kind::kText) {
            node.children.back().text += text;
        } else {
            node.children.push_back(MakeText(std::string(text)));
        }
    }

    void AddText(std::string_view text) {
        if (!text.empty()) {
            AppendTextTo(Top(), text);
        }
    }

    // The space goes where it was seen: " <b>x" puts it before the bold, not inside.
    void AddSpace() {
        const std::size_t level = std::min(m_spaceLevel, m_stack.size() - 1);
        if (level == m_stack.size() - 1) {
            AppendTextTo(Top(), " ");
            return;
        }
        Node& holder = *m_stack[level];
        auto& children = holder.children;  // its last child is the open node m_stack[level + 1]
        if (children.size() >= 2 && children[children.size() - 2].kind == Kind::kText) {
            children[children.size() - 2].text += ' ';
            return;
        }
        children.insert(children.end() - 1, MakeText(" "));
        for (std::size_t i = level + 1; i < m_stack.size(); ++i) {
            m_stack[i] = &m_stack[i - 1]->children.back();
        }
    }

    std::string_view m_html;
    std::size_t m_at = 0;
    unsigned m_platform;

    std::string m_title;
    Node m_root;
    std::vector<Node*> m_stack;  // m_stack[i + 1] is always m_stack[i]->children.back()
    std::vector<std::string> m_pendingAnchors;
    // Tables open where no table can be (inside an item or a cell), by the stack's size then.
    std::vector<std::size_t> m_looseTables;

    bool m_idPlaced = false;  // the id of the element being opened has its anchor

    std::string m_skipName;  // the element of another platform being skipped
    int m_skipDepth = 0;

    bool m_lineStart = true;       // nothing shown yet on this line of the current block
    bool m_pendingSpace = false;   // white space seen, not yet added
    bool m_spaceAtBreak = false;   // that white space holds a line break
    std::size_t m_spaceLevel = 0;  // the level of m_stack where the space was seen
    char32_t m_previous = 0;       // the last character shown on this line
};

}  // namespace

Document ReadHtml(std::string_view html, Platform platform) {
    return Reader(html, platform).Run();
}

}  // namespace helpdoc
