// The keys of the program's grids and lists, as in the dialogs of any desktop program: the
// arrows move within a grid, Tab and Shift+Tab go on to the next and the previous control,
// and the cell or row chosen stays chosen meanwhile for the buttons that act on it.
#pragma once
#include <QAbstractItemView>
#include <QModelIndex>
#include <functional>

namespace pk {

// Tab and Shift+Tab leave `grid` instead of moving from cell to cell. When the keyboard
// comes to the grid its current cell (or row) shows chosen, the first one when none is
// current, so that the user sees where the keyboard is; while the grid has no rows it takes
// no focus. Called once the grid has its model.
void UseDialogKeys(QAbstractItemView* grid);

// Enter and F2 on the current cell or row of `grid` do what a double click on it does: `act`
// runs with the current index, and Enter does not reach the window's default button. With
// no current cell they do nothing.
void ActOnEnter(QAbstractItemView* grid, std::function<void(const QModelIndex&)> act);

}  // namespace pk
