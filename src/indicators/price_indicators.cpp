// Price indicators: MACD, momentum, RSI, stochastic, DPO, rate of change, TRIX and the
// typical price.
#include "indicators/price_indicators.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "indicators/checked_blocks.h"
#include "indicators/moving_averages.h"
#include "indicators/series_steps.h"
#include "indicators/vector_lanes.h"

namespace pk {

using detail::EmaConstant;
using detail::UsableCount;

namespace {

// One pass of the three averages; every step is the one EmaOfClose and EmaOfSeries take,
// so the floats equal those of the three separate passes.
struct CloseOf {
  const PriceBar* bars;
  float operator()(int i) const { return bars[i].Close; }
};

template <bool Fused, int W>
[[gnu::always_inline]] inline void MacdPass(const PriceBar* b, float* m, float* s, int count) {
  steps::MacdBlocks<Fused, W>(CloseOf{b}, m, s, EmaConstant(12), EmaConstant(26), EmaConstant(9), count);
}

#if PK_VECTOR_LANES
PK_LANES_ENTRY("avx512f,fma") void MacdAvx512(const PriceBar* b, float* m, float* s, int count) {
  MacdPass<true, 8>(b, m, s, count);
}
PK_LANES_ENTRY("avx2,fma") void MacdAvx2(const PriceBar* b, float* m, float* s, int count) {
  MacdPass<true, 4>(b, m, s, count);
}
#endif

// 100 - 100 / (1 + up / down) as float32 (down > 0). 100 up / (up + down) is the same
// number and takes one division; both forms lie within 8e-14 of the true value, so where
// the one-division form is at least 1.1e-13 from the midpoint between two floats (and the
// RSI at least 1/64) they round alike. Elsewhere the defined form is worked.
inline float RsiValue(float up, float down) {
  const double u = up, d = down;
  const double c = 100.0 * u / (u + d);
  const auto bits = std::bit_cast<std::uint64_t>(c);
  const std::uint64_t exponent = (bits >> 52) & 0x7ff;
  const std::uint64_t below_float = bits & ((std::uint64_t{1} << 29) - 1);  // the bits float32 drops
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 28, kMargin = std::uint64_t{1} << 15;
  if (exponent - 1017 <= 12 && below_float - (kHalf - kMargin) > 2 * kMargin) [[likely]]  // 1/64 <= c < 128
    return static_cast<float>(c);
  return static_cast<float>(100.0 - 100.0 / (1.0 + u / d));
}

// The RSI of the two smoothed averages (the zero cases as the indicator defines them).
inline float RsiOf(float up, float down) {
  if (down != 0.0f) return RsiValue(up, down);
  // Nothing but rises in the smoothed window: the RSI is at its top, not at 0.
  return up > 0.0f ? 100.0f : 50.0f;
}

// Wilder's two averages over bars 2..count; emit(i, up, down) gets them from bar n + 1 on.
template <bool Fused, class Emit>
[[gnu::always_inline]] inline void RsiAverages(const PriceBar* b, int n, int count, const Emit& emit) {
  const float inv_n = 1.0f / static_cast<float>(n);
  float avg_up = 0.0f, avg_down = 0.0f;
  for (int i = 2; i <= count; ++i) {
    const double move = static_cast<double>(b[i].Close) - b[i - 1].Close;
    const double up = steps::PositivePart(move);
    const double down = steps::PositivePart(-move);
    avg_up = steps::Smooth<Fused>(avg_up, up, n, inv_n);
    avg_down = steps::Smooth<Fused>(avg_down, down, n, inv_n);
    if (i > n) emit(i, avg_up, avg_down);
  }
}

template <bool Fused>
[[gnu::always_inline]] inline void RsiPass(const PriceBar* b, float* o, int n, int count) {
  RsiAverages<Fused>(b, n, count, [o](int i, float up, float down) { o[i] = RsiOf(up, down); });
}

#if PK_VECTOR_LANES
// RsiOf over bars first.. in whole vectors up to `last`; returns the first bar left. The
// one-division form 100 up / (up + down) lies within 2e-13 of the defined value, so
// where c - 2^-40 and c + 2^-40 round to the same float, so does the defined value
// (rounding is monotonic); elsewhere, and for NaN, RsiOf works the lanes. With down = 0
// and up > 0 the form gives 100, as RsiOf does.
template <class L>
[[gnu::always_inline]] inline int RsiValueBlocks(const float* up, const float* down, float* o, int first,
                                                 int last) {
  using D = typename L::D;
  constexpr int kAll = (1 << L::kLanes) - 1;
  const D hundred = L::Set(100.0), margin = L::Set(0x1p-40);
  int i = first;
  for (; i + L::kLanes - 1 <= last; i += L::kLanes) {
    const D u = L::LoadFloats(up + i), d = L::LoadFloats(down + i);
    const D c = L::Div(L::Mul(hundred, u), L::Add(u, d));
    const D low = L::RoundToFloat(L::Sub(c, margin)), high = L::RoundToFloat(L::Add(c, margin));
    if (L::EqualLanes(low, high) == kAll) [[likely]] {
      L::StoreFloats(o + i, c);
    } else {
      for (int k = i; k < i + L::kLanes; ++k) o[k] = RsiOf(up[k], down[k]);
    }
  }
  return i;
}

// The averages first (their chains are the latency), then the values in vectors.
template <class L>
[[gnu::always_inline]] inline void RsiVector(const PriceBar* b, float* o, int n, int count) {
  const std::unique_ptr<float[]> down(new float[static_cast<std::size_t>(count) + 1]);
  float* d = down.get();
  RsiAverages<true>(b, n, count, [o, d](int i, float up, float dn) {
    o[i] = up;
    d[i] = dn;
  });
  for (int i = RsiValueBlocks<L>(o, d, o, n + 1, count); i <= count; ++i) o[i] = RsiOf(o[i], d[i]);
}

PK_LANES_ENTRY("avx512f,fma") void RsiAvx512(const PriceBar* b, float* o, int n, int count) {
  RsiVector<lanes::Avx512>(b, o, n, count);
}

PK_LANES_ENTRY("avx2,fma") void RsiAvx2(const PriceBar* b, float* o, int n, int count) {
  RsiVector<lanes::Avx2>(b, o, n, count);
}
#endif

}  // namespace

Status CalcMACD(const PriceSeries& bars, IndicatorSeries& macd, IndicatorSeries& signal, int count,
                const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(macd, count);
  SizeSeries(signal, count);
  if (count < 26) return TooFewPrices(ctx, kWordMACD);
  // The averages over the close run over every bar, whatever count the caller gave.
  if (count != BarCount(bars)) {
    count = BarCount(bars);
    SizeSeries(macd, count);
    SizeSeries(signal, count);
  }
  switch (ActiveKernelLevel()) {
#if PK_VECTOR_LANES
    case KernelLevel::Avx512:
      MacdAvx512(bars.data(), macd.data(), signal.data(), count);
      break;
    case KernelLevel::Avx2:
      MacdAvx2(bars.data(), macd.data(), signal.data(), count);
      break;
#endif
    default:
      MacdPass<false, 4>(bars.data(), macd.data(), signal.data(), count);
  }
  return Status::Ok();
}

Status CalcMomentum(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                    const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  if (n < 1) return Status::Ok();
  if (n >= count) return TooFewPrices(ctx, kWordMomentum);
  EnsureSeries(out, count);
  const PriceBar* b = bars.data();
  float* o = out.data();
  for (int i = 1; i <= n + 1; ++i) o[i] = 100.0f;
  for (int i = n + 1; i <= count; ++i) {
    const float back = b[i - n].Close;
    o[i] = back != 0.0f ? static_cast<float>(static_cast<double>(b[i].Close) / back * 100.0) : o[i - 1];
  }
  return Status::Ok();
}

Status CalcRSI(const PriceSeries& bars, IndicatorSeries& out, int n, int count, const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  if (n < 1) return Status::Ok();
  if (count < n) return TooFewPrices(ctx, kWordRSI);
  EnsureSeries(out, count);
  const PriceBar* b = bars.data();
  float* o = out.data();
  switch (ActiveKernelLevel()) {
#if PK_VECTOR_LANES
    case KernelLevel::Avx512:
      RsiAvx512(b, o, n, count);
      break;
    case KernelLevel::Avx2:
      RsiAvx2(b, o, n, count);
      break;
#endif
    default:
      RsiPass<false>(b, o, n, count);
  }
  for (int i = 1; i <= n; ++i) o[i] = 50.0f;
  return Status::Ok();
}

Status CalcStochastic(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                      const IndicatorContext& ctx, int slowing) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (n < 1 || slowing < 1) return Status::Ok();
  if (count < n) return TooFewPrices(ctx, kWordStochastic);
  // Window extremes by block prefix and suffix extremes: with blocks of n bars starting
  // at bar 1, the window ending on bar j is the tail of one block (its suffix from
  // j - n + 1) and the head of the next (its prefix up to j). Exactly the extremes a scan
  // of each window finds, at three comparisons a bar whatever n. The lowest low starts
  // from the window itself, so prices of any size work; the highest high starts at 0
  // as it always did.
  const PriceBar* b = bars.data();
  std::vector<float> suffix_low(static_cast<std::size_t>(count) + 1), suffix_high(suffix_low.size());
  for (int start = 1; start <= count; start += n) {
    const int end = std::min(start + n - 1, count);
    float low = b[end].Low, high = b[end].High;
    for (int j = end; j >= start; --j) {
      low = std::min(low, b[j].Low);
      high = std::max(high, b[j].High);
      suffix_low[j] = low;
      suffix_high[j] = high;
    }
  }

