// The profit test's dialogs over the sample data and made-up MetaStock folders: the
// command's precondition, the object tree, the indicator list, the options and stops
// dialogs with their field checks, and the options as a run reads them.
#include "backtest/ui/indicator_test_dialogs.h"

#include <QAction>
#include <QTest>
#include <cmath>
#include <map>

#include "backtest/indicator_test_run.h"
#include "backtest/ui/indicator_test_result_window.h"
#include "core/day_numbers.h"
#include "core/metastock_folders.h"
#include "core/metastock_prices.h"
#include "core/number_text.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "core/validators.h"
#include "metastock_writer/metastock_writer.h"
#include "platform/ui/qt_text.h"
#include "sample_data/sample_data.h"
#include "shell/ui/indicator_test_command.h"
#include "shell/ui/main_mdi.h"
#include "support/awkward_floats.h"
#include "support/modal_window.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"
#include "support/testdata.h"

namespace pk {

namespace {

using test::WhenModal;

constexpr char kWholeNumber[] = "Du måste ange ett korrekt heltal.";

// Each test builds its own Fixture, so the shell state, the in-memory files, the settings and the
// recording presenter start empty. Members are built in the order they are declared: main takes
// state, settings takes files, env takes settings, files and presenter, and command takes main,
// state and env. Moving a member above one it takes would hand it an unbuilt object.
struct Fixture {
  ShellState state;
  MainMDI main{state};
  MemoryFileSystem files;
  SettingsStore settings{"/cfg/settings.ini", files};
  RecordingPresenter presenter;
  ShellEnvironment env{settings, files, presenter};
  // The same sample is written to /data in the constructor, so the price files on disk match the
  // series the tests compare against.
  sample::SampleData data = sample::MakeSampleData();
  // Null until UseMetaStock runs. The price store lambda passes source.get(), so in own-file mode
  // the store gets a null source.
  std::unique_ptr<MetaStockReaderSource> source;
  // Counts calls of the help callback handed to the command. The Starta test expects exactly 1
  // after one help click.
  int help_opened = 0;
  // The first callback builds a PriceStore from state.Startup and source as they are when the
  // command calls it, not as they were at construction. This lets a test switch to MetaStock mode,
  // or reset the source, after the fixture exists.
  IndicatorTestCommand command{
      main, state, env,
      [this] {
        PriceStore store{&files, state.Startup.DataFolder, state.Startup.MetaStockMode, source.get()};
        return store;
      },
      [this] { ++help_opened; }};

  // Active prices are set to data.prices[1] so the command's two-price precondition holds by
  // default; commandNeedsTwoActivePrices shrinks them. DataFolder keeps its trailing slash, and
  // tests build price paths as "/data/" plus a key.
  Fixture() {
    files.AddFolder("/data");
    // qFatal stops the whole run, because a fixture without its files would make every later check
    // fail for an unrelated reason.
    if (!sample::WriteSampleData(files, "/data", true).ok()) qFatal("sample data not written");
    state.Startup.DataFolder = "/data/";
    state.Objects.Objects = data.catalogue;
    state.Objects.ActivePrices = data.prices[1];
    // The stored settings are loaded into the record before any test changes it. Fields a test
    // sets through record() afterwards override what was loaded, and nothing has been written yet,
    // which the "nothing stored" checks rely on.
    LoadIndicatortestSettings(settings, state.Backtest.Settings);
  }
  // The command owns one dialogs object, and every form a test builds takes it. A choice made in
  // one form, such as the test object, is therefore seen by forms built later.
  IndicatorTestDialogs& dialogs() { return command.Dialogs(); }
  // The record the options and stops dialogs read when they load and write on an accepted OK.
  // Tests set its fields before Choose, ShowOptions or ShowStops.
  BacktestSettings& record() { return state.Backtest.Settings; }
  // Folders /data/A (SEJA, ABJ) and /data/X/A (Volby): two folders with one name, one nested.
  void UseMetaStock() {
    // Builds a MetaStock fixture security whose symbol and name are equal, with one bar per
    // consecutive date number and the same prices on every bar. The bar counts 3, 4 and 5 let a
    // test tell the folders apart by TestPriceCount: Volby alone has 5.
    auto security = [](int number, const std::string& name, int bars) {
      MetaStockFixtureSecurity s;
      s.file_number = number;
      s.symbol = s.name = name;
      for (int i = 0; i < bars; ++i) s.bars.push_back({20240102 + i, 0, 10, 11, 9, 10, 1000, 0});
      return s;
    };
    // /data/X is only the parent of /data/X/A and is not listed in MetaStockFolders, so only the
    // two A folders become tree groups.
    for (const char* folder : {"/data/A", "/data/X", "/data/X/A"}) files.AddFolder(folder);
    if (!WriteMetaStockFolder(files, "/data/A", {security(1, "SEJA", 3), security(2, "ABJ", 4)}).ok() ||
        !WriteMetaStockFolder(files, "/data/X/A", {security(1, "Volby", 5)}).ok())
      qFatal("MetaStock folders not written");
    // The reader handle must exist before the source, which is built from the reader it owns.
    // startWithoutPricesSaysSoOnce resets the two together.
    state.Startup.MetaStockMode = true;
    state.Startup.MetaStockFolders = {"/data/A", "/data/X/A"};
    state.MetaStockReaderHandle = std::make_unique<MetaStockReader>(files);
    source = std::make_unique<MetaStockReaderSource>(*state.MetaStockReaderHandle);
  }
  // Chooses the object at tree position (group, row) in a test dialog that is not shown.
  void Choose(int group, int row) {
    // The form is destroyed when Choose returns. The choice outlives it because the click writes
    // into the shared dialogs object and the state.
    frmIndicatortest form(dialogs());
    // Group counts only named groups, since blank-named ones get no top-level item, and row counts
    // objects within that group. Nothing checks the bounds: an out-of-range position yields a null
    // item.
    QTreeWidgetItem* item = form.treObjects->topLevelItem(group)->child(row);
    // The signal is emitted directly, so no window has to be shown and no mouse event is needed.
    emit form.treObjects->itemClicked(item, 0);
  }
  // The catalogue entries listed under the sample's first named group.
  int FirstObject() const {
    // Scans the catalogue from index 1 for the first entry in group 1 and returns 0 when there is
    // none. Tests pair this with Choose(0, 0). That pairing holds only while group 1 is the first
    // named group and its entries are listed in catalogue order, as ownFileTreeListsNamedGroups
    // checks.
    for (int i = 1; i <= data.catalogue.InvestmentCount; ++i)
      if (data.catalogue.InvestmentArray[static_cast<size_t>(i)].GroupNumber == 1) return i;
    return 0;
  }
  // Reads a key's stored text in the indicator-test section, for example "True" or "False" for
  // flags, so a test can see exactly what a dialog wrote.
  std::string Stored(std::string_view key) const { return settings.Get(kIndicatortestSection, key); }
};

}  // namespace

class IndicatorTestDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Active prices are resized to bars + 1 entries, because series are read from index 1. With "one
  // bar" the command refuses with a single message and no dialog; with "two bars" the dialog
  // opens.
  void commandNeedsTwoActivePrices_data() {
    QTest::addColumn<int>("bars");
    QTest::addColumn<bool>("opens");
    QTest::addRow("one bar") << 1 << false;
    QTest::addRow("two bars") << 2 << true;
  }
  void commandNeedsTwoActivePrices() {
    QFETCH(int, bars);
    QFETCH(bool, opens);
    Fixture f;
    f.state.Objects.ActivePrices.resize(static_cast<size_t>(bars) + 1);
    // The action found by its command name and the one found by the toolbar entry name are the
    // same object, carrying the Ctrl+T shortcut.
    QAction* action = f.main.Commands().Action("ID_Test");
    QCOMPARE(f.main.Commands().Action("Toolbar1.10"), action);
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+T"));
    bool shown = false;
    // The handler is registered before trigger, because trigger returns only once the modal dialog
    // closes. In the refusing row no handler is armed, so a dialog opening there would wait.
    if (opens)
      WhenModal<frmIndicatortest>([&](frmIndicatortest* form) {
        shown = form->windowTitle() == "Indikatortest";
        form->cmdCancel->click();
      });
    action->trigger();
    QCOMPARE(shown, opens);
    // A refusal is exactly one presenter message; an opened dialog leaves the presenter untouched.
    QCOMPARE(f.presenter.shown().size(), opens ? 0u : 1u);
    if (!opens)
      QCOMPARE(
          f.presenter.last().text,
          "Det går inte att göra ett indikatortest eftersom det finns mindre än 2 dagskurser lagrade för det "
          "aktiva objektet");
  }

