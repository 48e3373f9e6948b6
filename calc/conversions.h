#pragma once
// The bench's conversions as data: each is a formula, the guard its input must pass and the message
// that refuses an input the guard turns down. The window's buttons and pelnaro-calc's commands both
// run these, so they cannot drift apart.

#include <string_view>

#include "calc/calc.h"
#include "calc/messages.h"

namespace calc {

// One input field converted into one output field.
struct Conversion {
    float (*formula)(float);
    bool (*accepts)(float);
    std::string_view refusal;  // shown when accepts() turns the input down
};

inline constexpr Conversion kMwToDb{MwToDb, AcceptsPositive, kInputErrorText};
inline constexpr Conversion kDbToMw{DbToMw, AcceptsAny, kInputErrorText};
inline constexpr Conversion kVoltToDb{VoltToDb, AcceptsPositive, kInputErrorText};
inline constexpr Conversion kDbToVolt{DbToVolt, AcceptsAny, kInputErrorText};
inline constexpr Conversion kVoltToMw{VoltToMw, AcceptsAny, kInputErrorText};
// A negative power or not-a-number has no voltage: refused like the logarithms' inputs, rather
// than shown as not-a-number.
inline constexpr Conversion kMwToVolt{MwToVolt, AcceptsNonNegative, kInputErrorText};

// The phase-noise estimate from main peak, span and offset; its one guard is on the span.
struct PhaseNoiseEstimate {
    float (*formula)(float peak, float span, float offset);
    bool (*acceptsSpan)(float);
    std::string_view refusal;  // shown when acceptsSpan() turns the span down
};

inline constexpr PhaseNoiseEstimate kPhaseNoise{CalcPhaseNoise, AcceptsPositive, kSpanErrorText};

}  // namespace calc
