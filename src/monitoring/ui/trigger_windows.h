// The alert list window, the registration dialog of an alert, and the opening of the list
// by its command and by the question at start-up.
#pragma once
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <span>
#include <string>

#include "core/messages.h"
#include "core/metastock_reader.h"
#include "core/today.h"
#include "core/ui/object_tree.h"
#include "monitoring/price_alerts.h"
#include "platform/file_system.h"
#include "platform/settings_store.h"

namespace pk {

class FieldValidation;

// What the alert windows work with; everything pointed to outlives the windows.
struct TriggerWindowContext {
  SettingsStore* Settings = nullptr;
  FileSystem* Files = nullptr;
  Messenger Messages;
  std::string ProgramFolder;                // as stored; the file name is joined to it
  AlertPrices Prices;                       // the prices, the catalogue and the MetaStock entries
  const MetaStockReader* Reader = nullptr;  // lists each MetaStock folder's securities
  TodayFunction Today;                      // a new alert is registered on it; empty: the program's today
};

// The colour of an alert's zone; a value outside -2..2 takes the colour of zone 2.
QColor TriggerZoneColor(std::int32_t zone);

// Refills `grid` from `table` with its redrawing off: one row per alert (the heading row
// is the grid's header), the headings translated, every alert's zone and close updated.
void FillTriggerGrid(QTableWidget* grid, TriggerTable& table, const AlertPrices& prices,
                     const LanguageState& language);

class frmTriggerRegistration : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Add, Change };

  frmTriggerRegistration(const TriggerWindowContext& context, QWidget* parent = nullptr);

  // Change mode for `alert`, after the translation: the caption, the fixed object, the
  // stored values without fixed decimals and the stored date.
  void ShowChangeMode(const TriggerRecord& alert);
  Mode mode() const { return mode_; }

  // The entered alert, valid after OK.
  QString ObjectName() const { return lblObject->text(); }
  double Registered() const;
  float UpperLimit() const;
  float LowerLimit() const;

  QTreeWidget* treObjects;
  QLabel* lblObject;
  QDateEdit* registeredDate;
  QLineEdit* txtClose;
  QLineEdit* txtUpperLevel;
  QLineEdit* txtLowerLevel;
  QPushButton* cmbOK;
  QPushButton* cmbCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillTree();
  ObjectTreeSource TreeSource() const;
  // Whether the object was taken (moved onto, it is not when it has no prices).
  bool PickObject(QTreeWidgetItem* item, NodeChoice how);
  // The close and the limits in their fields, each field wide enough to show its text whole.
  void ShowLevels(const QString& close, const QString& upper, const QString& lower);
  void Confirm();

  const TriggerWindowContext& context_;
  FieldValidation* validation_;
  Mode mode_ = Mode::Add;
};

class frmTriggers : public QDialog {
  Q_OBJECT

 public:
  // `table` is the alert table, read from the file before the window is made.
  frmTriggers(const TriggerWindowContext& context, TriggerTable& table, QWidget* parent = nullptr);

  // The alert of the selected grid row (1..count), 0 when there is none.
  std::int32_t RowSel() const;
  void FillTriggerGrid();

  QTableWidget* alertGrid;
  QPushButton* cmbAdd;
  QCheckBox* startCheckBox;
  QPushButton* cmbOK;
  QPushButton* cmbCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Register(std::int32_t row);
  // Writes the table; false, after the message, when the write failed.
  bool SaveTriggers();

  const TriggerWindowContext& context_;
  TriggerTable& table_;
};

// Reads the alert file into `table` and shows the list translated and modal. A file that
// exists but cannot be read shows "Felaktig sökväg." and no list, so that nothing can
// overwrite it.
void OpenTriggersForm(const TriggerWindowContext& context, TriggerTable& table, QWidget* parent);

// The check at start-up: when an alert is beyond a limit, asks whether to open the list
// and on Yes opens it, once `parent` has shown when it is still hidden. `context` and
// `table` are used then: they must stay while the event loop runs and `parent` stands.
void CheckTriggersAtStartup(const TriggerWindowContext& context, TriggerTable& table, QWidget* parent);

}  // namespace pk
