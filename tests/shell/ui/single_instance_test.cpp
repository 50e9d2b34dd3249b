// One running program per user: a second start ends at once with exit code 0, and a lock
// left by a killed program does not block the next start. Starts the real program.
#include "shell/ui/single_instance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/qt_test.h"

namespace pk {

class SingleInstanceTest : public QObject {
  Q_OBJECT

  QTemporaryDir home_;

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PK_SETTINGS_DIR", home_.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home_.filePath("runtime"));
    return env;
  }
  QString LockPath() const { return home_.filePath("runtime/Pelmora Kastrin 2.lock"); }
  // The process id written in the lock file, 0 while there is none.
  qint64 LockOwner() const {
    QFile lock(LockPath());
    if (!lock.open(QIODevice::ReadOnly)) return 0;
    return lock.readLine().trimmed().toLongLong();
  }
  void Start(QProcess& process) const {
    process.setProcessEnvironment(Environment());
    process.start(PK_APP_PATH, {});
    QVERIFY(process.waitForStarted());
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

  void secondStartEndsAndAKilledLockIsStale() {
    QProcess first;
    Start(first);
    QTRY_COMPARE_WITH_TIMEOUT(LockOwner(), first.processId(), 10000);

    QProcess second;
    Start(second);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();  // SIGKILL: the lock file stays behind
    QVERIFY(first.waitForFinished(5000));
    QVERIFY(QFile::exists(LockPath()));

    QProcess third;
    Start(third);
    QTRY_COMPARE_WITH_TIMEOUT(LockOwner(), third.processId(), 10000);
    QCOMPARE(third.state(), QProcess::Running);
    third.kill();
    third.waitForFinished(5000);
  }

  void sameProcessSeesTheLockHeld() {
    QTemporaryDir dir;
    SingleInstance a(dir.filePath("x.lock"));
    SingleInstance b(dir.filePath("x.lock"));
    QVERIFY(a.TryLock());
    QVERIFY(a.TryLock());  // still ours
    QVERIFY(!b.TryLock());
  }
};

}  // namespace pk

using pk::SingleInstanceTest;
PK_QTEST_REGISTER(SingleInstanceTest)
#include "single_instance_test.moc"
