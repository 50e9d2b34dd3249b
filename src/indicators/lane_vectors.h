// Vectors of W lanes of float, double and int32 (GCC vector extensions), for kernels written
// once for several instruction-set levels: the target of the function that uses them picks
// the instructions.
#pragma once
#include <cstdint>

namespace pk {

template <int W>
struct LaneVectors {
  typedef float Floats __attribute__((vector_size(W * sizeof(float))));
  typedef double Doubles __attribute__((vector_size(W * sizeof(double))));
  typedef std::int32_t Ints __attribute__((vector_size(W * sizeof(std::int32_t))));
};

}  // namespace pk