  // Raw %K and its smoothing in one pass; the smoothing steps are EmaOfSeries's.
  const float k = EmaConstant(slowing);
  float* o = out.data();
  float raw = n > 1 ? 50.0f : 0.0f;  // raw(0) is 0: a flat first window with n = 1 repeats it
  float avg = 0.0f;
  float prefix_low = 0.0f, prefix_high = 0.0f;
  for (int j = 1, block_start = 1; j <= count; ++j) {
    if (j == block_start) {
      prefix_low = b[j].Low;
      prefix_high = b[j].High;
      block_start += n;
    } else {
      prefix_low = std::min(prefix_low, b[j].Low);
      prefix_high = std::max(prefix_high, b[j].High);
    }
    if (j >= n) {
      const double low = std::min(suffix_low[j - n + 1], prefix_low);
      const double high = std::max({0.0f, suffix_high[j - n + 1], prefix_high});
      const double range = high - low;
      if (range != 0.0) raw = static_cast<float>(100.0 * (b[j].Close - low) / range);
    }
    avg = j == 1 ? raw : steps::Ema(raw, avg, k);
    o[j] = avg;
  }
  return Status::Ok();
}

Status CalcDPO(const PriceSeries& bars, IndicatorSeries& out, int n, int count, const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (n < 1) return Status::Ok();
  if (count < n) return TooFewPrices(ctx, kWordDPO);
  IndicatorSeries avg;
  (void)SmaOfClose(bars, avg, n, count, InnerContext(ctx));  // count >= n: it cannot refuse
  const int k = n / 2 + 1;
  const PriceBar* b = bars.data();
  for (int i = k + 1; i <= count; ++i) out[i] = b[i].Close - avg[i - k];
  for (int i = 1; i <= k; ++i) out[i] = b[i].Close - avg[i];
  return Status::Ok();
}

