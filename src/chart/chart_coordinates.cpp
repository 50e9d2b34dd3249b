// Price and date to pixel conversions of the price pane drawn last.
#include "chart/chart_coordinates.h"

#include <algorithm>
#include <cmath>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/number_text.h"

namespace pk {

namespace {

// The value a price is drawn by: the price, or on the exponential scale its natural logarithm
// (a price <= 0 counting as 0, as the logarithmic series do).
double ScaleValue(const ChartScaling& scaling, float price) {
  // An Exponential value of 0 means the linear scale. A price that is not above 0 (NaN included)
  // takes the value 0 on the exponential scale.
  if (scaling.Exponential == 0) return price;
  return price > 0 ? std::log(static_cast<double>(price)) : 0.0;
}

}  // namespace

double PriceToY(const ChartScaling& scaling, float price) {
  const double v = ScaleValue(scaling, price);
  // nearbyint rounds halves to even in the default rounding mode.
  return scaling.YBottom - std::nearbyint((v - scaling.AxisMin) * static_cast<double>(scaling.PixelsPerUnit));
}

namespace {

// One template serves both the span and the shared series. FirstBar must be at least 1, since
// element 0 holds no bar. Example: a date 3 bars after FirstBar's bar with Pitch 6 and X0 50 gives
// 3 × 6 + 50 = 68.
template <typename Bars>
std::optional<double> DateToXOf(const ChartScaling& scaling, const Bars& chart_bars, double date) {
  if (scaling.FirstBar < 1 || static_cast<std::size_t>(scaling.FirstBar) >= chart_bars.size())
    return std::nullopt;
  const double first_date = chart_bars[static_cast<std::size_t>(scaling.FirstBar)].Date;
  return static_cast<double>(BarsBetweenDates(chart_bars, first_date, date)) * scaling.Pitch + scaling.X0;
}

}  // namespace

std::optional<double> DateToX(const ChartScaling& scaling, std::span<const PriceBar> chart_bars,
                              double date) {
  return DateToXOf(scaling, chart_bars, date);
}

std::optional<double> DateToX(const ChartScaling& scaling, const SharedPriceSeries& chart_bars, double date) {
  return DateToXOf(scaling, chart_bars, date);
}

std::optional<double> DateBarsAway(std::span<const PriceBar> chart_bars, double date, std::int32_t bars) {
  if (chart_bars.size() < 2) return std::nullopt;
  // Bar 1 is the first real bar, so the date's index is 1 plus its distance from bar 1. Example: a
  // date 4 bars after bar 1 with `bars` -2 gives 1 + 4 - 2 = 3. The 64-bit sum keeps extreme
  // `bars` values from overflowing.
  const std::int64_t bar =
      std::int64_t{1} + BarsBetweenDates(chart_bars, chart_bars[1].Date, date) + std::int64_t{bars};
  if (bar < 1 || bar >= static_cast<std::int64_t>(chart_bars.size())) return std::nullopt;
  return chart_bars[static_cast<std::size_t>(bar)].Date;
}

float PriceMovedByPixels(const ChartScaling& scaling, float price, double dy) {
  if (scaling.PixelsPerUnit == 0) return price;
  // A positive dy moves down the screen, which is toward lower prices, hence the minus. Example
  // (linear): PixelsPerUnit 2 and dy 10 give -5 units, so 20 becomes 15.
  const double units = -dy / static_cast<double>(scaling.PixelsPerUnit);
  if (scaling.Exponential == 0) return static_cast<float>(price + units);
  // The negated test also leaves a NaN price unchanged.
  if (!(price > 0)) return price;
  return static_cast<float>(std::exp(std::log(static_cast<double>(price)) + units));
}

float PriceAtShare(const ChartScaling& scaling, float from, float to, double share) {
  const double a = ScaleValue(scaling, from);
  // The interpolation is done in scale values. Example (linear): from 10 to 20 at share 0.25 gives
  // 12.5. On the exponential scale, 10 to 1000 at 0.5 gives e^((ln 10 + ln 1000)/2) = 100, and a
  // `from` of 0 or below starts at e^0 = 1.
  const double v = a + share * (ScaleValue(scaling, to) - a);
  return static_cast<float>(scaling.Exponential != 0 ? std::exp(v) : v);
}

bool IsInPriceArea(const ChartScaling& scaling, double x, double y) {
  return x >= scaling.X0 && x <= scaling.X1 && y >= scaling.YTop && y <= scaling.YBottom;
}

float YToPrice(const ChartScaling& scaling, double y) {
  // This inverts PriceToY without the rounding. Example: with YBottom 400, AxisMin 10 and
  // PixelsPerUnit 2, row 396 gives 4 / 2 + 10 = 12.
  const double v = (scaling.YBottom - y) / static_cast<double>(scaling.PixelsPerUnit) + scaling.AxisMin;
  return static_cast<float>(scaling.Exponential != 0 ? std::exp(v) : v);
}

namespace {

// The bar whose column holds x, counted as FirstBar is; Pitch must be above 0. A pen Pitch
// wide at a bar's x covers Pitch / 2 (rounded down) pixels left of it, and a pixel is the
// unit square right of and below its coordinates, so the column is whole pixels.
double ColumnOf(const ChartScaling& scaling, double x) {
  // Example: X0 50, Pitch 6 and FirstBar 3. At x 47, (47 - 50 + 3) / 6 = 0 gives bar 3. At x 46,
  // floor(-4 / 6) = -1 gives bar 2. So bar 3's column runs from 47 to 52.
  return scaling.FirstBar + std::floor((x - scaling.X0 + scaling.Pitch / 2) / scaling.Pitch);
}

std::optional<std::int32_t> BarOfSeries(std::span<const PriceBar> chart_bars, double bar) {
  // The negated test rejects NaN as well as indexes below 1. Index 0 holds no bar.
  if (!(bar >= 1) || bar >= static_cast<double>(chart_bars.size())) return std::nullopt;
  return static_cast<std::int32_t>(bar);
}

}  // namespace

std::optional<std::int32_t> BarAtX(const ChartScaling& scaling, std::span<const PriceBar> chart_bars,
                                   double x) {
  // A Pitch of 0 or less would make ColumnOf divide by zero or flip the columns, so it yields
  // nothing.
  if (scaling.Pitch <= 0) return std::nullopt;
  return BarOfSeries(chart_bars, ColumnOf(scaling, x));
}

std::optional<std::int32_t> BarAtPoint(const ChartScaling& scaling, std::span<const PriceBar> chart_bars,
                                       double x, double y) {
  if (scaling.Pitch <= 0 || !(y >= scaling.YTop && y <= scaling.YBottom)) return std::nullopt;
  // The left bound is the start of the first drawn bar's column, which lies Pitch / 2 left of X0.
  if (!(x >= scaling.X0 - scaling.Pitch / 2 && x <= scaling.X1)) return std::nullopt;
  // The plot ends a whole pitch right of the last drawn bar's x: the rest of that is its column.
  const double last_drawn = ColumnOf(scaling, scaling.X1 + 1 - scaling.Pitch);
  // Example: X0 50, FirstBar 3, Pitch 6 and X1 200 give last_drawn = 3 + floor(148 / 6) = 27. At x
  // 200, ColumnOf alone gives 28, which is clamped to 27.
  return BarOfSeries(chart_bars, std::min(ColumnOf(scaling, x), last_drawn));
}

std::optional<double> XToDate(const ChartScaling& scaling, std::span<const PriceBar> chart_bars, double x) {
  // Unlike BarAtPoint, no check is made on rows or on the plot's right edge here.
  const std::optional<std::int32_t> bar = BarAtX(scaling, chart_bars, x);
  if (!bar) return std::nullopt;
  return chart_bars[static_cast<std::size_t>(*bar)].Date;
}

std::optional<double> FirstVisibleDate(const ChartScaling& scaling, std::span<const PriceBar> chart_bars) {
  if (scaling.FirstBar < 1 || static_cast<std::size_t>(scaling.FirstBar) >= chart_bars.size())
    return std::nullopt;
  return chart_bars[static_cast<std::size_t>(scaling.FirstBar)].Date;
}

std::optional<ChartPoint> PointOnChart(const PricePlotState& plot, double x, double y) {
  const std::optional<std::int32_t> bar = BarAtPoint(plot.Scaling, plot.ChartBars, x, y);
  if (!bar) return std::nullopt;
  // The date is the bar's own date, while the price is the exact value at row y, not a bar price.
  return ChartPoint{plot.ChartBars[static_cast<std::size_t>(*bar)].Date, YToPrice(plot.Scaling, y)};
}

TrendLinePlot TrendLinePlotOf(const PricePlotState& plot) {
  TrendLinePlot p;
  p.PlotLeft = plot.Scaling.X0;
  p.PlotRight = plot.Scaling.X1;
  p.PlotTop = plot.Scaling.YTop;
  p.PlotBottom = plot.Scaling.YBottom;
  p.PriceScale = plot.Scaling.PixelsPerUnit;
  p.AxisMinPrice = plot.Scaling.AxisMin;
  p.Exponential = plot.Scaling.Exponential != 0;
  p.DaySpace = plot.Scaling.Pitch;
  p.Bars = plot.ChartBars;
  p.FirstBar = plot.Scaling.FirstBar;
  return p;
}

// Over no bar, `out` is returned with an empty Panel and OverBar false, and `texts` is left
// unchanged. On the exponential scale the bars hold logarithms, which are raised back to prices;
// volume is not, and is only given two decimals.
PriceReadout ShowPriceAtPointer(const PricePlotState& plot, double x, double y, bool exponential,
                                PointerTexts& texts) {
  PriceReadout out;
  const std::optional<std::int32_t> bar = BarAtPoint(plot.Scaling, plot.ChartBars, x, y);
  if (!bar) return out;
  const PriceBar& b = plot.ChartBars[static_cast<std::size_t>(*bar)];
  if (exponential) {
    texts.High = FormatFixedReadout(std::exp(static_cast<double>(b.High)), 2);
    texts.Low = FormatFixedReadout(std::exp(static_cast<double>(b.Low)), 2);
    texts.Close = FormatFixedReadout(std::exp(static_cast<double>(b.Close)), 2);
    texts.Volume = FormatFixedReadout(static_cast<double>(b.Volume), 2);
  } else {
    texts.High = FormatFloatReadout(b.High);
    texts.Low = FormatFloatReadout(b.Low);
    texts.Close = FormatFloatReadout(b.Close);
    texts.Volume = FormatFloatReadout(b.Volume);
  }
  texts.Date = DateToIsoText(b.Date);
  out.Panel = texts.Date + " H=" + texts.High + " L=" + texts.Low + " C=" + texts.Close;
  out.OverBar = true;
  return out;
}

}  // namespace pk
