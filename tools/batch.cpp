#include "tools/batch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "calc/messages.h"
#include "tools/io.h"

namespace cli {

LineFields::LineFields(std::size_t fields) : expected_(fields) {}

void LineFields::Append(std::string_view bytes) {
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

void LineFields::Keep(std::string_view bytes) {
    if (current_ >= expected_ || bytes.empty()) {
        return;
    }
    Field& f = fields_[current_];
    const std::size_t n = std::min(bytes.size(), numtext::kReadLimit - f.size);
    std::memcpy(f.kept + f.size, bytes.data(), n);
    f.size += n;
    f.cut = f.cut || n < bytes.size();
}

std::optional<std::span<const std::string_view>> LineFields::Finish() {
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

BatchResult RunBatch(const Command& command, int in, Output& out, int& readError) {
    constexpr std::size_t kChunk = std::size_t{1} << 17;
    const std::unique_ptr<char[]> chunk(new char[kChunk]);
    LineFields line(command.arity);
    bool allAccepted = true;
    bool openLine = false;  // bytes of a line without its line feed yet

    const auto answer = [&] {
        const auto texts = line.Finish();
        const Answer a = texts ? command.run(*texts) : Answer{};
        out.Line(texts ? a.text() : numtext::kReadFailureText);
        allAccepted = allAccepted && texts && a.accepted;
    };

    for (;;) {
        if (!out.Flush()) {
            return BatchResult::kWriteFailed;
        }
        std::ptrdiff_t got = 0;
        do {
            got = io::Read(in, chunk.get(), kChunk);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            readError = errno;
            return BatchResult::kReadFailed;
        }
        if (got == 0) {
            break;
        }
        const char* p = chunk.get();
        const char* const end = p + got;
        while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            const char* nl = static_cast<const char*>(found);
            line.Append({p, static_cast<std::size_t>(nl - p)});
            answer();
            p = nl + 1;
        }
        openLine = p != end;
        line.Append({p, static_cast<std::size_t>(end - p)});
    }
    if (openLine) {
        answer();
    }
    if (!out.Flush()) {
        return BatchResult::kWriteFailed;
    }
    return allAccepted ? BatchResult::kAllAccepted : BatchResult::kSomeRefused;
}

}  // namespace cli
