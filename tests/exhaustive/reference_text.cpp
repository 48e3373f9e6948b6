/*
 * Turns the bits of a float into its field text by plain decimal arithmetic. ExactScale holds a
 * power of two or five in base 10^9, and Expand multiplies it by the significand to get every
 * decimal digit of the value. TwoStageSix then cuts and rounds those digits, and Format lays the
 * six that remain out as text. FieldText runs this whole path after settling zeros, infinities and
 * not-a-number values, which must not reach Expand.
 */
#include "tests/exhaustive/reference_text.h"

#include <cstring>
#include <stdexcept>

namespace reference {

namespace {

constexpr std::uint32_t kLimbBase = 1000000000u;  // nine decimal digits per limb

// limbs *= factor, growing the number as needed.
void MultiplySmall(std::uint32_t* limbs, int& count, std::uint32_t factor, int capacity) {
    std::uint64_t carry = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t t = std::uint64_t{limbs[i]} * factor + carry;
        limbs[i] = static_cast<std::uint32_t>(t % kLimbBase);
        carry = t / kLimbBase;
    }
    while (carry != 0) {
        if (count == capacity) {
            throw std::length_error("reference scale out of room");
        }
        limbs[count++] = static_cast<std::uint32_t>(carry % kLimbBase);
        carry /= kLimbBase;
    }
}

}  // namespace

ExactScale::ExactScale(std::uint32_t biased) {
    if (biased == 0xFFu) {
        // Leaves `limbCount_` at 0, so Expand must not be called on this scale.
        return;
    }
    subnormal_ = biased == 0;
    // A float is m * 2^q with the integer significand m: q = biased - 150, or -149 for subnormals.
    const int q = subnormal_ ? -149 : static_cast<int>(biased) - 150;
    limbs_[0] = 1;
    limbCount_ = 1;
    // The largest power, 5^149, has 105 digits and fills 12 of the 16 limbs.
    const int capacity = static_cast<int>(sizeof limbs_ / sizeof limbs_[0]);
    if (q >= 0) {
        for (int i = 0; i < q; ++i) {
            MultiplySmall(limbs_, limbCount_, 2, capacity);
        }
        pointShift_ = 0;
    } else {
        for (int i = 0; i < -q; ++i) {
            MultiplySmall(limbs_, limbCount_, 5, capacity);
        }
        pointShift_ = -q;
    }
}

