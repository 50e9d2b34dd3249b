// A seeded random walk of daily bars, shared by the indicator tests and benchmarks so
// that both run on the same prices. Portable: it uses only mt19937's raw output.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "core/day_numbers.h"
#include "core/price_bar.h"

namespace pk::test {

inline constexpr int kWalkBars = 7500;
inline constexpr std::uint32_t kWalkSeed = 22;

// Closes move up to ±2 % a day, prices are whole cents (so equal closes occur), highs
// and lows lie up to 1 % outside the open and close, volumes 100,000 to 1,000,000.
inline PriceSeries RandomWalkBars(int count = kWalkBars, std::uint32_t seed = kWalkSeed) {
  std::mt19937 gen(seed);
  auto uniform = [&gen] { return static_cast<double>(gen() >> 8) / 16777216.0; };  // [0, 1)
  auto cents = [](double v) { return static_cast<float>(std::round(v * 100.0) / 100.0); };
  PriceSeries bars = EmptyPriceSeries();
  bars.reserve(static_cast<std::size_t>(count) + 1);
  double close = 100.0;
  for (int i = 1; i <= count; ++i) {
    const double open = close;
    close = std::max(0.05, close * (1.0 + (uniform() - 0.5) * 0.04));
    PriceBar bar;
    bar.Date = 40000 + i;
    bar.Open = cents(open);
    bar.Close = cents(close);
    bar.High = cents(std::max(open, close) * (1.0 + uniform() * 0.01));
    bar.Low = cents(std::min(open, close) * (1.0 - uniform() * 0.01));
    bar.Volume = static_cast<float>(std::round(100000.0 + uniform() * 900000.0));
    bars.push_back(bar);
  }
  return bars;
}

// An index around 26,000 that waves slowly by 900 from 3 January 2024 on, each bar 300 from
// low to high; volumes of 1,000,000 that wave by `volume_swing`. The chart text tests draw
// on it: numbers as wide as a real index gives.
inline PriceSeries WavingIndexBars(int count, float volume_swing) {
  PriceSeries bars = EmptyPriceSeries();
  for (int i = 1; i <= count; ++i) {
    PriceBar bar;
    bar.Date = ToDayNumber(2024, 1, 2) + i;
    bar.Close = 26000.0f + 900.0f * static_cast<float>(std::sin(i / 9.0));
    bar.High = bar.Close + 150;
    bar.Low = bar.Close - 150;
    bar.Volume = 1e6f + volume_swing * static_cast<float>(std::cos(i / 3.0));
    bars.push_back(bar);
  }
  return bars;
}

}  // namespace pk::test
