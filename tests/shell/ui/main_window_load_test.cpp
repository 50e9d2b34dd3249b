// The start-up: the splash load and the main window's numbered load over a settings file in
// memory: the step table, a failing step, bad stored values, the missing data folder and
// a second instance.
#include "shell/ui/main_window_load.h"

#include <QKeyEvent>
#include <QLockFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/qt_message_presenter.h"
#include "shell/startup_settings.h"
#include "shell/ui/help_service.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/program_start.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/splash_window.h"
#include "support/message_box_driver.h"
#include "support/modal_window.h"
#include "support/must_work.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// One program start: settings and folders in memory, a recording presenter.
struct Start {
  // Members are built in declaration order and each later one takes references to earlier ones
  // (settings to files, env to settings, files and presenter, the windows, help and load to
  // state), so moving a member above what it uses would hand it an object not yet built.
  MemoryFileSystem files;
  SettingsStore settings{"/cfg/settings.ini", files};
  RecordingPresenter presenter;
  ShellEnvironment env{settings, files, presenter};
  ShellState state;
  ShellServices services;
  SplashWindow splash{state.Language()};
  MainMDI main{state};
  HelpService help{presenter, state.Language()};
  MainWindowLoad load{state, env, services, main, &splash, &help};
  // A fresh temporary folder per Start keeps one test's lock file from making the next test's
  // start look like a second instance; it must come before instance, which takes its lock path
  // from it.
  QTemporaryDir runtime;
  SingleInstance instance{runtime.filePath("pk.lock")};

  // The data folder exists and the settings name the program path, the data path and the feed
  // format, so an untouched Start loads cleanly; a test changes one of these with settings.Save
  // before Run, as the missing-folder test does with DataPath "/gone".
  Start() {
    files.AddFolder("/data");
    test::MustWork(settings.Save("Directories", "Path", "/prog/"));
    test::MustWork(settings.Save("Directories", "DataPath", "/data"));
    test::MustWork(settings.Save("MISC", "FeedFormat", "PK"));
  }
  // An empty optional means the program goes on to its main window; a value is the exit code with
  // which the start ends it, such as kExitDataFolderMissing or kExitSecondInstance below.
  std::optional<int> Run() { return RunSplashLoad(state, env, splash, instance, load, main); }
};

}  // namespace

class MainWindowLoadTest : public QObject {
  Q_OBJECT

 private slots:
  // Collects every step's number in run order and, apart from them, the numbers of the steps that
  // have no run body yet.
  void stepTableHasTheLinesInOrder() {
    Start s;
    QList<int> lines, slot_lines;
    for (const StartupStep& step : s.load.Sequence().steps()) {
      lines << step.line;
      if (!step.run) slot_lines << step.line;
    }
    // The whole list is compared, so adding, removing or reordering a step means updating this
    // expected list as well.
    QCOMPARE(lines,
             (QList<int>{20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120, 130, 140, 150, 160, 170,
                         180, 190, 200, 260, 270, 280, 290, 300, 310, 320, 330, 340, 350, 360, 370, 380,
                         390, 400, 410, 420, 440, 470, 500, 530, 540, 550, 580, 590, 600, 720, 760, 770}));
    // These bodiless steps are the ones a test can Fill without replacing work of the load, as
    // goodStart does with 120 and 720.
    QCOMPARE(slot_lines, (QList<int>{110, 120, 130, 140, 160, 190, 200, 260, 270, 280, 290, 300, 310, 330,
                                     350, 360, 720}));
  }

