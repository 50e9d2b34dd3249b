// The legend entry every chart pane uses, and the chart's font.
#pragma once
#include <cstdint>
#include <string_view>

#include "chart/draw_surface.h"

namespace pk {

// A colour box (or two half boxes with twoColour) of 12 x 8 pixels at (x, y), outlined in
// outlineColor, and the text at (x + 18, y - 2) in outlineColor. Leaves width 1 and the
// solid fill style.
void DrawLegendItem(DrawSurface& surface, std::int32_t x, std::int32_t y, std::string_view text,
                    bool twoColour, DrawColor outlineColor, DrawColor fillColor, DrawColor secondFillColor);

// "Arial", 8 points, not bold.
FontSpec ChartFont();
void SetChartFont(DrawSurface& surface);

}  // namespace pk
