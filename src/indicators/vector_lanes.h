// Lanes of doubles in AVX2 or AVX-512 registers behind one interface, so that a kernel is
// written once as a template over the lane type and compiled for each instruction set.
#pragma once

// GCC only: the kernels rely on GCC flattening the target-specific lane methods into a
// generic template inside each entry point; other compilers take the portable path.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define PK_VECTOR_LANES 1
#include <immintrin.h>
#else
#define PK_VECTOR_LANES 0
#endif

#if PK_VECTOR_LANES
// GCC 12's AVX-512 conversion intrinsics start from a deliberately undefined register and
// warn about it in every caller; the lane methods take and return vectors, which GCC flags
// as an ABI note for the (never emitted) out-of-line template bodies.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wpsabi"

// A kernel over lanes is an inline template without a target of its own; its entry point
// carries the target and flattens the template and the lane methods into itself.
#define PK_LANES_ENTRY(isa) [[gnu::target(isa), gnu::flatten]]

namespace pk::lanes {

// Every operation rounds each lane exactly as the scalar IEEE operation does.
struct Avx2 {
  static constexpr int kLanes = 4;
  static constexpr int kRegisters = 16;
  using D = __m256d;
#define PK_LANE [[gnu::target("avx2")]] static inline
  PK_LANE D Set(double x) { return _mm256_set1_pd(x); }
  PK_LANE D Load(const double* p) { return _mm256_loadu_pd(p); }
  PK_LANE D LoadFloats(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }
  PK_LANE void StoreFloats(float* p, D x) { _mm_storeu_ps(p, _mm256_cvtpd_ps(x)); }
  // Each lane rounded to the nearest float32, kept as a double.
  PK_LANE D RoundToFloat(D x) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(x)); }
  PK_LANE D Add(D a, D b) { return _mm256_add_pd(a, b); }
  PK_LANE D Sub(D a, D b) { return _mm256_sub_pd(a, b); }
  PK_LANE D Mul(D a, D b) { return _mm256_mul_pd(a, b); }
  PK_LANE D Div(D a, D b) { return _mm256_div_pd(a, b); }
  PK_LANE D Sqrt(D a) { return _mm256_sqrt_pd(a); }
  // Bit l set where lane l of a equals lane l of b.
  PK_LANE int EqualLanes(D a, D b) { return _mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_EQ_OQ)); }
#undef PK_LANE
};

struct Avx512 {
  static constexpr int kLanes = 8;
  static constexpr int kRegisters = 32;
  using D = __m512d;
#define PK_LANE [[gnu::target("avx512f")]] static inline
  PK_LANE D Set(double x) { return _mm512_set1_pd(x); }
  PK_LANE D Load(const double* p) { return _mm512_loadu_pd(p); }
  PK_LANE D LoadFloats(const float* p) { return _mm512_cvtps_pd(_mm256_loadu_ps(p)); }
  PK_LANE void StoreFloats(float* p, D x) { _mm256_storeu_ps(p, _mm512_cvtpd_ps(x)); }
  PK_LANE D RoundToFloat(D x) { return _mm512_cvtps_pd(_mm512_cvtpd_ps(x)); }
  PK_LANE D Add(D a, D b) { return _mm512_add_pd(a, b); }
  PK_LANE D Sub(D a, D b) { return _mm512_sub_pd(a, b); }
  PK_LANE D Mul(D a, D b) { return _mm512_mul_pd(a, b); }
  PK_LANE D Div(D a, D b) { return _mm512_div_pd(a, b); }
  PK_LANE D Sqrt(D a) { return _mm512_sqrt_pd(a); }
  PK_LANE int EqualLanes(D a, D b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
#undef PK_LANE
};

}  // namespace pk::lanes
#endif
