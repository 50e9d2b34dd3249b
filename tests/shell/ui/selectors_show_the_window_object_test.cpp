// The group and object selectors name what the chart window in front shows, whatever the
// user typed into them: a text that names no entry (or an emptied field) gives way to the
// window's object and group, text and position, once Enter is pressed or the keyboard
// leaves the field; every later step starts from that object. The keys and clicks come
// through the main window as the window system hands them in.
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "support/chart_windows_rig.h"
#include "support/qt_test.h"

namespace pk {

namespace {

struct Rig : test::ChartWindowsRig {
  Rig() {
    Start();
    main().activateWindow();
  }
  QWindow* Window() { return main().windowHandle(); }
  QComboBox* Box(Selector s) { return main().SelectorBox(s); }
  QLineEdit* Line(Selector s) { return Box(s)->lineEdit(); }
  Frm_OwnGraph* Chart() { return Windows().front(); }
  QPoint At(QWidget* w, QPoint point) { return w->mapTo(&main(), point); }
  QPoint At(QWidget* w) { return At(w, w->rect().center()); }

  // Click in the selector's field, End, Backspace until it is empty.
  void Empty(Selector s) {
    QTest::mouseClick(Window(), Qt::LeftButton, {}, At(Line(s)));
    QVERIFY(Box(s)->hasFocus());
    QTest::keyClick(Window(), Qt::Key_End);
    for (int i = 0; i < 60 && !Line(s)->text().isEmpty(); ++i) QTest::keyClick(Window(), Qt::Key_Backspace);
    QCOMPARE(Line(s)->text(), QString());
  }
  void Type(const QString& text) {
    for (const QChar c : text) {
      const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Click, Window(), key, QString(c), Qt::NoModifier);
    }
  }
  // Enter, Tab, or a click in the chart's plot (a second one when the first closed the
  // open list).
  void Leave(const QString& how) {
    if (how == "Enter") {
      QTest::keyClick(Window(), Qt::Key_Return);
    } else if (how == "Tab") {
      QTest::keyClick(Window(), Qt::Key_Tab);
    } else {
      for (int i = 0; i < 2 && !Chart()->hasFocus(); ++i)
        QTest::mouseClick(Window(), Qt::LeftButton, {}, At(Chart(), PlotPoint(10, 60)));
      QVERIFY(Chart()->hasFocus());
    }
    QCoreApplication::processEvents();
  }
  // The selector shows the entry named, as its text and its position.
  void VerifyShows(Selector s, const QString& name) {
    QCOMPARE(Line(s)->text(), name);
    QCOMPARE(Box(s)->currentIndex(), Box(s)->findText(name));
  }
  QString ExitAndRead(const char* key) {
    return QString::fromStdString(SettingsStore(Folder("settings.ini")).Get("Misc", key, "<none>"));
  }
};

}  // namespace

class SelectorsShowTheWindowObjectTest : public QObject {
  Q_OBJECT

