/*
 * Builds one table that maps a scenario's names to numbers or texts, and serves it in two forms:
 * lookups for C++ callers and a JSON object for readers elsewhere. The rows are built on the first
 * request, since the lookup and the JSON writer both go through the same accessor, and are not
 * changed afterwards. Texts are taken from the program's own string table, message constants,
 * framework strings and refusal wording, so a scenario compares against the wording in use rather
 * than a second copy of it.
 */
#include "tests/scenarios/symbols.h"

#include <vector>

#include "calc/messages.h"
#include "calc/rf.h"
#include "framework/afxdefs.h"
#include "framework/resources.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

namespace {

// Each name once: the macro spells the constant and its name from one token.
#define PELNARO_NUMBER(name)   \
    ScenarioSymbol {           \
#name, false, name, {} \
    }

// A string of the program's table, read from the table itself: the names are read before any
// test hands the framework its resources.
std::string ProgramString(int id) {
    // A linear scan is enough here, because it runs only while the table is being built.
    for (const STRINGRESOURCE& s : PelnaroResources().strings) {
        // The ids in the string table are unsigned, so the int is cast to keep the comparison
        // between like types.
        if (s.id == static_cast<UINT>(id)) {
            return std::string(s.text);
        }
    }
    // An id that the table lacks gives an empty text, not an error, so the symbol would still
    // exist and resolve to "".
    return {};
}

// A status line's text: the refusal of a field (and of its entry, from 1) by a rule.
std::string Refusal(std::string_view field, std::size_t item, std::string_view rule) {
    // Explain returns a temporary and view() only looks into it, so the text is copied into a
    // string before that temporary is gone. Item 0 stands for the field as a whole, as with the
    // impedance, while 3 names the third power in a list.
    return std::string(calc::rf::Explain({0, item, field, rule}).view());
}

std::vector<ScenarioSymbol> MakeTable() {
    namespace text = calc::rf::text;
    // The macro stringizes its argument before expansion, so IDOK gives the name "IDOK" beside its
    // value. Rows written by hand are those whose value is computed or whose name is not a
    // constant. The level results depend on the unit order: offset 6 is dBµV both in
    // IDC_LEVEL_RESULT + 6 and in IDS_UNIT_W + 6, so a reordering of the units must be followed in
    // both places.
    return {
        // Commands and end codes.
        PELNARO_NUMBER(IDOK),
        PELNARO_NUMBER(IDCANCEL),
        PELNARO_NUMBER(IDM_ABOUTBOX),
        PELNARO_NUMBER(IDM_TOOLBOX),
        // Dialogs.
        PELNARO_NUMBER(IDD_ABOUTBOX),
        PELNARO_NUMBER(IDD_PELNARO_DIALOG),
        PELNARO_NUMBER(IDD_RFTOOLBOX),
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
        // Controls of the RF toolbox; the level results by unit.
        PELNARO_NUMBER(IDC_LEVEL_VALUE),
        PELNARO_NUMBER(IDC_LEVEL_UNIT),
        PELNARO_NUMBER(IDC_LEVEL_OHMS),
        {"IDC_LEVEL_W", false, IDC_LEVEL_RESULT + 0, {}},
        {"IDC_LEVEL_MW", false, IDC_LEVEL_RESULT + 1, {}},
        {"IDC_LEVEL_UW", false, IDC_LEVEL_RESULT + 2, {}},
        {"IDC_LEVEL_NW", false, IDC_LEVEL_RESULT + 3, {}},
        {"IDC_LEVEL_DBM", false, IDC_LEVEL_RESULT + 4, {}},
        {"IDC_LEVEL_DBW", false, IDC_LEVEL_RESULT + 5, {}},
        {"IDC_LEVEL_DBUV", false, IDC_LEVEL_RESULT + 6, {}},
        {"IDC_LEVEL_DBMV", false, IDC_LEVEL_RESULT + 7, {}},
        {"IDC_LEVEL_DBV", false, IDC_LEVEL_RESULT + 8, {}},
        {"IDC_LEVEL_VRMS", false, IDC_LEVEL_RESULT + 9, {}},
        {"IDC_LEVEL_VPK", false, IDC_LEVEL_RESULT + 10, {}},
        {"IDC_LEVEL_VPP", false, IDC_LEVEL_RESULT + 11, {}},
        PELNARO_NUMBER(IDC_LEVEL_STATUS),
        PELNARO_NUMBER(IDC_MATCH_VSWR),
        PELNARO_NUMBER(IDC_MATCH_RL),
        PELNARO_NUMBER(IDC_MATCH_GAMMA),
        PELNARO_NUMBER(IDC_MATCH_ML),
        PELNARO_NUMBER(IDC_MATCH_STATUS),
        PELNARO_NUMBER(IDC_SUM_LIST),
        PELNARO_NUMBER(IDC_SUM_DBM),
        PELNARO_NUMBER(IDC_SUM_MW),
        PELNARO_NUMBER(IDC_SUM_STATUS),
        PELNARO_NUMBER(IDC_PNR_CARRIER),
        PELNARO_NUMBER(IDC_PNR_NOISE),
        PELNARO_NUMBER(IDC_PNR_RBW),
        PELNARO_NUMBER(IDC_PNR_DETECTOR),
        PELNARO_NUMBER(IDC_PNR_CORRECTION),
        PELNARO_NUMBER(IDC_PNR_RESULT),
        PELNARO_NUMBER(IDC_PNR_STATUS),
        PELNARO_NUMBER(IDC_JIT_CARRIER),
        PELNARO_NUMBER(IDC_JIT_TABLE),
        PELNARO_NUMBER(IDC_JIT_FROM),
        PELNARO_NUMBER(IDC_JIT_TO),
        PELNARO_NUMBER(IDC_JIT_DBC),
        PELNARO_NUMBER(IDC_JIT_DEG),
        PELNARO_NUMBER(IDC_JIT_JITTER),
        PELNARO_NUMBER(IDC_JIT_UNIT),
        PELNARO_NUMBER(IDC_JIT_STATUS),
        // The texts of the boxes.
        {"@READ_FAILURE", true, 0, std::string(AfxLoadString(AFX_IDP_PARSE_REAL))},
        {"@INPUT_ERROR", true, 0, std::string(kInputErrorText)},
        {"@SPAN_ERROR", true, 0, std::string(kSpanErrorText)},
        {"@HELP_FAILED", true, 0, std::string(AfxLoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP))},
        // The toolbox's words and status lines.
        {"@DETECTOR_RMS", true, 0, ProgramString(IDS_DETECTOR_RMS)},
        {"@DETECTOR_TYPED", true, 0, ProgramString(IDS_DETECTOR_TYPED)},
        {"@UNIT_FS", true, 0, ProgramString(IDS_UNIT_FS)},
        {"@UNIT_DBUV", true, 0, ProgramString(IDS_UNIT_W + 6)},
        {"@IMPEDANCE_NOT_POSITIVE", true, 0, Refusal(text::kImpedance, 0, text::kNotPositive)},
        {"@VSWR_BELOW_ONE", true, 0, Refusal(text::kVswr, 0, text::kBelowOne)},
        {"@THIRD_POWER_NOT_A_NUMBER", true, 0, Refusal(text::kPower, 3, text::kNotANumber)},
        {"@RBW_NOT_POSITIVE", true, 0, Refusal(text::kRbw, 0, text::kNotPositive)},
        {"@SECOND_OFFSET_NOT_INCREASING", true, 0, Refusal(text::kOffset, 2, text::kNotIncreasing)},
        // Help contexts: a window's topic, and the topic of a box that shows a framework string.
        {"@HELP_MAIN_WINDOW", false, HID_BASE_RESOURCE + IDD_PELNARO_DIALOG, {}},
        {"@HELP_ABOUT_BOX", false, HID_BASE_RESOURCE + IDD_ABOUTBOX, {}},
        {"@HELP_TOOLBOX", false, HID_BASE_RESOURCE + IDD_RFTOOLBOX, {}},
        {"@HELP_READ_FAILURE", false, HID_BASE_PROMPT + AFX_IDP_PARSE_REAL, {}},
    };
}

#undef PELNARO_NUMBER

// Appends to out, quotes included, so the caller adds only the punctuation between strings.
// Quotes, backslashes and control characters are escaped, as JSON requires.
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
                // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and
                // would pass as less than 0x20. Without the cast, Chinese text would be broken up
                // into escapes.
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
    // Built once, on the first call, and kept until the program exits, so the span and pointers
    // into it stay valid between calls.
    static const std::vector<ScenarioSymbol> table = MakeTable();
    return table;
}

// The match is exact, including case and the leading '@' of texts and help contexts. The pointer
// refers to the shared table and the caller must not free it.
const ScenarioSymbol* FindScenarioSymbol(std::string_view name) {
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
        // The comma is written before each entry except the first, because JSON allows none after
        // the last.
        out += first ? "  " : ",\n  ";
        first = false;
        AppendJsonString(out, symbol.name);
        out += ": ";
        // isText decides which member counts; a text row's number is just a filler 0 and is not
        // printed. Numbers go out unquoted and in decimal, so the reader can tell the two kinds
        // apart by their JSON type.
        if (symbol.isText) {
            AppendJsonString(out, symbol.text);
        } else {
            out += std::to_string(symbol.number);
        }
    }
    out += "\n}\n";
    return out;
}
