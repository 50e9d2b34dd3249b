// The chart window's texts at its least height and above: for each set of panes shown, the
// price pane's header and every legend entry, scale value and time label the pane drawers
// print lies whole inside its pane and covers no other text there, with the recording
// surface's lines and with taller ones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_view.h"
#include "chart/indicator_pane_drawing.h"
#include "chart/legend_item.h"
#include "chart/price_pane.h"
#include "chart/recording_surface.h"
#include "chart/volume_pane.h"
#include "core/day_numbers.h"
#include "support/drawn_texts.h"
#include "support/price_walk.h"

namespace pk {
namespace {

constexpr int kBars = 160;

PriceSeries Prices() {
  return test::WavingIndexBars(kBars, 4e5f);
}

// MACD-like lines on both sides of zero, with both legends and the scale values.
IndicatorLinePair Oscillator() {
  IndicatorLinePair lines{ChartLine(1), ChartLine(1)};
  for (int i = 1; i <= kBars; ++i) {
    lines.Line1.push_back(-418.14f + 1025.37f * static_cast<float>(0.5 + 0.5 * std::sin(i / 7.0)));
    lines.Line2.push_back(-300.0f + 800.0f * static_cast<float>(0.5 + 0.5 * std::sin(i / 8.0)));
  }
  return lines;
}

IndicatorPaneStyle OscillatorStyle() {
  IndicatorPaneStyle style;
  style.ShowLine1 = style.ShowLine2 = style.ShowScaleValues = kFlagTrue;
  style.Legend1 = "MACD";
  style.Legend2 = "MACD Signal";
  return style;
}

// Momentum-like lines about 100 with its level and both legends, no scale values.
IndicatorPaneStyle MomentumStyle() {
  IndicatorPaneStyle style;
  style.ShowLine1 = style.ShowLine2 = kFlagTrue;
  style.Legend1 = "Momentum  5 dagar";
  style.Legend2 = "MAV av Momentum  5 dagar";
  style.ShowLevel1 = kFlagTrue;
  style.Level1 = 100;
  return style;
}

const PriceSeries& Bars() {
  static const PriceSeries bars = Prices();
  return bars;
}

ChartStyle StyleOf(const ChartPanesShown& shown) {
  ChartStyle style;
  style.Caption = "Allmänt index - Dag";
  style.LastCloseText = "26012,5";
  style.PerformanceYear = "12,50 %";
  style.PerformanceMonth = "-4,05 %";
  style.PerformanceWeek = "0,75 %";
  style.PerformanceDay = "-0,25 %";
  style.ShowHLC = style.ShowXGrid = style.ShowYGrid = kFlagTrue;
  style.ShowPriceMAV1 = shown.PriceLegends > 1 ? kFlagTrue : kFlagFalse;
  style.ShowPriceMAV2 = shown.PriceLegends > 2 ? kFlagTrue : kFlagFalse;
  return style;
}

ChartView ViewOf(const PaneRect& price_pane) {
  ChartView view{1, 0, 4, 1, 1};
  ShowLastBars(price_pane, view, kBars);
  return view;
}

// The lines the price pane's header takes in a window whose panes are `width` pixels wide.
std::int32_t HeaderLines(RecordingSurface& surface, int width, const ChartPanesShown& shown) {
  const PaneRect pane{1, 500, 500, width};
  return PriceHeaderOf(surface, pane, Bars(), StyleOf(shown), ViewOf(pane), LanguageState{}).Lines;
}

// The panes of `layout` drawn as a chart window draws them.
void DrawPanes(RecordingSurface& surface, const ChartLayout& layout, const ChartPanesShown& shown) {
  const PriceSeries& bars = Bars();
  static const IndicatorLinePair oscillator = Oscillator();
  static const ScaleStepTable steps = InitScaleSteps();
  static const LanguageState swedish;
  static const ParameterSet parameters;
  const ChartStyle style = StyleOf(shown);
  const ChartView view = ViewOf(layout.PricePane);
  ChartData data;
  data.ChartSeries = bars;
  PricePaneEnvironment environment;
  environment.ScaleSteps = &steps;
  environment.Language = &swedish;
  environment.Parameters = &parameters;
  PricePlotState plot;
  DrawPricePane(surface, layout.PricePane, data, style, view, environment, plot);
  EXPECT_EQ(plot.Header.Lines, shown.HeaderLines);
  if (shown.Volume) DrawVolumePane(surface, view, layout.VolumePane, VolumePaneStyle{}, bars, swedish);
  if (shown.Indicator1)
    DrawIndicatorPane(surface, layout.IndicatorPane1, oscillator.Line1, oscillator.Line2, OscillatorStyle(),
                      view);
  if (shown.Indicator2) {
    IndicatorLinePair momentum{ChartLine(1), ChartLine(1)};
    for (int i = 1; i <= kBars; ++i) {
      momentum.Line1.push_back(100.0f + 3.0f * static_cast<float>(std::sin(i / 2.0)));
      momentum.Line2.push_back(100.0f + 2.0f * static_cast<float>(std::sin(i / 3.0)));
    }
    DrawIndicatorPane(surface, layout.IndicatorPane2, momentum.Line1, momentum.Line2, MomentumStyle(), view);
  }
}

TEST(PaneTexts, EveryLegendAndScaleValueFitsItsPaneFromTheLeastHeightUp) {
  for (const int extra : {0, 2, 4}) {
    for (int panes = 0; panes < 8; ++panes) {
      for (const int legends : {1, 3}) {
        for (const int width : {325, 900}) {
          test::TallLines surface(extra);
          ChartPanesShown shown{(panes & 1) != 0, (panes & 2) != 0, (panes & 4) != 0, legends};
          shown.HeaderLines = HeaderLines(surface, width, shown);
          const std::int32_t line_height = ChartLineHeight(surface);
          const std::int32_t least = LeastChartHeight(shown, line_height);
          for (int h = least; h <= least + 400; h += h < least + 40 ? 1 : 40) {
            SCOPED_TRACE(testing::Message()
                         << "lines " << line_height << ", panes " << panes << ", legends " << legends
                         << ", header lines " << shown.HeaderLines << ", " << width << " x " << h);
            const ChartLayout layout =
                ComputeChartLayout({(h + 32) * 15.0, (width + 5) * 15.0, 15, 15, line_height}, shown);
            surface.Forget();
            DrawPanes(surface, layout, shown);
            for (const std::string& fault : test::CutOrCoveredTexts(test::DrawnTexts(surface)))
              ADD_FAILURE() << fault;
            if (HasFailure()) return;
          }
        }
      }
    }
  }
}

// Where the table already gives each pane its room, the layout is the table's; from the
// least height up every shown pane gets its need, the panes in order without overlap.
TEST(PaneTexts, TheLayoutKeepsTheTableWhereItGivesRoomAndElseTheNeeds) {
  for (int panes = 0; panes < 8; ++panes) {
    const ChartPanesShown shown{(panes & 1) != 0, (panes & 2) != 0, (panes & 4) != 0, 1};
    EXPECT_EQ(ComputeChartLayout({(700 + 32) * 15.0, 705 * 15.0, 15, 15, 13}, shown),
              ComputeChartLayout({(700 + 32) * 15.0, 705 * 15.0, 15, 15}, shown))
        << panes;
    const PaneLeastHeights need = PaneLeastHeightsFor(shown, 13);
    const std::int32_t least = LeastChartHeight(shown, 13);
    for (int h = least; h <= least + 200; ++h) {
      const ChartLayout layout = ComputeChartLayout({(h + 32) * 15.0, 705 * 15.0, 15, 15, 13}, shown);
      std::vector<PaneRect> stack;
      std::vector<std::int32_t> needs;
      const auto add = [&](bool shown_pane, const PaneRect& rect, std::int32_t least_height) {
        if (!shown_pane) return;
        stack.push_back(rect);
        needs.push_back(least_height);
      };
      add(true, layout.PricePane, need.Price);
      add(shown.Volume, layout.VolumePane, need.Volume);
      add(shown.Indicator1, layout.IndicatorPane1, need.Indicator);
      add(shown.Indicator2, layout.IndicatorPane2, need.Indicator);
      for (std::size_t i = 0; i < stack.size(); ++i) {
        EXPECT_GE(stack[i].Height, needs[i]) << "panes " << panes << ", H " << h << ", pane " << i;
        if (i > 0) {
          EXPECT_GE(stack[i].Bottom - stack[i].Height, stack[i - 1].Bottom - 2)
              << "panes " << panes << ", H " << h << ", pane " << i;
        }
      }
      EXPECT_LE(stack.back().Bottom, h - 12) << "panes " << panes << ", H " << h;
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace pk
