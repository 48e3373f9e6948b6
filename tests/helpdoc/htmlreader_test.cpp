// Reading the help document's HTML, one table per rule: the structures a help text uses survive
// as structures, white space collapses as a browser shows it, references and bad bytes, broken
// markup, the platform filter, and input made to be expensive. Each row is compared by the
// document's outline, so a failure shows the whole structure read.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/help/htmlreader.h"
#include "tests/support/case_name.h"

namespace {

using helpdoc::Platform;

// The input is a std::string because some rows hold NUL bytes. The expected outline can be a plain
// C string, since a NUL never comes out of the reader: it becomes U+FFFD.
struct ReadCase {
    const char* name;
    std::string html;
    const char* outline;
};

// GoogleTest finds this overload by argument-dependent lookup when it describes a parameter.
// Without it the struct would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The suites on ReadCase differ only in their class, which gives each table its own test name and
// its own rule to report when a row fails.
class Structures : public ::testing::TestWithParam<ReadCase> {};

// No row of this table carries a data-platform attribute, so kLinux stands for any platform here.
TEST_P(Structures, SurviveAsStructures) {
    EXPECT_EQ(helpdoc::Outline(helpdoc::ReadHtml(GetParam().html, Platform::kLinux)),
              GetParam().outline);
}

// In an outline, name[...] is an element with its content, quotes hold text, .x is a class, #x an
// anchor and a(#x) a link. Several spellings share one form: strong reads as b, em as i, a div as
// a paragraph, while thead and tbody leave just their rows. An anchor that has no place where it
// is written moves to the next content: one before a heading goes into the heading, and a table's
// id goes into the first cell. Text on both sides of a comment joins into one piece, as in "ac".
INSTANTIATE_TEST_SUITE_P(
    Help, Structures,
    ::testing::Values(
        ReadCase{"Headings", "<h1>a</h1><h2>b</h2><h3>c</h3><h6>d</h6>",
                 R"(h1["a"] h2["b"] h3["c"] h6["d"])"},
        ReadCase{"Paragraphs", "<p>one</p>\n<p>two</p>", R"(p["one"] p["two"])"},
        ReadCase{"ParagraphWithClass", "<p class=\"note\">n</p>", R"(p.note["n"])"},
        ReadCase{
            "Inlines",
            "<p><b>b</b> <strong>s</strong> <code>c</code> <i>i</i> <em>e</em> x<sup>2</sup> "
            "H<sub>2</sub>O</p>",
            R"(p[b["b"] " " b["s"] " " code["c"] " " i["i"] " " i["e"] " x" sup["2"] " H" sub["2"] "O"])"},
        ReadCase{"OrderedList", "<ol>\n<li>一</li>\n<li>二</li>\n</ol>",
                 R"(ol[li["一"] li["二"]])"},
        ReadCase{"BulletedListWithNestedList", "<ul><li>a<ul><li>b</li></ul>c</li><li>d</li></ul>",
                 R"(ul[li["a" ul[li["b"]] "c"] li["d"]])"},
        ReadCase{"TableWithHeaderCellsAndSuperscript",
                 "<table border=\"1\">\n<tr><th>按钮</th><th>公式</th></tr>\n"
                 "<tr><td>mW</td><td>mW = 10<sup>dB/10</sup></td></tr>\n</table>",
                 R"(table[tr[th["按钮"] th["公式"]] tr[td["mW"] td["mW = 10" sup["dB/10"]]]])"},
        ReadCase{"TableSections",
                 "<table><thead><tr><th>h</th></tr></thead><tbody><tr><td>d</td>"
                 "</tr></tbody></table>",
                 R"(table[tr[th["h"]] tr[td["d"]]])"},
        ReadCase{"LinkToAnAnchor", "<p><a href=\"#top\">返回目录</a></p>",
                 R"(p[a(#top)["返回目录"]])"},
        ReadCase{"NamedAnchorInHeading", "<h2><a name=\"0x20066\"></a>主窗口</h2>",
                 R"(h2[#0x20066 "主窗口"])"},
        ReadCase{"NamedAnchorBeforeHeadingStartsIt", "<a name=\"top\"></a>\n<h1>帮助</h1>",
                 R"(h1[#top "帮助"])"},
        ReadCase{"IdIsAnAnchor", "<h2 id=\"x\">T</h2><table id=\"t\"><tr><td>c</td></tr></table>",
                 R"(h2[#x "T"] table[tr[td[#t "c"]]])"},
        ReadCase{"IdOfAnInlineIsAnAnchorBeforeIt",
                 "<p>a<b id=\"y\">b</b><span id=\"z\"></span>c</p>", R"(p["a" #y b["b"] #z "c"])"},
        ReadCase{"AnchorWithTextAndLink", "<p><a name=\"n\" href=\"#m\">go</a></p>",
                 R"(p[#n a(#m)["go"]])"},
        ReadCase{"SpanWithClassInHeading",
                 "<h3><a name=\"0x3f111\"></a><span class=\"msg\">请键入一个数。</span></h3>",
                 R"(h3[#0x3f111 span.msg["请键入一个数。"]])"},
        ReadCase{"LineBreak", "<p>a<br>b<br/>c</p>", R"(p["a" br "b" br "c"])"},
        ReadCase{"UpperCaseNames", "<P>a<BR>b</P><H2 ID=x>c</H2>", R"(p["a" br "b"] h2[#x "c"])"},
        ReadCase{"HeadStyleAndScriptSkipped",
                 "<html><head><meta charset=\"utf-8\"><title>T</title><style>p { x: y }</style>"
                 "</head><body><script>var a = '<p>x</p>';</script><p>a</p></body></html>",
                 R"(p["a"])"},
        ReadCase{"CommentsSkipped", "<p>a<!-- <p>b</p> -->c</p><!DOCTYPE x><?pi?>", R"(p["ac"])"},
        ReadCase{"DivsSeparateParagraphs", "<div>a</div><div>b<p>c</p></div>",
                 R"(p["a"] p["b"] p["c"])"},
        ReadCase{"UnknownElementsCountForTheirContent", "<p><u>a</u><font>b</font><img src=x>c</p>",
                 R"(p["abc"])"}),
    CaseName());

// The line feed and spaces at the edges go and the two spaces before the reference become one, so
// the title follows the same collapsing as body text. Its reference is decoded as well.
TEST(HelpTitle, IsTheTitleElementsTextCollapsed) {
    EXPECT_EQ(
        helpdoc::ReadHtml("<title>\n Pelnaro  &amp; 帮助 </title><p>x</p>", Platform::kWin32).title,
        "Pelnaro & 帮助");
    // A document without a title element has an empty title; nothing is borrowed from its first
    // paragraph or heading.
    EXPECT_EQ(helpdoc::ReadHtml("<p>x</p>", Platform::kWin32).title, "");
}

// White space collapses as a browser shows it: one space for a run, none at a block's edges or
// around a line break, and none for a line break of the source between two Chinese characters.
class WhiteSpace : public ::testing::TestWithParam<ReadCase> {};

// The outline keeps each space inside the quotes of the text it belongs to, so these rows check on
// which side of an inline element a space ends up as well as how many are left.
TEST_P(WhiteSpace, CollapsesAsABrowserShowsIt) {
    EXPECT_EQ(helpdoc::Outline(helpdoc::ReadHtml(GetParam().html, Platform::kLinux)),
              GetParam().outline);
}

// A space at the end of an inline moves out behind it: "<code>x </code>y" gives code["x"] " y". A
// space at its start stays inside if the text before has none, as in "a<b> b</b>". The rule for
// Chinese looks across tags: in "按\n<a>显" the line break vanishes although a link starts between
// the two characters. No-break spaces neither collapse nor get trimmed at the block's end. That
// row's expected literal is split before the b, because a hex escape takes in every hex digit that
// follows it.
INSTANTIATE_TEST_SUITE_P(
    Help, WhiteSpace,
    ::testing::Values(
        ReadCase{"RunsBecomeOneSpace", "<p>  a \n\t b  </p>", R"(p["a b"])"},
        ReadCase{"NoneAroundALineBreak", "<p>a <br> b</p>", R"(p["a" br "b"])"},
        ReadCase{"LineBreakOfTheSourceBetweenChineseIsNone", "<p>按钮，\n结果</p>",
                 R"(p["按钮，结果"])"},
        ReadCase{"SpaceBetweenChineseStays", "<p>中 文</p>", R"(p["中 文"])"},
        ReadCase{"LineBreakBeforeAChineseQuoteIsNone", "<p>出现\n<a href=\"#m\">“输入”</a>\n，</p>",
                 R"(p["出现" a(#m)["“输入”"] "，"])"},
        ReadCase{"LineBreakBetweenChineseAndLatinIsASpace", "<p>日期、\nVCO</p>",
                 R"(p["日期、 VCO"])"},
        ReadCase{"LineBreakBeforeALinkIntoChineseIsNone", "<p>按\n<a href=\"#d\">显示规则</a></p>",
                 R"(p["按" a(#d)["显示规则"]])"},
        ReadCase{"SpaceBeforeAnInlineStaysOutside", "<p>a <b>b</b></p>", R"(p["a " b["b"]])"},
        ReadCase{"SpaceAtTheEndOfAnInlineGoesAfterIt", "<p><code>x </code>y</p>",
                 R"(p[code["x"] " y"])"},
        ReadCase{"SpaceInsideAnInlineStaysInside", "<p>a<b> b</b></p>", R"(p["a" b[" b"]])"},
        ReadCase{"SpaceBeforeAnAnchorAndText", "<p>a <a name=\"x\"></a>b</p>", R"(p["a" #x " b"])"},
        ReadCase{"NoBreakSpacesKept", "<p>a&nbsp;&nbsp;b&nbsp;</p>",
                 "p[\"a\xC2\xA0\xC2\xA0"
                 "b\xC2\xA0\"]"},
        ReadCase{"AcrossALessThanThatIsText", "<p>a < b</p>", R"(p["a < b"])"}),
    CaseName());

// Character references and bytes: what a help text uses is decoded, anything else stays as it
// is written, and nothing a viewer should not get (a control character, an invalid byte) gets
// through.
class Characters : public ::testing::TestWithParam<ReadCase> {};

// Most inputs here are bare text without a tag, so their outlines show the paragraph that the
// reader puts around text at the top level.
TEST_P(Characters, AreDecodedOrReplaced) {
    EXPECT_EQ(helpdoc::Outline(helpdoc::ReadHtml(GetParam().html, Platform::kLinux)),
              GetParam().outline);
}

// A reference to something that is no allowed character gives one U+FFFD: 110000 lies just past
// the last code point 10FFFF, D800 is a surrogate, and 0 and 7 are controls. Bad bytes are
// replaced one for one, so FF C0 80 gives three and the cut-off pair E4 B8 gives two. A reference
// that is not accepted stays as typed: ten digits are too many even though their value is 65. The
// row with a NUL passes its length, 3, since the string would otherwise end after the a.
INSTANTIATE_TEST_SUITE_P(
    Help, Characters,
    ::testing::Values(
        ReadCase{"NamedReferences", "&lt;&gt;&amp;&quot;&apos;&times;&Omega;&radic;",
                 R"(p["<>&\"'×Ω√"])"},
        ReadCase{"NumericReferences", "&#20013;&#x6587;&#X6587;", R"(p["中文文"])"},
        ReadCase{"UnknownReferenceStays", "a &bogus; b", R"(p["a &bogus; b"])"},
        ReadCase{"NamesAreCaseSensitive", "&AMP;", R"(p["&AMP;"])"},
        ReadCase{"ReferenceWithoutSemicolonStays", "a &amp b", R"(p["a &amp b"])"},
        ReadCase{"LoneAmpersands", "a && b &", R"(p["a && b &"])"},
        ReadCase{"ReferenceBeyondUnicode", "&#x110000;", "p[\"\xEF\xBF\xBD\"]"},
        ReadCase{"ReferenceToASurrogate", "&#xD800;", "p[\"\xEF\xBF\xBD\"]"},
        ReadCase{"ReferenceToNul", "&#0;", "p[\"\xEF\xBF\xBD\"]"},
        ReadCase{"ReferenceToAControl", "a&#7;b",
                 "p[\"a\xEF\xBF\xBD"
                 "b\"]"},
        ReadCase{"ReferenceTooLong", "&#0000000065;", R"(p["&#0000000065;"])"},
        ReadCase{"ControlCharacter",
                 std::string("a\x01"
                             "b\x7F"
                             "c"),
                 "p[\"a\xEF\xBF\xBD"
                 "b\xEF\xBF\xBD"
                 "c\"]"},
        ReadCase{"NulByte", std::string("a\0b", 3),
                 "p[\"a\xEF\xBF\xBD"
                 "b\"]"},
        ReadCase{"InvalidUtf8", "a\xFF\xC0\x80z", "p[\"a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz\"]"},
        ReadCase{"Utf8CutShortAtTheEnd", "a\xE4\xB8", "p[\"a\xEF\xBF\xBD\xEF\xBF\xBD\"]"},
        ReadCase{"Astral", "&#x1F600;\xF0\x9F\x98\x80", "p[\"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\"]"},
        ReadCase{"InAttributes", "<p><a href=\"#a&amp;b\">x</a></p>", R"(p[a(#a&b)["x"]])"}),
    CaseName());

// Broken markup is read as a browser would read it where that is cheap, and where a tag, a
// comment or a quoted attribute never ends, the document ends there.
class BrokenMarkup : public ::testing::TestWithParam<ReadCase> {};

// These rows fix the exact recovery. A change that reads broken input in another reasonable way
// still fails here and needs its expected outline changed on purpose.
TEST_P(BrokenMarkup, IsReadWithoutTrustingIt) {
    EXPECT_EQ(helpdoc::Outline(helpdoc::ReadHtml(GetParam().html, Platform::kLinux)),
              GetParam().outline);
}

// An end tag closes everything opened inside its element: in "<b>a<i>b</b>c</i>" the </b> ends the
// i too, so c is plain and the late </i> matches nothing. Stray end tags are ignored. Missing
// parents are supplied, so a lone li gets a ul and text straight in a table gets a row and a cell.
// Blocks inside a cell, and tables inside an item, shrink to their words with spaces between. Only
// a link to "#" and a name stays a link; other targets leave their text, which joins its
// neighbours as "a b c d". A class name holding '>' or '.' is dropped.
INSTANTIATE_TEST_SUITE_P(
    Help, BrokenMarkup,
    ::testing::Values(
        ReadCase{"Empty", "", ""}, ReadCase{"UnclosedTag", "<p>ab<a name=\"x", R"(p["ab"])"},
        ReadCase{"UnclosedQuotedAttribute", "<p>ab<a name=\"x>cd</a></p>", R"(p["ab"])"},
        ReadCase{"UnclosedComment", "<p>ab<!-- c", R"(p["ab"])"},
        ReadCase{"UnclosedStyle", "<p>a</p><style>p {}", R"(p["a"])"},
        ReadCase{"UnclosedEndTag", "<p>a</p", R"(p["a"])"},
        ReadCase{"ParagraphEndsAtTheNextBlock", "<p>a<h2>b<p>c<ul><li>d",
                 R"(p["a"] h2["b"] p["c"] ul[li["d"]])"},
        ReadCase{"InlineEndsWithItsBlock", "<p><b>a</p><p>b</p>", R"(p[b["a"]] p["b"])"},
        ReadCase{"MisnestedInlines", "<p><b>a<i>b</b>c</i></p>", R"(p[b["a" i["b"]] "c"])"},
        ReadCase{"StrayEndTags", "</b></li></td></tr></table></ul></p></h2><p>a</p>", R"(p["a"])"},
        ReadCase{"ItemEndsAtTheNextItem", "<ul><li>a<li>b</ul>", R"(ul[li["a"] li["b"]])"},
        ReadCase{"CellAndRowEndAtTheNextOnes", "<table><tr><td>a<td>b<tr><th>c</table>",
                 R"(table[tr[td["a"] td["b"]] tr[th["c"]]])"},
        ReadCase{"CellWithoutARow", "<table><td>a</td></table>", R"(table[tr[td["a"]]])"},
        ReadCase{"TextInATable", "<table>a<tr><td>b</td></tr></table>",
                 R"(table[tr[td["a"]] tr[td["b"]]])"},
        ReadCase{"ItemWithoutAList", "<li>a</li>", R"(ul[li["a"]])"},
        ReadCase{"TextInAList", "<ul>a<li>b</li></ul>", R"(ul[li["a"] li["b"]])"},
        ReadCase{"CellWithoutATable", "<td>a</td><tr>b", R"(p["a"] p["b"])"},
        ReadCase{"TextAtTheTopGetsAParagraph", "a<b>b</b>", R"(p["a" b["b"]])"},
        ReadCase{"TableInACellIsItsWords",
                 "<table><tr><td>a<table><tr><td>b</td><td>c</td></tr></table>d</td></tr></table>",
                 R"(table[tr[td["a b c d"]]])"},
        ReadCase{"TableInAnItemIsItsWords",
                 "<ul><li>a<table><tr><td>b</table></ul><table><tr><td>c</table>",
                 R"(ul[li["a b"]] table[tr[td["c"]]])"},
        ReadCase{"ListInACellIsItsWords", "<table><tr><td><ul><li>a<li>b</ul></td></tr></table>",
                 R"(table[tr[td["a b"]]])"},
        ReadCase{"HeadingInACellIsItsWords", "<table><tr><td>a<h2>b</h2>c</td></tr></table>",
                 R"(table[tr[td["a b c"]]])"},
        ReadCase{"EmptyBlocksGo", "<p></p><p> </p><ul></ul><table></table><h2></h2><p><b></b></p>",
                 ""},
        ReadCase{"EmptyItemsAndCellsStay", "<ul><li></li></ul><table><tr><td></td></tr></table>",
                 R"(ul[li[]] table[tr[td[]]])"},
        ReadCase{"LinksOutOfTheDocumentAreText",
                 "<p><a href=\"http://example.org/\">a</a> <a href=\"other.html#x\">b</a> "
                 "<a href=\"javascript:f()\">c</a> <a href=\"#\">d</a></p>",
                 R"(p["a b c d"])"},
        ReadCase{"LinkInALinkEndsTheFirst",
                 "<p><a href=\"#a\">x<b><a href=\"#b\">y</a></b></a></p>",
                 R"(p[a(#a)["x"] a(#b)["y"]])"},
        ReadCase{"AnchorInALinkEndsTheLink", "<p><a href=\"#a\">x<a name=\"n\"></a>y</a></p>",
                 R"(p[a(#a)["x"] #n "y"])"},
        ReadCase{"AnchorAtTheEndGetsAParagraph", "<p>a</p><a name=\"end\"></a>",
                 R"(p["a"] p[#end])"},
        ReadCase{"EmptyAnchorNameIsNone", "<p><a name=\"\"></a>a</p>", R"(p["a"])"},
        ReadCase{"AttributeValueHoldingMarkup", "<p class=\"a>b\" id='<q>'>x</p>",
                 R"(p[#<q> "x"])"},
        ReadCase{"ClassesCleaned", "<p class=\" note  x.y  msg \">a</p>", R"(p.note.msg["a"])"}),
    CaseName());

// --- The platform filter

struct FilterCase {
    // One input has three expected outlines, one for each platform. An empty outline means that
    // nothing of the input is left there.
    const char* name;
    std::string html;
    const char* win32;
    const char* linux;
    const char* web;
};

// The overload for ReadCase does not accept this type, so it needs its own to appear by name in a
// failure.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class PlatformFilter : public ::testing::TestWithParam<FilterCase> {};

// The same text is read afresh for each platform: the filter works while reading, and the
// resulting document holds only what that platform shows.
TEST_P(PlatformFilter, KeepsWhatIsMarkedForThePlatformShownOn) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(helpdoc::Outline(helpdoc::ReadHtml(c.html, Platform::kWin32)), c.win32);
    EXPECT_EQ(helpdoc::Outline(helpdoc::ReadHtml(c.html, Platform::kLinux)), c.linux);
    EXPECT_EQ(helpdoc::Outline(helpdoc::ReadHtml(c.html, Platform::kWeb)), c.web);
}

