// Walks the indicator descriptor table: every row against a plain float32
// re-implementation of its formulas on the 7,500-bar walk (a row without one fails),
// its parameters, its message word and lengths below 1.
#include "indicators/indicator_descriptors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "indicators/indicator_names.h"
#include "indicators/indicator_test_util.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "support/price_walk.h"

namespace pk {
namespace {

using test::SameSeries;
using Lines = std::vector<IndicatorSeries>;

// ---- Plain re-implementations: one loop per formula, every stored value a float, each
// formula worked in double. Slow and obvious on purpose.

int Count(const PriceSeries& bars) {
  return BarCount(bars);
}
float F(double v) {
  return static_cast<float>(v);
}

IndicatorSeries Closes(const PriceSeries& bars) {
  IndicatorSeries c(bars.size(), 0.0f);
  for (int i = 1; i <= Count(bars); ++i) c[i] = bars[i].Close;
  return c;
}

IndicatorSeries RefEma(const IndicatorSeries& in, int n) {
  IndicatorSeries out(in.size(), 0.0f);
  const float k = F(2.0 / (n + 1));
  out[1] = in[1];
  for (std::size_t i = 2; i < in.size(); ++i)
    out[i] = F((static_cast<double>(in[i]) - out[i - 1]) * k + out[i - 1]);
  return out;
}

IndicatorSeries RefSma(const IndicatorSeries& in, int n) {
  IndicatorSeries out(in.size(), 0.0f);
  const int count = static_cast<int>(in.size()) - 1;
  float sum = 0;
  for (int i = 1; i <= n; ++i) {
    sum = F(static_cast<double>(sum) + in[i]);
    out[i] = F(static_cast<double>(sum) / i);
  }
  for (int j = 1; j <= count - n; ++j) {
    sum = F(static_cast<double>(sum) + in[n + j] - in[j]);
    out[n + j] = F(static_cast<double>(sum) / n);
  }
  return out;
}

IndicatorSeries RefAverage(const PriceSeries& bars, int n, bool exponential) {
  return exponential ? RefEma(Closes(bars), n) : RefSma(Closes(bars), n);
}

IndicatorSeries RefMomentum(const PriceSeries& bars, int n) {
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 1; i <= n + 1; ++i) out[i] = 100;
  for (int i = n + 1; i <= Count(bars); ++i) {
    const double back = bars[i - n].Close;
    out[i] = back != 0 ? F(bars[i].Close / back * 100) : out[i - 1];
  }
  return out;
}

IndicatorSeries RefRsi(const PriceSeries& bars, int n) {
  IndicatorSeries out(bars.size(), 0.0f);
  float avg_up = 0, avg_down = 0;
  for (int i = 2; i <= Count(bars); ++i) {
    const double move = static_cast<double>(bars[i].Close) - bars[i - 1].Close;
    const double up = move > 0 ? move : 0, down = move < 0 ? -move : 0;
    avg_up = F((static_cast<double>(avg_up) * (n - 1) + up) / n);
    avg_down = F((static_cast<double>(avg_down) * (n - 1) + down) / n);
    if (i > n) {
      if (avg_down != 0) {
        out[i] = F(100 - 100 / (1 + static_cast<double>(avg_up) / avg_down));
      } else {
        out[i] = avg_up > 0 ? 100 : 50;
      }
    }
  }
  for (int i = 1; i <= n; ++i) out[i] = 50;
  return out;
}

IndicatorSeries RefStochastic(const PriceSeries& bars, int n, int slowing) {
  IndicatorSeries raw(bars.size(), 0.0f);
  for (int i = 1; i <= n - 1; ++i) raw[i] = 50;
  for (int j = n; j <= Count(bars); ++j) {
    float lowest = std::numeric_limits<float>::infinity(), highest = 0;
    for (int k = 0; k <= n - 1; ++k) {
      if (bars[j - k].Low < lowest) lowest = bars[j - k].Low;
      if (bars[j - k].High > highest) highest = bars[j - k].High;
    }
    if (highest - lowest != 0) {
      raw[j] =
          F(100.0 * (static_cast<double>(bars[j].Close) - lowest) / (static_cast<double>(highest) - lowest));
    } else {
      raw[j] = raw[j - 1];
    }
  }
  return RefEma(raw, slowing);
}

IndicatorSeries RefDpo(const PriceSeries& bars, int n) {
  const IndicatorSeries avg = RefSma(Closes(bars), n);
  IndicatorSeries out(bars.size(), 0.0f);
  const int k = n / 2 + 1;
  for (int i = 1; i <= Count(bars); ++i)
    out[i] = F(static_cast<double>(bars[i].Close) - avg[i > k ? i - k : i]);
  return out;
}

IndicatorSeries RefRoc(const PriceSeries& bars, int n) {
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 1; i <= n; ++i) out[i] = 100;
  for (int i = n + 1; i <= Count(bars); ++i) {
    const double back = bars[i - n].Close;
    out[i] = back != 0 ? F((bars[i].Close - back) / back * 100) : out[i - 1];
  }
  return out;
}

