// One running program per user: a second start ends at once with exit code 0 and leaves
// the running program's lock alone, a lock left by a killed run does not block the next
// start, and a live holder's lock never goes stale, however old. The holders are lock
// objects in this process; the one start of the real program is waited for to its end,
// with no time limit that a loaded machine could reach.
#include "shell/ui/single_instance.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PK_SETTINGS_DIR", home_.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home_.filePath("runtime"));
    second.setProcessEnvironment(env);
    second.start(PK_APP_PATH, {});
    // It ends by itself before loading anything: wait for that, however long a loaded
    // machine takes (a start that hangs is caught by the test runner's own limit).
    QVERIFY2(second.waitForFinished(-1), qPrintable(second.errorString()));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QCOMPARE(LockOwner(ProgramLockPath()), QCoreApplication::applicationPid());
    QVERIFY(running.TryLock());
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
