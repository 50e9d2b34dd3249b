// Indicators of the spread of prices and the overlays that follow the price at a
// distance: Parabolic SAR, Bollinger bands, average true range, Chaikin's volatility, the
// standard deviation of log returns and the annualised volatility. The frame is that of
// price_indicators.h.
//
// These are the program's own definitions, which the profit test, the optimiser and the
// screen build on. Where they differ from the textbook the difference is deliberate: the
// SAR always starts long and, when short, clamps to the lower of the last two highs; the
// true range ignores gaps (the previous close is measured against the previous bar's own
// high and low) and is averaged plainly, not by Wilder's smoothing; the standard
// deviation is that of daily log returns.
#pragma once
#include <string_view>
#include <vector>

#include "core/basic_conversions.h"
#include "core/parameter_set.h"
#include "core/price_bar.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"

namespace pk {

inline constexpr std::string_view kWordBollinger = "Bollinger";
inline constexpr std::string_view kWordATR = "Average True Range";
inline constexpr std::string_view kWordChaikinVolatility = "Chaikin's Volatility";
inline constexpr std::string_view kWordStandardDeviation = "Standard Deviation";

// One 16-bit flag per bar (true = -1), 1-based like the indicator series.
using FlagSeries = std::vector<Flag16>;

// Parabolic SAR with the long flags. The factor starts at 0.02 and is capped at 0.2; it
// grows by `step` (the AF parameter) on each bar that makes a new extreme. Bar 1 is long
// with SAR = Low(1); a candidate that touches the bar reverses. Sizes both outputs; no
// test.
void CalcParabolicSAR(const PriceSeries& bars, IndicatorSeries& sar, FlagSeries& is_long, int count,
                      float step);
// The same with the long flags as a line of -1 and 0.
void CalcParabolicSAR(const PriceSeries& bars, IndicatorSeries& sar, IndicatorSeries& is_long, int count,
                      float step);

// Middle = SMA over BollingerMAV closes; the bands lie BollingerSTD population standard
// deviations (about the current middle, over the same window) above and below it, and
// on the middle before bar BollingerMAV. Sizes its outputs; computes when
// BollingerMAV <= count.
Status CalcBollinger(const PriceSeries& bars, IndicatorSeries& upper, IndicatorSeries& lower,
                     IndicatorSeries& middle, int count, const ParameterSet& params,
                     const IndicatorContext& ctx);

// The plain mean of the last n true ranges; bars 1..n-1 hold their own true range (bar 1:
// 0). Sizes its output; computes when n < count.
Status CalcATR(const PriceSeries& bars, IndicatorSeries& out, int n, int count, const IndicatorContext& ctx);

// Percent change over m bars of the n-bar EMA of the bar range; bars 1..m hold 0; a zero
// average m bars back carries. Sizes its output; computes when n < count and m < count.
Status CalcChaikinVolatility(const PriceSeries& bars, IndicatorSeries& out, int n, int m, int count,
                             const IndicatorContext& ctx);

// Sample standard deviation of the last n daily log returns (return 1 is 0); bars 1..n
// take bar n's value; n = 1 gives zeros. Sizes its output; computes when n <= count.
Status CalcLogReturnStdDev(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                           const IndicatorContext& ctx);

// "Volatilitet": the standard deviation over the Volatility parameter's length times
// sqrt(250) for daily bars, sqrt(52) weekly, sqrt(12) monthly (the period code). Not in
// percent. Over every bar; the standard deviation's test and message.
Status CalcVolatility(const PriceSeries& bars, IndicatorSeries& out, const ParameterSet& params, int period,
                      const IndicatorContext& ctx);

}  // namespace pk
