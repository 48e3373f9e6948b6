// The help document as the Win32 help viewer shows it: text, line breaks, anchors, entities, and
// documents that are not what they should be.

#include "framework/win32/helptext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The document runs the block rules against each other in one string: headings and paragraphs end
// with a blank line, a list item with a single line break, and the style's content leaves no trace
// in the text.
TEST(HelpText, ParagraphsHeadingsAndAnchors) {
    const helptext::Document doc = helptext::FromHtml(
        "<html><head><title>T &amp; U</title><style>p { x: y }</style></head><body>"
        "<h1>Top</h1><p>one\n  two</p><h2><a name=\"0x20066\"></a>Main</h2><p>a&lt;b&#x4E2D;"
        "&nbsp;c</p><ul><li>item</li></ul></body></html>");
    EXPECT_EQ(doc.title, "T & U");
    // The line break and two spaces inside "one\n  two" collapse to one space, &nbsp; arrives as a
    // plain space, and &#x4E2D; becomes its three UTF-8 bytes E4 B8 AD.
    EXPECT_EQ(doc.text,
              "Top\r\n\r\none two\r\n\r\nMain\r\n\r\na<b\xE4\xB8\xAD c\r\n\r\n"
              "\xE2\x80\xA2 item\r\n");
    EXPECT_EQ(doc.text.substr(helptext::AnchorOffset(doc, "0x20066"), 4), "Main");
    // An unknown anchor gives 0, which is also the offset of the start of the text, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(helptext::AnchorOffset(doc, "0x99999"), 0u);
}

TEST(HelpText, ContextsNameTheirAnchorsInLowerCaseHex) {
    EXPECT_EQ(helptext::AnchorOfContext(0x20066), "0x20066");
    EXPECT_EQ(helptext::AnchorOfContext(0x3F111), "0x3f111");
    EXPECT_EQ(helptext::AnchorOfContext(0), "0x0");
}

// Broken documents end the text where they break; nothing is read past the end.
TEST(HelpText, BrokenDocumentsEndWhereTheyBreak) {
    const struct {
        const char* name;
        std::string html;
        std::string text;
    } cases[] = {
        {"unclosed tag", "<p>ab<a name=\"x", "ab"},
        {"unclosed comment", "ab<!-- c", "ab"},
        {"unknown entity", "a &bogus; b", "a &bogus; b"},
        {"entity without end", "a &amp b", "a &amp b"},
        {"numeric entity out of range", "&#x110000;", "\xEF\xBF\xBD"},
        {"surrogate entity", "&#xD800;", "\xEF\xBF\xBD"},
        {"NUL entity", "&#0;", "\xEF\xBF\xBD"},
        {"unclosed style", "<style>a", ""},
        {"empty", "", ""},
        {"attribute without value", "<a name>x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The numeric cases sit on the edges of what is valid: 0x110000 is one past the last code
        // point 0x10FFFF, and 0xD800 is the first surrogate. Each becomes U+FFFD, the bytes EF BF
        // BD.
        EXPECT_EQ(helptext::FromHtml(c.html).text, c.text);
    }
}

TEST(HelpText, EveryTopicOfThePelnaroHelpIsFound) {
    // Binary mode matters on Windows, where text mode would rewrite CR LF pairs before the parser
    // sees them.
    std::FILE* file = std::fopen(PELNARO_HELP_DOCUMENT, "rb");
    ASSERT_NE(file, nullptr) << PELNARO_HELP_DOCUMENT;
    std::string html;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        html.append(chunk, n);
    }
    std::fclose(file);
    const helptext::Document doc = helptext::FromHtml(html);
    EXPECT_EQ(doc.title, "Pelnaro 帮助");
    const struct {
        unsigned long context;
        const char* starts;
    } topics[] = {
        {0x20066, "主窗口与操作方法"},
        {0x20064, "“关于 Pelnaro”对话框"},
        {0x3F111, "请键入一个数。"},
    };
    for (const auto& t : topics) {
        const std::string anchor = helptext::AnchorOfContext(t.context);
        const std::size_t at = helptext::AnchorOffset(doc, anchor);
        // Since 0 stands for a missing anchor, this check also requires that no listed topic
        // begins at the very start of the text.
        ASSERT_NE(at, 0u) << anchor;
        // The length is in bytes, not characters: the eight characters of the first topic are 24
        // bytes of UTF-8.
        EXPECT_EQ(doc.text.substr(at, std::string(t.starts).size()), t.starts) << anchor;
    }
}

}  // namespace
