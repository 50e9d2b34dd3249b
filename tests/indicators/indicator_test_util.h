// Small helpers of the indicator tests: bars from short columns, a message capture and
// float series comparisons that print the first difference.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "core/language.h"
#include "core/price_bar.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"
#include "platform/message_presenter.h"

namespace pk::test {

// Bars with these closes; high = close + 1, low = close - 1, volume 1000.
inline PriceSeries BarsFromCloses(std::initializer_list<float> closes) {
  PriceSeries bars = EmptyPriceSeries();
  for (float c : closes) {
    PriceBar b;
    b.Date = 40000.0 + static_cast<double>(bars.size());
    b.Open = b.Close = c;
    b.High = c + 1.0f;
    b.Low = c - 1.0f;
    b.Volume = 1000.0f;
    bars.push_back(b);
  }
  return bars;
}

struct Hlcv {
  float high, low, close, volume;
};
inline PriceSeries BarsFromHlcv(std::initializer_list<Hlcv> rows) {
  PriceSeries bars = EmptyPriceSeries();
  for (const Hlcv& r : rows) {
    PriceBar b;
    b.Date = 40000.0 + static_cast<double>(bars.size());
    b.Open = r.close;
    b.High = r.high;
    b.Low = r.low;
    b.Close = r.close;
    b.Volume = r.volume;
    bars.push_back(b);
  }
  return bars;
}

// The expected bars 1..n of a series (element 0 is not compared).
inline IndicatorSeries Series(std::initializer_list<float> values) {
  IndicatorSeries s(1, 0.0f);
  s.insert(s.end(), values);
  return s;
}

inline IndicatorSeries Filled(int count, float value) {
  IndicatorSeries s(static_cast<std::size_t>(count) + 1, value);
  s[0] = 0.0f;
  return s;
}

// Every element, bit for bit (the routines promise the defined floats exactly).
inline ::testing::AssertionResult SameSeries(const IndicatorSeries& actual, const IndicatorSeries& expected) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << "size " << actual.size() << ", expected " << expected.size();
  }
  for (std::size_t i = 1; i < actual.size(); ++i) {
    if (!(actual[i] == expected[i]) && !(std::isnan(actual[i]) && std::isnan(expected[i]))) {
      return ::testing::AssertionFailure() << "bar " << i << ": " << ::testing::PrintToString(actual[i])
                                           << ", expected " << ::testing::PrintToString(expected[i]);
    }
  }
  return ::testing::AssertionSuccess();
}

// Every element within a relative tolerance (hand values written with 8 digits).
inline ::testing::AssertionResult NearSeries(const IndicatorSeries& actual, const IndicatorSeries& expected,
                                             double relative = 1e-6) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << "size " << actual.size() << ", expected " << expected.size();
  }
  for (std::size_t i = 1; i < actual.size(); ++i) {
    const double a = actual[i], e = expected[i];
    // A value that is no number is near nothing but another.
    if (std::isnan(a) != std::isnan(e) ||
        std::fabs(a - e) > relative * std::max({std::fabs(a), std::fabs(e), 1e-30})) {
      return ::testing::AssertionFailure() << "bar " << i << ": " << ::testing::PrintToString(actual[i])
                                           << ", expected " << ::testing::PrintToString(expected[i]);
    }
  }
  return ::testing::AssertionSuccess();
}

// What the too-few-prices box showed, through the recording presenter.
struct MessageCapture {
  RecordingPresenter presenter;
  LanguageState language;

  IndicatorContext Context(bool quiet, bool show_indicator_errors = false) {
    const Messenger m{&presenter, &language};
    return quiet ? QuietContext(m, show_indicator_errors) : ChartContext(m, show_indicator_errors);
  }
  IndicatorContext Chart() { return Context(false); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MessageRequest& r : presenter.shown()) texts.push_back(r.text);
    return texts;
  }
};

inline std::string TooFewPrices(const std::string& word) {
  return "Det finns för få lagrade kurser för att beräkna " + word;
}

// One indicator routine with a length: (bars, out, n, ctx).
using OneLine = std::function<Status(const PriceSeries&, IndicatorSeries&, int, const IndicatorContext&)>;

// A routine given too few bars: its message word, the bars and length that are too few,
// and whether it sizes its own output (all 0) or leaves a caller's series untouched.
struct RefusalCase {
  const char* word;
  OneLine routine;
  int bars;
  int n;
  bool sizes_its_output = true;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.word; }
};

// The refusal under the quiet rule: returned as a too-few-prices status with the word
// whatever the rule, the one box for a chart, none when quiet unless indicator errors
// are shown; the output as the case says.
inline void ExpectRefusalUnderTheQuietRule(const RefusalCase& c, const PriceSeries& bars) {
  struct Row {
    bool quiet, show_errors, shown;
  };
  for (const Row& row : {Row{false, false, true}, Row{true, false, false}, Row{true, true, true}}) {
    MessageCapture cap;
    IndicatorSeries out = Filled(c.bars, -7.0f);
    const Status status = c.routine(bars, out, c.n, cap.Context(row.quiet, row.show_errors));
    EXPECT_TRUE(IsTooFewPrices(status)) << c.word;
    EXPECT_EQ(status.message(), c.word);
    if (row.shown) {
      ASSERT_EQ(cap.Texts(), std::vector<std::string>{TooFewPrices(c.word)}) << c.word;
      EXPECT_EQ(cap.presenter.last().title, "Felmeddelande");
      EXPECT_EQ(cap.presenter.last().icon, MessageIcon::Exclamation);
    } else {
      EXPECT_TRUE(cap.presenter.shown().empty()) << c.word;
    }
    EXPECT_TRUE(SameSeries(out, Filled(c.bars, c.sizes_its_output ? 0.0f : -7.0f))) << c.word;
  }
}

// A routine checked against values worked out by hand.
struct HandCase {
  const char* what;
  OneLine routine;
  PriceSeries bars;
  int n;
  IndicatorSeries expected;
  friend void PrintTo(const HandCase& c, std::ostream* os) { *os << c.what; }
};

// Runs the case into a fresh series (sized to the bars first when `presize`, as a chart
// hands one in) and compares it with the hand values.
inline void ExpectHandCase(const HandCase& c, bool presize) {
  IndicatorSeries out;
  if (presize) SizeSeries(out, BarCount(c.bars));
  EXPECT_TRUE(c.routine(c.bars, out, c.n, {}).ok()) << c.what;
  EXPECT_TRUE(NearSeries(out, c.expected)) << c.what;
}

}  // namespace pk::test