IndicatorSeries RefTrix(const PriceSeries& bars, int n) {
  const IndicatorSeries e3 = RefEma(RefEma(RefEma(Closes(bars), n), n), n);
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 2; i <= Count(bars); ++i) {
    out[i] = e3[i - 1] != 0 ? F((static_cast<double>(e3[i]) - e3[i - 1]) / e3[i - 1] * 100) : out[i - 1];
  }
  return out;
}

Lines RefMacd(const PriceSeries& bars) {
  const IndicatorSeries e12 = RefEma(Closes(bars), 12), e26 = RefEma(Closes(bars), 26);
  IndicatorSeries line(bars.size(), 0.0f);
  for (int i = 1; i <= Count(bars); ++i) line[i] = F(static_cast<double>(e12[i]) - e26[i]);
  return {line, RefEma(line, 9)};
}

IndicatorSeries RefTypicalPrice(const PriceSeries& bars) {
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 1; i <= Count(bars); ++i) {
    out[i] = F((static_cast<double>(bars[i].Low) + bars[i].High + bars[i].Close) / 3);
  }
  return out;
}

using Reference = std::function<Lines(const PriceSeries&, const ParameterSet&)>;

// One entry per descriptor row, by key.
const std::map<std::string, Reference>& References() {
  static const std::map<std::string, Reference> refs = {
      {"Moving Average",
       [](const PriceSeries& b, const ParameterSet& p) {
         return Lines{RefAverage(b, p.MAV1, p.MAVUseExp != 0), RefAverage(b, p.MAV2, p.MAVUseExp != 0)};
       }},
      {"Price Oscillator",
       [](const PriceSeries& b, const ParameterSet& p) {
         return Lines{RefAverage(b, p.PRIOSC1, p.OSCMAVExp != 0), RefAverage(b, p.PRIOSC2, p.OSCMAVExp != 0)};
       }},
      {"MACD", [](const PriceSeries& b, const ParameterSet&) { return RefMacd(b); }},
      {"Momentum", [](const PriceSeries& b, const ParameterSet& p) { return Lines{RefMomentum(b, p.MOM)}; }},
      {"Relative Strength Index",
       [](const PriceSeries& b, const ParameterSet& p) { return Lines{RefRsi(b, p.RSI)}; }},
      {"Stochastic", [](const PriceSeries& b,
                        const ParameterSet& p) { return Lines{RefStochastic(b, p.STO, p.STOSlowing)}; }},
      {"Detrended Price Oscillator",
       [](const PriceSeries& b, const ParameterSet& p) {
         return Lines{RefDpo(b, p.DetrendedPriceOscillatorLength)};
       }},
      {"Rate-Of-Change",
       [](const PriceSeries& b, const ParameterSet& p) { return Lines{RefRoc(b, p.RateOfChangeLength)}; }},
      {"TRIX", [](const PriceSeries& b, const ParameterSet& p) { return Lines{RefTrix(b, p.TRIXLength)}; }},
      {"Typical Price", [](const PriceSeries& b, const ParameterSet&) { return Lines{RefTypicalPrice(b)}; }},
  };
  return refs;
}

