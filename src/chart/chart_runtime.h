// The chart state of a running program besides the settings records and the label
// library: what the last recompute produced, the price pane drawn last, the chart lines,
// the remembered view, the drawing tool in force and the chart windows the driver works on.
#pragma once
#include <cstdint>

#include "chart/chart_layout.h"
#include "chart/chart_records.h"
#include "chart/plot_state.h"
#include "core/trend_line_table.h"

namespace pk {

// A chart window as the chart code sees it (chartwindow/chart_window_port.h).
class ChartWindowPort;

// ToolMode values the chart window itself sets.
inline constexpr std::int32_t kToolModeErase = 1;
inline constexpr std::int32_t kToolModeNone = 5;
inline constexpr std::int32_t kToolModeMoveFibonacci = 10;

struct ChartRuntime {
  ChartData Data;             // ChartSeries, overlays, panes, pattern codes, performance texts
  PricePlotState Plot;        // the price pane drawn last
  TrendLineState TrendLines;  // TrendLineTable and TrendLineEndFlags
  RememberedView Remembered;  // RememberedView
  std::int32_t ToolMode = kToolModeNone;
  // CurrentChartForm: the window drawn last, nothing when none is open. Cleared when that
  // window goes away.
  ChartWindowPort* CurrentChartForm = nullptr;
  // OpeningChartForm: the window ShowGraphForm is opening.
  ChartWindowPort* OpeningChartForm = nullptr;
  // The redraw's busy guard is held (the main window shows the wait pointer).
  bool RedrawBusy = false;
};

}  // namespace pk
