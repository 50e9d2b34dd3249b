// Frm_RepList "Portfölj": the open portfolio at the end of a chosen day, as one of three
// reports in a grid beside the cash summary, with the change and delete commands.
#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "core/messages.h"
#include "core/today.h"
#include "portfolio/portfolio_reports.h"
#include "portfolio/portfolio_state.h"
#include "portfolio/valuation.h"

namespace pk {

// What the window works on; everything pointed to outlives it.
struct ReportWindowContext {
  PortfolioState* Portfolio = nullptr;
  Messenger Messages;   // the presenter and the language in force
  TodayFunction Today;  // the window opens on it; empty: the machine's date
  // The objects' prices for the market value and the holdings; none: no object has any.
  PortfolioPriceSource* Prices = nullptr;
};

class Frm_RepList final : public QDialog {
  Q_OBJECT

 public:
  // Sized and placed as the window loads: 1000 twips down from the screen's top and
  // centred across the main window's width, the date picker on today.
  Frm_RepList(const ReportWindowContext& context, QWidget* main_window);
  ~Frm_RepList() override;

  // Today, the transactions report, both transaction buttons enabled, the window
  // translated, ReportListOpen set; shown modally. Returns when the window has closed.
  void OpenModal();

  // Rebuilds the report that reportCombo names at the picker's date, the summary and the buttons.
  void RefreshReport();
  void ShowTransactionsReport();
  void ShowHoldingsReport();
  void ShowTaxReport();
  void ShowCashSummary();

  // The portfolio's change notification: refreshes, except while the window's own change
  // or delete is under way, which refreshes once when it is done.
  void ListChanged();

  // cbChangeTransaction and cbDeleteTransaction: act on the transaction at the grid's
  // current row; no row chosen does nothing.
  void ChangeTransaction();
  void DeleteTransaction();

  // The transaction position the grid's current row shows; 0 when no row is chosen.
  std::int32_t CurrentPosition() const;

  QDateEdit* datePicker;
  QComboBox* reportCombo;  // "Transaktioner", "Innehav", "Deklarationsunderlag"
  QLabel* cashCaption;
  QLabel* marketValueCaption;
  QLabel* portfolioValueCaption;
  QLabel* labTotalCash;
  QLabel* labMarketValue;
  QLabel* labPortfolioValue;
  QTableWidget* reportGrid;  // its horizontal header is the report's header row
  QPushButton* cbUpdate;
  QPushButton* cbChangeTransaction;
  QPushButton* cbDeleteTransaction;
  QPushButton* cbCancel;

 protected:
  // However the window closes, ReportListOpen falls.
  void done(int result) override;
  // The grid takes the room the window is enlarged by; the buttons stay below it.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The picker's date; when it holds none, "Felaktigt datum." and the focus on it.
  std::optional<double> ReportDate();
  // Gives the captions that outgrow their designed width the room they need.
  void FitControls();
  // Widens the grid's columns, and the summary's value boxes, to the widest text they show
  // (never narrower than designed), so that no number loses its start or its sign.
  void FitValues();
  // Widens the window so that the grid shows every column of a report laid out anew.
  void ShowColumnsWhole();
  // Writes a report into the grid: columns, widths and headers anew, then the rows; the
  // column `narrowed` takes `narrow_width` when the grid holds more than 10 rows with
  // the header counted.
  void ShowReport(const std::function<Report(double)>& fill, std::span<const double> widths, int narrowed,
                  double narrow_width);
  // reportCombo's text, translated, names the report.
  bool ComboShows(const char* report_name) const;
  PortfolioPriceSource& Prices();

  ReportWindowContext context_;
  bool own_change_ = false;
  // The header row shown, so that a refresh of the same report keeps the user's widths, and
  // the column widths each report had when another was chosen, by its header row.
  QStringList shown_headers_;
  QHash<QString, QList<int>> kept_widths_;
  QSize designed_size_;
  QRect designed_grid_;
  QPoint designed_buttons_;
  QWidget* button_frame_ = nullptr;
};

}  // namespace pk
