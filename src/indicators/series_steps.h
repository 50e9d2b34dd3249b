// Bar-to-bar steps of the averages, shared by the indicator families. Each step is
// defined as one formula worked at double precision and stored as float32. A float-only
// form of the same formula has a shorter dependency chain and nearly always rounds to
// the same float; it is checked against the definition on every bar and replaced by it
// when the two differ, so the stored floats are exactly the defined ones.
#pragma once
#include <bit>
#include <cstdint>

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

// Exponential average: (x - prev) * k + prev.
inline float Ema(float x, float prev, float k) {
  const float exact = static_cast<float>((static_cast<double>(x) - prev) * static_cast<double>(k) + prev);
  return Checked(prev + (x - prev) * k, exact);
}

// Carried window sum: sum + incoming - outgoing.
inline float WindowSum(float sum, float incoming, float outgoing) {
  const float exact = static_cast<float>(static_cast<double>(sum) + incoming - outgoing);
  return Checked(sum + (incoming - outgoing), exact);
}

// Wilder's smoothing: (avg * (n - 1) + move) / n; inv_n is 1 / n as float32.
inline float Smooth(float avg, double move, int n, float inv_n) {
  const float exact = static_cast<float>((static_cast<double>(avg) * (n - 1) + move) / n);
  return Checked(avg + (static_cast<float>(move) - avg) * inv_n, exact);
}

}  // namespace pk::steps
