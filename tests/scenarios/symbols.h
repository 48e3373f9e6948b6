#pragma once
// The names a scenario may use, each listed once with its value taken from where the program keeps
// it: control, dialog and menu numbers from res/resource.h and the framework, the texts of the
// boxes from calc/messages.h, the number text and the framework's strings, and the help contexts
// the framework computes. The C++ players read the table; scenario_symbols prints it as JSON for
// the page's player. A name of a text or a help context starts with '@'.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct ScenarioSymbol {
    std::string_view name;
    bool isText;
    std::int64_t number;  // when not a text
    std::string text;     // when a text (UTF-8)
};

std::span<const ScenarioSymbol> ScenarioSymbols();
// The symbol of that name, or null.
const ScenarioSymbol* FindScenarioSymbol(std::string_view name);
// The whole table as one JSON object: {"IDOK": 1, "@READ_FAILURE": "…", …}.
std::string ScenarioSymbolsJson();
