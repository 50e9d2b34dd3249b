// Connects the chart commands, the command states and the chart windows' 200 ms tick to
// the chart windows and their driver.
#pragma once
#include "chartwindow/ui/chart_windows.h"
#include "shell/shell_state.h"
#include "shell/ui/chart_commands_ui.h"

namespace pk {

// Fills the commands' driver hooks (RedrawGraph, ShowGraphForm, HideStockLabels,
// CurrentChartForm, the Tag, the guarded StoreTrendLines) and runs the tick on every chart
// window's Timer1. Both objects must outlive the chart windows' timers.
void ConnectChartCommands(ChartCommandsUi& commands, ChartWindows& windows, ShellState& state);

}  // namespace pk
