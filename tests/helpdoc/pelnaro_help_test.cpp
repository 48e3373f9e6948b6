// The help document Pelnaro ships, as each platform shows it: a topic for every help context the
// program asks for, links that lead somewhere, a contents list that reaches every section, what it
// says where the platforms differ, and that both writers carry it whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/afxdefs.h"
#include "framework/help/helpfile.h"
#include "framework/help/htmlreader.h"
#include "framework/help/htmlwriter.h"
#include "framework/help/rtfwriter.h"
#include "res/resource.h"

namespace {

using helpdoc::Kind;
using helpdoc::Node;
using helpdoc::Platform;

// The name goes to SCOPED_TRACE, so a failure inside a loop tells which platform's document it
// concerns.
struct Shown {
    const char* name;
    Platform platform;
};
constexpr Shown kPlatforms[] = {
    {"win32", Platform::kWin32}, {"linux", Platform::kLinux}, {"web", Platform::kWeb}};

// Reads the file anew on each call. The status is checked with EXPECT because ASSERT cannot stand
// in a function that returns a value, so after a failed read the parse still runs on whatever html
// holds.
helpdoc::Document Shipped(Platform platform) {
    const helpdoc::HelpFile file = helpdoc::ReadHelpFile(PELNARO_HELP_DOCUMENT);
    EXPECT_EQ(file.status, helpdoc::ReadStatus::kRead) << PELNARO_HELP_DOCUMENT;
    return helpdoc::ReadHtml(file.html, platform);
}

// Appends matches in document order, a node before its children. The children of a match are
// searched too, so nested matches are found. The pointers lead into the tree passed in and hold
// only while it lives unchanged.
void Collect(const Node& node, Kind kind, std::vector<const Node*>& out) {
    if (node.kind == kind) {
        out.push_back(&node);
    }
    for (const Node& child : node.children) {
        Collect(child, kind, out);
    }
}

// The first and last entries are the first and last such nodes of the document, which must outlive
// the result; callers therefore keep it in a named variable.
std::vector<const Node*> All(const helpdoc::Document& document, Kind kind) {
    std::vector<const Node*> out;
    for (const Node& block : document.blocks) {
        Collect(block, kind, out);
    }
    return out;
}

// Joins the node's own text and that of its descendants with nothing between them, so neighbouring
// cells or list items run together.
std::string PlainText(const Node& node) {
    std::string text = node.text;
    for (const Node& child : node.children) {
        text += PlainText(child);
    }
    return text;
}

bool HoldsAnchor(const Node& node, const std::string& name) {
    std::vector<const Node*> anchors;
    Collect(node, Kind::kAnchor, anchors);
    return std::any_of(anchors.begin(), anchors.end(),
                       [&](const Node* a) { return a->name == name; });
}

// The text of the section that starts with the heading holding `anchor`, up to the next heading
// of the same or a higher level.
std::string SectionText(const helpdoc::Document& document, const std::string& anchor) {
    std::string text;
    // 0 means the heading has not been found yet; after that it is the heading's level. If no
    // top-level heading holds the anchor, the result stays empty.
    int level = 0;
    for (const Node& block : document.blocks) {
        if (level == 0) {
            if (block.kind == Kind::kHeading && HoldsAnchor(block, anchor)) {
                level = block.level;
                text = PlainText(block);
            }
            continue;
        }
        // In a level 2 section a level 3 heading stays in the text, while the next heading of
        // level 2 or 1 ends it.
        if (block.kind == Kind::kHeading && block.level <= level) {
            break;
        }
        // The line feed keeps a phrase from matching across two blocks. It goes before each block,
        // so the result still begins with the heading's own text.
        text += '\n';
        text += PlainText(block);
    }
    return text;
}

// Every help context the program asks the help for.
const std::vector<std::uint64_t> kContexts = {
    HID_BASE_RESOURCE + IDD_PELNARO_DIALOG,     HID_BASE_RESOURCE + IDD_ABOUTBOX,
    HID_BASE_PROMPT + AFX_IDP_PARSE_REAL,       HID_BASE_PROMPT + AFX_IDP_INTERNAL_FAILURE,
    HID_BASE_PROMPT + AFX_IDS_MEMORY_EXCEPTION, HID_BASE_PROMPT + AFX_IDS_NOT_SUPPORTED_EXCEPTION,
};

TEST(ShippedHelp, HasATopicForEveryContextTheProgramAsksFor) {
    for (const Shown& shown : kPlatforms) {
        SCOPED_TRACE(shown.name);
        const helpdoc::Document document = Shipped(shown.platform);
        EXPECT_EQ(document.title, "Pelnaro 帮助");
        for (const std::uint64_t context : kContexts) {
            EXPECT_EQ(helpdoc::TopicOfContext(document, context),
                      helpdoc::AnchorOfContext(context));
        }
        // A context without a topic must yield an empty name, not some default topic.
        EXPECT_EQ(helpdoc::TopicOfContext(document, HID_BASE_RESOURCE + 99), "");
    }
}

TEST(ShippedHelp, EveryLinkLeadsToAnAnchor) {
    for (const Shown& shown : kPlatforms) {
        SCOPED_TRACE(shown.name);
        const helpdoc::Document document = Shipped(shown.platform);
        const std::vector<const Node*> links = All(document, Kind::kLink);
        // Without a floor on the count, a document whose links were lost in reading would pass the
        // loop below with nothing checked.
        EXPECT_GT(links.size(), 20u);
        for (const Node* link : links) {
            EXPECT_TRUE(helpdoc::HasAnchor(document, link->name)) << "#" << link->name;
        }
    }
}

TEST(ShippedHelp, TheContentsReachEverySectionAndEverySectionLeadsBack) {
    for (const Shown& shown : kPlatforms) {
        SCOPED_TRACE(shown.name);
        const helpdoc::Document document = Shipped(shown.platform);
        // The contents: the first list, a link to each section in order.
        const auto contents = std::find_if(document.blocks.begin(), document.blocks.end(),
                                           [](const Node& b) { return b.kind == Kind::kList; });
        // ASSERT, since the iterator is dereferenced next. It leaves the whole test, so the
        // platforms after this one go unchecked once it fails.
        ASSERT_NE(contents, document.blocks.end());
        std::vector<const Node*> contentsLinks;
        Collect(*contents, Kind::kLink, contentsLinks);
        std::vector<std::string> listed;
        for (const Node* link : contentsLinks) {
            listed.push_back(link->name);
        }
        std::vector<std::string> sections;
        for (const Node& block : document.blocks) {
            if (block.kind == Kind::kHeading && block.level == 2) {
                std::vector<const Node*> anchors;
                Collect(block, Kind::kAnchor, anchors);
                ASSERT_FALSE(anchors.empty()) << PlainText(block);
                // Where a heading holds several anchors, the first is the one the contents must
                // link to.
                sections.push_back(anchors.front()->name);
            }
        }
        // Comparing whole vectors catches a missing, surplus, repeated or misplaced entry alike.
        EXPECT_EQ(listed, sections);
        EXPECT_TRUE(helpdoc::HasAnchor(document, "top"));
        const std::vector<const Node*> links = All(document, Kind::kLink);
        ASSERT_FALSE(links.empty());
        EXPECT_EQ(links.back()->name, "top");
    }
}

// Where the platforms differ, each is told what is true of it.
TEST(ShippedHelp, TellsEachPlatformWhereTheAboutEntryIs) {
    const std::string about = helpdoc::AnchorOfContext(HID_BASE_RESOURCE + IDD_ABOUTBOX);
    const std::string main = helpdoc::AnchorOfContext(HID_BASE_RESOURCE + IDD_PELNARO_DIALOG);
    for (const Shown& shown : kPlatforms) {
        SCOPED_TRACE(shown.name);
        const helpdoc::Document document = Shipped(shown.platform);
        for (const std::string& topic : {about, main}) {
            const std::string text = SectionText(document, topic);
            const bool windows = shown.platform == Platform::kWin32;
            // Each phrase is required where it applies and forbidden elsewhere. An empty section
            // fails on each platform too, as win32 requires the first two phrases and the others
            // require the third.
            EXPECT_EQ(text.find("系统菜单") != std::string::npos, windows) << text;
            EXPECT_EQ(text.find("Alt+空格") != std::string::npos, windows) << text;
            EXPECT_EQ(text.find("单击鼠标右键") != std::string::npos, !windows) << text;
        }
    }
}

// The page is the page's own: a desktop edition's help never speaks of it.
TEST(ShippedHelp, SpeaksOfThePageOnThePageAlone) {
    for (const Shown& shown : kPlatforms) {
        SCOPED_TRACE(shown.name);
        std::string text;
        // The range names a data member of the returned document directly, which keeps that
        // temporary alive until the loop ends.
        for (const Node& block : Shipped(shown.platform).blocks) {
            text += PlainText(block);
        }
        EXPECT_EQ(text.find("网页") != std::string::npos, shown.platform == Platform::kWeb);
    }
}

TEST(ShippedHelp, SaysWhatFollowsAnUnreadableValue) {
    const std::string box = helpdoc::AnchorOfContext(HID_BASE_PROMPT + AFX_IDP_PARSE_REAL);
    for (const Shown& shown : kPlatforms) {
        SCOPED_TRACE(shown.name);
        const std::string text = SectionText(Shipped(shown.platform), box);
        EXPECT_NE(text.find("光标在开头"), std::string::npos) << text;
        EXPECT_NE(text.find("没有选中"), std::string::npos) << text;
        EXPECT_NE(text.find("全部选中"), std::string::npos) << text;  // only after 退出
        // An empty text would pass this check, so it relies on the finds above to show that the
        // section is there.
        EXPECT_EQ(text.find("光标停在这个输入框里，文字全部选中"), std::string::npos) << text;
    }
}

TEST(ShippedHelp, ExplainsInfinityInAField) {
    for (const Shown& shown : kPlatforms) {
        SCOPED_TRACE(shown.name);
        const std::string text = SectionText(Shipped(shown.platform), "infinity");
        for (const char* word : {"1.#INF", "-1.#INF", "单精度", "清除", "请键入一个数。"}) {
            EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
        }
    }
}

TEST(ShippedHelp, ReadsBackThroughTheHtmlWriter) {
    for (const Shown& shown : kPlatforms) {
        SCOPED_TRACE(shown.name);
        const helpdoc::Document document = Shipped(shown.platform);
        // Both readings use the same platform, so a difference in the outlines comes from the
        // writing or from reading its result.
        const helpdoc::Document again =
            helpdoc::ReadHtml(helpdoc::WriteHtml(document), shown.platform);
        EXPECT_EQ(helpdoc::Outline(again), helpdoc::Outline(document));
    }
}

TEST(ShippedHelp, GivesTheRichEditEveryTopicWithItsHeading) {
    const helpdoc::Document document = Shipped(Platform::kWin32);
    const helpdoc::RtfDocument rtf = helpdoc::WriteRtf(document);
    // A dropped or doubled anchor shows here even when no context refers to it.
    EXPECT_EQ(rtf.anchors.size(), helpdoc::Anchors(document).size());
    for (const std::uint64_t context : kContexts) {
        const std::string anchor = helpdoc::AnchorOfContext(context);
        const auto found =
            std::find_if(rtf.anchors.begin(), rtf.anchors.end(),
                         [&](const helpdoc::RtfAnchor& a) { return a.name == anchor; });
        ASSERT_NE(found, rtf.anchors.end()) << anchor;
        // An empty text would match the start of any section and leave the next check with nothing
        // to prove.
        EXPECT_FALSE(found->text.empty());
        // rfind from position 0 can match at the start only, so this asks whether the section
        // begins with the text kept for the anchor.
        EXPECT_EQ(SectionText(document, anchor).rfind(found->text, 0), 0u) << found->text;
        EXPECT_LT(found->offset, rtf.length);
    }
    EXPECT_EQ(helpdoc::AnchorOffset(rtf, "top"), 0u);
    EXPECT_EQ(std::count(rtf.rtf.begin(), rtf.rtf.end(), '{') -
                  std::count(rtf.rtf.begin(), rtf.rtf.end(), '}'),
              0);  // the document holds no brace of its own
}

}  // namespace
