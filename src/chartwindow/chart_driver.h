// The chart driver: RedrawGraph, the only way a chart is drawn, and ShowGraphForm, which
// opens a chart window or closes the current one; with the chart window's own steps for
// activation, deactivation, resizing, scrolling and closing, and the window side of the
// trend-line table.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chartwindow/chart_driver_state.h"
#include "chartwindow/chart_host.h"
#include "chartwindow/chart_tools.h"
#include "chartwindow/chart_window_port.h"
#include "core/messages.h"
#include "platform/file_system.h"
#include "platform/message_presenter.h"
#include "platform/result.h"

namespace pk {

inline constexpr std::string_view kTooFewDaysMessage =
    "Det måste finnas kurser för minst två dagar registrerade";

// The steps of a redraw that others may watch (tests record them; an observer that throws
// acts as a failure at that step).
enum class RedrawStep {
  Recompute,
  PricePane,
  VolumePane,
  IndicatorPane1,
  IndicatorPane2,
  TrendLines,
  LabelSetFetch,
  ScrollBar,
  LabelScaling,
  LabelDrawing,
};

// The chart-window description kept in a window's Tag: chart index, " ## ", object,
// " ## ", group, "##", then each pressed chart-toolbar button from 8 on (not 11 or 15)
// followed by "##".
std::string ChartWindowTag(std::int32_t chart_index, std::string_view object_text,
                           std::string_view group_text, const std::vector<int>& pressed_buttons);

// Keys a chart window acts on before its controls see them.
enum class ChartKeyAction { None, PreviousObject, NextObject, FibonacciMoveTool, NoTool };
enum class ChartKey { Left, Right, Z, Other };
// Ctrl (read from the event itself) with Left or Right steps objects, also when repeated;
// Z down picks the Fibonacci move tool and Z up gives back the chosen tool (NoTool), each
// only for a real press or release (auto-repeat sends release/press pairs).
ChartKeyAction ChartKeyActionFor(ChartKey key, bool pressed, bool ctrl, bool auto_repeat);

// A chart window in the normal state is at least this large (twips), and higher where the
// panes it shows need more room for their texts (LeastChartHeight).
inline constexpr double kChartWindowMinWidthTwips = 5000;
inline constexpr double kChartWindowMinHeightTwips = 3400;

class ChartDriver {
 public:
  // `files` and `presenter` serve the workspace file and the messages; the program folder
  // and everything else come from `state`.
  ChartDriver(const ChartDriverState& state, ChartHost& host, FileSystem& files, MessagePresenter& presenter);

  // Redraws `window` from scratch with the record at ActiveChartIndex: the floating price
  // box hidden, the lines and the level labels of its groups placed. Does nothing while
  // the main window is hidden, sets CurrentChartForm, and then does nothing without a
  // window or while ChartsLive is false. The window's selector positions are set first;
  // the object drawn is CurrentObjectIndex as that step leaves it (it may load another
  // object). A failure ends it silently; a failure during the recompute leaves
  // RecalcNeeded set.
  void RedrawGraph(ChartWindowPort* window);
  // RedrawGraph of CurrentChartForm: what every command that changes the chart asks for.
  void RedrawCurrentChart();
  // Opens the default chart window or a new one, or, with the show-chart button released,
  // closes the current chart window. A window opens on an object with prices for at least
  // two days: the object in force, unless the caller names another object for the window
  // and has checked that one (the restore of the last chart windows loads each line's
  // object only into its new window).
  enum class OpeningObject { InForce, CheckedByCaller };
  void ShowGraphForm(bool new_window, OpeningObject object = OpeningObject::InForce);
  // ShowGraphForm of a new window, then `load`, which loads the window's object (the object
  // selector's click): the window is drawn once, by that load, not first for the object in
  // force. A window the load left undrawn (a choice refused, a line passed over) is drawn
  // after it.
  void ShowNewGraphFormThenLoad(OpeningObject object, const std::function<void()>& load);

