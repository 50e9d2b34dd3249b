// The pane layout, the view positioning and the caption of a chart window.
#include "chart/chart_layout.h"

#include <algorithm>
#include <vector>

#include "chart/chart_settings.h"
#include "chart/chart_style.h"
#include "chart/indicator_pane_drawing.h"
#include "chart/price_pane.h"
#include "chart/volume_pane.h"
#include "core/basic_conversions.h"
#include "core/translation.h"

namespace pk {

namespace {

// Both fields are shares of B, the lowest pane's bottom. The price pane starts at the top, so its
// bottom is also its height.
struct PriceVolumeRow {
  double PriceBottom;   // also the price pane's height
  double VolumeBottom;  // 0: no volume pane
};

// Example: volume with one indicator puts the price bottom at 0.55B and the volume bottom at 0.7B.
// With the volume height of 0.15B, the volume pane sits directly under the price pane.
PriceVolumeRow RowFor(const ChartPanesShown& shown) {
  const int panes = (shown.Indicator1 ? 1 : 0) + (shown.Indicator2 ? 1 : 0);
  if (shown.Volume) {
    if (panes == 2) return {0.45, 0.6};
    if (panes == 1) return {0.55, 0.7};
    return {0.85, 1.0};
  }
  if (panes == 2) return {0.6, 0};
  if (panes == 1) return {0.7, 0};
  return {1.0, 0};
}

// Every pane starts at left 1.
PaneRect Pane(std::int32_t bottom, std::int32_t height, std::int32_t width) {
  return PaneRect{1, bottom, height, width};
}

// The shown panes below the price pane, top down, with their needs.
struct LowerPane {
  // This points into the layout being adjusted, so writing through it changes that layout.
  PaneRect* rect;
  std::int32_t need;
};

// The order is top down: volume, indicator 1, indicator 2. The restacking relies on this order.
std::vector<LowerPane> LowerPanes(ChartLayout& layout, const ChartPanesShown& shown,
                                  const PaneLeastHeights& needs) {
  std::vector<LowerPane> panes;
  if (shown.Volume) panes.push_back({&layout.VolumePane, needs.Volume});
  if (shown.Indicator1) panes.push_back({&layout.IndicatorPane1, needs.Indicator});
  if (shown.Indicator2) panes.push_back({&layout.IndicatorPane2, needs.Indicator});
  return panes;
}

// The table's panes restacked so that each gets its need; false (and the layout as it was)
// where the room is too little for that.
bool GiveEachPaneItsNeed(ChartLayout& layout, const ChartPanesShown& shown, const PaneLeastHeights& needs) {
  std::vector<LowerPane> panes = LowerPanes(layout, shown, needs);
  // The check covers each lower pane and then the price pane.
  const auto met = [&] {
    for (const LowerPane& pane : panes)
      if (pane.rect->Height < pane.need) return false;
    return layout.PricePane.Height >= needs.Price;
  };
  if (met()) return true;
  if (panes.empty()) return false;

  // Each lower pane is first raised to at least its need.
  std::vector<std::int32_t> heights;
  std::int32_t below_price = 0;
  for (const LowerPane& pane : panes) {
    heights.push_back(std::max(pane.rect->Height, pane.need));
    below_price += heights.back();
  }
  const std::int32_t lowest_bottom = panes.back().rect->Bottom;
  // What the price pane still lacks comes from the panes below, none going under its need.
  std::int32_t lacking = needs.Price - (lowest_bottom - below_price);
  for (std::size_t i = 0; i < panes.size() && lacking > 0; ++i) {
    const std::int32_t spare = std::min(heights[i] - panes[i].need, lacking);
    heights[i] -= spare;
    lacking -= spare;
  }
  // Nothing has been written yet at this point, so a failure leaves the layout exactly as it was.
  if (lacking > 0) return false;

  // The panes are restacked bottom up from the lowest bottom. The price pane gets what is left, so
  // its top is row 0.
  std::int32_t bottom = lowest_bottom;
  for (std::size_t i = panes.size(); i-- > 0;) {
    *panes[i].rect = Pane(bottom, heights[i], layout.W);
    bottom -= heights[i];
  }
  layout.PricePane = Pane(bottom, bottom, layout.W);
  return true;
}

}  // namespace

ChartPanesShown PanesShownBy(const ChartSettings& chart) {
  // The style is built with an empty name and series only to count the price legends.
  return {chart.ShowVolume, chart.ShowIndicator1, chart.ShowIndicator2,
          PriceLegendCount(BuildChartStyle(chart, "", EmptyPriceSeries(), {}))};
}

PaneLeastHeights PaneLeastHeightsFor(const ChartPanesShown& shown, std::int32_t line_height) {
  return {PricePaneLeastHeight(line_height, shown.PriceLegends, shown.HeaderLines),
          VolumePaneLeastHeight(line_height), IndicatorPaneLeastHeight(line_height)};
}

std::int32_t LeastChartHeight(const ChartPanesShown& shown, std::int32_t line_height) {
  const PaneLeastHeights needs = PaneLeastHeightsFor(shown, line_height);
  // The panes stack from the lowest one's bottom: B = H - 17, or H - 12 for pane 1 alone.
  const bool pane1_lowest = shown.Indicator1 && !shown.Indicator2;
  // Example: needs of price 200, volume 60 and indicator 80, with volume and indicator 1 shown,
  // give 12 + 200 + 60 + 80 = 352.
  return (pane1_lowest ? 12 : 17) + needs.Price + (shown.Volume ? needs.Volume : 0) +
         (shown.Indicator1 ? needs.Indicator : 0) + (shown.Indicator2 ? needs.Indicator : 0);
}

ChartLayout ComputeChartLayout(const ChartWindowGeometry& geometry, const ChartPanesShown& shown) {
  // Twips per pixel are held at 1 or more so the divisions below never divide by zero.
  const std::int32_t tx = std::max<std::int32_t>(CLng(geometry.TwipsPerPixelX), 1);
  const std::int32_t ty = std::max<std::int32_t>(CLng(geometry.TwipsPerPixelY), 1);
  ChartLayout layout;
  layout.H = CLng(geometry.HeightTwips / ty - 32);
  layout.W = CLng(geometry.WidthTwips / tx - 5);
  layout.B = layout.H - 17;
  const std::int32_t H = layout.H;
  const std::int32_t W = layout.W;
  const double B = layout.B;

  layout.WholeArea = Pane(H, H, W);
  const PriceVolumeRow row = RowFor(shown);
  const std::int32_t price = CLng(row.PriceBottom * B);
  layout.PricePane = Pane(price, price, W);
  if (shown.Volume) layout.VolumePane = Pane(CLng(row.VolumeBottom * B), CLng(0.15 * B), W);

  // Both indicator panes always get rectangles, even when not shown, and only the shown ones are
  // restacked later. With one indicator, pane 1 ends at H - 12 and pane 2 at B.
  if (shown.Indicator1 && shown.Indicator2) {
    const std::int32_t height = CLng(0.2 * (H - 12));
    layout.IndicatorPane1 = Pane(CLng(0.8 * B), height, W);
    layout.IndicatorPane2 = Pane(layout.B, height, W);
  } else {
    const std::int32_t height = CLng(0.3 * (H - 12));
    layout.IndicatorPane1 = Pane(H - 12, height, W);
    layout.IndicatorPane2 = Pane(layout.B, height, W);
  }
  if (geometry.LineHeight > 0) {
    const ChartLayout table = layout;
    // Restacking happens only when a line height is known. A failed restacking puts back the
    // layout from the fixed shares.
    if (!GiveEachPaneItsNeed(layout, shown, PaneLeastHeightsFor(shown, geometry.LineHeight))) layout = table;
  }
  return layout;
}

ClipRect PaneClip(const PaneRect& pane) {
  // The top of the clip is Bottom - Height.
  return ClipRect{pane.Left, pane.Bottom - pane.Height, pane.Width, pane.Bottom};
}

PaneArea::PaneArea(DrawSurface& surface, const PaneRect& pane)
    : L(pane.Left),
      B(pane.Bottom),
      H(pane.Height),
      W(pane.Width),
      T(pane.Bottom - pane.Height),
      surface_(surface),
      clip_(surface, PaneClip(pane)) {}

void PaneArea::FillPlot(DrawColor color) const {
  surface_.SetForeColor(color);
  // The filled box is inset 5 pixels from the left, 13 above the bottom and 17 below the top, and
  // it ends at W - 65.
  surface_.Box(L + 5, B - 13, W - 65, T + 17, BoxKind::Filled);
}

std::string CaptionObjectName(std::string_view name, const LanguageState& language) {
  std::string text;
  text.reserve(name.size());
  // NUL characters are dropped, then blanks are trimmed. A name left empty becomes the translated
  // "None".
  for (char c : name)
    if (c != '\0') text.push_back(c);
  const std::string trimmed(TrimBlanks(text));
  if (trimmed.empty()) return TranslateText("None", language);
  return trimmed;
}

std::optional<std::string> ChartCaption(std::string_view object_name, std::int32_t period,
                                        const LanguageState& language) {
  const char* word = nullptr;
  // Periods 1, 2 and 3 map to Dag, Vecka and Månad, and any other period gives no caption.
  // Example: "ABC" with period 2 gives "ABC - " followed by the translated Vecka.
  switch (period) {
    case 1:
      word = "Dag";
      break;
    case 2:
      word = "Vecka";
      break;
    case 3:
      word = "Månad";
      break;
    default:
      return std::nullopt;
  }
  return std::string(object_name) + " - " + TranslateText(word, language);
}

}  // namespace pk
