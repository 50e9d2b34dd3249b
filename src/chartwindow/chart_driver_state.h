// The program state the chart driver works on: the redraw flags, the main window's
// variables it reads, and the tables it draws from, as references into the program's state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_runtime.h"
#include "chart/chart_settings.h"
#include "chart/label_library.h"
#include "chart/scale_steps.h"
#include "core/object_state.h"
#include "core/workspace.h"
#include "indicators/parameter_stores.h"
#include "platform/file_system.h"

namespace pk {

// The 16-bit flags that steer the chart redraw.
struct RedrawFlags {
  bool ChartsLive = false;           // a chart window is open and changes redraw it
  bool RecalcNeeded = false;         // the next redraw rebuilds the series and overlays
  bool ScrollEventsEnabled = false;  // false while the drawing sets the scroll bar up
  bool SyncCombosOnRedraw = false;   // the redraw first sets the selectors from the window
};

// Variables of the main window that the start-up and the object selection share.
struct MainWindowFlags {
  bool newState = false;               // the selectors drive the current chart
  bool visitedID_Group_Click = false;  // set by every click of the group selector
  bool okNewActivate = false;          // the first activation after a good load has work to do
  bool okClicked = false;              // the OK of "Lägg till objekt i portföljen" ran
  bool open_Ok_Click = false;          // the Open dialog of "Open portfolio ..." gave a file
  bool LoadFailed = false;             // the load stopped at a failing step
  // The object selection's positions and flags (main-window variables).
  bool newStateMA = false;               // a new chart window takes lst_Sel_Indx_obj
  std::int32_t IdObject_Index = 0;       // remembered object-selector position
  std::int32_t lst_Sel_Indx_grp = 0;     // last group-selector position
  std::int32_t lst_Sel_Indx_obj = 0;     // last object-selector position
  bool ComboBusy = false;                // a selector is dropped down or typed in
  bool SuppressObjectClick = false;      // the object selector's click does nothing
  bool NewChartObjectSelected = false;   // a new chart window waits for its object
  bool RestoringLastItems = false;       // the load puts the last run's selectors back
  std::int32_t LastComboKey = 0;         // the last key of the selectors, one for all four
  std::int32_t ComboIndexAtKeyDown = 0;  // a selector's position at its last key-down
};

// What the chart driver reads and changes. The shell's state hands out these parts; the
// driver sees nothing else of it.
struct ChartDriverState {
  ChartSettingsState& Chart;  // ChartTable, ActiveChartIndex, LabelSets, the language
  const ParameterState& Parameters;
  const ScaleStepTable& ScaleSteps;
  ChartLabels& Labels;
  WorkspaceState& Workspace;
  ObjectState& Objects;   // catalogue, active prices, CurrentObjectIndex
  ChartRuntime& Runtime;  // chart data, lines, remembered view, current chart window
  RedrawFlags& Redraw;
  MainWindowFlags& MainWindow;
  const std::string& ProgramFolder;               // where "wspset.dat" lives
  const bool& MetaStockMode;                      // the object's name comes from its selector
  const std::vector<fs::path>& MetaStockFolders;  // MetaStock: the folders the entries name

  const LanguageState& Language() const { return Chart.Language; }
};

}  // namespace pk
