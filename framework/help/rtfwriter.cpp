/*
 * Turns the document tree into RTF in one pass, counting as it goes the UTF-16 units that the text
 * will take in the control. Blocks write paragraph and row formatting, then hand their children to
 * the inline code, which ends in Char, where text is escaped and counted. Anchors and links are
 * recorded from that running count, so whatever adds text to the output must also advance it, and
 * formatting words must not. Space owed after a table is carried over to the next paragraph.
 * Lookups by anchor name or text position then work on the finished result.
 */
#include "framework/help/rtfwriter.h"

#include <algorithm>
#include <cstdint>

#include "framework/help/look.h"
#include "framework/help/utf8.h"

namespace helpdoc {
namespace {

// Indices in the colour table of the header.
constexpr int kLinkColourIndex = 1;
// These indices follow the order of the entries Header writes after \colortbl. Index 0 is the
// empty entry before the first semicolon there, the automatic colour, so the numbering starts at
// 1.
constexpr int kHeaderCellColourIndex = 2;
constexpr int kMessageColourIndex = 3;
constexpr int kNoteColourIndex = 4;

// An inch is 1440 twips, and 1440 / 96 = 15.
constexpr int kTwipsPerPixel = 15;  // at 96 dots per inch
constexpr int kListIndent = 360;    // twips per level of a list
constexpr int kParagraphSpace = 120;
constexpr int kItemSpace = 40;
constexpr std::size_t kAnchorTextLength = 16;  // characters kept after an anchor

// One entry of the colour table, ended by its semicolon: 0xFFF8D0 becomes
// \red255\green248\blue208;
std::string ColourEntry(std::uint32_t rgb) {
    return "\\red" + std::to_string((rgb >> 16) & 0xFFu) + "\\green" +
           std::to_string((rgb >> 8) & 0xFFu) + "\\blue" + std::to_string(rgb & 0xFFu) + ";";
}

// The width a text takes, in twips, roughly: a Chinese character a full em of the body text, any
// other half an em.
long long TextWidth(const Node& node) {
    if (node.kind == Kind::kText) {
        long long width = 0;
        for (std::size_t at = 0; at < node.text.size();) {
            char32_t cp = 0;
            at += utf8::Decode(node.text, at, cp);
            // A half point is 10 twips, so the body size of 21 makes an em of 210 twips: a wide
            // character adds 210 and any other 105.
            width += (utf8::IsWide(cp) ? 2 : 1) * look::kBodySize * 5;  // half points to twips / 2
        }
        return width;
    }
    long long width = 0;
    for (const Node& child : node.children) {
        width += TextWidth(child);
    }
    return node.kind == Kind::kHeaderCell ? width + width / 10 : width;  // bold is wider
}

// Holds the state of a single run. Run moves the result out at its end, so a Writer serves one
// document, and the options it refers to must outlive it.
class Writer {
public:
    explicit Writer(const RtfOptions& options) : m_options(options) {}

    RtfDocument Run(const Document& document) {
        Header();
        for (const Node& block : document.blocks) {
            Block(block);
        }
        // Closes the group that Header opened with {\rtf1.
        m_doc.rtf += "}";
        // The end of the last paragraph is the control's own.
        m_doc.length = m_units - (m_lastWasParagraphEnd ? 1 : 0);
        for (RtfAnchor& anchor : m_doc.anchors) {
            anchor.offset = std::min(anchor.offset, m_doc.length);
        }
        return std::move(m_doc);
    }

private:
    void Header() {
        std::string& out = m_doc.rtf;
        out += "{\\rtf1\\ansi\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset" +
               std::to_string(m_options.faceCharset) + " ";
        FontName(m_options.face);
        out += ";}{\\f1\\fmodern\\fcharset0 ";
        FontName(m_options.codeFace);
        out += ";}}\n{\\colortbl;" + ColourEntry(look::kLinkColour) +
               ColourEntry(look::kHeaderCellBackground) + ColourEntry(look::kMessageBackground) +
               ColourEntry(look::kNoteColour) + "}\n\\viewkind4\\pard\\plain\\f0\\fs" +
               std::to_string(look::kBodySize) + "\n";
    }

