// Price pane painting through the QPainter surface, offscreen on a 96-dpi ARGB32 image:
// HLC bars with colour signalling, both moving averages, Bollinger bands, SAR, grid and
// labels over the seeded walk, in ms per frame; the FishNet at its defaults beside them.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "bench_application.h"
#include "chart/price_pane.h"
#include "chart/ui/chart_image.h"
#include "chart/ui/qpainter_surface.h"
#include "core/parallel_parts.h"
#include "indicators/moving_averages.h"
#include "support/price_walk.h"

namespace pk {
namespace {

// The overlays drawn: averages of 20 and 50 bars, bands two deviations around the 20-bar
// average, and a SAR-like series below rising and above falling bars.
struct PaintScene {
  ChartData data;
  ChartStyle style;
  ScaleStepTable steps = InitScaleSteps();
  LanguageState language;
  ParameterSet parameters;

  explicit PaintScene(int bars) {
    data.ChartSeries = test::RandomWalkBars(bars);
    const PriceSeries& s = data.ChartSeries;
    // The walk is longer than both lengths: neither average refuses.
    (void)SmaOfClose(s, data.ChartMAV1, 20, bars, IndicatorContext{});
    (void)SmaOfClose(s, data.ChartMAV2, 50, bars, IndicatorContext{});
    data.BollingerMiddle = data.ChartMAV1;
    data.BollingerUpper.assign(bars + 1, 0);
    data.BollingerLower.assign(bars + 1, 0);
    data.ParabolicSAR.assign(bars + 1, 0);
    data.ColorSignalFlags.assign(bars + 1, 0);
    for (int i = 1; i <= bars; ++i) {
      double sum = 0;
      const int from = std::max(1, i - 19);
      for (int k = from; k <= i; ++k) sum += std::pow(s[k].Close - data.ChartMAV1[i], 2);
      const float deviation = static_cast<float>(std::sqrt(sum / (i - from + 1)));
      data.BollingerUpper[i] = data.ChartMAV1[i] + 2 * deviation;
      data.BollingerLower[i] = data.ChartMAV1[i] - 2 * deviation;
      const bool up = s[i].Close >= data.ChartMAV1[i];
      data.ParabolicSAR[i] = up ? s[i].Low * 0.99f : s[i].High * 1.01f;
      data.ColorSignalFlags[i] = up ? kFlagTrue : kFlagFalse;
    }
    style.Caption = "Benchmark AB";
    style.ShowHLC = style.ShowXGrid = style.ShowMinXGrid = style.ShowYGrid = kFlagTrue;
    style.ShowPriceMAV1 = style.ShowPriceMAV2 = style.ShowBollinger = style.ShowParabolic = kFlagTrue;
    style.ShowSignalColor = kFlagTrue;
    style.PriceColor = style.CloseColor = 16711680;
    style.BackgroundColor = 16777215;
    style.DrawAreaColor = 11329768;
    style.GridColor = 12632256;
    style.PriceMAV1Color = 255;
    style.SignalColorBuy = 32768;
    style.SignalColorSell = 255;
    style.FishColor = 8453888;
    style.CloseWidth = 1;
    style.ColorSignallingIndicator = "Moving Average";
    style.LastCloseText = "100";
    style.PerformanceYear = style.PerformanceMonth = style.PerformanceWeek = style.PerformanceDay = "1,00 %";
  }
};

// Arguments: visible bars, pitch, image width, antialiasing (0/1), FishNet (0/1), most
// threads (0: one per processor).
void BM_PricePane(benchmark::State& state) {
  bench::EnsureWidgetApplication();  // fonts need a GUI application
  SetMostParts(static_cast<int>(state.range(5)));
  const int bars = static_cast<int>(state.range(0));
  const int pitch = static_cast<int>(state.range(1));
  const int width = static_cast<int>(state.range(2));
  const bool antialiased = state.range(3) != 0;
  PaintScene scene(bars);
  scene.style.ShowFish = state.range(4) != 0 ? kFlagTrue : kFlagFalse;
  PricePaneEnvironment env;
  env.ScaleSteps = &scene.steps;
  env.Language = &scene.language;
  env.Parameters = &scene.parameters;
  env.VerticalColorLines = true;
  const PaneRect pane{1, 860, 860, width};
  ChartView view{1, bars, pitch, pitch >= 3 ? 2 : 1, 1};
  PricePlotState plot;
  QImage image = NewChartImage(width, 900);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
    {
      QPainterSurface surface(painter);
      DrawPricePane(surface, pane, scene.data, scene.style, view, env, plot);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["visible"] = LastVisibleBar(plot) - FirstVisibleBar(plot) + 1;
  SetMostParts(0);
}

// Pitch 5 fits 300 bars in 1,600 pixels; pitch 1 about 1,530; 7,500 need a 7,600-pixel image.
// The long FishNet pane also on one and two threads, as a machine with fewer cores draws it.
BENCHMARK(BM_PricePane)
    ->ArgNames({"bars", "pitch", "width", "aa", "fish", "threads"})
    ->Args({300, 5, 1600, 0, 0, 0})
    ->Args({300, 5, 1600, 1, 0, 0})
    ->Args({1500, 1, 1600, 0, 0, 0})
    ->Args({1500, 1, 1600, 1, 0, 0})
    ->Args({7500, 1, 7600, 0, 0, 0})
    ->Args({7500, 1, 7600, 1, 0, 0})
    ->Args({300, 5, 1600, 0, 1, 0})
    ->Args({7500, 1, 7600, 0, 1, 0})
    ->Args({7500, 1, 7600, 0, 1, 2})
    ->Args({7500, 1, 7600, 0, 1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pk
