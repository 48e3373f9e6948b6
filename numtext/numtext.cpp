#include "numtext/numtext.h"

#include <array>
#include <bit>
#include <cfloat>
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
// letters. `digits` receives the number rewritten for the decimal converter (no sign, "e"
// exponent).
struct Scanned {
    std::size_t end = 0;  // one past the last byte read; 0 when no number was read
    bool negative = false;
    // Decimal exponent of the first significant digit, plus one: the value lies in
    // [10^(magnitude-1), 10^magnitude). Only meaningful when the digits are not all zero.
    long magnitude = 0;
    bool allZero = true;
    char digits[kReadLimit + 1] = {};
    std::size_t digitsSize = 0;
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
            s.digits[s.digitsSize++] = 'e';
            if (expNegative) {
                s.digits[s.digitsSize++] = '-';
            }
            long exponent = 0;
            for (; j < t.size() && IsDigit(t[j]); ++j) {
                s.digits[s.digitsSize++] = t[j];
                if (exponent < 100000) {  // far past any double; saturate instead of overflowing
                    exponent = exponent * 10 + (t[j] - '0');
                }
            }
            s.magnitude += expNegative ? -exponent : exponent;
            s.end = j;
        }
    }
    return true;
}

// fast_float, not std::from_chars: it is correctly rounded on every compiler and library the
// program is built with (some standard libraries have no floating-point from_chars at all), so a
// text reads to the same bits on every platform.
double ToDouble(const Scanned& s) {
    double v = 0.0;
    const auto result = fast_float::from_chars(s.digits, s.digits + s.digitsSize, v);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: which way follows from where the first significant digit is.
        v = s.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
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

}  // namespace

std::optional<double> ReadNumber(std::string_view fieldText) {
    const std::string_view t = fieldText.substr(0, kReadLimit);
    std::size_t i = 0;
    while (i < t.size() && IsBlank(t[i])) {
        ++i;
    }
    const char first = i < t.size() ? t[i] : '\0';

    Scanned s;
    if (!Scan(t, i, s)) {
        return std::nullopt;  // no number: its value is zero and the text cannot start with "0"
    }
    const double v = ToDouble(s);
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

NumberText FormatNumber(float value) {
    NumberText text{};
    text.size = WriteNumber(value, text.chars);
    return text;
}

}  // namespace numtext
