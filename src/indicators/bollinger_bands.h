// The Bollinger bands worked in vector registers, for the processors that have them (see
// kernel_level.h): the middle average and the deviation windows of several bars at once.
#pragma once
#include "core/price_bar.h"

namespace pk::detail {

// For the closes of bars 1..count (count >= len >= 1): middle[1..count] exactly as the
// simple average of the closes (SmaOfClose), upper = lower = middle on bars 1..len - 1, and
// from bar len on, for each bar i (window close[i - len + 1 .. i], as doubles):
// sum = float32 sum of (close - middle[i])^2 from 0 in window order,
// dev = float32(sqrt(sum / len)), upper[i] = float32(width * dev + middle[i]),
// lower[i] = float32(middle[i] - width * dev). Works the bands of whole blocks of bars with
// the active kernel level and returns the first bar whose bands it left for the caller;
// returns 0 (and writes nothing) when the level has no vector form.
int BollingerBandBlocks(const PriceBar* bars, int len, double width, int count, float* middle, float* upper,
                        float* lower);

}  // namespace pk::detail
