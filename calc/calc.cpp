#include "calc/calc.h"

#include <cmath>

// Each local is one double-precision step; the order of the steps is part of the result, down to
// the last bit of the single-precision value, so do not fold them into one expression.

namespace {
float Store(double r) {
    return static_cast<float>(r);
}
}  // namespace

float MwToDb(float mw) {
    const double x = static_cast<double>(mw);
    const double t = std::log10(x);
    return Store(t * 10.0);
}

float DbToMw(float db) {
    const double x = static_cast<double>(db);
    const double y = x / 10.0;
    return Store(std::pow(10.0, y));
}

float VoltToDb(float volt) {
    const double x = static_cast<double>(volt);
    const double p = x * VOLT_FACTOR;
    const double t = std::log10(p);
    return Store(t * 20.0);
}

float DbToVolt(float db) {
    const double x = static_cast<double>(db);
    const double y = x / 20.0;
    const double q = std::pow(10.0, y);
    return Store(q / VOLT_FACTOR);
}

float VoltToMw(float volt) {
    const double x = static_cast<double>(volt);
    const double p = x * VOLT_FACTOR;
    return Store(std::pow(p, 2.0));
}

float MwToVolt(float mw) {
    const double x = static_cast<double>(mw);
    const double s = std::sqrt(x);
    return Store(s / VOLT_FACTOR);
}

float CalcPhaseNoise(float peak, float span, float offset) {
    const double t = std::log10(static_cast<double>(span));
    const double u = t * 10.0;
    const double a = u + static_cast<double>(offset);
    const double b = a + static_cast<double>(peak);
    return Store(b - 2.0);
}
