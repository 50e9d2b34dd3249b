// The program assembly: the order in which the program's parts are made and connected.
#include "app/program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "chartwindow/fibonacci_tools.h"
#include "chartwindow/label_tools.h"
#include "core/ui/color_picker.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/text_prompt_dialog.h"
#include "platform/ui/qt_file_dialogs.h"
#include "platform/ui/window_rules.h"
#include "shell/object_selection_chart.h"
#include "shell/object_table_startup.h"
#include "shell/ui/chart_commands_ui.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/drawing_commands_ui.h"
#include "shell/ui/help_about_commands.h"
#include "shell/ui/help_service.h"
#include "shell/ui/indicator_test_command.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "shell/ui/monitoring_commands.h"
#include "shell/ui/object_selector_strip.h"
#include "shell/ui/optimize_command.h"
#include "shell/ui/option_command.h"
#include "shell/ui/parameters_command.h"
#include "shell/ui/portfolio_file_commands_ui.h"
#include "shell/ui/portfolio_object_commands.h"
#include "shell/ui/print_commands.h"
#include "shell/ui/program_start.h"
#include "shell/ui/recent_files_menu.h"
#include "shell/ui/report_command.h"
#include "shell/ui/search_command.h"
#include "shell/ui/settings_commands.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/transaction_commands.h"
#include "shell/ui/update_check_ui.h"
#include "shell/ui/utility_commands.h"

