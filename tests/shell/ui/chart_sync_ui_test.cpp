// The chart windows' synchronisation tick in the main window's MDI area, on plain stand-in
// windows: what activating the second of two windows sets, the indicator selectors, and the
// floating box.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "shell/ui/chart_commands_ui.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "support/qt_test.h"
#include "support/started_state.h"

namespace pk {

namespace {

// One chart window in the MDI area: its widget, the sub-window that holds it, the sync variables
// the tick reads and writes, and counters filled by the driver hooks.
struct ChartWindow {
  QWidget* widget = nullptr;
  QMdiSubWindow* sub = nullptr;
  std::int32_t graph_index = 0, group = 0, object = 0;
  std::uint8_t sync_state = kSyncNew;
  // Declared after the four fields it is built from, so those are already initialised when it is
  // constructed; Open sets the indices through vars, and the tests read SyncState from it.
  ChartWindowSync vars{graph_index, group, object, sync_state};
  int redraws = 0;
  QString tag;
};

// Builds a state with chart records 1 and 2, the main window with four groups and three objects in
// its selectors, and the chart commands UI, with the driver hooks replaced by lambdas that record
// into this rig.
struct SyncRig {
  // settings is built over files and env over settings, files and presenter; each of these is
  // declared before the member that uses it.
  SyncRig() : settings("/cfg/pk.ini", files) {
    test::RunLoadWithoutWindows(state, env);
    AddChartRecord(state.Chart);  // records 1 and 2
    main = std::make_unique<MainMDI>(state);
    ui = std::make_unique<ChartCommandsUi>(*main, state, settings, presenter);
    ui->Attach();
    main->AddRuntimeChartButtons();
    ui->Attach();
    ChartDriverHooks& d = ui->Driver();
    // current is a QPointer, so the current form reads as null once its widget is deleted; the
    // tick sets it, and the first test compares it with the activated window.
    d.CurrentChartForm = [this] { return current.data(); };
    d.SetCurrentChartForm = [this](QWidget* w) { current = w; };
    // Window() throws std::logic_error for a widget that was not opened through Open.
    d.RedrawWindow = [this](QWidget* w) { Window(w).redraws++; };
    // The chart windows' own driver, for the window tag it keeps.
    charts = std::make_unique<ChartWindows>(*main, state, files, presenter);
    // The lambda reads charts only when a tick calls it, so charts only has to exist before the
    // first tick, not before this line.
    d.RebuildTag = [this](QWidget* w) {
      Window(w).tag = QString::fromStdString(charts->Driver().BuildTag());
    };
    d.StoreTrendLines = [this] { ++stores; };
    // Four groups and three objects, so the first test's group 3 is "Bank" and object 2 is "Objekt
    // C", the two names in its expected tag.
    for (const char* g : {"Alla", "Portfölj", "Sökresultat", "Bank"})
      main->SelectorBox(Selector::Group)->addItem(g);
    for (const char* o : {"Objekt A", "Objekt B", "Objekt C"}) main->ObjectSelector()->addItem(o);
    main->SetSelectorClickHandler(Selector::Group, [this] { group_clicks++; });
    // An object click counts as a load only while SuppressObjectClick is false.
    main->SetSelectorClickHandler(Selector::Object, [this] {
      if (!state.MainWindow.SuppressObjectClick) object_loads++;
    });
    main->resize(900, 700);
    // Showing the main window lets Lbl_title report isVisible; with a hidden parent, the last test
    // would pass whatever the tick did.
    main->show();
  }

