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

// A scale value as printed: its text in its font with the top-left corner at (x, y), and
// its height.
struct ScaleValue {
  std::string Text;
  FontSpec Font;
  double X = 0;
  double Y = 0;
  double Height = 0;

  bool Covers(const ScaleValue& other) const { return Y < other.Y + other.Height && other.Y < Y + Height; }
};

// A scale value at (x, y): size 7, and shifted left by `shift_when_small`, when its text is
// longer than 6 characters, else the chart font. Kept inside the pane: a long value or a
// tall font would run past its right edge or its bottom.
ScaleValue PlaceScaleValue(DrawSurface& surface, const PaneArea& p, double value, double x, double y,
                           double shift_when_small) {
  ScaleValue v{FormatFixedReadout(value, 2), ChartFont(), x, y, 0};
  if (v.Text.size() > 6) {
    v.Font.Size = 7;
    v.X -= shift_when_small;
  }
  surface.SetFont(v.Font);
  v.Height = surface.TextHeight(v.Text);
  v.X = std::min(v.X, p.W - surface.TextWidth(v.Text));
  v.Y = std::min(v.Y, p.B - v.Height);
  SetChartFont(surface);
  return v;
}

// Prints `v`, then sets the chart font again.
void PrintScaleValue(DrawSurface& surface, const ScaleValue& v) {
  surface.SetFont(v.Font);
  surface.MoveTo(v.X, v.Y);
  surface.Print(v.Text);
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

  const double y_max = y(max);
  // The top value stands above the top line's right end, the bottom one (below zero) on the
  // bottom line; the base or zero value is left out where it would cover either.
  const ScaleValue top_value = PlaceScaleValue(surface, p, max, p.W - 64, y_max - 12, 0);
  const ScaleValue bottom_value = PlaceScaleValue(surface, p, min, p.L + p.W - 60, bottom - 1, 2);
  const ScaleValue base_value = PlaceScaleValue(surface, p, low_value, p.L + p.W - 60, Int(y0) - 3, 0);
  const bool show_values = style.ShowScaleValues != 0;

  // All values below 0 put zero above the pane: then there is no zero line to draw.
  if (!negative || max >= 0) {
    surface.SetForeColor(style.AxisColor);
    surface.Line(p.L + 6, Int(y0), p.W - 64, Int(y0));
    if (show_values && !base_value.Covers(top_value) && !(negative && base_value.Covers(bottom_value)))
      PrintScaleValue(surface, base_value);
  }

  surface.SetDrawWidth(1);
  surface.SetForeColor(style.GridColor);
  surface.Line(p.L + 6, y_max, p.W - 64, y_max);
  surface.SetForeColor(style.AxisColor);
  if (show_values) PrintScaleValue(surface, top_value);

  if (negative) {
    surface.SetForeColor(style.GridColor);
    surface.Line(p.L + 6, bottom, p.W - 64, bottom);
    surface.SetForeColor(style.AxisColor);
    if (show_values) PrintScaleValue(surface, bottom_value);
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

  const std::int32_t step = LegendRowStep(ChartLineHeight(surface));
  if (style.ShowLine1 != 0)
    DrawLegendItem(surface, p.L + 10, p.T + 20, style.Legend1, false, style.AxisColor, style.Line1Color, 0,
                   style.DrawAreaColor);
  if (style.ShowLine2 != 0)
    DrawLegendItem(surface, p.L + 10, p.T + 20 + step, style.Legend2, false, style.AxisColor,
                   style.Line2Color, 0, style.DrawAreaColor);
}

std::int32_t IndicatorPaneLeastHeight(std::int32_t line_height) {
  // Both legend entries above the bottom line (11 pixels above the pane's bottom); the top,
  // zero and bottom values then fit beside them without covering one another.
  return 30 + LegendRowStep(line_height) + line_height;
}

}  // namespace pk
