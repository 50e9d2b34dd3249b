// The chart windows' mouse tools: frame, line tools, grabs, hover and read-out.
#include "chartwindow/chart_tools.h"

#include <charconv>
#include <utility>

#include "chart/chart_settings.h"
#include "chart/trend_line_placement.h"
#include "core/basic_conversions.h"
#include "core/small_routines.h"
#include "core/translation.h"

namespace pk {

namespace {

float Distance(float x1, float y1, float x2, float y2) {
  return PointDistance(x1, y1, x2, y2);
}

bool IsSet(Flag16 flag) {
  return flag != 0;
}

std::int32_t Rounded(float value) {
  return CLng(value);
}

// Parses the whole Tag as a decimal colour. It gives nothing when the Tag is empty, when
// from_chars fails or overflows, or when any text follows the digits: "255" gives 255, while
// "255x" stops at 'x' and gives nothing.
std::optional<DrawColor> ColorOfTag(const std::string& tag) {
  DrawColor color = 0;
  const auto [end, ec] = std::from_chars(tag.data(), tag.data() + tag.size(), color);
  if (ec != std::errc() || end != tag.data() + tag.size() || tag.empty()) return std::nullopt;
  return color;
}

// The second end of a line being drawn, by tool and keys; nothing where it stays.
std::optional<TrendLinePoint> SecondEnd(std::int32_t tool, int shift, const LineItem& item, float x,
                                        float y) {
  // With the trend-line tool and no modifier, the end follows the pointer. Shift alone keeps it
  // level with the first end, and Ctrl alone keeps it upright above or below it. Any other key
  // combination leaves the end where it was. The horizontal and vertical tools always hold their
  // direction, and every other tool leaves the end unchanged.
  if (tool == kToolModeTrendLine) {
    if (shift == 0) return TrendLinePoint{x, y};
    if (shift == kKeyShift) return TrendLinePoint{x, item.Y1};
    if (shift == kKeyCtrl) return TrendLinePoint{item.X1, y};
    return std::nullopt;
  }
  if (tool == kToolModeHorizontalLine) return TrendLinePoint{x, item.Y1};
  if (tool == kToolModeVerticalLine) return TrendLinePoint{item.X1, y};
  return std::nullopt;
}

// A line's record from its item: both ends, colour and style.
void StoreLine(TrendLine& line, const ChartPoint& p1, const ChartPoint& p2, const LineItem& item) {
  // Only the item's colour and style are taken from the window; the dates and prices come from the
  // chart points the caller resolved with Anchor.
  line.Date1 = p1.Date;
  line.Price1 = p1.Price;
  line.Date2 = p2.Date;
  line.Price2 = p2.Price;
  line.Color = static_cast<std::uint32_t>(item.BorderColor);
  line.LineStyle = static_cast<std::uint8_t>(item.BorderStyle);
}

// A line whose ends fall on the same bar and price has no length: drawn, it would show
// nothing and still take a slot.
bool SamePoint(const ChartPoint& a, const ChartPoint& b) {
  return a.Date == b.Date && a.Price == b.Price;
}

// Only these three tools draw a single line by press, drag and release; the parallel, Fibonacci
// and grab tools take other paths in Press, Move and Release.
bool IsLineTool(std::int32_t tool) {
  return tool == kToolModeTrendLine || tool == kToolModeHorizontalLine || tool == kToolModeVerticalLine;
}

}  // namespace

// The sum of the distances to both ends exceeds the segment's length by zero on the segment and by
// more the farther off it the point lies, beyond the ends too. For a line from (0,0) to (10,0) and
// the point (5,1), each distance is about 5.099, so the excess is about 0.198, and that is
// compared with the tolerance.
bool OnLineItem(const LineItem& item, float x, float y, float tolerance) {
  return Distance(x, y, item.X1, item.Y1) + Distance(x, y, item.X2, item.Y2) -
             Distance(item.X1, item.Y1, item.X2, item.Y2) <
         tolerance;
}

// Gives the 0-based item index of the hit line, where slot k is item k-1, or -1 without a plane
// for the chart, with a period outside 1..kTrendLinePeriods, or with no hit. The loop never stops
// early, so when lines overlap the highest slot hit wins.
int TrendLineAtPoint(const TrendLineTable& table, int chart, int period, const LineItems& items, float x,
                     float y) {
  if (!table.HasPlane(chart) || period < 1 || period > kTrendLinePeriods) return -1;
  int hit = -1;
  for (int slot = 1; slot <= kTrendLineSlots; ++slot) {
    const LineItem& item = items[static_cast<std::size_t>(slot - 1)];
    if (!IsSet(table.Line(chart, period, slot).InUse) || !item.Visible) continue;
    if (OnLineItem(item, x, y)) hit = slot - 1;
  }
  return hit;
}

// ---- shared helpers ----

std::int32_t ChartToolController::Period() const {
  return ActiveChart(state_.Chart).Period;
}

// Every tool path checks this before it calls Line or Ends, so the table is never indexed for a
// chart without a plane or for a period out of range.
bool ChartToolController::HasLines() const {
  const std::int32_t period = Period();
  return state_.Runtime.TrendLines.Table.HasPlane(Chart()) && period >= 1 && period <= kTrendLinePeriods;
}

// Slots are 1-based here; the window's items are 0-based.
TrendLine& ChartToolController::Line(int slot) const {
  return state_.Runtime.TrendLines.Table.Line(Chart(), Period(), slot);
}

// The end flags are indexed by period and slot only, not by chart, so they belong to the window
// that stands in as the current chart.
TrendLineEnds& ChartToolController::Ends(int slot) const {
  return state_.Runtime.TrendLines.EndFlags.Ends(Period(), slot);
}

int ChartToolController::LineAtPoint(const ChartWindowPort& window, float x, float y) const {
  return TrendLineAtPoint(state_.Runtime.TrendLines.Table, Chart(), Period(), window.Vars().TrendLine, x, y);
}

// Gives the date and price under a pixel of the last drawing, or nothing off the plot or off the
// bars; the press, move and release steps all go by it.
std::optional<ChartPoint> ChartToolController::Anchor(double x, double y) const {
  return PointOnChart(state_.Runtime.Plot, x, y);
}

// Gives a 1-based slot, or -1 when there are no lines or no free slot. The slot is marked in use
// at once, so a second claim before the release gets another slot.
int ChartToolController::ClaimFreeSlot() const {
  if (!HasLines()) return -1;
  const int slot = FreeTrendLineSlot(state_.Runtime.TrendLines.Table, Chart(), Period());
  if (slot < 1) return -1;
  TrendLine& line = Line(slot);
  line.InUse = kFlagTrue;
  // A claimed slot is no group member and has no place in one: the group tools rely on it.
  line.FibMember = kFlagFalse;
  SetGroupPlace(line, 0);
  return slot;
}

// A tool waiting in ToolAfterGrab replaces ToolMode once; exchange empties it, so a later EndGrab
// leaves the tool alone.
void ChartToolController::EndGrab() {
  ChartRuntime& rt = state_.Runtime;
  rt.GrabKind = kGrabNone;
  rt.Grab = GrabOrigin::None;
  if (rt.ToolAfterGrab) rt.ToolMode = *std::exchange(rt.ToolAfterGrab, std::nullopt);
}

// Calls the given stage on each registered hook in the order of hooks_, with the same context, so
// every hook may add to the one feedback.
void ChartToolController::RunHooks(void (ChartToolHooks::*stage)(ToolContext&), ToolContext& ctx) {
  for (ChartToolHooks* hooks : hooks_) (hooks->*stage)(ctx);
}

// ---- press ----

// Every drag is made with the left button held.
bool ChartToolController::Dragging(const ChartWindowPort& window) const {
  const ChartRuntime& rt = state_.Runtime;
  return rt.LineDrawing || rt.GrabKind != kGrabNone || rt.LabelDrag.LabelDragging || window.Vars().FibDrawing;
}

ToolFeedback ChartToolController::Press(ChartWindowPort& window, const MouseEvent& e) {
  ToolFeedback fb;
  // A press of another button while a left drag goes on is ignored entirely, so a right click
  // during a drag opens no menu and does not end the grab.
  if (e.Button != kMouseLeft && (e.Held & kMouseLeft) != 0 && Dragging(window)) return fb;
  ToolContext ctx{*this, window, e, fb};
  bool label_grabbed = false;
  // Calling MouseDown before the || keeps every hook seeing the press even after one has grabbed a
  // label. A grabbed label keeps tool 5 from also grabbing a line under it.
  for (ChartToolHooks* hooks : hooks_) label_grabbed = hooks->MouseDown(ctx) || label_grabbed;

  if (e.Button == kMouseRight) {
    fb.Popup = true;
    return fb;
  }
  ChartRuntime& rt = state_.Runtime;
  // Ending any earlier grab first may give back a tool stashed in ToolAfterGrab, which is why the
  // tool is read only after this.
  EndGrab();
  const std::int32_t tool = rt.ToolMode;
  const bool left = e.Button == kMouseLeft;

  // The group grab runs before the HasLines check, so it is offered even when the chart has no
  // line plane.
  if (tool == kToolModeMoveFibonacci) RunHooks(&ChartToolHooks::GroupGrabPress, ctx);
  if (!HasLines()) return fb;
  if (tool == kToolModeParallelLine && left) StartParallelCopy(window, e, fb);
  if (tool == kToolModeNone && left && !label_grabbed) GrabUnderPointer(window, e);
  // A line starts only on a press over the bars, so its first end always has a date and price.
  if (IsLineTool(tool) && left && Anchor(e.X, e.Y)) StartLine(window, e, fb);
  if (tool == kToolModeFibonacci && left && Anchor(e.X, e.Y)) RunHooks(&ChartToolHooks::GroupStartPress, ctx);
  return fb;
}

void ChartToolController::StartLine(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb) {
  ChartRuntime& rt = state_.Runtime;
  // Without a free slot LineDrawing is cleared, so the following moves and the release draw and
  // store nothing.
  rt.DrawSlot = ClaimFreeSlot();
  if (rt.DrawSlot < 1) {
    rt.LineDrawing = false;
    return;
  }
  LineItem& item = TrendLineItem(window, rt.DrawSlot - 1);
  item.BorderColor = static_cast<DrawColor>(rt.TrendLineColor);
  // The Tag keeps the colour as decimal text; Hover reads it back through ColorOfTag after a
  // highlight.
  item.Tag = std::to_string(item.BorderColor);
  item.BorderStyle = kLineSolid;
  // Both ends start at the press point; Move carries the second end with the pointer.
  item.X1 = item.X2 = e.X;
  item.Y1 = item.Y2 = e.Y;
  item.Visible = true;
  rt.LineDrawing = true;
  fb.Repaint = true;
}

void ChartToolController::StartParallelCopy(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb) {
  // A press off every line does nothing. Otherwise a dotted copy is laid exactly over the source
  // line and grabbed whole, so the drag moves the copy while the source stays put.
  const int source = LineAtPoint(window, e.X, e.Y);
  if (source < 0) return;
  ChartRuntime& rt = state_.Runtime;
  const int slot = ClaimFreeSlot();
  if (slot < 1) return;
  rt.DrawSlot = slot;
  // Taken by value before the claimed item is written.
  const LineItem copied = TrendLineItem(window, source);
  LineItem& item = TrendLineItem(window, slot - 1);
  item.BorderColor = rt.TrendLineColor;
  // The item may keep the colour of a line that used it before: the hover restores from it.
  item.Tag = std::to_string(rt.TrendLineColor);
  item.BorderStyle = kLineDot;
  item.Visible = true;
  item.X1 = copied.X1;
  item.Y1 = copied.Y1;
  item.X2 = copied.X2;
  item.Y2 = copied.Y2;
  ChartWindowVars& vars = window.Vars();
  vars.GrabLine = slot - 1;
  vars.CopiedLine = source;
  rt.GrabKind = kGrabWhole;
  rt.Grab = GrabOrigin::ParallelCopy;
  // Setting both end flags makes the copy count as a whole line for the hover and for later grabs.
  Ends(slot) = {kFlagTrue, kFlagTrue};
  // MoveGrabbedLine measures each whole-line step from this point.
  vars.LastPointerX = Rounded(e.X);
  vars.LastPointerY = Rounded(e.Y);
  fb.Repaint = true;
}

// Tool 5: a press grabs what the hover shows under the pointer: an end with its flag set
// (within 2 pixels), else a line with both flags set.
void ChartToolController::GrabUnderPointer(ChartWindowPort& window, const MouseEvent& e) {
  ChartRuntime& rt = state_.Runtime;
  // Items are checked in slot order, and the first match wins. For each item an end with its flag
  // set beats the body, and end 1 beats end 2; the body needs both flags set.
  for (int k = 0; k < kTrendLineSlots; ++k) {
    const LineItem& item = TrendLineItem(window, k);
    if (!IsSet(Line(k + 1).InUse) || !item.Visible) continue;
    const TrendLineEnds& ends = Ends(k + 1);
    std::uint8_t kind = kGrabNone;
    if (Distance(e.X, e.Y, item.X1, item.Y1) < kEndGrabPixels && IsSet(ends.End1Visible))
      kind = kGrabFirstEnd;
    else if (Distance(e.X, e.Y, item.X2, item.Y2) < kEndGrabPixels && IsSet(ends.End2Visible))
      kind = kGrabSecondEnd;
    else if (OnLineItem(item, e.X, e.Y) && IsSet(ends.End1Visible) && IsSet(ends.End2Visible))
      kind = kGrabWhole;
    if (kind == kGrabNone) continue;
    ChartWindowVars& vars = window.Vars();
    rt.GrabKind = kind;
    rt.Grab = GrabOrigin::Line;
    vars.GrabLine = k;
    vars.LastPointerX = Rounded(e.X);
    vars.LastPointerY = Rounded(e.Y);
    return;
  }
}

// ---- move ----

ToolFeedback ChartToolController::Move(ChartWindowPort& window, const MouseEvent& e) {
  ToolFeedback fb;
  ToolContext ctx{*this, window, e, fb};
  ChartRuntime& rt = state_.Runtime;
  // Moving over a chart always clears ComboBusy.
  state_.MainWindow.ComboBusy = false;

  // The read-out for status panel 5 is computed on every move, whatever the tool or grab.
  const PriceReadout readout =
      ShowPriceAtPointer(rt.Plot, e.X, e.Y, ActiveChart(state_.Chart).ExponentialPrice, rt.Pointer);
  fb.StatusPanel5 = readout.Panel;
  RunHooks(&ChartToolHooks::MouseMove, ctx);

  const std::int32_t tool = rt.ToolMode;
  const bool left = (e.Button & kMouseLeft) != 0;
  const bool inside = IsInPriceArea(rt.Plot.Scaling, e.X, e.Y);
  const bool lines = HasLines();

  // The hover runs only while nothing is grabbed, so a dragged line keeps the look it had at the
  // press.
  if (rt.GrabKind == kGrabNone) {
    if ((tool == kToolModeNone || tool == kToolModeParallelLine) && lines) Hover(window, e, fb);
    if (tool == kToolModeMoveFibonacci) RunHooks(&ChartToolHooks::GroupHover, ctx);
  }
  // Here Button is tested as a mask of held buttons: the grab follows only while the left button
  // is down.
  if (rt.GrabKind != kGrabNone && left && lines) {
    const bool group = rt.Grab == GrabOrigin::FibonacciGroup;
    // A group grab moves as one line once Z is let go (tool 5); other grabs always do.
    const bool as_line = !group || tool == kToolModeNone || tool == kToolModeParallelLine;
    // A step with the pointer outside the price area is skipped and its hooks are not run.
    if (as_line && inside) {
      MoveGrabbedLine(window, e, fb);
      RunHooks(&ChartToolHooks::GrabbedLineMove, ctx);
    }
    if (group && tool == kToolModeMoveFibonacci) RunHooks(&ChartToolHooks::GroupGrabMove, ctx);
  }

  std::int32_t& pointer = window.Vars().MousePointer;
  // The grab tool, the parallel tool and the move-Fibonacci tool keep the pointer shape that the
  // hover or the group hooks set.
  const bool keeps = tool == kToolModeNone || tool == kToolModeParallelLine || tool == kToolModeMoveFibonacci;
  // The cross shows where a press starts a line or a group: the press asks Anchor too.
  if (!keeps)
    pointer = (IsLineTool(tool) || tool == kToolModeFibonacci) && Anchor(e.X, e.Y) ? kPointerCross
                                                                                   : kPointerDefault;

  // Only while a line is being drawn into a claimed slot; a drag with no free slot shows nothing.
  if (rt.LineDrawing && rt.DrawSlot >= 1) {
    LineItem& item = TrendLineItem(window, rt.DrawSlot - 1);
    if (const auto end = SecondEnd(tool, e.Shift, item, e.X, e.Y)) {
      item.X2 = end->X;
      item.Y2 = end->Y;
      fb.Repaint = true;
    }
  }
  if (left && tool == kToolModeFibonacci) RunHooks(&ChartToolHooks::GroupDrawMove, ctx);

  // Computed on every move: an empty box hides it wherever it is not wanted.
  fb.Box = BoxAt(e, readout.OverBar);
  return fb;
}

// For tool 5, being near a flagged end shows the resize pointer and stops the scan. Being on a
// line with both flags set highlights it (dash-dot for tool 5, dash-dot-dot for the parallel tool)
// and stops too, so the items after it keep their state. Every item scanned before the hit takes
// back its stored style and colour, and the pointer is reset to the default.
void ChartToolController::Hover(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb) {
  const std::int32_t tool = state_.Runtime.ToolMode;
  std::int32_t& pointer = window.Vars().MousePointer;
  for (int k = 0; k < kTrendLineSlots; ++k) {
    LineItem& item = TrendLineItem(window, k);
    if (!IsSet(Line(k + 1).InUse) || !item.Visible) continue;
    const TrendLineEnds& ends = Ends(k + 1);
    const LineItem before = item;
    if (tool == kToolModeNone &&
        ((Distance(e.X, e.Y, item.X1, item.Y1) < kEndGrabPixels && IsSet(ends.End1Visible)) ||
         (Distance(e.X, e.Y, item.X2, item.Y2) < kEndGrabPixels && IsSet(ends.End2Visible)))) {
      pointer = kPointerSizeNeSw;
      return;
    }
    if (OnLineItem(item, e.X, e.Y) && IsSet(ends.End1Visible) && IsSet(ends.End2Visible)) {
      pointer = kPointerMove;
      item.BorderStyle = tool == kToolModeNone ? kLineDashDot : kLineDashDotDot;
      // The own colour is saved only from an item not already highlighted, so staying on the same
      // line does not overwrite the saved colour with the highlight.
      if (item.BorderColor != kHighlightColor) item.Tag = std::to_string(item.BorderColor);
      item.BorderColor = kHighlightColor;
      // A repaint is asked for only when the item's look changed.
      fb.Repaint = fb.Repaint || !(item == before);
      return;
    }
    pointer = kPointerDefault;
    item.BorderStyle = StoredLineStyle(Line(k + 1));
    // Only a highlighted line takes its colour back: the Tag of a line that was never
    // highlighted may still hold the colour of a line the item showed before.
    if (item.BorderColor == kHighlightColor)
      if (const auto own = ColorOfTag(item.Tag)) item.BorderColor = *own;
    fb.Repaint = fb.Repaint || !(item == before);
  }
}

// A whole grab shifts both ends by the pointer's step since the last move: from (100,50) to
// (104,47) the step is dx 4, dy -3. An end grab puts that end at the pointer and takes the other
// end from TrendLineEndPoint.
void ChartToolController::MoveGrabbedLine(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb) {
  ChartWindowVars& vars = window.Vars();
  const std::uint8_t kind = state_.Runtime.GrabKind;
  if (vars.GrabLine >= 0 && vars.GrabLine < kTrendLineSlots) {
    LineItem& item = TrendLineItem(window, vars.GrabLine);
    const int slot = vars.GrabLine + 1;
    TrendLinePoint a{item.X1, item.Y1};
    TrendLinePoint b{item.X2, item.Y2};
    const TrendLinePlot plot = TrendLinePlotOf(state_.Runtime.Plot);
    const TrendLineTable& table = state_.Runtime.TrendLines.Table;
    if (kind == kGrabWhole) {
      const float dx = e.X - static_cast<float>(vars.LastPointerX);
      const float dy = e.Y - static_cast<float>(vars.LastPointerY);
      a = {a.X + dx, a.Y + dy};
      b = {b.X + dx, b.Y + dy};
    } else if (kind == kGrabFirstEnd) {
      a = {e.X, e.Y};
      b = TrendLineEndPoint(table, Chart(), Period(), slot, 2, e.X, e.Y, plot);
    } else if (kind == kGrabSecondEnd) {
      b = {e.X, e.Y};
      a = TrendLineEndPoint(table, Chart(), Period(), slot, 1, e.X, e.Y, plot);
    }
    // A step that would carry an end off the plot, or off the bars, is not applied.
    if (Anchor(a.X, a.Y) && Anchor(b.X, b.Y)) {
      item.X1 = a.X;
      item.Y1 = a.Y;
      item.X2 = b.X;
      item.Y2 = b.Y;
      fb.Repaint = true;
    }
  }
  // This is updated even when the step was refused, so a refused step is never made up on a later
  // move.
  vars.LastPointerX = Rounded(e.X);
  vars.LastPointerY = Rounded(e.Y);
}

// An empty box is given when the floating-box option is off or the pointer is not over a bar.
// Otherwise the box holds the pointer texts and is placed 20 below and 150 left of the pointer.
FloatingBox ChartToolController::BoxAt(const MouseEvent& e, bool over_bar) const {
  FloatingBox box;
  if (!state_.Chart.FloatingPriceBox || !over_bar) return box;
  const PointerTexts& t = state_.Runtime.Pointer;
  box.Caption = "  " + TranslateText("Date", state_.Language()) + ": " + t.Date + "\r\n    H: " + t.High +
                "\r\n    L: " + t.Low + "\r\n    C: " + t.Close + "\r\n    V: " + t.Volume;
  box.Top = Rounded(e.Y) + 20;
  box.Left = Rounded(e.X) - 150;
  box.Bold = true;
  box.Visible = true;
  return box;
}

// The same empty box that BoxAt gives when it shows nothing.
ToolFeedback ChartToolController::Leave(ChartWindowPort& /*window*/) {
  ToolFeedback fb;
  fb.Box = FloatingBox{};
  return fb;
}

// ---- release ----

ToolFeedback ChartToolController::Release(ChartWindowPort& window, const MouseEvent& e) {
  // Every hook sees each release, but only a left release goes on to store or drop anything.
  ToolFeedback fb;
  ToolContext ctx{*this, window, e, fb};
  RunHooks(&ChartToolHooks::MouseUp, ctx);
  if (e.Button != kMouseLeft) return fb;

  ChartRuntime& rt = state_.Runtime;
  const std::int32_t tool = rt.ToolMode;
  if (rt.GrabKind != kGrabNone && HasLines()) {
    switch (rt.Grab) {
      case GrabOrigin::Line:
        StoreGrabbedLine(window);
        RunHooks(&ChartToolHooks::GrabbedLineRelease, ctx);
        break;
      case GrabOrigin::ParallelCopy:
        // When the copy still lies exactly on its source, it was pressed and let go without a
        // move, so it is dropped rather than stored twice.
        if (CopyOnItsLine(window))
          DropLine(window, window.Vars().GrabLine, fb);  // pressed and let go without a move
        else
          StoreCopy(window, fb);
        break;
      case GrabOrigin::FibonacciGroup:
        // A group grab is stored as a single line with tool 5, handed to the group hooks with the
        // move-Fibonacci tool, and stored as a copy with the parallel tool.
        if (tool == kToolModeNone) {
          StoreGrabbedLine(window);
          RunHooks(&ChartToolHooks::GrabbedLineRelease, ctx);
        }
        if (tool == kToolModeMoveFibonacci) RunHooks(&ChartToolHooks::GroupGrabRelease, ctx);
        if (tool == kToolModeParallelLine) StoreCopy(window, fb);
        break;
      case GrabOrigin::None:
        break;
    }
  }
  // The left release ends every grab.
  EndGrab();

  // FinishLine runs after EndGrab, and LineDrawing is cleared on every left release, drawn or not.
  if (rt.LineDrawing && HasLines()) FinishLine(window, e, fb);
  if (tool == kToolModeFibonacci) RunHooks(&ChartToolHooks::GroupDrawRelease, ctx);
  rt.LineDrawing = false;
  return fb;
}

// Each end's date and price are stored together, under that end's flag alone: an end
// that was clipped onto the plot's edge keeps its stored point.
void ChartToolController::StoreGrabbedLine(ChartWindowPort& window) {
  // Indices outside the item range store nothing.
  const int index = window.Vars().GrabLine;
  if (index < 0 || index >= kTrendLineSlots) return;
  const LineItem& item = TrendLineItem(window, index);
  TrendLine& line = Line(index + 1);
  const TrendLineEnds& ends = Ends(index + 1);
  if (IsSet(ends.End1Visible))
    if (const auto p = Anchor(item.X1, item.Y1)) {
      line.Date1 = p->Date;
      line.Price1 = p->Price;
    }
  if (IsSet(ends.End2Visible))
    if (const auto p = Anchor(item.X2, item.Y2)) {
      line.Date2 = p->Date;
      line.Price2 = p->Price;
    }
}

// The parallel copy lies where the line it was taken from lies.
bool ChartToolController::CopyOnItsLine(const ChartWindowPort& window) const {
  // Exact equality is used, so any move at all makes the copy count as moved.
  const ChartWindowVars& vars = window.Vars();
  const auto held = [](int index) { return index >= 0 && index < kTrendLineSlots; };
  if (!held(vars.GrabLine) || !held(vars.CopiedLine)) return false;
  const LineItem& copy = vars.TrendLine.at(static_cast<std::size_t>(vars.GrabLine));
  const LineItem& source = vars.TrendLine.at(static_cast<std::size_t>(vars.CopiedLine));
  return copy.X1 == source.X1 && copy.Y1 == source.Y1 && copy.X2 == source.X2 && copy.Y2 == source.Y2;
}

// The line of item `index` goes: hidden, and its slot free again.
void ChartToolController::DropLine(ChartWindowPort& window, int index, ToolFeedback& fb) {
  // The slot is freed in the table and the item hidden, so ClaimFreeSlot may hand it out again.
  if (index < 0 || index >= kTrendLineSlots) return;
  TrendLineItem(window, index).Visible = false;
  Line(index + 1).InUse = kFlagFalse;
  fb.Repaint = true;
}

void ChartToolController::StoreCopy(ChartWindowPort& window, ToolFeedback& fb) {
  const int index = window.Vars().GrabLine;
  if (index < 0 || index >= kTrendLineSlots) return;
  LineItem& item = TrendLineItem(window, index);
  const auto p1 = Anchor(item.X1, item.Y1);
  const auto p2 = Anchor(item.X2, item.Y2);
  // Both ends must resolve to chart points before the copy is stored.
  if (!p1 || !p2) {
    // Only a copy of a line whose end lies off the bars gets here: it is dropped.
    DropLine(window, index, fb);
    return;
  }
  StoreLine(Line(index + 1), *p1, *p2, item);
}

// The second end is taken from the release point by the same rules as in Move. The line is stored
// with both end flags set only when both ends resolve to chart points and differ. A press and
// release on the same bar and price is a click, and its slot is freed.
void ChartToolController::FinishLine(ChartWindowPort& window, const MouseEvent& e, ToolFeedback& fb) {
  ChartRuntime& rt = state_.Runtime;
  if (rt.DrawSlot < 1 || rt.DrawSlot > kTrendLineSlots) return;
  LineItem& item = TrendLineItem(window, rt.DrawSlot - 1);
  TrendLine& line = Line(rt.DrawSlot);
  fb.Repaint = true;
  // A release off the plot drops the line even when the last move had left a valid second end.
  if (Anchor(e.X, e.Y)) {
    if (const auto end = SecondEnd(rt.ToolMode, e.Shift, item, e.X, e.Y)) {
      item.X2 = end->X;
      item.Y2 = end->Y;
    }
    const auto p1 = Anchor(item.X1, item.Y1);
    const auto p2 = Anchor(item.X2, item.Y2);
    if (p1 && p2 && !SamePoint(*p1, *p2)) {
      StoreLine(line, *p1, *p2, item);
      Ends(rt.DrawSlot) = {kFlagTrue, kFlagTrue};
      return;
    }
  }
  // Released off the plot (or off the bars), or on the bar and price it started on (a
  // click): the line is dropped and its slot free again.
  DropLine(window, rt.DrawSlot - 1, fb);
}

}  // namespace pk
