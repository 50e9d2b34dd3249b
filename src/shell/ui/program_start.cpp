// The splash window's load.
#include "shell/ui/program_start.h"

#include "shell/startup_settings.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/splash_window.h"

namespace pk {

void BringToFront(QWidget& main) {
  if (!main.isVisible()) return;  // still loading: it shows itself when done
  main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
  main.show();
  main.raise();
  main.activateWindow();
}

std::optional<int> RunSplashLoad(ShellState& state, const ShellEnvironment& env, SplashWindow& splash,
                                 SingleInstance& instance, MainWindowLoad& load, MainMDI& main) {
  splash.ShowCentred();
  state.Language().CurrentLanguage = ReadByteSetting(env.Settings, "Misc", "Lang", 1);
  if (!instance.TryLock()) {
    (void)instance.AskRunningToShow();
    return kExitSecondInstance;
  }
  // A later start shows this program's main window instead of a second program.
  (void)instance.Listen([&main] { BringToFront(main); });
  splash.SetVersionText(QString("Version ") + QString::fromUtf8(kProgramVersion.data()));

  const StartupOutcome outcome = load.Run();
  if (outcome.end_program) return kExitDataFolderMissing;
  main.show();

  state.Parameters.GraphAtStartup = ReadByteSetting(env.Settings, "Indicator", "ShowGraphAtStartup", 1);
  const QString show_chart = CommandRowOf("ID_Graph").button;
  if (state.Parameters.GraphAtStartup == 1) main.Commands().SetChecked(show_chart, true);
  // Button 1 says whether a chart window is open: no step of the load opened one, and the
  // first activation (which may open one) need not come soon, or at all without a window
  // manager.
  if (main.Slots().AnyChartWindowOpen && !main.Slots().AnyChartWindowOpen())
    main.Commands().SetChecked(show_chart, false);
  splash.hide();
  return std::nullopt;
}

}  // namespace pk
