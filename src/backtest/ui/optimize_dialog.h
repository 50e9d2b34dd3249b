// frmOptimize "Optimering": the optimiser's dialog (object, period, method, parameter
// ranges, commission) and the run behind its "Optimera" button.
#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <string>

#include "backtest/optimizer.h"
#include "backtest/ui/optimize_context.h"
#include "core/ui/object_tree.h"
#include "core/ui/up_down_field.h"

namespace pk {

class FieldValidation;
class frmOptimizeResults;

class frmOptimize : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog afresh (tree, method list, values), placed in `main_window`.
  frmOptimize(const OptimizeContext& context, QWidget* main_window);
  ~frmOptimize() override;

  // The click of "Optimera": the focused field's check, the prices read afresh, the
  // engine's checks, then the run with the dialog disabled and the rows handed to the
  // result window.
  void RunOptimization();

  // The result window, if it is open.
  frmOptimizeResults* Results() const;

  QTreeWidget* treObjects;
  QLabel* lblObject;
  QDateEdit* startDate;
  QDateEdit* endDate;
  QComboBox* cMethod;
  UpDownField* tbStartvarde1;
  UpDownField* tbStartvarde2;
  UpDownField* tbStartvarde3;
  UpDownField* tbSlutvarde1;
  UpDownField* tbSlutvarde2;
  UpDownField* tbSlutvarde3;
  UpDownField* tbSteglangd;
  QRadioButton* OptionDontUseCourtage;
  QRadioButton* OptionMinCourtage;
  QRadioButton* OptionPercentCourtage;
  QLineEdit* tbMinCourtage;
  QLineEdit* tbInvBelopp;
  QLineEdit* tbCourtage;
  QPushButton* optimizeButton;
  QPushButton* cancelButton;

 private:
  void MethodChosen();
  void CommissionChosen();
  // Whether the object was taken (moved onto, it is not when it has no prices).
  bool PickObject(QTreeWidgetItem* item, NodeChoice how);
  OptimizeInputs Inputs() const;
  QLineEdit* FieldOf(OptimizeField field) const;
  void ShowRefusal(const OptimizeRefusal& refusal);

  OptimizeContext context_;
  FieldValidation* validation_;
  std::string code_;  // the price code or key of the object chosen last
  QPointer<QWidget> main_window_;
};

// OpenOptimizeForm: shows the one dialog without blocking as a child of `main_window`,
// made afresh unless it is open (then brought to the front). With `area`, the main
// window's client area, it is a child window there, at the area's top left. The caller
// checks that there is something to optimise.
frmOptimize* OpenOptimizeForm(const OptimizeContext& context, QWidget* main_window, QMdiArea* area = nullptr);

}  // namespace pk
