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
  const std::int32_t L = pane.Left;
  const std::int32_t B = pane.Bottom;
  const std::int32_t H = pane.Height;
  const std::int32_t W = pane.Width;
  const std::int32_t T = B - H;
  const SurfaceClip clip(surface, PaneClip(pane));

  surface.SetForeColor(style.DrawAreaColor);
  surface.Box(L + 5, B - 13, W - 65, T + 17, BoxKind::Filled);

  surface.SetDrawWidth(2);
  surface.SetDrawStyle(DrawStyle::Solid);
  surface.SetForeColor(style.AxisColor);
  surface.Line(L + 4, B - 12, W - 64, B - 12);
  surface.Line(L + 4, B - 12, L + 4, T + 15);
  surface.Line(W - 64, T + 16, W - 64, B - 12);
  surface.Line(L + 4, T + 16, W - 64, T + 16);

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
    const double k = static_cast<double>(H - 27) / (static_cast<double>(max) - min);
    const double base = B - 11;
    for (std::int32_t i = 0; i < v; ++i) {
      const double x = static_cast<double>(view.Pitch) * i + L + 6;
      const double top = Int(base - (volumes[static_cast<std::size_t>(i) + 1] - min) * k);
      if (std::isfinite(top)) surface.Line(x, base, x, top);  // else drawn as no value
    }
  }

  DrawLegendItem(surface, L + 10, T + 20, TranslateText("Omsättning", language), false, style.AxisColor,
                 style.VolumeColor, 0);
}

}  // namespace pk
