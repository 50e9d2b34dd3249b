// The screen over the benchmark folder: 2,000 objects of 5,000 bars in own price files, all
// 17 criteria ticked, the latest 10 days, files warm, with 1 and 8 computing threads; and
// with the 11 indicator criteria alone, 1 worker and one per core.
// Targets: <= 1 s with one thread; <= 150 ms compute with 8. "read_ms" is a screen that only
// reads (a criterion key that computes nothing), "compute_ms" the rest of the whole screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench_folder.h"
#include "bench_support.h"
#include "screening/criterion_signals.h"
#include "screening/stock_search.h"

namespace pk {
namespace {

// The benchmark folder's catalogue, read and descrambled as the program reads it; empty
// (and the benchmark skipped) when it cannot be read.
Catalogue BenchCatalogue(benchmark::State& state, const Messenger& m) {
  Catalogue catalogue;
  if (!ReadObjectInfoFile(DiskFileSystem(), bench::Folder().folder() / kObjectInfoFileName, catalogue, m)
           .ok())
    state.SkipWithError("no catalogue");
  DescrambleObjectInfo(catalogue);
  return catalogue;
}

// Every object of the catalogue by name, as the search window lists them.
std::vector<std::string> AllObjects(const Catalogue& catalogue) {
  std::vector<std::string> names;
  for (int k = 1; k <= catalogue.InvestmentCount; ++k)
    names.emplace_back(TrimBlanks(catalogue.InvestmentArray[static_cast<std::size_t>(k)].DisplayName));
  return names;
}

void BM_Screen(benchmark::State& state) {
  const PriceStore store{&DiskFileSystem(), bench::Folder().folder()};
  RecordingPresenter presenter;
  const Messenger m{&presenter, nullptr};
  const Catalogue catalogue = BenchCatalogue(state, m);
  ParameterState parameters;
  int objects = 0;
  SearchServices services{&store, &parameters, nullptr, &catalogue, {}, m, [&objects](int) { ++objects; }};
  services.workers = static_cast<int>(state.range(0));

  SearchRequest full;
  full.objects = AllObjects(catalogue);
  for (const CriterionInfo& c : SearchCriteria()) full.criteria.emplace_back(c.key);
  full.days = 10;
  SearchRequest read_only = full;
  read_only.criteria = {"(reads only)"};

  using Clock = std::chrono::steady_clock;
  double read_s = 0, total_s = 0;
  float hits = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(RunStockSearch(read_only, services));
    const auto t1 = Clock::now();
    const SearchResult result = RunStockSearch(full, services);
    const auto t2 = Clock::now();
    hits = result.hits.HitCount;
    read_s += std::chrono::duration<double>(t1 - t0).count();
    total_s += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  if (objects != 2 * bench::kFiles * static_cast<int>(state.iterations()))
    state.SkipWithError("objects missed");
  const double n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = 1000 * read_s / n;
  state.counters["compute_ms"] = 1000 * (total_s - read_s) / n;
  state.counters["hits"] = hits;
  state.SetLabel("2,000 objects x 5,000 bars, 17 criteria, 10 days");
}
BENCHMARK(BM_Screen)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The screen's engine with the 11 indicator criteria (no patterns), latest 10 days, files
// warm, with 1 worker and with as many as the machine has cores (the search window's
// choice): reads and computes in one figure.
void BM_ScreenIndicators(benchmark::State& state) {
  const PriceStore store{&DiskFileSystem(), bench::Folder().folder()};
  RecordingPresenter presenter;
  const Messenger m{&presenter, nullptr};
  const Catalogue catalogue = BenchCatalogue(state, m);
  ParameterState parameters;
  SearchServices services{&store, &parameters, nullptr, &catalogue, {}, m, {}};
  services.workers = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                        : std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
  SearchRequest request;
  request.objects = AllObjects(catalogue);
  for (const CriterionInfo& c : SearchCriteria())
    if (!c.IsPattern()) request.criteria.emplace_back(c.key);
  request.days = 10;
  float hits = 0;
  for (auto _ : state) hits = RunStockSearch(request, services).hits.HitCount;
  state.counters["workers"] = services.workers;
  state.counters["criteria"] = static_cast<double>(request.criteria.size());
  state.counters["hits"] = hits;
}
BENCHMARK(BM_ScreenIndicators)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One criterion over the seeded 7,500-bar walk: what a screen spends on it per object.
void BM_ScreenCriterion(benchmark::State& state, const CriterionInfo* criterion) {
  const ParameterSet params;
  PatternFlags flags;
  IndicatorSignalLines lines;
  for (auto _ : state) {
    if (criterion->IsPattern()) {
      criterion->find(bench::Walk(), flags);
      benchmark::DoNotOptimize(flags.data());
    } else {
      benchmark::DoNotOptimize(IndicatorCriterionSignals(*criterion, bench::Walk(), params, {}, lines));
    }
  }
  bench::PerBar(state);
}

[[maybe_unused]] const bool kCriterionBenchmarks = [] {
  for (const CriterionInfo& c : SearchCriteria())
    benchmark::RegisterBenchmark(("BM_ScreenCriterion/" + std::string(c.key)).c_str(), BM_ScreenCriterion,
                                 &c);
  return true;
}();

}  // namespace
}  // namespace pk