  // The windows vector owns each ChartWindow through a unique_ptr, so the returned reference stays
  // valid as more windows are opened.
  ChartWindow& Open(const QString& caption, std::int32_t graph_index, int group, int object) {
    auto w = std::make_unique<ChartWindow>();
    w->widget = new QWidget;
    w->widget->setWindowTitle(caption);
    auto* layout = new QVBoxLayout(w->widget);
    auto* box = new QLabel("box", w->widget);
    // The tests find the label and the scroll bar by these object names; the first test expects
    // the value 77 to survive the sync.
    box->setObjectName("Lbl_title");
    layout->addWidget(box);
    auto* scroll = new QScrollBar(Qt::Horizontal, w->widget);
    scroll->setObjectName("ScrollBar");
    scroll->setRange(0, 300);
    scroll->setValue(77);
    layout->addWidget(scroll);
    w->sub = main->MdiArea()->addSubWindow(w->widget);
    w->sub->show();
    w->vars.GraphIndex = graph_index;
    // The group and object given here are the selector positions that the first test expects after
    // the window is synchronised.
    w->vars.pActiveIndex = group;
    w->vars.pObjIndex = object;
    windows.push_back(std::move(w));
    return *windows.back();
  }
  ChartWindow& Window(QWidget* widget) {
    for (auto& w : windows)
      if (w->widget == widget) return *w;
    throw std::logic_error("unknown window");
  }
  SyncTickOutcome Tick(ChartWindow& w) { return ui->syncTimer_Timer(w.widget, w.vars); }
  // Windows tick in the order they were opened, so the first window's tick runs before the
  // second's in each pass.
  void TickAll() {
    for (auto& w : windows) Tick(*w);
  }
  bool Checked(const char* key) { return main->Commands().IsChecked(key); }

  MemoryFileSystem files;
  ShellState state;
  SettingsStore settings;
  RecordingPresenter presenter;
  ShellEnvironment env{settings, files, presenter};
  std::unique_ptr<MainMDI> main;
  std::unique_ptr<ChartCommandsUi> ui;
  std::unique_ptr<ChartWindows> charts;
  std::vector<std::unique_ptr<ChartWindow>> windows;
  QPointer<QWidget> current;
  int stores = 0;
  int group_clicks = 0;
  int object_loads = 0;
};

}  // namespace

class ChartSyncUiTest : public QObject {
  Q_OBJECT

 private slots:
  // Only the row whose caption ends in "Dag", while record 2 is set to week, expects the second
  // window to be redrawn once.
  void activatingTheSecondWindowSynchronisesIt_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("redraws");
    QTest::addRow("caption with the week") << "Objekt C - Vecka" << 1 << 0;
    QTest::addRow("caption with the day") << "Objekt C - Dag" << 1 << 1;
    QTest::addRow("English caption") << "Objekt C - Week" << 2 << 0;
  }
  void activatingTheSecondWindowSynchronisesIt() {
    QFETCH(QString, caption);
    QFETCH(int, language);
    QFETCH(int, redraws);
    SyncRig rig;
    rig.state.Chart.Language.CurrentLanguage = static_cast<std::uint8_t>(language);
    rig.state.Chart.ChartTable[1].Period = kPeriodDay;
    ChartSettings& second = rig.state.Chart.ChartTable[2];
    second.Period = kPeriodWeek;
    second.ShowVolume = false;
    second.ShowBollinger = true;
    second.CloseWidth = 2;
    rig.state.Chart.FloatingPriceBox = true;
    // Preset before any tick.
    rig.main->Commands().SetChecked("Toolbar2.24", true);

    ChartWindow& first = rig.Open("Objekt A - Dag", 1, 0, 0);
    ChartWindow& other = rig.Open(caption, 2, 3, 2);
    // With the first window active, one pass syncs it and leaves the other inactive; Toolbar2.8 is
    // checked for record 1's day period.
    rig.main->MdiArea()->setActiveSubWindow(first.sub);
    rig.TickAll();
    QCOMPARE(first.vars.SyncState, kSyncDone);
    QCOMPARE(other.vars.SyncState, kSyncInactive);
    QVERIFY(rig.Checked("Toolbar2.8"));
    // Taken after the first pass, so only the store caused by switching windows is counted.
    const int stores_before = rig.stores;

    rig.main->MdiArea()->setActiveSubWindow(other.sub);
    rig.TickAll();
    QCOMPARE(rig.state.Chart.ActiveChartIndex, 2);
    QCOMPARE(rig.current.data(), other.widget);
    QCOMPARE(rig.main->Position(Selector::Group), 3);
    QCOMPARE(rig.main->Position(Selector::Object), 2);
    QVERIFY(rig.Checked("Toolbar2.9"));
    QVERIFY(!rig.Checked("Toolbar2.8"));
    QCOMPARE(other.redraws, redraws);
    QVERIFY(!rig.Checked("ID_ShowVolume") && !rig.Checked("Toolbar2.12"));
    QVERIFY(rig.Checked("ID_ShowBollinger") && rig.Checked("Toolbar2.21"));
    QVERIFY(rig.Checked("ID_GraphCloseWidthTwo") && !rig.Checked("ID_GraphCloseWidthOne"));
    QCOMPARE(other.tag, QString("2 ## Objekt C ## Bank##9##16##21##24##"));
    QCOMPARE(rig.stores, stores_before + 1);
    QCOMPARE(other.vars.SyncState, kSyncDone);
    // The bars it shows are its own: the scroll bar stays where the window left it.
    QCOMPARE(other.widget->findChild<QScrollBar*>("ScrollBar")->value(), 77);
    // The first window notices on its next tick that it is no longer the current chart.
    rig.Tick(first);
    QCOMPARE(first.vars.SyncState, kSyncInactive);
  }

