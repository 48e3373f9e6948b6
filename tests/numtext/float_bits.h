#pragma once
// Floats named by their bits, so that a failing case prints the exact value it was about.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace numtext_test {

inline float bitsToFloat(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}
inline std::uint32_t floatToBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// "0x7F7FFFFF (3.40282347e+38)": the bits first, then the value with enough digits to tell
// neighbours apart.
inline std::string Hex(std::uint32_t bits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "0x%08X (%.9g)", static_cast<unsigned>(bits),
                  static_cast<double>(bitsToFloat(bits)));
    return buf;
}

}  // namespace numtext_test
