// The optimiser command: Verktyg › Optimera and main-toolbar button 11 open the
// optimiser's dialog.
#pragma once

namespace pk {

class ChartDriver;
class MainMDI;
class ObjectSelection;
struct ShellEnvironment;
struct ShellState;

// OpenOptimizeForm behind ID_Optimize, which main-toolbar button 11 shares: opens the
// dialog while an object is shown, else does nothing. Everything handed in must outlive
// `main`.
void AttachOptimizeCommand(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                           const ObjectSelection& selection, ChartDriver& driver);

}  // namespace pk
