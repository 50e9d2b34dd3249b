// The Bollinger bands' deviation windows worked across several bars at once in vector
// registers, for the processors that have them (see kernel_level.h).
#pragma once

namespace pk::detail {

// For bars i = first, first + 1, ... (each window's closes close[i - len + 1 .. i], as
// doubles): sum = float32 sum of (close - middle[i])^2 from 0 in window order,
// dev = float32(sqrt(sum / len)), upper[i] = float32(width * dev + middle[i]),
// lower[i] = float32(middle[i] - width * dev). Works whole blocks of bars up to `last`
// with the active kernel level and returns the first bar it left for the caller (first
// itself when the level has no vector form).
int BollingerBandBlocks(const double* close, const float* middle, int len, double width, int first, int last,
                        float* upper, float* lower);

}  // namespace pk::detail