Decimal ExactScale::Expand(std::uint32_t fraction) const {
    // Normal values have an implied leading bit that the fraction field does not store; subnormals
    // have none.
    const std::uint32_t m = subnormal_ ? fraction : (fraction | 0x800000u);
    std::uint32_t product[18] = {};
    int count = limbCount_;
    std::memcpy(product, limbs_, sizeof(std::uint32_t) * static_cast<std::size_t>(count));
    MultiplySmall(product, count, m, 18);

    // Most significant limb without its leading zeros, every other one with all nine digits.
    Decimal d;
    char top[10];
    int topSize = 0;
    // A zero significand would leave no digits here, hence the ban on fraction 0 with exponent 0.
    for (std::uint32_t v = product[count - 1]; v != 0; v /= 10) {
        top[topSize++] = static_cast<char>('0' + v % 10);
    }
    for (int i = topSize - 1; i >= 0; --i) {
        d.digits[d.size++] = top[i];
    }
    for (int limb = count - 2; limb >= 0; --limb) {
        // Filled from the right so that inner zeros survive: a limb of 5 gives "000000005". The
        // longest expansion has 112 digits, which fits the buffer of 128.
        std::uint32_t v = product[limb];
        for (int i = 8; i >= 0; --i) {
            d.digits[d.size + i] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        d.size += 9;
    }
    // The digit string stands for an integer divided by 10^pointShift_.
    d.exponent = d.size - 1 - pointShift_;
    return d;
}

Decimal Truncate(const Decimal& d, int keep) {
    Decimal r = d;
    if (r.size > keep) {
        r.size = keep;
    }
    return r;
}

Decimal RoundHalfUp(const Decimal& d, int keep) {
    Decimal r;
    r.exponent = d.exponent;
    r.size = keep;
    for (int i = 0; i < keep; ++i) {
        // Short inputs are padded with zeros, so the result has exactly `keep` digits, as Format
        // and the comparison in TwoStageDiffers require.
        r.digits[i] = i < d.size ? d.digits[i] : '0';
    }
    const bool up = keep < d.size && d.digits[keep] >= '5';
    if (!up) {
        return r;
    }
    int i = keep - 1;
    while (i >= 0 && r.digits[i] == '9') {
        r.digits[i] = '0';
        --i;
    }
    if (i >= 0) {
        ++r.digits[i];
    } else {
        // 999... + 1: one more decade, and the digits are 1 followed by zeros.
        r.digits[0] = '1';
        ++r.exponent;
    }
    return r;
}

std::string Format(const Decimal& six, bool negative) {
    const std::string digits(six.digits, static_cast<std::size_t>(six.size));
    const int x = six.exponent;
    std::string text;
    std::string exponentPart;
    // `x` is the exponent after rounding, so a carry can change the form: 999999.5 arrives as
    // 100000 with exponent 6 and becomes "1e+006".
    if (x < -4 || x >= 6) {
        text = digits.substr(0, 1) + "." + digits.substr(1);
        std::string magnitude = std::to_string(x < 0 ? -x : x);
        while (magnitude.size() < 3) {
            magnitude = "0" + magnitude;
        }
        exponentPart = std::string("e") + (x < 0 ? "-" : "+") + magnitude;
    } else if (x >= 0) {
        text = digits.substr(0, static_cast<std::size_t>(x + 1)) + "." +
               digits.substr(static_cast<std::size_t>(x + 1));
    } else {
        text = "0." + std::string(static_cast<std::size_t>(-x - 1), '0') + digits;
    }
    // Each branch has put in a point, which stops this loop; without it 100000 would lose its own
    // zeros.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return (negative ? "-" : "") + text + exponentPart;
}

Decimal TwoStageSix(const Decimal& exact) {
    // Two roundings can carry where one does not: 1.23456499999999995 becomes 1.2345650000000000
    // and then 1.23457, while a single rounding gives 1.23456.
    return RoundHalfUp(RoundHalfUp(Truncate(exact, 18), 17), 6);
}

bool TwoStageDiffers(const Decimal& exact) {
    const Decimal twoStage = TwoStageSix(exact);
    const Decimal once = RoundHalfUp(exact, 6);
    return twoStage.exponent != once.exponent || std::memcmp(twoStage.digits, once.digits, 6) != 0;
}

bool IsExactHalf(const Decimal& exact) {
    if (exact.size < 7 || exact.digits[6] != '5') {
        return false;
    }
    // Expansions may end in zeros, so the digits after the 5 are inspected rather than the length.
    for (int i = 7; i < exact.size; ++i) {
        if (exact.digits[i] != '0') {
            return false;
        }
    }
    return true;
}

std::string FieldText(std::uint32_t bits, const ExactScale& scale) {
    const bool negative = (bits >> 31) != 0;
    const std::uint32_t biased = (bits >> 23) & 0xFFu;
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    if (biased == 0xFFu) {
        if (fraction == 0) {
            return negative ? "-1.#INF" : "1.#INF";
        }
        if (negative && fraction == 0x400000u) {
            return "-1.#IND";
        }
        return negative ? "-1.#QNAN" : "1.#QNAN";
    }
    if (biased == 0 && fraction == 0) {
        // Covers both zeros, so the sign of negative zero is dropped.
        return "0";
    }
    return Format(TwoStageSix(scale.Expand(fraction)), negative);
}

}  // namespace reference
