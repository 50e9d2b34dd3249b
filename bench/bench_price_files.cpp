// Reading price files warm (2,000 files of 5,000 bars, one thread) and reading plus
// unscrambling a 2,000-object catalogue. Targets: <= 50 us per file, <= 1 ms per catalogue.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "core/catalogue.h"
#include "core/day_numbers.h"
#include "core/price_file_lib.h"
#include "core/price_files.h"
#include "core/text_codec.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"

namespace pk {
namespace {

constexpr int kFiles = 2000;
constexpr int kBars = 5000;

std::string Code(int k) {
  return "P" + std::to_string(k);
}

// A temporary folder with the files, written once per run and removed at exit.
class BenchFolder {
 public:
  BenchFolder() : folder_(fs::temp_directory_path() / ("pk-bench-prices-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::vector<double> days = sample::TradingDays(ToDayNumber(1985, 1, 1), ToDayNumber(2010, 12, 31));
    days.resize(kBars);
    const PriceSeries series = sample::RandomWalk(2000, days, {});
    const Bytes prices = sample::EncodePriceFile(series);  // 160,000 bytes
    Catalogue catalogue;
    for (int k = 1; k <= kFiles; ++k) {
      Write(Code(k) + ".prc", prices);
      catalogue.InvestmentArray.push_back(
          {FixedText(Code(k), 20), FixedText("Objekt nummer " + std::to_string(k), 20), k % 12 + 1});
    }
    catalogue.InvestmentCount = kFiles;
    Write(kObjectInfoFileName, *sample::EncodeObjectInfoFile(catalogue));
  }
  ~BenchFolder() { fs::remove_all(folder_); }
  const fs::path& folder() const { return folder_; }

 private:
  // Plain writes: the bytes are the writer's, without a flush to disk per file.
  void Write(const std::string& name, const Bytes& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path folder_;
};

const BenchFolder& Folder() {
  static const BenchFolder folder;
  return folder;
}

void BM_ReadPriceFile(benchmark::State& state) {
  const PriceStore store{&DiskFileSystem(), Folder().folder()};
  RecordingPresenter presenter;
  LanguageState language;
  const Messenger m{&presenter, &language};
  PriceSeries series;
  int k = 0;
  for (auto _ : state) {
    if (!ReadPriceFile(store, Code(k % kFiles + 1), series, m).ok() || BarCount(series) != kBars)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(series.data());
    ++k;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("per file of 5,000 bars");
}
BENCHMARK(BM_ReadPriceFile)->Unit(benchmark::kMicrosecond);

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
