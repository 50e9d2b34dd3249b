// The drawing toolbar's commands.
#include "shell/drawing_commands.h"

namespace pk {

namespace {

constexpr int kTextButton = 8;
constexpr int kDeleteToolButton = 10;
constexpr int kDeleteAllButton = 11;
constexpr int kStoreButton = 13;

}  // namespace

std::optional<std::int32_t> ToolModeOfButton(int button) {
  switch (button) {
    case 1:
      return kToolModeTrendLine;
    case 2:
      return kToolModeHorizontalLine;
    case 3:
      return kToolModeVerticalLine;
    case 4:
      return kToolModeParallelLine;
    case 6:
      return kToolModeFibonacci;
    case 7:
      return kToolModeMoveFibonacci;
    case kTextButton:
      return kToolModeText;
    case kDeleteToolButton:
      return kToolModeErase;
    default:
      return std::nullopt;
  }
}

std::optional<std::uint32_t> ColorOfButton(int button) {
  switch (button) {
    case 15:
      return 0x0000FFu;  // red
    case 16:
      return 0x00FFFFu;  // yellow
    case 17:
      return 0x00FF00u;  // green
    case 18:
      return 0xFF0000u;  // blue
    case 19:
      return 0xFFFF00u;  // cyan
    case 20:
      return 0xFF00FFu;  // magenta
    case 21:
      return 0x808080u;  // grey
    case 22:
      return 0x000000u;  // black
    default:
      return std::nullopt;
  }
}

void ReleaseOtherToolButtons(DrawingToolbarPort& toolbar, int button) {
  for (int b = 1; b <= kDeleteToolButton; ++b)
    if (b != button && ToolModeOfButton(b)) toolbar.SetButtonPressed(b, false);
}

std::int32_t ChosenToolMode(const DrawingToolbarPort& toolbar) {
  for (int b = 1; b <= kDeleteToolButton; ++b)
    if (const auto mode = ToolModeOfButton(b); mode && toolbar.IsButtonPressed(b)) return *mode;
  return kToolModeNone;
}

void drawingToolbar_ButtonClick(DrawingToolbarPort& toolbar, ChartRuntime& runtime, int button) {
  if (const auto color = ColorOfButton(button)) {
    runtime.TrendLineColor = *color;
    return;
  }
  if (button == kDeleteAllButton) {
    toolbar.DeleteAllTrendLines();
    return;
  }
  if (button == kStoreButton) {
    toolbar.StoreTrendLines();
    return;
  }
  if (!ToolModeOfButton(button)) return;
  // One tool at a time, and the button shown pressed is the tool that acts: with every
  // tool button released a drag moves a line, and no tool acts unseen (an erase tool left
  // on under a released button took the line the user meant to move).
  if (toolbar.IsButtonPressed(button)) ReleaseOtherToolButtons(toolbar, button);
  runtime.ToolMode = ChosenToolMode(toolbar);
  runtime.ToolAfterGrab.reset();  // the user's choice holds after a grab too
}

}  // namespace pk
