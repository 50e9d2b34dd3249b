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
#include "shell/ui/main_mdi.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"

namespace pk {

namespace {

struct Program {
  MemoryFileSystem files;
  SettingsStore settings{"/cfg/settings.ini", files};
  RecordingPresenter presenter;
  ShellState state;
  ShellEnvironment env{settings, files, presenter};
  int redraws = 0;
  MainMDI main{state};
  ParametersForm form{MakeParametersFormContext(state, env, [this] { ++redraws; })};

  Program() {
    InitChartTable(state.Chart);
    AttachParametersCommand(main, form);
  }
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
    Program p;
    p.state.Parameters.CurrentParameters.MAV1 = 12;
    QAction* action = p.main.Commands().Action(key);
    QVERIFY(action->isEnabled());
    QCOMPARE(action, p.main.Commands().Action("ID_ParameterSettings"));
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+I"));
    QString title, period;
    int page = -1;
    bool icon = false;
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

  void okRecomputesRedrawsAndKeepsTheColours() {
    Program p;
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
    QVERIFY(p.state.Redraw.RecalcNeeded);
    QCOMPARE(p.redraws, 1);
    QCOMPARE(ActiveChart(p.state.Chart), before);
  }

  void objectModeNeedsObjects_data() {
    QTest::addColumn<int>("objects");
    QTest::addColumn<bool>("opens");
    QTest::addRow("empty catalogue") << 0 << false;
    QTest::addRow("objects") << 2 << true;
  }
  void objectModeNeedsObjects() {
    QFETCH(int, objects);
    QFETCH(bool, opens);
    Program p;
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
    Program p;
    p.files.AddFolder("/prog");
    p.state.Startup.ProgramFolder = "/prog/";
    for (const char* name : {"Alfa", "Beta"})
      p.state.Workspace.Workspace.push_back(FreshWorkspaceRecord(name));
    p.state.Objects.Objects.InvestmentCount = 2;
    p.state.Objects.CurrentObjectIndex = 2;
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
    QCOMPARE(p.state.Workspace.Record(1).Parameters.MAV2, 20);
    const Bytes* file = p.files.Get("/prog/wspset.dat");
    QVERIFY(file != nullptr);
    QCOMPARE(file->size(), 2 * kWorkspaceRecordSize);
    QCOMPARE(QString::fromStdString(p.presenter.last().text),
             QString("Parametrarna är sparade som objektberoende"));
  }
};

}  // namespace pk

using pk::ParametersCommandTest;
PK_QTEST_REGISTER(ParametersCommandTest)
#include "parameters_command_test.moc"
