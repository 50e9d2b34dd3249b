// The main window's closing (File/Exit, the close box, the window manager) with the save of
// the run's state, the restore of the last portfolio and chart windows at the first
// activation, and the Window menu's four arrangements.
#pragma once
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "shell/last_state.h"
#include "shell/shell_state.h"
#include "shell/window_arrangement.h"

namespace pk {

class ChartCommandsUi;
class ChartWindows;
class MainMDI;
class ObjectSelection;
class RecentFilesMenu;
class SelectorLists;

class LastStateUi final : public QObject {
  Q_OBJECT

 public:
  // A child of `main`; the others must outlive it. Attaches ID_Exit and the four
  // arrangement items, the main window's closing and the first activation's two steps.
  LastStateUi(MainMDI& main, ChartWindows& charts, ChartCommandsUi& chart_commands, RecentFilesMenu& recent,
              SelectorLists& selectors, const ObjectSelection& selection, ShellState& state,
              const ShellEnvironment& env, const ShellServices& services);

  // File/Exit: saves the three toolbar layouts, then closes the main window.
  void ExitApplication();
  // The closing of every close request; false when it was abandoned (a changed portfolio
  // the user wanted saved and that was not) or is running already.
  bool Closing();

  // The descriptions of the open chart windows that are not minimised, for LastCharts.
  std::string CollectOpenChartWindows();
  // Stores them as "Misc" LastCharts, and the windows' places beside them.
  void SaveLastCharts();
  // "LastState.csv" from "Misc" LastCharts.
  Status WriteCsv();
  // The first activation: the last portfolio, then the last chart windows.
  void OpenLastPortfolio();
  void ReadCsv();
  // Releases FishNet and the chart toggles of the active chart, running the commands of
  // those pressed, without their redraws: for a window whose one drawing follows.
  void falseToolBarButtons();
  // One new chart window per entry of the object selector, each opened on its own object,
  // put where a cascade of them puts it, and drawn once, by the load of that object.
  void OpenChartPerObject();

  // Arranges the chart windows: the normal ones tiled or cascaded (maximised ones made
  // normal first) at no less than a chart window's least size, the active one staying in
  // front; or the minimised ones lined up. The menu commands also store the code as LastView.
  void Arrange(WindowArrangement arrangement);
  void ArrangeCommand(WindowArrangement arrangement);

  // Ends the process once the state is saved; tests put a recorder here.
  std::function<void()> EndProcess;

 private:
  struct CollectedCharts {
    std::string last_charts;
    std::string places;      // "Misc" LastChartPlaces
    std::string indicators;  // "Misc" LastChartIndicators
  };
  CollectedCharts Collect();
  // Sets the group selector as a restore does, listing its objects without loading one,
  // and the object selector at `object` when given (-1 for none), without its click.
  void SetListedPositions(int group, std::optional<int> object = std::nullopt);
  // The places of the windows a start reopens: those stored at exit ("Misc"
  // LastChartPlaces), and what is left to do once every window is open.
  struct ReopenedPlaces {
    std::vector<ChartWindowPlace> stored;
    std::vector<bool> taken;
    int placed = 0;
    QList<QPointer<QMdiSubWindow>> unplaced;
    QList<QPointer<QMdiSubWindow>> maximised;
  };
  // Puts the window reopened for the line of `chart_index` where it stood at exit, held
  // inside the area, before it is drawn; one without a usable place waits for the others.
  void PlaceReopenedWindow(QMdiSubWindow* sub, std::int32_t chart_index, ReopenedPlaces& places);
  // Once all are open: the windows without a place arranged (ArrangeUnplaced), then the
  // maximised ones maximised.
  void FinishReopenedPlaces(ReopenedPlaces& places);
  // Arranges these windows alone by LastView (a cascade when there is none), so that
  // windows reopened without a place never lie on top of each other. A cascade goes on
  // past the `placed` windows that came back to their own place, so that it does not
  // cover one of them whole.
  void ArrangeUnplaced(const QList<QMdiSubWindow*>& windows, int placed);
  // The steps after the exit question, on chart windows still open.
  void QueryUnload();
  void SaveStateAndQuit();
  // Presses the button for the window whose one drawing follows (see falseToolBarButtons).
  void PressForDrawing(const QString& key);
  // The window just reopened for the line of `chart_index` (its record the active one)
  // takes the indicators stored for that index, each one the selectors list, and the
  // selectors show them. `taken` marks the stored entries already used.
  void GiveStoredIndicators(const std::vector<ChartWindowIndicators>& stored, std::vector<bool>& taken,
                            std::int32_t chart_index);
  Messenger GetMessenger() const { return {&env_.Presenter, &state_.Language()}; }

  MainMDI& main_;
  ChartWindows& charts_;
  ChartCommandsUi& chart_commands_;
  RecentFilesMenu& recent_;
  SelectorLists& selectors_;
  const ObjectSelection& selection_;
  ShellState& state_;
  const ShellEnvironment& env_;
  const ShellServices& services_;
  bool closing_ = false;
  bool closed_ = false;
};

}  // namespace pk
