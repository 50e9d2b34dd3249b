// Volatility indicators, Bollinger bands and Parabolic SAR.
#include "indicators/volatility_indicators.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "indicators/bollinger_bands.h"
#include "indicators/kernel_level.h"
#include "indicators/moving_averages.h"
#include "indicators/series_steps.h"

namespace pk {

using detail::UsableCount;

namespace {

struct CloseOf {
  const PriceBar* bars;
  float operator()(int i) const { return bars[i].Close; }
};

// One addition to a float32 sum: of a float it is a float32 addition (one operation on two
// floats rounds exactly as at double precision followed by the store), of a double it is
// worked at double precision and stored.
inline float Accumulate(float sum, float term) {
  return sum + term;
}
inline float Accumulate(float sum, double term) {
  return static_cast<float>(static_cast<double>(sum) + term);
}

// Sums of `len` values ending at each of bars first..last, each summed afresh
// from 0 in window order and held in a float32, as the windowed indicators define them.
// Four windows run side by side so that their additions overlap; done(i, sum) gets each.
// `term(j, i)` is element j of bar i's window (it may depend on the bar).
template <class Term, class Done>
void WindowSums(int first, int last, int len, const Term& term, const Done& done) {
  int i = first;
  for (; i + 3 <= last; i += 4) {
    float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
    for (int t = 0; t < len; ++t) {
      const int j = i - len + 1 + t;
      s0 = Accumulate(s0, term(j, i));
      s1 = Accumulate(s1, term(j + 1, i + 1));
      s2 = Accumulate(s2, term(j + 2, i + 2));
      s3 = Accumulate(s3, term(j + 3, i + 3));
    }
    done(i, s0);
    done(i + 1, s1);
    done(i + 2, s2);
    done(i + 3, s3);
  }
  for (; i <= last; ++i) {
    float s = 0.0f;
    for (int j = i - len + 1; j <= i; ++j) s = Accumulate(s, term(j, i));
    done(i, s);
  }
}

// The SAR with its long flags as Flag16 or as a float line (-1 and 0).
template <class Flags>
void ParabolicSAR(const PriceSeries& bars, IndicatorSeries& sar, Flags& is_long, int count, float step) {
  count = UsableCount(bars, count);
  SizeSeries(sar, count);
  is_long.assign(static_cast<std::size_t>(count) + 1, kFlagFalse);
  if (count < 1) return;
  const float kStart = 0.02f, kCap = 0.2f;
  const PriceBar* b = bars.data();
  // Always starts long, whatever the first bars do.
  sar[1] = b[1].Low;
  is_long[1] = kFlagTrue;
  bool long_run = true;
  float factor = kStart, long_extreme = b[1].High, short_extreme = 0.0f;
  for (int i = 2; i <= count; ++i) {
    const float prev = sar[i - 1];
    if (long_run) {
      // prev + factor x (extreme - prev) is the exponential-average step.
      const float s = steps::Ema(long_extreme, prev, factor);
      if (s >= b[i].Low) {  // touching reverses
        sar[i] = long_extreme;
        is_long[i] = kFlagFalse;
        long_run = false;
        factor = kStart;
        short_extreme = b[i].Low;
        continue;
      }
      is_long[i] = kFlagTrue;
      if (i == 2) {
        sar[i] = s <= b[1].Low ? s : b[1].Low;
      } else {
        const float low1 = b[i - 1].Low, low2 = b[i - 2].Low;
        sar[i] = (s <= low1 || s <= low2) ? s : (low2 < low1 ? low2 : low1);
      }
      if (b[i].High > long_extreme) {
        factor = std::min(factor + step, kCap);
        long_extreme = b[i].High;
      }
    } else {
      const float s = steps::Ema(short_extreme, prev, factor);
      if (s <= b[i].High) {
        sar[i] = short_extreme;
        is_long[i] = kFlagTrue;
        long_run = true;
        factor = kStart;
        long_extreme = b[i].High;
        continue;
      }
      is_long[i] = kFlagFalse;
      // The lower of the two highs, as in the long case (Wilder takes the higher one);
      // the program's signals are built on this.
      const float high1 = b[i - 1].High, high2 = b[i - 2].High;
      sar[i] = (s >= high1 || s >= high2) ? s : (high2 < high1 ? high2 : high1);
      if (b[i].Low < short_extreme) {
        factor = std::min(factor + step, kCap);
        short_extreme = b[i].Low;
      }
    }
  }
}

}  // namespace

void CalcParabolicSAR(const PriceSeries& bars, IndicatorSeries& sar, FlagSeries& is_long, int count,
                      float step) {
  ParabolicSAR(bars, sar, is_long, count, step);
}

void CalcParabolicSAR(const PriceSeries& bars, IndicatorSeries& sar, IndicatorSeries& is_long, int count,
                      float step) {
  ParabolicSAR(bars, sar, is_long, count, step);
}

Status CalcBollinger(const PriceSeries& bars, IndicatorSeries& upper, IndicatorSeries& lower,
                     IndicatorSeries& middle, int count, const ParameterSet& params,
                     const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  const int len = params.BollingerMAV;
  const double width = params.BollingerSTD;
  for (IndicatorSeries* series : {&upper, &lower, &middle}) {
    // Every bar is written below when there are enough: zero only element 0 then.
    if (len >= 1 && count >= len && SeriesCount(*series) == count)
      (*series)[0] = 0.0f;
    else
      SizeSeries(*series, count);
  }
  if (len < 1) return Status::Ok();
  if (count < len) return TooFewPrices(ctx, kWordBollinger);
  // Population deviation about the current middle, squares in double, the sum in float32
  // and summed afresh for each bar. The vector kernels work whole blocks of bars; the rest
  // (or all, without them) runs here.
  const PriceBar* b = bars.data();
  float* up = upper.data();
  float* low = lower.data();
  detail::SmaKernel(CloseOf{b}, middle.data(), len, count);  // SmaOfClose's floats
  for (int i = 1; i < len; ++i) upper[i] = lower[i] = middle[i];
  const float* mid = middle.data();
  int first = detail::BollingerBandBlocks(b, len, width, count, mid, up, low);
  if (first == 0) first = len;
  WindowSums(
      first, count, len,
      [b, mid](int j, int i) {
        const double d = static_cast<double>(b[j].Close) - mid[i];
        return d * d;
      },
      [&](int i, float sum) {
        const float dev = static_cast<float>(std::sqrt(static_cast<double>(sum) / len));
        up[i] = static_cast<float>(width * dev + mid[i]);
        low[i] = static_cast<float>(mid[i] - width * dev);
      });
  return Status::Ok();
}

Status CalcATR(const PriceSeries& bars, IndicatorSeries& out, int n, int count, const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (n < 1) return Status::Ok();
  if (n >= count) return TooFewPrices(ctx, kWordATR);
  // The previous close against the previous bar's own high and low: a gap never widens
  // the range. Kept as the program always had it.
  const PriceBar* b = bars.data();
  IndicatorSeries tr;
  SizeSeries(tr, count);
  for (int i = 2; i <= count; ++i) {
    const float a = b[i].High - b[i].Low;
    const float above = std::fabs(b[i - 1].Close - b[i - 1].High);
    const float below = b[i - 1].Close - b[i - 1].Low;
    tr[i] = (a > above && a > below) ? a : (below >= above ? below : above);
  }
  for (int i = 1; i <= n; ++i) out[i] = tr[i];
  const float* t = tr.data();
  float* o = out.data();
  const float nf = static_cast<float>(n);
  // The sums add floats and the division divides two: single operations on two floats,
  // which round in float32 exactly as at double precision followed by the store.
  WindowSums(
      n, count, n, [t](int j, int) { return t[j]; },
      [&](int k, float sum) {
        o[k] = n < (1 << 24) ? sum / nf : static_cast<float>(static_cast<double>(sum) / n);
      });
  return Status::Ok();
}

Status CalcChaikinVolatility(const PriceSeries& bars, IndicatorSeries& out, int n, int m, int count,
                             const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (n < 1 || m < 1) return Status::Ok();
  // A rate-of-change span that is not below the count is refused like a short series
  // (bars 1..m would lie beyond the output).
  if (n >= count || m >= count) return TooFewPrices(ctx, kWordChaikinVolatility);
  const PriceBar* b = bars.data();
  IndicatorSeries avg;
  SizeSeries(avg, count);
  detail::EmaKernel([b](int i) { return b[i].High - b[i].Low; }, avg.data(), n, count);
  for (int i = m + 1; i <= count; ++i) {
    const float back = avg[i - m];
    out[i] =
        back != 0.0f ? static_cast<float>((static_cast<double>(avg[i]) - back) / back * 100.0) : out[i - 1];
  }
  return Status::Ok();
}

Status CalcLogReturnStdDev(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                           const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (n < 1) return Status::Ok();
  if (count < n) return TooFewPrices(ctx, kWordStandardDeviation);
  const PriceBar* b = bars.data();
  IndicatorSeries r, r2;
  SizeSeries(r, count);
  SizeSeries(r2, count);
  float ratio = 1.0f;
  for (int i = 2; i <= count; ++i) {
    if (b[i - 1].Close != 0.0f) ratio = b[i].Close / b[i - 1].Close;
    if (ratio > 0.0f) {  // no logarithm of 0 or below: the return stays 0
      r[i] = static_cast<float>(std::log(static_cast<double>(ratio)));
      r2[i] = r[i] * r[i];
    }
  }
  if (n > 1) {  // n = 1 has no sample deviation: every bar stays 0
    const float* rp = r.data();
    const float* r2p = r2.data();
    std::vector<float> sums(static_cast<std::size_t>(count) + 1);
    float* sp = sums.data();
    float* o = out.data();
    WindowSums(
        n, count, n, [rp](int j, int) { return rp[j]; }, [sp](int i, float s) { sp[i] = s; });
    const double n1 = n - 1.0, nn = (n - 1.0) * n;
    WindowSums(
        n, count, n, [r2p](int j, int) { return r2p[j]; },
        [&](int i, float q) {
          const double s = sp[i];
          const double radicand = q / n1 - s * s / nn;
          if (radicand >= 0.0) o[i] = static_cast<float>(std::sqrt(radicand));
        });
  }
  for (int i = 1; i < n; ++i) out[i] = out[n];
  return Status::Ok();
}

Status CalcVolatility(const PriceSeries& bars, IndicatorSeries& out, const ParameterSet& params, int period,
                      const IndicatorContext& ctx) {
  const int count = BarCount(bars);
  SizeSeries(out, count);
  IndicatorSeries sd;
  const Status status = CalcLogReturnStdDev(bars, sd, params.Volatility, count, ctx);
  const double factor = period == kPeriodDay    ? std::sqrt(250.0)
                        : period == kPeriodWeek ? std::sqrt(52.0)
                                                : std::sqrt(12.0);
  for (int i = 1; i <= count; ++i) out[i] = static_cast<float>(sd[i] * factor);
  return status;
}

}  // namespace pk