// The defaults, and a second set with the simple averages and other lengths.
std::vector<ParameterSet> ParameterSets() {
  ParameterSet other = InitParameterDefaults();
  other.MAVUseExp = kFlagFalse;
  other.OSCMAVExp = kFlagFalse;
  other.MAV1 = 7;
  other.MAV2 = 50;
  other.PRIOSC1 = 3;
  other.PRIOSC2 = 200;
  other.MOM = 1;
  other.RSI = 2;
  other.STO = 5;
  other.STOSlowing = 1;
  other.DetrendedPriceOscillatorLength = 21;
  other.RateOfChangeLength = 30;
  other.TRIXLength = 3;
  return {InitParameterDefaults(), other};
}

TEST(IndicatorDescriptors, EveryRowEqualsItsPlainFloat32Formulas) {
  const PriceSeries bars = test::RandomWalkBars();
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    const auto ref = References().find(std::string(row.key));
    if (ref == References().end()) {
      ADD_FAILURE() << "no reference case for the row \"" << row.key << "\"";
      continue;
    }
    for (const ParameterSet& params : ParameterSets()) {
      IndicatorOutputs out;
      test::MessageCapture cap;
      row.compute(bars, params, cap.Chart(), out);
      const Lines expected = ref->second(bars, params);
      ASSERT_EQ(expected.size(), row.outputs.size()) << row.key;
      // Bit for bit: the fused and fast forms must give exactly the defined floats (the
      // 1e-5 that differences in evaluation order would need is not used up).
      for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_TRUE(SameSeries(out[k], expected[k])) << row.key << " output " << row.outputs[k];
      }
      EXPECT_TRUE(cap.presenter.shown().empty()) << row.key;
    }
  }
}

// Values over many magnitudes, zeros and signs, where the float-only forms of the
// average steps often round differently from their definitions.
TEST(IndicatorDescriptors, AveragesKeepTheDefinedFloatsOnWildInput) {
  std::mt19937 gen(7);
  auto uniform = [&gen] { return static_cast<double>(gen() >> 8) / 16777216.0; };
  IndicatorSeries wild(1, 0.0f);
  PriceSeries bars = EmptyPriceSeries();
  for (int i = 1; i <= 3000; ++i) {
    const double magnitude = std::pow(10.0, uniform() * 60.0 - 30.0);
    const float v = uniform() < 0.05 ? 0.0f : F((uniform() < 0.3 ? -1 : 1) * magnitude);
    wild.push_back(v);
    PriceBar bar;
    bar.Close = bar.High = bar.Low = std::fabs(v);
    bars.push_back(bar);
  }
  for (int n : {1, 2, 3, 10, 26, 250}) {
    IndicatorSeries ema(wild.size(), 0.0f), sma, rsi(wild.size(), 0.0f);
    EmaOfSeries(wild, ema, n, 3000);
    EXPECT_TRUE(SameSeries(ema, RefEma(wild, n))) << "EMA " << n;
    SmaOfSeries(wild, sma, n, 3000, {});
    EXPECT_TRUE(SameSeries(sma, RefSma(wild, n))) << "SMA " << n;
    CalcRSI(bars, rsi, n, 3000, {});
    EXPECT_TRUE(SameSeries(rsi, RefRsi(bars, n))) << "RSI " << n;
  }
}

TEST(IndicatorDescriptors, RowsAreNamedOutOfTheListsAndDescribed) {
  std::set<std::string_view> keys;
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    EXPECT_TRUE(keys.insert(row.key).second) << "duplicate key " << row.key;
    if (!row.name.empty()) {
      EXPECT_EQ(row.name, row.key);
      EXPECT_NE(std::find(kIndicatorNames.begin(), kIndicatorNames.end(), row.name), kIndicatorNames.end())
          << row.name;
    }
    EXPECT_GE(row.outputs.size(), 1u) << row.key;
    EXPECT_LE(row.outputs.size(), static_cast<std::size_t>(kMaxIndicatorOutputs)) << row.key;
    EXPECT_NE(row.compute, nullptr) << row.key;
    EXPECT_EQ(FindIndicatorDescriptor(row.key), &row);
  }
  EXPECT_EQ(FindIndicatorDescriptor("Pris Oscillator"), nullptr);
}

