// Round axis steps and the price axis's volume histogram.
#include "chart/scale_steps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace pk {

namespace {

// The nearest float to a decimal value, as the table holds it.
float NearestFloat(const std::string& decimal) {
  float value = 0;
  const auto r = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  if (r.ec == std::errc::result_out_of_range) return std::numeric_limits<float>::infinity();
  return value;
}

// n x s as a float, the form in which the axis conditions compare products.
float Product(double n, float s) {
  return static_cast<float>(n * static_cast<double>(s));
}

// The largest whole n for which `below(n)` holds, where `below` holds for every n up to
// some point and for none after it; `guess` is a close estimate. Bounded for any input.
template <class Below>
double LastBelow(double guess, Below below) {
  double lo, hi;
  if (below(guess)) {
    lo = guess;
    for (double reach = 1;; reach *= 2) {
      hi = guess + reach;
      if (!below(hi)) break;
      lo = hi;
    }
  } else {
    hi = guess;
    for (double reach = 1;; reach *= 2) {
      lo = guess - reach;
      if (below(lo)) break;
      hi = lo;
    }
  }
  while (hi - lo > 1) {
    const double mid = std::floor(lo / 2 + hi / 2);
    if (mid <= lo || mid >= hi) break;  // beyond the whole numbers a double can tell apart
    (below(mid) ? lo : hi) = mid;
  }
  return lo;
}

// The first round step above the table's last (100000000) greater than q, in the table's
// series: 2, 2.5, 5 and 10 times ten to a power, minor divisions as there. An axis over a
// range of billions or more (a damaged price, a unit error) then gets a few round steps as
// any other, not millions of lines of 100000000 that no pane can draw. The largest such
// step a float holds where q is beyond them all.
ScaleStep StepBeyondTable(float q) {
  static const char* const kMantissas[] = {"2", "2.5", "5", "10"};
  ScaleStep last{100000000.0f, 5};
  for (int k = 8; k <= 38; ++k) {
    for (int m = 0; m < 4; ++m) {
      const ScaleStep step{NearestFloat(std::string(kMantissas[m]) + "e" + std::to_string(k)),
                           m == 0 ? 4 : 5};
      if (!std::isfinite(step.Step)) return last;
      if (step.Step > q) return step;
      last = step;
    }
  }
  return last;
}

// The round step below the table's first (0,001) for a q under it: the first greater than q
// of the same series carried down, 5, 2.5, 2 and 1 times ten to a power, as far as floats
// go. A share of a cent then gets the steps of the same bars at any other size.
ScaleStep StepBelowTable(float q, const ScaleStep& first) {
  static const char* const kMantissas[] = {"1", "2", "2.5", "5"};
  for (int k = -45; k <= -4; ++k) {
    for (int m = 0; m < 4; ++m) {
      const ScaleStep step{NearestFloat(std::string(kMantissas[m]) + "e" + std::to_string(k)),
                           m == 1 ? 4 : 5};
      if (step.Step > q) return step;
    }
  }
  return first;
}

// A step whose every line is a whole value: at least 1, and 2 where the series has 2.5.
ScaleStep WholeStep(const ScaleStep& step) {
  if (step.Step < 1) return {1, 5};
  if (step.Step != std::floor(step.Step)) return {std::floor(step.Step), 4};
  return step;
}

}  // namespace

ScaleStepTable InitScaleSteps() {
  ScaleStepTable table;
  static const char* const kMantissas[] = {"1", "2", "2.5", "5"};
  int i = 1;
  for (int k = -3; k <= 7; ++k) {
    for (int m = 0; m < 4; ++m, ++i) {
      table.Entries[i].Step = NearestFloat(std::string(kMantissas[m]) + "e" + std::to_string(k));
      table.Entries[i].MinorDivisions = m == 1 ? 4 : 5;
    }
  }
  table.Entries[kScaleStepCount] = {100000000.0f, 5};
  return table;
}

