// The object trees of "Indikatortest", "Optimering" and "Nytt bevakningsobjekt" in the whole
// program over the sample data take a node chosen with the keys as they take a click, and
// Enter or Space in a tree acts on the tree, never on the dialog's default button.
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <map>

#include "backtest/ui/indicator_test_dialogs.h"
#include "backtest/ui/optimize_dialog.h"
#include "monitoring/ui/trigger_windows.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"
#include "support/tree_items.h"

namespace pk {

namespace {

// What the keys left in a dialog.
struct AfterKeys {
  QString object;         // the object the dialog shows as chosen
  bool open = false;      // the dialog still up
  bool expanded = false;  // the first group open
  size_t messages = 0;    // messages shown meanwhile
  bool active = false;    // the dialog took the keys as the active window
};

// `keys` typed into `tree`, which has the focus as after a Tab into it.
AfterKeys Type(QWidget* dialog, QTreeWidget* tree, const QLabel* object, const QStringList& keys,
               const RecordingPresenter& presenter) {
  static const std::map<QString, Qt::Key> kKeys = {
      {"Right", Qt::Key_Right}, {"Down", Qt::Key_Down}, {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space}};
  const size_t before = presenter.shown().size();
  QApplication::setActiveWindow(dialog->window());
  const bool active = dialog->isActiveWindow();
  tree->setFocus(Qt::TabFocusReason);
  for (const QString& key : keys) QTest::keyClick(tree, kKeys.at(key));
  return {object->text(), dialog->isVisible(), tree->topLevelItem(0)->isExpanded(),
          presenter.shown().size() - before, active};
}

}  // namespace

class ObjectTreesByKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Right opens the first group ("Industri"), Down goes to its first object ("Norrverk"),
  // which is then the dialog's object; Enter or Space on it keeps it. Enter on a group
  // opens it and leaves the dialog up without a message.
  void aNodeChosenWithTheKeysIsTaken_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("object");
    for (const char* dialog : {"Indikatortest", "Optimering", "Nytt bevakningsobjekt"}) {
      QTest::addRow("%s: Right Down", dialog) << dialog << QStringList{"Right", "Down"} << "Norrverk";
      QTest::addRow("%s: Right Down Enter", dialog)
          << dialog << QStringList{"Right", "Down", "Enter"} << "Norrverk";
      QTest::addRow("%s: Right Down Space", dialog)
          << dialog << QStringList{"Right", "Down", "Space"} << "Norrverk";
      QTest::addRow("%s: Enter Down Space", dialog)
          << dialog << QStringList{"Enter", "Down", "Space"} << "Norrverk";
      QTest::addRow("%s: Enter", dialog) << dialog << QStringList{"Enter"} << "";
    }
  }
  void aNodeChosenWithTheKeysIsTaken() {
    QFETCH(QString, dialog);
    QFETCH(QStringList, keys);
    QFETCH(QString, object);
    test::ProgramOnDisk p(test::WriteSampleOwnFiles);
    p.StartShown({1100, 850});
    MainMDI& main = p.program->Main();
    AfterKeys after;
    QString first_group;
    if (dialog == "Indikatortest") {
      test::WhenModal<frmIndicatortest>([&](frmIndicatortest* d) {
        first_group = d->treObjects->topLevelItem(0)->text(0);
        after = Type(d, d->treObjects, d->lbltestobject, keys, p.presenter);
        d->reject();
      });
      main.Commands().Action("ID_Test")->trigger();
    } else if (dialog == "Optimering") {
      main.Commands().Action("ID_Optimize")->trigger();
      auto* d = main.findChild<frmOptimize*>();
      QVERIFY(d != nullptr);
      first_group = d->treObjects->topLevelItem(0)->text(0);
      after = Type(d, d->treObjects, d->lblObject, keys, p.presenter);
    } else {
      test::WhenModal<frmTriggers>([&](frmTriggers* list) {
        test::WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* d) {
          first_group = d->treObjects->topLevelItem(0)->text(0);
          after = Type(d, d->treObjects, d->lblObject, keys, p.presenter);
          d->reject();
        });
        list->cmbAdd->click();
        list->reject();
      });
      main.Commands().Action("ID_Trigger")->trigger();
    }
    QVERIFY(after.active);
    QCOMPARE(first_group, QString("Industri"));
    QCOMPARE(after.object, object);
    QCOMPARE(after.messages, size_t{0});
    QVERIFY(after.open);
    QVERIFY(after.expanded);
  }
};

}  // namespace pk

using pk::ObjectTreesByKeyboardTest;
PK_QTEST_REGISTER(ObjectTreesByKeyboardTest)
#include "object_trees_by_keyboard_test.moc"
