// The mouse tools of the chart windows: one controller takes every press, move and release
// over a chart window and runs the line tools, the hover highlight, the price read-out and
// the floating price box; the text-label, erase and Fibonacci tools plug into its hooks.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_coordinates.h"
#include "chartwindow/chart_driver_state.h"
#include "chartwindow/chart_window_port.h"

namespace pk {

// Buttons (a move passes the set held) and keys as the chart window hands them in.
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;
inline constexpr int kKeyShift = 1;
inline constexpr int kKeyCtrl = 2;
inline constexpr int kKeyAlt = 4;

// Pointer shapes of a chart window (and of the main window).
inline constexpr std::int32_t kPointerDefault = 0;
inline constexpr std::int32_t kPointerCross = 2;
inline constexpr std::int32_t kPointerMove = 5;
inline constexpr std::int32_t kPointerSizeNeSw = 6;
inline constexpr std::int32_t kPointerNoDrop = 12;
inline constexpr std::int32_t kPointerMoveAll = 15;

// The colour of a highlighted line, RGB(170, 0, 0) with red in the low byte.
inline constexpr DrawColor kHighlightColor = 170;
// Distance in pixels within which the pointer is at a line's end.
inline constexpr float kEndGrabPixels = 2.0f;
// d(P,A) + d(P,B) - d(A,B) below this is on the line.
inline constexpr float kOnLinePixels = 0.01f;

struct MouseEvent {
  int Button = 0;  // kMouseLeft, ... (a move: the set held)
  int Shift = 0;   // kKeyShift + kKeyCtrl + kKeyAlt
  float X = 0;     // pixels of the chart window
  float Y = 0;
  int Held = 0;  // a press: the buttons held with it, the pressed one too
};

// Line item `index` (from 0) of the chart window: the item of trend-line slot index + 1.
inline LineItem& TrendLineItem(ChartWindowPort& window, int index) {
  return window.Vars().TrendLine.at(static_cast<std::size_t>(index));
}

// Whether (x, y) lies on the item's segment: d(P,A) + d(P,B) - d(A,B) below `tolerance`.
bool OnLineItem(const LineItem& item, float x, float y, float tolerance = kOnLinePixels);

// The floating price box after a move.
struct FloatingBox {
  bool Visible = false;
  std::string Caption;  // five lines joined by CR LF
  int Left = 0;
  int Top = 0;
  bool Bold = false;
};

// What the chart window shows after one event. Its pointer shape is Vars().MousePointer.
struct ToolFeedback {
  bool Repaint = false;                     // line items changed: repaint the overlay
  bool Popup = false;                       // open the Diagram menu at the pointer
  std::optional<std::string> StatusPanel5;  // the price read-out (moves only)
  std::optional<FloatingBox> Box;           // the floating price box (moves only)
  std::optional<std::int32_t> MainPointer;  // the main window's pointer, set by a hook
  // A press erased or wrote something (a line, a group, a text label): the other windows of
  // its object show it at once. A release shares whatever it ends; a press that only claims
  // slots for a line or group being drawn shares nothing yet.
  bool DrawingsChanged = false;
};

class ChartToolController;

// One event as the hooks see it.
struct ToolContext {
  ChartToolController& Tools;
  ChartWindowPort& Window;
  const MouseEvent& Event;
  ToolFeedback& Feedback;
};

// Where further tools join the mouse handlers, in the order the handlers run them. The
// controller tests the tool, button and plot conditions named here before it calls.
class ChartToolHooks {
 public:
  virtual ~ChartToolHooks() = default;
  // Press, first step, every button (text labels, erase). True when it grabbed a text
  // label: a tool-5 press then grabs no line.
  virtual bool MouseDown(ToolContext&) { return false; }
  // Move, after the price read-out, every move (erase highlight, label drag, the main
  // window's pointer).
  virtual void MouseMove(ToolContext&) {}
  // Release, first step, every button (a label drop).
  virtual void MouseUp(ToolContext&) {}
  // Press of any but the right button with tool 10: the grab test of groups. A grab sets
  // GrabKind, Grab = GrabOrigin::FibonacciGroup and the window's GrabLine and LastPointer.
  virtual void GroupGrabPress(ToolContext&) {}
  // Left press with tool 9 over a bar of the price plot: a group starts.
  virtual void GroupStartPress(ToolContext&) {}
  // Move with tool 10 and no grab: the group hover.
  virtual void GroupHover(ToolContext&) {}
  // Move with tool 10, the left button held and a group grab: the group (kind 1), its
  // start (2) or end (3) follows.
  virtual void GroupGrabMove(ToolContext&) {}
  // Move with tool 9 and the left button held: the group being drawn follows.
  virtual void GroupDrawMove(ToolContext&) {}
  // Left release with tool 10 and a group grab: the group is stored.
  virtual void GroupGrabRelease(ToolContext&) {}
  // Left release with tool 9: the group being drawn is stored or dropped.
  virtual void GroupDrawRelease(ToolContext&) {}
  // Move with a grab moved as one line (tool 5, tool 7's copy, or a group grab with Z let go),
  // after the step: what stands on that line follows it.
  virtual void GrabbedLineMove(ToolContext&) {}
  // Left release that stored a line moved as one line (tool 5, or a group grab with Z let go).
  virtual void GrabbedLineRelease(ToolContext&) {}
};

// Index 0..29 of the line item of a line in use (slots 1..30 of the chart and period)
// through the point, the highest index when several are; -1 for none. Only shown items
// count: a hidden one has no ends on screen.
int TrendLineAtPoint(const TrendLineTable& table, int chart, int period, const LineItems& items, float x,
                     float y);

class ChartToolController {
 public:
  explicit ChartToolController(const ChartDriverState& state) : state_(state) {}

