// What the program does with an object's prices once a reader has them: the chart in
// every period and scale with every pane and overlay, scrolled and zoomed, its lines and
// labels, the printed page, the price table and every indicator. Shared by the tests of
// hostile price files and by the fuzz targets, which need it to run without a fault.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_settings.h"
#include "chart/label_library.h"
#include "core/price_bar.h"
#include "core/workspace.h"
#include "indicators/parameter_stores.h"

namespace pk::test {

struct ChartSessionInput {
  PriceSeries Daily = EmptyPriceSeries();  // 1-based daily bars, oldest first
  // One chart as given; none: every period on both price scales with everything shown.
  std::optional<ChartSettings> Chart;
  // The parameter set and FishNet range in force. The net at every tenth length: its
  // arithmetic is the same for every step, and a session stays quick enough to fuzz.
  ParameterState Parameters{.CurrentParameters = {}, .FishNetStep = 10};
  const WorkspaceState* Workspace = nullptr;  // whose record WorkspaceObject gives the chart lines
  std::int32_t WorkspaceObject = 0;
  ChartLabels* Labels = nullptr;  // the label sets of LabelKeys are drawn and printed
  std::vector<std::string> LabelKeys;
};

// A chart with every pane, overlay, grid, signal colour and pattern shown.
ChartSettings EverythingShownChart(std::int32_t period, bool exponential);

// Runs the session; the number of drawing operations made, so a caller can see it ran.
std::size_t RunChartSession(const ChartSessionInput& input);

}  // namespace pk::test
