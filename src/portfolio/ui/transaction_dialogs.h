// The dialogs that enter and change the open portfolio's trades, cash movements and
// dividends, and the functions that show them.
#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <string>

#include "core/messages.h"
#include "core/today.h"
#include "portfolio/portfolio_state.h"
#include "portfolio/transaction_forms.h"

namespace pk {

class FieldValidation;

// What the dialogs work on; everything pointed to outlives them.
struct TransactionDialogContext {
  PortfolioState* Portfolio = nullptr;
  Messenger Messages;   // the presenter and the language in force
  TodayFunction Today;  // the entry dialogs open on it; empty: the machine's date
};

// The fields both trade dialogs share, the object the trade is for shown above them. OK
// checks the focused box, then every box again (volume above 0, price and commission
// numbers), before the dialog's own step.
class TradeDialog : public QDialog {
  Q_OBJECT

 public:
  QLineEdit* tbObject;  // read-only: the object the trade is booked on
  QDateEdit* tradeDate;
  QComboBox* cBuySell;  // "Köp" (0), "Sälj" (1)
  QLineEdit* tbVolume;
  QLineEdit* tbPrice;
  QLineEdit* tbCourtage;

 protected:
  TradeDialog(const TransactionDialogContext& context, const char* caption, const char* ok_name,
              const char* cancel_name, QWidget* parent);
  // False, with the box's message shown and the focus on it, when a box refuses.
  bool FieldsAccepted();
  // The dialog's trade of `object`.
  TradeForm Form(const std::string& object) const;
  // The refusal of a sale the holdings do not cover.
  void RefuseUncoveredSale();
  virtual void Confirm() = 0;

  TransactionDialogContext context_;
  FieldValidation* validation_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// "Ny transaktion": a buy or sale of the object the main window shows.
class Frm_BuySell final : public TradeDialog {
  Q_OBJECT

 public:
  // Opens on `object_text`, today, "Köp" and empty boxes.
  Frm_BuySell(const TransactionDialogContext& context, std::string object_text, QWidget* parent = nullptr);

  QPushButton* okButton;      // OK
  QPushButton* cancelButton;  // Avbryt

 private:
  void Confirm() override;
  std::string object_text_;
};

// "Ändra transaktion": the trade at one row, its object kept.
class frmChangeTransaction final : public TradeDialog {
  Q_OBJECT

 public:
  frmChangeTransaction(const TransactionDialogContext& context, std::int32_t row, QWidget* parent = nullptr);
  // The row's object, date, numbers (7 significant digits) and type; after the translation.
  void Fill();

  QPushButton* cbOk;
  QPushButton* cbCancel;

 private:
  void Confirm() override;
  std::int32_t row_;
};

// The fields both cash dialogs share: the kind, the date and the amount.
class CashDialog : public QDialog {
  Q_OBJECT

 public:
  QComboBox* cmbChoice;  // the five cash kinds, translated with the dialog
  QDateEdit* tradeDate;
  QLineEdit* tbDeposit;
  QPushButton* okButton;      // OK
  QPushButton* cancelButton;  // Avbryt, no amount check

 protected:
  CashDialog(const TransactionDialogContext& context, const char* caption, bool select_all, QWidget* parent);
  virtual void Confirm() = 0;

  TransactionDialogContext context_;
  FieldValidation* validation_;
};

// "Insättning/Uttag likvida medel": a new cash movement, on today and "Insättning".
class frmCashDeposit final : public CashDialog {
  Q_OBJECT

 public:
  frmCashDeposit(const TransactionDialogContext& context, QWidget* parent = nullptr);

 private:
  void Confirm() override;
};

// "Ändra Insättning/Uttag": the cash movement at one row.
class frmChangeCashDeposit final : public CashDialog {
  Q_OBJECT

 public:
  frmChangeCashDeposit(const TransactionDialogContext& context, std::int32_t row, QWidget* parent = nullptr);
  // The row's date, amount and kind (recognised in either language); after the translation.
  void Fill();

 private:
  void Confirm() override;
  std::int32_t row_;
};

// The fields both dividend dialogs share: the object, the date and the amount.
class DividendDialog : public QDialog {
  Q_OBJECT

 public:
  QComboBox* objectCombo;  // the portfolio's objects as stored
  QDateEdit* tradeDate;
  QLineEdit* tbDividend;
  QPushButton* cbOK;
  QPushButton* cbCancel;

 protected:
  DividendDialog(const TransactionDialogContext& context, const char* caption, QWidget* parent);
  // Lists the portfolio's objects in list order.
  void ListObjects();
  DividendForm Form() const;
  virtual void Confirm() = 0;

  TransactionDialogContext context_;
  FieldValidation* validation_;
};

// "Aktieutdelning": a new dividend of a portfolio object. Its "Avbryt" checks the amount
// first; only the close box leaves with a bad amount.
class frmStockDividend final : public DividendDialog {
  Q_OBJECT

 public:
  frmStockDividend(const TransactionDialogContext& context, QWidget* parent = nullptr);
  // The objects, the first selected; after the translation, so names stay as stored.
  void Fill();

 private:
  void Confirm() override;
};

// "Ändra Aktieutdelning": the dividend at one row.
class frmChangeStockDividend final : public DividendDialog {
  Q_OBJECT

 public:
  frmChangeStockDividend(const TransactionDialogContext& context, std::int32_t row,
                         QWidget* parent = nullptr);
  // The objects with the record's selected (added when the portfolio no longer lists
  // it), the date and the amount; after the translation.
  void Fill();

 private:
  void Confirm() override;
  std::int32_t row_;
};

// The entry dialogs, translated and shown modally; each returns when it closes.
void ShowBuySellForm(const TransactionDialogContext& context, const std::string& object_text,
                     QWidget* parent);
void ShowCashDepositForm(const TransactionDialogContext& context, QWidget* parent);
void ShowStockDividendForm(const TransactionDialogContext& context, QWidget* parent);

// The change dialogs for the record at `row` (1..TransactionCount), translated, filled and
// shown modally. `closed` runs however the dialog goes away (OK, "Avbryt", close box), so
// that the window that opened it can enable itself again.
void ChangeTradeAtRow(const TransactionDialogContext& context, std::int32_t row, QWidget* parent,
                      const std::function<void()>& closed);
void ChangeCashAtRow(const TransactionDialogContext& context, std::int32_t row, QWidget* parent,
                     const std::function<void()>& closed);
void ChangeDividendAtRow(const TransactionDialogContext& context, std::int32_t row, QWidget* parent,
                         const std::function<void()>& closed);
// The change dialog that fits the record at `row`: trades by their flag, dividends by
// their kind in either language, every other record as a cash movement.
void ChangeTransactionAtRow(const TransactionDialogContext& context, std::int32_t row, QWidget* parent,
                            const std::function<void()>& closed);

}  // namespace pk
