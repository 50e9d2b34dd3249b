// Puts the object selection into the running program: the selector strip over the main
// window, its chart side served by the chart windows, Ctrl+arrows in a chart window, and the
// object-table steps of the main window's load.
#pragma once
#include <functional>
#include <string>

#include "core/workspace.h"
#include "shell/shell_state.h"

namespace pk {

class ChartWindows;
class MainMDI;
class MainWindowLoad;
class ObjectSelectorStrip;

struct ObjectSelectionSetup {
  SplashProgress* Progress = nullptr;  // the splash, for the workspace synchronisation
  // The portfolio service's OpenPortfolioFile for a path on the command line.
  std::function<void(const std::string&)> OpenPortfolioFile;
  // WriteParametersForm of a parameter dialog on screen, after an object's own set loaded.
  std::function<void()> RefreshParameterDialog;
  // UpdateObjectCommandStates of the command layer.
  std::function<void()> UpdateObjectCommandStates;
};

// The strip belongs to the main window. `env` must outlive it.
ObjectSelectorStrip& InstallObjectSelection(MainMDI& main, ChartWindows& charts, MainWindowLoad& load,
                                            ShellState& state, const ShellEnvironment& env,
                                            ObjectSelectionSetup setup = {});

}  // namespace pk
