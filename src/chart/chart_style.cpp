// The display records built from the active chart's settings.
#include "chart/chart_style.h"

#include <cmath>

#include "chart/chart_settings.h"
#include "core/number_text.h"

namespace pk {

namespace {

// Every flag of the style passes through this one conversion, so each Show field gets its Flag16
// form from ToFlag; a numeric setting arrives here as true whenever it is nonzero.
Flag16 FlagOf(bool value) {
  return ToFlag(value);
}

}  // namespace

// Builds the record field by field from the chart settings and the texts passed in. Nothing is
// computed apart from the last-close text, and the signal fields depend on the one signalling
// test.
ChartStyle BuildChartStyle(const ChartSettings& chart, std::string_view caption,
                           const PriceSeries& active_prices,
                           const std::array<std::string, 4>& performance_texts) {
  // Any nonzero ShowSignalColor counts as on, not just one value. The result gates three fields
  // below: the two signal colours and ColorSignallingIndicator.
  const bool signalling = chart.ShowSignalColor != 0;
  ChartStyle style;
  style.Caption = std::string(caption);
  style.ShowHLC = FlagOf(chart.ShowHLC);
  style.ShowPriceMAV1 = FlagOf(chart.ShowPriceMAV1);
  style.ShowPriceMAV2 = FlagOf(chart.ShowPriceMAV2);
  style.PriceMAV1Color = chart.PriceMAV1Color;
  style.PriceMAV2Color = chart.PriceMAV2Color;
  style.PriceColor = chart.PriceColor;
  style.BackgroundColor = chart.BackgroundColor;
  style.AxisColor = chart.AxisColor;
  style.GridColor = chart.GridColor;
  style.ShowXGrid = FlagOf(chart.ShowXGrid);
  style.ShowMinXGrid = FlagOf(chart.ShowMinXGrid);
  style.ShowYGrid = FlagOf(chart.ShowYGrid);
  style.ExponentialPrice = FlagOf(chart.ExponentialPrice);
  style.ShowSignalColor = FlagOf(signalling);
  // With signalling off, both signal colours become 0 even when the settings hold other colours. A
  // chart with ShowSignalColor 0 and SignalColorBuy 255 gets SignalColorBuy 0.
  style.SignalColorBuy = signalling ? chart.SignalColorBuy : 0;
  style.SignalColorSell = signalling ? chart.SignalColorSell : 0;
  style.ShowBollinger = FlagOf(chart.ShowBollinger);
  style.BollingerColor = chart.BollingerColor;
  style.ShowParabolic = FlagOf(chart.ShowParabolic);
  style.ParabolicColor = chart.ParabolicColor;
  // A damaged last close (no number or infinite) leaves the text blank.
  style.LastCloseText = active_prices.empty() || !std::isfinite(active_prices.back().Close)
                            ? std::string()
                            : FormatShortestFloat(active_prices.back().Close);
  // The four texts are copied as given, each picked by its named index, so the caller's array
  // order must match those constants.
  style.PerformanceDay = performance_texts[kPerformanceDay];
  style.PerformanceWeek = performance_texts[kPerformanceWeek];
  style.PerformanceMonth = performance_texts[kPerformanceMonth];
  style.PerformanceYear = performance_texts[kPerformanceYear];
  style.ShowFish = FlagOf(chart.ShowFish);
  style.ShowSupportResistance = FlagOf(chart.ShowSupportResistance);
  style.ColorSignallingIndicator = signalling ? chart.ColorSignallingIndicator : std::string();
  style.CloseColor = chart.CloseColor;
  style.FishColor = chart.FishColor;
  style.SupportResistanceColor = chart.SupportResistanceColor;
  style.DrawAreaColor = chart.DrawAreaColor;
  style.CloseWidth = chart.CloseWidth;
  // Each pair is flag then colour. A pattern's position in this list decides which flag and colour
  // it gets, so reordering these rows mixes up the patterns' colours.
  style.Patterns = {{{FlagOf(chart.ShowKeyReversalDay), chart.KeyReversalDayColor},
                     {FlagOf(chart.ShowReversalDay), chart.ReversalDayColor},
                     {FlagOf(chart.ShowOneDayReversal), chart.OneDayReversalColor},
                     {FlagOf(chart.ShowTwoDayReversal), chart.TwoDayReversalColor},
                     {FlagOf(chart.ShowPatternGap), chart.PatternGapColor},
                     {FlagOf(chart.ShowReversalGap), chart.ReversalGapColor}}};
  return style;
}

// The volume pane reads the same AxisColor, GridColor and DrawAreaColor fields as the price style,
// so both panes share axes, grid and plot area colours.
void LoadVolumePaneColors(const ChartSettings& chart, ChartData& data) {
  // The order of the four colours is the order the volume pane reads them in.
  data.VolumePaneColors = {chart.VolumeColor, chart.AxisColor, chart.GridColor, chart.DrawAreaColor};
}

}  // namespace pk
