// The optimiser's dialog and result window on the sample data: the dialog's states and
// refusals, a run handed to the result window, its sorting, and the take-over buttons.
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "backtest/ui/optimize_dialog.h"
#include "backtest/ui/optimize_results_window.h"
#include "core/day_numbers.h"
#include "core/ui/progress_window.h"
#include "core/ui/qt_dates.h"
#include "core/ui/run_paused_timers.h"
#include "core/validators.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "support/progress_paint_watch.h"
#include "support/qt_test.h"
#include "support/tree_items.h"

namespace pk {

namespace {

// Shared fixture for every test. It holds an in-memory file system with the sample data written
// under /data, a presenter that records messages, the parameters a take-over writes, and a shown
// main window that the dialogs use as parent.
struct World {
  MemoryFileSystem files;
  sample::SampleData data = sample::MakeSampleData();
  RecordingPresenter presenter;
  LanguageState language;
  ParameterSet params;
  int redraws = 0;
  OptimizeContext context;
  QWidget main;

  World() {
    files.AddFolder("/data");
    // Without the sample files no test can pick an object, so a failed write stops the run.
    if (!sample::WriteSampleData(files, "/data", true).ok()) qFatal("sample data not written");
    context.Messages = {&presenter, &language};
    context.Store.Files = &files;
    context.Store.DataFolder = "/data/";
    context.Tree.Objects = &data.catalogue;
    context.Parameters = &params;
    // takeOverButtons expects this count to be 1 after a take-over and 0 otherwise.
    context.RedrawAfterTakeOver = [this] { ++redraws; };
    // The starting lengths 3 and 4 are the values the tests expect back whenever nothing is taken
    // over.
    params.MAV1 = 3;
    params.MAV2 = 4;
    main.resize(1200, 900);
    main.show();
  }
  // Norrverk's price file holds the first `bars` bars of its sample series.
  void WriteNorrverk(int bars) {
    const PriceSeries& all = data.prices[1];
    // Copies min(bars + 1, series size) entries. For example, WriteNorrverk(3) writes the first 4
    // entries and WriteNorrverk(400) writes up to 401.
    PriceSeries part(all.begin(), all.begin() + std::min<int>(bars + 1, static_cast<int>(all.size())));
    // The file is named after the object's trimmed FileCode plus ".prc", so it replaces the file
    // written by WriteSampleData.
    const fs::path path =
        fs::path("/data") / (std::string(TrimBlanks(data.catalogue.InvestmentArray[1].FileCode)) + ".prc");
    if (!sample::WritePriceFile(files, path, part).ok()) qFatal("price file not written");
  }
  void Pick(frmOptimize& d) {
    // Emits the tree's click signal directly on the Norrverk node under Industri, column 0, with
    // no mouse event.
    emit d.treObjects->itemClicked(test::FindTreeItem(d.treObjects, "Industri", "Norrverk"), 0);
  }
  // A small "Moving Average" run set up: lengths 5..15 and 20..30 in steps of 5.
  void SetUpMAV(frmOptimize& d) {
    Pick(d);
    d.cMethod->setCurrentIndex(d.cMethod->findData("Moving Average"));
    d.tbStartvarde1->setText("5");
    d.tbSlutvarde1->setText("15");
    d.tbStartvarde2->setText("20");
    d.tbSlutvarde2->setText("30");
    // Step 5 gives 5, 10, 15 by 20, 25, 30, which is 9 combinations; this is why a run shows 9
    // rows.
    d.tbSteglangd->setText("5");
  }
};

// Shows the dialog as the active window, so that focus moves run its field checks.
bool Activate(QDialog& d) {
  d.show();
  d.activateWindow();
  // True only if the dialog became the active window in time; the focus-based checks depend on
  // that.
  return QTest::qWaitForWindowActive(&d);
}

QString Last(const RecordingPresenter& p) {
  // An empty string when nothing has been shown, so comparisons need no size check first.
  return p.shown().empty() ? QString() : QString::fromStdString(p.last().text);
}

}  // namespace

class OptimizeWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test function and deletes any optimiser or result window still top-level, so
  // none of them is carried into the next test.
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<frmOptimizeResults*>(w) || qobject_cast<frmOptimize*>(w)) delete w;
  }

  void opensWithEaseOfMovementAndNoObject() {
    World w;
    frmOptimize d(w.context, &w.main);
    // Ten methods, with Ease Of Movement chosen first. Its first two ranges are enabled and the
    // third is disabled.
    QCOMPARE(d.cMethod->count(), 10);
    QCOMPARE(d.cMethod->currentData().toString(), QString("Ease Of Movement"));
    QVERIFY(d.tbStartvarde1->isEnabled() && d.tbSlutvarde2->isEnabled());
    QVERIFY(!d.tbStartvarde3->isEnabled() && !d.tbSlutvarde3->isEnabled());
    QCOMPARE(d.tbSlutvarde1->text(), QString("50"));
    QCOMPARE(d.tbStartvarde2->text(), QString("5"));
    QCOMPARE(d.tbSteglangd->text(), QString("2"));
    // With the "no courtage" option, all three courtage fields stay disabled. Each other option
    // enables only its own fields, as the two switches below check.
    QVERIFY(d.OptionDontUseCourtage->isChecked());
    QVERIFY(!d.tbMinCourtage->isEnabled() && !d.tbInvBelopp->isEnabled() && !d.tbCourtage->isEnabled());
    // The optimise button waits for an object to be picked.
    QVERIFY(!d.optimizeButton->isEnabled());
    d.OptionMinCourtage->setChecked(true);
    QVERIFY(d.tbMinCourtage->isEnabled() && d.tbInvBelopp->isEnabled() && !d.tbCourtage->isEnabled());
    d.OptionPercentCourtage->setChecked(true);
    QVERIFY(!d.tbMinCourtage->isEnabled() && !d.tbInvBelopp->isEnabled() && d.tbCourtage->isEnabled());
  }

  void methodEnablesItsRanges_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("used");
    QTest::addRow("Parabolic") << "Parabolic" << 0;
    QTest::addRow("Stochastic") << "Stochastic Oscillator" << 3;
    QTest::addRow("TRIX") << "TRIX" << 2;
  }
  void methodEnablesItsRanges() {
    QFETCH(QString, method);
    QFETCH(int, used);
    World w;
    frmOptimize d(w.context, &w.main);
    // Switching from Parabolic, which has no ranges, to the tested method checks that ranges are
    // re-enabled, not just left as they were.
    d.cMethod->setCurrentIndex(d.cMethod->findData("Parabolic"));
    d.cMethod->setCurrentIndex(d.cMethod->findData(method));
    const UpDownField* fields[3][2] = {{d.tbStartvarde1, d.tbSlutvarde1},
                                       {d.tbStartvarde2, d.tbSlutvarde2},
                                       {d.tbStartvarde3, d.tbSlutvarde3}};
    // Exactly the first `used` range pairs are enabled, both start and end.
    for (int k = 0; k < 3; ++k) {
      QCOMPARE(fields[k][0]->isEnabled(), k < used);
      QCOMPARE(fields[k][1]->isEnabled(), k < used);
    }
    QVERIFY(d.tbSteglangd->isEnabled());
    QCOMPARE(d.tbSlutvarde1->text(), QString("50"));  // values stay
  }

  void objectNodeSetsThePeriodGroupNodesNothing() {
    World w;
    frmOptimize d(w.context, &w.main);
    // Clicking group nodes picks nothing: the label stays empty and the button and pickers stay
    // disabled.
    emit d.treObjects->itemClicked(test::FindTreeItem(d.treObjects, "Råvaror"), 0);
    emit d.treObjects->itemClicked(test::FindTreeItem(d.treObjects, "Industri"), 0);
    QCOMPARE(d.lblObject->text(), QString());
    QVERIFY(!d.optimizeButton->isEnabled() && !d.startDate->isEnabled());
    w.Pick(d);
    const PriceSeries& p = w.data.prices[1];
    QCOMPARE(d.lblObject->text(), QString("Norrverk"));
    // The period defaults to entry 1 through the last entry.
    QCOMPARE(d.startDate->date(), ToQDate(p[1].Date));
    QCOMPARE(d.endDate->date(), ToQDate(p.back().Date));
    // Each picker is bounded by the series: the start may not pass the last date and the end may
    // not go before entry 1.
    QCOMPARE(d.startDate->maximumDate(), ToQDate(p.back().Date));
    QCOMPARE(d.endDate->minimumDate(), ToQDate(p[1].Date));
    QVERIFY(d.optimizeButton->isEnabled() && d.startDate->isEnabled() && d.endDate->isEnabled());
    // A group node afterwards leaves the choice as it is.
    emit d.treObjects->itemClicked(test::FindTreeItem(d.treObjects, "Råvaror"), 0);
    QCOMPARE(d.lblObject->text(), QString("Norrverk"));
    QVERIFY(d.optimizeButton->isEnabled());
  }

  // An object confirmed after one with prices, whose file is missing or holds no bar: the
  // box says so and the dates of the object before go; an object with prices brings dates
  // again, each shown (the blank is the least date's, not any date's).
  void anObjectWithoutPricesClearsTheDates_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addRow("file missing") << "missing"
                                  << "Felaktig sökväg.";
    QTest::addRow("no bar") << "empty"
                            << "Det finns inga kurser för objektet";
  }
  void anObjectWithoutPricesClearsTheDates() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    World w;
    // /data/SJOB.prc is removed or emptied before the dialog opens, and Sjöbank is picked later
    // on.
    if (file == "missing")
      QVERIFY(w.files.Remove("/data/SJOB.prc").ok());
    else
      w.files.Put("/data/SJOB.prc", Bytes{});
    frmOptimize d(w.context, &w.main);
    // Before any object is picked, both pickers read blank.
    QVERIFY(d.startDate->text().trimmed().isEmpty() && d.endDate->text().trimmed().isEmpty());
    w.Pick(d);
    QCOMPARE(d.startDate->text(), QString::fromStdString(DateToIsoText(w.data.prices[1][1].Date)));
    emit d.treObjects->itemClicked(test::FindTreeItem(d.treObjects, "Bank och försäkring", "Sjöbank"), 0);
    // Picking Sjöbank after Norrverk shows one message for the case, while its name still goes
    // into the label.
    QCOMPARE(Last(w.presenter), message);
    QCOMPARE(d.lblObject->text(), QString::fromUtf8("Sjöbank"));
    // The previous object's dates do not remain: both pickers read blank and are disabled.
    for (QDateEdit* picker : {d.startDate, d.endDate}) {
      QVERIFY2(picker->text().trimmed().isEmpty(), qPrintable(picker->text()));
      QVERIFY(!picker->isEnabled());
    }
    QVERIFY(!d.optimizeButton->isEnabled());

    w.Pick(d);
    const PriceSeries& p = w.data.prices[1];
    // The end picker is set to its least date, where a blank could show; it must read as that
    // date.
    d.endDate->setDate(ToQDate(p[1].Date));  // the end picker's least date
    QCOMPARE(d.startDate->text(), QString::fromStdString(DateToIsoText(p[1].Date)));
    QCOMPARE(d.endDate->text(), QString::fromStdString(DateToIsoText(p[1].Date)));
    QVERIFY(d.startDate->isEnabled() && d.endDate->isEnabled() && d.optimizeButton->isEnabled());
  }

  void leavingABadFieldIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Start and end values share the range 2 to 500; the step has its own range, 1 to 10.
    const QString range = QString::fromStdString(IntegerRangeMessage(2, 500));
    QTest::addRow("step 0") << "tbSteglangd"
                            << "0" << QString::fromStdString(IntegerRangeMessage(1, 10));
    QTest::addRow("start 1") << "tbStartvarde1"
                             << "1" << range;
    QTest::addRow("end 501") << "tbSlutvarde2"
                             << "501" << range;
    QTest::addRow("amount letters") << "tbInvBelopp"
                                    << "abc"
                                    << "Du måste ange ett korrekt heltal.";
    QTest::addRow("percent letters") << "tbCourtage"
                                     << "x"
                                     << "Du måste ange ett korrekt decimaltaltal.";
  }
  void leavingABadFieldIsRefused() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    World w;
    frmOptimize d(w.context, &w.main);
    // Only the matching courtage option is checked, so the field under test is enabled and can
    // take focus.
    d.OptionMinCourtage->setChecked(field == "tbInvBelopp");
    d.OptionPercentCourtage->setChecked(field == "tbCourtage");
    QVERIFY(Activate(d));
    auto* box = d.findChild<QLineEdit*>(field);
    box->setFocus();
    box->setText(text);
    // Moving focus away triggers the leave check on the field just edited.
    d.cMethod->setFocus();
    QCoreApplication::sendPostedEvents();  // the check runs once the focus change is over
    QCOMPARE(Last(w.presenter), message);
    // The refusal puts the focus back on the bad field.
    QVERIFY(box->hasFocus());
  }

  void enterWithStepZeroIsRefusedAndTheDialogStaysEnabled() {
    World w;
    frmOptimize d(w.context, &w.main);
    w.SetUpMAV(d);
    QVERIFY(Activate(d));
    d.tbSteglangd->setFocus();
    d.tbSteglangd->setText("0");
    // Return in the step field triggers the same range check before any run starts: no results
    // window appears and the dialog stays enabled.
    QTest::keyClick(d.tbSteglangd, Qt::Key_Return);
    QCOMPARE(Last(w.presenter), QString::fromStdString(IntegerRangeMessage(1, 10)));
    QVERIFY(d.tbSteglangd->hasFocus());
    QVERIFY(d.isEnabled());
    QCOMPARE(d.Results(), nullptr);
  }

  void thirdRangeCountsOnlyForTheStochastic() {
    World w;
    frmOptimize d(w.context, &w.main);
    w.SetUpMAV(d);
    QVERIFY(Activate(d));
    // Range 3 is 40 to 10, end below start. Moving Average does not use it, so the first run
    // succeeds.
    d.tbStartvarde3->setText("40");
    d.tbSlutvarde3->setText("10");
    d.optimizeButton->click();
    QVERIFY(d.Results() != nullptr);
    w.presenter.Clear();
    d.cMethod->setCurrentIndex(d.cMethod->findData("Stochastic Oscillator"));
    d.optimizeButton->click();
    // With Stochastic Oscillator, range 3 counts: the run is refused with no icon, and focus goes
    // to its end field.
    QCOMPARE(Last(w.presenter), QString("Slutvärde 3 måste vara större än eller lika med startvärde 3."));
    QCOMPARE(w.presenter.last().icon, MessageIcon::None);
    QCOMPARE(d.focusWidget(), d.tbSlutvarde3);
    QVERIFY(d.isEnabled());
  }

  // A period that ends before it starts: one message in the language in force, no run,
  // the dialog open for a correction. A period of one day is no refusal.
  void startAfterTheEndIsRefused_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::addRow("Swedish") << int(kSwedish) << "Startdatumet får inte ligga efter slutdatumet.";
    QTest::addRow("English") << int(kEnglish) << "The start date must not be later than the end date.";
  }
  void startAfterTheEndIsRefused() {
    QFETCH(int, language);
    QFETCH(QString, message);
    World w;
    // The chosen language, Swedish or English, decides the text of the refusal.
    w.language.CurrentLanguage = static_cast<std::uint8_t>(language);
    w.WriteNorrverk(400);
    frmOptimize d(w.context, &w.main);
    w.SetUpMAV(d);
    QVERIFY(Activate(d));
    const QDate first = d.startDate->date();
    const QDate last = d.endDate->date();
    // Start on the last date and end one day earlier, so the end lies before the start.
    d.startDate->setDate(last);
    d.endDate->setDate(last.addDays(-1));
    d.optimizeButton->click();
    QCOMPARE(w.presenter.shown().size(), 1u);
    QCOMPARE(Last(w.presenter), message);
    QCOMPARE(w.presenter.last().icon, MessageIcon::Exclamation);
    QCOMPARE(d.Results(), nullptr);
    QVERIFY(d.isVisible() && d.isEnabled());
    // Focus goes to the start picker for correction.
    QCOMPARE(d.focusWidget(), d.startDate);
    w.presenter.Clear();
    // Start and end on the same day: a one-day period is not refused for dates, though another
    // message may still appear.
    d.endDate->setDate(last);
    d.optimizeButton->click();
    QVERIFY(w.presenter.shown().empty() || Last(w.presenter) != message);
    // Restoring the original start gives a valid period, so a results window opens.
    d.startDate->setDate(first);
    d.optimizeButton->click();
    QVERIFY(d.Results() != nullptr);
  }

  void runShowsRowsBestFirstAndDoubleClicksSort() {
    World w;
    w.WriteNorrverk(400);
    frmOptimize d(w.context, &w.main);
    w.SetUpMAV(d);
    d.optimizeButton->click();
    frmOptimizeResults* r = d.Results();
    QVERIFY(r != nullptr && r->isVisible());
    // The dialog is enabled again once the run has finished.
    QVERIFY(d.isEnabled());
    OptimizeResultsModel* m = r->Model;
    QCOMPARE(m->rowCount(), 9);
    QCOMPARE(m->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Resultat"));
    const auto number = [m](int row, int column) {
      // Cells use a decimal comma, so it is turned into a point before comparing as numbers.
      return QString::fromStdString(m->CellText(row, column)).replace(",", ".").toDouble();
    };
    // Rows come sorted by Resultat (column 8), highest first, and the top row is current.
    for (int row = 1; row < 9; ++row) QVERIFY(number(row - 1, 8) >= number(row, 8));
    QCOMPARE(r->resultGrid->currentIndex().row(), 0);
    // A cell of "Förluster", twice: fewest first both times; the header of "Resultat" restores.
    for (int twice = 0; twice < 2; ++twice) {
      // The second double-click on the same column still gives ascending order; it does not flip
      // the sort.
      emit r->resultGrid->doubleClicked(m->index(3, 6));
      for (int row = 1; row < 9; ++row) QVERIFY(number(row - 1, 6) <= number(row, 6));
    }
    emit r->resultGrid->horizontalHeader()->sectionDoubleClicked(8);
    for (int row = 1; row < 9; ++row) QVERIFY(number(row - 1, 8) >= number(row, 8));
    // The grid's own sorting is off, so only the window's double-click handling reorders the rows.
    QVERIFY(!r->resultGrid->isSortingEnabled());
  }

  // Enter and F2 sort by the column of the cell the keyboard is on, as a double click on it
  // does; neither takes a row over, and the window stays.
  void keysSortByTheFocusedColumn() {
    World w;
    w.WriteNorrverk(400);
    frmOptimize d(w.context, &w.main);
    w.SetUpMAV(d);
    d.optimizeButton->click();
    frmOptimizeResults* r = d.Results();
    QVERIFY(r != nullptr);
    const auto column = [r](int c) {
      QList<double> values;
      for (int row = 0; row < r->Model->rowCount(); ++row)
        values << QString::fromStdString(r->Model->CellText(row, c)).replace(",", ".").toDouble();
      return values;
    };
    const auto ascending = [](QList<double> values) {
      std::sort(values.begin(), values.end());
      return values;
    };
    // Both columns start out unsorted, so the ascending checks below prove that a key really
    // sorted them.
    QCOMPARE_NE(column(0), ascending(column(0)));  // best first is not the order of making
    QCOMPARE_NE(column(6), ascending(column(6)));
    w.presenter.Clear();
    // Six Right presses from the first column reach column 6, "Förluster".
    for (int right = 0; right < 6; ++right) QTest::keyClick(r->resultGrid, Qt::Key_Right);
    QTest::keyClick(r->resultGrid, Qt::Key_Return);
    QCOMPARE(column(6), ascending(column(6)));  // "Förluster": fewest first
    // Back to column 0, where F2 sorts just as Return does.
    for (int left = 0; left < 6; ++left) QTest::keyClick(r->resultGrid, Qt::Key_Left);
    QTest::keyClick(r->resultGrid, Qt::Key_F2);
    QCOMPARE(column(0), ascending(column(0)));
    QVERIFY(r->isVisible());
    QVERIFY(w.presenter.shown().empty());
    // Sorting by key takes nothing over: no question is asked and MAV1 keeps its starting 3.
    QCOMPARE(w.params.MAV1, 3);
  }

  void takeOverButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");  // 0: not asked; -1: Escape on the question
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("open");
    // OK (Command1) asks before taking over and closes on every answer.
    QTest::addRow("OK yes") << "Command1" << int(kAnswerYes) << true << false;
    QTest::addRow("OK no") << "Command1" << int(kAnswerNo) << false << false;
    QTest::addRow("OK Escape") << "Command1" << -1 << false << false;
    // Använd (Command2) takes over on yes and stays open; Avbryt (Command3) asks nothing and
    // closes.
    QTest::addRow("Använd yes") << "Command2" << int(kAnswerYes) << true << true;
    QTest::addRow("Använd Escape") << "Command2" << -1 << false << true;
    QTest::addRow("Avbryt") << "Command3" << 0 << false << false;
  }
  void takeOverButtons() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(bool, taken);
    QFETCH(bool, open);
    World w;
    w.WriteNorrverk(400);
    frmOptimize d(w.context, &w.main);
    w.SetUpMAV(d);
    d.optimizeButton->click();
    // QPointer becomes null if the window is deleted, so the open check holds whether the window
    // was hidden or deleted.
    QPointer<frmOptimizeResults> r = d.Results();
    QVERIFY(r != nullptr);
    // The top row's two lengths, which a take-over must copy into MAV1 and MAV2.
    const int p1 = std::stoi(r->Model->CellText(0, 1));
    const int p2 = std::stoi(r->Model->CellText(0, 2));
    w.presenter.Clear();
    // The answer is queued before the click because the question is asked through the presenter
    // while the button's handler runs.
    if (answer < 0)
      w.presenter.AnswerEscape();
    else if (answer != 0)
      w.presenter.Answer(answer);
    r->findChild<QPushButton*>(button)->click();
    QCOMPARE(w.presenter.shown().size(), size_t(answer != 0 ? 1 : 0));
    if (answer != 0) {
      // The question names the top row's first length.
      QVERIFY(Last(w.presenter)
                  .startsWith("Vill du överföra de markerade parametrarna ( " + QString::number(p1)));
      QCOMPARE(w.presenter.last().buttons, MessageButtons::YesNo);
    }
    // Only on a take-over do the parameters change and one redraw happen; otherwise they stay 3
    // and 4 with no redraw.
    QCOMPARE(w.params.MAV1, taken ? p1 : 3);
    QCOMPARE(w.params.MAV2, taken ? p2 : 4);
    QCOMPARE(w.redraws, taken ? 1 : 0);
    QCOMPARE(r != nullptr && r->isVisible(), open);
    if (open) {  // "Avbryt" afterwards keeps what was taken over
      // Avbryt after Använd closes the window and leaves the values already taken over.
      r->cancelButton->click();
      QCOMPARE(w.params.MAV1, taken ? p1 : 3);
      QVERIFY(!r->isVisible());
    }
  }

  void nextRunReadsTheRewrittenFileAndNoRowsSaysSo() {
    World w;
    w.WriteNorrverk(400);
    frmOptimize d(w.context, &w.main);
    w.SetUpMAV(d);
    // Three bars: every length is capped below its start, so no combination is left.
    w.WriteNorrverk(3);
    // The run reads the three-bar file rewritten after setup, so each run rereads the price file.
    d.optimizeButton->click();
    QCOMPARE(
        Last(w.presenter),
        QString("De inställningar du valt genererade inga affärer. Därför finns inget optimeringsresultat."));
    QCOMPARE(QString::fromStdString(w.presenter.last().title), QString("Meddelande"));
    QCOMPARE(d.Results(), nullptr);
    // With 400 bars again, the same settings give the 9 rows.
    w.WriteNorrverk(400);
    d.optimizeButton->click();
    QVERIFY(d.Results() != nullptr);
    QCOMPARE(d.Results()->Model->rowCount(), 9);
    // An open window keeps only its header row after a run without rows.
    w.WriteNorrverk(3);
    d.optimizeButton->click();
    // The open window is emptied to 0 rows, and both take-over buttons are disabled since no row
    // is left to take.
    QCOMPARE(d.Results()->Model->rowCount(), 0);
    QVERIFY(!d.Results()->okButton->isEnabled() && !d.Results()->useButton->isEnabled());
  }

  void progressWindowPaintsAsTheRunGoes() {
    World w;
    frmOptimize d(w.context, &w.main);
    w.SetUpMAV(d);
    // Lengths 5 to 60 by 20 to 30 in steps of 1 give 56 × 11 = 616 combinations, a run long enough
    // for many progress paints.
    d.tbSlutvarde1->setText("60");
    d.tbSteglangd->setText("1");
    // Sees every application paint. It records each new text of the progress label "Label1" and,
    // at each one, whether the dialog was disabled.
    struct Watch : QObject {
      QStringList texts;
      bool dialogEnabled = true;
      QWidget* dialog = nullptr;
      bool eventFilter(QObject* o, QEvent* e) override {
        auto* label = qobject_cast<QLabel*>(o);
        if (e->type() == QEvent::Paint && label && label->objectName() == "Label1" &&
            (texts.isEmpty() || texts.back() != label->text())) {
          texts << label->text();
          dialogEnabled = dialogEnabled && !dialog->isEnabled();
        }
        // Returning false lets every event through, so the paints themselves are unchanged.
        return false;
      }
    } watch;
    watch.dialog = &d;
    qApp->installEventFilter(&watch);
    d.optimizeButton->click();
    qApp->removeEventFilter(&watch);
    // More than 10 distinct texts means the label was repainted while the run was going, not just
    // at its end.
    QVERIFY2(watch.texts.size() > 10, qPrintable(watch.texts.join("|")));
    QVERIFY(watch.texts.contains(" 20 % är klart."));
    QCOMPARE(watch.texts.back(), QString(" 100 % är klart."));
    QVERIFY(watch.dialogEnabled);  // disabled at every paint
    QVERIFY(d.isEnabled());
    // No progress window is left under the main window after the run.
    QCOMPARE(w.main.findChild<Frm_Progress*>(), nullptr);
  }

  // A registered timer, as the chart windows register theirs, is stopped at every paint
  // of the progress window, so no chart tick runs while the run lets the event loop
  // paint; it runs again after the run.
  void noChartTickDuringARun() {
    World w;
    frmOptimize d(w.context, &w.main);
    w.SetUpMAV(d);
    d.tbSlutvarde1->setText("60");
    d.tbSteglangd->setText("1");
    QTimer chart;
    chart.setInterval(200);
    int ticks = 0;
    connect(&chart, &QTimer::timeout, [&ticks] { ++ticks; });
    // Registers the timer the way chart windows do, so runs pause it.
    PauseDuringRuns(&chart);
    chart.start();
    test::ProgressPaintWatch watch(chart);
    d.optimizeButton->click();
    watch.Stop();
    QVERIFY(watch.paints > 10);
    // At none of the progress paints seen was the timer active.
    QVERIFY(!watch.everActive);
    QCOMPARE(ticks, 0);
    // The timer is active again after the run.
    QVERIFY(chart.isActive());
  }
};

}  // namespace pk

using pk::OptimizeWindowsTest;
PK_QTEST_REGISTER(OptimizeWindowsTest)
#include "optimize_windows_test.moc"
