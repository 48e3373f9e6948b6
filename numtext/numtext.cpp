#include "numtext/numtext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include <fast_float/fast_float.h>

namespace numtext {

namespace {

// ---------------------------------------------------------------------------------------------
// Reading

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// The white space strtod itself skips before a number, wider than the blanks the rule skips.
bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One decimal number in the syntax of strtod in the "C" locale, with "d"/"D" also taken as exponent
// letters. `digits` receives its mantissa (digits and point, no sign) and `exponent` its exponent,
// for the decimal converter.
struct Scanned {
    std::size_t end = 0;  // one past the last byte read; 0 when no number was read
    bool negative = false;
    // Decimal exponent of the first significant digit, plus one: the value lies in
    // [10^(magnitude-1), 10^magnitude). Only meaningful when the digits are not all zero.
    long magnitude = 0;
    bool allZero = true;
    char digits[kReadLimit + 1] = {};
    std::size_t digitsSize = 0;
    long exponent = 0;  // saturated far beyond any double's, so it never overflows
};

bool Scan(std::string_view t, std::size_t i, Scanned& s) {
    while (i < t.size() && IsCSpace(t[i])) {
        ++i;
    }
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        s.negative = t[i] == '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    long intDigits = 0;         // significant digits before the point
    long leadingFracZeros = 0;  // zeros after the point before the first significant digit
    bool seenPoint = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (IsDigit(c)) {
            ++mantissaDigits;
            if (c != '0') {
                s.allZero = false;
            }
            if (!s.allZero && !seenPoint) {
                ++intDigits;
            } else if (s.allZero && seenPoint) {
                ++leadingFracZeros;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        s.digits[s.digitsSize++] = c;
    }
    if (mantissaDigits == 0) {
        return false;
    }
    s.end = i;
    s.magnitude = intDigits > 0 ? intDigits : -leadingFracZeros;

    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            expNegative = t[j] == '-';
            ++j;
        }
        if (j < t.size() && IsDigit(t[j])) {
            long exponent = 0;
            for (; j < t.size() && IsDigit(t[j]); ++j) {
                if (exponent < 100000) {  // far past any double; saturate instead of overflowing
                    exponent = exponent * 10 + (t[j] - '0');
                }
            }
            s.exponent = expNegative ? -exponent : exponent;
            s.magnitude += s.exponent;
            s.end = j;
        }
    }
    return true;
}

// fast_float, not std::from_chars: it is correctly rounded on every compiler and library the
// program is built with (some standard libraries have no floating-point from_chars at all), so a
// text reads to the same bits on every platform. `scale` is a power of ten the value is multiplied
// by before it is rounded (a prefix letter's).
double ToDouble(const Scanned& s, int scale) {
    char text[kReadLimit + 16];
    std::memcpy(text, s.digits, s.digitsSize);
    std::size_t size = s.digitsSize;
    text[size++] = 'e';
    const auto written = std::to_chars(text + size, text + sizeof text, s.exponent + scale);
    size = static_cast<std::size_t>(written.ptr - text);
    double v = 0.0;
    const auto result = fast_float::from_chars(text, text + size, v);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: which way follows from where the first significant digit is.
        v = s.magnitude + scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (v < DBL_MIN) {
        v = 0.0;  // nothing below the smallest normal double survives reading
    }
    return s.negative ? -v : v;
}

// ---------------------------------------------------------------------------------------------
// Writing

__extension__ typedef unsigned __int128 U128;

// An unsigned 192-bit integer, little-endian 64-bit limbs: wide enough for m * 5^k with the
// 24-bit significand m of a float and k up to 62, the largest scale the smallest subnormal needs.
struct U192 {
    std::uint64_t limb[3];
};

constexpr std::size_t kMaxPow5 = 63;

constexpr std::array<U192, kMaxPow5> MakePowersOfFive() {
    std::array<U192, kMaxPow5> table{};
    U192 p{{1, 0, 0}};
    for (std::size_t k = 0; k < kMaxPow5; ++k) {
        table[k] = p;
        std::uint64_t carry = 0;
        for (auto& limb : p.limb) {
            const U128 t = static_cast<U128>(limb) * 5u + carry;
            limb = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
    }
    return table;
}
constexpr std::array<U192, kMaxPow5> kPowersOfFive = MakePowersOfFive();

constexpr std::array<std::uint64_t, 20> MakePowersOfTen() {
    std::array<std::uint64_t, 20> table{};
    std::uint64_t p = 1;
    for (auto& entry : table) {
        entry = p;
        p *= 10;
    }
    return table;
}
constexpr std::array<std::uint64_t, 20> kPow10 = MakePowersOfTen();

// floor(m * 5^k / 2^shift) for shift > 0, as long as the result fits 64 bits.
std::uint64_t MulPow5ShiftRight(std::uint32_t m, int k, int shift) {
    const U192& p = kPowersOfFive[static_cast<std::size_t>(k)];
    U192 product{};
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const U128 t = static_cast<U128>(p.limb[i]) * m + carry;
        product.limb[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    const auto word = static_cast<std::size_t>(shift / 64);
    const int bit = shift % 64;
    std::uint64_t low = product.limb[word] >> bit;
    if (bit != 0 && word + 1 < 3) {
        low |= product.limb[word + 1] << (64 - bit);
    }
    return low;
}

// The first 18 significant digits of the exact decimal expansion of m * 2^q (m > 0), cut, not
// rounded, and the decimal exponent e of the first digit: value = d18 * 10^(e - 17) + rest.
struct Digits18 {
    std::uint64_t d18;
    int exponent;
};

Digits18 LeadingDigits(std::uint32_t m, int q) {
    const int bitLength = 32 - std::countl_zero(m);
    const int log2 = q + bitLength - 1;  // floor(log2(value))
    // floor(log2 * log10(2)); exact for |log2| < 1650. The true exponent is e0 or e0 + 1.
    const int e0 = (log2 * 78913) >> 18;
    const int k = 17 - e0;  // scale so that the value lands in [10^17, 10^19)
    std::uint64_t n = 0;
    if (k >= 0) {
        const int shift = q + k;  // value * 10^k = m * 5^k * 2^(q+k)
        if (shift >= 0) {
            // Here 5^k <= n < 10^19, so k <= 27 and 5^k fits its low limb.
            n = (static_cast<std::uint64_t>(m) * kPowersOfFive[static_cast<std::size_t>(k)].limb[0])
                << shift;
        } else {
            n = MulPow5ShiftRight(m, k, -shift);
        }
    } else {
        const U128 value = static_cast<U128>(m) << q;  // q > 0 here: the value is at least 1e18
        U128 divisor = 1;
        for (int i = 0; i < -k; ++i) {
            divisor *= 10;
        }
        n = static_cast<std::uint64_t>(value / divisor);
    }
    if (n >= kPow10[18]) {
        return {n / 10, e0 + 1};
    }
    return {n, e0};
}

std::size_t Copy(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

// The reading rule on text already cut to the limit, the value multiplied by 10^scale.
std::optional<double> ReadCut(std::string_view t, int scale) {
    std::size_t i = 0;
    while (i < t.size() && IsBlank(t[i])) {
        ++i;
    }
    const char first = i < t.size() ? t[i] : '\0';

    Scanned s;
    if (!Scan(t, i, s)) {
        return std::nullopt;  // no number: its value is zero and the text cannot start with "0"
    }
    const double v = ToDouble(s, scale);
    if (v == 0.0 && first != '0') {
        return std::nullopt;
    }
    std::size_t j = s.end;
    while (j < t.size() && IsBlank(t[j])) {
        ++j;
    }
    if (j != t.size()) {
        return std::nullopt;
    }
    return v;
}

// The text of a magnitude rounded to six digits: d6 in [100000, 999999], the first digit's decimal
// exponent, fixed or exponential form as "%.6g" picks, the zeros at the end dropped.
std::size_t WriteSixDigits(bool negative, std::uint32_t d6, int exponent, char* out) {
    char digits[6];
    for (int i = 5; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + d6 % 10);
        d6 /= 10;
    }
    int significant = 6;  // the zeros at the end never show
    while (significant > 1 && digits[significant - 1] == '0') {
        --significant;
    }

    std::size_t n = 0;
    if (negative) {
        out[n++] = '-';
    }
    if (exponent < -4 || exponent >= 6) {
        out[n++] = digits[0];
        if (significant > 1) {
            out[n++] = '.';
            for (int i = 1; i < significant; ++i) {
                out[n++] = digits[i];
            }
        }
        out[n++] = 'e';
        out[n++] = exponent < 0 ? '-' : '+';
        const int x = exponent < 0 ? -exponent : exponent;
        out[n++] = static_cast<char>('0' + x / 100);
        out[n++] = static_cast<char>('0' + (x / 10) % 10);
        out[n++] = static_cast<char>('0' + x % 10);
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i) {
            out[n++] = digits[i];
        }
        if (significant > whole) {
            out[n++] = '.';
            for (int i = whole; i < significant; ++i) {
                out[n++] = digits[i];
            }
        }
    } else {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) {
            out[n++] = '0';
        }
        for (int i = 0; i < significant; ++i) {
            out[n++] = digits[i];
        }
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// Writing a double

// An unsigned integer of up to 1024 bits, little-endian 32-bit limbs: room for every m * 2^t *
// 5^k that the exact rounding of a double to six digits forms (about 810 bits at most).
class BigInt {
public:
    explicit BigInt(std::uint64_t v) {
        limb_[0] = static_cast<std::uint32_t>(v);
        limb_[1] = static_cast<std::uint32_t>(v >> 32);
        size_ = limb_[1] != 0 ? 2 : 1;
    }

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t t = std::uint64_t{limb_[i]} * factor + carry;
            limb_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            limb_[size_++] = static_cast<std::uint32_t>(carry);
        }
    }

    void MultiplyPow5(int k) {
        constexpr std::uint32_t kPow5To13 = 1220703125u;  // the largest power of five in 32 bits
        for (; k >= 13; k -= 13) {
            Multiply(kPow5To13);
        }
        std::uint32_t rest = 1;
        for (; k > 0; --k) {
            rest *= 5;
        }
        Multiply(rest);
    }

    void ShiftLeft(int bits) {
        const auto words = static_cast<std::size_t>(bits / 32);
        const int bit = bits % 32;
        if (bit != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = 0; i < size_; ++i) {
                const std::uint32_t next = limb_[i] >> (32 - bit);
                limb_[i] = (limb_[i] << bit) | carry;
                carry = next;
            }
            if (carry != 0) {
                limb_[size_++] = carry;
            }
        }
        if (words != 0) {
            for (std::size_t i = size_; i-- > 0;) {
                limb_[i + words] = limb_[i];
            }
            for (std::size_t i = 0; i < words; ++i) {
                limb_[i] = 0;
            }
            size_ += words;
        }
    }

