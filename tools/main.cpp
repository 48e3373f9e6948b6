// pelnaro-calc: the conversions of the Pelnaro window on the command line, with the window's own
// reading rule, formulas, number text and messages, and the RF tools beside them.
//
// Exit status: 0 every value gave a result; 1 a value was refused; 2 the command line is wrong;
// 3 standard input or output failed.

#include <unistd.h>

#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/batch.h"
#include "tools/commands.h"
#include "tools/io.h"
#include "tools/output.h"
#include "tools/rf_commands.h"

namespace {

// Turns one command line into one exit status. main looks the first argument up among the window's
// conversions, then among the RF tools. A conversion runs once on its values or, given none, over
// the lines of standard input, while an RF tool decides for itself when to read. Answers go
// through an Output on standard output and messages through one on standard error; RunOnce, RunRf
// and the help end in Finish, because a failure in the last flush still has to replace the status.
// The help runs the commands themselves to fill in its examples.
constexpr int kAccepted = cli::kExitAccepted;
constexpr int kRefused = cli::kExitRefused;
constexpr int kUsageError = cli::kExitUsage;
constexpr int kIoError = cli::kExitIo;

constexpr std::string_view kProgram = "pelnaro-calc";

void WriteSynopsis(cli::Output& out) {
    out.Line("Usage: pelnaro-calc COMMAND VALUE...");
    out.Line("       pelnaro-calc COMMAND < LINES");
    out.Line("       pelnaro-calc -h | --help | --version");
}

void WriteUsage(cli::Output& out, std::string_view problem) {
    out.Write(kProgram);
    out.Write(": ");
    out.Line(problem);
    WriteSynopsis(out);
    out.Write("Commands:");
    // Both tables are walked, so a command added to either one is listed here without a change to
    // this function.
    for (const cli::Command& c : cli::Commands()) {
        out.Write(" ");
        out.Write(c.name);
    }
    for (const cli::RfCommand& c : cli::RfCommands()) {
        out.Write(" ");
        out.Write(c.name);
    }
    out.Line("");
    out.Line("Try 'pelnaro-calc --help'.");
}

// Both columns are compared with std::string sizes, which count bytes, so the alignment holds for
// ASCII names, operands and values.
constexpr std::size_t kSummaryColumn = 32;
constexpr std::size_t kArrowColumn = 44;

// "  NAME OPERANDS" and the summary beside it from the summary column on, or below it when the
// head reaches the column.
void WriteEntry(cli::Output& out, std::string_view name, std::string_view operands,
                std::string_view summary) {
    std::string head = "  ";
    head.append(name).append(" ").append(operands);
    // At least two spaces must separate head and summary. "  vswr KIND VALUE" is 17 characters and
    // shares its line; "  level VALUE FROM [TO] [--ohms Z]" is 34, so it gets a line to itself.
    if (head.size() + 2 > kSummaryColumn) {
        out.Line(head);
        head.clear();
    }
    // Pads a short head, and turns a cleared one into 32 spaces, so the summary starts in the same
    // column either way.
    head.resize(kSummaryColumn, ' ');
    out.Write(head);
    // Each line feed ends one output line and indents the next; the text after the last one, or
    // the whole summary when it has none, is left for the final Line.
    for (auto nl = summary.find('\n'); nl != std::string_view::npos; nl = summary.find('\n')) {
        out.Line(summary.substr(0, nl));
        out.Write(std::string(kSummaryColumn, ' '));
        summary.remove_prefix(nl + 1);
    }
    out.Line(summary);
}

// "  pelnaro-calc NAME ARGS  -> ANSWER", the answer's lines joined with ", ".
void WriteExample(cli::Output& out, std::string_view name, std::span<const std::string_view> args,
                  std::string_view answer) {
    std::string call = "  pelnaro-calc ";
    call.append(name);
    for (const std::string_view arg : args) {
        call.append(" ").append(arg);
    }
    // Pads to the arrow column but keeps at least two spaces after a longer call. The jitter
    // example is 41 characters, so it still reaches column 44 by padding alone.
    call.resize(std::max<std::size_t>(call.size() + 2, kArrowColumn), ' ');
    out.Write(call);
    out.Write("-> ");
    // Trailing line feeds go first; otherwise the loop below would leave a dangling ", " at the
    // end of the answer.
    while (answer.ends_with('\n')) {
        answer.remove_suffix(1);
    }
    for (auto nl = answer.find('\n'); nl != std::string_view::npos; nl = answer.find('\n')) {
        out.Write(answer.substr(0, nl));
        out.Write(", ");
        answer.remove_prefix(nl + 1);
    }
    out.Line(answer);
}

// What an RF command prints for these arguments, worked out now, so the help cannot go stale.
std::string RfAnswer(const cli::RfCommand& c, std::span<const std::string_view> args) {
    std::string answer;
    {
        // Both streams collect in the same string, so a refusal would show up as the example's
        // answer too. The inner block ends them before the string they point to is returned.
        cli::Output out(answer);
        cli::Output err(answer);
        cli::RfStreams io{-1, out, err, {}, 0};
        // The status and io.problem are dropped here, so an example with wrong usage would show an
        // empty answer. Descriptor -1 stands in for standard input, so an example has to bring its
        // values along.
        c.run(args, io);
        out.Flush();
        err.Flush();
    }
    return answer;
}

void WriteHelp(cli::Output& out) {
    WriteSynopsis(out);
    out.Line("");
    out.Line(
        "The conversions of the Pelnaro window, without the window. Each VALUE is read as the");
    out.Line("window reads a field's text (its first 31 bytes: one number, with spaces and tabs");
    out.Line("around it allowed; zero only when written with a leading \"0\"), and the result is");
    out.Line("written as the window shows it, with six significant digits.");
    out.Line("");
    out.Line("Commands (levels in dB relative to 1 mW; voltages across a 50-ohm load by the");
    out.Line("window's own factor, so 1 V is 19.6838 mW, where level gives 20 mW for 1 Vrms):");
    for (const cli::Command& c : cli::Commands()) {
        WriteEntry(out, c.name, c.operands, c.summary);
    }
    out.Line("");
    out.Line("RF tools (in double precision; a frequency, such as RBW, F or CARRIER_HZ, may end");
    out.Line("in k, M or G, as in 10k or 2.4G; digits, signs, points, letters and a table's");
    out.Line("commas may also be typed full-width, as a Chinese input method types them):");
    for (const cli::RfCommand& c : cli::RfCommands()) {
        WriteEntry(out, c.name, c.operands, c.summary);
    }
    out.Line("");
    out.Line("Examples:");
    for (const cli::Command& c : cli::Commands()) {
        // text() can return a view into the Answer that run() returns; that temporary lives until
        // WriteExample is done, so the view must not be kept beyond this statement.
        WriteExample(out, c.name, std::span(c.example, c.arity),
                     c.run(std::span(c.example, c.arity)).text());
    }
    for (const cli::RfCommand& c : cli::RfCommands()) {
        for (const auto args : c.examples) {
            // A command may fill fewer example slots than there are, as vswr does with one where
            // level has two; the empty ones are passed over.
            if (!args.empty()) {
                WriteExample(out, c.name, args, RfAnswer(c, args));
            }
        }
    }
    out.Line("");
    out.Line("Without VALUE, a conversion reads standard input: one value per line (for");
    out.Line("phase-noise, PEAK,SPAN,OFFSET on one line), and writes one line per input line: the");
    out.Line("result, or the message that refuses that line, in its place. A carriage return at");
    out.Line("the end of a line is ignored, and so is a byte-order mark at the start of the input");
    out.Line("(Windows programs save UTF-8 text with one); UTF-16 text is refused. A phase-noise");
    out.Line("line without exactly three values is refused. Given no powers, sum reads one per");
    out.Line("line; given no points, jitter reads one point per line, its offset and level apart");
    out.Line("by a comma, a semicolon, a tab or spaces, as the window's table takes them. Both");
    out.Line("leave blank lines out and answer once, at the end of the input. level, vswr and");
    out.Line("pn-rbw take their values on the command line.");
    out.Line("");
    out.Line("A VALUE may start with \"-\" (a negative number); \"--\" before the values ends the");
    out.Line("options all the same, as in pelnaro-calc db-to-mw -- -3.");
    out.Line("");
    out.Line("A refused value prints the window's message: on standard error for a VALUE, in the");
    out.Line("output line's place in batch mode. The RF tools name the field and the rule.");
    out.Line("");
    out.Line(
        "Exit status: 0 every value gave a result, 1 a value was refused, 2 wrong command line,");
    out.Line("3 standard input or output failed.");
}

// Reports a failed read or write of a standard stream on standard error, unless standard error
// is what failed.
int IoFailed(std::string_view what, std::string_view why) {
    // The result of the flush below is not looked at, since a failure of standard error leaves
    // nowhere to report it.
    cli::Output err(STDERR_FILENO, 256);
    err.Write(kProgram);
    err.Write(what);
    err.Line(why);
    err.Flush();
    return kIoError;
}

int WriteFailed(int error) {
    return IoFailed(": cannot write standard output: ", std::strerror(error));
}

// After what was answered before it: the answers to the lines before the failure still count.
int ReadFailed(cli::Output& out, int error) {
    // A failed flush does not change the outcome: the read failure is what gets reported. Its
    // error number arrives by value, so a write in between cannot overwrite it as it could errno.
    out.Flush();
    return IoFailed(": cannot read standard input: ", cli::ReadFailureText(error));
}

int Finish(cli::Output& out, int status) {
    // Output holds text back until it is flushed, so a full disk may show only here. A failed
    // write outranks the status passed in, and even a refusal then ends with 3.
    return out.Flush() ? status : WriteFailed(out.error());
}

int UsageError(std::string_view problem) {
    cli::Output err(STDERR_FILENO, 4096);
    WriteUsage(err, problem);
    err.Flush();
    return kUsageError;
}

int RunBatch(const cli::Command& command) {
    cli::Output out(STDOUT_FILENO);
    int readError = 0;
    // Success returns without going through Finish, so a failed write is learned of only from
    // kWriteFailed. With no default case, a compiler can warn when a new BatchResult is left out.
    switch (cli::RunBatch(command, STDIN_FILENO, out, readError)) {
        case cli::BatchResult::kAllAccepted:
            return kAccepted;
        case cli::BatchResult::kSomeRefused:
            return kRefused;
        case cli::BatchResult::kWriteFailed:
            return WriteFailed(out.error());
        case cli::BatchResult::kReadFailed:
            break;
    }
    return ReadFailed(out, readError);
}

int RunRf(const cli::RfCommand& command, std::span<const std::string> values) {
    // The views point into main's strings, which outlive the command's run.
    std::vector<std::string_view> args(values.begin(), values.end());
    cli::Output out(STDOUT_FILENO);
    cli::Output err(STDERR_FILENO, 4096);
    cli::RfStreams io{STDIN_FILENO, out, err, {}, 0};
    const int status = command.run(args, io);
    // The command leaves only the wording in io.problem; UsageError puts the program name,
    // synopsis and command list around it.
    if (status == kUsageError) {
        return UsageError(io.problem);
    }
    // A refusal has to reach standard error before any message about a failed read or write, which
    // goes out through an Output of its own.
    err.Flush();
    if (status == kIoError) {
        return ReadFailed(out, io.readError);
    }
    return Finish(out, status);
}

int RunOnce(const cli::Command& command, std::span<const std::string> values) {
    // The array has room for kMaxOperands texts and the loop does not check, so the caller must
    // compare the count with the command's arity first, as main does.
    std::string_view texts[cli::kMaxOperands];
    for (std::size_t i = 0; i < values.size(); ++i) {
        texts[i] = values[i];
    }
    const cli::Answer answer = command.run(std::span(texts, values.size()));
    if (!answer.accepted) {
        // The refusal on standard error, as the RF tools give theirs; should that fail too, the
        // status still tells of the refusal.
        cli::Output err(STDERR_FILENO, 256);
        err.Line(answer.text());
        err.Flush();
        return kRefused;
    }
    cli::Output out(STDOUT_FILENO, 256);
    out.Line(answer.text());
    return Finish(out, kAccepted);
}

}  // namespace

