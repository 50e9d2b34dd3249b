// The chart commands from their menu items and buttons on the main window, the command
// states on its widgets, the toolbar layouts, the screenshot and the new-window command.
#include "shell/ui/chart_commands_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <memory>

#include "app/program.h"
#include "core/basic_conversions.h"
#include "sample_data/sample_data.h"
#include "shell/toolbar_layouts.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"
#include "support/started_state.h"

namespace pk {

namespace {

// The program with the sample data's first object put in place as the object selection
// loads it, and (unless told otherwise) one live chart window. `redraws` counts the redraws
// that drew. The chart windows' timers do not run: tests run the tick themselves.
struct Rig {
  // Members are built in the order they are declared, not in the order of this list, so `settings`
  // and `presenter` exist before `program` takes references to them, and `state`, `main`,
  // `windows` and `ui` are read from `program` only after it is made.
  explicit Rig(MemoryFileSystem& files, bool open_chart = true)
      : settings("/cfg/pk.ini", files),
        program(std::make_unique<Program>(TestEnvironment(settings, files, presenter))),
        state(program->State()),
        main(&program->Main()),
        windows(&program->Charts()),
        ui(&program->ChartCommands()) {
    // The start-up load runs first, so the sample catalogue, prices and object index set below
    // replace whatever it left in the object state.
    test::RunLoadWithoutWindows(state, {settings, files, presenter});
    files.Put("/prog/LastState.csv", "");  // the last run left no chart window to reopen
    // Index 1 is used for the current object, its prices and the name put into the object selector
    // further down, so the three agree.
    sample::SampleData data = sample::MakeSampleData();
    state.Objects.Objects = data.catalogue;
    state.Objects.ActivePrices = data.prices[1];
    state.Objects.CurrentObjectIndex = 1;
    // The active chart's trend line table is emptied, so no test starts with lines drawn before
    // it.
    ResetTrendLineTable(state.Runtime.TrendLines.Table, state.Chart.ActiveChartIndex);

    // The chart commands alone: the group and object selectors load nothing (the world
    // above has no data folder).
    main->SetSelectorClickHandler(Selector::Group, {});
    main->SetSelectorClickHandler(Selector::Object, {});
    main->AddRuntimeChartButtons();
    ui->Attach();  // the run-time buttons are attached once they exist
    // Each redraw reports its steps to this observer. A drawn price pane counts as one redraw, a
    // rebuilt series as one recompute, and a label set read as one fetch. The tests zero these
    // counters before an action and compare them after it.
    windows->Driver().Observer = [this](RedrawStep step) {
      if (step == RedrawStep::PricePane) ++redraws;
      if (step == RedrawStep::Recompute) ++recomputes;
      if (step == RedrawStep::LabelSetFetch) ++label_fetches;
    };
    // The indicator names go into both selectors in this order, so positions 0 to 3 stand for
    // Moving Average, MACD, RSI and Momentum; the indicator test sets positions 2, 3 and 0.
    main->SelectorBox(Selector::Group)->addItem("Alla");
    main->ObjectSelector()->addItem(
        QString::fromStdString(std::string(TrimBlanks(data.catalogue.InvestmentArray[1].DisplayName))));
    for (const char* name : {"Moving Average", "MACD", "RSI", "Momentum"}) {
      main->SelectorBox(Selector::Indicator1)->addItem(name);
      main->SelectorBox(Selector::Indicator2)->addItem(name);
    }
    // The main window is shown, so that its widgets report themselves visible; the screenshot test
    // checks the scroll bar's visibility.
    main->resize(1100, 850);
    main->show();
    // Events are processed, so that the new window's first draw happens here; the counters are
    // then zeroed, and each test counts only the redraws its own actions cause.
    if (open_chart) {
      Commands().SetChecked("Toolbar2.1", true);
      windows->ShowGraphFormCommand(false);
      QCoreApplication::processEvents();
      redraws = recomputes = label_fetches = 0;
    }
  }
  // The environment is made in a static helper, because it is needed while `program` is
  // initialised. Its chart timers are off, so no tick redraws behind a test's back.
  static ProgramEnvironment TestEnvironment(SettingsStore& settings, FileSystem& files,
                                            MessagePresenter& presenter) {
    ProgramEnvironment env{settings, files, presenter};
    env.ChartTimers = false;
    return env;
  }
  // The active chart's settings record, which every toggle and width command in these tests reads
  // and writes.
  ChartSettings& Chart() { return ActiveChart(state.Chart); }
  CommandTable& Commands() { return main->Commands(); }
  QAction* Action(const char* key) { return Commands().Action(key); }
  bool Checked(const char* key) { return Commands().IsChecked(key); }

