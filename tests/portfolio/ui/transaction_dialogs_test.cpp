// The trade, cash and dividend dialogs on a small portfolio with a fixed today: what their
// OK buttons leave in the transaction list, their field checks and their ways of closing.
#include "portfolio/ui/transaction_dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <memory>

#include "core/day_numbers.h"
#include "core/ui/qt_dates.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/transaction_kinds.h"
#include "support/awkward_floats.h"
#include "support/modal_window.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"

namespace pk {

namespace {

using test::WhenModal;

// Every dialog that opens on "today" takes this day from the context's callback, so dates and list
// positions in these tests do not depend on the clock.
const double kToday = ToDayNumber(2024, 3, 15);
const double kDay1 = ToDayNumber(2024, 1, 10);
const double kDay2 = ToDayNumber(2024, 2, 20);

// Takes volume before the buy flag, as the call sites read, and passes them to test::Trade in its
// own order: buy, then volume. Price 10 and courtage 5 are the defaults, so kBuy100 is a buy of
// 100 ABJ at 10 with courtage 5.
Transaction Trade(const char* object, double day, float volume, bool buy, float price = 10,
                  float courtage = 5) {
  return test::Trade(object, day, buy, volume, price, courtage);
}

// A null object becomes an empty string, so a cash record without an object and one with "" are
// built the same way.
Transaction Money(std::string_view kind, double day, double amount, bool inflow,
                  const char* object = nullptr) {
  return test::Cash(kind, day, amount, inflow, object != nullptr ? object : "");
}

// A portfolio of two objects and the records a test puts in, in list order.
struct World : test::PortfolioWorld {
  // The records go into the list after row 0, so the first one is Transactions[1]. Row numbers
  // passed to the change dialogs count from 1 for that reason. Swedish is the default language,
  // which sets the texts the tests compare against.
  explicit World(std::initializer_list<Transaction> records = {}, std::uint8_t language = kSwedish)
      : PortfolioWorld(test::TwoObjectPortfolio(records), language) {}
  // The list after row 0, to compare with expected records.
  std::vector<Transaction> Rows() const {
    // Skips index 0, so the result can be compared with a vector of exactly the records the test
    // put in.
    return {portfolio.Transactions.begin() + 1, portfolio.Transactions.end()};
  }
  // Returns an empty string when nothing has been shown. A comparison then fails with a readable
  // difference and last() is never called on an empty list.
  QString Last() const {
    return presenter.shown().empty() ? QString() : QString::fromStdString(presenter.last().text);
  }

  // Declared after the base, so &portfolio points at the base's member, which is already built.
  // Each dialog made from this context reads and edits that portfolio.
  TransactionDialogContext context{&portfolio, Messages(), [] { return kToday; }};
};

// Shows a dialog as the active window, so that focus moves run its field checks.
bool Activate(QDialog& d) {
  // qWaitForWindowActive returns false if the window never becomes active. Callers QVERIFY it
  // because the focus-leave checks only run on a dialog that really has focus.
  d.show();
  d.activateWindow();
  return QTest::qWaitForWindowActive(&d);
}

// Focus goes to the box before its text is set, so that a later move of focus elsewhere counts as
// leaving this box and runs its check.
void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->setText(text);
}

// setCurrentText picks the combo item with that text, e.g. "Köp" or "Sälj". Price and courtage
// default to "10" and "5", which gives valid boxes unless a test overrides them.
void FillTrade(TradeDialog& d, double day, const char* type, const QString& volume,
               const QString& price = "10", const QString& courtage = "5") {
  d.tradeDate->setDate(ToQDate(day));
  d.cBuySell->setCurrentText(type);
  d.tbVolume->setText(volume);
  d.tbPrice->setText(price);
  d.tbCourtage->setText(courtage);
}

// Every dialog by name, built on `w` (the change dialogs for row 1, filled).
std::unique_ptr<QDialog> MakeDialog(const QString& name, World& w) {
  // The two entry dialogs here are returned without Fill. The dividend entry dialog is filled so
  // that its object list exists.
  if (name == "Frm_BuySell") return std::make_unique<Frm_BuySell>(w.context, "ABJ");
  if (name == "frmCashDeposit") return std::make_unique<frmCashDeposit>(w.context);
  if (name == "frmStockDividend") {
    auto d = std::make_unique<frmStockDividend>(w.context);
    d->Fill();
    return d;
  }
  if (name == "frmChangeTransaction") {
    // Each change dialog first overwrites row 1 with a record of its own kind. The World must
    // therefore already hold a row 1, and callers build it with kBuy100 for that reason.
    w.portfolio.Transactions[1] = Trade("ABJ", kDay1, 100, true);
    auto d = std::make_unique<frmChangeTransaction>(w.context, 1);
    d->Fill();
    return d;
  }
  if (name == "frmChangeCashDeposit") {
    w.portfolio.Transactions[1] = Money("Avgifter", kDay1, 50, false);
    auto d = std::make_unique<frmChangeCashDeposit>(w.context, 1);
    d->Fill();
    return d;
  }
  // Any name not matched above builds the dividend change dialog.
  w.portfolio.Transactions[1] = Money("Utdelning", kDay1, 80, true, "ABJ");
  auto d = std::make_unique<frmChangeStockDividend>(w.context, 1);
  d->Fill();
  return d;
}

const Transaction kBuy100 = Trade("ABJ", kDay1, 100, true);

// Record names are fixed-width and padded with blanks (the dividend combo, for example, shows
// names justified to 20 characters). Trimming lets the tests compare them with plain strings.
QString Trimmed(const FixedName& text) {
  return QString::fromStdString(std::string(TrimBlanks(text)));
}

}  // namespace

