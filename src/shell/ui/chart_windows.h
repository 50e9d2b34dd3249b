// The chart windows of the main window: makes and tracks them, follows the MDI area's
// current window for activation and deactivation, serves the chart driver as its host,
// and attaches the show-chart command (chart-toolbar button 1 and ID_Graph, Ctrl+G).
#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include "chartwindow/chart_driver.h"
#include "chartwindow/chart_host.h"
#include "chartwindow/ui/frm_own_graph.h"
#include "platform/file_system.h"
#include "platform/message_presenter.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;

class ChartWindows : public QObject, public ChartHost {
  Q_OBJECT

 public:
  ChartWindows(MainMDI& main, ShellState& state, FileSystem& files, MessagePresenter& presenter);
  ~ChartWindows() override;

  ChartDriver& Driver() { return driver_; }
  // ShowGraphFormCommand: the command behind chart-toolbar buttons 1 and 2.
  void ShowGraphFormCommand(bool new_window,
                            ChartDriver::OpeningObject object = ChartDriver::OpeningObject::InForce) {
    driver_.ShowGraphForm(new_window, object);
  }
  // A new window, then `load`, which loads its object: the window is drawn once, by the load.
  void ShowNewGraphFormThenLoad(ChartDriver::OpeningObject object, const std::function<void()>& load) {
    driver_.ShowNewGraphFormThenLoad(object, load);
  }
  // A new window on the object in force, which the object selector's click loads into it
  // with its stored lines ("Ny Kurs/indikator diagram").
  void OpenNewWindowOnObject();

  // The open chart windows, oldest first; the default window when it is open.
  QList<Frm_OwnGraph*> Windows() const;
  // Redraws every chart window shown, each on its own object and chart settings, as a
  // change of its size does; the current one last, so that the selectors end on it.
  void RedrawEveryWindow();
  Frm_OwnGraph* DefaultWindow() const { return default_; }
  // The Qt window behind a window of the driver (nullptr for another kind).
  static Frm_OwnGraph* WindowOf(ChartWindowPort* window) { return dynamic_cast<Frm_OwnGraph*>(window); }

  // Whether new chart windows start their 200 ms timer (on unless told otherwise). Without
  // it the tick runs only when called (Frm_OwnGraph::syncTimer_Timer), as tests do.
  void SetTimersRunning(bool running) { timers_running_ = running; }

  // Seams the later parts of the shell fill: the object selection's previous and next
  // object, and the chart window's 200 ms tick.
  std::function<void()> OnPreviousObject;
  std::function<void()> OnNextObject;
  std::function<void(Frm_OwnGraph&)> OnSyncTimerTick;

  // ChartHost.
  bool MainWindowVisible() const override;
  void SetBusy(bool busy) override;
  int SelectorPosition(Selector selector) const override;
  void SetSelectorPosition(Selector selector, int position) override;
  std::string SelectorText(Selector selector) const override;
  bool IsPressed(std::string_view key) const override;
  void SetPressed(std::string_view key, bool pressed) override;
  void SetCommandEnabled(std::string_view key, bool enabled) override;
  int ChartToolbarButtonCount() const override;
  ChartWindowPort* DefaultChartWindow() override;
  ChartWindowPort* NewChartWindow() override;
  void UnloadChartWindow(ChartWindowPort* window) override;
  void SetStatusPanelText(int panel, const std::string& text) override;
  void ShowChartMenu(ChartWindowPort& window, int x, int y) override;
  void SetMainWindowPointer(std::int32_t shape) override;
  std::int32_t MainWindowPointer() const override { return main_pointer_; }
  std::vector<ChartWindowPort*> OpenChartWindows() override;
  void PreviousObject() override;
  void NextObject() override;

 private:
  Frm_OwnGraph* MakeWindow();
  // Chart-toolbar button 1 pressed exactly while a chart window is open.
  void SyncShowChartButton();
  void CurrentWindowChanged();

  MainMDI& main_;
  ChartDriver driver_;
  QList<QPointer<Frm_OwnGraph>> windows_;
  QPointer<Frm_OwnGraph> default_;
  QPointer<Frm_OwnGraph> current_;  // the MDI area's current chart window, as last seen
  bool busy_ = false;
  std::int32_t main_pointer_ = 0;
  bool timers_running_ = true;
};

}  // namespace pk