  // Walks groups 1 to GroupCount and skips names that are blank after trimming. Each named group
  // becomes the next top-level item, and its children are the trimmed display names of entries
  // with that GroupNumber, in catalogue order. The last check needs at least one named group with
  // no entries, showing that empty groups are still listed.
  void ownFileTreeListsNamedGroups() {
    Fixture f;
    const Catalogue& cat = f.data.catalogue;
    frmIndicatortest form(f.dialogs());
    int named = 0;
    for (int g = 1; g <= cat.GroupCount; ++g) {
      if (std::string(TrimBlanks(cat.GroupNames[static_cast<size_t>(g)])).empty()) continue;
      QTreeWidgetItem* node = form.treObjects->topLevelItem(named++);
      QCOMPARE(node->text(0), Q(std::string(TrimBlanks(cat.GroupNames[static_cast<size_t>(g)]))));
      int row = 0;
      for (int i = 1; i <= cat.InvestmentCount; ++i)
        if (cat.InvestmentArray[static_cast<size_t>(i)].GroupNumber == g)
          QCOMPARE(node->child(row++)->text(0),
                   Q(std::string(TrimBlanks(cat.InvestmentArray[static_cast<size_t>(i)].DisplayName))));
      QCOMPARE(node->childCount(), row);
    }
    QCOMPARE(form.treObjects->topLevelItemCount(), named);
    bool empty_group = false;
    for (int t = 0; t < named; ++t) empty_group |= form.treObjects->topLevelItem(t)->childCount() == 0;
    QVERIFY(empty_group);

    // A group node leaves the choice as it was; an object node takes it.
    emit form.treObjects->itemClicked(form.treObjects->topLevelItem(0), 0);
    // A group click leaves both the label and TestObjectName empty.
    QVERIFY(form.lbltestobject->text().isEmpty());
    QVERIFY(f.state.Backtest.Test.TestObjectName.empty());
    // An object click sets the label and TestObjectName to the trimmed display name. The price
    // key, however, is the FileCode as stored, untrimmed; startWithoutPricesSaysSoOnce trims it
    // before building a path.
    emit form.treObjects->itemClicked(form.treObjects->topLevelItem(0)->child(0), 0);
    const InvestInfo& entry = cat.InvestmentArray[static_cast<size_t>(f.FirstObject())];
    QCOMPARE(form.lbltestobject->text(), Q(std::string(TrimBlanks(entry.DisplayName))));
    QCOMPARE(f.state.Backtest.Test.TestObjectName, std::string(TrimBlanks(entry.DisplayName)));
    QCOMPARE(f.dialogs().PriceKeyForTestObject(), entry.FileCode);
  }

  // Both groups show "A", the last part of their path, yet stay separate groups. The first holds
  // SEJA and ABJ in the order written, the second holds Volby.
  void metaStockTreeKeepsSameNamedFoldersApart() {
    Fixture f;
    f.UseMetaStock();
    frmIndicatortest form(f.dialogs());
    QCOMPARE(form.treObjects->topLevelItemCount(), 2);
    QCOMPARE(form.treObjects->topLevelItem(0)->text(0), QString("A"));
    QCOMPARE(form.treObjects->topLevelItem(1)->text(0), QString("A"));
    QCOMPARE(form.treObjects->topLevelItem(0)->childCount(), 2);
    QCOMPARE(form.treObjects->topLevelItem(0)->child(1)->text(0), QString("ABJ"));
    emit form.treObjects->itemClicked(form.treObjects->topLevelItem(1)->child(0), 0);
    QCOMPARE(f.state.Backtest.Test.TestObjectName, std::string("Volby"));
    // The nested folder is named by its full path, so its own prices are read.
    QCOMPARE(f.dialogs().PriceKeyForTestObject(), std::string("/data/X/A,,Volby"));
    // Loading the options reads the chosen object's prices. A count of 5 proves the bars came from
    // /data/X/A, since the /data/A securities have 3 and 4.
    f.dialogs().OptionsFieldsForRun();
    QCOMPARE(f.state.Backtest.Test.TestPriceCount, 5);
  }

