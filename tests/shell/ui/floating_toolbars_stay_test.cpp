// A toolbar pulled off the main window is a toolbar, not a child window: the commands that
// close the child windows ("Stäng alla", "Ny portfölj...", "Öppna portfölj...") leave it
// shown, and after the exit and the next start it floats where the user dragged it.
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/object_picker_dialogs.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "shell/toolbar_layouts.h"
#include "support/chart_windows_rig.h"
#include "support/modal_window.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// The toolbar dragged afloat by its grip, as the user drags it, by `by`.
void DragByGrip(QToolBar* bar, QPoint by) {
  const int margins = bar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, bar) +
                      bar->style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, bar);
  const int grip = bar->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, bar);
  const QPoint at(margins + grip / 2, bar->height() / 2);
  QTest::mousePress(bar, Qt::LeftButton, {}, at);
  // The toolbar moves with the pointer: each move is measured from where it now stands.
  constexpr int kSteps = 4;
  const QPoint start = bar->pos();
  for (int i = 1; i <= kSteps; ++i) {
    const QPoint to = start + by * i / kSteps;
    QTest::mouseMove(bar, at + to - bar->pos());
  }
  QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
}

}  // namespace

class FloatingToolbarsStayTest : public QObject {
  Q_OBJECT

 private slots:
  void aFloatingToolbarStaysWhereTheUserLeftIt_data() {
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<QString>("command");
    for (int toolbar = 1; toolbar <= 3; ++toolbar)
      for (const char* command : {"none", "Stäng alla", "Ny portfölj...", "Öppna portfölj..."})
        QTest::addRow("toolbar %d, %s", toolbar, command) << toolbar << QString::fromUtf8(command);
  }
  void aFloatingToolbarStaysWhereTheUserLeftIt() {
    QFETCH(int, toolbar);
    QFETCH(QString, command);
    test::ChartWindowsRig rig;
    ToolbarLayout floating;
    floating.area = toolbar == 3 ? ToolbarArea::Right : ToolbarArea::Top;
    floating.floating = true;
    floating.floating_pos = std::make_pair(60, 320);
    test::MustWork(SaveToolbarLayout(*rig.settings, toolbar, floating));
    rig.presenter.AnswerAlways(kAnswerNo);  // the save question at exit
    rig.Start();
    QCoreApplication::processEvents();
    QToolBar* bar = rig.main().Toolbar(toolbar);
    QVERIFY(bar->isFloating() && bar->isVisible());
    QCOMPARE(bar->pos(), QPoint(60, 320));
    // Within the screen for every toolbar: one wider than the room left would be kept on it.
    DragByGrip(bar, QPoint(20, 90));
    const QPoint left(80, 410);
    QCOMPARE(bar->pos(), left);

    if (command == QString::fromUtf8("Stäng alla")) {
      rig.Click("ID_CloseAllChildForms");
      QVERIFY(rig.Windows().isEmpty());
    } else if (command == QString::fromUtf8("Ny portfölj...")) {
      test::WhenModal<Frm_AddInvestToPort>([](Frm_AddInvestToPort* d) {
        d->List_Invest->setCurrentRow(0);
        d->addButton->click();
        d->CB_Ok->click();
      });
      test::WhenModal<frmCashDeposit>([](frmCashDeposit* d) { d->reject(); });
      rig.Click("ID_NewPortfolio");
      QVERIFY(rig.state().Portfolio.PortfolioOpen);
    } else if (command == QString::fromUtf8("Öppna portfölj...")) {
      const std::string file = (rig.Folder("data") / "Mina.prt").string();
      PortfolioState p = test::WithObjects({"Sjöbank", "Norrverk"});
      QVERIFY(SavePortfolioFiles(DiskFileSystem(), p, file, false).ok());
      rig.file_dialogs.Answer(file);
      rig.Click("ID_OpenPortfolio");
      QVERIFY(rig.state().Portfolio.PortfolioOpen);
    }
    QCoreApplication::processEvents();
    QVERIFY(bar->isFloating() && bar->isVisible());
    QCOMPARE(bar->pos(), left);

    rig.ExitAndStartAgain();
    QCoreApplication::processEvents();
    bar = rig.main().Toolbar(toolbar);
    QVERIFY(bar->isFloating() && bar->isVisible());
    QCOMPARE(bar->pos(), left);
  }
};

}  // namespace pk

using pk::FloatingToolbarsStayTest;
PK_QTEST_REGISTER(FloatingToolbarsStayTest)
#include "floating_toolbars_stay_test.moc"
