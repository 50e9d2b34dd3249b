// The chart commands, command states, toolbar layouts, chart screenshot and the chart
// windows' synchronisation tick, attached to the main window's command table. The
// decisions are the domain functions of shell/; this class reads and sets widgets.
#pragma once
#include <QImage>
#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/chart_commands.h"
#include "shell/chart_sync.h"
#include "shell/command_states.h"
#include "shell/shell_state.h"
#include "shell/startup_sequence.h"
#include "shell/toolbar_layouts.h"

class QMdiSubWindow;
class QToolBar;
class QWidget;

namespace pk {

class MainMDI;

// What the commands and the tick call in the chart driver and the chart window. Each may
// stay empty: the command then does the rest of its work.
struct ChartDriverHooks {
  // The driver's RedrawCurrentChart; draws nothing while no chart is live.
  std::function<void()> RedrawGraph;
  // RedrawGraph of one chart window (the tick's period redraw).
  std::function<void(QWidget* window)> RedrawWindow;
  std::function<void(bool new_window)> ShowGraphForm;
  // A new window on the object in force, which its load draws (ChartWindows'
  // OpenNewWindowOnObject).
  std::function<void()> OpenNewWindowOnObject;
  // The chart label library's HideStockLabels.
  std::function<void(std::int32_t set)> HideStockLabels;
  // CurrentChartForm, read and set.
  std::function<QWidget*()> CurrentChartForm;
  std::function<void(QWidget* window)> SetCurrentChartForm;
  // Rebuilds the window's Tag from the pressed chart-toolbar buttons.
  std::function<void(QWidget* window)> RebuildTag;
  // The guarded store of the current chart's trend lines into the workspace file.
  std::function<void()> StoreTrendLines;
};

class ChartCommandsUi : public QObject, private ChartCommandPort {
  Q_OBJECT

 public:
  // ComboBusy, SuppressObjectClick and NewChartObjectSelected are the main window's flags.
  ChartCommandsUi(MainMDI& main, ShellState& state, SettingsStore& settings, MessagePresenter& presenter,
                  QObject* parent = nullptr);

  ChartDriverHooks& Driver() { return driver_; }

  // Attaches every chart command to its command-table entries (buttons added at run time
  // as soon as they exist) and the indicator selectors' clicks, lets the user move the
  // toolbars, and saves "TL2" whenever the chart toolbar is moved (docked, pulled off, or
  // dragged about afloat).
  void Attach();
  // Fills the load's steps 260 to 280 (layouts) and 350 (InitCommandStates), and adds a
  // last step that attaches the run-time chart buttons.
  void FillLoadSteps(StartupSequence& sequence);

  // The indicator selectors show these indicators of a chart's record (FindIndicatorEntry;
  // no entry for a name they do not list) without running their clicks.
  void ShowIndicators(const std::string& indicator1, const std::string& indicator2);

  // A button of the chart toolbar or the fishnet set to `pressed` with its command run, but
  // not its redraw: for a window whose one drawing follows. A button already as asked, and
  // a toggle whose pane the active chart already shows or hides so, runs nothing.
  void SetButtonForDrawing(const QString& key, bool pressed);

  // Command states.
  void InitCommandStates();
  void UpdateObjectCommandStates();
  void ApplyStates(const std::vector<CommandStateOp>& ops);

  // Toolbar layouts (toolbar 1 main, 2 chart, 3 drawing tools).
  ToolbarLayout CurrentLayout(int toolbar) const;
  // A missing or unreadable value keeps the toolbar as it is.
  void RestoreToolbarLayout(int toolbar);
  Status SaveToolbarLayout(int toolbar);
  // The drawing toolbar stands on the left or right now: TL3 keeps that side.
  void NoteDrawingToolbarSide();
  // The user has moved the chart toolbar: TL2 is saved at once.
  void chartToolbar_Change();

  // The new-window command (chart button 2, ID_NewGraph).
  void NewChartWindow();
  // ShowGraphFormCommand: ShowGraphForm and nothing else.
  void ShowGraphFormCommand(bool new_window);
  // Chart button 25: the active chart window with its frame, without the scroll bar, to
  // the clipboard; no file is written.
  void TakeScreenshot();
  // The picture of the active chart window; null when there is none.
  QImage GetWindowScreenshot();

  // The body of a chart window's public syncTimer_Timer. `window` is the chart window inside
  // its MDI sub-window; `vars` are its own variables.
  SyncTickOutcome syncTimer_Timer(QWidget* window, const ChartWindowSync& vars);

 protected:
  // Shows the floating toolbars left waiting for the main window; saves the chart toolbar's
  // place at the end of a drag afloat.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ChartCommandPort.
  void SetChecked(std::string_view key, bool checked) override;
  void SetEnabled(std::string_view key, bool enabled) override;
  std::string SelectorText(std::string_view selector) const override;
  void RedrawGraph() override;
  void HideStockLabels(std::int32_t set) override;

  ChartCommandContext Context();
  void AttachToggles();
  void AttachRuntimeButtons();
  QMdiSubWindow* ActiveChartSubWindow() const;
  // A floating toolbar as large as its buttons ask, as far as its screen goes, and on it.
  void FitFloatingToolbar(QToolBar* bar) const;

  MainMDI& main_;
  ShellState& state_;
  SettingsStore& settings_;
  MessagePresenter& presenter_;
  ChartDriverHooks driver_;
  ToolbarArea drawing_side_ = ToolbarArea::Right;
  bool runtime_attached_ = false;
  // Floating toolbars to show once the main window shows (toolbar 1 to 3).
  std::array<bool, 3> shown_with_main_{};
};

}  // namespace pk
