// pelnaro-calc's batch mode on any input. The input's first byte picks the command, its second
// how the rest arrives (0: in one read; n: in reads of 1 to n bytes, so that lines, carriage
// returns and commas fall across reads), its third the size of the output buffer less one; the
// rest is what stdin delivers. The answers must be those of the command run on each whole line,
// split the plain way, one per line in order, and the result must say whether all were accepted.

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

    const Expected expected = Answers(command, input);
    const std::string got = ReadAll(outFd);
    FUZZ_CHECK(got == expected.out, "%s on %s: answered %s, expected %s",
               std::string(command.name).c_str(), fuzz::Quoted(input).c_str(),
               fuzz::Quoted(got).c_str(), fuzz::Quoted(expected.out).c_str());
    const auto want =
        expected.allAccepted ? cli::BatchResult::kAllAccepted : cli::BatchResult::kSomeRefused;
    FUZZ_CHECK(result == want, "%s on %s: result %d, expected %d",
               std::string(command.name).c_str(), fuzz::Quoted(input).c_str(),
               static_cast<int>(result), static_cast<int>(want));
    return 0;
}