// Dropping an element means skipping to its own end tag. In "<div>a<div>b</div>c</div>" the inner
// div is counted, or c would show up; an end tag inside a comment is not counted, or b would. A br
// has no end tag, so it goes alone; waiting for one would lose the rest. An element that never
// closes does take the rest with it. Platform names are compared without regard to case and may be
// separated by spaces or tabs. The title row checks only that the paragraph after a dropped title
// survives, since outlines do not show titles.
INSTANTIATE_TEST_SUITE_P(
    Help, PlatformFilter,
    ::testing::Values(
        FilterCase{"UnmarkedEverywhere", "<p>a</p>", R"(p["a"])", R"(p["a"])", R"(p["a"])"},
        FilterCase{"Paragraphs",
                   "<p data-platform=\"win32\">w</p><p data-platform=\"linux web\">l</p>",
                   R"(p["w"])", R"(p["l"])", R"(p["l"])"},
        FilterCase{"InlineVariants",
                   "<p>在<span data-platform=\"win32\">系统菜单</span><span "
                   "data-platform=\"linux\">右键菜单</span><span "
                   "data-platform=\"web\">页面菜单</span>里</p>",
                   R"(p["在" span["系统菜单"] "里"])", R"(p["在" span["右键菜单"] "里"])",
                   R"(p["在" span["页面菜单"] "里"])"},
        FilterCase{"NamesCaseAndSpacesDoNotMatter", "<p data-platform=\"  Win32\tWEB \">x</p>",
                   R"(p["x"])", "", R"(p["x"])"},
        FilterCase{"UnknownNamesShowNowhere", "<p data-platform=\"macos\">m</p><p>a</p>",
                   R"(p["a"])", R"(p["a"])", R"(p["a"])"},
        FilterCase{"NestedElementsOfTheSameNameCount",
                   "<div data-platform=\"web\">a<div>b</div>c</div><p>d</p>", R"(p["d"])",
                   R"(p["d"])", R"(p["a"] p["b"] p["c"] p["d"])"},
        FilterCase{"AnchorsAndLinksGoWithTheirElement",
                   "<h2 data-platform=\"web\"><a name=\"w\"></a>W</h2><p><a href=\"#w\" "
                   "data-platform=\"web\">to w</a>.</p>",
                   R"(p["."])", R"(p["."])", R"(h2[#w "W"] p[a(#w)["to w"] "."])"},
        FilterCase{"ItemsAndRows",
                   "<ul><li data-platform=\"win32\">w</li><li>all</li></ul><table><tr "
                   "data-platform=\"linux\"><td>l</td></tr></table>",
                   R"(ul[li["w"] li["all"]])", R"(ul[li["all"]] table[tr[td["l"]]])",
                   R"(ul[li["all"]])"},
        FilterCase{"ALineBreakGoesAlone", "<p>a<br data-platform=\"web\">b</p>", R"(p["ab"])",
                   R"(p["ab"])", R"(p["a" br "b"])"},
        FilterCase{"EndTagsInCommentsDoNotCount",
                   "<span data-platform=\"web\">a<!-- </span> -->b</span>c", R"(p["c"])",
                   R"(p["c"])", R"(p[span["ab"] "c"])"},
        FilterCase{"ATitleForOnePlatform", "<title data-platform=\"web\">T</title><p>a</p>",
                   R"(p["a"])", R"(p["a"])", R"(p["a"])"},
        FilterCase{"NeverClosedDropsTheRest", "<p>a</p><span data-platform=\"web\">b<p>c</p>",
                   R"(p["a"])", R"(p["a"])", R"(p["a"] p[span["b"]] p["c"])"}),
    CaseName());

