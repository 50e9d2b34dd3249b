// Every grid and list of the whole program lets the keyboard go on: with a row chosen by the
// arrows, Tab leaves it and reaches a button of its window with the row still chosen, and
// Shift+Tab leaves it the other way. A grid that the keyboard comes to shows a chosen cell,
// and an empty one, with nothing to show chosen, is no stop.
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <map>

#include "support/program_walk.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// Tab presses a user makes from a grid before giving up on reaching a button.
constexpr int kMostTabs = 12;

QString NameOf(const QWidget* w) {
  return QString("%1 %2").arg(w->metaObject()->className(), w->objectName());
}

// What is wrong with the keys of `grid`, which shows rows; empty when nothing is.
QString KeyFault(QAbstractItemView* grid) {
  QWidget* window = grid->window();
  grid->setFocus(Qt::TabFocusReason);
  if (!grid->hasFocus()) return "takes no focus";
  const bool selects = grid->selectionMode() != QAbstractItemView::NoSelection;
  const QModelIndex entered = grid->currentIndex();
  if (!entered.isValid() || (selects && !grid->selectionModel()->isSelected(entered)))
    return "shows no chosen cell when the keyboard comes";
  QTest::keyClick(grid, Qt::Key_Down);
  const QPersistentModelIndex chosen = grid->currentIndex();
  QWidget* at = grid;
  QPushButton* reached = nullptr;
  for (int tab = 0; tab < kMostTabs && reached == nullptr; ++tab) {
    QTest::keyClick(at, Qt::Key_Tab);
    at = window->focusWidget();
    if (at == nullptr) return "Tab leaves the keyboard nowhere";
    if (tab == 0 && at == grid) return "Tab stays in the grid";
    reached = qobject_cast<QPushButton*>(at);
  }
  if (reached == nullptr) return "Tab reaches no button";
  if (grid->currentIndex() != QModelIndex(chosen))
    return "the chosen cell is lost on the way to " + NameOf(reached);
  if (selects && !grid->selectionModel()->isSelected(chosen))
    return "the chosen row is no longer chosen at " + NameOf(reached);
  grid->setFocus(Qt::BacktabFocusReason);
  QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
  if (window->focusWidget() == grid) return "Shift+Tab stays in the grid";
  return {};
}

}  // namespace

class GridsByKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void tabLeavesEveryGridForItsButtons() {
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    test::Walk walk(rig);
    std::map<QString, QStringList> grids;  // the grids with rows, by window class
    QStringList faults;
    walk.look = [&](QWidget* window) {
      // A modal window counts as active while its owner is: wait for the window itself.
      QWidget* top = window->window();
      top->activateWindow();
      if (!QTest::qWaitFor([top] { return QApplication::activeWindow() == top; })) {
        faults << NameOf(window) + ": never active";
        return;
      }
      test::OnEveryTab(window, [&](QWidget*) {
        for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>()) {
          const QAbstractItemModel* model = grid->model();
          if (!grid->isVisible() || !grid->isEnabled() || qobject_cast<QHeaderView*>(grid) ||
              model == nullptr)
            continue;
          if (model->rowCount(grid->rootIndex()) == 0) {
            if (grid->focusPolicy() & Qt::TabFocus)
              faults << NameOf(window) + " / " + NameOf(grid) + ": takes the keyboard with no row to show it";
            continue;
          }
          grids[window->metaObject()->className()] << grid->objectName();
          if (const QString fault = KeyFault(grid); !fault.isEmpty())
            faults << NameOf(window) + " / " + NameOf(grid) + ": " + fault;
        }
        return QStringList();
      });
    };
    test::WalkEveryWindow(rig, walk, test::Screen::EveryCriterion);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    // The walk came to the grids a user works through by keys.
    for (const char* window : {"pk::frmIndicatortestResult", "pk::frmOptimizeResults", "pk::Frm_RepList",
                               "pk::frmOptions", "pk::Frm_Prices", "pk::frmStockList", "pk::frmTriggers",
                               "pk::frmSearchResult", "pk::Frm_AddInvestToPort"})
      QVERIFY2(grids.contains(window), window);
  }
};

PK_QTEST_REGISTER(GridsByKeyboardTest)

}  // namespace pk

#include "grids_by_keyboard_test.moc"
