// The two dialogs that choose the open portfolio's objects from the catalogue or the
// MetaStock folders, and the functions that show them.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/metastock_reader.h"
#include "core/object_state.h"
#include "core/today.h"
#include "platform/result.h"
#include "portfolio/portfolio_state.h"

namespace pk {

// What the pickers work on and call; everything pointed to outlives them. A hook left
// empty is passed over.
struct ObjectPickerContext {
  PortfolioState* Portfolio = nullptr;
  ObjectState* Objects = nullptr;  // the catalogue; MetaStock: MetaStockEntries too
  bool MetaStockMode = false;
  const MetaStockReader* Reader = nullptr;                  // MetaStock mode
  const std::vector<fs::path>* MetaStockFolders = nullptr;  // MetaStock mode
  Messenger Messages;                                       // the presenter and the language in force
  TodayFunction Today;                                      // the first-deposit dialog opens on it
  // Shows a text in the main window's first status-bar panel.
  std::function<void(const std::string&)> ShowPortfolioStatus;
  // The portfolio's object list changed: the object selector refills.
  std::function<void()> PortfolioObjectsChanged;
  // After the OK of Frm_AddInvestToPort: the main window's okClicked and okNewActivate.
  std::function<void()> AddInvestCommitted;
};

// One design for both pickers: available objects left, the portfolio's right, ">>" and
// "<<" between, OK and "Avbryt" below.
class ObjectPickerDialog : public QDialog {
  Q_OBJECT

 public:
  // Moves the dialog to Left 500, Top 200 and fills both lists. A MetaStock folder that
  // cannot be read returns the reader's error; the dialog must then not be shown.
  Status Load();

  QGroupBox* availableFrame;  // "Tillgänliga objekt"
  QListWidget* List_Invest;
  QGroupBox* moveFrame;
  QWidget* moveButtons;
  QPushButton* addButton;     // ">>"
  QPushButton* removeButton;  // "<<"
  QGroupBox* portfolioFrame;  // "Objekt i portfölj"
  QListWidget* List_Port;
  QGroupBox* buttonFrame;
  QWidget* buttonStrip;
  QPushButton* CB_Ok;
  QPushButton* CB_Cancel;  // "Avbryt"

  // The move routines: the selected entry of one list goes to the other.
  void AddSelected();
  void RemoveSelected();

  // The design size, or as wide as lists that show every entry whole need.
  QSize sizeHint() const override;

 protected:
  ObjectPickerDialog(const ObjectPickerContext& context, const char* caption, Qt::WindowFlags flags,
                     QWidget* parent);
  // OK: the right-hand list becomes the portfolio's object list.
  void Commit();
  virtual void Committed() {}

  ObjectPickerContext context_;

 private:
  // Moves the selected entry of `from` and returns the entry of `from` to select next.
  int Move(QListWidget* from, QListWidget* to);
  // The buttons: the move, then the source list focused with its next entry selected.
  void MoveAndSelect(QListWidget* from, QListWidget* to);
  // Both lists as wide as the longest entry either may come to hold, the frames and
  // buttons beside and below them moved along.
  void FitLists();
};

// "Lägg till objekt i portföljen": after New and from the Portfolio menu. After its OK a
// pending new portfolio gets its first deposit.
class Frm_AddInvestToPort final : public ObjectPickerDialog {
  Q_OBJECT

 public:
  Frm_AddInvestToPort(const ObjectPickerContext& context, QWidget* parent = nullptr);

 private:
  void Committed() override;
};

// "Lägg till eller ta bort objekt för portfölj": from the main toolbar, retranslated on
// every activation.
class frm_AddDeleteItem final : public ObjectPickerDialog {
  Q_OBJECT

 public:
  frm_AddDeleteItem(const ObjectPickerContext& context, QWidget* parent = nullptr);
  void Retranslate();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

// Translated, loaded and shown modally; each returns when the dialog closes, or at once
// with the reader's error when the MetaStock fill failed (for the caller to report).
Status ShowAddInvestToPortForm(const ObjectPickerContext& context, QWidget* parent);
Status ShowAddDeleteItemDialog(const ObjectPickerContext& context, QWidget* parent);

}  // namespace pk
