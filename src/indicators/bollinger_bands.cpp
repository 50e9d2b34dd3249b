// Vector forms of the Bollinger deviation windows. Every lane does exactly the scalar
// definition's operations in the same order (IEEE double and float32 arithmetic), so the
// bands are the same floats whatever the level.
#include "indicators/bollinger_bands.h"

#include "indicators/kernel_level.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define PK_VECTOR_BANDS 1
// GCC 12's AVX-512 conversion intrinsics start from a deliberately undefined register and
// warn about it in every caller.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#else
#define PK_VECTOR_BANDS 0
#endif

namespace pk::detail {

#if PK_VECTOR_BANDS
namespace {

// Several vectors side by side, so that each window's chain of additions (convert, add,
// round to float32) overlaps with the others': as many as the registers hold.

template <int kVectors>
[[gnu::target("avx512f")]] int Avx512Blocks(const double* close, const float* middle, int len, double width,
                                             int first, int last, float* upper, float* lower) {
  constexpr int kLanes = 8;
  constexpr int kBlock = kLanes * kVectors;
  const __m512d len_d = _mm512_set1_pd(static_cast<double>(len));
  const __m512d width_d = _mm512_set1_pd(width);
  int i = first;
  for (; i + kBlock - 1 <= last; i += kBlock) {
    __m512d mid[kVectors];
    __m256 sum[kVectors];
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v) {
      mid[v] = _mm512_cvtps_pd(_mm256_loadu_ps(middle + i + kLanes * v));
      sum[v] = _mm256_setzero_ps();
    }
    for (int t = 0; t < len; ++t) {
      const double* window = close + (i - len + 1 + t);
  #pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v) {
        const __m512d d = _mm512_sub_pd(_mm512_loadu_pd(window + kLanes * v), mid[v]);
        sum[v] = _mm512_cvtpd_ps(_mm512_add_pd(_mm512_cvtps_pd(sum[v]), _mm512_mul_pd(d, d)));
      }
    }
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v) {
      const __m256 dev = _mm512_cvtpd_ps(_mm512_sqrt_pd(_mm512_div_pd(_mm512_cvtps_pd(sum[v]), len_d)));
      const __m512d band = _mm512_mul_pd(width_d, _mm512_cvtps_pd(dev));
      _mm256_storeu_ps(upper + i + kLanes * v, _mm512_cvtpd_ps(_mm512_add_pd(band, mid[v])));
      _mm256_storeu_ps(lower + i + kLanes * v, _mm512_cvtpd_ps(_mm512_sub_pd(mid[v], band)));
    }
  }
  return i;
}

template <int kVectors>
[[gnu::target("avx2")]] int Avx2Blocks(const double* close, const float* middle, int len, double width,
                                        int first, int last, float* upper, float* lower) {
  constexpr int kLanes = 4;
  constexpr int kBlock = kLanes * kVectors;
  const __m256d len_d = _mm256_set1_pd(static_cast<double>(len));
  const __m256d width_d = _mm256_set1_pd(width);
  int i = first;
  for (; i + kBlock - 1 <= last; i += kBlock) {
    __m256d mid[kVectors];
    __m128 sum[kVectors];
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v) {
      mid[v] = _mm256_cvtps_pd(_mm_loadu_ps(middle + i + kLanes * v));
      sum[v] = _mm_setzero_ps();
    }
    for (int t = 0; t < len; ++t) {
      const double* window = close + (i - len + 1 + t);
  #pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v) {
        const __m256d d = _mm256_sub_pd(_mm256_loadu_pd(window + kLanes * v), mid[v]);
        sum[v] = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(sum[v]), _mm256_mul_pd(d, d)));
      }
    }
#pragma GCC unroll 8
    for (int v = 0; v < kVectors; ++v) {
      const __m128 dev = _mm256_cvtpd_ps(_mm256_sqrt_pd(_mm256_div_pd(_mm256_cvtps_pd(sum[v]), len_d)));
      const __m256d band = _mm256_mul_pd(width_d, _mm256_cvtps_pd(dev));
      _mm_storeu_ps(upper + i + kLanes * v, _mm256_cvtpd_ps(_mm256_add_pd(band, mid[v])));
      _mm_storeu_ps(lower + i + kLanes * v, _mm256_cvtpd_ps(_mm256_sub_pd(mid[v], band)));
    }
  }
  return i;
}

}  // namespace
#endif

int BollingerBandBlocks(const double* close, const float* middle, int len, double width, int first, int last,
                        float* upper, float* lower) {
#if PK_VECTOR_BANDS
  switch (ActiveKernelLevel()) {
    case KernelLevel::Avx512:
      first = Avx512Blocks<8>(close, middle, len, width, first, last, upper, lower);
      return Avx512Blocks<1>(close, middle, len, width, first, last, upper, lower);
    case KernelLevel::Avx2:
      first = Avx2Blocks<4>(close, middle, len, width, first, last, upper, lower);
      return Avx2Blocks<1>(close, middle, len, width, first, last, upper, lower);
    case KernelLevel::Portable:
      break;
  }
#else
  (void)close, (void)middle, (void)len, (void)width, (void)last, (void)upper, (void)lower;
#endif
  return first;
}

}  // namespace pk::detail
