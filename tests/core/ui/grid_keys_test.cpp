// Enter and F2 on a grid: the double click's action on the current cell, and nothing at
// all where no cell is current (neither the action nor the window's default button).
#include "core/ui/grid_keys.h"

#include <QDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "support/qt_test.h"

namespace pk {

namespace {

// A dialog of a grid of two rows and a default button, each counting what it did.
struct Fixture {
  Fixture() {
    auto* layout = new QVBoxLayout(&dialog);
    model.setRowCount(2);
    model.setColumnCount(2);
    grid->setModel(&model);
    layout->addWidget(grid);
    layout->addWidget(ok);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++ok_presses; });
    UseDialogKeys(grid);
    ActOnEnter(grid, [this](const QModelIndex& index) { acted << index; });
  }
  QDialog dialog;
  QStandardItemModel model;
  QTableView* grid = new QTableView(&dialog);
  QPushButton* ok = new QPushButton("OK", &dialog);
  QList<QModelIndex> acted;
  int ok_presses = 0;
};

}  // namespace

class GridKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void aDoubleClickKeyActsOnTheCurrentCellOnly_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("current");
    const struct {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"F2", Qt::Key_F2, Qt::NoModifier}};
    for (const auto& k : keys) {
      QTest::addRow("%s, a current cell", k.name) << int(k.key) << int(k.modifiers) << true;
      QTest::addRow("%s, no current cell", k.name) << int(k.key) << int(k.modifiers) << false;
    }
  }
  void aDoubleClickKeyActsOnTheCurrentCellOnly() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, current);
    Fixture f;
    f.dialog.show();
    f.grid->setFocus();
    const QModelIndex cell = f.model.index(1, 1);
    f.grid->setCurrentIndex(current ? cell : QModelIndex());
    QCOMPARE(f.grid->currentIndex().isValid(), current);
    QTest::keyClick(f.grid, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(f.acted, current ? QList<QModelIndex>{cell} : QList<QModelIndex>{});
    QCOMPARE(f.ok_presses, 0);
    QVERIFY(f.dialog.isVisible());
  }
};

}  // namespace pk

using pk::GridKeysTest;
PK_QTEST_REGISTER(GridKeysTest)
#include "grid_keys_test.moc"
