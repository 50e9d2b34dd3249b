// Processor detection for the indicator kernels.
#include "indicators/kernel_level.h"

#include <algorithm>
#include <atomic>

namespace pk {

namespace {

// Both vector levels need FMA, so a processor without it stays Portable even when it has AVX2 or
// AVX-512F; other compilers and targets always get Portable.
KernelLevel Detect() {
#if defined(__GNUC__) && defined(__x86_64__)
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("fma")) return KernelLevel::Portable;
  if (__builtin_cpu_supports("avx512f")) return KernelLevel::Avx512;
  if (__builtin_cpu_supports("avx2")) return KernelLevel::Avx2;
#endif
  return KernelLevel::Portable;
}

std::atomic<KernelLevel>& Active() {
  // Detection runs on first use through this static, so the active level starts at the supported
  // one.
  static std::atomic<KernelLevel> level{SupportedKernelLevel()};
  return level;
}

}  // namespace

KernelLevel SupportedKernelLevel() {
  static const KernelLevel supported = Detect();
  return supported;
}

KernelLevel ActiveKernelLevel() {
  return Active().load(std::memory_order_relaxed);
}

void SetKernelLevel(KernelLevel level) {
  // std::min relies on the enumerators rising in order, so a request above what the processor runs
  // is cut down to the supported level.
  Active().store(std::min(level, SupportedKernelLevel()), std::memory_order_relaxed);
}

bool detail::UseFusedSteps() {
  return ActiveKernelLevel() != KernelLevel::Portable;
}

}  // namespace pk
