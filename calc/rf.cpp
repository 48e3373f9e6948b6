#include "calc/rf.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace calc::rf {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kTenLg2 = 3.0102999566398120;          // 10 lg 2
constexpr double kTenOverLn10 = 4.3429448190325183;     // 10 / ln 10: dB per neper of power
constexpr double kTwentyOverLn10 = 8.6858896380650366;  // 20 / ln 10
constexpr double kLn2 = 0.69314718055994531;
constexpr double kDegreesPerRadian = 57.295779513082321;
constexpr double kTwoPi = 6.2831853071795865;
constexpr double kLnTwoPi = 1.8378770664093455;  // ln 2 pi

constexpr double kExactPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// value * 10^k for |k| <= 9, rounded once.
double ScalePow10(double value, int k) {
    return k >= 0 ? value * kExactPow10[k] : value / kExactPow10[-k];
}

// 10 lg(p / 10^k): the level of a power p relative to 10^k of its own unit, |k| <= 9. Near
// p = 10^k (1000 mW in dBW), 10 lg p - 10 k would subtract two numbers that agree in their
// leading digits, leaving the result little but their rounding; there it is
// 10 / ln 10 log1p((p - 10^k) / 10^k), where the difference is exact. For k < 0 (dBm of watts)
// 10^k has no double, and a power typed as 0.001 W is not quite 10^-3 W as a double: there the
// plain form is kept, which gives that power 0 dBm.
double DecibelsOf(double p, int k) {
    if (k > 0) {
        const double reference = kExactPow10[k];
        if (p >= 0.75 * reference && p <= 1.5 * reference) {
            return kTenOverLn10 * std::log1p((p - reference) / reference);
        }
    }
    return 10 * std::log10(p) - 10 * k;
}

// A result below 2^-1022 is zero, as a field reads such a value: a subnormal double keeps too
// few of its digits to be written to six.
double ZeroBelowNormal(double v) {
    return std::fabs(v) < DBL_MIN ? 0.0 : v;
}

// The results, or the refusal of the field they came from when one of them is not a number
// (which no formula here gives: a last line of defence, never a not-a-number text).
template <std::size_t N>
Outcome<N> Checked(const std::array<double, N>& values, std::size_t field, std::string_view name) {
    Outcome<N> outcome;
    for (std::size_t i = 0; i < N; ++i) {
        if (std::isnan(values[i])) {
            outcome.refusal = Refusal{field, 0, name, text::kResultBeyondRange};
            return outcome;
        }
        outcome.values[i] = ZeroBelowNormal(values[i]);
    }
    return outcome;
}

template <std::size_t N>
Outcome<N> Refused(const Refusal& refusal) {
    Outcome<N> outcome;
    outcome.refusal = refusal;
    return outcome;
}

// ---------------------------------------------------------------------------------------------
// Units

enum class Kind { kPowerLinear, kPowerDb, kVoltageDb, kVoltageLinear };

// A power unit is 10^decade W, a power level is in dB relative to 10^decade W, a voltage level
// in dB relative to 10^decade V. A voltage unit is Vrms * 2^twos * sqrt(2)^roots.
struct UnitRow {
    std::string_view name;
    Kind kind;
    int decade;
    int twos;
    int roots;
};

constexpr UnitRow kUnits[kUnitCount] = {
    {"W", Kind::kPowerLinear, 0, 0, 0},     {"mW", Kind::kPowerLinear, -3, 0, 0},
    {"uW", Kind::kPowerLinear, -6, 0, 0},   {"nW", Kind::kPowerLinear, -9, 0, 0},
    {"dBm", Kind::kPowerDb, -3, 0, 0},      {"dBW", Kind::kPowerDb, 0, 0, 0},
    {"dBuV", Kind::kVoltageDb, -6, 0, 0},   {"dBmV", Kind::kVoltageDb, -3, 0, 0},
    {"dBV", Kind::kVoltageDb, 0, 0, 0},     {"Vrms", Kind::kVoltageLinear, 0, 0, 0},
    {"Vpk", Kind::kVoltageLinear, 0, 0, 1}, {"Vpp", Kind::kVoltageLinear, 0, 1, 1},
};

