// The chart commands over the active chart settings record.
#include "shell/chart_commands.h"

#include <array>

namespace pk {

namespace {

using CS = ChartSettings;

constexpr std::array<ChartToggle, 20> kToggles = {{
    {"ToggleVolume", "ID_ShowVolume", "Toolbar2.12", &CS::ShowVolume, nullptr},
    {"ToggleIndicator1", "ID_Ind1", "Toolbar2.13", &CS::ShowIndicator1, "ID_Indicator1"},
    {"ToggleIndicator2", "ID_Ind2", "Toolbar2.14", &CS::ShowIndicator2, "ID_Indicator2"},
    {"ToggleHLC", "ID_ShowHLC", "Toolbar2.16", &CS::ShowHLC, nullptr},
    {"ToggleColorSignalling", "ID_ShowColorSignalling", "Toolbar2.17", &CS::ShowSignalColor, nullptr},
    {"ToggleSupportResistance", "ID_ShowSupportResistance", "Toolbar2.18", &CS::ShowSupportResistance,
     nullptr},
    {"ToggleMAV1", "ID_ShowMAV1", "Toolbar2.19", &CS::ShowPriceMAV1, nullptr},
    {"ToggleMAV2", "ID_ShowMAV2", "Toolbar2.20", &CS::ShowPriceMAV2, nullptr},
    {"ToggleBollinger", "ID_ShowBollinger", "Toolbar2.21", &CS::ShowBollinger, nullptr},
    {"ToggleParabolic", "ID_ShowParabolic", "Toolbar2.22", &CS::ShowParabolic, nullptr},
    {"ToggleFishNet", "ID_FishNet", "Toolbar1.14", &CS::ShowFish, nullptr},
    {"ToggleKeyReversalDay", "ID_ShowKeyReversalDay", nullptr, &CS::ShowKeyReversalDay, nullptr},
    {"ToggleReversalDay", "ID_ShowReversalDay", nullptr, &CS::ShowReversalDay, nullptr},
    {"ToggleOneDayReversal", "ID_ShowOneDayReversal", nullptr, &CS::ShowOneDayReversal, nullptr},
    {"ToggleTwoDayReversal", "ID_ShowTwoDayReversal", nullptr, &CS::ShowTwoDayReversal, nullptr},
    {"TogglePatternGap", "ID_ShowPatternGap", nullptr, &CS::ShowPatternGap, nullptr},
    {"ToggleReversalGap", "ID_ShowReversalGap", nullptr, &CS::ShowReversalGap, nullptr},
    {"ToggleHorizontalGrid", "ID_ScaleLineHorizontal", nullptr, &CS::ShowXGrid, nullptr},
    {"ToggleFineHorizontalGrid", "ID_ScaleLineMinHorizontal", nullptr, &CS::ShowMinXGrid, nullptr},
    {"ToggleVerticalGrid", "ID_ScaleLineVertical", nullptr, &CS::ShowYGrid, nullptr},
}};

constexpr std::array<const char*, 3> kCloseMarkItems = {"ID_GraphCloseWidthOnBar", "ID_GraphCloseWidthOne",
                                                        "ID_GraphCloseWidthTwo"};

void RecalcAndRedraw(ChartCommandContext& c) {
  c.RecalcNeeded = true;
  c.Port.RedrawGraph();
}

}  // namespace

std::span<const ChartToggle> ChartToggles() {
  return kToggles;
}

const ChartToggle* FindChartToggle(std::string_view key) {
  for (const ChartToggle& t : kToggles) {
    if (key == t.command || key == t.item || (t.button && key == t.button)) return &t;
  }
  return nullptr;
}

void RunChartToggle(ChartCommandContext& c, const ChartToggle& toggle, bool shown) {
  ActiveChart(c.Chart).*toggle.field = shown;
  c.Port.SetChecked(toggle.item, shown);
  if (toggle.button) c.Port.SetChecked(toggle.button, shown);
  if (toggle.selector) c.Port.SetEnabled(toggle.selector, shown);
  RecalcAndRedraw(c);
}

void SetCloseMark(ChartCommandContext& c, std::int32_t width, bool item_was_checked) {
  if (!item_was_checked && width >= 0 && width <= 2) {
    ActiveChart(c.Chart).CloseWidth = width;
    for (std::int32_t w = 0; w <= 2; ++w) c.Port.SetChecked(kCloseMarkItems[w], w == width);
  }
  RecalcAndRedraw(c);
}

void SetPriceScale(ChartCommandContext& c, bool exponential) {
  ActiveChart(c.Chart).ExponentialPrice = exponential;
  RecalcAndRedraw(c);
}

void ZoomInChart(ChartCommandContext& c) {
  ++ActiveChart(c.Chart).DaySpace;
  c.Port.RedrawGraph();
}

bool ZoomOutChart(ChartCommandContext& c) {
  std::int32_t& space = ActiveChart(c.Chart).DaySpace;
  if (space <= 1) return false;
  --space;
  c.Port.RedrawGraph();
  return true;
}

bool IncreaseBarWidth(ChartCommandContext& c) {
  std::int32_t& width = ActiveChart(c.Chart).DayWidth;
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
  const auto index = static_cast<size_t>(c.Chart.ActiveChartIndex);
  if (index < c.Chart.LabelSets.size() && c.Chart.LabelSets[index] != 0) {
    c.Port.HideStockLabels(c.Chart.LabelSets[index]);
    c.Chart.LabelSets[index] = 0;
  }
  c.Port.RedrawGraph();
}

void SetChartIndicators(ChartCommandContext& c) {
  ChartSettings& chart = ActiveChart(c.Chart);
  chart.Indicator1 = c.Port.SelectorText("ID_Indicator1");
  chart.Indicator2 = c.Port.SelectorText("ID_Indicator2");
  c.RecalcNeeded = true;
  if (c.ChartsLive) c.Port.RedrawGraph();
}

void SetColorSignallingIndicator(ChartCommandContext& c) {
  ActiveChart(c.Chart).ColorSignallingIndicator = c.Port.SelectorText("ID_ColorSignallingIndicator");
  c.RecalcNeeded = true;
  if (c.ChartsLive) c.Port.RedrawGraph();
}

void ToggleFloatingPrice(ChartCommandContext& c, bool pressed) {
  c.Chart.FloatingPriceBox = pressed;
}

}  // namespace pk
