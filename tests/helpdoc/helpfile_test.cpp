// Reading the help file: what it gives for a help document, how each way of failing is told
// apart, and the page the viewer shows instead, with the path it looked at as text.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "framework/help/helpfile.h"
#include "framework/help/htmlwriter.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

using helpdoc::ReadStatus;
namespace fs = std::filesystem;

// In C++20 u8string() returns char8_t text, which does not convert to std::string, so the bytes
// are copied one by one. path.string() would use the platform's narrow encoding instead, which on
// Windows need not be UTF-8.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Each test works in a temporary folder named after itself, so tests of this fixture do not see
// each other's files, even when run in parallel.
class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("pelnaro-helpfile-") + test->name());
        // Clears what a run that ended before TearDown left behind; a folder that is not there is
        // no error.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // The overloads taking an error code do not throw. That matters because most tests never
        // make locked.HLP, so changing its permissions fails there as a matter of course.
        std::error_code ignored;
        fs::permissions(m_dir / "locked.HLP", fs::perms::owner_all, ignored);
        fs::remove_all(m_dir, ignored);
    }

    // Takes the name as UTF-8 and returns the full path as UTF-8. The temporary stream is
    // destroyed at the end of its statement, so the file is flushed and closed before a caller
    // resizes, locks or reads it. Binary mode keeps the bytes exact where text mode would
    // translate line ends.
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = m_dir / fs::path(std::u8string(name.begin(), name.end()));
        std::ofstream(path, std::ios::binary) << bytes;
        return Utf8(path);
    }

    fs::path m_dir;
};

TEST_F(HelpFileTest, ReadsAHelpDocument) {
    const helpdoc::HelpFile file = helpdoc::ReadHelpFile(Write("Pelnaro.HLP", "<p>帮助</p>"));
    EXPECT_EQ(file.status, ReadStatus::kRead);
    EXPECT_EQ(file.html, "<p>帮助</p>");
}

TEST_F(HelpFileTest, LeavesAByteOrderMarkOut) {
    // Eleven bytes go in and eight come out: the three of the mark are dropped.
    const helpdoc::HelpFile file =
        helpdoc::ReadHelpFile(Write("Pelnaro.HLP", "\xEF\xBB\xBF<p>a</p>"));
    EXPECT_EQ(file.status, ReadStatus::kRead);
    EXPECT_EQ(file.html, "<p>a</p>");
}

TEST_F(HelpFileTest, OpensAnUnusualPathAsItIs) {
    // A path taken for a URL would end at the '#', and one taken for markup would trip over the
    // '&'.
    const std::string path = Write("帮助 文件 #1 & 'x'.HLP", "<p>a</p>");
    EXPECT_EQ(helpdoc::ReadHelpFile(path).status, ReadStatus::kRead);
}

