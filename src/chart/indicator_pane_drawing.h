// The drawing of an indicator pane: background, side lines, base or zero line, top and
// bottom lines with their scale values, dotted level lines, the indicator's two lines and
// their legends.
#pragma once
#include <cstdint>

#include "chart/chart_records.h"
#include "chart/draw_surface.h"

namespace pk {

// Draws `line1` and `line2` (1-based, one element per chart bar) for bars
// view.First..view.Last into `pane`. The scale is style.ScaleMin..ScaleMax with FixedScale,
// else the range of the finite values of line 1 (and of line 2 when it is shown) over the
// visible bars; elements a line lacks read as 0, and a value that is not finite is drawn
// as no value. An empty range (max = min) leaves the background and the side lines only.
// Scale values print with two decimals and a decimal comma (from 1e15 in size, which a
// damaged volume gives, with an exponent: FormatFixedReadout), in size 7 when the text is
// longer than 6 characters, each ending inside the pane; the base or zero value is left out
// where it would cover the top or bottom value. The second legend entry stands
// LegendRowStep below the first. Nothing is drawn outside the pane.
void DrawIndicatorPane(DrawSurface& surface, const PaneRect& pane, const ChartLine& line1,
                       const ChartLine& line2, const IndicatorPaneStyle& style, const ChartView& view);

// The least height of an indicator pane that shows both legend entries inside it and its
// scale values apart, with the chart font's lines `line_height` pixels high.
std::int32_t IndicatorPaneLeastHeight(std::int32_t line_height);

}  // namespace pk
