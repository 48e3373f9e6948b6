/*
 * Turns an HTML document into plain text in one forward pass and finds named places in the result.
 * FromHtml cuts the source into tags, entities and single bytes and feeds them to a Builder, which
 * merges white space and line breaks as it writes. Anchors are stored as byte offsets into that
 * growing output, which works because text is only ever appended to it. A caller turns a help
 * context into an anchor name with AnchorOfContext and then looks up its place with AnchorOffset.
 */
#include "framework/win32/helptext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace helptext {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Keeps the length, so an offset found in the lowered copy fits the original too; Attribute relies
// on that. The cast is needed because std::tolower is undefined for negative values, which the
// bytes of UTF-8 text can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return out;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    // Zero, surrogates and values past the end of Unicode become U+FFFD, so a numeric entity
    // cannot put a NUL or an invalid sequence into the text.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For 0x3A9 this gives 0xC0 | 0xE and 0x80 | 0x29, the bytes CE A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The value of an attribute in a tag's text (`a name="x" href=...`), or empty.
std::string Attribute(std::string_view tag, std::string_view name) {
    // The search runs on the lowered copy, so the name must be passed in lower case; the value is
    // cut from the original tag and keeps its case.
    const std::string lower = Lower(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // Without white space before it the match is part of a longer word, such as the id in
        // width, and the search goes on behind it.
        const bool startsWord = at > 0 && IsSpace(lower[at - 1]);
        std::size_t p = at + name.size();
        while (p < lower.size() && IsSpace(lower[p])) {
            ++p;
        }
        if (!startsWord || p >= lower.size() || lower[p] != '=') {
            at += name.size();
            continue;
        }
        ++p;
        while (p < lower.size() && IsSpace(lower[p])) {
            ++p;
        }
        if (p >= tag.size()) {
            return {};
        }
        if (tag[p] == '"' || tag[p] == '\'') {
            // A quote that is never closed takes the rest of the tag as the value.
            const std::size_t end = tag.find(tag[p], p + 1);
            return std::string(
                tag.substr(p + 1, end == std::string_view::npos ? end : end - p - 1));
        }
        std::size_t end = p;
        while (end < tag.size() && !IsSpace(tag[end]) && tag[end] != '>') {
            ++end;
        }
        return std::string(tag.substr(p, end - p));
    }
    return {};
}

// Collects the output and merges white space: a run of it is only noted in m_space and becomes one
// space when a visible character follows on the same line. Indentation and line breaks in the
// source therefore never reach the text as they stand.
class Builder {
public:
    void Text(std::string_view s) {
        for (char c : s) {
            if (IsSpace(c)) {
                m_space = true;
                continue;
            }
            if (m_space && !AtLineStart()) {
                m_out += ' ';
            }
            m_space = false;
            m_out += c;
        }
    }
    // A no-break space counts as ordinary white space here and merges with its neighbours.
    void Char(std::uint32_t cp) {
        if (cp == 0xA0 || cp == ' ') {
            m_space = true;
            return;
        }
        std::string utf8;
        AppendUtf8(utf8, cp);
        Text(utf8);
    }
    // Makes the text end in at least this many line breaks, counting those already there, so
    // neighbouring tags do not add up: a closing p leaves one, the next opening p asks for two and
    // adds one, and a single blank line results. Nothing is added at the top of the text, and a
    // pending space is dropped.
    void Break(int lines) {
        m_space = false;
        if (m_out.empty()) {
            return;
        }
        int have = 0;
        for (std::size_t i = m_out.size(); i >= 2 && m_out.compare(i - 2, 2, "\r\n") == 0; i -= 2) {
            ++have;
        }
        for (; have < lines; ++have) {
            m_out += "\r\n";
        }
    }
    // Bypasses the merging, for indents and gaps whose spaces Text would hold back or reduce to
    // one.
    void Raw(std::string_view s) {
        m_out += s;
        m_space = false;
    }
    std::size_t Offset() const { return m_out.size(); }
    std::string Take() { return std::move(m_out); }

private:
    bool AtLineStart() const { return m_out.empty() || m_out.back() == '\n'; }
    std::string m_out;
    bool m_space = false;
};

// Decodes the entity at html[at] == '&'; returns how many bytes it took (0: not an entity).
std::size_t Entity(std::string_view html, std::size_t at, std::uint32_t& cp) {
    const std::size_t end = html.find(';', at);
    // An ampersand in running text stays a plain character when the next semicolon is far off.
    if (end == std::string_view::npos || end - at > 10) {
        return 0;
    }
    const std::string name = Lower(html.substr(at + 1, end - at - 1));
    static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 7> kNamed = {{
        {"lt", '<'},
        {"gt", '>'},
        {"amp", '&'},
        {"quot", '"'},
        {"apos", '\''},
        {"nbsp", 0xA0},
        {"ohm", 0x3A9},
    }};
    for (const auto& [n, value] : kNamed) {
        if (name == n) {
            cp = value;
            return end - at + 1;
        }
    }
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string digits = name.substr(hex ? 2 : 1);
        // Seven digits at most keep the sum within 32 bits, since even seven hexadecimal ones stay
        // below 2 to the 28th. For #x3a9 the loop gives 3, then 3 * 16 + 10 = 58, then 58 * 16 + 9
        // = 937, which is 0x3A9.
        if (digits.empty() || digits.size() > 7) {
            return 0;
        }
        std::uint32_t value = 0;
        for (char c : digits) {
            const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : hex && c >= 'a' && c <= 'f'               ? c - 'a' + 10
                                                                      : -1;
            if (d < 0) {
                return 0;
            }
            value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
        }
        cp = value;
        return end - at + 1;
    }
    // cp is untouched on every failure, so FromHtml still finds its 0 there and treats the
    // ampersand as text.
    return 0;
}

}  // namespace

