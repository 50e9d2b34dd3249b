// Price and date to pixel conversions of the price pane drawn last.
#include "chart/chart_coordinates.h"

#include <cmath>

#include "core/trend_line_table.h"

namespace pk {

double PriceToY(const ChartScaling& scaling, float price) {
  double v = price;
  if (scaling.Exponential != 0) v = price > 0 ? std::log(static_cast<double>(price)) : 0.0;
  // nearbyint rounds halves to even in the default rounding mode.
  return scaling.YBottom - std::nearbyint((v - scaling.AxisMin) * static_cast<double>(scaling.PixelsPerUnit));
}

std::optional<double> DateToX(const ChartScaling& scaling, std::span<const PriceBar> chart_bars,
                              double date) {
  if (scaling.FirstBar < 1 || static_cast<std::size_t>(scaling.FirstBar) >= chart_bars.size())
    return std::nullopt;
  const double first_date = chart_bars[static_cast<std::size_t>(scaling.FirstBar)].Date;
  return static_cast<double>(BarsBetweenDates(chart_bars, first_date, date)) * scaling.Pitch + scaling.X0;
}

}  // namespace pk