const UnitRow& Row(Unit unit) {
    return kUnits[static_cast<std::size_t>(unit)];
}

// sqrt(10^k) for the power units' decades and their negatives, -9 to 9 in steps of 3.
double RootPow10(int k) {
    switch (k) {
        case -9:
            return 3.1622776601683794e-5;
        case -6:
            return 1e-3;
        case -3:
            return 0.031622776601683793;
        case 3:
            return 31.622776601683793;
        case 6:
            return 1e3;
        case 9:
            return 31622.776601683792;
        default:
            return 1.0;
    }
}

// An RMS voltage in a voltage unit.
double FromRms(double vrms, const UnitRow& to) {
    const double v = std::ldexp(vrms, to.twos);
    return to.roots != 0 ? v * kSqrt2 : v;
}

// The input's value in each unit, one unit kind at a time. Every result takes its own shortest
// way from the input (a level to a level of the same kind is one addition of a whole number of
// decibels, a power to a power one exact scaling), so that a value comes back in its own unit
// exactly and nothing overflows on the way when the result itself is in range.
double LevelFromPowerLinear(double p, const UnitRow& in, const UnitRow& out, double tenLgZ,
                            double sqrtZ) {
    switch (out.kind) {
        case Kind::kPowerLinear:
            return ScalePow10(p, in.decade - out.decade);
        case Kind::kPowerDb:
            return DecibelsOf(p, out.decade - in.decade);
        case Kind::kVoltageDb:
            return 10 * std::log10(p) + (tenLgZ + 10 * in.decade - 20 * out.decade);
        case Kind::kVoltageLinear:
            break;
    }
    return FromRms(std::sqrt(p) * sqrtZ * RootPow10(in.decade), out);
}

double LevelFromPowerDb(double x, const UnitRow& in, const UnitRow& out, double tenLgZ) {
    switch (out.kind) {
        case Kind::kPowerLinear:
            return std::pow(10.0, (x + 10 * (in.decade - out.decade)) / 10);
        case Kind::kPowerDb:
            return x + 10 * (in.decade - out.decade);
        case Kind::kVoltageDb:
            return x + (tenLgZ + 10 * in.decade - 20 * out.decade);
        case Kind::kVoltageLinear:
            break;
    }
    return FromRms(std::pow(10.0, (x + (tenLgZ + 10 * in.decade)) / 20), out);
}

double LevelFromVoltageDb(double x, const UnitRow& in, const UnitRow& out, double tenLgZ) {
    switch (out.kind) {
        case Kind::kPowerLinear:
            return std::pow(10.0, (x + (20 * in.decade - 10 * out.decade - tenLgZ)) / 10);
        case Kind::kPowerDb:
            return x + (20 * in.decade - 10 * out.decade - tenLgZ);
        case Kind::kVoltageDb:
            return x + 20 * (in.decade - out.decade);
        case Kind::kVoltageLinear:
            break;
    }
    return FromRms(std::pow(10.0, (x + 20 * in.decade) / 20), out);
}

double LevelFromVoltageLinear(double v, const UnitRow& in, const UnitRow& out, double tenLgZ,
                              double sqrtZ) {
    // Vrms = v / (2^twos sqrt(2)^roots), so 20 lg Vrms = 20 lg v - (2 twos + roots) 10 lg 2 and
    // Vrms^2 = v^2 / 2^(2 twos + roots).
    const int halvings = 2 * in.twos + in.roots;
    switch (out.kind) {
        case Kind::kPowerLinear: {
            // Scaled down before it is squared, so that only a power beyond the range overflows.
            const double w = std::ldexp(v / sqrtZ * RootPow10(-out.decade), -in.twos);
            const double rms = in.roots != 0 ? w / kSqrt2 : w;
            return rms * rms;
        }
        case Kind::kPowerDb:
            return 20 * std::log10(v) + (-halvings * kTenLg2 - 10 * out.decade - tenLgZ);
        case Kind::kVoltageDb:
            return 20 * std::log10(v) + (-halvings * kTenLg2 - 20 * out.decade);
        case Kind::kVoltageLinear:
            break;
    }
    const double scaled = std::ldexp(v, out.twos - in.twos);
    const int roots = out.roots - in.roots;
    return roots > 0 ? scaled * kSqrt2 : roots < 0 ? scaled / kSqrt2 : scaled;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fields and refusals

Message Explain(const Refusal& refusal) {
    Message m;
    const auto append = [&m](std::string_view part) {
        const std::size_t n = std::min(part.size(), sizeof m.chars - m.size);
        std::memcpy(m.chars + m.size, part.data(), n);
        m.size += n;
    };
    append(refusal.name);
    if (refusal.item != 0) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, refusal.item).ptr;
        append("（第");
        append({digits, static_cast<std::size_t>(end - digits)});
        append("个）");
    }
    append("：");
    append(refusal.rule);
    return m;
}