    friend int Compare(const BigInt& a, const BigInt& b) {
        if (a.size_ != b.size_) {
            return a.size_ < b.size_ ? -1 : 1;
        }
        for (std::size_t i = a.size_; i-- > 0;) {
            if (a.limb_[i] != b.limb_[i]) {
                return a.limb_[i] < b.limb_[i] ? -1 : 1;
            }
        }
        return 0;
    }

private:
    std::uint32_t limb_[32] = {};
    std::size_t size_ = 1;
};

// a compared with b * factor.
int CompareScaled(const BigInt& a, BigInt b, std::uint32_t factor) {
    b.Multiply(factor);
    return Compare(a, b);
}

// The six digits of m * 2^q rounded once from its exact value, a half away from zero. `e` comes
// in as the decimal exponent of the first digit or one below it, and `d6` as a guess of the digits
// that is at most a few units off; they go out as the exponent and the digits, d6 in [100000,
// 1000000] (1000000 when the rounding carries into the next decade).
void ExactSixDigits(std::uint64_t m, int q, int& e, std::uint32_t& d6) {
    // value * 10^(5-e) = num / den, which lies in [10^5, 10^7).
    const int s = 5 - e;
    BigInt num(m);
    BigInt den(1);
    if (s >= 0) {
        num.MultiplyPow5(s);
    } else {
        den.MultiplyPow5(-s);
    }
    if (q + s >= 0) {
        num.ShiftLeft(q + s);
    } else {
        den.ShiftLeft(-(q + s));
    }
    if (CompareScaled(num, den, 1000000u) >= 0) {
        den.Multiply(10);
        ++e;
        d6 /= 10;
    }
    // d6 = floor(num / den + 1/2): the one with (2 d6 - 1) den <= 2 num < (2 d6 + 1) den.
    num.ShiftLeft(1);
    d6 = std::min(std::max(d6, 100000u), 1000000u);
    while (CompareScaled(num, den, 2 * d6 - 1) < 0) {
        --d6;
    }
    while (CompareScaled(num, den, 2 * d6 + 1) >= 0) {
        ++d6;
    }
}

