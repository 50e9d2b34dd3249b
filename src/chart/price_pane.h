// The price pane of a chart window: frame, header line, price axis with grid, labels and
// support/resistance histogram, FishNet, pattern marks, time axis, bars or close line with
// colour signalling, moving averages, Parabolic SAR, Bollinger bands and legends.
#pragma once
#include <cstdint>

#include "chart/chart_records.h"
#include "chart/draw_surface.h"
#include "chart/fishnet.h"
#include "chart/plot_state.h"
#include "chart/price_header.h"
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

// The header of the price pane `pane` showing the bars of `view` in `bars` with `style`:
// its items (PriceHeaderItems, over the bars drawn) wrapped to the room from the plot's left
// edge to the pane's right edge, measured on `surface` in the chart font. No header where
// no bar is drawn.
PriceHeader PriceHeaderOf(DrawSurface& surface, const PaneRect& pane, const PriceSeries& bars,
                          const ChartStyle& style, const ChartView& view, const LanguageState& language);

// The plot geometry of `pane` for the bars of `view` in `bars` (ChartSeries), which the
// caller has fitted to the pane, on the linear or exponential scale of `style`, below the
// lines of `header` (PriceHeaderOf the same pane and view). Pure: the values a drawing
// keeps from the one before (see PricePlotState) come from `previous`.
PricePlotState PricePlotOf(const PaneRect& pane, const PriceSeries& bars, const ChartStyle& style,
                           const ChartView& view, const PriceHeader& header, const ScaleStepTable& steps,
                           const PricePlotState& previous);

// Paints the price pane of `plot` (its pane, bars and scale) with the overlays,
// ColorSignalFlags and ChartPatternCodes of `data`. Clears the whole surface to the style's
// BackgroundColor first, then draws nothing outside the pane. Overlays that are off are not
// read; series shorter than the bars read as 0. The legend entries stand LegendRowStep
// apart; the scale labels stand in the column right of the frame, whole or with an
// exponent, whichever fits it (FormatFittedReadout), and one that would cover the label
// below it (in a low pane) or a header line is left out.
void PaintPricePane(DrawSurface& surface, const PricePlotState& plot, const ChartData& data,
                    const ChartStyle& style, const ChartView& view, const PricePaneEnvironment& environment);

// All steps in one: lays out the header and works out the geometry of `data`'s ChartSeries
// into `plot` (with the environment's language and step table), and paints with it.
void DrawPricePane(DrawSurface& surface, const PaneRect& pane, const ChartData& data, const ChartStyle& style,
                   const ChartView& view, const PricePaneEnvironment& environment, PricePlotState& plot);

// The legend entries the price pane shows with `style`: "Kurs" and one per overlay shown.
std::int32_t PriceLegendCount(const ChartStyle& style);

// The least height of a price pane that shows its header of `header_lines` lines,
// `legends` legend entries inside its frame and a scale of a few labels, with the chart
// font's lines `line_height` pixels high. Lower, texts would be cut or cover each other.
std::int32_t PricePaneLeastHeight(std::int32_t line_height, std::int32_t legends,
                                  std::int32_t header_lines = 1);

}  // namespace pk
