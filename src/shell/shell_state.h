// The program-wide state the shell owns or fills at start-up, and the seams through which
// services of other subsystems are called from the start-up sequence.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_runtime.h"
#include "chart/chart_settings.h"
#include "chart/label_library.h"
#include "chart/scale_steps.h"
#include "core/metastock_reader.h"
#include "core/object_state.h"
#include "core/workspace.h"
#include "indicators/indicator_names.h"
#include "indicators/parameter_stores.h"
#include "platform/file_system.h"
#include "platform/message_presenter.h"
#include "platform/result.h"
#include "platform/settings_store.h"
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

// The 16-bit flags that steer the chart redraw.
struct RedrawFlags {
  bool ChartsLive = false;           // a chart window is open and changes redraw it
  bool RecalcNeeded = false;         // the next redraw rebuilds the series and overlays
  bool ScrollEventsEnabled = false;  // false while the drawing sets the scroll bar up
  bool SyncCombosOnRedraw = false;   // the redraw first sets the selectors from the window
};

// Variables of the main window that the start-up and the object selection share.
struct MainWindowFlags {
  RecentFiles MRU;                     // the recent-files list: mnuMRU, MRULastIndex
  bool newState = false;               // the selectors drive the current chart
  bool visitedID_Group_Click = false;  // set by every click of the group selector
  bool okNewActivate = false;          // the first activation after a good load has work to do
  bool LoadFailed = false;             // the load stopped at a failing step
  // The object selection's positions and flags (main-window variables).
  bool newStateMA = false;              // a new chart window takes lst_Sel_Indx_obj
  std::int32_t IdObject_Index = 0;      // remembered object-selector position
  std::int32_t lst_Sel_Indx_grp = 0;    // last group-selector position
  std::int32_t lst_Sel_Indx_obj = 0;    // last object-selector position
  bool ComboBusy = false;               // a selector is dropped down or typed in
  bool SuppressObjectClick = false;     // the object selector's click does nothing
  bool NewChartObjectSelected = false;  // a new chart window waits for its object
  std::int32_t LastComboKey = 0;        // the last key of the selectors, one for all four
  std::int32_t ComboIndexAtKeyDown = 0;  // a selector's position at its last key-down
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
  ScreeningResults Screening;  // SearchResultNames / SearchResultCount
  PortfolioLists Portfolio;    // PortfolioObjects / PortfolioObjectCount
  // Entries 0..GroupCount (0 unused): the group is in the day-quotes list.
  std::vector<bool> GroupIncludeFlags = {false};
  // Created in MetaStock mode when the data folder exists; held for the whole run.
  std::unique_ptr<MetaStockReader> MetaStockReaderHandle;  // MetaStockReader
  // The process's command line after the program name, joined by blanks: a portfolio path.
  std::string CommandLine;

  // Reset by the start-up settings; owned by the portfolio and the Fibonacci tools, whose
  // code reads them from here.
  bool PortfolioOpen = false;
  std::int32_t FibGroupCount = 0;

  const LanguageState& Language() const { return Chart.Language; }
  LanguageState& Language() { return Chart.Language; }
};

// Services of other subsystems that start-up calls. Each default does nothing, so the
// program starts before those subsystems are built; their code replaces the default.
struct ShellServices {
  // The alert check at start-up (price monitoring).
  std::function<void()> CheckTriggersAtStartup;
  // The portfolio's OpenPortfolioFile: opens the portfolio file at a path (the command
  // line, a recent-files entry, the last portfolio) and reports a file that is none.
  std::function<void(const std::string&)> OpenPortfolioFile;
};

// What the start-up code works through: the settings store, the file seam and the one
// message presenter.
struct ShellEnvironment {
  SettingsStore& Settings;
  FileSystem& Files;
  MessagePresenter& Presenter;
};

}  // namespace pk