    void FontName(std::string_view name) {
        for (std::size_t at = 0; at < name.size();) {
            char32_t cp = 0;
            at += utf8::Decode(name, at, cp);
            // A semicolon ends a font table entry, so one inside a name would cut the name short.
            if (cp != ';') {
                Char(cp, /*count=*/false);
            }
        }
    }

    // --- Blocks

    void Block(const Node& node) {
        switch (node.kind) {
            case Kind::kHeading: {
                const int level = std::clamp(node.level, 1, 6);
                // \keepn keeps the heading on the same page as the paragraph after it. The size
                // and bold stand in a group of their own, so they end with the heading's text.
                // Clamping the level keeps the index into the two tables of look.h between 0 and
                // 5.
                m_doc.rtf += "\\pard\\keepn" +
                             SpaceAbove(look::kHeadingSpaceAbove[level - 1] * kTwipsPerPixel) +
                             "\\sa80 {\\b\\fs" + std::to_string(look::kHeadingSizes[level - 1]) +
                             " ";
                Inlines(node);
                m_doc.rtf += "}";
                ParagraphEnd();
                break;
            }
            case Kind::kParagraph:
                m_doc.rtf +=
                    "\\pard" + SpaceAbove(0) + "\\sa" + std::to_string(kParagraphSpace) + " ";
                Styled(node, [&] { Inlines(node); });
                ParagraphEnd();
                break;
            case Kind::kList:
                List(node, 1);
                break;
            case Kind::kTable:
                Table(node);
                break;
            default:  // the reader puts nothing else at the top
                break;
        }
    }

    // Writes the items at one level and calls itself for nested lists. The number goes up once per
    // item, not per paragraph, so an item split by a nested list keeps one number, and each nested
    // list starts again at 1.
    void List(const Node& list, int level) {
        int number = 1;
        for (std::size_t i = 0; i < list.children.size(); ++i, ++number) {
            const Node& item = list.children[i];
            // The wider space below belongs to the end of the outermost list; a nested list that
            // ends sooner must not open a gap in it.
            const bool lastOfAll = level == 1 && i + 1 == list.children.size();
            bool marked = false;
            std::size_t at = 0;
            // An item is its runs of inlines, each a paragraph (the first with the marker), and
            // its nested lists between them.
            do {
                if (at < item.children.size() && item.children[at].kind == Kind::kList) {
                    List(item.children[at], level + 1);
                    ++at;
                    // In a do-while loop `continue` goes to the condition, so an item that ends
                    // with a nested list gets no empty paragraph after it. An item without
                    // children still passes through the body once and shows its marker.
                    continue;
                }
                const int indent = kListIndent * level;
                m_doc.rtf += "\\pard" + SpaceAbove(0) + "\\li" + std::to_string(indent);
                if (!marked) {
                    // The negative first-line indent hangs the marker to the left of the text: at
                    // level 2 the text stands at 720 twips and the marker at 360. Later paragraphs
                    // of the same item leave it out and line up with the text.
                    m_doc.rtf += "\\fi-" + std::to_string(kListIndent);
                }
                std::size_t end = at;
                while (end < item.children.size() && item.children[end].kind != Kind::kList) {
                    ++end;
                }
                m_doc.rtf +=
                    "\\sa" +
                    std::to_string(lastOfAll && end == item.children.size() ? kParagraphSpace
                                                                            : kItemSpace) +
                    " ";
                if (!marked) {
                    if (list.ordered) {
                        Text(std::to_string(number) + ".");
                    } else {
                        Char(0x2022);
                    }
                    // Two no-break spaces, not a tab: Wine's riched20 breaks a line at a tab
                    // and would put a line of Chinese, which it cannot break, under its marker.
                    Char(0xA0);
                    Char(0xA0);
                    marked = true;
                }
                // The marker is already written, so the item's class colours its text and not the
                // marker.
                Styled(item, [&] {
                    for (std::size_t k = at; k < end; ++k) {
                        Inline(item.children[k]);
                    }
                });
                ParagraphEnd();
                at = end;
            } while (at < item.children.size());
        }
    }

