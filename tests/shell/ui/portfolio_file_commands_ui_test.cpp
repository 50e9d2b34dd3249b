// The portfolio's file commands in the whole program over the sample data, offscreen: a
// new portfolio saved and opened again, the replace dialog for a missing object, a failed
// open's menu set, and the portfolio named on the command line at start-up.
#include "shell/ui/portfolio_file_commands_ui.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/frm_replace.h"
#include "portfolio/ui/object_picker_dialogs.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "sample_data/sample_data.h"

namespace pk {

namespace {

using test::WhenModal;

struct Rig : test::ProgramOnDisk {
  Rig()
      : ProgramOnDisk([](const fs::path& data) {
          if (!sample::WriteSampleData(DiskFileSystem(), data, false).ok()) throw std::runtime_error("sample data");
        }) {}

  void Start() {
    main().resize(1100, 850);
    main().show();
    if (!program->Load().Run().completed()) throw std::runtime_error("load");
    main().Activate();
    QCoreApplication::processEvents();
  }

  MainMDI& main() { return program->Main(); }
  PortfolioState& portfolio() { return program->State().Portfolio; }
  void Click(const char* key) { main().Commands().Action(key)->trigger(); }
  bool Enabled(const char* key) { return main().Commands().Action(key)->isEnabled(); }
  QString Status() { return main().StatusPanel(1)->text(); }
  QStringList ObjectEntries() {
    QStringList entries;
    const QComboBox* box = main().SelectorBox(Selector::Object);
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
    return entries;
  }
  std::string Path(const char* name) { return (Folder("data") / name).string(); }
  // A portfolio file of the own-files mode with the given objects and one buy of the first.
  void WritePortfolio(const std::string& path, std::initializer_list<std::string_view> names) {
    PortfolioState p = test::WithObjects(names);
    test::Enter(p, {test::Buy(*names.begin(), 45000, 10)});
    if (!SavePortfolioFiles(DiskFileSystem(), p, path, false).ok()) throw std::runtime_error("portfolio");
  }
  // The sample folder's object k, known before the program has loaded it.
  static std::string CatalogueName(int k) {
    static const Catalogue catalogue = sample::MakeSampleData().catalogue;
    return std::string(TrimBlanks(catalogue.InvestmentArray.at(static_cast<size_t>(k)).DisplayName));
  }
};

constexpr auto Names = test::ObjectNames;

}  // namespace

class PortfolioFileCommandsUiTest : public QObject {
  Q_OBJECT

 private slots:
  void newPortfolioSavedAsAndOpenedAgainIsTheSame() {
    Rig rig;
    rig.Start();
    // New: two objects picked, then the first deposit.
    WhenModal<Frm_AddInvestToPort>([](Frm_AddInvestToPort* d) {
      for (int i = 0; i < 2; ++i) {
        d->List_Invest->setCurrentRow(0);
        d->Command1->click();
      }
      d->CB_Ok->click();
    });
    WhenModal<frmCashDeposit>([](frmCashDeposit* d) {
      d->tbDeposit->setText("10000");
      d->Command1->click();
    });
    rig.Click("ID_NewPortfolio");
    PortfolioState& p = rig.portfolio();
    QVERIFY(p.PortfolioOpen);
    QVERIFY(p.FileName.IsUntitled());
    QCOMPARE(p.PortfolioObjectCount, 2);
    QCOMPARE(p.TransactionCount, 1);
    QVERIFY(p.PortfolioChanged);
    QVERIFY(rig.program->State().MainWindow.okClicked);

    // Save of an untitled portfolio is Save As; the name typed has no extension.
    const std::string saved = rig.Path("Mina");
    rig.file_dialogs.Answer(saved);
    rig.Click("Toolbar1.3");
    const std::string file = saved + ".prt";
    QVERIFY(fs::exists(file));
    QVERIFY(fs::exists(saved + ".trn"));
    QCOMPARE(rig.Status(), QString::fromStdString("Portfölj: " + file));
    QVERIFY(!p.PortfolioChanged);
    const std::vector<std::string> objects = Names(p);
    const std::vector<Transaction> transactions = p.Transactions;

    // Open of the saved file, after "Nej" to the question.
    rig.presenter.Answer(kAnswerNo);
    rig.file_dialogs.Answer(file);
    rig.program->State().MainWindow.open_Ok_Click = false;
    rig.Click("Toolbar1.2");
    QVERIFY(rig.program->State().MainWindow.open_Ok_Click);
    QCOMPARE(rig.presenter.last().text, std::string("Vill du spara ändringar till den nuvarande portföljen."));
    QCOMPARE(rig.Status(), QString::fromStdString("Portfölj:" + file));
    QCOMPARE(Names(p), objects);
    QCOMPARE(p.Transactions, transactions);
    QCOMPARE(p.FileName, PortfolioFileName::Named(file));
    QCOMPARE(rig.ObjectEntries(), (QStringList{QString::fromStdString(objects[0]), QString::fromStdString(objects[1])}));
    QCOMPARE(rig.main().SelectorBox(Selector::Object)->currentIndex(), 0);
    QVERIFY(rig.Enabled("ID_SavePortfolio"));
    QVERIFY(rig.Enabled("ID_StockTransaction"));
  }

