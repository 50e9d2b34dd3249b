// The six bullish reversal patterns: one finder each, marking the bars of a price series
// on which the pattern occurs, and the chart's merge of the shown patterns into codes.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/basic_conversions.h"
#include "core/price_bar.h"

namespace pk {

// One flag per bar, 1-based like the series (element 0 unused): -1 where the pattern
// occurs, 0 elsewhere.
using PatternFlags = std::vector<Flag16>;
// One code per bar, 1-based: the PatternCode shown on that bar, 0 where none is.
using PatternCodes = std::vector<std::int32_t>;

enum PatternCode : std::int32_t {
  kKeyReversalDay = 1,
  kReversalDay = 2,
  kOneDayReversal = 3,
  kTwoDayReversal = 4,
  kPatternGap = 5,
  kReversalGap = 6,
};

// The pattern names by code (element 0 empty).
inline constexpr std::string_view kPatternNames[7] = {"",
                                                      "Key Reversal Day",
                                                      "Reversal Day",
                                                      "One Day Reversal",
                                                      "Two Day Reversal",
                                                      "Pattern Gap",
                                                      "Reversal Gap"};

// Each finder reads close, high and low of bars 1..n (n from the series itself) and
// leaves `flags` holding exactly elements 0..n, every bar written; the buffer is reused
// when it is large enough. Bar 1 is never marked, bars 1 and 2 never by the gap finders.
// Range ratios are float32 quotients compared with float32 constants; a bar whose high
// equals its low has no ratio and is never a one-day or two-day reversal or a gap.
//
// Low below the previous low, close above the previous high.
void FindKeyReversalDays(const PriceSeries& bars, PatternFlags& flags);
// Low below the previous low, close above the previous close.
void FindReversalDays(const PriceSeries& bars, PatternFlags& flags);
// Close within the top fifth of the bar's range, low below the previous low.
void FindOneDayReversals(const PriceSeries& bars, PatternFlags& flags);
// Previous close within the bottom fifth of its range, this close within the top fifth,
// and the close above its 10- and 50-bar exponential averages (over the whole series).
void FindTwoDayReversals(const PriceSeries& bars, PatternFlags& flags);
// Close in the upper half of the range, low above the previous close, close above the
// previous high and above the close two bars back.
void FindPatternGaps(const PriceSeries& bars, PatternFlags& flags);
// Close in the upper half of the range, low above the previous high, close above the
// close two bars back.
void FindReversalGaps(const PriceSeries& bars, PatternFlags& flags);

// The six pattern flags of a chart (its ShowKeyReversalDay ... ShowReversalGap).
struct ShownPatterns {
  bool KeyReversalDay = false;
  bool ReversalDay = false;
  bool OneDayReversal = false;
  bool TwoDayReversal = false;
  bool PatternGap = false;
  bool ReversalGap = false;

  bool Any() const {
    return KeyReversalDay || ReversalDay || OneDayReversal || TwoDayReversal || PatternGap || ReversalGap;
  }
};

// Codes for bars 1..n of `bars`: 0, then the code of every shown pattern on its bars,
// written in the order 6, 5, 4, 3, 2, 1 so that the lowest code of a bar remains.
// The chart hands over the bars of its period in real prices, never the logarithms of
// its exponential scale, so switching the axis does not change the marks.
PatternCodes BuildReversalPatternArray(const PriceSeries& bars, const ShownPatterns& shown);

}  // namespace pk
