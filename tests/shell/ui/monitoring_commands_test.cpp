// The price-monitoring commands on the real main window over the sample data: the alert
// list (Ctrl+B and Toolbar1 button 12), the day-quotes list (Ctrl+L) and its settings.
#include "shell/ui/monitoring_commands.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "monitoring/ui/stock_list_windows.h"
#include "monitoring/ui/trigger_windows.h"
#include "sample_data/sample_data.h"
#include "shell/ui/main_mdi.h"
#include "support/modal_window.h"
#include "support/qt_test.h"
#include "support/started_state.h"

namespace pk {

namespace {

using test::WhenModal;

// Builds a main window and the monitoring commands over an in-memory file system. The members are
// initialised in the order they are declared, so `main`, `env` and `commands` are built only after
// `state`, `settings`, `files` and `presenter`, which they take.
struct Fixture {
  ShellState state;
  MainMDI main{state};
  MemoryFileSystem files;
  SettingsStore settings{"/cfg/settings.ini", files};
  RecordingPresenter presenter;
  ShellEnvironment env{settings, files, presenter};
  sample::SampleData data = sample::MakeSampleData();
  MonitoringCommands commands{main, state, env};

  Fixture() {
    files.AddFolder("/data");
    // The sample files are written to /data before the load runs. The catalogue is then taken from
    // `data`, so the counts in `Listed` match what the windows show.
    if (!sample::WriteSampleData(files, "/data", true).ok()) qFatal("sample data not written");
    test::RunLoadWithoutWindows(state, env);
    state.Objects.Objects = data.catalogue;
    // Makes one include flag for each group, plus slot 0, which is switched off. With three groups
    // this gives {false, true, true, true}.
    state.GroupIncludeFlags.assign(static_cast<size_t>(data.catalogue.GroupCount) + 1, true);
    state.GroupIncludeFlags[0] = false;
  }
  // The objects of groups `from`.. with at least two days.
  int Listed(int skip_group = 0) const {
    int n = 0;
    // Starts at index 1, so entry 0 is never counted. An object counts when it has at least two
    // bars and its group number is not `skip_group`.
    for (size_t k = 1; k < data.prices.size(); ++k)
      if (data.catalogue.InvestmentArray[k].GroupNumber != skip_group && BarCount(data.prices[k]) >= 2) ++n;
    return n;
  }
};

}  // namespace

class MonitoringCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void commandsCarryTheirKeys() {
    Fixture f;
    QCOMPARE(f.main.Commands().Action("ID_DayQuotes")->shortcut(), QKeySequence("Ctrl+L"));
    QCOMPARE(f.main.Commands().Action("ID_Trigger")->shortcut(), QKeySequence("Ctrl+B"));
    // Toolbar1 button 12 and ID_Trigger share one action, so the button has the same shortcut.
    QCOMPARE(f.main.Commands().Action("Toolbar1.12"), f.main.Commands().Action("ID_Trigger"));
    QVERIFY(f.main.Commands().IsAttached("ID_DayQuotesSettings"));
  }

  void dayQuotesFollowTheGroupSettings() {
    Fixture f;
    int pages = 0, rows = -1;
    // The handler is set up before the trigger, because the window is modal and the trigger
    // returns only after it closes.
    WhenModal<frmStockList>([&](frmStockList* window) {
      pages = window->Tabs->count();
      rows = window->GridBorslista->rowCount();
      window->cbCancel->click();
    });
    f.main.Commands().Action("ID_DayQuotes")->trigger();
    QCOMPARE(pages, 3);
    QCOMPARE(rows, f.Listed());

    WhenModal<frmStockListSettings>([&](frmStockListSettings* dialog) {
      dialog->chkIncludeCategory[0]->setChecked(false);  // "Industri"
      dialog->cmdOk->click();
    });
    // Unchecking the first category saves Include1 as "False". After that the list leaves out
    // group 1, so it shows fewer rows.
    f.main.Commands().Action("ID_DayQuotesSettings")->trigger();
    QCOMPARE(QString::fromStdString(f.settings.Get("StockList", "Include1")), QString("False"));

    WhenModal<frmStockList>([&](frmStockList* window) {
      rows = window->GridBorslista->rowCount();
      window->cbOK->click();
    });
    f.main.Commands().Action("ID_DayQuotes")->trigger();
    QCOMPARE(rows, f.Listed(1));
    QVERIFY(rows < f.Listed());
  }

  void firstStartAsksNothingAndCreatesNothing() {
    Fixture f;
    // The settings file as the load left it, so any write by the startup check would show up in
    // the comparison.
    const Bytes settings_before = *f.files.Get("/cfg/settings.ini");  // as the load left it
    ShellServices services;
    services.CheckTriggersAtStartup = [&f] { f.commands.CheckTriggersAtStartup(); };
    services.CheckTriggersAtStartup();
    QVERIFY(f.presenter.shown().empty());
    QCOMPARE(f.files.Get("/prog/triggers.dta"), nullptr);
    QCOMPARE(*f.files.Get("/cfg/settings.ini"), settings_before);
  }

  void alertButtonOpensTheListOnAFirstRun() {
    Fixture f;
    int rows = -1;
    // On a first run the alert list opens empty. Closing it shows no message and creates no
    // triggers file.
    WhenModal<frmTriggers>([&](frmTriggers* list) {
      rows = list->alertGrid->rowCount();
      list->reject();
    });
    f.main.Commands().Action("Toolbar1.12")->trigger();
    QCOMPARE(rows, 0);
    QVERIFY(f.presenter.shown().empty());
    QCOMPARE(f.files.Get("/prog/triggers.dta"), nullptr);
  }
};

PK_QTEST_REGISTER(MonitoringCommandsTest)

}  // namespace pk

#include "monitoring_commands_test.moc"
