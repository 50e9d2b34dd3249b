// The exponential and simple moving averages that the indicators, the chart overlays and
// the FishNet are built on. Series are 1-based (see indicator_series.h); every stored
// element and carried sum is float32, each formula is worked at double precision.
#pragma once
#include <algorithm>
#include <string_view>

#include "core/price_bar.h"
#include "indicators/checked_blocks.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"
#include "indicators/kernel_level.h"
#include "indicators/series_steps.h"
#include "indicators/vector_lanes.h"

namespace pk {

inline constexpr std::string_view kWordAverage = "medelvärdet";

// Exponential average of in(1..count) into out: k = float32(2 / (n + 1)), out(1) = in(1),
// out(i) = (in(i) - out(i-1)) * k + out(i-1). No minimum test and no message; n = 1 copies
// the input and n > count is accepted. Writes into the caller's series (grown when short;
// `in` and `out` may be the same series). A length below 1 writes nothing.
void EmaOfSeries(const IndicatorSeries& in, IndicatorSeries& out, int n, int count);

// The same over the closes. A count that differs from the number of bars is set to that
// number and handed back; the average always runs over every bar.
void EmaOfClose(const PriceSeries& bars, IndicatorSeries& out, int n, int& count);

// Simple average over n bars into out, sized here to bars 1..count, all 0. Bars 1..n hold
// the mean of bars 1..i; after that the float32 window sum is carried (one addition and
// one subtraction a bar, never recomputed, so its drift is part of the result).
// count < n: the "medelvärdet" message and zeros. A length below 1: zeros, no message.
Status SmaOfClose(const PriceSeries& bars, IndicatorSeries& out, int n, int count,
                  const IndicatorContext& ctx);
Status SmaOfSeries(const IndicatorSeries& in, IndicatorSeries& out, int n, int count,
                   const IndicatorContext& ctx);

namespace detail {

// The smoothing constant of an n-bar exponential average, stored as float32.
inline float EmaConstant(int n) {
  return static_cast<float>(2.0 / (static_cast<double>(n) + 1.0));
}

// A count the routines can use: never beyond the bars, never negative.
inline int UsableCount(const PriceSeries& bars, int count) {
  return std::clamp(count, 0, BarCount(bars));
}

// The averages over any 1-based source (a callable giving float32 value i); the checks
// are the caller's. out points at element 0 of a series of count + 1 elements. Each
// kernel level runs the same steps (checked_blocks.h) with its own vector width.
#if PK_VECTOR_LANES
template <class Source>
PK_LANES_ENTRY("avx512f,fma")
void EmaKernelAvx512(const Source& in, float* out, float k, int count) {
  steps::EmaBlocks<true, 8>(in, out, k, count);
}
template <class Source>
PK_LANES_ENTRY("avx2,fma")
void EmaKernelAvx2(const Source& in, float* out, float k, int count) {
  steps::EmaBlocks<true, 4>(in, out, k, count);
}
#endif

template <class Source>
void EmaKernel(const Source& in, float* out, int n, int count) {
  const float k = EmaConstant(n);
  switch (ActiveKernelLevel()) {
#if PK_VECTOR_LANES
    case KernelLevel::Avx512:
      return EmaKernelAvx512(in, out, k, count);
    case KernelLevel::Avx2:
      return EmaKernelAvx2(in, out, k, count);
#endif
    default:
      steps::EmaBlocks<false, 4>(in, out, k, count);
  }
}

// The simple average's first n bars: out(i) = mean of in(1..i). Returns the window sum.
template <class Source>
[[gnu::always_inline]] inline float SmaStart(const Source& in, float* out, int n) {
  float sum = 0.0f;
  for (int i = 1; i <= n; ++i) {
    sum = static_cast<float>(static_cast<double>(sum) + in(i));
    out[i] = static_cast<float>(static_cast<double>(sum) / i);
  }
  return sum;
}

// The simple average's carried window sum from bar n + 1 on, one bar at a time, so that a
// caller may interleave other work with this latency-bound chain.
template <class Source>
class SmaCarry {
 public:
  SmaCarry(const Source& in, float* out, int n, float sum)
      : in_(in), out_(out), n_(n), nf_(static_cast<float>(n)), sum_(sum), next_(n + 1) {}

  // The bar the next step writes.
  int Next() const { return next_; }

  [[gnu::always_inline]] void Step() {
    sum_ = steps::WindowSum(sum_, in_(next_), in_(next_ - n_));
    // A single operation on two floats rounds the same in float32 as at double precision
    // followed by the store, so the division may run in float while n is a float.
    out_[next_] = n_ < (1 << 24) ? sum_ / nf_ : static_cast<float>(static_cast<double>(sum_) / n_);
    ++next_;
  }

  [[gnu::always_inline]] void RunTo(int last) {
    while (next_ <= last) Step();
  }

 private:
  const Source& in_;
  float* out_;
  int n_;
  float nf_;
  float sum_;
  int next_;
};

#if PK_VECTOR_LANES
template <class Source>
PK_LANES_ENTRY("avx512f")
void SmaSumsAvx512(const Source& in, float* out, int n, float sum, int count) {
  steps::SumBlocks<8, 8>(in, out, n, sum, count);
}
template <class Source>
PK_LANES_ENTRY("avx2")
void SmaSumsAvx2(const Source& in, float* out, int n, float sum, int count) {
  steps::SumBlocks<4, 8>(in, out, n, sum, count);
}
#endif

// The floats of SmaStart followed by SmaCarry's steps.
template <class Source>
void SmaKernel(const Source& in, float* out, int n, int count) {
  const float sum = SmaStart(in, out, n);
  switch (ActiveKernelLevel()) {
#if PK_VECTOR_LANES
    case KernelLevel::Avx512:
      return SmaSumsAvx512(in, out, n, sum, count);
    case KernelLevel::Avx2:
      return SmaSumsAvx2(in, out, n, sum, count);
#endif
    default:
      steps::SumBlocks<4, 0>(in, out, n, sum, count);
  }
}

}  // namespace detail
}  // namespace pk
