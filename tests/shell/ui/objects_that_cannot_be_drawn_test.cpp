// Copies of the real MetaStock folders as groups of a data folder, where many objects have
// prices for a single day: the arrows and Ctrl+Left/Right pass over those to the next
// object that can be drawn, a group's choice loads its first such object, a group with none
// leaves the window as it was with one box, and a start opens its chart on the first
// object that can be drawn. The whole program, the boxes recorded.
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>
#include <stdexcept>

#include "metastock_writer/metastock_writer.h"
#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_test_helpers.h"
#include "shell/object_selection.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "support/message_box_driver.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/testdata.h"

namespace pk {

namespace {

MetaStockFixtureSecurity OneDay(int file_number, const std::string& symbol) {
  MetaStockFixtureSecurity s;
  s.file_number = file_number;
  s.symbol = symbol;
  s.name = symbol;
  s.bars.push_back({20240102, 0, 10.0f, 11.0f, 9.0f, 10.5f, 1000.0f, 0});
  return s;
}

// "EquisB" (its first object ".DJX" has one day), "Italien" (half of its objects have one
// day) and "Kort", whose two objects have one day each.
void WriteGroups(const fs::path& data) {
  fs::copy(test::TestDataDir() / "metastock/atem-equis-b", data / "EquisB");
  fs::copy(test::TestDataDir() / "metastock/atem-bbfinance", data / "Italien");
  fs::create_directories(data / "Kort");
  test::MustWork(WriteMetaStockFolder(DiskFileSystem(), data / "Kort", {OneDay(1, "KA"), OneDay(2, "KB")}));
}

struct Rig : test::ProgramOnDisk {
  // `english`: the last run's language; `own_file_portfolio`: the last portfolio is one of
  // own files, which the MetaStock start cannot open.
  explicit Rig(bool english = false, bool own_file_portfolio = false)
      : ProgramOnDisk([](const fs::path&) {}) {
    WriteGroups(Folder("data"));
    test::MustWork(settings->Save("MISC", "FeedFormat", "MS"));
    if (english) {
      test::MustWork(settings->Save("Misc", "Lang", std::to_string(kEnglish)));
      test::MustWork(settings->Save("GraphSettings", "Lang", std::to_string(kEnglish)));
    }
    if (own_file_portfolio) {
      const std::string portfolio = (Folder("program") / "Senast.prt").string();
      PortfolioState p = test::WithObjects({"AUTI"});
      test::Enter(p, {test::Buy("AUTI", 45000, 10)});
      if (!SavePortfolioFiles(DiskFileSystem(), p, portfolio, false).ok())
        throw std::runtime_error("portfolio not saved");
      test::MustWork(settings->Save("Misc", "LastPortfolio", portfolio));
    }
    Restart();
    MakeFirstStart();
    program->LastState().EndProcess = [] {};
    presenter.AnswerAlways(kAnswerOk);
    StartShown({1300, 950});
  }

  MainMDI& main() { return program->Main(); }
  QComboBox* Box(Selector s) { return main().SelectorBox(s); }
  QList<Frm_OwnGraph*> Windows() { return program->Charts().Windows(); }
  QString Caption() { return QString::fromStdString(Windows().front()->Caption()); }
  void Click(const char* key) {
    main().Commands().Action(key)->trigger();
    QCoreApplication::processEvents();
  }
  // A user's choice of the entry named in the selector.
  void Choose(Selector s, const QString& name) {
    const int position = Box(s)->findText(name);
    QVERIFY2(position >= 0, qPrintable(name));
    Box(s)->setCurrentIndex(position);
    emit Box(s)->activated(position);
    QCoreApplication::processEvents();
  }
  // The window and both selectors on this object of this group.
  void VerifyShows(const QString& group, const QString& object) {
    QVERIFY2(Caption().startsWith(object + " - "), qPrintable(Caption()));
    QCOMPARE(Box(Selector::Group)->currentText(), group);
    QCOMPARE(Box(Selector::Object)->currentText(), object);
    QCOMPARE(Box(Selector::Object)->currentIndex(), Box(Selector::Object)->findText(object));
  }
  QStringList Shown() { return test::ShownTexts(presenter); }
};

}  // namespace

class ObjectsThatCannotBeDrawnTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

  // The start's group "Alla" begins with ".DJX", of one day: the chart opens on the next.
  void theStartOpensOnTheFirstObjectThatCanBeDrawn() {
    PK_QREQUIRE_TESTDATA("metastock");
    Rig rig;
    QCOMPARE(rig.Box(Selector::Object)->itemText(0), QString(".DJX"));
    QCOMPARE(rig.Windows().size(), 1);
    rig.VerifyShows("Alla", rig.Box(Selector::Object)->itemText(1));
    QCOMPARE(rig.Shown(), QStringList());
  }