Status CalcPriceROC(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                    const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (n < 1) return Status::Ok();
  if (n >= count) return TooFewPrices(ctx, kWordPriceROC);
  const PriceBar* b = bars.data();
  float* o = out.data();
  for (int i = 1; i <= n; ++i) o[i] = 100.0f;
  for (int i = n + 1; i <= count; ++i) {
    const float back = b[i - n].Close;
    o[i] =
        back != 0.0f ? static_cast<float>((static_cast<double>(b[i].Close) - back) / back * 100.0) : o[i - 1];
  }
  return Status::Ok();
}

Status CalcTRIX(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                const IndicatorContext& ctx) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  if (n < 1) return Status::Ok();
  if (n >= count) return TooFewPrices(ctx, kWordTRIX);
  if (count != BarCount(bars)) {
    count = BarCount(bars);
    SizeSeries(out, count);
  }
  // The three averages in one pass, step for step as the separate averages take them.
  const float k = EmaConstant(n);
  const PriceBar* b = bars.data();
  float* o = out.data();
  float e1 = b[1].Close, e2 = e1, e3 = e2;
  o[1] = 0.0f;
  for (int i = 2; i <= count; ++i) {
    e1 = steps::Ema(b[i].Close, e1, k);
    e2 = steps::Ema(e1, e2, k);
    const float prev = e3;
    e3 = steps::Ema(e2, e3, k);
    o[i] = prev != 0.0f ? static_cast<float>((static_cast<double>(e3) - prev) / prev * 100.0) : o[i - 1];
  }
  return Status::Ok();
}

void CalcTypicalPrice(const PriceSeries& bars, IndicatorSeries& out, int count) {
  count = UsableCount(bars, count);
  SizeSeries(out, count);
  const PriceBar* b = bars.data();
  for (int i = 1; i <= count; ++i) {
    out[i] = static_cast<float>((static_cast<double>(b[i].Low) + b[i].High + b[i].Close) / 3.0);
  }
}

}  // namespace pk