std::string_view AsAscii(std::string_view text, std::array<char, numtext::kReadLimit>& buffer) {
    // Each of them starts with one of these bytes, which no ASCII character has.
    const std::size_t first = text.find_first_of("\xE2\xE3\xEF");
    if (first == std::string_view::npos || first >= buffer.size()) {
        return text;
    }
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size() && n < buffer.size()) {
        char c = text[i];
        if (i + 2 < text.size()) {
            const unsigned lead = byte(i);
            const unsigned second = byte(i + 1);
            const unsigned third = byte(i + 2);
            if (lead == 0xEF && second == 0xBC && third >= 0x81 && third <= 0xBF) {
                c = static_cast<char>(third - 0x80 + 0x20);  // U+FF01 ... U+FF3F: ! ... _
            } else if (lead == 0xEF && second == 0xBD && third >= 0x80 && third <= 0x9E) {
                c = static_cast<char>(third - 0x80 + 0x60);  // U+FF40 ... U+FF5E: ` ... ~
            } else if (lead == 0xE3 && second == 0x80 && third == 0x80) {
                c = ' ';  // U+3000
            } else if (lead == 0xE2 && second == 0x88 && third == 0x92) {
                c = '-';  // U+2212
            } else {
                buffer[n++] = text[i++];
                continue;
            }
            buffer[n++] = c;
            i += 3;
            continue;
        }
        buffer[n++] = c;
        ++i;
    }
    return {buffer.data(), n};
}