// kAny is not the same as no filter: a paragraph marked only with a name the reader does not know
// is dropped here too.
TEST(PlatformFilter, AnyKeepsEverythingMarkedForAKnownPlatform) {
    const std::string html =
        "<p data-platform=\"win32\">w</p><p data-platform=\"linux\">l</p>"
        "<p data-platform=\"web\">b</p><p data-platform=\"other\">o</p>";
    EXPECT_EQ(helpdoc::Outline(helpdoc::ReadHtml(html, Platform::kAny)), R"(p["w"] p["l"] p["b"])");
}

// --- Input made to be expensive: deep nesting and long runs of what the reader looks for stay
// bounded in depth, and every one of these is read in one pass.

std::size_t DepthOf(const helpdoc::Node& node) {
    // A node without children leaves this at 0 and so has depth 1. The function recurses once per
    // level, so it relies on the very limit that the test checks: a tree 100000 levels deep could
    // exhaust the stack before any expectation fails.
    std::size_t deepest = 0;
    for (const helpdoc::Node& child : node.children) {
        deepest = std::max(deepest, DepthOf(child));
    }
    // The node itself counts, so a parent with one childless child has depth 2.
    return deepest + 1;
}

// The document is not a level of its own: its top blocks are level 1, and a document without
// blocks has depth 0. That is the count compared with kMaxDepth.
std::size_t DepthOf(const helpdoc::Document& document) {
    std::size_t deepest = 0;
    for (const helpdoc::Node& block : document.blocks) {
        deepest = std::max(deepest, DepthOf(block));
    }
    return deepest;
}

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    // The longest piece repeated below has 23 characters and is repeated 262144 times, about 6
    // million bytes. Reserving once avoids growing and copying the string again and again.
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Beyond the limit the reader has to stop adding levels without losing what is inside them, so
// both the depth and the innermost word are checked.
TEST(DeepNesting, StaysWithinTheDepthLimitAndKeepsTheText) {
    // The rows come at the limit from different sides: inline elements with and without end tags,
    // lists whose two elements per piece make 100000 levels, and links, which cannot nest and so
    // end the link before them while the b elements in between pile up.
    const struct {
        const char* name;
        std::string html;
    } cases[] = {
        {"inlines", Repeat("<b>", 100000) + "deep" + Repeat("</b>", 100000)},
        {"unclosed inlines", Repeat("<span class=\"msg\"><i>", 50000) + "deep"},
        {"lists", Repeat("<ul><li>", 50000) + "deep"},
        {"links", Repeat("<a href=\"#x\"><b>", 50000) + "deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const helpdoc::Document document = helpdoc::ReadHtml(c.html, Platform::kLinux);
        // The limit is inclusive: a tree of exactly kMaxDepth levels passes.
        EXPECT_LE(DepthOf(document), helpdoc::kMaxDepth);
        EXPECT_NE(helpdoc::Outline(document).find("deep"), std::string::npos);
    }
}

// No time is measured here. A reader that searched the rest of the input again for each piece
// would need about 2^18 * 2^18 / 2 = 2^35 steps, some 34 billion, and would show up as a test that
// hardly finishes.
TEST(LongRuns, AreReadToTheEnd) {
    // 1 << 18 is 262144 repeats, and the smaller count below is 65536.
    const std::size_t n = 1 << 18;
    const std::size_t nodes = 1 << 16;  // each of these makes a node: fewer, for memory's sake
    // Each row aims at something the reader looks ahead for or counts: the semicolon of a
    // reference, the end of a tag, open elements to close, attributes of a single tag, the end of
    // a title. In the platform row all the b elements nest inside a skipped one, so the count must
    // go up to 262144 and back to zero before the last paragraph is shown.
    const struct {
        const char* name;
        std::string html;
    } cases[] = {
        {"ampersands", Repeat("&", n) + "<p>end</p>"},
        {"ampersands and hashes", Repeat("&#", n) + "<p>end</p>"},
        {"less-than signs", Repeat("<", n) + "<p>end</p>"},
        {"end tags", Repeat("</p>", n) + "<p>end</p>"},
        {"empty paragraphs", Repeat("<p></p>", n) + "<p>end</p>"},
        {"cells", "<table>" + Repeat("<td>", nodes) + "end</table>"},
        {"anchors", Repeat("<a name=\"x\">", nodes) + "<p>end</p>"},
        {"attributes", "<p " + Repeat("a=b ", n) + ">end</p>"},
        {"platform skips",
         Repeat("<b data-platform=\"web\">", n) + Repeat("</b>", n) + "<p>end</p>"},
        {"raw-text starts", Repeat("<title></title>", n) + "<p>end</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string outline = helpdoc::Outline(helpdoc::ReadHtml(c.html, Platform::kLinux));
        // The word stands behind the whole run in each row, so finding it proves that the reader
        // neither gave up early nor swallowed the rest.
        EXPECT_NE(outline.find("end"), std::string::npos);
    }
}

}  // namespace
