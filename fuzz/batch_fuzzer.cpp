// pelnaro-calc's batch mode on any input. The input's first byte picks the command, its second
// how the rest arrives (0: in one read; n: in reads of 1 to n bytes, so that lines, carriage
// returns and commas fall across reads), its third the size of the output buffer less one; the
// rest is what stdin delivers. The answers must be those of the command run on each whole line,
// split the plain way, one per line in order, and the result must say whether all were accepted.
// Read as a table's rows, the same lines must split as the window splits them.

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/messages.h"
#include "calc/rf.h"
#include "fuzz/fuzz_check.h"
#include "tools/batch.h"
#include "tools/commands.h"
#include "tools/output.h"

namespace {

// Reads of up to 128 KiB (the batch's own chunk) arrive whole; a larger message would be cut.
constexpr std::size_t kMaxInput = std::size_t{1} << 16;
// Each read is one socket message; a few dozen stay well inside the socket's buffer.
constexpr std::size_t kMaxReads = 32;

struct Expected {
    std::string out;
    bool allAccepted = true;
};

// The answers the plain way: the whole input split into lines, each line into its fields.
Expected Answers(const cli::Command& command, std::string_view input) {
    Expected e;
    if (input.starts_with("\xEF\xBB\xBF")) {
        input.remove_prefix(3);  // a byte-order mark before the first line
    }
    while (!input.empty()) {
        const std::size_t nl = input.find('\n');
        std::string_view line = input.substr(0, nl);
        input.remove_prefix(nl == std::string_view::npos ? input.size() : nl + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        std::vector<std::string_view> texts;
        if (command.arity == 1) {
            texts.push_back(line);
        } else {
            for (std::size_t comma; (comma = line.find(',')) != std::string_view::npos;) {
                texts.push_back(line.substr(0, comma));
                line.remove_prefix(comma + 1);
            }
            texts.push_back(line);
        }
        if (texts.size() != command.arity) {
            e.out.append(numtext::kReadFailureText).append("\n");
            e.allAccepted = false;
            continue;
        }
        const cli::Answer a = command.run(texts);
        e.out.append(a.text()).append("\n");
        e.allAccepted = e.allAccepted && a.accepted;
    }
    return e;
}

// The same input read as rows of a table (jitter's standard input): each line, fed in pieces of
// 1 to `longestPiece` bytes, must split as the window splits a row (calc/rf.h SplitRow, of the
// line without its carriage return), as far as the reading rule looks, and be blank as the
// window's lists count a blank line.
void CheckRows(std::string_view input, std::size_t longestPiece, std::uint32_t state) {
    cli::LineFields fields(2, cli::LineSplit::kRow);
    while (!input.empty()) {
        const std::size_t nl = input.find('\n');
        const std::string_view line = input.substr(0, nl);
        input.remove_prefix(nl == std::string_view::npos ? input.size() : nl + 1);
        for (std::string_view left = line; !left.empty();) {
            std::size_t n = left.size();
            if (longestPiece != 0) {
                state = state * 1103515245u + 12345u;
                n = std::min(n, (state >> 16) % longestPiece + 1);
            }
            fields.Append(left.substr(0, n));
            left.remove_prefix(n);
        }
        const auto texts = fields.Finish();
        FUZZ_CHECK(texts.has_value(), "a row of %s did not split", fuzz::Quoted(line).c_str());
        std::string_view whole = line;
        if (whole.ends_with('\r')) {
            whole.remove_suffix(1);
        }
        const calc::rf::PointText row = calc::rf::SplitRow(whole);
        const auto kept = [](std::string_view text) { return text.substr(0, cli::kKeptBytes); };
        FUZZ_CHECK((*texts)[0] == kept(row.offset) && (*texts)[1] == kept(row.level),
                   "the row %s split into %s and %s, not %s and %s", fuzz::Quoted(line).c_str(),
                   fuzz::Quoted((*texts)[0]).c_str(), fuzz::Quoted((*texts)[1]).c_str(),
                   fuzz::Quoted(kept(row.offset)).c_str(), fuzz::Quoted(kept(row.level)).c_str());
        const bool blank = whole.find_first_not_of(" \t\r") == std::string_view::npos;
        FUZZ_CHECK(fields.blank() == blank, "the row %s taken for %s", fuzz::Quoted(line).c_str(),
                   blank ? "not blank" : "blank");
    }
}

std::string ReadAll(int fd) {
    std::string all;
    char buf[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
        all.append(buf, static_cast<std::size_t>(n));
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size - 3 > kMaxInput) {
        return 0;
    }
    const auto commands = cli::Commands();
    const cli::Command& command = commands[data[0] % commands.size()];
    const std::size_t longestRead = data[1];
    const std::size_t outputCapacity = std::size_t{data[2]} + 1;
    const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);

    // A socket of messages keeps each write a read of its own, as a slow pipe would deliver it.
    int sock[2];
    FUZZ_CHECK(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sock) == 0, "socketpair failed");
    std::string_view left = input;
    std::uint32_t state = data[1];
    for (std::size_t reads = 1; !left.empty(); ++reads) {
        std::size_t n = left.size();
        if (longestRead != 0 && reads < kMaxReads) {
            state = state * 1103515245u + 12345u;
            n = std::min(n, (state >> 16) % longestRead + 1);
        }
        FUZZ_CHECK(::write(sock[1], left.data(), n) == static_cast<ssize_t>(n), "write failed");
        left.remove_prefix(n);
    }
    ::shutdown(sock[1], SHUT_WR);

    static const int outFd = ::memfd_create("batch-output", 0);
    FUZZ_CHECK(outFd >= 0, "memfd_create failed");
    FUZZ_CHECK(::ftruncate(outFd, 0) == 0 && ::lseek(outFd, 0, SEEK_SET) == 0, "reset failed");

    cli::BatchResult result;
    {
        cli::Output out(outFd, outputCapacity);
        int readError = 0;
        result = cli::RunBatch(command, sock[0], out, readError);
    }
    ::close(sock[0]);
    ::close(sock[1]);

    const std::string got = ReadAll(outFd);
    if (input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF")) {
        // UTF-16 text: refused before any line.
        FUZZ_CHECK(result == cli::BatchResult::kReadFailed && got.empty(),
                   "%s on UTF-16 %s: result %d, answered %s", std::string(command.name).c_str(),
                   fuzz::Quoted(input).c_str(), static_cast<int>(result),
                   fuzz::Quoted(got).c_str());
        CheckRows(input, longestRead, data[1]);
        return 0;
    }
    const Expected expected = Answers(command, input);
    FUZZ_CHECK(got == expected.out, "%s on %s: answered %s, expected %s",
               std::string(command.name).c_str(), fuzz::Quoted(input).c_str(),
               fuzz::Quoted(got).c_str(), fuzz::Quoted(expected.out).c_str());
    const auto want =
        expected.allAccepted ? cli::BatchResult::kAllAccepted : cli::BatchResult::kSomeRefused;
    FUZZ_CHECK(result == want, "%s on %s: result %d, expected %d",
               std::string(command.name).c_str(), fuzz::Quoted(input).c_str(),
               static_cast<int>(result), static_cast<int>(want));
    CheckRows(input, longestRead, data[1]);
    return 0;
}
