// frmOptimizeResults "Optimeringsresultat": the rows of an optimiser run, sortable by a
// double-click on any column (or Enter on it), and the take-over of a row into the
// parameters in force.
#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <string>
#include <vector>

#include "backtest/optimizer.h"
#include "backtest/ui/optimize_context.h"

namespace pk {

// The grid's rows: the run's rows in the order the grid shows them; texts and order
// come from the engine.
class OptimizeResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit OptimizeResultsModel(const LanguageState& language, QObject* parent = nullptr);

  // Replaces the rows, shown best first.
  void SetRun(const OptimizeRun& run);
  void SortByColumn(int column);
  const std::string& Method() const { return method_; }
  // The cell text of a shown row.
  std::string CellText(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const LanguageState& language_;
  std::string method_;
  std::vector<OptimizeResultRow> rows_;
  std::vector<int> order_;
};

class frmOptimizeResults : public QDialog {
  Q_OBJECT

 public:
  frmOptimizeResults(const OptimizeContext& context, QWidget* main_window);

  // ShowOptimizeResults: fills the grid from a run and shows the window, or, for a run
  // without rows, says so and leaves the window unshown (an open one is emptied).
  void ShowOptimizeResults(const OptimizeRun& run);

  QTableView* resultGrid;
  OptimizeResultsModel* Model;
  QPushButton* okButton;
  QPushButton* useButton;
  QPushButton* cancelButton;

 private:
  // "OK" and "Använd": asks about the current row and takes it over on Yes.
  void TakeOver();

  OptimizeContext context_;  // a copy: the window outlives the dialog
};

}  // namespace pk
