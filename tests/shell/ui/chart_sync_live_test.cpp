// The synchronisation tick on real chart windows and their driver, over the sample data:
// two windows on different objects in day and week, a dialog over the active window and
// "wspset.dat", and a hidden window.
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QTest>
#include <memory>

#include "chartwindow/ui/chart_command_wiring.h"
#include "core/basic_conversions.h"
#include "core/trend_line_table.h"
#include "sample_data/sample_data.h"
#include "shell/ui/main_mdi.h"
#include "support/qt_test.h"

namespace pk {

namespace {

const fs::path kProgramFolder = "/prog/";

struct LiveRig {
  LiveRig() : settings("/cfg/pk.ini", files) {
    InitChartTable(state.Chart);
    LoadGraphSettings(settings, state.Chart);
    state.Startup.ProgramFolder = kProgramFolder.generic_string();
    files.AddFolder(kProgramFolder);
    state.ScaleSteps = InitScaleSteps();
    FillIndicatorNameList(state.IndicatorNames);
    data = sample::MakeSampleData();
    state.Objects.Objects = data.catalogue;
    for (std::int32_t i = 1; i <= data.catalogue.InvestmentCount; ++i) {
      state.Workspace.Workspace.push_back(FreshWorkspaceRecord(data.catalogue.InvestmentArray[i].DisplayName));
    }
    ResetTrendLineTable(state.Runtime.TrendLines.Table, state.Chart.ActiveChartIndex);
    state.Redraw.ScrollEventsEnabled = true;
    state.Redraw.SyncCombosOnRedraw = true;
    state.MainWindow.newState = true;

    main = std::make_unique<MainMDI>(state);
    windows = new ChartWindows(*main, state, files, presenter);
    ui = std::make_unique<ChartCommandsUi>(*main, state, settings, presenter);
    ui->Attach();
    main->AddRuntimeChartButtons();
    ui->Attach();
    ConnectChartCommands(*ui, *windows, state);
    windows->Driver().Observer = [this](RedrawStep step) {
      if (step == RedrawStep::PricePane) ++redraws;
    };
    main->SelectorBox(Selector::Group)->addItem("Alla");
    for (std::int32_t i = 1; i <= data.catalogue.InvestmentCount; ++i)
      main->ObjectSelector()->addItem(Name(i));  // the sample names are in order: position = index - 1
    main->SetSelectorClickHandler(Selector::Object, [this] { LoadObject(); });
    main->resize(1100, 850);
    main->show();
  }

  static QString TrimmedName(const std::string& name) { return QString::fromStdString(std::string(TrimBlanks(name))); }
  QString Name(std::int32_t index) const { return TrimmedName(data.catalogue.InvestmentArray[index].DisplayName); }

  // The object selection's load as far as these tests need it: prices, lines, redraw.
  void LoadObject() {
    MainWindowFlags& f = state.MainWindow;
    if (f.SuppressObjectClick || loading) return;
    loading = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{loading};
    const std::int32_t index = main->Position(Selector::Object) + 1;
    if (index == state.Objects.CurrentObjectIndex && !f.NewChartObjectSelected) return;
    if (ChartWindowPort* current = state.Runtime.CurrentChartForm; current && state.Redraw.ChartsLive) {
      current->Vars().pActiveIndex = main->Position(Selector::Group);
      current->Vars().pObjIndex = main->Position(Selector::Object);
    }
    state.Objects.CurrentObjectIndex = index;
    state.Objects.ActivePrices = data.prices[static_cast<size_t>(index)];
    LoadStoredTrendLines(state.Runtime.TrendLines.Table, state.Chart.ActiveChartIndex, state.Workspace, index);
    state.Redraw.RecalcNeeded = true;
    if (state.Redraw.ChartsLive)
      windows->Driver().RedrawGraph(state.Runtime.CurrentChartForm, state.Objects.CurrentObjectIndex);
  }

  Frm_OwnGraph* OpenFirst(int object_position) {
    main->ObjectSelector()->setCurrentIndex(object_position);
    LoadObject();
    main->Commands().SetChecked("Toolbar2.1", true);
    windows->ShowGraphFormCommand(false);
    return Settle();
  }
  Frm_OwnGraph* OpenAnother(int object_position) {
    main->ObjectSelector()->setCurrentIndex(object_position);
    main->Commands().Action("Toolbar2.2")->trigger();
    return Settle();
  }
  Frm_OwnGraph* Settle() {
    QCoreApplication::processEvents();
    for (Frm_OwnGraph* w : windows->Windows()) w->Timer1().stop();  // the tests tick themselves
    return windows->Windows().back();
  }
  void TickAll() {
    for (Frm_OwnGraph* w : windows->Windows()) w->Timer1_Timer();
  }
  bool Checked(const char* key) { return main->Commands().IsChecked(key); }
  fs::path WorkspaceFile() const { return WorkspaceFilePath(files, kProgramFolder); }

