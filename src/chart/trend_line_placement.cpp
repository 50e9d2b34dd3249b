// Trend-line placement and clipping.
#include "chart/trend_line_placement.h"

#include <cmath>
#include <limits>
#include <string>

#include "chart/chart_coordinates.h"

namespace pk {

namespace {

// NaN and infinities fail the isfinite test before the range comparisons are reached.
bool FitsInt32(double value) {
  return std::isfinite(value) && value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

// target := target + Int(rise / run x distance). False when it cannot be computed.
bool Shift(double& target, double rise, double run, double distance) {
  // A zero run would divide by zero; false makes PlaceTrendLine give up on the line.
  if (run == 0) return false;
  // The shift is floored, not rounded: rise 10, run 4 and distance 3 move the target by floor(7.5)
  // = 7.
  const double moved = target + std::floor(rise / run * distance);
  if (!FitsInt32(moved)) return false;
  target = moved;
  return true;
}

Status Stopped(int slot) {
  return Status(ErrorCode::InvalidArgument,
                "the trend line in slot " + std::to_string(slot) + " cannot be placed");
}

}  // namespace

// Any style other than kLineDot is stored as solid.
std::int32_t StoredLineStyle(const TrendLine& line) {
  return line.LineStyle == kLineDot ? kLineDot : kLineSolid;
}

bool PlaceTrendLine(LineItem& item, TrendLineEnds& ends, const TrendLine& line, const PricePlotState& plot) {
  // A slot not in use only hides its item; its end flags, colour and style are left as they were.
  if (line.InUse == 0) {
    item.Visible = false;
    return true;
  }
  const double left = plot.PlotLeft;
  const double right = plot.PlotRight;
  const double top = plot.PlotTop;
  const double bottom = plot.PlotBottom;
  // Both ends start visible; each clipping step below that moves an end marks that end not
  // visible.
  ends.End1Visible = kFlagTrue;
  ends.End2Visible = kFlagTrue;
  item.BorderColor = static_cast<DrawColor>(line.Color);
  // The item may have shown another object's or period's line, or a highlight: after a
  // restart, an object switch or a change of period each line looks as it was drawn.
  item.BorderStyle = StoredLineStyle(line);

  double y1 = PriceToY(plot.Scaling, line.Price1);
  double y2 = PriceToY(plot.Scaling, line.Price2);
  const auto date_x1 = DateToX(plot.Scaling, plot.ChartBars, line.Date1);
  const auto date_x2 = DateToX(plot.Scaling, plot.ChartBars, line.Date2);
  // A date DateToX cannot place stops the line, and PlaceTrendLines reports the slot.
  if (!date_x1 || !date_x2) return false;
  double x1 = std::nearbyint(*date_x1);
  double x2 = std::nearbyint(*date_x2);
  // Every coordinate must fit an int32, else the line is not placed; only X has been rounded to a
  // whole pixel here.
  if (!FitsInt32(x1) || !FitsInt32(x2) || !FitsInt32(y1) || !FitsInt32(y2)) return false;

  // Both ends beyond the same edge means the segment cannot cross the plot: it is hidden, and that
  // counts as success.
  if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || (y1 < top && y2 < top) ||
      (y1 > bottom && y2 > bottom)) {
    item.Visible = false;
    return true;
  }

  // Each edge once, in this order; a later step may move an end past an earlier edge.
  if (x1 < left) {
    // The end slides along the line to the left edge: x1 = 0, y1 = 100, x2 = 100, y2 = 200 and
    // left 20 give y1 = 100 + floor(100 / 100 x 20) = 120.
    if (!Shift(y1, y2 - y1, x2 - x1, left - x1)) return false;
    x1 = left;
    ends.End1Visible = kFlagFalse;
  }
  if (x2 < left) {
    if (!Shift(y2, y2 - y1, x2 - x1, left - x2)) return false;
    x2 = left;
    ends.End2Visible = kFlagFalse;
  }
  if (x1 > right) {
    if (!Shift(y1, y2 - y1, x2 - x1, right - x1)) return false;
    x1 = right;
    ends.End1Visible = kFlagFalse;
  }
  if (x2 > right) {
    if (!Shift(y2, y2 - y1, x2 - x1, right - x2)) return false;
    x2 = right;
    ends.End2Visible = kFlagFalse;
  }
  // At the horizontal edges the roles swap: x moves by run over rise times the vertical distance,
  // using the ends as already clipped at the sides.
  if (y1 > bottom) {
    if (!Shift(x1, x2 - x1, y2 - y1, bottom - y1)) return false;
    y1 = bottom;
    ends.End1Visible = kFlagFalse;
  }
  if (y2 > bottom) {
    if (!Shift(x2, x2 - x1, y2 - y1, bottom - y2)) return false;
    y2 = bottom;
    ends.End2Visible = kFlagFalse;
  }
  if (y1 < top) {
    if (!Shift(x1, x2 - x1, y2 - y1, top - y1)) return false;
    y1 = top;
    ends.End1Visible = kFlagFalse;
  }
  if (y2 < top) {
    if (!Shift(x2, x2 - x1, y2 - y1, top - y2)) return false;
    y2 = top;
    ends.End2Visible = kFlagFalse;
  }

  // Position and visibility are written only after every step succeeded; on a false return the
  // item keeps them, though its colour and style are already updated.
  item.X1 = static_cast<float>(x1);
  item.X2 = static_cast<float>(x2);
  item.Y1 = static_cast<float>(y1);
  item.Y2 = static_cast<float>(y2);
  item.Visible = true;
  return true;
}

Status PlaceTrendLines(LineItems& items, TrendLineEndFlags& end_flags, const TrendLineTable& table,
                       std::int32_t active_chart, std::int32_t period, const PricePlotState& plot) {
  // The period and chart are checked once here, so each slot's line and end flags are read only
  // for a valid period and a chart with a plane.
  if (period < 1 || period > kTrendLinePeriods || !table.HasPlane(active_chart)) {
    return Status(ErrorCode::InvalidArgument, "no trend lines for chart " + std::to_string(active_chart) +
                                                  " and period " + std::to_string(period));
  }
  // Slots are 1-based and items 0-based, so slot k uses items[k - 1]; the loop stops at the first
  // slot that fails, leaving later items untouched.
  for (int slot = 1; slot <= kTrendLineSlots; ++slot)
    if (!PlaceTrendLine(items[static_cast<std::size_t>(slot - 1)], end_flags.Ends(period, slot),
                        table.Line(active_chart, period, slot), plot))
      return Stopped(slot);
  return Status::Ok();
}

}  // namespace pk
