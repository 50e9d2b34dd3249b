// frmOptionsInput: the input dialog of one option. OK gathers the fields, runs the
// calculator and hands the result to the option grid; a refusal keeps the dialog open.
#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/messages.h"
#include "options/option_calculator.h"

namespace pk {

class FieldValidation;

class frmOptionsInput : public QDialog {
  Q_OBJECT

 public:
  using ResultSink = std::function<void(const OptionResult&)>;

  // Fresh: empty fields, both dates today, type text "Köp". `show_result` receives the
  // result of an accepted OK (ShowOptionResult of the grid). What `m` points to must
  // outlive the dialog.
  frmOptionsInput(const Messenger& m, ResultSink show_result, QWidget* parent = nullptr);

  // Names, rate, dates, strike and underlying from a filled grid column; the type field
  // gets its first entry for a call, else its second. Price and volatility stay.
  void Fill(const OptionResult& column);
  OptionInputs Gather() const;

  QLineEdit* txtObjectName = nullptr;
  QLineEdit* txtOptionName = nullptr;
  QLineEdit* txtInterestRate = nullptr;
  QDateEdit* calculationDate = nullptr;
  QDateEdit* expiryDate = nullptr;
  QLineEdit* txtStrikePrice = nullptr;
  QLineEdit* txtObjectPrice = nullptr;
  QComboBox* optionTypeCombo = nullptr;  // "Köp" / "Sälj", editable
  QLineEdit* txtOptionPrice = nullptr;
  QLineEdit* txtVolatility = nullptr;
  QPushButton* okButton = nullptr;      // "OK"
  QPushButton* cancelButton = nullptr;  // "Avbryt"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void okButton_Click();
  void AddNumberCheck(QLineEdit* field, OptionRefusal refusal);
  QLineEdit* FieldOf(OptionRefusal refusal) const;
  void ShowPlainMessage(OptionRefusal refusal);

  Messenger messenger_;
  ResultSink show_result_;
  FieldValidation* validation_ = nullptr;
};

}  // namespace pk
