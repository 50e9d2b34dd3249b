// Where the panes of a chart window go, which bars the window shows, and the texts the
// redraw derives from the shown object: the pure parts of the chart redraw.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chart/chart_records.h"
#include "chart/draw_surface.h"
#include "core/language.h"

namespace pk {

struct ChartSettings;

// Which of the optional panes the chart shows, and the legend entries and header lines of
// its price pane.
struct ChartPanesShown {
  bool Volume = false;
  bool Indicator1 = false;
  bool Indicator2 = false;
  std::int32_t PriceLegends = 1;
  std::int32_t HeaderLines = 1;
};

// The panes `chart`'s settings show, with a header of one line.
ChartPanesShown PanesShownBy(const ChartSettings& chart);

// The window's outer size in twips and the screen's twips per pixel, the height of a line
// of the chart font on the chart's surface in pixels (0: no texts to make room for), and
// the outer width in twips the window has at its least size (0: its width).
struct ChartWindowGeometry {
  double HeightTwips = 0;
  double WidthTwips = 0;
  double TwipsPerPixelX = 15;
  double TwipsPerPixelY = 15;
  std::int32_t LineHeight = 0;
  double LeastWidthTwips = 0;
};

// The pane rectangles of one redraw, in pixels. H and W are the usable height and width,
// B = H - 17 the bottom of the lowest pane. A pane that is not shown keeps an all-zero
// rectangle, except that both indicator rectangles are always computed.
struct ChartLayout {
  std::int32_t H = 0;
  std::int32_t W = 0;
  std::int32_t B = 0;
  PaneRect WholeArea;
  PaneRect PricePane;
  PaneRect VolumePane;
  PaneRect IndicatorPane1;
  PaneRect IndicatorPane2;
  bool operator==(const ChartLayout&) const = default;
};

// tx, ty = twips per pixel rounded (at least 1); H = height / ty - 32 and W = width / tx - 5,
// rounded; the price and volume panes by the six rows of the pane table (factors of B);
// both indicator panes shown: pane 1 ends at 0.8 B, pane 2 at B, each 0.2 (H - 12) high;
// otherwise pane 1 ends at H - 12 and pane 2 at B, each 0.3 (H - 12) high. Every rounding
// goes half to even.
//
// With a line height, no shown pane gets less than its texts need (PaneLeastHeights): where
// the table gives one less, the panes below the price pane are stacked up from the lowest
// one's bottom, each at its table height or its need, whichever is more, and the price pane
// takes what is left above them; where that leaves the price pane less than its need, the
// panes below give up what they have above theirs. Below LeastChartHeight the needs cannot
// all be met and the table stands.
ChartLayout ComputeChartLayout(const ChartWindowGeometry& geometry, const ChartPanesShown& shown);

// The least height of each pane that shows its legend entries and scale values whole and
// apart, with the chart font's lines `line_height` pixels high.
struct PaneLeastHeights {
  std::int32_t Price = 0;
  std::int32_t Volume = 0;
  std::int32_t Indicator = 0;
};
PaneLeastHeights PaneLeastHeightsFor(const ChartPanesShown& shown, std::int32_t line_height);

// The least usable height H at which ComputeChartLayout gives every pane `shown` its need.
std::int32_t LeastChartHeight(const ChartPanesShown& shown, std::int32_t line_height);

// What a pane's drawing stays inside: columns Left..Width - 1 (the window's last), rows
// Bottom - Height..Bottom - 1, so a pane never draws over the one below it.
ClipRect PaneClip(const PaneRect& pane);

// A pane as its drawer works in it: L, B, H and W are its Left, Bottom, Height and Width
// (the right edge) and T = B - H its top. While it lives, drawing stays inside the pane.
class PaneArea {
 public:
  PaneArea(DrawSurface& surface, const PaneRect& pane);

  // The plot background: one filled box inside the frame, in `color` (left as the fore
  // colour).
  void FillPlot(DrawColor color) const;

  const std::int32_t L;
  const std::int32_t B;
  const std::int32_t H;
  const std::int32_t W;
  const std::int32_t T;

 private:
  DrawSurface& surface_;
  const SurfaceClip clip_;
};

// The object name of the window caption: NUL characters removed and blanks trimmed on both
// sides; the translated "None" when nothing is left.
std::string CaptionObjectName(std::string_view name, const LanguageState& language);

// name + " - " + the translated "Dag", "Vecka" or "Månad" for period 1, 2 or 3; nothing for
// any other period code (the caption then stays as it was).
std::optional<std::string> ChartCaption(std::string_view object_name, std::int32_t period,
                                        const LanguageState& language);

}  // namespace pk
