// The profit test's three dialogs and their owner.
#include "backtest/ui/indicator_test_dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "backtest/indicator_test_run.h"
#include "backtest/ui/indicator_test_result_window.h"
#include "core/number_text.h"
#include "core/translation.h"
#include "core/ui/field_checks.h"
#include "core/ui/field_validation.h"
#include "core/ui/fit_texts.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/object_tree.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "core/validators.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// Shared by the options dialog's integer checks and the stops dialog's day-count checks.
constexpr std::string_view kWholeNumberMessage = "Du måste ange ett korrekt heltal.";
constexpr std::string_view kOptionsIntegerTitle = "Inget heltal";
constexpr std::string_view kNoPricesMessage = "Det finns inga kurser för objektet";
constexpr std::string_view kRangeText = "Databasen omfattar ";
// The display format of both date pickers in the options dialog.
constexpr char kDateFormat[] = "yyyy-MM-dd";

// Converts through QString::toStdString, so the result is UTF-8.
std::string S(const QString& text) {
  return text.toStdString();
}

// A centred entry box whose typing is limited to max_length characters; ShowStoredAmount may raise
// that limit later.
QLineEdit* NewField(const char* name, int max_length, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setMaxLength(max_length);
  field->setAlignment(Qt::AlignCenter);
  return field;
}

// A stored amount in every digit its float needs. The field's length limit is for typing:
// cut to it, "12345678" would read back as 12345 and OK would store that.
void ShowStoredAmount(QLineEdit* field, float amount) {
  const QString text = QString::fromStdString(FormatShortestFloat(amount));
  field->setMaxLength(std::max(field->maxLength(), static_cast<int>(text.size())));
  field->setText(text);
}

// Returns the same pointer it was given, so a widget can be created, named and stored in one
// expression.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// Name, caption and a fixed frame with a close box only.
void SetUpDialog(QDialog* dialog, const char* name, const char* title) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
}

// Runs a field's check directly (OK does this for every field: Enter leaves the focus
// where it is, so the checks on leaving a field have not run).
bool Refuses(const FieldValidation::Check& check) {
  // The check sets cancel to something other than kFlagFalse when it refuses the text, so cancel
  // starts out false.
  Flag16 cancel = kFlagFalse;
  check(cancel);
  return cancel != kFlagFalse;
}

// Selecting the whole text lets the next typing replace the refused value.
void RefocusField(QLineEdit* field) {
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

}  // namespace

// ---- frmIndicatortest ----

