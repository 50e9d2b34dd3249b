// The update check in the main window: the boxes and NextUpdate values for each answer of
// the updater, the automatic check on the first tick only, one check at a time, and small
// scripts in the updater's place started as real processes (no shell between).
#include "shell/ui/update_check_ui.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "core/day_numbers.h"
#include "shell/ui/main_mdi.h"
#include "support/message_box_driver.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// Answers when the test says so.
class FakeLauncher final : public UpdaterLauncher {
 public:
  // Records the program followed by its arguments as one list and keeps the callback until the
  // test calls Finish; no process runs.
  void StartCheck(const QString& program, const QStringList& arguments,
                  std::function<void(const UpdaterExit&)> done) override {
    checks << (QStringList{program} + arguments);
    pending = std::move(done);
  }
  // Records the program and reports success according to detached_starts, so a test can make the
  // detached start fail.
  bool StartDetached(const QString& program) override {
    detached << program;
    return detached_starts;
  }
  // Moves the callback out and clears `pending` before calling it, so a check started from inside
  // the callback keeps its own callback; calling Finish with nothing pending invokes an empty
  // std::function, which throws std::bad_function_call.
  void Finish(const UpdaterExit& exit) {
    auto done = std::move(pending);
    pending = nullptr;
    done(exit);
  }

  QList<QStringList> checks;
  QStringList detached;
  bool detached_starts = true;
  std::function<void(const UpdaterExit&)> pending;
};

// The test's today, 2026-03-10; a week on is 20260317, the NextUpdate value the tests expect after
// a check that schedules the next one.
const double kToday = ToDayNumber(2026, 3, 10);
constexpr const char* kNoUpdate = "För närvarande finns inga tillgängliga uppdateringar";
constexpr const char* kFailed = "Det uppstod ett problem vid uppdateringen. Vänligen försök senare.";
constexpr const char* kOffer = "Det finns en ny version av Pelmora Kastrin 2, Vill du uppdatera?";

// A main window whose program folder holds `script` as the updater (none when empty).
struct Checker {
  // Creates the folder inside the temporary directory, with a trailing "/" so that appending
  // kUpdaterFileName yields the updater's path; the clock is fixed and RunningProgramFolder points
  // at a separate "elsewhere" folder.
  explicit Checker(const QString& script, UpdaterLauncher* launcher, const QString& folder = "program")
      : launcher(launcher) {
    const std::string program = dir.filePath(folder).toStdString() + "/";
    std::filesystem::create_directories(program);
    state.Startup.ProgramFolder = program;
    updater = program + std::string(kUpdaterFileName);
    if (!script.isEmpty()) {
      // The temporary stream is flushed and closed at the end of this statement, so the script is
      // complete before its permissions are set.
      std::ofstream(updater) << "#!/bin/sh\n" << script.toStdString() << "\n";
      std::filesystem::permissions(updater, std::filesystem::perms::owner_all);
    }
    check.Today = [] { return kToday; };
    check.RunningProgramFolder = dir.filePath("elsewhere").toStdString();
  }
  // "(none)" is returned only when no NextUpdate value has been written.
  std::string NextUpdate() const { return settings.Get(kNextUpdateSection, kNextUpdateKey, "(none)"); }
  QStringList Texts() const { return test::ShownTexts(presenter); }
  bool ItemEnabled() { return main.Commands().Action("ID_CheckForUpdates")->isEnabled(); }

  UpdaterLauncher* launcher;  // null: the real processes
  QTemporaryDir dir;
  std::string updater;
  MemoryFileSystem files;
  SettingsStore settings{"/cfg/settings.ini", files};
  RecordingPresenter presenter;
  ShellEnvironment env{settings, files, presenter};
  ShellState state;
  MainMDI main{state};
  // Declared last because InstallUpdateCheck takes the window, state and environment declared
  // above; `launcher` is the first member, so it is already set by the time this runs.
  UpdateChecker& check = InstallUpdateCheck(main, state, env, launcher);
};

}  // namespace

class UpdateCheckUiTest : public QObject {
  Q_OBJECT