  // Runs the same tree checks over folders found on disk. There must be one top-level item per
  // folder found, and the first one is named by MetaStockFolderName. It must have one child per
  // name the reader lists. Its first child's key must be built by MetaStockKey, the form seen as
  // "/data/X/A,,Volby" in the made-up test.
  void metaStockTreeOverRealFolders() {
    PK_QREQUIRE_TESTDATA("metastock");
    Fixture f;
    const fs::path data = test::TestDataDir() / "metastock";
    f.state.Startup.MetaStockMode = true;
    f.state.Startup.MetaStockFolders = FindMetaStockFolders(DiskFileSystem(), data);
    f.state.MetaStockReaderHandle = std::make_unique<MetaStockReader>();
    QVERIFY(!f.state.Startup.MetaStockFolders.empty());
    frmIndicatortest form(f.dialogs());
    QCOMPARE(form.treObjects->topLevelItemCount(), static_cast<int>(f.state.Startup.MetaStockFolders.size()));
    const fs::path& folder = f.state.Startup.MetaStockFolders.front();
    auto names = f.state.MetaStockReaderHandle->ReadStockItem(folder);
    QVERIFY(names.ok() && !names->empty());
    QTreeWidgetItem* node = form.treObjects->topLevelItem(0);
    QCOMPARE(node->text(0), Q(MetaStockFolderName(folder.string())));
    QCOMPARE(node->childCount(), static_cast<int>(names->size()));
    emit form.treObjects->itemClicked(node->child(0), 0);
    QCOMPARE(f.dialogs().PriceKeyForTestObject(), MetaStockKey(folder.string(), names->front()));
  }

  // Under Swedish the list has 11 entries and opens on the first. The shown text may be
  // translated, as with entry 6, while ChosenIndicator still returns the English name. Entries 0
  // and 10 keep their English text.
  void indicatorListShowsTranslatedKeepsEnglish() {
    Fixture f;
    f.state.Language().CurrentLanguage = kSwedish;
    frmIndicatortest form(f.dialogs());
    TranslateForm(&form, f.state.Language());
    QCOMPARE(form.cmbIndicator->count(), 11);
    QCOMPARE(form.cmbIndicator->currentIndex(), 0);
    QCOMPARE(form.cmbIndicator->itemText(0), QString("Ease Of Movement"));
    QCOMPARE(form.cmbIndicator->itemText(10), QString("TRIX"));
    form.cmbIndicator->setCurrentIndex(6);
    QCOMPARE(form.cmbIndicator->currentText(), QString("Pris Oscillator"));
    QCOMPARE(form.ChosenIndicator(), std::string("Price Oscillator"));
  }

  void reopenedTestDialogStartsWithTheLastObject() {
    Fixture f;
    f.Choose(0, 0);
    std::string ran;
    QWidget* ran_over = nullptr;
    // With a null run callback, a form built afterwards has Start disabled. The second form is
    // built after the callback is set, so its Start is enabled and calls it with the English name
    // of entry 1 and the form itself as parent.
    f.dialogs().RunIndicatorTest = nullptr;
    frmIndicatortest without_run(f.dialogs());
    QVERIFY(!without_run.cmdStart->isEnabled());
    f.dialogs().RunIndicatorTest = [&](std::string_view indicator, QWidget* over) {
      ran = std::string(indicator);
      ran_over = over;
    };
    frmIndicatortest form(f.dialogs());
    QVERIFY(form.lbltestobject->text().isEmpty());
    // With the label empty, the settings button loads no options dialog, so Options() stays null.
    form.settingsButton->click();  // waits for a click in the tree: nothing opens
    QCOMPARE(f.dialogs().Options(), nullptr);
    form.cmbIndicator->setCurrentIndex(1);
    form.cmdStart->click();
    QCOMPARE(ran, std::string("MACD"));
    QCOMPARE(ran_over, static_cast<QWidget*>(&form));
  }

