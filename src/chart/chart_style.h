// The display records built from the active chart's settings: the price pane's style for
// each redraw and the volume pane's colours.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "chart/chart_records.h"

namespace pk {

struct ChartSettings;

// Copies the chart's flags and colours; Caption the window's whole caption;
// ShowSignalColor -1/0, and the signal colours and indicator only while it is on (else 0 and
// empty); LastCloseText the close of the last daily bar (blank when it is not finite); the
// four performance texts; the six pattern flag/colour pairs in pattern-code order 1 to 6.
ChartStyle BuildChartStyle(const ChartSettings& chart, std::string_view caption,
                           const PriceSeries& active_prices,
                           const std::array<std::string, 4>& performance_texts);

// VolumePaneColors := the chart's VolumeColor, AxisColor, GridColor, DrawAreaColor.
void LoadVolumePaneColors(const ChartSettings& chart, ChartData& data);

}  // namespace pk
