// The Bollinger bands worked in vector registers: the deviation windows of several bars at
// once, at every kernel level (see kernel_level.h).
#pragma once
#include "core/price_bar.h"

namespace pk::detail {

// For the closes of bars 1..count (count >= len >= 1) and their simple average middle[1..count],
// from bar len on, for each bar i (window close[i - len + 1 .. i], as doubles):
// sum = float32 sum of (close - middle[i])^2 from 0 in window order,
// dev = float32(sqrt(sum / len)), upper[i] = float32(width * dev + middle[i]),
// lower[i] = float32(middle[i] - width * dev). Works the bands of whole blocks of bars with
// the active kernel level and returns the first bar whose bands it left for the caller;
// returns 0 (and writes nothing) when the build has no vector form.
int BollingerBandBlocks(const PriceBar* bars, int len, double width, int count, const float* middle,
                        float* upper, float* lower);

}  // namespace pk::detail
