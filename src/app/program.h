// The program assembly: makes the state, the main window, the chart windows and every
// command, and connects them. main() runs it; the window tests build it with their fakes.
#pragma once
#include <memory>

#include "platform/file_system.h"
#include "platform/message_presenter.h"
#include "platform/settings_store.h"
#include "shell/shell_state.h"
#include "shell/ui/help_service.h"

namespace pk {

class ChartCommandsUi;
class ChartWindows;
class ColorPicker;
class DrawingCommandsUi;
class FibonacciTools;
class HelpAboutCommands;
class HelpService;
class IndicatorTestCommand;
class LastStateUi;
class MainMDI;
class MainWindowLoad;
class MonitoringCommands;
class ObjectSelectorStrip;
class ParametersForm;
class FileDialogs;
class PortfolioFileCommandsUi;
class PortfolioObjectCommands;
class PrintCommands;
class PrintDialogs;
class QtColorPicker;
class QtFileDialogs;
class RecentFilesMenu;
class ReportCommand;
class SplashWindow;
class TextLabelTools;
class TextPrompt;
class QtTextPrompt;
class TransactionCommands;
class UpdateChecker;
class UpdaterLauncher;
class UtilityCommands;

// What the program works through. Tests hand in their fakes; a seam left empty is the
// real one.
struct ProgramEnvironment {
  SettingsStore& Settings;
  FileSystem& Files;
  MessagePresenter& Presenter;
  ColorPicker* Picker = nullptr;       // the colour dialog's picker; Qt's when empty
  PrintDialogs* Printing = nullptr;    // the print and preview dialogs; Qt's when empty
  FileDialogs* Dialogs = nullptr;      // the portfolio's Open and Save dialogs; Qt's when empty
  UpdaterLauncher* Updater = nullptr;  // starts the updater program; QProcess when empty
  TextPrompt* Prompt = nullptr;        // the text tool's question; Qt's input box when empty
  UrlOpener Opener = {};               // opens the maker's web page; the desktop's when empty
  // Each chart window ticks every 200 ms. Off, a tick runs only when its syncTimer_Timer is
  // called, so that tests decide when it happens.
  bool ChartTimers = true;
};

// One per process. Each subsystem's commands are made and attached by one Attach step of
// the constructor (see program.cpp); a new subsystem adds its step and its member there.
class Program {
 public:
  // Everything in `env` must outlive the program.
  explicit Program(const ProgramEnvironment& env);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The real start: places the main window on the screen, runs the splash's load and then
  // the event loop. Returns the process's exit code.
  int Run();

  ShellState& State() { return state_; }
  const ShellEnvironment& Environment() const { return shell_env_; }
  MainMDI& Main() { return *main_; }
  SplashWindow& Splash() { return *splash_; }
  ChartWindows& Charts() { return *charts_; }
  ChartCommandsUi& ChartCommands() { return *chart_commands_; }
  DrawingCommandsUi& DrawingCommands() { return *drawing_commands_; }
  TextLabelTools& LabelTools() { return *label_tools_; }
  ObjectSelectorStrip& ObjectSelector() { return *strip_; }
  MainWindowLoad& Load() { return *load_; }
  ParametersForm& Parameters() { return *parameters_; }
  UtilityCommands& Utilities() { return *utility_commands_; }
  PrintCommands& Printing() { return *print_commands_; }
  MonitoringCommands& Monitoring() { return *monitoring_commands_; }
  RecentFilesMenu& RecentFiles() { return *recent_files_; }
  UpdateChecker& UpdateCheck() { return *update_check_; }
  IndicatorTestCommand& IndicatorTest() { return *indicator_test_; }
  PortfolioObjectCommands& PortfolioObjects() { return *portfolio_object_commands_; }
  ReportCommand& Report() { return *report_command_; }
  // The portfolio's file commands; Commands() is the controller the menu sequences wrap.
  PortfolioFileCommandsUi& PortfolioFiles() { return *portfolio_files_; }
  LastStateUi& LastState() { return *last_state_; }
  // The seams of the services that later subsystems fill (the portfolio's open and save).
  ShellServices& Services() { return services_; }
  HelpAboutCommands& HelpAbout() { return *help_about_; }
  HelpService& Help() { return *help_; }

 private:
  void AttachChartCommands();
  void AttachDrawingCommands();
  void AttachTextLabelTools();
  void AttachFibonacciTools();
  void AttachParametersCommand();
  void AttachObjectSelection();
  void AttachUtilityCommands();
  void AttachPrintCommands();
  void AttachMonitoringCommands();
  void AttachOptionCommand();
  void AttachOptimizeCommand();
  void AttachRecentFiles();
  void AttachUpdateCheck();
  void AttachIndicatorTestCommand();
  void AttachSettingsCommands();
  void AttachSearchCommand();
  void AttachTransactionCommands();
  void AttachPortfolioObjectCommands();
  void AttachReportCommand();
  void AttachPortfolioFileCommands();
  void AttachLastState();
  void AttachHelpAboutCommands();

  ProgramEnvironment env_;
  ShellEnvironment shell_env_;
  ShellState state_;
  ShellServices services_;
  // Hooked into the chart windows' mouse tools: made before and gone after the windows.
  std::unique_ptr<QtTextPrompt> qt_prompt_;
  std::unique_ptr<TextLabelTools> label_tools_;
  std::unique_ptr<FibonacciTools> fibonacci_tools_;
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<MainMDI> main_;
  ChartWindows* charts_ = nullptr;                 // owned by the main window
  ChartCommandsUi* chart_commands_ = nullptr;      // owned by the main window
  DrawingCommandsUi* drawing_commands_ = nullptr;  // owned by the main window
  std::unique_ptr<ParametersForm> parameters_;
  std::unique_ptr<HelpService> help_;
  std::unique_ptr<MainWindowLoad> load_;
  ObjectSelectorStrip* strip_ = nullptr;  // owned by the main window
  std::unique_ptr<QtColorPicker> qt_picker_;
  std::unique_ptr<UtilityCommands> utility_commands_;
  std::unique_ptr<PrintCommands> print_commands_;
  std::unique_ptr<MonitoringCommands> monitoring_commands_;
  RecentFilesMenu* recent_files_ = nullptr;  // owned by the main window
  UpdateChecker* update_check_ = nullptr;    // owned by the main window
  std::unique_ptr<IndicatorTestCommand> indicator_test_;
  std::unique_ptr<TransactionCommands> transaction_commands_;
  std::unique_ptr<PortfolioObjectCommands> portfolio_object_commands_;
  std::unique_ptr<ReportCommand> report_command_;
  std::unique_ptr<QtFileDialogs> qt_file_dialogs_;
  std::unique_ptr<PortfolioFileCommandsUi> portfolio_files_;
  LastStateUi* last_state_ = nullptr;        // owned by the main window
  HelpAboutCommands* help_about_ = nullptr;  // owned by the main window
};

}  // namespace pk
