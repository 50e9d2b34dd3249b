// A window fitted again (after a change of language) that has built a grid anew or deleted
// one since it was sized: the grids standing now are the ones fitted.
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "core/ui/fit_texts.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// A grid of one column, narrower than its one cell's text.
QTableWidget* NarrowGrid(QWidget* window, const QString& name, const QString& text) {
  auto* grid = new QTableWidget(1, 1, window);
  grid->setObjectName(name);
  grid->setItem(0, 0, new QTableWidgetItem(text));
  grid->setColumnWidth(0, 10);
  window->layout()->addWidget(grid);
  return grid;
}

}  // namespace

class FitAgainTest : public QObject {
  Q_OBJECT

 private slots:
  void fitsTheGridsStandingNow_data() {
    QTest::addColumn<QString>("name");  // of the grid the window replaces
    QTest::addRow("a grid built anew under its name") << "Grid";
    QTest::addRow("a grid without a name, deleted") << "";
  }
  void fitsTheGridsStandingNow() {
    QFETCH(QString, name);
    const QString text = "a text of the new language, longer than the old";
    QWidget window;
    new QVBoxLayout(&window);
    QTableWidget* old_grid = NarrowGrid(&window, name, "x");
    QTableWidget* other = NarrowGrid(&window, "Other", "x");
    SizeGridWindow(&window, 0, 0, {old_grid, other});
    // The old grid goes once its successor stands, as a window builds a grid anew, so the
    // new grid cannot take the old one's place in memory.
    QTableWidget* rebuilt = name.isEmpty() ? nullptr : NarrowGrid(&window, name, text);
    delete old_grid;
    other->item(0, 0)->setText(text);
    other->setColumnWidth(0, 10);
    FitAgain(&window);
    for (const QTableWidget* grid : {rebuilt, other})
      if (grid != nullptr) QCOMPARE_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(text));
  }
};

PK_QTEST_REGISTER(FitAgainTest)

}  // namespace pk

#include "fit_again_test.moc"