// The powers of ten that are doubles exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// a * 10^k in at most 16 roundings of half an ulp each (a relative error below 2e-15), with no
// overflow or underflow on the way to a result near 10^5.
double ScaleByPow10(double a, int k) {
    for (; k > 22; k -= 22) {
        a *= 1e22;
    }
    for (; k < -22; k += 22) {
        a /= 1e22;
    }
    return k >= 0 ? a * kExactPow10[k] : a / kExactPow10[-k];
}

}  // namespace

std::optional<double> ReadNumber(std::string_view fieldText) {
    return ReadCut(fieldText.substr(0, kReadLimit), 0);
}

bool IsBelowRange(std::string_view fieldText) {
    const std::string_view t = fieldText.substr(0, kReadLimit);
    std::size_t i = 0;
    while (i < t.size() && IsBlank(t[i])) {
        ++i;
    }
    Scanned s;
    if (!Scan(t, i, s) || s.allZero) {
        return false;
    }
    std::size_t j = s.end;
    while (j < t.size() && IsBlank(t[j])) {
        ++j;
    }
    return j == t.size() && ToDouble(s, 0) == 0.0;
}

std::optional<double> ReadFrequency(std::string_view fieldText) {
    const std::string_view t = fieldText.substr(0, kReadLimit);
    std::size_t end = t.size();
    while (end > 0 && IsBlank(t[end - 1])) {
        --end;
    }
    // The letter must follow the number at once: "10 k" is not ten kilohertz.
    if (end >= 2 && !IsBlank(t[end - 2])) {
        switch (t[end - 1]) {
            case 'k':
                return ReadCut(t.substr(0, end - 1), 3);
            case 'M':
                return ReadCut(t.substr(0, end - 1), 6);
            case 'G':
                return ReadCut(t.substr(0, end - 1), 9);
            default:
                break;
        }
    }
    return ReadCut(t, 0);
}

