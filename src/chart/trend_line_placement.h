// Placing the stored trend lines of the active chart and period on the price pane drawn
// last: pixel ends from their dates and prices, clipped to the plot, and whether each end
// is still the stored point.
#pragma once
#include <cstdint>

#include "chart/line_items.h"
#include "chart/plot_state.h"
#include "core/trend_line_table.h"
#include "platform/result.h"

namespace pk {

// The style a stored line is drawn in when no tool highlights it: a parallel copy, stored
// dotted, dotted; every other line solid.
std::int32_t StoredLineStyle(const TrendLine& line);

// For slots 1..30 of (slot, period, active_chart) in `table`, in order, into items[slot - 1]:
// a free slot hides its item (its end flags stay); otherwise both end flags of (period,
// slot) become -1 and the item takes the line's colour and stored style; the ends go
// through PriceToY and DateToX; a line wholly left, right, above or below the plot is
// hidden; else each end is clipped once to the plot's left, right, bottom and top edge in
// that order (flag 0 for a moved end) and the item is set and shown.
//
// A line whose ends cannot be computed (a division by zero in a clipping step, a value
// that is not finite or leaves the 32-bit range, a plot without the first drawn bar) stops
// the placement there: the slots before keep their new state, that slot keeps what it got
// so far, the later ones their old state, and the error comes back. A period outside 1..3
// or a chart without a plane changes nothing and is an error too.
Status PlaceTrendLines(LineItems& items, TrendLineEndFlags& end_flags, const TrendLineTable& table,
                       std::int32_t active_chart, std::int32_t period, const PricePlotState& plot);

// One slot of PlaceTrendLines: `line` placed into its item and end flags. False when its ends
// cannot be computed; the item and flags then hold what they got so far.
bool PlaceTrendLine(LineItem& item, TrendLineEnds& ends, const TrendLine& line, const PricePlotState& plot);

}  // namespace pk
