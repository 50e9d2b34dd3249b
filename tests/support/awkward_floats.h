// Stored 32-bit floats that a dialog's text must carry in full to read back as themselves:
// whole numbers past seven digits, a decimal fraction no float holds exactly, sizes where
// the text takes an exponent, and the smallest floats. A field filled from one of them and
// confirmed untouched must store it again bit for bit.
#pragma once
#include <QTest>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

namespace pk::test {

struct AwkwardFloat {
  const char* name;
  float value;
};

inline const std::array<AwkwardFloat, 9> kAwkwardFloats = {{
    {"12 345 678", 12345678.0f},
    {"16 777 217 as a float holds it", 16777216.0f},
    {"the float after 16 777 216", 16777218.0f},
    {"0,07", 0.07f},
    {"1e15", 1e15f},
    {"1e20", 1e20f},
    {"3,4028235e38", std::numeric_limits<float>::max()},
    {"the smallest normal float", std::numeric_limits<float>::min()},
    {"the smallest positive float", std::numeric_limits<float>::denorm_min()},
}};

// The same float to the last bit (0 and -0 differ, as two stored records would).
inline bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace pk::test
