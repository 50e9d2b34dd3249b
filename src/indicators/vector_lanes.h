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
// carries the target and flattens the template and the lane methods into itself. GCC does
// not flatten at -O0, so whatever an entry calls that takes or returns a vector wider than
// 16 bytes is always_inline (lambdas too) or carries the target itself: otherwise the two
// sides of the call pass the vector in different places and the callee reads garbage.
#define PK_LANES_ENTRY(isa) [[gnu::target(isa), gnu::flatten]]

namespace pk::lanes {

// Every operation rounds each lane exactly as the scalar IEEE operation does.
struct Avx2 {
  static constexpr int kLanes = 4;
  static constexpr int kRegisters = 16;
  using D = __m256d;
#define PK_LANE [[gnu::target("avx2")]] static inline
  PK_LANE D Set(double x) {
    return _mm256_set1_pd(x);
  }
  PK_LANE D Load(const double* p) {
    return _mm256_loadu_pd(p);
  }
  PK_LANE D LoadFloats(const float* p) {
    return _mm256_cvtps_pd(_mm_loadu_ps(p));
  }
  PK_LANE void StoreFloats(float* p, D x) {
    _mm_storeu_ps(p, _mm256_cvtpd_ps(x));
  }
  // Each lane rounded to the nearest float32, kept as a double.
  PK_LANE D RoundToFloat(D x) {
    return _mm256_cvtps_pd(_mm256_cvtpd_ps(x));
  }
  PK_LANE D Add(D a, D b) {
    return _mm256_add_pd(a, b);
  }
  PK_LANE D Sub(D a, D b) {
    return _mm256_sub_pd(a, b);
  }
  PK_LANE D Mul(D a, D b) {
    return _mm256_mul_pd(a, b);
  }
  PK_LANE D Div(D a, D b) {
    return _mm256_div_pd(a, b);
  }
  PK_LANE D Sqrt(D a) {
    return _mm256_sqrt_pd(a);
  }
  // Bit l set where lane l of a equals lane l of b.
  PK_LANE int EqualLanes(D a, D b) {
    return _mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_EQ_OQ));
  }
#undef PK_LANE
};

struct Avx512 {
  static constexpr int kLanes = 8;
  static constexpr int kRegisters = 32;
  using D = __m512d;
#define PK_LANE [[gnu::target("avx512f")]] static inline
  PK_LANE D Set(double x) {
    return _mm512_set1_pd(x);
  }
  PK_LANE D Load(const double* p) {
    return _mm512_loadu_pd(p);
  }
  PK_LANE D LoadFloats(const float* p) {
    return _mm512_cvtps_pd(_mm256_loadu_ps(p));
  }
  PK_LANE void StoreFloats(float* p, D x) {
    _mm256_storeu_ps(p, _mm512_cvtpd_ps(x));
  }
  PK_LANE D RoundToFloat(D x) {
    return _mm512_cvtps_pd(_mm512_cvtpd_ps(x));
  }
  PK_LANE D Add(D a, D b) {
    return _mm512_add_pd(a, b);
  }
  PK_LANE D Sub(D a, D b) {
    return _mm512_sub_pd(a, b);
  }
  PK_LANE D Mul(D a, D b) {
    return _mm512_mul_pd(a, b);
  }
  PK_LANE D Div(D a, D b) {
    return _mm512_div_pd(a, b);
  }
  PK_LANE D Sqrt(D a) {
    return _mm512_sqrt_pd(a);
  }
  PK_LANE int EqualLanes(D a, D b) {
    return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ);
  }
#undef PK_LANE
};

}  // namespace pk::lanes
#endif

// Lanes of two doubles in the compiler's generic vectors: SSE2 registers on any x86-64,
// whatever the processor; the portable kernels use them. Each lane operation is the
// scalar IEEE operation.
#if defined(__GNUC__)
#define PK_GENERIC_LANES 1
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pk::lanes {

struct Generic {
  static constexpr int kLanes = 2;
  static constexpr int kRegisters = 16;
  typedef double D __attribute__((vector_size(2 * sizeof(double))));
  typedef float F __attribute__((vector_size(2 * sizeof(float))));
#define PK_LANE [[gnu::always_inline]] static inline
  PK_LANE D Set(double x) {
    return D{x, x};
  }
  PK_LANE D Load(const double* p) {
    D v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  PK_LANE D LoadFloats(const float* p) {
    F v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, D);
  }
  PK_LANE void StoreFloats(float* p, D x) {
    const F v = __builtin_convertvector(x, F);
    std::memcpy(p, &v, sizeof v);
  }
  PK_LANE D RoundToFloat(D x) {
#if defined(__SSE2__)
    return reinterpret_cast<D>(_mm_cvtps_pd(_mm_cvtpd_ps(reinterpret_cast<__m128d>(x))));
#else
    return __builtin_convertvector(__builtin_convertvector(x, F), D);
#endif
  }
  PK_LANE D Add(D a, D b) {
    return a + b;
  }
  PK_LANE D Sub(D a, D b) {
    return a - b;
  }
  PK_LANE D Mul(D a, D b) {
    return a * b;
  }
  PK_LANE D Div(D a, D b) {
    return a / b;
  }
  PK_LANE D Sqrt(D a) {
    return D{std::sqrt(a[0]), std::sqrt(a[1])};
  }
  PK_LANE int EqualLanes(D a, D b) {
    return (a[0] == b[0] ? 1 : 0) | (a[1] == b[1] ? 2 : 0);
  }
#undef PK_LANE
};

}  // namespace pk::lanes
#else
#define PK_GENERIC_LANES 0
#endif