std::optional<Refusal> ReadInput(const Field& field, std::size_t index, std::size_t item,
                                 std::string_view text, double& value) {
    std::array<char, numtext::kReadLimit> ascii;
    const std::string_view plain = AsAscii(text, ascii);
    const std::optional<double> v = field.read(plain);
    if (!v) {
        // A number too small to hold (1e-400) is out of range, as one too large is.
        return Refusal{index, item, field.name,
                       numtext::IsBelowRange(plain) ? text::kBeyondRange : text::kNotANumber};
    }
    if (!std::isfinite(*v)) {
        return Refusal{index, item, field.name, text::kBeyondRange};
    }
    if (!field.accepts(*v)) {
        return Refusal{index, item, field.name, field.rule};
    }
    value = *v;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Levels

std::string_view UnitName(Unit unit) {
    return Row(unit).name;
}

std::optional<Unit> FindUnit(std::string_view name) {
    // "µ" as the micro sign or as the Greek letter: each is two bytes in UTF-8 where "u" is one.
    char plain[8];
    std::size_t size = 0;
    for (std::size_t i = 0; i < name.size() && size < sizeof plain; ++i) {
        const std::string_view rest = name.substr(i);
        if (rest.starts_with("\xC2\xB5") || rest.starts_with("\xCE\xBC")) {
            plain[size++] = 'u';
            ++i;
        } else {
            plain[size++] = name[i];
        }
    }
    const std::string_view wanted(plain, size);
    for (std::size_t i = 0; i < kUnitCount; ++i) {
        if (kUnits[i].name == wanted) {
            return static_cast<Unit>(i);
        }
    }
    return std::nullopt;
}

std::array<double, kUnitCount> Levels(double value, Unit from, double ohms) {
    const UnitRow& in = Row(from);
    const double tenLgZ = 10 * std::log10(ohms);
    const double sqrtZ = std::sqrt(ohms);
    std::array<double, kUnitCount> out{};
    for (std::size_t i = 0; i < kUnitCount; ++i) {
        const UnitRow& to = kUnits[i];
        switch (in.kind) {
            case Kind::kPowerLinear:
                out[i] = LevelFromPowerLinear(value, in, to, tenLgZ, sqrtZ);
                break;
            case Kind::kPowerDb:
                out[i] = LevelFromPowerDb(value, in, to, tenLgZ);
                break;
            case Kind::kVoltageDb:
                out[i] = LevelFromVoltageDb(value, in, to, tenLgZ);
                break;
            case Kind::kVoltageLinear:
                out[i] = LevelFromVoltageLinear(value, in, to, tenLgZ, sqrtZ);
                break;
        }
        out[i] = ZeroBelowNormal(out[i]);
    }
    return out;
}

Outcome<kUnitCount> Level(std::string_view value, Unit from, std::string_view ohms) {
    const Kind kind = Row(from).kind;
    const Field& valueField = kind == Kind::kPowerLinear     ? kLevel.power
                              : kind == Kind::kVoltageLinear ? kLevel.voltage
                                                             : kLevel.level;
    double v = 0;
    double z = 0;
    if (auto r = ReadInput(valueField, LevelTool::kValueField, 0, value, v)) {
        return Refused<kUnitCount>(*r);
    }
    if (auto r = ReadInput(kLevel.impedance, LevelTool::kImpedanceField, 0, ohms, z)) {
        return Refused<kUnitCount>(*r);
    }
    return Checked(kLevel.formula(v, from, z), LevelTool::kValueField, valueField.name);
}

// ---------------------------------------------------------------------------------------------
// A mismatch

namespace {

constexpr std::string_view kMismatchNames[kMismatchCount] = {"vswr", "rl", "gamma", "ml"};

// Each from the measure given, by forms that keep their digits at both ends: near a perfect match
// (VSWR 1, |G| 0, RL and ML large and small) and near a total reflection. With s the VSWR:
// RL = 20 lg((s + 1) / (s - 1)) = 20 log1p(2 / (s - 1)) / ln 10, and
// ML = 10 lg((s + 1)^2 / (4 s)) = 10 log1p((s - 1)^2 / (4 s)) / ln 10.
std::array<double, kMismatchCount> FromVswr(double s) {
    const double u = (s - 1) / (2 * std::sqrt(s));
    return {s, kTwentyOverLn10 * std::log1p(2 / (s - 1)), (s - 1) / (s + 1),
            kTenOverLn10 * std::log1p(u * u)};
}

std::array<double, kMismatchCount> FromReflection(double g) {
    // g - 1 and 1 - g are exact from g = 0.5 up.
    const double rl =
        g > 0.5 ? -kTwentyOverLn10 * std::log1p(g - 1) : -kTwentyOverLn10 * std::log(g);
    const double ml = g > 0.5 ? -kTenOverLn10 * (std::log(1 - g) + std::log1p(g))
                              : -kTenOverLn10 * std::log1p(-g * g);
    return {(1 + g) / (1 - g), rl, g, ml};
}

// |G| = e^-t with t = RL ln 10 / 20, so 1 - |G| = -expm1(-t) and 1 - |G|^2 = -expm1(-2t).
std::array<double, kMismatchCount> FromReturnLoss(double rl) {
    const double t = rl / kTwentyOverLn10;
    const double g = std::exp(-t);
    const double g2 = std::exp(-2 * t);
    const double ml =
        g2 < 0.5 ? -kTenOverLn10 * std::log1p(-g2) : -kTenOverLn10 * std::log(-std::expm1(-2 * t));
    return {(1 + g) / -std::expm1(-t), rl, g, ml};
}

// 1 - |G|^2 = e^-z with z = ML ln 10 / 10, so |G|^2 = -expm1(-z); and
// VSWR = (1 + |G|) / (1 - |G|) = (1 + |G|)^2 / (1 - |G|^2).
std::array<double, kMismatchCount> FromMismatchLoss(double ml) {
    const double z = ml / kTenOverLn10;
    const double t = std::exp(-z);
    const double g2 = -std::expm1(-z);
    const double g = std::sqrt(g2);
    const double rl = t < 0.5 ? -kTenOverLn10 * std::log1p(-t) : -kTenOverLn10 * std::log(g2);
    return {(1 + g) * (1 + g) / t, rl, g, ml};
}

}  // namespace

std::string_view MismatchName(Mismatch kind) {
    return kMismatchNames[static_cast<std::size_t>(kind)];
}

std::optional<Mismatch> FindMismatch(std::string_view name) {
    for (std::size_t i = 0; i < kMismatchCount; ++i) {
        if (kMismatchNames[i] == name) {
            return static_cast<Mismatch>(i);
        }
    }
    return std::nullopt;
}

std::array<double, kMismatchCount> Mismatches(Mismatch from, double value) {
    switch (from) {
        case Mismatch::kVswr:
            return FromVswr(value);
        case Mismatch::kReturnLoss:
            return FromReturnLoss(value);
        case Mismatch::kReflection:
            return FromReflection(value);
        case Mismatch::kMismatchLoss:
            break;
    }
    return FromMismatchLoss(value);
}

Outcome<kMismatchCount> MatchOf(Mismatch from, std::string_view value) {
    const Field& field = kMismatch.fields[static_cast<std::size_t>(from)];
    double v = 0;
    if (auto r = ReadInput(field, MismatchTool::kValueField, 0, value, v)) {
        return Refused<kMismatchCount>(*r);
    }
    return Checked(kMismatch.formula(from, v), MismatchTool::kValueField, field.name);
}

// ---------------------------------------------------------------------------------------------
// The sum of powers

// The largest power so far and the others relative to it: the total is
// largest + 10 lg(1 + others), and log1p keeps the others' share even when it is below 1e-16.
void PowerSum::Add(double dbm) {
    if (count_ == 0) {
        largest_ = dbm;
    } else if (dbm <= largest_) {
        relative_ += std::pow(10.0, (dbm - largest_) / 10);
    } else {
        relative_ = (relative_ + 1) * std::pow(10.0, (largest_ - dbm) / 10);
        largest_ = dbm;
    }
    ++count_;
}

// A total of 0 dBm is the difference of two rounded levels, the largest and the rise above it,
// and so comes out as a few of their last bits (1.8e-15 for ten times -10 dBm, of either sign and
// in any order of the powers): a total within that rounding of 0 is 0.
double PowerSum::Total() const {
    constexpr double kRoundingUlps = 8;
    const double rise = kTenOverLn10 * std::log1p(relative_);
    const double total = largest_ + rise;
    const double rounding = kRoundingUlps * DBL_EPSILON * (std::fabs(largest_) + rise);
    return std::fabs(total) <= rounding ? 0.0 : total;
}

Outcome<1> Total(const PowerSum& sum) {
    if (sum.count() == 0) {
        return Refused<1>({SumTool::kPowersField, 0, kSum.power.name, kSum.empty});
    }
    return Checked(std::array<double, 1>{sum.Total()}, SumTool::kPowersField, kSum.power.name);
}

Outcome<1> SumOf(std::span<const std::string_view> powers) {
    PowerSum sum;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        double p = 0;
        if (auto r = ReadInput(kSum.power, SumTool::kPowersField, i + 1, powers[i], p)) {
            return Refused<1>(*r);
        }
        sum.Add(p);
    }
    return Total(sum);
}