    // The space above the next paragraph: `own`, or more right after a table.
    std::string SpaceAbove(int own) {
        const int space = std::max(own, m_spaceAfterTable);
        // Cleared once used, so just the first paragraph after a table gets the extra space. The
        // larger of the two values wins, not their sum: a second-level heading after a table takes
        // its own 18 * 15 = 270 twips, not 270 + 120.
        m_spaceAfterTable = 0;
        return space != 0 ? "\\sb" + std::to_string(space) : std::string();
    }

    // Goes over the rows twice: first to measure the columns, then to write. RTF wants the cell
    // edges of a row before its contents, so the widths must be settled before any row is written.
    void Table(const Node& table) {
        // Each column as wide as its widest cell, all of them narrower together where the table
        // would be wider than allowed.
        constexpr long long kNarrowest = 480;
        constexpr long long kWidest = 1'000'000;  // a bound on any one column's wish
        // Both side paddings, 2 * 6 * 15 = 180 twips, and 60 more as slack for the rough estimate
        // of the text's width.
        const long long padding = 2 * look::kCellPaddingX * kTwipsPerPixel + 60;
        std::vector<long long> wishes;
        for (const Node& row : table.children) {
            for (std::size_t c = 0; c < row.children.size(); ++c) {
                if (wishes.size() <= c) {
                    wishes.push_back(kNarrowest);
                }
                // The wish so far is the lower bound, so a column only grows from row to row. It
                // starts at kNarrowest and never passes kWidest, which keeps the bounds in the
                // order std::clamp requires.
                wishes[c] = std::clamp(TextWidth(row.children[c]) + padding, wishes[c], kWidest);
            }
        }
        long long total = 0;
        for (const long long w : wishes) {
            total += w;
        }
        // Too wide: the columns that would fall below the narrowest keep it, and the others share
        // what is left in proportion to their wishes.
        const long long allowed = m_options.tableWidth;
        const bool narrower = total > allowed && allowed > 0;
        long long kept = 0;
        long long shared = 0;
        for (const long long w : wishes) {
            // Wishes of 480, 1500 and 13020 total 15000. With 7800 allowed, the first would shrink
            // to 249 and so keeps 480. The others share the remaining 7320 over their 14520 and
            // get 756 and 6563.
            const bool small = narrower && w * allowed / total < kNarrowest;
            (small ? kept : shared) += small ? kNarrowest : w;
        }
        std::vector<int> widths;
        for (const long long w : wishes) {
            long long fitted = w;
            if (narrower) {
                const bool small = w * allowed / total < kNarrowest;
                // This test must match the one in the loop above, or the shares would not add up.
                // `shared` is 0 when every column is small, and the check avoids dividing by it.
                // No column goes below 480, so a table with 17 columns or more stays wider than
                // 7800.
                fitted = small || shared == 0
                             ? kNarrowest
                             : std::max(kNarrowest, w * std::max(0LL, allowed - kept) / shared);
            }
            widths.push_back(static_cast<int>(fitted));
        }
        const std::string border = "\\brdrs\\brdrw10 ";
        // Nothing precedes a table at the very start, so no separating paragraph is needed there.
        if (m_units != 0) {
            // A row takes the space after the paragraph before the table (in Wine's riched20),
            // which would open a gap between the rows: a paragraph without space and of almost no
            // height stands between them.
            m_doc.rtf += "\\pard{\\fs4";
            // Written inside the \fs4 group, so that the paragraph mark itself takes the 2 point
            // size. The mark counts as a unit like any other.
            ParagraphEnd();
            m_doc.rtf += "}";
        }
        // Kept for the next call of SpaceAbove, as a row has no space below of its own to set.
        m_spaceAfterTable = kParagraphSpace;
        for (const Node& row : table.children) {
            if (row.children.empty()) {
                continue;
            }
            std::string& out = m_doc.rtf;
            out += "\\trowd\\trgaph" + std::to_string(look::kCellPaddingX * kTwipsPerPixel) +
                   "\\trleft0";
            long long right = 0;
            for (std::size_t c = 0; c < row.children.size(); ++c) {
                out += "\\clbrdrt" + border + "\\clbrdrl" + border + "\\clbrdrb" + border +
                       "\\clbrdrr" + border;
                if (row.children[c].kind == Kind::kHeaderCell) {
                    out += "\\clcbpat" + std::to_string(kHeaderCellColourIndex);
                }
                // \cellx takes the right edge of the cell measured from the row's start, not its
                // width: widths of 480 and 756 give \cellx480 and \cellx1236. A row may have fewer
                // cells than `widths` but not more, since the longest row set its size.
                right += widths[c];
                out += "\\cellx" + std::to_string(right);
            }
            out += "\n";
            // Counted before the cells, so that anchors and links inside them get the right
            // offsets. A row with the cells "a" and "b" takes 2 + 2 + 2 + 2 = 8 units.
            m_units += 2;  // the row's start
            for (const Node& cell : row.children) {
                out += "\\pard\\intbl ";
                if (cell.kind == Kind::kHeaderCell) {
                    out += "{\\b ";
                    Inlines(cell);
                    out += "}";
                } else {
                    Styled(cell, [&] { Inlines(cell); });
                }
                out += "\\cell\n";
                ++m_units;
                EndAnchorTexts();
            }
            out += "\\row\n";
            m_units += 2;  // the row's end
            // The row's end is not a paragraph mark, so Run takes nothing off the length when a
            // table ends the document.
            m_lastWasParagraphEnd = false;
        }
    }

