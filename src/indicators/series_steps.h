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

// float32(t / d) for a whole d; inv_d is 1 / d at double precision. The product t * inv_d
// lies within a few units in the last place of t / d, so it rounds to the same float
// unless it lies near the midpoint between two floats or outside the normal float range:
// only then is the division worked.
inline float DivideToFloat(double t, double d, double inv_d) {
  const double q = t * inv_d;
  const auto bits = std::bit_cast<std::uint64_t>(q);
  const std::uint64_t exponent = (bits >> 52) & 0x7ff;
  const std::uint64_t below_float = bits & ((std::uint64_t{1} << 29) - 1);  // the bits float32 drops
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 28;
  if (exponent - 897 <= 253 && below_float - (kHalf - 8) > 16) [[likely]]  // 2^-126 <= |q| < 2^128
    return static_cast<float>(q);
  return static_cast<float>(t / d);
}

// Wilder's smoothing: (avg * (n - 1) + move) / n; inv_n is 1 / n as float32, inv_nd at
// double precision.
template <bool Fused = false>
inline float Smooth(float avg, double move, int n, float inv_n, double inv_nd) {
  const float exact = DivideToFloat(static_cast<double>(avg) * (n - 1) + move, n, inv_nd);
  if constexpr (Fused) return Checked(std::fma(static_cast<float>(move) - avg, inv_n, avg), exact);
  return Checked(avg + (static_cast<float>(move) - avg) * inv_n, exact);
}

}  // namespace pk::steps
