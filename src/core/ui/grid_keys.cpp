// The dialog keys of grids and lists, and Enter as a double click.
#include "core/ui/grid_keys.h"

#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <utility>

namespace pk {

namespace {

// Shows the current cell chosen when the keyboard comes to a grid, the first one when there
// is none: left to itself, a grid given the keyboard as its window opens makes a cell
// current without choosing it, which draws no mark until a key moves it.
class ChosenCellOnFocus final : public QObject {
 public:
  explicit ChosenCellOnFocus(QAbstractItemView* grid) : QObject(grid), grid_(grid) {
    grid->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != grid_ || event->type() != QEvent::FocusIn) return false;
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) return false;
    const QAbstractItemModel* model = grid_->model();
    QItemSelectionModel* selection = grid_->selectionModel();
    if (model == nullptr || selection == nullptr) return false;
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) {
      const QModelIndex first = model->index(0, 0, grid_->rootIndex());
      if (first.isValid()) grid_->setCurrentIndex(first);
    } else if (grid_->selectionMode() != QAbstractItemView::NoSelection && !selection->isSelected(current)) {
      QItemSelectionModel::SelectionFlags choose = QItemSelectionModel::ClearAndSelect;
      if (grid_->selectionBehavior() == QAbstractItemView::SelectRows) choose |= QItemSelectionModel::Rows;
      selection->select(current, choose);
    }
    return false;
  }

 private:
  QAbstractItemView* grid_;
};

class EnterActs final : public QObject {
 public:
  EnterActs(QAbstractItemView* grid, std::function<void(const QModelIndex&)> act)
      : QObject(grid), grid_(grid), act_(std::move(act)) {
    grid->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != grid_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_F2) return false;
    // With no current cell there is nothing to act on, and the keys are no one else's:
    // Enter would press the window's default button, which may act on the grid too.
    if (const QModelIndex current = grid_->currentIndex(); current.isValid()) act_(current);
    return true;
  }

 private:
  QAbstractItemView* grid_;
  std::function<void(const QModelIndex&)> act_;
};

}  // namespace

void UseDialogKeys(QAbstractItemView* grid) {
  grid->setTabKeyNavigation(false);
  new ChosenCellOnFocus(grid);
  // An empty grid has no cell to show chosen: the keyboard passes it by until rows come.
  QAbstractItemModel* model = grid->model();
  if (model == nullptr) return;
  const Qt::FocusPolicy with_rows = grid->focusPolicy();
  const auto follow = [grid, model, with_rows] {
    grid->setFocusPolicy(model->rowCount(grid->rootIndex()) > 0 ? with_rows : Qt::NoFocus);
  };
  follow();
  for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    QObject::connect(model, changed, grid, follow);
  QObject::connect(model, &QAbstractItemModel::modelReset, grid, follow);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, grid, follow);
}

void ActOnEnter(QAbstractItemView* grid, std::function<void(const QModelIndex&)> act) {
  new EnterActs(grid, std::move(act));
}

}  // namespace pk