  // Hooks run in the order they were added; they must outlive the controller.
  void AddHooks(ChartToolHooks& hooks) { hooks_.push_back(&hooks); }

  // A press of another button while the left one drags (a line, a grab, a group or a text
  // label) does nothing: no menu, and the drag goes on to the left release.
  ToolFeedback Press(ChartWindowPort& window, const MouseEvent& event);
  ToolFeedback Move(ChartWindowPort& window, const MouseEvent& event);
  ToolFeedback Release(ChartWindowPort& window, const MouseEvent& event);
  // The pointer left the window: the floating price box goes with it.
  ToolFeedback Leave(ChartWindowPort& window);
  // The grab ends, at a left release or otherwise (a new press, the window closed during the
  // drag): nothing is held, and a tool held over while Z was let go comes back.
  void EndGrab();

  // What the hooks work with.
  const ChartDriverState& State() const { return state_; }
  ChartRuntime& Runtime() const { return state_.Runtime; }
  std::int32_t Chart() const { return state_.Chart.ActiveChartIndex; }
  std::int32_t Period() const;
  // The active chart has a line plane for its period.
  bool HasLines() const;
  TrendLine& Line(int slot) const;  // slot 1..30 of the active chart and period
  TrendLineEnds& Ends(int slot) const;
  int LineAtPoint(const ChartWindowPort& window, float x, float y) const;
  // A point inside the price plot over a bar, with its date and price.
  std::optional<ChartPoint> Anchor(double x, double y) const;
  // Claims the first free slot for a new line: InUse set, FibMember cleared. -1 when all
  // 30 are in use (nothing changes then).
  int ClaimFreeSlot() const;

 private:
  void RunHooks(void (ChartToolHooks::*stage)(ToolContext&), ToolContext& ctx);
  bool Dragging(const ChartWindowPort& window) const;
  void StartLine(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb);
  void StartParallelCopy(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb);
  void GrabUnderPointer(ChartWindowPort& window, const MouseEvent& e);
  void Hover(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb);
  void MoveGrabbedLine(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb);
  void StoreGrabbedLine(ChartWindowPort& window);
  bool CopyOnItsLine(const ChartWindowPort& window) const;
  void DropLine(ChartWindowPort& window, int index, ToolFeedback& fb);
  void StoreCopy(ChartWindowPort& window, ToolFeedback& fb);
  void FinishLine(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb);
  FloatingBox BoxAt(const MouseEvent& e, bool over_bar) const;

  ChartDriverState state_;
  std::vector<ChartToolHooks*> hooks_;
};

}  // namespace pk
