// The drawing toolbar's commands.
#include "shell/drawing_commands.h"

#include <string>
#include <string_view>

#include "shell/command_rows.h"

namespace pk {

namespace {

constexpr int kTextButton = 8;
constexpr int kDeleteToolButton = 10;
constexpr int kDeleteAllButton = 11;
constexpr int kStoreButton = 13;

std::string_view TooltipOf(int button) {
  const CommandRow* row = FindCommandRow("Toolbar3." + std::to_string(button));
  return row && row->tooltip ? std::string_view(row->tooltip) : std::string_view();
}

bool IsFibonacciButton(int button) {
  return button == 6 || button == 7;
}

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
  // The buttons are told apart by their tooltips, so a separator is never touched.
  const std::string_view own = TooltipOf(button);
  for (int b = 1; b <= kTextButton; ++b) {
    const std::string_view tip = TooltipOf(b);
    if (!tip.empty() && tip != own) toolbar.SetButtonPressed(b, false);
  }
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
  const auto mode = ToolModeOfButton(button);
  if (!mode) return;
  if (button == kDeleteToolButton) {
    runtime.ToolMode = *mode;
    // While the text tool is pressed every button keeps its state.
    if (!toolbar.IsButtonPressed(kTextButton)) ReleaseOtherToolButtons(toolbar, kTextButton);
    return;
  }
  const bool pressed = toolbar.IsButtonPressed(button);
  if (IsFibonacciButton(button)) {
    runtime.ToolMode = pressed ? *mode : kToolModeNone;
    return;
  }
  if (pressed) {
    runtime.ToolMode = *mode;
    ReleaseOtherToolButtons(toolbar, button);
  } else {
    runtime.ToolMode = kToolModeNone;
  }
}

}  // namespace pk
