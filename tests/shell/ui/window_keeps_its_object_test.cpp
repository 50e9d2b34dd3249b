// A chart window's object is its own: a text that names nothing, left in the object field
// (the open list closed with Escape, nothing chosen), changes no window's object, and every
// step (the exit and the next start, a new window, the arrows, Ctrl+Right) goes from the
// object the window in front shows, in the whole program in either storage mode, with one
// window or two on two objects. The keys come through the main window as the window system
// hands them in.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "support/chart_windows_rig.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

struct Rig : test::ProgramOnDisk {
  explicit Rig(bool metastock)
      : ProgramOnDisk(metastock ? test::WriteSampleMetaStock : test::WriteSampleOwnFiles) {
    if (metastock) {
      test::MustWork(settings->Save("MISC", "FeedFormat", "MS"));
      Restart();
    }
    MakeFirstStart();
    Start();
  }
  void Start() {
    program->LastState().EndProcess = [] {};
    StartShown({1300, 950});
    main().activateWindow();
  }

  MainMDI& main() { return program->Main(); }
  QWindow* Window() { return main().windowHandle(); }
  QComboBox* Box(Selector s) { return main().SelectorBox(s); }
  QLineEdit* Line(Selector s) { return Box(s)->lineEdit(); }
  QList<Frm_OwnGraph*> Windows() { return program->Charts().Windows(); }
  Frm_OwnGraph* Front() { return qobject_cast<Frm_OwnGraph*>(main().MdiArea()->activeSubWindow()->widget()); }
  void Click(const char* key) {
    main().Commands().Action(key)->trigger();
    QCoreApplication::processEvents();
  }
  void TickAll() {
    for (Frm_OwnGraph* w : Windows()) w->syncTimer_Timer();
    QCoreApplication::processEvents();
  }
  void Activate(Frm_OwnGraph* window) {
    main().MdiArea()->setActiveSubWindow(window->SubWindow());
    window->syncTimer_Timer();
    QCoreApplication::processEvents();
  }
  QString Entry(int position) { return Box(Selector::Object)->itemText(position); }
  int PositionOf(const QString& name) { return Box(Selector::Object)->findText(name); }

  // The object field shows the entry named, as its text and its position.
  void VerifyShows(const QString& name) {
    QCOMPARE(Line(Selector::Object)->text(), name);
    QCOMPARE(Box(Selector::Object)->currentIndex(), PositionOf(name));
    QCOMPARE(Line(Selector::Group)->text(), QString("Alla"));
  }
  QString Stored(const char* key) {
    return QString::fromStdString(SettingsStore(Folder("settings.ini")).Get("Misc", key, "<none>"));
  }
};

QString Caption(const QString& name) {
  return name + " - Dag";
}
QString Caption(const Frm_OwnGraph* window) {
  return QString::fromStdString(window->Caption());
}

}  // namespace

class WindowKeepsItsObjectTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

  void aTextLeftInTheFieldChangesNoWindowsObject_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("older");  // of two, the older window is the one typed in
    QTest::addColumn<QString>("then");
    struct Windows {
      int count;
      bool older;
      const char* name;
    };
    for (const bool metastock : {false, true})
      for (const Windows w : {Windows{1, false, "one window"}, Windows{2, false, "the newer of two"},
                              Windows{2, true, "the older of two"}})
        for (const char* then :
             {"exit and start", "a new window", "the arrow button", "the back arrow button", "Ctrl+Right"})
          QTest::addRow("%s, %s, %s", metastock ? "MetaStock" : "own files", w.name, then)
              << metastock << w.count << w.older << QString(then);
  }
  void aTextLeftInTheFieldChangesNoWindowsObject() {
    QFETCH(bool, metastock);
    QFETCH(int, windows);
    QFETCH(bool, older);
    QFETCH(QString, then);
    Rig rig(metastock);
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    QCOMPARE(rig.Windows().size(), 1);
    const QString other = rig.Entry(0);
    QCOMPARE(Caption(rig.Windows().front()), Caption(other));
    // The window left on the first object, of two.
    Frm_OwnGraph* kept = nullptr;
    if (windows == 2) {
      rig.Click("Toolbar2.2");
      QCOMPARE(rig.Windows().size(), 2);
      kept = older ? rig.Windows().back() : rig.Windows().front();
      if (older) rig.Activate(rig.Windows().front());
    }
    // The window in front goes on to the second object.
    rig.Click("ID_NextObject");
    const QString shown = rig.Entry(1);
    Frm_OwnGraph* front = rig.Front();
    QCOMPARE(Caption(front), Caption(shown));
    rig.VerifyShows(shown);

    // A letter after the name: the text names nothing. Escape closes the open list.
    QTest::mouseClick(
        rig.Window(), Qt::LeftButton, {},
        rig.Line(Selector::Object)->mapTo(&rig.main(), rig.Line(Selector::Object)->rect().center()));
    QVERIFY(rig.Box(Selector::Object)->hasFocus());
    QTest::keyClick(rig.Window(), Qt::Key_End);
    QTest::sendKeyEvent(QTest::Click, rig.Window(), Qt::Key_X, QString("x"), Qt::NoModifier);
    QCOMPARE(rig.Line(Selector::Object)->text(), shown + "x");
    QVERIFY(rig.Box(Selector::Object)->view()->isVisible());
    QTest::keyClick(rig.Window(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!rig.Box(Selector::Object)->view()->isVisible());
    QCOMPARE(rig.Line(Selector::Object)->text(), shown + "x");
    QVERIFY(rig.Box(Selector::Object)->hasFocus());
    QCOMPARE(Caption(front), Caption(shown));

    QString now = shown;  // the object the window in front shows after the step
    if (then == "exit and start") {
      rig.main().close();
      const QString charts = rig.Stored("LastCharts");
      QVERIFY2(charts.contains(" ## " + shown + " ## Alla##"), qPrintable(charts));
      QVERIFY2(!charts.contains(shown + "x"), qPrintable(charts));
      if (windows == 2) QVERIFY2(charts.contains(" ## " + other + " ## Alla##"), qPrintable(charts));
      // The selectors are stored as the newest window shows them, the last one collected.
      const QString newest = kept && older ? other : shown;
      QCOMPARE(rig.Stored("LastItems").section(',', 0, 1), QString("0,%1").arg(rig.PositionOf(newest)));
      rig.Restart();
      rig.Start();
      QStringList captions = test::Captions(rig.Windows());
      captions.sort();
      QStringList expected = {Caption(shown)};
      if (windows == 2) expected << Caption(other);
      expected.sort();
      QCOMPARE(captions, expected);
      return;
    }
    if (then == "a new window") {
      rig.Click("Toolbar2.2");
      QCOMPARE(rig.Windows().size(), windows + 1);
      QCOMPARE(Caption(rig.Windows().back()), Caption(shown));
      rig.TickAll();
    } else if (then == "the arrow button") {
      rig.Click("ID_NextObject");
      now = rig.Entry(2);
    } else if (then == "the back arrow button") {
      rig.Click("ID_PrevObject");
      now = rig.Entry(0);
    } else {
      QTest::keyClick(front, Qt::Key_Right, Qt::ControlModifier);
      QCoreApplication::processEvents();
      now = rig.Entry(2);
    }
    QCOMPARE(Caption(rig.Front()), Caption(now));
    rig.VerifyShows(now);
    if (kept) {
      QCOMPARE(Caption(kept), Caption(other));
      rig.Activate(kept);
      rig.VerifyShows(other);
      QCOMPARE(Caption(kept), Caption(other));
    }
  }
};

}  // namespace pk

using pk::WindowKeepsItsObjectTest;
PK_QTEST_REGISTER(WindowKeepsItsObjectTest)
#include "window_keeps_its_object_test.moc"
