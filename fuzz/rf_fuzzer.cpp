// pelnaro-calc's RF commands, and the integration under them, on any input. Nothing may crash,
// and no not-a-number may ever be written as a result.
//
// The input's first byte picks what runs. For a command (level, vswr, sum, pn-rbw, jitter), the
// rest is its arguments separated by NUL bytes; when the second byte is odd, the last of them is
// standard input instead. The command must answer with a known status: on success lines of
// numbers in the field's shape (each reading back to the same text), on a refusal one message
// on standard error, on a wrong command line nothing at all. Otherwise the rest is doubles (eight
// bytes each, little-endian): the carrier, the range's ends (used when the second byte says so),
// then points; the integration must refuse them or give results that are all numbers.

#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/rf.h"
#include "fuzz/fuzz_check.h"
#include "numtext/numtext.h"
#include "tools/batch.h"
#include "tools/output.h"
#include "tools/rf_commands.h"

namespace {

// A written result: the field's shape, never a not-a-number text, and one that reads back to a
// value written the same way (the infinities excepted, which no field reads, and values below the
// smallest normal double, which a field reads as zero: those strtod reads).
void CheckNumber(std::string_view number, std::string_view context) {
    if (number == "1.#INF" || number == "-1.#INF") {
        return;
    }
    FUZZ_CHECK(!number.empty() && number.size() <= numtext::kMaxWritten &&
                   number.find_first_not_of("-0123456789.e+") == std::string_view::npos,
               "%s: %s is not a number's text", fuzz::Quoted(context).c_str(),
               fuzz::Quoted(number).c_str());
    const std::string text(number);
    const double plain = std::strtod(text.c_str(), nullptr);
    const auto back = plain != 0 && std::fabs(plain) < DBL_MIN ? std::optional<double>(plain)
                                                               : numtext::ReadNumber(number);
    FUZZ_CHECK(back.has_value(), "%s: %s does not read back", fuzz::Quoted(context).c_str(),
               fuzz::Quoted(number).c_str());
    FUZZ_CHECK(numtext::FormatDouble(*back).view() == number, "%s: %s reads back as %s",
               fuzz::Quoted(context).c_str(), fuzz::Quoted(number).c_str(),
               fuzz::Quoted(numtext::FormatDouble(*back).view()).c_str());
}

void RunCommand(const cli::RfCommand& command, bool withInput, std::string_view rest) {
    std::vector<std::string_view> args;
    for (std::size_t nul; (nul = rest.find('\0')) != std::string_view::npos;) {
        args.push_back(rest.substr(0, nul));
        rest.remove_prefix(nul + 1);
    }
    args.push_back(rest);
    std::string_view input;
    if (withInput) {
        input = args.back();
        args.pop_back();
    }

    static const int inFd = ::memfd_create("rf-input", 0);
    FUZZ_CHECK(inFd >= 0, "memfd_create failed");
    FUZZ_CHECK(::ftruncate(inFd, 0) == 0 && ::lseek(inFd, 0, SEEK_SET) == 0, "reset failed");
    FUZZ_CHECK(::write(inFd, input.data(), input.size()) == static_cast<ssize_t>(input.size()),
               "write failed");
    FUZZ_CHECK(::lseek(inFd, 0, SEEK_SET) == 0, "rewind failed");

    std::string out;
    std::string err;
    int status = 0;
    std::string problem;
    int readError = 0;
    {
        cli::Output o(out);
        cli::Output e(err);
        cli::RfStreams io{inFd, o, e, {}, 0};
        status = command.run(args, io);
        o.Flush();
        e.Flush();
        problem = io.problem;
        readError = io.readError;
    }
    const std::string context = std::string(command.name) + " " + std::string(rest);
    switch (status) {
        case cli::kExitAccepted:
            FUZZ_CHECK(err.empty() && !out.empty() && out.ends_with('\n'), "%s: out %s, err %s",
                       fuzz::Quoted(context).c_str(), fuzz::Quoted(out).c_str(),
                       fuzz::Quoted(err).c_str());
            for (std::string_view lines = out; !lines.empty();) {
                const auto nl = lines.find('\n');
                std::string_view line = lines.substr(0, nl);
                lines.remove_prefix(nl + 1);
                if (const auto space = line.find(' '); space != std::string_view::npos) {
                    line.remove_prefix(space + 1);  // "NAME VALUE"
                }
                CheckNumber(line, context);
            }
            break;
        case cli::kExitRefused:
            FUZZ_CHECK(out.empty() && err.ends_with("。\n") && err.find('\n') + 1 == err.size(),
                       "%s: refused with out %s, err %s", fuzz::Quoted(context).c_str(),
                       fuzz::Quoted(out).c_str(), fuzz::Quoted(err).c_str());
            break;
        case cli::kExitUsage:
            FUZZ_CHECK(out.empty() && err.empty() && !problem.empty(),
                       "%s: wrong command line with out %s, err %s", fuzz::Quoted(context).c_str(),
                       fuzz::Quoted(out).c_str(), fuzz::Quoted(err).c_str());
            break;
        case cli::kExitIo:
            // A file or pipe read here does not fail: only a UTF-16 text, which is not read.
            FUZZ_CHECK(readError == cli::kUtf16Input && out.empty() && err.empty(),
                       "%s: standard input failed (%d) with out %s, err %s",
                       fuzz::Quoted(context).c_str(), readError, fuzz::Quoted(out).c_str(),
                       fuzz::Quoted(err).c_str());
            break;
        default:
            FUZZ_CHECK(false, "%s: status %d", fuzz::Quoted(context).c_str(), status);
    }
}

double DoubleAt(const std::uint8_t* data) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = (bits << 8) | data[i];
    }
    return std::bit_cast<double>(bits);
}

void RunIntegration(std::uint8_t flags, const std::uint8_t* data, std::size_t size) {
    const std::size_t count = size / 8;
    if (count < 3) {
        return;
    }
    const double carrier = DoubleAt(data);
    const std::optional<double> from =
        (flags & 2) != 0 ? std::optional<double>(DoubleAt(data + 8)) : std::nullopt;
    const std::optional<double> to =
        (flags & 4) != 0 ? std::optional<double>(DoubleAt(data + 16)) : std::nullopt;
    std::vector<calc::rf::Point> table;
    for (std::size_t i = 3; i + 1 < count; i += 2) {
        table.push_back({DoubleAt(data + 8 * i), DoubleAt(data + 8 * i + 8)});
    }
    const auto outcome = calc::rf::Integrate(carrier, table, from, to);
    if (outcome.refusal) {
        const auto message = calc::rf::Explain(*outcome.refusal);
        FUZZ_CHECK(!outcome.refusal->name.empty() && !outcome.refusal->rule.empty(),
                   "refusal without a name or a rule: %s", fuzz::Quoted(message.view()).c_str());
        return;
    }
    for (const double v : outcome.values) {
        FUZZ_CHECK(!std::isnan(v), "not a number from %zu points, carrier %a", table.size(),
                   carrier);
        CheckNumber(numtext::FormatDouble(v).view(), "integration");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto commands = cli::RfCommands();
    const std::size_t pick = data[0] % (commands.size() + 1);
    if (pick == commands.size()) {
        RunIntegration(data[1], data + 2, size - 2);
        return 0;
    }
    RunCommand(commands[pick], (data[1] & 1) != 0,
               std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    return 0;
}
