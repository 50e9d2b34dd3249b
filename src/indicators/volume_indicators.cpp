// Volume indicators: MFI, A/D, Chaikin oscillator, ease of movement, NVI, PVI, OBV,
// volume oscillator and volume rate of change.
#include "indicators/volume_indicators.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/series_steps.h"

namespace pk {

using detail::EmaConstant;
using detail::UsableCount;

namespace {

// A volume that is no number or infinite (a damaged record) is passed over: the bar adds
// nothing through its volume and every line carries on past it.
inline bool Usable(float volume) {
  return std::isfinite(volume);
}

// One bar of the accumulation/distribution line; a bar without range or without a usable
// volume carries.
inline float AccumDistStep(const PriceBar& bar, float prev) {
  const double high = bar.High, low = bar.Low, close = bar.Close;
  if (high == low || !Usable(bar.Volume)) return prev;
  return static_cast<float>(((close - low) - (high - close)) / (high - low) * bar.Volume + prev);
}

// NVI (falling volume) or PVI (rising volume).
template <class Takes>
Status VolumeIndex(const PriceSeries& bars, IndicatorSeries& out, int count, const IndicatorContext& ctx,
                   std::string_view word, Takes takes) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (count < 4) return TooFewPrices(ctx, word);
  const PriceBar* b = bars.data();
  float* o = out.data();
  // The seed is the first return times the second volume, so it can be negative and turn
  // the line upside down; the screen and the profit test are built on it as it is.
  if (b[1].Close != 0.0f && Usable(b[2].Volume)) {
    o[2] = static_cast<float>((static_cast<double>(b[2].Close) - b[1].Close) / b[1].Close * b[2].Volume);
  }
  if (o[2] != 0.0f) {
    o[1] = o[2];
  } else {
    o[1] = 1.0f;
    o[2] = 1.0f;
  }
  for (int i = 3; i <= count; ++i) {
    const double prev_close = b[i - 1].Close;
    // No volume change is measured into or out of a bar without a usable volume.
    const bool compared = Usable(b[i].Volume) && Usable(b[i - 1].Volume);
    if (compared && takes(b[i].Volume, b[i - 1].Volume) && prev_close != 0.0) {
      o[i] = static_cast<float>((b[i].Close - prev_close) / prev_close * o[i - 1] + o[i - 1]);
    } else {
      o[i] = o[i - 1];
    }
  }
  return Status::Ok();
}

}  // namespace

Status CalcMFI(const PriceSeries& bars, IndicatorSeries& out, int n, int count, const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  if (n < 1) return Status::Ok();
  if (count < n) return TooFewPrices(ctx, kWordMFI);
  EnsureSeries(out, count);
  IndicatorSeries tp;
  CalcTypicalPrice(bars, tp, count);
  std::vector<double> flow(static_cast<std::size_t>(count) + 1);
  // A flow that is not finite enters neither sum, so it cannot spoil the carried sums.
  for (int i = 1; i <= count; ++i) {
    flow[i] = static_cast<double>(tp[i]) * bars[i].Volume;
    if (!std::isfinite(flow[i])) flow[i] = 0.0;
  }

  float* o = out.data();
  for (int i = 1; i <= n - 1; ++i) o[i] = 50.0f;
  double positive = 0.0, negative = 0.0001;
  auto index = [&] {
    const double ratio = negative != 0.0 ? positive / negative : positive;
    return static_cast<float>(100.0 - 100.0 / (ratio + 1.0));
  };
  for (int d = 2; d <= n; ++d) {
    if (tp[d] > tp[d - 1]) {
      positive += flow[d];
    } else if (tp[d] < tp[d - 1]) {
      negative += flow[d];
    }
  }
  o[n] = index();
  for (int u = n + 1; u <= count; ++u) {
    if (tp[u] > tp[u - 1]) {
      positive += flow[u];
    } else if (tp[u] < tp[u - 1]) {
      negative += flow[u];
    }
    o[u] = index();
    const int gone = u - n + 1;
    if (tp[gone] > tp[gone - 1]) {
      positive -= flow[gone];
    } else if (tp[gone] < tp[gone - 1]) {
      negative -= flow[gone];
    }
  }
  return Status::Ok();
}

Status CalcAccumDist(const PriceSeries& bars, IndicatorSeries& out, int count, const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (count < 2) return TooFewPrices(ctx, kWordAccumDist);
  const PriceBar* b = bars.data();
  for (int i = 2; i <= count; ++i) out[i] = AccumDistStep(b[i], out[i - 1]);
  return Status::Ok();
}

