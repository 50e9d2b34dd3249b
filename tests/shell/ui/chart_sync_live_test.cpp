// The synchronisation tick on real chart windows, their driver and the object selection,
// over the sample data:
// two windows on different objects in day and week, a dialog over the active window and
// "wspset.dat", and a hidden window.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/basic_conversions.h"
#include "shell/chart_sync.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// The program over the sample data folder on disk, loaded as at start-up. The tests run
// the chart windows' ticks themselves.
struct LiveRig : test::ProgramOnDisk {
  LiveRig()
      : ProgramOnDisk(test::WriteSampleOwnFiles),
        state(program->State()),
        main(&program->Main()),
        windows(&program->Charts()) {
    windows->Driver().Observer = [this](RedrawStep step) {
      if (step == RedrawStep::PricePane) ++redraws;
    };
    main->resize(1100, 850);
    main->show();
    if (!program->Load().Run().completed()) throw std::runtime_error("load");
  }

  fs::path WorkspaceFile() const { return Folder("program") / "wspset.dat"; }
  QString ObjectText() const { return main->ObjectSelector()->currentText(); }

  Frm_OwnGraph* OpenFirst() {
    main->Commands().SetChecked("Toolbar2.1", true);
    windows->ShowGraphFormCommand(false);
    return Settle();
  }
  Frm_OwnGraph* OpenAnother() {
    main->Commands().Action("Toolbar2.2")->trigger();
    return Settle();
  }
  Frm_OwnGraph* Settle() {
    QCoreApplication::processEvents();
    return windows->Windows().back();
  }
  void TickAll() {
    for (Frm_OwnGraph* w : windows->Windows()) w->syncTimer_Timer();
  }
  bool Checked(const char* key) { return main->Commands().IsChecked(key); }

  ShellState& state;
  MainMDI* main;
  ChartWindows* windows;
  int redraws = 0;
};

}  // namespace

class ChartSyncLiveTest : public QObject {
  Q_OBJECT

 private slots:
  void activatingTheWeekWindowAfterTheDayWindow_data() {
    QTest::addColumn<bool>("caption_shows_week");
    QTest::addRow("caption shows the week") << true;
    QTest::addRow("caption still shows the day") << false;
  }
  void activatingTheWeekWindowAfterTheDayWindow() {
    QFETCH(bool, caption_shows_week);
    LiveRig rig;
    Frm_OwnGraph* day = rig.OpenFirst();
    const QString day_object = rig.ObjectText();
    Frm_OwnGraph* week = rig.OpenAnother();
    QCOMPARE(week->Vars().GraphIndex, 2);
    rig.main->SetPosition(Selector::Object, 2);  // the new window shows another object
    const QString week_object = rig.ObjectText();
    const std::int32_t week_index = rig.state.Objects.CurrentObjectIndex;
    QVERIFY(week_object != day_object);
    QCOMPARE(week->Vars().pObjIndex, 2);
    // The new window shows the week, by its button (which redraws) or by its record alone.
    if (caption_shows_week) {
      rig.main->Commands().Action("Toolbar2.9")->trigger();
    } else {
      rig.state.Chart.ChartTable[2].Period = kPeriodWeek;
    }
    rig.state.Chart.ChartTable[2].ShowBollinger = true;
    rig.state.Chart.ChartTable[2].CloseWidth = 2;

    // Its first synchronisation loads no object: only the period step can redraw, and only
    // when the caption lacks the week.
    rig.redraws = 0;
    QCOMPARE(rig.main->MdiArea()->currentSubWindow(), week->SubWindow());
    week->syncTimer_Timer();
    QCOMPARE(week->Vars().SyncState, kSyncDone);
    QCOMPARE(rig.redraws, caption_shows_week ? 0 : 1);
    QVERIFY(QString::fromStdString(week->Caption()).endsWith(" - Vecka"));

    // The day window becomes active and is synchronised.
    rig.main->MdiArea()->setActiveSubWindow(day->SubWindow());
    rig.TickAll();
    QCOMPARE(rig.state.Chart.ActiveChartIndex, 1);
    QCOMPARE(rig.main->Position(Selector::Object), 0);
    QCOMPARE(rig.ObjectText(), day_object);
    QVERIFY(rig.Checked("Toolbar2.8"));
    QVERIFY(!rig.Checked("ID_ShowBollinger"));
    QCOMPARE(day->Vars().SyncState, kSyncDone);

    // Then the week window.
    rig.redraws = 0;
    rig.main->MdiArea()->setActiveSubWindow(week->SubWindow());
    week->syncTimer_Timer();
    QCOMPARE(rig.state.Chart.ActiveChartIndex, 2);
    QCOMPARE(rig.main->Position(Selector::Object), 2);
    QCOMPARE(rig.state.Objects.CurrentObjectIndex, week_index);
    QVERIFY(rig.Checked("Toolbar2.9"));
    QVERIFY(!rig.Checked("Toolbar2.8"));
    QVERIFY(rig.Checked("ID_ShowBollinger") && rig.Checked("Toolbar2.21"));
    QVERIFY(rig.Checked("ID_GraphCloseWidthTwo") && !rig.Checked("ID_GraphCloseWidthOne"));
    // The object load redraws on the week record, so the caption has the week already.
    QCOMPARE(rig.redraws, 1);
    QVERIFY(QString::fromStdString(week->Caption()).endsWith(" - Vecka"));
    const QString tag = QString::fromStdString(week->Vars().Tag);
    QVERIFY2(tag.startsWith("2 ## " + week_object + " ## Alla##9##"), qPrintable(tag));
    QVERIFY2(tag.contains("##21##"), qPrintable(tag));
    QCOMPARE(week->Vars().SyncState, kSyncDone);
    day->syncTimer_Timer();
    QCOMPARE(day->Vars().SyncState, kSyncInactive);
  }