// Each parameter a row lists is one its adapter reads: changing it changes the lines.
TEST(IndicatorDescriptors, EveryListedParameterIsRead) {
  const PriceSeries bars = test::RandomWalkBars(400);
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    IndicatorOutputs base;
    row.compute(bars, InitParameterDefaults(), {}, base);
    for (const ParameterRef& ref : row.parameters) {
      ParameterSet changed = InitParameterDefaults();
      const double value = GetParameter(changed, ref);
      const bool is_flag = std::holds_alternative<Flag16 ParameterSet::*>(ref.member);
      SetParameter(changed, ref, is_flag ? (value != 0 ? 0 : -1) : value * 1.5 + 1);
      EXPECT_NE(GetParameter(changed, ref), value) << ref.field;
      IndicatorOutputs out;
      row.compute(bars, changed, {}, out);
      bool differs = false;
      for (std::size_t k = 0; k < row.outputs.size(); ++k) differs = differs || out[k] != base[k];
      EXPECT_TRUE(differs) << row.key << ": " << ref.field << " changes nothing";
    }
  }
}

TEST(IndicatorDescriptors, ParameterValuesRoundAsStoredNumbers) {
  ParameterSet p = InitParameterDefaults();
  const ParameterRef length{"MOM", &ParameterSet::MOM};
  const ParameterRef flag{"MAVUseExp", &ParameterSet::MAVUseExp};
  const ParameterRef step{"AF", &ParameterSet::AF};
  SetParameter(p, length, 12.5);
  EXPECT_EQ(p.MOM, 12);
  SetParameter(p, length, 13.5);
  EXPECT_EQ(p.MOM, 14);
  SetParameter(p, flag, 0);
  EXPECT_EQ(p.MAVUseExp, kFlagFalse);
  SetParameter(p, step, 0.03);
  EXPECT_EQ(p.AF, 0.03f);
  EXPECT_EQ(GetParameter(p, step), static_cast<double>(0.03f));
}

// One bar is too few for every row that has a test: its word under the quiet rule.
TEST(IndicatorDescriptors, MessageWordsFollowTheQuietRule) {
  const PriceSeries one_bar = test::RandomWalkBars(1);
  ParameterSet simple = InitParameterDefaults();  // the averages' message comes from the simple kind
  simple.MAVUseExp = kFlagFalse;
  simple.OSCMAVExp = kFlagFalse;
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    test::MessageCapture chart, quiet;
    IndicatorOutputs out;
    row.compute(one_bar, simple, chart.Chart(), out);
    row.compute(one_bar, simple, quiet.Context(true), out);
    EXPECT_TRUE(quiet.presenter.shown().empty()) << row.key;
    if (row.messageWord.empty()) {
      EXPECT_TRUE(chart.presenter.shown().empty()) << row.key;
      continue;
    }
    EXPECT_FALSE(chart.presenter.shown().empty()) << row.key;
    for (const std::string& text : chart.Texts()) {
      EXPECT_EQ(text, test::TooFewPrices(std::string(row.messageWord))) << row.key;
    }
  }
}

// Every length of a row at 0 or -1: all outputs 0, sized to the bars, and no message.
TEST(IndicatorDescriptors, LengthsBelowOneGiveZerosSilently) {
  const PriceSeries bars = test::RandomWalkBars(60);
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    bool has_length = false;
    for (int bad : {0, -1}) {
      ParameterSet params = InitParameterDefaults();
      for (const ParameterRef& ref : row.parameters) {
        if (std::holds_alternative<std::int32_t ParameterSet::*>(ref.member)) {
          SetParameter(params, ref, bad);
          has_length = true;
        }
      }
      if (!has_length) continue;
      test::MessageCapture cap;
      IndicatorOutputs out;
      row.compute(bars, params, cap.Chart(), out);
      for (std::size_t k = 0; k < row.outputs.size(); ++k) {
        EXPECT_TRUE(SameSeries(out[k], test::Filled(60, 0.0f))) << row.key << " " << bad;
      }
      EXPECT_TRUE(cap.presenter.shown().empty()) << row.key << " " << bad;
    }
  }
}

}  // namespace
}  // namespace pk
