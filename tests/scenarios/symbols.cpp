/*
 * Keeps the one table that gives the names used in scenario lists their meaning, taken from the
 * program's own constants and strings so that a list never repeats their values. The table is
 * built at the first request and then shared by the lookup by name and by the JSON output, which
 * writes the same names and values for readers outside this program.
 */
#include "tests/scenarios/symbols.h"

#include <vector>

#include "calc/messages.h"
#include "framework/afxdefs.h"
#include "framework/resources.h"
#include "res/resource.h"

namespace {

// Each name once: the macro spells the constant and its name from one token.
#define PELNARO_NUMBER(name)   \
    ScenarioSymbol {           \
#name, false, name, {} \
    }

// Each row holds a name, whether it stands for a text, and then the number or the text, with the
// other left empty. The '@' belongs to the name and matters to the step parser: it refuses such
// names where a control or code is wanted and demands one for a help context.
std::vector<ScenarioSymbol> MakeTable() {
    return {
        // Commands and end codes.
        PELNARO_NUMBER(IDOK),
        PELNARO_NUMBER(IDCANCEL),
        PELNARO_NUMBER(IDM_ABOUTBOX),
        // Dialogs.
        PELNARO_NUMBER(IDD_ABOUTBOX),
        PELNARO_NUMBER(IDD_PELNARO_DIALOG),
        // Controls of the main window.
        PELNARO_NUMBER(IDC_CALC_DB1),
        PELNARO_NUMBER(IDC_EDIT_DB1),
        PELNARO_NUMBER(IDC_EDIT_MW1),
        PELNARO_NUMBER(IDC_CALC_MW1),
        PELNARO_NUMBER(IDC_DATE),
        PELNARO_NUMBER(IDC_CALC_DB2),
        PELNARO_NUMBER(IDC_EDIT_DB2),
        PELNARO_NUMBER(IDC_EDIT_VOLT2),
        PELNARO_NUMBER(IDC_CALC_VOLT2),
        PELNARO_NUMBER(IDC_EDIT_VOLT3),
        PELNARO_NUMBER(IDC_CALC_VOLT3),
        PELNARO_NUMBER(IDC_EDIT_MW3),
        PELNARO_NUMBER(IDC_CALC_MW3),
        PELNARO_NUMBER(IDC_CLEAR1),
        PELNARO_NUMBER(IDC_CLEAR2),
        PELNARO_NUMBER(IDC_CLEAR3),
        PELNARO_NUMBER(IDC_EDIT_PEAK),
        PELNARO_NUMBER(IDC_EDIT_SPAN),
        PELNARO_NUMBER(IDC_EDIT_OFFSET),
        PELNARO_NUMBER(IDC_EDIT_PN),
        PELNARO_NUMBER(IDC_CLEAR_PN),
        PELNARO_NUMBER(IDC_CALC_PN),
        PELNARO_NUMBER(IDC_TIME),
        // The texts of the boxes.
        {"@READ_FAILURE", true, 0, std::string(AfxLoadString(AFX_IDP_PARSE_REAL))},
        {"@INPUT_ERROR", true, 0, std::string(kInputErrorText)},
        {"@SPAN_ERROR", true, 0, std::string(kSpanErrorText)},
        {"@HELP_FAILED", true, 0, std::string(AfxLoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP))},
        // Help contexts: a window's topic, and the topic of a box that shows a framework string.
        {"@HELP_MAIN_WINDOW", false, HID_BASE_RESOURCE + IDD_PELNARO_DIALOG, {}},
        {"@HELP_ABOUT_BOX", false, HID_BASE_RESOURCE + IDD_ABOUTBOX, {}},
        {"@HELP_READ_FAILURE", false, HID_BASE_PROMPT + AFX_IDP_PARSE_REAL, {}},
    };
}

#undef PELNARO_NUMBER

// Appends the text as a quoted JSON string, escaping what JSON does not allow bare: quotes,
// backslashes and control characters.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;  // UTF-8 passes as it is
                }
        }
    }
    out += '"';
}

}  // namespace

std::span<const ScenarioSymbol> ScenarioSymbols() {
    // Static, so the span returned here and the pointers from the lookup below stay valid once the
    // table is built.
    static const std::vector<ScenarioSymbol> table = MakeTable();
    return table;
}

const ScenarioSymbol* FindScenarioSymbol(std::string_view name) {
    // A plain search in table order; the name must match exactly, including case and any '@'.
    // Callers have to handle the null for an unknown name.
    for (const ScenarioSymbol& symbol : ScenarioSymbols()) {
        if (symbol.name == name) {
            return &symbol;
        }
    }
    return nullptr;
}

std::string ScenarioSymbolsJson() {
    std::string out = "{\n";
    bool first = true;
    for (const ScenarioSymbol& symbol : ScenarioSymbols()) {
        // The comma goes before each entry but the first, because JSON allows none after the last.
        out += first ? "  " : ",\n  ";
        first = false;
        AppendJsonString(out, symbol.name);
        out += ": ";
        if (symbol.isText) {
            AppendJsonString(out, symbol.text);
        } else {
            out += std::to_string(symbol.number);
        }
    }
    out += "\n}\n";
    return out;
}