  // "Starta" without opening the options: the whole series, the parameters in force (here
  // a set of the main window's object, not the test object's), the window modal over the
  // test dialog with both tabs filled.
  void startRunsTheChosenTestOverTheWholeSeries() {
    Fixture f;
    ParameterSet& in_force = f.state.Parameters.CurrentParameters;
    // MAV1 3, MAV2 8 and a non-exponential average are set on the main window's parameters. The
    // last check shows these give trades different from the registry defaults, so matching them
    // proves the run used the parameters in force.
    in_force.MAV1 = 3;
    in_force.MAV2 = 8;
    in_force.MAVUseExp = kFlagFalse;
    frmIndicatortest form(f.dialogs());
    emit form.treObjects->itemClicked(form.treObjects->topLevelItem(0)->child(0), 0);
    // The entry is picked by its English item data rather than by position, so the test does not
    // depend on the list's order.
    form.cmbIndicator->setCurrentIndex(form.cmbIndicator->findData("Moving Average"));
    const PriceSeries& prices = f.data.prices[static_cast<size_t>(f.FirstObject())];
    bool filled = false;
    int trades_height = 0;
    int statistics_height = 0;
    // The handler checks that the result window is parented to the test dialog and that the trades
    // grid has rows. It also checks the statistics grid's first label and that rows 1 and 2 of
    // column 4 give the first and last bar's dates, which shows the whole series was used. It then
    // clicks help on the first tab, records the height on both tabs and closes with the statistics
    // tab's OK.
    WhenModal<frmIndicatortestResult>([&](frmIndicatortestResult* w) {
      filled = w->parentWidget() == &form && w->TradesGrid->rowCount() > 0 &&
               w->StatisticsGrid->item(0, 0)->text() == "Total vinst" &&
               w->StatisticsGrid->item(1, 4)->text() == Q(DateToIsoText(prices[1].Date)) &&
               w->StatisticsGrid->item(2, 4)->text() == Q(DateToIsoText(prices.back().Date));
      trades_height = w->height();
      w->cmdHelp[0]->click();
      w->resultTabs->setCurrentIndex(frmIndicatortestResult::kStatisticsTab);
      statistics_height = w->height();
      w->cmdOK[1]->click();
    });
    form.cmdStart->click();
    QVERIFY(filled);
    QCOMPARE(f.help_opened, 1);
    QCOMPARE(statistics_height, trades_height);  // the size stays on either tab
    QVERIFY(f.presenter.shown().empty());
    // Starting loads the options dialog but keeps it hidden.
    QVERIFY(f.dialogs().Options() != nullptr && !f.dialogs().Options()->isVisible());
    QVERIFY(!f.Stored("Delay").empty());  // the options are saved at every run

    // Recomputes the trades on its own: the row's signals over the run's test prices, simulated
    // over bars 1 to TestPriceCount with the run's settings. The run's trades must equal those
    // made with the parameters in force and differ from those made with the defaults.
    const BacktestState& run = f.state.Backtest;
    QCOMPARE(run.Test.TestPriceCount, BarCount(prices));
    const IndicatorTestRow& test = *FindIndicatorTest("Moving Average");
    const auto trades_with = [&](const ParameterSet& p) {
      return SimulateTrades(IndicatorTestSignals(test, run.Test.TestPrices, p, QuietContext({}, false)),
                            run.Test.TestPrices, 1, run.Test.TestPriceCount, run.Settings);
    };
    QCOMPARE(run.Trades, trades_with(in_force));
    QVERIFY(run.Trades != trades_with(RegistryDefaultParameters()));
  }

  // first is read before the start moves, because the end date's minimum follows the start date
  // (see optionsLoadFromSettingsAndPrices). The dates set here leave a range in which the run
  // finds no trades. The result is one message, no trades, and no result window among the
  // top-level widgets.
  void emptyRangeSaysNoTradesAndShowsNoWindow() {
    Fixture f;
    f.Choose(0, 0);
    (void)f.dialogs().OptionsFieldsForRun();
    frmIndicatortestOptions* o = f.dialogs().Options();
    const QDate first = o->endDate->minimumDate();
    o->startDate->setDate(o->startDate->maximumDate());
    o->endDate->setDate(first);
    frmIndicatortest form(f.dialogs());
    form.cmdStart->click();
    QCOMPARE(f.presenter.shown().size(), 1u);
    QCOMPARE(f.presenter.last().text, std::string("Inga aktietransaktioner hittades"));
    QCOMPARE(f.state.Backtest.Trades.Count(), 0);
    for (QWidget* w : QApplication::topLevelWidgets())
      QCOMPARE(qobject_cast<frmIndicatortestResult*>(w), nullptr);
  }

  // A price file gone since the choice: the path message once (not again for the run's
  // own read), then the box; in MetaStock mode the same two.
  void startWithoutPricesSaysSoOnce_data() {
    // Each row removes the chosen object's prices after the choice. A row with the options already
    // loaded checks that their earlier read does not add or drop a message.
    QTest::addColumn<bool>("metastock");
    QTest::addColumn<bool>("options_loaded");
    QTest::addRow("own files") << false << false;
    QTest::addRow("own files, options loaded") << false << true;
    QTest::addRow("MetaStock") << true << false;
  }
  void startWithoutPricesSaysSoOnce() {
    QFETCH(bool, metastock);
    QFETCH(bool, options_loaded);
    Fixture f;
    if (metastock) f.UseMetaStock();
    f.Choose(0, 0);
    if (options_loaded) (void)f.dialogs().OptionsFieldsForRun();
    // The key is read before the prices are made unreadable, while the choice still resolves.
    const std::string key = f.dialogs().PriceKeyForTestObject();
    // Resetting both the reader and the source leaves the price store with a null source. The
    // comma operator resets both in one statement.
    if (metastock)
      f.state.MetaStockReaderHandle.reset(), f.source.reset();  // the folder cannot be read now
    else
      f.files.FailReadsOf("/data/" + std::string(TrimBlanks(key)) + kPriceFileExtension);
    frmIndicatortest form(f.dialogs());
    form.cmdStart->click();
    // Exactly two messages: the path message once, then the too-few-prices message with no icon.
    QCOMPARE(f.presenter.shown().size(), 2u);
    QCOMPARE(f.presenter.shown()[0].text, std::string(kBadPathMessage));
    QCOMPARE(f.presenter.shown()[1].text, std::string(kTooFewTestPricesText));
    QCOMPARE(f.presenter.shown()[1].icon, MessageIcon::None);
  }

  void optionsLoadFromSettingsAndPrices() {
    Fixture f;
    // A percentage of 0.2 shows as "0,2", so the field uses a decimal comma. The start capital of
    // 10000 comes from the settings loaded by the fixture, where nothing was stored.
    f.record().Percentage = 0.2f;
    f.record().Delay = 3;
    f.Choose(0, 0);
    const PriceSeries& prices = f.data.prices[static_cast<size_t>(f.FirstObject())];
    IndicatortestOptionsFields fields = f.dialogs().OptionsFieldsForRun();
    frmIndicatortestOptions* o = f.dialogs().Options();
    QCOMPARE(o->txtInitialEquity->text(), QString("10000"));
    QCOMPARE(o->txtDelay->text(), QString("3"));
    QCOMPARE(o->txtPercentageCommission->text(), QString("0,2"));
    QCOMPARE(o->rangeLabel->text(), Q("Databasen omfattar " + DateToIsoText(prices[1].Date) + " - " +
                                      DateToIsoText(prices.back().Date)));
    // The run fields take the floor of the first and last bar's Date, so a fraction of a day in a
    // date is dropped.
    QCOMPARE(fields.StartDay, std::floor(prices[1].Date));
    QCOMPARE(fields.EndDay, std::floor(prices.back().Date));
    // The two date pickers limit each other: the start can go no later than the end's date, and
    // the end no earlier than the start's.
    QCOMPARE(o->startDate->maximumDate(), o->endDate->date());
    QCOMPARE(o->endDate->minimumDate(), o->startDate->date());
    QCOMPARE(f.state.Backtest.Test.TestPriceCount, BarCount(prices));
    QVERIFY(!o->isVisible());
  }

