// The first write of a new chart window's image: a block mapped as a new window's image is,
// its pages faulted in and every pixel written once, as the window's first drawing writes
// them; on small pages (`pages:0`), with its whole huge pages asked for always (`pages:1`),
// and as a new window asks, huge pages only where the system has them free (`pages:2`, the
// free lists read each time as TakeImageMemory reads them). Run it with the machine's memory
// as it stands and again fragmented (bench/fixtures/fragment_memory.c), where no huge page
// is free and an advised first touch waits while the system compacts memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/image_memory.h"

namespace pk {
namespace {

long PageFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// Each block is kept until the run ends: one given back would be the next one's free huge
// pages, which a new window's image in a fragmented memory does not find.
void BM_ChartImageFirstWrite(benchmark::State& state) {
  const HugePageSystem system = ReadHugePageSystem();
  const auto pages = state.range(0);
  if (pages != 0 && (system.PageBytes == 0 || !HugePageAdviceBuilt())) {
    state.SkipWithError("no huge pages on advice here");
    return;
  }
  constexpr std::size_t kPixels = std::size_t{1554} * 814;  // a maximised window on a large screen
  constexpr std::size_t kBytes = kPixels * sizeof(std::uint32_t);
  std::vector<ImageBlock> blocks;
  std::int64_t advised = 0;
  const long faults = PageFaults();
  for (auto _ : state) {
    const bool huge = pages == 1 || (pages == 2 && AskForHugePages(ReadHugePageSystem(), kBytes));
    const ImageBlock block = MapImageBlock(kBytes, huge ? system.PageBytes : 0, ImageStart::WrittenWhole);
    advised += block.Advised != 0 ? 1 : 0;
    auto* pixels = reinterpret_cast<std::uint32_t*>(block.Bits);
    std::fill(pixels, pixels + kPixels, 0xFFFFFFFFu);
    benchmark::DoNotOptimize(pixels);
    blocks.push_back(block);
  }
  state.counters["page_faults"] =
      benchmark::Counter(static_cast<double>(PageFaults() - faults), benchmark::Counter::kAvgIterations);
  state.counters["huge_pages_free"] = static_cast<double>(ReadHugePageSystem().FreePages);
  state.counters["advised"] =
      benchmark::Counter(static_cast<double>(advised), benchmark::Counter::kAvgIterations);
  for (const ImageBlock& block : blocks) UnmapImageBlock(block);
}
BENCHMARK(BM_ChartImageFirstWrite)
    ->ArgName("pages")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(40);

}  // namespace
}  // namespace pk
