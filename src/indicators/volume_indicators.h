// Indicators that weigh prices by volume or work on the volume itself: money flow index,
// accumulation/distribution, Chaikin oscillator, ease of movement, negative and positive
// volume index, on-balance volume, volume oscillator and volume rate of change. The frame
// is that of price_indicators.h (1-based float32 series, minimum-bar test, message under
// the quiet rule, lengths below 1 refused silently).
//
// These are the program's own definitions, which the profit test, the optimiser and the
// screen build on. Where they differ from the textbook the difference is deliberate:
// A/D and OBV start at 0, the ease of movement uses half the change of the bar's range
// and unscaled volume, the NVI and PVI start from the first return times the second
// volume, and the volume oscillator divides by its first average.
//
// A volume that is no number or infinite (a damaged record) is passed over, and every line
// carries on past it: its bar adds no flow to the money flow sums, carries the A/D line
// (and so the Chaikin oscillator's averages see a carried value) and the OBV, gives a raw
// ease of movement of 0 and no volume per range to carry, seeds the NVI and PVI with 1 and
// is compared with neither neighbour, leaves both averages of the volume oscillator where
// they stand, and carries the volume rate of change wherever it is one of the two volumes.
// Finite volumes, however large, are worked as they are.
#pragma once
#include <string_view>

#include "core/price_bar.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"

namespace pk {

inline constexpr std::string_view kWordMFI = "MFI";
inline constexpr std::string_view kWordAccumDist = "Accumulation/Distribution";
inline constexpr std::string_view kWordChaikinOsc = "Chaikin Oscillator";
inline constexpr std::string_view kWordEaseOfMovement = "Ease Of Movement";
inline constexpr std::string_view kWordNVI = "Negative Volume Index";
inline constexpr std::string_view kWordPVI = "Positive Volume Index";
inline constexpr std::string_view kWordVolumeROC = "Volume Rate-Of-Change";

// Money flow index over n bars. Flows and both flow sums are 64-bit; the negative sum
// starts at 0.0001 and keeps it, so a rising series stays just below 100 and a flat one
// gives 0. Bars 1..n-1 hold 50; bar n reflects the n - 1 moves of bars 2..n, every later
// bar u the n moves of bars u-n+1..u (sums carried). Writes into the caller's series;
// computes when n <= count.
Status CalcMFI(const PriceSeries& bars, IndicatorSeries& out, int n, int count, const IndicatorContext& ctx);

// Accumulation/distribution line from 0 on bar 1; a bar without range carries. Sizes its
// output; computes when count >= 2.
Status CalcAccumDist(const PriceSeries& bars, IndicatorSeries& out, int count, const IndicatorContext& ctx);

// EMA3 - EMA10 of the accumulation/distribution line. Writes into the caller's series;
// computes when count >= 10.
Status CalcChaikinOsc(const PriceSeries& bars, IndicatorSeries& out, int count, const IndicatorContext& ctx);

// Simple average over n bars (with its expanding warm-up) of the half change of the
// bar's range divided by volume per range; raw(1) is 0, a bar without range carries its
// volume per range. Sizes its output; computes when n <= count.
Status CalcEaseOfMovement(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                          const IndicatorContext& ctx);

// Negative (falling volume) and positive (rising volume) volume index. Bars 1 and 2 hold
// the seed (Close2 - Close1) / Close1 x Volume2, or 1 when that is 0; other bars carry.
// Sizes its output; computes when count >= 4.
Status CalcNVI(const PriceSeries& bars, IndicatorSeries& out, int count, const IndicatorContext& ctx);
Status CalcPVI(const PriceSeries& bars, IndicatorSeries& out, int count, const IndicatorContext& ctx);

// On-balance volume from 0 on bar 1; an equal close carries. Sizes its output; no test.
void CalcOBV(const PriceSeries& bars, IndicatorSeries& out, int count);

// (EMA_p(V) - EMA_q(V)) / EMA_p(V) x 100; bar 1 holds 100; a zero first average carries.
// Sizes its output; zeros when p or q is not below the count. Never shows a message.
void CalcVolumeOscillator(const PriceSeries& bars, IndicatorSeries& out, int p, int q, int count);

// Percent change of the volume over n bars; bars 1..n hold 100; a zero volume n bars back
// carries. Sizes its output; computes when n < count.
Status CalcVolumeROC(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                     const IndicatorContext& ctx);

}  // namespace pk