// ---------------------------------------------------------------------------------------------
// Spot phase noise by the RBW method

namespace {

// The terms' sum with each addition's rounding carried along (Neumaier), so that terms that
// cancel, such as a large noise level and a large correction, leave the small rest its digits.
double CompensatedSum(std::initializer_list<double> terms) {
    double sum = 0;
    double carried = 0;
    for (const double t : terms) {
        const double next = sum + t;
        carried += std::fabs(sum) >= std::fabs(t) ? (sum - next) + t : (t - next) + sum;
        sum = next;
    }
    return sum + carried;
}

}  // namespace

double PhaseNoiseRbw(double carrier, double noise, double rbw, double correction) {
    const double bandwidth = 10 * std::log10(rbw);
    const double l = CompensatedSum({noise, -carrier, -bandwidth, correction});
    if (std::isfinite(l)) {
        return l;
    }
    // A step on the way left the double range: the same sum at half the size, which is exact,
    // so that only a result beyond the range is infinite.
    return 2 * CompensatedSum({noise / 2, -carrier / 2, -bandwidth / 2, correction / 2});
}

Outcome<1> PhaseNoiseRbwOf(std::string_view carrier, std::string_view noise, std::string_view rbw,
                           std::string_view correction) {
    const std::string_view texts[] = {carrier, noise, rbw, correction};
    double v[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        if (auto r = ReadInput(kPhaseNoiseRbw.fields[i], i, 0, texts[i], v[i])) {
            return Refused<1>(*r);
        }
    }
    return Checked(std::array<double, 1>{kPhaseNoiseRbw.formula(v[0], v[1], v[2], v[3])},
                   PhaseNoiseRbwTool::kNoiseField, text::kNoiseLevel);
}

