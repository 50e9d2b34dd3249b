// The portfolio object pickers offscreen: the buttons and the selection they leave, OK on a
// portfolio read from its files, the first deposit after New, the place and the captions,
// and the MetaStock fill over the real folders of the shared test data.
#include "portfolio/ui/object_picker_dialogs.h"

#include <QTest>

#include "core/metastock_folders.h"
#include "core/ui/main_window_controls.h"
#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "support/modal_window.h"
#include "support/qt_test.h"
#include "support/testdata.h"

namespace pk {

namespace {

using test::WhenModal;

// Gathers the row texts top to bottom, so a whole list can be checked against one QStringList in a
// single QCOMPARE.
QStringList Entries(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// An own-file catalogue of A..E and a portfolio holding B, with hooks that record.
struct World : test::PortfolioWorld {
  // The base world already holds B, so the catalogue of A to E gives the left list four entries,
  // A, C, D and E, with B on the right.
  explicit World(std::uint8_t language = kSwedish) : PortfolioWorld(test::WithObjects({"B"}), language) {
    for (const char* name : {"A", "B", "C", "D", "E"})
      objects.Objects.InvestmentArray.push_back({ToFixedName(name), ToFixedName(name), 1});
    // The count is set by hand to match the five names pushed above; the pickers read it alongside
    // the array.
    objects.Objects.InvestmentCount = 5;
    context.Portfolio = &portfolio;
    context.Objects = &objects;
    context.Messages = Messages();
    // The hooks capture this, so a World must stay where it was built: a copy would still report
    // into the original's status, refills and committed.
    context.ShowPortfolioStatus = [this](const std::string& text) { status = QString::fromStdString(text); };
    context.PortfolioObjectsChanged = [this] { ++refills; };
    context.AddInvestCommitted = [this] { ++committed; };
  }
  ObjectState objects;
  ObjectPickerContext context;
  QString status;
  int refills = 0;
  int committed = 0;
};

}  // namespace

class ObjectPickerDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Nothing is selected after Load, so the button finds no entry to move, yet the portfolio is
  // still flagged as changed.
  void moveWithoutSelectionMovesNothingButMarksChanged() {
    World w;
    frm_AddDeleteItem dialog(w.context);
    QVERIFY(dialog.Load().ok());
    QVERIFY(dialog.List_Invest->selectedItems().isEmpty());
    dialog.addButton->click();
    QCOMPARE(Entries(dialog.List_Port), QStringList{QString("B")});
    // Five catalogue entries minus the held B leave four.
    QCOMPARE(dialog.List_Invest->count(), 4);
    QVERIFY(w.portfolio.PortfolioChanged);
  }

  // Rows index A, C, D, E. Moving A at row 0 leaves C there, and moving C at row 1 leaves D there.
  // Moving E at row 3 leaves that row empty, so the new last row, D, is selected.
  void buttonSelectsTheEntryThatTookTheMovedOnesPlace_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("selected");
    QTest::addRow("first") << 0 << QString("C");
    QTest::addRow("middle") << 1 << QString("D");
    QTest::addRow("last") << 3 << QString("D");
  }
  void buttonSelectsTheEntryThatTookTheMovedOnesPlace() {
    QFETCH(int, row);
    QFETCH(QString, selected);
    World w;
    Frm_AddInvestToPort dialog(w.context);
    QVERIFY(dialog.Load().ok());
    QCOMPARE(Entries(dialog.List_Invest),
             (QStringList{QString("A"), QString("C"), QString("D"), QString("E")}));
    dialog.List_Invest->setCurrentRow(row);
    dialog.addButton->click();
    QCOMPARE(dialog.List_Invest->currentItem()->text(), selected);
    QCOMPARE(dialog.List_Port->count(), 2);
    // And back: the right-hand list keeps a selection as well.
    dialog.List_Port->setCurrentRow(1);
    dialog.removeButton->click();
    QCOMPARE(dialog.List_Port->currentItem()->text(), Entries(dialog.List_Port).last());
    QCOMPARE(dialog.List_Invest->count(), 4);
  }

