// The chart commands over the active chart settings record.
#include "shell/chart_commands.h"

#include <algorithm>

#include "core/translation.h"

namespace pk {

namespace {

void RecalcAndRedraw(ChartCommandContext& c) {
  // Commands that change what is computed set RecalcNeeded. Zoom and bar width only redraw.
  c.RecalcNeeded = true;
  c.Port.RedrawGraph();
}

}  // namespace

const std::vector<std::reference_wrapper<const ChartToggle>>& ChartToggles() {
  // Built only on the first call; it holds references into the rows CommandRows returns.
  static const auto toggles = [] {
    std::vector<std::reference_wrapper<const ChartToggle>> rows;
    for (const CommandRow& row : CommandRows())
      if (row.check == CheckRule::Toggle) rows.emplace_back(row);
    return rows;
  }();
  return toggles;
}

const ChartToggle* FindChartToggle(std::string_view key) {
  const CommandRow* row = FindCommandRow(key);
  // Any other row found under the key counts as no toggle.
  return row && row->check == CheckRule::Toggle ? row : nullptr;
}

void RunChartToggle(ChartCommandContext& c, const ChartToggle& toggle, bool shown) {
  // The row's member pointer chooses which flag of the active record is written.
  ActiveChart(c.Chart).*toggle.field = shown;
  c.Port.SetChecked(toggle.item, shown);
  if (toggle.button) c.Port.SetChecked(toggle.button, shown);
  if (toggle.selector) c.Port.SetEnabled(toggle.selector, shown);
  RecalcAndRedraw(c);
}

void SetCloseMark(ChartCommandContext& c, std::int32_t width, bool item_was_checked) {
  // A width outside 0–2, or an item that was already checked, changes nothing but still recomputes
  // and redraws. Otherwise each close-mark item is checked exactly when its value equals the
  // width.
  if (!item_was_checked && width >= 0 && width <= 2) {
    ActiveChart(c.Chart).CloseWidth = width;
    for (const CommandRow& row : CommandRows())
      if (row.check == CheckRule::CloseMark) c.Port.SetChecked(row.item, row.value == width);
  }
  RecalcAndRedraw(c);
}

void SetPriceScale(ChartCommandContext& c, bool exponential) {
  ActiveChart(c.Chart).ExponentialPrice = exponential;
  RecalcAndRedraw(c);
}

void ZoomInChart(ChartCommandContext& c) {
  std::int32_t& space = ActiveChart(c.Chart).DaySpace;
  // At kMaxDaySpace it stays put but still redraws. The clamp also pulls a value below 1 up, for
  // example 0 to 1.
  space = std::clamp(space + (space < kMaxDaySpace ? 1 : 0), 1, kMaxDaySpace);
  c.Port.RedrawGraph();
}

bool ZoomOutChart(ChartCommandContext& c) {
  std::int32_t& space = ActiveChart(c.Chart).DaySpace;
  // At 1 nothing changes and nothing is redrawn.
  if (space <= 1) return false;
  --space;
  c.Port.RedrawGraph();
  return true;
}

bool IncreaseBarWidth(ChartCommandContext& c) {
  std::int32_t& width = ActiveChart(c.Chart).DayWidth;
  // Stops at 5: width 5 returns false.
  if (width > 4) return false;
  ++width;
  c.Port.RedrawGraph();
  return true;
}

bool DecreaseBarWidth(ChartCommandContext& c) {
  std::int32_t& width = ActiveChart(c.Chart).DayWidth;
  if (width <= 1) {
    ShowErrorMessage(c.Messages, "Det går inte att minska bredden mer.");
    return false;
  }
  --width;
  c.Port.RedrawGraph();
  return true;
}

void SetChartPeriod(ChartCommandContext& c, std::int32_t period) {
  ActiveChart(c.Chart).Period = period;
  c.RecalcNeeded = true;
  // A zero set means there was nothing to hide.
  if (const std::int32_t set = ReleaseLabelSet(c.Chart, c.Chart.ActiveChartIndex))
    c.Port.HideStockLabels(set);
  c.Port.RedrawGraph();
}

void SetChartIndicators(ChartCommandContext& c) {
  ChartSettings& chart = ActiveChart(c.Chart);
  chart.Indicator1 = c.Port.SelectorText("ID_Indicator1");
  chart.Indicator2 = c.Port.SelectorText("ID_Indicator2");
  c.RecalcNeeded = true;
  if (c.ChartsLive) c.Port.RedrawGraph();
}

int FindIndicatorEntry(const std::vector<std::string>& entries, std::string_view name,
                       const LanguageState& language) {
  // An empty name matches nothing, even an empty entry.
  if (name.empty()) return -1;
  const std::string translated = TranslateText(name, language);
  // The name as stored is tried before its translation; the first entry with that text gives the
  // position.
  for (const std::string_view wanted : {name, std::string_view(translated)}) {
    const auto found = std::find(entries.begin(), entries.end(), wanted);
    if (found != entries.end()) return static_cast<int>(found - entries.begin());
  }
  return -1;
}

void SetColorSignallingIndicator(ChartCommandContext& c) {
  ActiveChart(c.Chart).ColorSignallingIndicator = c.Port.SelectorText("ID_ColorSignallingIndicator");
  c.RecalcNeeded = true;
  if (c.ChartsLive) c.Port.RedrawGraph();
}

void ToggleFloatingPrice(ChartCommandContext& c, bool pressed) {
  // Only the flag is stored.
  c.Chart.FloatingPriceBox = pressed;
}

}  // namespace pk
