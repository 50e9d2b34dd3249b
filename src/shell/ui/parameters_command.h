// The indicator parameter command: Verktyg › Indikatorparametrar (Ctrl+I) and main-toolbar
// button 15 open frmParameters over the program's state.
#pragma once
#include <functional>

#include "indicators/ui/parameters_dialog.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;

// The parameter dialog's context on the program's state: the set in force, the workspace,
// the settings, the redraw flags, the current chart's colours. `redraw_graph` is RedrawGraph
// for the current chart window and CurrentObjectIndex.
ParametersFormContext MakeParametersFormContext(ShellState& state, const ShellEnvironment& env,
                                                std::function<void()> redraw_graph);

// OpenParametersForm behind ID_ParameterSettings, which main-toolbar button 15 shares,
// with picture 19 as the dialog's icon.
void AttachParametersCommand(MainMDI& main, ParametersForm& form);

}  // namespace pk
