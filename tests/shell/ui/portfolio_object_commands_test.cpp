// Toolbar1's first button on the whole program over the sample data, in both storage
// modes: it opens "Lägg till eller ta bort objekt för portfölj", and its OK refills the
// object selector while the group "Portfölj" is shown.
#include "shell/ui/portfolio_object_commands.h"

#include <QAction>
#include <QLabel>
#include <QTest>

#include "core/basic_conversions.h"
#include "metastock_writer/metastock_writer.h"
#include "portfolio/ui/object_picker_dialogs.h"
#include "sample_data/sample_data.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// Each writer fills the rig's folders with the sample data in one storage format; the test's data
// row picks which one.
const auto WriteOwnFiles = test::WriteSampleOwnFiles;
const auto WriteMetaStock = test::WriteSampleMetaStock;

}  // namespace

class PortfolioObjectCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Two rows, so the test body runs once with own files and once with MetaStock.
  void firstToolbarButtonPicksObjectsAndRefillsThePortfolioGroup_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addRow("own files") << false;
    QTest::addRow("MetaStock") << true;
  }
  void firstToolbarButtonPicksObjectsAndRefillsThePortfolioGroup() {
    QFETCH(bool, metastock);
    test::ProgramOnDisk rig(metastock ? WriteMetaStock : WriteOwnFiles);
    if (metastock) QVERIFY(rig.settings->Save("MISC", "FeedFormat", "MS").ok());
    MainMDI& main = rig.program->Main();
    ShellState& state = rig.program->State();
    main.resize(1100, 850);
    main.show();
    QVERIFY(rig.program->Load().Run().completed());
    QCOMPARE(state.Startup.MetaStockMode, metastock);
    const std::int32_t catalogue = state.Objects.Objects.InvestmentCount;
    main.SetPosition(Selector::Group, 1);  // "Portfölj", empty so far
    QCOMPARE(main.Count(Selector::Object), 0);

    QString picked;
    bool shown = false;
    // The handler is registered before the trigger because the dialog opens modally inside it; it
    // adds the first listed investment and confirms.
    test::WhenModal<frm_AddDeleteItem>([&](frm_AddDeleteItem* d) {
      shown = true;
      d->List_Invest->setCurrentRow(0);
      picked = d->List_Invest->currentItem()->text().trimmed();
      d->addButton->click();
      d->CB_Ok->click();
    });
    main.Commands().Action("Toolbar1.1")->trigger();
    // Fails if the dialog never opened, so the checks below cannot pass without it.
    QVERIFY(shown);
    QCOMPARE(state.Portfolio.PortfolioObjectCount, 1);
    QCOMPARE(main.Count(Selector::Object), 1);
    QCOMPARE(main.ObjectSelector()->itemText(0).trimmed(), picked);
    // With no portfolio saved yet, status panel 1 names the default file.
    QCOMPARE(main.StatusPanel(1)->text(), QString("Portfölj: Namnlös.prt"));
    QCOMPARE(state.Objects.Objects.InvestmentCount, catalogue);
  }
};

}  // namespace pk

using pk::PortfolioObjectCommandsTest;
PK_QTEST_REGISTER(PortfolioObjectCommandsTest)
#include "portfolio_object_commands_test.moc"
