// The volume pane drawing.
#include "chart/volume_pane.h"

#include <cmath>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_view.h"
#include "chart/legend_item.h"
#include "core/basic_conversions.h"
#include "core/period_series.h"
#include "core/translation.h"

namespace pk {

void DrawVolumePane(DrawSurface& surface, const ChartView& view, const PaneRect& pane,
                    const VolumePaneStyle& style, const PriceSeries& bars, const LanguageState& language) {
  const std::int32_t n = BarCount(bars);
  const std::int32_t v = VisibleBarCount(pane, view, n);
  const PaneArea p(surface, pane);

  p.FillPlot(style.DrawAreaColor);

  surface.SetDrawWidth(2);
  surface.SetDrawStyle(DrawStyle::Solid);
  surface.SetForeColor(style.AxisColor);
  surface.Line(p.L + 4, p.B - 12, p.W - 64, p.B - 12);
  surface.Line(p.L + 4, p.B - 12, p.L + 4, p.T + 15);
  surface.Line(p.W - 64, p.T + 16, p.W - 64, p.B - 12);
  surface.Line(p.L + 4, p.T + 16, p.W - 64, p.T + 16);

  // Positions 1..v hold the visible volumes, the rest of 1..n stays 0.
  std::vector<float> volumes(static_cast<std::size_t>(n) + 1, 0.0f);
  for (std::int32_t i = 1; i <= v; ++i) {
    const std::int32_t bar = view.First + i - 1;
    if (bar >= 1 && bar <= n)
      volumes[static_cast<std::size_t>(i)] = bars[static_cast<std::size_t>(bar)].Volume;
  }
  const float min = MinOfSeries(volumes, v, kFlagFalse);
  const float max = MaxOfSeries(volumes);

  if (v > 0 && !(min == 0 && max == 0) && min != max) {
    surface.SetDrawWidth(view.BarWidth);
    surface.SetForeColor(style.VolumeColor);
    const double k = static_cast<double>(p.H - 27) / (static_cast<double>(max) - min);
    const double base = p.B - 11;
    for (std::int32_t i = 0; i < v; ++i) {
      const double x = static_cast<double>(view.Pitch) * i + p.L + 6;
      const double top = Int(base - (volumes[static_cast<std::size_t>(i) + 1] - min) * k);
      if (std::isfinite(top)) surface.Line(x, base, x, top);  // else drawn as no value
    }
  }

  DrawLegendItem(surface, p.L + 10, p.T + 20, TranslateText("Omsättning", language), false, style.AxisColor,
                 style.VolumeColor, 0, style.DrawAreaColor);
}

std::int32_t VolumePaneLeastHeight(std::int32_t line_height) {
  // The legend's text starts 18 pixels below the pane's top and ends above the frame's
  // bottom line, 13 pixels above the pane's bottom.
  return 31 + line_height;
}

}  // namespace pk