    void ParagraphEnd() {
        m_doc.rtf += "\\par\n";
        ++m_units;
        m_lastWasParagraphEnd = true;
        // An anchor's text stops at the end of its line, so that a viewer can find it within one
        // paragraph.
        EndAnchorTexts();
    }

    // --- Inlines

    void Inlines(const Node& node) {
        for (const Node& child : node.children) {
            Inline(child);
        }
    }

    // The look a class gives: a box's text on its background, an aside in grey.
    template <class Content>
    void Styled(const Node& node, Content content) {
        // The two classes can stand together and then share one group. The braces end the colours
        // with the content, which is written exactly once on either path.
        std::string style;
        if (node.HasClass("msg")) {
            style += "\\highlight" + std::to_string(kMessageColourIndex);
        }
        if (node.HasClass("note")) {
            style += "\\cf" + std::to_string(kNoteColourIndex);
        }
        if (style.empty()) {
            content();
            return;
        }
        m_doc.rtf += "{" + style + " ";
        content();
        m_doc.rtf += "}";
    }

    void Group(std::string_view control, const Node& node) {
        m_doc.rtf += "{";
        m_doc.rtf += control;
        m_doc.rtf += " ";
        Inlines(node);
        m_doc.rtf += "}";
    }

    void Inline(const Node& node) {
        switch (node.kind) {
            case Kind::kText:
                Text(node.text);
                break;
            case Kind::kBold:
                Group("\\b", node);
                break;
            case Kind::kItalic:
                Group("\\i", node);
                break;
            case Kind::kCode:
                Group("\\f1", node);
                break;
            case Kind::kSuperscript:
                Group("\\super", node);
                break;
            case Kind::kSubscript:
                Group("\\sub", node);
                break;
            case Kind::kSpan:
                Styled(node, [&] { Inlines(node); });
                break;
            case Kind::kLink: {
                // The count before and after the content gives the link's range. A link without
                // text would have an empty range that no offset can fall in, so none is recorded.
                const std::size_t begin = m_units;
                Group("\\cf" + std::to_string(kLinkColourIndex) + "\\ul", node);
                if (m_units > begin) {
                    m_doc.links.push_back(RtfLink{begin, m_units, node.name});
                }
                break;
            }
            case Kind::kAnchor:
                m_doc.anchors.push_back(RtfAnchor{node.name, m_units, {}});
                // Char adds the characters that follow to the anchor's text. An index is kept and
                // not a pointer, because a later push_back may move the anchors in memory. Several
                // anchors can be open at once, and each collects the same text.
                m_openAnchorTexts.push_back(m_doc.anchors.size() - 1);
                break;
            case Kind::kLineBreak:
                m_doc.rtf += "\\line ";
                ++m_units;
                EndAnchorTexts();
                break;
            default:
                break;  // blocks never stand among inlines
        }
    }

