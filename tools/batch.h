#pragma once
// Batch mode: one field text per input line (for a command of several values, the texts of one
// line separated by commas), one answer per output line, in the same order, so that the output
// stays aligned with the input.
//
// The line rules, the same for every source:
// - a UTF-8 byte-order mark at the very start of the input is left out: Windows programs save
//   UTF-8 text with one, and it is no part of the first line; a UTF-16 one (Notepad's "Unicode",
//   PowerShell's ">") ends the reading before any line, with kUtf16Input: its lines are not
//   UTF-8 lines, and read byte by byte they would be answered one answer too many;
// - a line ends at a line feed; a last line without one still counts, an empty input has none;
// - one carriage return right before the end of a line is dropped, so CRLF files read the same;
// - every other byte is part of the field text, and the reading rule decides (a NUL, a comma in a
//   single value or a non-ASCII byte among the first 31 bytes makes the text unreadable; the RF
//   tools read full-width digits and signs as ASCII ones, calc/rf.h AsAscii);
// - a line with more or fewer commas than its command's values need is answered with the
//   reading-failure message: a missing field is an empty field, which the window refuses too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "numtext/numtext.h"
#include "tools/commands.h"
#include "tools/output.h"

namespace cli {

// How a line splits into its field texts.
enum class LineSplit {
    kCommas,  // at every comma, into the expected number of fields (1: the line is one field)
    kRow,     // as the window splits a row of a table (calc/rf.h SplitRow): offset and level
};

// The bytes of a field that the reading rule may look at: its first numtext::kReadLimit
// characters, each of them typed full-width (three bytes, calc/rf.h AsAscii).
inline constexpr std::size_t kKeptBytes = 3 * numtext::kReadLimit;

// Collects the field texts of one line while it streams past, keeping of each field only the
// bytes the reading rule looks at (kKeptBytes), so a line of any length costs no memory.
class LineFields {
public:
    // `fields`: 1 to kMaxOperands; a row has 2.
    explicit LineFields(std::size_t fields, LineSplit split = LineSplit::kCommas);

    // More bytes of the current line; they hold no line feed.
    void Append(std::string_view bytes);

    // Ends the current line and starts the next. Gives its field texts, valid until the next
    // Append, or nothing when the line does not split into the expected number of fields.
    std::optional<std::span<const std::string_view>> Finish();

    // Whether the line last finished held nothing but spaces, tabs and carriage returns, as a
    // blank line of the window's lists does.
    bool blank() const { return lastBlank_; }

private:
    struct Field {
        char kept[kKeptBytes];
        std::size_t size;
        bool cut;  // the field went on past what was kept
    };

    static void Keep(Field& f, std::string_view bytes);
    void Keep(std::string_view bytes);
    void AppendToRow(std::string_view bytes);
    std::span<const std::string_view> FinishRow();

    std::size_t expected_;
    LineSplit split_;
    std::size_t current_ = 0;  // index of the field being collected; may pass expected_
    std::array<Field, kMaxOperands> fields_{};
    std::array<std::string_view, kMaxOperands> texts_{};
    bool blank_ = true;
    bool lastBlank_ = false;

    // A row's split is known only once it has passed: the first of its bytes (fields_[0]) hold
    // the offset, which ends at the first comma or semicolon (mark), or, in a row without one,
    // at the first blank after the first word (wordEnd). The level is what follows the mark
    // (fields_[1]), or what follows the word (fields_[2]). A full-width mark or blank is known
    // at its third byte (tail: the last three bytes seen).
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t seen_ = 0;
    bool started_ = false;
    std::size_t mark_ = kNone;
    std::size_t wordEnd_ = kNone;
    std::size_t startedAt_ = 0;  // where the first word started
    std::uint32_t tail_ = 0;
    char last_ = 0;
};

// LineReader's error() for an input that is UTF-16 text, which it does not read.
inline constexpr int kUtf16Input = -1;

// Why standard input could not be read, after "cannot read standard input: ".
std::string_view ReadFailureText(int error);

// Standard input taken line by line, each line split into its field texts by the rules above.
class LineReader {
public:
    enum class Result {
        kLine,        // texts() holds the line's fields
        kWrongCount,  // the line had more or fewer fields than expected
        kEnd,         // the input is over
        kReadFailed,  // errno in error()
        kStopped,     // beforeRead said no
    };

    LineReader(int in, std::size_t fields, LineSplit split = LineSplit::kCommas);

    // The next line. `beforeRead`, when given, runs before every read of more input (a read that
    // may wait); it can stop the reading by returning false.
    Result Next(const std::function<bool()>& beforeRead = {});

    std::span<const std::string_view> texts() const { return texts_; }
    bool blank() const { return line_.blank(); }  // of the line Next gave last
    int error() const { return error_; }          // errno, or kUtf16Input

private:
    Result Finish();
    void SkipMark();
    void EndMark();

    int in_;
    LineFields line_;
    std::unique_ptr<char[]> chunk_;
    const char* next_ = nullptr;  // the unread part of the chunk
    const char* end_ = nullptr;
    bool open_ = false;  // bytes of a line without its line feed yet
    bool atEnd_ = false;
    std::array<char, 3> start_{};  // the input's first bytes, while they may be a byte-order mark
    std::size_t startSeen_ = 0;
    bool markChecked_ = false;
    bool utf16_ = false;
    int error_ = 0;
    std::span<const std::string_view> texts_;
};

enum class BatchResult {
    kAllAccepted,
    kSomeRefused,
    kReadFailed,   // errno in `readError`
    kWriteFailed,  // see out.error()
};

// Answers every line of `in` with `command`, writing to `out`. Output is flushed whenever more
// input has to be waited for, so a user typing lines sees each answer at once, while a file or a
// fast pipe is answered in large writes.
BatchResult RunBatch(const Command& command, int in, Output& out, int& readError);

}  // namespace cli
