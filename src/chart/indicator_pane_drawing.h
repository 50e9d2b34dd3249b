// The drawing of an indicator pane: background, side lines, base or zero line, top and
// bottom lines with their scale values, dotted level lines, the indicator's two lines and
// their legends.
#pragma once
#include "chart/chart_records.h"
#include "chart/draw_surface.h"

namespace pk {

// Draws `line1` and `line2` (1-based, one element per chart bar) for bars
// view.First..view.Last into `pane`. The scale is style.ScaleMin..ScaleMax with FixedScale,
// else the range of the finite values of line 1 (and of line 2 when it is shown) over the
// visible bars; elements a line lacks read as 0, and a value that is not finite is drawn
// as no value. An empty range (max = min) leaves the background and the side lines only. Scale values print
// with two decimals and a decimal comma, in size 7 when the text is longer than 6 characters. Nothing is
// drawn outside the pane.
void DrawIndicatorPane(DrawSurface& surface, const PaneRect& pane, const ChartLine& line1,
                       const ChartLine& line2, const IndicatorPaneStyle& style, const ChartView& view);

}  // namespace pk
