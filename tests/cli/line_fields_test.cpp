// A line of standard input split as it streams past, in pieces of any size: a table's row must
// give the texts the window's split gives (calc/rf.h SplitRow, of the line without its carriage
// return), as far as the reading rule looks (cli::kKeptBytes), and a blank line must be the one the
// window leaves out.

#include "tools/batch.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "calc/rf.h"
#include "numtext/numtext.h"

namespace {

struct Split {
    std::string offset;
    std::string level;
    bool blank;
};

Split SplitStreamed(std::string_view line, std::size_t piece) {
    cli::LineFields fields(2, cli::LineSplit::kRow);
    for (std::size_t at = 0; at < line.size(); at += piece) {
        fields.Append(line.substr(at, piece));
    }
    const auto texts = fields.Finish();
    if (!texts) {
        ADD_FAILURE() << "a row did not split";
        return {};
    }
    return {std::string((*texts)[0]), std::string((*texts)[1]), fields.blank()};
}

Split SplitAsTheWindowDoes(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const calc::rf::PointText row = calc::rf::SplitRow(line);
    const auto read = [](std::string_view text) {
        return std::string(text.substr(0, cli::kKeptBytes));
    };
    return {read(row.offset), read(row.level),
            line.find_first_not_of(" \t\r") == std::string_view::npos};
}

TEST(LineFields, ARowSplitsAsTheWindowSplitsIt) {
    const std::string longWord(40, '7');
    const std::string longBlanks(40, ' ');
    std::string wideWord;
    for (int i = 0; i < 33; ++i) {
        wideWord += "\uFF11";
    }
    const std::string rows[] = {
        "10k,-100", "10k, -100", "10000\t-100", "1k;-80", "  10k   -100  ",
        "10k -100, 5",  // a comma after the blank decides
        "10k\r",        // no level: the carriage return is the line end's
        "10k -100\r", "10k,\r", "\r", "", " \t \r", "10k", ",-100", "  ;x",
        "a\rb c",            // a carriage return inside a row is a byte like any other
        longWord + ",-100",  // parts longer than the reading rule looks
        "1k," + longWord + "\r", longBlanks + "1k -100", "1k" + longBlanks + "-100\r",
        longWord + " " + longWord,
        longWord + "\r",  // its line end past the bytes kept, however the pieces fall
        // As a Chinese input method types them: full-width marks, ideographic spaces.
        "10k\uFF0C-100", "10k\uFF1B-100\r", "\u300010k\u3000-100", "\u3000\u3000", "10k \u3000-100",
        "10k\u3000-100\uFF0C5",  // a mark after the blank decides
        "\u3000\uFF0C5",
        "\u4E2D\u6587 -100",      // other characters are a word's bytes
        wideWord + "\uFF0C-100",  // 33 characters of 3 bytes, past what is kept
    };
    for (const std::string& row : rows) {
        const Split expected = SplitAsTheWindowDoes(row);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, row.size() + 1}) {
            const Split got = SplitStreamed(row, piece);
            EXPECT_EQ(got.offset, expected.offset)
                << "row \"" << row << "\" in pieces of " << piece;
            EXPECT_EQ(got.level, expected.level) << "row \"" << row << "\" in pieces of " << piece;
            EXPECT_EQ(got.blank, expected.blank) << "row \"" << row << "\" in pieces of " << piece;
        }
    }
}

// One reader, many lines: nothing of a row is carried into the next.
TEST(LineFields, EachRowStartsAfresh) {
    cli::LineFields fields(2, cli::LineSplit::kRow);
    fields.Append("1k;-80 x\r");
    ASSERT_TRUE(fields.Finish());
    fields.Append("   ");
    ASSERT_TRUE(fields.Finish());
    EXPECT_TRUE(fields.blank());
    fields.Append("10k");
    const auto texts = fields.Finish();
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[0], "10k");
    EXPECT_EQ((*texts)[1], "");
    EXPECT_FALSE(fields.blank());
}

#ifndef _WIN32
// Standard input as a pipe gives it, one byte per read: a UTF-8 byte-order mark is left out only
// at the input's start, and only whole; a UTF-16 one there ends the reading.
TEST(LineReader, AByteOrderMarkInPiecesIsLeftOutOnlyWhole) {
    const struct {
        std::string_view input;
        std::vector<std::string> lines;
        bool utf16 = false;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "1\n2",
         {"1", "2"}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB"
         "1\n",
         {"\xEF\xBB"
          "1"}},
        {"\xEF\xBB", {"\xEF\xBB"}},
        {"\xEF\n", {"\xEF"}},
        {"1\xEF\xBB\xBF\n\xEF\xBB\xBF"
         "2",
         {"1\xEF\xBB\xBF",
          "\xEF\xBB\xBF"
          "2"}},
        {"\xFF\xFE"
         "1\n",
         {},
         true},
        {"\xFE\xFF", {}, true},
        {"\xFF"
         "1\n",
         {"\xFF"
          "1"}},
        {"\xFE", {"\xFE"}},
        {"1\xFF\xFE\n", {"1\xFF\xFE"}},
    };
    for (const auto& c : cases) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::size_t fed = 0;
        const auto feedOneByte = [&] {
            if (fed < c.input.size()) {
                EXPECT_EQ(write(fds[1], c.input.data() + fed, 1), 1);
                ++fed;
            } else if (fds[1] >= 0) {
                close(fds[1]);
                fds[1] = -1;
            }
            return true;
        };
        cli::LineReader reader(fds[0], 1);
        std::vector<std::string> lines;
        cli::LineReader::Result last;
        while ((last = reader.Next(feedOneByte)) == cli::LineReader::Result::kLine) {
            lines.emplace_back(reader.texts()[0]);
        }
        EXPECT_EQ(lines, c.lines) << c.input;
        EXPECT_EQ(last,
                  c.utf16 ? cli::LineReader::Result::kReadFailed : cli::LineReader::Result::kEnd)
            << c.input;
        if (c.utf16) {
            EXPECT_EQ(reader.error(), cli::kUtf16Input);
        }
        close(fds[0]);
        if (fds[1] >= 0) {
            close(fds[1]);
        }
    }
}
#endif

}  // namespace
