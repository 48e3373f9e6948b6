#pragma once
// The bench formulas, free of any window.
//
// Contract shared by every function here: the single-precision arguments are widened exactly to
// double, each step is one double-precision operation taken in the order written in calc.cpp, and
// the result is rounded once to single precision. Nothing traps and nothing reports: overflow gives
// infinity, an invalid operation gives not-a-number. The guarded functions (MwToDb, VoltToDb,
// CalcPhaseNoise) are meant to be called with a positive argument; the commands check that first.

// Turns volts across 50 ohm into the square root of a power in mW: mW = (V * VOLT_FACTOR)^2.
// It is the bench's own figure (its square is 19.6838), not sqrt(20); used as a double, never
// rounded to single precision.
inline constexpr double VOLT_FACTOR = 4.4366428125;

float MwToDb(float mw);      // 10 * log10(mW); mW > 0
float DbToMw(float db);      // 10^(dB / 10)
float VoltToDb(float volt);  // 20 * log10(V * VOLT_FACTOR); V > 0
float DbToVolt(float db);    // 10^(dB / 20) / VOLT_FACTOR
float VoltToMw(float volt);  // (V * VOLT_FACTOR)^2
float MwToVolt(float mw);    // sqrt(mW) / VOLT_FACTOR; mW >= 0 for a usable result

// What each formula can take, checked on the stored value before it is called: the logarithms need
// a positive argument, the square root one of zero or more. Not-a-number passes neither.
inline bool AcceptsPositive(float value) {
    return value > 0.0f;
}  // MwToDb, VoltToDb, a span
inline bool AcceptsNonNegative(float value) {
    return value >= 0.0f;
}  // MwToVolt
inline bool AcceptsAny(float) {
    return true;
}  // DbToMw, DbToVolt, VoltToMw

// Phase noise in dBc/Hz from a spectrum analyser's main peak (dB), span (Hz, > 0) and offset (dB):
// 10 * log10(span) + offset + peak - 2.
float CalcPhaseNoise(float peak, float span, float offset);
