// One drawn chart line (trend line or Fibonacci member) and its packed 34-byte form, and
// the 3 x 30 lines an object keeps in its workspace record.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/basic_conversions.h"

namespace pk {

inline constexpr int kTrendLinePeriods = 3;  // 1 day, 2 week, 3 month
inline constexpr int kTrendLineSlots = 30;   // slots used per period
inline constexpr int kStoredTrendLineCount = kTrendLinePeriods * kTrendLineSlots;

struct TrendLine {
  Flag16 InUse = 0;  // -1: the slot holds a line
  double Date1 = 0;  // day number of the first end
  double Date2 = 0;  // day number of the second end
  float Price1 = 0;  // plain price of the first end, also on the exponential scale
  float Price2 = 0;
  Flag16 FibMember = 0;        // -1: one of the six lines of a Fibonacci group
  std::uint8_t LineStyle = 0;  // style code of the line (1 = solid)
  // A line of a Fibonacci group drawn by this program: its place in the group, 1 to 6; 0 on
  // every other line and on the lines of earlier versions, which kept the byte spare. Written
  // through SetGroupPlace only.
  std::uint8_t GroupPlace = 0;
  std::uint32_t Color = 0;  // RGB, red in the low byte

  bool operator==(const TrendLine&) const = default;
};

// Packed form, little-endian, no gaps.
inline constexpr std::size_t kTrendLineSize = 34;
inline constexpr std::size_t kTrendLineInUseAt = 0;        // int16
inline constexpr std::size_t kTrendLineDate1At = 2;        // float64
inline constexpr std::size_t kTrendLineDate2At = 10;       // float64
inline constexpr std::size_t kTrendLinePrice1At = 18;      // float32
inline constexpr std::size_t kTrendLinePrice2At = 22;      // float32
inline constexpr std::size_t kTrendLineFibMemberAt = 26;   // int16
inline constexpr std::size_t kTrendLineStyleAt = 28;       // byte
inline constexpr std::size_t kTrendLineGroupPlaceAt = 29;  // byte
inline constexpr std::size_t kTrendLineColorAt = 30;       // uint32

// The line's place in its Fibonacci group, 1 to 6, or 0 for none.
void SetGroupPlace(TrendLine& line, int place);

// `out` / `in` hold at least kTrendLineSize bytes.
void PackTrendLine(const TrendLine& line, std::span<std::uint8_t> out);
TrendLine UnpackTrendLine(std::span<const std::uint8_t> in);

// An object's stored lines in file order: line (p, s) at (p - 1) + 3 * (s - 1), so the
// period varies fastest. Periods 1..3 and slots 1..30.
struct StoredTrendLines {
  std::array<TrendLine, kStoredTrendLineCount> lines{};

  static constexpr std::size_t IndexOf(int period, int slot) {
    return static_cast<std::size_t>((period - 1) + kTrendLinePeriods * (slot - 1));
  }
  TrendLine& Line(int period, int slot) { return lines.at(IndexOf(period, slot)); }
  const TrendLine& Line(int period, int slot) const { return lines.at(IndexOf(period, slot)); }

  bool operator==(const StoredTrendLines&) const = default;
};

}  // namespace pk
