// The indicator parameter command on the main window: the menu item and main-toolbar
// button 15 open the dialog over the program's state; OK there recomputes, redraws and
// leaves the chart's colours as they were.
#include "shell/ui/parameters_command.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "chart/chart_settings.h"
#include "chartwindow/chart_driver.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// The program over the sample data, loaded, with one chart window open; `redraws` and
// `recomputes` count the chart's redraws from then on.
struct Rig : test::ProgramOnDisk {
  // Setup order matters: the window is shown and the load completes before a chart window opens,
  // and the observer is installed last, so the counters start at zero after every redraw the setup
  // itself causes.
  Rig()
      : ProgramOnDisk(test::WriteSampleOwnFiles),
        state(program->State()),
        main(program->Main()),
        form(program->Parameters()) {
    main.resize(1100, 850);
    main.show();
    // A load that does not complete makes every slot fail here, before any command is triggered.
    if (!program->Load().Run().completed()) throw std::runtime_error("load");
    // With toolbar button 2.1 checked, ShowGraphFormCommand(false) opens the one chart window the
    // later redraw counts come from.
    main.Commands().SetChecked("Toolbar2.1", true);
    program->Charts().ShowGraphFormCommand(false);
    QCoreApplication::processEvents();
    // Only two steps are counted: each PricePane step adds to redraws and each Recompute step adds
    // to recomputes; every other RedrawStep is ignored.
    program->Charts().Driver().Observer = [this](RedrawStep step) {
      if (step == RedrawStep::PricePane) ++redraws;
      if (step == RedrawStep::Recompute) ++recomputes;
    };
  }

  // These references point into the program owned by ProgramOnDisk, so they stay valid only as
  // long as the rig lives.
  ShellState& state;
  MainMDI& main;
  ParametersForm& form;
  int redraws = 0;
  int recomputes = 0;  // redraws that worked the series out again
};

}  // namespace

class ParametersCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void menuItemAndButtonOpenTheDialog_data() {
    QTest::addColumn<QString>("key");
    QTest::addRow("menu item") << "ID_ParameterSettings";
    QTest::addRow("main toolbar 15") << "Toolbar1.15";
  }
  void menuItemAndButtonOpenTheDialog() {
    QFETCH(QString, key);
    Rig p;
    // The value is set before the trigger, so the dialog's first moving-average period field is
    // expected to show "12".
    p.state.Parameters.CurrentParameters.MAV1 = 12;
    QAction* action = p.main.Commands().Action(key);
    QVERIFY(action->isEnabled());
    QCOMPARE(action, p.main.Commands().Action("ID_ParameterSettings"));
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+I"));
    QString title, period;
    int page = -1;
    bool icon = false;
    // The lambda runs inside the dialog's modal loop. reject() closes the dialog so that trigger
    // returns and the captured values can be checked.
    QTimer::singleShot(0, &p.main, [&] {
      if (ParametersDialog* d = p.form.Dialog()) {
        title = d->windowTitle();
        page = d->Tabs()->currentIndex();
        icon = !d->windowIcon().isNull();
        period = d->Field("Para_MAV_Period1")->text();
        d->reject();
      }
    });
    action->trigger();
    QCOMPARE(title, QString("Indikatorparametrar (Allmänna)"));
    QCOMPARE(page, 0);
    QVERIFY(icon);
    QCOMPARE(period, QString("12"));
  }

  // With ChartsLive set, OK on a changed period must give exactly one recompute and one price-pane
  // redraw, and the active chart's settings must compare equal to the copy taken before.
  void okRecomputesRedrawsAndKeepsTheColours() {
    Rig p;
    p.state.Redraw.ChartsLive = true;
    const ChartSettings before = ActiveChart(p.state.Chart);
    QTimer::singleShot(0, &p.main, [&] {
      if (ParametersDialog* d = p.form.Dialog()) {
        d->Field("Para_MAV_Period1")->setText("4");
        d->findChild<QPushButton*>("cmdOk")->click();
        d->reject();  // closed already unless OK refused
      }
    });
    p.main.Commands().Action("ID_ParameterSettings")->trigger();
    QCOMPARE(p.state.Parameters.CurrentParameters.MAV1, 4);
    QCOMPARE(p.recomputes, 1);
    QCOMPARE(p.redraws, 1);
    QCOMPARE(ActiveChart(p.state.Chart), before);
  }

  // With an empty catalogue the object-dependent dialog must not open and one message is shown
  // instead; with two objects it opens and no message is shown.
  void objectModeNeedsObjects_data() {
    QTest::addColumn<int>("objects");
    QTest::addColumn<bool>("opens");
    QTest::addRow("empty catalogue") << 0 << false;
    QTest::addRow("objects") << 2 << true;
  }
  void objectModeNeedsObjects() {
    QFETCH(int, objects);
    QFETCH(bool, opens);
    Rig p;
    // Turning general parameters off selects the object-dependent mode, whose dialog title ends in
    // "(Objektberoende)".
    p.state.Parameters.UseGeneralParameters = false;
    p.state.Objects.Objects.InvestmentCount = objects;
    bool opened = false;
    QTimer::singleShot(0, &p.main, [&] {
      if (ParametersDialog* d = p.form.Dialog()) {
        opened = d->windowTitle() == "Indikatorparametrar (Objektberoende)";
        d->reject();
      }
    });
    p.main.Commands().Action("ID_ParameterSettings")->trigger();
    QCOMPARE(opened, opens);
    QCOMPARE(p.presenter.shown().size(), size_t(opens ? 0 : 1));
    if (!opens)
      QCOMPARE(QString::fromStdString(p.presenter.last().text),
               QString("Det går inte att visa objektberoende parametrar."));
  }

  // "Spara" as the shown object's parameters reaches its record and "wspset.dat" in the
  // program folder.
  void saveStoresTheShownObject() {
    Rig p;
    const auto objects = static_cast<std::uintmax_t>(p.state.Workspace.WorkspaceCount());
    QVERIFY(objects >= 2);
    // Object 2 is made the shown one, so the save must change record 2 and leave record 1's MAV2
    // as it was.
    p.state.Objects.CurrentObjectIndex = 2;
    const std::int32_t first_mav2 = p.state.Workspace.Record(1).Parameters.MAV2;
    // The answers are queued in order: "No" for the first question the save asks, then "Yes" for
    // the second.
    p.presenter.Answer(kAnswerNo);
    p.presenter.Answer(kAnswerYes);
    QTimer::singleShot(0, &p.main, [&] {
      if (ParametersDialog* d = p.form.Dialog()) {
        d->Field("Para_MAV_Period2")->setText("44");
        d->findChild<QPushButton*>("cmdSave")->click();
        d->reject();
      }
    });
    p.main.Commands().Action("ID_ParameterSettings")->trigger();
    QCOMPARE(p.state.Workspace.Record(2).Parameters.MAV2, 44);
    QCOMPARE(p.state.Workspace.Record(1).Parameters.MAV2, first_mav2);
    // The file holds one fixed-size record per workspace entry, so its size must be the entry
    // count times kWorkspaceRecordSize; for example, 3 entries give 3 × kWorkspaceRecordSize
    // bytes.
    QCOMPARE(fs::file_size(p.Folder("program") / "wspset.dat"), objects * kWorkspaceRecordSize);
    QCOMPARE(QString::fromStdString(p.presenter.last().text),
             QString("Parametrarna är sparade som objektberoende"));
  }
};

}  // namespace pk

using pk::ParametersCommandTest;
PK_QTEST_REGISTER(ParametersCommandTest)
#include "parameters_command_test.moc"
