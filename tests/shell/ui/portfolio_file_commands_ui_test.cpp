// The portfolio's file commands in the whole program over the sample data, offscreen: a
// new portfolio saved and opened again, the replace dialog for a missing object, a refused
// file that leaves the open portfolio as it was, the portfolio named on the command line at start-up, the
// menu sequences of New, Open, Save and "Lägg till objekt i portfölj", and the save questions that keep
// changes in the open portfolio's own files.
#include "shell/ui/portfolio_file_commands_ui.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/frm_replace.h"
#include "portfolio/ui/object_picker_dialogs.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "sample_data/sample_data.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "shell/ui/recent_files_menu.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

using test::WhenModal;

constexpr auto Names = test::ObjectNames;

struct Rig : test::ProgramOnDisk {
  Rig() : ProgramOnDisk(test::WriteSampleOwnFiles) {}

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
  // What a portfolio's two files on disk hold: the object names, the number of records.
  static std::vector<std::string> ObjectsOnDisk(const std::string& path) {
    PortfolioState read;
    const Result<bool> valid = ReadPortfolioFile(DiskFileSystem(), read, path, false);
    return valid.ok() && *valid ? Names(read) : std::vector<std::string>{"(none)"};
  }
  static int TransactionsOnDisk(const std::string& path) {
    PortfolioState read;
    return ReadTransactionFile(DiskFileSystem(), read, TransactionFilePath(path)).ok() ? read.TransactionCount
                                                                                       : -1;
  }
  // Two chart windows open before a command; watched so that a closed one reads null.
  QList<QPointer<Frm_OwnGraph>> OpenTwoCharts() {
    ChartWindows& charts = program->Charts();
    main().Commands().SetChecked("Toolbar2.1", true);
    charts.ShowGraphFormCommand(false);
    main().Commands().Action("Toolbar2.2")->trigger();
    QCoreApplication::processEvents();
    QList<QPointer<Frm_OwnGraph>> open;
    for (Frm_OwnGraph* window : charts.Windows()) open << window;
    return open;
  }
  static bool AllOpen(const QList<QPointer<Frm_OwnGraph>>& windows) {
    return std::all_of(windows.begin(), windows.end(), [](const auto& w) { return w && !w->IsUnloaded(); });
  }
  static bool AllClosed(const QList<QPointer<Frm_OwnGraph>>& windows) {
    return std::all_of(windows.begin(), windows.end(), [](const auto& w) { return !w || w->IsUnloaded(); });
  }
  // The object names the chart windows show, in opening order.
  QStringList ChartObjects() {
    QStringList objects;
    for (Frm_OwnGraph* window : program->Charts().Windows()) {
      const QString caption = QString::fromStdString(window->Caption());
      objects << caption.left(caption.lastIndexOf(" - ")).trimmed();
    }
    return objects;
  }
  // Each chart window stands below and right of the one opened before it.
  bool Cascaded() {
    const QList<Frm_OwnGraph*> windows = program->Charts().Windows();
    for (qsizetype i = 1; i < windows.size(); ++i) {
      const QPoint before = windows[i - 1]->SubWindow()->pos(), after = windows[i]->SubWindow()->pos();
      if (after.x() <= before.x() || after.y() <= before.y()) return false;
    }
    return windows.size() > 1;
  }
  QStringList Trimmed(QStringList entries) {
    for (QString& e : entries) e = e.trimmed();
    return entries;
  }
  // The sample folder's object k, known before the program has loaded it.
  static std::string CatalogueName(int k) {
    static const Catalogue catalogue = sample::MakeSampleData().catalogue;
    return std::string(TrimBlanks(catalogue.InvestmentArray.at(static_cast<size_t>(k)).DisplayName));
  }
};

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
        d->addButton->click();
      }
      d->CB_Ok->click();
    });
    WhenModal<frmCashDeposit>([](frmCashDeposit* d) {
      d->tbDeposit->setText("10000");
      d->okButton->click();
    });
    rig.Click("ID_NewPortfolio");
    PortfolioState& p = rig.portfolio();
    QVERIFY(p.PortfolioOpen);
    QVERIFY(p.FileName.IsUntitled());
    QCOMPARE(p.PortfolioObjectCount, 2);
    QCOMPARE(p.TransactionCount, 1);
    QVERIFY(p.PortfolioChanged);
    QVERIFY2(!rig.program->State().MainWindow.okClicked, "the menu sequence consumes the picker's OK");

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
    QCOMPARE(rig.presenter.last().text,
             std::string("Vill du spara ändringar till den nuvarande portföljen."));
    QCOMPARE(rig.Status(), QString::fromStdString("Portfölj: " + file));
    QCOMPARE(Names(p), objects);
    QCOMPARE(p.Transactions, transactions);
    QCOMPARE(p.FileName, PortfolioFileName::Named(file));
    QCOMPARE(rig.ObjectEntries(),
             (QStringList{QString::fromStdString(objects[0]), QString::fromStdString(objects[1])}));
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

  // A damaged file chosen to replace the open portfolio (the first 64 bytes of a price
  // file, named as a portfolio) is refused with its message, and nothing else changes: the
  // portfolio, its chart windows, the group and object selectors, the status and every
  // command's enabled state stay as they were, and no file is written. By the menu item
  // (after "Nej" to the save question), by button 2 and from the recent files.
  void aRefusedFileLeavesTheOpenPortfolioAsItWas_data() {
    QTest::addColumn<QString>("key");
    QTest::addRow("menu item") << "ID_OpenPortfolio";
    QTest::addRow("button 2") << "Toolbar1.2";
    QTest::addRow("recent file") << "mnuMRU(0)";
  }
  void aRefusedFileLeavesTheOpenPortfolioAsItWas() {
    QFETCH(QString, key);
    Rig rig;
    rig.Start();
    const std::string good = rig.Path("Bra.prt");
    rig.WritePortfolio(good, {rig.CatalogueName(1), rig.CatalogueName(2)});
    rig.file_dialogs.Answer(good);
    rig.Click("ID_OpenPortfolio");
    QCoreApplication::processEvents();
    QVERIFY(rig.portfolio().PortfolioOpen);
    test::Enter(rig.portfolio(), {test::Cash("Insättning", test::Day(2024, 5, 2), 1000, true)});
    rig.portfolio().PortfolioChanged = true;

    const std::string skrap = rig.Path("Skrap.prt");
    {
      // The largest file of the data folder: a price file.
      fs::path price_file;
      for (const fs::directory_entry& entry : fs::directory_iterator(rig.Folder("data")))
        if (entry.is_regular_file() && (price_file.empty() || entry.file_size() > fs::file_size(price_file)))
          price_file = entry.path();
      const Result<Bytes> bytes = DiskFileSystem().ReadAll(price_file);
      QVERIFY(bytes.ok() && bytes->size() > 64);
      std::ofstream(skrap, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), 64);
    }
    rig.program->RecentFiles().AddMRUItem(skrap);
    const std::vector<fs::path> files = {rig.Folder("data") / "Bra.prt", rig.Folder("data") / "Bra.trn",
                                         rig.Folder("data") / "Skrap.prt"};
    const auto read = [](const fs::path& file) {
      const Result<Bytes> bytes = DiskFileSystem().ReadAll(file);
      return bytes.ok() ? *bytes : Bytes{};
    };
    std::vector<Bytes> on_disk;
    for (const fs::path& file : files) on_disk.push_back(read(file));

    const QList<QPointer<Frm_OwnGraph>> charts = [&rig] {
      QList<QPointer<Frm_OwnGraph>> open;
      for (Frm_OwnGraph* window : rig.program->Charts().Windows()) open << window;
      return open;
    }();
    QCOMPARE(charts.size(), 2);
    const PortfolioState before = rig.portfolio();
    const QString status = rig.Status();
    const int group = rig.main().SelectorBox(Selector::Group)->currentIndex();
    const QStringList objects = rig.ObjectEntries();
    const QString object = rig.main().SelectorBox(Selector::Object)->currentText();
    QStringList enabled;
    for (QAction* action : rig.main().findChildren<QAction*>())
      if (!action->objectName().isEmpty())
        enabled << action->objectName() + (action->isEnabled() ? " on" : " off");
    enabled.sort();

    rig.presenter.Clear();
    rig.presenter.AnswerAlways(kAnswerNo);
    rig.file_dialogs.Answer(skrap);
    rig.Click(key.toUtf8().constData());
    QCoreApplication::processEvents();

    QCOMPARE(rig.presenter.last().text, std::string("Filen är ingen gilitg portföljfil."));
    QVERIFY(Rig::AllOpen(charts));
    QCOMPARE(rig.program->Charts().Windows().size(), 2);
    QVERIFY(rig.portfolio().PortfolioOpen);
    QCOMPARE(rig.portfolio().FileName, PortfolioFileName::Named(good));
    QCOMPARE(test::Listed(rig.portfolio().PortfolioObjects), test::Listed(before.PortfolioObjects));
    QCOMPARE(rig.portfolio().Transactions, before.Transactions);
    QVERIFY(rig.portfolio().PortfolioChanged);
    QCOMPARE(rig.Status(), status);
    QCOMPARE(rig.main().SelectorBox(Selector::Group)->currentIndex(), group);
    QCOMPARE(rig.ObjectEntries(), objects);
    QCOMPARE(rig.main().SelectorBox(Selector::Object)->currentText(), object);
    QStringList enabled_after;
    for (QAction* action : rig.main().findChildren<QAction*>())
      if (!action->objectName().isEmpty())
        enabled_after << action->objectName() + (action->isEnabled() ? " on" : " off");
    enabled_after.sort();
    QCOMPARE(enabled_after, enabled);
    for (size_t i = 0; i < files.size(); ++i) QVERIFY2(read(files[i]) == on_disk[i], files[i].c_str());
  }

  // The load opens the command line's portfolio; the first activation does not replace it
  // with the last one.
  void theCommandLinePortfolioIsTheOneOpenAfterStartUp() {
    Rig rig;
    const std::string last = rig.Path("Senast.prt");
    const std::string named = rig.Path("Namngiven.prt");
    QVERIFY(rig.settings->Save("Misc", "LastPortfolio", last).ok());
    rig.WritePortfolio(last, {"ABJ"});
    rig.program->State().CommandLine = named;
    rig.WritePortfolio(named, {rig.CatalogueName(2)});
    rig.Start();
    const PortfolioState& p = rig.portfolio();
    QVERIFY(p.PortfolioOpen);
    QCOMPARE(p.FileName, PortfolioFileName::Named(named));
    QCOMPARE(Names(p), std::vector<std::string>{rig.CatalogueName(2)});
    QCOMPARE(rig.Status(), QString::fromStdString("Portfölj: " + named));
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
    QVERIFY(rig.program->PortfolioFiles().OpenPortfolioFile(file));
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
      QCOMPARE(rig.presenter.last().text,
               std::string("Sökvägen är felaktig. Välj spara och ange en giltig sökväg."));
      QVERIFY(p.PortfolioChanged);
      return;
    }
    PortfolioState read;
    QVERIFY(ReadTransactionFile(DiskFileSystem(), read, TransactionFilePath(file)).ok());
    QCOMPARE(read.TransactionCount, 2);
  }

  // The last portfolio at a start in the other storage mode is refused with the box the
  // Open command shows for it, and kept: the exit stores it again, and the next start in its
  // own mode opens it.
  void aLastPortfolioOfTheOtherModeIsReportedAndKept_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addRow("MetaStock start, own-file portfolio") << true;
    QTest::addRow("own-file start, MetaStock portfolio") << false;
  }
  void aLastPortfolioOfTheOtherModeIsReportedAndKept() {
    QFETCH(bool, metastock);
    test::ProgramOnDisk rig(metastock ? test::WriteSampleMetaStock : test::WriteSampleOwnFiles);
    const fs::path own_mode_data = rig.Folder("own-mode");
    fs::create_directories(own_mode_data);
    (metastock ? test::WriteSampleOwnFiles : test::WriteSampleMetaStock)(own_mode_data);
    const auto set_mode = [&](bool ms, const fs::path& data) {
      QVERIFY(rig.settings->Save("MISC", "FeedFormat", ms ? "MS" : "PK").ok());
      QVERIFY(rig.settings->Save("Directories", "DataPath", data.string()).ok());
    };
    set_mode(metastock, rig.Folder("data"));
    const std::string other = (rig.Folder("data") / "Annat.prt").string();
    // As its own mode lists it: MetaStock lists the symbol.
    const std::string object = metastock ? Rig::CatalogueName(1) : "S1";
    QVERIFY(SavePortfolioFiles(DiskFileSystem(), test::WithObjects({object}), other, !metastock).ok());
    QVERIFY(rig.settings->Save("Misc", "LastPortfolio", other).ok());
    // The last run, in the portfolio's own mode, ended on its group "Portfölj".
    QVERIFY(rig.settings->Save("Misc", "LastItems", "1,0,0,0").ok());
    rig.program->LastState().EndProcess = [] {};
    rig.presenter.AnswerAlways(kAnswerOk);
    rig.StartShown({1100, 850});
    QCOMPARE(rig.program->State().Startup.MetaStockMode, metastock);
    QCOMPARE(rig.presenter.shown().size(), size_t(1));
    QCOMPARE(rig.presenter.last().text, std::string("Filen är ingen gilitg portföljfil."));
    const PortfolioState& p = rig.program->State().Portfolio;
    QVERIFY(!p.PortfolioOpen);
    QCOMPARE(rig.program->Main().StatusPanel(1)->text(), QString("Portfölj: Ingen"));
    // That group lists nothing now: the start goes on from "Alla", as without a portfolio.
    QCOMPARE(rig.program->Main().SelectorBox(Selector::Group)->currentText(), QString("Alla"));
    QVERIFY(rig.program->Main().SelectorBox(Selector::Object)->count() > 0);

    // The Open command refuses it the same way.
    rig.file_dialogs.Answer(other);
    rig.program->Main().Commands().Action("ID_OpenPortfolio")->trigger();
    QCOMPARE(rig.presenter.shown().size(), size_t(2));
    QCOMPARE(rig.presenter.last().text, std::string("Filen är ingen gilitg portföljfil."));
    QVERIFY(!p.PortfolioOpen);

    rig.program->Main().close();
    QCOMPARE(rig.settings->Get("Misc", "LastPortfolio", ""), other);
    set_mode(!metastock, own_mode_data);
    rig.Restart();
    rig.program->LastState().EndProcess = [] {};
    rig.presenter.Clear();
    rig.StartShown({1100, 850});
    for (const MessageRequest& shown : rig.presenter.shown()) QFAIL(shown.text.c_str());
    QVERIFY(rig.program->State().Portfolio.PortfolioOpen);
    QCOMPARE(rig.program->Main().StatusPanel(1)->text(), QString::fromStdString("Portfölj: " + other));
  }

  void withoutACommandLineTheLastPortfolioOpens() {
    Rig rig;
    const std::string last = rig.Path("Senast.prt");
    QVERIFY(rig.settings->Save("Misc", "LastPortfolio", last).ok());
    rig.WritePortfolio(last, {rig.CatalogueName(1)});
    rig.Start();
    QCOMPARE(rig.portfolio().FileName, PortfolioFileName::Named(last));
    QCOMPARE(rig.Status(), QString::fromStdString("Portfölj: " + last));
  }

  // New: the picker confirmed closes every chart window and opens one per portfolio
  // object in the group "Portfölj", cascaded without storing the arrangement; cancelled,
  // nothing changes.
  void newPortfolioOpensOneChartPerObject_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addRow("confirmed") << true;
    QTest::addRow("cancelled") << false;
  }
  void newPortfolioOpensOneChartPerObject() {
    QFETCH(bool, confirm);
    Rig rig;
    rig.Start();
    QVERIFY(rig.settings->Save("Misc", "LastView", "2").ok());
    const QList<QPointer<Frm_OwnGraph>> before = rig.OpenTwoCharts();
    QCOMPARE(before.size(), 2);
    WhenModal<Frm_AddInvestToPort>([confirm](Frm_AddInvestToPort* d) {
      if (!confirm) return d->reject();
      for (int i = 0; i < 3; ++i) {
        d->List_Invest->setCurrentRow(0);
        d->addButton->click();
      }
      d->CB_Ok->click();
    });
    if (confirm) WhenModal<frmCashDeposit>([](frmCashDeposit* d) { d->reject(); });
    rig.Click("ID_NewPortfolio");
    QCoreApplication::processEvents();
    QCOMPARE(rig.settings->Get("Misc", "LastView", ""), std::string("2"));
    QVERIFY(!rig.program->State().MainWindow.okClicked);
    if (!confirm) {
      QVERIFY(Rig::AllOpen(before));
      QCOMPARE(rig.program->Charts().Windows().size(), 2);
      return;
    }
    QVERIFY(Rig::AllClosed(before));
    QCOMPARE(rig.main().SelectorBox(Selector::Group)->currentIndex(), 1);
    QCOMPARE(rig.main().SelectorBox(Selector::Group)->currentText(), QString("Portfölj"));
    QCOMPARE(rig.portfolio().PortfolioObjectCount, 3);
    QCOMPARE(rig.ChartObjects(), rig.Trimmed(rig.ObjectEntries()));
    QCOMPARE(rig.ChartObjects().size(), 3);
    QVERIFY(rig.main().Commands().IsChecked("Toolbar2.1"));
    QVERIFY(rig.Cascaded());
  }

  // New shows that no portfolio is open before its picker asks for objects; a picker left
  // with Avbryt leaves it so.
  void newPortfolioShowsNoneWhileThePickerAsks() {
    Rig rig;
    rig.Start();
    const std::string file = rig.Path("Forra.prt");
    rig.WritePortfolio(file, {rig.CatalogueName(1)});
    QVERIFY(rig.program->PortfolioFiles().OpenPortfolioFile(file));
    QCOMPARE(rig.Status(), QString::fromStdString("Portfölj: " + file));
    QString shown;
    WhenModal<Frm_AddInvestToPort>([&](Frm_AddInvestToPort* d) {
      shown = rig.Status();
      d->reject();
    });
    rig.presenter.Answer(kAnswerNo);
    rig.Click("ID_NewPortfolio");
    QCOMPARE(shown, QString("Portfölj: Ingen"));
    QCOMPARE(rig.Status(), QString("Portfölj: Ingen"));
  }

  // The menu item closes the chart windows and opens one per object; button 2 opens the
  // portfolio alone; a cancelled dialog changes nothing.
  void openPortfolioThroughItemOrButton_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("charts_replaced");
    QTest::addRow("menu item") << "ID_OpenPortfolio" << true << true;
    QTest::addRow("menu item, dialog cancelled") << "ID_OpenPortfolio" << false << false;
    QTest::addRow("button 2") << "Toolbar1.2" << true << false;
  }
  void openPortfolioThroughItemOrButton() {
    QFETCH(QString, key);
    QFETCH(bool, chosen);
    QFETCH(bool, charts_replaced);
    Rig rig;
    rig.Start();
    QVERIFY(rig.settings->Save("Misc", "LastView", "1").ok());
    const std::string file = rig.Path("Tre.prt");
    rig.WritePortfolio(file, {rig.CatalogueName(1), rig.CatalogueName(2), rig.CatalogueName(3)});
    const QList<QPointer<Frm_OwnGraph>> before = rig.OpenTwoCharts();
    rig.file_dialogs.Answer(chosen ? std::optional<std::string>(file) : std::nullopt);
    rig.Click(key.toUtf8().constData());
    QCoreApplication::processEvents();
    QCOMPARE(rig.portfolio().PortfolioOpen, chosen);
    QCOMPARE(rig.settings->Get("Misc", "LastView", ""), std::string("1"));
    if (!charts_replaced) {
      QVERIFY(Rig::AllOpen(before));
      QCOMPARE(rig.program->Charts().Windows().size(), 2);
      return;
    }
    QVERIFY(Rig::AllClosed(before));
    QVERIFY(!rig.program->State().MainWindow.open_Ok_Click);
    QCOMPARE(rig.main().SelectorBox(Selector::Group)->currentIndex(), 1);
    QCOMPARE(rig.ChartObjects(), rig.Trimmed(rig.ObjectEntries()));
    QCOMPARE(rig.ChartObjects().size(), 3);
    QVERIFY(rig.Cascaded());
  }

  // A recent file asks the save question as Open does: "Avbryt" keeps the open portfolio
  // with its unsaved deposit; "Ja" writes the deposit to the portfolio's own files, with no
  // Save dialog, and opens the file; "Nej" opens it and drops the deposit.
  void aRecentFileAsksBeforeReplacingThePortfolio_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("stored");  // transactions in the first portfolio's file afterwards
    QTest::addRow("cancel") << int(kAnswerCancel) << false << 1;
    QTest::addRow("yes") << int(kAnswerYes) << true << 2;
    QTest::addRow("no") << int(kAnswerNo) << true << 1;
  }
  void aRecentFileAsksBeforeReplacingThePortfolio() {
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(int, stored);
    Rig rig;
    rig.Start();
    const std::string open = rig.Path("Forsta.prt"), recent = rig.Path("Andra.prt");
    rig.WritePortfolio(open, {rig.CatalogueName(1)});
    rig.WritePortfolio(recent, {rig.CatalogueName(2)});
    rig.program->RecentFiles().AddMRUItem(recent);
    QVERIFY(rig.program->PortfolioFiles().OpenPortfolioFile(open));
    PortfolioState& p = rig.portfolio();
    test::Enter(p, {test::Cash("Insättning", test::Day(2024, 5, 2), 1000, true)});
    const QStringList entries = rig.ObjectEntries();
    rig.presenter.Clear();
    rig.presenter.Answer(answer);
    rig.Click("mnuMRU(0)");
    QVERIFY(!rig.presenter.shown().empty());
    QCOMPARE(rig.presenter.shown().front().text,
             std::string("Vill du spara ändringar till den nuvarande portföljen."));
    QVERIFY(rig.file_dialogs.asked().empty());
    QCOMPARE(rig.TransactionsOnDisk(open), stored);
    QCOMPARE(rig.TransactionsOnDisk(recent), 1);
    QCOMPARE(p.FileName, PortfolioFileName::Named(opened ? recent : open));
    QCOMPARE(p.TransactionCount, opened ? 1 : 2);
    QCOMPARE(p.PortfolioChanged, !opened);
    QCOMPARE(Names(p), std::vector<std::string>{rig.CatalogueName(opened ? 2 : 1)});
    QCOMPARE(rig.ObjectEntries(),
             opened ? QStringList{QString::fromStdString(rig.CatalogueName(2))} : entries);
  }

  // "Ja" to the save question and to the exit question keeps the changes in the open
  // portfolio's own files: A saved, a new B saved, A opened from the recent files and given
  // a deposit, B chosen there and "Ja" writes the deposit to A, not over B; then Open, New
  // and exit, each after "Ja". A Save dialog only ever asks for an untitled portfolio's
  // name, and offers none.
  void yesSavesTheOpenPortfolioToItsOwnFiles() {
    Rig rig;
    rig.Start();
    int ended = 0;
    rig.program->LastState().EndProcess = [&ended] { ++ended; };
    const std::string a = rig.Path("A.prt"), b = rig.Path("B.prt"), c = rig.Path("C.prt");
    // New with the picker's row `row` and a first deposit.
    const auto create = [&rig](int row, const char* deposit) {
      WhenModal<Frm_AddInvestToPort>([row](Frm_AddInvestToPort* d) {
        d->List_Invest->setCurrentRow(row);
        d->addButton->click();
        d->CB_Ok->click();
      });
      WhenModal<frmCashDeposit>([deposit](frmCashDeposit* d) {
        d->tbDeposit->setText(deposit);
        d->okButton->click();
      });
      rig.Click("ID_NewPortfolio");
    };
    const auto deposit = [&rig](const char* amount) {
      WhenModal<frmCashDeposit>([amount](frmCashDeposit* d) {
        d->tbDeposit->setText(amount);
        d->okButton->click();
      });
      rig.Click("ID_DepositWithdrawal");
    };
    const auto recent = [&rig](const std::string& path) {
      const int entry = rig.program->RecentFiles().CheckForDuplicateMRU(path);
      if (entry < 0) throw std::runtime_error("not among the recent files: " + path);
      rig.Click(qPrintable(QString("mnuMRU(%1)").arg(entry)));
    };
    PortfolioState& p = rig.portfolio();

    create(0, "10000");
    rig.file_dialogs.Answer(a);
    rig.Click("ID_SavePortfolio");
    const std::vector<std::string> a_objects = Names(p);
    rig.presenter.Answer(kAnswerYes);
    create(1, "5000");
    rig.file_dialogs.Answer(b);
    rig.Click("ID_SavePortfolio");
    const std::vector<std::string> b_objects = Names(p);
    QVERIFY(a_objects != b_objects);

    rig.presenter.Answer(kAnswerNo);
    recent(a);
    QCOMPARE(p.FileName, PortfolioFileName::Named(a));
    deposit("2500");
    QCOMPARE(p.TransactionCount, 2);
    rig.presenter.Answer(kAnswerYes);
    recent(b);
    QCOMPARE(p.FileName, PortfolioFileName::Named(b));
    QCOMPARE(rig.ObjectsOnDisk(a), a_objects);
    QCOMPARE(rig.TransactionsOnDisk(a), 2);
    QCOMPARE(rig.ObjectsOnDisk(b), b_objects);
    QCOMPARE(rig.TransactionsOnDisk(b), 1);

    // Open after "Ja": B, with a deposit of its own, goes to B's files.
    deposit("300");
    rig.presenter.Answer(kAnswerYes);
    rig.file_dialogs.Answer(a);
    rig.Click("ID_OpenPortfolio");
    QCOMPARE(p.FileName, PortfolioFileName::Named(a));
    QCOMPARE(rig.TransactionsOnDisk(b), 2);
    QCOMPARE(rig.TransactionsOnDisk(a), 2);

    // New after "Ja" (A's deposit to A), then exit with the new one untitled: Save As.
    deposit("40");
    rig.presenter.Answer(kAnswerYes);
    create(2, "700");
    QCOMPARE(rig.TransactionsOnDisk(a), 3);
    QVERIFY(p.FileName.IsUntitled());
    const std::vector<std::string> c_objects = Names(p);
    rig.presenter.Answer(kAnswerYes);
    rig.file_dialogs.Answer(c);
    rig.main().close();
    QCOMPARE(ended, 1);
    QCOMPARE(rig.ObjectsOnDisk(c), c_objects);
    QCOMPARE(rig.TransactionsOnDisk(c), 1);
    QCOMPARE(rig.ObjectsOnDisk(a), a_objects);
    QCOMPARE(rig.TransactionsOnDisk(a), 3);
    QCOMPARE(rig.ObjectsOnDisk(b), b_objects);
    QCOMPARE(rig.TransactionsOnDisk(b), 2);

    // Three Save dialogs, one per untitled portfolio, none offering a name; one Open.
    int saves = 0;
    for (const ScriptedFileDialogs::Asked& asked : rig.file_dialogs.asked()) {
      if (asked.kind != ScriptedFileDialogs::Kind::Save) continue;
      ++saves;
      QCOMPARE(asked.request.FileName, std::string());
    }
    QCOMPARE(saves, 3);
    QCOMPARE(rig.file_dialogs.asked().size(), size_t(4));
  }

  // A file that does not open is not added to the recent files; one that opens joins on
  // top unless it is listed already, and a save moves its path to the top.
  void aFileThatDoesNotOpenIsNotListed() {
    Rig rig;
    rig.Start();
    std::ofstream(rig.Path("Fel.prt")) << std::string(60, 'x');
    rig.presenter.AnswerAlways(kAnswerOk);
    rig.file_dialogs.Answer(rig.Path("Fel.prt"));
    rig.Click("ID_OpenPortfolio");
    QCOMPARE(rig.presenter.last().text, std::string("Filen är ingen gilitg portföljfil."));
    QCOMPARE(rig.program->RecentFiles().CheckForDuplicateMRU(rig.Path("Fel.prt")), -1);
    const std::string good = rig.Path("Bra.prt");
    rig.WritePortfolio(good, {rig.CatalogueName(1)});
    rig.file_dialogs.Answer(good);
    rig.Click("ID_OpenPortfolio");
    RecentFilesMenu& recent = rig.program->RecentFiles();
    QCOMPARE(recent.CheckForDuplicateMRU(good), 0);

    const std::string other = rig.Path("Annan.prt");
    recent.AddMRUItem(other);
    rig.presenter.Answer(kAnswerNo);
    rig.file_dialogs.Answer(good);
    rig.Click("ID_OpenPortfolio");
    QCOMPARE(recent.CheckForDuplicateMRU(good), 1);
    rig.Click("ID_SavePortfolio");
    QCOMPARE(recent.CheckForDuplicateMRU(good), 0);
    QCOMPARE(recent.CheckForDuplicateMRU(other), 1);
  }

  // "Ny aktietransaktion" shows the object the trade is booked on: the one the main
  // window's selector shows, which need not be the first.
  void theTradeDialogShowsTheObjectItBooksOn() {
    Rig rig;
    rig.Start();
    const std::string file = rig.Path("Tva.prt");
    rig.WritePortfolio(file, {rig.CatalogueName(1), rig.CatalogueName(2)});
    rig.file_dialogs.Answer(file);
    rig.Click("Toolbar1.2");
    QCOMPARE(rig.ObjectEntries().size(), 2);
    rig.main().SetPosition(Selector::Object, 1);
    const QString selected = rig.main().SelectorBox(Selector::Object)->currentText().trimmed();
    QString shown, caption;
    WhenModal<Frm_BuySell>([&](Frm_BuySell* d) {
      shown = d->tbObject->text();
      caption = qobject_cast<QGroupBox*>(d->tbObject->parentWidget())->title();
      d->tbVolume->setText("10");
      d->tbPrice->setText("50");
      d->tbCourtage->setText("0");
      d->okButton->click();
    });
    rig.Click("ID_StockTransaction");
    QCOMPARE(shown, selected);
    QCOMPARE(caption, QString("Objekt"));
    const PortfolioState& p = rig.portfolio();
    QCOMPARE(p.TransactionCount, 2);
    QCOMPARE(QString::fromStdString(std::string(TrimBlanks(p.Transactions[2].ObjectName))), selected);
  }

  // Save through the item or button 3 stores the open chart windows as LastCharts.
  void saveStoresTheOpenChartWindows_data() {
    QTest::addColumn<QString>("key");
    QTest::addRow("menu item") << "ID_SavePortfolio";
    QTest::addRow("button 3") << "Toolbar1.3";
  }
  void saveStoresTheOpenChartWindows() {
    QFETCH(QString, key);
    Rig rig;
    rig.Start();
    const std::string file = rig.Path("Spara.prt");
    rig.WritePortfolio(file, {rig.CatalogueName(1)});
    QVERIFY(rig.program->PortfolioFiles().OpenPortfolioFile(file));
    rig.OpenTwoCharts();
    QVERIFY(rig.settings->Save("Misc", "LastCharts", "").ok());
    rig.Click(key.toUtf8().constData());
    const std::string stored = rig.settings->Get("Misc", "LastCharts", "");
    QVERIFY(!stored.empty());
    // One entry per window, each with its chart record and object.
    const QStringList entries = QString::fromStdString(stored).split(',');
    QCOMPARE(entries.size(), 2);
    for (int i = 0; i < 2; ++i) {
      QVERIFY2(entries[i].startsWith(QString("%1 ## ").arg(i + 1)), qPrintable(entries[i]));
      QVERIFY2(entries[i].contains(rig.ChartObjects()[i]), qPrintable(entries[i]));
    }
    QVERIFY(!rig.portfolio().PortfolioChanged);
    // Collecting brings each window to the front in turn: a second save, with the last
    // window now in front, stores the same windows.
    rig.Click(key.toUtf8().constData());
    QCOMPARE(rig.settings->Get("Misc", "LastCharts", ""), stored);
  }

  // With no portfolio open the status bar names the untitled portfolio before the dialog
  // shows; the portfolio stays untitled in both languages, so Save asks for a name.
  void addObjectWithoutAPortfolioStartsAnUntitledOne_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("status");
    QTest::addRow("Swedish") << int(kSwedish) << "Portfölj: Namnlös.prt";
    QTest::addRow("English") << int(kEnglish) << "Portfolio: Untitled.Prt";
  }
  void addObjectWithoutAPortfolioStartsAnUntitledOne() {
    QFETCH(int, language);
    QFETCH(QString, status);
    Rig rig;
    rig.Start();
    rig.program->State().Language().CurrentLanguage = static_cast<std::uint8_t>(language);
    QVERIFY(!rig.portfolio().PortfolioOpen);
    QString shown;
    bool modal = false;
    WhenModal<Frm_AddInvestToPort>([&](Frm_AddInvestToPort* d) {
      shown = rig.Status();
      modal = d->isModal();
      d->List_Invest->setCurrentRow(0);
      d->addButton->click();
      d->CB_Ok->click();
    });
    rig.Click("ID_AddObjectToPortfolio");
    QCOMPARE(shown, status);
    QVERIFY(modal);
    QVERIFY(rig.portfolio().PortfolioOpen);
    QVERIFY(rig.portfolio().FileName.IsUntitled());
    QCOMPARE(rig.portfolio().PortfolioObjectCount, 1);

    rig.file_dialogs.Answer(std::nullopt);
    rig.Click("ID_SavePortfolio");
    QCOMPARE(rig.file_dialogs.asked().size(), size_t(1));
    QCOMPARE(rig.file_dialogs.asked().back().kind, ScriptedFileDialogs::Kind::Save);
    QVERIFY(rig.portfolio().FileName.IsUntitled());
    for (const char* name : {"Untitled.Prt", "Namnlös.prt"}) QVERIFY(!fs::exists(fs::current_path() / name));
  }
};

PK_QTEST_REGISTER(PortfolioFileCommandsUiTest)

}  // namespace pk

#include "portfolio_file_commands_ui_test.moc"