  void aMissingObjectIsReplacedThroughTheDialogOnly() {
    Rig rig;
    rig.Start();
    const std::string file = rig.Path("Gammal.prt");
    rig.WritePortfolio(file, {"Saknas", rig.CatalogueName(1)});
    bool refused = false;
    QString caption;
    std::string chosen;
    WhenModal<frmReplace>([&](frmReplace* d) {
      caption = d->windowTitle();
      QTest::keyClick(d, Qt::Key_Escape);
      refused = !d->close() && d->isVisible() && !d->cbChoose->isEnabled();
      d->List_Investments->setCurrentRow(1);
      chosen = TrimBlanks(d->List_Investments->currentItem()->text().toStdString());
      d->cbChoose->click();
    });
    rig.presenter.AnswerAlways(kAnswerOk);
    rig.file_dialogs.Answer(file);
    rig.Click("ID_OpenPortfolio");
    QVERIFY(refused);
    QCOMPARE(caption, QString("Ersätt/ta bort portföljobjekt"));
    QVERIFY(rig.presenter.last().text.starts_with("Saknas finns ej bland objekten."));
    PortfolioState& p = rig.portfolio();
    QVERIFY(p.PortfolioOpen);
    QCOMPARE(p.PortfolioObjectCount, 2);
    const std::vector<std::string> names = Names(p);
    QVERIFY(std::find(names.begin(), names.end(), chosen) != names.end());
    QCOMPARE(std::string(TrimBlanks(p.Transactions[1].ObjectName)), chosen);
    QVERIFY2(p.PortfolioChanged, "the replacement is a change still to save");
  }

  void aFailedOpenDisablesTheMenuSetButNotButtonThree() {
    Rig rig;
    rig.Start();
    rig.WritePortfolio(rig.Path("Bra.prt"), {rig.CatalogueName(1)});
    rig.file_dialogs.Answer(rig.Path("Bra.prt"));
    rig.Click("ID_OpenPortfolio");
    QVERIFY(rig.Enabled("ID_SavePortfolio"));
    const bool button_three = rig.Enabled("Toolbar1.3");

    std::ofstream(rig.Path("Fel.prt")) << std::string(60, 'x');
    rig.presenter.AnswerAlways(kAnswerNo);
    rig.file_dialogs.Answer(rig.Path("Fel.prt"));
    rig.Click("ID_OpenPortfolio");
    QCOMPARE(rig.presenter.last().text, std::string("Filen är ingen gilitg portföljfil."));
    for (const QString& key : PortfolioFileCommandsUi::PortfolioMenuKeys())
      QVERIFY2(!rig.main().Commands().Action(key)->isEnabled(), qPrintable(key));
    QCOMPARE(rig.Enabled("Toolbar1.3"), button_three);
    QVERIFY(!rig.portfolio().PortfolioOpen);
    QCOMPARE(rig.Status(), QString("Portfölj: Ingen"));
    QVERIFY(rig.ObjectEntries().isEmpty());
  }

