// The steps of the main window's load, in their fixed order with their line numbers.
#include "shell/ui/main_window_load.h"

#include <QApplication>

#include "backtest/backtest_settings.h"
#include "shell/selector_restore.h"
#include "shell/startup_settings.h"
#include "shell/ui/help_service.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/splash_window.h"

namespace pk {

MainWindowLoad::MainWindowLoad(ShellState& state, const ShellEnvironment& env, const ShellServices& services,
                               MainMDI& main, SplashWindow* splash, HelpService* help)
    : state_(state), env_(env), services_(services), main_(main), splash_(splash), help_(help) {
  AddSteps();
}

void MainWindowLoad::AddSteps() {
  ShellState& s = state_;
  MainMDI& main = main_;
  StartupSequence& q = sequence_;
  const auto slot = [&q](int line, const char* name) { q.Add(line, name); };

  q.Add(20, "Disable the main window", Always([&main] { main.setEnabled(false); }));
  q.Add(30, "Hourglass pointer", Always([&main] { main.setCursor(Qt::WaitCursor); }));
  q.Add(40, "LastChartIndex = 1", Always([&s] { s.Chart.LastChartIndex = 1; }));
  q.Add(50, "ActiveChartIndex = 1", Always([&s] { s.Chart.ActiveChartIndex = 1; }));
  q.Add(60, "ChartTable anew", Always([&s] {
          const std::int32_t active = s.Chart.ActiveChartIndex;
          InitChartTable(s.Chart);
          s.Chart.ActiveChartIndex = active;
        }));
  q.Add(70, "LabelSets anew", Always([&s] { s.Chart.LabelSets.assign(s.Chart.ActiveChartIndex + 1, 0); }));
  q.Add(80, "LoadGraphSettings", Always([this, &s, &main] {
          const GraphSettingsLoad load = LoadGraphSettings(env_.Settings, s.Chart);
          if (load.PressDayButton) main.Commands().SetChecked(PeriodButtonRow(kPeriodDay)->button, true);
        }));
  q.Add(90, "LoadStartupSettings", [this, &s] {
    return LoadStartupSettings(s, env_) == StartupSettingsOutcome::DataFolderMissing
               ? StepResult::EndProgram
               : StepResult::Done;
  });
  q.Add(100, "Caption", Always([&main] {
          main.setWindowTitle(QString("Pelmora Kastrin ") + QString::fromUtf8(kProgramVersion.data()));
        }));
  slot(110, "ResetChartTools");
  slot(120, "InitInvestmentArray");
  slot(130, "LoadWorkspaceFile");
  slot(140, "ResetCurrentObjectIndex");
  q.Add(150, "InitStatusBar", Always([&main] { main.InitStatusBar(); }));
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
  q.Add(320, "SetHelpFile", Always([this, &s] {
          SetHelpFile(s);
          if (help_) help_->SetHelpFile(s.Startup.HelpFile);
        }));
  slot(330, "LoadStockListSettings");
  q.Add(340, "LoadIndicatortestSettings",
        Always([this, &s] { LoadIndicatortestSettings(env_.Settings, s.Backtest.Settings); }));
  slot(350, "InitCommandStates");
  slot(360, "TranslateMainWindow");
  q.Add(370, "InitScaleSteps", Always([&s] { s.ScaleSteps = InitScaleSteps(); }));
  q.Add(380, "ScrollEventsEnabled = true", Always([&s] { s.Redraw.ScrollEventsEnabled = true; }));
  q.Add(390, "SyncCombosOnRedraw = true", Always([&s] { s.Redraw.SyncCombosOnRedraw = true; }));
  q.Add(400, "Hide the splash window", Always([this] {
          if (splash_) splash_->hide();
        }));
  q.Add(410, "CheckTriggersAtStartup", Always([this] {
          if (services_.CheckTriggersAtStartup) services_.CheckTriggersAtStartup();
        }));
  AddSelectorRestoreSteps(q, env_.Settings, main, s.Chart);
  slot(720, "OpenCommandLineFile");
  q.Add(760, "Enable the main window", Always([&main] { main.setEnabled(true); }));
  q.Add(770, "Default pointer, run-time chart buttons", Always([&s, &main] {
          main.unsetCursor();
          main.AddRuntimeChartButtons();
          s.MainWindow.okNewActivate = true;
        }));
}

StartupOutcome MainWindowLoad::Run() {
  MainWindowFlags& flags = state_.MainWindow;
  state_.MRU = {};
  flags.newState = true;
  flags.visitedID_Group_Click = false;
  flags.okNewActivate = false;
  flags.LoadFailed = false;
  try {
    if (LoadMRUFileList) LoadMRUFileList();
  } catch (...) {
    state_.MRU = {};
  }

  const StartupOutcome outcome = sequence_.Run();
  if (outcome.failed_line) {
    flags.LoadFailed = true;
    env_.Presenter.Show({MainLoadFailureText(*outcome.failed_line), std::string(kApplicationTitle),
                         MessageIcon::None, MessageButtons::Ok});
    // Unlike the old load, never leave a disabled window behind.
    main_.setEnabled(true);
    main_.unsetCursor();
  }
  return outcome;
}

}  // namespace pk