frmIndicatortest::frmIndicatortest(IndicatorTestDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  SetUpDialog(this, "frmIndicatortest", "Indikatortest");
  auto* layout = new QHBoxLayout(this);

  auto* tree_frame = new QGroupBox("Välj objekt", this);
  auto* tree_layout = new QVBoxLayout(tree_frame);
  treObjects = Named(new QTreeWidget(tree_frame), "treObjects");
  treObjects->setHeaderHidden(true);
  treObjects->setRootIsDecorated(true);
  tree_layout->addWidget(treObjects);
  layout->addWidget(tree_frame);

  auto* right = new QVBoxLayout;
  auto* object_frame = new QGroupBox("Testobjekt", this);
  auto* object_layout = new QVBoxLayout(object_frame);
  lbltestobject = Named(new QLabel(object_frame), "lbltestobject");
  lbltestobject->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  object_layout->addWidget(lbltestobject);
  right->addWidget(object_frame);

  auto* indicator_frame = new QGroupBox("Välj indikator", this);
  auto* indicator_layout = new QVBoxLayout(indicator_frame);
  cmbIndicator = Named(new QComboBox(indicator_frame), "cmbIndicator");
  // Each entry keeps its English name: the translation changes only what is shown.
  for (const IndicatorTestRow& test : IndicatorTests()) cmbIndicator->addItem(Q(test.Entry), Q(test.Entry));
  cmbIndicator->setCurrentIndex(0);
  indicator_layout->addWidget(cmbIndicator);
  right->addWidget(indicator_frame);

  auto* settings_frame = new QGroupBox("Inställningar", this);
  auto* settings_layout = new QVBoxLayout(settings_frame);
  settingsButton = Named(new QPushButton("Inställningar...", settings_frame), "Command1");
  settings_layout->addWidget(settingsButton);
  right->addWidget(settings_frame);
  right->addStretch();

  auto* buttons = new QHBoxLayout;
  cmdStart = Named(new QPushButton("Starta", this), "cmdStart");
  cmdCancel = Named(new QPushButton("Avbryt", this), "cmdCancel");
  buttons->addWidget(cmdStart);
  buttons->addWidget(cmdCancel);
  right->addLayout(buttons);
  layout->addLayout(right);

  // The run function is set only when the context has parameters, so without them "Starta" stays
  // disabled for the life of this dialog.
  cmdStart->setEnabled(static_cast<bool>(dialogs_.RunIndicatorTest));
  FillTree();
  // The test object's prices are read when the test runs: every object is taken at once.
  OnObjectNodeChosen(treObjects, [this](QTreeWidgetItem* item, NodeChoice) {
    TakeTestObject(item);
    return true;
  });
  connect(settingsButton, &QPushButton::clicked, this, [this] {
    // The options dialog opens only once an object has been taken and its name shown in the label.
    if (!lbltestobject->text().isEmpty()) dialogs_.ShowOptions(this);
  });
  connect(cmdStart, &QPushButton::clicked, this, [this] {
    // The run needs a stored test object name as well as a run function; the label is not
    // consulted here.
    if (!dialogs_.Context().Backtest.Test.TestObjectName.empty() && dialogs_.RunIndicatorTest)
      dialogs_.RunIndicatorTest(ChosenIndicator(), this);
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  PlaceOnMainWindow(this, 500, 500);
}

std::string frmIndicatortest::ChosenIndicator() const {
  // Reads the item data, not the shown text, so the name stays English after TranslateForm.
  return S(cmbIndicator->currentData().toString());
}

void frmIndicatortest::FillTree() {
  const IndicatorTestContext& c = dialogs_.Context();
  // The reader is asked for only in MetaStock mode and only when one is supplied; otherwise the
  // tree gets null.
  FillObjectTree(treObjects, {c.MetaStockMode, &c.Objects, c.MetaStockFolders,
                              c.MetaStockMode && c.Reader ? c.Reader() : nullptr});
}

void frmIndicatortest::TakeTestObject(QTreeWidgetItem* item) {
  // Top-level items have no parent and are groups or folders, so only their child items are taken
  // as test objects; a null item is ignored the same way.
  if (item == nullptr || item->parent() == nullptr) return;  // a group or folder
  IndicatorTestSelection& test = dialogs_.Context().Backtest.Test;
  lbltestobject->setText(item->text(0));
  test.TestObjectName = S(item->text(0));
  // A MetaStock object is kept by number 0, the text in its UserRole data and its shown name; a
  // catalogue object is kept by its UserRole number alone.
  if (dialogs_.Context().MetaStockMode)
    test.Object = {0, S(item->data(0, Qt::UserRole).toString()), S(item->text(0))};
  else
    test.Object = {item->data(0, Qt::UserRole).toInt(), {}, {}};
}

// ---- frmIndicatortestOptions ----

frmIndicatortestOptions::frmIndicatortestOptions(IndicatorTestDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  SetUpDialog(this, "frmIndicatortestOptions", "Inställningar för indikatortest");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;

  auto* general = new QGroupBox("Allmänt", this);
  auto* general_grid = new QGridLayout(general);
  general_grid->addWidget(Named(new QLabel("Startkapital", general), "Label2"), 0, 0);
  // Twelve characters while typing; ShowStoredAmount widens this if a stored amount needs more.
  general_grid->addWidget(txtInitialEquity = NewField("txtInitialEquity", 12, general), 0, 1);
  general_grid->addWidget(Named(new QLabel("Fördröjning, dagar:", general), "Label1"), 1, 0);
  // One character, so only a delay of 0 to 9 days can be typed.
  general_grid->addWidget(txtDelay = NewField("txtDelay", 1, general), 1, 1);
  general_grid->addWidget(Named(new QLabel("Vilka positioner skall användas", general), "Label5"), 2, 0, 1,
                          2);
  general_grid->addWidget(optLongOnly = Named(new QRadioButton("Endast lång", general), "optLongOnly"), 3, 0,
                          1, 2);
  general_grid->addWidget(optShortOnly = Named(new QRadioButton("Endast kort", general), "optShortOnly"), 4,
                          0, 1, 2);
  general_grid->addWidget(
      optBothLongAndShort = Named(new QRadioButton("Både och", general), "optBothLongAndShort"), 5, 0, 1, 2);
  top->addWidget(general);

  auto* period = new QGroupBox("Testets tidsomfattning", this);
  auto* period_grid = new QGridLayout(period);
  period_grid->addWidget(rangeLabel = Named(new QLabel(period), "Label3"), 0, 0, 1, 2);
  period_grid->addWidget(Named(new QLabel("Startdatum", period), "Label8"), 1, 0);
  period_grid->addWidget(startDate = Named(new DateField(period), "DTPicker1"), 1, 1);
  period_grid->addWidget(Named(new QLabel("Slutdatum", period), "Label9"), 2, 0);
  period_grid->addWidget(endDate = Named(new DateField(period), "DTPicker2"), 2, 1);
  for (QDateEdit* picker : {startDate, endDate}) {
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(kDateFormat);
  }
  top->addWidget(period);
  layout->addLayout(top);

  auto* commission = new QGroupBox("Courtage", this);
  auto* commission_row = new QHBoxLayout(commission);
  auto* use = new QGroupBox("Allmänt", commission);
  auto* use_layout = new QVBoxLayout(use);
  use_layout->addWidget(optUseCommission =
                            Named(new QRadioButton("Använd courtage", use), "optUseCommission"));
  use_layout->addWidget(optDontUseCommission =
                            Named(new QRadioButton("Använd ej courtage", use), "optDontUseCommission"));
  commission_row->addWidget(use);
  auto* kind = new QGroupBox("Typ av courtage", commission);
  auto* kind_grid = new QGridLayout(kind);
  kind_grid->addWidget(optPercentage = Named(new QRadioButton("Procentsats", kind), "optPercentage"), 0, 0);
  kind_grid->addWidget(txtPercentageCommission = NewField("txtPercentageCommission", 5, kind), 0, 1);
  kind_grid->addWidget(optMinimum = Named(new QRadioButton("Minimicourtage", kind), "optMinimum"), 1, 0);
  kind_grid->addWidget(txtMinCommission = NewField("txtMinCommission", 5, kind), 1, 1);
  commission_row->addWidget(kind);
  layout->addWidget(commission);

  auto* buttons = new QHBoxLayout;
  cmdOK = Named(new QPushButton("OK", this), "cmdOK");
  cmdCancel = Named(new QPushButton("Avbryt", this), "cmdCancel");
  advancedButton = Named(new QPushButton("Avancerade...", this), "Command1");
  cmdOK->setDefault(true);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  buttons->addWidget(advancedButton);
  layout->addLayout(buttons);

  // The messenger is copied into each check lambda, so the checks do not go back to the context to
  // find it.
  const Messenger m = dialogs_.Context().Messages;
  validation_ = new FieldValidation(this);
  validation_->exempt(cmdCancel);
  // Builds one check per field: text that ParseInteger32 rejects shows the whole-number message
  // and cancels.
  auto integer_check = [m](QLineEdit* field) {
    return [m, field](Flag16& cancel) {
      if (ParseInteger32(S(field->text()))) return;
      ShowCriticalMessage(m, kWholeNumberMessage, kOptionsIntegerTitle);
      cancel = kFlagTrue;
    };
  };
  // The start capital passes the whole-number check, and one below 1 would make every figure
  // meaningless. The floor is checked on the number the store keeps (InitialEquityOfText),
  // not on the whole-number check's rounding: "0,6" rounds to 1 there, yet would be dropped.
  auto capital_check = [m, this, whole = integer_check(txtInitialEquity)](Flag16& cancel) {
    whole(cancel);
    if (cancel != kFlagFalse || InitialEquityOfText(S(txtInitialEquity->text()))) return;
    ShowCriticalMessage(m, kInitialEquityTooSmallMessage, kErrorTitle);
    cancel = kFlagTrue;
  };
  // OK runs these in this order and stops at the first refusal, so the capital is checked before
  // the delay and the commissions.
  checks_ = {{txtInitialEquity, capital_check},
             {txtDelay, integer_check(txtDelay)},
             {txtPercentageCommission,
              [m, this](Flag16& cancel) { ValidateDecimalText(m, txtPercentageCommission, cancel); }},
             {txtMinCommission, integer_check(txtMinCommission)}};
  // The same checks also run through FieldValidation when focus leaves a field; OK runs them again
  // itself.
  for (const auto& [field, check] : checks_) validation_->addField(field, check);
  SelectAllOnFocus(this);

  connect(optPercentage, &QRadioButton::clicked, this, [this] { ChooseCommissionKind(true); });
  connect(optMinimum, &QRadioButton::clicked, this, [this] { ChooseCommissionKind(false); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(advancedButton, &QPushButton::clicked, this, [this] { dialogs_.ShowStops(this); });

  FixWindowSize(this, 7620, 4785);
  PlaceOnMainWindow(this, 500, 1000);
  FillFields();
  // LoadRange runs after FillFields, so the dates come from the loaded prices rather than from the
  // settings.
  LoadRange();
}

void frmIndicatortestOptions::showEvent(QShowEvent* event) {
  // The range is written again here because TranslateForm may have replaced the label's text since
  // LoadRange wrote it.
  WriteRangeText();
  // Again now that the range and the translation are in: the texts decide the least size.
  for (QWidget* w : std::initializer_list<QWidget*>{rangeLabel, startDate, endDate}) {
    // Clearing the old minimum first lets the width follow the current text, whether it is now
    // shorter or longer.
    w->setMinimumWidth(0);
    WidenToSizeHint(w);
  }
  // The layouts learn of the wider texts only as they lay out again: do that first, or
  // the window keeps the size of the texts before and its group cuts the range.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  layout()->invalidate();
  FixWindowSize(this, 7620, 4785);
  QDialog::showEvent(event);
}

void frmIndicatortestOptions::FillFields() {
  const BacktestSettings& s = dialogs_.Context().Backtest.Settings;
  txtDelay->setText(QString::number(s.Delay));
  // LongOnly wins over ShortOnly when both are set; when neither is set, both kinds of position
  // are chosen.
  if (s.LongOnly != kFlagFalse)
    optLongOnly->setChecked(true);
  else if (s.ShortOnly != kFlagFalse)
    optShortOnly->setChecked(true);
  else
    optBothLongAndShort->setChecked(true);
  ShowStoredAmount(txtInitialEquity, s.InitialEquity);
  (s.UseCommission != kFlagFalse ? optUseCommission : optDontUseCommission)->setChecked(true);
  ShowStoredAmount(txtPercentageCommission, s.Percentage);
  ShowStoredAmount(txtMinCommission, s.MinCommission);
  // This also enables the matching commission box and disables the other one.
  ChooseCommissionKind(s.UsePercentageCommission != kFlagFalse);
}

void frmIndicatortestOptions::ChooseCommissionKind(bool percentage) {
  (percentage ? optPercentage : optMinimum)->setChecked(true);
  // Only the chosen kind's box stays enabled, and OK skips the checks of disabled boxes.
  txtPercentageCommission->setEnabled(percentage);
  txtMinCommission->setEnabled(!percentage);
}

void frmIndicatortestOptions::LoadRange() {
  const IndicatorTestContext& c = dialogs_.Context();
  IndicatorTestSelection& test = c.Backtest.Test;
  // The key is kept so ShowOptions can tell when the test object has changed and the range must be
  // read again.
  loaded_key_ = dialogs_.PriceKeyForTestObject();
  // Index 0 holds an empty bar, and the first loaded bar is read from index 1 below.
  test.TestPrices.assign(1, PriceBar{});
  load_status_ = Status::Ok();
  // With no key nothing is read and the status stays Ok.
  if (!loaded_key_.empty())
    load_status_ = ReadPriceFile(c.Prices(), loaded_key_, test.TestPrices, c.Messages);
  // If the read leaves the list empty, the placeholder at index 0 is put back before the bars are
  // counted.
  if (test.TestPrices.empty()) test.TestPrices.assign(1, PriceBar{});
  test.TestPriceCount = BarCount(test.TestPrices);
  // With no range, WriteRangeText writes nothing, including when showEvent calls it later.
  range_.reset();
  if (test.TestPriceCount < 1) return;
  const double first = test.TestPrices[1].Date;
  const double last = test.TestPrices.back().Date;
  range_ = {first, last};
  WriteRangeText();
  // The outer limits are set wide, so only the inner ones follow the prices: the start cannot pass
  // the last day, and the end cannot come before the first.
  startDate->setMinimumDate(QDate(100, 1, 1));
  endDate->setMaximumDate(QDate(9999, 12, 31));
  startDate->setMaximumDate(ToQDate(last));
  endDate->setMinimumDate(ToQDate(first));
  startDate->setDate(ToQDate(first));
  endDate->setDate(ToQDate(last));
}

void frmIndicatortestOptions::WriteRangeText() {
  if (!range_) return;
  // Only the leading words are translated; the two days are always written in ISO form.
  rangeLabel->setText(TranslateQString(Q(kRangeText), dialogs_.Language()) + Q(DateToIsoText(range_->first)) +
                      " - " + Q(DateToIsoText(range_->second)));
}

IndicatortestOptionsFields frmIndicatortestOptions::Fields() const {
  IndicatortestOptionsFields f;
  f.DelayText = S(txtDelay->text());
  using P = IndicatortestOptionsFields::Positions;
  // "Både och" is reported whenever neither single-side button is checked.
  f.Position = optLongOnly->isChecked()    ? P::LongOnly
               : optShortOnly->isChecked() ? P::ShortOnly
                                           : P::BothLongAndShort;
  f.InitialEquityText = S(txtInitialEquity->text());
  f.StartDay = DayNumberOf(startDate->date());
  f.EndDay = DayNumberOf(endDate->date());
  f.UseCommission = optUseCommission->isChecked();
  f.PercentageChosen = optPercentage->isChecked();
  f.PercentageText = S(txtPercentageCommission->text());
  f.MinCommissionText = S(txtMinCommission->text());
  return f;
}

void frmIndicatortestOptions::cmdOK_Click() {
  // Runs the check of the field that still has focus; if it refuses, OK stops there.
  if (!validation_->validateFocusedField()) return;
  // A disabled box cannot be corrected, and the reading skips the kind not chosen.
  for (const auto& [field, check] : checks_) {
    // A disabled box is skipped even when its text would be refused; for example, a bad minimum
    // commission does not block OK while percentage is chosen.
    if (!field->isEnabled() || !Refuses(check)) continue;
    RefocusField(field);
    return;
  }
  const IndicatorTestContext& c = dialogs_.Context();
  // Only a start after the end is refused; the same day for both passes.
  if (startDate->date() > endDate->date()) {
    ShowErrorMessage(c.Messages, kDatesOutOfOrderMessage);
    startDate->setFocus(Qt::OtherFocusReason);
    return;
  }
  (void)ReadIndicatortestOptions(Fields(), c.Backtest.Settings, c.Settings);
  // Accepting only hides the dialog; ShowOptions keeps it loaded, so its fields are what a later
  // run reads.
  accept();
}

// ---- frmIndicatortestStops ----

namespace {

using Stops = frmIndicatortestStops;
using B = BacktestSettings;

// An entry field of a stop page and the setting it holds: an amount or percentage, or a
// count of days (`days` set), which may have to be 0 or more.
struct StopEntry {
  // Entries left default have a null caption; building, checking and storing all skip them.
  const char* caption = nullptr;  // null: no entry
  const char* name = nullptr;
  // A pointer to the dialog member that receives the entry's box, so the table can fill the named
  // members.
  QLineEdit* Stops::*field = nullptr;
  // Set for an amount or percentage; Level leaves days null.
  float B::*level = nullptr;
  // Set for a count of days; Days leaves level null.
  std::int32_t B::*days = nullptr;
  // Only the trailing stop's "Ignorera dagar" sets this.
  bool not_negative = false;
};

// A stop's page: its check boxes for the two sides, its method (percent or amount) and
// its entries, each with the setting it shows. Building, loading and storing the pages
// all go through this one list.
struct StopPage {
  const char* tab;
  const char* parameters_caption;
  const char* stem;  // of its controls' names: chk<stem>Long, opt<stem>Percent and so on
  QCheckBox* Stops::*long_box;
  QCheckBox* Stops::*short_box;
  // The settings flags for the two check boxes, read by Load and written by OK.
  Flag16 B::*use_long;
  Flag16 B::*use_short;
  QRadioButton* Stops::*percent;  // null: no method controls, the setting always an amount
  QRadioButton* Stops::*points;
  // Breakeven has no method buttons, but this flag is still written by OK, always as false.
  Flag16 B::*is_percent;
  // Up to two entries per page, shown in this order down the parameters group.
  StopEntry entries[2] = {};
};

constexpr StopEntry Level(const char* caption, const char* name, QLineEdit* Stops::*field, float B::*level) {
  return {caption, name, field, level, nullptr, false};
}
constexpr StopEntry Days(const char* caption, const char* name, QLineEdit* Stops::*field,
                         std::int32_t B::*days, bool not_negative) {
  return {caption, name, field, nullptr, days, not_negative};
}

// A negative count of days to ignore would read bars before the trade.
constexpr StopPage kStopPages[] = {
    {"Breakeven", "Breakevenparameter", "Breakeven", &Stops::chkBreakevenLong, &Stops::chkBreakevenShort,
     &B::UseBreakevenLongPositions, &B::UseBreakevenShortPositions, nullptr, nullptr,
     &B::BreakevenMethodIsPercent,
     Level("Marginal", "txtBreakevenLevel", &Stops::txtBreakevenLevel, &B::BreakevenLevel)},
    {"Inaktivitet", "Parametrar", "Inactivity", &Stops::chkInactivityLong, &Stops::chkInactivityShort,
     &B::UseInactivityLongPositions, &B::UseInactivityShortPositions, &Stops::optInactivityPercent,
     &Stops::optInactivityPoints, &B::InactivityMethodIsPercent,
     Level("Min förändring", "txtInactivityChange", &Stops::txtInactivityChange, &B::InactivityMinChange),
     Days("Under antal dagar", "txtInactivityPeriods", &Stops::txtInactivityPeriods, &B::InactivityPeriods,
          false)},
    {"Max förlust", "Parametrar", "Maxloss", &Stops::chkMaxlossLong, &Stops::chkMaxlossShort,
     &B::UseMaxLossLongPositions, &B::UseMaxLossShortPositions, &Stops::optMaxlossPercent,
     &Stops::optMaxlossPoints, &B::MaxLossMethodIsPercent,
     Level("Maximal förlust", "txtMaxlossLevel", &Stops::txtMaxlossLevel, &B::MaxLossLevel)},
    {"Vinsthemtagning", "Parametrar", "ProfitTaking", &Stops::chkProfitTakingLong,
     &Stops::chkProfitTakingShort, &B::UseProfitTakingLongPositions, &B::UseProfitTakingShortPositions,
     &Stops::optProfitTakingPercent, &Stops::optProfitTakingPoints, &B::ProfitTakingMethodIsPercent,
     Level("Vinstmål", "txtProfitTakingTarget", &Stops::txtProfitTakingTarget, &B::ProfitTarget)},
    {"Trailing", "Parametrar", "Trailing", &Stops::chkTrailingLong, &Stops::chkTrailingShort,
     &B::UseTrailingLongPositions, &B::UseTrailingShortPositions, &Stops::optTrailingPercent,
     &Stops::optTrailingPoints, &B::TrailingMethodIsPercent,
     Level("Riskerad vinst", "txtTrailingProfitRisk", &Stops::txtTrailingProfitRisk, &B::TrailingProfitRisk),
     Days("Ignorera dagar", "txtTrailingPeriods", &Stops::txtTrailingPeriods, &B::TrailingPeriods, true)},
};
// Keeps the table the same length as the OK and cancel button arrays.
static_assert(std::size(kStopPages) == Stops::kPages);

}  // namespace

frmIndicatortestStops::frmIndicatortestStops(IndicatorTestDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  SetUpDialog(this, "frmIndicatortestStops", "Inställningar - Indikatortest");
  auto* layout = new QVBoxLayout(this);
  stopTabs = Named(new QTabWidget(this), "SSTab1");
  // Five tabs all show: the dialog grows to hold them.
  stopTabs->setUsesScrollButtons(false);
  layout->addWidget(stopTabs);

  // Every page is built from its table row, and each row's widget pointers are written into the
  // dialog's members.
  for (std::size_t index = 0; index < std::size(kStopPages); ++index) {
    const StopPage& p = kStopPages[index];
    auto* page = new QWidget(stopTabs);
    auto* page_layout = new QGridLayout(page);
    auto* positions = new QGroupBox("Vilka positioner", page);
    auto* positions_layout = new QVBoxLayout(positions);
    // The temporary names built from the stem last until setObjectName has taken them.
    const std::string stem = p.stem;
    positions_layout->addWidget(this->*p.long_box = Named(new QCheckBox("Långa positioner", positions),
                                                          ("chk" + stem + "Long").c_str()));
    positions_layout->addWidget(this->*p.short_box = Named(new QCheckBox("Blankningspositioner", positions),
                                                           ("chk" + stem + "Short").c_str()));
    page_layout->addWidget(positions, 0, 0);
    // Only breakeven has no method group, so its parameters group still spans both columns below.
    if (p.percent != nullptr) {
      auto* method = new QGroupBox("Metod", page);
      auto* method_layout = new QVBoxLayout(method);
      method_layout->addWidget(
          this->*p.percent = Named(new QRadioButton("Procent", method), ("opt" + stem + "Percent").c_str()));
      method_layout->addWidget(
          this->*p.points = Named(new QRadioButton("Kronor", method), ("opt" + stem + "Points").c_str()));
      page_layout->addWidget(method, 0, 1);
    }
    auto* parameters = new QGroupBox(p.parameters_caption, page);
    auto* grid = new QGridLayout(parameters);
    page_layout->addWidget(parameters, 1, 0, 1, 2);
    for (const StopEntry& e : p.entries) {
      if (e.caption == nullptr) continue;
      // Each entry goes on a new row below the ones already in the grid.
      const int row = grid->rowCount();
      grid->addWidget(new QLabel(e.caption, parameters), row, 0);
      grid->addWidget(this->*e.field = NewField(e.name, 5, parameters), row, 1);
    }
    auto* buttons = new QGroupBox(page);
    auto* buttons_layout = new QHBoxLayout(buttons);
    // Each page has its own OK and cancel; all of them share one name and one handler.
    cmdOK[index] = Named(new QPushButton("OK", buttons), "cmdOK");
    cmdCancel[index] = Named(new QPushButton("Avbryt", buttons), "cmdCancel");
    buttons_layout->addWidget(cmdOK[index]);
    buttons_layout->addWidget(cmdCancel[index]);
    page_layout->addWidget(buttons, 2, 0, 1, 2);
    stopTabs->addTab(page, p.tab);
  }

  const Messenger m = dialogs_.Context().Messages;
  validation_ = new FieldValidation(this);
  // Every page's cancel is exempt, so leaving a field with a bad value does not stop the dialog
  // from being cancelled.
  for (QPushButton* cancel : cmdCancel) validation_->exempt(cancel);
  validation_->guardTabs(stopTabs);
  // OK checks the amounts of every page before the counts of days.
  for (int page = 0; page < kPages; ++page)
    for (const StopEntry& e : kStopPages[page].entries)
      if (e.level != nullptr) {
        QLineEdit* field = this->*e.field;
        checks_.push_back(
            {field, page, [m, field](Flag16& cancel) { ValidateDecimalText(m, field, cancel); }});
      }
  for (int page = 0; page < kPages; ++page)
    for (const StopEntry& e : kStopPages[page].entries)
      if (e.days != nullptr) {
        QLineEdit* field = this->*e.field;
        const bool not_negative = e.not_negative;
        checks_.push_back(
            {field, page, [m, field, not_negative](Flag16& cancel) {
               // Either a failed whole-number test or a negative count where one is not allowed
               // ends in the same message below; for example, "-3" is refused under "Ignorera
               // dagar" but accepted under "Under antal dagar".
               CheckIntegerText(field, cancel);
               if (cancel == kFlagFalse && not_negative && ParseInteger32(S(field->text())).value_or(0) < 0)
                 cancel = kFlagTrue;
               if (cancel == kFlagFalse) return;
               const LanguageState& l = LanguageOf(m);
               m.presenter->Show({TranslateText(kWholeNumberMessage, l), TranslateText(kErrorTitle, l),
                                  MessageIcon::None, MessageButtons::Ok});
             }});
      }
  for (const StopsCheck& c : checks_) validation_->addField(c.field, c.check);
  SelectAllOnFocus(this);

  for (int i = 0; i < kPages; ++i) {
    // Every page's OK runs the same handler, which checks and stores all five pages.
    connect(cmdOK[static_cast<size_t>(i)], &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel[static_cast<size_t>(i)], &QPushButton::clicked, this, &QDialog::reject);
  }
  PlaceOnMainWindow(this, 2000, 2000);
  Load();
}

void frmIndicatortestStops::Load() {
  const BacktestSettings& s = dialogs_.Context().Backtest.Settings;
  for (const StopPage& p : kStopPages) {
    (this->*p.long_box)->setChecked(s.*p.use_long != kFlagFalse);
    (this->*p.short_box)->setChecked(s.*p.use_short != kFlagFalse);
    if (p.percent != nullptr)
      (this->*(s.*p.is_percent != kFlagFalse ? p.percent : p.points))->setChecked(true);
    for (const StopEntry& e : p.entries) {
      // Amounts are shown in full precision; day counts as plain integers.
      if (e.level != nullptr) ShowStoredAmount(this->*e.field, s.*e.level);
      if (e.days != nullptr) (this->*e.field)->setText(QString::number(s.*e.days));
    }
  }
  // The first tab is always shown after loading, whatever tab was open before.
  stopTabs->setCurrentIndex(0);
}

void frmIndicatortestStops::cmdOK_Click() {
  if (!validation_->validateFocusedField()) return;
  for (const StopsCheck& c : checks_) {
    // Unlike the options dialog, these checks run whether or not the box is enabled.
    if (!Refuses(c.check)) continue;
    // The refused field's tab is shown first, so the focus lands on a visible box.
    stopTabs->setCurrentIndex(c.page);
    RefocusField(c.field);
    return;
  }
  BacktestSettings& s = dialogs_.Context().Backtest.Settings;
  for (const StopPage& p : kStopPages) {
    s.*p.use_long = ToFlag((this->*p.long_box)->isChecked());
    s.*p.use_short = ToFlag((this->*p.short_box)->isChecked());
    // Without method controls (breakeven) the margin is always an amount.
    s.*p.is_percent = p.percent != nullptr ? ToFlag((this->*p.percent)->isChecked()) : kFlagFalse;
    for (const StopEntry& e : p.entries) {
      if (e.caption == nullptr) continue;
      std::string text = S((this->*e.field)->text());
      if (e.level != nullptr) {
        // The dot becomes a comma before parsing, so "1.5" and "1,5" store the same value.
        DotToComma(text);
        // Text that still does not parse leaves the stored setting unchanged; the same holds for
        // day counts below.
        if (auto parsed = ParseFloat32(text)) s.*e.level = *parsed;
      } else if (auto parsed = ParseInteger32(text)) {
        s.*e.days = *parsed;
      }
    }
  }
  (void)SaveIndicatortestSettings(dialogs_.Context().Settings, s);
  accept();
}

// ---- IndicatorTestDialogs ----

IndicatorTestDialogs::IndicatorTestDialogs(const IndicatorTestContext& context) : context_(context) {
  // Only with parameters is a run offered; the test dialog enables "Starta" from whether this is
  // set.
  if (context_.Parameters != nullptr)
    RunIndicatorTest = [this](std::string_view indicator, QWidget* over) {
      RunIndicatorTestOver(indicator, over);
    };
}

void IndicatorTestDialogs::RunIndicatorTestOver(std::string_view indicator, QWidget* over) {
  // This guards direct calls, which do not go through RunIndicatorTest.
  if (context_.Parameters == nullptr) return;
  // This is taken before OptionsFieldsForRun, which creates the options dialog if it is missing.
  const bool options_loaded = options_ != nullptr;
  // Braced initialisers run left to right, so OptionsFieldsForRun has made options_ before the
  // last member reads its status when it was not loaded.
  IndicatorTestInputs inputs{OptionsFieldsForRun(), context_.Prices(), PriceKeyForTestObject(),
                             *context_.Parameters,
                             context_.ShowIndicatorErrors != nullptr && *context_.ShowIndicatorErrors,
                             context_.Messages, context_.Settings,
                             // Loading the options dialog has just read the prices.
                             options_loaded ? nullptr : &options_->LoadStatus()};
  // Qualified with pk:: so it calls the free run function, not the member of the same name.
  const IndicatorTestOutcome outcome = pk::RunIndicatorTest(context_.Backtest, inputs, indicator);
  // The result window opens only when the outcome reports that the test ran.
  if (outcome.Ran)
    ShowTestResults(context_.Backtest, outcome.End, context_.Messages, context_.OpenHelp, over);
}
IndicatorTestDialogs::~IndicatorTestDialogs() = default;

std::string IndicatorTestDialogs::PriceKeyForTestObject() const {
  return pk::PriceKeyForTestObject(context_.Backtest.Test.Object, context_.Objects, context_.MetaStockMode);
}

void IndicatorTestDialogs::ShowTestForm(QWidget* parent) {
  // Made on the stack, so each opening starts with a fresh tree and an empty test object label.
  frmIndicatortest form(*this, parent);
  TranslateForm(&form, Language());
  form.exec();
}

void IndicatorTestDialogs::ShowOptions(QWidget* parent) {
  // A new dialog reads the range in its constructor; a kept dialog reads it again only when the
  // test object's key has changed.
  if (!options_)
    options_ = std::make_unique<frmIndicatortestOptions>(*this);
  else if (options_->LoadedKey() != PriceKeyForTestObject())
    options_->LoadRange();
  // Without prices the message is shown and the dialog is not opened, but a loaded dialog stays
  // loaded.
  if (context_.Backtest.Test.TestPriceCount < 1) {
    ShowInfoMessage(context_.Messages, kNoPricesMessage);
    return;
  }
  TranslateForm(options_.get(), Language());
  // The dialog outlives the window that opens it, and belongs to it while it is open.
  if (ExecOver(*options_, parent) != QDialog::Accepted) options_.reset();
}

void IndicatorTestDialogs::ShowStops(QWidget* parent) {
  if (!stops_) stops_ = std::make_unique<frmIndicatortestStops>(*this);
  TranslateForm(stops_.get(), Language());
  // A dialog that is not accepted is dropped, so its next opening loads again from the settings.
  if (ExecOver(*stops_, parent) != QDialog::Accepted) stops_.reset();
}

IndicatortestOptionsFields IndicatorTestDialogs::OptionsFieldsForRun() {
  // Made without a parent and never shown here; it stays loaded for later runs and openings.
  if (!options_) options_ = std::make_unique<frmIndicatortestOptions>(*this);
  return options_->Fields();
}

}  // namespace pk