    void Text(std::string_view text) {
        for (std::size_t at = 0; at < text.size();) {
            char32_t cp = 0;
            at += utf8::Decode(text, at, cp);
            Char(cp);
        }
    }

    // Writes one character, escaped; `count` it in the control's text.
    void Char(char32_t cp, bool count = true) {
        std::string& out = m_doc.rtf;
        // Control characters, line feeds among them, become the replacement character. This comes
        // before the escaping and the counting, so the output, the count and the anchors' texts
        // agree.
        if ((cp < 0x20 && cp != '\t') || (cp >= 0x7F && cp <= 0x9F)) {
            cp = utf8::kReplacement;
        }
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp == 0xA0) {
            out += "\\~";
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            out += "\\u" + std::to_string(static_cast<std::int16_t>(cp)) + "?";
        } else {
            const char32_t v = cp - 0x10000;
            out += "\\u" + std::to_string(static_cast<std::int16_t>(0xD800 + (v >> 10))) + "?";
            out += "\\u" + std::to_string(static_cast<std::int16_t>(0xDC00 + (v & 0x3FF))) + "?";
        }
        if (count) {
            m_units += utf8::Utf16Units(cp);
            for (std::size_t i : m_openAnchorTexts) {
                std::string& text = m_doc.anchors[i].text;
                utf8::Append(text, cp);
            }
            // Anchors that have reached kAnchorTextLength stop collecting; the rest stay open for
            // the next character.
            m_openAnchorTexts.erase(
                std::remove_if(m_openAnchorTexts.begin(), m_openAnchorTexts.end(),
                               [&](std::size_t i) {
                                   return CharactersIn(m_doc.anchors[i].text) >= kAnchorTextLength;
                               }),
                m_openAnchorTexts.end());
        }
    }

    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per
    // character: C3 A9 counts as 1.
    static std::size_t CharactersIn(std::string_view text) {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
        }));
    }

    void EndAnchorTexts() { m_openAnchorTexts.clear(); }

    const RtfOptions& m_options;
    RtfDocument m_doc;
    // The length so far of the text as the control counts it; anchors and links take their offsets
    // from here.
    std::size_t m_units = 0;
    bool m_lastWasParagraphEnd = false;
    int m_spaceAfterTable = 0;                   // twips above the paragraph after a table
    std::vector<std::size_t> m_openAnchorTexts;  // anchors whose text is still being taken
};

}  // namespace

RtfDocument WriteRtf(const Document& document, const RtfOptions& options) {
    return Writer(options).Run(document);
}

// The first anchor wins where a name occurs twice. A result of 0 may also be a real anchor at the
// top, so a caller cannot tell the two cases apart.
std::size_t AnchorOffset(const RtfDocument& document, std::string_view name) {
    for (const RtfAnchor& anchor : document.anchors) {
        if (anchor.name == name) {
            return anchor.offset;
        }
    }
    return 0;
}

// The end is exclusive, so the character right after a link is not part of it. The pointer leads
// into `document.links` and holds only while that vector lives unchanged.
const RtfLink* LinkAt(const RtfDocument& document, std::size_t offset) {
    for (const RtfLink& link : document.links) {
        if (offset >= link.begin && offset < link.end) {
            return &link;
        }
    }
    return nullptr;
}

}  // namespace helpdoc