  // Enter on a highlighted entry moves it as the button beside the lists does, from either
  // list; OK is not pressed, so the dialog stays and the portfolio is as it was.
  void enterMovesTheHighlightedEntry() {
    World w;
    Frm_AddInvestToPort dialog(w.context);
    QVERIFY(dialog.Load().ok());
    dialog.show();
    dialog.List_Invest->setCurrentRow(0);
    // Down takes the current row from A to C, and Return then moves C, so D takes its place.
    QTest::keyClick(dialog.List_Invest, Qt::Key_Down);
    QTest::keyClick(dialog.List_Invest, Qt::Key_Return);
    QVERIFY(Entries(dialog.List_Port).contains("C"));
    QCOMPARE(Entries(dialog.List_Invest), (QStringList{"A", "D", "E"}));
    QCOMPARE(dialog.List_Invest->currentItem()->text(), QString("D"));
    QVERIFY(dialog.isVisible());
    dialog.List_Port->setCurrentRow(0);
    // Enter on the keypad counts the same as Return. Row 0 of the right list is B, so the
    // portfolio list drops to one entry and the left list is back to four.
    QTest::keyClick(dialog.List_Port, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(dialog.List_Port->count(), 1);
    QCOMPARE(dialog.List_Invest->count(), 4);
    QVERIFY(dialog.isVisible());
    // Moves alone never reach the portfolio: nothing is committed and the held count stays 1 until
    // OK.
    QCOMPARE(w.committed, 0);
    QCOMPARE(w.portfolio.PortfolioObjectCount, 1);
  }

  void okOnAPortfolioFromItsFilesKeepsTransactionsAndNamesItUntitled_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("status");
    // Only the status text follows the language; the file name checked below is the same under
    // both.
    QTest::addRow("Swedish") << int(kSwedish) << "Portfölj: Namnlös.prt";
    QTest::addRow("English") << int(kEnglish) << "Portfolio: Untitled.Prt";
  }
  void okOnAPortfolioFromItsFilesKeepsTransactionsAndNamesItUntitled() {
    QFETCH(int, language);
    QFETCH(QString, status);
    World w(static_cast<std::uint8_t>(language));
    Transaction t;
    t.ObjectName = ToFixedName("B");
    t.TradeDate = 40000;
    t.Volume = 10;
    t.IsTrade = kFlagTrue;
    w.portfolio.Transactions.push_back(t);
    w.portfolio.TransactionCount = 1;
    MemoryFileSystem files;
    // The portfolio makes a round trip through the in-memory files: first the .prt is saved, then
    // it is read back and then its .trn, so the dialog works on what the files hold. The read
    // result must be ok and also true.
    QVERIFY(SavePortfolioFiles(files, w.portfolio, "/p/Mina.prt", false).ok());
    PortfolioState read;
    auto valid = ReadPortfolioFile(files, read, "/p/Mina.prt", false);
    QVERIFY(valid.ok() && *valid);
    QVERIFY(ReadTransactionFile(files, read, "/p/Mina.trn").ok());
    read.FileName = PortfolioFileName::Named("/p/Mina.prt");
    w.portfolio = read;

    frm_AddDeleteItem dialog(w.context);
    QVERIFY(dialog.Load().ok());
    // Row 1 of A, C, D, E is C, so the portfolio ends with two objects.
    dialog.List_Invest->setCurrentRow(1);
    dialog.addButton->click();
    dialog.CB_Ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(w.portfolio.PortfolioObjectCount, 2);
    QCOMPARE(w.portfolio.Transactions, read.Transactions);
    // Though the portfolio was named after its file, OK leaves it as Namnlös.prt while it stays
    // open, and the transactions read from the .trn are kept unchanged.
    QCOMPARE(w.portfolio.FileName.Text(), std::string("Namnlös.prt"));
    QVERIFY(w.portfolio.PortfolioOpen);
    QCOMPARE(w.status, status);
    // This dialog refills once but never fires the commit hook, and the catalogue count stays at
    // five.
    QCOMPARE(w.refills, 1);
    QCOMPARE(w.committed, 0);
    QCOMPARE(w.objects.Objects.InvestmentCount, 5);
  }

  void okOpensTheFirstDepositOnlyAfterNew_data() {
    QTest::addColumn<bool>("pending");
    QTest::addRow("after New") << true;
    QTest::addRow("from the menu") << false;
  }
  void okOpensTheFirstDepositOnlyAfterNew() {
    QFETCH(bool, pending);
    World w;
    w.portfolio.NewPortfolioPending = pending;
    int deposits = 0;
    // A dialog that never came would leave this waiting: close it only when it is shown.
    if (pending)
      WhenModal<frmCashDeposit>([&deposits](frmCashDeposit* d) {
        ++deposits;
        // Rejecting leaves the deposit dialog with no deposit made, and the picker's OK still
        // completes.
        d->reject();
      });
    Frm_AddInvestToPort dialog(w.context);
    QVERIFY(dialog.Load().ok());
    dialog.CB_Ok->click();
    // With or without the deposit dialog, OK clears the pending flag and commits once.
    QCOMPARE(deposits, pending ? 1 : 0);
    QVERIFY(!w.portfolio.NewPortfolioPending);
    QCOMPARE(w.committed, 1);

    // "Avbryt" leaves a pending New pending.
    World cancelled;
    cancelled.portfolio.NewPortfolioPending = true;
    Frm_AddInvestToPort again(cancelled.context);
    QVERIFY(again.Load().ok());
    // Cancel must neither clear the flag nor commit, nor change the single held object.
    again.CB_Cancel->click();
    QVERIFY(cancelled.portfolio.NewPortfolioPending);
    QCOMPARE(cancelled.committed, 0);
    QCOMPARE(cancelled.portfolio.PortfolioObjectCount, 1);
  }

