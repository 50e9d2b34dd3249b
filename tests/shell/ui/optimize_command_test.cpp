// The optimiser command on the whole program: the menu item and main-toolbar button 11
// share one action, which opens the one optimiser dialog once an object is shown, as a
// child window of the main window; a result taken over lasts to the next start.
#include "shell/ui/optimize_command.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <cmath>

#include "backtest/ui/optimize_dialog.h"
#include "backtest/ui/optimize_results_window.h"
#include "metastock_writer/metastock_writer.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// A security of `bars` days from 2023-01-02 whose close swings, so that averages trade.
MetaStockFixtureSecurity Security(int number, const std::string& name, int bars) {
  MetaStockFixtureSecurity s;
  s.file_number = number;
  s.symbol = s.name = name;
  const QDate first(2023, 1, 2);
  for (int i = 0; i < bars; ++i) {
    const QDate day = first.addDays(i);
    const float close = 100.0f + 20.0f * static_cast<float>(std::sin(i / 7.0)) + static_cast<float>(i % 5);
    s.bars.push_back(
        {day.year() * 10000 + day.month() * 100 + day.day(), 0, close, close + 1, close - 1, close, 1000, 0});
  }
  return s;
}

// Folders data/A (SEJA, ABJ) and data/X/A (Volby): two folders of one name, one nested.
void WriteTwoFoldersNamedA(const fs::path& data) {
  for (const fs::path& folder : {data / "A", data / "X" / "A"}) fs::create_directories(folder);
  if (!WriteMetaStockFolder(DiskFileSystem(), data / "A", {Security(1, "SEJA", 150), Security(2, "ABJ", 150)})
           .ok() ||
      !WriteMetaStockFolder(DiskFileSystem(), data / "X" / "A", {Security(1, "Volby", 200)}).ok())
    qFatal("MetaStock folders not written");
}

// A small "Moving Average" run: lengths 5..15 and 20..30 in steps of 5.
void SetUpMAV(frmOptimize* d) {
  d->cMethod->setCurrentIndex(d->cMethod->findData("Moving Average"));
  d->tbStartvarde1->setText("5");
  d->tbSlutvarde1->setText("15");
  d->tbStartvarde2->setText("20");
  d->tbSlutvarde2->setText("30");
  d->tbSteglangd->setText("5");
}

QStringList WindowMenu(MainMDI& main) {
  QMenu* menu = main.Menu("ID_Window");
  emit menu->aboutToShow();
  QStringList texts;
  for (const QAction* a : menu->actions()) texts << a->text();
  return texts;
}

}  // namespace

class OptimizeCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void opensTheDialogOnceAnObjectIsShown() {
    test::ProgramOnDisk p(test::WriteSampleOwnFiles);
    MainMDI& main = p.program->Main();
    main.show();  // the dialog is a child window: shown with its main window
    QAction* action = main.Commands().Action("ID_Optimize");
    QCOMPARE(main.Commands().Action("Toolbar1.11"), action);
    // Nothing shown yet: nothing happens.
    action->setEnabled(true);
    action->trigger();
    QCOMPARE(main.findChild<frmOptimize*>(), nullptr);

