// A size or width the user gives a window of the whole program stays until it closes.
#include <QHeaderView>
#include <QTest>

#include "backtest/ui/indicator_test_result_window.h"
#include "portfolio/ui/report_window.h"
#include "support/modal_window.h"
#include "support/program_walk.h"
#include "support/qt_test.h"

namespace pk {

class KeptSizesTest : public QObject {
  Q_OBJECT

 private slots:
  // The profit-test result keeps the size the user gives it on either tab.
  void profitTestResultKeepsItsSizeOnEitherTab() {
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    QSize given, on_statistics, back_on_trades;
    test::WhenModal<frmIndicatortest>([&](frmIndicatortest* d) {
      emit d->treObjects->itemClicked(test::FindTreeItem(d->treObjects, "Industri", "Norrverk"), 0);
      test::WhenModal<frmIndicatortestResult>([&](frmIndicatortestResult* result) {
        given = result->size() + QSize(30, 20);
        result->resize(given);
        result->resultTabs->setCurrentIndex(frmIndicatortestResult::kStatisticsTab);
        on_statistics = result->size();
        result->resultTabs->setCurrentIndex(frmIndicatortestResult::kTradesTab);
        back_on_trades = result->size();
        result->accept();
      });
      d->cmdStart->click();
      d->reject();
    });
    rig.Trigger("ID_Test");
    QVERIFY(given.isValid());
    QCOMPARE(on_statistics, given);
    QCOMPARE(back_on_trades, given);
  }

  // A column width the user sets in a report stays when another report is chosen and the
  // first one again, and so does the window's size.
  void reportKeepsTheWidthsTheUserSet() {
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    int width_set = 0, width_back = 0, other_width = 0, other_designed = 0;
    QSize given, size_back;
    test::WhenModal<Frm_RepList>([&](Frm_RepList* r) {
      const auto choose = [r](int report) {
        r->reportCombo->setCurrentIndex(report);
        emit r->reportCombo->activated(report);
      };
      given = r->size() + QSize(40, 30);
      r->resize(given);
      width_set = r->reportGrid->columnWidth(3) + 37;
      r->reportGrid->horizontalHeader()->resizeSection(3, width_set);
      choose(1);
      other_designed = r->reportGrid->columnWidth(1);
      r->reportGrid->horizontalHeader()->resizeSection(1, other_designed + 11);
      choose(0);
      width_back = r->reportGrid->columnWidth(3);
      choose(1);
      other_width = r->reportGrid->columnWidth(1);
      size_back = r->size();
      r->reject();
    });
    rig.Trigger("ID_Report");
    QCOMPARE(width_back, width_set);
    QCOMPARE(other_width, other_designed + 11);
    QCOMPARE(size_back, given);
  }
};

}  // namespace pk

using pk::KeptSizesTest;
PK_QTEST_REGISTER(KeptSizesTest)
#include "kept_sizes_test.moc"