// A Q_OBJECT class defined in a .cpp needs the .moc include at the end of the file for its slots
// to be found as test functions.
class TransactionDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void buySellOpensOnTodayWithBuyAndEmptyBoxes() {
    World w;
    QString title, type;
    QDate date;
    bool empty = false;
    // WhenModal runs this callback once a modal Frm_BuySell is showing. ShowBuySellForm blocks
    // until the dialog closes, so the callback must read the fields and close the dialog itself.
    WhenModal<Frm_BuySell>([&](Frm_BuySell* d) {
      title = d->windowTitle();
      date = d->tradeDate->date();
      type = d->cBuySell->currentText();
      empty =
          d->tbVolume->text().isEmpty() && d->tbPrice->text().isEmpty() && d->tbCourtage->text().isEmpty();
      // Cancel ends the modal loop. The count check below shows that cancelling stores nothing.
      d->cancelButton->click();
    });
    ShowBuySellForm(w.context, "ABJ", nullptr);
    QCOMPARE(title, QString("Ny transaktion"));
    QCOMPARE(date, ToQDate(kToday));
    QCOMPARE(type, QString("Köp"));
    QVERIFY(empty);
    QCOMPARE(w.portfolio.TransactionCount, 0);
  }

  // A trade of ABJ entered after a buy of 100 on day 1 and a deposit on day 2.
  void tradeEntry_data() {
    // Existing list: the buy of 100 on day 1 at row 1, then the deposit on day 2 at row 2.
    QTest::addColumn<double>("day");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<float>("shares");
    QTest::addColumn<int>("row");  // where the trade lands; 0: refused
    // Worked placements. A buy on 2024-01-02 sorts before both records and lands at row 1. A buy
    // on day 1 goes after that day's existing buy, at row 2. A sale today goes after everything,
    // at row 3.
    QTest::addRow("buy before both") << ToDayNumber(2024, 1, 2) << "Köp"
                                     << "5" << 5.0f << 1;
    QTest::addRow("buy on day 1 after it") << kDay1 << "Köp"
                                           << "5" << 5.0f << 2;
    QTest::addRow("sale of all held") << kToday << "Sälj"
                                      << "100" << 100.0f << 3;
    // Only 100 are held, so 101 is refused. A sale on 2024-01-09 is refused because the buy on the
    // 10th has not yet happened.
    QTest::addRow("sale of one more") << kToday << "Sälj"
                                      << "101" << 0.0f << 0;
    QTest::addRow("sale before the buy") << ToDayNumber(2024, 1, 9) << "Sälj"
                                         << "10" << 0.0f << 0;
    // "2.5" is read as 2,5. The sale on day 2 lands at row 3, after the deposit already listed on
    // that day.
    QTest::addRow("point read as comma") << kDay2 << "Sälj"
                                         << "2.5" << 2.5f << 3;
  }
  void tradeEntry() {
    QFETCH(double, day);
    QFETCH(QString, type);
    QFETCH(QString, volume);
    QFETCH(float, shares);
    QFETCH(int, row);
    World w{kBuy100, Money("Insättning", kDay2, 5000, true)};
    Frm_BuySell d(w.context, "ABJ");
    // FillTrade takes a const char*, so the column's QString is handed over as UTF-8 to keep "Köp"
    // and "Sälj" matching the combo items.
    FillTrade(d, day, type.toUtf8().constData(), volume);
    d.okButton->click();
    // On refusal the list keeps its 2 records and a titled error is shown without an icon. The
    // dialog's result stays Rejected because it was never accepted.
    if (row == 0) {
      QCOMPARE(w.portfolio.TransactionCount, 2);
      QCOMPARE(w.Last(),
               QString("Du har inte så många aktier som du angivit i formuläret i den öppna portföljen."));
      QCOMPARE(QString::fromStdString(w.presenter.last().title), QString("Felmeddelande"));
      QCOMPARE(w.presenter.last().icon, MessageIcon::None);
      QCOMPARE(d.result(), int(QDialog::Rejected));
      return;
    }
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(w.portfolio.TransactionCount, 3);
    // The row is cast to size_t to index the vector. It is 1 or more here, because row 0 stands
    // for a refused trade.
    const Transaction& t = w.portfolio.Transactions[static_cast<std::size_t>(row)];
    QCOMPARE(t.TradeDate, day);
    QCOMPARE(t.IsBuy, ToFlag(type == "Köp"));
    QCOMPARE(Trimmed(t.ObjectName), QString("ABJ"));
    QCOMPARE(t.Volume, shares);
    QVERIFY(w.portfolio.PortfolioChanged);
  }

  // An empty courtage box, caught by OK rather than by leaving the box, gives the general
  // "complete the fields" message under its own title, not the courtage message.
  void buySellWithAnEmptyBoxAsksToComplete() {
    World w;
    Frm_BuySell d(w.context, "ABJ");
    FillTrade(d, kToday, "Köp", "10", "12", "");
    d.okButton->click();
    QCOMPARE(w.Last(),
             QString("Något eller några av datafälten innehåller ett felaktigt värde. Komplettera."));
    QCOMPARE(QString::fromStdString(w.presenter.last().title), QString("Felaktigt värde"));
    QCOMPARE(w.portfolio.TransactionCount, 0);
  }

  // Leaving a box with a bad text shows its message and keeps the focus there; Enter in
  // it does the same and stores nothing.
  void badBoxIsRefused_data() {
    // Each row names the dialog, the objectName of its line edit, the text typed and the message
    // expected. Zero and negative volumes are refused like letters, and "1.2.3" is refused
    // although a single point is accepted as a decimal sign.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString volume = "Du måste ange ett korrekt antal aktier.";
    const QString amount = "Du måste ange ett korrekt belopp.";
    QTest::addRow("entry volume letters") << "Frm_BuySell"
                                          << "tbVolume"
                                          << "tio" << volume;
    QTest::addRow("entry volume 0") << "Frm_BuySell"
                                    << "tbVolume"
                                    << "0" << volume;
    QTest::addRow("entry volume -5") << "Frm_BuySell"
                                     << "tbVolume"
                                     << "-5" << volume;
    QTest::addRow("entry price") << "Frm_BuySell"
                                 << "tbPrice"
                                 << "12,x"
                                 << "Du måste ange en korrekt aktiekurs.";
    QTest::addRow("entry courtage") << "Frm_BuySell"
                                    << "tbCourtage"
                                    << ""
                                    << "Du måste ange ett korrekt courtagebelopp.";
    QTest::addRow("change volume 0") << "frmChangeTransaction"
                                     << "tbVolume"
                                     << "0" << volume;
    QTest::addRow("change volume -5") << "frmChangeTransaction"
                                      << "tbVolume"
                                      << "-5" << volume;
    QTest::addRow("cash") << "frmCashDeposit"
                          << "tbDeposit"
                          << "abc" << amount;
    QTest::addRow("change cash") << "frmChangeCashDeposit"
                                 << "tbDeposit"
                                 << "" << amount;
    QTest::addRow("dividend") << "frmStockDividend"
                              << "tbDividend"
                              << "1.2.3" << amount;
    QTest::addRow("change dividend") << "frmChangeStockDividend"
                                     << "tbDividend"
                                     << "x" << amount;
  }
  // Leaving the box is simulated by moving focus to the date edit. Then Enter is pressed in the
  // same box to check that the key path refuses the same way.
  void badBoxIsRefused() {
    QFETCH(QString, dialog);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    World w{kBuy100};
    std::unique_ptr<QDialog> d = MakeDialog(dialog, w);
    // Taken after MakeDialog, because the change dialogs overwrite row 1 first.
    const std::vector<Transaction> before = w.Rows();
    QVERIFY(Activate(*d));
    auto* field = d->findChild<QLineEdit*>(box);
    Type(field, text);
    // The test relies on every dialog listed having a QDateEdit named DTPicker1.
    d->findChild<QDateEdit*>("DTPicker1")->setFocus();
    // Delivers the posted check so the message exists before it is compared.
    QCoreApplication::sendPostedEvents();  // the check runs once the focus change is over
    QCOMPARE(w.Last(), message);
    QCOMPARE(QString::fromStdString(w.presenter.last().title), QString("Felmeddelande"));
    QVERIFY(field->hasFocus());
    // The presenter is cleared so that the Enter check has to show the message again; otherwise
    // the one from the focus move would be read.
    w.presenter.Clear();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(w.Last(), message);
    QVERIFY(d->isVisible());
    QVERIFY(field->hasFocus());
    QCOMPARE(w.Rows(), before);
  }

  // "Avbryt" with a bad box closes at once, except in the dividend entry dialog, where
  // only the close box does.
  void cancelWithABadBox_data() {
    // The cancel buttons have different object names across the dialogs: Command2 in some,
    // cbCancel in others.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<bool>("closes");
    QTest::addRow("Frm_BuySell") << "Frm_BuySell"
                                 << "tbPrice"
                                 << "Command2" << true;
    QTest::addRow("frmChangeTransaction") << "frmChangeTransaction"
                                          << "tbVolume"
                                          << "cbCancel" << true;
    QTest::addRow("frmCashDeposit") << "frmCashDeposit"
                                    << "tbDeposit"
                                    << "Command2" << true;
    QTest::addRow("frmChangeCashDeposit") << "frmChangeCashDeposit"
                                          << "tbDeposit"
                                          << "Command2" << true;
    QTest::addRow("frmChangeStockDividend") << "frmChangeStockDividend"
                                            << "tbDividend"
                                            << "cbCancel" << true;
    QTest::addRow("frmStockDividend") << "frmStockDividend"
                                      << "tbDividend"
                                      << "cbCancel" << false;
  }
  // A real mouse click moves focus to the button, which would count as leaving the bad box. The
  // test checks that most dialogs close without running that check.
  void cancelWithABadBox() {
    QFETCH(QString, dialog);
    QFETCH(QString, box);
    QFETCH(QString, cancel);
    QFETCH(bool, closes);
    World w{kBuy100};
    std::unique_ptr<QDialog> d = MakeDialog(dialog, w);
    const std::vector<Transaction> before = w.Rows();
    QVERIFY(Activate(*d));
    Type(d->findChild<QLineEdit*>(box), "abc");
    QTest::mouseClick(d->findChild<QPushButton*>(cancel), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    // A dialog that closes shows no message at all. The dividend entry dialog stays open and shows
    // the amount message.
    QCOMPARE(d->isVisible(), !closes);
    QCOMPARE(w.presenter.shown().empty(), closes);
    if (!closes) {
      QCOMPARE(w.Last(), QString("Du måste ange ett korrekt belopp."));
      // The close box is simulated with close(), which is the one way out of the dividend entry
      // dialog while its box is bad.
      d->close();
      QVERIFY(!d->isVisible());
    }
    QCOMPARE(w.Rows(), before);
  }

  // Fill reads row 2: a sale of 40 at 12.25 with courtage 19.5. In Swedish the decimals are shown
  // with a comma, and a whole volume is shown without any decimals.
  void changeTradeIsFilledFromItsRow() {
    World w{kBuy100, Trade("ABJ", kDay2, 40, false, 12.25f, 19.5f)};
    frmChangeTransaction d(w.context, 2);
    d.Fill();
    QCOMPARE(d.windowTitle(), QString("Ändra transaktion"));
    QCOMPARE(d.tradeDate->date(), ToQDate(kDay2));
    QCOMPARE(d.cBuySell->currentText(), QString("Sälj"));
    QCOMPARE(d.tbVolume->text(), QString("40"));
    QCOMPARE(d.tbPrice->text(), QString("12,25"));
    QCOMPARE(d.tbCourtage->text(), QString("19,5"));
  }

  // Moving the day-1 buy to today puts it after the day-2 deposit, so the list stays in date
  // order.
  void changingOnlyTheDateMovesTheTrade() {
    const Transaction deposit = Money("Insättning", kDay2, 5000, true);
    World w{kBuy100, deposit};
    frmChangeTransaction d(w.context, 1);
    d.Fill();
    d.tradeDate->setDate(ToQDate(kToday));
    d.cbOk->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    Transaction moved = kBuy100;
    moved.TradeDate = kToday;
    QCOMPARE(w.Rows(), (std::vector<Transaction>{deposit, moved}));
  }

  // A buy turned into a sale is stored when the day's other buy covers it, wherever that
  // buy is listed, and refused with the list unchanged when it does not. The trade keeps
  // its object.
  void buyChangedIntoASale_data() {
    // `row` is where the small buy of 10 sits and `other` is the volume of the other day-1 buy.
    // Turning the small buy into a sale of 10 is covered by a buy of 100 but not by one of 9.
    QTest::addColumn<int>("row");
    QTest::addColumn<float>("other");
    QTest::addColumn<bool>("stored");
    QTest::addRow("covering buy listed after it") << 1 << 100.0f << true;
    QTest::addRow("covering buy listed before it") << 2 << 100.0f << true;
    QTest::addRow("buy too small") << 2 << 9.0f << false;
  }
  void buyChangedIntoASale() {
    QFETCH(int, row);
    QFETCH(float, other);
    QFETCH(bool, stored);
    const Transaction small = Trade("ABJ", kDay1, 10, true);
    const Transaction covering = Trade("ABJ", kDay1, other, true);
    // Puts the small buy at `row` and the covering buy in the other slot.
    World w{row == 1 ? small : covering, row == 1 ? covering : small};
    const std::vector<Transaction> before = w.Rows();
    frmChangeTransaction d(w.context, row);
    d.Fill();
    d.cBuySell->setCurrentText("Sälj");
    d.cbOk->click();
    if (!stored) {
      QCOMPARE(w.Rows(), before);
      QVERIFY(w.Last().startsWith("Du har inte så många aktier"));
      // A refused change leaves PortfolioChanged false as well as the rows unchanged.
      QVERIFY(!w.portfolio.PortfolioChanged);
      return;
    }
    Transaction sale = small;
    sale.IsBuy = kFlagFalse;
    // In both stored cases the sale ends up after the same-day buy, whichever order the two had
    // before.
    QCOMPARE(w.Rows(), (std::vector<Transaction>{covering, sale}));
  }

  // A later buy moved past the sale it covers is refused.
  void buyMovedPastItsSaleIsRefused() {
    // Moving the day-1 buy to today would leave the day-2 sale of 100 with nothing held, so OK
    // refuses and the dialog is not accepted.
    World w{Trade("ABJ", kDay1, 100, true), Trade("ABJ", kDay2, 100, false)};
    const std::vector<Transaction> before = w.Rows();
    frmChangeTransaction d(w.context, 1);
    d.Fill();
    d.tradeDate->setDate(ToQDate(kToday));
    d.cbOk->click();
    QCOMPARE(w.Rows(), before);
    QVERIFY(w.Last().startsWith("Du har inte så många aktier"));
    QVERIFY(d.result() != QDialog::Accepted);
  }

  // Both trade dialogs show the object the trade is booked on, read-only, under a
  // translated caption.
  void tradeDialogsShowTheirObject_data() {
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addRow("new, Swedish") << false << int(kSwedish) << "Objekt";
    QTest::addRow("new, English") << false << int(kEnglish) << "Object";
    QTest::addRow("change, Swedish") << true << int(kSwedish) << "Objekt";
    QTest::addRow("change, English") << true << int(kEnglish) << "Object";
  }
  void tradeDialogsShowTheirObject() {
    QFETCH(bool, change);
    QFETCH(int, language);
    QFETCH(QString, caption);
    // Row 2 holds the Volby B buy. The new-trade path opens on that object by name, and the change
    // path opens on that row.
    World w({kBuy100, Trade("Volby B", kDay2, 5, true)}, static_cast<std::uint8_t>(language));
    QString shown, frame;
    bool read_only = false;
    const auto look = [&](TradeDialog* d) {
      shown = d->tbObject->text();
      read_only = d->tbObject->isReadOnly();
      // The caption is the title of the group box that directly holds the object box.
      frame = qobject_cast<QGroupBox*>(d->tbObject->parentWidget())->title();
      // reject ends the modal loop so that the blocking call below returns.
      d->reject();
    };
    if (change) {
      WhenModal<frmChangeTransaction>(look);
      ChangeTradeAtRow(w.context, 2, nullptr, {});
    } else {
      WhenModal<Frm_BuySell>(look);
      ShowBuySellForm(w.context, "Volby B", nullptr);
    }
    QCOMPARE(shown, QString("Volby B"));
    QVERIFY(read_only);
    QCOMPARE(frame, caption);
  }

  // In English the type list reads "Buy" and "Sell", and the sale check follows "Sell".
  void englishTypeListAndSaleCheck_data() {
    // 60 are held from day 1. Changing the day-2 buy of 5 into a sale of 60 is covered, while 61
    // is not.
    QTest::addColumn<QString>("volume");
    QTest::addColumn<bool>("stored");
    QTest::addRow("covered") << "60" << true;
    QTest::addRow("uncovered") << "61" << false;
  }
  void englishTypeListAndSaleCheck() {
    QFETCH(QString, volume);
    QFETCH(bool, stored);
    World w({Trade("ABJ", kDay1, 60, true), Trade("ABJ", kDay2, 5, true)}, kEnglish);
    QStringList items;
    bool closed = false;
    WhenModal<frmChangeTransaction>([&](frmChangeTransaction* d) {
      items = {d->cBuySell->itemText(0), d->cBuySell->itemText(1)};
      d->cBuySell->setCurrentText("Sell");
      d->tbVolume->setText(volume);
      d->cbOk->click();
      // After a refusal the dialog is still showing, so Cancel closes it and lets ChangeTradeAtRow
      // return.
      if (d->isVisible()) d->cbCancel->click();
    });
    // The closing callback runs on both paths, after a stored OK and after a cancel.
    ChangeTradeAtRow(w.context, 2, nullptr, [&] { closed = true; });
    QCOMPARE(items, QStringList({"Buy", "Sell"}));
    QVERIFY(closed);
    // A stored change makes row 2 a sale; a refused one leaves it a buy.
    QCOMPARE(w.portfolio.Transactions[2].IsBuy, ToFlag(!stored));
    QCOMPARE(w.presenter.shown().empty(), stored);
  }

  // "Uttag", "Avgifter" and "Räntekostnader" are money out; the amount is stored as typed.
  void cashEntry_data() {
    // `kind` is the combo index. Its order must match kCashKindTexts, which gives the expected
    // kind text below.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("inflow");
    QTest::addColumn<double>("stored");
    // Both "12.5" and "25,5" are accepted, so either decimal sign works in the amount box.
    QTest::addRow("Insättning") << 0 << "12.5" << true << 12.5;
    QTest::addRow("Uttag") << 1 << "300" << false << 300.0;
    QTest::addRow("Avgifter") << 2 << "25,5" << false << 25.5;
    QTest::addRow("Ränteintäkter") << 3 << "7" << true << 7.0;
    QTest::addRow("Räntekostnader") << 4 << "0,25" << false << 0.25;
  }
  void cashEntry() {
    QFETCH(int, kind);
    QFETCH(QString, amount);
    QFETCH(bool, inflow);
    QFETCH(double, stored);
    World w{kBuy100};
    frmCashDeposit d(w.context);
    QCOMPARE(d.windowTitle(), QString("Insättning/Uttag likvida medel"));
    QCOMPARE(d.cmbChoice->currentIndex(), 0);
    QCOMPARE(d.tradeDate->date(), ToQDate(kToday));
    // The amount box opens showing "0", not empty.
    QCOMPARE(d.tbDeposit->text(), QString("0"));
    d.cmbChoice->setCurrentIndex(kind);
    d.tbDeposit->setText(amount);
    d.okButton->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(w.portfolio.TransactionCount, 2);
    // The new record is dated today, after the day-1 buy, so it lands at index 2.
    const Transaction& t = w.portfolio.Transactions[2];
    QCOMPARE(Trimmed(t.KindText), QString::fromUtf8(kCashKindTexts[static_cast<std::size_t>(kind)]));
    QCOMPARE(t.IsInflow, ToFlag(inflow));
    QCOMPARE(t.Amount, stored);
    QCOMPARE(t.TradeDate, kToday);
    QCOMPARE(t.IsTrade, kFlagFalse);
  }

  // The amount shows the float as typed, not its binary noise, and OK keeps that float.
  void cashChangeShowsItsRow_data() {
    QTest::addColumn<float>("amount");
    QTest::addColumn<QString>("text");
    // 0.1f shows as "0,1" rather than its longer binary value. The float nearest 123456789 is
    // 123456792, which the box shows as "123456790".
    QTest::addRow("0.1") << 0.1f << "0,1";
    QTest::addRow("123456789") << 123456789.0f << "123456790";
    QTest::addRow("1e20") << 1e20f << "1E+20";
  }
  void cashChangeShowsItsRow() {
    QFETCH(float, amount);
    QFETCH(QString, text);
    World w{Money("Avgifter", kDay1, amount, false)};
    frmChangeCashDeposit d(w.context, 1);
    d.Fill();
    QCOMPARE(d.cmbChoice->currentText(), QString("Avgifter"));
    QCOMPARE(d.tbDeposit->text(), text);
    QCOMPARE(d.tradeDate->date(), ToQDate(kDay1));
    // Index 0 is Insättning, so the former fee becomes an inflow. It stays at index 1 because it
    // is the only record.
    d.cmbChoice->setCurrentIndex(0);
    d.tradeDate->setDate(ToQDate(kToday));
    d.okButton->click();
    const Transaction& t = w.portfolio.Transactions[1];
    QCOMPARE(Trimmed(t.KindText), QString("Insättning"));
    QCOMPARE(t.IsInflow, kFlagTrue);
    // The double holds the float widened unchanged, so the text shown reads back as the same
    // float.
    QCOMPARE(t.Amount, double(amount));
    QCOMPARE(t.TradeDate, kToday);
  }

  // A deposit entered in Swedish, changed under English, shows "Deposit".
  void kindOfTheOtherLanguageIsSelected() {
    // The record's kind is the Swedish "Insättning", but the language is English. The dialog
    // selects the matching English item and OK stores "Deposit".
    World w({Money("Insättning", kDay1, 100, true)}, kEnglish);
    QString kind;
    WhenModal<frmChangeCashDeposit>([&](frmChangeCashDeposit* d) {
      kind = d->cmbChoice->currentText();
      d->okButton->click();
    });
    ChangeCashAtRow(w.context, 1, nullptr, {});
    QCOMPARE(kind, QString("Deposit"));
    QCOMPARE(Trimmed(w.portfolio.Transactions[1].KindText), QString("Deposit"));
    QCOMPARE(w.portfolio.Transactions[1].IsInflow, kFlagTrue);
  }

  // A kind no language knows, left unpicked, keeps its text and its direction.
  void unknownKindLeftUnpickedIsKept() {
    // "Bonus" matches no item, so the combo has no selection (-1). OK changes only the amount and
    // keeps the kind text and the inflow flag.
    const Transaction odd = Money("Bonus", kDay1, 100, true);
    World w{odd};
    frmChangeCashDeposit d(w.context, 1);
    d.Fill();
    QCOMPARE(d.cmbChoice->currentIndex(), -1);
    d.tbDeposit->setText("150");
    d.okButton->click();
    Transaction expected = odd;
    expected.Amount = 150;
    QCOMPARE(w.Rows(), std::vector<Transaction>{expected});
  }

  // With no records, the object list holds just the portfolio's two objects, padded to 20
  // characters. The first object is selected.
  void dividendEntryListsTheObjects() {
    World w;
    frmStockDividend d(w.context);
    d.Fill();
    QCOMPARE(d.windowTitle(), QString("Aktieutdelning"));
    QCOMPARE(d.objectCombo->count(), 2);
    QCOMPARE(d.objectCombo->itemText(1), QString("Volby B").leftJustified(20));
    QCOMPARE(d.objectCombo->currentIndex(), 0);
    QCOMPARE(d.tradeDate->date(), ToQDate(kToday));
    d.objectCombo->setCurrentIndex(1);
    d.tbDividend->setText("4.75");
    d.cbOK->click();
    // The stored dividend carries the picked object, today's date and the typed amount, in the
    // same form as the Money helper.
    QCOMPARE(w.Rows(), std::vector<Transaction>{Money("Utdelning", kToday, 4.75, true, "Volby B")});
  }

  // A dividend whose object has left the portfolio keeps its object.
  void dividendOfARemovedObjectKeepsIt() {
    // Eriksvik is not among the portfolio's objects. The combo holds it as a third item so the
    // change can keep it.
    World w{Money("Utdelning", kDay1, 80, true, "Eriksvik")};
    frmChangeStockDividend d(w.context, 1);
    d.Fill();
    QCOMPARE(d.objectCombo->count(), 3);
    QCOMPARE(d.objectCombo->currentText().trimmed(), QString("Eriksvik"));
    QCOMPARE(d.tbDividend->text(), QString("80"));
    d.tbDividend->setText("90");
    d.cbOK->click();
    QCOMPARE(w.Rows(), std::vector<Transaction>{Money("Utdelning", kDay1, 90, true, "Eriksvik")});
  }

  // Each number a change dialog shows from its record reads back as the stored float: OK on
  // the untouched dialog, as the report opens it, stores the record it showed bit for bit.
  void untouchedChangeDialogKeepsItsRecord_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("language");
    // One row for each field, awkward float and language. The row name joins the three so that a
    // failure names the case.
    for (const char* field : {"Antal", "Kurs", "Courtage", "Belopp", "Utdelning"})
      for (const test::AwkwardFloat& a : test::kAwkwardFloats)
        for (const std::uint8_t language : {kSwedish, kEnglish})
          QTest::addRow("%s %s %s", field, a.name, language == kSwedish ? "sv" : "en")
              << QString(field) << a.value << int(language);
  }
  void untouchedChangeDialogKeepsItsRecord() {
    QFETCH(QString, field);
    QFETCH(float, value);
    QFETCH(int, language);
    const bool english = language == kEnglish;
    // A trade of 250 at 31.5 with courtage 19. Only the chosen field gets the awkward value.
    // Belopp and Utdelning replace the trade with a cash record whose kind text is in the test's
    // language.
    Transaction record = Trade("ABJ", kDay1, 250, true, 31.5f, 19);
    if (field == "Antal") record.Volume = value;
    if (field == "Kurs") record.Price = value;
    if (field == "Courtage") record.Courtage = value;
    if (field == "Belopp") record = Money(english ? "Deposit" : "Insättning", kDay1, value, true);
    if (field == "Utdelning") record = Money(english ? "Dividend" : "Utdelning", kDay1, value, true, "ABJ");
    World w({record}, static_cast<std::uint8_t>(language));
    QString shown;
    // Matches whichever change dialog ChangeTransactionAtRow opens for row 1. The shown box texts,
    // except the object box, are kept for the failure message.
    WhenModal<QDialog>([&](QDialog* d) {
      for (QLineEdit* box : d->findChildren<QLineEdit*>())
        if (box->objectName() != "tbObject") shown += box->text() + " ";
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == "OK") b->click();
      // If OK refused the record, reject ends the modal loop, and the comparison below then fails
      // with the texts that were shown.
      if (d->isVisible()) d->reject();
    });
    ChangeTransactionAtRow(w.context, 1, nullptr, {});
    QCOMPARE(w.portfolio.TransactionCount, 1);
    const Transaction& stored = w.portfolio.Transactions[1];
    // Names, kind texts and flags are compared with ==. Every number goes through test::SameBits
    // instead of a float comparison.
    const bool same =
        stored.ObjectName == record.ObjectName && stored.KindText == record.KindText &&
        test::SameBits(stored.TradeDate, record.TradeDate) && test::SameBits(stored.Price, record.Price) &&
        test::SameBits(stored.Courtage, record.Courtage) && test::SameBits(stored.Volume, record.Volume) &&
        test::SameBits(stored.Amount, record.Amount) && stored.IsTrade == record.IsTrade &&
        stored.IsBuy == record.IsBuy && stored.IsInflow == record.IsInflow;
    QVERIFY2(same, qPrintable("the dialog showed " + shown));
  }

  // However a change dialog closes, the window that opened it hears of it.
  void changeDialogReportsItsClosing_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("way");
    // Rows 1 to 3 are a trade, a withdrawal and a dividend, so each row opens a different change
    // dialog.
    for (int row : {1, 2, 3})
      for (const char* way : {"OK", "Avbryt", "close box"})
        QTest::addRow("row %d %s", row, way) << row << QString(way);
  }
  void changeDialogReportsItsClosing() {
    QFETCH(int, row);
    QFETCH(QString, way);
    World w{kBuy100, Money("Uttag", kDay1, 50, false), Money("Utdelning", kDay2, 80, true, "ABJ")};
    QString shown;
    int closed = 0;
    WhenModal<QDialog>([&](QDialog* d) {
      shown = d->objectName();
      // The closing callback must not have run while the dialog is still open.
      QCOMPARE(closed, 0);
      // return void(...) closes the dialog and leaves the lambda in one statement.
      if (way == "close box") return void(d->close());
      const auto buttons = d->findChildren<QPushButton*>();
      // The button is found by its visible text, which in Swedish is "OK" or "Avbryt".
      for (QPushButton* b : buttons)
        if (b->text() == way) b->click();
    });
    ChangeTransactionAtRow(w.context, row, nullptr, [&] { ++closed; });
    // Indexed by row. Entry 0 is unused because rows start at 1.
    const char* expected[] = {"", "frmChangeTransaction", "frmChangeCashDeposit", "frmChangeStockDividend"};
    QCOMPARE(shown, QString(expected[row]));
    // The callback runs exactly once for each way of closing. The count stays 3 because no way of
    // closing adds a record.
    QCOMPARE(closed, 1);
    QCOMPARE(w.portfolio.TransactionCount, 3);
  }
};

}  // namespace pk

using pk::TransactionDialogsTest;
PK_QTEST_REGISTER(TransactionDialogsTest)
#include "transaction_dialogs_test.moc"
