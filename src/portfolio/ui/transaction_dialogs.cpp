// The trade, cash and dividend dialogs: their fields, their checks and the model calls
// of their OK buttons.
#include "portfolio/ui/transaction_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/number_text.h"
#include "core/translation.h"
#include "core/ui/button_row.h"
#include "core/ui/field_checks.h"
#include "core/ui/field_validation.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "core/validators.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"
#include "portfolio/transaction_kinds.h"

namespace pk {

namespace {

// The refusal texts of the number boxes: volume, price and courtage belong to the trade dialogs,
// and the amount text to the cash and dividend boxes.
constexpr std::string_view kVolumeMessage = "Du måste ange ett korrekt antal aktier.";
constexpr std::string_view kPriceMessage = "Du måste ange en korrekt aktiekurs.";
constexpr std::string_view kCourtageMessage = "Du måste ange ett korrekt courtagebelopp.";
constexpr std::string_view kAmountMessage = "Du måste ange ett korrekt belopp.";
// Frm_BuySell::Confirm shows this once when any of its three boxes is empty, before any box is
// checked as a number.
constexpr std::string_view kIncompleteMessage =
    "Något eller några av datafälten innehåller ett felaktigt värde. Komplettera.";
constexpr std::string_view kIncompleteTitle = "Felaktigt värde";
// frmStockDividend::Confirm shows this when the object combo has no current item, because
// ListObjects found no portfolio object to list.
constexpr std::string_view kNoDividendObjectMessage =
    "Den finns inga objekt i portföljen som kan tillskrivas utdelningen.";

// Window sizes in twips.
constexpr double kBuySellWidth = 3180, kBuySellHeight = 4155;
// The cash and dividend change dialogs use the sizes of their new-entry dialogs; only the trade
// change dialog has sizes of its own.
constexpr double kChangeTradeWidth = 3165, kChangeTradeHeight = 4860;
constexpr double kCashWidth = 3885, kCashHeight = 2850;
constexpr double kDividendWidth = 3765, kDividendHeight = 2685;

// A title bar and a close button only, with the fixed-size hint, so the sizes given to
// FixWindowSize hold.
constexpr Qt::WindowFlags kFixedDialog =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A number the box holds as the program reads typed numbers; a volume must also be above
// 0, since a "sale" of a negative count would add shares. Refusal shows `message`.
bool NumberAccepted(const Messenger& m, const QLineEdit* field, std::string_view message, bool positive) {
  // The flag starts false, so a text that IsDecimalText does not mark as a number is refused.
  std::string text = field->text().toStdString();
  Flag16 is_number = kFlagFalse;
  IsDecimalText(is_number, text);
  bool accepted = is_number != kFlagFalse;
  // Only the volume box asks for a value above 0. A text that passes the decimal check but does
  // not parse reads as 0 and is refused, and so is "0".
  if (accepted && positive) accepted = ParseFloat32(text).value_or(0.0f) > 0.0f;
  // Every refusal shows the message, so the per-field validation and BoxesAccepted each give one
  // message for each box they refuse.
  if (!accepted) ShowPlainMessage(m, message, kErrorTitle);
  return accepted;
}

// One box's check: the field, its refusal text, and whether the value must be above 0.
struct NumberBox {
  QLineEdit* field;
  std::string_view message;
  bool positive;
};

// The lambda copies the messenger and the box, so the check still works after this call returns. A
// refusal sets cancel to kFlagTrue for FieldValidation.
void AddNumberCheck(FieldValidation* validation, const Messenger& m, const NumberBox& box) {
  validation->addField(box.field, [m, box](Flag16& cancel) {
    if (!NumberAccepted(m, box.field, box.message, box.positive)) cancel = kFlagTrue;
  });
}

// Checks every box in order; the first that refuses gets the focus.
bool BoxesAccepted(const Messenger& m, std::initializer_list<NumberBox> boxes) {
  // The loop stops at the first refusal, so at most one message shows however many boxes are
  // wrong.
  for (const NumberBox& box : boxes) {
    if (NumberAccepted(m, box.field, box.message, box.positive)) continue;
    // The focus goes to the refused box with its text selected, so that typing replaces the wrong
    // value.
    box.field->setFocus(Qt::OtherFocusReason);
    box.field->selectAll();
    return false;
  }
  return true;
}

QLineEdit* NewNumberBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

// A captioned frame holding one control.
QGroupBox* Frame(const char* title, QWidget* control, QWidget* parent) {
  // The control was created with the dialog as its parent. It is moved into the frame so that the
  // frame's layout places it inside the caption.
  auto* frame = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(frame);
  control->setParent(frame);
  layout->addWidget(control);
  return frame;
}

// The frames top to bottom, then the button row.
void StackFrames(QWidget* dialog, std::initializer_list<QGroupBox*> frames, QLayout* buttons) {
  // The stretch before the button row keeps the buttons at the bottom when the fixed window height
  // leaves room to spare.
  auto* layout = new QVBoxLayout(dialog);
  for (QGroupBox* frame : frames) layout->addWidget(frame);
  layout->addStretch();
  layout->addLayout(buttons);
}

// The record at `row`, or nullptr when the row is not one of the list.
const Transaction* RecordAt(const PortfolioState& p, std::int32_t row) {
  // Rows count from 1, so row 0 is never a record. The row must also lie inside both the count and
  // the vector. For example, with TransactionCount 5 and a vector of size 5, row 5 is refused
  // because index 5 is past the end.
  if (row < 1 || row > p.TransactionCount || row >= static_cast<std::int32_t>(p.Transactions.size()))
    return nullptr;
  return &p.Transactions[static_cast<std::size_t>(row)];
}

QString AmountText(double amount) {
  // The amount is narrowed to float before it is formatted, so the text shows the float value that
  // a later read of the box gives back.
  return Q(FormatShortestFloat(static_cast<float>(amount)));
}

}  // namespace

// ---- trades ----

TradeDialog::TradeDialog(const TransactionDialogContext& context, const char* caption, const char* ok_name,
                         const char* cancel_name, QWidget* parent)
    : QDialog(parent, kFixedDialog), context_(context) {
  // The caption and the button object names come from the subclass, so the new-trade and
  // change-trade dialogs share this layout.
  setWindowTitle(caption);
  // The object is the one the main window showed when the dialog opened, which the user
  // may not have looked at: it stands on top, where it cannot be overlooked.
  tbObject = new QLineEdit(this);
  tbObject->setObjectName("tbObject");
  // The object box is read-only and takes no focus, so it can be neither edited nor tabbed into.
  tbObject->setReadOnly(true);
  tbObject->setFocusPolicy(Qt::NoFocus);
  tradeDate = NewDatePicker("DTPicker1", this);
  cBuySell = new QComboBox(this);
  cBuySell->setObjectName("cBuySell");
  // Index 0 is a buy and 1 is a sale. Form passes the index on as BuySellIndex, and
  // frmChangeTransaction::Fill maps IsBuy back to it.
  cBuySell->addItems({"Köp", "Sälj"});
  cBuySell->setCurrentIndex(0);
  tbVolume = NewNumberBox("tbVolume", this);
  tbPrice = NewNumberBox("tbPrice", this);
  tbCourtage = NewNumberBox("tbCourtage", this);

  auto* trade = new QGroupBox("Transaktion", this);
  auto* grid = new QGridLayout(trade);
  // Each row puts its caption in column 0 and its box in column 1, and the box is moved into the
  // Transaktion frame.
  const std::array<std::pair<const char*, QLineEdit*>, 3> rows = {
      {{"Antal", tbVolume}, {"Kurs", tbPrice}, {"Courtage", tbCourtage}}};
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto& [label, box] = rows[static_cast<std::size_t>(r)];
    box->setParent(trade);
    grid->addWidget(new QLabel(label, trade), r, 0);
    grid->addWidget(box, r, 1);
  }
  // NewButtonRow sets ok_ and cancel_, so nothing may use them before this call.
  StackFrames(
      this,
      {Frame("Objekt", tbObject, this), Frame("Datum", tradeDate, this), Frame("Typ", cBuySell, this), trade},
      NewButtonRow(this, "OK", ok_name, ok_, "Avbryt", cancel_name, cancel_));
  // As the default button, OK also answers Enter.
  ok_->setDefault(true);

