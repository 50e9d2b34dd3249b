// Building the day-quotes list over 2,000 own price files on disk (warm cache): the last
// two records of each file and the two top-10 lists. Target: well under the half second
// a user waits without noticing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "core/day_numbers.h"
#include "core/text_codec.h"
#include "monitoring/stock_list.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"

namespace pk {
namespace {

constexpr int kObjects = 2000;
constexpr int kBars = 250;
constexpr int kGroups = 12;

// A temporary data folder with the price files and their catalogue, removed at exit.
class DayListFolder {
 public:
  DayListFolder() : folder_(fs::temp_directory_path() / ("pk-bench-daylist-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::vector<double> days = sample::TradingDays(ToDayNumber(2023, 1, 2), ToDayNumber(2024, 12, 31));
    days.resize(kBars);
    for (int k = 1; k <= kObjects; ++k) {
      const std::string code = "D" + std::to_string(k);
      const Bytes bytes =
          sample::EncodePriceFile(sample::RandomWalk(static_cast<std::uint64_t>(k), days, {}));
      std::ofstream out(folder_ / (code + ".prc"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      catalogue_.InvestmentArray.push_back(
          {FixedText(code, 20), FixedText("Aktie nummer " + std::to_string(k), 20), k % kGroups + 1});
    }
    catalogue_.InvestmentCount = kObjects;
    catalogue_.GroupCount = kGroups;
  }
  ~DayListFolder() { fs::remove_all(folder_); }
  const fs::path& folder() const { return folder_; }
  const Catalogue& catalogue() const { return catalogue_; }

 private:
  fs::path folder_;
  Catalogue catalogue_;
};

void BM_BuildStockList(benchmark::State& state) {
  static const DayListFolder data;
  PriceStore store;
  store.DataFolder = data.folder().string() + "/";
  const std::vector<bool> flags(kGroups + 1, true);
  const LastTwoDaysReader read = OwnFileLastTwoDays(store, data.catalogue());
  for (auto _ : state) {
    StockList list = BuildStockList(data.catalogue(), flags, read);
    benchmark::DoNotOptimize(list);
    if (list.Lines.size() != kObjects) state.SkipWithError("not every object listed");
  }
  // Seconds per object, shown with its unit prefix.
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildStockList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pk
