#pragma once
// A slow, plainly correct model of the number text, to check the fast writer against: the exact
// decimal expansion of the value as a digit string, cut and rounded digit by digit as the field
// shows it. Nothing here shares code or tricks with numtext/numtext.cpp.

#include <cstdint>
#include <string>

namespace reference {

// A run of significant decimal digits and the power of ten of the first one:
// value = 0.d1d2d3... * 10^(exponent + 1), i.e. d1.d2d3... * 10^exponent.
struct Decimal {
    char digits[128];
    int size = 0;
    int exponent = 0;
};

// m * 2^q written out exactly, for one binary exponent. Built once per exponent (the power of two
// or five is the costly part), then applied to each of its 2^23 significands.
class ExactScale {
public:
    // `biased` is the exponent field of the floats this scale expands; for 255 (infinities and
    // not-a-number values) nothing is expanded.
    explicit ExactScale(std::uint32_t biased);

    // The exact expansion of the positive value with this exponent and fraction field `fraction`;
    // `fraction` must not be 0 when the exponent field is 0.
    Decimal Expand(std::uint32_t fraction) const;

private:
    // 2^q for q >= 0, else 5^-q: m * 2^q = m * 5^-q / 10^-q. Base 10^9, least significant first.
    std::uint32_t limbs_[16] = {};
    int limbCount_ = 0;
    int pointShift_ = 0;  // the product is divided by 10^pointShift_
    bool subnormal_ = false;
};

// The first `keep` digits, the rest dropped.
Decimal Truncate(const Decimal& d, int keep);
// Rounded to `keep` digits, up when the next digit is 5 or more (a half goes away from zero); a
// carry out of the first digit gives "1000..." one decade higher.
Decimal RoundHalfUp(const Decimal& d, int keep);
// The text of a six-digit rounded magnitude: fixed or exponential form, zeros dropped.
std::string Format(const Decimal& six, bool negative);

// The field's text for the float with these bits, by the two roundings of the writing rule.
// `scale` must have been built for the exponent field of `bits`.
std::string FieldText(std::uint32_t bits, const ExactScale& scale);
// The rounding stage of FieldText on its own: the exact value cut after 18 digits, rounded to 17,
// then to 6.
Decimal TwoStageSix(const Decimal& exact);
// True when the two roundings give other digits than one rounding of the exact value to six.
bool TwoStageDiffers(const Decimal& exact);
// True when the exact value lies exactly halfway between two six-digit texts (where rounding half
// to even, as a current C library does, would go the other way half the time).
bool IsExactHalf(const Decimal& exact);

}  // namespace reference
