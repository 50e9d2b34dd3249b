// The steps of the main window's load, in their fixed order with their line numbers.
#include "shell/main_load_steps.h"

#include "backtest/backtest_settings.h"
#include "chart/scale_steps.h"
#include "indicators/indicator_names.h"
#include "shell/startup_settings.h"

namespace pk {

// Sets the flags the load and the selector clicks read before the step table runs.
void ResetLoadFlags(ShellState& state) {
  MainWindowFlags& flags = state.MainWindow;
  state.MRU = {};
  // With newState set, a group click loads the group's objects (LoadGroupObjects) instead of only
  // refilling the list.
  flags.newState = true;
  flags.visitedID_Group_Click = false;
  // Stays false for the whole table; only step 770 sets it back to true.
  flags.okNewActivate = false;
  flags.LoadFailed = false;
}

void AddMainLoadSteps(StartupSequence& sequence, ShellState& state, const ShellEnvironment& env,
                      const ShellServices& services, SelectorPort& selectors, MainLoadHooks hooks) {
  ShellState& s = state;
  const ShellEnvironment& e = env;
  const ShellServices& services_now = services;  // filled in after the table is made
  StartupSequence& q = sequence;
  // Adds a step with only its line and name and no action of its own; the window or another
  // subsystem supplies the work before the load runs.
  const auto slot = [&q](int line, const char* name) { q.Add(line, name); };

  slot(20, "Disable the main window");
  slot(30, "Hourglass pointer");
  // Both chart indices are 1 before step 60, which keeps ActiveChartIndex, and before step 70,
  // which sizes LabelSets from it.
  q.Add(40, "LastChartIndex = 1", Always([&s] { s.Chart.LastChartIndex = 1; }));
  q.Add(50, "ActiveChartIndex = 1", Always([&s] { s.Chart.ActiveChartIndex = 1; }));
  // Whatever InitChartTable leaves in ActiveChartIndex, the step puts back the 1 that step 50 set.
  q.Add(60, "ChartTable anew", Always([&s] {
          const std::int32_t active = s.Chart.ActiveChartIndex;
          InitChartTable(s.Chart);
          s.Chart.ActiveChartIndex = active;
        }));
  // Holds ActiveChartIndex + 1 zeros, so with the active chart at 1 there are two entries and
  // index 1 is valid.
  q.Add(70, "LabelSets anew", Always([&s] { s.Chart.LabelSets.assign(s.Chart.ActiveChartIndex + 1, 0); }));
  // The hook is moved into the step. With the default empty hooks, or when the settings do not ask
  // for the day button, nothing is pressed.
  q.Add(80, "LoadGraphSettings", Always([&s, &e, press = std::move(hooks.PressDayButton)] {
          const GraphSettingsLoad load = LoadGraphSettings(e.Settings, s.Chart);
          if (load.PressDayButton && press) press();
        }));
  // This is the only step that can stop the load: a missing data folder ends the program, and
  // every other outcome lets the table go on.
  q.Add(90, "LoadStartupSettings", [&s, &e] {
    return LoadStartupSettings(s, e) == StartupSettingsOutcome::DataFolderMissing ? StepResult::EndProgram
                                                                                  : StepResult::Done;
  });
  slot(100, "Caption");
  slot(110, "ResetChartTools");
  slot(120, "InitInvestmentArray");
  slot(130, "LoadWorkspaceFile");
  slot(140, "ResetCurrentObjectIndex");
  slot(150, "InitStatusBar");
  slot(160, "ResetPortfolioCounters");
  q.Add(170, "FillIndicatorNameList", Always([&s] { FillIndicatorNameList(s.IndicatorNames); }));
  q.Add(180, "FillSignalIndicatorNameList", Always([&s] { FillSignalIndicatorNameList(s.IndicatorNames); }));
  slot(190, "LoadCategories");
  slot(200, "FillGroupCombo");
  slot(260, "Restore the layout of Toolbar1");
  slot(270, "Restore the layout of Toolbar2");
  slot(280, "Restore the layout of Toolbar3");
  slot(290, "FillIndicatorCombos");
  slot(300, "ResetSearchResultCount");
  slot(310, "LoadIndicatorParameterMode");
  q.Add(320, "SetHelpFile", Always([&s] { SetHelpFile(s); }));
  slot(330, "LoadStockListSettings");
  q.Add(340, "LoadIndicatortestSettings",
        Always([&s, &e] { LoadIndicatortestSettings(e.Settings, s.Backtest.Settings); }));
  slot(350, "InitCommandStates");
  slot(360, "TranslateMainWindow");
  q.Add(370, "InitScaleSteps", Always([&s] { s.ScaleSteps = InitScaleSteps(); }));
  q.Add(380, "ScrollEventsEnabled = true", Always([&s] { s.Redraw.ScrollEventsEnabled = true; }));
  q.Add(390, "SyncCombosOnRedraw = true", Always([&s] { s.Redraw.SyncCombosOnRedraw = true; }));
  slot(400, "Hide the splash window");
  // Captures services by reference, so a CheckTriggersAtStartup filled in after the table is built
  // is still called; when it is empty, nothing runs.
  q.Add(410, "CheckTriggersAtStartup", Always([&services_now] {
          if (services_now.CheckTriggersAtStartup) services_now.CheckTriggersAtStartup();
        }));
  // Inserts the selector restore steps between 410 and 720. While they run, RestoringLastItems
  // keeps an empty search-result group from showing its message box.
  AddSelectorRestoreSteps(q, e.Settings, selectors, s.Chart, &s.MainWindow.RestoringLastItems);
  slot(720, "OpenCommandLineFile");
  slot(760, "Enable the main window");
  // Lifts the hold that ResetLoadFlags put on the main window's activation.
  q.Add(770, "Default pointer, run-time chart buttons", Always([&s] { s.MainWindow.okNewActivate = true; }));
}

}  // namespace pk
