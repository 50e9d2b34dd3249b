// The text-label and erase tools: the first step of every press, move and release over a
// chart window (ChartMouseDown, ChartMouseMove, ChartMouseUp). The text tool adds labels,
// tool 5 drags them, the erase tool removes groups, labels and lines.
#pragma once
#include <cstdint>
#include <functional>

#include "chartwindow/chart_tools.h"
#include "chartwindow/fibonacci_tools.h"
#include "core/text_prompt.h"

namespace pk {

class TextLabelTools final : public ChartToolHooks {
 public:
  // `redraw` is RedrawGraph of a chart window, drawing CurrentObjectIndex.
  TextLabelTools(TextPrompt& prompt, std::function<void(ChartWindowPort&)> redraw)
      : prompt_(prompt), redraw_(std::move(redraw)) {}

  // ChartMouseDown: the text tool, the label grab, the erase. True when a label was grabbed.
  bool MouseDown(ToolContext& ctx) override;
  // ChartMouseMove: the erase highlight, the text tool's pointer, the label drag and the
  // pointer over labels.
  void MouseMove(ToolContext& ctx) override;
  // ChartMouseUp: the left release drops a grabbed label.
  void MouseUp(ToolContext& ctx) override;

 private:
  void AddLabel(ToolContext& ctx);
  bool GrabLabel(ToolContext& ctx);
  void Erase(ToolContext& ctx);
  // True when `item` was a group's diagonal and the group went.
  bool EraseGroup(ToolContext& ctx, int item);
  void EraseHighlight(ToolContext& ctx);
  void DragStep(ToolContext& ctx);

  TextPrompt& prompt_;
  std::function<void(ChartWindowPort&)> redraw_;
};

}  // namespace pk