// ---------------------------------------------------------------------------------------------
// Integrated phase noise and jitter

namespace {

constexpr std::string_view kJitterNames[kJitterCount] = {"dbc", "rad", "deg", "s"};

constexpr double kNeperPerDb = 0.23025850929940457;  // ln 10 / 10: 10^(L/10) = e^(L kNeperPerDb)

// Above ln(a f) for a point, by less than ln 2: from the exponent bits of f, with no logarithm.
double LogWeightBound(const Point& p) {
    const auto bits = std::bit_cast<std::uint64_t>(p.offset);
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1022;  // f < 2^e (f is normal)
    return p.level * kNeperPerDb + e * kLn2;
}

// ln(f'/f), f' > f, kept to its digits when f' is close to f, and in the range when f'/f is not.
double LogRatio(double f, double f1) {
    const double step = (f1 - f) / f;
    return std::isfinite(step) ? std::log1p(step) : std::log(f1) - std::log(f);
}

// L at f on the straight line in lg f through a and b, f in [a.offset, b.offset].
double LevelAt(const Point& a, const Point& b, double f) {
    if (f == a.offset) {
        return a.level;
    }
    if (f == b.offset) {
        return b.level;
    }
    const double share = LogRatio(a.offset, f) / LogRatio(a.offset, b.offset);
    const double d = b.level - a.level;
    if (std::isfinite(d)) {
        return a.level + d * share;
    }
    return 2 * (a.level / 2 + (b.level / 2 - a.level / 2) * share);
}

// A / e^P for the points at(0) .. at(count - 1), count >= 2, where P bounds ln(a f) at every
// point, so that no term overflows however high or low the levels are.
//
// With g = ln(a f) and lambda = ln(f'/f), a segment adds a f ((f'/f)^(b+1) - 1) / (b + 1)
// = a f lambda expm1(x) / x, where x = (b + 1) lambda = g' - g = (L' - L) ln 10 / 10 + lambda.
// expm1(x) / x keeps every digit near b = -1 (x = 0), where the plain form is 0 / 0. Each
// point's weight w = a f / e^P is worked out from that point alone: carried from point to point
// (w' = w e^x, or a running g' = g + x) it would take every earlier step's rounding along, and a
// deep notch (x far below zero) or levels of many digits would cost the later segments theirs. A
// segment from a point too far below P to carry a share (w < 2^-900) takes its area from the far
// end instead.
template <class At>
double ScaledIntegral(At at, std::size_t count, double logBound) {
    constexpr double kTiny = 0x1p-900;
    const auto weight = [logBound](const Point& p) {
        return std::exp(p.level * kNeperPerDb + std::log(p.offset) - logBound);
    };
    Point p0 = at(0);
    double w0 = weight(p0);
    double sum = 0;
    for (std::size_t k = 1; k < count; ++k) {
        const Point p1 = at(k);
        const double lambda = LogRatio(p0.offset, p1.offset);
        const double rise = p1.level - p0.level;
        const double x = std::isfinite(rise)
                             ? rise * kNeperPerDb + lambda
                             : 2 * ((p1.level / 2 - p0.level / 2) * kNeperPerDb) + lambda;
        const double w1 = weight(p1);
        if (w0 >= kTiny) {
            sum += x != 0 ? w0 * lambda * (std::expm1(x) / x) : w0 * lambda;
        } else if (x > 0) {
            // The segment climbs from a point whose share is nothing: its area is that under
            // the far end, w' lambda (1 - e^-x) / x.
            sum += w1 * lambda * (-std::expm1(-x) / x);
        }
        p0 = p1;
        w0 = w1;
    }
    return sum;
}

}  // namespace

