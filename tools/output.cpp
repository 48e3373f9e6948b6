/*
 * Collects text in a fixed buffer and passes it on, when the buffer is full or flushed, to a
 * descriptor or a string. Write copies into the free space and relies on Drain to empty the buffer
 * even after a failure, or its loop would not end. The first error is kept and later text
 * discarded, so a Flush at the end reports on the whole output.
 */
#include "tools/output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tools/io.h"

namespace cli {

Output::Output(int fd, std::size_t capacity)
    : fd_(fd), buffer_(new char[capacity]), capacity_(capacity) {}

Output::Output(std::string& sink, std::size_t capacity)
    : fd_(-1), sink_(&sink), buffer_(new char[capacity]), capacity_(capacity) {}

// Nothing is written here: the caller flushes and checks, so a failure cannot go unreported.
Output::~Output() = default;

void Output::Write(std::string_view text) {
    while (!text.empty()) {
        if (size_ == capacity_) {
            Drain();
        }
        const std::size_t n = std::min(text.size(), capacity_ - size_);
        std::memcpy(buffer_.get() + size_, text.data(), n);
        size_ += n;
        text.remove_prefix(n);
    }
}

void Output::Line(std::string_view text) {
    Write(text);
    Write("\n");
}

bool Output::Flush() {
    Drain();
    return !failed();
}

void Output::Drain() {
    if (sink_ != nullptr) {
        sink_->append(buffer_.get(), size_);
        size_ = 0;
        return;
    }
    const char* p = buffer_.get();
    std::size_t left = error_ == 0 ? size_ : 0;
    while (left > 0) {
        const std::ptrdiff_t n = io::Write(fd_, p, left);
        if (n < 0) {
            // A call interrupted by a signal before writing anything is repeated from the same
            // place.
            if (errno == EINTR) {
                continue;
            }
            error_ = errno;
            break;
        }
        // A write may take fewer bytes than asked, so the loop goes on with the rest.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    size_ = 0;
}

}  // namespace cli
