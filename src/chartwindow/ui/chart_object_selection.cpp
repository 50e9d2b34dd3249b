// The object selection in the running program.
#include "chartwindow/ui/chart_object_selection.h"

#include "chartwindow/object_selection_chart.h"
#include "chartwindow/ui/chart_windows.h"
#include "shell/object_table_startup.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "shell/ui/object_selector_strip.h"

namespace pk {

ObjectSelectorStrip& InstallObjectSelection(MainMDI& main, ChartWindows& charts, MainWindowLoad& load,
                                            ShellState& state, const ShellEnvironment& env,
                                            ObjectSelectionSetup setup) {
  auto* strip = new ObjectSelectorStrip(main, state, env);
  ObjectSelection& selection = strip->Selection();
  // The chart services are assigned whole first; the two setup hooks go in after, since the
  // assignment would otherwise overwrite them.
  selection.Services() = ChartServicesForObjectSelection(charts.Driver());
  selection.Services().RefreshParameterDialog = std::move(setup.RefreshParameterDialog);
  selection.Services().UpdateObjectCommandStates = std::move(setup.UpdateObjectCommandStates);
  // Both lambdas keep a reference to the strip's selection, so they hold only while the strip
  // lives.
  charts.OnPreviousObject = [&selection] { selection.PreviousObject(); };
  charts.OnNextObject = [&selection] { selection.NextObject(); };
  // The splash and portfolio opener move into the load's steps; setup is spent after this call.
  FillObjectTableSteps(load.Sequence(), state, env, strip->Selectors(), selection,
                       {setup.Progress, std::move(setup.OpenPortfolioFile)});
  return *strip;
}

}  // namespace pk
