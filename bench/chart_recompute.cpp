// Speed of a full chart recompute over the 7,500-bar seeded walk: the series of the day
// and the week, both moving averages, Bollinger bands, Parabolic SAR, pane 1 RSI with its
// average, pane 2 MACD, the volume colours and the performance texts.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "chart/chart_series.h"
#include "chart/chart_settings.h"
#include "chart/chart_style.h"
#include "chart/indicator_pane.h"
#include "chart/overlays.h"
#include "chart/performance.h"

namespace pk {
namespace {

using bench::Walk;

// A daily chart with both averages, Bollinger, SAR, volume and both panes switched on, RSI in pane
// 1 and MACD in pane 2, so one recompute goes through every calculation the header lists.
ChartSettings BenchChart() {
  ChartSettings chart;
  chart.Period = kPeriodDay;
  chart.ShowPriceMAV1 = chart.ShowPriceMAV2 = true;
  chart.ShowBollinger = chart.ShowParabolic = true;
  chart.ShowIndicator1 = chart.ShowIndicator2 = chart.ShowVolume = true;
  chart.Indicator1 = "Relative Strength Index";
  chart.Indicator2 = "MACD";
  return chart;
}

void Recompute(const ChartSettings& chart, const ParameterSet& parameters, const IndicatorContext& context,
               const LanguageState& language, ChartData& data) {
  // The chart series is built before the overlays and panes; BM_Overlays and BM_IndicatorPanes
  // also build it before their loops, because those steps work on data it fills.
  BuildChartSeries(chart, Walk(), data);
  CalcMovingAverageOverlays(chart, parameters, context, data);
  CalcBollingerOverlay(parameters, context, data);
  CalcParabolicOverlay(parameters, data);
  (void)CalcIndicatorPane(1, chart, parameters, context, language, data);
  (void)CalcIndicatorPane(2, chart, parameters, context, language, data);
  LoadVolumePaneColors(chart, data);
  // The performance figures are taken from the raw walk, not from the period series held in data.
  CalcPerformanceFigures(Walk(), data);
}

// Each iteration builds the weekly series and then runs the whole daily recompute, which gives the
// day-and-week cost that the header names.
void BM_FullRecompute(benchmark::State& state) {
  ChartSettings day = BenchChart();
  ChartSettings week = day;
  week.Period = kPeriodWeek;
  const ParameterSet parameters;  // PlotRSIandMAV and MACDMAV on
  const IndicatorContext context{};
  const LanguageState language;
  ChartData data;
  for (auto _ : state) {
    BuildChartSeries(week, Walk(), data);
    Recompute(day, parameters, context, language, data);
    benchmark::DoNotOptimize(data.IndicatorLines[1].Line2.data());
  }
}
BENCHMARK(BM_FullRecompute)->Unit(benchmark::kMicrosecond);

// The parts, to see where the time goes.
void BM_ChartSeriesDayAndWeek(benchmark::State& state) {
  // The week is a copy of the day settings with only Period changed, so the two builds differ in
  // period alone.
  ChartSettings day = BenchChart();
  ChartSettings week = day;
  week.Period = kPeriodWeek;
  ChartData data;
  for (auto _ : state) {
    BuildChartSeries(week, Walk(), data);
    BuildChartSeries(day, Walk(), data);
    benchmark::DoNotOptimize(data.ChartSeries.data());
  }
}
BENCHMARK(BM_ChartSeriesDayAndWeek)->Unit(benchmark::kMicrosecond);

void BM_Overlays(benchmark::State& state) {
  const ChartSettings chart = BenchChart();
  const ParameterSet parameters;
  const IndicatorContext context{};
  ChartData data;
  // The series is built once outside the loop; only the three overlay calculations are timed, and
  // each pass overwrites their outputs in the same data.
  BuildChartSeries(chart, Walk(), data);
  for (auto _ : state) {
    CalcMovingAverageOverlays(chart, parameters, context, data);
    CalcBollingerOverlay(parameters, context, data);
    CalcParabolicOverlay(parameters, data);
    benchmark::DoNotOptimize(data.ParabolicSAR.data());
  }
}
BENCHMARK(BM_Overlays)->Unit(benchmark::kMicrosecond);

void BM_IndicatorPanes(benchmark::State& state) {
  const ChartSettings chart = BenchChart();
  const ParameterSet parameters;
  const IndicatorContext context{};
  const LanguageState language;
  ChartData data;
  // As in BM_Overlays, the series is built once; each pass recomputes only panes 1 and 2, and
  // their results are discarded as they are in Recompute.
  BuildChartSeries(chart, Walk(), data);
  for (auto _ : state) {
    (void)CalcIndicatorPane(1, chart, parameters, context, language, data);
    (void)CalcIndicatorPane(2, chart, parameters, context, language, data);
    benchmark::DoNotOptimize(data.IndicatorLines[1].Line2.data());
  }
}
BENCHMARK(BM_IndicatorPanes)->Unit(benchmark::kMicrosecond);

void BM_PerformanceTexts(benchmark::State& state) {
  // No chart series is built, because the figures are read directly from the walk.
  ChartData data;
  for (auto _ : state) {
    CalcPerformanceFigures(Walk(), data);
    benchmark::DoNotOptimize(data.PerformanceTexts.data());
  }
}
BENCHMARK(BM_PerformanceTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pk
