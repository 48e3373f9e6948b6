#include "tools/batch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "calc/messages.h"
#include "calc/rf.h"
#include "tools/io.h"

namespace cli {

namespace {

// What separates the words of a row, as calc/rf.h SplitRow takes it.
bool SeparatesWords(char c) {
    return c == ' ' || c == '\t';
}

// Three bytes as the last three of a row seen (LineFields::tail_).
constexpr std::uint32_t Tail(std::string_view three) {
    return (std::uint32_t{static_cast<unsigned char>(three[0])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(three[1])} << 8) |
           std::uint32_t{static_cast<unsigned char>(three[2])};
}

}  // namespace

LineFields::LineFields(std::size_t fields, LineSplit split) : expected_(fields), split_(split) {}

void LineFields::Append(std::string_view bytes) {
    blank_ = blank_ && calc::rf::IsBlank(bytes);
    if (split_ == LineSplit::kRow) {
        AppendToRow(bytes);
        return;
    }
    if (expected_ == 1) {
        Keep(bytes);  // a single value takes the whole line, commas and all
        return;
    }
    for (;;) {
        const void* comma = std::memchr(bytes.data(), ',', bytes.size());
        if (comma == nullptr) {
            Keep(bytes);
            return;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(comma) - bytes.data());
        Keep(bytes.substr(0, at));
        ++current_;
        bytes.remove_prefix(at + 1);
    }
}

void LineFields::Keep(Field& f, std::string_view bytes) {
    const std::size_t n = std::min(bytes.size(), kKeptBytes - f.size);
    std::memcpy(f.kept + f.size, bytes.data(), n);
    f.size += n;
    f.cut = f.cut || n < bytes.size();
}

void LineFields::Keep(std::string_view bytes) {
    if (current_ >= expected_ || bytes.empty()) {
        return;
    }
    Keep(fields_[current_], bytes);
}

void LineFields::AppendToRow(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    // The full-width marks and blank of a row (calc/rf.h), as its last three bytes.
    constexpr std::uint32_t kWideComma = Tail(calc::rf::kWideComma);
    constexpr std::uint32_t kWideSemicolon = Tail(calc::rf::kWideSemicolon);
    constexpr std::uint32_t kWideSpace = Tail(calc::rf::kIdeographicSpace);
    Keep(fields_[0], bytes);  // past its first bytes, it only learns that it was cut
    last_ = bytes.back();
    for (std::size_t i = 0; i < bytes.size(); ++i, ++seen_) {
        const char c = bytes[i];
        if (mark_ != kNone) {
            Keep(fields_[1], bytes.substr(i));  // the rest of the piece is the level's
            seen_ += bytes.size() - i;
            return;
        }
        tail_ = ((tail_ << 8) | static_cast<unsigned char>(c)) & 0xFFFFFFu;
        if (c == ',' || c == ';') {
            mark_ = seen_;
            continue;
        }
        if (tail_ == kWideComma || tail_ == kWideSemicolon) {
            mark_ = seen_ - 2;
            continue;
        }
        const bool wideSpace = tail_ == kWideSpace;
        if (!started_) {
            started_ = !SeparatesWords(c);
            startedAt_ = seen_;
        } else if (wideSpace && startedAt_ + 2 == seen_) {
            started_ = false;  // what seemed to start the word was a blank
        } else if (wordEnd_ == kNone && (SeparatesWords(c) || wideSpace)) {
            wordEnd_ = wideSpace ? seen_ - 2 : seen_;
            if (wideSpace) {
                Keep(fields_[2], calc::rf::kIdeographicSpace);
                continue;
            }
        }
        if (wordEnd_ != kNone) {
            Keep(fields_[2], {&c, 1});
        }
    }
}

std::span<const std::string_view> LineFields::FinishRow() {
    // The carriage return of a CRLF line end belongs to the text that ends the row: the level,
    // or the offset of a row that has none.
    Field& offset = fields_[0];
    Field& level = mark_ != kNone ? fields_[1] : fields_[2];
    const bool hasLevel = mark_ != kNone || wordEnd_ != kNone;
    Field& end = hasLevel ? level : offset;
    if (last_ == '\r' && !end.cut && end.size > 0) {
        --end.size;
    }
    const std::size_t offsetEnd = mark_ != kNone ? mark_ : wordEnd_;
    texts_[0] = std::string_view(offset.kept, std::min(offset.size, offsetEnd));
    texts_[1] = hasLevel ? std::string_view(level.kept, level.size) : std::string_view();
    for (Field& f : fields_) {
        f.size = 0;
        f.cut = false;
    }
    seen_ = 0;
    started_ = false;
    mark_ = kNone;
    wordEnd_ = kNone;
    startedAt_ = 0;
    tail_ = 0;
    last_ = 0;
    return std::span<const std::string_view>(texts_.data(), 2);
}

std::optional<std::span<const std::string_view>> LineFields::Finish() {
    lastBlank_ = blank_;
    blank_ = true;
    if (split_ == LineSplit::kRow) {
        return FinishRow();
    }
    const std::size_t count = current_ + 1;
    current_ = 0;
    if (count != expected_) {
        fields_ = {};
        return std::nullopt;
    }
    // The carriage return of a CRLF line end. When the last field was cut, its last byte lies
    // beyond the kept ones and the reading rule never sees it anyway.
    Field& last = fields_[expected_ - 1];
    if (!last.cut && last.size > 0 && last.kept[last.size - 1] == '\r') {
        --last.size;
    }
    for (std::size_t i = 0; i < expected_; ++i) {
        texts_[i] = std::string_view(fields_[i].kept, fields_[i].size);
        fields_[i].size = 0;
        fields_[i].cut = false;
    }
    return std::span<const std::string_view>(texts_.data(), expected_);
}

namespace {
constexpr std::size_t kChunk = std::size_t{1} << 17;
}  // namespace

LineReader::LineReader(int in, std::size_t fields, LineSplit split)
    : in_(in), line_(fields, split), chunk_(new char[kChunk]) {}

LineReader::Result LineReader::Next(const std::function<bool()>& beforeRead) {
    for (;;) {
        if (next_ != end_) {
            const auto left = static_cast<std::size_t>(end_ - next_);
            if (const void* found = std::memchr(next_, '\n', left)) {
                const char* nl = static_cast<const char*>(found);
                line_.Append({next_, static_cast<std::size_t>(nl - next_)});
                next_ = nl + 1;
                return Finish();
            }
            line_.Append({next_, left});
            open_ = true;
            next_ = end_;
        }
        if (atEnd_) {
            return Result::kEnd;
        }
        if (beforeRead && !beforeRead()) {
            return Result::kStopped;
        }
        std::ptrdiff_t got = 0;
        do {
            got = io::Read(in_, chunk_.get(), kChunk);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            error_ = errno;
            return Result::kReadFailed;
        }
        if (got == 0) {
            atEnd_ = true;
            if (!markChecked_) {
                SkipMark();
            }
            return open_ ? Finish() : Result::kEnd;
        }
        next_ = chunk_.get();
        end_ = next_ + got;
        if (!markChecked_) {
            SkipMark();
            if (utf16_) {
                error_ = kUtf16Input;
                return Result::kReadFailed;
            }
        }
    }
}

// The mark may come in pieces, as any bytes of a pipe may: it is known to be one, or not, only
// once its bytes, or a byte that differs, or the end of the input have come.
void LineReader::SkipMark() {
    constexpr std::string_view kUtf8 = "\xEF\xBB\xBF";
    constexpr std::string_view kUtf16Le = "\xFF\xFE";
    constexpr std::string_view kUtf16Be = "\xFE\xFF";
    while (next_ != end_ && !markChecked_) {
        start_[startSeen_] = *next_;
        const std::string_view seen(start_.data(), startSeen_ + 1);
        if (!kUtf8.starts_with(seen) && !kUtf16Le.starts_with(seen) &&
            !kUtf16Be.starts_with(seen)) {
            EndMark();  // this byte is read as any other, after those before it
            break;
        }
        ++startSeen_;
        ++next_;
        if (seen == kUtf8) {
            markChecked_ = true;
        } else if (seen == kUtf16Le || seen == kUtf16Be) {
            markChecked_ = true;
            utf16_ = true;
        }
    }
    if (!markChecked_ && atEnd_) {
        EndMark();
    }
}

// Not a mark: the bytes that looked like one begin the first line.
void LineReader::EndMark() {
    if (startSeen_ > 0) {
        line_.Append(std::string_view(start_.data(), startSeen_));
        open_ = true;
    }
    markChecked_ = true;
}

std::string_view ReadFailureText(int error) {
    return error == kUtf16Input ? "it is UTF-16 text; save it as UTF-8" : std::strerror(error);
}

LineReader::Result LineReader::Finish() {
    open_ = false;
    const auto texts = line_.Finish();
    if (!texts) {
        return Result::kWrongCount;
    }
    texts_ = *texts;
    return Result::kLine;
}

BatchResult RunBatch(const Command& command, int in, Output& out, int& readError) {
    LineReader reader(in, command.arity);
    bool allAccepted = true;
    const auto flush = [&out] { return out.Flush(); };
    for (;;) {
        switch (reader.Next(flush)) {
            case LineReader::Result::kLine: {
                const Answer a = command.run(reader.texts());
                out.Line(a.text());
                allAccepted = allAccepted && a.accepted;
                break;
            }
            case LineReader::Result::kWrongCount:
                out.Line(numtext::kReadFailureText);
                allAccepted = false;
                break;
            case LineReader::Result::kEnd:
                if (!out.Flush()) {
                    return BatchResult::kWriteFailed;
                }
                return allAccepted ? BatchResult::kAllAccepted : BatchResult::kSomeRefused;
            case LineReader::Result::kReadFailed:
                // No answers are pending here, as the flush ran just before the failed read.
                readError = reader.error();
                return BatchResult::kReadFailed;
            case LineReader::Result::kStopped:
                return BatchResult::kWriteFailed;
        }
    }
}

}  // namespace cli
