// Pixel positions of a price and of a date in the price pane drawn last, from its scaling
// record and its copy of the bars. The trend-line placement, the label library and the
// chart window's tools all convert through these.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "chart/plot_state.h"
#include "core/price_bar.h"
#include "core/trend_line_table.h"

namespace pk {

// The pixel row of a price: YBottom - round((v - AxisMin) x PixelsPerUnit) with halves to
// even, v the price or, on the exponential scale, its natural logarithm (a price <= 0 there
// counts as 0, as the logarithmic series do). Worked in double; a whole number, which may
// lie far outside the window (or be infinite) for prices far off the scale.
double PriceToY(const ChartScaling& scaling, float price);

// The pixel column of the bar of a date: the bars from the first drawn bar (FirstBar) to
// the date's bar times Pitch, plus X0. A date's bar is the first bar of `chart_bars`
// (1-based, element 0 holds no bar) with the same whole day, or the last bar when none
// has it. Nothing when FirstBar does not index a bar of `chart_bars`.
std::optional<double> DateToX(const ChartScaling& scaling, std::span<const PriceBar> chart_bars, double date);
// The same over a plot's shared bars, whose dates' bars are found by halving where the days
// ascend.
std::optional<double> DateToX(const ChartScaling& scaling, const SharedPriceSeries& chart_bars, double date);

// The date of the bar `bars` bars after the bar of `date` (before it when negative), a date's
// bar being the one DateToX takes; nothing when `chart_bars` holds no bar there.
std::optional<double> DateBarsAway(std::span<const PriceBar> chart_bars, double date, std::int32_t bars);

// The price of a point `dy` pixels below one at `price` (above when negative), not rounded to a
// row: on the exponential scale its logarithm moves, and a price <= 0 there stays. Without a
// scale (no pixels per unit) the price stays.
float PriceMovedByPixels(const ChartScaling& scaling, float price, double dy);

// The price of the point `share` of the way from the row of `from` to the row of `to` (0 at
// `from`, 1 at `to`), not rounded to a row: the value the scale draws (the price, or its
// logarithm as PriceToY takes it) at that share, so it holds for rows off the plot as well.
float PriceAtShare(const ChartScaling& scaling, float from, float to, double share);

// X0 <= x <= X1 and YTop <= y <= YBottom, the bounds included.
bool IsInPriceArea(const ChartScaling& scaling, double x, double y);

// The price at pixel row y: (YBottom - y) / PixelsPerUnit + AxisMin, worked in double, and
// e to that power on the exponential scale.
float YToPrice(const ChartScaling& scaling, double y);

// The index in `chart_bars` of the bar whose column holds x: a bar's column is centred on the
// bar as drawn, the Pitch pixels that a pen Pitch wide at the bar's x covers, Pitch / 2
// (rounded down) of them left of x. So every pixel of a bar drawn up to Pitch wide lies in
// the bar's own column, and the bar read is the bar seen. Nothing where the series holds no
// bar. Every pick of a bar or a date by the pointer goes through here.
std::optional<std::int32_t> BarAtX(const ChartScaling& scaling, std::span<const PriceBar> chart_bars,
                                   double x);

// The drawn bar under a point: BarAtX over the rows of the price plot, from the first drawn
// bar's column (which begins left of X0) to the plot's right edge X1, the last drawn bar's
// column reaching to X1. Nothing elsewhere, so nothing is read or anchored there.
std::optional<std::int32_t> BarAtPoint(const ChartScaling& scaling, std::span<const PriceBar> chart_bars,
                                       double x, double y);

// The date of the bar whose column holds x; nothing where BarAtX finds no bar.
std::optional<double> XToDate(const ChartScaling& scaling, std::span<const PriceBar> chart_bars, double x);

// The date of the first bar drawn, ChartBars(FirstBar); nothing when FirstBar holds no bar.
std::optional<double> FirstVisibleDate(const ChartScaling& scaling, std::span<const PriceBar> chart_bars);

// A point the tools may anchor a line end or label at: over a drawn bar (BarAtPoint), with
// that bar's date and the price of its row.
struct ChartPoint {
  double Date = 0;
  float Price = 0;
};
std::optional<ChartPoint> PointOnChart(const PricePlotState& plot, double x, double y);

// The price plot drawn last in the form the trend-line end placement takes.
TrendLinePlot TrendLinePlotOf(const PricePlotState& plot);

// The texts of the bar under the pointer: the status bar's read-out and the floating
// price box's five values.
struct PointerTexts {
  std::string Date;
  std::string High;
  std::string Low;
  std::string Close;
  std::string Volume;
};

// The read-out at a point. `panel` is status-bar panel 5: "" over no drawn bar (BarAtPoint),
// else date " H=" high " L=" low " C=" close. `texts` is set only over a bar (they
// keep their last values elsewhere); `over_bar` tells which. With `exponential` (the chart's
// ExponentialPrice) the stored logarithms are turned back into prices, and every value has
// two decimals; on the linear scale the values are plain float texts. A value of a damaged
// record reads blank, or with an exponent when too large to read in full (FormatFixedReadout).
struct PriceReadout {
  std::string Panel;
  bool OverBar = false;
};
PriceReadout ShowPriceAtPointer(const PricePlotState& plot, double x, double y, bool exponential,
                                PointerTexts& texts);

}  // namespace pk
