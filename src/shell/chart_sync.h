// The chart window's 200 ms synchronisation tick: when a chart window has become the
// main window's active child, the tick makes it the current chart and sets the selectors,
// the chart-toolbar buttons and the menu checks from that window's own state and settings
// record; the bars the window shows stay its own. On every other tick it does almost nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_settings.h"
#include "shell/command_states.h"

namespace pk {

// A chart window's own variables that the tick reads and writes, where the window keeps
// them (the selector and scroll handlers the tick sets off change them too).
struct ChartWindowSync {
  std::int32_t& GraphIndex;    // its record in ChartTable
  std::int32_t& pActiveIndex;  // group selector position it shows
  std::int32_t& pObjIndex;     // object selector position it shows
  std::uint8_t& SyncState;     // 0 new, 1 not the active chart window, 2 synchronised
};

inline constexpr std::uint8_t kSyncNew = 0;
inline constexpr std::uint8_t kSyncInactive = 1;
inline constexpr std::uint8_t kSyncDone = 2;

// The window and main-window side of the tick.
class ChartSyncPort {
 public:
  virtual ~ChartSyncPort() = default;
  virtual bool IsVisible() const = 0;
  // Shown as an icon: hidden, yet the window the user chose when it is the active child.
  virtual bool IsMinimised() const { return false; }
  // The main window's current child window (which stays set while a dialog is up) is this one.
  virtual bool IsActiveChild() const = 0;
  virtual bool IsCurrentChartForm() const = 0;
  virtual void MakeCurrentChartForm() = 0;
  virtual void HideFloatingBox() = 0;
  virtual int GroupPosition() const = 0;
  virtual int ObjectPosition() const = 0;
  // Setting a selector's position runs its click handling.
  virtual void SetGroupPosition(int position) = 0;
  virtual void SetObjectPosition(int position) = 0;
  // Pressed states and checks only; no command runs.
  virtual void ApplyStates(const std::vector<CommandStateOp>& ops) = 0;
  // The two indicator selectors show the entries naming these indicators (none for a name
  // they do not list); their clicks do not run, so no record changes and nothing is
  // recomputed.
  virtual void ShowIndicators(const std::string& indicator1, const std::string& indicator2) = 0;
  virtual std::string CurrentChartCaption() const = 0;
  virtual void RedrawGraph() = 0;
  virtual void RebuildTag() = 0;
  // The guarded store: only a plane that holds the shown object's lines is written.
  virtual void StoreTrendLines() = 0;
};

// The shared flags and tables the tick reads and writes.
struct ChartSyncShared {
  ChartSettingsState& Chart;  // ChartTable, ActiveChartIndex, FloatingPriceBox, language
  bool& ChartsLive;
  bool& SyncCombosOnRedraw;
  bool& ComboBusy;
  bool& SuppressObjectClick;
  bool& NewChartObjectSelected;
};

enum class SyncTickOutcome { Busy, Hidden, Inactive, Unchanged, Synchronised, Failed };

// One tick. A failure ends the tick silently; what it had set stays.
SyncTickOutcome RunSyncTick(const ChartWindowSync& window, ChartSyncShared& shared, ChartSyncPort& port);

}  // namespace pk