  // The load opens the command line's portfolio; the first activation does not replace it
  // with the last one.
  void theCommandLinePortfolioIsTheOneOpenAfterStartUp() {
    Rig rig;
    const std::string last = rig.Path("Senast.prt");
    const std::string named = rig.Path("Namngiven.prt");
    rig.settings->Save("Misc", "LastPortfolio", last);
    rig.WritePortfolio(last, {"ABB"});
    rig.program->State().CommandLine = named;
    rig.WritePortfolio(named, {rig.CatalogueName(2)});
    rig.Start();
    const PortfolioState& p = rig.portfolio();
    QVERIFY(p.PortfolioOpen);
    QCOMPARE(p.FileName, PortfolioFileName::Named(named));
    QCOMPARE(Names(p), std::vector<std::string>{rig.CatalogueName(2)});
    QCOMPARE(rig.Status(), QString::fromStdString("Portfölj:" + named));
  }

  // Yes to the exit question saves through the portfolio's Save; a save that cannot write
  // shows its message once and keeps the program open.
  void theExitQuestionSavesThroughSave_data() {
    QTest::addColumn<bool>("folder_gone");
    QTest::addRow("written") << false;
    QTest::addRow("folder gone") << true;
  }
  void theExitQuestionSavesThroughSave() {
    QFETCH(bool, folder_gone);
    Rig rig;
    rig.Start();
    int ended = 0;
    rig.program->LastState().EndProcess = [&ended] { ++ended; };
    fs::create_directories(rig.Folder("data") / "pf");
    const std::string file = (rig.Folder("data") / "pf" / "Min.prt").string();
    rig.WritePortfolio(file, {rig.CatalogueName(1)});
    QVERIFY(rig.program->PortfolioFiles().Commands().OpenPortfolioFile(file));
    PortfolioState& p = rig.portfolio();
    test::Enter(p, {test::Buy(rig.CatalogueName(1), 45100, 5)});
    QVERIFY(p.PortfolioChanged);
    if (folder_gone) fs::remove_all(rig.Folder("data") / "pf");
    rig.presenter.Clear();
    rig.presenter.Answer(kAnswerYes);
    rig.main().close();
    QCOMPARE(ended, folder_gone ? 0 : 1);
    QCOMPARE(rig.presenter.shown().size(), size_t(folder_gone ? 2 : 1));
    if (folder_gone) {
      QCOMPARE(rig.presenter.last().text, std::string("Sökvägen är felaktig. Välj spara och ange en giltig sökväg."));
      QVERIFY(p.PortfolioChanged);
      return;
    }
    PortfolioState read;
    QVERIFY(ReadTransactionFile(DiskFileSystem(), read, TransactionFilePath(file)).ok());
    QCOMPARE(read.TransactionCount, 2);
  }

  void withoutACommandLineTheLastPortfolioOpens() {
    Rig rig;
    const std::string last = rig.Path("Senast.prt");
    rig.settings->Save("Misc", "LastPortfolio", last);
    rig.WritePortfolio(last, {rig.CatalogueName(1)});
    rig.Start();
    QCOMPARE(rig.portfolio().FileName, PortfolioFileName::Named(last));
    QCOMPARE(rig.Status(), QString::fromStdString("Portfölj:" + last));
  }
};

PK_QTEST_REGISTER(PortfolioFileCommandsUiTest)

}  // namespace pk

#include "portfolio_file_commands_ui_test.moc"
