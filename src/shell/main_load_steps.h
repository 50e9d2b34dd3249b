// The main window's load as one numbered step table over the program's state. The steps
// that touch the main window itself (its enabled state, pointer, caption, status bar and
// run-time buttons) and those other subsystems build are slots, filled before the load
// runs; so the program and a start without windows run the same list.
#pragma once
#include <functional>

#include "shell/selector_restore.h"
#include "shell/shell_state.h"
#include "shell/startup_sequence.h"

namespace pk {

// The window's own slots: 20, 30, 100, 150, 400 and 760 (770 changes the state too and
// is a step; the window runs its part before it).
struct MainLoadHooks {
  // 80: the graph settings ask for the chart toolbar's day button pressed.
  std::function<void()> PressDayButton;
};

// What the load sets before its table runs: the recent-files list emptied (read again
// next), the selectors driving the current chart, no group click seen, the main window's
// activation held back and no failure yet.
void ResetLoadFlags(ShellState& state);

// Adds every line of the load, in its order, to an empty `sequence`. The steps keep
// references to the arguments, which must outlive the sequence's runs; `selectors` are
// the main window's selectors the restore steps (420 to 610) put back.
void AddMainLoadSteps(StartupSequence& sequence, ShellState& state, const ShellEnvironment& env,
                      const ShellServices& services, SelectorPort& selectors, MainLoadHooks hooks = {});

}  // namespace pk
