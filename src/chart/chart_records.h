// The chart drawing records: what one recompute of the chart produces and what the pane
// drawers are handed (rectangles, the visible window of bars, the display styles).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/basic_conversions.h"
#include "core/price_bar.h"
#include "indicators/indicator_series.h"

namespace pk {

// A 1-based series of 32-bit floats, one element per bar of ChartSeries; element 0 unused.
using ChartLine = IndicatorSeries;

// The rectangle handed to a pane drawer, in pixels of the chart window. The pane covers x
// from Left to Width (Left is always 1, so Width is also the right edge) and y from
// Bottom - Height to Bottom, y growing downwards.
struct PaneRect {
  std::int32_t Left = 0;
  std::int32_t Bottom = 0;
  std::int32_t Height = 0;
  std::int32_t Width = 0;
  bool operator==(const PaneRect&) const = default;
};

// The visible window of bars: First..Last index ChartSeries; Pitch is the pixel distance
// from one bar to the next (the chart's DaySpace), BarWidth the pen width of a bar (its
// DayWidth), Period the period code (1 day, 2 week, 3 month).
struct ChartView {
  std::int32_t First = 0;
  std::int32_t Last = 0;
  std::int32_t Pitch = 0;
  std::int32_t BarWidth = 0;
  std::int32_t Period = 0;
  bool operator==(const ChartView&) const = default;
};

// Colours are 24-bit RGB values with red in the low byte.
using ChartColor = std::int32_t;

// The colours of the volume pane; the volume pane does not use GridColor.
struct VolumePaneStyle {
  ChartColor VolumeColor = 0;
  ChartColor AxisColor = 0;
  ChartColor GridColor = 0;
  ChartColor DrawAreaColor = 0;
  bool operator==(const VolumePaneStyle&) const = default;
};

// The settings of one indicator pane. A field a computation does not set keeps the value of
// that pane's previous computation (all 0 at start); the drawing relies on it.
struct IndicatorPaneStyle {
  Flag16 ShowLine1 = 0;  // the first line and Legend1 are drawn
  Flag16 ShowLine2 = 0;  // the second line and Legend2 are drawn; the scale covers it too
  std::string Legend1;
  std::string Legend2;
  ChartColor Line1Color = 0;
  ChartColor Line2Color = 0;
  Flag16 FixedScale = 0;  // scale ScaleMin..ScaleMax instead of the visible data range
  std::int32_t ScaleMax = 0;
  std::int32_t ScaleMin = 0;
  Flag16 ShowLevel1 = 0;  // dotted level lines at Level1, Level2
  Flag16 ShowLevel2 = 0;
  std::int32_t Level1 = 0;
  std::int32_t Level2 = 0;
  Flag16 ShowScaleValues = 0;  // print the scale values at the pane's right edge
  ChartColor AxisColor = 0;    // side lines, base or zero line, levels, scale values, legend outlines
  ChartColor GridColor = 0;    // top line and, with a negative minimum, the bottom line
  ChartColor DrawAreaColor = 0;
  bool operator==(const IndicatorPaneStyle&) const = default;
};

// One reversal pattern's mark in the price pane.
struct PatternStyle {
  Flag16 Show = 0;
  ChartColor Color = 0;
  bool operator==(const PatternStyle&) const = default;
};

// The display record of the price pane, built afresh for each redraw.
struct ChartStyle {
  std::string Caption;  // the chart window's caption, whole: the header prints all of it
  Flag16 ShowHLC = 0;
  Flag16 ShowPriceMAV1 = 0;
  Flag16 ShowPriceMAV2 = 0;
  ChartColor PriceMAV1Color = 0;
  ChartColor PriceMAV2Color = 0;
  ChartColor PriceColor = 0;
  ChartColor BackgroundColor = 0;
  ChartColor AxisColor = 0;
  ChartColor GridColor = 0;
  Flag16 ShowXGrid = 0;
  Flag16 ShowMinXGrid = 0;
  Flag16 ShowYGrid = 0;
  Flag16 ExponentialPrice = 0;
  Flag16 ShowSignalColor = 0;
  ChartColor SignalColorBuy = 0;   // 0 unless colour signalling is on
  ChartColor SignalColorSell = 0;  // 0 unless colour signalling is on
  Flag16 ShowBollinger = 0;
  ChartColor BollingerColor = 0;
  Flag16 ShowParabolic = 0;
  ChartColor ParabolicColor = 0;
  std::string LastCloseText;  // the last daily close, shortest float form, decimal comma
  std::string PerformanceDay;
  std::string PerformanceWeek;
  std::string PerformanceMonth;
  std::string PerformanceYear;
  Flag16 ShowFish = 0;
  Flag16 ShowSupportResistance = 0;
  std::string ColorSignallingIndicator;  // empty unless colour signalling is on
  ChartColor CloseColor = 0;
  ChartColor FishColor = 0;
  ChartColor SupportResistanceColor = 0;
  ChartColor DrawAreaColor = 0;
  std::int32_t CloseWidth = 0;
  std::array<PatternStyle, 6> Patterns{};  // pattern codes 1..6 at [0]..[5]
  bool operator==(const ChartStyle&) const = default;
};

// The four performance texts, in this order.
enum PerformanceIndex { kPerformanceDay = 0, kPerformanceWeek, kPerformanceMonth, kPerformanceYear };

// One indicator pane's two lines.
struct IndicatorLinePair {
  ChartLine Line1;
  ChartLine Line2;
};

// The computed data of the chart drawn last. Filled by a recompute, read by every redraw
// until the next recompute. Series are 1-based with one element per bar of ChartSeries.
struct ChartData {
  // The bars of the chart's period as prices; on the linear scale equal to ChartSeries.
  // Indicator panes, colour signalling and the pattern codes are computed from these.
  PriceSeries ChartPeriodBars = EmptyPriceSeries();
  // The bars the price and volume panes draw: on the exponential scale close, high and low
  // are natural logarithms.
  PriceSeries ChartSeries = EmptyPriceSeries();
  // ChartSeries and the price overlays are natural logarithms (the exponential price scale).
  bool LogarithmicScale = false;
  ChartLine ChartMAV1 = ChartLine(1);
  ChartLine ChartMAV2 = ChartLine(1);
  ChartLine BollingerUpper = ChartLine(1);
  ChartLine BollingerLower = ChartLine(1);
  ChartLine BollingerMiddle = ChartLine(1);
  ChartLine ParabolicSAR = ChartLine(1);
  std::vector<Flag16> ColorSignalFlags = std::vector<Flag16>(1);
  std::vector<std::int32_t> ChartPatternCodes = std::vector<std::int32_t>(1);
  // Pane 1 at [0], pane 2 at [1].
  std::array<IndicatorLinePair, 2> IndicatorLines{};
  std::array<IndicatorPaneStyle, 2> IndicatorPaneStyles{};
  VolumePaneStyle VolumePaneColors;
  std::array<std::string, 4> PerformanceTexts{};  // indexed by PerformanceIndex

  // The pane's lines and style by pane number 1 or 2 (the caller checks the number).
  IndicatorLinePair& Lines(int pane) { return IndicatorLines[pane - 1]; }
  IndicatorPaneStyle& PaneStyle(int pane) { return IndicatorPaneStyles[pane - 1]; }
};

}  // namespace pk
