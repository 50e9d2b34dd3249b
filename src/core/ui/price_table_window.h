// Frm_Prices: the active object's daily prices one calendar year at a time, newest day
// first, with the change from the day before and the year's percentage change.
#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/messages.h"
#include "core/price_table.h"
#include "core/ui/main_window_controls.h"

namespace pk {

// The grid's rows over the table texts of one year.
class PriceTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetView(const PriceTableView& view);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  PriceTableRow header_;
  std::vector<PriceTableRow> rows_;
};

class Frm_Prices : public QDialog {
  Q_OBJECT

 public:
  // The load: the last bar's year, the year index and the table of that year; the main
  // window's object selectors are disabled until the window closes, whichever way.
  // `state`, `prices` and what `m` points to must outlive the window.
  Frm_Prices(PriceTableState& state, const PriceSeries& prices, MainWindowControls controls,
             const Messenger& m, QWidget* parent = nullptr);
  ~Frm_Prices() override;

  void done(int result) override;

  QLineEdit* yearField = nullptr;
  QLineEdit* yearChangeField = nullptr;
  QPushButton* previousYearButton = nullptr;  // "Föregående år"
  QPushButton* nextYearButton = nullptr;      // "Nästa år"
  QTableView* G_Price = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill(std::int32_t step);
  void ShowView(const PriceTableView& view);
  void WidenColumns(const PriceTableView& view);
  void FitGridWidth();
  void ReleaseSelectors();

  PriceTableState& state_;
  const PriceSeries& prices_;
  MainWindowControls controls_;
  Messenger messenger_;
  PriceTableModel* model_ = nullptr;
  bool selectors_disabled_ = false;
};

// OpenPricesForm: with no prices the information message "Det finns inga kurser för
// objektet"; otherwise loads the window, translates it and shows it modally.
void OpenPricesForm(PriceTableState& state, const PriceSeries& prices, const MainWindowControls& controls,
                    const Messenger& m);

}  // namespace pk
