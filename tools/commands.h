#pragma once
// The commands of pelnaro-calc: each takes the texts a user would type into the window's fields,
// reads them by the window's rule, applies the window's guard and formula, and answers with the
// text the window would show, or with the window's message when it would refuse.

#include <cstddef>
#include <span>
#include <string_view>

#include "numtext/numtext.h"

namespace cli {

// What one set of field texts gives: the result's text, or the message that refuses them.
struct Answer {
    bool accepted = false;
    numtext::NumberText result{};  // valid when accepted
    std::string_view message;      // valid when refused

    std::string_view text() const { return accepted ? result.view() : message; }
};

inline constexpr std::size_t kMaxOperands = 3;

struct Command {
    std::string_view name;
    std::string_view operands;  // as the usage names them: "MW", "PEAK SPAN OFFSET"
    std::string_view summary;   // line feeds allowed: the help indents the lines after them
    std::size_t arity;          // how many field texts run() takes, 1 to kMaxOperands
    Answer (*run)(std::span<const std::string_view> texts);
    std::string_view example[kMaxOperands];  // arity texts the help shows the command with
};

// Every command, in the order the usage lists them.
std::span<const Command> Commands();

// The command called `name`, or nullptr.
const Command* FindCommand(std::string_view name);

}  // namespace cli
