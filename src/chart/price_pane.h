// The price pane of a chart window: frame, header line, price axis with grid, labels and
// support/resistance histogram, FishNet, pattern marks, time axis, bars or close line with
// colour signalling, moving averages, Parabolic SAR, Bollinger bands and legends.
#pragma once
#include <cstdint>

#include "chart/chart_records.h"
#include "chart/draw_surface.h"
#include "chart/fishnet.h"
#include "chart/plot_state.h"
#include "chart/scale_steps.h"
#include "core/language.h"
#include "core/messages.h"
#include "core/parameter_set.h"

namespace pk {

// What the pane reads besides its records: the step table, the language in force, the
// parameters shown in legends, the active chart's VerticalColorLines flag, the FishNet range
// and where the FishNet's too-few-prices message goes.
struct PricePaneEnvironment {
  const ScaleStepTable* ScaleSteps = nullptr;
  const LanguageState* Language = nullptr;
  const ParameterSet* Parameters = nullptr;  // MAV1, MAV2, BollingerMAV, BollingerSTD, AF
  bool VerticalColorLines = false;
  FishNetRange FishNet;
  Messenger Messages;
  bool ShowIndicatorErrors = false;
};

// Draws the price pane of `data` (ChartSeries, the overlays, ColorSignalFlags,
// ChartPatternCodes) into `pane` for the bars of `view`, which the caller has fitted to the
// pane. Clears the whole surface to the style's BackgroundColor first, then draws nothing
// outside the pane. Publishes the plot edges, scale and bars in `plot`. Overlays that are
// off are not read; series shorter than the bars read as 0.
void DrawPricePane(DrawSurface& surface, const PaneRect& pane, const ChartData& data, const ChartStyle& style,
                   const ChartView& view, const PricePaneEnvironment& environment, PricePlotState& plot);

}  // namespace pk
