// The search command on the whole program over the sample data, in both storage modes:
// "Sök" opens one search dialog while the shown object has prices, and a search fills the
// group "Sökresultat".
#include "shell/ui/search_command.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "core/basic_conversions.h"
#include "core/ui/progress_window.h"
#include "metastock_writer/metastock_writer.h"
#include "sample_data/sample_data.h"
#include "screening/ui/search_dialog.h"
#include "screening/ui/search_result_window.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

const auto WriteOwnFiles = test::WriteSampleOwnFiles;
const auto WriteMetaStock = test::WriteSampleMetaStock;

struct Rig : test::ProgramOnDisk {
  template <class Write>
  Rig(Write write, bool metastock) : ProgramOnDisk(write), main(program->Main()), state(program->State()) {
    if (metastock) test::MustWork(settings->Save("MISC", "FeedFormat", "MS"));
    main.resize(1100, 850);
  }
  bool Load() { return program->Load().Run().completed(); }
  void Search() { main.Commands().Action("Toolbar1.9")->trigger(); }
  QList<frmSearch*> Open() const {
    QList<frmSearch*> open;
    for (frmSearch* d : main.MdiArea()->findChildren<frmSearch*>())
      if (!d->IsUnloaded()) open << d;
    return open;
  }
  QStringList ObjectEntries() const {
    QStringList names;
    for (int k = 0; k < main.Count(Selector::Object); ++k) names << main.ObjectSelector()->itemText(k);
    return names;
  }

  MainMDI& main;
  ShellState& state;
};

}  // namespace

class SearchCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnlyWhileTheShownObjectHasPrices_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addRow("own files") << false;
    QTest::addRow("MetaStock") << true;
  }
  void opensOnlyWhileTheShownObjectHasPrices() {
    QFETCH(bool, metastock);
    Rig rig(metastock ? WriteMetaStock : WriteOwnFiles, metastock);
    QAction* action = rig.main.Commands().Action("ID_Search");
    QCOMPARE(rig.main.Commands().Action("Toolbar1.9"), action);
    action->setEnabled(true);
    action->trigger();
    QVERIFY(rig.Open().isEmpty());

    rig.main.show();
    QVERIFY(rig.Load());
    QCOMPARE(rig.state.Startup.MetaStockMode, metastock);
    QVERIFY(rig.state.Objects.ActivePriceCount() > 0);
    QVERIFY(action->isEnabled());
    rig.Search();
    QCOMPARE(rig.Open().size(), 1);
    frmSearch* dialog = rig.Open().front();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->mdiArea(), rig.main.MdiArea());
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    action->trigger();
    QCOMPARE(rig.Open().size(), 1);
    dialog->close();

    // No prices for the shown object: nothing, also with MetaStock folders.
    rig.state.Objects.ActivePrices = EmptyPriceSeries();
    action->trigger();
    QVERIFY(rig.Open().isEmpty());
  }

  void aSearchFillsTheSearchResults_data() { opensOnlyWhileTheShownObjectHasPrices_data(); }
  void aSearchFillsTheSearchResults() {
    QFETCH(bool, metastock);
    Rig rig(metastock ? WriteMetaStock : WriteOwnFiles, metastock);
    rig.main.show();
    QVERIFY(rig.Load());
    const int objects = rig.main.Count(Selector::Object);
    QVERIFY(objects > 5);
    rig.Search();
    frmSearch* dialog = rig.Open().front();
    for (const char* name : {"Check_MACD", "Check_RSI"}) dialog->findChild<QCheckBox*>(name)->click();
    dialog->daysCombo->setCurrentIndex(9);

    // Seen during the search, at a yield.
    bool held = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
      const auto* progress = rig.main.findChild<Frm_Progress*>();
      if (progress != nullptr && progress->isVisible())
        held = held || (!rig.main.isEnabled() && !dialog->isEnabled());
    });
    during.start(0);
    int grid_rows = -1;
    test::WhenModal<frmSearchResult>([&](frmSearchResult* r) {
      grid_rows = r->resultGrid->rowCount();
      QVERIFY(!rig.main.isEnabled());
      r->okButton->click();
    });
    dialog->searchButton->click();
    during.stop();
    QVERIFY(held);
    QVERIFY(grid_rows > 0);
    QVERIFY(rig.main.isEnabled() && dialog->isEnabled());
    QCOMPARE(rig.main.findChild<Frm_Progress*>(), nullptr);

    // "Sökresultat" lists the hit rows' names, repeats kept.
    const std::int32_t count = rig.state.Screening.SearchResultCount;
    QVERIFY(count > 0);
    QStringList expected;
    for (std::int32_t k = 1; k <= count; ++k)
      expected << QString::fromStdString(rig.state.Screening.SearchResultNames[static_cast<std::size_t>(k)])
                      .trimmed();
    rig.main.SetPosition(Selector::Group, 2);
    QStringList listed = rig.ObjectEntries();
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    std::sort(listed.begin(), listed.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(listed, expected);

    // Closed and opened again: the load state, also after a search.
    dialog->cancelButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rig.Search();
    QCOMPARE(rig.Open().size(), 1);
    frmSearch* again = rig.Open().front();
    QCOMPARE(again->criteriaCountLabel->text(), QString("0"));
    QCOMPARE(again->Criteria().Count(), 0);
    QVERIFY(std::none_of(again->CriterionBoxes.begin(), again->CriterionBoxes.end(),
                         [](const QCheckBox* b) { return b->isChecked(); }));
    QCOMPARE(again->daysCombo->currentText(), QString("1"));
  }

  // A screen run by keyboard and its result window closed by Escape: the keyboard is back in
  // the search dialog, and Down changes no selector of the main window.
  void theKeyboardGoesBackToTheSearchFromItsResults() {
    Rig rig(WriteOwnFiles, false);
    rig.main.show();
    QVERIFY(QTest::qWaitForWindowActive(&rig.main));
    QVERIFY(rig.Load());
    rig.Search();
    frmSearch* dialog = rig.Open().front();
    dialog->findChild<QCheckBox*>("Check_MACD")->click();
    dialog->searchButton->setFocus();
    bool closed = false;
    test::WhenModal<frmSearchResult>([&](frmSearchResult* r) {
      QTest::keyClick(r->resultGrid, Qt::Key_Escape);
      closed = !r->isVisible();
    });
    QTest::keyClick(dialog->searchButton, Qt::Key_Return);
    QVERIFY(closed);
    // The window manager hands the main window the keyboard again.
    rig.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.main));
    QCOMPARE(QApplication::focusWidget(), dialog->searchButton);
    QCOMPARE(rig.main.MdiArea()->activeSubWindow(), dialog);
    const int group = rig.main.Position(Selector::Group);
    const int object = rig.main.Position(Selector::Object);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(rig.main.Position(Selector::Group), group);
    QCOMPARE(rig.main.Position(Selector::Object), object);
  }

  // In the program, beside a chart window, the keys go to the window as the window system
  // hands them in: the criteria are one stop (Tab from the first reaches "Antal dagar",
  // Shift+Tab comes back to them, Space ticks), and Escape does what "Avbryt" does.
  void theSearchByKeys() {
    Rig rig(WriteOwnFiles, false);
    rig.main.show();
    QVERIFY(QTest::qWaitForWindowActive(&rig.main));
    QVERIFY(rig.Load());
    rig.Search();
    QPointer<frmSearch> dialog = rig.Open().front();
    const auto& boxes = dialog->CriterionBoxes;
    QWindow* keys = rig.main.windowHandle();
    boxes.front()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog->daysCombo);
    QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
    auto* box = qobject_cast<QCheckBox*>(QApplication::focusWidget());
    QVERIFY(box != nullptr && std::find(boxes.begin(), boxes.end(), box) != boxes.end());
    QTest::keyClick(keys, Qt::Key_Space);
    QVERIFY(box->isChecked());
    QCOMPARE(dialog->Criteria().Count(), 1);

    QTest::keyClick(keys, Qt::Key_Escape);
    QVERIFY(dialog == nullptr || dialog->IsUnloaded());
    QVERIFY(rig.Open().isEmpty());
    // Opened again, it starts from nothing ticked, as after "Avbryt".
    rig.Search();
    QCOMPARE(rig.Open().size(), 1);
    QCOMPARE(rig.Open().front()->Criteria().Count(), 0);
  }
};

}  // namespace pk

using pk::SearchCommandTest;
PK_QTEST_REGISTER(SearchCommandTest)
#include "search_command_test.moc"
#include "support/must_work.h"
