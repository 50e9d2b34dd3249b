// The reversal-pattern finders and the chart's pattern codes.
#include "indicators/reversal_patterns.h"

#include "indicators/indicator_series.h"
#include "indicators/moving_averages.h"

namespace pk {
namespace {

constexpr float kFifth = 0.2f;  // float32 0.2 lies slightly above two tenths
constexpr float kHalf = 0.5f;

// The close's distance below the high, or above the low, as a share of the bar's range: a
// float32 quotient. Tests use it only together with "high differs from low"; a bar
// without range gets a placeholder instead of a division by zero.
float Share(double distance, const PriceBar& bar) {
  const double range = static_cast<double>(bar.High) - bar.Low;
  return static_cast<float>(distance / (range != 0 ? range : 1.0));
}
float TopRatio(const PriceBar& bar) {
  return Share(static_cast<double>(bar.High) - bar.Close, bar);
}
float BottomRatio(const PriceBar& bar) {
  return Share(static_cast<double>(bar.Close) - bar.Low, bar);
}

// Sizes the flags to bars 0..n, all false, and marks every bar from `first` on that
// passes `test(bar, previous, index)`. The tests join their conditions with `&`, not
// `&&`: the marks fall at random, so evaluating every condition beats branching on each.
template <class Test>
void MarkBars(const PriceSeries& bars, PatternFlags& flags, int first, const Test& test) {
  const int n = BarCount(bars);
  flags.assign(static_cast<std::size_t>(n) + 1, kFlagFalse);
  for (int i = first; i <= n; ++i) flags[i] = ToFlag(test(bars[i], bars[i - 1], i));
}

}  // namespace

void FindKeyReversalDays(const PriceSeries& bars, PatternFlags& flags) {
  MarkBars(bars, flags, 2,
           [](const PriceBar& b, const PriceBar& p, int) { return (b.Low < p.Low) & (b.Close > p.High); });
}

void FindReversalDays(const PriceSeries& bars, PatternFlags& flags) {
  MarkBars(bars, flags, 2,
           [](const PriceBar& b, const PriceBar& p, int) { return (b.Low < p.Low) & (b.Close > p.Close); });
}

void FindOneDayReversals(const PriceSeries& bars, PatternFlags& flags) {
  MarkBars(bars, flags, 2, [](const PriceBar& b, const PriceBar& p, int) {
    return (b.High != b.Low) & (TopRatio(b) < kFifth) & (b.Low < p.Low);
  });
}

void FindTwoDayReversals(const PriceSeries& bars, PatternFlags& flags) {
  // Both averages run over the whole series once per call, seeded with the first close.
  int count = BarCount(bars);
  IndicatorSeries ema10;
  IndicatorSeries ema50;
  SizeSeries(ema10, count);
  SizeSeries(ema50, count);
  if (count >= 1) {
    EmaOfClose(bars, ema10, 10, count);
    EmaOfClose(bars, ema50, 50, count);
  }
  MarkBars(bars, flags, 2, [&](const PriceBar& b, const PriceBar& p, int i) {
    return (p.High != p.Low) && (b.High != b.Low) && (BottomRatio(p) < kFifth) && (TopRatio(b) < kFifth) &&
           (b.Close > ema10[i]) && (b.Close > ema50[i]);
  });
}

void FindPatternGaps(const PriceSeries& bars, PatternFlags& flags) {
  MarkBars(bars, flags, 3, [&](const PriceBar& b, const PriceBar& p, int i) {
    return (b.High != b.Low) && (TopRatio(b) <= kHalf) && (b.Low > p.Close) && (b.Close > p.High) &&
           (b.Close > bars[i - 2].Close);
  });
}

void FindReversalGaps(const PriceSeries& bars, PatternFlags& flags) {
  MarkBars(bars, flags, 3, [&](const PriceBar& b, const PriceBar& p, int i) {
    return (b.High != b.Low) && (TopRatio(b) <= kHalf) && (b.Low > p.High) && (b.Close > bars[i - 2].Close);
  });
}

PatternCodes BuildReversalPatternArray(const PriceSeries& bars, const ShownPatterns& shown) {
  const int n = BarCount(bars);
  PatternCodes codes(static_cast<std::size_t>(n) + 1, 0);
  PatternFlags flags;  // reused: every finder writes all bars
  const struct {
    bool shown;
    void (*find)(const PriceSeries&, PatternFlags&);
    PatternCode code;
  } steps[] = {
      {shown.ReversalGap, FindReversalGaps, kReversalGap},
      {shown.PatternGap, FindPatternGaps, kPatternGap},
      {shown.TwoDayReversal, FindTwoDayReversals, kTwoDayReversal},
      {shown.OneDayReversal, FindOneDayReversals, kOneDayReversal},
      {shown.ReversalDay, FindReversalDays, kReversalDay},
      {shown.KeyReversalDay, FindKeyReversalDays, kKeyReversalDay},
  };
  for (const auto& step : steps) {
    if (!step.shown) continue;
    step.find(bars, flags);
    // Flags are -1 or 0, so each serves as a mask; no branch on marks that fall at random.
    for (int i = 1; i <= n; ++i) {
      const std::int32_t mask = flags[i];
      codes[i] = (codes[i] & ~mask) | (step.code & mask);
    }
  }
  return codes;
}

}  // namespace pk
