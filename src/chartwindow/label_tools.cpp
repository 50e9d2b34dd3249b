// The text-label and erase tools.
#include "chartwindow/label_tools.h"

#include "chart/trend_line_placement.h"
#include "core/basic_conversions.h"
#include "core/translation.h"
#include "platform/settings_store.h"

namespace pk {

namespace {

// LabelSets(ActiveChartIndex); 0 when the chart has no set.
std::int32_t ActiveLabelSet(const ToolContext& ctx) {
  return LabelSetOf(ctx.Tools.State().Chart, ctx.Tools.Chart());
}

ChartLabels& Labels(const ToolContext& ctx) {
  return ctx.Tools.State().Labels;
}

LabelDragState& Drag(const ToolContext& ctx) {
  return ctx.Tools.Runtime().LabelDrag;
}

// Where a dragged label lands when let go with the pointer here: its corner, kept at the
// grab's offset from the pointer, over a drawn bar. Nothing off the plot or off the bars. The
// drag's pointer shape asks it too, so "move" shows exactly where a drop places the label.
std::optional<ChartPoint> DropPlace(const ToolContext& ctx) {
  const LabelDragState& drag = ctx.Tools.Runtime().LabelDrag;
  return ctx.Tools.Anchor(static_cast<double>(ctx.Event.X) + drag.DragOffsetX,
                          static_cast<double>(ctx.Event.Y) + drag.DragOffsetY);
}

// The line under the pointer leaves the table and the window, and its group, if it had one.
void HideLine(ToolContext& ctx, int item) {
  TakeOutOfFibonacciGroup(ctx.Tools, ctx.Window, item + 1);
  TrendLineItem(ctx.Window, item).Visible = false;
  ctx.Tools.Line(item + 1).InUse = kFlagFalse;
  ctx.Feedback.Repaint = true;
  ctx.Feedback.DrawingsChanged = true;
}

}  // namespace

bool TextLabelTools::MouseDown(ToolContext& ctx) {
  const std::int32_t tool = ctx.Tools.Runtime().ToolMode;
  const bool left = ctx.Event.Button == kMouseLeft;
  if (tool == kToolModeText && left) AddLabel(ctx);
  bool grabbed = false;
  if (tool == kToolModeNone && left) grabbed = GrabLabel(ctx);
  if (tool == kToolModeErase && left) Erase(ctx);
  return grabbed;
}

void TextLabelTools::AddLabel(ToolContext& ctx) {
  // Only over a drawn bar is there a date to anchor at: nothing is asked elsewhere.
  const std::optional<ChartPoint> at = ctx.Tools.Anchor(ctx.Event.X, ctx.Event.Y);
  if (!at) return;
  const std::optional<std::string> text = prompt_.AskText(
      {TranslateText("Skriv text", ctx.Tools.State().Language()), std::string(kApplicationTitle), ""});
  if (!text || text->empty()) return;
  const std::int32_t set = ActiveLabelSet(ctx);
  if (set == 0) return;
  ChartLabels& labels = Labels(ctx);
  // A store that cannot be written keeps the label for the run and is tried again at the
  // next change.
  (void)labels.AddStockLabel(set, at->Date, at->Price, *text,
                             static_cast<DrawColor>(ctx.Tools.Runtime().TrendLineColor));
  labels.RefreshStockLabels(ctx.Window.BeginTextLabels(), set);
  ctx.Window.EndDrawing();
  ctx.Feedback.DrawingsChanged = true;
}

bool TextLabelTools::GrabLabel(ToolContext& ctx) {
  LabelDragState& drag = Drag(ctx);
  const std::int32_t set = ActiveLabelSet(ctx);
  ChartLabels& labels = Labels(ctx);
  DrawSurface& dc = ctx.Window.Overlay();
  const float x = ctx.Event.X;
  const float y = ctx.Event.Y;
  const std::int32_t id = labels.GetStockLabel(dc, set, CLng(x), CLng(y));
  const std::optional<LabelRect> rect = id != 0 ? labels.GetStockLabelRect(dc, set, id) : std::nullopt;
  if (!rect) {
    drag.LabelDragging = false;
    drag.DragLabelId = 0;
    return false;
  }
  drag.LabelDragging = true;
  drag.DragLabelId = id;
  drag.DragSet = set;
  drag.DragRect = *rect;
  drag.DragOffsetX = CLng(rect->Left - x);
  drag.DragOffsetY = CLng(rect->Top - y);
  drag.LastDragX = 0;
  drag.LastDragY = 0;
  drag.Drawn = false;
  return true;
}

void TextLabelTools::Erase(ToolContext& ctx) {
  const float x = ctx.Event.X;
  const float y = ctx.Event.Y;
  if (const int item = ctx.Tools.LineAtPoint(ctx.Window, x, y); item >= 0) EraseGroup(ctx, item);

  const std::int32_t set = ActiveLabelSet(ctx);
  ChartLabels& labels = Labels(ctx);
  if (const std::int32_t id = labels.GetStockLabel(ctx.Window.Overlay(), set, CLng(x), CLng(y)); id != 0) {
    (void)labels.DeleteStockLabel(set, id);
    redraw_(ctx.Window);
    ctx.Feedback.DrawingsChanged = true;
  }

  // Asked again: the redraw has placed the lines anew, and a group's lines are gone. A
  // group's diagonal under the first (two groups drawn over one another) takes its group as
  // well: a diagonal hidden alone would leave its five other lines standing as plain lines.
  if (const int item = ctx.Tools.LineAtPoint(ctx.Window, x, y); item >= 0 && !EraseGroup(ctx, item))
    HideLine(ctx, item);
}

// The diagonal of a group takes the whole group with it: its six lines and its level labels.
// A group read back from the workspace file goes the same way as one drawn in this run.
bool TextLabelTools::EraseGroup(ToolContext& ctx, int item) {
  const int first = GroupOfDiagonal(ctx.Tools, item);
  if (first == 0) return false;
  DeleteFibonacciGroup(ctx.Tools, ctx.Window, first);
  ctx.Feedback.Repaint = true;
  ctx.Feedback.DrawingsChanged = true;
  return true;
}

// ---- move ----

void TextLabelTools::MouseMove(ToolContext& ctx) {
  const std::int32_t tool = ctx.Tools.Runtime().ToolMode;
  const float x = ctx.Event.X;
  const float y = ctx.Event.Y;
  if (tool == kToolModeErase) EraseHighlight(ctx);
  // The cross shows where a press adds a label: AddLabel asks Anchor too.
  if (tool == kToolModeText)
    ctx.Feedback.MainPointer = ctx.Tools.Anchor(x, y) ? kPointerCross : kPointerDefault;
  if (tool != kToolModeNone) return;
  if (Drag(ctx).LabelDragging) {
    DragStep(ctx);
    return;
  }
  const std::int32_t id =
      Labels(ctx).GetStockLabel(ctx.Window.Overlay(), ActiveLabelSet(ctx), CLng(x), CLng(y));
  ctx.Feedback.MainPointer = id != 0 ? kPointerMoveAll : kPointerDefault;
}

void TextLabelTools::EraseHighlight(ToolContext& ctx) {
  const int under = ctx.Tools.LineAtPoint(ctx.Window, ctx.Event.X, ctx.Event.Y);
  const bool lines = ctx.Tools.HasLines();
  for (int k = 0; k < kTrendLineSlots; ++k) {
    LineItem& item = TrendLineItem(ctx.Window, k);
    if (!item.Visible) continue;
    // Away from every line, each line shows the style it was stored with (a parallel copy
    // stays dotted).
    const std::int32_t style = under >= 0 ? (k == under ? kLineDash : item.BorderStyle)
                               : lines    ? StoredLineStyle(ctx.Tools.Line(k + 1))
                                          : kLineSolid;
    if (style == item.BorderStyle) continue;
    item.BorderStyle = style;
    ctx.Feedback.Repaint = true;
  }
}

// The grabbed label follows the pointer in the overlay; the set is not changed until the drop.
void TextLabelTools::DragStep(ToolContext& ctx) {
  LabelDragState& drag = Drag(ctx);
  const float x = ctx.Event.X;
  const float y = ctx.Event.Y;
  ctx.Feedback.MainPointer = DropPlace(ctx) ? kPointerMoveAll : kPointerNoDrop;
  const std::int32_t width = drag.DragRect.Right - drag.DragRect.Left;
  const std::int32_t height = drag.DragRect.Bottom - drag.DragRect.Top;
  if (drag.Drawn)
    ctx.Window.WipeOverlay({drag.LastDragX, drag.LastDragY, drag.LastDragX + width, drag.LastDragY + height});
  const std::int32_t left = CLng(x + static_cast<float>(drag.DragOffsetX));
  const std::int32_t top = CLng(y + static_cast<float>(drag.DragOffsetY));
  Labels(ctx).DrawStockLabel(ctx.Window.Overlay(), drag.DragSet, drag.DragLabelId, left, top);
  ctx.Window.ShowOverlay({left, top, left + width, top + height});
  drag.LastDragX = left;
  drag.LastDragY = top;
  drag.Drawn = true;
}

// ---- release ----

void TextLabelTools::MouseUp(ToolContext& ctx) {
  LabelDragState& drag = Drag(ctx);
  // The left button grabbed the label and its release drops it, whatever else is let go.
  if (!drag.LabelDragging || ctx.Event.Button != kMouseLeft) return;
  // The dragged image goes either way; a drop off the plot (or off the bars) leaves the
  // label at its old date and price.
  ctx.Window.WipeOverlay();
  if (const std::optional<ChartPoint> at = DropPlace(ctx)) {
    (void)Labels(ctx).MoveStockLabel(drag.DragSet, drag.DragLabelId, at->Date, at->Price);
    redraw_(ctx.Window);
  }
  drag = LabelDragState{};
}

}  // namespace pk
