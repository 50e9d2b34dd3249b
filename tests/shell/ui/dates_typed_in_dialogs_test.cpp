// The whole program over the sample data, offscreen: a date typed after a click into the
// date field of the deposit, trade and dividend dialogs is the date the portfolio stores.
#include <QAction>
#include <QComboBox>
#include <QTest>
#include <stdexcept>

#include "core/ui/qt_dates.h"
#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "sample_data/sample_data.h"
#include "shell/ui/main_mdi.h"
#include "support/date_typing.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

using test::WhenModal;

// The program started over the sample data with a portfolio of the first catalogue object
// open through button 2 (the object selector lists it).
struct Rig : test::ProgramOnDisk {
  // Writes the sample files, starts the program, saves a portfolio named Datum.prt that holds the
  // trimmed display name of catalogue entry 1, and opens it through Toolbar1.2.
  Rig() : ProgramOnDisk(test::WriteSampleOwnFiles) {
    StartShown({1100, 850});
    // Static, so the sample data is built once and shared by every data row.
    static const Catalogue catalogue = sample::MakeSampleData().catalogue;
    const std::string object(TrimBlanks(catalogue.InvestmentArray.at(1).DisplayName));
    PortfolioState p = test::WithObjects({object});
    const std::string path = (Folder("data") / "Datum.prt").string();
    if (!SavePortfolioFiles(DiskFileSystem(), p, path, false).ok()) throw std::runtime_error("portfolio");
    // The answer is queued before the trigger, so the file dialog that Toolbar1.2 opens receives
    // this path.
    file_dialogs.Answer(path);
    program->Main().Commands().Action("Toolbar1.2")->trigger();
    QCoreApplication::processEvents();
  }
  const PortfolioState& portfolio() { return program->State().Portfolio; }
};

}  // namespace

class DatesTypedInDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The position is a character index in "yyyy-MM-dd": 0 to 3 fall in the year, 5 to 6 in the
  // month, and 8 to 9 in the day.
  void aDateTypedAfterAClickIsStored_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("position");  // in "yyyy-MM-dd"
    QTest::addColumn<QString>("typed");
    QTest::addRow("deposit, year") << "ID_DepositWithdrawal" << 2 << "2025";
    QTest::addRow("deposit, month") << "ID_DepositWithdrawal" << 6 << "01";
    QTest::addRow("trade, year") << "ID_StockTransaction" << 1 << "2025";
    QTest::addRow("trade, day") << "ID_StockTransaction" << 9 << "01";
    QTest::addRow("dividend, year") << "ID_Dividend" << 3 << "2025";
  }
  void aDateTypedAfterAClickIsStored() {
    QFETCH(QString, key);
    QFETCH(int, position);
    QFETCH(QString, typed);
    Rig rig;
    QVERIFY(rig.portfolio().PortfolioOpen);
    QDate shown;
    bool clicked = false;
    // Records the date the field shows before typing, so the expected date can be built from it.
    const auto type = [&](QDateEdit* field) {
      shown = field->date();
      clicked = test::ClickAndTypeDate(field, position, typed);
    };
    // The handlers are set before the action is triggered, because they must act inside the modal
    // dialog that the trigger opens.
    if (key == "ID_DepositWithdrawal")
      WhenModal<frmCashDeposit>([&](frmCashDeposit* d) {
        type(d->tradeDate);
        d->tbDeposit->setText("100");
        d->okButton->click();
      });
    if (key == "ID_StockTransaction")
      WhenModal<Frm_BuySell>([&](Frm_BuySell* d) {
        type(d->tradeDate);
        d->tbVolume->setText("10");
        d->tbPrice->setText("50");
        d->tbCourtage->setText("0");
        d->okButton->click();
      });
    if (key == "ID_Dividend")
      WhenModal<frmStockDividend>([&](frmStockDividend* d) {
        type(d->tradeDate);
        d->tbDividend->setText("25");
        d->cbOK->click();
      });
    rig.program->Main().Commands().Action(key.toUtf8().constData())->trigger();
    QVERIFY(clicked);
    // The single new transaction is read at index 1 below.
    QCOMPARE(rig.portfolio().TransactionCount, 1);
    const int number = typed.toInt();
    // For example, position 6 with "01" keeps the shown year and day and sets the month to 1; if
    // the shown month was already 1, the check that follows fails, because typing must change the
    // date.
    const QDate expected = position < 4   ? QDate(number, shown.month(), shown.day())
                           : position < 7 ? QDate(shown.year(), number, shown.day())
                                          : QDate(shown.year(), shown.month(), number);
    QVERIFY(expected != shown);
    QCOMPARE(ToQDate(rig.portfolio().Transactions[1].TradeDate), expected);
  }
};

}  // namespace pk

using pk::DatesTypedInDialogsTest;
PK_QTEST_REGISTER(DatesTypedInDialogsTest)
#include "dates_typed_in_dialogs_test.moc"
