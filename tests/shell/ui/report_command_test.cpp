// The report command on the whole program over the sample data: "Rapport" opens the report
// window valued at the sample prices, and while it is open the portfolio's changes, opens
// and failed opens refresh or close it.
#include "shell/ui/report_command.h"

#include <QMenu>
#include <QScreen>
#include <QTest>

#include "core/number_text.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/qt_dates.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/report_window.h"
#include "sample_data/sample_data.h"
#include "shell/command_rows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

using test::WhenModal;

// The program over the sample data, loaded, with a portfolio of the first sample object.
struct Rig : test::ProgramOnDisk {
  Rig() : ProgramOnDisk(test::WriteSampleOwnFiles) {
    if (!program->Load().Run().completed()) throw std::runtime_error("load");
    PortfolioState& p = Portfolio();
    p.PortfolioObjects.push_back(ToFixedName(Object()));
    p.PortfolioObjectCount = 1;
    p.PortfolioOpen = true;
  }
  PortfolioState& Portfolio() { return program->State().Portfolio; }
  std::string Object() const { return sample.catalogue.InvestmentArray[1].DisplayName; }
  const PriceSeries& Prices() const { return sample.prices[1]; }
  // Opens the report and runs `act` on it while it is shown.
  void WithReport(const std::function<void(Frm_RepList*)>& act) {
    WhenModal<Frm_RepList>([act](Frm_RepList* d) { act(d); });
    program->Main().Commands().Action("ID_Report")->trigger();
  }

  sample::SampleData sample = sample::MakeSampleData();
};

}  // namespace

class ReportCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void reportSitsInThePortfolioMenu() {
    Rig rig;
    MainMDI& main = rig.program->Main();
    QCOMPARE(QString(CommandRowOf("OpenReportForm").item), QString("ID_Report"));
    QVERIFY(main.Commands().IsAttached("ID_Report"));
    QVERIFY(main.Menu("ID_Porfolio")->actions().contains(main.Commands().Action("ID_Report")));
  }

  // The window is modal over the main window; the summary values the holding at the
  // sample close of the report day; the close box takes ReportListOpen down.
  void opensOverTheMainWindowAtTheSamplePrices() {
    Rig rig;
    const PriceBar& last = rig.Prices().back();
    InsertTransaction(rig.Portfolio(), test::Buy(rig.Object(), rig.Prices()[1].Date, 100, 10));
    MainMDI& main = rig.program->Main();
    main.setGeometry(20, 10, 760, 580);  // on the small offscreen screen, room for the report in its area
    main.show();
    QCoreApplication::processEvents();
    QWidget* owner = nullptr;
    QPoint place, expected_place;
    bool open = false;
    QString market_value;
    int rows = 0;
    rig.WithReport([&](Frm_RepList* d) {
      owner = d->parentWidget();
      place = d->frameGeometry().topLeft();
      // The part of the main window's client area on the screen.
      const QRect area = QRect(main.MdiArea()->mapToGlobal(QPoint(0, 0)), main.MdiArea()->size())
                             .intersected(main.screen()->availableGeometry());
      expected_place =
          area.topLeft() + QPoint((area.width() - d->frameGeometry().width()) / 2, TwipsY(d, 1000));
      open = rig.Portfolio().ReportListOpen;
      d->datePicker->setDate(ToQDate(last.Date));
      QTest::mouseClick(d->cbUpdate, Qt::LeftButton);
      market_value = d->labMarketValue->text();
      rows = d->reportGrid->rowCount();
      d->close();
    });
    QCOMPARE(owner, static_cast<QWidget*>(&main));
    // Centred across the main window's client area, 1000 twips below its top.
    QCOMPARE(place, expected_place);
    QVERIFY(open);
    QCOMPARE(rows, 1);
    QCOMPARE(market_value, QString::fromStdString(FormatMoney(static_cast<float>(100.0 * last.Close))));
    QVERIFY(!rig.Portfolio().ReportListOpen);
    QCOMPARE(rig.program->Report().Window(), nullptr);
  }

  // A change of the list and an open of another portfolio refresh the open window at
  // once; a failed open closes it.
  void changesAndOpensReachTheOpenWindow() {
    Rig rig;
    const double day = rig.Prices()[1].Date;
    InsertTransaction(rig.Portfolio(), test::Buy(rig.Object(), day, 100, 10));
    int after_change = -1, after_open = -1;
    bool closed = false, still_open = true;
    rig.WithReport([&](Frm_RepList* d) {
      InsertTransaction(rig.Portfolio(), test::Buy(rig.Object(), day, 50, 11));
      after_change = d->reportGrid->rowCount();
      // An open replaces the lists and then asks for a refresh.
      rig.Portfolio().ClearLists();
      rig.program->Services().RefreshReport();
      after_open = d->reportGrid->rowCount();
      rig.program->Services().CloseReport();
      closed = !d->isVisible();
      still_open = rig.Portfolio().ReportListOpen;
    });
    QCOMPARE(after_change, 2);
    QCOMPARE(after_open, 0);
    QVERIFY(closed);
    QVERIFY(!still_open);
    QCOMPARE(rig.program->Report().Window(), nullptr);
  }

  // Without the window the seams do nothing.
  void seamsWithoutTheWindowDoNothing() {
    Rig rig;
    rig.program->Services().RefreshReport();
    rig.program->Services().CloseReport();
    InsertTransaction(rig.Portfolio(), test::Buy(rig.Object(), rig.Prices()[1].Date, 100, 10));
    QVERIFY(!rig.Portfolio().ReportListOpen);
    QVERIFY(rig.presenter.shown().empty());
  }
};

}  // namespace pk

using pk::ReportCommandTest;
PK_QTEST_REGISTER(ReportCommandTest)
#include "report_command_test.moc"