 private slots:
  // A name typed until it matches nothing, over the object the chart shows: the selector
  // names that object again, and the next step (a new window, the arrow button, Ctrl+Right
  // in the chart, the exit and the next start) goes from it.
  void aTextThatNamesNothingGivesWayToTheWindowsObject_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("then");
    for (const char* leave : {"Enter", "Tab", "a click in the plot"}) {
      for (const char* then : {"a new window", "the arrow button", "Ctrl+Right", "exit and start"})
        QTest::addRow("Sjöbx, %s, %s", leave, then)
            << QString::fromUtf8("Sjöbx") << QString::fromUtf8("Sjöbank") << leave << then;
      QTest::addRow("Zq, %s, a new window", leave)
          << "Zq" << QString::fromUtf8("Allmänt index") << leave << "a new window";
    }
  }
  void aTextThatNamesNothingGivesWayToTheWindowsObject() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, leave);
    QFETCH(QString, then);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    QCOMPARE(rig.Chart()->Caption(), std::string("Allmänt index - Dag"));
    rig.Empty(Selector::Object);
    rig.Type(typed);
    QCOMPARE(rig.Line(Selector::Object)->text(), typed);
    QCOMPARE(rig.Chart()->Caption(), (shown + " - Dag").toStdString());

    rig.Leave(leave);
    QVERIFY(!rig.Box(Selector::Object)->view()->isVisible());
    rig.VerifyShows(Selector::Object, shown);
    rig.VerifyShows(Selector::Group, "Alla");
    QCOMPARE(rig.Chart()->Caption(), (shown + " - Dag").toStdString());

    QComboBox* box = rig.Box(Selector::Object);
    const QString after = box->itemText(box->findText(shown) + 1);
    if (then == "a new window") {
      Frm_OwnGraph* added = rig.OpenAnother();
      QCOMPARE(added->Caption(), (shown + " - Dag").toStdString());
      rig.TickAll();
      rig.VerifyShows(Selector::Object, shown);
    } else if (then == "the arrow button") {
      rig.Click("ID_NextObject");
      QCOMPARE(rig.Chart()->Caption(), (after + " - Dag").toStdString());
      rig.VerifyShows(Selector::Object, after);
    } else if (then == "Ctrl+Right") {
      QTest::keyClick(rig.Chart(), Qt::Key_Right, Qt::ControlModifier);
      QCOMPARE(rig.Chart()->Caption(), (after + " - Dag").toStdString());
      rig.VerifyShows(Selector::Object, after);
    } else {
      rig.main().close();
      QVERIFY2(rig.ExitAndRead("LastCharts").contains(" ## " + shown + " ## Alla##"),
               qPrintable(rig.ExitAndRead("LastCharts")));
      QCOMPARE(rig.ExitAndRead("LastItems").section(',', 0, 1), QString("0,%1").arg(box->findText(shown)));
      QFile csv(QString::fromStdString((rig.Folder("program") / "LastState.csv").string()));
      QVERIFY(csv.open(QIODevice::ReadOnly));
      const QString written = QString::fromLatin1(csv.readAll());
      QVERIFY2(written.contains(" , " + shown + " , Alla"), qPrintable(written));
      rig.Restart();
      rig.Start();
      QCOMPARE(test::Captions(rig.Windows()), QStringList{shown + " - Dag"});
      rig.VerifyShows(Selector::Object, shown);
    }
  }

  // A field emptied by the user shows the window's object (or group) again once Enter is
  // pressed or the keyboard leaves it, and the chart keeps its object.
  void anEmptiedFieldShowsTheWindowsObjectAgain_data() {
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("leave");
    for (const auto& [selector, name] : {std::pair{Selector::Group, "group"}, {Selector::Object, "object"}})
      for (const char* leave : {"Enter", "Tab", "a click in the plot"})
        QTest::addRow("%s, %s", name, leave) << int(selector) << QString(leave);
  }
  void anEmptiedFieldShowsTheWindowsObjectAgain() {
    QFETCH(int, selector);
    QFETCH(QString, leave);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    rig.Click("ID_NextObject");
    const QString shown = rig.Box(Selector::Object)->currentText();
    QCOMPARE(rig.Chart()->Caption(), (shown + " - Dag").toStdString());
    rig.Empty(static_cast<Selector>(selector));
    rig.Leave(leave);
    rig.VerifyShows(Selector::Group, "Alla");
    rig.VerifyShows(Selector::Object, shown);
    QCOMPARE(rig.Chart()->Caption(), (shown + " - Dag").toStdString());
    rig.Click("ID_NextObject");
    rig.VerifyShows(Selector::Object, rig.Box(Selector::Object)->itemText(2));
  }

  // Paste, cut, undo and Ctrl+Backspace work the field as in any text field; a pasted text
  // completes, and loads, as the same text typed does.
  void pasteCutAndUndoWorkTheField() {
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Sjöb"));
    QTest::mouseClick(rig.Window(), Qt::LeftButton, {}, rig.At(rig.Line(Selector::Object)));
    QTest::keyClick(rig.Window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(rig.Window(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rig.Line(Selector::Object)->text(), QString::fromUtf8("Sjöbank"));
    QCOMPARE(rig.Line(Selector::Object)->selectedText(), QString("ank"));
    QCOMPARE(rig.Chart()->Caption(), std::string("Sjöbank - Dag"));
    QTest::keyClick(rig.Window(), Qt::Key_Escape);
    QVERIFY(!rig.Box(Selector::Object)->view()->isVisible());

    QTest::keyClick(rig.Window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(rig.Window(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(rig.Line(Selector::Object)->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("Sjöbank"));
    QTest::keyClick(rig.Window(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rig.Line(Selector::Object)->text(), QString::fromUtf8("Sjöbank"));
    QTest::keyClick(rig.Window(), Qt::Key_End);
    QTest::keyClick(rig.Window(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(rig.Line(Selector::Object)->text(), QString());
    QCOMPARE(rig.Chart()->Caption(), std::string("Sjöbank - Dag"));
    rig.Leave("Tab");
    rig.VerifyShows(Selector::Object, QString::fromUtf8("Sjöbank"));
  }

  // The group field emptied waits: nothing is loaded until a name is typed and chosen.
  void anEmptiedGroupFieldLoadsNothing() {
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    rig.main().SetPosition(Selector::Group, rig.Box(Selector::Group)->findText("Industri"));
    QCoreApplication::processEvents();
    const std::string caption = rig.Chart()->Caption();
    const QStringList listed = [&] {
      QStringList items;
      for (int i = 0; i < rig.Box(Selector::Object)->count(); ++i)
        items << rig.Box(Selector::Object)->itemText(i);
      return items;
    }();
    rig.Empty(Selector::Group);
    QCOMPARE(rig.Chart()->Caption(), caption);
    QCOMPARE(rig.Box(Selector::Object)->count(), listed.size());
    QCOMPARE(rig.Box(Selector::Object)->itemText(0), listed.front());
    rig.Type("B");
    QCOMPARE(rig.Line(Selector::Group)->text(), QString::fromUtf8("Bank och försäkring"));
    QTest::keyClick(rig.Window(), Qt::Key_Return);
    QCOMPARE(rig.Box(Selector::Group)->currentText(), QString::fromUtf8("Bank och försäkring"));
    QVERIFY(rig.Chart()->Caption() != caption);
  }

  // Select all and copy work the field as in any text field: they change neither its text
  // nor the object shown.
  void selectAllAndCopyWorkTheField_data() {
    QTest::addColumn<int>("selector");
    QTest::addRow("group") << int(Selector::Group);
    QTest::addRow("object") << int(Selector::Object);
  }
  void selectAllAndCopyWorkTheField() {
    QFETCH(int, selector);
    const auto s = static_cast<Selector>(selector);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    QTest::mouseClick(rig.Window(), Qt::LeftButton, {}, rig.At(rig.Line(s)));
    QVERIFY(rig.Box(s)->hasFocus());
    QTest::keyClick(rig.Window(), Qt::Key_End);
    const QString text = rig.Line(s)->text();
    QTest::keyClick(rig.Window(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(rig.Line(s)->text(), text);
    QCOMPARE(rig.Line(s)->selectedText(), text);
    QTest::keyClick(rig.Window(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(rig.Line(s)->text(), text);
    rig.VerifyShows(Selector::Group, "Alla");
    rig.VerifyShows(Selector::Object, QString::fromUtf8("Allmänt index"));
    QCOMPARE(rig.Chart()->Caption(), std::string("Allmänt index - Dag"));
  }
};

}  // namespace pk

using pk::SelectorsShowTheWindowObjectTest;
PK_QTEST_REGISTER(SelectorsShowTheWindowObjectTest)
#include "selectors_show_the_window_object_test.moc"