namespace pk {

// Members are built before this body runs, in declaration order. env_ copies the environment,
// whose references still point at the caller's objects, and shell_env_ takes its settings, files
// and presenter. The body then runs each Attach step. Several steps dereference a member that an
// earlier step made, so moving a step can leave a pointer null when it is used.
Program::Program(const ProgramEnvironment& env)
    : env_(env), shell_env_{env.Settings, env.Files, env.Presenter} {
  // Runs before any of the windows below is made.
  InstallWindowRules();
  splash_ = std::make_unique<SplashWindow>(state_.Language());
  main_ = std::make_unique<MainMDI>(state_);
  // The chart windows take the main window, so main_ must already exist here.
  charts_ = new ChartWindows(*main_, state_, env_.Files, env_.Presenter);
  charts_->SetTimersRunning(env_.ChartTimers);

  // Each subsystem's commands, attached to the main window. The object selection and the
  // chart commands fill their steps of the load, so the load is made before them; a later
  // subsystem adds its Attach step at the end.
  AttachChartCommands();
  // Comes after the chart commands, because its Docked hook calls chart_commands_. It comes before
  // the label and Fibonacci steps, which attach their buttons through drawing_commands_.
  AttachDrawingCommands();
  // The label tools add their hooks before the Fibonacci tools, so they come first in each chart
  // window's mouse events.
  AttachTextLabelTools();
  AttachFibonacciTools();
  AttachParametersCommand();
  // Made here because the load on the next line takes the help service.
  help_ = std::make_unique<HelpService>(env_.Presenter, state_.Language(), main_.get());
  load_ = std::make_unique<MainWindowLoad>(state_, shell_env_, services_, *main_, splash_.get(), help_.get());
  AttachObjectSelection();
  // The chart commands add their load steps only after the object selection has added its own.
  chart_commands_->FillLoadSteps(load_->Sequence());
  AttachUtilityCommands();
  AttachPrintCommands();
  AttachMonitoringCommands();
  AttachOptionCommand();
  AttachOptimizeCommand();
  // Must run before the last-state and portfolio-file steps. Both take recent_files_ when they are
  // made, and it stays null until this step runs.
  AttachRecentFiles();
  AttachUpdateCheck();
  AttachIndicatorTestCommand();
  AttachSettingsCommands();
  AttachSearchCommand();
  AttachTransactionCommands();
  AttachPortfolioObjectCommands();
  AttachReportCommand();
  AttachPortfolioFileCommands();
  // Comes after the portfolio-file step, whose lambdas reach last_state_ only when a command runs.
  AttachLastState();
  AttachHelpAboutCommands();
}

// Defined here, where every type behind the unique_ptr members is complete. Members are destroyed
// in reverse declaration order, so label_tools_ goes before qt_prompt_, which it may point at.
Program::~Program() = default;

void Program::AttachDrawingCommands() {
  drawing_commands_ = new DrawingCommandsUi(*main_, state_, main_.get());
  ChartDriver& driver = charts_->Driver();
  ShellState& state = state_;
  // Does nothing when no chart window is current. Otherwise the window's trend lines are removed
  // before ShareDrawings runs.
  drawing_commands_->DeleteAllTrendLinesFromWindow = [&driver, &state] {
    if (ChartWindowPort* window = state.Runtime.CurrentChartForm) {
      driver.DeleteAllTrendLinesFromWindow(*window);
      driver.ShareDrawings();
    }
  };
  drawing_commands_->StoreActiveTrendLines = [&driver] { (void)driver.StoreTrendLines(); };
  // chart_commands_ already exists, because AttachChartCommands runs first.
  drawing_commands_->Docked = [this] { chart_commands_->NoteDrawingToolbarSide(); };
  // At each call, the chart driver asks the drawing toolbar which tool mode is chosen.
  driver.ChosenTool = [this] { return ChosenToolMode(*drawing_commands_); };
  drawing_commands_->Attach(DrawingCommandsUi::LineToolButtons());
}

// The text tool, the label drag and the erase tool: the first hooks of every chart window's
// mouse events, and their toolbar buttons.
void Program::AttachTextLabelTools() {
  // A prompt handed in by the environment is used as it is. Only when none is given is a Qt prompt
  // made, and it is kept in qt_prompt_.
  TextPrompt* prompt = env_.Prompt;
  if (prompt == nullptr) {
    qt_prompt_ = std::make_unique<QtTextPrompt>(main_.get());
    prompt = qt_prompt_.get();
  }
  ChartDriver& driver = charts_->Driver();
  // The tools redraw, through the driver, only the window they acted on.
  label_tools_ = std::make_unique<TextLabelTools>(
      *prompt, [&driver](ChartWindowPort& window) { driver.RedrawGraph(&window); });
  driver.Tools().AddHooks(*label_tools_);
  // Attaches the drawing toolbar's buttons 8 and 10, so drawing_commands_ must already be made.
  drawing_commands_->Attach({8, 10});
}

void Program::AttachFibonacciTools() {
  fibonacci_tools_ = std::make_unique<FibonacciTools>(Messenger{&env_.Presenter, &state_.Language()});
  // Added after the label tools' hooks, so these follow them in each window's mouse events.
  charts_->Driver().Tools().AddHooks(*fibonacci_tools_);
  // "Fibonacci analysis" and "Mov Fibonacci (press Z)".
  drawing_commands_->Attach({6, 7});
}

void Program::AttachChartCommands() {
  // Made first among the commands, because the drawing step's Docked hook and later steps reach
  // it.
  chart_commands_ = new ChartCommandsUi(*main_, state_, env_.Settings, env_.Presenter, main_.get());
  chart_commands_->Attach();
  // The hooks filled below route the chart commands to the chart driver. Each hook that takes a
  // widget ignores a null widget, or one that qobject_cast cannot turn into a Frm_OwnGraph.
  ChartDriverHooks& d = chart_commands_->Driver();
  ChartDriver& driver = charts_->Driver();
  ShellState& state = state_;
  d.RedrawGraph = [&driver] { driver.RedrawCurrentChart(); };
  d.RedrawWindow = [&driver](QWidget* window) {
    if (auto* chart = qobject_cast<Frm_OwnGraph*>(window)) driver.RedrawGraph(chart);
  };
  d.ShowGraphForm = [this](bool new_window) { charts_->ShowGraphFormCommand(new_window); };
  d.OpenNewWindowOnObject = [this] { charts_->OpenNewWindowOnObject(); };
  d.HideStockLabels = [&state](std::int32_t set) { state.Labels.HideStockLabels(set); };
  d.CurrentChartForm = [&state]() -> QWidget* {
    return ChartWindows::WindowOf(state.Runtime.CurrentChartForm);
  };
  d.SetCurrentChartForm = [&driver](QWidget* window) {
    if (auto* chart = qobject_cast<Frm_OwnGraph*>(window)) driver.MakeCurrentChart(*chart);
  };
  d.RebuildTag = [&driver](QWidget* window) {
    // The chart's Tag is replaced with one freshly built by the driver.
    if (auto* chart = qobject_cast<Frm_OwnGraph*>(window)) chart->Vars().Tag = driver.BuildTag();
  };
  d.StoreTrendLines = [&driver] { (void)driver.StoreTrendLines(); };
  // The chart windows' synchronisation tick.
  charts_->OnSyncTimerTick = [this](Frm_OwnGraph& window) {
    ChartWindowVars& v = window.Vars();
    // Hands syncTimer_Timer the ticking window together with its graph index, active index, object
    // index and sync state.
    chart_commands_->syncTimer_Timer(&window,
                                     ChartWindowSync{v.GraphIndex, v.pActiveIndex, v.pObjIndex, v.SyncState});
  };
}

void Program::AttachParametersCommand() {
  ChartDriver& driver = charts_->Driver();
  // The form is given a callback that redraws the current chart.
  parameters_ = std::make_unique<ParametersForm>(
      MakeParametersFormContext(state_, shell_env_, [&driver] { driver.RedrawCurrentChart(); }));
  // The pk:: prefix picks the free function. Without it, the name would find this member function
  // first.
  pk::AttachParametersCommand(*main_, *parameters_);
}

void Program::AttachObjectSelection() {
  strip_ = new ObjectSelectorStrip(*main_, state_, shell_env_);
  ObjectSelection& selection = strip_->Selection();
  ObjectSelectionServices& services = selection.Services();
  // The whole services record is replaced here. The two hooks set below must come after this line,
  // or they would be overwritten.
  services = ChartServicesForObjectSelection(charts_->Driver(), state_);
  // parameters_ was made by AttachParametersCommand, which runs earlier.
  services.RefreshParameterDialog = [this] { parameters_->WriteParametersFormIfShown(); };
  services.UpdateObjectCommandStates = [this] { chart_commands_->UpdateObjectCommandStates(); };
  charts_->OnPreviousObject = [&selection] { selection.PreviousObject(); };
  charts_->OnNextObject = [&selection] { selection.NextObject(); };
  // The portfolio named on the command line opens through the portfolio's seam, empty
  // until the portfolio's commands exist.
  FillObjectTableSteps(load_->Sequence(), state_, shell_env_, strip_->Selectors(), selection,
                       {splash_.get(), [this](const std::string& path) {
                          // OpenPortfolioFile is checked when the step runs, not when the step is
                          // built, so a later fill of it still takes effect. While it is empty,
                          // the path is dropped.
                          if (services_.OpenPortfolioFile) services_.OpenPortfolioFile(path);
                        }});
}

void Program::AttachUtilityCommands() {
  // Same rule as for the prompt: the environment's picker if one is given, else a Qt one owned by
  // qt_picker_.
  ColorPicker* picker = env_.Picker;
  if (picker == nullptr) {
    qt_picker_ = std::make_unique<QtColorPicker>(main_.get());
    picker = qt_picker_.get();
  }
  UtilitySources sources;
  ShellState& state = state_;
  ChartDriver& driver = charts_->Driver();
  // Each source reads the state when it is called, so it sees whatever object is chosen when the
  // command runs.
  sources.ActivePrices = [&state]() -> const PriceSeries& { return state.Objects.ActivePrices; };
  sources.Information = [&state] { return GatherInformation(state.Objects.Objects, state.Workspace); };
  sources.RedrawGraph = [&driver] { driver.RedrawCurrentChart(); };
  utility_commands_ = std::make_unique<UtilityCommands>(*main_, state_, env_.Presenter, *picker, sources);
}

void Program::AttachPrintCommands() {
  print_commands_ =
      std::make_unique<PrintCommands>(*main_, state_, env_.Settings, env_.Presenter, env_.Printing);
}

void Program::AttachMonitoringCommands() {
  monitoring_commands_ = std::make_unique<MonitoringCommands>(*main_, state_, shell_env_);
  // Fills the start-up trigger check in the services_ record.
  services_.CheckTriggersAtStartup = [this] { monitoring_commands_->CheckTriggersAtStartup(); };
}

void Program::AttachOptionCommand() {
  pk::AttachOptionCommand(*main_, {&env_.Presenter, &state_.Language()});
}

void Program::AttachRecentFiles() {
  // InstallRecentFiles returns a reference, and only its address is kept. It needs load_ and the
  // selector strip, which earlier steps made.
  recent_files_ = &InstallRecentFiles(*main_, *load_, state_, shell_env_, services_, strip_->Selectors());
}

void Program::AttachUpdateCheck() {
  update_check_ = &InstallUpdateCheck(*main_, state_, shell_env_, env_.Updater);
}

void Program::AttachOptimizeCommand() {
  pk::AttachOptimizeCommand(*main_, state_, shell_env_, strip_->Selection(), charts_->Driver());
}

void Program::AttachIndicatorTestCommand() {
  // The prices are fetched from the selection on each call, not once here. The result of the help
  // topic's Open is ignored.
  indicator_test_ = std::make_unique<IndicatorTestCommand>(
      *main_, state_, shell_env_, [this] { return strip_->Selection().Prices(); },
      [this] { (void)help_->Open("profit-test"); });
}

void Program::AttachLastState() {
  // Dereferences recent_files_ and chart_commands_ at once, so both earlier steps must have run.
  last_state_ = new LastStateUi(*main_, *charts_, *chart_commands_, *recent_files_, strip_->Selectors(),
                                strip_->Selection(), state_, shell_env_, services_);
}

void Program::AttachSettingsCommands() {
  ChartWindows& charts = *charts_;
  ObjectSelection& selection = strip_->Selection();
  ShellState& state = state_;
  // Hands the settings commands two callbacks, evaluated when called. One redraws every chart
  // window; the other looks up the current object's workspace index through the selection.
  pk::AttachSettingsCommands(
      {state_, shell_env_, *main_, [&charts] { charts.RedrawEveryWindow(); },
       [&selection, &state] { return selection.WorkspaceIndex(state.Objects.CurrentObjectIndex); }});
  // Adds the translation step to the load sequence.
  FillTranslationStep(load_->Sequence(), *main_, state_.Language());
}

void Program::AttachSearchCommand() {
  pk::AttachSearchCommand(*main_, state_, shell_env_, strip_->Selection(), strip_->Selectors());
}

void Program::AttachTransactionCommands() {
  transaction_commands_ =
      std::make_unique<TransactionCommands>(*main_, state_, env_.Presenter, strip_->Selectors());
}

void Program::AttachPortfolioObjectCommands() {
  portfolio_object_commands_ =
      std::make_unique<PortfolioObjectCommands>(*main_, state_, env_.Presenter, strip_->Selection());
}

void Program::AttachReportCommand() {
  ObjectSelection& selection = strip_->Selection();
  report_command_ = std::make_unique<ReportCommand>(*main_, state_, env_.Presenter,
                                                    [&selection] { return selection.Prices(); });
  // An open report window follows every change of the transaction list and every open of
  // a portfolio; a failed open closes it.
  services_.RefreshReport = [this] { report_command_->RefreshReport(); };
  services_.CloseReport = [this] { report_command_->CloseReport(); };
  state_.Portfolio.OnChange = [this] { report_command_->ListChanged(); };
}

void Program::AttachPortfolioFileCommands() {
  FileDialogs* dialogs = env_.Dialogs;
  // Same rule for the dialogs: the environment's if given, else Qt's, owned by qt_file_dialogs_.
  if (dialogs == nullptr) {
    qt_file_dialogs_ = std::make_unique<QtFileDialogs>(main_.get());
    dialogs = qt_file_dialogs_.get();
  }
  PortfolioFileCommandsUiParts parts;
  parts.Dialogs = dialogs;
  parts.Selectors = &strip_->Selectors();
  parts.Selection = &strip_->Selection();
  // The pointer is copied as a value here, so AttachRecentFiles must run before this step.
  parts.RecentFiles = recent_files_;
  parts.ShowAddInvestToPort = [this] { portfolio_object_commands_->ShowAddInvestToPort(); };
  parts.StoreTrendLines = [this] {
    // Reads the chart commands' StoreTrendLines hook when the lambda runs, and skips the call if
    // the hook is empty.
    if (const auto& store = chart_commands_->Driver().StoreTrendLines) store();
  };
  // The last-state part is made after this one; its routines are reached when a command runs.
  parts.OpenChartPerObject = [this] { last_state_->OpenChartPerObject(); };
  parts.CascadeCharts = [this] { last_state_->Arrange(WindowArrangement::Cascade); };
  parts.SaveLastCharts = [this] { last_state_->SaveLastCharts(); };
  // parts is moved in and is not used after this line.
  portfolio_files_ =
      std::make_unique<PortfolioFileCommandsUi>(*main_, state_, shell_env_, services_, std::move(parts));
}

void Program::AttachHelpAboutCommands() {
  help_about_ = new HelpAboutCommands(*main_, state_, *help_, env_.Opener);
}

int Program::Run() {
  // primaryScreen() is null when there is no screen. The window then keeps its size and place.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The window takes 85% of the available area: an area of 1920×1040 gives 1632×884.
    main_->resize(area.size() * 0.85);
    // rect() starts at 0,0, so subtracting its centre from the area's centre gives the top-left
    // corner that centres the window.
    main_->move(area.center() - main_->rect().center());
  }
  // Lives in Run's scope, so it stays alive through the event loop below.
  SingleInstance instance;
  // An exit code from the splash load ends the program without entering the event loop.
  if (const auto exit_code = RunSplashLoad(state_, shell_env_, *splash_, instance, *load_, *main_))
    return *exit_code;
  return QApplication::exec();
}

}  // namespace pk
