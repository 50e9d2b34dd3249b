// The fast indicator kernels (EMA, SMA, MACD, RSI, Bollinger) against a plain reference written
// straight from their definitions, float for float, on the real price series of the
// shared test data, the seeded walk and a few hostile series, at every kernel level this
// processor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/parameter_set.h"
#include "core/price_test_helpers.h"
#include "indicators/kernel_level.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/volatility_indicators.h"
#include "support/price_walk.h"
#include "support/testdata.h"

namespace pk {
namespace {

// ---- the reference: every step worked at double precision and stored as float32 ----

float RefEmaStep(float x, float prev, float k) {
  // One EMA step, (x - prev) * k + prev, worked in double and rounded to float32 once; for example
  // x = 10, prev = 8, k = 0.5 gives 9.
  return static_cast<float>((static_cast<double>(x) - prev) * static_cast<double>(k) + prev);
}

// Seeded with the first input (out[1] = in[1]), then each bar steps from the previous output;
// element 0 stays 0. For n = 1 the factor k is 1, so the output equals the input; for n = 12, k =
// 2/13, about 0.1538.
IndicatorSeries RefEma(const IndicatorSeries& in, int n) {
  const int count = SeriesCount(in);
  IndicatorSeries out(in.size(), 0.0f);
  const float k = static_cast<float>(2.0 / (static_cast<double>(n) + 1.0));
  out[1] = in[1];
  for (int i = 2; i <= count; ++i) out[i] = RefEmaStep(in[i], out[i - 1], k);
  return out;
}

// Closes at the same 1-based positions as the bars, element 0 left at 0, so the series lines up
// with every indicator series.
IndicatorSeries Closes(const PriceSeries& bars) {
  IndicatorSeries closes(bars.size(), 0.0f);
  for (int i = 1; i <= BarCount(bars); ++i) closes[i] = bars[i].Close;
  return closes;
}

// The MACD line is EMA12 minus EMA26 of the closes, subtracted in float32; the signal is EMA9 of
// that line, seeded from its bar 1.
void RefMacd(const PriceSeries& bars, IndicatorSeries& macd, IndicatorSeries& signal) {
  const IndicatorSeries closes = Closes(bars);
  const IndicatorSeries short_avg = RefEma(closes, 12), long_avg = RefEma(closes, 26);
  macd.assign(bars.size(), 0.0f);
  for (int i = 1; i <= BarCount(bars); ++i) macd[i] = short_avg[i] - long_avg[i];
  signal = RefEma(macd, 9);
}

// Averages start from zero and are smoothed each bar as (avg * (n - 1) + move) / n. Output starts
// at bar n + 1. With no down average, the value is 100 if anything rose and 50 if nothing moved.
IndicatorSeries RefRsi(const PriceSeries& bars, int n) {
  const int count = BarCount(bars);
  IndicatorSeries out(bars.size(), 0.0f);
  float avg_up = 0.0f, avg_down = 0.0f;
  for (int i = 2; i <= count; ++i) {
    const double move = static_cast<double>(bars[i].Close) - bars[i - 1].Close;
    const double up = move > 0.0 ? move : 0.0;
    const double down = move < 0.0 ? -move : 0.0;
    avg_up = static_cast<float>((static_cast<double>(avg_up) * (n - 1) + up) / n);
    avg_down = static_cast<float>((static_cast<double>(avg_down) * (n - 1) + down) / n);
    if (i > n) {
      if (avg_down != 0.0f)
        out[i] = static_cast<float>(100.0 - 100.0 / (1.0 + static_cast<double>(avg_up) / avg_down));
      else
        out[i] = avg_up > 0.0f ? 100.0f : 50.0f;
    }
  }
  // Run after the loop, so bars 1..n read 50 whatever the smoothing gave. The count bound keeps a
  // series shorter than n within its bars.
  for (int i = 1; i <= n && i <= count; ++i) out[i] = 50.0f;
  return out;
}

// Mean of bars 1..i up to n, then the carried float32 window sum divided by n.
IndicatorSeries RefSma(const IndicatorSeries& in, int n) {
  // Example with n = 3 and inputs 1, 2, 3, 4: the outputs are 1/1 = 1, 3/2 = 1.5, 6/3 = 2, then a
  // sum of 6 + 4 - 1 = 9 over 3, which is 3.
  const int count = SeriesCount(in);
  IndicatorSeries out(in.size(), 0.0f);
  float sum = 0.0f;
  for (int i = 1; i <= count; ++i) {
    // Adds the new value and drops the one n bars back in double, then rounds the sum to float32
    // each bar, so rounding error carries from bar to bar.
    sum =
        static_cast<float>(static_cast<double>(sum) + in[i] - (i > n ? static_cast<double>(in[i - n]) : 0.0));
    out[i] = static_cast<float>(static_cast<double>(sum) / std::min(i, n));
  }
  return out;
}

// The middle band comes from the library's own SmaOfClose, so only the bands are worked by
// reference. The deviation is the population one (divided by len) around middle[i], with the
// squares summed in float32 one step at a time.
void RefBollinger(const PriceSeries& bars, int len, double width, IndicatorSeries& upper,
                  IndicatorSeries& lower, IndicatorSeries& middle) {
  const int count = BarCount(bars);
  EXPECT_TRUE(SmaOfClose(bars, middle, len, count, IndicatorContext{}).ok());
  upper.assign(bars.size(), 0.0f);
  lower.assign(bars.size(), 0.0f);
  // Bars before the first full window get zero-width bands. Bar len is set here and then
  // overwritten by the loop below.
  for (int i = 1; i <= len; ++i) upper[i] = lower[i] = middle[i];
  // With len = 1 each window holds only its own close, which is the middle, so the deviation is 0
  // and both bands equal the middle.
  for (int i = len; i <= count; ++i) {
    float sum = 0.0f;
    for (int j = i - len + 1; j <= i; ++j) {
      const double d = static_cast<double>(bars[j].Close) - middle[i];
      sum = static_cast<float>(static_cast<double>(sum) + d * d);
    }
    const float dev = static_cast<float>(std::sqrt(static_cast<double>(sum) / len));
    upper[i] = static_cast<float>(width * dev + middle[i]);
    lower[i] = static_cast<float>(middle[i] - width * dev);
  }
}

// ---- the series ----

struct SeriesCase {
  // Names the test instance, and for a built series picks what Hostile or the walk produces.
  std::string name;
  std::string file;  // below the shared test data; empty for a built series
};

// Starts from a 3000-bar walk seeded with 7 and replaces only the close, chosen by name; any other
// name keeps the walk's closes.
PriceSeries Hostile(const std::string& name) {
  PriceSeries bars = EmptyPriceSeries();
  const PriceSeries walk = test::RandomWalkBars(3000, 7);
  for (int i = 1; i <= BarCount(walk); ++i) {
    PriceBar b = walk[i];
    if (name == "falling") b.Close = 1000.0f * std::pow(0.995f, static_cast<float>(i));  // RSI near 0
    if (name == "rising") b.Close = 0.01f * std::pow(1.004f, static_cast<float>(i));     // RSI 100
    if (name == "flat") b.Close = 12.5f;
    if (name == "tiny") b.Close = walk[i].Close * 1e-30f;  // subnormal moves and squares
    if (name == "huge") b.Close = walk[i].Close * 1e30f;
    // Moves of more than a factor of 2 and zero closes: the averages' cheap exactness
    // proof fails there and the full check must take over.
    if (name == "jumps") b.Close = i % 97 == 0 ? 0.0f : walk[i].Close * (i / 40 % 2 == 0 ? 1.0f : 3.5f);
    // Dates, opens, highs, lows and volumes stay the walk's. For "jumps", bars 1..39 are unscaled,
    // 40..79 are scaled by 3.5, and so on, and every 97th close is 0.
    bars.push_back(b);
  }
  return bars;
}

// Each instance builds its bars once in SetUp, from the name when no file is given, otherwise from
// the CSV file, which must hold more than 30 bars.
class KernelExactness : public ::testing::TestWithParam<SeriesCase> {
 protected:
  void SetUp() override {
    const SeriesCase& c = GetParam();
    if (c.file.empty()) {
      // "walk" uses the walk generator's defaults, not the 3000-bar seed of Hostile.
      bars_ = c.name == "walk" ? test::RandomWalkBars() : Hostile(c.name);
      return;
    }
    PK_REQUIRE_TESTDATA(c.file);
    bars_ = test::ReadCsvPrices(test::TestDataDir() / c.file);
    ASSERT_GT(BarCount(bars_), 30);
  }
  PriceSeries bars_;
};

// Runs `check` once per kernel level up to the supported one, then restores the level.
template <class Check>
void ForEachLevel(const Check& check) {
  // Tries Portable, Avx2 and Avx512 in that order and stops at the first level above the supported
  // one, relying on the enum's order.
  const KernelLevel supported = SupportedKernelLevel();
  for (const KernelLevel level : {KernelLevel::Portable, KernelLevel::Avx2, KernelLevel::Avx512}) {
    if (level > supported) break;
    SetKernelLevel(level);
    SCOPED_TRACE("kernel level " + std::to_string(static_cast<int>(level)));
    check();
  }
  // Leaves the supported level in force for whatever runs next.
  SetKernelLevel(supported);
}

// The first bar whose bits differ, or -1.
int FirstDifference(const IndicatorSeries& ours, const IndicatorSeries& ref) {
  // Returns 0 for a size mismatch; bar 0 is never compared, so 0 can only mean this.
  if (ours.size() != ref.size()) return 0;
  // Compares bits, so +0 against -0, or NaNs with different payloads, count as differences, while
  // identical NaNs match.
  for (std::size_t i = 1; i < ours.size(); ++i)
    if (std::bit_cast<std::uint32_t>(ours[i]) != std::bit_cast<std::uint32_t>(ref[i]))
      return static_cast<int>(i);
  return -1;
}

// The values are printed only when the index lies inside both series; a size mismatch (index 0)
// prints 0 against 0.
#define EXPECT_SAME_FLOATS(ours, ref, what)                                                            \
  do {                                                                                                 \
    const int at_ = FirstDifference(ours, ref);                                                        \
    EXPECT_EQ(at_, -1) << (what) << ": first difference at bar " << at_ << ": "                        \
                       << (at_ > 0 && static_cast<std::size_t>(at_) < (ours).size() ? (ours)[at_] : 0) \
                       << " against "                                                                  \
                       << (at_ > 0 && static_cast<std::size_t>(at_) < (ref).size() ? (ref)[at_] : 0);  \
  } while (0)

TEST_P(KernelExactness, EmaOfCloseAndOfSeries) {
  ForEachLevel([&] {
    const IndicatorSeries closes = Closes(bars_);
    // n = 1 gives k = 1, so the EMA must reproduce the closes exactly.
    for (const int n : {1, 2, 5, 10, 12, 26, 50, 200}) {
      IndicatorSeries ours;
      int count = BarCount(bars_);
      EmaOfClose(bars_, ours, n, count);
      EXPECT_SAME_FLOATS(ours, RefEma(closes, n), "EmaOfClose n = " + std::to_string(n));
      IndicatorSeries of_series;
      EmaOfSeries(closes, of_series, n, SeriesCount(closes));
      EXPECT_SAME_FLOATS(of_series, RefEma(closes, n), "EmaOfSeries n = " + std::to_string(n));
    }
  });
}

TEST_P(KernelExactness, SmaOfCloseAndOfSeries) {
  ForEachLevel([&] {
    const IndicatorSeries closes = Closes(bars_);
    for (const int n : {1, 2, 7, 10, 50, 200, 1000}) {
      // Windows longer than the series are skipped, so n = 1000 runs only on the longer files and
      // on the 3000-bar built series.
      if (n > BarCount(bars_)) continue;
      IndicatorSeries ours, of_series;
      EXPECT_TRUE(SmaOfClose(bars_, ours, n, BarCount(bars_), IndicatorContext{}).ok());
      EXPECT_SAME_FLOATS(ours, RefSma(closes, n), "SmaOfClose n = " + std::to_string(n));
      EXPECT_TRUE(SmaOfSeries(closes, of_series, n, SeriesCount(closes), IndicatorContext{}).ok());
      EXPECT_SAME_FLOATS(of_series, RefSma(closes, n), "SmaOfSeries n = " + std::to_string(n));
    }
  });
}

TEST_P(KernelExactness, Macd) {
  ForEachLevel([&] {
    IndicatorSeries macd, signal, ref_macd, ref_signal;
    // CalcMACD takes no lengths here; the reference uses 12, 26 and 9.
    EXPECT_TRUE(CalcMACD(bars_, macd, signal, BarCount(bars_), IndicatorContext{}).ok());
    RefMacd(bars_, ref_macd, ref_signal);
    EXPECT_SAME_FLOATS(macd, ref_macd, "MACD");
    EXPECT_SAME_FLOATS(signal, ref_signal, "MACD signal");
  });
}

TEST_P(KernelExactness, Rsi) {
  ForEachLevel([&] {
    for (const int n : {2, 9, 14, 25}) {
      IndicatorSeries ours;
      EXPECT_TRUE(CalcRSI(bars_, ours, n, BarCount(bars_), IndicatorContext{}).ok());
      EXPECT_SAME_FLOATS(ours, RefRsi(bars_, n), "RSI n = " + std::to_string(n));
    }
  });
}

TEST_P(KernelExactness, Bollinger) {
  ForEachLevel([&] {
    for (const auto& [len, width] :
         std::vector<std::pair<int, float>>{{20, 2.0f}, {5, 1.5f}, {33, 2.5f}, {1, 2.0f}}) {
      ParameterSet params = InitParameterDefaults();
      params.BollingerMAV = len;
      params.BollingerSTD = width;
      IndicatorSeries upper, lower, middle, ref_upper, ref_lower, ref_middle;
      EXPECT_TRUE(
          CalcBollinger(bars_, upper, lower, middle, BarCount(bars_), params, IndicatorContext{}).ok());
      RefBollinger(bars_, len, width, ref_upper, ref_lower, ref_middle);
      const std::string what = "Bollinger " + std::to_string(len);
      EXPECT_SAME_FLOATS(upper, ref_upper, what + " upper");
      EXPECT_SAME_FLOATS(lower, ref_lower, what + " lower");
      EXPECT_SAME_FLOATS(middle, ref_middle, what + " middle");
    }
  });
}

// Each instance is named after its SeriesCase name. File cases read the shared test data; the
// others are built in memory.
INSTANTIATE_TEST_SUITE_P(Series, KernelExactness,
                         ::testing::Values(SeriesCase{"goog", "prices/backtesting-py/GOOG.csv"},
                                           SeriesCase{"orcl", "prices/backtrader/orcl-2003-2005.txt"},
                                           SeriesCase{"index2006", "prices/backtrader/2006-day-001.txt"},
                                           SeriesCase{"ref252", "prices/talib-regtest/ref252.csv"},
                                           SeriesCase{"walk", ""}, SeriesCase{"falling", ""},
                                           SeriesCase{"rising", ""}, SeriesCase{"flat", ""},
                                           SeriesCase{"tiny", ""}, SeriesCase{"huge", ""},
                                           SeriesCase{"jumps", ""}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pk
