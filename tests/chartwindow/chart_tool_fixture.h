// The fixture the mouse-tool tests share: the started program's state with chart 1
// showing days over the known price plot (chart/chart_test_scaling.h), the tools'
// controller and one fake chart window. Each test adds its hooks.
#pragma once
#include <gtest/gtest.h>

#include "chart/chart_test_scaling.h"
#include "chartwindow/chart_driver_fakes.h"
#include "shell/shell_state.h"
#include "support/started_state.h"

namespace pk::test {

inline constexpr int kToolChart = 1;
inline constexpr int kToolPeriod = 1;  // days

class ChartToolFixture : public testing::Test {
 protected:
  ChartToolFixture() {
    RunLoadWithoutWindows(state, env);
    state.Chart.ChartTable[kToolChart].Period = kToolPeriod;
    ResetTrendLineTable(state.Runtime.TrendLines.Table, kToolChart);
    state.Runtime.Plot = KnownPlot();
  }

  TrendLine& Line(int slot) { return state.Runtime.TrendLines.Table.Line(kToolChart, kToolPeriod, slot); }
  TrendLineEnds& Ends(int slot) { return state.Runtime.TrendLines.EndFlags.Ends(kToolPeriod, slot); }
  LineItem& Item(int k) { return window.Vars().TrendLine[static_cast<std::size_t>(k)]; }
  void Tool(std::int32_t mode) { state.Runtime.ToolMode = mode; }

  MemoryFileSystem files;
  SettingsStore settings{"/config/settings.ini", files};
  RecordingPresenter presenter;
  ShellEnvironment env{settings, files, presenter};
  ShellState state;
  ChartToolController tools{ChartDriverStateOf(state)};
  FakeChartWindow window;
};

}  // namespace pk::test
