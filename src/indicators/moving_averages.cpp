// Exponential and simple moving averages.
#include "indicators/moving_averages.h"

#include <algorithm>

namespace pk {

// Clamps to the bars the input holds: count 50 on a 30-bar series averages bars 1..30.
void EmaOfSeries(const IndicatorSeries& in, IndicatorSeries& out, int n, int count) {
  count = std::clamp(count, 0, SeriesCount(in));
  // Returns before growing out, so a bad length or an empty input leaves the caller's series as it
  // was.
  if (n < 1 || count < 1) return;
  EnsureSeries(out, count);
  const float* src = in.data();
  detail::EmaKernel([src](int i) { return src[i]; }, out.data(), n, count);
}

void EmaOfClose(const PriceSeries& bars, IndicatorSeries& out, int n, int& count) {
  const int bound = BarCount(bars);
  // Unlike EmaOfSeries, any other count, smaller ones included, becomes the bar count and is
  // handed back through the reference.
  if (count != bound) count = bound;
  if (n < 1 || count < 1) return;
  EnsureSeries(out, count);
  const PriceBar* b = bars.data();
  detail::EmaKernel([b](int i) { return b[i].Close; }, out.data(), n, count);
}

Status SmaOfClose(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                  const IndicatorContext& ctx) {
  count = std::clamp(count, 0, BarCount(bars));
  // Sized before the checks, so a zero length or a refusal still leaves count + 1 zeros.
  SizeSeries(out, count);
  if (n < 1) return Status::Ok();
  // With n = 20 over 15 bars, this gives the message and leaves out all zeros.
  if (count < n) return TooFewPrices(ctx, kWordAverage);
  const PriceBar* b = bars.data();
  detail::SmaKernel([b](int i) { return b[i].Close; }, out.data(), n, count);
  return Status::Ok();
}

Status SmaOfSeries(const IndicatorSeries& in, IndicatorSeries& out, int n, int count,
                   const IndicatorContext& ctx) {
  // SizeSeries would zero the input before it is read, so the average runs over a copy instead.
  if (&in == &out) {
    const IndicatorSeries copy = in;
    return SmaOfSeries(copy, out, n, count, ctx);
  }
  count = std::clamp(count, 0, SeriesCount(in));
  SizeSeries(out, count);
  if (n < 1) return Status::Ok();
  if (count < n) return TooFewPrices(ctx, kWordAverage);
  const float* src = in.data();
  detail::SmaKernel([src](int i) { return src[i]; }, out.data(), n, count);
  return Status::Ok();
}

}  // namespace pk
