// Pelmora Kastrin 2: creates the program's state and windows and starts it.
//   pelmora-kastrin-2 [portfolio file]
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include "chartwindow/ui/chart_command_wiring.h"
#include "chartwindow/ui/chart_object_selection.h"
#include "chartwindow/ui/chart_windows.h"
#include "core/ui/color_picker.h"
#include "core/ui/translated_buttons.h"
#include "platform/settings_store.h"
#include "platform/ui/qt_message_presenter.h"
#include "shell/shell_state.h"
#include "shell/ui/chart_commands_ui.h"
#include "shell/ui/help_service.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "shell/ui/monitoring_commands.h"
#include "shell/ui/object_selector_strip.h"
#include "shell/ui/option_command.h"
#include "shell/ui/parameters_command.h"
#include "shell/ui/print_commands.h"
#include "shell/ui/program_start.h"
#include "shell/ui/recent_files_menu.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/update_check_ui.h"
#include "shell/ui/utility_commands.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(
      QString::fromUtf8(pk::kApplicationTitle.data(), pk::kApplicationTitle.size()));

  pk::SettingsStore settings(pk::SettingsStore::DefaultPath());
  pk::QtMessagePresenter presenter;
  pk::ShellState state;
  state.CommandLine = QApplication::arguments().mid(1).join(' ').toStdString();
  pk::UseTranslatedButtons(presenter, state.Language());
  const pk::ShellEnvironment env{settings, pk::DiskFileSystem(), presenter};
  pk::ShellServices services;

  pk::SplashWindow splash(state.Language());
  pk::MainMDI main_window(state);
  presenter.SetParent(&main_window);
  // Owned by the main window.
  auto* charts = new pk::ChartWindows(main_window, state, env.Files, presenter);
  auto* chart_commands = new pk::ChartCommandsUi(main_window, state, settings, presenter, &main_window);
  chart_commands->Attach();
  pk::ConnectChartCommands(*chart_commands, *charts, state);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    main_window.resize(area.size() * 0.85);
    main_window.move(area.center() - main_window.rect().center());
  }
  pk::ParametersForm parameters_form(pk::MakeParametersFormContext(state, env, [&state, charts] {
    charts->Driver().RedrawGraph(state.Runtime.CurrentChartForm, state.Objects.CurrentObjectIndex);
  }));
  pk::AttachParametersCommand(main_window, parameters_form);
  pk::HelpService help(presenter);
  pk::MainWindowLoad load(state, env, services, main_window, &splash, &help);
  pk::ObjectSelectionSetup object_selection;
  object_selection.Progress = &splash;
  object_selection.OpenPortfolioFile = [&services](const std::string& path) {
    if (services.OpenPortfolioFile) services.OpenPortfolioFile(path);
  };
  object_selection.RefreshParameterDialog = [&parameters_form] { parameters_form.WriteParametersFormIfShown(); };
  pk::ObjectSelectorStrip& strip =
      pk::InstallObjectSelection(main_window, *charts, load, state, env, std::move(object_selection));
  strip.Selection().Services().UpdateObjectCommandStates = [chart_commands] {
    chart_commands->UpdateObjectCommandStates();
  };
  chart_commands->FillLoadSteps(load.Sequence());
  pk::InstallRecentFiles(main_window, load, state, env, services, strip.Selectors());
  pk::InstallUpdateCheck(main_window, state, env);
  pk::SingleInstance instance;
  pk::QtColorPicker color_picker(&main_window);
  pk::UtilitySources sources;
  sources.ActivePrices = [&state]() -> const pk::PriceSeries& { return state.Objects.ActivePrices; };
  sources.Information = [&state] { return pk::GatherInformation(state.Objects.Objects, state.Workspace); };
  sources.RedrawGraph = [&state, charts] {
    charts->Driver().RedrawGraph(state.Runtime.CurrentChartForm, state.Objects.CurrentObjectIndex);
  };
  pk::UtilityCommands utility_commands(main_window, state, presenter, color_picker, sources);
  pk::PrintCommands print_commands(main_window, state, settings, presenter);
  pk::MonitoringCommands monitoring(main_window, state, env);
  services.CheckTriggersAtStartup = [&monitoring] { monitoring.CheckTriggersAtStartup(); };
  pk::AttachOptionCommand(main_window, {&presenter, &state.Language()});

  if (const auto exit_code = pk::RunSplashLoad(state, env, splash, instance, load, main_window))
    return *exit_code;
  return app.exec();
}
