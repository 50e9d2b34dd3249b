// The print and preview commands on the real main window: the toolbars are off while the
// page is previewed or printed, and the page reads the current chart window.
#include "shell/ui/print_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>

#include "chartwindow/chart_driver_fakes.h"
#include "core/day_numbers.h"
#include "shell/ui/main_mdi.h"
#include "support/qt_test.h"
#include "support/started_state.h"

namespace pk {

namespace {

// Stands in for the print dialogs. It counts printer dialogs and modal shows, answers the printer
// dialog with confirm_printer, and always declines page setup.
class ScriptedDialogs final : public PrintDialogs {
 public:
  // False by default, so a press of the print button reads as a printer dialog the user cancelled.
  bool confirm_printer = false;
  int printer_dialogs = 0;
  int modal_shows = 0;
  bool PrinterDialog(QPrinter&, QWidget*) override {
    ++printer_dialogs;
    return confirm_printer;
  }
  bool PageSetupDialog(QPrinter&, QWidget*) override { return false; }
  // Shows the window without blocking, so trigger() returns while the preview is still open and
  // the test can inspect it and then close it.
  void ShowModal(QDialog& window) override {
    ++modal_shows;
    window.show();
  }
};

}  // namespace

class PrintCommandsTest : public QObject {
  Q_OBJECT

  struct Fixture {
    // Members are built in declaration order. The state comes before main, files before settings,
    // and settings and presenter before env. dialogs comes before commands, which keeps its
    // address.
    ShellState state;
    MainMDI main{state};
    MemoryFileSystem files;
    SettingsStore settings{"/cfg/settings.ini", files};
    RecordingPresenter presenter;
    ShellEnvironment env{settings, files, presenter};
    ScriptedDialogs dialogs;
    PrintCommands commands{main, state, settings, presenter, &dialogs};

    // Loads with no windows, then gives the day chart 40 bars dated ToDayNumber(2024, 3, 1) + d
    // for d = 1..40, with bars 11 to 40 visible. The preview test expects FirstDate to be the date
    // of d = 11, which is 2024-03-12.
    Fixture() {
      test::RunLoadWithoutWindows(state, env);
      ActiveChart(state.Chart).Period = kPeriodDay;
      ActiveChart(state.Chart).ShowHLC = true;
      for (int d = 1; d <= 40; ++d) {
        PriceBar bar;
        bar.Date = ToDayNumber(2024, 3, 1) + d;
        // Lows cycle through 10, 11 and 12. For d = 4: low 11, high 13, open and close 12, volume
        // 4000.
        bar.Low = 10.0f + static_cast<float>(d % 3);
        bar.High = bar.Low + 2;
        bar.Open = bar.Close = bar.Low + 1;
        bar.Volume = 1000.0f * static_cast<float>(d);
        state.Objects.ActivePrices.push_back(bar);
      }
      // Read back unchanged as CurrentObjectIndex by pageReadsTheCurrentChart.
      state.Objects.CurrentObjectIndex = 3;
      state.Runtime.Plot.Scaling.FirstBar = 11;
      state.Runtime.Plot.Scaling.LastBar = 40;
    }
    // Adds a bare widget as a subwindow and makes the newest one active. It then enables the print
    // and preview commands and toolbar buttons 1.4 and 1.5; without this, the button triggers in
    // the tests would do nothing.
    void OpenChartWindow(const QString& caption) {
      auto* chart = new QWidget;
      chart->setWindowTitle(caption);
      main.MdiArea()->addSubWindow(chart)->show();
      main.MdiArea()->setActiveSubWindow(main.MdiArea()->subWindowList().back());
      // As the chart driver does once a chart is shown.
      for (const char* key : {"ID_Print", "ID_Preview", "Toolbar1.5", "Toolbar1.4"})
        main.Commands().SetEnabled(QString::fromLatin1(key), true);
    }
    // True only when toolbars 1, 2 and 3 are all enabled.
    bool ToolbarsEnabled() const {
      for (int t = 1; t <= 3; ++t)
        if (!main.Toolbar(t)->isEnabled()) return false;
      return true;
    }
  };