AxisScale NiceScale(const ScaleStepTable& steps, float low, float high, std::int32_t wanted,
                    AxisValues values) {
  if (wanted < 1) wanted = 1;
  const float q = static_cast<float>((static_cast<double>(high) - low) / wanted);
  int chosen = kScaleStepCount;
  for (int i = 1; i <= kScaleStepCount; ++i) {
    if (steps(i).Step > q) {
      chosen = i;
      break;
    }
  }
  ScaleStep step = steps(chosen);
  if (!(step.Step > q) && std::isfinite(q)) step = StepBeyondTable(q);
  if (chosen == 1 && q > 0) step = StepBelowTable(q, step);
  if (values == AxisValues::Whole) step = WholeStep(step);
  const float s = step.Step;
  AxisScale axis{0, s, 1, step.MinorDivisions};
  if (!std::isfinite(low) || !std::isfinite(high) || s <= 0) return axis;

  // The largest multiple of s strictly below low; 0 when low is 0.
  double n = 0;
  if (low != 0)
    n = LastBelow(std::floor(static_cast<double>(low) / s), [&](double m) { return Product(m, s) < low; });
  // The smallest count that reaches high.
  const double reach =
      LastBelow(std::floor(static_cast<double>(high) / s), [&](double m) { return Product(m, s) < high; }) +
      1;
  const double count = std::max(1.0, reach - n);
  axis.Start = Product(n, s);
  axis.Count = count >= std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                                 : static_cast<std::int32_t>(count);
  return axis;
}

std::int32_t ScaleLabelDecimals(double step) {
  // The most: those of the smallest float, 1,4E-45.
  constexpr std::int32_t kLeast = 2, kMost = 46;
  if (!(step > 0) || !std::isfinite(step)) return kLeast;
  // A float step lies a little off its decimal value (0,001 as 0,0010000000475): the
  // comparisons allow for that.
  constexpr double kSlack = 1e-5;
  const auto whole = [](double value) { return std::abs(value - std::round(value)) <= kSlack * value; };
  std::int32_t decimals = kLeast;
  while (decimals < kMost && step * std::pow(10.0, decimals) < 1 - kSlack) ++decimals;
  if (decimals < kMost && !whole(step * std::pow(10.0, decimals)) &&
      whole(step * std::pow(10.0, decimals + 1)))
    ++decimals;
  return decimals;
}

PriceVolumeHistogram BuildPriceVolumeHistogram(const PriceSeries& bars, std::int32_t first, std::int32_t last,
                                               const AxisScale& axis) {
  PriceVolumeHistogram histogram;
  const std::int64_t n = static_cast<std::int64_t>(axis.Count) * axis.Minor;
  if (n <= 0 || axis.Minor <= 0) return histogram;
  histogram.Bands.assign(static_cast<std::size_t>(n), 0.0f);
  const float band = axis.Step / static_cast<float>(axis.Minor);
  if (!(band > 0)) return histogram;
  const auto lower = [&](std::int64_t k) {
    return static_cast<double>(axis.Start) + static_cast<double>(band) * k;
  };
  first = std::max(first, 1);
  last = std::min(last, BarCount(bars));
  for (std::int32_t j = first; j <= last; ++j) {
    const double c = bars[j].Close;
    // A volume that is not finite (a damaged record) is passed over, as the volume pane does.
    if (!(c >= lower(0)) || !(c < lower(n)) || !std::isfinite(bars[j].Volume)) continue;
    // Band by division, then settled against the band edges themselves.
    std::int64_t k = static_cast<std::int64_t>(std::floor((c - axis.Start) / band));
    k = std::clamp<std::int64_t>(k, 0, n - 1);
    while (k > 0 && c < lower(k)) --k;
    while (k < n - 1 && c >= lower(k + 1)) ++k;
    histogram.Bands[static_cast<std::size_t>(k)] += bars[j].Volume;
  }
  for (float v : histogram.Bands)
    if (v > 0) histogram.Any = true;
  return histogram;
}

}  // namespace pk
