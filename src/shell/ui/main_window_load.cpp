// The steps of the main window's load, in their fixed order with their line numbers.
#include "shell/ui/main_window_load.h"

#include <QApplication>

#include "shell/main_load_steps.h"
#include "shell/ui/help_service.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/splash_window.h"

namespace pk {

MainWindowLoad::MainWindowLoad(ShellState& state, const ShellEnvironment& env, const ShellServices& services,
                               MainMDI& main, SplashWindow* splash, HelpService* help)
    : state_(state), env_(env), services_(services), main_(main), splash_(splash), help_(help) {
  // Filling the steps here, in the constructor, lets other parts of the shell fill their own slots
  // through Sequence() before Run.
  AddSteps();
}

void MainWindowLoad::AddSteps() {
  MainMDI& main = main_;
  StartupSequence& q = sequence_;
  AddMainLoadSteps(q, state_, env_, services_, main, {.PressDayButton = [&main] {
                     main.Commands().SetChecked(PeriodButtonRow(kPeriodDay)->button, true);
                   }});
  // The window's part of a step that changes the state too: before or after the state's.
  const auto window_before = [&q](int line, std::function<void()> window) {
    // The state step is captured before Fill replaces it, so the new step wraps the old one rather
    // than calling itself, and the old step's result stays the step's result.
    q.Fill(line, [window = std::move(window), state_part = q.Find(line)->run] {
      window();
      return state_part();
    });
  };
  const auto window_after = [&q](int line, std::function<void()> window) {
    q.Fill(line, [window = std::move(window), state_part = q.Find(line)->run] {
      const StepResult result = state_part();
      window();
      return result;
    });
  };

  // From here until step 760 the window stays disabled with a wait pointer, so no command can run
  // during the load.
  q.Fill(20, Always([&main] { main.setEnabled(false); }));
  q.Fill(30, Always([&main] { main.setCursor(Qt::WaitCursor); }));
  q.Fill(100, Always([&main] {
           main.setWindowTitle(QString("Pelmora Kastrin ") + QString::fromUtf8(kProgramVersion.data()));
         }));
  q.Fill(150, Always([&main] { main.InitStatusBar(); }));
  // The help file is read from the state only after step 320's state part has run.
  window_after(320, [this] {
    if (help_) help_->SetHelpFile(state_.Startup.HelpFile);
  });
  q.Fill(400, Always([this] {
           if (splash_) splash_->hide();
         }));
  q.Fill(760, Always([&main] { main.setEnabled(true); }));
  window_before(770, [&main] {
    main.unsetCursor();
    main.AddRuntimeChartButtons();
  });
}

StartupOutcome MainWindowLoad::Run() {
  ResetLoadFlags(state_);
  try {
    // Any exception from reading the list is swallowed and the list emptied, so the table still
    // runs.
    if (LoadMRUFileList) LoadMRUFileList();
  } catch (...) {
    state_.MRU = {};
  }

  const StartupOutcome outcome = sequence_.Run();
  if (outcome.failed_line) {
    state_.MainWindow.LoadFailed = true;
    env_.Presenter.Show({MainLoadFailureText(*outcome.failed_line), std::string(kApplicationTitle),
                         MessageIcon::None, MessageButtons::Ok});
    // Unlike the old load, never leave a disabled window behind.
    main_.setEnabled(true);
    main_.unsetCursor();
  }
  return outcome;
}

}  // namespace pk