  MemoryFileSystem files;
  SettingsStore settings;
  RecordingPresenter presenter;
  ShellState state;
  sample::SampleData data;
  std::unique_ptr<MainMDI> main;
  ChartWindows* windows = nullptr;  // owned by the main window
  std::unique_ptr<ChartCommandsUi> ui;
  int redraws = 0;
  bool loading = false;  // the redraw sets the object selector again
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
    Frm_OwnGraph* day = rig.OpenFirst(0);
    Frm_OwnGraph* week = rig.OpenAnother(2);
    QCOMPARE(week->Vars().GraphIndex, 2);
    QCOMPARE(rig.state.Objects.CurrentObjectIndex, 3);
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
    week->Timer1_Timer();
    QCOMPARE(week->Vars().SyncState, kSyncDone);
    QCOMPARE(rig.redraws, caption_shows_week ? 0 : 1);
    QVERIFY(QString::fromStdString(week->Caption()).endsWith(" - Vecka"));

    // The day window becomes active and is synchronised.
    rig.main->MdiArea()->setActiveSubWindow(day->SubWindow());
    rig.TickAll();
    QCOMPARE(rig.state.Chart.ActiveChartIndex, 1);
    QCOMPARE(rig.main->Position(Selector::Object), 0);
    QCOMPARE(rig.state.Objects.CurrentObjectIndex, 1);
    QVERIFY(rig.Checked("Toolbar2.8"));
    QVERIFY(!rig.Checked("ID_ShowBollinger"));
    QCOMPARE(day->Vars().SyncState, kSyncDone);

    // Then the week window.
    rig.redraws = 0;
    rig.main->MdiArea()->setActiveSubWindow(week->SubWindow());
    week->Timer1_Timer();
    QCOMPARE(rig.state.Chart.ActiveChartIndex, 2);
    QCOMPARE(rig.main->Position(Selector::Object), 2);
    QCOMPARE(rig.state.Objects.CurrentObjectIndex, 3);
    QVERIFY(rig.Checked("Toolbar2.9"));
    QVERIFY(!rig.Checked("Toolbar2.8"));
    QVERIFY(rig.Checked("ID_ShowBollinger") && rig.Checked("Toolbar2.21"));
    QVERIFY(rig.Checked("ID_GraphCloseWidthTwo") && !rig.Checked("ID_GraphCloseWidthOne"));
    // The object load redraws on the week record, so the caption has the week already.
    QCOMPARE(rig.redraws, 1);
    QVERIFY(QString::fromStdString(week->Caption()).endsWith(" - Vecka"));
    const QString tag = QString::fromStdString(week->Vars().Tag);
    QVERIFY2(tag.startsWith("2 ## " + rig.Name(3) + " ## Alla##9##"), qPrintable(tag));
    QVERIFY2(tag.contains("##21##"), qPrintable(tag));
    QCOMPARE(week->Vars().SyncState, kSyncDone);
    day->Timer1_Timer();
    QCOMPARE(day->Vars().SyncState, kSyncInactive);
  }

  void aModalDialogOverTheActiveWindowLeavesTheWorkspaceFileAlone() {
    LiveRig rig;
    Frm_OwnGraph* chart = rig.OpenFirst(0);
    rig.main->MdiArea()->setActiveSubWindow(chart->SubWindow());
    rig.TickAll();
    QCOMPARE(chart->Vars().SyncState, kSyncDone);
    QVERIFY(rig.files.Exists(rig.WorkspaceFile()));  // the synchronisation stored the lines
    QVERIFY(rig.files.Remove(rig.WorkspaceFile()).ok());

    QDialog dialog(rig.main.get());
    dialog.setModal(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
    rig.TickAll();
    dialog.accept();
    QApplication::setActiveWindow(rig.main.get());
    QCoreApplication::processEvents();
    rig.TickAll();
    QVERIFY(!rig.files.Exists(rig.WorkspaceFile()));
    QCOMPARE(chart->Vars().SyncState, kSyncDone);
  }

  void aHiddenWindowsTickOnlySetsItsState() {
    LiveRig rig;
    Frm_OwnGraph* chart = rig.OpenFirst(0);
    rig.main->MdiArea()->setActiveSubWindow(chart->SubWindow());
    rig.TickAll();
    chart->SubWindow()->hide();
    const int redraws = rig.redraws;
    const std::int32_t active = rig.state.Chart.ActiveChartIndex;
    chart->Vars().SyncState = kSyncDone;
    chart->Timer1_Timer();
    QCOMPARE(chart->Vars().SyncState, kSyncInactive);
    QCOMPARE(rig.redraws, redraws);
    QCOMPARE(rig.state.Chart.ActiveChartIndex, active);
  }
};

}  // namespace pk

using pk::ChartSyncLiveTest;
PK_QTEST_REGISTER(ChartSyncLiveTest)
#include "chart_sync_live_test.moc"