std::string_view JitterName(Jitter result) {
    return kJitterNames[static_cast<std::size_t>(result)];
}

Outcome<kJitterCount> Integrate(double carrier, std::span<const Point> table,
                                std::optional<double> from, std::optional<double> to) {
    using Tool = JitterTool;
    const auto refuse = [](std::size_t field, std::size_t item, std::string_view name,
                           std::string_view rule) {
        return Refused<kJitterCount>({field, item, name, rule});
    };
    // What reading has already checked on the texts, checked again for values given directly.
    const auto bad = [](const Field& field, double v) {
        return !std::isfinite(v) ? text::kBeyondRange : !field.accepts(v) ? field.rule : "";
    };
    if (const auto rule = bad(kJitter.carrier, carrier); !rule.empty()) {
        return refuse(Tool::kCarrierField, 0, kJitter.carrier.name, rule);
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::size_t row = table[i].row != 0 ? table[i].row : i + 1;
        if (const auto rule = bad(kJitter.offset, table[i].offset); !rule.empty()) {
            return refuse(Tool::kTableField, row, kJitter.offset.name, rule);
        }
        if (!std::isfinite(table[i].level)) {
            return refuse(Tool::kTableField, row, kJitter.level.name, text::kBeyondRange);
        }
        if (i > 0 && !(table[i].offset > table[i - 1].offset)) {
            return refuse(Tool::kTableField, row, kJitter.offset.name, text::kNotIncreasing);
        }
    }
    if (table.size() < 2) {
        return refuse(Tool::kTableField, 0, text::kNoiseTable, text::kTooFewPoints);
    }
    if (from) {
        if (const auto rule = bad(kJitter.from, *from); !rule.empty()) {
            return refuse(Tool::kFromField, 0, kJitter.from.name, rule);
        }
    }
    if (to) {
        if (const auto rule = bad(kJitter.to, *to); !rule.empty()) {
            return refuse(Tool::kToField, 0, kJitter.to.name, rule);
        }
    }
    const double first = table.front().offset;
    const double last = table.back().offset;
    if (from && *from < first) {
        return refuse(Tool::kFromField, 0, kJitter.from.name, text::kBelowTable);
    }
    if (to && *to > last) {
        return refuse(Tool::kToField, 0, kJitter.to.name, text::kAboveTable);
    }
    const double lo = from.value_or(first);
    const double hi = to.value_or(last);
    if (!(lo < hi)) {
        if (!to) {
            return refuse(Tool::kFromField, 0, kJitter.from.name, text::kNotBelowLast);
        }
        return refuse(Tool::kToField, 0, kJitter.to.name,
                      from ? text::kNotAboveFrom : text::kNotAboveFirst);
    }

    // The range's points: its ends on their segments' lines, and the table's points between.
    const auto byOffset = [](const Point& p, double f) { return p.offset < f; };
    const auto inside = static_cast<std::size_t>(
        std::upper_bound(table.begin(), table.end(), lo,
                         [](double f, const Point& p) { return f < p.offset; }) -
        table.begin());  // the first point above lo, >= 1
    const auto endSegment = static_cast<std::size_t>(
        std::lower_bound(table.begin(), table.end(), hi, byOffset) - table.begin());  // >= 1
    const Point start{lo, LevelAt(table[inside - 1], table[inside], lo)};
    const Point end{hi, LevelAt(table[endSegment - 1], table[endSegment], hi)};
    const std::size_t between = endSegment - inside;  // the points strictly inside (lo, hi)
    const std::size_t count = between + 2;
    const auto at = [&](std::size_t k) {
        return k == 0 ? start : k == count - 1 ? end : table[inside + k - 1];
    };

    double logBound = std::max(LogWeightBound(start), LogWeightBound(end));
    for (std::size_t k = inside; k < endSegment; ++k) {
        logBound = std::max(logBound, LogWeightBound(table[k]));
    }
    const double scaled = ScaledIntegral(at, count, logBound);

    // A = scaled e^P, written out directly where that stays in range, else through logarithms.
    // The jitter is worked out beside the RMS phase, not from it, for a phase beyond the range
    // (or below it) can still give a jitter in it, at a carrier of extreme size.
    double dbc = 0;
    double rad = 0;
    double seconds = 0;
    if (std::fabs(logBound) < 600) {
        const double a = scaled * std::exp(logBound);
        dbc = 10 * std::log10(a);
        rad = std::sqrt(2 * a);
        seconds = rad / kTwoPi / carrier;
    } else {
        const double lnA = std::log(scaled) + logBound;
        const double lnRad = 0.5 * (kLn2 + lnA);
        dbc = kTenOverLn10 * lnA;
        rad = std::exp(lnRad);
        seconds = std::exp(lnRad - kLnTwoPi - std::log(carrier));
    }
    const std::array<double, kJitterCount> results = {dbc, rad, rad * kDegreesPerRadian, seconds};
    return Checked(results, Tool::kTableField, text::kNoiseTable);
}

