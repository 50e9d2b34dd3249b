// One running program per user: a second start ends at once with exit code 0, leaves the
// running program's lock alone and brings the running program's main window to the front;
// a lock left by a killed run does not block the next start, and a live holder's lock never
// goes stale, however old. The holders are lock objects in this process; the starts of the
// real program are waited for to their end, with no time limit that a loaded machine could
// reach.
#include "shell/ui/single_instance.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "shell/ui/program_start.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// The process id written in the lock file, 0 while there is none.
qint64 LockOwner(const QString& path) {
  QFile lock(path);
  if (!lock.open(QIODevice::ReadOnly)) return 0;
  return lock.readLine().trimmed().toLongLong();
}

// What a killed run leaves behind: the lock file as a holder writes it, naming a process
// that has ended, with no lock held on the file.
void LeaveAKilledRunsLock(const QString& path) {
  QByteArray contents;
  {
    SingleInstance run(path);
    QVERIFY(run.TryLock());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    contents = file.readAll();
  }
  QVERIFY(!QFile::exists(path));  // a run that ends normally takes its lock away
  const pid_t child = fork();
  if (child == 0) _exit(0);
  QVERIFY(child > 0);
  int status = 0;
  QCOMPARE(waitpid(child, &status, 0), child);  // reaped: its id names no process now
  contents = QByteArray::number(child) + contents.mid(contents.indexOf('\n'));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(contents), contents.size());
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

  QTemporaryDir home_;

  // Where the program looks for its lock with the environment it is started with.
  QString ProgramLockPath() const { return home_.filePath("runtime/Pelmora Kastrin 2.lock"); }

  // The program started while another holds the lock: it ends by itself before loading
  // anything. Waited for however long a loaded machine takes (a start that hangs is caught
  // by the test runner's own limit).
  void StartSecond() {
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PK_SETTINGS_DIR", home_.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home_.filePath("runtime"));
    second.setProcessEnvironment(env);
    second.start(PK_APP_PATH, {});
    QVERIFY2(second.waitForFinished(-1), qPrintable(second.errorString()));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    QVERIFY(QDir().mkpath(home_.filePath("config")));
    QVERIFY(QDir().mkpath(home_.filePath("runtime")));
    QFile::setPermissions(home_.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QDir().mkpath(home_.filePath("data")));
    QVERIFY(QDir().mkpath(home_.filePath("program")));
    QFile settings(home_.filePath("config/settings.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(QString("[Directories]\nPath=%1/\nDataPath=%2\n[MISC]\nFeedFormat=PK\n")
                       .arg(home_.filePath("program"), home_.filePath("data"))
                       .toUtf8());
  }

  void secondStartOfTheProgramEndsAtOnceAndLeavesTheLockAlone() {
    SingleInstance running(ProgramLockPath());
    QVERIFY(running.TryLock());
    StartSecond();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(LockOwner(ProgramLockPath()), QCoreApplication::applicationPid());
    QVERIFY(running.TryLock());
  }

  void secondStartAsksTheRunningProgramToShowItself() {
    int requests = 0;
    {
      SingleInstance running(ProgramLockPath());
      QVERIFY(running.Listen([&requests] { ++requests; }));
      QVERIFY(QFile::exists(running.SocketPath()));
      StartSecond();
      if (QTest::currentTestFailed()) return;
      // The request is in the socket by now; this program reads it from its event loop.
      while (requests == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      QCOMPARE(requests, 1);
      QCOMPARE(LockOwner(ProgramLockPath()), QCoreApplication::applicationPid());
    }
    // The socket goes with its program; a socket a killed run left is taken over.
    QVERIFY(!QFile::exists(home_.filePath("runtime/Pelmora Kastrin 2.socket")));
    QFile left(home_.filePath("runtime/Pelmora Kastrin 2.socket"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.close();
    SingleInstance next(ProgramLockPath());
    QVERIFY(next.Listen([] {}));
    QVERIFY(next.AskRunningToShow());
  }

  void theMainWindowComesOutOfTheTaskBarToTheFront() {
    QMainWindow main;
    QMainWindow other;
    BringToFront(main);
    QVERIFY(!main.isVisible());  // still loading: it shows itself later
    main.show();
    other.show();
    main.showMinimized();
    QApplication::setActiveWindow(&other);
    BringToFront(main);
    QCoreApplication::processEvents();  // the activation comes as an event
    QVERIFY(main.isVisible());
    QVERIFY(!main.isMinimized());
    QCOMPARE(QApplication::activeWindow(), &main);
  }

  void liveHolderKeepsTheLockHoweverOld() {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.lock");
    SingleInstance a(path);
    SingleInstance b(path);
    QVERIFY(a.TryLock());
    QVERIFY(a.TryLock());  // still ours
    QVERIFY(!b.TryLock());
    {
      QFile lock(path);
      QVERIFY(lock.open(QIODevice::ReadWrite));
      QVERIFY(
          lock.setFileTime(QDateTime::currentDateTimeUtc().addDays(-30), QFileDevice::FileModificationTime));
    }
    QVERIFY(!b.TryLock());  // age alone never makes a lock stale
    QCOMPARE(LockOwner(path), QCoreApplication::applicationPid());
  }

  void lockOfAKilledRunIsTakenOver() {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.lock");
    LeaveAKilledRunsLock(path);
    if (QTest::currentTestFailed()) return;
    QVERIFY(LockOwner(path) != QCoreApplication::applicationPid());

    SingleInstance next(path);
    QVERIFY(next.TryLock());
    QCOMPARE(LockOwner(path), QCoreApplication::applicationPid());
    SingleInstance another(path);
    QVERIFY(!another.TryLock());
  }
};

}  // namespace pk

using pk::SingleInstanceTest;
PK_QTEST_REGISTER(SingleInstanceTest)
#include "single_instance_test.moc"