  // The guarded store of the active chart's lines into the shown object's workspace record
  // and "wspset.dat" (only a plane that holds CurrentObjectIndex is stored).
  Status StoreTrendLines();
  // Hides TrendLine(0..29) and removes the level labels of CurrentChartForm; nothing
  // without one.
  void HideTrendLineControls();
  // The window's part of deleting every line: TrendLine(0..29) hidden and every level
  // label above index 0 removed.
  void DeleteAllTrendLinesFromWindow(ChartWindowPort& window);

  // Makes `window` the current chart without drawing it: its settings record, and the price
  // plot of its last drawing with its lines placed on it and its text labels' scaling, which
  // the tools go by.
  void MakeCurrentChart(ChartWindowPort& window);
  // The current chart's lines or text labels may have changed (a tool, deleting all): every
  // other window showing the same object's lines places them again on its last drawing, and
  // every other window showing the same label set draws its labels again.
  void ShareDrawings();

  // While it lives, `window` stands in for the current chart: its settings record, the price
  // plot of its last drawing, its lines' end flags and its text labels' scaling; the current
  // chart's come back after. For a pointer passing over a window behind, and for placing
  // another window's lines. Nothing for the current chart itself.
  class StandIn {
   public:
    StandIn(ChartDriver& driver, ChartWindowPort& window);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

   private:
    ChartDriver& driver_;
    ChartWindowPort& window_;
    bool standing_ = false;
    bool swapped_ = false;  // the plots swapped: the window's last drawing is not the one in Plot
    ChartWindowPort* current_ = nullptr;
    ChartWindowPort* plot_window_ = nullptr;
    std::int32_t chart_ = 0;
    TrendLineEndFlags ends_;
  };

  // The chart window's events.
  void WindowActivated(ChartWindowPort& window);    // Form_Activate
  void WindowDeactivated(ChartWindowPort& window);  // Form_Deactivate
  // Form_Resize after the size limit: make the window current, set the selectors, keep the
  // scroll position, redraw.
  void WindowResized(ChartWindowPort& window);
  // ScrollBar_Change: the value is kept; with scroll events enabled the percentage too,
  // and the chart is redrawn.
  void ScrollBarMoved(ChartWindowPort& window, std::int32_t value);
  void WindowKey(ChartKeyAction action);
  void WindowUnloaded(ChartWindowPort& window);  // Form_Unload
  // The window object is gone: nothing may refer to it any more.
  void WindowDestroyed(ChartWindowPort* window);

  // The Tag of the current state of the main window.
  std::string BuildTag() const;

  // Watches the redraw steps (see RedrawStep).
  std::function<void(RedrawStep)> Observer;
  // The tool the drawing toolbar shows chosen, which Z let go gives back; none (5) when
  // empty.
  std::function<std::int32_t()> ChosenTool;

  const ChartDriverState& State() const { return state_; }
  ChartHost& Host() { return host_; }
  // The mouse tools of every chart window.
  ChartToolController& Tools() { return tools_; }
  Messenger GetMessenger() const { return {&presenter_, &state_.Language()}; }

 private:
  class BusyGuard;
  // The window's line items and the end flags from the table, for the active chart's record
  // and period on the plot in Runtime.Plot.
  void PlaceLines(ChartWindowPort& window);
  // The active chart's label set takes the scaling of the plot in Runtime.Plot: windows of
  // one object and period share the set, and each places its labels on its own drawing.
  void ScaleLabels();
  // ShowGraphForm; a new window with `awaits_object` shows undrawn, for the load after.
  // The window shown, or nullptr when none opened.
  ChartWindowPort* OpenGraphForm(bool new_window, OpeningObject object, bool awaits_object);
  void ShowBusy();  // the wait pointer for the rest of the redraw
  void Redraw(ChartWindowPort& window);
  void Recompute(const ChartSettings& chart);
  void Notify(RedrawStep step) const;
  std::string DisplayName() const;

  ChartDriverState state_;
  ChartToolController tools_{state_};
  ChartHost& host_;
  FileSystem& files_;
  MessagePresenter& presenter_;
  int busy_depth_ = 0;
  bool busy_shown_ = false;
};

}  // namespace pk