TEST_F(HelpFileTest, TellsEachFailureApart) {
    fs::create_directories(m_dir / "folder.HLP");
    const std::string atCap = Write("cap.HLP", "");
    fs::resize_file(atCap, helpdoc::kMaxHelpFileBytes);  // NUL bytes: read in full, then judged
    const std::string overCap = Write("big.HLP", "");
    // This file is all NUL bytes too, yet must give kTooLarge and not kNotHelp: size is judged
    // before content, and the cap itself is still allowed.
    fs::resize_file(overCap, helpdoc::kMaxHelpFileBytes + 1);
    // The Write calls run while the table is built, so every file exists before the loop starts.
    // The binary and UTF-16 rows pass a length of 6 because a string made from the bare literal
    // would stop at its first NUL, leaving "<" of the UTF-16 text.
    const struct {
        const char* name;
        std::string path;
        ReadStatus status;
    } cases[] = {
        {"no such file", Utf8(m_dir / "Pelnaro.HLP"), ReadStatus::kMissing},
        {"no such folder", Utf8(m_dir / "gone" / "Pelnaro.HLP"), ReadStatus::kMissing},
        {"empty path", "", ReadStatus::kMissing},
        {"a folder", Utf8(m_dir / "folder.HLP"), ReadStatus::kNotHelp},
        {"an empty file", Write("empty.HLP", ""), ReadStatus::kNotHelp},
        {"binary data", Write("binary.HLP", std::string("?_\x03\0\0\0", 6)), ReadStatus::kNotHelp},
        {"UTF-16 text", Write("utf16.HLP", std::string("<\0p\0>\0", 6)), ReadStatus::kNotHelp},
        {"at the cap", atCap, ReadStatus::kNotHelp},
        {"over the cap", overCap, ReadStatus::kTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const helpdoc::HelpFile file = helpdoc::ReadHelpFile(c.path);
        EXPECT_EQ(file.status, c.status);
        if (c.status != ReadStatus::kRead) {
            EXPECT_TRUE(file.html.empty());
        }
    }
}

// Bytes the program holds itself are judged as a file's bytes are.
TEST(CheckHelpBytes, JudgesBytesAsAFilesBytes) {
    // The size limit is inclusive here as well: a text of exactly kMaxHelpFileBytes letters is
    // read whole, and one letter more is refused. A mark alone counts as nothing, since no bytes
    // remain once it is taken off.
    const struct {
        const char* name;
        std::string bytes;
        ReadStatus status;
        std::string html;
    } cases[] = {
        {"a help document", "<p>帮助</p>", ReadStatus::kRead, "<p>帮助</p>"},
        {"a byte order mark", "\xEF\xBB\xBF<p>a</p>", ReadStatus::kRead, "<p>a</p>"},
        {"nothing", "", ReadStatus::kNotHelp, ""},
        {"a byte order mark alone", "\xEF\xBB\xBF", ReadStatus::kNotHelp, ""},
        {"binary data", std::string("?_\x03\0\0\0", 6), ReadStatus::kNotHelp, ""},
        {"at the cap", std::string(helpdoc::kMaxHelpFileBytes, 'a'), ReadStatus::kRead,
         std::string(helpdoc::kMaxHelpFileBytes, 'a')},
        {"over the cap", std::string(helpdoc::kMaxHelpFileBytes + 1, 'a'), ReadStatus::kTooLarge,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const helpdoc::HelpFile file = helpdoc::CheckHelpBytes(c.bytes);
        EXPECT_EQ(file.status, c.status);
        // Compared as a plain condition because EXPECT_EQ would print both strings on failure, and
        // one row is as long as the cap.
        EXPECT_TRUE(file.html == c.html);
    }
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
TEST_F(HelpFileTest, TellsAFileItMayNotReadFromAMissingOne) {
    const std::string path = Write("locked.HLP", "<p>a</p>");
    fs::permissions(path, fs::perms::none);
    // Permissions do not stop a privileged user such as root, so the test first tries to open the
    // file itself.
    if (std::ifstream(path).good()) {
        GTEST_SKIP() << "this user reads files whatever their permissions say";
    }
    EXPECT_EQ(helpdoc::ReadHelpFile(path).status, ReadStatus::kUnreadable);
}

TEST_F(HelpFileTest, TellsAFileWhoseReadingFailsFromAMissingOne) {
    // A regular file that every user may open and no one can read from its start.
    if (!fs::is_regular_file("/proc/self/mem")) {
        GTEST_SKIP() << "no /proc/self/mem here";
    }
    // Opening succeeds here and the first read fails, as address 0 is not mapped; in the locked
    // file's test the opening already fails. The file's reported size is 0, so a reader trusting
    // the size would take it for an empty file and answer kNotHelp.
    EXPECT_EQ(helpdoc::ReadHelpFile("/proc/self/mem").status, ReadStatus::kUnreadable);
}
#endif

// The viewer's own page for a help file it cannot show: what is wrong, and the path as text.
TEST(ProblemDocument, SaysWhatIsWrongAndWhereItLooked) {
    const struct {
        ReadStatus status;
        const char* heading;
    } cases[] = {
        {ReadStatus::kMissing, "找不到帮助文件"},
        {ReadStatus::kUnreadable, "无法读取帮助文件"},
        {ReadStatus::kTooLarge, "帮助文件太大"},
        {ReadStatus::kNotHelp, "这不是帮助文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        const helpdoc::Document page = helpdoc::ProblemDocument(c.status, "/opt/Pelnaro.HLP");
        EXPECT_EQ(page.title, "帮助");
        const std::string outline = helpdoc::Outline(page);
        // rfind with position 0 can match only at the very start, so the heading must come first
        // in the page.
        EXPECT_EQ(outline.rfind(std::string("h1[\"") + c.heading + "\"]", 0), 0u) << outline;
        EXPECT_NE(outline.find("code[\"/opt/Pelnaro.HLP\"]"), std::string::npos) << outline;
    }
}

TEST(ProblemDocument, ShowsThePathAsTextNeverAsMarkup) {
    // Holds a tag, a ready-made entity, quotes, backslashes and the byte FF, which is never valid
    // in UTF-8 and must come out as U+FFFD (EF BF BD). The outline escapes only backslashes and
    // quotes.
    const std::string path = "C:\\<b>x</b>&amp;\"y\"\\\xFF.HLP";
    const helpdoc::Document page = helpdoc::ProblemDocument(ReadStatus::kMissing, path);
    EXPECT_NE(
        helpdoc::Outline(page).find("code[\"C:\\\\<b>x</b>&amp;\\\"y\\\"\\\\\xEF\xBF\xBD.HLP\"]"),
        std::string::npos)
        << helpdoc::Outline(page);
    // In HTML the path's own "&amp;" must become "&amp;amp;", or a browser would show a bare "&"
    // and so a different path.
    const std::string html = helpdoc::WriteHtml(page);
    EXPECT_NE(
        html.find("<code>C:\\&lt;b&gt;x&lt;/b&gt;&amp;amp;&quot;y&quot;\\\xEF\xBF\xBD.HLP</code>"),
        std::string::npos)
        << html;
}

TEST_F(HelpFileTest, LoadsTheDocumentOrItsProblemPage) {
    // The paragraph marked for the web is left out for kWin32, and the title goes to the
    // document's title, not its outline, so only "a" remains.
    const helpdoc::LoadedHelp read = helpdoc::LoadHelpDocument(
        Write("Pelnaro.HLP", "<title>T</title><p data-platform=\"web\">w</p><p>a</p>"),
        helpdoc::Platform::kWin32);
    EXPECT_EQ(read.status, ReadStatus::kRead);
    EXPECT_EQ(read.document.title, "T");
    EXPECT_EQ(helpdoc::Outline(read.document), R"(p["a"])");

    const std::string missing = Utf8(m_dir / "gone.HLP");
    const helpdoc::LoadedHelp problem =
        helpdoc::LoadHelpDocument(missing, helpdoc::Platform::kWin32);
    EXPECT_EQ(problem.status, ReadStatus::kMissing);
    EXPECT_EQ(helpdoc::Outline(problem.document),
              helpdoc::Outline(helpdoc::ProblemDocument(ReadStatus::kMissing, missing)));
}

// The viewer's caption on every window system: the file's title, else the program's word.
TEST(Caption, IsTheTitleOrTheWordForAnUntitledFile) {
    // A new document's title is empty, which is what selects the fallback word.
    helpdoc::Document document;
    EXPECT_EQ(helpdoc::Caption(document, "帮助"), "帮助");
    document.title = "Pelnaro 帮助";
    EXPECT_EQ(helpdoc::Caption(document, "帮助"), "Pelnaro 帮助");
}

TEST(LoadHelpDocument, ShowsBytesAlreadyHeldOrTheirProblemPage) {
    // The content comes from the checked bytes; no file named Pelnaro.HLP is written here. The
    // name matters for the problem page below, which shows it as the path.
    const helpdoc::LoadedHelp read = helpdoc::LoadHelpDocument(
        helpdoc::CheckHelpBytes("<p data-platform=\"win32\">w</p><p data-platform=\"web\">b</p>"),
        "Pelnaro.HLP", helpdoc::Platform::kWeb);
    EXPECT_EQ(read.status, ReadStatus::kRead);
    EXPECT_EQ(helpdoc::Outline(read.document), R"(p["b"])");

    const helpdoc::LoadedHelp problem = helpdoc::LoadHelpDocument(
        helpdoc::CheckHelpBytes(""), "Pelnaro.HLP", helpdoc::Platform::kWeb);
    EXPECT_EQ(problem.status, ReadStatus::kNotHelp);
    EXPECT_EQ(helpdoc::Outline(problem.document),
              helpdoc::Outline(helpdoc::ProblemDocument(ReadStatus::kNotHelp, "Pelnaro.HLP")));
}

}  // namespace
