// A known price plot for the coordinate, trend-line and label tests: 100 daily bars dated
// 40001..40100, bars 11..60 drawn from x 50 with a pitch of 4; prices 100 at y 400 and 2
// pixels per unit on the linear scale; the plot spans x 50..249 and y 50..400, in a price
// pane of x 1..320 and y 0..430.
#pragma once
#include "chart/plot_state.h"

namespace pk::test {

inline PricePlotState KnownPlot(bool exponential = false) {
  PricePlotState plot;
  plot.PlotLeft = 50;
  plot.PlotRight = 249;
  plot.PlotTop = 50;
  plot.PlotBottom = 400;
  plot.ChartBars = EmptyPriceSeries();
  for (int i = 1; i <= 100; ++i) {
    PriceBar bar;
    bar.Date = 40000 + i;
    bar.Close = 100;
    plot.ChartBars.push_back(bar);
  }
  ChartScaling& s = plot.Scaling;
  s.X0 = 50;
  s.X1 = 249;
  s.YBottom = 400;
  s.YTop = 50;
  s.FirstBar = 11;
  s.LastBar = 60;
  s.Pitch = 4;
  s.Pane = PaneRect{1, 430, 430, 320};
  s.Exponential = exponential ? kFlagTrue : kFlagFalse;
  // Exponential: ln(price) 0 at the bottom, 100 pixels per unit of the logarithm.
  s.AxisMin = exponential ? 0.0f : 100.0f;
  s.PixelsPerUnit = exponential ? 100.0f : 2.0f;
  plot.AxisMinPrice = s.AxisMin;
  plot.PriceScale = s.PixelsPerUnit;
  return plot;
}

// The x of bar i in KnownPlot.
inline double BarX(int i) {
  return 50 + 4 * (i - 11);
}
// The day number of bar i in KnownPlot.
inline double BarDate(int i) {
  return 40000 + i;
}

}  // namespace pk::test
