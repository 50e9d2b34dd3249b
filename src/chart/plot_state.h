// The price pane's plot geometry: the plot edges, the price axis and scale, a copy of the
// bars and the scaling record, worked out before the pane is painted (PricePlotOf in
// price_pane.h). The painter draws with it; the chart window's tools, the trend-line
// placement, the label library and printing convert between pixels and date/price with it.
#pragma once
#include <cstdint>

#include "chart/chart_records.h"
#include "chart/price_header.h"
#include "chart/scale_steps.h"
#include "core/basic_conversions.h"
#include "core/price_bar.h"
#include "core/shared_price_series.h"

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

// Worked out afresh for every price pane drawing. With no visible bar, AxisMinPrice,
// PriceScale and Scaling keep the values of the drawing before; with a visible range of one
// price (high = low), PriceScale and Scaling do.
struct PricePlotState {
  PaneRect Pane;                // the pane drawn into; the frame's right edge is Pane.Width - 64
  std::int32_t PaneTop = 0;     // Pane.Bottom - Pane.Height: the header's first row
  std::int32_t PlotLeft = 0;    // column of the first visible bar
  std::int32_t PlotRight = 0;   // PlotLeft + visible bar count x Pitch - 1
  std::int32_t PlotBottom = 0;  // row of the axis minimum
  std::int32_t PlotTop = 0;     // row of the axis maximum
  std::int32_t PlotHeight = 0;  // PlotBottom - PlotTop: the rows the axis spans
  std::int32_t GridRight = 0;   // where the grid lines and the FishNet end
  std::int32_t BandRoom = 0;    // four times the longest support/resistance band
  std::int32_t FirstDrawn = 0;  // the view's first bar
  std::int32_t DrawnBars = 0;   // bars drawn: those of the view that are in ChartBars
  std::int32_t LastDrawn = 0;   // FirstDrawn + DrawnBars - 1
  bool Scaled = false;          // the drawn bars span more than one price: the scale is this drawing's
  AxisScale Axis;               // the price axis' start, step and line counts
  double AxisMax = 0;           // value at PlotTop (a logarithm on the exponential scale)
  bool AxisDrawable = false;    // the axis' lines are few enough to draw one by one
  float PriceScale = 0;         // pixels per price unit, as Scaling.PixelsPerUnit
  float AxisMinPrice = 0;       // value at PlotBottom, as Scaling.AxisMin
  SharedPriceSeries ChartBars;  // shared by the plot's copies
  ChartScaling Scaling;
  PriceHeader Header;  // printed from (PlotLeft, PaneTop); the plot starts below its last line
};

inline std::int32_t FirstVisibleBar(const PricePlotState& plot) {
  return plot.Scaling.FirstBar;
}
inline std::int32_t LastVisibleBar(const PricePlotState& plot) {
  return plot.Scaling.LastBar;
}

}  // namespace pk
