// The program's state as the main window's load leaves it, without windows: the load's own
// step list (shell/main_load_steps.h) run over a test's state and environment, the steps
// of the windows and of the object table passed over. For tests that need a started
// program (the chart table with the stored graph settings, the scale steps, the indicator
// name lists, the folders, the redraw flags) and bring their own objects and prices.
#pragma once
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "shell/main_load_steps.h"
#include "support/must_work.h"

namespace pk::test {

// Where the settings point, and what else the load runs.
struct LoadWithoutWindows {
  std::string ProgramFolder = "/prog/";
  std::string DataFolder = "/data/";
  SelectorPort* Selectors = nullptr;  // none: the main window's selectors, empty
  // Fills a subsystem's slots, as the program has it do before the load runs.
  std::function<void(StartupSequence&)> FillSlots{};
  // The lines run: a part of the list, for a test that changes the state between parts.
  int FromLine = 0;
  int ToLine = std::numeric_limits<int>::max();
};

// The main window's selectors as a start without windows has them: empty, so the restore
// steps select nothing.
class NoSelectors final : public SelectorPort {
 public:
  int Count(Selector) const override { return 0; }
  int Position(Selector) const override { return -1; }
  void SetPosition(Selector, int) override {}
  void SetEnabled(Selector, bool) override {}
  void Click(Selector) override {}
};

// Points the settings at the folders (made in the file seam when missing) and runs the
// load's steps over `state`. Throws, naming the line, when a step stops the load.
inline void RunLoadWithoutWindows(ShellState& state, const ShellEnvironment& env,
                                  const LoadWithoutWindows& how = {}) {
  MustWork(env.Settings.Save("Directories", "Path", how.ProgramFolder));
  MustWork(env.Settings.Save("Directories", "DataPath", how.DataFolder));
  for (std::string folder : {how.ProgramFolder, how.DataFolder}) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();  // made without its "/"
    if (!env.Files.IsDirectory(folder) && !env.Files.CreateFolder(folder).ok())
      throw std::runtime_error("the folder " + folder + " cannot be made");
  }
  NoSelectors no_selectors;
  const ShellServices services;
  StartupSequence whole, load;
  AddMainLoadSteps(whole, state, env, services, how.Selectors ? *how.Selectors : no_selectors);
  if (how.FillSlots) how.FillSlots(whole);
  for (const StartupStep& step : whole.steps())
    if (step.line >= how.FromLine && step.line <= how.ToLine) load.Add(step.line, step.name, step.run);
  if (how.FromLine <= whole.steps().front().line) ResetLoadFlags(state);
  const StartupOutcome outcome = load.Run();
  if (outcome.failed_line)
    throw std::runtime_error("the load failed at line " + std::to_string(*outcome.failed_line));
  if (outcome.end_program) throw std::runtime_error("the load ended the program");
}

}  // namespace pk::test
