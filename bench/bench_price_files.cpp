// Reading price files warm (2,000 files of 5,000 bars, one thread) and reading plus
// unscrambling a 2,000-object catalogue. Targets: <= 50 us per file, <= 1 ms per catalogue.
#include <benchmark/benchmark.h>

#include "bench_folder.h"
#include "core/catalogue.h"
#include "core/price_file_lib.h"
#include "core/price_files.h"

namespace pk {
namespace {

using bench::Code;
using bench::Folder;
using bench::kBars;
using bench::kFiles;

void BM_ReadPriceFile(benchmark::State& state) {
  // Folder() writes the 2,000 files before the loop starts, so the first iteration does not pay
  // for creating them.
  const PriceStore store{&DiskFileSystem(), Folder().folder()};
  RecordingPresenter presenter;
  LanguageState language;
  const Messenger m{&presenter, &language};
  PriceSeries series;
  int k = 0;
  for (auto _ : state) {
    // The file is chosen by k % kFiles + 1, so iterations cycle through P1 to P2000, and k = 2,000
    // reads P1 again; a bar count other than kBars counts as a failure just as a failed read does.
    if (!ReadPriceFile(store, Code(k % kFiles + 1), series, m).ok() || BarCount(series) != kBars)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(series.data());
    ++k;
  }
  // One item per file read, so the items-per-second figure is files per second.
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("per file of 5,000 bars");
}
BENCHMARK(BM_ReadPriceFile)->Unit(benchmark::kMicrosecond);

// Uses the same rotation through the files, but reads only the last two bars through PriceFileLib;
// any return other than 2 is treated as a failed read.
void BM_ReadLastTwo(benchmark::State& state) {
  const fs::path folder = Folder().folder();
  PriceBar last, previous;
  int k = 0;
  for (auto _ : state) {
    const fs::path path = folder / (Code(k % kFiles + 1) + ".prc");
    if (PriceFileLib::ReadLastTwo(DiskFileSystem(), path, last, previous) != 2)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(last);
    ++k;
  }
  state.SetLabel("per file");
}
BENCHMARK(BM_ReadLastTwo)->Unit(benchmark::kMicrosecond);

void BM_ReadCatalogue(benchmark::State& state) {
  const fs::path path = Folder().folder() / kObjectInfoFileName;
  RecordingPresenter presenter;
  LanguageState language;
  const Messenger m{&presenter, &language};
  for (auto _ : state) {
    // A new Catalogue on each pass, so every iteration times a read into an empty catalogue
    // followed by its descrambling.
    Catalogue catalogue;
    if (!ReadObjectInfoFile(DiskFileSystem(), path, catalogue, m).ok()) state.SkipWithError("read failed");
    DescrambleObjectInfo(catalogue);
    benchmark::DoNotOptimize(catalogue.InvestmentArray.data());
  }
  state.SetLabel("2,000 objects");
}
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pk
