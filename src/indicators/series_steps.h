// Bar-to-bar steps of the averages, shared by the indicator families. Each step is
// defined as one formula worked at double precision and stored as float32. A float-only
// form of the same formula has a shorter dependency chain and nearly always rounds to
// the same float; it is checked against the definition on every bar and replaced by it
// when the two differ, so the stored floats are exactly the defined ones.
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The fused forms run in functions compiled for FMA and chosen at run time (kernel_level.h).
#if defined(__GNUC__) && defined(__x86_64__)
#define PK_FUSED_STEPS 1
#define PK_TARGET_FMA [[gnu::target("fma")]]
#else
#define PK_FUSED_STEPS 0
#define PK_TARGET_FMA
#endif

namespace pk::steps {

inline bool SameFloat(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Takes `exact` when it differs from `fast`. Kept a branch on purpose: a select would
// put the slow definition back on the loop-carried chain.
inline float Checked(float fast, float exact) {
  if (!SameFloat(fast, exact)) [[unlikely]] {
    fast = exact;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm("" : "+x"(fast));
#endif
  }
  return fast;
}

// v > 0 ? v : 0 (so 0 for -0 and NaN) without a branch: the moves of a price series
// defeat a branch predictor, and the compiler keeps this form a branch. The maximum
// instruction returns its second operand unless the first is greater: the same double.
inline double PositivePart(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(v), _mm_setzero_pd()));
#else
  return v > 0.0 ? v : 0.0;
#endif
}

// Exponential average: (x - prev) * k + prev. The fused form (only inside a function
// compiled for FMA) is one step shorter: x - prev is exact for nearby values, and one
// rounding of the product plus prev then nearly always gives the definition's float.
template <bool Fused = false>
inline float Ema(float x, float prev, float k) {
  const float exact = static_cast<float>((static_cast<double>(x) - prev) * static_cast<double>(k) + prev);
  if constexpr (Fused) return Checked(std::fma(x - prev, k, prev), exact);
  return Checked(prev + (x - prev) * k, exact);
}

// Carried window sum: sum + incoming - outgoing.
inline float WindowSum(float sum, float incoming, float outgoing) {
  const float exact = static_cast<float>(static_cast<double>(sum) + incoming - outgoing);
  return Checked(sum + (incoming - outgoing), exact);
}

// Wilder's smoothing: (avg * (n - 1) + move) / n; inv_n is 1 / n as float32. The check
// divides: on fresh prices a division beside the chain costs less than proving a product
// by the reciprocal near enough, whose extra test and moves between register files
// measured slower on both processor kinds.
template <bool Fused = false>
inline float Smooth(float avg, double move, int n, float inv_n) {
  const float exact = static_cast<float>((static_cast<double>(avg) * (n - 1) + move) / n);
  if constexpr (Fused) return Checked(std::fma(static_cast<float>(move) - avg, inv_n, avg), exact);
  return Checked(avg + (static_cast<float>(move) - avg) * inv_n, exact);
}

}  // namespace pk::steps
