// The report window on a small prepared portfolio with a fixed today: what its grid and
// summary show at a date, its buttons, and its change and delete commands.
#include "portfolio/ui/report_window.h"

#include <QHeaderView>
#include <QStyle>
#include <QTest>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "core/day_numbers.h"
#include "core/ui/fit_texts.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/transaction_kinds.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "support/modal_window.h"
#include "support/qt_test.h"

namespace pk {

namespace {

using test::WhenModal;

const double kDay1 = ToDayNumber(2024, 1, 10);
const double kDay2 = ToDayNumber(2024, 2, 20);
const double kDay3 = ToDayNumber(2024, 3, 5);
const double kToday = ToDayNumber(2024, 6, 14);

// A trade, and a cash movement or dividend whose direction follows its kind.
Transaction Trade(const char* object, double day, float volume, bool buy, float price, float courtage) {
  return test::Trade(object, day, buy, volume, price, courtage);
}
Transaction Money(std::string_view kind, double day, double amount, const char* object = "") {
  return test::Cash(kind, day, amount, IsInflowKind(KindOfText(kind)), object);
}

// Daily closes by object name; an object not listed has no prices.
class Closes final : public PortfolioPriceSource {
 public:
  PriceSeries DailyPrices(std::string_view name) override {
    PriceSeries series = EmptyPriceSeries();
    const auto found = closes.find(std::string(TrimBlanks(name)));
    if (found == closes.end()) return series;
    for (const auto& [day, close] : found->second) series.push_back({.Date = day, .Close = close});
    return series;
  }
  std::map<std::string, std::vector<std::pair<double, float>>> closes;
};

// A portfolio of ABJ and Volby B holding the records given, in list order, and the window
// over it (not shown).
struct World : test::PortfolioWorld {
  explicit World(const std::vector<Transaction>& records = {}, std::uint8_t language = kSwedish)
      : PortfolioWorld(test::TwoObjectPortfolio(records), language) {
    prices.closes["ABJ"] = {{kDay1, 10.0f}, {kDay3, 12.0f}};
  }
  // Shows the report at `day`, as the user does with the picker and "Uppdatera".
  void ShowAt(double day) {
    window->datePicker->setDate(ToQDate(day));
    QTest::mouseClick(window->cbUpdate, Qt::LeftButton);
  }
  void Choose(const char* report) {
    window->reportCombo->setCurrentIndex(window->reportCombo->findText(report));
    emit window->reportCombo->activated(window->reportCombo->currentIndex());
  }
  QString Cell(int grid_row, int column) const {
    const QTableWidgetItem* item = window->reportGrid->item(grid_row - 1, column);
    return item != nullptr ? item->text() : QString();
  }
  QStringList Headers() const {
    QStringList headers;
    for (int c = 0; c < window->reportGrid->columnCount(); ++c)
      headers << window->reportGrid->horizontalHeaderItem(c)->text();
    return headers;
  }
  QStringList Summary() const {
    return {window->labTotalCash->text(), window->labMarketValue->text(), window->labPortfolioValue->text()};
  }
  bool ButtonsEnabled() const {
    return window->cbChangeTransaction->isEnabled() && window->cbDeleteTransaction->isEnabled();
  }
  bool ButtonsDisabled() const {
    return !window->cbChangeTransaction->isEnabled() && !window->cbDeleteTransaction->isEnabled();
  }
  int Width(int column) const { return window->reportGrid->columnWidth(column); }
  int Twips(double twips) const { return TwipsX(window.get(), twips); }

  Closes prices;
  ReportWindowContext context{&portfolio, Messages(), [] { return kToday; }, &prices};
  std::unique_ptr<Frm_RepList> window = std::make_unique<Frm_RepList>(context, nullptr);
};

// A buy of 100 ABJ at 10 with commission 50 and a deposit of 5000 on day 1, a dividend of
// Volby B on day 2, a sale of 40 ABJ at 12 with 30 on day 3 and a withdrawal of 250 today.
std::vector<Transaction> Sample() {
  return {Trade("ABJ", kDay1, 100, true, 10, 50), Money("Insättning", kDay1, 5000),
          Money("Utdelning", kDay2, 80, "Volby B"), Trade("ABJ", kDay3, 40, false, 12, 30),
          Money("Uttag", kToday, 250)};
}

// The texts of numbers the window shows that do not fit their box or cell: a summary box
// whose text is wider than its inside or that reaches out of its frame, and a grid cell
// whose text is wider than the room the item view gives it.
QStringList CutNumbers(const Frm_RepList& window) {
  QStringList cut;
  for (const QLabel* value : {window.labTotalCash, window.labMarketValue, window.labPortfolioValue}) {
    const QWidget* frame = value->parentWidget();
    if (value->fontMetrics().horizontalAdvance(value->text()) > value->contentsRect().width() ||
        !frame->rect().contains(value->geometry()) || !window.rect().contains(frame->geometry()))
      cut << value->objectName() + ": " + value->text();
  }
  const QTableWidget* grid = window.reportGrid;
  const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c)
      if (const QTableWidgetItem* item = grid->item(r, c))
        if (QFontMetrics(item->font()).horizontalAdvance(item->text().trimmed()) >
            grid->columnWidth(c) - margin)
          cut << QString("cell %1,%2: %3").arg(r).arg(c).arg(item->text());
  return cut;
}

}  // namespace

class ReportWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // "Rapport" shows the transactions on today, both buttons enabled, modal; the close
  // box takes ReportListOpen down again.
  void opensOnTodayWithTheTransactions() {
    World w(Sample());
    QDate date;
    int rows = -1;
    bool modal = false, enabled = false, listed_open = false;
    QString title;
    WhenModal<Frm_RepList>([&](Frm_RepList* d) {
      date = d->datePicker->date();
      rows = d->reportGrid->rowCount();
      modal = d->isModal();
      enabled = w.ButtonsEnabled();
      listed_open = w.portfolio.ReportListOpen;
      title = d->windowTitle();
      d->close();
    });
    w.window->OpenModal();
    QCOMPARE(date, ToQDate(kToday));
    QCOMPARE(rows, 5);
    QVERIFY(modal);
    QVERIFY(enabled);
    QVERIFY(listed_open);
    QCOMPARE(title, QString("Portfölj"));
    QVERIFY(!w.portfolio.ReportListOpen);
    QCOMPARE(w.Headers(), QStringList({"Nr", "Datum", "Typ", "Objekt", "Antal", "Belopp", "Courtage"}));
    QCOMPARE(w.window->reportCombo->currentText(), QString("Transaktioner"));
  }

  void cancelClosesAndClearsTheFlag() {
    World w(Sample());
    WhenModal<Frm_RepList>([&](Frm_RepList* d) { QTest::mouseClick(d->cbCancel, Qt::LeftButton); });
    w.window->OpenModal();
    QVERIFY(!w.window->isVisible());
    QVERIFY(!w.portfolio.ReportListOpen);
  }

  // Only the transactions dated up to the day are listed; the summary is that day's.
  void reportAndSummaryAtADate_data() {
    QTest::addColumn<bool>("empty_list");
    QTest::addColumn<double>("day");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("summary");
    QTest::addRow("empty list") << true << kToday << 0 << QStringList({"0,00", "0,00", "0,00"});
    QTest::addRow("before the first") << false << kDay1 - 1 << 0 << QStringList({"0,00", "0,00", "0,00"});
    QTest::addRow("first day") << false << kDay1 << 2 << QStringList({"3 950,00", "1 000,00", "4 950,00"});
    QTest::addRow("between") << false << kDay2 + 1 << 3 << QStringList({"4 030,00", "1 000,00", "5 030,00"});
    QTest::addRow("after the sale") << false << kDay3 << 4 << QStringList({"4 480,00", "720,00", "5 200,00"});
  }
  void reportAndSummaryAtADate() {
    QFETCH(bool, empty_list);
    QFETCH(double, day);
    QFETCH(int, rows);
    QFETCH(QStringList, summary);
    World w(empty_list ? std::vector<Transaction>{} : Sample());
    w.window->ShowTransactionsReport();
    w.ShowAt(day);
    QCOMPARE(w.window->reportGrid->rowCount(), rows);
    QCOMPARE(w.window->reportGrid->columnCount(), 7);
    QCOMPARE(w.Summary(), summary);
    for (int r = 1; r <= rows; ++r) QCOMPARE(w.Cell(r, 0), QString::number(r));
    QCOMPARE(w.ButtonsEnabled(), !empty_list);
    QCOMPARE(w.ButtonsDisabled(), empty_list);
  }

  // A removed object's trade carries "*"; a dividend shows its object; money out shows "-".
  void transactionRowsShowObjectsAndSigns() {
    World w({Trade("Eriksvik B", kDay1, 10, true, 50, 0), Trade("ABJ", kDay1, 5, true, 10, 0),
             Money("Utdelning", kDay2, 80, "Volby B"), Money("Uttag", kDay2, 250),
             Money("Avgifter", kDay2, 20)});
    w.ShowAt(kToday);
    QCOMPARE(w.Cell(1, 3), QString("Eriksvik B*"));
    QVERIFY(!w.Cell(2, 3).contains('*'));
    QCOMPARE(w.Cell(2, 3).trimmed(), QString("ABJ"));
    QCOMPARE(w.Cell(3, 3).trimmed(), QString("Volby B"));
    QCOMPARE(w.Cell(4, 3), QString());
    QCOMPARE(w.Cell(4, 5), QString("-250,00"));
    QCOMPARE(w.Cell(5, 3), QString());
  }

  // A grid of more than 10 rows, the header counted, narrows the last column.
  void lastColumnNarrowsAboveTenRows_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("width");
    QTest::addRow("9 transactions") << "Transaktioner" << 9 << 9 << 6 << 1150.0;
    QTest::addRow("10 transactions") << "Transaktioner" << 10 << 10 << 6 << 895.0;
    QTest::addRow("9 holdings") << "Innehav" << 9 << 9 << 6 << 1000.0;
    QTest::addRow("10 holdings") << "Innehav" << 10 << 10 << 6 << 695.0;
    QTest::addRow("4 sales and the totals") << "Deklarationsunderlag" << 4 << 9 << 7 << 1250.0;
    QTest::addRow("5 sales and the totals") << "Deklarationsunderlag" << 5 << 10 << 7 << 995.0;
  }
  void lastColumnNarrowsAboveTenRows() {
    QFETCH(QString, report);
    QFETCH(int, records);
    QFETCH(int, rows);
    QFETCH(int, column);
    QFETCH(double, width);
    World w;
    PortfolioState& p = w.portfolio;
    p.PortfolioObjects = {""};
    p.PortfolioObjectCount = 0;
    for (int i = 0; i < records; ++i) {
      const std::string name = "Obj" + std::to_string(i);
      p.PortfolioObjects.push_back(ToFixedName(name));
      ++p.PortfolioObjectCount;
      InsertTransaction(p, Trade(name.c_str(), kDay1, 10, true, 10, 0));
      if (report == "Deklarationsunderlag") InsertTransaction(p, Trade(name.c_str(), kDay2, 5, false, 12, 0));
    }
    w.window->datePicker->setDate(ToQDate(kToday));
    w.Choose(report.toUtf8().constData());
    QCOMPARE(w.window->reportGrid->rowCount(), rows);
    // The designed width is the least: a longer text widens the column.
    QCOMPARE(w.Width(column), std::max(w.Twips(width), ColumnWidthForTexts(w.window->reportGrid, column)));
    QCOMPARE(w.Width(0), w.Twips(report == "Transaktioner" ? 500 : 1700));
  }

  // A refresh keeps a width the user set; another report lays its columns out anew. The
  // window can be enlarged, and the grid takes the room.
  void refreshKeepsTheUsersWidthsAndTheWindowGrows() {
    World w;
    InsertTransaction(w.portfolio, Trade("Obj", kDay1, 10, true, 10, 0));
    w.window->datePicker->setDate(ToQDate(kToday));
    w.Choose("Transaktioner");
    w.window->reportGrid->horizontalHeader()->resizeSection(3, 250);
    w.window->cbUpdate->click();
    QCOMPARE(w.Width(3), 250);
    w.Choose("Innehav");
    QVERIFY(w.Width(3) != 250);

    w.window->show();
    const QSize least = w.window->minimumSize();
    QVERIFY(w.window->maximumWidth() > least.width());
    w.window->resize(least);  // it may have grown to the columns of a report
    const QSize grid = w.window->reportGrid->size();
    w.window->resize(least + QSize(200, 100));
    QCOMPARE(w.window->reportGrid->size(), grid + QSize(200, 100));
    w.window->hide();
  }

  // The other reports switch both buttons off, the transactions on again; the tax totals
  // are bold.
  void choosingAReportSetsColumnsAndButtons() {
    World w(Sample());
    w.window->datePicker->setDate(ToQDate(kToday));
    w.Choose("Innehav");
    QCOMPARE(w.Headers(), QStringList({"Objekt", "Antal", "Köpkurs", "Dagskurs", "Markn.värde", "Oreal. V/F",
                                       "Tillväxt"}));
    QCOMPARE(w.window->reportGrid->rowCount(), 1);
    QVERIFY(w.ButtonsDisabled());
    w.Choose("Deklarationsunderlag");
    QCOMPARE(w.Headers(), QStringList({"Objekt", "Antal", "Köpkurs", "Investerat", "Säljdatum", "Säljkurs",
                                       "Fsg.intäkt", "Resultat"}));
    QCOMPARE(w.window->reportGrid->rowCount(), 6);
    QVERIFY(w.ButtonsDisabled());
    QVERIFY(!w.window->reportGrid->item(0, 0)->font().bold());
    QVERIFY(w.window->reportGrid->item(5, 0)->font().bold());
    QCOMPARE(w.Cell(6, 0), QString("Totalt"));
    w.Choose("Transaktioner");
    QCOMPARE(w.window->reportGrid->rowCount(), 5);
    QVERIFY(w.ButtonsEnabled());
  }

  // A date before the first transaction cuts the grid to the header of the report built
  // last.
  void earlyDateKeepsTheLastHeader() {
    World w(Sample());
    w.window->datePicker->setDate(ToQDate(kToday));
    w.Choose("Innehav");
    w.ShowAt(kDay1 - 1);
    QCOMPARE(w.window->reportGrid->rowCount(), 0);
    QCOMPARE(w.Headers().value(0), QString("Objekt"));
    QCOMPARE(w.Headers().size(), 7);
  }

  // The change command opens the dialog of the record's kind, filled, with the window
  // disabled until it closes.
  void changeOpensTheDialogOfTheKind_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("choice");
    QTest::addRow("trade") << 1 << int(kSwedish) << "frmChangeTransaction"
                           << "Köp";
    QTest::addRow("fee") << 2 << int(kSwedish) << "frmChangeCashDeposit"
                         << "Avgifter";
    QTest::addRow("dividend") << 3 << int(kSwedish) << "frmChangeStockDividend"
                              << "Volby B";
    QTest::addRow("Swedish dividend under English") << 3 << int(kEnglish) << "frmChangeStockDividend"
                                                    << "Volby B";
    QTest::addRow("sale") << 4 << int(kSwedish) << "frmChangeTransaction"
                          << "Sälj";
  }
  void changeOpensTheDialogOfTheKind() {
    QFETCH(int, row);
    QFETCH(int, language);
    QFETCH(QString, dialog);
    QFETCH(QString, choice);
    World w({Trade("ABJ", kDay1, 100, true, 10, 50), Money("Avgifter", kDay1, 20),
             Money("Utdelning", kDay2, 80, "Volby B"), Trade("ABJ", kDay3, 40, false, 12, 30)},
            static_cast<std::uint8_t>(language));
    TranslateForm(w.window.get(), w.language);
    w.ShowAt(kToday);
    w.window->reportGrid->setCurrentCell(row - 1, 0);
    QCOMPARE(w.window->CurrentPosition(), row);
    QString shown, chosen, volume;
    bool window_enabled = true;
    WhenModal<QDialog>([&](QDialog* d) {
      shown = d->objectName();
      window_enabled = w.window->isEnabled();
      if (auto* trade = qobject_cast<frmChangeTransaction*>(d)) {
        chosen = trade->cBuySell->currentText();
        volume = trade->tbVolume->text();
      } else if (auto* cash = qobject_cast<frmChangeCashDeposit*>(d)) {
        chosen = cash->cmbChoice->currentText();
      } else if (auto* dividend = qobject_cast<frmChangeStockDividend*>(d)) {
        chosen = dividend->objectCombo->currentText().trimmed();
      }
      d->reject();
    });
    QTest::mouseClick(w.window->cbChangeTransaction, Qt::LeftButton);
    QCOMPARE(shown, dialog);
    QVERIFY(!window_enabled);
    QVERIFY(w.window->isEnabled());
    QCOMPARE(chosen, choice);
    if (row == 1) QCOMPARE(volume, QString("100"));
    QCOMPARE(w.portfolio.TransactionCount, 4);
  }

  // Closed, the change dialog hands the keyboard back to the button that opened it, not to
  // the window's first field.
  void theKeyboardGoesBackToTheChangeButton_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::addRow("Avbryt") << false;
    QTest::addRow("OK") << true;
  }
  void theKeyboardGoesBackToTheChangeButton() {
    QFETCH(bool, confirmed);
    World w({Trade("ABJ", kDay1, 100, true, 10, 50), Money("Insättning", kDay1, 5000)});
    w.ShowAt(kToday);
    w.window->reportGrid->setCurrentCell(0, 0);
    w.window->show();
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.window->cbChangeTransaction->setFocus(Qt::TabFocusReason);
    WhenModal<frmChangeTransaction>([confirmed](frmChangeTransaction* d) {
      if (confirmed)
        d->cbOk->click();
      else
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(w.window->cbChangeTransaction, Qt::Key_Space);
    QVERIFY(w.window->isEnabled());
    QCOMPARE(w.window->focusWidget(), w.window->cbChangeTransaction);
    w.window->hide();
  }

  // The dialog's OK replaces the record and the report follows at once.
  void changeConfirmedRefreshesTheReport() {
    World w({Trade("ABJ", kDay1, 100, true, 10, 50), Money("Insättning", kDay1, 5000)});
    w.ShowAt(kToday);
    w.window->reportGrid->setCurrentCell(0, 0);
    WhenModal<frmChangeTransaction>([](frmChangeTransaction* d) {
      d->tbVolume->setText("200");
      QTest::mouseClick(d->cbOk, Qt::LeftButton);
    });
    QTest::mouseClick(w.window->cbChangeTransaction, Qt::LeftButton);
    // The changed record lands after the deposit of its day.
    QCOMPARE(w.portfolio.Transactions[2].Volume, 200.0f);
    QCOMPARE(w.Cell(2, 4), QString("200"));
    QCOMPARE(w.Summary().value(0), QString("2 950,00"));
    QVERIFY(w.portfolio.PortfolioChanged);
  }

  // Delete asks without an icon; Yes removes the row's record and refreshes, No (and Escape,
  // as "No" keeps everything) keeps it.
  void deleteAsksFirst_data() {
    QTest::addColumn<int>("answer");  // 0: Escape
    QTest::addRow("yes") << int(kAnswerYes);
    QTest::addRow("no") << int(kAnswerNo);
    QTest::addRow("Escape") << 0;
  }
  void deleteAsksFirst() {
    QFETCH(int, answer);
    World w(Sample());
    w.ShowAt(kToday);
    w.window->reportGrid->setCurrentCell(1, 0);
    if (answer == 0)
      w.presenter.AnswerEscape();
    else
      w.presenter.Answer(answer);
    QTest::mouseClick(w.window->cbDeleteTransaction, Qt::LeftButton);
    QCOMPARE(w.presenter.shown().size(), std::size_t{1});
    const MessageRequest& asked = w.presenter.last();
    QCOMPARE(QString::fromStdString(asked.text), QString("Vill du ta bort markerad transaktion?"));
    QCOMPARE(QString::fromStdString(asked.title), QString("Radera"));
    QCOMPARE(asked.icon, MessageIcon::None);
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    const bool yes = answer == kAnswerYes;
    QCOMPARE(w.portfolio.TransactionCount, yes ? 4 : 5);
    QCOMPARE(w.window->reportGrid->rowCount(), yes ? 4 : 5);
    QCOMPARE(w.portfolio.PortfolioChanged, yes);
    QCOMPARE(w.Summary().value(0), yes ? QString("-770,00") : QString("4 230,00"));
  }

  // With no row chosen neither command does anything.
  void noRowChosenDoesNothing() {
    World w(Sample());
    w.ShowAt(kToday);
    w.window->reportGrid->setCurrentCell(-1, -1);
    QCOMPARE(w.window->CurrentPosition(), 0);
    QTest::mouseClick(w.window->cbDeleteTransaction, Qt::LeftButton);
    QTest::mouseClick(w.window->cbChangeTransaction, Qt::LeftButton);
    QVERIFY(w.presenter.shown().empty());
    QVERIFY(w.window->isEnabled());
    QCOMPARE(w.portfolio.TransactionCount, 5);
  }

  // Under English the translated report names still pick their reports and buttons.
  void englishNamesPickTheReports() {
    World w(Sample(), kEnglish);
    QString first;
    QStringList headers;
    bool disabled = false, enabled = false;
    WhenModal<Frm_RepList>([&](Frm_RepList* d) {
      first = d->reportCombo->currentText();
      w.Choose(d->reportCombo->itemText(1).toUtf8().constData());
      headers = w.Headers();
      disabled = w.ButtonsDisabled();
      w.Choose(d->reportCombo->itemText(0).toUtf8().constData());
      enabled = w.ButtonsEnabled();
      d->close();
    });
    w.window->OpenModal();
    QVERIFY(first != "Transaktioner");
    QCOMPARE(headers.size(), 7);
    QVERIFY(headers.value(0) != "Objekt");
    QVERIFY(disabled);
    QVERIFY(enabled);
    QCOMPARE(w.window->reportGrid->rowCount(), 5);
  }

  // Amounts of many digits, losses among them, show whole, sign included, in the summary
  // and in every report's cells, in both languages.
  void longNumbersShowWhole_data() {
    QTest::addColumn<int>("language");
    QTest::addRow("Swedish") << int(kSwedish);
    QTest::addRow("English") << int(kEnglish);
  }
  void longNumbersShowWhole() {
    QFETCH(int, language);
    World w({Trade("ABJ", kDay1, 10000, true, 4447.8f, 50), Money("Insättning", kDay1, 1000),
             Trade("ABJ", kDay3, 4000, false, 1.5f, 30), Money("Utdelning", kDay3, 123456.75, "ABJ")},
            static_cast<std::uint8_t>(language));
    w.prices.closes["ABJ"] = {{kDay1, 4447.8f}, {kDay3, 123.25f}};
    QStringList cut;
    QString cash;
    WhenModal<Frm_RepList>([&](Frm_RepList* d) {
      cash = d->labTotalCash->text();
      for (int report = 0; report < d->reportCombo->count(); ++report) {
        w.Choose(d->reportCombo->itemText(report).toUtf8().constData());
        cut << CutNumbers(*d);
      }
      d->close();
    });
    w.window->OpenModal();
    QVERIFY2(cash.startsWith('-') && cash.size() >= 12, qPrintable(cash));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
  }

  // Volby B's last close is damaged (no number). Not held, it adds nothing to the market
  // value, under "Transaktioner" and "Innehav" alike; held, its own holdings row and the two
  // sums that count it are blank, and ABJ's row keeps its figures.
  void aDamagedCloseBlanksOnlyWhatHoldsIt_data() {
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("summary");
    const QStringList unheld = {"4 230,00", "720,00", "4 950,00"};
    const QStringList held = {"4 030,00", "", ""};
    QTest::addRow("not held, transactions") << false << "Transaktioner" << unheld;
    QTest::addRow("not held, holdings") << false << "Innehav" << unheld;
    QTest::addRow("held, transactions") << true << "Transaktioner" << held;
    QTest::addRow("held, holdings") << true << "Innehav" << held;
  }
  void aDamagedCloseBlanksOnlyWhatHoldsIt() {
    QFETCH(bool, held);
    QFETCH(QString, report);
    QFETCH(QStringList, summary);
    std::vector<Transaction> records = Sample();
    if (held) records.push_back(Trade("Volby B", kDay2, 10, true, 20, 0));
    World w(records);
    w.prices.closes["Volby B"] = {{kDay1, 20.0f}, {kDay3, std::numeric_limits<float>::quiet_NaN()}};
    w.window->datePicker->setDate(ToQDate(kToday));
    w.Choose(report.toUtf8().constData());
    QCOMPARE(w.Summary(), summary);
    if (report != "Innehav") return;
    QCOMPARE(w.window->reportGrid->rowCount(), held ? 2 : 1);
    QCOMPARE(w.Cell(1, 4), QString("720,00"));
    if (held)
      QCOMPARE((QStringList{w.Cell(2, 1), w.Cell(2, 3), w.Cell(2, 4), w.Cell(2, 5), w.Cell(2, 6)}),
               (QStringList{"10,00", "", "", "", ""}));
  }

  // A buy that a later sale sells from cannot be deleted: the holding would fall below 0.
  void deletingACoveringBuyIsRefused() {
    World w(Sample());
    w.ShowAt(kToday);
    w.window->reportGrid->setCurrentCell(0, 0);
    w.presenter.Answer(kAnswerYes);
    QTest::mouseClick(w.window->cbDeleteTransaction, Qt::LeftButton);
    QCOMPARE(w.presenter.shown().size(), std::size_t{2});
    QVERIFY(w.presenter.last().text.starts_with("Du har inte så många aktier"));
    QCOMPARE(w.portfolio.TransactionCount, 5);
    QVERIFY(!w.portfolio.PortfolioChanged);
    QCOMPARE(w.window->reportGrid->rowCount(), 5);
  }

  // A new date alone rebuilds nothing.
  void aNewDateAloneRebuildsNothing() {
    World w(Sample());
    w.ShowAt(kToday);
    w.window->datePicker->setDate(ToQDate(kDay1 - 1));
    QCOMPARE(w.window->reportGrid->rowCount(), 5);
  }
};

}  // namespace pk

using pk::ReportWindowTest;
PK_QTEST_REGISTER(ReportWindowTest)
#include "report_window_test.moc"
