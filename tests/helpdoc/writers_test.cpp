// The writers: HTML for the viewers that show HTML, rich text for a rich-edit control. A table
// cell, a superscript and a link to the contents are there as such, text is escaped, and the
// places of anchors and links are counted as the control counts its characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/help/htmlreader.h"
#include "framework/help/htmlwriter.h"
#include "framework/help/look.h"
#include "framework/help/rtfwriter.h"
#include "tests/support/case_name.h"

namespace {

using helpdoc::Platform;

// The writers are given no platform, so one fixed reading serves all the cases here.
helpdoc::Document Read(const std::string& html) {
    return helpdoc::ReadHtml(html, Platform::kWin32);
}

// The body of WriteHtml's page: what stands in its main landmark, between <main> and </main>.
std::string HtmlBody(const std::string& html) {
    const std::string page = helpdoc::WriteHtml(Read(html));
    // Both markers must stand in the page exactly, line feeds included. The second begins at the
    // closing tag of main, so the line feed after the last block stays in the result and each
    // expected body ends with one.
    const std::string_view open = "<body>\n<main>\n";
    const std::size_t begin = page.find(open) + open.size();
    return page.substr(begin, page.find("</main>\n</body>") - begin);
}

TEST(HtmlWriter, WritesEachStructure) {
    const struct {
        const char* name;
        std::string html;
        // Differs from html where the writer has a form of its own: line feeds after blocks and
        // inside lists and tables, and the border and cellspacing attributes of a table. Text,
        // names and entities must come out as they went in.
        std::string body;
    } cases[] = {
        {"heading with anchor", "<h2><a name=\"0x20066\"></a>主窗口</h2>",
         "<h2><a name=\"0x20066\"></a>主窗口</h2>\n"},
        {"paragraph with inlines",
         "<p class=\"note\"><b>b</b> <code>c</code> 10<sup>x</sup> H<sub>2</sub> <i>i</i></p>",
         "<p class=\"note\"><b>b</b> <code>c</code> 10<sup>x</sup> H<sub>2</sub> <i>i</i></p>\n"},
        {"lists", "<ol><li>a<ul><li>b</li></ul></li></ol>",
         "<ol>\n<li>a<ul>\n<li>b</li>\n</ul>\n</li>\n</ol>\n"},
        {"table", "<table><tr><th>按钮</th><td>10<sup>dB/10</sup></td></tr></table>",
         "<table border=\"1\" "
         "cellspacing=\"0\">\n<tr><th>按钮</th><td>10<sup>dB/10</sup></td></tr>\n"
         "</table>\n"},
        {"link and span", "<p><a href=\"#top\">返回目录</a><span class=\"msg\">m</span><br>x</p>",
         "<p><a href=\"#top\">返回目录</a><span class=\"msg\">m</span><br>x</p>\n"},
        {"escaped text", "<p>&lt;script&gt;&amp;&quot;&nbsp;</p>",
         "<p>&lt;script&gt;&amp;&quot;&nbsp;</p>\n"},
        {"escaped names", "<p><a name=\"a&quot;b\"></a><a href=\"#&lt;x\">y</a></p>",
         "<p><a name=\"a&quot;b\"></a><a href=\"#&lt;x\">y</a></p>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlBody(c.html), c.body);
    }
}

TEST(HtmlWriter, CarriesTheTitleAndTheLookOnly) {
    const std::string page =
        helpdoc::WriteHtml(Read("<title>A &lt;b&gt;</title><style>p { color: red }</style>"
                                "<script>alert(1)</script><p onclick=\"f()\" style=\"x\">p</p>"));
    EXPECT_NE(page.find("<title>A &lt;b&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("<style>\n" + helpdoc::StyleSheet() + "</style>"), std::string::npos);
    EXPECT_EQ(page.find("color: red"), std::string::npos);
    // The entire page is searched, so the word must not occur in the writer's own markup or style
    // sheet either.
    EXPECT_EQ(page.find("script"), std::string::npos);
    EXPECT_EQ(page.find("onclick"), std::string::npos);
    EXPECT_NE(page.find("<p>p</p>"), std::string::npos);
}

TEST(HtmlWriter, StyleSheetIsTheLook) {
    const std::string css = helpdoc::StyleSheet();
    for (const char* rule :
         {"body { font-size: 10.5pt; }", "h1 { font-size: 16pt; }",
          "h2 { font-size: 13pt; margin-top: 18px; }", "th { background-color: #e8e8e8; }",
          ".msg { background-color: #fff8d0; }", ".note { color: #555555; }"}) {
        // The match is on exact text, so spacing and the order of declarations count.
        EXPECT_NE(css.find(rule), std::string::npos) << rule << " in\n" << css;
    }
}

// What the HTML writer writes reads back to the same document.
TEST(HtmlWriter, ReadsBackToTheSameDocument) {
    // Shapes where white space or nesting is easily lost: spaces at the edges of inline elements,
    // empty items and cells, text resuming after a nested list, a lone no-break space, an id
    // inside a link.
    for (const char* html : {
             "<a name=\"top\"></a><h1>T</h1><p>a <b>b </b>c<a name=\"x\"></a> d</p>",
             "<ul><li>a<ol><li></li><li>b<br>c</li></ol>d</li></ul>",
             "<table><tr><th></th><td>x<sup>2</sup></td></tr><tr><td>&nbsp;</td></tr></table>",
             "<p>&lt;&amp;&gt;&quot;\xC2\xA0\xE4\xB8\xAD</p><p><span class=\"msg "
             "note\">m</span></p>",
             "<p><a href=\"#a\"><code>x</code> y</a><a name=\"q&quot;\"></a></p>",
             "<p><a href=\"#a\">x<b id=\"y\">z</b></a></p>",
         }) {
        SCOPED_TRACE(html);
        const helpdoc::Document first = Read(html);
        // Outlines are compared rather than HTML text, so the writer may lay out its lines
        // differently from the source as long as the reader gets the same structure back.
        const helpdoc::Document again = Read(helpdoc::WriteHtml(first));
        EXPECT_EQ(helpdoc::Outline(again), helpdoc::Outline(first));
        EXPECT_EQ(again.title, first.title);
    }
}

// --- Rich text

bool Has(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

TEST(RtfWriter, WritesATableCellASuperscriptAndALinkAsSuch) {
    const helpdoc::RtfDocument rtf = helpdoc::WriteRtf(Read(
        "<h1><a name=\"top\"></a>T</h1><table><tr><th>H</th><td>mW = 10<sup>dB/10</sup></td></tr>"
        "</table><p><a href=\"#top\">Back</a></p>"));
    // A real table: a row definition with its cells' right edges, cells and the row's end.
    EXPECT_TRUE(Has(rtf.rtf, "\\trowd")) << rtf.rtf;
    EXPECT_TRUE(Has(rtf.rtf, "\\cellx")) << rtf.rtf;
    EXPECT_TRUE(Has(rtf.rtf, "\\pard\\intbl {\\b H}\\cell")) << rtf.rtf;
    EXPECT_TRUE(Has(rtf.rtf, "\\pard\\intbl mW = 10{\\super dB/10}\\cell")) << rtf.rtf;
    EXPECT_TRUE(Has(rtf.rtf, "\\row")) << rtf.rtf;
    // The link: in the link colour, underlined, and where it is.
    EXPECT_TRUE(Has(rtf.rtf, "{\\cf1\\ul Back}")) << rtf.rtf;
    ASSERT_EQ(rtf.links.size(), 1u);
    EXPECT_EQ(rtf.links[0].target, "top");
    // end is one past the last unit: Back takes 4 units, so LinkAt finds the link at begin and
    // nothing at end.
    EXPECT_EQ(rtf.links[0].end - rtf.links[0].begin, 4u);
    EXPECT_EQ(helpdoc::LinkAt(rtf, rtf.links[0].begin), &rtf.links[0]);
    EXPECT_EQ(helpdoc::LinkAt(rtf, rtf.links[0].end), nullptr);
    EXPECT_EQ(helpdoc::AnchorOffset(rtf, "top"), 0u);
}

TEST(RtfWriter, WritesHeadingsListsAndTheLook) {
    const helpdoc::RtfDocument rtf =
        helpdoc::WriteRtf(Read("<h2>H</h2><ol><li>a</li><li>b</li></ol><ul><li>c</li></ul>"
                               "<p class=\"note\">n <span class=\"msg\">m</span></p>"));
    // Rich text gives font sizes in half points, so 26 is the 13pt that the style sheet sets for
    // h2.
    EXPECT_TRUE(Has(rtf.rtf, "{\\b\\fs26 H}\\par")) << rtf.rtf;
    // The number is written out as text with two no-break spaces, and the negative first-line
    // indent hangs it to the left of the item. Being text, it counts in the offsets tested below.
    EXPECT_TRUE(Has(rtf.rtf, "\\fi-360\\sa40 1.\\~\\~a\\par")) << rtf.rtf;
    EXPECT_TRUE(Has(rtf.rtf, "2.\\~\\~b\\par")) << rtf.rtf;
    // 8226 is U+2022, the bullet; the question mark is what a reader without Unicode support shows
    // in its place.
    EXPECT_TRUE(Has(rtf.rtf, "\\u8226?\\~\\~c\\par")) << rtf.rtf;
    EXPECT_TRUE(Has(rtf.rtf, "{\\cf4 n {\\highlight3 m}}")) << rtf.rtf;
    // 232 is 0xe8, so this colour table entry is the #e8e8e8 of the style sheet's th rule.
    EXPECT_TRUE(Has(rtf.rtf, "\\red232\\green232\\blue232;")) << rtf.rtf;  // header cells
}

TEST(RtfWriter, EscapesEveryCharacter) {
    const struct {
        const char* name;
        std::string text;
        std::string rtf;
        // UTF-16 units the text takes in the control, not bytes or rich text characters: the
        // Chinese case is 3 bytes of UTF-8 and 8 characters of rich text, but 1 unit.
        std::size_t units;
    } cases[] = {
        {"markup of rich text", "a\\b{c}", "a\\\\b\\{c\\}", 6},
        {"Chinese", "\xE4\xB8\xAD", "\\u20013?", 1},
        {"above U+7FFF as negative", "\xEF\xBC\x8C", "\\u-244?", 1},
        {"no-break space", "\xC2\xA0", "\\~", 1},
        {"astral as a surrogate pair", "\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?", 2},
        {"control as U+FFFD", std::string("\x01", 1), "\\u-3?", 1},
    };
    // The number after the u is a signed 16-bit value, so a unit from 0x8000 up is written less
    // 65536: U+FF0C is 65292, giving -244. U+1F600 splits into D83D and DE00, or 55357 and 56832,
    // giving -10179 and -8704. The control character becomes U+FFFD, 65533, giving -3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand, so the text reaches the writer without passing through the HTML reader.
        helpdoc::Document document;
        document.blocks.push_back(
            helpdoc::MakeNode(helpdoc::Kind::kParagraph, {helpdoc::MakeText(c.text)}));
        const helpdoc::RtfDocument rtf = helpdoc::WriteRtf(document);
        // The paragraph's spacing and its end frame the match, so nothing else may stand beside
        // the escaped text.
        EXPECT_TRUE(Has(rtf.rtf, "\\sa120 " + c.rtf + "\\par")) << rtf.rtf;
        EXPECT_EQ(rtf.length, c.units);
        // The cast matters where char is signed: a byte from 0x80 up would be negative there and
        // pass as less than 0x80.
        EXPECT_TRUE(std::all_of(rtf.rtf.begin(), rtf.rtf.end(),
                                [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }));
    }
}

// Offsets in the control's text: a paragraph ends with one unit; a table row takes two at its
// start, one after each cell and two at its end; a space-less paragraph of one unit comes
// before a table that follows something; a list item starts with its marker and two no-break
// spaces; the end of the last paragraph is not counted.
struct OffsetCase {
    const char* name;
    const char* html;
    std::size_t offset;  // of the anchor "x"
    std::size_t length;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of OffsetCase;
// without it a failure would print the bytes of the struct.
void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(RtfOffsets, CountAsTheControlCounts) {
    const helpdoc::RtfDocument rtf = helpdoc::WriteRtf(Read(GetParam().html));
    EXPECT_EQ(helpdoc::AnchorOffset(rtf, "x"), GetParam().offset);
    EXPECT_EQ(rtf.length, GetParam().length);
}

// In NumberedItem the first item takes 6 units (marker 4, a, paragraph end) and the second marker
// 4, so x is at 10. The tenth item follows 9 times 6 units and has a marker of 5, giving 59. In
// the nested case 5 and 6 units come before c, which gets no marker of its own.
// InATableAfterAParagraph adds 3 for the paragraph, 1 for the spacer and 2 for the row start,
// giving 6; c, its cell end and the row end bring the length to 10.
INSTANTIATE_TEST_SUITE_P(
    Help, RtfOffsets,
    ::testing::Values(
        OffsetCase{"AtTheTop", "<h1><a name=\"x\"></a>T</h1>", 0, 1},
        OffsetCase{"AfterParagraphs", "<p>ab</p><p>c<a name=\"x\"></a>d</p>", 4, 5},
        OffsetCase{"AfterALineBreak", "<p>a<br><a name=\"x\"></a>b</p>", 2, 3},
        OffsetCase{"AfterAnAstralCharacter", "<p>\xF0\x9F\x98\x80<a name=\"x\"></a>b</p>", 2, 3},
        OffsetCase{"NumberedItem", "<ol><li>a</li><li><a name=\"x\"></a>b</li></ol>", 10, 11},
        OffsetCase{"TenthNumberedItem",
                   "<ol><li>a<li>a<li>a<li>a<li>a<li>a<li>a<li>a<li>a<li><a name=\"x\"></a>b</ol>",
                   59, 60},
        OffsetCase{"BulletedItem", "<ul><li>a</li><li><a name=\"x\"></a>b</li></ul>", 8, 9},
        OffsetCase{"NestedItemAndTheRestOfItsItem",
                   "<ul><li>a<ol><li>b</li></ol><a name=\"x\"></a>c</li></ul>", 11, 12},
        OffsetCase{"InATableFirst",
                   "<table><tr><td>a</td><td><a name=\"x\"></a>bc</td></tr></table>", 4, 9},
        OffsetCase{"InATableAfterAParagraph",
                   "<p>ab</p><table><tr><td><a name=\"x\"></a>c</td></tr></table>", 6, 10},
        OffsetCase{"InAnEmptyCell", "<table><tr><td></td><td><a name=\"x\"></a></td></tr></table>",
                   3, 6},
        OffsetCase{
            "AfterATable",
            "<table><tr><th>a</th></tr><tr><td>b</td></tr></table><p><a name=\"x\"></a>c</p>", 12,
            13},
        OffsetCase{"AbsentIsTheTop", "<p>a</p>", 0, 1}),
    CaseName());

TEST(RtfWriter, KeepsTheTextAfterEachAnchor) {
    const helpdoc::RtfDocument rtf = helpdoc::WriteRtf(
        Read("<h2><a name=\"a\"></a>主窗口与操作方法，一二三四五六七八九十</h2>"
             "<p><a name=\"b\"></a>x<br>y</p><table><tr><td><a name=\"c\"></a>c</td><td>d</td></tr>"
             "</table>"));
    ASSERT_EQ(rtf.anchors.size(), 3u);
    // Eight characters, the comma and seven numerals make the sixteen; the limit counts
    // characters, not UTF-8 bytes.
    EXPECT_EQ(rtf.anchors[0].text, "主窗口与操作方法，一二三四五六七");  // sixteen characters
    EXPECT_EQ(rtf.anchors[1].text, "x");                                 // up to the line's end
    EXPECT_EQ(rtf.anchors[2].text, "c");                                 // up to the cell's end
}

TEST(RtfWriter, NarrowsWideTablesToTheirWidth) {
    // Both cells ask for the same width, far more than half the table, so the 6000 twips are
    // shared equally.
    const std::string wide(400, 'w');
    helpdoc::RtfOptions options;
    options.tableWidth = 6000;
    const helpdoc::RtfDocument rtf = helpdoc::WriteRtf(
        Read("<table><tr><td>" + wide + "</td><td>" + wide + "</td></tr></table>"), options);
    EXPECT_TRUE(Has(rtf.rtf, "\\cellx3000")) << rtf.rtf.substr(0, 600);
    // cellx gives a cell's right edge, not its width, so the last one equals the width of the
    // table.
    EXPECT_TRUE(Has(rtf.rtf, "\\cellx6000")) << rtf.rtf.substr(0, 600);
}

TEST(RtfWriter, KeepsAVeryLongCellsWidthInRange) {
    // Four million characters wish for more twips than an int holds.
    const helpdoc::RtfDocument rtf = helpdoc::WriteRtf(
        Read("<table><tr><td>" + std::string(4'000'000, 'w') + "</td><td>x</td></tr></table>"));
    // The short cell keeps 7800 less 7320, or 480 twips, beside the huge one. The character after
    // each number is part of the match, so a longer number with the same beginning would not pass.
    EXPECT_TRUE(Has(rtf.rtf, "\\cellx7320\\")) << rtf.rtf.substr(0, 600);
    EXPECT_TRUE(Has(rtf.rtf, "\\cellx7800\n")) << rtf.rtf.substr(0, 600);
}

TEST(RtfWriter, NamesTheFacesItIsGiven) {
    helpdoc::RtfOptions options;
    options.face = "Noto Sans CJK SC";
    options.faceCharset = 134;
    options.codeFace = "Liberation Mono";
    const helpdoc::RtfDocument rtf = helpdoc::WriteRtf(Read("<p>a</p>"), options);
    // faceCharset goes to f0, the text face, while f1, the code face, is written with charset 0.
    EXPECT_TRUE(Has(rtf.rtf,
                    "{\\f0\\fnil\\fcharset134 Noto Sans CJK SC;}{\\f1\\fmodern\\fcharset0 "
                    "Liberation Mono;}"))
        << rtf.rtf;
}

}  // namespace
