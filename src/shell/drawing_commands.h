// The drawing toolbar's commands: choosing the mouse tool, the colour of new lines and
// labels, and deleting or storing the active chart's lines. They set ToolMode and
// TrendLineColor and the pressed state of the tool buttons; the tools act on the charts.
#pragma once
#include <cstdint>
#include <optional>

#include "chart/chart_runtime.h"

namespace pk {

inline constexpr int kDrawingToolbar = 3;

// The drawing toolbar as its commands see it. Buttons are numbered 1..22 with the
// separators counted; setting a pressed state runs no command.
class DrawingToolbarPort {
 public:
  virtual ~DrawingToolbarPort() = default;
  virtual bool IsButtonPressed(int button) const = 0;
  virtual void SetButtonPressed(int button, bool pressed) = 0;
  // The table step and the window step of deleting every line of the active chart.
  virtual void DeleteAllTrendLines() = 0;
  // The guarded store of the active chart's lines.
  virtual void StoreTrendLines() = 0;
};

// The tool mode a tool button stands for; nothing for the other buttons.
std::optional<std::int32_t> ToolModeOfButton(int button);
// The colour (red in the low byte) a colour button stands for; nothing for the others.
std::optional<std::uint32_t> ColorOfButton(int button);

// Releases every tool button (a button with a tool mode) other than `button`.
void ReleaseOtherToolButtons(DrawingToolbarPort& toolbar, int button);
// The tool the toolbar shows chosen: the mode of its pressed tool button, none (5) when no
// tool button is pressed.
std::int32_t ChosenToolMode(const DrawingToolbarPort& toolbar);

// drawingToolbar_ButtonClick: the command of `button`, after the click has set its pressed
// state. A tool button pressed chooses its tool and releases the others; released, it
// leaves no tool. Separators and other indexes do nothing.
void drawingToolbar_ButtonClick(DrawingToolbarPort& toolbar, ChartRuntime& runtime, int button);

}  // namespace pk