    QVERIFY(p.program->Load().Run().completed());
    QVERIFY(p.program->State().Objects.ActivePriceCount() > 0);
    QVERIFY(action->isEnabled());
    action->trigger();
    auto* dialog = main.findChild<frmOptimize*>();
    QVERIFY(dialog != nullptr && dialog->isVisible() && !dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QString("Optimering"));
    QVERIFY(dialog->treObjects->topLevelItemCount() > 0);
    // A second command brings the same dialog forward.
    main.Commands().Action("Toolbar1.11")->trigger();
    QCOMPARE(main.findChildren<frmOptimize*>().size(), 1);
    delete dialog;
  }

  // In MetaStock mode the dialog is a child window in the main window's client area,
  // listed in the Window menu; the two folders named "A" stay apart and the nested one's
  // security is optimised on its own prices; "Avbryt" takes the child window away.
  void aChildWindowOverMetaStockFoldersOfOneName() {
    test::ProgramOnDisk p(WriteTwoFoldersNamedA);
    QVERIFY(p.settings->Save("MISC", "FeedFormat", "MS").ok());
    MainMDI& main = p.program->Main();
    main.resize(1100, 850);
    main.show();
    QVERIFY(p.program->Load().Run().completed());
    QVERIFY(p.program->State().Startup.MetaStockMode);
    p.presenter.Clear();
    main.Commands().Action("ID_Optimize")->trigger();

    auto* dialog = main.findChild<frmOptimize*>();
    QVERIFY(dialog != nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(dialog->parentWidget());
    QVERIFY2(sub != nullptr, "the dialog is a child window");
    QMdiArea* area = main.MdiArea();
    QVERIFY(area->subWindowList().contains(sub));
    QCOMPARE(area->activeSubWindow(), sub);
    QVERIFY(sub->isVisible() && !dialog->isWindow());
    QVERIFY(area->viewport()->rect().contains(sub->geometry()));
    QCOMPARE(WindowMenu(main).filter("Optimering").size(), 1);

    QCOMPARE(dialog->treObjects->topLevelItemCount(), 2);
    QCOMPARE(dialog->treObjects->topLevelItem(0)->text(0), QString("A"));
    QCOMPARE(dialog->treObjects->topLevelItem(1)->text(0), QString("A"));
    QTreeWidgetItem* volby = dialog->treObjects->topLevelItem(1)->child(0);
    QCOMPARE(volby->text(0), QString("Volby"));
    emit dialog->treObjects->itemClicked(volby, 0);
    QCOMPARE(dialog->lblObject->text(), QString("Volby"));
    SetUpMAV(dialog);
    dialog->optimizeButton->click();
    QVERIFY2(p.presenter.shown().empty(), p.presenter.shown().empty() ? "" : p.presenter.last().text.c_str());
    frmOptimizeResults* results = dialog->Results();
    QVERIFY(results != nullptr);
    QCOMPARE(results->Model->rowCount(), 9);
    delete results;

    const QPointer<QMdiSubWindow> watched(sub);
    dialog->cancelButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched == nullptr);
    QVERIFY(main.findChild<frmOptimize*>() == nullptr);
    QVERIFY(WindowMenu(main).filter("Optimering").isEmpty());
  }

  // Run by keyboard and its result window closed by Escape, or by "OK" and No: the keyboard
  // is back in the optimiser, also after a visit to a chart window while the results were
  // open, and Down changes no selector of the main window.
  void theKeyboardGoesBackToTheOptimiserFromItsResults_data() {
    QTest::addColumn<bool>("escape");
    QTest::addRow("Escape") << true;
    QTest::addRow("OK, then No") << false;
  }
  void theKeyboardGoesBackToTheOptimiserFromItsResults() {
    QFETCH(bool, escape);
    test::ProgramOnDisk p(test::WriteSampleOwnFiles);
    MainMDI& main = p.program->Main();
    p.StartShown({1100, 850});
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.Commands().SetChecked("Toolbar2.1", true);
    p.program->Charts().ShowGraphFormCommand(false);
    main.Commands().Action("ID_Optimize")->trigger();
    auto* dialog = main.findChild<frmOptimize*>();
    QVERIFY(dialog != nullptr);
    emit dialog->treObjects->itemClicked(dialog->treObjects->topLevelItem(0)->child(0), 0);
    SetUpMAV(dialog);
    dialog->optimizeButton->setFocus();
    QTest::keyClick(dialog->optimizeButton, Qt::Key_Space);
    frmOptimizeResults* results = dialog->Results();
    QVERIFY(results != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(results));
    // Meanwhile the user works in a chart window, then comes back to the results.
    QMdiSubWindow* chart = nullptr;
    for (QMdiSubWindow* sub : main.MdiArea()->subWindowList())
      if (sub != dialog->parentWidget()) chart = sub;
    QVERIFY(chart != nullptr);
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.MdiArea()->setActiveSubWindow(chart);
    QVERIFY(!dialog->isAncestorOf(QApplication::focusWidget()));
    results->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(results));
    if (escape) {
      QTest::keyClick(results->resultGrid, Qt::Key_Escape);
    } else {
      p.presenter.Answer(kAnswerNo);
      QTest::keyClick(results->okButton, Qt::Key_Space);
    }
    QVERIFY(!results->isVisible());
    // The window manager hands the main window the keyboard again.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(QApplication::focusWidget(), dialog->optimizeButton);
    QCOMPARE(main.MdiArea()->activeSubWindow(), dialog->parentWidget());
    const int group = main.Position(Selector::Group);
    const int object = main.Position(Selector::Object);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(main.Position(Selector::Group), group);
    QCOMPARE(main.Position(Selector::Object), object);
  }

  // "Använd" puts a result row's lengths in force and keeps them where the parameter mode
  // in force reads them at the next start.
  void aTakenOverResultLastsToTheNextStart_data() {
    QTest::addColumn<bool>("general");
    QTest::addRow("general parameters") << true;
    QTest::addRow("object parameters") << false;
  }
  void aTakenOverResultLastsToTheNextStart() {
    QFETCH(bool, general);
    test::ProgramOnDisk p(test::WriteSampleOwnFiles);
    QVERIFY(p.settings->Save("Indicator", "UseGeneralIndicatorParameters", general ? "True" : "False").ok());
    QVERIFY(p.program->Load().Run().completed());
    MainMDI& main = p.program->Main();
    const ParameterSet before = p.program->State().Parameters.CurrentParameters;
    main.Commands().Action("ID_Optimize")->trigger();
    auto* dialog = main.findChild<frmOptimize*>();
    QVERIFY(dialog != nullptr);
    const std::string shown = p.program->State()
                                  .Objects.Objects.InvestmentArray
                                  .at(static_cast<size_t>(p.program->State().Objects.CurrentObjectIndex))
                                  .DisplayName;
    QTreeWidgetItem* item = nullptr;
    for (int g = 0; g < dialog->treObjects->topLevelItemCount() && item == nullptr; ++g)
      for (int c = 0; c < dialog->treObjects->topLevelItem(g)->childCount(); ++c)
        if (dialog->treObjects->topLevelItem(g)->child(c)->text(0).trimmed() ==
            QString::fromStdString(std::string(TrimBlanks(shown))))
          item = dialog->treObjects->topLevelItem(g)->child(c);
    QVERIFY(item != nullptr);
    emit dialog->treObjects->itemClicked(item, 0);
    SetUpMAV(dialog);
    dialog->optimizeButton->click();
    frmOptimizeResults* results = dialog->Results();
    QVERIFY(results != nullptr && results->Model->rowCount() > 0);
    // The last row: lengths other than the ones in force before.
    results->resultGrid->setCurrentIndex(results->Model->index(results->Model->rowCount() - 1, 0));
    p.presenter.Clear();
    p.presenter.Answer(kAnswerYes);
    results->useButton->click();
    const ParameterSet taken = p.program->State().Parameters.CurrentParameters;
    QCOMPARE_NE(taken, before);
    QCOMPARE(p.presenter.shown().size(), size_t{1});  // the question alone: nothing failed
    delete results;
    delete dialog;

    p.Restart();
    QVERIFY(p.program->Load().Run().completed());
    QCOMPARE(p.program->State().Parameters.UseGeneralParameters, general);
    QCOMPARE(p.program->State().Parameters.CurrentParameters, taken);
  }
};

}  // namespace pk

using pk::OptimizeCommandTest;
PK_QTEST_REGISTER(OptimizeCommandTest)
#include "optimize_command_test.moc"
