// The option calculator command on the main window: the menu item and main-toolbar
// button 13 open the option analysis window translated and modal, with an empty grid.
#include "shell/ui/option_command.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "options/ui/frm_options.h"
#include "shell/ui/main_mdi.h"
#include "support/qt_test.h"

namespace pk {

// Each slot runs the whole command path through a real MainMDI built over a fresh ShellState, with
// a RecordingPresenter standing in for message boxes.
class OptionCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void menuItemAndButtonOpenTheWindow_data() {
    QTest::addColumn<QString>("key");
    QTest::addRow("menu item") << "ID_Option";
    QTest::addRow("main toolbar 13") << "Toolbar1.13";
  }
  void menuItemAndButtonOpenTheWindow() {
    QFETCH(QString, key);
    ShellState state;
    state.Language().CurrentLanguage = kEnglish;
    RecordingPresenter presenter;
    MainMDI main(state);
    // The command must be attached before its action is looked up; the English language set just
    // above is what the expected title "Option analysis" and the row label "Share" depend on.
    AttachOptionCommand(main, {&presenter, &state.Language()});
    QAction* action = main.Commands().Action(key);
    // Both data keys must resolve to the very same QAction, so the toolbar button shares the menu
    // item's shortcut and enabled state.
    QCOMPARE(action, main.Commands().Action("ID_Option"));
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+F"));
    QVERIFY(action->isEnabled());
    QString title, label;
    bool modal = false, empty = false;
    // The zero-delay timer fires inside the window's modal event loop, after trigger has opened
    // it. The lambda reads the window's state, then clicks Cancel so that trigger can return. If
    // no frmOptions is the active modal widget, the captured values keep their defaults and the
    // checks below fail.
    QTimer::singleShot(0, &main, [&] {
      if (auto* window = qobject_cast<frmOptions*>(QApplication::activeModalWidget())) {
        title = window->windowTitle();
        modal = window->isModal();
        label = window->resultGrid->model()->headerData(0, Qt::Vertical).toString();
        empty = !window->Grid().Column(1).has_value();
        window->cancelButton->click();
      }
    });
    action->trigger();
    QCOMPARE(title, QString("Option analysis"));
    QVERIFY(modal);
    QCOMPARE(label, QString("Share"));
    QVERIFY(empty);
  }
};

}  // namespace pk

using pk::OptionCommandTest;
PK_QTEST_REGISTER(OptionCommandTest)
#include "option_command_test.moc"
