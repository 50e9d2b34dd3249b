// The portfolio's entry commands on the main window: which dialog each opens and when it
// refuses with its message instead.
#include "shell/ui/transaction_commands.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include "core/day_numbers.h"
#include "core/ui/qt_dates.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/object_selector_strip.h"
#include "support/modal_window.h"
#include "support/qt_test.h"

namespace pk {

namespace {

using test::WhenModal;

// Fixed day number (2024-03-15) handed to the commands as their clock, so the trade dialog's
// preset date can be compared exactly against ToQDate(kToday).
const double kToday = ToDayNumber(2024, 3, 15);

// The main window with the commands attached, ID_Object showing `object`, over a
// portfolio that holds `objects`.
struct Run {
  // Puts `object` in the object selector and appends each name to the portfolio, raising
  // PortfolioObjectCount once per name so the count matches the list; an empty list leaves the
  // count at zero, which the dividend refusal relies on.
  Run(const char* object, std::initializer_list<const char*> objects) {
    selectors.SetEdit(Selector::Object, {object});
    for (const char* name : objects) {
      state.Portfolio.PortfolioObjects.push_back(ToFixedName(name));
      ++state.Portfolio.PortfolioObjectCount;
    }
  }
  // Fires the action as a menu click would, so any modal dialog opens and closes inside this call;
  // that is why each test registers its WhenModal handler before calling Trigger.
  void Trigger(const char* key) { main.Commands().Action(key)->trigger(); }
  // Returns an empty string when no message was shown, so a test that expects a message fails on
  // the comparison instead of reading last() of an empty list.
  QString Last() const {
    return presenter.shown().empty() ? QString() : QString::fromStdString(presenter.last().text);
  }

  ShellState state;
  RecordingPresenter presenter;
  MainMDI main{state};
  MainSelectors selectors{main};
  // Members are built in declaration order, and the commands are built last because they take
  // references to the state, presenter, window and selectors above; the lambda makes "today"
  // always kToday.
  TransactionCommands commands{main, state, presenter, selectors, [] { return kToday; }};
};

}  // namespace

class TransactionCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void commandsSitInThePortfolioMenu_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("command");
    QTest::addRow("trade") << "ID_StockTransaction"
                           << "OpenBuySellForm";
    QTest::addRow("cash") << "ID_DepositWithdrawal"
                          << "OpenCashDepositForm";
    QTest::addRow("dividend") << "ID_Dividend"
                              << "OpenStockDividendForm";
  }
  void commandsSitInThePortfolioMenu() {
    QFETCH(QString, key);
    QFETCH(QString, command);
    Run run("ABJ", {"ABJ"});
    // Checks three things: the command table maps the command name to this key, the key is
    // attached to the window, and its action sits in the "ID_Porfolio" menu.
    QCOMPARE(QString(CommandRowOf(command.toStdString()).item), key);
    QVERIFY(run.main.Commands().IsAttached(key));
    QVERIFY(run.main.Menu("ID_Porfolio")->actions().contains(run.main.Commands().Action(key)));
  }

  void tradeOfAnObjectOutsideThePortfolioIsRefused() {
    // The selector shows "Volby B" but the portfolio holds only ABJ, so the trade is refused with
    // an exclamation box and no dialog opens.
    Run run("Volby B", {"ABJ"});
    run.Trigger("ID_StockTransaction");
    QCOMPARE(run.Last(), QString("Du måste välja ett objekt i den aktiva portföljen."));
    QCOMPARE(run.presenter.last().icon, MessageIcon::Exclamation);
  }

  void tradeOfAPortfolioObjectIsStoredUnderIt() {
    Run run("ABJ", {"ABJ"});
    QDate date;
    QString type;
    bool modal = false;
    // Records whether the dialog is modal, its preset date and its preset buy/sell choice, then
    // enters volume 10, price "55,5" with a decimal comma and courtage 39, and presses OK.
    WhenModal<Frm_BuySell>([&](Frm_BuySell* d) {
      modal = d->isModal();
      date = d->tradeDate->date();
      type = d->cBuySell->currentText();
      d->tbVolume->setText("10");
      d->tbPrice->setText("55,5");
      d->tbCourtage->setText("39");
      d->okButton->click();
    });
    run.Trigger("ID_StockTransaction");
    // No box was shown, so the input was accepted without a complaint.
    QVERIFY(run.presenter.shown().empty());
    QVERIFY(modal);
    QCOMPARE(date, ToQDate(kToday));
    QCOMPARE(type, QString("Köp"));
    QCOMPARE(run.state.Portfolio.TransactionCount, 1);
    // The first stored transaction is read at index 1 once the count is 1.
    const Transaction& t = run.state.Portfolio.Transactions[1];
    QCOMPARE(t.ObjectName, ToFixedName("ABJ"));
    // The comma-written "55,5" comes back as 55.5f.
    QCOMPARE(t.Price, 55.5f);
    QCOMPARE(t.TradeDate, kToday);
  }

  void dividendWithoutObjectsIsRefused() {
    Run run("ABJ", {});
    run.Trigger("ID_Dividend");
    QCOMPARE(run.Last(), QString("Den finns inga objekt i portföljen som kan tillskrivas utdelningen."));
  }

  void dividendOpensOnTheFirstObject() {
    // The selector is empty and the portfolio holds two objects, so the dividend dialog starts on
    // the first one, ABJ; closing it stores nothing and the count stays 0.
    Run run("", {"ABJ", "Volby B"});
    QString object;
    WhenModal<frmStockDividend>([&](frmStockDividend* d) {
      object = d->objectCombo->currentText().trimmed();
      d->close();
    });
    run.Trigger("ID_Dividend");
    QCOMPARE(object, QString("ABJ"));
    QCOMPARE(run.state.Portfolio.TransactionCount, 0);
  }

  void depositWithAPointIsStoredAsMoneyIn() {
    Run run("", {});
    WhenModal<frmCashDeposit>([&](frmCashDeposit* d) {
      // A point decimal, "12.5", is accepted as well: it is stored as an inflow of 12.5 and the
      // portfolio is marked changed.
      d->tbDeposit->setText("12.5");
      d->okButton->click();
    });
    run.Trigger("ID_DepositWithdrawal");
    QCOMPARE(run.state.Portfolio.TransactionCount, 1);
    const Transaction& t = run.state.Portfolio.Transactions[1];
    QCOMPARE(t.Amount, 12.5);
    QCOMPARE(t.IsInflow, kFlagTrue);
    QVERIFY(run.state.Portfolio.PortfolioChanged);
  }
};

}  // namespace pk

using pk::TransactionCommandsTest;
PK_QTEST_REGISTER(TransactionCommandsTest)
#include "transaction_commands_test.moc"