  // An empty group, then a group that holds the shown object: the window learns its new
  // group, so its tick keeps the user's choice.
  void aGroupHoldingTheShownObjectSticksAfterAnEmptyGroup_data() {
    QTest::addColumn<bool>("keyboard");
    QTest::addRow("clicks") << false;
    QTest::addRow("keyboard") << true;
  }
  void aGroupHoldingTheShownObjectSticksAfterAnEmptyGroup() {
    QFETCH(bool, keyboard);
    LiveRig rig;
    Frm_OwnGraph* chart = rig.OpenFirst();
    rig.main->MdiArea()->setActiveSubWindow(chart->SubWindow());
    rig.TickAll();
    const QString shown = rig.ObjectText();
    QComboBox* group = rig.main->SelectorBox(Selector::Group);
    const auto choose = [&](int position) {
      if (keyboard) {
        group->setFocus();
        QTest::keyClick(group, position > group->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
      } else {
        group->setCurrentIndex(position);
        emit group->activated(position);
      }
      rig.state.MainWindow.ComboBusy = false;  // as when the pointer moves over the chart
      rig.TickAll();
      rig.TickAll();
    };
    choose(1);  // "Portfölj", empty
    QCOMPARE(group->currentText(), QString("Portfölj"));
    QCOMPARE(rig.main->Count(Selector::Object), 0);
    choose(0);  // "Alla"
    QCOMPARE(group->currentText(), QString("Alla"));
    QCOMPARE(rig.ObjectText(), shown);
    QVERIFY(rig.main->Count(Selector::Object) > 0);
    QCOMPARE(chart->Vars().pActiveIndex, 0);
  }

  void aModalDialogOverTheActiveWindowLeavesTheWorkspaceFileAlone() {
    LiveRig rig;
    Frm_OwnGraph* chart = rig.OpenFirst();
    rig.main->MdiArea()->setActiveSubWindow(chart->SubWindow());
    rig.TickAll();
    QCOMPARE(chart->Vars().SyncState, kSyncDone);
    QVERIFY(fs::exists(rig.WorkspaceFile()));
    QVERIFY(fs::remove(rig.WorkspaceFile()));

    QDialog dialog(rig.main);
    dialog.setModal(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
    rig.TickAll();
    dialog.accept();
    QApplication::setActiveWindow(rig.main);
    QCoreApplication::processEvents();
    rig.TickAll();
    QVERIFY(!fs::exists(rig.WorkspaceFile()));
    QCOMPARE(chart->Vars().SyncState, kSyncDone);
  }

  void aHiddenWindowsTickOnlySetsItsState() {
    LiveRig rig;
    Frm_OwnGraph* chart = rig.OpenFirst();
    rig.main->MdiArea()->setActiveSubWindow(chart->SubWindow());
    rig.TickAll();
    chart->SubWindow()->hide();
    const int redraws = rig.redraws;
    const std::int32_t active = rig.state.Chart.ActiveChartIndex;
    chart->Vars().SyncState = kSyncDone;
    chart->syncTimer_Timer();
    QCOMPARE(chart->Vars().SyncState, kSyncInactive);
    QCOMPARE(rig.redraws, redraws);
    QCOMPARE(rig.state.Chart.ActiveChartIndex, active);
  }
};

}  // namespace pk

using pk::ChartSyncLiveTest;
PK_QTEST_REGISTER(ChartSyncLiveTest)
#include "chart_sync_live_test.moc"
