// The option input dialog.
#include "options/ui/frm_options_input.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/translation.h"
#include "core/ui/button_row.h"
#include "core/ui/field_checks.h"
#include "core/ui/field_validation.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "core/validators.h"
#include "options/option_grid.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// The bracket at the left of the option price and volatility fields: one of the two.
class Bracket : public QWidget {
 public:
  using QWidget::QWidget;
  // The width is 120 twips turned into pixels for this widget by TwipsX; the height hint of 0
  // leaves the height to the two grid rows the bracket spans.
  QSize sizeHint() const override { return {TwipsX(this, 120), 0}; }

 protected:
  // Draws an open bracket from three lines: one across at a quarter of the height, one down the
  // left edge, and one across at a quarter from the bottom. For a 40 by 8 widget: top 10, bottom
  // 40 - 10 = 30, and the cross lines run from x 1 to x 7.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const int top = height() / 4;
    const int bottom = height() - height() / 4;
    const int left = 1;
    const int right = width() - 1;
    p.drawLine(left, top, right, top);
    p.drawLine(left, top, left, bottom);
    p.drawLine(left, bottom, right, bottom);
  }
};

// The line edit is owned by `parent`, so Qt deletes it with the parent. It gets the given object
// name and centred text.
QLineEdit* NewField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setAlignment(Qt::AlignCenter);
  return field;
}

}  // namespace