// Each piece is stepped over before it is handled, so every continue in the loop still moves
// forward.
Document FromHtml(std::string_view html) {
    Document doc;
    Builder out;
    std::size_t i = 0;
    bool inTitle = false;
    std::string skipUntil;  // the closing tag of an element whose content is not shown
    int listDepth = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            // Tested before the search for the end of a tag, because a comment may contain whole
            // tags.
            if (html.compare(i, 4, "<!--") == 0) {
                const std::size_t end = html.find("-->", i + 4);
                if (end == std::string_view::npos) {
                    break;
                }
                i = end + 3;
                continue;
            }
            const std::size_t end = html.find('>', i + 1);
            if (end == std::string_view::npos) {
                break;
            }
            const std::string_view tag = html.substr(i + 1, end - i - 1);
            i = end + 1;
            const bool closing = !tag.empty() && tag[0] == '/';
            std::size_t nameEnd = closing ? 1 : 0;
            // Stopping at a slash makes br/ and br the same name.
            while (nameEnd < tag.size() && !IsSpace(tag[nameEnd]) && tag[nameEnd] != '/') {
                ++nameEnd;
            }
            const std::string name =
                Lower(tag.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));
            if (!skipUntil.empty()) {
                if (closing && name == skipUntil) {
                    skipUntil.clear();
                }
                continue;
            }
            if (!closing && (name == "style" || name == "script")) {
                skipUntil = name;
                continue;
            }
            if (name == "title") {
                inTitle = !closing;
                continue;
            }
            if (!closing) {
                // Opening tags of elements that have no layout rule below can carry an anchor too;
                // name wins over id when both are given.
                std::string anchor = Attribute(tag, "name");
                if (anchor.empty()) {
                    anchor = Attribute(tag, "id");
                }
                if (!anchor.empty()) {
                    doc.anchors.emplace_back(std::move(anchor), out.Offset());
                }
            }
            if (name == "h1" || name == "h2" || name == "h3" || name == "h4") {
                out.Break(2);
            } else if (name == "p" || name == "div" || name == "table" || name == "ul" ||
                       name == "ol" || name == "dl" || name == "pre" || name == "blockquote") {
                // An opening tag asks for a blank line before the block, a closing one only ends
                // the line.
                out.Break(closing ? 1 : 2);
                if (name == "ul" || name == "ol") {
                    // The floor of 0 absorbs closing tags that have no opening one.
                    listDepth = std::max(0, listDepth + (closing ? -1 : 1));
                }
            } else if (name == "br" || name == "tr" || name == "dt" || name == "dd") {
                out.Break(1);
            } else if (name == "li" && !closing) {
                out.Break(1);
                // Two spaces for each level below the first: none at depth 1, four at depth 3. An
                // item outside any list has depth 0, and without the max its -1 would become a
                // huge length in the cast.
                out.Raw(std::string(static_cast<std::size_t>(std::max(listDepth - 1, 0)) * 2, ' '));
                out.Raw("\xE2\x80\xA2 ");  // a bullet
            } else if ((name == "td" || name == "th") && !closing) {
                out.Raw("  ");
            }
            continue;
        }
        std::uint32_t cp = 0;
        std::size_t take = 1;
        std::string piece;
        // An entity that is not recognised sets take to 0; the other branch puts it back to 1 and
        // shows the ampersand itself.
        if (c == '&' && (take = Entity(html, i, cp)) != 0) {
            AppendUtf8(piece, cp);
        } else {
            take = 1;
            piece.assign(1, c);
        }
        i += take;
        if (!skipUntil.empty()) {
            continue;
        }
        if (inTitle) {
            doc.title += piece;
        } else if (cp != 0) {
            // Goes through Char so that a no-break space is merged; a plain byte goes to Text,
            // where the bytes of a longer UTF-8 character follow one another unchanged.
            out.Char(cp);
        } else {
            out.Text(piece);
        }
    }
    doc.text = out.Take();
    // Titles keep their spaces but not the line breaks of the source.
    std::replace_if(doc.title.begin(), doc.title.end(), IsSpace, ' ');
    return doc;
}

// The comparison is exact, including case, and the first of several equal anchors wins.
std::size_t AnchorOffset(const Document& document, std::string_view name) {
    for (const auto& [anchor, offset] : document.anchors) {
        if (anchor == name) {
            return offset;
        }
    }
    return 0;
}

std::string AnchorOfContext(unsigned long context) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Digits come out lowest first, so each is put in front: 26 gives a, then 1, hence 0x1a. The
    // test at the end of the loop lets 0 still yield one digit.
    do {
        hex.insert(hex.begin(), kDigits[context % 16]);
        context /= 16;
    } while (context != 0);
    return "0x" + hex;
}

}  // namespace helptext
