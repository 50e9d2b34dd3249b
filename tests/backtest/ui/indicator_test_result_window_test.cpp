// The profit test's result window over a hand-made run: tab enabling, the
// statistics label, the help button, the colours, the translation, and the message of a
// run without trades.
#include "backtest/ui/indicator_test_result_window.h"

#include <QApplication>
#include <QTest>

#include "backtest/backtest_test_support.h"
#include "core/day_numbers.h"
#include "core/ui/main_window_controls.h"
#include "support/modal_window.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// Builds one trade. An exit price of 0 marks a trade still open, so its ExitDate stays 0; a closed
// trade exits three days after entry. For example, Trade(kSideLong, 100, 110, day) exits at day +
// 3.
TradeRecord Trade(TradeSide side, float entry, float exit, double day) {
  TradeRecord t;
  t.Side = side;
  t.EntryPrice = entry;
  t.ExitPrice = exit;
  t.EntryDate = day;
  t.ExitDate = exit == 0 ? 0 : day + 3;
  return t;
}

// Two closed trades (a long winner, a short loser) and an open long.
BacktestState Run() {
  BacktestState run;
  // Four closes, 100, 110, 120 and 130; TestPriceCount must match the number of bars given.
  run.Test.TestPrices = test::CloseBars({100, 110, 120, 130});
  run.Test.TestPriceCount = 4;
  const double day = DayNumberFromYmd(20240102);
  // Entries fall on day, day + 5 and day + 10. The closed trades exit on day + 3 and day + 8, and
  // the third trade stays open at 120.
  for (const TradeRecord& t : {Trade(kSideLong, 100, 110, day), Trade(kSideShort, 110, 120, day + 5),
                               Trade(kSideLong, 120, 0, day + 10)})
    run.Trades[run.Trades.Append()] = t;
  // Set by hand to the two trades that have an exit; nothing here counts them.
  run.Result.ClosedTrades = 2;
  // The settings period runs from day to day + 20, so it covers every entry and exit above.
  run.Settings.StartDate = static_cast<std::int32_t>(day);
  run.Settings.EndDate = static_cast<std::int32_t>(day + 20);
  return run;
}

}  // namespace

class IndicatorTestResultWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The window keeps its size on either tab; the cell label stands on the statistics tab.
  void tabsSwitchEnablingAtOneSize() {
    // An empty callback: none of these tests presses help.
    frmIndicatortestResult w({});
    w.Fill(Run(), 4, LanguageState{});
    // The size is read only after the window has fitted its texts, so both tab switches compare
    // against the fitted size.
    w.FitToTexts();
    const QSize size = w.size();
    QVERIFY(size.height() >= TwipsY(&w, frmIndicatortestResult::kHeightTwips));
    // The trades tab is current at first: its grid and frame are enabled while the statistics side
    // is disabled, and the switch below swaps this.
    QVERIFY(w.TradesGrid->isEnabled() && w.tabFrames[0]->isEnabled());
    QVERIFY(!w.StatisticsGrid->isEnabled() && !w.tabFrames[1]->isEnabled());
    QVERIFY(w.resultTabs->widget(frmIndicatortestResult::kStatisticsTab)->isAncestorOf(w.cellTextLabel));

    w.resultTabs->setCurrentIndex(frmIndicatortestResult::kStatisticsTab);
    QCOMPARE(w.size(), size);
    QVERIFY(!w.TradesGrid->isEnabled() && !w.tabFrames[0]->isEnabled());
    QVERIFY(w.StatisticsGrid->isEnabled() && w.tabFrames[1]->isEnabled());

    w.resultTabs->setCurrentIndex(frmIndicatortestResult::kTradesTab);
    QCOMPARE(w.size(), size);
  }

  void statisticsCellShowsItsTextWithAmpersand() {
    frmIndicatortestResult w({});
    w.Fill(Run(), 4, LanguageState{});
    w.resultTabs->setCurrentIndex(frmIndicatortestResult::kStatisticsTab);
    // This cell's text holds an '&', and the label must show it as written.
    w.StatisticsGrid->setCurrentCell(7, 3);
    QCOMPARE(w.cellTextLabel->text(), QString("Årlig köp & behåll avk."));
    w.StatisticsGrid->setCurrentCell(1, 4);
    // 2024-01-02 is the day the run's first trade enters and its settings start.
    QCOMPARE(w.cellTextLabel->text(), QString("2024-01-02"));
  }

  void gridsAreFilledAndColoured() {
    frmIndicatortestResult w({});
    w.Fill(Run(), 4, LanguageState{});
    // One row per trade, the open one included.
    QCOMPARE(w.TradesGrid->rowCount(), 3);
    QCOMPARE(w.TradesGrid->columnCount(), 6);
    QCOMPARE(w.TradesGrid->horizontalHeaderItem(5)->text(), QString("Resultat, %"));
    QCOMPARE(w.TradesGrid->columnWidth(5), TwipsX(&w, 1495));
    // Long 100 to 110: (110 - 100) / 100 = 10 %, shown with two decimals and a decimal comma.
    QCOMPARE(w.TradesGrid->item(0, 5)->text(), QString("10,00"));
    // A winning trade gets a green first cell.
    QCOMPARE(w.TradesGrid->item(0, 0)->foreground().color(), QColor(0, 128, 0));
    // Short 110 to 120: (110 - 120) / 110 = -9.09 %, a loss, so the first cell below is red.
    QCOMPARE(w.TradesGrid->item(1, 5)->text(), QString("-9,09"));
    QCOMPARE(w.TradesGrid->item(1, 0)->foreground().color(), QColor(255, 0, 0));
    QCOMPARE(w.TradesGrid->item(1, 3)->background().color(), QColor(200, 200, 200));
    QCOMPARE(w.TradesGrid->item(2, 1)->text(), QString("Lång - öppen"));
    // Open long from 120 against the last close of 130: (130 - 120) / 120 = 8.33 %.
    QCOMPARE(w.TradesGrid->item(2, 5)->text(), QString("8,33"));  // at the close of bar 4
    // An open trade's first cell has no foreground brush, so it is neither green nor red.
    QCOMPARE(w.TradesGrid->item(2, 0)->foreground().style(), Qt::NoBrush);

    QCOMPARE(w.StatisticsGrid->rowCount(), 21);
    QCOMPARE(w.StatisticsGrid->columnCount(), 5);
    QCOMPARE(w.StatisticsGrid->columnWidth(2), TwipsX(&w, 100));
    QCOMPARE(w.StatisticsGrid->item(4, 1)->text(), QString("Lång"));
    QVERIFY(w.StatisticsGrid->item(4, 1)->textAlignment() & Qt::AlignRight);
    // Row 3 of column 2 is shaded grey and row 4 is not, which is checked next.
    QCOMPARE(w.StatisticsGrid->item(3, 2)->background().color(), QColor(200, 200, 200));
    QCOMPARE(w.StatisticsGrid->item(4, 2)->background().style(), Qt::NoBrush);
  }

  void helpButtonsOpenTheHelpFile() {
    int opened = 0;
    // The callback counts each help request, so both tabs' help buttons can be checked through one
    // counter.
    frmIndicatortestResult w([&] { ++opened; });
    // The first help button belongs to the trades tab. The second is clicked only after the
    // statistics tab is made current.
    w.cmdHelp[0]->click();
    w.resultTabs->setCurrentIndex(frmIndicatortestResult::kStatisticsTab);
    w.cmdHelp[1]->click();
    QCOMPARE(opened, 2);
  }

  void showsModalTranslatedAndClosesWithOk() {
    RecordingPresenter presenter;
    const LanguageState english{kEnglish};
    QWidget owner;
    bool checked = false;
    // Runs once the window is shown modally. It checks the English texts and the owner as parent,
    // then clicks OK so that ShowTestResults returns.
    test::WhenModal<frmIndicatortestResult>([&](frmIndicatortestResult* w) {
      checked = w->windowTitle() == "Result Indicator Test" && w->parentWidget() == &owner &&
                w->resultTabs->tabText(1) == "Test Statistics" &&
                w->TradesGrid->horizontalHeaderItem(2)->text() == "Start Date" &&
                w->StatisticsGrid->item(0, 0)->text() == "Total Gain";
      w->cmdOK[0]->click();
    });
    ShowTestResults(Run(), 4, {&presenter, &english}, {}, &owner);
    QVERIFY(checked);
    // A run with trades shows the window and no message box.
    QVERIFY(presenter.shown().empty());
  }

  // The window opens with the keyboard in its trades, the first one shown chosen.
  void opensOnItsFirstTradeChosen() {
    RecordingPresenter presenter;
    QWidget owner;
    bool active = false;
    QString focused;
    bool chosen = false;
    test::WhenModal<frmIndicatortestResult>([&](frmIndicatortestResult* w) {
      // Polls until the modal window is the active one, because focus is only meaningful then.
      active = QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
      focused =
          QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
      chosen = w->TradesGrid->selectionModel()->isSelected(w->TradesGrid->model()->index(0, 0));
      w->cmdOK[0]->click();
    });
    // A null language pointer in the message context still shows the window.
    ShowTestResults(Run(), 4, {&presenter, nullptr}, {}, &owner);
    QVERIFY(active);
    QCOMPARE(focused, QString("TradesGrid"));
    QVERIFY(chosen);
  }

  void runWithoutTradesShowsTheMessageOnly() {
    RecordingPresenter presenter;
    BacktestState run = Run();
    // With every trade removed, only the message below may appear.
    run.Trades.Clear();
    ShowTestResults(run, 4, {&presenter, nullptr}, {}, nullptr);
    // Exactly one message, in Swedish, with an exclamation icon.
    QCOMPARE(presenter.shown().size(), 1u);
    QCOMPARE(presenter.last().text, std::string("Inga aktietransaktioner hittades"));
    QCOMPARE(presenter.last().title, std::string("Felmeddelande"));
    QCOMPARE(presenter.last().icon, MessageIcon::Exclamation);
    // No result window is left among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
      QCOMPARE(qobject_cast<frmIndicatortestResult*>(w), nullptr);
  }
};

}  // namespace pk

using pk::IndicatorTestResultWindowTest;
PK_QTEST_REGISTER(IndicatorTestResultWindowTest)
#include "indicator_test_result_window_test.moc"
