// Carried averages checked a block at a time. The fast float form of a carried step nearly
// always rounds to the float its definition gives (series_steps.h); checking every step as
// it goes puts the definition's double work beside each step. Here a block of bars runs in
// the fast form alone, then every bar of the block is checked against the definition
// worked from its stored predecessor, all at once and in vectors, since those checks do
// not depend on each other. At the first bar that differs the defined float is taken and
// the run goes on from there, so the stored floats are exactly those of a check on every
// bar. Where a few float comparisons prove every step of a block exact (the fused average
// step, the carried window sum), the block needs no check at all.
#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "indicators/lane_vectors.h"
#include "indicators/series_steps.h"

// The vector helpers are always inlined, so GCC's -Wpsabi warnings about vectors crossing a
// call between instruction-set targets do not apply. Its note on vector parameters comes as
// the code is generated, after this pragma has ended, so no helper takes a vector by value.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace pk::steps {

// Bars per block: long enough that the checks vectorise, short enough that a rare
// difference costs little work again.
inline constexpr int kCheckBlock = 64;

// Every helper here and every lambda they are handed is always inlined. The vector entries
// (moving_averages.h) carry an instruction-set target and rely on `flatten` to pull these
// in, but GCC does not flatten at -O0: a lambda left out of line keeps the default target,
// and a vector wider than 16 bytes then crosses a call between code that passes it in
// different places (a ymm or zmm register against memory through a hidden pointer), so
// the callee reads its closure from the wrong register. always_inline holds at every
// optimisation level, so each lambda runs inside the entry, with its target.
#define PK_CHECK_INLINE [[gnu::always_inline]] inline
#define PK_CHECK_LAMBDA __attribute__((always_inline))

