// A chart window as the chart driver, the object selection and the drawing tools see it:
// its own variables, its drawing surface, its scroll bar, line items and level labels, and
// the steps its opener takes. The Qt chart window implements it; tests use a fake.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/draw_surface.h"
#include "chart/line_items.h"
#include "chart/plot_state.h"
#include "chart/scroll_bar.h"

namespace pk {

// The variables each chart window keeps.
struct ChartWindowVars {
  // Index of the window's ChartSettings record, trend-line plane and LabelSets entry.
  std::int32_t GraphIndex = 0;
  std::int32_t pActiveIndex = 0;  // group-selector position the window shows
  std::int32_t pObjIndex = 0;     // object-selector position the window shows
  std::uint8_t SyncState = 0;     // 0 new, 1 not the active chart, 2 synchronised while active
  ChartScrollBar Scroll;          // ScrollBar and the bars the window shows, its own
  LineItems TrendLine;            // TrendLine(0..30); item k shows slot k + 1
  std::string Tag;                // the chart-window description
  // The drawing tools' grab: the line item grabbed (a group's first slot for a group), and
  // the pointer at the grab and after each step, rounded to whole pixels.
  std::int32_t GrabLine = 0;
  std::int32_t CopiedLine = -1;  // the line item a parallel copy is taken from
  std::int32_t LastPointerX = 0;
  std::int32_t LastPointerY = 0;
  std::int32_t MousePointer = 0;  // the window's pointer shape (chartwindow/chart_tools.h)
  // The Fibonacci group being drawn: set from the press that starts it to the release.
  bool FibDrawing = false;
  std::int32_t FibStartSlot = 0;  // its first slot
  // The level labels the user erased one by one (bit i for Label1(i)) and the chart,
  // object and period they were erased on: they stay erased while the window shows that
  // plane, and its groups come back whole when the window shows it again.
  std::uint32_t ErasedLevelLabels = 0;
  struct Plane {
    std::int32_t Chart = -1;
    std::int32_t Object = -1;
    std::int32_t Period = -1;
    bool operator==(const Plane&) const = default;
  };
  Plane LevelLabelPlane;
  // The price plot of the window's last drawing, and whether it has one: the lines of
  // another window of its object are placed on it, and the tools take it up again when the
  // window becomes the current chart without being drawn.
  PricePlotState Plot;
  ChartLayout Layout;  // and its panes
  // The lines the price pane's header of that drawing takes at the window's least width.
  std::int32_t HeaderLinesAtLeastWidth = 1;
  bool Drawn = false;
  // Shown before the object it opens on is loaded: that load draws it, not its showing.
  bool AwaitsObject = false;
};

class ChartWindowPort {
 public:
  virtual ~ChartWindowPort() = default;

  ChartWindowVars& Vars() { return vars_; }
  const ChartWindowVars& Vars() const { return vars_; }

  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual bool IsVisible() const = 0;
  // The outer size in twips and the screen's twips per pixel.
  virtual ChartWindowGeometry Geometry() const = 0;

  // Switches to pixels and clears, the text labels' layer too: the surface a redraw draws on
  // until EndDrawing, which shows what was drawn (also after a failure part-way).
  virtual DrawSurface& BeginDrawing() = 0;
  virtual void EndDrawing() = 0;
  // Wipes the text labels' layer, over the chart image and under the lines, and opens it for
  // the caller to draw the labels on until EndDrawing: a label written or erased in another
  // window of the same set shows here without drawing the chart again.
  virtual DrawSurface& BeginTextLabels() = 0;
  // After a drawing that may show more panes than before: a window smaller than its least
  // size grows to it once the drawing in hand is over (a window resized below it does too).
  virtual void AskForLeastSize() = 0;
  // The overlay: a layer over the chart image for what follows the pointer, drawn at once
  // and never into the image; texts measure on it as on the image. A redraw wipes it.
  virtual DrawSurface& Overlay() = 0;
  // Shows what was drawn on the overlay inside `box` (pixels, right and bottom outside).
  virtual void ShowOverlay(const ClipRect& box) = 0;
  // Wipes the overlay inside `box`, or all of it, so the image shows there again.
  virtual void WipeOverlay(const ClipRect& box) = 0;
  virtual void WipeOverlay() = 0;
  // Copies the models onto the window's controls.
  virtual void ApplyScrollBar(const ScrollBarModel& bar) = 0;
  virtual void ApplyLineItems() = 0;
  // Removes every level label above the template (index 0); one that cannot go is passed over.
  virtual void RemoveLevelLabels() = 0;
  // Level labels, index from 1: the loaded ones, ascending; one shown with `caption`, sized
  // to its text, its top-left corner at (left, top) pixels, loaded first when missing; one
  // removed (nothing when it is not loaded).
  virtual std::vector<int> LevelLabelIndexes() const = 0;
  virtual void ShowLevelLabel(int index, const std::string& caption, std::int32_t left, std::int32_t top) = 0;
  virtual void RemoveLevelLabel(int index) = 0;
  // Hides the floating price box.
  virtual void HideFloatingBox() = 0;

  // The opener's steps: the place in the main window's area, the rest of that area from
  // there, show.
  virtual void PlaceTwips(double top, double left) = 0;
  virtual void FitToMainArea() = 0;
  virtual void ShowWindow() = 0;

 private:
  ChartWindowVars vars_;
};

}  // namespace pk
