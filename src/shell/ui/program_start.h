// frmSplash's load: the order in which the program starts, up to the event loop.
#pragma once
#include <optional>

#include "shell/shell_state.h"

class QWidget;

namespace pk {

class MainMDI;
class MainWindowLoad;
class SingleInstance;
class SplashWindow;

inline constexpr int kExitSecondInstance = 0;
inline constexpr int kExitDataFolderMissing = 1;

// A second start's request: the main window comes out of the task bar and to the front.
void BringToFront(QWidget& main);

// The start up to the event loop: shows the splash, reads the language, hands a second
// start over to the running program (which comes to the front) and ends it, sets the
// version text, loads and shows the main window, presses chart button 1 when
// ShowGraphAtStartup is 1, and hides the splash. Returns the exit code when the process
// must end now; nothing when the event loop should run.
std::optional<int> RunSplashLoad(ShellState& state, const ShellEnvironment& env, SplashWindow& splash,
                                 SingleInstance& instance, MainWindowLoad& load, MainMDI& main);

}  // namespace pk
