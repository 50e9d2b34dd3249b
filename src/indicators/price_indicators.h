// Indicators over the prices of a series: MACD, momentum, RSI, stochastic, detrended
// price oscillator, rate of change, TRIX and the typical price. Each follows the frame
// of moving_averages.h: 1-based float32 series, a minimum-bar test whose failure shows
// the too-few-prices message under the context's quiet rule and returns that refusal at
// once (the routine's own outputs all 0, a caller's series untouched), and a length below
// 1 treated like a failed test without a message (and returned as no refusal).
//
// These are the program's own definitions, which the profit test, the optimiser and the
// screen build on; where they differ from the textbook (seeds, warm-up values, the
// momentum as a ratio) the difference is deliberate.
#pragma once
#include <string_view>

#include "core/price_bar.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"

namespace pk {

inline constexpr std::string_view kWordMACD = "MACD";
inline constexpr std::string_view kWordMomentum = "Momentum";
inline constexpr std::string_view kWordRSI = "RSI";
inline constexpr std::string_view kWordStochastic = "Stochastic";
inline constexpr std::string_view kWordDPO = "Detrended Price Oscillator";
inline constexpr std::string_view kWordPriceROC = "Rate-Of-Change";
inline constexpr std::string_view kWordTRIX = "TRIX";

// MACD = EMA12(close) - EMA26(close), signal = EMA9(MACD), both first-value seeded, so
// MACD(1) = 0. Sizes both outputs; computes when count >= 26 (then over every bar).
Status CalcMACD(const PriceSeries& bars, IndicatorSeries& macd, IndicatorSeries& signal, int count,
                const IndicatorContext& ctx);

// Close(i) / Close(i-n) x 100; bars 1..n hold 100; a zero close n bars back carries.
// Writes into the caller's series; computes when n < count.
Status CalcMomentum(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                    const IndicatorContext& ctx);

// RSI with Wilder's smoothing started from zero averages on bar 1; bars 1..n hold 50.
// After bar n a bar without any average fall holds 100 (50 when nothing moved at all).
// Writes into the caller's series; computes when n <= count.
Status CalcRSI(const PriceSeries& bars, IndicatorSeries& out, int n, int count, const IndicatorContext& ctx);

// Raw %K over the n-bar window (bars 1..n-1 hold 50; a window without range repeats the
// previous raw value) smoothed by an exponential average over `slowing`. Sizes its
// output; computes when n <= count.
Status CalcStochastic(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                      const IndicatorContext& ctx, int slowing);

// Close(i) - SMA_n(i - k) with k = Int(n / 2) + 1; bars 1..k use their own bar's
// average. Sizes its output; computes when n <= count.
Status CalcDPO(const PriceSeries& bars, IndicatorSeries& out, int n, int count, const IndicatorContext& ctx);

// (Close(i) - Close(i-n)) / Close(i-n) x 100; bars 1..n hold 100; a zero close n bars back
// carries. Sizes its output; computes when n < count.
Status CalcPriceROC(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                    const IndicatorContext& ctx);

// One-bar percent change of the triple exponential average of the close; bar 1 holds 0;
// a zero previous value carries. Sizes its output; computes when n < count (then over
// every bar).
Status CalcTRIX(const PriceSeries& bars, IndicatorSeries& out, int n, int count, const IndicatorContext& ctx);

// (Low + High + Close) / 3, added in that order. Sizes its output; no test.
void CalcTypicalPrice(const PriceSeries& bars, IndicatorSeries& out, int count);

}  // namespace pk
