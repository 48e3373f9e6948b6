#pragma once
// Buffered output to a file descriptor: lines collect in one large buffer and go out in few
// write calls. A failed write is remembered, and everything after it is dropped, so that the
// caller can check once and report. Or, for the help's examples and for tests, output collected
// in a string.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace cli {

class Output {
public:
    explicit Output(int fd, std::size_t capacity = std::size_t{1} << 17);
    explicit Output(std::string& sink, std::size_t capacity = 256);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Write(std::string_view text);
    void Line(std::string_view text);  // text and a line feed

    // Writes out whatever is buffered; false once any write has failed.
    bool Flush();
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }  // errno of the failed write, 0 when none failed

private:
    void Drain();

    int fd_;
    std::string* sink_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t size_ = 0;
    int error_ = 0;
};

}  // namespace cli
