// MDIForm_Load: the main window's load as a numbered step table (shell/main_load_steps.h).
// This part of the shell fills the window's own steps; the other slots are filled by their
// code through Sequence().Fill(line, step) before the load runs.
#pragma once
#include <functional>

#include "shell/shell_state.h"
#include "shell/startup_sequence.h"

namespace pk {

class MainMDI;
class SplashWindow;
class HelpService;

class MainWindowLoad {
 public:
  // `splash` and `help` may be null (tests).
  MainWindowLoad(ShellState& state, const ShellEnvironment& env, const ShellServices& services, MainMDI& main,
                 SplashWindow* splash = nullptr, HelpService* help = nullptr);

  StartupSequence& Sequence() { return sequence_; }
  const StartupSequence& Sequence() const { return sequence_; }

  // Reads the recent-files list; runs before the table and cannot stop the load (a failure
  // leaves the list empty).
  std::function<void()> LoadMRUFileList;

  // The two steps before the table, then the table. A failing step shows "MainMDI - <line>"
  // (OK only, the application title, not translated); the window is then enabled again
  // with the normal pointer, so the user can work or close it.
  StartupOutcome Run();

 private:
  void AddSteps();

  ShellState& state_;
  const ShellEnvironment& env_;
  const ShellServices& services_;
  MainMDI& main_;
  SplashWindow* splash_;
  HelpService* help_;
  StartupSequence sequence_;
};

}  // namespace pk