  // The indicator selectors show the active window's names, by the list's text, with no
  // click: no record changes and nothing is recomputed. A name the list lacks shows none.
  void theIndicatorSelectorsShowTheActiveWindowsIndicators() {
    SyncRig rig;
    // Both selectors get the same three names; "No such indicator" is not among them, so
    // Indicator2 shows empty text at position -1 for record 2.
    for (Selector s : {Selector::Indicator1, Selector::Indicator2})
      for (const char* name : {"Moving Average", "MACD", "Relative Strength Index"})
        rig.main->SelectorBox(s)->addItem(name);
    std::vector<ChartSettings>& records = rig.state.Chart.ChartTable;
    records[1].Indicator1 = "MACD";
    records[1].Indicator2 = "Relative Strength Index";
    records[2].Indicator1 = "Relative Strength Index";
    records[2].Indicator2 = "No such indicator";
    const auto names = [&records] {
      QStringList list;
      for (size_t r : {1, 2})
        list << QString::fromStdString(records[r].Indicator1)
             << QString::fromStdString(records[r].Indicator2);
      return list;
    };
    const QStringList before = names();
    const auto shown = [&rig] {
      return QStringList{rig.main->SelectorBox(Selector::Indicator1)->currentText(),
                         rig.main->SelectorBox(Selector::Indicator2)->currentText()};
    };
    ChartWindow& first = rig.Open("Objekt A - Dag", 1, 0, 0);
    ChartWindow& second = rig.Open("Objekt B - Dag", 2, 0, 1);
    // Cleared after the windows open, so the final check shows the ticks did not ask for a
    // recomputation.
    rig.state.Redraw.RecalcNeeded = false;

    rig.main->MdiArea()->setActiveSubWindow(first.sub);
    rig.TickAll();
    QCOMPARE(shown(), (QStringList{"MACD", "Relative Strength Index"}));
    rig.main->MdiArea()->setActiveSubWindow(second.sub);
    rig.TickAll();
    QCOMPARE(shown(), (QStringList{"Relative Strength Index", ""}));
    QCOMPARE(rig.main->Position(Selector::Indicator2), -1);
    QCOMPARE(names(), before);
    QVERIFY(!rig.state.Redraw.RecalcNeeded);
  }

  void floatingBoxOffHidesTheBoxOfEveryVisibleWindow() {
    SyncRig rig;
    rig.state.Chart.FloatingPriceBox = false;
    ChartWindow& a = rig.Open("Objekt A - Dag", 1, 0, 0);
    ChartWindow& b = rig.Open("Objekt B - Dag", 2, 0, 1);
    // The labels are shown first so that a hidden label can only be the tick's doing, for the
    // inactive window as well.
    for (ChartWindow* w : {&a, &b}) w->widget->findChild<QLabel*>("Lbl_title")->show();
    rig.TickAll();
    for (ChartWindow* w : {&a, &b}) QVERIFY(!w->widget->findChild<QLabel*>("Lbl_title")->isVisible());
  }
};

}  // namespace pk

using pk::ChartSyncUiTest;
PK_QTEST_REGISTER(ChartSyncUiTest)
#include "chart_sync_ui_test.moc"