int main(int argc, char** argv) {
    // The values as the user wrote them, in UTF-8 on every platform (tools/io.h).
    const std::vector<std::string> utf8Args = cli::io::Arguments(argc, argv);
    // From here on the arguments are passed as spans and views, so utf8Args must stay alive and
    // unchanged until main returns.
    const std::span<const std::string> args(utf8Args);
    if (args.empty()) {
        return UsageError("no command given");
    }
    const std::string_view first = args[0];
    if (first == "-h" || first == "--help" || first == "--version") {
        // These options stand alone: "--help sum" is a usage error, not help on one command.
        if (args.size() != 1) {
            return UsageError(std::string(first) + " takes no values");
        }
        cli::Output out(STDOUT_FILENO, 8192);
        if (first != "--version") {
            WriteHelp(out);
        } else {
            out.Write(kProgram);
            // PELNARO_VERSION has to be a string literal, because it is joined to the space before
            // it at compile time.
            out.Line(" " PELNARO_VERSION);
        }
        return Finish(out, kAccepted);
    }
    // The window's conversions are searched first, so a name present in both tables would run the
    // conversion.
    const cli::Command* command = cli::FindCommand(first);
    if (command == nullptr) {
        if (const cli::RfCommand* rf = cli::FindRfCommand(first)) {
            // A "--" is passed on untouched, since the RF tools' own parser gives it its meaning.
            return RunRf(*rf, args.subspan(1));
        }
        return UsageError("unknown command '" + std::string(first) + "'");
    }
    auto values = args.subspan(1);
    // Values are never options, so a negative number needs no "--"; one given anyway is taken as
    // the end of the options, as scripts write it.
    if (!values.empty() && values[0] == "--") {
        values = values.subspan(1);
    }
    // A lone "--" has been removed by now, so "db-to-mw --" reads standard input just as
    // "db-to-mw" does.
    if (values.empty()) {
        return RunBatch(*command);
    }
    // Keeps RunOnce within its array. The wording covers one value or three, so a command with two
    // operands would need a case of its own.
    if (values.size() != command->arity) {
        return UsageError(std::string(command->name) + " takes " + std::string(command->operands) +
                          (command->arity == 1 ? " (one value)" : " (three values)"));
    }
    return RunOnce(*command, values);
}
