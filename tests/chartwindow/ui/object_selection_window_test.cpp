// The object selection in the real main window: the start-up fill on the sample data, keys
// typed into the selectors, the arrow buttons, Ctrl+arrows in a chart window, the order of
// ID_Object and ComboBusy.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "core/day_numbers.h"
#include "metastock_writer/metastock_writer.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "shell/object_selection.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// The program over a data folder on disk; the tests run its load.
struct Rig : test::ProgramOnDisk {
  // `write` fills the data folder.
  template <class Write>
  explicit Rig(Write write)
      : ProgramOnDisk(write),
        state(program->State()),
        main(&program->Main()),
        charts(&program->Charts()),
        load(&program->Load()) {
    // The window is sized and shown here, but nothing is loaded yet. Each test writes its folder,
    // may change settings such as FeedFormat, and only then calls load->Run() itself.
    main->resize(1200, 800);
    main->show();
  }

  // These point into the program that the ProgramOnDisk base builds. Bases are constructed before
  // members, so the initialisers above can already call program->State() and the rest.
  ShellState& state;
  MainMDI* main;
  ChartWindows* charts;
  MainWindowLoad* load;

  QComboBox* Box(Selector s) const { return main->SelectorBox(s); }
  QLineEdit* Line(Selector s) const { return Box(s)->lineEdit(); }
  // Collects every entry's text in list order, so a test can compare a selector's whole contents
  // and order in one QCOMPARE.
  QStringList Items(Selector s) const {
    QStringList items;
    for (int i = 0; i < Box(s)->count(); ++i) items << Box(s)->itemText(i);
    return items;
  }
  // The trimmed display name of the object the state has loaded, independent of what the
  // selector's text shows. The index is cast to size_t, so a negative index such as -1 becomes
  // huge, fails the bound check and gives an empty string instead of reading out of range.
  QString Shown() const {
    const auto& array = state.Objects.Objects.InvestmentArray;
    const auto k = static_cast<size_t>(state.Objects.CurrentObjectIndex);
    return k < array.size() ? QString::fromStdString(std::string(TrimBlanks(array[k].DisplayName)))
                            : QString();
  }
  // Button 1 is pressed before the command runs, as a click would leave it. Processing events
  // afterwards lets queued work from opening the window finish before the test checks it.
  void OpenChart() {
    main->Commands().SetChecked("Toolbar2.1", true);
    charts->ShowGraphFormCommand(false);
    QCoreApplication::processEvents();
  }
};

// Objects named so that Swedish order and type-ahead show: ABJ, Atvik Kraft, Eriksvik B,
// Handelskassan, SEJ A, Volby B, Ölandsbanken.
void WriteSmallFolder(const fs::path& data) {
  // Pairs of file code and display name, listed out of order, so the selector's sorted order and
  // type-ahead can be told apart from the catalogue order.
  const char* names[][2] = {{"SEJ", "SEJ A"},          {"ATCO", "Atvik Kraft"},  {"ABJ", "ABJ"},
                            {"OLAND", "Ölandsbanken"}, {"SHJ", "Handelskassan"}, {"VOLB", "Volby B"},
                            {"ERIK", "Eriksvik B"}};
  Catalogue c;
  // Every object gets the same half year of trading days, enough for each one to pass the two-day
  // minimum.
  const std::vector<double> all = sample::TradingDays(ToDayNumber(2024, 1, 2), ToDayNumber(2024, 6, 28));
  int k = 0;
  // The pre-increment gives seeds 1 to 7, one per object, so the random walks differ. It also
  // leaves k at 7, the count stored as InvestmentCount.
  for (const auto& n : names) {
    c.InvestmentArray.push_back({n[0], n[1], 1});
    test::MustWork(sample::WritePriceFile(DiskFileSystem(), data / (std::string(n[0]) + ".prc"),
                                          sample::RandomWalk(static_cast<std::uint64_t>(++k), all, {})));
  }
  c.InvestmentCount = k;
  // A single group name, with GroupCount saying how many names the group file holds.
  c.GroupNames.push_back("Alla bolag");
  c.GroupCount = 1;
  test::MustWork(sample::WriteObjectInfoFile(DiskFileSystem(), data / "InvInfo.dat", c));
  test::MustWork(sample::WriteGroupInfoFile(DiskFileSystem(), data / "Category.dat", c));
}

