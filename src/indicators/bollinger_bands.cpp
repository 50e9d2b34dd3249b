// Vector form of the Bollinger bands. Every lane does exactly the scalar definition's
// operations in the same order (IEEE double and float32 arithmetic), so the bands are the
// same floats whatever the level.
#include "indicators/bollinger_bands.h"

#include <cstddef>
#include <memory>

#include "indicators/kernel_level.h"
#include "indicators/vector_lanes.h"

namespace pk::detail {

#if PK_VECTOR_LANES || PK_GENERIC_LANES
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"  // the lane helpers are always inlined
#endif
namespace {

// Bars first.. in blocks of kVectors x kLanes, up to `last`. Several vectors side by side,
// so that each window's chain of additions (add, round to float32) overlaps with the
// others'.
template <class L, int kVectors>
[[gnu::always_inline]] inline int BandBlocks(const double* close, const float* middle, int len, double width,
                                             int first, int last, float* upper, float* lower) {
  using D = typename L::D;
  constexpr int kBlock = L::kLanes * kVectors;
  const D len_d = L::Set(static_cast<double>(len));
  const D width_d = L::Set(width);
  int i = first;
  for (; i + kBlock - 1 <= last; i += kBlock) {
    D mid[kVectors], sum[kVectors];
#pragma GCC unroll 16
    for (int v = 0; v < kVectors; ++v) {
      mid[v] = L::LoadFloats(middle + i + L::kLanes * v);
      sum[v] = L::Set(0.0);
    }
    for (int t = 0; t < len; ++t) {
      const double* window = close + (i - len + 1 + t);
#pragma GCC unroll 16
      for (int v = 0; v < kVectors; ++v) {
        const D d = L::Sub(L::Load(window + L::kLanes * v), mid[v]);
        sum[v] = L::RoundToFloat(L::Add(sum[v], L::Mul(d, d)));
      }
    }
#pragma GCC unroll 16
    for (int v = 0; v < kVectors; ++v) {
      const D dev = L::RoundToFloat(L::Sqrt(L::Div(sum[v], len_d)));
      const D band = L::Mul(width_d, dev);
      L::StoreFloats(upper + i + L::kLanes * v, L::Add(band, mid[v]));
      L::StoreFloats(lower + i + L::kLanes * v, L::Sub(mid[v], band));
    }
  }
  return i;
}

// Each window's sum is a chain of additions and roundings whose latency only other windows
// hide: as many vectors side by side as the registers hold (a sum and a middle each).
template <class L>
inline constexpr int kBandVectors = L::kRegisters == 32 ? 12
                                    : L::kLanes == 4    ? 8
                                                        : 6;

template <class L>
[[gnu::always_inline]] inline int Bands(const PriceBar* bars, int len, double width, int count,
                                        const float* middle, float* upper, float* lower) {
  const std::unique_ptr<double[]> closes(new double[static_cast<std::size_t>(count) + 1]);
  double* close = closes.get();
  close[0] = 0.0;
  for (int i = 1; i <= count; ++i) close[i] = bars[i].Close;
  const int first = BandBlocks<L, kBandVectors<L>>(close, middle, len, width, len, count, upper, lower);
  return BandBlocks<L, 1>(close, middle, len, width, first, count, upper, lower);
}

#if PK_GENERIC_LANES
int GenericBands(const PriceBar* bars, int len, double width, int count, const float* middle, float* upper,
                 float* lower) {
  return Bands<lanes::Generic>(bars, len, width, count, middle, upper, lower);
}
#endif

#if PK_VECTOR_LANES
PK_LANES_ENTRY("avx512f")
int Avx512Bands(const PriceBar* bars, int len, double width, int count, const float* middle, float* upper,
                float* lower) {
  return Bands<lanes::Avx512>(bars, len, width, count, middle, upper, lower);
}

PK_LANES_ENTRY("avx2")
int Avx2Bands(const PriceBar* bars, int len, double width, int count, const float* middle, float* upper,
              float* lower) {
  return Bands<lanes::Avx2>(bars, len, width, count, middle, upper, lower);
}
#endif

}  // namespace
#endif

int BollingerBandBlocks(const PriceBar* bars, int len, double width, int count, const float* middle,
                        float* upper, float* lower) {
#if PK_VECTOR_LANES
  switch (ActiveKernelLevel()) {
    case KernelLevel::Avx512:
      return Avx512Bands(bars, len, width, count, middle, upper, lower);
    case KernelLevel::Avx2:
      return Avx2Bands(bars, len, width, count, middle, upper, lower);
    case KernelLevel::Portable:
      break;
  }
#endif
#if PK_GENERIC_LANES
  return GenericBands(bars, len, width, count, middle, upper, lower);
#else
  (void)bars, (void)len, (void)width, (void)count, (void)middle, (void)upper, (void)lower;
  return 0;
#endif
}

}  // namespace pk::detail
