// The main window as the chart windows and their driver see it: visibility, the busy
// pointer, the selectors, the command states and the making of chart windows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chartwindow/chart_window_port.h"
#include "chartwindow/selector.h"

namespace pk {

// Command keys as the command table has them.
inline constexpr std::string_view kShowChartButton = "Toolbar2.1";
inline constexpr std::string_view kFloatingBoxButton = "Toolbar2.24";
inline constexpr std::string_view kGraphMenuItem = "ID_Graph";
inline constexpr std::string_view kPrintMenuItem = "ID_Print";
inline constexpr std::string_view kPreviewMenuItem = "ID_Preview";
inline constexpr std::string_view kPreviewButton = "Toolbar1.4";
inline constexpr std::string_view kPrintButton = "Toolbar1.5";

class ChartHost {
 public:
  virtual ~ChartHost() = default;

  virtual bool MainWindowVisible() const = 0;
  // The wait pointer on or off. Never disables the window: a selector being typed in keeps
  // the keyboard.
  virtual void SetBusy(bool busy) = 0;

  virtual int SelectorPosition(Selector selector) const = 0;
  // Selects the entry and runs the selector's click, as a program selection does.
  virtual void SetSelectorPosition(Selector selector, int position) = 0;
  virtual std::string SelectorText(Selector selector) const = 0;

  // Pressed state or check mark of a command; false for a key the table lacks. Setting it
  // runs no command.
  virtual bool IsPressed(std::string_view key) const = 0;
  virtual void SetPressed(std::string_view key, bool pressed) = 0;
  virtual void SetCommandEnabled(std::string_view key, bool enabled) = 0;
  // Buttons of the chart toolbar, separators counted.
  virtual int ChartToolbarButtonCount() const = 0;

  // The default chart window, made (hidden) when there is none; a further new one.
  virtual ChartWindowPort* DefaultChartWindow() = 0;
  virtual ChartWindowPort* NewChartWindow() = 0;
  // Unloads (closes) a chart window; its closing steps run.
  virtual void UnloadChartWindow(ChartWindowPort* window) = 0;

  // A panel (1..6) of the main window's status bar.
  virtual void SetStatusPanelText(int panel, const std::string& text) = 0;
  // Opens the Diagram menu at a point of the window (pixels of the window).
  virtual void ShowChartMenu(ChartWindowPort& window, int x, int y) = 0;
  // The main window's pointer shape (the shapes of chartwindow/chart_tools.h): 0, or the
  // cross, no-drop or move-all shape of the text tools. Any but 0 covers the chart windows.
  virtual void SetMainWindowPointer(std::int32_t shape) = 0;
  virtual std::int32_t MainWindowPointer() const = 0;

  // The chart windows open now, oldest first.
  virtual std::vector<ChartWindowPort*> OpenChartWindows() { return {}; }

  // The object selection's steps to the previous and next entry of ID_Object (wrapping).
  virtual void PreviousObject() = 0;
  virtual void NextObject() = 0;
};

}  // namespace pk
