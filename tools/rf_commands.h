#pragma once
// The RF commands of pelnaro-calc: the RF tools of calc/rf.h on the command line. Unlike the
// window's conversions (tools/commands.h) they take words (units, kinds), options and lists, so
// each parses its own arguments; values are read by the same field rule, refusals are the tools'
// own messages, and the exit statuses are the program's.

#include <span>
#include <string>
#include <string_view>

#include "tools/output.h"

namespace cli {

// The exit statuses of pelnaro-calc.
inline constexpr int kExitAccepted = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitIo = 3;

// Where an RF command reads and writes. It answers on `out`, refuses on `err`, and leaves the
// reporting of a wrong command line and of a failed read to its caller.
struct RfStreams {
    int in;
    Output& out;
    Output& err;
    std::string problem;  // with kExitUsage: what is wrong with the command line
    int readError = 0;    // with kExitIo: errno of the failed read of standard input, or
                          // kUtf16Input (tools/batch.h)
};

struct RfCommand {
    std::string_view name;
    std::string_view operands;  // as the usage names them: "VALUE FROM [TO] [--ohms Z]"
    std::string_view summary;   // line feeds allowed: the help indents the lines after them
    int (*run)(std::span<const std::string_view> args, RfStreams& io);  // an exit status
    std::span<const std::string_view> examples[2];  // the arguments the help shows it with
};

// Every RF command, in the order the usage lists them.
std::span<const RfCommand> RfCommands();

// The RF command called `name`, or nullptr.
const RfCommand* FindRfCommand(std::string_view name);

}  // namespace cli
