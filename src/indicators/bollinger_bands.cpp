// Vector form of the Bollinger bands. Every lane does exactly the scalar definition's
// operations in the same order (IEEE double and float32 arithmetic), so the bands are the
// same floats whatever the level.
#include "indicators/bollinger_bands.h"

#include <algorithm>
#include <memory>

#include "indicators/kernel_level.h"
#include "indicators/moving_averages.h"
#include "indicators/vector_lanes.h"

namespace pk::detail {

#if PK_VECTOR_LANES
namespace {

struct CloseOf {
  const PriceBar* bars;
  float operator()(int i) const { return bars[i].Close; }
};

// The middle average and the closes as doubles, worked ahead of the deviation windows
// that read them. Its carried sum is a chain of dependent additions: run a few steps of
// it between the windows' independent ones and the two overlap.
class MiddleAhead {
 public:
  MiddleAhead(const PriceBar* bars, int len, float* middle, double* closes)
      : close_{bars}, closes_(closes), carry_(close_, middle, len, SmaStart(close_, middle, len)) {
    for (int i = 1; i <= len; ++i) closes_[i] = close_(i);
  }
  int Next() const { return carry_.Next(); }
  [[gnu::always_inline]] void Step() {
    closes_[carry_.Next()] = close_(carry_.Next());
    carry_.Step();
  }
  [[gnu::always_inline]] void StepTo(int last) {
    while (carry_.Next() <= last) Step();
  }

 private:
  CloseOf close_;
  double* closes_;
  SmaCarry<CloseOf> carry_;
};

// Bars first.. in blocks of kVectors x kLanes, up to `last`; the middle runs one block
// ahead. Several vectors side by side, so that each window's chain of additions (add,
// round to float32) overlaps with the others'.
template <class L, int kVectors>
[[gnu::always_inline]] inline int BandBlocks(MiddleAhead& ahead, const double* close, const float* middle,
                                             int len, double width, int first, int last, float* upper,
                                             float* lower) {
  using D = typename L::D;
  constexpr int kBlock = L::kLanes * kVectors;
  const D len_d = L::Set(static_cast<double>(len));
  const D width_d = L::Set(width);
  const int steps_per_term = (kBlock + len - 1) / len;
  ahead.StepTo(std::min(first + kBlock - 1, last));
  int i = first;
  for (; i + kBlock - 1 <= last; i += kBlock) {
    const int ahead_to = std::min(i + 2 * kBlock - 1, last);
    D mid[kVectors], sum[kVectors];
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v) {
      mid[v] = L::LoadFloats(middle + i + L::kLanes * v);
      sum[v] = L::Set(0.0);
    }
    for (int t = 0; t < len; ++t) {
      for (int s = 0; s < steps_per_term && ahead.Next() <= ahead_to; ++s) ahead.Step();
      const double* window = close + (i - len + 1 + t);
#pragma GCC unroll 8
      for (int v = 0; v < kVectors; ++v) {
        const D d = L::Sub(L::Load(window + L::kLanes * v), mid[v]);
        sum[v] = L::RoundToFloat(L::Add(sum[v], L::Mul(d, d)));
      }
    }
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v) {
      const D dev = L::RoundToFloat(L::Sqrt(L::Div(sum[v], len_d)));
      const D band = L::Mul(width_d, dev);
      L::StoreFloats(upper + i + L::kLanes * v, L::Add(band, mid[v]));
      L::StoreFloats(lower + i + L::kLanes * v, L::Sub(mid[v], band));
    }
  }
  return i;
}

template <class L>
[[gnu::always_inline]] inline int Bands(const PriceBar* bars, int len, double width, int count, float* middle,
                                        float* upper, float* lower) {
  // Every element the windows read is written first (by the middle), so no zeroing.
  const std::unique_ptr<double[]> closes(new double[static_cast<std::size_t>(count) + 1]);
  MiddleAhead ahead(bars, len, middle, closes.get());
  for (int i = 1; i < len; ++i) upper[i] = lower[i] = middle[i];
  // As many vectors as the registers hold, then single vectors for the rest.
  int first = BandBlocks<L, L::kRegisters / 4>(ahead, closes.get(), middle, len, width, len, count, upper, lower);
  first = BandBlocks<L, 1>(ahead, closes.get(), middle, len, width, first, count, upper, lower);
  ahead.StepTo(count);
  return first;
}

PK_LANES_ENTRY("avx512f")
int Avx512Bands(const PriceBar* bars, int len, double width, int count, float* middle, float* upper,
                float* lower) {
  return Bands<lanes::Avx512>(bars, len, width, count, middle, upper, lower);
}

PK_LANES_ENTRY("avx2")
int Avx2Bands(const PriceBar* bars, int len, double width, int count, float* middle, float* upper, float* lower) {
  return Bands<lanes::Avx2>(bars, len, width, count, middle, upper, lower);
}

}  // namespace
#endif

int BollingerBandBlocks(const PriceBar* bars, int len, double width, int count, float* middle, float* upper,
                        float* lower) {
#if PK_VECTOR_LANES
  switch (ActiveKernelLevel()) {
    case KernelLevel::Avx512:
      return Avx512Bands(bars, len, width, count, middle, upper, lower);
    case KernelLevel::Avx2:
      return Avx2Bands(bars, len, width, count, middle, upper, lower);
    case KernelLevel::Portable:
      break;
  }
#else
  (void)bars, (void)len, (void)width, (void)count, (void)middle, (void)upper, (void)lower;
#endif
  return 0;
}

}  // namespace pk::detail