template <int W>
PK_CHECK_INLINE typename LaneVectors<W>::Floats LoadLanes(const float* p) {
  typename LaneVectors<W>::Floats v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The exponential step as defined: (x - prev) * k + prev at double precision, as float32.
inline float EmaDefinition(float x, float prev, float k) {
  return static_cast<float>((static_cast<double>(x) - prev) * static_cast<double>(k) + prev);
}

// The carried window sum as defined: sum + incoming - outgoing at double precision.
inline float WindowSumDefinition(float sum, float incoming, float outgoing) {
  return static_cast<float>(static_cast<double>(sum) + incoming - outgoing);
}

// Nonzero lanes where got[t] is not EmaDefinition(x[t], prev[t], k), for W steps.
template <int W>
PK_CHECK_INLINE typename LaneVectors<W>::Ints EmaDiffers(const float* x, const float* prev, const float* got,
                                                         double k) {
  using L = LaneVectors<W>;
  const typename L::Doubles p = __builtin_convertvector(LoadLanes<W>(prev), typename L::Doubles);
  const typename L::Doubles e = (__builtin_convertvector(LoadLanes<W>(x), typename L::Doubles) - p) * k + p;
  return reinterpret_cast<typename L::Ints>(__builtin_convertvector(e, typename L::Floats)) ^
         reinterpret_cast<typename L::Ints>(LoadLanes<W>(got));
}

// Nonzero lanes where got[t] is not WindowSumDefinition(prev[t], in[t], out[t]).
template <int W>
PK_CHECK_INLINE typename LaneVectors<W>::Ints SumDiffers(const float* incoming, const float* outgoing,
                                                         const float* prev, const float* got) {
  using L = LaneVectors<W>;
  const typename L::Doubles e = __builtin_convertvector(LoadLanes<W>(prev), typename L::Doubles) +
                                __builtin_convertvector(LoadLanes<W>(incoming), typename L::Doubles) -
                                __builtin_convertvector(LoadLanes<W>(outgoing), typename L::Doubles);
  return reinterpret_cast<typename L::Ints>(__builtin_convertvector(e, typename L::Floats)) ^
         reinterpret_cast<typename L::Ints>(LoadLanes<W>(got));
}

// The fused step fma(x - prev, k, prev) is the definition's float whenever x - prev is
// exact in float and 1/32 <= k <= 1. Then x, prev and the step's value lie within a
// factor of 2 of one another, (x - prev) * k has at most 48 significant bits and
// prev + (x - prev) * k at most 53, so the definition's double arithmetic is exact and
// both forms round the same real number once. x - prev is exact when
// |x - prev| <= min(|x|, |prev|) (Sterbenz); a float difference strictly below that bound
// proves it (rounding is monotonic and the bound is a float). NaN and infinity fail the
// comparison, so those steps go to the full check.
// The proof runs on 8 floats a vector: GCC 12 splits wider float comparisons into lanes
// under AVX-512F alone.
inline constexpr int kProofLanes = 8;

inline bool FusedEmaProvable(float k) {
  return k >= 0x1p-5f && k <= 1.0f;
}

inline bool ExactDifference(float x, float prev) {
  const float d = std::fabs(x - prev);
  return d < std::fabs(x) && d < std::fabs(prev);
}

// Nonzero lanes where ExactDifference(x[t], prev[t]) does not hold, for W steps.
template <int W>
PK_CHECK_INLINE typename LaneVectors<W>::Ints NotExactDifference(const float* x, const float* prev) {
  using L = LaneVectors<W>;
  constexpr std::int32_t kMagnitude = 0x7fffffff;
  const typename L::Floats a = LoadLanes<W>(x), b = LoadLanes<W>(prev);
  const auto magnitude = [](const typename L::Floats& v) PK_CHECK_LAMBDA {
    return reinterpret_cast<typename L::Floats>(reinterpret_cast<typename L::Ints>(v) & kMagnitude);
  };
  const typename L::Floats d = magnitude(a - b);
  return ~((d < magnitude(a)) & (d < magnitude(b)));
}

// The carried sum's float step s + (in - out) is the definition's float whenever in - out
// is exact in float (ExactDifference) and the exponents of s and in lie within 26 of each
// other: then s + in and (s + in) - out need at most 53 bits, the definition's double
// arithmetic is exact, and both round s + in - out once. The exponent fields are compared
// as integers (no overflow); a sum that is not finite fails.
inline bool ExactSumStep(float incoming, float outgoing, float prev) {
  const int gap = static_cast<int>((std::bit_cast<std::uint32_t>(prev) >> 23) & 0xff) -
                  static_cast<int>((std::bit_cast<std::uint32_t>(incoming) >> 23) & 0xff);
  return ExactDifference(incoming, outgoing) && gap <= 26 && gap >= -26 && std::isfinite(prev);
}

// Nonzero lanes where ExactSumStep(incoming[t], outgoing[t], prev[t]) does not hold.
template <int W>
PK_CHECK_INLINE typename LaneVectors<W>::Ints NotExactSumStep(const float* incoming, const float* outgoing,
                                                              const float* prev) {
  using L = LaneVectors<W>;
  const auto exponent = [](const float* p) PK_CHECK_LAMBDA {
    return (reinterpret_cast<typename L::Ints>(LoadLanes<W>(p)) >> 23) & 0xff;
  };
  const typename L::Ints ep = exponent(prev);
  const typename L::Ints gap = ep - exponent(incoming);
  return NotExactDifference<W>(incoming, outgoing) | (gap > 26) | (gap < -26) | (ep == 0xff);
}

template <int W>
PK_CHECK_INLINE bool AnyLane(const typename LaneVectors<W>::Ints& v) {
  std::int32_t any = 0;
  for (int l = 0; l < W; ++l) any |= v[l];
  return any != 0;
}

// True when some step t < m of `step_differs(t)` (a vector check of W steps from t) or of
// `one_differs(t)` (one step) finds a difference.
template <int W, class Vector, class One>
PK_CHECK_INLINE bool AnyDiffers(int m, const Vector& step_differs, const One& one_differs) {
  typename LaneVectors<W>::Ints acc = {};
  int t = 0;
  for (; t + W <= m; t += W) acc |= step_differs(t);
  bool any = AnyLane<W>(acc);
  for (; t < m; ++t) any |= one_differs(t);
  return any;
}

// ---- exponential average ----

// The fast form of Ema (series_steps.h) without its check.
template <bool Fused>
PK_CHECK_INLINE float FastEma(float x, float prev, float k) {
  if constexpr (Fused) return std::fma(x - prev, k, prev);
  return prev + (x - prev) * k;
}

// out(1) = in(1), then the exponential steps with constant k up to `count`; the floats of
// Ema<Fused> step by step.
template <bool Fused, int W, class Source>
PK_CHECK_INLINE void EmaBlocks(const Source& in, float* out, float k, int count) {
  out[1] = in(1);
  float x[kCheckBlock];
  const bool provable = Fused && FusedEmaProvable(k);
  int i = 2;
  while (i <= count) {
    const int m = std::min(kCheckBlock, count - i + 1);
    float prev = out[i - 1];
    for (int t = 0; t < m; ++t) {
      x[t] = in(i + t);
      prev = FastEma<Fused>(x[t], prev, k);
      out[i + t] = prev;
    }
    const float* before = out + i - 1;  // before[t] precedes bar i + t
    const auto one = [&](int t) PK_CHECK_LAMBDA {
      return !SameFloat(before[t + 1], EmaDefinition(x[t], before[t], k));
    };
    // Proved steps need no check; a block with an unproved step is checked in full.
    const bool proved =
        provable &&
        !AnyDiffers<kProofLanes>(
            m, [&](int t) PK_CHECK_LAMBDA { return NotExactDifference<kProofLanes>(x + t, before + t); },
            [&](int t) PK_CHECK_LAMBDA { return !ExactDifference(x[t], before[t]); });
    if (proved ||
        !AnyDiffers<W>(
            m, [&](int t) PK_CHECK_LAMBDA { return EmaDiffers<W>(x + t, before + t, before + t + 1, k); },
            one)) {
      i += m;
      continue;
    }
    int t = 0;
    while (t < m && !one(t)) ++t;
    if (t < m) out[i + t] = EmaDefinition(x[t], before[t], k);
    i += std::min(t + 1, m);
  }
}

// ---- MACD: the 12- and 26-bar averages of the close, their difference, its 9-bar average ----

// The two averages of the close run in blocks. The signal line's fast form differs from its
// definition on a few bars in a hundred (the line crosses zero, so line - signal is seldom
// exact), too often for blocks: it is checked step by step, from the block's lines.
template <bool Fused, int W, class Source>
PK_CHECK_INLINE void MacdBlocks(const Source& close, float* macd, float* signal, float k12, float k26,
                                float k9, int count) {
  float short_avg = close(1), long_avg = short_avg;
  macd[1] = short_avg - long_avg;
  signal[1] = macd[1];
  float x[kCheckBlock], s[kCheckBlock + 1], l[kCheckBlock + 1];
  const bool provable = Fused && FusedEmaProvable(k12) && FusedEmaProvable(k26);
  int i = 2;
  while (i <= count) {
    const int m = std::min(kCheckBlock, count - i + 1);
    s[0] = short_avg;
    l[0] = long_avg;
    float sig = signal[i - 1];
    for (int t = 0; t < m; ++t) {
      x[t] = close(i + t);
      s[t + 1] = FastEma<Fused>(x[t], s[t], k12);
      l[t + 1] = FastEma<Fused>(x[t], l[t], k26);
      const float line = s[t + 1] - l[t + 1];
      macd[i + t] = line;
      sig = Ema<Fused>(line, sig, k9);
      signal[i + t] = sig;
    }
    const auto one = [&](int t) PK_CHECK_LAMBDA {
      return !SameFloat(s[t + 1], EmaDefinition(x[t], s[t], k12)) ||
             !SameFloat(l[t + 1], EmaDefinition(x[t], l[t], k26));
    };
    const auto vector = [&](int t) PK_CHECK_LAMBDA {
      return EmaDiffers<W>(x + t, s + t, s + t + 1, k12) | EmaDiffers<W>(x + t, l + t, l + t + 1, k26);
    };
    const bool proved = provable && !AnyDiffers<kProofLanes>(
                                        m,
                                        [&](int t) PK_CHECK_LAMBDA {
                                          return NotExactDifference<kProofLanes>(x + t, s + t) |
                                                 NotExactDifference<kProofLanes>(x + t, l + t);
                                        },
                                        [&](int t) PK_CHECK_LAMBDA {
                                          return !ExactDifference(x[t], s[t]) || !ExactDifference(x[t], l[t]);
                                        });
    int t = m;
    if (!proved && AnyDiffers<W>(m, vector, one)) {
      t = 0;
      while (t < m && !one(t)) ++t;
    }
    if (t == m) {
      short_avg = s[m];
      long_avg = l[m];
      i += m;
      continue;
    }
    // The first bar that differs, worked with every step checked; the block goes on after it.
    short_avg = Ema<Fused>(x[t], s[t], k12);
    long_avg = Ema<Fused>(x[t], l[t], k26);
    macd[i + t] = short_avg - long_avg;
    signal[i + t] = Ema<Fused>(macd[i + t], signal[i + t - 1], k9);
    i += t + 1;
  }
}

// ---- simple average: the carried window sum from bar n + 1 on ----

// out(j) = sum(j) / n for j = n + 1..count, sum(n) = `sum`; the floats of WindowSum step
// by step, and of SmaCarry's division. W lanes of doubles for the checks, P of floats for
// the proof; P = 0 checks every block in full (in SSE2 registers the proof costs more
// than the check it spares).
template <int W, int P, class Source>
PK_CHECK_INLINE void SumBlocks(const Source& in, float* out, int n, float sum, int count) {
  const float nf = static_cast<float>(n);
  const bool float_division = n < (1 << 24);
  float inc[kCheckBlock], outg[kCheckBlock], s[kCheckBlock + 1];
  int i = n + 1;
  while (i <= count) {
    const int m = std::min(kCheckBlock, count - i + 1);
    s[0] = sum;
    for (int t = 0; t < m; ++t) {
      inc[t] = in(i + t);
      outg[t] = in(i + t - n);
      s[t + 1] = s[t] + (inc[t] - outg[t]);
    }
    const auto one = [&](int t) PK_CHECK_LAMBDA {
      return !SameFloat(s[t + 1], WindowSumDefinition(s[t], inc[t], outg[t]));
    };
    int good = m;  // steps of the fast form that stand
    // Proved steps need no check; a block with an unproved step is checked in full.
    bool proved = false;
    if constexpr (P > 0)
      proved = !AnyDiffers<P>(
          m, [&](int t) PK_CHECK_LAMBDA { return NotExactSumStep<P>(inc + t, outg + t, s + t); },
          [&](int t) PK_CHECK_LAMBDA { return !ExactSumStep(inc[t], outg[t], s[t]); });
    if (!proved &&
        AnyDiffers<W>(
            m, [&](int t) PK_CHECK_LAMBDA { return SumDiffers<W>(inc + t, outg + t, s + t, s + t + 1); },
            one)) {
      good = 0;
      while (good < m && !one(good)) ++good;
      if (good < m) {
        s[good + 1] = WindowSumDefinition(s[good], inc[good], outg[good]);
        ++good;
      }
    }
    // A single operation on two floats rounds the same in float32 as at double precision
    // followed by the store, so the division may run in float while n is a float.
    int t = 0;
    if (float_division) {
      for (; t + W <= good; t += W) {
        const typename LaneVectors<W>::Floats q = LoadLanes<W>(s + t + 1) / nf;
        std::memcpy(out + i + t, &q, sizeof q);
      }
      for (; t < good; ++t) out[i + t] = s[t + 1] / nf;
    }
    for (; t < good; ++t) out[i + t] = static_cast<float>(static_cast<double>(s[t + 1]) / n);
    sum = s[good];
    i += good;
  }
}

#undef PK_CHECK_INLINE
#undef PK_CHECK_LAMBDA

}  // namespace pk::steps

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