  void goodStart() {
    Start s;
    // A stored value beyond its field's range takes the default and stops nothing.
    QVERIFY(s.settings.Save("Indicatortest", "Delay", "40000").ok());
    QVERIFY(s.settings.Save("Indicatortest", "ShortOnly", "True").ok());
    // Counts calls of the trigger-check hook; the load must call it exactly once (checked at the
    // end).
    int trigger_checks = 0;
    s.services.CheckTriggersAtStartup = [&trigger_checks] { ++trigger_checks; };
    QStringList order;
    // Step 120's body records what the window looks like while the load is under way: status panel
    // 1 not there yet, and the window disabled with the wait cursor.
    QVERIFY(s.load.Sequence().Fill(120, Always([&order, &s] {
                                     order << QString("catalogue, status panels: %1, waiting: %2")
                                                  .arg(s.main.StatusPanel(1) != nullptr)
                                                  .arg(!s.main.isEnabled() &&
                                                       s.main.cursor().shape() == Qt::WaitCursor);
                                   })));
    // By step 720 the window is still disabled; it is enabled only once the whole load has
    // finished.
    QVERIFY(s.load.Sequence().Fill(720, Always([&order, &s] {
                                     order << QString("command line, enabled: %1").arg(s.main.isEnabled());
                                   })));

    // An empty optional: the load ended without asking the program to exit.
    QCOMPARE(s.Run(), std::optional<int>());
    QCOMPARE(test::ShownTexts(s.presenter), QStringList());
    QCOMPARE(order, (QStringList{"catalogue, status panels: 0, waiting: 1", "command line, enabled: 0"}));
    // The title and the splash's version label carry the same version text.
    QCOMPARE(s.main.windowTitle(), QString("Pelmora Kastrin 3.1.1 r31"));
    QCOMPARE(s.splash.VersionLabel()->text(), QString("Version 3.1.1 r31"));
    QVERIFY(s.main.isVisible());
    QVERIFY(!s.splash.isVisible());
    QVERIFY(s.main.isEnabled());
    QCOMPARE(s.main.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(s.state.MainWindow.okNewActivate);
    QVERIFY(s.state.MainWindow.newState);
    QCOMPARE(s.state.MRU.MRULastIndex, -1);
    // A full load leaves 25 buttons on the chart toolbar, against the 22 that a failed load leaves
    // (see the failure test).
    QCOMPARE(s.main.ToolbarButtonCount(2), 25);
    QVERIFY(s.main.Commands().IsChecked("Toolbar2.8"));  // period day
    QVERIFY(s.main.Commands().IsChecked("Toolbar2.1"));  // ShowGraphAtStartup missing counts as 1
    QCOMPARE(s.main.StatusPanel(1)->text(), QString::fromUtf8("Portfölj: Ingen"));
    QCOMPARE(trigger_checks, 1);
    QCOMPARE(s.state.IndicatorNames.IndicatorNameCount, 22);
    QCOMPARE(s.state.IndicatorNames.SignalIndicatorNames.size(), size_t(12));
    QCOMPARE(s.state.ScaleSteps(45).Step, 100000000.0f);
    QVERIFY(s.state.Redraw.ScrollEventsEnabled && s.state.Redraw.SyncCombosOnRedraw &&
            s.state.Redraw.RecalcNeeded);
    QCOMPARE(s.state.Chart.ChartTable.size(), size_t(2));
    QCOMPARE(s.state.Chart.ActiveChartIndex, 1);
    QCOMPARE(s.state.Chart.ChartTable[1].Indicator2, std::string("MACD"));  // the settings were read
    QCOMPARE(s.help.HelpFile(), std::string("/prog/PelmoraKastrin2.chm"));
    // The 40000 saved above is out of range and reads back as 0 without a box.
    QCOMPARE(s.state.Backtest.Settings.Delay, std::int16_t(0));
    QCOMPARE(s.state.Backtest.Settings.ShortOnly, kFlagTrue);
    QCOMPARE(s.state.Backtest.Settings.InitialEquity, 10000.0f);
    // The load writes LastItems back to the settings even though none was stored.
    QCOMPARE(s.settings.Get("Misc", "LastItems"), std::string("0,0,0,0"));
    QVERIFY(!s.main.SelectorBox(Selector::Indicator1)->isEnabled());  // pane 1 hidden by default
  }

  // A step made to fail reports its line, later steps do not run, and the window stays usable.
  void failingStepReportsItsLine_data() {
    // Step 150 and step 770 return Failed, step 530 throws; both kinds of failure must be reported
    // the same way.
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("throws");
    QTest::addRow("150 fails") << 150 << false;
    QTest::addRow("530 throws") << 530 << true;
    QTest::addRow("770 fails") << 770 << false;
  }
  void failingStepReportsItsLine() {
    QFETCH(int, line);
    QFETCH(bool, throws);
    Start s;
    bool later_ran = false;
    // Fill replaces the body of the named step, whether or not it had one.
    s.load.Sequence().Fill(line, [throws]() -> StepResult {
      if (throws) throw std::runtime_error("broken");
      return StepResult::Failed;
    });
    // Step 720 tells whether the load went on past the failing step.
    s.load.Sequence().Fill(720, Always([&later_ran] { later_ran = true; }));

    QCOMPARE(s.Run(), std::optional<int>());
    QCOMPARE(s.presenter.shown().size(), size_t(1));
    const MessageRequest& box = s.presenter.last();
    // The box names the failing step's number, so "MainMDI - 530" for the throwing row.
    QCOMPARE(QString::fromStdString(box.text), QString("MainMDI - %1").arg(line));
    QCOMPARE(box.title, std::string("Pelmora Kastrin 2"));
    QCOMPARE(box.icon, MessageIcon::None);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    // Only the 770 row fails after step 720 has run; for 150 and 530 the load stops before
    // reaching it.
    QCOMPARE(later_ran, line > 720 ? true : false);
    QVERIFY(s.main.isEnabled());
    QCOMPARE(s.main.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!s.state.MainWindow.okNewActivate);
    QVERIFY(s.state.MainWindow.LoadFailed);
    // Three fewer chart-toolbar buttons than after a good load.
    QCOMPARE(s.main.ToolbarButtonCount(2), 22);
    QVERIFY2(s.main.Commands().IsChecked("Toolbar2.1"),
             "after a failed load the splash still presses chart button 1 and hides itself");
    QVERIFY(!s.splash.isVisible());
    // The window can still be closed: the failure leaves nothing holding it open.
    QVERIFY(s.main.close());
  }

  // LastItems that are not numbers, a language number of 300 and "yes" for a 0/1 setting all fall
  // back to defaults; none of them shows a box or stops the load.
  void badStoredValuesStartWithoutABox() {
    Start s;
    QVERIFY(s.settings.Save("Misc", "LastItems", "a,b,c,d").ok());
    QVERIFY(s.settings.Save("Misc", "Lang", "300").ok());
    QVERIFY(s.settings.Save("Indicator", "ShowGraphAtStartup", "yes").ok());
    QCOMPARE(s.Run(), std::optional<int>());
    QCOMPARE(test::ShownTexts(s.presenter), QStringList());
    QVERIFY(s.state.MainWindow.okNewActivate);
    QVERIFY(s.main.Commands().IsChecked("Toolbar2.1"));
    // The unreadable "yes" counts as 1, the same as a missing value.
    QCOMPARE(int(s.state.Parameters.GraphAtStartup), 1);
  }

  // Only an explicit 0 leaves chart button 1 up, unlike the missing or unreadable value above.
  void showGraphAtStartupZeroLeavesButtonOneUp() {
    Start s;
    QVERIFY(s.settings.Save("Indicator", "ShowGraphAtStartup", "0").ok());
    s.Run();
    QVERIFY(!s.main.Commands().IsChecked("Toolbar2.1"));
  }

  void missingDataFolderEndsTheProgram() {
    Start s;
    QVERIFY(s.settings.Save("Directories", "DataPath", "/gone").ok());
    // A byte copy of the settings file, to show that the ended start writes nothing back.
    const Bytes settings_before = *s.files.Get("/cfg/settings.ini");
    QCOMPARE(s.Run(), std::optional<int>(kExitDataFolderMissing));
    // The folder looked for on a second line.
    QCOMPARE(test::ShownTexts(s.presenter), QStringList{"Nembra Uplink not installed!\n" +
                                                        QString::fromStdString(s.state.Startup.DataFolder)});
    QVERIFY(QString::fromStdString(s.state.Startup.DataFolder).startsWith("/gone"));
    QVERIFY(!s.main.isVisible());
    // Nothing is written under the program path either.
    QVERIFY(s.files.List("/prog").empty());
    QCOMPARE(*s.files.Get("/cfg/settings.ini"), settings_before);
  }

  // The splash stays on top of every window: a box of the load would open underneath it, so
  // the splash steps aside while the box is up.
  void aBoxDuringTheLoadIsNotHiddenByTheSplash() {
    Start s;
    QVERIFY(s.settings.Save("Directories", "DataPath", "/gone").ok());
    // A presenter that shows real message boxes, so the test can see which window is on top while
    // a box is up.
    QtMessagePresenter boxes;
    // StepAsideFor hooks the splash to this presenter so the splash hides for each box and comes
    // back after it.
    s.splash.StepAsideFor(boxes);
    const ShellEnvironment env{s.settings, s.files, boxes};
    // A second load is built over the new environment because s.load keeps the recording
    // presenter.
    MainWindowLoad load{s.state, env, s.services, s.main, &s.splash, &s.help};
    QString text;
    bool splash_visible = true;
    bool box_visible = false;
    // The callback runs while the box is open, so it records the splash's and the box's visibility
    // at that moment before accepting the box.
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      splash_visible = s.splash.isVisible();
      box_visible = box->isVisible();
      box->accept();
    });
    QCOMPARE(RunSplashLoad(s.state, env, s.splash, s.instance, load, s.main),
             std::optional<int>(kExitDataFolderMissing));
    QVERIFY(text.startsWith("Nembra Uplink not installed!\n/gone"));
    QVERIFY(box_visible);
    QVERIFY(!splash_visible);
    QVERIFY(s.splash.isVisible());  // back once the box has closed
  }

  void secondInstanceEndsSilentlyBeforeTheLoad() {
    Start s;
    // Another lock object takes the lock first; tryLock(0) returns at once instead of waiting.
    QLockFile first(s.instance.LockPath());
    QVERIFY(first.tryLock(0));
    // The start ends before the load begins: no box, no title and no shown window.
    QCOMPARE(s.Run(), std::optional<int>(kExitSecondInstance));
    QVERIFY(s.presenter.shown().empty());
    QVERIFY(s.main.windowTitle().isEmpty());
    QVERIFY(!s.main.isVisible());
  }

  void recentFilesFailureCannotStopTheLoad() {
    Start s;
    // The replacement changes the recent-file index and then throws, to show that a failing
    // recent-file list is contained.
    s.load.LoadMRUFileList = [&s] {
      s.state.MRU.MRULastIndex = 3;
      throw std::runtime_error("damaged list");
    };
    QCOMPARE(s.Run(), std::optional<int>());
    // The index set before the throw does not survive: the load leaves the list at -1 (empty).
    QCOMPARE(s.state.MRU.MRULastIndex, -1);
    QVERIFY(s.state.MainWindow.okNewActivate);
  }

  void splashShowsProgressAndHidesOnAKey() {
    LanguageState english{kEnglish};
    SplashWindow splash(english);
    splash.ShowCentred();
    QCOMPARE(splash.width(), TwipsOf(splash, 4785));
    // The English splash turns the Swedish status text into its English one.
    splash.SetStatus("Synkroniserar...");
    QCOMPARE(splash.StatusLabel()->text(), QString("Synchronizing ..."));
    // A value over 100 shows as 100 on the bar.
    splash.SetProgress(140);
    QCOMPARE(splash.ProgressBar()->value(), 100);
    // Any key hides the splash.
    QTest::keyClick(&splash, Qt::Key_A);
    QVERIFY(!splash.isVisible());
  }

  void splashRepaintsTheBarOnlyWhenThePercentageChanges() {
    struct PaintCounter : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
      }
    } counter;
    LanguageState english{kEnglish};
    SplashWindow splash(english);
    splash.ShowCentred();
    QCoreApplication::processEvents();  // the window's own first paints
    // Installed only after the window's first paints, so the count covers only paints caused by
    // SetProgress.
    splash.ProgressBar()->installEventFilter(&counter);
    // Each call shows object*100/2000 percent, e.g. object 19 gives 0, object 20 gives 1, object
    // 2000 gives 100, so each percentage from 1 to 100 is set twenty times in a row.
    for (int object = 1; object <= 2000; ++object) splash.SetProgress(object * 100 / 2000);
    QCOMPARE(splash.ProgressBar()->value(), 100);
    // One per percentage 1..100 (the style may add one), not one per object.
    QVERIFY2(counter.paints >= 100 && counter.paints <= 101, qPrintable(QString::number(counter.paints)));
  }

  void aMissingHelpPageShowsTheFixedMessage() {
    RecordingPresenter presenter;
    LanguageState language;
    HelpService help(presenter, language);
    // A help service on its own, with no program loaded, asked for a page that is not there.
    QVERIFY(!help.Open("PelmoraKastrin2"));
    QCOMPARE(presenter.last().text, std::string("file ' PelmoraKastrin2.html ' missing"));
    QCOMPARE(presenter.last().title, std::string("Pelmora Kastrin 2"));
    QCOMPARE(presenter.last().icon, MessageIcon::None);
    // No help window is created for a missing page.
    QVERIFY(!help.Window());
  }

 private:
  // Converts twips (1440 to the inch) to pixels at the widget's logical DPI, rounding to nearest:
  // at 96 DPI, 4785 twips give 4785*96/1440 = 319.0, plus 0.5 truncated to 319.
  static int TwipsOf(const QWidget& w, double twips) {
    return static_cast<int>(twips * w.logicalDpiX() / 1440 + 0.5);
  }
};

}  // namespace pk

using pk::MainWindowLoadTest;
PK_QTEST_REGISTER(MainWindowLoadTest)
#include "main_window_load_test.moc"
