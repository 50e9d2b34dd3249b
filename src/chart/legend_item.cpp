// Legend entries and the chart font.
#include "chart/legend_item.h"

#include <algorithm>
#include <cmath>

namespace pk {

void DrawLegendItem(DrawSurface& surface, std::int32_t x, std::int32_t y, std::string_view text,
                    bool twoColour, DrawColor outlineColor, DrawColor fillColor, DrawColor secondFillColor,
                    DrawColor backColor) {
  surface.SetDrawWidth(1);
  // Bars and lines drawn before run through the entry in a small pane: a plate in the
  // pane's background keeps its box and text readable.
  const double width = surface.TextWidth(text);
  const double height = surface.TextHeight(text);
  if (std::isfinite(width) && std::isfinite(height)) {
    surface.SetForeColor(backColor);
    surface.Box(x - 2, y - 2, x + 18 + std::ceil(width) + 2, y - 2 + std::ceil(height), BoxKind::Filled);
  }
  surface.SetFillStyle(FillStyle::Solid);
  surface.SetForeColor(outlineColor);
  surface.SetFillColor(fillColor);
  if (twoColour) {
    surface.Box(x, y, x + 6, y + 8, BoxKind::Outlined);
    surface.SetFillColor(secondFillColor);
    surface.Box(x + 6, y, x + 12, y + 8, BoxKind::Outlined);
  } else {
    surface.Box(x, y, x + 12, y + 8, BoxKind::Outlined);
  }
  surface.SetForeColor(outlineColor);
  surface.MoveTo(x + 18, y - 2);
  surface.Print(text);
}

FontSpec ChartFont() {
  return FontSpec{"Arial", 8, false};
}

void SetChartFont(DrawSurface& surface) {
  surface.SetFont(ChartFont());
}

std::int32_t ChartLineHeight(DrawSurface& surface) {
  SetChartFont(surface);
  const double height = surface.TextHeight("Ág");
  return std::isfinite(height) && height > 0 ? static_cast<std::int32_t>(std::ceil(height)) : 0;
}

std::int32_t LegendRowStep(std::int32_t line_height) {
  return std::max<std::int32_t>(12, line_height);
}

}  // namespace pk