Status CalcChaikinOsc(const PriceSeries& bars, IndicatorSeries& out, int count, const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  if (count < 10) return TooFewPrices(ctx, kWordChaikinOsc);
  EnsureSeries(out, count);
  // The line and its two averages in one pass, step for step as CalcAccumDist and
  // EmaOfSeries take them.
  const PriceBar* b = bars.data();
  const float k3 = EmaConstant(3), k10 = EmaConstant(10);
  float ad = 0.0f, fast = 0.0f, slow = 0.0f;
  out[1] = 0.0f;
  for (int i = 2; i <= count; ++i) {
    ad = AccumDistStep(b[i], ad);
    fast = steps::Ema(ad, fast, k3);
    slow = steps::Ema(ad, slow, k10);
    out[i] = fast - slow;
  }
  return Status::Ok();
}

Status CalcEaseOfMovement(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                          const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (n < 1) return Status::Ok();
  if (count < n) return TooFewPrices(ctx, kWordEaseOfMovement);
  // The move is half the change of the bar's range (not of its midpoint) and the volume
  // is unscaled: the program's own definition, kept on purpose.
  const PriceBar* b = bars.data();
  IndicatorSeries raw;
  SizeSeries(raw, count);
  float box = 0.0f;
  for (int i = 2; i <= count; ++i) {
    // Without a usable volume the bar has no raw value (0), and a later bar without range
    // carries the volume per range of the bar before it.
    if (!Usable(b[i].Volume)) continue;
    const double high = b[i].High, low = b[i].Low;
    if (high != low) box = static_cast<float>(b[i].Volume / (high - low));
    const float move =
        static_cast<float>((high - low) / 2.0 - (static_cast<double>(b[i - 1].High) - b[i - 1].Low) / 2.0);
    if (box != 0.0f) raw[i] = move / box;
  }
  (void)SmaOfSeries(raw, out, n, count, InnerContext(ctx));  // count >= n: it cannot refuse
  return Status::Ok();
}

Status CalcNVI(const PriceSeries& bars, IndicatorSeries& out, int count, const IndicatorContext& ctx) {
  return VolumeIndex(bars, out, count, ctx, kWordNVI, [](float v, float prev) { return v < prev; });
}

Status CalcPVI(const PriceSeries& bars, IndicatorSeries& out, int count, const IndicatorContext& ctx) {
  return VolumeIndex(bars, out, count, ctx, kWordPVI, [](float v, float prev) { return v > prev; });
}

void CalcOBV(const PriceSeries& bars, IndicatorSeries& out, int count) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  const PriceBar* b = bars.data();
  float* o = out.data();
  // One operation on two floats: float32 arithmetic rounds exactly as the double formula
  // stored as float32 would.
  for (int i = 2; i <= count; ++i) {
    if (!Usable(b[i].Volume)) {
      o[i] = o[i - 1];
    } else if (b[i].Close > b[i - 1].Close) {
      o[i] = b[i].Volume + o[i - 1];
    } else if (b[i].Close < b[i - 1].Close) {
      o[i] = o[i - 1] - b[i].Volume;
    } else {
      o[i] = o[i - 1];
    }
  }
}

void CalcVolumeOscillator(const PriceSeries& bars, IndicatorSeries& out, int p, int q, int count) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (p < 1 || q < 1 || p >= count || q >= count) return;
  // Divided by the first average (the textbook divides by the slow one), kept on purpose.
  const PriceBar* b = bars.data();
  float* o = out.data();
  const float kp = EmaConstant(p), kq = EmaConstant(q);
  // Both averages start at the first usable volume and stand still at a bar without one,
  // whose value carries.
  bool started = Usable(b[1].Volume);
  float a = started ? b[1].Volume : 0.0f, slow = a;
  for (int i = 2; i <= count; ++i) {
    if (!Usable(b[i].Volume)) {
      o[i] = o[i - 1];
      continue;
    }
    if (started) {
      a = steps::Ema(b[i].Volume, a, kp);
      slow = steps::Ema(b[i].Volume, slow, kq);
    } else {
      a = slow = b[i].Volume;
      started = true;
    }
    o[i] = a != 0.0f ? static_cast<float>((static_cast<double>(a) - slow) / a * 100.0) : o[i - 1];
  }
  o[1] = 100.0f;  // set last: a carry on bar 2 took the 0 bar 1 held until now
}

Status CalcVolumeROC(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                     const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (n < 1) return Status::Ok();
  if (n >= count) return TooFewPrices(ctx, kWordVolumeROC);
  const PriceBar* b = bars.data();
  float* o = out.data();
  for (int i = 1; i <= n; ++i) o[i] = 100.0f;
  for (int i = n + 1; i <= count; ++i) {
    const float back = b[i - n].Volume;
    const bool usable = Usable(b[i].Volume) && Usable(back);
    o[i] = usable && back != 0.0f
               ? static_cast<float>((static_cast<double>(b[i].Volume) - back) / back * 100.0)
               : o[i - 1];
  }
  return Status::Ok();
}

}  // namespace pk