std::optional<Refusal> ReadPoint(const PointText& text, std::size_t row, Point& point) {
    point.row = row;
    if (auto r =
            ReadInput(kJitter.offset, JitterTool::kTableField, row, text.offset, point.offset)) {
        return r;
    }
    return ReadInput(kJitter.level, JitterTool::kTableField, row, text.level, point.level);
}

std::optional<Refusal> ReadRange(std::optional<std::string_view> from,
                                 std::optional<std::string_view> to, std::optional<double>& lo,
                                 std::optional<double>& hi) {
    double v = 0;
    if (from) {
        if (auto r = ReadInput(kJitter.from, JitterTool::kFromField, 0, *from, v)) {
            return r;
        }
        lo = v;
    }
    if (to) {
        if (auto r = ReadInput(kJitter.to, JitterTool::kToField, 0, *to, v)) {
            return r;
        }
        hi = v;
    }
    return std::nullopt;
}

PointText SplitRow(std::string_view row) {
    // A blank or a separator at `i`, as either keyboard types it: its length, or 0. The full-width
    // ones are the ideographic space, U+FF0C and U+FF1B.
    const auto blankAt = [row](std::size_t i) -> std::size_t {
        if (row[i] == ' ' || row[i] == '\t') {
            return 1;
        }
        return row.substr(i, 3) == kIdeographicSpace ? kIdeographicSpace.size() : 0;
    };
    const auto markAt = [row](std::size_t i) -> std::size_t {
        if (row[i] == ',' || row[i] == ';') {
            return 1;
        }
        const std::string_view three = row.substr(i, 3);
        return three == kWideComma || three == kWideSemicolon ? three.size() : 0;
    };
    std::size_t begin = 0;
    while (begin < row.size() && blankAt(begin) > 0) {
        begin += blankAt(begin);
    }
    for (std::size_t i = begin; i < row.size(); ++i) {
        if (const std::size_t n = markAt(i); n > 0) {
            return {row.substr(0, i), row.substr(i + n)};
        }
    }
    // Blanks between two words.
    std::size_t end = begin;
    while (end < row.size() && blankAt(end) == 0) {
        ++end;
    }
    return {row.substr(0, end), row.substr(end)};
}

Outcome<kJitterCount> JitterOf(std::string_view carrier, std::span<const PointText> table,
                               std::optional<std::string_view> from,
                               std::optional<std::string_view> to) {
    double fc = 0;
    if (auto r = ReadInput(kJitter.carrier, JitterTool::kCarrierField, 0, carrier, fc)) {
        return Refused<kJitterCount>(*r);
    }
    std::vector<Point> points(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (auto r = ReadPoint(table[i], i + 1, points[i])) {
            return Refused<kJitterCount>(*r);
        }
    }
    std::optional<double> lo;
    std::optional<double> hi;
    if (auto r = ReadRange(from, to, lo, hi)) {
        return Refused<kJitterCount>(*r);
    }
    return kJitter.formula(fc, points, lo, hi);
}

}  // namespace calc::rf
