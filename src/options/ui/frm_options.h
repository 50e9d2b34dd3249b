// frmOptions: the option analysis window, a grid of up to 20 option results side by
// side; a double-click on a column, or Enter or F2 on it, opens the input dialog for it.
// The results are not kept: the window asks before it closes over any.
#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "core/messages.h"
#include "options/option_grid.h"

namespace pk {

// The grid over the window's results: rows 1..16 and columns 1..20 of the grid are the
// model's rows and columns 0..15 and 0..19; the vertical header is the label column
// (translated), the horizontal one the column numbers (never translated).
class OptionGridModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  OptionGridModel(const OptionGrid& grid, const LanguageState& language, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Grid column 1..20 has a new result.
  void ColumnWritten(int column);

 private:
  const OptionGrid& grid_;
  const LanguageState& language_;
};

class frmOptions : public QDialog {
  Q_OBJECT

 public:
  // Every opening starts with an empty grid. What `m` points to must outlive the window.
  explicit frmOptions(const Messenger& m, QWidget* parent = nullptr);

  // A double-click on grid column `column` (0 the labels, 1..20 the options): opens the
  // input dialog modally for it, filled when the column holds a named result.
  void resultGrid_DblClick(int column);
  // Writes `result` into the grid's selected column.
  void ShowOptionResult(const OptionResult& result);
  const OptionGrid& Grid() const { return grid_; }

  QLabel* bannerLabel = nullptr;
  QTableView* resultGrid = nullptr;
  QPushButton* okButton = nullptr;      // "Ok"
  QPushButton* cancelButton = nullptr;  // "Avbryt"

 protected:
  void showEvent(QShowEvent* event) override;
  // Every way out (the buttons, Escape, the close box) asks first while results are shown.
  void done(int result) override;

 private:
  // Whether the window may close: nothing computed, or the user agrees to lose it.
  bool MayClose();

  Messenger messenger_;
  OptionGrid grid_;
  OptionGridModel* model_ = nullptr;
};

// OpenOptionCalculatorForm: translates a fresh frmOptions and shows it modally.
void OpenOptionCalculatorForm(QWidget* main_window, const Messenger& m);

}  // namespace pk
