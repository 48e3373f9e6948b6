// Prints the scenario names and their values as JSON, for a player outside C++ (the page's).
//
//   scenario_symbols > symbols.json

#include <cstdio>
#include <string>

#include "tests/scenarios/symbols.h"

int main() {
    const std::string json = ScenarioSymbolsJson();
    return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() ? 0 : 1;
}
