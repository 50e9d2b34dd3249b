// Weekly plus monthly series from 7,500 daily bars. Target: <= 100 us.
#include <benchmark/benchmark.h>

#include "core/day_numbers.h"
#include "core/period_series.h"
#include "sample_data/sample_data.h"

namespace pk {
namespace {

// Only the two conversions are timed; the daily walk is built once before the loop.
void BM_WeeklyAndMonthlySeries(benchmark::State& state) {
  std::vector<double> days = sample::TradingDays(ToDayNumber(1980, 1, 1), ToDayNumber(2015, 12, 31));
  // The trading days are resized to 7,500 so that the day list matches the bar count passed to
  // RandomWalk.
  days.resize(7500);
  const PriceSeries daily = sample::RandomWalk(7500, days, {});
  // Both outputs live outside the loop, so each iteration refills the same two series.
  PriceSeries weekly, monthly;
  for (auto _ : state) {
    MakeWeeklySeries(daily, weekly);
    MakeMonthlySeries(daily, monthly);
    benchmark::DoNotOptimize(weekly.data());
    benchmark::DoNotOptimize(monthly.data());
  }
  state.SetLabel("7,500 daily bars");
}
BENCHMARK(BM_WeeklyAndMonthlySeries)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pk