  // In English, after a last portfolio of own files that the MetaStock start cannot open:
  // the start goes on from "Alla" and opens its chart on the first object that can be
  // drawn, with no box about two days.
  void aRefusedLastPortfolioGoesOnToTheFirstObjectThatCanBeDrawn() {
    PK_QREQUIRE_TESTDATA("metastock");
    Rig rig(true, true);
    QCOMPARE(rig.program->State().Language().CurrentLanguage, kEnglish);
    QVERIFY(!rig.program->State().Portfolio.PortfolioOpen);
    QCOMPARE(rig.Windows().size(), 1);
    rig.VerifyShows(rig.Box(Selector::Group)->itemText(0), rig.Box(Selector::Object)->itemText(1));
    for (const QString& shown : rig.Shown())
      QVERIFY2(!shown.contains("two days") && !shown.contains(QString::fromUtf8(kTwoDaysMessage)),
               qPrintable(shown));
  }

  // From "AUTI" the next object that can be drawn is "AZM", and back; past the group's end
  // to its first such object, and back.
  void theArrowsPassOverObjectsOfOneDay_data() {
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");
    QTest::addRow("the arrow buttons") << "ID_NextObject"
                                       << "ID_PrevObject";
    QTest::addRow("Ctrl+Right, Ctrl+Left") << "Ctrl+Right"
                                           << "Ctrl+Left";
  }
  void theArrowsPassOverObjectsOfOneDay() {
    PK_QREQUIRE_TESTDATA("metastock");
    QFETCH(QString, next);
    QFETCH(QString, previous);
    Rig rig;
    const auto step = [&rig](const QString& how) {
      if (how.startsWith("ID_"))
        rig.Click(how.toLatin1().constData());
      else
        QTest::keyClick(rig.Windows().front(), how.endsWith("Right") ? Qt::Key_Right : Qt::Key_Left,
                        Qt::ControlModifier);
      QCoreApplication::processEvents();
    };
    rig.Choose(Selector::Group, "Italien");
    rig.Choose(Selector::Object, "AUTI");
    rig.VerifyShows("Italien", "AUTI");
    step(next);
    rig.VerifyShows("Italien", "AZM");
    step(previous);
    rig.VerifyShows("Italien", "AUTI");
    step(next);
    step(next);
    QVERIFY(rig.Caption() != "AZM - Dag");
    // Round the group's end and back.
    rig.Choose(Selector::Group, "Italien");
    const QString start = rig.Caption();
    step(previous);
    const QString last = rig.Caption();
    QVERIFY(last != start);
    step(next);
    QCOMPARE(rig.Caption(), start);
    QCOMPARE(rig.Shown(), QStringList());
  }

  // "EquisB", and "Alla" too, begin with ".DJX", of one day: the choice of either loads
  // the object after it, ".FCHI" in "EquisB".
  void aGroupLoadsItsFirstObjectThatCanBeDrawn() {
    PK_QREQUIRE_TESTDATA("metastock");
    Rig rig;
    rig.Choose(Selector::Group, "Italien");
    rig.Choose(Selector::Group, "EquisB");
    rig.VerifyShows("EquisB", ".FCHI");
    rig.Choose(Selector::Group, "Italien");
    rig.Choose(Selector::Group, "Alla");
    rig.VerifyShows("Alla", rig.Box(Selector::Object)->itemText(1));
    QCOMPARE(rig.Shown(), QStringList());
  }

  // The group field emptied with Backspace loads nothing: not the group again, whose first
  // object the chart would then show.
  void anEmptiedGroupFieldLoadsNothing() {
    PK_QREQUIRE_TESTDATA("metastock");
    Rig rig;
    rig.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    rig.Choose(Selector::Group, "Italien");
    rig.Choose(Selector::Object, "AUTI");
    QLineEdit* field = rig.Box(Selector::Group)->lineEdit();
    QWindow* window = rig.main().windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, field->mapTo(&rig.main(), field->rect().center()));
    QVERIFY(rig.Box(Selector::Group)->hasFocus());
    QTest::keyClick(window, Qt::Key_End);
    for (int i = 0; i < 7; ++i) QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
    QCOMPARE(rig.Caption(), QString("AUTI - Dag"));
    QCOMPARE(rig.Box(Selector::Object)->currentText(), QString("AUTI"));
    QCOMPARE(rig.Shown(), QStringList());
  }

  // "Kort" has nothing that can be drawn: one box, and the window, its group and its object
  // stay as they were.
  void aGroupWithNothingToDrawLeavesTheWindow() {
    PK_QREQUIRE_TESTDATA("metastock");
    Rig rig;
    rig.Choose(Selector::Group, "Italien");
    rig.Choose(Selector::Object, "AUTI");
    rig.Choose(Selector::Group, "Kort");
    rig.VerifyShows("Italien", "AUTI");
    QCOMPARE(rig.Shown(), QStringList{QString::fromUtf8(kTwoDaysMessage)});
    rig.Click("ID_NextObject");
    rig.VerifyShows("Italien", "AZM");
    QCOMPARE(rig.Shown().size(), 1);
  }
};

PK_QTEST_REGISTER(ObjectsThatCannotBeDrawnTest)

}  // namespace pk

#include "objects_that_cannot_be_drawn_test.moc"