// Builds the form from top to bottom. A group box's grid holds the labels in column 0 and the
// fields in column 2, with a bracket in column 1 beside the last two rows. Below it come the
// button row and the number checks on the five numeric fields.
frmOptionsInput::frmOptionsInput(const Messenger& m, ResultSink show_result, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      messenger_(m),
      show_result_(std::move(show_result)) {
  setObjectName("frmOptionsInput");
  setWindowTitle(" Inmatning optionsdata");
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox("Options data", this);
  frame->setObjectName("Frame1");
  auto* grid = new QGridLayout(frame);
  int row = 0;
  // Each call puts one label and its field on the current row and then moves `row` down. The order
  // of the calls below is therefore the order on screen.
  const auto add = [&](const char* label, QWidget* field) {
    grid->addWidget(new QLabel(label, frame), row, 0);
    grid->addWidget(field, row++, 2);
  };
  add("Aktie (namn)", txtObjectName = NewField("txtObjectName", frame));
  add("Option (namn,lösen)", txtOptionName = NewField("txtOptionName", frame));
  add("Ränta (%)", txtInterestRate = NewField("txtInterestRate", frame));
  add("Beräkningsdag", calculationDate = NewDatePicker("DTPicker1", frame));
  add("Lösendag", expiryDate = NewDatePicker("DTPicker2", frame));
  add("Lösenpris (kr)", txtStrikePrice = NewField("txtStrikePrice", frame));
  add("Underliggande (kr)", txtObjectPrice = NewField("txtObjectPrice", frame));
  optionTypeCombo = new QComboBox(frame);
  optionTypeCombo->setObjectName("Combo1");
  optionTypeCombo->setEditable(true);
  optionTypeCombo->addItems({"Köp", "Sälj"});
  // The starting text is no list entry (translating the entries leaves it as it is): it
  // is written in the language in force, as the entries come to be.
  optionTypeCombo->setCurrentIndex(-1);
  optionTypeCombo->setEditText(TranslateQString("Köp", LanguageOf(m)));
  add("Optionstyp", optionTypeCombo);
  // This is placed before the next `add` moves `row`. The bracket therefore starts at the option
  // price row and spans it and the volatility row below.
  grid->addWidget(new Bracket(frame), row, 1, 2, 1);
  add("Optionspris", txtOptionPrice = NewField("txtOptionPrice", frame));
  add("Volatilitet", txtVolatility = NewField("txtVolatility", frame));
  // These are the minimum widths of the label and field columns, given in twips and converted to
  // pixels for this window.
  grid->setColumnMinimumWidth(0, TwipsX(this, 1455));
  grid->setColumnMinimumWidth(2, TwipsX(this, 1575));
  layout->addWidget(frame);

  // This call assigns `okButton` and `cancelButton`, so every line below that uses them must stay
  // after it.
  layout->addLayout(NewButtonRow(this, "OK", "Command1", okButton, "Avbryt", "Command2", cancelButton));
  // As the default button, OK is the one that Enter presses in this dialog.
  okButton->setDefault(true);

  validation_ = new FieldValidation(this);
  validation_->exempt(cancelButton);
  // Only the five numeric text fields get a check. The names, dates and type are not checked here.
  // Each check carries the refusal whose message it shows.
  AddNumberCheck(txtInterestRate, OptionRefusal::InterestRate);
  AddNumberCheck(txtObjectPrice, OptionRefusal::ObjectPrice);
  AddNumberCheck(txtOptionPrice, OptionRefusal::OptionPrice);
  AddNumberCheck(txtStrikePrice, OptionRefusal::StrikePrice);
  AddNumberCheck(txtVolatility, OptionRefusal::Volatility);
  SelectAllOnFocus(this);
  // OK runs the calculation in okButton_Click. Cancel closes the dialog through reject without
  // gathering anything.
  connect(okButton, &QPushButton::clicked, this, [this] { okButton_Click(); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the fixed size and the place relative to the main window every time the dialog is shown,
// then lets QDialog finish showing it.
void frmOptionsInput::showEvent(QShowEvent* event) {
  FixWindowSize(this, 3885, 5610);
  PlaceOnMainWindow(this, 3000, 300);
  QDialog::showEvent(event);
}

// Option price and volatility are not written, so whatever is in them stays. The type is set by
// index (0 for a call, else 1), which picks a list entry instead of keeping the free text the
// constructor wrote.
void frmOptionsInput::Fill(const OptionResult& column) {
  const OptionInputs carried = CarriedInputs(column);
  txtObjectName->setText(Q(carried.ObjectName));
  txtOptionName->setText(Q(carried.OptionName));
  txtInterestRate->setText(Q(carried.InterestRate));
  calculationDate->setDate(ToQDate(carried.CalculationDay));
  expiryDate->setDate(ToQDate(carried.ExpiryDay));
  txtStrikePrice->setText(Q(carried.StrikePrice));
  txtObjectPrice->setText(Q(carried.ObjectPrice));
  optionTypeCombo->setCurrentIndex(IsCallType(carried.TypeText, LanguageOf(messenger_)) ? 0 : 1);
}

// Reads each field as it stands, without parsing. Numbers stay text for CalculateOption to check,
// dates become day numbers, and the type is the combo's current text, whether a list entry or
// typed.
OptionInputs frmOptionsInput::Gather() const {
  OptionInputs in;
  in.ObjectName = txtObjectName->text().toStdString();
  in.OptionName = txtOptionName->text().toStdString();
  in.InterestRate = txtInterestRate->text().toStdString();
  in.CalculationDay = DayNumberOf(calculationDate->date());
  in.ExpiryDay = DayNumberOf(expiryDate->date());
  in.StrikePrice = txtStrikePrice->text().toStdString();
  in.ObjectPrice = txtObjectPrice->text().toStdString();
  in.TypeText = optionTypeCombo->currentText().toStdString();
  in.OptionPrice = txtOptionPrice->text().toStdString();
  in.Volatility = txtVolatility->text().toStdString();
  return in;
}

// The check lets empty text through without testing it, and it lets through text that
// IsDecimalText marks as a number. For anything else it shows the refusal's message and sets
// `cancel` to kFlagTrue.
void frmOptionsInput::AddNumberCheck(QLineEdit* field, OptionRefusal refusal) {
  validation_->addField(field, [this, field, refusal](Flag16& cancel) {
    std::string copy = field->text().toStdString();  // the field keeps what was typed
    if (copy.empty()) return;
    // Starting at false means only a result written by IsDecimalText can let the text pass.
    Flag16 is_number = kFlagFalse;
    IsDecimalText(is_number, copy);
    if (is_number != kFlagFalse) return;
    ShowPlainMessage(refusal);
    cancel = kFlagTrue;
  });
}

// A failing check of the focused field stops here. A refusal from the calculator shows its
// message, moves focus to the field FieldOf names and keeps the dialog open. A result goes to
// `show_result_` when one was given, and then the dialog is accepted.
void frmOptionsInput::okButton_Click() {
  if (!validation_->validateFocusedField()) return;
  const OptionOutcome outcome = CalculateOption(Gather(), LanguageOf(messenger_));
  if (const auto* refusal = std::get_if<OptionRefusal>(&outcome)) {
    ShowPlainMessage(*refusal);
    // Incomplete maps to no field, so in that case focus stays where it was.
    if (QLineEdit* field = FieldOf(*refusal)) field->setFocus(Qt::OtherFocusReason);
    return;
  }
  // std::get cannot throw here, because the refusal case has already returned.
  if (show_result_) show_result_(std::get<OptionResult>(outcome));
  accept();
}

// NoVolatilityForPrice points at the option price field, and Incomplete points at no field. The
// final return covers any value outside the listed cases.
QLineEdit* frmOptionsInput::FieldOf(OptionRefusal refusal) const {
  switch (refusal) {
    case OptionRefusal::InterestRate:
      return txtInterestRate;
    case OptionRefusal::ObjectPrice:
      return txtObjectPrice;
    case OptionRefusal::OptionPrice:
    case OptionRefusal::NoVolatilityForPrice:
      return txtOptionPrice;
    case OptionRefusal::StrikePrice:
      return txtStrikePrice;
    case OptionRefusal::Volatility:
      return txtVolatility;
    case OptionRefusal::Incomplete:
      return nullptr;
  }
  return nullptr;
}

// These windows speak through plain boxes: OK only, no icon.
void frmOptionsInput::ShowPlainMessage(OptionRefusal refusal) {
  // Both the message and the title are translated into the messenger's current language before the
  // presenter shows them.
  const LanguageState& language = LanguageOf(messenger_);
  messenger_.presenter->Show({TranslateText(RefusalMessage(refusal), language),
                              TranslateText(kErrorTitle, language), MessageIcon::None, MessageButtons::Ok});
}

}  // namespace pk
