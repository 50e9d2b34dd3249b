// The chart state of a running program besides the settings records and the label
// library: what the last recompute produced, the price pane drawn last, the chart lines,
// the remembered view, the drawing tool in force and the chart windows the driver works on.
#pragma once
#include <cstdint>
#include <optional>

#include "chart/chart_coordinates.h"
#include "chart/chart_layout.h"
#include "chart/chart_records.h"
#include "chart/label_library.h"
#include "chart/plot_state.h"
#include "core/trend_line_table.h"

namespace pk {

// A chart window as the chart code sees it (chartwindow/chart_window_port.h).
class ChartWindowPort;

// ToolMode values: the tool the mouse acts with on every chart window. Any other value
// makes every tool inactive.
inline constexpr std::int32_t kToolModeErase = 1;
inline constexpr std::int32_t kToolModeTrendLine = 2;
inline constexpr std::int32_t kToolModeHorizontalLine = 3;
inline constexpr std::int32_t kToolModeVerticalLine = 4;
inline constexpr std::int32_t kToolModeNone = 5;
inline constexpr std::int32_t kToolModeText = 6;
inline constexpr std::int32_t kToolModeParallelLine = 7;
inline constexpr std::int32_t kToolModeFibonacci = 9;
inline constexpr std::int32_t kToolModeMoveFibonacci = 10;

// GrabKind: what a grab holds.
inline constexpr std::uint8_t kGrabNone = 0;
inline constexpr std::uint8_t kGrabWhole = 1;      // the whole line or group
inline constexpr std::uint8_t kGrabFirstEnd = 2;   // the first end (a group's start)
inline constexpr std::uint8_t kGrabSecondEnd = 3;  // the second end (a group's end)

// What started the grab in progress: its moves and its store at the left release follow
// that, whatever tool is in force by then (a group grab aside, which follows the tool).
enum class GrabOrigin : std::uint8_t { None, ParallelCopy, Line, FibonacciGroup };

// The drag of a text label with tool 5, from the press that grabs it to the next release.
struct LabelDragState {
  bool LabelDragging = false;
  std::int32_t DragLabelId = 0;  // the library's id; 0 when none
  std::int32_t DragSet = 0;      // the label set the grabbed label belongs to
  LabelRect DragRect;            // the label's rectangle at the press
  std::int32_t DragOffsetX = 0;  // DragRect's corner minus the pointer at the press
  std::int32_t DragOffsetY = 0;
  std::int32_t LastDragX = 0;  // the corner drawn last during the drag; 0 before the first move
  std::int32_t LastDragY = 0;
  bool Drawn = false;  // drawn at least once: a corner at column 0 is a corner too
};

struct ChartRuntime {
  ChartData Data;  // ChartSeries, overlays, panes, pattern codes, performance texts
  // What Data was computed for: the settings record, the object and the period. A window
  // drawn on anything else computes again, whatever made it redraw.
  struct DataSource {
    std::int32_t Chart = -1;
    std::int32_t Object = -1;
    std::int32_t Period = -1;
    bool operator==(const DataSource&) const = default;
  };
  DataSource DataFor;
  PricePlotState Plot;  // the geometry of the price pane drawn last, worked out before painting
  // The window whose price pane Plot is: the current chart, once it is drawn.
  ChartWindowPort* PlotWindow = nullptr;
  TrendLineState TrendLines;  // TrendLineTable and TrendLineEndFlags
  std::int32_t ToolMode = kToolModeNone;
  // The tool that comes back when the grab ends (mostly at the left release): Z let go while
  // a group was held leaves no tool for the rest of that drag (the diagonal moves alone),
  // then the chosen one. A tool the user chooses meanwhile drops it.
  std::optional<std::int32_t> ToolAfterGrab;
  // The drawing tools' shared state; one drag at a time.
  std::uint32_t TrendLineColor = 0;  // colour of new lines and labels, red in the low byte
  bool LineDrawing = false;          // a line of tools 2, 3 or 4 is being drawn
  std::int32_t DrawSlot = 0;         // slot 1..30 of the line being drawn or the parallel copy
  std::uint8_t GrabKind = kGrabNone;
  GrabOrigin Grab = GrabOrigin::None;
  LabelDragState LabelDrag;  // one text-label drag, whichever chart window it started in
  // The bar under the pointer as the read-out last showed it (the floating price box).
  PointerTexts Pointer;
  // CurrentChartForm: the window drawn last, nothing when none is open. Cleared when that
  // window goes away.
  ChartWindowPort* CurrentChartForm = nullptr;
  // OpeningChartForm: the new window whose object is being loaded into it, only while that
  // load runs (ChartDriver::ShowNewGraphFormThenLoad); cleared when that window goes away.
  ChartWindowPort* OpeningChartForm = nullptr;
  // The redraw's busy guard is held (the main window shows the wait pointer).
  bool RedrawBusy = false;
};

}  // namespace pk
