/*
 * Runs the RF tools, from argument texts to printed results. A tool is found by name in
 * kRfCommands; its run function sorts the arguments with Parse, checks their number, lets calc::rf
 * read and compute, and returns an exit status. Results go to io.out and refusals to io.err, while
 * the wording of a usage error stays in io.problem and the error of a failed read in io.readError
 * for the caller to report. Nothing is flushed here, so the caller must do that. sum and jitter
 * read lines from io.in when their list is not among the arguments.
 */
#include "tools/rf_commands.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "calc/rf.h"
#include "numtext/numtext.h"
#include "tools/batch.h"

namespace cli {

namespace {

namespace rf = calc::rf;

// The arguments after the command: values, and the options the command knows, each "--NAME
// VALUE". "--" ends the options; a value may start with "-" (a negative number) without it.
struct Arguments {
    // Views into the caller's texts, which must outlive this struct.
    std::vector<std::string_view> values;
    // Slot i belongs to the i-th name in the list given to Parse: for jitter, 0 is --from and 1 is
    // --to. An empty slot means the option was not given. The list may hold two names at most,
    // since Parse indexes by position without a check.
    std::array<std::optional<std::string_view>, 2> options;
};

// Goes through the arguments once and stops at the first error, with problem set and parsed
// perhaps half filled. From "0 dBm Vrms --ohms 75" come the values 0, dBm and Vrms, and "75" in
// option slot 0.
bool Parse(std::span<const std::string_view> args, std::span<const std::string_view> known,
           Arguments& parsed, std::string& problem) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Has to come before the test for options, because "--" itself starts with "--" and would
        // be reported as unknown. What follows it is taken as values, even a text such as
        // "--ohms".
        if (arg == "--") {
            parsed.values.insert(parsed.values.end(),
                                 args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            return true;
        }
        // Only two dashes make an option, so "-70" is a value.
        if (!arg.starts_with("--")) {
            parsed.values.push_back(arg);
            continue;
        }
        const auto option = std::find(known.begin(), known.end(), arg);
        if (option == known.end()) {
            problem = "unknown option '" + std::string(arg) + "'";
            return false;
        }
        auto& slot = parsed.options[static_cast<std::size_t>(option - known.begin())];
        // A repeated option is refused, so neither of its two values silently wins.
        if (slot) {
            problem = std::string(arg) + " given twice";
            return false;
        }
        if (i + 1 == args.size()) {
            problem = std::string(arg) + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--from --to 5" gives --from the text
        // "--to" and leaves 5 among the values. The check above keeps the step inside the list.
        slot = args[++i];
    }
    return true;
}

// Leaves a text such as "vswr takes KIND VALUE" for the caller, which prints it with the synopsis;
// nothing is written here.
int Usage(RfStreams& io, std::string_view name, std::string_view operands) {
    io.problem = std::string(name) + " takes " + std::string(operands);
    return kExitUsage;
}

int Refuse(RfStreams& io, const rf::Refusal& refusal) {
    io.err.Line(rf::Explain(refusal).view());
    return kExitRefused;
}

void WriteValue(RfStreams& io, double value) {
    io.out.Line(numtext::FormatDouble(value).view());
}

void WriteNamed(RfStreams& io, std::string_view name, double value) {
    io.out.Write(name);
    io.out.Write(" ");
    io.out.Line(numtext::FormatDouble(value).view());
}

// Every result on a line of its own after its name.
template <std::size_t N>
int Answer(RfStreams& io, const rf::Outcome<N>& outcome, std::string_view (*name)(std::size_t)) {
    // A refusal replaces the whole answer, so results are never printed beside it.
    if (outcome.refusal) {
        return Refuse(io, *outcome.refusal);
    }
    // The index is both the place in outcome.values and the argument of name, so the two orders
    // must agree. name is a plain function pointer, which a lambda converts to only if it captures
    // nothing.
    for (std::size_t i = 0; i < N; ++i) {
        WriteNamed(io, name(i), outcome.values[i]);
    }
    return kExitAccepted;
}

// ---------------------------------------------------------------------------------------------

constexpr std::string_view kLevelOperands = "VALUE FROM [TO] [--ohms Z]";

int RunLevel(std::span<const std::string_view> args, RfStreams& io) {
    static constexpr std::string_view kOptions[] = {"--ohms"};
    Arguments a;
    if (!Parse(args, kOptions, a, io.problem)) {
        return kExitUsage;
    }
    if (a.values.size() != 2 && a.values.size() != 3) {
        return Usage(io, "level", kLevelOperands);
    }
    // Shared by FROM and TO, so an unknown unit gives the same message in either place. Units are
    // looked up before the value is read, so with both wrong the unit is what gets reported.
    const rf::Refusal unknownUnit{rf::LevelTool::kValueField, 0, rf::text::kUnit,
                                  rf::text::kUnknownUnit};
    const auto from = rf::FindUnit(a.values[1]);
    if (!from) {
        return Refuse(io, unknownUnit);
    }
    std::optional<rf::Unit> to;
    // The assignment inside the condition is meant: it fills to and tests it at once. Without a
    // third value to stays empty, which later selects the full list of units.
    if (a.values.size() == 3 && !(to = rf::FindUnit(a.values[2]))) {
        return Refuse(io, unknownUnit);
    }
    const auto outcome =
        rf::Level(a.values[0], *from, a.options[0].value_or(rf::kDefaultImpedance));
    // A refusal goes this way even when TO was given, since Answer is what reports it; the line
    // after this block may therefore count on valid values.
    if (outcome.refusal || !to) {
        return Answer(io, outcome,
                      [](std::size_t i) { return rf::UnitName(static_cast<rf::Unit>(i)); });
    }
    // With TO the bare number is printed without its unit's name, which suits a script that reads
    // it.
    WriteValue(io, outcome.values[static_cast<std::size_t>(*to)]);
    return kExitAccepted;
}

constexpr std::string_view kVswrOperands = "KIND VALUE";

int RunVswr(std::span<const std::string_view> args, RfStreams& io) {
    Arguments a;
    if (!Parse(args, {}, a, io.problem)) {
        return kExitUsage;
    }
    if (a.values.size() != 2) {
        return Usage(io, "vswr", kVswrOperands);
    }
    // FindMismatch settles which quantity the second text is, so an unknown KIND is refused before
    // VALUE is looked at.
    const auto kind = rf::FindMismatch(a.values[0]);
    if (!kind) {
        return Refuse(io,
                      {rf::MismatchTool::kValueField, 0, rf::text::kKind, rf::text::kUnknownKind});
    }
    return Answer(io, rf::MatchOf(*kind, a.values[1]),
                  [](std::size_t i) { return rf::MismatchName(static_cast<rf::Mismatch>(i)); });
}

int RunSum(std::span<const std::string_view> args, RfStreams& io) {
    Arguments a;
    if (!Parse(args, {}, a, io.problem)) {
        return kExitUsage;
    }
    rf::Outcome<1> outcome;
    // Any number of powers is accepted, so there is no count to check; having none is what selects
    // standard input.
    if (!a.values.empty()) {
        outcome = rf::SumOf(a.values);
    } else {
        // One power per line, blank lines left out as the window's list leaves them; the first
        // refused line ends the reading.
        LineReader reader(io.in, 1);
        rf::PowerSum sum;
        for (std::size_t line = 1;; ++line) {
            const auto got = reader.Next();
            // Returns before the total is formed, so a broken input does not print the sum of only
            // part of its lines.
            if (got == LineReader::Result::kReadFailed) {
                io.readError = reader.error();
                return kExitIo;
            }
            if (got != LineReader::Result::kLine) {
                break;
            }
            if (reader.blank()) {
                continue;
            }
            double p = 0;
            // ReadInput fills p or returns a refusal, so only an accepted power reaches the sum.
            if (auto r = rf::ReadInput(rf::kSum.power, rf::SumTool::kPowersField, line,
                                       reader.texts()[0], p)) {
                return Refuse(io, *r);
            }
            sum.Add(p);
        }
        outcome = rf::Total(sum);
    }
    if (outcome.refusal) {
        return Refuse(io, *outcome.refusal);
    }
    WriteValue(io, outcome.values[0]);
    return kExitAccepted;
}

constexpr std::string_view kPnRbwOperands = "CARRIER NOISE RBW [CORR]";

int RunPnRbw(std::span<const std::string_view> args, RfStreams& io) {
    Arguments a;
    if (!Parse(args, {}, a, io.problem)) {
        return kExitUsage;
    }
    if (a.values.size() != 3 && a.values.size() != 4) {
        return Usage(io, "pn-rbw", kPnRbwOperands);
    }
    // A missing CORR is replaced by the default and takes the same path as one that was typed.
    const auto outcome =
        rf::PhaseNoiseRbwOf(a.values[0], a.values[1], a.values[2],
                            a.values.size() == 4 ? a.values[3] : rf::kDefaultCorrection);
    if (outcome.refusal) {
        return Refuse(io, *outcome.refusal);
    }
    WriteValue(io, outcome.values[0]);
    return kExitAccepted;
}

constexpr std::string_view kJitterOperands = "CARRIER_HZ F,L F,L... [--from F1] [--to F2]";

int RunJitter(std::span<const std::string_view> args, RfStreams& io) {
    static constexpr std::string_view kOptions[] = {"--from", "--to"};
    Arguments a;
    if (!Parse(args, kOptions, a, io.problem)) {
        return kExitUsage;
    }
    if (a.values.empty()) {
        return Usage(io, "jitter", kJitterOperands);
    }
    const auto names = [](std::size_t i) { return rf::JitterName(static_cast<rf::Jitter>(i)); };
    // The carrier is always the first value; only points after it keep the command from reading
    // standard input.
    if (a.values.size() > 1) {
        std::vector<rf::PointText> table;
        table.reserve(a.values.size() - 1);
        // Each "F,L" as a row of the window's table ("F;L" and a quoted "F L" too).
        std::transform(a.values.begin() + 1, a.values.end(), std::back_inserter(table),
                       rf::SplitRow);
        return Answer(io, rf::JitterOf(a.values[0], table, a.options[0], a.options[1]), names);
    }
    // The table from standard input, one row per line as the window's table has them (offset
    // and level apart by a comma, a semicolon, a tab or spaces; blank lines left out), read
    // after the carrier as the fields are.
    double carrier = 0;
    // Row 0 is passed because the carrier is a single field, while the table's rows are numbered
    // from 1.
    if (auto r = rf::ReadInput(rf::kJitter.carrier, rf::JitterTool::kCarrierField, 0, a.values[0],
                               carrier)) {
        return Refuse(io, *r);
    }
    std::vector<rf::Point> table;
    LineReader reader(io.in, 2, LineSplit::kRow);
    // Blank lines advance the row number here too, so a refused point is named by its line in the
    // input.
    for (std::size_t row = 1;; ++row) {
        const auto got = reader.Next();
        if (got == LineReader::Result::kReadFailed) {
            io.readError = reader.error();
            return kExitIo;
        }
        if (got != LineReader::Result::kLine) {
            break;  // a row always splits, into an offset and a level that may be empty
        }
        if (reader.blank()) {
            continue;
        }
        rf::Point point{};
        if (auto r = rf::ReadPoint({reader.texts()[0], reader.texts()[1]}, row, point)) {
            return Refuse(io, *r);
        }
        table.push_back(point);
    }
    // The range is read after the table, so when a point and --from are both wrong, the point is
    // reported.
    std::optional<double> from;
    std::optional<double> to;
    if (auto r = rf::ReadRange(a.options[0], a.options[1], from, to)) {
        return Refuse(io, *r);
    }
    // Here the texts have already been read, so the formula gets numbers; JitterOf above takes the
    // texts themselves.
    return Answer(io, rf::kJitter.formula(carrier, table, from, to), names);
}

// clang-format off
constexpr std::string_view kLevelExample[] = {"0", "dBm", "dBuV"};
// 0 dBm is 1 mW, which across 75 ohms is the square root of 0.001 * 75, about 0.274 Vrms.
constexpr std::string_view kLevelOhmsExample[] = {"0", "dBm", "Vrms", "--ohms", "75"};
// A VSWR of 2 means a reflection coefficient of 1/3 and a return loss of about 9.54 dB.
constexpr std::string_view kVswrExample[] = {"vswr", "2"};
// Twice 1 mW is 2 mW, about 3.01 dBm, which shows that powers are added and not decibels.
constexpr std::string_view kSumExample[] = {"0", "0"};
// -70 - (-10) - 10 lg(10000) + 2.0 gives -60 - 40 + 2 = -98 dBc/Hz.
constexpr std::string_view kPnRbwExample[] = {"-10", "-70", "10k"};
constexpr std::string_view kJitterExample[] = {"1G", "1k,-100", "10k,-120"};

// The order here is the order of the usage and the help. Line feeds in a summary are where the
// help breaks and indents it. The space after \xB5 must stay: a hex escape takes in every hex
// digit that follows it.
const RfCommand kRfCommands[] = {
    {"level", kLevelOperands,
        "a power or voltage in every unit, or in TO, across\n"
        "Z ohms (default 50). Units: W mW uW nW dBm dBW dBuV\n"
        "dBmV dBV Vrms Vpk Vpp (\xC2\xB5 may stand for u)",
        RunLevel, {kLevelExample, kLevelOhmsExample}},
    {"vswr", kVswrOperands,
        "VSWR, return loss (dB), |reflection coefficient| and\n"
        "mismatch loss (dB) from one of them. KIND: vswr, rl,\n"
        "gamma or ml",
        RunVswr, {kVswrExample}},
    {"sum", "DBM...",
        "the total of powers in dBm",
        RunSum, {kSumExample}},
    {"pn-rbw", kPnRbwOperands,
        "spot phase noise in dBc/Hz by the RBW method:\n"
        "NOISE - CARRIER - 10 lg(RBW) + CORR (dB; 2.0 for a\n"
        "log-averaged sample detector, the default; -0.5 for\n"
        "an RMS detector)",
        RunPnRbw, {kPnRbwExample}},
    {"jitter", kJitterOperands,
        "integrated phase noise (dBc), RMS phase (rad, deg)\n"
        "and RMS jitter (s) from offset,dBc/Hz points, over\n"
        "the table or from F1 to F2",
        RunJitter, {kJitterExample}},
};
// clang-format on

}  // namespace

std::span<const RfCommand> RfCommands() {
    return kRfCommands;
}

// The name must match exactly, case included. The pointer refers to the static table, so it stays
// valid while the program runs and is not the caller's to free.
const RfCommand* FindRfCommand(std::string_view name) {
    const auto it = std::find_if(std::begin(kRfCommands), std::end(kRfCommands),
                                 [name](const RfCommand& c) { return c.name == name; });
    return it == std::end(kRfCommands) ? nullptr : &*it;
}

}  // namespace cli
