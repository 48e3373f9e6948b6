/*
 * Turns the text of a scenario list into scenarios and their steps, collecting errors by line
 * instead of stopping at the first. ParseScenarios cuts the text into lines, Tokenize splits a
 * line into words and quoted texts, and indentation tells a step from a scenario heading.
 * ParseStep then looks up the step's shape in a table and reads its arguments by that shape,
 * resolving names through the symbol table. The helpers that return an optional string return an
 * error message, so an empty optional means success.
 */
#include "tests/scenarios/scenario.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "tests/scenarios/symbols.h"

namespace {

// A line split into words and quoted texts. A quoted text keeps its quotes as a mark.
struct Token {
    // Holds the content without the surrounding quotes and with escapes already resolved.
    std::string text;
    // Needed because the text alone cannot tell a quoted "Tab" from the word Tab; names, keys and
    // keywords are refused when quoted.
    bool quoted = false;
};

// Words are separated by blanks; "…" is one token, with \" and \\ inside; '#' outside quotes
// starts a comment.
std::optional<std::string> Tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a blank, so files with Windows line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token token{{}, true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // The end of the line is tested first, so a backslash as the last character is
                    // an error and not a read past the end. An escaped n becomes a line break.
                    if (i == line.size() || (line[i] != '"' && line[i] != '\\' && line[i] != 'n')) {
                        return "a backslash in a quoted text stands only before \", \\ or n";
                    }
                    token.text += line[i] == 'n' ? '\n' : line[i];
                    ++i;
                } else {
                    token.text += d;
                }
            }
            if (!closed) {
                return "a quoted text without its closing quote";
            }
            tokens.push_back(std::move(token));
        } else {
            Token token;
            // A word ends at a blank or a quote but not at '#'. So ab"cd" gives two tokens, while
            // a#b stays one word; '#' starts a comment only where a new token could begin.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '"') {
                token.text += line[i++];
            }
            tokens.push_back(std::move(token));
        }
    }
    return std::nullopt;
}

// Ties a step word to its kind and to the form of its arguments, which decides both how many
// tokens ParseStep requires and how it reads them.
struct StepShape {
    StepKind kind;
    enum Argument {
        None,
        Number,
        NumberAndText,
        Key,
        Text,
        Context,
        Place,
        NumberAndIndex
    } argument;
};

const std::map<std::string_view, StepShape>& Shapes() {
    // The keys are views of string literals, which last as long as the program. A step word
    // missing here is reported as unknown.
    static const std::map<std::string_view, StepShape> shapes = {
        {"type", {StepKind::Type, StepShape::NumberAndText}},
        {"click", {StepKind::Click, StepShape::Number}},
        {"key", {StepKind::Key, StepShape::Key}},
        {"key-in-box", {StepKind::KeyInBox, StepShape::Key}},
        {"close", {StepKind::Close, StepShape::None}},
        {"tick", {StepKind::Tick, StepShape::None}},
        {"menu", {StepKind::Menu, StepShape::Number}},
        {"expect-text", {StepKind::ExpectText, StepShape::NumberAndText}},
        {"expect-focus", {StepKind::ExpectFocus, StepShape::Number}},
        {"expect-selection", {StepKind::ExpectSelection, StepShape::NumberAndText}},
        {"expect-caret", {StepKind::ExpectCaret, StepShape::Place}},
        {"expect-default", {StepKind::ExpectDefault, StepShape::Number}},
        {"expect-box", {StepKind::ExpectBox, StepShape::Text}},
        {"expect-help", {StepKind::ExpectHelp, StepShape::Context}},
        {"expect-clock", {StepKind::ExpectClock, StepShape::None}},
        {"expect-dialog", {StepKind::ExpectDialog, StepShape::Number}},
        {"expect-end", {StepKind::ExpectEnd, StepShape::Number}},
        {"pick", {StepKind::Pick, StepShape::NumberAndIndex}},
        {"copy", {StepKind::Copy, StepShape::NumberAndText}},
        {"expect-open", {StepKind::ExpectOpen, StepShape::Number}},
        {"expect-closed", {StepKind::ExpectClosed, StepShape::Number}},
    };
    return shapes;
}

// A number the table knows by name, not a text.
std::optional<std::string> Number(const Token& token, std::int64_t& out) {
    const ScenarioSymbol* symbol = token.quoted ? nullptr : FindScenarioSymbol(token.text);
    // An @name that stands for a number is a help context and is refused here, so it cannot pass
    // for a control. On an error `out` is left as it was.
    if (symbol == nullptr || symbol->isText || token.text.starts_with('@')) {
        return "'" + token.text + "' is not the name of a control, dialog, menu entry or code";
    }
    out = symbol->number;
    return std::nullopt;
}

