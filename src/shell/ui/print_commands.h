// The File menu's print and preview commands and Toolbar1 buttons 5 and 4: each
// disables the main window's toolbars and runs the chart page's print or preview, whose end
// enables them again. The page reads the current chart window and the active object.
#pragma once
#include <memory>
#include <optional>

#include "chart/print_source.h"
#include "chart/ui/chart_printing.h"
#include "platform/message_presenter.h"
#include "platform/settings_store.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;

// The current chart window (the main window's current child window) with the settings
// record, lines, label set and visible range of the chart drawn last, and the active
// object's prices.
class MainWindowPrintSource final : public PrintChartSource {
 public:
  MainWindowPrintSource(const MainMDI& main, const ShellState& state) : main_(main), state_(state) {}
  std::optional<PrintChartContext> CurrentChart() const override;

 private:
  const MainMDI& main_;
  const ShellState& state_;
};

class PrintCommands {
 public:
  // Attaches ID_Print and ID_Preview, each with its own main-toolbar button, of `main`'s
  // command table. Everything handed in must outlive this object; without `dialogs` the Qt
  // dialogs are used.
  PrintCommands(MainMDI& main, ShellState& state, SettingsStore& settings, MessagePresenter& presenter,
                PrintDialogs* dialogs = nullptr);

  // DisableToolbars, then PrintChart or PrintPreview.
  void PrintCommand();
  void PrintPreviewCommand();

  ChartPrinting& Printing() { return *printing_; }

 private:
  MainMDI& main_;
  MainWindowPrintSource source_;
  QtPrintDialogs qt_dialogs_;
  std::unique_ptr<ChartPrinting> printing_;
};

}  // namespace pk
