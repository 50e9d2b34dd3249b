// The settings record of each chart window, the table of them, and their store in the
// settings section "GraphSettings".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/language.h"
#include "indicators/indicator_context.h"
#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

// A 24-bit RGB value with red in the low byte, as the settings store it.
using RgbColor = std::int32_t;

// Period codes of a chart (kPeriodDay, kPeriodWeek, kPeriodMonth) are the indicators' own.

// One chart window's settings; lives in memory only. A cleared record (flags false,
// numbers 0, texts empty) is what a new table holds before the load.
struct ChartSettings {
  bool ShowHLC = false;  // high-low-close bars; false: a close line
  RgbColor PriceColor = 0;
  RgbColor CloseColor = 0;
  std::int32_t CloseWidth = 0;  // close mark: 0 on the bar, 1 one point, 2 two points
  RgbColor BackgroundColor = 0;
  RgbColor DrawAreaColor = 0;
  RgbColor AxisColor = 0;
  RgbColor GridColor = 0;
  RgbColor Serie1Color = 0;
  RgbColor Serie2Color = 0;
  bool ShowPriceMAV1 = false;
  RgbColor PriceMAV1Color = 0;
  bool ShowPriceMAV2 = false;
  RgbColor PriceMAV2Color = 0;
  RgbColor FishColor = 0;
  RgbColor SupportResistanceColor = 0;
  RgbColor VolumeColor = 0;
  bool ShowXGrid = false;
  bool ShowMinXGrid = false;
  bool ShowYGrid = false;
  bool ExponentialPrice = false;  // false: linear price scale
  bool ShowSignalColor = false;
  std::string ColorSignallingIndicator;  // a signal indicator name
  RgbColor SignalColorBuy = 0;
  RgbColor SignalColorSell = 0;
  std::int32_t DayWidth = 0;  // pen width of a bar in pixels, 1 to 5
  std::int32_t DaySpace = 0;  // bar pitch in pixels, at least 1
  bool ShowIndicator1 = false;
  bool ShowIndicator2 = false;
  std::string Indicator1;  // an indicator name
  std::string Indicator2;
  bool VerticalColorLines = false;
  bool ShowBollinger = false;
  RgbColor BollingerColor = 0;
  bool ShowParabolic = false;
  RgbColor ParabolicColor = 0;
  std::int32_t Period = 0;  // kPeriodDay, kPeriodWeek or kPeriodMonth
  bool ShowVolume = false;
  bool ShowFish = false;
  bool ShowSupportResistance = false;
  bool ShowKeyReversalDay = false;
  RgbColor KeyReversalDayColor = 0;
  bool ShowReversalDay = false;
  RgbColor ReversalDayColor = 0;
  bool ShowOneDayReversal = false;
  RgbColor OneDayReversalColor = 0;
  bool ShowTwoDayReversal = false;
  RgbColor TwoDayReversalColor = 0;
  bool ShowPatternGap = false;
  RgbColor PatternGapColor = 0;
  bool ShowReversalGap = false;
  RgbColor ReversalGapColor = 0;

  bool operator==(const ChartSettings&) const = default;
};

// The widest day pitch in pixels: even a chart pane across a large screen still shows a
// few bars, and every pixel position stays far inside the 32-bit range. "Förstora" stops
// here, and a stored pitch beyond it is held to it.
inline constexpr std::int32_t kMaxDaySpace = 1000;
// The close mark's widths the menu offers, and the one a stored width outside them takes.
inline constexpr std::int32_t kMaxCloseWidth = 2;
inline constexpr std::int32_t kDefaultCloseWidth = 1;

// The chart-settings state: one record per chart window ever opened (indexed from 0;
// the table never shrinks), the current chart, and the values the load also sets.
struct ChartSettingsState {
  std::vector<ChartSettings> ChartTable;
  std::int32_t ActiveChartIndex = 0;
  std::int32_t LastChartIndex = 0;      // the highest index handed out
  std::vector<std::int32_t> LabelSets;  // label-set handle per chart, 0 for none
  bool ShowIndicatorErrors = false;
  LanguageState Language;  // CurrentLanguage
  bool FloatingPriceBox = false;
};

// The main window's set-up before the load: records 0 and 1 cleared, LabelSets the same
// size with entries 0, ActiveChartIndex = LastChartIndex = 1.
void InitChartTable(ChartSettingsState& state);

// A further chart window: appends a copy of record 1 (whichever record is current) and a
// LabelSets entry 0; the new top index becomes LastChartIndex and ActiveChartIndex and
// is returned for the window to keep.
std::int32_t AddChartRecord(ChartSettingsState& state);

// The chart turns from its label set (another object or period): its LabelSets entry
// becomes 0, and its next drawing fetches the set it then shows. Windows of one object and
// period share one set: the set comes back for the caller to hide only when no other
// chart holds it, else 0. Nothing for a chart outside the table.
std::int32_t ReleaseLabelSet(ChartSettingsState& state, std::int32_t chart);

// The label set a chart shows; 0 for none and for a chart outside the table.
std::int32_t LabelSetOf(const ChartSettingsState& state, std::int32_t chart);

// The record of chart `chart`; nullptr for a chart outside the table.
ChartSettings* ChartRecordOf(ChartSettingsState& state, std::int32_t chart);
const ChartSettings* ChartRecordOf(const ChartSettingsState& state, std::int32_t chart);

// The record of ActiveChartIndex.
ChartSettings& ActiveChart(ChartSettingsState& state);
const ChartSettings& ActiveChart(const ChartSettingsState& state);

// What the load asks of the main window: the chart toolbar's day button (button 8 of
// the chart toolbar) shows pressed, as the load sets the period to day.
struct GraphSettingsLoad {
  bool PressDayButton = true;
};

// Fills the active record, ShowIndicatorErrors, CurrentLanguage and FloatingPriceBox
// from the store. A stored text its read form cannot convert takes the key's default;
// DayWidth is brought into 1..5 and DaySpace into 1..kMaxDaySpace; a CloseWidth outside
// 0..kMaxCloseWidth takes kDefaultCloseWidth. A stored "Lang" of 0 is
// written back as "1".
GraphSettingsLoad LoadGraphSettings(SettingsStore& store, ChartSettingsState& state);

// Writes the active record's sizes, flags and indicator names (not its colours, Period
// or FloatingPriceBox) in one write of the settings file.
Status SaveGraphSettings(SettingsStore& store, const ChartSettingsState& state);

}  // namespace pk