// A text: quoted as it is, or a text's @name.
std::optional<std::string> Text(const Token& token, bool nameOnly, std::string& out) {
    // With nameOnly set, a quoted text falls through to the error below, which forces the list to
    // use the table's wording.
    if (token.quoted && !nameOnly) {
        out = token.text;
        return std::nullopt;
    }
    const ScenarioSymbol* symbol = token.quoted ? nullptr : FindScenarioSymbol(token.text);
    if (symbol == nullptr || !symbol->isText) {
        return "'" + token.text + "' is not the @name of a text";
    }
    out = symbol->text;
    return std::nullopt;
}

// Expects at least one token; ParseScenarios skips empty lines before calling it. After an error
// the step may be partly filled, and the caller drops it.
std::optional<std::string> ParseStep(const std::vector<Token>& tokens, ScenarioStep& step) {
    const auto shape = Shapes().find(tokens[0].text);
    if (tokens[0].quoted || shape == Shapes().end()) {
        return "unknown step '" + tokens[0].text + "'";
    }
    step.kind = shape->second.kind;
    // The count includes the step word itself. A bare 'click' has 1 token where 2 are wanted, so
    // the message says it takes 1 argument, not 0.
    const std::size_t wanted = shape->second.argument == StepShape::None             ? 1
                               : shape->second.argument == StepShape::NumberAndText  ? 3
                               : shape->second.argument == StepShape::Place          ? 3
                               : shape->second.argument == StepShape::NumberAndIndex ? 3
                                                                                     : 2;
    if (tokens.size() != wanted) {
        return "'" + tokens[0].text + "' takes " + std::to_string(wanted - 1) + " argument" +
               (wanted == 2 ? "" : "s") + ", not " + std::to_string(tokens.size() - 1);
    }
    switch (shape->second.argument) {
        case StepShape::None:
            return std::nullopt;
        case StepShape::Number:
            return Number(tokens[1], step.number);
        case StepShape::NumberAndText:
            if (auto error = Number(tokens[1], step.number)) {
                return error;
            }
            if (!tokens[2].quoted) {
                // A text's @name stands for it where a window's text is expected.
                if (step.kind == StepKind::ExpectText && tokens[2].text.starts_with('@')) {
                    return Text(tokens[2], true, step.text);
                }
                return "the text of '" + tokens[0].text + "' goes in quotes";
            }
            step.text = tokens[2].text;
            return std::nullopt;
        case StepShape::Key:
            if (tokens[1].quoted || !ParseScenarioKey(tokens[1].text, step.key)) {
                return "unknown key '" + tokens[1].text + "'";
            }
            return std::nullopt;
        case StepShape::Text:
            // The text of a message box must be given by its @name; a quoted one is an error.
            return Text(tokens[1], true, step.text);
        case StepShape::Context: {
            const ScenarioSymbol* symbol =
                tokens[1].quoted ? nullptr : FindScenarioSymbol(tokens[1].text);
            // The reverse of the rule in Number: here the @ is required.
            if (symbol == nullptr || symbol->isText || !tokens[1].text.starts_with('@')) {
                return "'" + tokens[1].text + "' is not the @name of a help context";
            }
            step.number = symbol->number;
            return std::nullopt;
        }
        case StepShape::NumberAndIndex: {
            if (auto error = Number(tokens[1], step.number)) {
                return error;
            }
            const std::string& n = tokens[2].text;
            // Three digits at most keep std::stoi within range, so it cannot throw. '12' gives 12,
            // while '-1' and '1000' are refused.
            if (tokens[2].quoted || n.empty() || n.size() > 3 ||
                n.find_first_not_of("0123456789") != std::string::npos) {
                return "the item of '" + tokens[0].text + "' is a number from 0, not '" + n + "'";
            }
            step.index = std::stoi(n);
            return std::nullopt;
        }
        case StepShape::Place:
            if (auto error = Number(tokens[1], step.number)) {
                return error;
            }
            if (tokens[2].quoted || (tokens[2].text != "start" && tokens[2].text != "end")) {
                return "the caret is at 'start' or 'end', not '" + tokens[2].text + "'";
            }
            step.atEnd = tokens[2].text == "end";
            return std::nullopt;
    }
    // Each case above returns, so this is reached only for a value outside the enum.
    return std::nullopt;
}

}  // namespace