std::optional<float> ReadField(std::string_view fieldText) {
    if (const auto v = ReadNumber(fieldText)) {
        return static_cast<float>(*v);
    }
    return std::nullopt;
}

std::size_t WriteNumber(float value, char* out) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const std::uint32_t biased = (bits >> 23) & 0xFFu;
    const std::uint32_t fraction = bits & 0x7FFFFFu;

    if (biased == 0xFFu) {
        if (fraction == 0) {
            return Copy(out, negative ? "-1.#INF" : "1.#INF");
        }
        // Only the quiet bit with the sign set: the not-a-number that invalid operations produce.
        if (negative && fraction == 0x400000u) {
            return Copy(out, "-1.#IND");
        }
        return Copy(out, negative ? "-1.#QNAN" : "1.#QNAN");
    }
    if (biased == 0 && fraction == 0) {
        return Copy(out, "0");
    }

    const std::uint32_t m = biased == 0 ? fraction : (fraction | 0x800000u);
    const int q = biased == 0 ? -149 : static_cast<int>(biased) - 150;
    auto [d18, exponent] = LeadingDigits(m, q);

    // Two roundings, as the field has always shown them: first to 17 digits at the 18th, then
    // that 17-digit string to 6 digits at its 7th; both take a half away from zero.
    std::uint64_t d17 = d18 / 10 + (d18 % 10 >= 5 ? 1 : 0);
    if (d17 == kPow10[17]) {
        d17 = kPow10[16];
        ++exponent;
    }
    auto d6 = static_cast<std::uint32_t>(d17 / kPow10[11] + ((d17 / kPow10[10]) % 10 >= 5 ? 1 : 0));
    if (d6 == 1000000u) {
        d6 = 100000u;
        ++exponent;
    }

    return WriteSixDigits(negative, d6, exponent, out);
}

NumberText FormatNumber(float value) {
    NumberText text{};
    text.size = WriteNumber(value, text.chars);
    return text;
}

std::size_t WriteDouble(double value, char* out) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::uint32_t>((bits >> 52) & 0x7FFu);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;

    if (biased == 0x7FFu) {
        if (fraction == 0) {
            return Copy(out, negative ? "-1.#INF" : "1.#INF");
        }
        if (negative && fraction == 0x8000000000000ull) {
            return Copy(out, "-1.#IND");
        }
        return Copy(out, negative ? "-1.#QNAN" : "1.#QNAN");
    }
    if (biased == 0 && fraction == 0) {
        return Copy(out, "0");
    }

    const std::uint64_t m = biased == 0 ? fraction : (fraction | 0x10000000000000ull);
    const int q = biased == 0 ? -1074 : static_cast<int>(biased) - 1075;
    const int log2 = q + 63 - std::countl_zero(m);  // floor(log2(|value|))
    int e = (log2 * 78913) >> 18;  // floor(log2 * log10(2)): the exponent, or one below it

    // x = |value| * 10^(5-e) lies in [10^5, 10^7). Its double estimate, within 2e-15 of it,
    // settles the exponent and the rounding, unless x lies within a hair of 10^6 or of a half:
    // there the exact value decides.
    double x = ScaleByPow10(negative ? -value : value, 5 - e);
    bool exact = false;
    if (x >= 1e6 * (1 + 1e-12)) {
        x /= 10;
        ++e;
    } else if (x >= 1e6 * (1 - 1e-12)) {
        exact = true;
    }
    const double halfUp = x + 0.5;
    const double whole = std::floor(halfUp);
    if (halfUp - whole < 1e-6 || halfUp - whole > 1 - 1e-6) {
        exact = true;
    }
    auto d6 = static_cast<std::uint32_t>(whole);
    if (exact) {
        ExactSixDigits(m, q, e, d6);
    }
    if (d6 == 1000000u) {
        d6 = 100000u;
        ++e;
    }
    return WriteSixDigits(negative, d6, e, out);
}

NumberText FormatDouble(double value) {
    NumberText text{};
    text.size = WriteDouble(value, text.chars);
    return text;
}

}  // namespace numtext
