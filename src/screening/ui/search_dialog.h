// frmSearch "Sökning": the search dialog, a child window of the main window that stays
// open between searches; "Sök" screens the group shown in the main window.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <string>

#include "screening/search_criteria.h"
#include "screening/ui/search_context.h"

namespace pk {

class FieldValidation;

class frmSearch : public QMdiSubWindow {
  Q_OBJECT

 public:
  // Loads the dialog in its load state. `main_window` is disabled while a search runs
  // and owns the progress window; it may be null in tests.
  frmSearch(const SearchContext& context, QWidget* main_window);

  // Brings SelectedCriteria and criteriaCountLabel in step with the key's check box.
  void ToggleSearchCriterion(const std::string& key);
  // The window half of a search: both windows disabled, the progress window while the
  // engine runs, the hit names stored, then the modal result window; both windows are
  // enabled again and the progress window gone whatever happens.
  void RunStockSearch();

  const SelectedCriteria& Criteria() const { return selected_; }
  std::int16_t SearchPassIndex() const { return pass_index_; }
  // Closed by "Avbryt", the close box or the close-all command; deleted soon after.
  bool IsUnloaded() const { return unloaded_; }

  // In the dialog's order (chEaseOfMovement .. chReversalGap).
  std::array<QCheckBox*, kCriterionCount> CriterionBoxes{};
  QComboBox* daysCombo;
  QRadioButton* OptionOnlyBuy;
  QRadioButton* OptionOnlySell;
  QRadioButton* OptionBoth;
  QLabel* criteriaCountCaption;
  QLabel* daysCaption;
  QLabel* criteriaCountLabel;
  QLabel* minimumCaption;
  QLineEdit* txtKrav;
  QPushButton* searchButton;  // "Sök"
  QPushButton* cancelButton;  // "Avbryt"

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Enter presses "Sök" unless a button has the focus, and Escape "Avbryt", as in a dialog.
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab on a criterion leave the criteria for the next and previous control.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SearchClicked();
  SearchRequest Request() const;

  SearchContext context_;
  QPointer<QWidget> main_window_;
  FieldValidation* validation_ = nullptr;
  SelectedCriteria selected_;
  std::int16_t pass_index_ = 0;
  bool unloaded_ = false;
};

}  // namespace pk
