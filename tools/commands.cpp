/*
 * Answers a set of field texts with a number's text or a refusal, and holds the table in which
 * commands are looked up by name. An entry's function reads its fields with numtext::ReadField,
 * checks the guard if it has one, and only then applies its formula. These functions index texts
 * without looking at its size, so the caller must pass as many texts as the entry's arity. The
 * table is constant and lives as long as the program, so pointers and spans into it stay valid.
 */
#include "tools/commands.h"

#include <algorithm>
#include <iterator>

#include "calc/conversions.h"

namespace cli {

namespace {

Answer Accepted(float value) {
    Answer a;
    a.accepted = true;
    a.result = numtext::FormatNumber(value);
    return a;
}

// The message is kept as a view, so its characters must outlive the Answer; accepted stays false,
// which makes text() return it.
Answer Refused(std::string_view message) {
    Answer a;
    a.message = message;
    return a;
}

// One of the window's six conversion buttons: its formula with its guard.
template <const calc::Conversion& conversion>
Answer RunConversion(std::span<const std::string_view> texts) {
    const auto value = numtext::ReadField(texts[0]);
    if (!value) {
        return Refused(numtext::kReadFailureText);
    }
    // The guard comes before the formula, so a value it rejects gets this conversion's own message
    // and is never computed with.
    if (!conversion.accepts(*value)) {
        return Refused(conversion.refusal);
    }
    return Accepted(conversion.formula(*value));
}

// Like the window's read-all, every field is read before the span is looked at, so an unreadable
// field wins over a refused span.
Answer RunPhaseNoise(std::span<const std::string_view> texts) {
    float v[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = numtext::ReadField(texts[i]);
        if (!value) {
            return Refused(numtext::kReadFailureText);
        }
        v[i] = *value;
    }
    // The positions follow the operands PEAK SPAN OFFSET: the table's example gives peak -10, span
    // 10000 and offset -70.
    const float peak = v[0];
    const float span = v[1];
    const float offset = v[2];
    if (!calc::kPhaseNoise.acceptsSpan(span)) {
        return Refused(calc::kPhaseNoise.refusal);
    }
    return Accepted(calc::kPhaseNoise.formula(peak, span, offset));
}

// There is no guard here: a text is refused only when it cannot be read.
Answer RunShow(std::span<const std::string_view> texts) {
    const auto value = numtext::ReadField(texts[0]);
    if (!value) {
        return Refused(numtext::kReadFailureText);
    }
    return Accepted(*value);
}

// clang-format off
const Command kCommands[] = {
    {"mw-to-db",   "MW", "power in mW to level in dB", 1, RunConversion<calc::kMwToDb>,      {"0.001"}},
    {"db-to-mw",   "DB", "level in dB to power in mW", 1, RunConversion<calc::kDbToMw>,      {"3"}},
    {"volt-to-db", "V",  "voltage to level in dB",     1, RunConversion<calc::kVoltToDb>,    {"1"}},
    {"db-to-volt", "DB", "level in dB to voltage",     1, RunConversion<calc::kDbToVolt>,    {"0"}},
    {"volt-to-mw", "V",  "voltage to power in mW",     1, RunConversion<calc::kVoltToMw>,    {"1"}},
    {"mw-to-volt", "MW", "power in mW to voltage",     1, RunConversion<calc::kMwToVolt>,    {"100"}},
    {"phase-noise", "PEAK SPAN OFFSET",
        "VCO phase noise in dBc/Hz from a spectrum analyser's\n"
        "main peak (dB), span (Hz) and offset (dB)",
                                                        3, RunPhaseNoise, {"-10", "10000", "-70"}},
    {"show",        "TEXT",
        "the text a field shows once TEXT has been read\n"
        "and written back",
                                                        1, RunShow,     {"1.50"}},
};
// clang-format on

}  // namespace

std::span<const Command> Commands() {
    return kCommands;
}

// The name must match exactly, case included. On nullptr, main goes on to the RF commands.
const Command* FindCommand(std::string_view name) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [name](const Command& c) { return c.name == name; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

}  // namespace cli