  validation_ = new FieldValidation(this);
  // A volume must be above 0, while price and courtage need only be numbers.
  for (const NumberBox& box :
       {NumberBox{tbVolume, kVolumeMessage, true}, NumberBox{tbPrice, kPriceMessage, false},
        NumberBox{tbCourtage, kCourtageMessage, false}})
    AddNumberCheck(validation_, context_.Messages, box);
  // With Avbryt exempt, clicking it does not run the focused box's check first.
  validation_->exempt(cancel_);
  SelectAllOnFocus(this);
  // The lambda runs only after construction has finished, so Confirm reaches the subclass's
  // override.
  connect(ok_, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// These are the same three checks as the field validation, but run over every box at once, because
// validateFocusedField checks only the box that has the focus.
bool TradeDialog::FieldsAccepted() {
  return BoxesAccepted(context_.Messages, {{tbVolume, kVolumeMessage, true},
                                           {tbPrice, kPriceMessage, false},
                                           {tbCourtage, kCourtageMessage, false}});
}

// The object is a parameter: a new trade uses the main window's text, and a changed trade uses its
// record's object. The numbers go as raw text, for the model to read.
TradeForm TradeDialog::Form(const std::string& object) const {
  return {.BuySellIndex = cBuySell->currentIndex(),
          .ObjectText = object,
          .TradeDate = DayNumberOf(tradeDate->date()),
          .Volume = tbVolume->text().toStdString(),
          .Price = tbPrice->text().toStdString(),
          .Courtage = tbCourtage->text().toStdString()};
}

// The volume box gets the focus because the count sold is what leaves the sale uncovered.
void TradeDialog::RefuseUncoveredSale() {
  ShowPlainMessage(context_.Messages, kUncoveredSaleMessage, kErrorTitle);
  tbVolume->setFocus(Qt::OtherFocusReason);
  tbVolume->selectAll();
}

Frm_BuySell::Frm_BuySell(const TransactionDialogContext& context, std::string object_text, QWidget* parent)
    : TradeDialog(context, "Ny transaktion", "Command1", "Command2", parent),
      object_text_(std::move(object_text)) {
  setObjectName("Frm_BuySell");
  // okButton and cancelButton are other names for the same buttons as ok_ and cancel_.
  okButton = ok_;
  cancelButton = cancel_;
  // The box shows the trimmed text, while object_text_ goes into the form as it was given.
  tbObject->setText(Q(TrimBlanks(object_text_)));
  tradeDate->setDate(ToQDate(TodayOf(context_.Today)));
}

void Frm_BuySell::Confirm() {
  // The order is: the focused box's own check, then empty boxes, then every box as a number, and
  // only then the model.
  if (!validation_->validateFocusedField()) return;
  for (const QLineEdit* box : {tbVolume, tbCourtage, tbPrice}) {
    if (!box->text().isEmpty()) continue;
    ShowPlainMessage(context_.Messages, kIncompleteMessage, kIncompleteTitle);
    return;
  }
  if (!FieldsAccepted()) return;
  // A failed result means the form did not read. A false value means the portfolio refused the
  // sale as uncovered.
  const Result<bool> added = AddBuySellTransaction(*context_.Portfolio, Form(object_text_));
  if (!added.ok()) return;  // the boxes were checked above: the trade always reads
  // The dialog stays open so that the volume can be corrected.
  if (!*added) return RefuseUncoveredSale();
  accept();
}

frmChangeTransaction::frmChangeTransaction(const TransactionDialogContext& context, std::int32_t row,
                                           QWidget* parent)
    : TradeDialog(context, "Ändra transaktion", "cbOk", "cbCancel", parent), row_(row) {
  setObjectName("frmChangeTransaction");
  cbOk = ok_;
  cbCancel = cancel_;
}

// Fill runs after the form has been translated (see ShowTranslated), so the record's values are
// not passed through the text table.
void frmChangeTransaction::Fill() {
  const Transaction* record = RecordAt(*context_.Portfolio, row_);
  if (record == nullptr) return;
  tbObject->setText(Q(TrimBlanks(record->ObjectName)));
  tradeDate->setDate(ToQDate(record->TradeDate));
  // Every digit the stored float needs: a shorter text would read back as another number,
  // and OK on an untouched dialog would store that.
  tbVolume->setText(Q(FormatShortestFloat(record->Volume)));
  tbPrice->setText(Q(FormatShortestFloat(record->Price)));
  tbCourtage->setText(Q(FormatShortestFloat(record->Courtage)));
  // Any IsBuy other than kFlagFalse selects Köp.
  cBuySell->setCurrentIndex(record->IsBuy != kFlagFalse ? 0 : 1);
}

void frmChangeTransaction::Confirm() {
  // Once the model has had the texts, an empty or wrong box stops OK here without a separate
  // message for empty boxes.
  if (!validation_->validateFocusedField() || !FieldsAccepted()) return;
  PortfolioState& p = *context_.Portfolio;
  const Transaction* old = RecordAt(p, row_);
  // If the record has gone since the dialog opened, the dialog closes as rejected and nothing is
  // written.
  if (old == nullptr) return reject();
  // The trade keeps its own object, whatever the main window shows.
  const Result<Transaction> changed = ReadTradeForm(Form(old->ObjectName));
  if (!changed.ok()) return;
  // Refused when the changed trade, wherever its date puts it, leaves a sale uncovered.
  if (!ReplaceTransaction(p, row_, *changed)) return RefuseUncoveredSale();
  accept();
}

// ---- cash movements ----

CashDialog::CashDialog(const TransactionDialogContext& context, const char* caption, bool select_all,
                       QWidget* parent)
    : QDialog(parent, kFixedDialog), context_(context) {
  setWindowTitle(caption);
  cmbChoice = new QComboBox(this);
  cmbChoice->setObjectName("cmbChoice");
  // The combo lists the kinds in kCashKindTexts order, and frmCashDeposit starts on the first of
  // them.
  for (std::string_view kind : kCashKindTexts) cmbChoice->addItem(Q(kind));
  tradeDate = NewDatePicker("DTPicker1", this);
  tbDeposit = NewNumberBox("tbDeposit", this);
  // Starting at "0" lets an untouched box pass its number check.
  tbDeposit->setText("0");
  StackFrames(this,
              {Frame("Insättning/Uttag", cmbChoice, this), Frame("Datum", tradeDate, this),
               Frame("Belopp", tbDeposit, this)},
              NewButtonRow(this, "OK", "Command1", okButton, "Avbryt", "Command2", cancelButton));
  okButton->setDefault(true);

  validation_ = new FieldValidation(this);
  AddNumberCheck(validation_, context_.Messages, {tbDeposit, kAmountMessage, false});
  validation_->exempt(cancelButton);
  // Only frmChangeCashDeposit passes true, so only its boxes select their text when they take the
  // focus.
  if (select_all) SelectAllOnFocus(this);
  // OK checks the focused box and then the amount before Confirm, so the Confirm overrides do not
  // check the amount again.
  connect(okButton, &QPushButton::clicked, this, [this] {
    if (validation_->validateFocusedField() &&
        BoxesAccepted(context_.Messages, {{tbDeposit, kAmountMessage, false}}))
      Confirm();
  });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

frmCashDeposit::frmCashDeposit(const TransactionDialogContext& context, QWidget* parent)
    : CashDialog(context, "Insättning/Uttag likvida medel", false, parent) {
  setObjectName("frmCashDeposit");
  cmbChoice->setCurrentIndex(0);
  tradeDate->setDate(ToQDate(TodayOf(context_.Today)));
}

void frmCashDeposit::Confirm() {
  // Choice is the combo's displayed text, so the model reads the kind from the text in the
  // language shown.
  const CashForm form{.Choice = cmbChoice->currentText().toStdString(),
                      .TradeDate = DayNumberOf(tradeDate->date()),
                      .Deposit = tbDeposit->text().toStdString()};
  // When the model refuses, the dialog stays open.
  if (AddCashOrDividendTransaction(*context_.Portfolio, form).ok()) accept();
}

frmChangeCashDeposit::frmChangeCashDeposit(const TransactionDialogContext& context, std::int32_t row,
                                           QWidget* parent)
    : CashDialog(context, "Ändra Insättning/Uttag", true, parent), row_(row) {
  setObjectName("frmChangeCashDeposit");
}

void frmChangeCashDeposit::Fill() {
  const Transaction* record = RecordAt(*context_.Portfolio, row_);
  if (record == nullptr) return;
  tradeDate->setDate(ToQDate(record->TradeDate));
  // Fill runs after translation, so the stored date and amount reach the boxes untranslated.
  tbDeposit->setText(AmountText(record->Amount));
  // The kind as recognised in either language, so that a movement entered under the
  // other language still shows its kind; none for a kind no language knows.
  const TransactionKind kind = KindOf(*record);
  // The loop keeps the last matching index. When nothing matches, -1 leaves the combo with no
  // current item.
  int index = -1;
  for (std::size_t i = 0; i < kCashKindTexts.size(); ++i)
    if (KindOfText(kCashKindTexts[i]) == kind) index = static_cast<int>(i);
  cmbChoice->setCurrentIndex(index);
}

// The amount has already been checked by the OK handler in CashDialog.
void frmChangeCashDeposit::Confirm() {
  PortfolioState& p = *context_.Portfolio;
  const Transaction* old = RecordAt(p, row_);
  if (old == nullptr) return reject();
  Result<Transaction> changed = ReadCashForm({.Choice = cmbChoice->currentText().toStdString(),
                                              .TradeDate = DayNumberOf(tradeDate->date()),
                                              .Deposit = tbDeposit->text().toStdString()});
  if (!changed.ok()) return;
  // The index is -1 only when Fill matched no kind and the user picked none since.
  if (cmbChoice->currentIndex() < 0) {
    // An unknown kind the user left unpicked stays what it was, direction included.
    changed->KindText = old->KindText;
    changed->IsInflow = old->IsInflow;
    changed->ObjectName = old->ObjectName;
  }
  (void)ReplaceTransaction(p, row_, *changed);  // holds no shares: never refused
  accept();
}

// ---- dividends ----

DividendDialog::DividendDialog(const TransactionDialogContext& context, const char* caption, QWidget* parent)
    : QDialog(parent, kFixedDialog), context_(context) {
  setWindowTitle(caption);
  objectCombo = new QComboBox(this);
  // "Combo1" is the object name the combo is given; Form reads its current text as the dividend's
  // object.
  objectCombo->setObjectName("Combo1");
  tradeDate = NewDatePicker("DTPicker1", this);
  tbDividend = NewNumberBox("tbDividend", this);
  tbDividend->setText("0");
  StackFrames(this,
              {Frame("Aktie", objectCombo, this), Frame("Datum", tradeDate, this),
               Frame("Utdelning", tbDividend, this)},
              NewButtonRow(this, "OK", "cbOK", cbOK, "Avbryt", "cbCancel", cbCancel));
  cbOK->setDefault(true);

  validation_ = new FieldValidation(this);
  AddNumberCheck(validation_, context_.Messages, {tbDividend, kAmountMessage, false});
  // Unlike the cash dialogs, both dividend dialogs select the box text on focus.
  SelectAllOnFocus(this);
  connect(cbOK, &QPushButton::clicked, this, [this] {
    if (validation_->validateFocusedField() &&
        BoxesAccepted(context_.Messages, {{tbDividend, kAmountMessage, false}}))
      Confirm();
  });
}

// Objects count from 1 and are bounded by both PortfolioObjectCount and the vector size, as
// RecordAt bounds rows.
void DividendDialog::ListObjects() {
  const PortfolioState& p = *context_.Portfolio;
  for (std::int32_t i = 1;
       i <= p.PortfolioObjectCount && i < static_cast<std::int32_t>(p.PortfolioObjects.size()); ++i)
    objectCombo->addItem(Q(p.PortfolioObjects[static_cast<std::size_t>(i)]));
}

DividendForm DividendDialog::Form() const {
  return {.Object = objectCombo->currentText().toStdString(),
          .TradeDate = DayNumberOf(tradeDate->date()),
          .Dividend = tbDividend->text().toStdString()};
}

frmStockDividend::frmStockDividend(const TransactionDialogContext& context, QWidget* parent)
    : DividendDialog(context, "Aktieutdelning", parent) {
  setObjectName("frmStockDividend");
  tradeDate->setDate(ToQDate(TodayOf(context_.Today)));
  // This "Avbryt" checks the amount like any other control the focus moves to.
  connect(cbCancel, &QPushButton::clicked, this, [this] {
    // Avbryt is not exempt here, so a wrong amount in the focused box keeps the dialog open.
    if (validation_->validateFocusedField()) reject();
  });
}

void frmStockDividend::Fill() {
  // Fill runs after translation, so the object names are added as they are stored.
  ListObjects();
  if (objectCombo->count() > 0) objectCombo->setCurrentIndex(0);
}

void frmStockDividend::Confirm() {
  // With no objects listed, the message shows and the dialog stays open.
  if (objectCombo->currentIndex() < 0) return ShowErrorMessage(context_.Messages, kNoDividendObjectMessage);
  // The messenger's language goes to the model along with the form.
  if (AddCashOrDividendTransaction(*context_.Portfolio, Form(), LanguageOf(context_.Messages)).ok()) accept();
}

frmChangeStockDividend::frmChangeStockDividend(const TransactionDialogContext& context, std::int32_t row,
                                               QWidget* parent)
    : DividendDialog(context, "Ändra Aktieutdelning", parent), row_(row) {
  setObjectName("frmChangeStockDividend");
  // In the change dialog, Avbryt is exempt and closes at once, without checking the focused box.
  validation_->exempt(cbCancel);
  connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmChangeStockDividend::Fill() {
  const Transaction* record = RecordAt(*context_.Portfolio, row_);
  if (record == nullptr) return;
  ListObjects();
  const std::string_view object = TrimBlanks(record->ObjectName);
  int index = -1;
  // The loop stops at the first item whose trimmed text matches the record's trimmed object.
  for (int i = 0; i < objectCombo->count() && index < 0; ++i)
    if (TrimBlanks(objectCombo->itemText(i).toStdString()) == object) index = i;
  // An object that has left the portfolio stays the dividend's object.
  if (index < 0) {
    // The object is added as it is stored, untrimmed, and becomes the current item.
    objectCombo->addItem(Q(record->ObjectName));
    index = objectCombo->count() - 1;
  }
  objectCombo->setCurrentIndex(index);
  tradeDate->setDate(ToQDate(record->TradeDate));
  tbDividend->setText(AmountText(record->Amount));
}

void frmChangeStockDividend::Confirm() {
  PortfolioState& p = *context_.Portfolio;
  // If the record has gone since the dialog opened, the dialog closes as rejected and nothing
  // changes.
  if (RecordAt(p, row_) == nullptr) return reject();
  const Result<Transaction> changed = ReadDividendForm(Form(), LanguageOf(context_.Messages));
  if (!changed.ok()) return;
  (void)ReplaceTransaction(p, row_, *changed);  // holds no shares: never refused
  accept();
}

// ---- showing them ----

namespace {

// Translates `dialog`, lets `fill` write the values that must not pass through the text
// table, fixes the size and shows it modally.
void ShowTranslated(QDialog& dialog, const TransactionDialogContext& context, double width, double height,
                    const std::function<void()>& fill = {}) {
  // The order is needed: translation first, then fill, so that filled values escape the text
  // table, then the fixed size, then exec, which blocks until the dialog closes.
  TranslateForm(&dialog, LanguageOf(context.Messages));
  if (fill) fill();
  FixWindowSize(&dialog, width, height);
  dialog.exec();
}

// Shows a change dialog for a row of the list; `closed` runs whatever happens.
template <class Dialog>
void ShowChangeDialog(const TransactionDialogContext& context, std::int32_t row, QWidget* parent,
                      double width, double height, const std::function<void()>& closed) {
  // A row that is no longer a record opens no dialog, but closed still runs.
  if (RecordAt(*context.Portfolio, row) != nullptr) {
    Dialog dialog(context, row, parent);
    ShowTranslated(dialog, context, width, height, [&dialog] { dialog.Fill(); });
  }
  // The dialog was destroyed at the end of the block above, so closed runs after the window is
  // gone, whether it was accepted or rejected.
  if (closed) closed();
}

}  // namespace

void ShowBuySellForm(const TransactionDialogContext& context, const std::string& object_text,
                     QWidget* parent) {
  Frm_BuySell dialog(context, object_text, parent);
  // Of the dialogs shown here, only the new-trade dialog is placed relative to the main window.
  PlaceOnMainWindow(&dialog, 1000, 300);
  ShowTranslated(dialog, context, kBuySellWidth, kBuySellHeight);
}

void ShowCashDepositForm(const TransactionDialogContext& context, QWidget* parent) {
  frmCashDeposit dialog(context, parent);
  ShowTranslated(dialog, context, kCashWidth, kCashHeight);
}

void ShowStockDividendForm(const TransactionDialogContext& context, QWidget* parent) {
  frmStockDividend dialog(context, parent);
  ShowTranslated(dialog, context, kDividendWidth, kDividendHeight, [&dialog] { dialog.Fill(); });
}

void ChangeTradeAtRow(const TransactionDialogContext& context, std::int32_t row, QWidget* parent,
                      const std::function<void()>& closed) {
  ShowChangeDialog<frmChangeTransaction>(context, row, parent, kChangeTradeWidth, kChangeTradeHeight, closed);
}

void ChangeCashAtRow(const TransactionDialogContext& context, std::int32_t row, QWidget* parent,
                     const std::function<void()>& closed) {
  ShowChangeDialog<frmChangeCashDeposit>(context, row, parent, kCashWidth, kCashHeight, closed);
}

void ChangeDividendAtRow(const TransactionDialogContext& context, std::int32_t row, QWidget* parent,
                         const std::function<void()>& closed) {
  ShowChangeDialog<frmChangeStockDividend>(context, row, parent, kDividendWidth, kDividendHeight, closed);
}

void ChangeTransactionAtRow(const TransactionDialogContext& context, std::int32_t row, QWidget* parent,
                            const std::function<void()>& closed) {
  const Transaction* record = RecordAt(*context.Portfolio, row);
  // A missing row still calls closed, as ShowChangeDialog does.
  if (record == nullptr) {
    if (closed) closed();
    return;
  }
  const TransactionKind kind = KindOf(*record);
  // The trade flag decides first, whatever the kind. A dividend comes next, and every other record
  // opens the cash dialog.
  if (record->IsTrade != kFlagFalse) return ChangeTradeAtRow(context, row, parent, closed);
  if (kind == TransactionKind::Dividend) return ChangeDividendAtRow(context, row, parent, closed);
  ChangeCashAtRow(context, row, parent, closed);
}

}  // namespace pk
