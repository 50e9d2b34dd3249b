// The made-up sample data folder: about 30 objects in five groups (one left empty),
// ten years of weekday prices from random walks. The same bytes on every run and machine.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "core/catalogue.h"
#include "core/price_bar.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace pk::sample {

struct SampleData {
  Catalogue catalogue;              // groups as written, before any blanking
  std::vector<PriceSeries> prices;  // prices[k] belongs to catalogue entry k (element 0 unused)
};

// A deterministic generator: the standard's 64-bit Mersenne Twister (its sequence is fixed
// by the standard) with our own transformation of its integers, using only + - * / so
// that the results do not depend on the machine's maths library.
class SampleRandom {
 public:
  explicit SampleRandom(std::uint64_t seed);
  double Uniform();  // [0, 1)
  double Normal();   // about N(0, 1), from the sum of four uniforms

 private:
  std::mt19937_64 engine_;
};

// Weekdays from `first` to `last` (day numbers, inclusive), less the fixed holidays
// 1 and 6 January, 1 May, 6 June, 24-26 and 31 December.
std::vector<double> TradingDays(double first, double last);

struct WalkShape {
  double start_price = 100;
  double daily_sigma = 0.018;  // relative size of a day's move
  double drift = 0.0002;       // relative drift per day
  double volume = 200000;      // typical volume
};
// Bars for the given days from a random walk: low <= open, close <= high, volume > 0,
// prices to two decimals.
PriceSeries RandomWalk(std::uint64_t seed, const std::vector<double>& days, const WalkShape& shape);

// The sample folder's contents.
SampleData MakeSampleData();

// Writes "InvInfo.dat", "Category.dat" and one "<code>.prc" per object into `folder`, which
// must exist. A folder that already holds anything is refused unless `overwrite` is set.
Status WriteSampleData(FileSystem& files, const fs::path& folder, bool overwrite);

}  // namespace pk::sample