  // In percentage mode only the percentage field is enabled, and optMinimum swaps that. Both
  // fields are typed in, yet OK stores only the minimum, 95, and Percentage keeps 0.2, so the
  // disabled field's "7" is ignored. The read-back record gets the record's dates copied in, so
  // the comparison covers every other field the store wrote.
  void minimumCommissionStoresMinimumKeepsPercentage() {
    Fixture f;
    f.record().Percentage = 0.2f;
    f.record().UsePercentageCommission = kFlagTrue;
    f.Choose(0, 0);
    bool swapped = false;
    WhenModal<frmIndicatortestOptions>([&](frmIndicatortestOptions* o) {
      QVERIFY(o->txtPercentageCommission->isEnabled() && !o->txtMinCommission->isEnabled());
      o->optMinimum->click();
      swapped = !o->txtPercentageCommission->isEnabled() && o->txtMinCommission->isEnabled();
      o->txtMinCommission->setText("95");
      o->txtPercentageCommission->setText("7");
      o->cmdOK->click();
    });
    // Opens the options modally with no parent; the handler armed above runs inside that call.
    f.dialogs().ShowOptions(nullptr);
    QVERIFY(swapped);
    QCOMPARE(f.record().MinCommission, 95.0f);
    QCOMPARE(f.record().Percentage, 0.2f);
    QCOMPARE(f.Stored("MinCommission"), std::string("95"));
    QCOMPARE(f.Stored("UsePercentageCommission"), std::string("False"));
    // Hidden by OK, not unloaded: the fields stay as the user left them.
    QVERIFY(f.dialogs().Options() != nullptr);
    QCOMPARE(f.dialogs().Options()->txtMinCommission->text(), QString("95"));
    BacktestSettings read_back;
    LoadIndicatortestSettings(f.settings, read_back);
    read_back.StartDate = f.record().StartDate;
    read_back.EndDate = f.record().EndDate;
    QCOMPARE(read_back, f.record());
  }