bool ParseScenarioKey(std::string_view name, ScenarioKey& key) {
    // The full name is stored before the prefixes are cut off the view below. The key is
    // overwritten even if the name turns out to be unknown.
    key = ScenarioKey{0, 0, false, std::string(name)};
    static const std::pair<std::string_view, UINT> kModifiers[] = {
        {"Shift+", MOD_SHIFT}, {"Ctrl+", MOD_CONTROL}, {"Alt+", MOD_ALT}};
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : kModifiers) {
            // Prefixes may come in any order but each only once. For 'Ctrl+Shift+Tab' the first
            // pass cuts Ctrl+, the second Shift+, and the third finds nothing and ends the loop.
            // In 'Shift+Shift+Tab' the second prefix stays and matches no key.
            if (name.starts_with(prefix) && (key.modifiers & bit) == 0) {
                key.modifiers |= bit;
                name.remove_prefix(prefix.size());
                found = true;
            }
        }
    }
    static const std::pair<std::string_view, UINT> kKeys[] = {
        {"Enter", VK_RETURN}, {"KeypadEnter", VK_RETURN}, {"Escape", VK_ESCAPE},
        {"Tab", VK_TAB},      {"Space", VK_SPACE},        {"F1", VK_F1}};
    for (const auto& [keyName, vk] : kKeys) {
        if (name == keyName) {
            key.vk = vk;
            // Both Enter keys share one virtual key code, so this flag alone tells them apart.
            key.keypad = name == "KeypadEnter";
            return true;
        }
    }
    return false;
}

ScenarioList ParseScenarios(std::string_view text) {
    ScenarioList list;
    std::map<std::string, int> seen;
    int lineNumber = 0;
    bool sawStep = false;  // of the scenario being read, readable or not
    const auto fail = [&](const std::string& what) {
        list.errors.push_back("line " + std::to_string(lineNumber) + ": " + what);
    };
    // Checks the scenario read last for steps, so it has to run before the next one is appended
    // and once more after the last line.
    const auto finish = [&] {
        if (!list.scenarios.empty() && !sawStep) {
            list.errors.push_back("line " + std::to_string(list.scenarios.back().line) +
                                  ": scenario '" + list.scenarios.back().name + "' has no steps");
        }
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack a line break; then the rest of the text is removed, which ends
        // the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        std::vector<Token> tokens;
        const bool indented = !line.empty() && (line.front() == ' ' || line.front() == '\t');
        if (auto error = Tokenize(line, tokens)) {
            fail(*error);
            // An indented line that cannot be split still counts as a step, so its scenario is not
            // also reported as having none.
            sawStep = sawStep || indented;
            continue;
        }
        if (tokens.empty()) {
            continue;
        }
        if (!indented) {
            const bool toolbox =
                tokens.size() == 3 && !tokens[2].quoted && tokens[2].text == "--toolbox";
            if (tokens[0].quoted || tokens[0].text != "scenario" ||
                (tokens.size() != 2 && !toolbox) || tokens[1].quoted) {
                fail(
                    "expected 'scenario Name' or 'scenario Name --toolbox' at the start of a "
                    "line");
                continue;
            }
            finish();
            // For a repeated name emplace keeps the first entry, so the message gives the line of
            // the first use. The repeated scenario is still appended, and the steps below it go
            // there and not to the one before.
            const auto [first, inserted] = seen.emplace(tokens[1].text, lineNumber);
            if (!inserted) {
                fail("scenario '" + tokens[1].text + "' again (first at line " +
                     std::to_string(first->second) + ")");
            }
            list.scenarios.push_back({tokens[1].text, lineNumber, {}, toolbox});
            sawStep = false;
            continue;
        }
        if (list.scenarios.empty()) {
            fail("a step before any scenario");
            continue;
        }
        sawStep = true;
        ScenarioStep step{};
        step.line = lineNumber;
        // Kept without its indentation for the trace PlayUntil shows with a failure. The line has
        // at least one token here, so the search finds a character.
        step.source = std::string(line.substr(line.find_first_not_of(" \t")));
        if (auto error = ParseStep(tokens, step)) {
            fail(*error);
            continue;
        }
        list.scenarios.back().steps.push_back(std::move(step));
    }
    finish();
    return list;
}

ScenarioList LoadScenarios(const std::string& path) {
    // Opened in binary mode so that line ends arrive unchanged; Tokenize takes care of carriage
    // returns.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScenarioList list;
        // An unreadable file comes back as an error in a list without scenarios, not as an
        // exception. An empty file gives an empty list with no error.
        list.errors.push_back(path + ": cannot be read");
        return list;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScenarios(text.str());
}