// ABJ with half a year of prices, Volby B with one day, SEJ A with a month; as own files
// or as a MetaStock folder.
void WriteOneShortObject(const fs::path& data, bool metastock) {
  // ABJ gets the full half year, Volby B only its first day and SEJ A its first 20 days. So Volby
  // B falls below two days of prices and is refused, while the other two load.
  const std::vector<double> all = sample::TradingDays(ToDayNumber(2024, 1, 2), ToDayNumber(2024, 6, 28));
  const std::vector<std::pair<const char*, std::vector<double>>> objects{
      {"ABJ", all}, {"Volby B", {all.front()}}, {"SEJ A", {all.begin(), all.begin() + 20}}};
  if (metastock) {
    // The symbol is the name, so that the list shows the names whichever it lists.
    std::vector<MetaStockSampleObject> securities;
    // Seeds start at 1 here as in the own-files branch, one walk per security.
    std::uint64_t k = 0;
    // The name is passed as both symbol and name, so the selector shows the same text whichever
    // field it lists.
    for (const auto& [name, days] : objects)
      securities.push_back({name, name, sample::RandomWalk(++k, days, {})});
    // QVERIFY in this void helper returns from the helper only, not from the test slot that called
    // it.
    QVERIFY(WriteMetaStockSample(data, securities).ok());
    return;
  }
  Catalogue c;
  int k = 0;
  for (const auto& [name, days] : objects) {
    // Codes O1, O2 and O3 name the price files, with the display names kept apart. For example,
    // "Volby B" is the second entry and is written to O2.prc.
    const std::string code = "O" + std::to_string(++k);
    c.InvestmentArray.push_back({code, name, 1});
    QVERIFY(sample::WritePriceFile(DiskFileSystem(), data / (code + ".prc"),
                                   sample::RandomWalk(static_cast<std::uint64_t>(k), days, {}))
                .ok());
  }
  c.InvestmentCount = k;
  c.GroupNames.push_back("Alla bolag");
  c.GroupCount = 1;
  QVERIFY(sample::WriteObjectInfoFile(DiskFileSystem(), data / "InvInfo.dat", c).ok());
  QVERIFY(sample::WriteGroupInfoFile(DiskFileSystem(), data / "Category.dat", c).ok());
}

}  // namespace

class ObjectSelectionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // An object with fewer than two days of prices is refused: the chart, the selectors, the
  // object the commands act on and the description kept at exit stay on the shown object.
  void aRefusedChoiceLeavesTheSelectorsOnTheShownObject_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addRow("MetaStock") << true;
    QTest::addRow("own files") << false;
  }
  // ABJ is loaded first, then Volby B is refused, and every view of the shown object is checked
  // against ABJ. Last, SEJ A with its 20 days shows that the refusal left nothing blocked.
  void aRefusedChoiceLeavesTheSelectorsOnTheShownObject() {
    QFETCH(bool, metastock);
    Rig p([metastock](const fs::path& data) { WriteOneShortObject(data, metastock); });
    // The MetaStock feed is chosen in the settings before the load runs. The check that follows
    // confirms the load picked it up.
    if (metastock) QVERIFY(p.settings->Save("MISC", "FeedFormat", "MS").ok());
    QVERIFY(p.load->Run().completed());
    QCOMPARE(p.state.Startup.MetaStockMode, metastock);
    p.OpenChart();
    QComboBox* box = p.Box(Selector::Object);
    // Positions are looked up by text, so the test does not depend on where sorting puts each
    // name.
    p.main->SetPosition(Selector::Object, box->findText("ABJ"));
    Frm_OwnGraph* window = p.charts->Windows().front();
    QCOMPARE(box->currentText(), QString("ABJ"));
    const std::string caption = window->Caption();
    const std::int32_t shown = p.state.Objects.CurrentObjectIndex;
    const int group = p.Box(Selector::Group)->currentIndex();
    // Clearing the presenter makes the single message counted next the refusal's own.
    p.presenter.Clear();

    p.main->SetPosition(Selector::Object, box->findText("Volby B"));
    QCOMPARE(p.presenter.shown().size(), size_t{1});
    QCOMPARE(p.presenter.last().text, std::string(kTwoDaysMessage));
    QCOMPARE(box->currentText(), QString("ABJ"));
    QCOMPARE(p.Box(Selector::Group)->currentIndex(), group);
    QCOMPARE(p.state.Objects.CurrentObjectIndex, shown);
    // More than 100 prices shows that ABJ's half year is still the active series, not Volby B's
    // single day.
    QVERIFY(p.state.Objects.ActivePriceCount() > 100);
    QCOMPARE(window->Caption(), caption);
    QCOMPARE(window->Vars().pObjIndex, box->currentIndex());
    // The description collected for exit still names ABJ between its " ## " separators.
    const std::string tag = p.program->LastState().CollectOpenChartWindows();
    QVERIFY2(tag.find(" ## ABJ ## ") != std::string::npos, tag.c_str());

    // The next choice loads as usual.
    p.main->SetPosition(Selector::Object, box->findText("SEJ A"));
    QCOMPARE(box->currentText(), QString("SEJ A"));
    QVERIFY(window->Caption() != caption);
    // Still one message: SEJ A's 20 days load without another refusal.
    QCOMPARE(p.presenter.shown().size(), size_t{1});
  }

  void startUpOnTheSampleDataLoadsTheFirstObjectAndTheChartShowsIt() {
    Rig p(test::WriteSampleOwnFiles);
    const StartupOutcome outcome = p.load->Run();
    QVERIFY(outcome.completed());
    QVERIFY2(p.presenter.shown().empty(), p.presenter.shown().empty() ? "" : p.presenter.last().text.c_str());

    // The expected list starts with three fixed entries. Then come the sample's groups in number
    // order, skipping any whose name is blank or that no object belongs to.
    QStringList groups = {"Alla", "Portfölj", "Sökresultat"};
    const sample::SampleData sample = sample::MakeSampleData();
    // Group numbers and object numbers both run from 1, so index 0 of these arrays is not read
    // here.
    for (std::int32_t g = 1; g <= sample.catalogue.GroupCount; ++g) {
      const std::string_view name = TrimBlanks(sample.catalogue.GroupNames[static_cast<size_t>(g)]);
      bool used = false;
      // The |= marks the group as used as soon as any object carries its number; later objects
      // cannot clear it.
      for (std::int32_t k = 1; k <= sample.catalogue.InvestmentCount; ++k)
        used |= sample.catalogue.InvestmentArray[static_cast<size_t>(k)].GroupNumber == g;
      if (!name.empty() && used) groups << QString::fromStdString(std::string(name));
    }
    QCOMPARE(p.Items(Selector::Group), groups);
    QCOMPARE(p.Box(Selector::Object)->count(), sample.catalogue.InvestmentCount);
    QCOMPARE(p.Box(Selector::Object)->currentIndex(), 0);
    QCOMPARE(p.Box(Selector::Object)->currentText(), p.Shown());
    QVERIFY(p.state.Objects.ActivePriceCount() > 2);

    p.OpenChart();
    QCOMPARE(p.charts->Windows().size(), 1);
    QCOMPARE(p.charts->Windows().front()->Caption(), (p.Shown() + " - Dag").toStdString());

    // A group choice of the user redraws the chart on the group's first object.
    p.Box(Selector::Group)->setCurrentIndex(3);
    emit p.Box(Selector::Group)->activated(3);
    QCOMPARE(p.charts->Windows().front()->Caption(),
             (p.Box(Selector::Object)->currentText() + " - Dag").toStdString());
  }

  // ABJ sorts before Atvik Kraft (B before t), and Ölandsbanken comes after Volby B.
  void objectSelectorIsInSwedishOrder() {
    Rig p(WriteSmallFolder);
    QVERIFY(p.load->Run().completed());
    QCOMPARE(p.Items(Selector::Object), (QStringList{"ABJ", "Atvik Kraft", "Eriksvik B", "Handelskassan",
                                                     "SEJ A", "Volby B", "Ölandsbanken"}));
  }

  void typeAheadCompletesAndLoadsAndPasteCompletesAsTyped() {
    Rig p(WriteSmallFolder);
    QVERIFY(p.load->Run().completed());
    QLineEdit* line = p.Line(Selector::Object);
    QComboBox* box = p.Box(Selector::Object);
    box->setFocus();
    line->selectAll();
    // "A" completes to the first match, ABJ. The completed rest "BJ" stays selected, so the next
    // letter replaces it.
    QTest::keyClick(box, Qt::Key_A, Qt::NoModifier);
    QCOMPARE(line->text(), QString("ABJ"));
    QCOMPARE(line->selectedText(), QString("BJ"));
    // "At" now completes to Atvik Kraft, index 1, and completing also loads that object.
    QTest::keyClick(box, Qt::Key_T, Qt::NoModifier);
    QCOMPARE(line->text(), QString("Atvik Kraft"));
    QCOMPARE(line->selectedText(), QString("vik Kraft"));
    QCOMPARE(p.Box(Selector::Object)->currentIndex(), 1);
    QCOMPARE(p.Shown(), QString("Atvik Kraft"));

    // The selected completion "vik Kraft" is what Backspace removes, leaving "At". The loaded
    // object does not change.
    QTest::keyClick(box, Qt::Key_Backspace);  // the completed rest goes
    QCOMPARE(line->text(), QString("At"));
    QCOMPARE(p.Shown(), QString("Atvik Kraft"));

    // A pasted text completes as typed: "AtXYZ" names nothing, and nothing is loaded.
    QApplication::clipboard()->setText("XYZ");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(line->text(), QString("AtXYZ"));
    QCOMPARE(p.Box(Selector::Object)->currentIndex(), -1);
    QCOMPARE(p.Shown(), QString("Atvik Kraft"));

    // Sent with its text "ö" so the line edit gets the character. After a text that matches
    // nothing it is simply appended, still with no entry chosen.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Odiaeresis, QString::fromUtf8("ö"), Qt::NoModifier);
    QCOMPARE(line->text(), QString("AtXYZö"));
    QCOMPARE(p.Box(Selector::Object)->currentIndex(), -1);
  }

  void typingOpensTheListAndGoesOnInIt() {
    Rig p(WriteSmallFolder);
    QVERIFY(p.load->Run().completed());
    QComboBox* box = p.Box(Selector::Object);
    box->setFocus();
    box->lineEdit()->selectAll();
    QVERIFY(!box->view()->isVisible());
    // The first letter opens the list and completes to Eriksvik B, the only name starting with E.
    QTest::keyClick(box, Qt::Key_E, Qt::NoModifier);
    QVERIFY(box->view()->isVisible());
    QCOMPARE(box->lineEdit()->text(), QString("Eriksvik B"));
    // The open list has the keyboard now; the next letter still completes.
    QTest::keyClick(box->view(), Qt::Key_R, Qt::NoModifier);
    QCOMPARE(box->lineEdit()->text(), QString("Eriksvik B"));
    QCOMPARE(box->lineEdit()->selectedText(), QString("iksvik B"));
    QCOMPARE(p.Shown(), QString("Eriksvik B"));
    box->hidePopup();
  }

  // Enter in the group and indicator-1 selectors runs their click above the first entry.
  void enterRunsTheClickOfTheGroupAndIndicatorSelectors_data() {
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("clicks");
    QTest::addRow("group, a group") << int(Selector::Group) << 3 << 1;
    QTest::addRow("group, Alla") << int(Selector::Group) << 0 << 0;
    QTest::addRow("indicator 1, the second") << int(Selector::Indicator1) << 1 << 1;
    QTest::addRow("indicator 1, the first") << int(Selector::Indicator1) << 0 << 0;
  }
  void enterRunsTheClickOfTheGroupAndIndicatorSelectors() {
    QFETCH(int, selector);
    QFETCH(int, position);
    QFETCH(int, clicks);
    Rig p(WriteSmallFolder);
    QVERIFY(p.load->Run().completed());
    const auto s = static_cast<Selector>(selector);
    QComboBox* box = p.Box(s);
    // The indicator selector may hold fewer than two entries after the load. Two names are added
    // so that position 1 exists.
    if (box->count() < 2) box->addItems({"Moving Average", "MACD"});
    {
      // Blocking signals keeps the position change from running any handler. Only the Enter below
      // can then reach the counting handler.
      const QSignalBlocker quiet(box);
      box->setCurrentIndex(position);
    }
    int counted = 0;
    p.main->SetSelectorClickHandler(s, [&counted] { ++counted; });
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(counted, clicks);
  }

  // The match ignores case. "handelsKASSAN" picks Handelskassan at index 3 of the sorted list:
  // ABJ, Atvik Kraft, Eriksvik B, Handelskassan.
  void enterSelectsTheNameTypedInAnyCase() {
    Rig p(WriteSmallFolder);
    QVERIFY(p.load->Run().completed());
    QComboBox* box = p.Box(Selector::Object);
    box->setFocus();
    box->lineEdit()->setText("handelsKASSAN");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(p.Box(Selector::Object)->currentIndex(), 3);
    QCOMPARE(p.Shown(), QString("Handelskassan"));
  }

  // A name typed until the open list completes it, then confirmed as a user does, with the
  // keys and the pointer coming through the main window as the window system hands them in
  // (the open list has the keyboard and the pointer): the completed entry is what the
  // choice keeps, a row moved to in the list is what Enter takes, and a text that completes
  // to nothing keeps the object shown, which the selector names again.
  void aCompletedNameIsWhatTheChoiceKeeps_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("at_once");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("kept");
    // Eight rows for each way of typing, 16 in all. Down and Up move from Norrverk to its
    // neighbours in the sorted list, Nykomlingen and Norra Sparbanken.
    for (const bool at_once : {false, true}) {
      const char* way = at_once ? "at once" : "a letter at a time";
      const auto row = [&](const char* typed, const char* then, const char* kept) {
        QTest::addRow("%s, %s: %s", typed, way, then)
            << QString(typed) << at_once << QString(then) << QString(kept);
      };
      row("Norrv", "Enter", "Norrverk");
      row("Norrv", "keypad Enter", "Norrverk");
      row("Norrv", "a click outside", "Norrverk");
      row("Norrv", "Tab", "Norrverk");
      row("Norrv", "Down, Enter", "Nykomlingen");
      row("Norrv", "Up, Enter", "Norra Sparbanken");
      row("nORRVERK", "Enter", "Norrverk");
      row("Norrx", "Enter", "Norra Sparbanken");  // completed to it at "N", then to nothing
    }
  }
  void aCompletedNameIsWhatTheChoiceKeeps() {
    QFETCH(QString, typed);
    QFETCH(bool, at_once);
    QFETCH(QString, then);
    QFETCH(QString, kept);
    Rig p(test::WriteSampleOwnFiles);
    QVERIFY(p.load->Run().completed());
    p.OpenChart();
    p.main->activateWindow();
    // The main window must be active, because every key and click below goes to its QWindow and is
    // routed on from there.
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    QWindow* window = p.main->windowHandle();
    Frm_OwnGraph* chart = p.charts->Windows().front();
    QComboBox* box = p.Box(Selector::Object);
    QLineEdit* line = p.Line(Selector::Object);
    QCOMPARE(p.Shown(), QString::fromUtf8("Allmänt index"));
    // Maps a widget's centre into main-window coordinates, so a click sent to the window handle
    // lands on that widget.
    const auto at = [&p](QWidget* w) { return w->mapTo(p.main, w->rect().center()); };

    // Click in the selector, End, Backspace until it is empty, type.
    QTest::mouseClick(window, Qt::LeftButton, {}, at(line));
    QVERIFY(line->hasFocus());
    QTest::keyClick(window, Qt::Key_End);
    // Backspace stops as soon as the text is empty. The bound of 40 only keeps the loop finite if
    // it never empties.
    for (int i = 0; i < 40 && !line->text().isEmpty(); ++i) QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(line->text(), QString());
    for (const QChar c : typed) {
      // Qt's letter key codes are the upper-case code points, so 'n' becomes Qt::Key_N. The event
      // text keeps the case as typed.
      const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
      if (at_once) {  // every key waits until all are typed
        // Posted events wait in the queue, so all the letters arrive together when processEvents
        // runs below.
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, c));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, c));
      } else {
        QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
      }
    }
    QCoreApplication::processEvents();
    QVERIFY(box->view()->isVisible());
    // "nORRVERK" also passes this case-insensitive test. Both spellings have completed and loaded
    // Norrverk before any confirmation, as the caption shows.
    if (typed.startsWith("Norrv", Qt::CaseInsensitive)) {
      QCOMPARE(line->text(), QString("Norrverk"));
      QCOMPARE(chart->Caption(), std::string("Norrverk - Dag"));
    }

    if (then == "Enter") {
      QTest::keyClick(window, Qt::Key_Return);
    } else if (then == "keypad Enter") {
      QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    } else if (then == "Tab") {
      QTest::keyClick(window, Qt::Key_Tab);
    } else if (then == "a click outside") {
      // Status panel 5 serves as a spot outside the selector and its list.
      QVERIFY(p.main->StatusPanel(5));
      QTest::mouseClick(window, Qt::LeftButton, {}, at(p.main->StatusPanel(5)));
    } else {
      QTest::keyClick(window, then.startsWith("Down") ? Qt::Key_Down : Qt::Key_Up);
      QTest::keyClick(window, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    // Each way of confirming, click and Tab included, must close the list.
    QVERIFY(!box->view()->isVisible());
    QCOMPARE(p.Shown(), kept);
    QCOMPARE(chart->Caption(), (kept + " - Dag").toStdString());
    // A text that completes to nothing gives way to the object shown.
    QCOMPARE(box->currentText(), kept);
    QCOMPARE(line->text(), kept);
  }

  void arrowKeysWrapAndArrowButtonsStep() {
    Rig p(WriteSmallFolder);
    QVERIFY(p.load->Run().completed());
    QComboBox* box = p.Box(Selector::Object);
    // Position 6 is the last entry, Ölandsbanken. Down from there wraps to ABJ at 0, and Up from 0
    // wraps back to 6.
    p.main->SetPosition(Selector::Object, 6);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(p.Shown(), QString("ABJ"));
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentIndex(), 6);
    QTest::keyClick(box, Qt::Key_Up);  // the combo box moves itself
    QCOMPARE(box->currentIndex(), 5);
    QCOMPARE(p.Shown(), QString("Volby B"));

    // The commands wrap the same way: 5 to 6, then 6 to 0, and Prev takes 0 back to 6.
    p.main->Commands().Action("ID_NextObject")->trigger();
    QCOMPARE(box->currentIndex(), 6);
    p.main->Commands().Action("ID_NextObject")->trigger();
    QCOMPARE(box->currentIndex(), 0);
    p.main->Commands().Action("ID_PrevObject")->trigger();
    QCOMPARE(box->currentIndex(), 6);
    QCOMPARE(p.Shown(), QString("Ölandsbanken"));
  }

  void ctrlArrowsInTheChartWindowStepObjects() {
    Rig p(WriteSmallFolder);
    QVERIFY(p.load->Run().completed());
    p.OpenChart();
    QCOMPARE(p.charts->Windows().size(), 1);
    Frm_OwnGraph* window = p.charts->Windows().front();
    // From ABJ, Ctrl+Right loads Atvik Kraft. Two Ctrl+Left presses then go to ABJ and wrap to
    // Ölandsbanken.
    QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(p.Shown(), QString("Atvik Kraft"));
    QCOMPARE(window->Caption(), std::string("Atvik Kraft - Dag"));
    QTest::keyClick(window, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(p.Shown(), QString("Ölandsbanken"));
    QCOMPARE(window->Caption(), std::string("Ölandsbanken - Dag"));
  }

  void dropDownAndFocusSetComboBusy() {
    Rig p(WriteSmallFolder);
    QVERIFY(p.load->Run().completed());
    QApplication::setActiveWindow(p.main);
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    // Reset first, so the drop-down's effect on the flag is seen on its own.
    p.state.MainWindow.ComboBusy = false;
    p.Box(Selector::Group)->showPopup();
    QVERIFY(p.state.MainWindow.ComboBusy);
    p.Box(Selector::Group)->hidePopup();

    p.Box(Selector::Object)->setFocus();
    // Focus passing from one combo box to another keeps the flag set. Only focus moving to a
    // widget that is not a combo box, the button below, clears it.
    p.Box(Selector::Group)->setFocus();  // to another combo box: still busy
    QVERIFY(p.state.MainWindow.ComboBusy);
    auto* other = new QPushButton("x", p.main);
    other->show();
    other->setFocus();
    QVERIFY(!p.state.MainWindow.ComboBusy);
  }
};

}  // namespace pk

using pk::ObjectSelectionWindowTest;
PK_QTEST_REGISTER(ObjectSelectionWindowTest)
#include "object_selection_window_test.moc"
#include "support/must_work.h"