  // A start after the end: one message in the language in force, the options stay open
  // and nothing is stored; the same day for both is a period of one bar.
  void optionsRefuseAStartAfterTheEnd_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::addRow("Swedish") << int(kSwedish) << "Startdatumet får inte ligga efter slutdatumet.";
    QTest::addRow("English") << int(kEnglish) << "The start date must not be later than the end date.";
  }
  void optionsRefuseAStartAfterTheEnd() {
    QFETCH(int, language);
    QFETCH(QString, message);
    Fixture f;
    // CurrentLanguage takes a uint8_t, so the row's int is cast back.
    f.state.Language().CurrentLanguage = static_cast<std::uint8_t>(language);
    f.Choose(0, 0);
    bool stayed = false;
    bool focused = false;
    bool stored = true;
    QDate last;
    // The start is set to its maximum (the last day) and the end one day earlier, and the first OK
    // is refused. The test then records that the dialog stayed open with focus on the start picker
    // and nothing stored. It then sets the end back to the last day, and the second OK is accepted
    // with start and end both on that day.
    WhenModal<frmIndicatortestOptions>([&](frmIndicatortestOptions* o) {
      last = o->startDate->maximumDate();
      o->startDate->setDate(last);
      o->endDate->setDate(last.addDays(-1));
      o->cmdOK->click();
      stayed = o->isVisible();
      focused = o->focusWidget() == o->startDate;
      // InitialEquity serves as the marker key. An accepted OK writes it, as
      // optionsRefuseAStartCapitalBelowOne checks afterwards, so its absence means nothing was
      // stored.
      stored = f.settings.Has(kIndicatortestSection, "InitialEquity");
      o->endDate->setDate(last);
      o->cmdOK->click();
    });
    f.dialogs().ShowOptions(nullptr);
    QVERIFY(stayed);
    QVERIFY(focused);
    QVERIFY(!stored);
    QCOMPARE(f.presenter.shown().size(), 1u);
    QCOMPARE(Q(f.presenter.last().text), message);
    QCOMPARE(f.presenter.last().icon, MessageIcon::Exclamation);
    QCOMPARE(f.record().StartDate, f.record().EndDate);
    // The end is stored as the day number of the last picker date, as an int32.
    QCOMPARE(f.record().EndDate, static_cast<std::int32_t>(DayNumberOf(last)));
  }

  // A start capital below 1: one message in the language in force, the options stay open
  // on the field and nothing is stored; 1 itself is taken.
  void optionsRefuseAStartCapitalBelowOne_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    const QString swedish = "Startkapitalet måste vara minst 1.";
    const QString english = "The initial capital must be at least 1.";
    QTest::addRow("Swedish 0") << int(kSwedish) << "0" << swedish << "Felmeddelande";
    QTest::addRow("Swedish -5000") << int(kSwedish) << "-5000" << swedish << "Felmeddelande";
    QTest::addRow("English 0") << int(kEnglish) << "0" << english << "Error Message";
    QTest::addRow("English -5000") << int(kEnglish) << "-5000" << english << "Error Message";
    // Fractions the whole-number check rounds to 1, which the store would drop: the floor is
    // 1 as typed, not above 0.
    QTest::addRow("Swedish 0,6") << int(kSwedish) << "0,6" << swedish << "Felmeddelande";
    QTest::addRow("English 0.6") << int(kEnglish) << "0.6" << english << "Error Message";
  }
  void optionsRefuseAStartCapitalBelowOne() {
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Fixture f;
    f.state.Language().CurrentLanguage = static_cast<std::uint8_t>(language);
    f.Choose(0, 0);
    bool stayed = false;
    bool focused = false;
    bool stored = true;
    bool taken = false;
    // Types the row's text and clicks OK, expecting a refusal. It then types "1" and clicks OK
    // again in the same modal run, which must be accepted.
    WhenModal<frmIndicatortestOptions>([&](frmIndicatortestOptions* o) {
      o->txtInitialEquity->setText(typed);
      o->cmdOK->click();
      stayed = o->isVisible();
      focused = o->focusWidget() == o->txtInitialEquity;
      stored = f.settings.Has(kIndicatortestSection, "InitialEquity");
      o->txtInitialEquity->setText("1");
      o->cmdOK->click();
      // Refused, the dialog would wait for a user: closed here, the test fails at once.
      taken = !o->isVisible();
      if (!taken) o->reject();
    });
    f.dialogs().ShowOptions(nullptr);
    QVERIFY(stayed);
    QVERIFY(focused);
    QVERIFY(!stored);
    QVERIFY2(taken, "a start capital of 1 was refused");
    QCOMPARE(f.presenter.shown().size(), 1u);
    QCOMPARE(Q(f.presenter.last().text), message);
    QCOMPARE(Q(f.presenter.last().title), title);
    QCOMPARE(f.presenter.last().icon, MessageIcon::Critical);
    // The accepted 1 is kept as exactly 1.0 and stored as "1"; the refusal before it had a
    // Critical icon and the row's language title.
    QCOMPARE(f.record().InitialEquity, 1.0f);
    QCOMPARE(f.Stored("InitialEquity"), std::string("1"));
  }

  // What the start capital field takes is what is kept: the text is read once, in the
  // program's number format (either decimal mark, an exponent), for the check and for the
  // store, and the stored text reads back as that number. A text refused stores nothing.
  void optionsKeepTheStartCapitalTheFieldTakes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty when taken
    QTest::addColumn<float>("kept");
    QTest::addColumn<QString>("stored");  // empty when nothing is stored
    const QString below_one = "Startkapitalet måste vara minst 1.";
    const QString taken;
    // The stored text always uses a decimal point, even when the field took a comma, as in "12,5".
    // A refused text keeps the loaded 10000 and stores nothing. "9e-1" is refused by the below-one
    // check, while "1 000" and "abc" are refused by the whole-number check.
    QTest::addRow("1") << "1" << taken << 1.0f << "1";  // the least
    QTest::addRow("1,0") << "1,0" << taken << 1.0f << "1";
    QTest::addRow("0,9e1") << "0,9e1" << taken << 9.0f << "9";
    QTest::addRow("1e3") << "1e3" << taken << 1000.0f << "1000";
    QTest::addRow("12,5") << "12,5" << taken << 12.5f << "12.5";
    QTest::addRow("12.5") << "12.5" << taken << 12.5f << "12.5";
    QTest::addRow("9e-1") << "9e-1" << below_one << 10000.0f << "";
    QTest::addRow("1 000") << "1 000" << kWholeNumber << 10000.0f << "";
    QTest::addRow("abc") << "abc" << kWholeNumber << 10000.0f << "";
  }
  void optionsKeepTheStartCapitalTheFieldTakes() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(float, kept);
    QFETCH(QString, stored);
    Fixture f;
    f.Choose(0, 0);
    bool stayed = false;
    // On a refusal Cancel closes the dialog so ShowOptions returns. On an acceptance OK has
    // already hidden it.
    WhenModal<frmIndicatortestOptions>([&](frmIndicatortestOptions* o) {
      o->txtInitialEquity->setText(typed);
      o->cmdOK->click();
      stayed = o->isVisible();
      if (stayed) o->cmdCancel->click();
    });
    f.dialogs().ShowOptions(nullptr);
    QCOMPARE(stayed, !message.isEmpty());
    QCOMPARE(f.presenter.shown().size(), message.isEmpty() ? 0u : 1u);
    if (!message.isEmpty()) {
      QCOMPARE(Q(f.presenter.last().text), message);
    }
    // QCOMPARE_EQ compares with ==, unlike the fuzzy float QCOMPARE, so the kept value must be
    // exact.
    QCOMPARE_EQ(f.record().InitialEquity, kept);
    // The empty default makes a missing key read as "", which matches the empty stored column of
    // refused rows.
    QCOMPARE(Q(f.settings.Get(kIndicatortestSection, "InitialEquity", "")), stored);
    BacktestSettings read_back;
    LoadIndicatortestSettings(f.settings, read_back);
    QCOMPARE_EQ(read_back.InitialEquity, kept);
  }

  // Return pressed in each field runs that field's own check. The whole-number fields give the
  // shared message with the "Inget heltal" title, and the percentage field gives the decimal
  // message and title.
  void optionsFieldChecksRefuseAndEnterStoresNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addRow("delay") << "txtDelay"
                           << "a" << kWholeNumber << "Inget heltal";
    QTest::addRow("initial equity") << "txtInitialEquity"
                                    << "1x" << kWholeNumber << "Inget heltal";
    QTest::addRow("minimum") << "txtMinCommission"
                             << "b" << kWholeNumber << "Inget heltal";
    QTest::addRow("percentage") << "txtPercentageCommission"
                                << "c" << Q(std::string(kDecimalMessage)) << Q(std::string(kDecimalTitle));
  }
  void optionsFieldChecksRefuseAndEnterStoresNothing() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Fixture f;
    f.Choose(0, 0);
    f.dialogs().OptionsFieldsForRun();
    frmIndicatortestOptions* o = f.dialogs().Options();
    // The minimum field is enabled only after optMinimum is clicked, so a row for that field
    // clicks it first.
    if (field == "txtMinCommission") o->optMinimum->click();
    // The dialog is shown non-modally, exposed and activated so that keyboard focus and the Return
    // key reach the field. QApplication::focusWidget only reports focus in the active window.
    o->show();
    QVERIFY(QTest::qWaitForWindowExposed(o));
    o->activateWindow();
    auto* edit = o->findChild<QLineEdit*>(field);
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.presenter.shown().size(), 1u);
    QCOMPARE(Q(f.presenter.last().text), message);
    QCOMPARE(Q(f.presenter.last().title), title);
    QCOMPARE(f.presenter.last().icon, MessageIcon::Critical);
    QVERIFY(o->isVisible());
    // After the refusal, focus is back on the field that was refused.
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(!f.settings.Has(kIndicatortestSection, "InitialEquity"));
  }

  void optionsCancelUnloadsAndNextRunReloads() {
    Fixture f;
    f.Choose(0, 0);
    const IndicatortestOptionsFields first = f.dialogs().OptionsFieldsForRun();
    // The dialog loaded for the first object keeps its dates, so a run for the second object
    // returns the same StartDay and EndDay.
    f.Choose(0, 1);  // another object: a run keeps the dates the loaded dialog holds
    const IndicatortestOptionsFields second = f.dialogs().OptionsFieldsForRun();
    QCOMPARE(second.StartDay, first.StartDay);
    QCOMPARE(second.EndDay, first.EndDay);
    // Cancel unloads the dialog, so Options() is null and nothing is stored. The next run loads it
    // afresh and reads the second object's prices, taken here as the catalogue entry right after
    // FirstObject().
    WhenModal<frmIndicatortestOptions>([](frmIndicatortestOptions* o) { o->cmdCancel->click(); });
    f.dialogs().ShowOptions(nullptr);
    QCOMPARE(f.dialogs().Options(), nullptr);
    QVERIFY(!f.settings.Has(kIndicatortestSection, "InitialEquity"));
    f.dialogs().OptionsFieldsForRun();
    const PriceSeries& second_prices = f.data.prices[static_cast<size_t>(f.FirstObject() + 1)];
    QCOMPARE(f.state.Backtest.Test.TestPriceCount, BarCount(second_prices));
  }

  void objectWithoutPricesOpensNoOptions() {
    Fixture f;
    f.Choose(0, 0);
    // Removes the chosen object's price file. No handler is armed, so ShowOptions must answer with
    // the no-prices message rather than open a dialog.
    QVERIFY(
        f.files
            .Remove(fs::path("/data") /
                    (std::string(TrimBlanks(
                         f.data.catalogue.InvestmentArray[static_cast<size_t>(f.FirstObject())].FileCode)) +
                     ".prc"))
            .ok());
    f.dialogs().ShowOptions(nullptr);
    QCOMPARE(f.presenter.last().text, std::string("Det finns inga kurser för objektet"));
  }

  void stopsStoreEachPage() {
    Fixture f;
    // The handler changes choices on several pages, then clicks OK on page 3. The stored keys show
    // that one OK writes the fields of every page. txtBreakevenLevel's "1,5" is read as 1.5, and
    // an inactivity period of -1 is taken here.
    f.record().BreakevenMethodIsPercent = kFlagTrue;
    f.Choose(0, 0);
    f.dialogs().OptionsFieldsForRun();
    WhenModal<frmIndicatortestStops>([&](frmIndicatortestStops* s) {
      s->chkBreakevenLong->setChecked(true);
      s->chkMaxlossShort->setChecked(true);
      s->chkTrailingLong->setChecked(true);
      s->optInactivityPercent->setChecked(true);
      s->optTrailingPoints->setChecked(true);
      s->txtBreakevenLevel->setText("1,5");
      s->txtInactivityPeriods->setText("-1");
      s->stopTabs->setCurrentIndex(3);
      s->cmdOK[3]->click();
    });
    // Opens the stops dialog modally with no parent; the handler above runs inside this call.
    f.dialogs().ShowStops(nullptr);
    QCOMPARE(f.Stored("UseBreakevenLongPositions"), std::string("True"));
    QCOMPARE(f.Stored("UseBreakevenShortPositions"), std::string("False"));
    QCOMPARE(f.Stored("UseMaxLossShortPositions"), std::string("True"));
    QCOMPARE(f.Stored("UseTrailingLongPositions"), std::string("True"));
    QCOMPARE(f.Stored("InactivityMethodIsPercent"), std::string("True"));
    QCOMPARE(f.Stored("TrailingMethodIsPercent"), std::string("False"));
    QCOMPARE(f.Stored("BreakevenMethodIsPercent"), std::string("False"));
    QCOMPARE(f.record().BreakevenLevel, 1.5f);
    QCOMPARE(f.record().InactivityPeriods, -1);
    // Hidden, its pages keep their own choices.
    QVERIFY(f.dialogs().Stops()->optInactivityPercent->isChecked());
    QVERIFY(f.dialogs().Stops()->optTrailingPoints->isChecked());
  }

  void stopsCancelStoresNothingAndReopenShowsStored() {
    Fixture f;
    // No object is chosen, since the stops dialog does not need one. The record's values are
    // changed in the dialog, and Cancel on page 2 unloads it with no key at all stored.
    f.record().UseProfitTakingShortPositions = kFlagTrue;
    f.record().TrailingPeriods = 4;
    WhenModal<frmIndicatortestStops>([](frmIndicatortestStops* s) {
      s->chkProfitTakingShort->setChecked(false);
      s->txtTrailingPeriods->setText("9");
      s->stopTabs->setCurrentIndex(2);
      s->cmdCancel[2]->click();
    });
    f.dialogs().ShowStops(nullptr);
    QCOMPARE(f.dialogs().Stops(), nullptr);
    QVERIFY(f.settings.Keys(kIndicatortestSection).empty());
    bool shows_stored = false;
    // Reopening builds a new dialog that shows the record's values again and starts on page 0, not
    // on the page last cancelled.
    WhenModal<frmIndicatortestStops>([&](frmIndicatortestStops* s) {
      shows_stored = s->chkProfitTakingShort->isChecked() && s->txtTrailingPeriods->text() == "4" &&
                     s->stopTabs->currentIndex() == 0;
      s->cmdCancel[0]->click();
    });
    f.dialogs().ShowStops(nullptr);
    QVERIFY(shows_stored);
  }

  // Every amount of the two settings dialogs shows in every digit its float needs, whatever
  // the field's typing limit: OK on the untouched dialog keeps the amounts as they were, bit
  // for bit (or, for one its field does not take, such as a start capital of 1E+20, refuses
  // and keeps them too).
  void untouchedSettingsDialogsKeepTheAmounts_data() {
    // One row for each pair of the eight amount fields and the awkward floats.
    QTest::addColumn<QString>("field");
    QTest::addColumn<float>("value");
    for (const char* field : {"InitialEquity", "Percentage", "MinCommission", "BreakevenLevel",
                              "InactivityMinChange", "MaxLossLevel", "ProfitTarget", "TrailingProfitRisk"})
      for (const test::AwkwardFloat& a : test::kAwkwardFloats)
        QTest::addRow("%s %s", field, a.name) << QString(field) << a.value;
  }
  void untouchedSettingsDialogsKeepTheAmounts() {
    QFETCH(QString, field);
    QFETCH(float, value);
    using B = BacktestSettings;
    // Maps each field name to a pointer to the matching record member. After the dialog every
    // listed amount is compared, not only the one set, so OK cannot alter any other amount
    // unnoticed.
    const std::map<QString, float B::*> amounts = {{"InitialEquity", &B::InitialEquity},
                                                   {"Percentage", &B::Percentage},
                                                   {"MinCommission", &B::MinCommission},
                                                   {"BreakevenLevel", &B::BreakevenLevel},
                                                   {"InactivityMinChange", &B::InactivityMinChange},
                                                   {"MaxLossLevel", &B::MaxLossLevel},
                                                   {"ProfitTarget", &B::ProfitTarget},
                                                   {"TrailingProfitRisk", &B::TrailingProfitRisk}};
    float B::*amount = amounts.at(field);
    Fixture f;
    f.Choose(0, 0);
    // Commission is set on, with minimum mode only for MinCommission, so the field under test is
    // the one its dialog takes.
    f.record().UseCommission = kFlagTrue;
    f.record().UsePercentageCommission = ToFlag(field != "MinCommission");
    f.record().UseMinimumCommission = ToFlag(field == "MinCommission");
    f.record().*amount = value;
    const BacktestSettings before = f.record();
    QString shown;
    // The start capital, percentage and minimum live in the options dialog; every other listed
    // amount is in the stops dialog.
    const bool stops = amount != &B::InitialEquity && amount != &B::Percentage && amount != &B::MinCommission;
    if (stops) {
      // Every line edit's text is gathered for the failure message. If OK is refused and the
      // dialog stays visible, Cancel ends the modal run.
      WhenModal<frmIndicatortestStops>([&](frmIndicatortestStops* s) {
        for (QLineEdit* e : s->findChildren<QLineEdit*>()) shown += e->text() + " ";
        s->cmdOK[0]->click();
        if (s->isVisible()) s->cmdCancel[0]->click();
      });
      f.dialogs().ShowStops(nullptr);
    } else {
      WhenModal<frmIndicatortestOptions>([&](frmIndicatortestOptions* o) {
        for (QLineEdit* e : o->findChildren<QLineEdit*>()) shown += e->text() + " ";
        o->cmdOK->click();
        if (o->isVisible()) o->cmdCancel->click();
      });
      f.dialogs().ShowOptions(nullptr);
    }
    bool same = true;
    // SameBits compares bit patterns, so even a value that compares equal but has different bits,
    // such as -0 against 0, fails the test.
    for (const auto& [name, kept] : amounts) same = same && test::SameBits(f.record().*kept, before.*kept);
    QVERIFY2(same, qPrintable("the dialog showed " + shown));
  }

  void stopsFieldChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    // The breakeven and profit target fields are decimal fields whose refusal has a Critical icon.
    // The days fields are whole-number fields whose refusal has no icon and the "Felmeddelande"
    // title; a negative trailing period is refused.
    const QString decimal = Q(std::string(kDecimalMessage)), decimal_title = Q(std::string(kDecimalTitle));
    const int critical = static_cast<int>(MessageIcon::Critical), none = static_cast<int>(MessageIcon::None);
    QTest::addRow("breakeven letter")
        << "txtBreakevenLevel" << 0 << "a" << decimal << decimal_title << critical;
    QTest::addRow("profit target letter")
        << "txtProfitTakingTarget" << 3 << "x" << decimal << decimal_title << critical;
    QTest::addRow("inactivity days letter")
        << "txtInactivityPeriods" << 1 << "a" << kWholeNumber << "Felmeddelande" << none;
    QTest::addRow("trailing days negative")
        << "txtTrailingPeriods" << 4 << "-1" << kWholeNumber << "Felmeddelande" << none;
  }
  void stopsFieldChecks() {
    QFETCH(QString, field);
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, icon);
    Fixture f;
    // Built directly and shown non-modally with the fixture's dialogs, so no object choice and no
    // modal handler are needed.
    frmIndicatortestStops s(f.dialogs());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.activateWindow();
    s.stopTabs->setCurrentIndex(page);
    auto* edit = s.findChild<QLineEdit*>(field);
    edit->setFocus();
    edit->setText(text);
    // Each page has its own OK button, indexed by page, and the current page's button is clicked.
    s.cmdOK[static_cast<size_t>(page)]->click();
    QCOMPARE(f.presenter.shown().size(), 1u);
    QCOMPARE(Q(f.presenter.last().text), message);
    QCOMPARE(Q(f.presenter.last().title), title);
    QCOMPARE(static_cast<int>(f.presenter.last().icon), icon);
    QVERIFY(s.isVisible());
    QCOMPARE(QApplication::focusWidget(), edit);
    // After a refusal the section holds no keys at all.
    QVERIFY(f.settings.Keys(kIndicatortestSection).empty());
  }
};

}  // namespace pk

using pk::IndicatorTestDialogsTest;
// Registers the test class; the moc include after it is needed because Q_OBJECT is declared in
// this .cpp file.
PK_QTEST_REGISTER(IndicatorTestDialogsTest)
#include "indicator_test_dialogs_test.moc"
