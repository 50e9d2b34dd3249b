// The program-wide state the shell owns or fills at start-up, and the seams through which
// services of other subsystems are called from the start-up sequence.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backtest/test_statistics.h"
#include "chart/chart_runtime.h"
#include "chart/chart_settings.h"
#include "chart/label_library.h"
#include "chart/scale_steps.h"
#include "chartwindow/chart_driver_state.h"
#include "core/metastock_reader.h"
#include "core/object_state.h"
#include "core/workspace.h"
#include "indicators/indicator_names.h"
#include "indicators/parameter_stores.h"
#include "platform/file_system.h"
#include "platform/message_presenter.h"
#include "platform/result.h"
#include "platform/settings_store.h"
#include "portfolio/portfolio_state.h"
#include "shell/neighbour_lists.h"
#include "shell/recent_files.h"

namespace pk {

// The product version shown by the splash and the main window's caption.
inline constexpr std::string_view kProgramVersion = "3.1.1 r31";

// Where the program lives and where its prices are, read once per run.
struct StartupSettings {
  // "Directories" Path exactly as stored: every program-folder file name is appended to it
  // directly, so it ends in "/" when set up properly.
  std::string ProgramFolder = "Empty";
  // "Directories" DataPath, always ending in "/".
  std::string DataFolder;
  // Prices come from MetaStock folders (any FeedFormat other than exactly "PK").
  bool MetaStockMode = false;
  // MetaStock mode only: the MetaStock folders below the data folder in scan order; the
  // 1-based position of a folder is the group number of its securities.
  std::vector<fs::path> MetaStockFolders;
  // Kept for the preferences dialog; nothing else acts on it.
  bool UseSavedToolbarSettings = false;
  // ProgramFolder + "PelmoraKastrin2.chm", set by SetHelpFile.
  std::string HelpFile;
};

// The shared tables and flags of one run. One instance lives from start-up to exit and is
// handed to the code that uses it.
struct ShellState {
  ChartSettingsState Chart;           // ChartTable, ActiveChartIndex, LabelSets, CurrentLanguage, ...
  ParameterState Parameters;          // CurrentParameters, UseGeneralParameters, GraphAtStartup, ...
  IndicatorNameLists IndicatorNames;  // IndicatorNames, IndicatorNameCount, SignalIndicatorNames
  ScaleStepTable ScaleSteps;          // the axis steps, built once at start-up
  ChartLabels Labels;                 // the chart label library; its store opened at start-up
  WorkspaceState Workspace;
  ObjectState Objects;   // catalogue, active prices, CurrentObjectIndex
  ChartRuntime Runtime;  // chart data, lines, remembered view, current chart window
  StartupSettings Startup;
  RedrawFlags Redraw;
  MainWindowFlags MainWindow;
  RecentFiles MRU;             // the File menu's recent-files list: mnuMRU, MRULastIndex
  ScreeningResults Screening;  // SearchResultNames / SearchResultCount
  PortfolioState Portfolio;    // the open portfolio: its lists, flags and file name
  BacktestState Backtest;      // BacktestSettings, TradeList, BacktestResult
  // Entries 0..GroupCount (0 unused): the group is in the day-quotes list.
  std::vector<bool> GroupIncludeFlags = {false};
  // Created in MetaStock mode when the data folder exists; held for the whole run.
  std::unique_ptr<MetaStockReader> MetaStockReaderHandle;  // MetaStockReader
  // The process's command line after the program name, joined by blanks: a portfolio path.
  std::string CommandLine;

  const LanguageState& Language() const { return Chart.Language; }
  LanguageState& Language() { return Chart.Language; }
};

// The parts of the state the chart driver works on.
inline ChartDriverState ChartDriverStateOf(ShellState& state) {
  return {state.Chart,
          state.Parameters,
          state.ScaleSteps,
          state.Labels,
          state.Workspace,
          state.Objects,
          state.Runtime,
          state.Redraw,
          state.MainWindow,
          state.Startup.ProgramFolder,
          state.Startup.MetaStockMode,
          state.Startup.MetaStockFolders};
}

// What the portfolio's SavePortfolio came to. A failed save reports nothing itself: its
// message is for the caller to show.
enum class PortfolioSaveResult { Saved, Cancelled, Failed };
struct PortfolioSaveOutcome {
  PortfolioSaveResult result = PortfolioSaveResult::Saved;
  std::string message;  // a failure's text, for ShowErrorMessage
};

// Services of other subsystems that start-up calls. Each default does nothing, so the
// program starts before those subsystems are built; their code replaces the default.
struct ShellServices {
  // The alert check at start-up (price monitoring).
  std::function<void()> CheckTriggersAtStartup;
  // The portfolio's OpenPortfolioFile: opens the portfolio file at a path (the command
  // line, the last portfolio) and reports a file that is none.
  std::function<void(const std::string&)> OpenPortfolioFile;
  // The same open for the last portfolio at start-up, which reports a portfolio of the
  // other storage mode as Open does and keeps its path for a start in its own mode.
  std::function<void(const std::string&)> OpenLastPortfolio;
  // A recent-files entry chosen: the portfolio's save question as Open asks it, then its
  // OpenPortfolioFile. True when the portfolio opened.
  std::function<bool(const std::string&)> OpenRecentPortfolio;
  // The portfolio's SavePortfolio (a never-named portfolio asks for a name first).
  std::function<PortfolioSaveOutcome()> SavePortfolio;
  // Refreshes the open report window (the portfolio's RefreshReport).
  std::function<void()> RefreshReport;
  // Closes the open report window (an open that failed leaves nothing to report).
  std::function<void()> CloseReport;
};

// What the start-up code works through: the settings store, the file seam and the one
// message presenter.
struct ShellEnvironment {
  SettingsStore& Settings;
  FileSystem& Files;
  MessagePresenter& Presenter;
};

}  // namespace pk
