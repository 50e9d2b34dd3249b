// The search dialog and the result window offscreen: ticking and the count, the minimum
// field's check, the window half of a search over a stub engine, and the status line.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "core/day_numbers.h"
#include "core/ui/progress_window.h"
#include "core/ui/run_paused_timers.h"
#include "core/ui/translate_form.h"
#include "screening/ui/search_dialog.h"
#include "screening/ui/search_result_window.h"
#include "support/modal_window.h"
#include "support/progress_paint_watch.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// What the stub engine saw while it ran.
struct Seen {
  int objects = 0;
  bool mainEnabled = true;
  bool dialogEnabled = true;
  QString progressTitle;
  int progressValue = -1;
  SearchRequest request;
};

// Pads the name with spaces to kHitRowNameLength, so the name must be no longer than that. It puts
// the buy and sell counts only in the slot for criterion c and copies them into the totals, so
// each row carries the signals of a single criterion.
SearchHitRow HitRow(const std::string& name, Criterion c, int buy, int sell) {
  SearchHitRow row;
  row.ObjectName = name + std::string(kHitRowNameLength - name.size(), ' ');
  row.LatestDate = DateSerial(2024, 1, 2);
  row.LatestClose = 10;
  row.BuyCount[CounterIndex(c)] = buy;
  row.SellCount[CounterIndex(c)] = sell;
  row.BuyTotal = buy;
  row.SellTotal = sell;
  return row;
}

// A main window with its MDI area, the dialog in it, and an engine that walks three
// objects and can fail on one of them.
struct World {
  // The members are initialised in declaration order. The context lambdas built in the constructor
  // capture this, so they read seen, failOn, main and dialog from this World for as long as the
  // dialog exists.
  LanguageState language;
  RecordingPresenter presenter;
  QMainWindow main;
  // After setCentralWidget the main window owns the area, and it is destroyed along with main.
  QMdiArea* area = new QMdiArea;
  frmSearch* dialog = nullptr;
  Seen seen;
  int failOn = 0;  // the object the engine fails on; 0: none
  std::vector<std::string> storedNames;
  // -1 means StoreResultNames was never called. The failing-engine test sets it to 7 so it can
  // show that a failed search stores nothing.
  std::int32_t storedCount = -1;

  // Swedish is the default language, which is why the other tests compare against Swedish captions
  // and messages.
  explicit World(std::uint8_t lang = kSwedish) {
    language.CurrentLanguage = lang;
    main.setCentralWidget(area);
    SearchContext context;
    context.Messages = {&presenter, &language};
    // This supplies the three objects in the request. The engine receives the criteria, days and
    // signal choice from the dialog, as aSearchHoldsBothWindowsAndShowsTheResults checks.
    context.MainWindowRequest = [] {
      SearchRequest r;
      r.objects = {"A", "B", "C"};
      return r;
    };
    context.StoreResultNames = [this](std::vector<std::string> names, std::int32_t count) {
      storedNames = std::move(names);
      storedCount = count;
    };
    // The engine walks objects 1 to 3 and reports 100*p/3, which gives 33, 66 and 100. It throws
    // before reporting the object equal to failOn. The window states are sampled after
    // afterObject, so they show what the search set up while it ran, and each sample overwrites
    // the one before. When no Frm_Progress child exists, the title and value keep their previous
    // values; when one exists but is hidden, the title is cleared.
    context.Engine = [this](const SearchRequest& request, const SearchServices& services) {
      seen.request = request;
      for (int p = 1; p <= 3; ++p) {
        if (p == failOn) throw std::runtime_error("object failed");
        services.afterObject(100 * p / 3);
        ++seen.objects;
        seen.mainEnabled = main.isEnabled();
        seen.dialogEnabled = dialog->isEnabled();
        if (auto* progress = main.findChild<Frm_Progress*>()) {
          seen.progressTitle = progress->isVisible() ? progress->windowTitle() : QString();
          seen.progressValue = progress->progressBar->value();
        }
      }
      SearchResult result;
      // Object A appears twice, so the grid must merge two hits for one object. Each name is the
      // letter padded with kResultNameLength - 1 spaces.
      for (const char* name : {"A", "B", "A"}) {
        result.hits.Rows.push_back(HitRow(name, Criterion::MACD, 1, 0));
        result.names.push_back(std::string(name) + std::string(kResultNameLength - 1, ' '));
      }
      // The counts are set by hand to match the three rows, and the result window shows them in
      // its labels.
      result.hits.RowCount = 3;
      result.hits.HitCount = 3;
      return result;
    };
    // The dialog is parented to main and is also placed in the MDI area. This lets
    // closeAllSubWindows reach it.
    dialog = new frmSearch(context, &main);
    area->addSubWindow(dialog);
    main.resize(900, 700);
  }
  // Shows both windows and waits until main is active. The focus and keyboard tests need this,
  // because focus changes and key events only take effect in an active window. Returns false if
  // the wait times out.
  bool Activate() {
    main.show();
    dialog->show();
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main);
  }
  // Looks a box up by its object name and returns null when no child has that name.
  QCheckBox* Box(const char* name) { return dialog->findChild<QCheckBox*>(name); }
};