  void bothDialogsOpenAtLeft500Top200() {
    World w;
    Frm_AddInvestToPort add(w.context);
    frm_AddDeleteItem change(w.context);
    // Both dialogs are cast to their common base so they fit in one initializer list.
    for (ObjectPickerDialog* dialog :
         {static_cast<ObjectPickerDialog*>(&add), static_cast<ObjectPickerDialog*>(&change)}) {
      QVERIFY(dialog->Load().ok());
      // The place is given in twips and turned into pixels for each dialog with TwipsX and TwipsY.
      QCOMPARE(dialog->pos(), QPoint(TwipsX(dialog, 500), TwipsY(dialog, 200)));
    }
  }

  void addDeleteItemCaptionsFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("available");
    QTest::addRow("Swedish") << int(kSwedish) << "Lägg till eller ta bort objekt för portfölj"
                             << "Avbryt"
                             << "Tillgänliga objekt";
    QTest::addRow("English") << int(kEnglish) << "Add or remove items for portfolio"
                             << "Cancel"
                             << "Still available items";
  }
  void addDeleteItemCaptionsFollowTheLanguage() {
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, cancel);
    QFETCH(QString, available);
    World w(static_cast<std::uint8_t>(language));
    frm_AddDeleteItem dialog(w.context);
    QVERIFY(dialog.Load().ok());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.CB_Cancel->text(), cancel);
    QCOMPARE(dialog.availableFrame->title(), available);
    // Only the portfolio frame's title is checked, and only that it is not empty.
    QVERIFY(!dialog.portfolioFrame->title().isEmpty());
  }

  // The real folders: every listed security is one entry, numbered as at start-up.
  void metaStockFillOverTheSharedFolders() {
    const fs::path relative = fs::path("metastock") / "atem-equis-b";
    PK_QREQUIRE_TESTDATA(relative);
    // Three folders are read in this order; the listing of the same reader over them is the
    // reference for the dialog.
    const fs::path root = test::TestDataDir() / "metastock";
    const std::vector<fs::path> folders = {root / "atem-equis-b", root / "atem-stooq",
                                           root / "atem-bbfinance"};
    const MetaStockReader reader;
    auto listed = ListMetaStockEntries(reader, folders);
    QVERIFY(listed.ok());
    World w;
    w.context.MetaStockMode = true;
    w.context.Reader = &reader;
    w.context.MetaStockFolders = &folders;
    // The last listed entry goes into portfolio slot 1, so it shows on the right and is left out
    // of the left list.
    const std::string held = listed->back().name;
    w.portfolio.PortfolioObjects[1] = ToFixedName(held);
    frm_AddDeleteItem dialog(w.context);
    QVERIFY(dialog.Load().ok());
    // The object state gets one entry more than the listing, and its last entry is the listing's
    // last text.
    QCOMPARE(w.objects.MetaStockEntries.size(), listed->size() + 1);
    QCOMPARE(w.objects.MetaStockEntries.back(), listed->back().text);
    QCOMPARE(Entries(dialog.List_Port), QStringList{QString::fromStdString(held)});
    // The left list shows every listed entry except the held one, with row 0 current and a tooltip
    // that counts its rows.
    QCOMPARE(dialog.List_Invest->count() + 1, int(listed->size()));
    QCOMPARE(dialog.List_Invest->currentRow(), 0);
    QCOMPARE(dialog.List_Invest->toolTip(), QString::number(dialog.List_Invest->count()) + " items found");
    dialog.CB_Ok->click();
    // OK replaces the five-object catalogue with the listing's size, and the held name stays in
    // slot 1.
    QCOMPARE(w.objects.Objects.InvestmentCount, std::int32_t(listed->size()));
    QCOMPARE(w.portfolio.PortfolioObjects[1], ToFixedName(held));
  }

  void unreadableMetaStockFolderComesBackAsAnError() {
    World w;
    MemoryFileSystem files;
    // The MASTER file holds only zero bytes, so the reader cannot list this folder.
    files.Put("/data/bad/MASTER", std::string(10, '\0'));
    const MetaStockReader reader(files);
    const std::vector<fs::path> folders = {"/data/bad"};
    w.context.MetaStockMode = true;
    w.context.Reader = &reader;
    w.context.MetaStockFolders = &folders;
    // Both entry points hand the reader's failure back as an error result.
    QVERIFY(!ShowAddDeleteItemDialog(w.context, nullptr).ok());
    QVERIFY(!ShowAddInvestToPortForm(w.context, nullptr).ok());
  }
};

}  // namespace pk

using pk::ObjectPickerDialogsTest;
PK_QTEST_REGISTER(ObjectPickerDialogsTest)
#include "object_picker_dialogs_test.moc"
