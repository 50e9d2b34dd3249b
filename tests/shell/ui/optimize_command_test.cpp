// The optimiser command on the whole program: the menu item and main-toolbar button 11
// share one action, which opens the one optimiser dialog once an object is shown.
#include "shell/ui/optimize_command.h"

#include <QAction>
#include <QTest>

#include "backtest/ui/optimize_dialog.h"
#include "sample_data/sample_data.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"

namespace pk {

class OptimizeCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void opensTheDialogOnceAnObjectIsShown() {
    test::ProgramOnDisk p([](const fs::path& data) {
      if (!sample::WriteSampleData(DiskFileSystem(), data, true).ok()) qFatal("sample data not written");
    });
    MainMDI& main = p.program->Main();
    QAction* action = main.Commands().Action("ID_Optimize");
    QCOMPARE(main.Commands().Action("Toolbar1.11"), action);
    // Nothing shown yet: nothing happens.
    action->setEnabled(true);
    action->trigger();
    QCOMPARE(main.findChild<frmOptimize*>(), nullptr);

    QVERIFY(p.program->Load().Run().completed());
    QVERIFY(p.program->State().Objects.ActivePriceCount() > 0);
    QVERIFY(action->isEnabled());
    action->trigger();
    auto* dialog = main.findChild<frmOptimize*>();
    QVERIFY(dialog != nullptr && dialog->isVisible() && !dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QString("Optimering"));
    QVERIFY(dialog->treObjects->topLevelItemCount() > 0);
    // A second command brings the same dialog forward.
    main.Commands().Action("Toolbar1.11")->trigger();
    QCOMPARE(main.findChildren<frmOptimize*>().size(), 1);
    delete dialog;
  }
};

}  // namespace pk

using pk::OptimizeCommandTest;
PK_QTEST_REGISTER(OptimizeCommandTest)
#include "optimize_command_test.moc"
