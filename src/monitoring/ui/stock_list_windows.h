// The day-quotes list window and the dialog that chooses its groups.
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <span>
#include <vector>

#include "core/language.h"
#include "core/messages.h"
#include "monitoring/stock_list.h"
#include "monitoring/stock_list_settings.h"
#include "platform/settings_store.h"

namespace pk {

// Clears `grid` and gives it the seven columns with their widths and headings; the headings
// of the figures centred at the top.
void InitStockListGrid(QTableWidget* grid);

// Fills the three grids of `list`: the lines coloured by their change and grey when stale,
// the winners green, the losers light red.
void FillStockListGrids(const StockList& list, QTableWidget* all, QTableWidget* winners,
                        QTableWidget* losers);

class frmStockList : public QDialog {
  Q_OBJECT

 public:
  // Builds the list at once, with the wait cursor meanwhile.
  frmStockList(const Catalogue& catalogue, const std::vector<bool>& include_flags,
               const LastTwoDaysReader& read, QWidget* parent = nullptr);

  QTabWidget* Tabs;
  QTableWidget* GridBorslista;
  QTableWidget* GridDagensVinnare;
  QTableWidget* GridDagensForlorare;
  QPushButton* cbOK;
  QPushButton* cbCancel;

 protected:
  void showEvent(QShowEvent* event) override;
};

// Translates the list and shows it modally.
void OpenStockListForm(const Catalogue& catalogue, const std::vector<bool>& include_flags,
                       const LastTwoDaysReader& read, const LanguageState& language, QWidget* parent);

// What the settings dialog reads and changes.
struct StockListSettingsContext {
  Catalogue* Objects = nullptr;  // GroupNames, GroupCount (set to the folder count in MetaStock mode)
  bool MetaStockMode = false;
  std::span<const fs::path> MetaStockFolders;
  std::vector<bool>* IncludeFlags = nullptr;
  SettingsStore* Settings = nullptr;
  Messenger Messages{};  // tells of a settings file that cannot be written
};

class frmStockListSettings : public QDialog {
  Q_OBJECT

 public:
  frmStockListSettings(const StockListSettingsContext& context, QWidget* parent = nullptr);

  // Box n - 1 belongs to group n.
  std::vector<QCheckBox*> chkIncludeCategory;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SaveStockListSettings();

  StockListSettingsContext context_;
  std::int32_t group_count_ = 0;
};

// Translates the dialog and shows it modally.
void OpenStockListSettingsForm(const StockListSettingsContext& context, const LanguageState& language,
                               QWidget* parent);

}  // namespace pk