 private slots:
  // Button 4 of toolbar 1 is preview. The window is titled "Utskrift [caption]", the toolbars stay
  // off while it shows, and they come back once it closes.
  void previewButtonKeepsTheToolbarsOffUntilTheWindowCloses() {
    Fixture f;
    f.OpenChartWindow(QStringLiteral("Testbolaget Dag"));
    f.main.ToolbarButton(1, 4)->trigger();
    FrmPrint* window = f.commands.Printing().Window();
    QVERIFY(window != nullptr && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Utskrift [Testbolaget Dag]"));
    QCOMPARE(f.commands.Printing().LastBuild().FirstDate, ToDayNumber(2024, 3, 12));
    QVERIFY(!f.ToolbarsEnabled());
    window->close();
    QVERIFY(f.ToolbarsEnabled());
  }

  // Button 5 of toolbar 1 is print. The printer dialog is declined, so one dialog is shown,
  // nothing is built (Count 0) and the toolbars are enabled again.
  void cancelledPrintButtonEnablesTheToolbars() {
    Fixture f;
    f.OpenChartWindow(QStringLiteral("Testbolaget Dag"));
    f.main.ToolbarButton(1, 5)->trigger();
    QCOMPARE(f.dialogs.printer_dialogs, 1);
    QCOMPARE(f.commands.Printing().LastBuild().Count, 0);
    QVERIFY(f.ToolbarsEnabled());
  }

  // With no subwindow the command still reports that it ran. It shows exactly one message, opens
  // no modal window and leaves the toolbars on.
  void noChartWindow() {
    Fixture f;
    QVERIFY(f.main.Commands().Run(QStringLiteral("ID_Preview")));
    QCOMPARE(f.presenter.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.presenter.last().text), QStringLiteral("modPrint - CreatePage - 40"));
    QVERIFY(f.ToolbarsEnabled());
    QCOMPARE(f.dialogs.modal_shows, 0);
  }

  // The screen or the optimiser may be the active window of the area: the page is still
  // the chart's, under its own caption.
  void pageIsNamedAfterTheChartWhateverWindowIsActive() {
    // "Optimering" is opened last and so is the active subwindow. The caption still comes from
    // CurrentChartForm.
    Fixture f;
    test::FakeChartWindow chart;
    chart.caption = "Första Dag";
    f.state.Runtime.CurrentChartForm = &chart;
    f.OpenChartWindow(QStringLiteral("Första Dag"));
    f.OpenChartWindow(QStringLiteral("Optimering"));
    const std::optional<PrintChartContext> context = MainWindowPrintSource(f.main, f.state).CurrentChart();
    QVERIFY(context.has_value());
    QCOMPARE(QString::fromStdString(context->Caption), QStringLiteral("Första Dag"));
  }

  // The record added by AddChartRecord is the one ActiveChart changes to the week period. Of the
  // trend lines, only the week's slot 2 should reach the page; the day's slot 3 belongs to another
  // period.
  void pageReadsTheCurrentChart() {
    Fixture f;
    f.OpenChartWindow(QStringLiteral("Första Dag"));
    f.OpenChartWindow(QStringLiteral("Andra Vecka"));
    const int chart = AddChartRecord(f.state.Chart);
    ActiveChart(f.state.Chart).Period = kPeriodWeek;
    f.state.Chart.LabelSets[static_cast<size_t>(chart)] = 5;
    f.state.Runtime.TrendLines.Table.Reset(chart);
    f.state.Runtime.TrendLines.Table.Line(chart, kPeriodWeek, 2).InUse = kFlagTrue;
    f.state.Runtime.TrendLines.Table.Line(chart, kPeriodDay, 3).InUse = kFlagTrue;
    const MainWindowPrintSource source(f.main, f.state);
    const std::optional<PrintChartContext> context = source.CurrentChart();
    QVERIFY(context.has_value());
    QCOMPARE(QString::fromStdString(context->Caption), QStringLiteral("Andra Vecka"));
    QCOMPARE(context->Chart.Period, kPeriodWeek);
    QCOMPARE(context->LabelSet, 5);
    QCOMPARE(context->CurrentObjectIndex, 3);
    // The 40 bars pushed by the Fixture.
    QCOMPARE(BarCount(context->ActivePrices), 40);
    QCOMPARE(context->FirstVisibleBar, 11);
    QCOMPARE(context->LastVisibleBar, 40);
    QCOMPARE(context->TrendLines.size(), size_t(kTrendLineTableSlots));
    QCOMPARE(context->TrendLines[1].InUse, kFlagTrue);   // slot 2 of the week
    QCOMPARE(context->TrendLines[2].InUse, kFlagFalse);  // the day's slot 3 is another period's
  }
};

}  // namespace pk

using pk::PrintCommandsTest;
// Registers the class with the test runner.
PK_QTEST_REGISTER(PrintCommandsTest)
#include "print_commands_test.moc"