// Converts the dialog's criterion keys into a QStringList, keeping the order of the set.
QStringList Keys(const frmSearch& d) {
  QStringList keys;
  for (const std::string& k : d.Criteria().Keys()) keys << QString::fromStdString(k);
  return keys;
}

}  // namespace

class SearchWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks a freshly built Swedish dialog: ten day choices starting at "1", both signals chosen,
  // nothing ticked, a minimum of 1, and Search as the default button.
  void loadState() {
    World w;
    frmSearch& d = *w.dialog;
    QCOMPARE(d.windowTitle(), QString("Sökning"));
    QCOMPARE(d.daysCombo->count(), 10);
    QCOMPARE(d.daysCombo->currentText(), QString("1"));
    QVERIFY(d.OptionBoth->isChecked());
    QCOMPARE(d.criteriaCountLabel->text(), QString("0"));
    QCOMPARE(d.txtKrav->text(), QString("1"));
    QVERIFY(d.searchButton->isDefault());
    QStringList names;
    // Collects the boxes in CriterionBoxes order, the order the arrow keys walk through.
    for (QCheckBox* box : d.CriterionBoxes) names << box->objectName();
    QCOMPARE(names.first(), QString("chEaseOfMovement"));
    QCOMPARE(names.last(), QString("chReversalGap"));
    QCOMPARE(w.Box("CheckkeyReversal")->text(), QString("Key Reversal Day"));
  }

  void tickingKeepsTheCountAndTheOrder() {
    World w;
    // Unticking RSI and ticking it again puts it at the end. The set therefore keeps the order of
    // clicks, not the order of the boxes.
    for (const char* name : {"Check_MACD", "Check_RSI", "Check_MAV"}) w.Box(name)->click();
    w.Box("Check_RSI")->click();
    QCOMPARE(Keys(*w.dialog), (QStringList{"MACD", "MAV"}));
    QCOMPARE(w.dialog->criteriaCountLabel->text(), QString("2"));
    w.Box("Check_RSI")->click();
    QCOMPARE(Keys(*w.dialog), (QStringList{"MACD", "MAV", "RSI"}));
    QCOMPARE(w.dialog->criteriaCountLabel->text(), QString("3"));
    // A box set by code runs nothing.
    w.Box("chTRIX")->setChecked(true);
    // A box changed by setChecked leaves both the label and the set at 3.
    QCOMPARE(w.dialog->criteriaCountLabel->text(), QString("3"));
    QCOMPARE(w.dialog->Criteria().Count(), 3);
  }

  // Only the captions are translated; ticking the English "Moving Average, MAV" still adds the key
  // "MAV".
  void englishCaptionsKeepTheKeys() {
    World w(kEnglish);
    TranslateForm(w.dialog, w.language);
    QCOMPARE(w.dialog->windowTitle(), QString("Search"));
    QCOMPARE(w.Box("Check_MAV")->text(), QString("Moving Average, MAV"));
    QCOMPARE(w.dialog->OptionOnlyBuy->text(), QString("Buy signals only"));
    w.Box("Check_MAV")->click();
    QCOMPARE(Keys(*w.dialog), (QStringList{"MAV"}));
  }

  // Only empty and non-numeric text is refused. Zero, a negative number and "2,5" with a decimal
  // comma are all accepted.
  void minimumField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addRow("empty") << "" << true;
    QTest::addRow("letters") << "abc" << true;
    QTest::addRow("zero") << "0" << false;
    QTest::addRow("negative") << "-3" << false;
    QTest::addRow("decimal rounds") << "2,5" << false;
  }
  // The check runs when focus leaves txtKrav. A refused value produces exactly one message and
  // puts focus back in the field. sendPostedEvents delivers the queued focus events before the
  // message count is read.
  void minimumField() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    World w;
    QVERIFY(w.Activate());
    w.dialog->txtKrav->setFocus();
    w.dialog->txtKrav->setText(text);
    w.dialog->daysCombo->setFocus();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(w.presenter.shown().size(), refused ? 1u : 0u);
    QCOMPARE(w.dialog->txtKrav->hasFocus(), refused);
    if (refused) {
      const MessageRequest& m = w.presenter.last();
      QCOMPARE(QString::fromStdString(m.text), QString("Du måste ange ett korrekt heltal."));
      QCOMPARE(QString::fromStdString(m.title), QString("Felmeddelande"));
      QCOMPARE(m.icon, MessageIcon::None);
      QCOMPARE(m.buttons, MessageButtons::Ok);
    }
  }

  // The criteria are one stop of the keyboard: the arrows move between the boxes, Tab and
  // Shift+Tab from any box go on to the controls beside the list, and Space ticks the box
  // the keyboard is on.
  void criteriaAreOneKeyboardStop() {
    World w;
    QVERIFY(w.Activate());
    const auto& boxes = w.dialog->CriterionBoxes;
    // TabFocusReason makes the box behave as if it had been reached with Tab, so the keys after it
    // act as they do in normal use.
    boxes[4]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(boxes[4], Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), boxes[5]);
    QTest::keyClick(boxes[5], Qt::Key_Space);
    QVERIFY(boxes[5]->isChecked());
    QCOMPARE(w.dialog->criteriaCountLabel->text(), QString("1"));
    QTest::keyClick(boxes[5], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.dialog->daysCombo);
    boxes[5]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(boxes[5], Qt::Key_Tab, Qt::ShiftModifier);
    // Shift+Tab jumps past the other boxes to the control before the list.
    QCOMPARE(QApplication::focusWidget(), w.dialog->cancelButton);
  }

  // Clicking Search with no box ticked does nothing, and it shows no message. With a box ticked,
  // Enter in a bad minimum field runs the same check as leaving the field, and the refusal stops
  // the search.
  void searchChecksTheFocusedFieldAndNeedsATickedBox() {
    World w;
    QVERIFY(w.Activate());
    // Nothing ticked: nothing runs and nothing is shown.
    w.dialog->searchButton->click();
    QCOMPARE(w.seen.objects, 0);
    QVERIFY(w.presenter.shown().empty());
    // A bad minimum under Enter: refused, no search.
    w.Box("Check_MACD")->click();
    w.dialog->txtKrav->setFocus();
    w.dialog->txtKrav->setText("x");
    QTest::keyClick(w.dialog->txtKrav, Qt::Key_Return);
    QCOMPARE(w.presenter.shown().size(), 1u);
    QCOMPARE(w.seen.objects, 0);
    QVERIFY(w.dialog->txtKrav->hasFocus());
  }

  // Clicking TRIX before MACD fixes the criteria order the engine receives. Combo index 4 gives 5
  // days, since the first choice is "1". WhenModal runs its callback while the result window is
  // modal. Clicking Cancel inside it closes the window and lets the search click return, and the
  // later checks see the state after the run.
  void aSearchHoldsBothWindowsAndShowsTheResults() {
    World w;
    w.Box("chTRIX")->click();
    w.Box("Check_MACD")->click();
    w.dialog->OptionOnlySell->setChecked(true);
    w.dialog->daysCombo->setCurrentIndex(4);
    w.dialog->txtKrav->setText("1");
    bool checked = false;
    test::WhenModal<frmSearchResult>([&](frmSearchResult* r) {
      // The names are stored before the window opens; the main window is busy and off.
      QCOMPARE(w.storedCount, 3);
      QVERIFY(!w.main.isEnabled());
      QVERIFY(!w.dialog->isEnabled());
      QCOMPARE(w.main.cursor().shape(), Qt::WaitCursor);
      QVERIFY(r->isEnabled());
      // The progress window is already gone when the result window opens.
      QCOMPARE(w.main.findChild<Frm_Progress*>(), nullptr);
      QCOMPARE(r->hitCountLabel->text(), QString("3"));
      QCOMPARE(r->objectCountLabel->text(), QString("3"));
      QCOMPARE(r->resultGrid->item(3, 1)->text(), QString("MACD,MACD"));  // A twice
      checked = true;
      r->cancelButton->click();
    });
    w.dialog->searchButton->click();
    QVERIFY(checked);
    QCOMPARE(w.seen.objects, 3);
    QVERIFY(!w.seen.mainEnabled);
    QVERIFY(!w.seen.dialogEnabled);
    // The progress window was visible with this title during the run and had reached 100 after the
    // last object.
    QCOMPARE(w.seen.progressTitle, QString("Söker..."));
    QCOMPARE(w.seen.progressValue, 100);
    QCOMPARE(w.seen.request.criteria, (std::vector<std::string>{"TRIX", "MACD"}));
    QCOMPARE(w.seen.request.days, 5);
    QVERIFY(!w.seen.request.buyWanted && w.seen.request.sellWanted);
    QCOMPARE(w.seen.request.objects.size(), 3u);
    // The engine returned three names, yet four are stored, and the last of them is A.
    QCOMPARE(w.storedNames.size(), 4u);
    QCOMPARE(QString::fromStdString(w.storedNames[3]).trimmed(), QString("A"));
    // Closing the result window enables both windows again and restores the arrow cursor.
    QVERIFY(w.main.isEnabled() && w.dialog->isEnabled());
    QCOMPARE(w.main.cursor().shape(), Qt::ArrowCursor);
    // One search has completed. An unload resets this count to 0, as unloadEmptiesTheSet checks.
    QCOMPARE(w.dialog->SearchPassIndex(), std::int16_t{1});
    // The settings stay for the next search.
    QCOMPARE(w.dialog->criteriaCountLabel->text(), QString("2"));
  }

  // Each choice of signals as the engine receives it, chosen by a click.
  void signalChoiceReachesTheEngine_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("buy");
    QTest::addColumn<bool>("sell");
    // The row names are the dialog's Swedish captions for the three choices.
    QTest::addRow("Både Köp och Sälj") << "OptionBoth" << true << true;
    QTest::addRow("Köp") << "OptionOnlyBuy" << true << false;
    QTest::addRow("Sälj") << "OptionOnlySell" << false << true;
  }
  void signalChoiceReachesTheEngine() {
    QFETCH(QString, button);
    QFETCH(bool, buy);
    QFETCH(bool, sell);
    World w;
    w.Box("Check_MACD")->click();
    (button == "OptionBoth" ? w.dialog->OptionOnlySell : w.dialog->OptionBoth)->click();
    w.dialog->findChild<QRadioButton*>(button)->click();
    // The result window is closed at once so the search click returns.
    test::WhenModal<frmSearchResult>([](frmSearchResult* r) { r->cancelButton->click(); });
    w.dialog->searchButton->click();
    QCOMPARE(w.seen.objects, 3);
    QCOMPARE(w.seen.request.buyWanted, buy);
    QCOMPARE(w.seen.request.sellWanted, sell);
  }

  // A registered timer, as the chart windows register theirs, is stopped while the
  // search lets the event loop paint its progress, and runs again after it.
  void noChartTickDuringASearch() {
    World w;
    w.Box("Check_MACD")->click();
    QTimer chart;
    chart.setInterval(200);
    // Registers the timer to be stopped during runs, the same way a chart window registers its
    // own.
    PauseDuringRuns(&chart);
    chart.start();
    test::ProgressPaintWatch watch(chart);
    test::WhenModal<frmSearchResult>([](frmSearchResult* r) { r->cancelButton->click(); });
    w.dialog->searchButton->click();
    // The watch is stopped before its counters are read.
    watch.Stop();
    QCOMPARE(w.seen.objects, 3);
    // The progress bar painted at least once per object, the timer was never found active, and
    // after the run it is running again.
    QVERIFY(watch.paints >= 3);
    QVERIFY(!watch.everActive);
    QVERIFY(chart.isActive());
  }

  // With failOn at 2, object 1 completes and object 2 throws. The stored result stays at 7, no
  // progress or result window is left behind, and the exception's text is shown as the only
  // message.
  void aFailingEngineLeavesBothWindowsEnabled() {
    World w;
    w.failOn = 2;
    w.storedCount = 7;
    w.Box("Check_RSI")->click();
    w.dialog->searchButton->click();
    QCOMPARE(w.seen.objects, 1);
    QVERIFY(w.main.isEnabled());
    QVERIFY(w.dialog->isEnabled());
    QCOMPARE(w.main.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(w.main.findChild<Frm_Progress*>(), nullptr);
    QCOMPARE(w.main.findChild<frmSearchResult*>(), nullptr);
    QCOMPARE(w.storedCount, 7);  // the last result stays
    QCOMPARE(w.presenter.shown().size(), 1u);
    QCOMPARE(QString::fromStdString(w.presenter.last().text), QString("object failed"));
  }

  // Covers three ways to unload: the Cancel button, closing the dialog itself, and closing every
  // MDI subwindow.
  void unloadEmptiesTheSet_data() {
    QTest::addColumn<int>("how");
    QTest::addRow("Avbryt") << 0;
    QTest::addRow("close box") << 1;
    QTest::addRow("close all") << 2;
  }
  void unloadEmptiesTheSet() {
    QFETCH(int, how);
    World w;
    w.Box("Check_RSI")->click();
    if (how == 0) w.dialog->cancelButton->click();
    if (how == 1) w.dialog->close();
    if (how == 2) w.area->closeAllSubWindows();
    // Each route unloads the dialog, empties the ticked set and resets the pass index.
    QVERIFY(w.dialog->IsUnloaded());
    QCOMPARE(w.dialog->Criteria().Count(), 0);
    QCOMPARE(w.dialog->SearchPassIndex(), std::int16_t{0});
  }

  // Builds a grid directly from a table in which Alfa has two rows, MACD and Momentum. Its
  // criteria are merged into one italic cell.
  void statusLineShowsTheCurrentCell() {
    SearchHitTable hits;
    hits.Rows.push_back(HitRow("Alfa", Criterion::MACD, 2, 0));
    hits.Rows.push_back(HitRow("Beta", Criterion::MOM, 1, 0));
    SearchHitRow again = HitRow("Alfa", Criterion::MOM, 1, 0);
    hits.Rows.push_back(again);
    hits.RowCount = 3;
    hits.HitCount = 4;
    LanguageState language;
    frmSearchResult r(language, nullptr);
    // r lives on the stack, so delete-on-close is turned off to stop a close from deleting it.
    r.setAttribute(Qt::WA_DeleteOnClose, false);
    r.ShowGrid(BuildSearchResultGrid(hits, "1", "2", language));
    QCOMPARE(r.resultGrid->rowCount(), 11);
    QCOMPARE(r.resultGrid->item(3, 1)->text(), QString("MACD,Momentum"));
    QVERIFY(r.resultGrid->item(3, 1)->font().italic());
    QVERIFY(r.resultGrid->item(0, 0)->font().bold());
    // Column 2 of the first row is drawn in the colour (0, 128, 0).
    QCOMPARE(r.resultGrid->item(0, 2)->foreground().color(), QColor(0, 128, 0));
    QCOMPARE(r.resultGrid->horizontalHeaderItem(0)->text(), QString("Objekt"));
    // The status line shows the current cell's "2,1"; moving to a spacer row clears it.
    r.resultGrid->setCurrentCell(3, 2);
    QCOMPARE(r.statusLabel->text(), QString("2,1"));
    r.resultGrid->setCurrentCell(4, 2);  // a spacer row
    QCOMPARE(r.statusLabel->text(), QString());
  }

  void resultWindowInEnglish() {
    LanguageState language{kEnglish};
    frmSearchResult r(language, nullptr);
    r.setAttribute(Qt::WA_DeleteOnClose, false);
    // An empty table gives no rows and zero counts. The header is translated away from the Swedish
    // "Objekt".
    r.ShowGrid(BuildSearchResultGrid(SearchHitTable{}, "1", "1", language));
    QCOMPARE(r.windowTitle(), QString("Search Results"));
    QCOMPARE(r.resultGrid->rowCount(), 0);
    QCOMPARE(r.hitCountLabel->text(), QString("0"));
    QCOMPARE(r.objectCountLabel->text(), QString("0"));
    QVERIFY(r.resultGrid->horizontalHeaderItem(0)->text() != QString("Objekt"));
  }
};

}  // namespace pk

using pk::SearchWindowsTest;
// Registers the class with the project's Qt test runner.
PK_QTEST_REGISTER(SearchWindowsTest)
#include "search_windows_test.moc"