  SettingsStore settings;
  RecordingPresenter presenter;
  std::unique_ptr<Program> program;
  ShellState& state;
  MainMDI* main;
  ChartWindows* windows;
  ChartCommandsUi* ui;
  int redraws = 0;
  // Stays 0 for commands that only redraw; the spacing and width rows check that.
  int recomputes = 0;  // redraws that rebuilt the series (RecalcNeeded was set)
  int label_fetches = 0;
};

// Calls `shown` each time `watched` shows.
class ShowWatch final : public QObject {
 public:
  // The event filter only watches: it keeps no reference to `watched`, and the watched object goes
  // on to handle each event as before.
  ShowWatch(QObject* watched, std::function<void()> shown) : shown_(std::move(shown)) {
    watched->installEventFilter(this);
  }
  // Returning false lets the Show event reach the watched object, so the toolbar still shows
  // normally.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) shown_();
    return false;
  }

 private:
  std::function<void()> shown_;
};

}  // namespace

class ChartCommandsUiTest : public QObject {
  Q_OBJECT

 private slots:
  // Each chart toggle gets a row triggered from its menu item and, when it has a button, a second
  // row triggered from that button. The button column is empty for toggles without one, and the
  // test then skips every button check.
  void togglesFromItemAndButton_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("button");
    for (const ChartToggle& t : ChartToggles()) {
      QTest::addRow("%s from its item", t.command) << t.item << t.item << (t.button ? t.button : "");
      if (t.button) QTest::addRow("%s from its button", t.command) << t.button << t.item << t.button;
    }
  }
  void togglesFromItemAndButton() {
    QFETCH(QString, trigger);
    QFETCH(QString, item);
    QFETCH(QString, button);
    MemoryFileSystem files;
    Rig rig(files);
    // The toggle is looked up again by its item, so that a row whose item is missing from the
    // table fails here instead of crashing on a null pointer.
    const ChartToggle* t = FindChartToggle(item.toStdString());
    QVERIFY(t);
    // Two clicks per mode turn the field on and back off. Starting from false, the first click
    // gives true and the second false, so the field ends where it began for the next mode.
    for (bool live : {true, false}) {
      rig.state.Redraw.ChartsLive = live;
      for (int click = 0; click < 2; ++click) {
        // `field` is a pointer to a member of the chart settings, so one loop covers every boolean
        // toggle.
        const bool before = rig.Chart().*t->field;
        // RecalcNeeded and the counters are cleared before each click, so each click is judged on
        // its own.
        rig.state.Redraw.RecalcNeeded = false;
        rig.redraws = rig.recomputes = 0;
        // The item and button show the record's state before the click.
        rig.Commands().SetChecked(item, before);
        if (!button.isEmpty()) rig.Commands().SetChecked(button, before);
        QVERIFY(rig.Action(trigger.toUtf8())->isEnabled());
        rig.Action(trigger.toUtf8())->trigger();
        QCOMPARE(rig.Chart().*t->field, !before);
        QCOMPARE(rig.Checked(item.toUtf8()), !before);
        if (!button.isEmpty()) QCOMPARE(rig.Checked(button.toUtf8()), !before);
        // With no chart live the record, check and button change and nothing is drawn.
        QCOMPARE(rig.redraws, live ? 1 : 0);
        // A live chart rebuilds its series at once. Without a live chart, the rebuild is only
        // marked as needed for the next redraw.
        QVERIFY(live ? rig.recomputes == 1 : rig.state.Redraw.RecalcNeeded);
        // Toggles tied to an indicator also enable or disable that indicator's selector to match
        // the new state.
        if (t->selector) {
          const Selector s =
              QString(t->selector) == "ID_Indicator1" ? Selector::Indicator1 : Selector::Indicator2;
          QCOMPARE(rig.main->SelectorBox(s)->isEnabled(), !before);
        }
      }
    }
  }

  // The two pane items keep enabled states of their own, apart from their buttons.
  void paneItemsAndButtonsAreSeparateEntries() {
    // Disabling the pane button leaves the pane item enabled, because they are two separate
    // actions. The volume and grid entries share a single action between item and button, so their
    // pointers compare equal.
    MemoryFileSystem files;
    Rig rig(files);
    rig.Commands().SetEnabled("Toolbar2.13", false);
    QVERIFY(rig.Action("ID_Ind1")->isEnabled());
    QVERIFY(rig.Action("ID_Ind1") != rig.Action("Toolbar2.13"));
    QCOMPARE(rig.Action("ID_ShowVolume"), rig.Action("Toolbar2.12"));
    QCOMPARE(rig.Action("ID_FishNet"), rig.Action("Toolbar1.14"));
  }

  // Triggering an already chosen width still redraws and recomputes. Choosing width two leaves
  // only that width item checked. A scale item sets the exponential flag by which item fired but
  // does not change its own check.
  void closeMarkAndScaleKeepTheChecksTheirRulesSay() {
    MemoryFileSystem files;
    Rig rig(files);
    rig.Chart().CloseWidth = 1;
    rig.Commands().SetChecked("ID_GraphCloseWidthOne", true);
    rig.Action("ID_GraphCloseWidthOne")->trigger();  // already checked: no change, still redrawn
    QVERIFY(rig.Checked("ID_GraphCloseWidthOne"));
    QCOMPARE(rig.Chart().CloseWidth, 1);
    QCOMPARE(rig.redraws, 1);
    QCOMPARE(rig.recomputes, 1);

    // The counters are not reset after the first trigger, so two redraws means this trigger drew
    // once.
    rig.Action("ID_GraphCloseWidthTwo")->trigger();
    QCOMPARE(rig.Chart().CloseWidth, 2);
    QVERIFY(rig.Checked("ID_GraphCloseWidthTwo"));
    QVERIFY(!rig.Checked("ID_GraphCloseWidthOne"));
    QVERIFY(!rig.Checked("ID_GraphCloseWidthOnBar"));
    QCOMPARE(rig.redraws, 2);

    // Each scale item fires from both check states, which shows that the check comes only from
    // SetChecked and not from the trigger.
    for (bool start_checked : {false, true}) {
      for (const char* key : {"ID_GraphScaleExponential", "ID_GraphScaleLinear"}) {
        rig.Commands().SetChecked(key, start_checked);
        rig.recomputes = 0;
        rig.Action(key)->trigger();
        QCOMPARE(rig.Chart().ExponentialPrice, QString(key) == "ID_GraphScaleExponential");
        QCOMPARE(rig.Checked(key), start_checked);
        QCOMPARE(rig.recomputes, 1);
      }
    }
  }

  // Zoom-in has no upper limit here (60 becomes 61). Zoom-out stops at 1 and widening stops at 5,
  // both without a word. Only narrowing at width 1 shows the message.
  void spacingWidthAndTheWidthMessage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("space");  // DaySpace, else DayWidth
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("message");
    QTest::addRow("zoom in without limit") << "Toolbar2.3" << true << 60 << 61 << false;
    QTest::addRow("zoom out") << "Toolbar2.4" << true << 2 << 1 << false;
    QTest::addRow("zoom out at 1") << "Toolbar2.4" << true << 1 << 1 << false;
    QTest::addRow("wider") << "Toolbar2.5" << false << 4 << 5 << false;
    QTest::addRow("wider at 5") << "Toolbar2.5" << false << 5 << 5 << false;
    QTest::addRow("narrower") << "Toolbar2.6" << false << 2 << 1 << false;
    QTest::addRow("narrower at 1") << "Toolbar2.6" << false << 1 << 1 << true;
  }
  void spacingWidthAndTheWidthMessage() {
    QFETCH(QString, button);
    QFETCH(bool, space);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, message);
    MemoryFileSystem files;
    Rig rig(files);
    // A reference to whichever field the row names, so the same variable is seeded before the
    // trigger and checked after it.
    std::int32_t& field = space ? rig.Chart().DaySpace : rig.Chart().DayWidth;
    field = before;
    rig.Action(button.toUtf8())->trigger();
    QCOMPARE(field, after);
    // A redraw only follows a change. For example, the "wider at 5" row leaves the width at 5 and
    // draws nothing.
    QCOMPARE(rig.redraws, after != before ? 1 : 0);
    QCOMPARE(rig.recomputes, 0);  // the series stay as they are
    // The presenter keeps every message shown, so its size counts the messages this trigger
    // produced.
    QCOMPARE(rig.presenter.shown().size(), size_t(message ? 1 : 0));
    if (message) QCOMPARE(rig.presenter.last().text, std::string("Det går inte att minska bredden mer."));
  }

  void periodButtonsDropTheLabelSet() {
    MemoryFileSystem files;
    Rig rig(files);
    // The button number is the period plus 7. Day comes twice, so the last trigger repeats the
    // period already shown and must still drop and fetch the label set.
    for (int period : {kPeriodWeek, kPeriodMonth, kPeriodDay, kPeriodDay}) {
      const QByteArray key = QByteArray("Toolbar2.") + QByteArray::number(7 + period);
      QVERIFY(rig.state.Chart.LabelSets[1] != 0);  // the set of the period drawn
      rig.redraws = rig.recomputes = rig.label_fetches = 0;
      rig.Action(key)->trigger();
      QCOMPARE(rig.Chart().Period, period);
      QVERIFY(rig.Checked(key));
      QCOMPARE(rig.redraws, 1);
      QCOMPARE(rig.recomputes, 1);
      // The set was dropped, so the redraw fetched the new period's (also for the period shown).
      QCOMPARE(rig.label_fetches, 1);
    }
    // After the last trigger (Day), the first window's caption ends with that period's name.
    QVERIFY(QString::fromStdString(rig.windows->Windows().front()->Caption()).endsWith(" - Dag"));
  }

  // Without a live chart, the Indicator1 selector stores nothing, while a change of Indicator2
  // stores the texts of both selectors and only marks the series for rebuilding.
  void indicatorSelectorsWithAndWithoutALiveChart() {
    MemoryFileSystem files;
    Rig rig(files);
    rig.Chart().Indicator1 = "Moving Average";
    rig.Chart().Indicator2 = "MACD";
    rig.state.Redraw.ChartsLive = false;
    rig.main->SetPosition(Selector::Indicator1, 2);  // RSI: stores nothing without a chart
    QCOMPARE(rig.Chart().Indicator1, std::string("Moving Average"));
    rig.main->SetPosition(Selector::Indicator2, 3);  // stores both selectors' texts
    QCOMPARE(rig.Chart().Indicator1, std::string("RSI"));
    QCOMPARE(rig.Chart().Indicator2, std::string("Momentum"));
    QCOMPARE(rig.redraws, 0);
    QVERIFY(rig.state.Redraw.RecalcNeeded);

    // Once charts are live, a selector change is stored and drawn at once, with the series
    // rebuilt.
    rig.state.Redraw.ChartsLive = true;
    rig.main->SetPosition(Selector::Indicator1, 0);
    QCOMPARE(rig.Chart().Indicator1, std::string("Moving Average"));
    QCOMPARE(rig.redraws, 1);
    QCOMPARE(rig.recomputes, 1);
  }

  // The floating price box flag flips on each trigger. It draws nothing and writes no setting to
  // the settings file.
  void floatingBoxButton() {
    MemoryFileSystem files;
    Rig rig(files);
    rig.state.Chart.FloatingPriceBox = true;
    rig.Commands().SetChecked("Toolbar2.24", true);
    rig.Action("Toolbar2.24")->trigger();
    QVERIFY(!rig.state.Chart.FloatingPriceBox);
    rig.Action("Toolbar2.24")->trigger();
    QVERIFY(rig.state.Chart.FloatingPriceBox);
    QCOMPARE(rig.redraws, 0);
    QVERIFY(!rig.settings.Has("GraphSettings", "ShowFloatingPrice"));
  }

  // The new-window command opens a second window, carries over the day width and spacing, and
  // passes through the object selection with the new-window flag set.
  void newWindowWithButtonOneReleasedOpensASecondWindow() {
    MemoryFileSystem files;
    Rig rig(files);
    // The object selection's click; the redraws set the selector too, so count the clicks
    // that find the new-window flag set.
    int object_clicks = 0;
    // This handler replaces the empty one set up by the rig.
    rig.main->SetSelectorClickHandler(Selector::Object, [&] {
      if (rig.state.MainWindow.NewChartObjectSelected) ++object_clicks;
    });
    const std::int32_t width = rig.Chart().DayWidth;
    const std::int32_t space = rig.Chart().DaySpace;
    // The button and the menu item are both tried, each starting from an unchecked Toolbar2.1 and
    // a cleared flag.
    for (const char* key : {"Toolbar2.2", "ID_NewGraph"}) {
      rig.Commands().SetChecked("Toolbar2.1", false);
      rig.state.MainWindow.NewChartObjectSelected = false;
      rig.Action(key)->trigger();
      QVERIFY(rig.Checked("Toolbar2.1"));
      QVERIFY(rig.state.MainWindow.NewChartObjectSelected);
    }
    // One window from the rig and one from each of the two triggers.
    QCOMPARE(rig.windows->Windows().size(), qsizetype(3));
    QVERIFY(object_clicks >= 2);
    QCOMPARE(rig.Chart().DayWidth, width);
    QCOMPARE(rig.Chart().DaySpace, space);
    // The newest window becomes the active chart, at index 3.
    QCOMPARE(rig.state.Chart.ActiveChartIndex, 3);

    // Command1 also opens a window, but it runs no object selection, so the count must stay at 0
    // and the flag stay clear.
    rig.state.MainWindow.NewChartObjectSelected = false;
    object_clicks = 0;
    rig.Action("Command1")->trigger();  // a new window, no object load
    QCOMPARE(rig.windows->Windows().size(), qsizetype(4));
    QCOMPARE(object_clicks, 0);
    QVERIFY(!rig.state.MainWindow.NewChartObjectSelected);
  }

  // The chart's sub-window is made active, so the screenshot command copies it.
  void screenshotWithAChartWindow() {
    MemoryFileSystem files;
    Rig rig(files);
    Frm_OwnGraph* chart = rig.windows->Windows().front();
    QMdiSubWindow* sub = chart->SubWindow();
    rig.main->MdiArea()->setActiveSubWindow(sub);
    QScrollBar* scroll = chart->ScrollBar();
    QVERIFY(scroll->isVisible());
    // The clipboard is cleared first, so any image found afterwards comes from the command.
    QApplication::clipboard()->clear();
    bool scroll_hidden_at_message = false;
    // The callback records whether the scroll bar was hidden while the message was up; the test
    // expects it to stay visible throughout.
    rig.presenter.on_show = [&](const MessageRequest&) { scroll_hidden_at_message = !scroll->isVisible(); };

    rig.Action("Toolbar2.25")->trigger();
    const QImage image = QApplication::clipboard()->image();
    QVERIFY(!image.isNull());
    // Dividing by the device pixel ratio compares logical sizes. For example, a 1600×1200 image at
    // ratio 2 equals an 800×600 sub-window.
    QCOMPARE(image.size() / image.devicePixelRatio(), sub->size());
    QVERIFY(scroll->isVisible());
    QVERIFY(!scroll_hidden_at_message);
    QCOMPARE(rig.presenter.shown().size(), size_t(1));
    QCOMPARE(rig.presenter.last().text, std::string("Diagrammet är kopierat till urklipp"));
    QCOMPARE(rig.presenter.last().title, std::string(kApplicationTitle));
    QCOMPARE(rig.presenter.last().icon, MessageIcon::None);
    // The copy goes to the clipboard only: no bitmap file is left in the application folder.
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/ab.bmp"));
  }

  // With no chart window open, the clipboard keeps its earlier text and one warning message is
  // shown.
  void screenshotWithoutAChartWindow() {
    MemoryFileSystem files;
    Rig rig(files, false);
    QApplication::clipboard()->setText("kept");
    rig.Action("Toolbar2.25")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    QCOMPARE(rig.presenter.shown().size(), size_t(1));
    QCOMPARE(rig.presenter.last().text, std::string("Diagrammet kunde inte kopieras till urklipp"));
    QCOMPARE(rig.presenter.last().icon, MessageIcon::Exclamation);
  }

  // The command states are set up from the chart record. The indicator flags set the item, the
  // button and the selector; the X grid flag sets the horizontal item and whether the finer grid
  // is enabled; the close width checks its item. A width item checked beforehand stays checked.
  void initCommandStatesOnTheWidgets() {
    MemoryFileSystem files;
    Rig rig(files, false);
    rig.Chart().ShowIndicator1 = true;
    rig.Chart().ShowIndicator2 = false;
    rig.Chart().ShowXGrid = false;
    rig.Chart().CloseWidth = 1;
    rig.state.Language().CurrentLanguage = 3;
    rig.Commands().SetChecked("ID_GraphCloseWidthTwo", true);
    rig.ui->InitCommandStates();
    // A language number of 3 is brought back to 1 by the start-up states.
    QCOMPARE(int(rig.state.Language().CurrentLanguage), 1);
    QVERIFY(rig.Checked("ID_Ind1") && rig.Checked("Toolbar2.13"));
    QVERIFY(!rig.Checked("ID_Ind2") && !rig.Checked("Toolbar2.14"));
    QVERIFY(rig.main->SelectorBox(Selector::Indicator1)->isEnabled());
    QVERIFY(!rig.main->SelectorBox(Selector::Indicator2)->isEnabled());
    QVERIFY(!rig.Checked("ID_ScaleLineHorizontal"));
    QVERIFY(!rig.Action("ID_ScaleLineMinHorizontal")->isEnabled());
    QVERIFY(rig.Checked("ID_GraphCloseWidthOne"));
    QVERIFY(rig.Checked("ID_GraphCloseWidthTwo"));  // keeps its state at start-up
    // WantsEnabled reads the state the command table asks for, which print and Toolbar1.4 do not
    // get at start-up.
    QVERIFY(!rig.Commands().WantsEnabled("ID_Print"));
    QVERIFY(!rig.Commands().WantsEnabled("Toolbar1.4"));

    // Selecting an object enables the finer grid again.
    rig.ui->UpdateObjectCommandStates();
    QVERIFY(rig.Action("ID_ScaleLineMinHorizontal")->isEnabled());
  }

  // An object selector with no items leaves only the commands that need no object, such as
  // Toolbar1.7 and help.
  void emptyGroupDisablesObjectCommandsAndKeepsHelp() {
    MemoryFileSystem files;
    Rig rig(files, false);
    rig.main->ObjectSelector()->clear();
    rig.main->ObjectSelector()->setToolTip("3 items found");
    rig.ui->UpdateObjectCommandStates();
    QVERIFY(rig.Commands().WantsEnabled("Toolbar1.7"));
    QVERIFY(rig.Commands().WantsEnabled("ID_HelpContents"));
    for (const char* key :
         {"Toolbar1.3", "Toolbar1.9", "Toolbar1.15", "Toolbar2.1", "Toolbar2.25", "Toolbar3.11",
          "ID_NextObject", "ID_Ind1", "ID_ShowVolume", "ID_GraphScaleLinear", "ID_Trigger"}) {
      // The key is passed as the failure message, so a failure names the command that stayed
      // enabled.
      QVERIFY2(!rig.Commands().WantsEnabled(key), key);
    }
    // The pane button's action itself is disabled, not only its wanted state.
    QVERIFY(!rig.Action("Toolbar2.12")->isEnabled());
    QVERIFY(!rig.main->SelectorBox(Selector::Indicator1)->isEnabled());
    // The tooltip left by the earlier list is cleared.
    QVERIFY(rig.main->ObjectSelector()->toolTip().isEmpty());
  }

  // A toolbar left floating in the run before comes back as the toolbar itself floats when
  // pulled off: a tool window of the main window (kept in front of it), at its place as far
  // as the screen lets it, and wide enough for every button, with no overflow button.
  void aFloatingToolbarComesBackInFrontAndWhole_data() {
    // The off-screen rows do not check the exact place, only that the frame fits on the available
    // screen.
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<bool>("on_screen");
    QTest::addRow("main toolbar") << 1 << QPoint(40, 300) << true;
    QTest::addRow("chart toolbar") << 2 << QPoint(60, 320) << true;
    QTest::addRow("drawing toolbar") << 3 << QPoint(150, 120) << true;
    QTest::addRow("chart toolbar, place off the screen") << 2 << QPoint(5000, 4000) << false;
    QTest::addRow("drawing toolbar, place above the screen") << 3 << QPoint(-300, -200) << false;
  }
  void aFloatingToolbarComesBackInFrontAndWhole() {
    QFETCH(int, toolbar);
    QFETCH(QPoint, stored);
    QFETCH(bool, on_screen);
    // The layout is saved before the program starts, so it is restored as the one left floating by
    // the previous run.
    test::ProgramOnDisk rig(test::WriteSampleOwnFiles);
    ToolbarLayout floating;
    // The drawing toolbar is stored on the right and the others on top, yet each must come back
    // horizontal.
    floating.area = toolbar == 3 ? ToolbarArea::Right : ToolbarArea::Top;
    floating.floating = true;
    floating.floating_pos = std::make_pair(stored.x(), stored.y());
    test::MustWork(SaveToolbarLayout(*rig.settings, toolbar, floating));
    MainMDI& main = rig.program->Main();
    QToolBar* bar = main.Toolbar(toolbar);
    // Shown before the main window, it is tied to no window on the desktop and comes up
    // behind the main window.
    bool shown = false;
    bool main_shown_first = true;
    // `main_shown_first` stays true only if the main window was already visible at every Show of
    // the toolbar.
    ShowWatch watch(bar, [&] {
      shown = true;
      main_shown_first = main_shown_first && main.isVisible();
    });
    rig.StartShown(QSize(900, 600));

    QVERIFY(shown && main_shown_first);
    QVERIFY(bar->isFloating() && bar->isVisible());
    QVERIFY(bar->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    QVERIFY(bar->windowHandle() != nullptr);
    // The toolbar's window has the main window as its transient parent, which keeps it in front of
    // the main window.
    QCOMPARE(bar->windowHandle()->transientParent(), main.windowHandle());

    const QRect screen = main.screen()->availableGeometry();
    if (on_screen) QCOMPARE(bar->pos(), stored);
    QVERIFY2(
        screen.contains(bar->frameGeometry()),
        qPrintable(QString("%1,%2 %3x%4").arg(bar->x()).arg(bar->y()).arg(bar->width()).arg(bar->height())));
    // Qt's toolbar extension button appears only when buttons do not fit. If it is absent or
    // hidden, every button has room.
    auto* overflow = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    QVERIFY(overflow == nullptr || !overflow->isVisible());
    // Each visible action must have a visible widget that lies wholly inside the toolbar.
    for (QAction* button : bar->actions()) {
      if (!button->isVisible()) continue;
      QWidget* widget = bar->widgetForAction(button);
      QVERIFY(widget != nullptr && widget->isVisible());
      QVERIFY(bar->rect().contains(widget->geometry()));
    }
  }

  // The first rig lives only inside this block. Its settings are written to `files`, which the new
  // stores below read again.
  void layoutsRoundTripThroughTheSettingsFile() {
    MemoryFileSystem files;
    {
      Rig rig(files, false);
      rig.main->addToolBar(Qt::LeftToolBarArea, rig.main->Toolbar(3));
      rig.main->addToolBar(Qt::BottomToolBarArea, rig.main->Toolbar(1));
      QVERIFY(rig.ui->SaveToolbarLayout(1).ok());
      QVERIFY(rig.ui->SaveToolbarLayout(3).ok());
      // Moving the chart toolbar saves TL2 at once, run-time buttons included.
      rig.main->addToolBar(Qt::BottomToolBarArea, rig.main->Toolbar(2));
      // The signal is emitted by hand, as a real move would emit it; the UI answers by saving the
      // chart toolbar's layout at once.
      emit rig.main->Toolbar(2)->topLevelChanged(false);
      const auto tl2 = LoadToolbarLayout(rig.settings, 2);
      QVERIFY(tl2);
      QCOMPARE(tl2->area, ToolbarArea::Bottom);
      // The 25 stored buttons include the run-time ones, and the last of them is button 25.
      QCOMPARE(tl2->buttons.size(), size_t(25));
      QCOMPARE(tl2->buttons.back(), 25);
      const auto tl3 = LoadToolbarLayout(rig.settings, 3);
      QVERIFY(tl3);
      QCOMPARE(tl3->side, ToolbarArea::Left);
    }
    // A stored order with the first two chart buttons swapped.
    SettingsStore store("/cfg/pk.ini", files);
    // The layout is read back, its first two buttons are swapped, and it is saved again, as the
    // next start will find it.
    ToolbarLayout tl2 = *LoadToolbarLayout(store, 2);
    std::swap(tl2.buttons[0], tl2.buttons[1]);
    QVERIFY(SaveToolbarLayout(store, 2, tl2).ok());

    // The next start restores them before the run-time buttons exist.
    ShellState state;
    SettingsStore settings("/cfg/pk.ini", files);
    MainMDI main(state);
    RecordingPresenter presenter;
    ChartCommandsUi ui(main, state, settings, presenter);
    test::RunLoadWithoutWindows(
        state, {settings, files, presenter},
        {.Selectors = &main, .FillSlots = [&ui](StartupSequence& q) { ui.FillLoadSteps(q); }});
    QCOMPARE(main.toolBarArea(main.Toolbar(1)), Qt::BottomToolBarArea);
    QCOMPARE(main.toolBarArea(main.Toolbar(2)), Qt::BottomToolBarArea);
    QCOMPARE(main.toolBarArea(main.Toolbar(3)), Qt::LeftToolBarArea);
    // The swapped order shows: button 2, then button 1, then button 3 as before.
    QCOMPARE(main.Toolbar(2)->actions().at(0), main.ToolbarButton(2, 2));
    QCOMPARE(main.Toolbar(2)->actions().at(1), main.ToolbarButton(2, 1));
    QCOMPARE(main.Toolbar(2)->actions().at(2), main.ToolbarButton(2, 3));
    // Adding the run-time buttons after the restore brings the chart toolbar up to its full 25
    // actions.
    main.AddRuntimeChartButtons();
    QCOMPARE(main.Toolbar(2)->actions().size(), qsizetype(25));
    // The drawing toolbar's side is still the one saved by the first rig.
    QCOMPARE(ui.CurrentLayout(3).side, std::optional<ToolbarArea>(ToolbarArea::Left));
  }
};

}  // namespace pk

using pk::ChartCommandsUiTest;
PK_QTEST_REGISTER(ChartCommandsUiTest)
#include "chart_commands_ui_test.moc"
