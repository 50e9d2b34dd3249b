// Which instruction set the hot indicator kernels use: chosen once from the processor at
// run time, every level giving the same floats bit for bit.
#pragma once

namespace pk {

enum class KernelLevel {
  Portable,  // plain C++: any processor
  Avx2,      // AVX2 with fused multiply-add
  Avx512,    // AVX-512F with fused multiply-add
};

// The best level this processor runs.
KernelLevel SupportedKernelLevel();

// The level the kernels use now: the supported one unless lowered by SetKernelLevel.
KernelLevel ActiveKernelLevel();

// Lowers (or restores) the level, never above the supported one; tests and benchmarks use it
// to run every path on one machine.
void SetKernelLevel(KernelLevel level);

namespace detail {
// True when the FMA forms of the carried averages may run.
bool UseFusedSteps();
}  // namespace detail

}  // namespace pk
