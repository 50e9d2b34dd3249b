// A whole chart frame through the QPainter surface, offscreen on a 96-dpi image: the price
// pane (HLC bars, two moving averages, grid), the volume pane and two indicator panes with
// two lines each, laid out as the chart driver lays out a window showing all four panes;
// in ms per frame for 300, 1,500 and 7,500 visible bars.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench_application.h"
#include "chart/indicator_pane_drawing.h"
#include "chart/price_pane.h"
#include "chart/ui/chart_image.h"
#include "chart/ui/qpainter_surface.h"
#include "chart/volume_pane.h"
#include "core/basic_conversions.h"
#include "indicators/moving_averages.h"
#include "support/price_walk.h"

namespace pk {
namespace {

struct FrameScene {
  ChartData data;
  ChartStyle style;
  ScaleStepTable steps = InitScaleSteps();
  LanguageState language;
  ParameterSet parameters;

  explicit FrameScene(int bars) {
    data.ChartSeries = test::RandomWalkBars(bars);
    const PriceSeries& s = data.ChartSeries;
    // The walk is longer than both lengths: neither average refuses.
    (void)SmaOfClose(s, data.ChartMAV1, 20, bars, IndicatorContext{});
    (void)SmaOfClose(s, data.ChartMAV2, 50, bars, IndicatorContext{});
    // The two panes a new chart shows: the moving-average pane (the close and its 20-bar
    // average) and MACD (12- less 26-bar exponential average, and its 9-bar signal line).
    IndicatorLinePair& one = data.Lines(1);
    IndicatorLinePair& two = data.Lines(2);
    SizeSeries(one.Line1, bars);
    for (int i = 1; i <= bars; ++i) one.Line1[i] = s[i].Close;
    one.Line2 = data.ChartMAV1;
    IndicatorSeries fast;
    IndicatorSeries slow;
    int count = bars;
    EmaOfClose(s, fast, 12, count);
    EmaOfClose(s, slow, 26, count);
    SizeSeries(two.Line1, bars);
    for (int i = 1; i <= bars; ++i) two.Line1[i] = fast[i] - slow[i];
    EmaOfSeries(two.Line1, two.Line2, 9, bars);
    for (int pane = 1; pane <= 2; ++pane) {
      IndicatorPaneStyle& p = data.PaneStyle(pane);
      p.ShowLine1 = p.ShowLine2 = p.ShowScaleValues = kFlagTrue;
      p.Legend1 = "Linje 1";
      p.Legend2 = "Linje 2";
      p.Line1Color = 255;
      p.Line2Color = 16711680;
      p.AxisColor = 0;
      p.GridColor = 12632256;
      p.DrawAreaColor = 11329768;
    }
    data.PaneStyle(2).ShowLevel1 = kFlagTrue;  // the zero level
    data.VolumePaneColors = VolumePaneStyle{8421504, 0, 12632256, 11329768};

    style.Caption = "Benchmark AB";
    style.ShowHLC = style.ShowXGrid = style.ShowMinXGrid = style.ShowYGrid = kFlagTrue;
    style.ShowPriceMAV1 = style.ShowPriceMAV2 = kFlagTrue;
    style.PriceColor = style.CloseColor = 16711680;
    style.BackgroundColor = 16777215;
    style.DrawAreaColor = 11329768;
    style.GridColor = 12632256;
    style.PriceMAV1Color = 255;
    style.PriceMAV2Color = 32768;
    style.CloseWidth = 1;
    style.LastCloseText = "100";
    style.PerformanceYear = style.PerformanceMonth = style.PerformanceWeek = style.PerformanceDay = "1,00 %";
  }
};

// Arguments: visible bars, pitch, image width.
void BM_ChartFrame(benchmark::State& state) {
  bench::EnsureWidgetApplication();
  const int bars = static_cast<int>(state.range(0));
  const int pitch = static_cast<int>(state.range(1));
  const int width = static_cast<int>(state.range(2));
  FrameScene scene(bars);
  PricePaneEnvironment env;
  env.ScaleSteps = &scene.steps;
  env.Language = &scene.language;
  env.Parameters = &scene.parameters;

  // The driver's layout with the volume pane and both indicator panes shown.
  const std::int32_t H = 880;
  const std::int32_t B = H - 17;
  const PaneRect price{1, CLng(0.45 * B), CLng(0.45 * B), width};
  const PaneRect volume{1, CLng(0.6 * B), CLng(0.15 * B), width};
  const PaneRect pane1{1, CLng(0.8 * B), CLng(0.2 * (H - 12)), width};
  const PaneRect pane2{1, B, CLng(0.2 * (H - 12)), width};
  const ChartView view{1, bars, pitch, pitch >= 3 ? 2 : 1, 1};
  PricePlotState plot;
  QImage image = NewChartImage(width, H + 20);
  for (auto _ : state) {
    QPainter painter(&image);
    {
      QPainterSurface surface(painter);
      DrawPricePane(surface, price, scene.data, scene.style, view, env, plot);
      DrawVolumePane(surface, view, volume, scene.data.VolumePaneColors, scene.data.ChartSeries,
                     scene.language);
      DrawIndicatorPane(surface, pane1, scene.data.Lines(1).Line1, scene.data.Lines(1).Line2,
                        scene.data.PaneStyle(1), view);
      DrawIndicatorPane(surface, pane2, scene.data.Lines(2).Line1, scene.data.Lines(2).Line2,
                        scene.data.PaneStyle(2), view);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["visible"] = LastVisibleBar(plot) - FirstVisibleBar(plot) + 1;
}

// Pitch 5 fits 300 bars in 1,600 pixels; pitch 1 about 1,530; 7,500 need a 7,600-pixel image.
BENCHMARK(BM_ChartFrame)
    ->ArgNames({"bars", "pitch", "width"})
    ->Args({300, 5, 1600})
    ->Args({1500, 1, 1600})
    ->Args({7500, 1, 7600})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pk
