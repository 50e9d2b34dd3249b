// The object trees of "Indikatortest", "Optimering" and "Nytt bevakningsobjekt" in the whole
// program over the sample data take a node chosen with the keys as they take a click, and
// Enter or Space in a tree acts on the tree, never on the dialog's default button. An object
// without prices is passed by with the arrows and tells why only when confirmed.
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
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

// `keys` typed into `tree`, which has the focus as after a Tab into it; "Click" clicks the node
// below the current one.
AfterKeys Type(QWidget* dialog, QTreeWidget* tree, const QLabel* object, const QStringList& keys,
               const RecordingPresenter& presenter) {
  static const std::map<QString, Qt::Key> kKeys = {
      {"Right", Qt::Key_Right}, {"Down", Qt::Key_Down}, {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space}};
  const size_t before = presenter.shown().size();
  QApplication::setActiveWindow(dialog->window());
  const bool active = dialog->isActiveWindow();
  tree->setFocus(Qt::TabFocusReason);
  for (const QString& key : keys) {
    if (key == "Click")
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                        tree->visualItemRect(tree->itemBelow(tree->currentItem())).center());
    else
      QTest::keyClick(tree, kKeys.at(key));
  }
  return {object->text(), dialog->isVisible(), tree->topLevelItem(0)->isExpanded(),
          presenter.shown().size() - before, active};
}

// The dialog named `dialog` opened in the program, its tree, object field and run button
// (none for the alert) handed to `act` while it is up.
using InDialog = std::function<void(QWidget*, QTreeWidget*, const QLabel*, const QPushButton*)>;
void WithDialog(test::ProgramOnDisk& p, const QString& dialog, const InDialog& act) {
  MainMDI& main = p.program->Main();
  if (dialog == "Indikatortest") {
    test::WhenModal<frmIndicatortest>([&](frmIndicatortest* d) {
      act(d, d->treObjects, d->lbltestobject, d->cmdStart);
      d->reject();
    });
    main.Commands().Action("ID_Test")->trigger();
  } else if (dialog == "Optimering") {
    main.Commands().Action("ID_Optimize")->trigger();
    auto* d = main.findChild<frmOptimize*>();
    QVERIFY(d != nullptr);
    act(d, d->treObjects, d->lblObject, d->optimizeButton);
  } else {
    test::WhenModal<frmTriggers>([&](frmTriggers* list) {
      test::WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* d) {
        act(d, d->treObjects, d->lblObject, nullptr);
        d->reject();
      });
      list->cmbAdd->click();
      list->reject();
    });
    main.Commands().Action("ID_Trigger")->trigger();
  }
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
    AfterKeys after;
    QString first_group;
    WithDialog(p, dialog, [&](QWidget* d, QTreeWidget* tree, const QLabel* field, const QPushButton*) {
      first_group = tree->topLevelItem(0)->text(0);
      after = Type(d, tree, field, keys, p.presenter);
    });
    QVERIFY(after.active);
    QCOMPARE(first_group, QString("Industri"));
    QCOMPARE(after.object, object);
    QCOMPARE(after.messages, size_t{0});
    QVERIFY(after.open);
    QVERIFY(after.expanded);
  }

  // Walking down a group with the arrows passes an object without prices (its price file
  // missing or empty, "Ålsten Maskin", second in "Industri") without a box: the dialog shows
  // no object and "Optimera" stays off; Enter, Space or a click on it tells why it cannot be
  // taken, as a click did before (in "Optimering" a box; the alert leaves its levels empty,
  // with a box only for a missing file). The next object down is taken.
  void anObjectWithoutPricesWaitsForItsConfirmation_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("messages");
    for (const char* dialog : {"Optimering", "Nytt bevakningsobjekt"})
      for (const bool missing : {true, false}) {
        const char* file = missing ? "missing" : "empty";
        const int told = missing || QString(dialog) == "Optimering" ? 1 : 0;
        QTest::addRow("%s, %s: Right Down Down", dialog, file)
            << dialog << missing << QStringList{"Right", "Down", "Down"} << "" << 0;
        QTest::addRow("%s, %s: Right Down Down Down", dialog, file)
            << dialog << missing << QStringList{"Right", "Down", "Down", "Down"} << "Björkdal Stål" << 0;
        QTest::addRow("%s, %s: Right Down Down Enter", dialog, file)
            << dialog << missing << QStringList{"Right", "Down", "Down", "Enter"} << "Ålsten Maskin" << told;
        QTest::addRow("%s, %s: Right Down Down Space Enter", dialog, file)
            << dialog << missing << QStringList{"Right", "Down", "Down", "Space", "Enter"} << "Ålsten Maskin"
            << told;
        QTest::addRow("%s, %s: Right Down Click", dialog, file)
            << dialog << missing << QStringList{"Right", "Down", "Click"} << "Ålsten Maskin" << told;
      }
  }
  void anObjectWithoutPricesWaitsForItsConfirmation() {
    QFETCH(QString, dialog);
    QFETCH(bool, missing);
    QFETCH(QStringList, keys);
    QFETCH(QString, object);
    QFETCH(int, messages);
    test::ProgramOnDisk p([missing](const fs::path& data) {
      test::WriteSampleOwnFiles(data);
      if (missing)
        fs::remove(data / "ALSM.prc");
      else
        fs::resize_file(data / "ALSM.prc", 0);
    });
    p.StartShown({1100, 850});
    AfterKeys after;
    bool run = false;
    WithDialog(p, dialog, [&](QWidget* d, QTreeWidget* tree, const QLabel* field, const QPushButton* start) {
      after = Type(d, tree, field, keys, p.presenter);
      run = start != nullptr && start->isEnabled();
    });
    QVERIFY(after.active);
    QCOMPARE(after.object, object);
    QCOMPARE(after.messages, size_t(messages));
    QVERIFY(after.open);
    if (dialog == "Optimering") QCOMPARE(run, object == "Björkdal Stål");
  }
};

}  // namespace pk

using pk::ObjectTreesByKeyboardTest;
PK_QTEST_REGISTER(ObjectTreesByKeyboardTest)
#include "object_trees_by_keyboard_test.moc"
