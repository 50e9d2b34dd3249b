// FishNet drawing.
#include "chart/fishnet.h"

#include <algorithm>

#include "chart/polygon.h"
#include "indicators/indicator_series.h"
#include "indicators/moving_averages.h"

namespace pk {

FishNetRange UsableFishNetRange(const FishNetRange& range) {
  if (range.Step < 1 || range.Shortest < 1) return FishNetRange{1, 250, 1};
  return range;
}

void DrawFishNet(const PlotArea& area, const PriceSeries& bars, float axisMin, float axisMax, DrawColor color,
                 const FishNetRange& range, const IndicatorContext& context) {
  if (area.Surface == nullptr) return;
  DrawSurface& surface = *area.Surface;
  Polygon polygon;
  polygon.Device(surface);
  surface.SetFillStyle(FillStyle::Transparent);
  surface.SetForeColor(color);
  surface.SetDrawStyle(DrawStyle::Solid);

  const FishNetRange r = UsableFishNetRange(range);
  const int count = BarCount(bars);
  IndicatorContext quiet = context;
  quiet.quiet = true;
  IndicatorSeries average;
  for (std::int64_t length = r.Shortest; length <= r.Longest; length += r.Step) {
    // The average runs from bar 1 forward, so the bars after the last visible one are not
    // needed (a length beyond the series keeps its message and zeros).
    const int needed = length <= count ? std::max(std::min(count, area.Last), static_cast<int>(length)) : count;
    SmaOfClose(bars, average, static_cast<int>(length), needed, quiet);
    if (length > count) quiet.showIndicatorErrors = false;  // one message per drawing is enough
    bool open = false;
    for (std::int32_t i = 0; i <= area.Last - area.First; ++i) {
      const std::int32_t bar = area.First + i;
      const float value = bar >= 1 && bar < static_cast<std::int32_t>(average.size()) ? average[bar] : 0.0f;
      if (axisMin < value && value < axisMax) {
        polygon.Point(
            static_cast<float>(area.Pitch * static_cast<float>(i) + static_cast<float>(area.PlotLeft)),
            static_cast<float>(area.PlotBottom - (value - axisMin) * area.PixelsPerUnit));
        open = true;
      } else if (open) {
        polygon.Draw();
        polygon.Clear();
        open = false;
      }
    }
    if (open) {
      polygon.Draw();
      polygon.Clear();
    }
  }
}

}  // namespace pk
