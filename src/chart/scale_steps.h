// Round axis steps: the table of steps, the choice of an axis start, step and line count for
// a value range, and the support/resistance histogram over the price axis's minor bands.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/price_bar.h"

namespace pk {

struct ScaleStep {
  float Step = 0;                   // the value of one axis step
  std::int32_t MinorDivisions = 0;  // minor grid divisions in one step
  bool operator==(const ScaleStep&) const = default;
};

inline constexpr int kScaleStepCount = 45;

// The table of round steps, 1-based: entries 1..44 are m x 10^k for k = -3..7 and m = 1, 2,
// 2.5, 5 (each the nearest float), entry 45 is 100000000. Minor divisions are 4 for m = 2,
// else 5. Built once at start-up by InitScaleSteps and only read afterwards.
struct ScaleStepTable {
  std::array<ScaleStep, kScaleStepCount + 1> Entries{};  // [0] unused
  const ScaleStep& operator()(int index) const { return Entries[index]; }
};

ScaleStepTable InitScaleSteps();

// An axis: Start, then Count steps of Step, each divided into Minor bands.
struct AxisScale {
  float Start = 0;
  float Step = 0;
  std::int32_t Count = 0;
  std::int32_t Minor = 0;
  bool operator==(const AxisScale&) const = default;
};

// What an axis's lines may stand for: any value of the step series, or whole values only
// (a scale labelled without decimals, where 2,5 would read as 2).
enum class AxisValues { Any, Whole };

// Picks the axis for low..high with about `wanted` steps. The step is the first step
// greater than q = (high - low) / wanted of the table's series continued both ways as far
// as a float reaches: below the table's first, ..., 0,00025, 0,0005 (for a q of 0 the first
// table step); beyond its last, 2e8, 2.5e8, 5e8, 1e9, .... With AxisValues::Whole a step
// under 1 becomes 1 and 2,5 becomes 2. Start is the largest multiple of the step strictly
// below low (0 when low is 0, and at or below a negative low); Count is the smallest count
// >= 1 with Start + Count x Step >= high. Products are rounded to floats before they are
// compared. Computed directly, so it costs the same for any price and step.
AxisScale NiceScale(const ScaleStepTable& steps, float low, float high, std::int32_t wanted,
                    AxisValues values = AxisValues::Any);

// The decimals of a price scale's labels: two, or more where values `step` apart need them
// to read differently: as many as reach the step's first digit, and one more when the step
// has a second one (0,005 labels 0,645, 0,650, ...; 0,0025 labels 0,6450, 0,6475, ...).
// A step that is no positive number gets two.
std::int32_t ScaleLabelDecimals(double step);

// The most scale lines (Count x Minor) an axis is drawn with: a guard, as NiceScale's
// steps keep Count to a few dozen for any range; an axis beyond it would be drawn without
// its lines rather than with millions of them. Count it in 64 bits: Count may be near 2^31.
inline constexpr std::int64_t kMaxScaleLines = 10000;

// The summed volume of bars first..last per minor band of the axis: band k covers
// [start + band x k, start + band x (k + 1)) with band = step / minor; a close at the axis
// top falls in no band, and a volume that is not finite counts in none. `any` tells whether
// some band holds a volume above 0.
struct PriceVolumeHistogram {
  std::vector<float> Bands;  // indexed from 0, count x minor elements
  bool Any = false;
};
PriceVolumeHistogram BuildPriceVolumeHistogram(const PriceSeries& bars, std::int32_t first, std::int32_t last,
                                               const AxisScale& axis);

}  // namespace pk
