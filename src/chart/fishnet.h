// The FishNet: simple moving averages of the close for a range of lengths, each drawn as
// polylines over the price pane wherever it lies strictly inside the price axis.
#pragma once
#include <cstdint>

#include "chart/draw_surface.h"
#include "core/price_bar.h"
#include "indicators/indicator_context.h"

namespace pk {

// The plot rectangle and scale of the price pane being drawn.
struct PlotArea {
  DrawSurface* Surface = nullptr;
  std::int32_t PlotLeft = 0;
  std::int32_t PlotRightEdge = 0;
  std::int32_t PlotTop = 0;
  std::int32_t PlotBottom = 0;
  std::int32_t First = 0;  // first and last visible bar
  std::int32_t Last = 0;
  float Pitch = 0;          // pixels from one bar to the next
  float PixelsPerUnit = 0;  // pixels per price unit
};

// Lengths Shortest, Shortest + Step, ... up to Longest.
struct FishNetRange {
  std::int32_t Shortest = 1;
  std::int32_t Longest = 250;
  std::int32_t Step = 1;
};

// The range the drawing steps through: a step or shortest length below 1 (an object whose
// parameters were never saved holds 0, 0, 0) cannot be stepped through and gives the
// default range 1, 250, 1.
FishNetRange UsableFishNetRange(const FishNetRange& range);

// Draws every length's average with width 1 in `color`. The averages are computed quietly:
// with ShowIndicatorErrors set, the too-few-prices message comes once per drawing, for the
// first length longer than the series.
void DrawFishNet(const PlotArea& area, const PriceSeries& bars, float axisMin, float axisMax, DrawColor color,
                 const FishNetRange& range, const IndicatorContext& context);

}  // namespace pk
