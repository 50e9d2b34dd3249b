// What the price pane publishes about the pane it drew last: the plot edges, the price
// scale, a copy of the bars and the scaling record. The chart window's tools, the trend-line
// placement and the label library convert between pixels and date/price with it.
#pragma once
#include <cstdint>

#include "chart/chart_records.h"
#include "core/basic_conversions.h"
#include "core/price_bar.h"

namespace pk {

// The price pane drawn last. A plain record: the label library is ours, so no byte layout.
struct ChartScaling {
  std::int16_t X0 = 0;        // PlotLeft
  std::int16_t X1 = 0;        // PlotLeft + visible bar count x Pitch - 1
  std::int16_t YBottom = 0;   // PlotBottom
  std::int16_t YTop = 0;      // PlotTop
  std::int32_t FirstBar = 0;  // the view's First
  std::int32_t LastBar = 0;   // the view's Last
  float AxisMin = 0;          // price at the plot's bottom line (a logarithm on the exponential scale)
  float PixelsPerUnit = 0;    // pixels per price unit
  std::int32_t Pitch = 0;
  std::int32_t CloseTick = 0;  // the style's CloseWidth
  PaneRect Pane;
  Flag16 Exponential = 0;
  bool operator==(const ChartScaling&) const = default;
};

// Rewritten by every price pane drawing. With a visible range of one price (high = low),
// PriceScale and Scaling keep the values of the drawing before.
struct PricePlotState {
  std::int32_t PlotLeft = 0;
  std::int32_t PlotRight = 0;
  std::int32_t PlotBottom = 0;
  std::int32_t PlotTop = 0;
  float PriceScale = 0;    // pixels per price unit, as Scaling.PixelsPerUnit
  float AxisMinPrice = 0;  // as Scaling.AxisMin
  PriceSeries ChartBars = EmptyPriceSeries();
  ChartScaling Scaling;
};

inline std::int32_t FirstVisibleBar(const PricePlotState& plot) {
  return plot.Scaling.FirstBar;
}
inline std::int32_t LastVisibleBar(const PricePlotState& plot) {
  return plot.Scaling.LastBar;
}

}  // namespace pk
