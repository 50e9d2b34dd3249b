// The volume pane of a chart window: plot background, frame, one vertical bar per visible
// bar scaled between the smallest and largest visible volume, and its legend.
#pragma once
#include <cstdint>

#include "chart/chart_records.h"
#include "chart/draw_surface.h"
#include "core/language.h"
#include "core/price_bar.h"

namespace pk {

// Draws the volumes of bars view.First.. (as many as VisibleBarCount lets fit) into `pane`.
// Bars past the end of `bars` count as volume 0; a volume that is not finite (a damaged
// record) is passed over: no bar, and left out of the scale. When the visible volumes are
// all equal (or all 0) only the frame and the legend are drawn. The legend text is
// "Omsättning" translated into the language in force. Nothing is drawn outside the pane.
void DrawVolumePane(DrawSurface& surface, const ChartView& view, const PaneRect& pane,
                    const VolumePaneStyle& style, const PriceSeries& bars, const LanguageState& language);

// The least height of a volume pane whose legend stands inside its frame, with the chart
// font's lines `line_height` pixels high.
std::int32_t VolumePaneLeastHeight(std::int32_t line_height);

}  // namespace pk
