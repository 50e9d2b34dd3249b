// The chart commands: each changes one field of the active chart's settings record,
// mirrors it in its menu check and chart-toolbar button, and asks for a redraw. The
// window side (checks, buttons, selectors, the redraw) is reached through a port, so the
// commands run on explicit state.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_settings.h"
#include "core/messages.h"
#include "shell/command_rows.h"

namespace pk {

// What the commands need of the main window and the chart driver. Keys are those of
// command_states.h; the two indicator selectors are "ID_Indicator1" and "ID_Indicator2",
// the hidden colour-signalling one "ID_ColorSignallingIndicator".
class ChartCommandPort {
 public:
  virtual ~ChartCommandPort() = default;
  // A check mark or a pressed state; setting one never runs a command.
  virtual void SetChecked(std::string_view key, bool checked) = 0;
  virtual void SetEnabled(std::string_view key, bool enabled) = 0;
  virtual std::string SelectorText(std::string_view selector) const = 0;
  // RedrawGraph for the current chart window and object; it draws nothing while no chart
  // is live.
  virtual void RedrawGraph() = 0;
  // The chart label library's HideStockLabels.
  virtual void HideStockLabels(std::int32_t set) = 0;
};

// The shared state the commands change.
struct ChartCommandContext {
  ChartSettingsState& Chart;  // the record at ActiveChartIndex, LabelSets, FloatingPriceBox
  bool& RecalcNeeded;
  const bool& ChartsLive;
  Messenger Messages;
  ChartCommandPort& Port;
};

// A chart toggle: a command row whose check rule is Toggle. It names a flag of the record,
// its menu item and, for some, a chart-toolbar (or, for FishNet, main-toolbar) button that
// shows the same state, and the selector enabled while the flag is true.
using ChartToggle = CommandRow;

// The toggle rows in table order.
const std::vector<std::reference_wrapper<const ChartToggle>>& ChartToggles();
// The toggle of a command name, item or button key; nullptr for none.
const ChartToggle* FindChartToggle(std::string_view name_or_key);

// Sets the flag to `shown` (the clicked item's or button's new state), the item's check
// and the button to the same, enables or disables the pane's selector, sets RecalcNeeded
// and redraws.
void RunChartToggle(ChartCommandContext& c, const ChartToggle& toggle, bool shown);

// Close mark 0 on the bar, 1 one point, 2 two points. Only an item that had no check
// changes CloseWidth and the three checks; either way the chart is recomputed and redrawn.
void SetCloseMark(ChartCommandContext& c, std::int32_t width, bool item_was_checked);
// The price scale; no check mark is touched.
void SetPriceScale(ChartCommandContext& c, bool exponential);

// Spacing and width change no series. Each returns whether it changed (and redrew).
void ZoomInChart(ChartCommandContext& c);       // not above kMaxDaySpace, always redraws
bool ZoomOutChart(ChartCommandContext& c);      // not below 1
bool IncreaseBarWidth(ChartCommandContext& c);  // not above 5
bool DecreaseBarWidth(ChartCommandContext& c);  // not below 1: the only message of these commands

// Period 1 day, 2 week, 3 month, also when it is the one shown. The chart's label set is
// dropped so that the next redraw fetches the new period's.
void SetChartPeriod(ChartCommandContext& c, std::int32_t period);

// Both indicator panes take their selectors' texts; redraws only while a chart is live.
void SetChartIndicators(ChartCommandContext& c);
// The position of the indicator selector entry that names the indicator a record holds by
// `name`: the entry with that text, else the one with its translation into the language in
// force (a name chosen in the other language); -1 when none does.
int FindIndicatorEntry(const std::vector<std::string>& entries, std::string_view name,
                       const LanguageState& language);
void SetColorSignallingIndicator(ChartCommandContext& c);

// Chart-toolbar button 24; nothing is redrawn or written.
void ToggleFloatingPrice(ChartCommandContext& c, bool pressed);

}  // namespace pk
