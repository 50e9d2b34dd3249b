// Pixel positions of a price and of a date in the price pane drawn last, from its scaling
// record and its copy of the bars. The trend-line placement, the label library and the
// chart window's tools all convert through these.
#pragma once
#include <optional>
#include <span>

#include "chart/plot_state.h"
#include "core/price_bar.h"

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

}  // namespace pk
