#pragma once
// The shared scenario list: what a user does at a window and what the window must show, in a
// plain text file that every player reads (tests/scenarios/main_window.scn describes the format).
// This reads it into steps with every name resolved through the symbol table (symbols.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/afxdefs.h"

// A key as a user presses it: the virtual key, the modifiers held, and the name it was given.
struct ScenarioKey {
    UINT vk = 0;
    UINT modifiers = 0;  // MOD_*
    bool keypad = false;
    std::string name;
};

enum class StepKind {
    Type,             // type ID "text": the field's whole text replaced as a user would
    Click,            // click ID
    Key,              // key NAME: pressed in the window the user works in
    KeyInBox,         // key-in-box NAME: pressed in the message box open now
    Close,            // close: the close box of the window the user works in
    Tick,             // tick: the clock's timer fires
    Menu,             // menu ID: the window menu's entry
    ExpectText,       // expect-text ID "text"
    ExpectFocus,      // expect-focus ID
    ExpectSelection,  // expect-selection ID "text": exactly that selected ("" for none)
    ExpectCaret,      // expect-caret ID start|end: nothing selected, the caret there
    ExpectDefault,    // expect-default ID: the push button drawn as the default one
    ExpectBox,        // expect-box @TEXT: a box open with that text; answered with OK
    ExpectHelp,       // expect-help @CONTEXT: the help engine was asked for that context
    ExpectClock,      // expect-clock: the clock label shows the time of the test clock
    ExpectDialog,     // expect-dialog ID: the window the user works in is made from that template
    ExpectEnd,        // expect-end ID: the window that ended last ended with that code
    Pick,             // pick ID N: item N (from 0) of a combo box's list chosen as a user would
    Copy,             // copy ID "text": the field's whole text selected and copied; the
                      // clipboard then holds that text
    ExpectOpen,       // expect-open ID: a window made from that template is open and visible
    ExpectClosed,     // expect-closed ID: no window made from that template is open
};

struct ScenarioStep {
    StepKind kind;
    int line = 0;
    std::string source;       // the step as written, for failure messages
    std::int64_t number = 0;  // control, menu, dialog, end code, or help context
    std::string text;         // typed or expected text, resolved
    ScenarioKey key;
    bool atEnd = false;  // expect-caret end
    int index = 0;       // pick
};

struct Scenario {
    std::string name;
    int line = 0;
    std::vector<ScenarioStep> steps;
    // "scenario Name --toolbox": the program is started with its --toolbox option.
    bool toolbox = false;
};

struct ScenarioList {
    std::vector<Scenario> scenarios;
    std::vector<std::string> errors;  // "line N: ...", in file order
};

ScenarioList ParseScenarios(std::string_view text);
// Reads and parses a file; a file that cannot be read is one error.
ScenarioList LoadScenarios(const std::string& path);
// The key of a name such as "Enter", "KeypadEnter", "Shift+Tab", "Ctrl+F1"; false for none.
bool ParseScenarioKey(std::string_view name, ScenarioKey& key);
