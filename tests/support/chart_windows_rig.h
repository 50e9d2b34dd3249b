// Several chart windows of the whole program over the sample data, as a user works them:
// another window opened, a window brought to the front with its tick run, points of the
// current chart's plot, lines drawn and erased with the mouse, and a window's own image
// drawn afresh to compare with what it shows.
#pragma once
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include "chart/chart_coordinates.h"
#include "chartwindow/chart_tools.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "support/chart_drag.h"
#include "support/program_on_disk.h"
#include "support/sample_folders.h"

namespace pk::test {

inline constexpr const char* kPeriodButton[] = {"", "Toolbar2.8", "Toolbar2.9",
                                                "Toolbar2.10"};  // Dag, Vecka, Månad

struct ChartWindowsRig : ProgramOnDisk {
  ChartWindowsRig() : ProgramOnDisk(WriteSampleOwnFiles) { MakeFirstStart(); }

  // A start as the user makes it: the last run's windows come back.
  void Start() {
    program->LastState().EndProcess = [] {};
    StartShown({1300, 950});
  }
  void ExitAndStartAgain() {
    main().close();
    Restart();
    Start();
  }

  MainMDI& main() { return program->Main(); }
  ShellState& state() { return program->State(); }
  ChartDriver& driver() { return program->Charts().Driver(); }
  QList<Frm_OwnGraph*> Windows() { return program->Charts().Windows(); }
  void Click(const char* key) { main().Commands().Action(key)->trigger(); }

  // Chart toolbar button 2: another window on the object shown.
  Frm_OwnGraph* OpenAnother() {
    Click("Toolbar2.2");
    QCoreApplication::processEvents();
    return Windows().back();
  }
  // The window comes to the front and its tick brings the main window in step with it.
  void Activate(Frm_OwnGraph* window) {
    main().MdiArea()->setActiveSubWindow(window->SubWindow());
    window->syncTimer_Timer();
    QCoreApplication::processEvents();
  }
  void ShowPeriod(Frm_OwnGraph* window, int period) {
    Activate(window);
    Click(kPeriodButton[period]);
  }
  // Every window's tick, as the timers run them.
  void TickAll() {
    for (Frm_OwnGraph* w : Windows()) w->syncTimer_Timer();
    QCoreApplication::processEvents();
  }

  // A point of the current chart's plot: `bar` bars right of the first drawn, `row`
  // pixels above its bottom.
  QPoint PlotPoint(int bar, int row) { return PlotPoint(state().Runtime.Plot.Scaling, bar, row); }
  static QPoint PlotPoint(const ChartScaling& s, int bar, int row) {
    return {s.X0 + bar * s.Pitch, s.YBottom - row};
  }
  // A drag in `window` with the tool of `button`, the tool released after.
  void Draw(Frm_OwnGraph* window, int first_bar, const char* button) {
    Activate(window);
    Click(button);
    DragOnChart(window, PlotPoint(first_bar, 40), PlotPoint(first_bar + 9, 120));
    Click(button);
  }
  void DrawLine(Frm_OwnGraph* window, int first_bar) { Draw(window, first_bar, "Toolbar3.1"); }
  // The erase tool released on line item `index` of `window`, `along` its length from its
  // first end (a group's diagonal is crossed by its middle level in its middle).
  void Erase(Frm_OwnGraph* window, int index, double along = 0.5) {
    Activate(window);
    const LineItem& item = window->Vars().TrendLine.at(static_cast<size_t>(index));
    const QPoint at(qRound(item.X1 + (item.X2 - item.X1) * along),
                    qRound(item.Y1 + (item.Y2 - item.Y1) * along));
    Click("Toolbar3.10");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    Click("Toolbar3.10");
  }
  // A text label written with the text tool ("A") at `at` of `window`, the tool released after.
  void WriteLabel(Frm_OwnGraph* window, QPoint at, const std::string& text) {
    Click("Toolbar3.8");
    prompt.Answer(text);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    Click("Toolbar3.8");
  }
  // The pointer passing over `window` with no button held.
  static void PassOver(Frm_OwnGraph* window, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
  }
  QString Panel5() { return main().StatusPanel(5)->text(); }

  // The window's own image after it alone was drawn afresh at its size: what each
  // window must show whatever else made it redraw.
  QImage DrawnAlone(Frm_OwnGraph* window) {
    Activate(window);
    state().Redraw.RecalcNeeded = true;
    driver().RedrawGraph(window);
    return window->ChartImage().copy();
  }
};

// The lines a window shows, one text per shown line item with its pixel ends.
inline QStringList ShownLines(const Frm_OwnGraph* window) {
  QStringList shown;
  for (int k = 0; k < kTrendLineSlots; ++k) {
    const LineItem& item = window->Vars().TrendLine.at(static_cast<size_t>(k));
    if (item.Visible)
      shown << QString("line %1: %2,%3 - %4,%5").arg(k).arg(item.X1).arg(item.Y1).arg(item.X2).arg(item.Y2);
  }
  return shown;
}

// How many lines and level labels a window shows.
inline QString Drawings(const Frm_OwnGraph* window) {
  return QString("%1 lines, %2 labels")
      .arg(ShownLines(window).size())
      .arg(window->LevelLabelIndexes().size());
}

inline QStringList Captions(const QList<Frm_OwnGraph*>& windows) {
  QStringList captions;
  for (const Frm_OwnGraph* w : windows) captions << QString::fromStdString(w->Caption());
  return captions;
}

}  // namespace pk::test
