// The legend entry every chart pane uses, and the chart's font.
#pragma once
#include <cstdint>
#include <string_view>

#include "chart/draw_surface.h"

namespace pk {

// A colour box (or two half boxes with twoColour) of 12 x 8 pixels at (x, y), outlined in
// outlineColor, and the text at (x + 18, y - 2) in outlineColor, both on a plate of
// backColor (the pane's background) that covers what was drawn there before. Leaves width 1
// and the solid fill style.
void DrawLegendItem(DrawSurface& surface, std::int32_t x, std::int32_t y, std::string_view text,
                    bool twoColour, DrawColor outlineColor, DrawColor fillColor, DrawColor secondFillColor,
                    DrawColor backColor);

// "Arial", 8 points, not bold.
FontSpec ChartFont();
void SetChartFont(DrawSurface& surface);

// The height of a line of the chart font on `surface`, in whole pixels (rounded up); the
// chart font is left set.
std::int32_t ChartLineHeight(DrawSurface& surface);

// The distance from one legend entry of a pane to the next: 12 pixels, or a line of the
// chart font (`line_height`) where that is taller, so that no entry covers the one below.
std::int32_t LegendRowStep(std::int32_t line_height);

}  // namespace pk
