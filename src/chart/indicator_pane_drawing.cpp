// The indicator pane drawing.
#include "chart/indicator_pane_drawing.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "chart/chart_layout.h"
#include "chart/legend_item.h"
#include "core/basic_conversions.h"
#include "core/number_text.h"
#include "core/period_series.h"

namespace pk {

namespace {

float At(const ChartLine& line, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < line.size() ? line[static_cast<std::size_t>(index)]
                                                                     : 0.0f;
}

// Widens `range` by line[first..last]: elements the line lacks read as 0, and values that
// are not finite (drawn as no value) are passed over.
void WidenByLine(const ChartLine& line, std::int32_t first, std::int32_t last, FiniteRange& range) {
  if (last < first) return;
  float low = 0;
  float high = 0;
  if (first >= 0 && static_cast<std::size_t>(last) < line.size() &&
      GetMinMaxInRange(std::span<const float>(line), first, last, low, high).ok()) {
    range.Widen(low);
    range.Widen(high);
    return;
  }
  for (std::int32_t i = first; i <= last; ++i) range.Widen(At(line, i));
}

// A scale value: size 7 when its text is longer than 6 characters, then the chart font.
void PrintScaleValue(DrawSurface& surface, double value, double x, double y, double shift_when_small) {
  const std::string text = FormatTwoDecimals(value);
  const bool small = text.size() > 6;
  if (small) {
    FontSpec font = ChartFont();
    font.Size = 7;
    surface.SetFont(font);
    x -= shift_when_small;
  }
  surface.MoveTo(x, y);
  surface.Print(text);
  SetChartFont(surface);
}

}  // namespace

void DrawIndicatorPane(DrawSurface& surface, const PaneRect& pane, const ChartLine& line1,
                       const ChartLine& line2, const IndicatorPaneStyle& style, const ChartView& view) {
  const PaneArea p(surface, pane);

  float min = 0;
  float max = 0;
  if (style.FixedScale != 0) {
    max = static_cast<float>(style.ScaleMax);
    min = static_cast<float>(style.ScaleMin);
  } else {
    FiniteRange range;
    WidenByLine(line1, view.First, view.Last, range);
    if (style.ShowLine2 != 0) WidenByLine(line2, view.First, view.Last, range);
    min = range.Low;
    max = range.High;
  }

  surface.SetDrawWidth(2);
  surface.SetDrawStyle(DrawStyle::Solid);
  p.FillPlot(style.DrawAreaColor);
  surface.SetForeColor(style.AxisColor);
  surface.Line(p.L + 4, p.B - 12, p.L + 4, p.T + 16);
  surface.Line(p.W - 64, p.B - 12, p.W - 64, p.T + 16);

  const float span = max - min;
  if (span == 0 || !std::isfinite(span)) return;
  const double A = p.H - 27;
  const double bottom = p.B - 11;

  // The base line stands for min, or is the zero line when the range reaches below 0.
  const bool negative = min < 0;
  const double y0 = negative ? bottom - A * std::fabs(static_cast<double>(min)) / span : bottom;
  const float low_value = negative ? 0.0f : min;
  const float m = negative ? 0.0f : min;
  const float k = static_cast<float>(A) / span;
  const auto y = [&](float u) { return Int(y0 - static_cast<double>((u - m) * k)); };

  // All values below 0 put zero above the pane: then there is no zero line to draw.
  if (!negative || max >= 0) {
    surface.SetForeColor(style.AxisColor);
    surface.Line(p.L + 6, Int(y0), p.W - 64, Int(y0));
    if (style.ShowScaleValues != 0) PrintScaleValue(surface, low_value, p.L + p.W - 60, Int(y0) - 3, 0);
  }

  surface.SetDrawWidth(1);
  const double y_max = y(max);
  surface.SetForeColor(style.GridColor);
  surface.Line(p.L + 6, y_max, p.W - 64, y_max);
  surface.SetForeColor(style.AxisColor);
  // The pen stays at the top line's right end and moves up above it.
  if (style.ShowScaleValues != 0) PrintScaleValue(surface, max, p.W - 64, y_max - 12, 0);

  if (negative) {
    surface.SetForeColor(style.GridColor);
    surface.Line(p.L + 6, bottom, p.W - 64, bottom);
    surface.SetForeColor(style.AxisColor);
    if (style.ShowScaleValues != 0) PrintScaleValue(surface, min, p.L + p.W - 60, bottom - 1, 2);
  }

  surface.SetDrawStyle(DrawStyle::Dotted);
  if (style.ShowLevel1 != 0) {
    const double level = y(static_cast<float>(style.Level1));
    surface.Line(p.L + 6, level, p.W - 64, level);
  }
  if (style.ShowLevel2 != 0) {
    const double level = y(static_cast<float>(style.Level2));
    surface.Line(p.L + 6, level, p.W - 64, level);
  }

  surface.SetDrawStyle(DrawStyle::Solid);
  surface.SetDrawWidth(1);
  const auto draw_line = [&](const ChartLine& line, ChartColor color) {
    surface.SetForeColor(color);
    // A value that is not finite is drawn as no value: the line breaks there.
    bool open = false;
    for (std::int32_t i = 0; i <= view.Last - view.First; ++i) {
      const double row = y(At(line, view.First + i));
      const double x = static_cast<double>(view.Pitch) * i + p.L + 6;
      if (!std::isfinite(row)) {
        open = false;
      } else if (open) {
        surface.LineTo(x, row);
      } else {
        surface.MoveTo(x, row);
        open = true;
      }
    }
  };
  if (style.ShowLine1 != 0) draw_line(line1, style.Line1Color);
  if (style.ShowLine2 != 0) draw_line(line2, style.Line2Color);

  if (style.ShowLine1 != 0)
    DrawLegendItem(surface, p.L + 10, p.T + 20, style.Legend1, false, style.AxisColor, style.Line1Color, 0);
  if (style.ShowLine2 != 0)
    DrawLegendItem(surface, p.L + 10, p.T + 32, style.Legend2, false, style.AxisColor, style.Line2Color, 0);
}

}  // namespace pk
