#pragma once
// The RF tools: levels in every unit across any impedance, the four measures of a mismatch, the sum
// of powers, spot phase noise by the RBW method, and integrated phase noise and jitter from a
// table.
//
// Each tool is one table entry, as the conversions are (calc/conversions.h): its fields (name,
// reading rule, guard, the rule a refusal names) and its formula, computed in double precision.
// A tool's run takes the texts of its fields, as the window has them on every keystroke and as
// pelnaro-calc has them from its command line, and gives either every result or one refusal that
// names the field and the rule it broke. Fields are read in order and the first refusal wins.
//
// Results are right to the sixth digit wherever a plain formula would cancel or overflow (the
// mismatch of a nearly perfect match, a noise slope of -10 dB/decade, powers of any size in a
// sum). A result that is infinite by its nature (the return loss of a perfect match) or beyond
// the double range is infinity; zero when it is below it. Nothing here gives not-a-number: a value
// that would is refused. One limit: a dB result far smaller than the levels it comes from (a power
// near a unit's reference in that unit's dB, a level less 10 lg of an impedance or a bandwidth)
// carries their rounding, a few units in their last place, in its last digits: about 1e-14 dB
// for levels of tens of dB.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "calc/messages.h"
#include "numtext/numtext.h"

namespace calc::rf {

// ---------------------------------------------------------------------------------------------
// Fields and refusals

struct Refusal {
    std::size_t field = 0;  // the field's index among its tool's fields (the k... constants below)
    std::size_t item = 0;   // in a list or a table, the entry, counting from 1; 0 for a lone field
    std::string_view name;  // the field, as the window labels it
    std::string_view rule;  // the rule its value broke
};

// A refusal as one line: "阻抗：必须大于0。", or "功率（第3个）：请键入一个数。" for an entry.
struct Message {
    char chars[192];
    std::size_t size = 0;
    std::string_view view() const { return {chars, size}; }
};
Message Explain(const Refusal& refusal);

// How one field's text is read and what its value must keep to.
struct Field {
    std::string_view name;
    std::optional<double> (*read)(std::string_view text);  // the field rule, or with a prefix
    bool (*accepts)(double value);                         // called with finite values only
    std::string_view rule;                                 // why accepts() turns a value down
};

// A field's value: its text read by the field's rule, which must give a finite value its guard
// accepts. `value` is set only when no refusal comes back. The rule reads the text with its
// full-width forms as the ASCII characters they stand for (AsAscii).
std::optional<Refusal> ReadInput(const Field& field, std::size_t index, std::size_t item,
                                 std::string_view text, double& value);

// The text with the characters a Chinese input method types in its full-width mode ("１２．５",
// "－８０", "１０ｋ": U+FF01 to U+FF5E), the ideographic space and the minus sign U+2212 (as a
// datasheet's "−80" is copied) as the ASCII characters they stand for, cut to the first
// numtext::kReadLimit bytes of that; the text itself where it holds none of them. `buffer` holds
// the characters of a text made anew.
std::string_view AsAscii(std::string_view text, std::array<char, numtext::kReadLimit>& buffer);

// What a tool gives: every result, or the refusal.
template <std::size_t N>
struct Outcome {
    std::array<double, N> values{};
    std::optional<Refusal> refusal;
    bool accepted() const { return !refusal.has_value(); }
};

// ---------------------------------------------------------------------------------------------
// Levels: one value in one unit, in every unit. Powers P in watts, voltages across Z ohms:
// dBm = 10 lg(P / 1 mW), dBW = 10 lg(P / 1 W), Vrms = sqrt(P Z), Vpk = sqrt(2) Vrms,
// Vpp = 2 Vpk, dBV = 20 lg(Vrms / 1 V), dBmV = dBV + 60, dBuV = dBV + 120.

enum class Unit { kW, kmW, kuW, knW, kdBm, kdBW, kdBuV, kdBmV, kdBV, kVrms, kVpk, kVpp };
inline constexpr std::size_t kUnitCount = 12;

// The unit's name as pelnaro-calc writes it ("uW", "dBuV").
std::string_view UnitName(Unit unit);
// The unit with that name; "µ" (U+00B5) or "μ" (U+03BC) may stand for "u".
std::optional<Unit> FindUnit(std::string_view name);

// The impedance a level is taken across unless another is given, as a field's text.
inline constexpr std::string_view kDefaultImpedance = "50";

struct LevelTool {
    enum : std::size_t { kValueField, kImpedanceField };
    Field power;    // the value in W, mW, uW or nW
    Field voltage;  // in Vrms, Vpk or Vpp
    Field level;    // in dBm, dBW, dBuV, dBmV or dBV
    Field impedance;
    // Every unit's value, in the order of Unit, for a value its unit's field accepts.
    std::array<double, kUnitCount> (*formula)(double value, Unit from, double ohms);
};
std::array<double, kUnitCount> Levels(double value, Unit from, double ohms);

Outcome<kUnitCount> Level(std::string_view value, Unit from, std::string_view ohms);

// ---------------------------------------------------------------------------------------------
// A mismatch: VSWR, return loss (dB), |reflection coefficient| and mismatch loss (dB), each from
// any of them. |G| = (VSWR - 1) / (VSWR + 1), RL = -20 lg|G|, ML = -10 lg(1 - |G|^2).

enum class Mismatch { kVswr, kReturnLoss, kReflection, kMismatchLoss };
inline constexpr std::size_t kMismatchCount = 4;

// "vswr", "rl", "gamma", "ml": pelnaro-calc's words for them, which also name its output lines.
std::string_view MismatchName(Mismatch kind);
std::optional<Mismatch> FindMismatch(std::string_view name);

struct MismatchTool {
    enum : std::size_t { kValueField };
    Field fields[kMismatchCount];  // in the order of Mismatch
    // All four, in the order of Mismatch.
    std::array<double, kMismatchCount> (*formula)(Mismatch from, double value);
};
std::array<double, kMismatchCount> Mismatches(Mismatch from, double value);

Outcome<kMismatchCount> MatchOf(Mismatch from, std::string_view value);

// ---------------------------------------------------------------------------------------------
// The total of powers in dBm: 10 lg sum 10^(P/10), summed relative to the largest, so that no
// power overflows or vanishes on the way.

class PowerSum {
public:
    void Add(double dbm);
    std::size_t count() const { return count_; }
    // dBm; at least one power added. A total within the rounding of its terms of 0 dBm is 0.
    double Total() const;

private:
    double largest_ = 0;
    // The others: the sum of 10^((P - largest) / 10) over all the powers but one largest.
    double relative_ = 0;
    std::size_t count_ = 0;
};

struct SumTool {
    enum : std::size_t { kPowersField };
    Field power;
    std::string_view empty;  // the rule that refuses a sum of nothing
};

// The total of what was added, or the refusal of an empty sum.
Outcome<1> Total(const PowerSum& sum);

Outcome<1> SumOf(std::span<const std::string_view> powers);

// ---------------------------------------------------------------------------------------------
// Spot phase noise by the RBW method: L = noise - carrier - 10 lg(RBW) + correction, in dBc/Hz,
// from the carrier and the noise level in dBm, the resolution bandwidth in Hz and the detector's
// correction in dB (about +2.0 for a log-averaged sample detector: 2.5 dB under-response less
// 0.5 dB noise bandwidth; about -0.5 with an RMS detector).

// The detector correction unless another is given, as a field's text.
inline constexpr std::string_view kDefaultCorrection = "2.0";
// The correction for an RMS (power-averaging) detector: its noise bandwidth alone.
inline constexpr std::string_view kRmsCorrection = "-0.5";

struct PhaseNoiseRbwTool {
    enum : std::size_t { kCarrierField, kNoiseField, kRbwField, kCorrectionField };
    Field fields[4];
    double (*formula)(double carrier, double noise, double rbw, double correction);
};
double PhaseNoiseRbw(double carrier, double noise, double rbw, double correction);

Outcome<1> PhaseNoiseRbwOf(std::string_view carrier, std::string_view noise, std::string_view rbw,
                           std::string_view correction);

// ---------------------------------------------------------------------------------------------
// Integrated phase noise and jitter from points (offset f in Hz, L in dBc/Hz), offsets positive
// and increasing, at least two. Between neighbours L is a straight line in lg f (a power law), so
// a segment adds a f ((f'/f)^(b+1) - 1) / (b + 1), with a = 10^(L/10) and b the slope in dB per
// decade over 10 (a f ln(f'/f) at b = -1). A is the sum over the integration range, by default
// the table's first to last offset; a range inside the table cuts its end segments on the same
// lines. Results: 10 lg A (dBc), RMS phase sqrt(2A) rad and in degrees, RMS jitter
// sqrt(2A) / (2 pi carrier) s.

struct Point {
    double offset;  // Hz
    double level;   // dBc/Hz
    // The line of the table it was read from, counting from 1, blank lines included, so that a
    // refusal of its order names the line to mend; 0 for a point given directly: its place.
    std::size_t row = 0;
};

struct PointText {
    std::string_view offset;
    std::string_view level;
};

enum class Jitter { kDbc, kRadians, kDegrees, kSeconds };
inline constexpr std::size_t kJitterCount = 4;
std::string_view JitterName(Jitter result);  // "dbc", "rad", "deg", "s"

struct JitterTool {
    enum : std::size_t { kCarrierField, kTableField, kFromField, kToField };
    Field carrier;
    Field offset;  // a table row's first column
    Field level;   // its second
    Field from;
    Field to;
    // With the table's points read and the carrier, range ends read and accepted: the results,
    // or the refusal of the table's order or of the range.
    Outcome<kJitterCount> (*formula)(double carrier, std::span<const Point> table,
                                     std::optional<double> from, std::optional<double> to);
};
Outcome<kJitterCount> Integrate(double carrier, std::span<const Point> table,
                                std::optional<double> from, std::optional<double> to);

// The steps of JitterOf, for a table that arrives a row at a time: one row's texts (`row` counting
// from 1), and the range's ends, each left empty when not given.
std::optional<Refusal> ReadPoint(const PointText& text, std::size_t row, Point& point);
std::optional<Refusal> ReadRange(std::optional<std::string_view> from,
                                 std::optional<std::string_view> to, std::optional<double>& lo,
                                 std::optional<double>& hi);

// One row of a table as an analyser exports it or a user types it: the offset and the level
// separated by a comma, a semicolon, a tab or spaces ("10k, -100", "10000\t-100"), the comma and
// the semicolon full-width too ("10k，-100"), the spaces ideographic too; blanks around each are
// left to the reading rule. A row without a separator has an empty level.
PointText SplitRow(std::string_view row);
// The full-width marks and blank that SplitRow takes, in UTF-8 (three bytes each).
inline constexpr std::string_view kWideComma = "\uFF0C";
inline constexpr std::string_view kWideSemicolon = "\uFF1B";
inline constexpr std::string_view kIdeographicSpace = "\u3000";

// A text that holds nothing but blanks and line ends: a field left empty, or a line of a list or
// a table that the tools leave out.
inline bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Reads the carrier, the table into points of its own (the one allocation here) and the range,
// then integrates. A range end that is not given (nullopt) is the table's own end.
Outcome<kJitterCount> JitterOf(std::string_view carrier, std::span<const PointText> table,
                               std::optional<std::string_view> from,
                               std::optional<std::string_view> to);

// ---------------------------------------------------------------------------------------------
// The tools

// The guards, called with finite values.
inline bool AcceptsAnyValue(double) {
    return true;
}
inline bool AcceptsPositiveValue(double value) {
    return value > 0;
}
inline bool AcceptsNonNegativeValue(double value) {
    return value >= 0;
}
inline bool AcceptsOneOrMore(double value) {
    return value >= 1;
}
inline bool AcceptsBelowOne(double value) {
    return value >= 0 && value < 1;
}

inline constexpr LevelTool kLevel{
    {text::kValue, numtext::ReadNumber, AcceptsPositiveValue, text::kPowerNotPositive},
    {text::kValue, numtext::ReadNumber, AcceptsPositiveValue, text::kVoltageNotPositive},
    {text::kValue, numtext::ReadNumber, AcceptsAnyValue, {}},
    {text::kImpedance, numtext::ReadNumber, AcceptsPositiveValue, text::kNotPositive},
    Levels,
};

inline constexpr MismatchTool kMismatch{
    {
        {text::kVswr, numtext::ReadNumber, AcceptsOneOrMore, text::kBelowOne},
        // |G| = 1, a total reflection, is RL = 0: refused like it.
        {text::kReturnLoss, numtext::ReadNumber, AcceptsPositiveValue, text::kNotPositive},
        {text::kReflection, numtext::ReadNumber, AcceptsBelowOne, text::kNotBelowOne},
        {text::kMismatchLoss, numtext::ReadNumber, AcceptsNonNegativeValue, text::kNegative},
    },
    Mismatches,
};

inline constexpr SumTool kSum{
    {text::kPower, numtext::ReadNumber, AcceptsAnyValue, {}},
    text::kNoPower,
};

inline constexpr PhaseNoiseRbwTool kPhaseNoiseRbw{
    {
        {text::kCarrierLevel, numtext::ReadNumber, AcceptsAnyValue, {}},
        {text::kNoiseLevel, numtext::ReadNumber, AcceptsAnyValue, {}},
        {text::kRbw, numtext::ReadFrequency, AcceptsPositiveValue, text::kNotPositive},
        {text::kCorrection, numtext::ReadNumber, AcceptsAnyValue, {}},
    },
    PhaseNoiseRbw,
};

inline constexpr JitterTool kJitter{
    {text::kCarrierFrequency, numtext::ReadFrequency, AcceptsPositiveValue, text::kNotPositive},
    {text::kOffset, numtext::ReadFrequency, AcceptsPositiveValue, text::kNotPositive},
    {text::kPhaseNoise, numtext::ReadNumber, AcceptsAnyValue, {}},
    {text::kRangeFrom, numtext::ReadFrequency, AcceptsPositiveValue, text::kNotPositive},
    {text::kRangeTo, numtext::ReadFrequency, AcceptsPositiveValue, text::kNotPositive},
    Integrate,
};

}  // namespace calc::rf