 private slots:
  void answersShowAndWrite_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("code");  // -2: the updater could not start, -3: it crashed
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("next_update");
    const QString week = "20260317";
    const QString none = "(none)";
    // Automatic rows write a week ahead after codes 0, 255 and 2; failures and code 3 leave the
    // schedule unwritten. Manual rows never write.
    QTest::addRow("auto no update") << true << 0 << QStringList{kNoUpdate} << week;
    QTest::addRow("auto failed") << true << 1 << QStringList{kFailed} << none;
    QTest::addRow("auto could not start") << true << -2 << QStringList{kFailed} << none;
    QTest::addRow("auto crashed") << true << -3 << QStringList{kFailed} << none;
    QTest::addRow("auto nothing to say") << true << 3 << QStringList{} << none;
    QTest::addRow("auto no answer") << true << 255 << QStringList{} << week;
    QTest::addRow("auto update") << true << 2 << QStringList{kOffer} << week;
    QTest::addRow("manual no update") << false << 0 << QStringList{kNoUpdate} << none;
    QTest::addRow("manual failed") << false << 1 << QStringList{kFailed} << none;
    QTest::addRow("manual no answer") << false << 255 << QStringList{} << none;
    QTest::addRow("manual update") << false << 2 << QStringList{kOffer} << none;
  }
  void answersShowAndWrite() {
    QFETCH(bool, automatic);
    QFETCH(int, code);
    QFETCH(QStringList, texts);
    QFETCH(QString, next_update);
    FakeLauncher launcher;
    Checker c("exit 0", &launcher);
    // Every Yes/No question is answered No, so the update offer is declined and nothing is started
    // detached.
    c.presenter.AnswerAlways(kAnswerNo);
    c.check.CheckForUpdatesCommand(automatic);
    QCOMPARE(launcher.checks.size(), 1);
    QCOMPARE(launcher.checks[0],
             (QStringList{QString::fromStdString(c.updater), "/quickcheck", "/justcheck", "/noerr"}));
    // Translates the row's code into the exit: -2 gives {false, false, 0}, -3 gives {true, true,
    // 0}, and any non-negative code passes through, e.g. 2 gives {true, false, 2}.
    launcher.Finish({code != -2, code == -3, code < 0 ? 0 : code});
    QCOMPARE(c.Texts(), texts);
    QCOMPARE(QString::fromStdString(c.NextUpdate()), next_update);
    QVERIFY(launcher.detached.isEmpty());  // the offer was declined
  }

  void theBoxesLookAsTheyShould() {
    FakeLauncher launcher;
    Checker c("exit 0", &launcher);
    // Three manual checks answered 0, 1 and 2 show three boxes in that order: information, error
    // and offer.
    for (int code : {0, 1, 2}) {
      c.check.CheckForUpdatesCommand(false);
      launcher.Finish({true, false, code});
    }
    const std::vector<MessageRequest>& shown = c.presenter.shown();
    QCOMPARE(shown.size(), size_t{3});
    QCOMPARE(shown[0].title, std::string("Information"));
    QCOMPARE(shown[0].icon, MessageIcon::Information);
    QCOMPARE(shown[1].title, std::string("Felmeddelande"));
    QCOMPARE(shown[1].icon, MessageIcon::Exclamation);
    QCOMPARE(shown[2].title, std::string("Uppdatera"));
    QCOMPARE(shown[2].icon, MessageIcon::None);
    QCOMPARE(shown[2].buttons, MessageButtons::YesNo);
    // Escape on the offer declines it, as "Nej" does.
    const QStringList started = launcher.detached;
    // Escape is the answer this time; the fourth box, the offer, appears, but the list of detached
    // starts stays as it was.
    c.presenter.AnswerEscape();
    c.check.CheckForUpdatesCommand(false);
    launcher.Finish({true, false, 2});
    QCOMPARE(c.presenter.shown().size(), size_t{4});
    QCOMPARE(launcher.detached, started);
  }

  void yesStartsTheUpdaterOnItsOwnAndAFailedStartIsReported() {
    FakeLauncher launcher;
    Checker c("exit 0", &launcher);
    c.presenter.AnswerAlways(kAnswerYes);
    c.check.CheckForUpdatesCommand(true);
    launcher.Finish({true, false, 2});
    // Yes starts the updater detached by its own path, and a successful start shows no further
    // box.
    QCOMPARE(launcher.detached, QStringList{QString::fromStdString(c.updater)});
    QCOMPARE(c.Texts(), QStringList{kOffer});

    // With the detached start made to fail, the offer is followed by the failure box.
    launcher.detached_starts = false;
    c.check.CheckForUpdatesCommand(false);
    launcher.Finish({true, false, 2});
    QCOMPARE(c.Texts(), (QStringList{kOffer, kOffer, kFailed}));
  }

  void aMissingUpdaterIsNamedOnlyWhenAskedFor_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("executable");
    QTest::addRow("missing") << QString() << true;
    QTest::addRow("not executable") << QString("exit 0") << false;
  }
  // The manual check names the missing updater and leaves the schedule alone; the
  // automatic one shows nothing and waits a week, as after a "no update" answer.
  void aMissingUpdaterIsNamedOnlyWhenAskedFor() {
    QFETCH(QString, script);
    QFETCH(bool, executable);
    FakeLauncher launcher;
    Checker c(script, &launcher);
    // The not-executable row keeps the file but removes its execute permission; both rows must
    // behave the same way.
    if (!executable)
      std::filesystem::permissions(c.updater,
                                   std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    c.check.CheckForUpdatesCommand(false);
    QCOMPARE(c.Texts(), QStringList{"file ' wyUpdate.exe ' missing"});
    QCOMPARE(c.presenter.last().title, std::string(kApplicationTitle));
    QCOMPARE(c.presenter.last().icon, MessageIcon::None);
    QCOMPARE(c.NextUpdate(), std::string("(none)"));
    // The automatic check launches nothing, adds no box, and writes a week ahead.
    c.check.CheckForUpdatesCommand(true);
    QVERIFY(launcher.checks.isEmpty());
    QCOMPARE(c.Texts().size(), 1);
    QCOMPARE(c.NextUpdate(), std::string("20260317"));
    // The next automatic check is not due for a week.
    c.check.CheckForUpdatesCommand(true);
    QCOMPARE(c.Texts().size(), 1);
  }

  void theAutomaticCheckRunsOnTheFirstTickOnlyAndWhenDue() {
    FakeLauncher launcher;
    Checker c("exit 0", &launcher);
    // NextUpdate is stored for 2026-03-13, after today, so the first tick finds the check not due:
    // nothing is launched and no box is shown.
    QVERIFY(c.settings.Save(kNextUpdateSection, kNextUpdateKey, "20260313").ok());  // three days ahead
    c.main.Activate();
    c.main.updateCheckTimer_Timer();
    QVERIFY(launcher.checks.isEmpty());
    QVERIFY(c.presenter.shown().empty());

    // Nothing is stored here, so the check is due. Three activate-and-tick rounds share the same
    // launcher and still record one launch, because only the first tick checks.
    Checker due("exit 0", &launcher);
    for (int i = 0; i < 3; ++i) {
      due.main.Activate();
      due.main.updateCheckTimer_Timer();
    }
    QCOMPARE(launcher.checks.size(), 1);
  }

  void oneCheckAtATime() {
    FakeLauncher launcher;
    Checker c("exit 0", &launcher);
    c.check.CheckForUpdatesCommand(false);
    // While a check is waiting, the menu item is disabled, and neither a timer tick nor the menu
    // action starts a second check.
    QVERIFY(c.check.Waiting());
    QVERIFY(!c.ItemEnabled());
    c.main.updateCheckTimer_Timer();
    c.main.Commands().Action("ID_CheckForUpdates")->trigger();
    QCOMPARE(launcher.checks.size(), 1);
    // Code 3 shows nothing, but finishing re-enables the item, after which the next trigger starts
    // a new check.
    launcher.Finish({true, false, 3});
    QVERIFY(c.ItemEnabled());
    c.main.Commands().Action("ID_CheckForUpdates")->trigger();
    QCOMPARE(launcher.checks.size(), 2);
  }

  // Real processes: each script records its arguments beside itself. The folder name has
  // blanks and quotes, which only a start without a shell passes through unharmed.
  void scriptsAnswerThroughTheirExitStatus_data() {
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("next_update");
    QTest::addRow("no update") << "exit 0" << QStringList{kNoUpdate} << "20260317";
    QTest::addRow("failed") << "exit 1" << QStringList{kFailed} << "(none)";
    QTest::addRow("nothing to say") << "exit 3" << QStringList{} << "(none)";
    QTest::addRow("no answer") << "exit 255" << QStringList{} << "20260317";
    QTest::addRow("update") << "exit 2" << QStringList{kOffer} << "20260317";
    // The script kills its own shell, so the process ends by a signal and is reported as a
    // failure, like the crashed case.
    QTest::addRow("crash") << "kill -KILL $$" << QStringList{kFailed} << "(none)";
  }
  void scriptsAnswerThroughTheirExitStatus() {
    QFETCH(QString, exit);
    QFETCH(QStringList, texts);
    QFETCH(QString, next_update);
    // The script writes each argument on a line of its own to "args" in its own folder, then runs
    // the row's exit line; a nullptr launcher means a real process is started.
    Checker c("printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n" + exit, nullptr,
              "it's \"the\" $HOME; updater");
    c.presenter.AnswerAlways(kAnswerNo);
    c.check.CheckForUpdatesCommand(true);
    // Waits for the real process, up to 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!c.check.Waiting(), 60000);
    QCOMPARE(c.Texts(), texts);
    QCOMPARE(QString::fromStdString(c.NextUpdate()), next_update);
    // The arguments file lies beside the updater, so its path is the updater's path with the file
    // name replaced.
    QFile args(QString::fromStdString(c.updater).replace("wyUpdate.exe", "args"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(args.readAll(), QByteArray("/quickcheck\n/justcheck\n/noerr\n"));
  }

  void theWindowKeepsWorkingWhileTheUpdaterRuns() {
    // The script ends only when the test lets it.
    Checker c(
        "echo started >> \"$(dirname \"$0\")/runs\"\n"
        "while [ ! -e \"$(dirname \"$0\")/go\" ]; do sleep 0.02; done\nexit 0",
        nullptr);
    // The script appends "started" to "runs" and then polls every 0.02 s for a "go" file, so it
    // keeps running until the test creates that file.
    c.check.CheckForUpdatesCommand(false);
    QVERIFY(c.check.Waiting());
    bool handled = false;
    // The queued call runs only if the event loop turns while the updater is still running, which
    // shows the window is not blocked.
    QMetaObject::invokeMethod(
        &c.main, [&handled] { handled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(handled, 60000);
    // While the check is waiting, neither the menu action nor an automatic check shows a box or
    // starts a process; "runs" ends up with a single line.
    c.main.Commands().Action("ID_CheckForUpdates")->trigger();
    c.check.CheckForUpdatesCommand(true);
    QVERIFY(c.presenter.shown().empty());

    const std::string folder = std::filesystem::path(c.updater).parent_path().string();
    // Creating "go" lets the script exit with 0, which is answered with the "no update" box.
    std::ofstream(folder + "/go") << "";
    QTRY_VERIFY_WITH_TIMEOUT(!c.check.Waiting(), 60000);
    QCOMPARE(c.Texts(), QStringList{kNoUpdate});
    std::ifstream runs(folder + "/runs");
    const std::string all((std::istreambuf_iterator<char>(runs)), std::istreambuf_iterator<char>());
    QCOMPARE(all, std::string("started\n"));
    QVERIFY(c.ItemEnabled());
  }
};

}  // namespace pk

using pk::UpdateCheckUiTest;
PK_QTEST_REGISTER(UpdateCheckUiTest)
#include "update_check_ui_test.moc"
