// The chart side of the object selection: the current chart window's positions, its
// redraw with the scroll position kept, its line items and the label library.
#pragma once
#include "chartwindow/chart_driver.h"
#include "shell/object_selection.h"

namespace pk {

// Services of the object selection served by the chart driver and the state it works on.
// The parameter dialog and the command states are filled in by their own code.
ObjectSelectionServices ChartServicesForObjectSelection(ChartDriver& driver, ShellState& state);

}  // namespace pk
