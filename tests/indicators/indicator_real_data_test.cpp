// The indicators on TA-Lib's 252-bar regression prices against its published outputs,
// aligned by bar, where the definitions agree. Where they do not (seeds and warm-up),
// the comparison starts once the different start has died away, and indicators defined
// differently here are not compared: the stochastic (exponential smoothing), the
// momentum (a ratio), the ATR (gaps ignored, plain mean), the SAR (always starts long,
// short side clamps to the lower high), the ease of movement (range change) and the
// A/D line (starts at 0).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/volatility_indicators.h"
#include "indicators/volume_indicators.h"
#include "support/testdata.h"

namespace pk {
namespace {

// A CSV file with a header line, every cell a number or blank.
using Column = std::vector<std::optional<double>>;
std::map<std::string, Column> ReadCsv(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names;
  std::stringstream header(line);
  for (std::string name; std::getline(header, name, ',');) names.push_back(name);
  std::map<std::string, Column> columns;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::stringstream row(line);
    std::string cell;
    for (const std::string& name : names) {
      if (!std::getline(row, cell, ',')) cell.clear();
      columns[name].push_back(cell.empty() ? std::nullopt : std::optional<double>(std::stod(cell)));
    }
  }
  return columns;
}

class TaLibReference : public ::testing::Test {
 protected:
  void SetUp() override {
    PK_REQUIRE_TESTDATA("prices/talib-regtest/ref252.csv");
    PK_REQUIRE_TESTDATA("indicators/talib-regtest/ref252-talib-0.6-outputs.csv");
    auto prices = ReadCsv(test::TestDataDir() / "prices/talib-regtest/ref252.csv");
    expected_ = ReadCsv(test::TestDataDir() / "indicators/talib-regtest/ref252-talib-0.6-outputs.csv");
    bars_ = EmptyPriceSeries();
    for (std::size_t r = 0; r < prices["close"].size(); ++r) {
      PriceBar b;
      b.Date = 40000.0 + static_cast<double>(r);
      b.Open = static_cast<float>(*prices["open"][r]);
      b.High = static_cast<float>(*prices["high"][r]);
      b.Low = static_cast<float>(*prices["low"][r]);
      b.Close = static_cast<float>(*prices["close"][r]);
      b.Volume = static_cast<float>(*prices["volume"][r]);
      bars_.push_back(b);
    }
    ASSERT_EQ(BarCount(bars_), 252);
  }

  // Our bar i (1-based) against row i - 1 of the column, for bars first..252.
  void ExpectAgrees(const IndicatorSeries& ours, const std::string& column, int first,
                    double tolerance = 1e-3) {
    const Column& ref = expected_.at(column);
    ASSERT_EQ(ours.size(), ref.size() + 1) << column;
    int compared = 0;
    for (int i = first; i <= 252; ++i) {
      ASSERT_TRUE(ref[i - 1].has_value()) << column << " has no value at bar " << i;
      EXPECT_NEAR(ours[i], *ref[i - 1], tolerance) << column << " bar " << i;
      ++compared;
    }
    EXPECT_EQ(compared, 253 - first);
  }

  PriceSeries bars_;
  std::map<std::string, Column> expected_;
};

constexpr int kLast100 = 253 - 100;

TEST_F(TaLibReference, SimpleAverageFromItsFirstFullWindow) {
  IndicatorSeries sma;
  EXPECT_TRUE(SmaOfClose(bars_, sma, 30, 252, {}).ok());
  ExpectAgrees(sma, "sma30", 30);
}

TEST_F(TaLibReference, RateOfChangeFromItsFirstFullWindow) {
  IndicatorSeries roc;
  EXPECT_TRUE(CalcPriceROC(bars_, roc, 12, 252, {}).ok());
  ExpectAgrees(roc, "roc12_pct", 13);
}

// Seeded with the first value (TA-Lib: the simple mean of the first n) and, for the RSI,
// from zero averages: the last 100 bars, where the start no longer shows.
TEST_F(TaLibReference, ExponentialAveragesOverTheLastHundredBars) {
  IndicatorSeries ema;
  SizeSeries(ema, 252);
  int count = 252;
  EmaOfClose(bars_, ema, 10, count);
  ExpectAgrees(ema, "ema10", kLast100);

  IndicatorSeries line, signal;
  EXPECT_TRUE(CalcMACD(bars_, line, signal, 252, {}).ok());
  ExpectAgrees(line, "macd_12_26", kLast100);
  ExpectAgrees(signal, "macd_signal9", kLast100);

  IndicatorSeries trix;
  EXPECT_TRUE(CalcTRIX(bars_, trix, 15, 252, {}).ok());
  ExpectAgrees(trix, "trix15", kLast100);
}

TEST_F(TaLibReference, RsiOverTheLastHundredBars) {
  IndicatorSeries rsi;
  SizeSeries(rsi, 252);
  EXPECT_TRUE(CalcRSI(bars_, rsi, 14, 252, {}).ok());
  ExpectAgrees(rsi, "rsi14", kLast100);
}

TEST_F(TaLibReference, BollingerBandsFromTheirFirstFullWindow) {
  IndicatorSeries upper, lower, middle;
  ParameterSet p = InitParameterDefaults();
  p.BollingerMAV = 20;
  p.BollingerSTD = 2;
  EXPECT_TRUE(CalcBollinger(bars_, upper, lower, middle, 252, p, {}).ok());
  ExpectAgrees(upper, "bb20_upper", 20);
  ExpectAgrees(middle, "bb20_middle", 20);
  ExpectAgrees(lower, "bb20_lower", 20);
}

// The 0.0001 the negative flow sum starts with is far too small to show.
TEST_F(TaLibReference, MoneyFlowIndexFromItsFirstFullWindow) {
  IndicatorSeries mfi;
  SizeSeries(mfi, 252);
  EXPECT_TRUE(CalcMFI(bars_, mfi, 14, 252, {}).ok());
  ExpectAgrees(mfi, "mfi14", 15);
}

// Our line starts at 0, TA-Lib's at the first volume. A float32 running total cannot hold
// every unit of sums in the tens of millions, hence the tolerance relative to the volume.
TEST_F(TaLibReference, OnBalanceVolumeLessTheFirstVolume) {
  IndicatorSeries obv;
  CalcOBV(bars_, obv, 252);
  double total_volume = 0;
  for (int i = 1; i <= 252; ++i) total_volume += bars_[i].Volume;
  const Column& ref = expected_.at("obv");
  for (int i = 1; i <= 252; ++i) {
    EXPECT_NEAR(obv[i], *ref[i - 1] - bars_[1].Volume, 1e-6 * total_volume) << "bar " << i;
  }
}

}  // namespace
}  // namespace pk
