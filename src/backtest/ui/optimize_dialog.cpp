// The optimiser's dialog and its run.
#include "backtest/ui/optimize_dialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <array>
#include <exception>

#include "backtest/backtest_settings.h"
#include "backtest/ui/optimize_results_window.h"
#include "core/translation.h"
#include "core/ui/field_checks.h"
#include "core/ui/field_validation.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/progress_window.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "core/validators.h"
#include "platform/ui/opener_focus.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// The list's order; the English name stays the item's data whatever language it shows.

constexpr std::string_view kWholeNumberMessage = "Du måste ange ett korrekt heltal.";
// Both the leave-field check and ShowRefusal use this title and message for the two amount fields.
constexpr std::string_view kWholeNumberTitle = "Inget heltal";
constexpr std::string_view kNoPricesMessage = "Det finns inga kurser för objektet";

// The QString is converted with toStdString, which gives UTF-8 text, so it can be passed to the
// engine's parsers.
std::string S(const QString& text) {
  return text.toStdString();
}

QGroupBox* Frame(const char* caption, QWidget* parent) {
  return new QGroupBox(caption, parent);
}

QLabel* Caption(const char* text, QWidget* parent) {
  return new QLabel(text, parent);
}

template <typename Field>
Field* NewField(const char* name, const char* text, QWidget* parent) {
  auto* field = new Field(parent);
  field->setObjectName(name);
  field->setText(text);
  field->setAlignment(Qt::AlignCenter);
  return field;
}

UpDownField* NewRange(const char* name, std::int32_t minimum, std::int32_t maximum, QWidget* parent) {
  auto* field = NewField<UpDownField>(name, "", parent);
  field->setRange(minimum, maximum);
  return field;
}

// A picker with no object to date: blank (the least date shows as a blank) and disabled.
void ShowNoDate(QDateEdit* picker) {
  // Clearing both limits drops the date range of the object chosen before. The date can then be
  // set to the default minimum, which the special text shows as a blank.
  picker->clearMinimumDate();
  picker->clearMaximumDate();
  picker->setSpecialValueText(" ");
  // QDateEdit shows the special value text when the date equals the minimum, so setting the
  // minimum is what makes the picker look empty.
  picker->setDate(picker->minimumDate());
  picker->setEnabled(false);
}

// The one result window, kept across runs and dialogs until it is closed.
QPointer<frmOptimizeResults> results_window;

}  // namespace

// The result window is shared by every dialog through the file-level QPointer. It reads as null
// once that window has been deleted.
frmOptimizeResults* frmOptimize::Results() const {
  return results_window;
}

frmOptimize::frmOptimize(const OptimizeContext& context, QWidget* main_window)
    : QDialog(main_window), context_(context), main_window_(main_window) {
  setObjectName("frmOptimize");
  setWindowTitle("Optimering");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The dialog deletes itself on close. OpenOptimizeForm's QPointer then becomes null, so the next
  // call builds a new dialog.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  auto* strip = new QLabel(this);
  strip->setObjectName("Picture1");
  strip->setFixedHeight(TwipsY(this, 300));
  strip->setStyleSheet("background-color: #1f3f7f;");
  layout->addWidget(strip);

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  layout->addLayout(columns);

  auto* objects = Frame("Välj objekt", this);
  auto* objects_layout = new QVBoxLayout(objects);
  treObjects = new QTreeWidget(objects);
  treObjects->setObjectName("treObjects");
  treObjects->setHeaderHidden(true);
  treObjects->setRootIsDecorated(true);
  treObjects->setMinimumSize(TwipsX(this, 3400), TwipsY(this, 3000));
  objects_layout->addWidget(treObjects);
  left->addWidget(objects);

  auto* chosen = Frame("Optimeringsobjekt", this);
  auto* chosen_layout = new QVBoxLayout(chosen);
  lblObject = new QLabel(chosen);
  lblObject->setObjectName("lblObject");
  lblObject->setFrameShape(QFrame::Panel);
  lblObject->setFrameShadow(QFrame::Sunken);
  chosen_layout->addWidget(lblObject);
  left->addWidget(chosen);

  auto* period = Frame("Optimeringsintervall", this);
  auto* period_layout = new QGridLayout(period);
  startDate = new DateField(period);
  startDate->setObjectName("DTPicker1");
  endDate = new DateField(period);
  endDate->setObjectName("DTPicker2");
  for (QDateEdit* picker : {startDate, endDate}) {
    picker->setDisplayFormat("yyyy-MM-dd");
    picker->setCalendarPopup(true);
    ShowNoDate(picker);
  }
  period_layout->addWidget(Caption("Startdatum", period), 0, 0);
  period_layout->addWidget(Caption("Slutdatum", period), 0, 1);
  period_layout->addWidget(startDate, 1, 0);
  period_layout->addWidget(endDate, 1, 1);
  left->addWidget(period);

  auto* method = Frame("Välj indikator", this);
  auto* method_layout = new QVBoxLayout(method);
  cMethod = new QComboBox(method);
  cMethod->setObjectName("cMethod");
  cMethod->setEditable(false);
  method_layout->addWidget(cMethod);
  right->addWidget(method);

  auto* ranges = Frame("Start- och slutvärden för parametrar", this);
  auto* ranges_layout = new QGridLayout(ranges);
  // Each start and end value is limited to 2 through 500, and the step length to 1 through 10.
  tbStartvarde1 = NewRange("tbStartvarde1", 2, 500, ranges);
  tbSlutvarde1 = NewRange("tbSlutvarde1", 2, 500, ranges);
  tbStartvarde2 = NewRange("tbStartvarde2", 2, 500, ranges);
  tbSlutvarde2 = NewRange("tbSlutvarde2", 2, 500, ranges);
  tbStartvarde3 = NewRange("tbStartvarde3", 2, 500, ranges);
  tbSlutvarde3 = NewRange("tbSlutvarde3", 2, 500, ranges);
  tbSteglangd = NewRange("tbSteglangd", 1, 10, ranges);
  const std::array<std::pair<const char*, UpDownField*>, 7> range_rows = {{
      {"Startvärde parameter 1", tbStartvarde1},
      {"Slutvärde parameter1", tbSlutvarde1},
      {"Startvärde parameter 2", tbStartvarde2},
      {"Slutvärde parameter 2", tbSlutvarde2},
      {"Startvärde parameter 3", tbStartvarde3},
      {"Slutvärde parameter 3", tbSlutvarde3},
      {"Steglängd", tbSteglangd},
  }};
  for (int r = 0; r < static_cast<int>(range_rows.size()); ++r) {
    ranges_layout->addWidget(Caption(range_rows[static_cast<size_t>(r)].first, ranges), r, 0);
    ranges_layout->addWidget(range_rows[static_cast<size_t>(r)].second, r, 1);
  }
  right->addWidget(ranges);

  auto* commission = Frame("Courtage", this);
  auto* commission_layout = new QGridLayout(commission);
  OptionDontUseCourtage = new QRadioButton("Använd ej Courtage", commission);
  OptionDontUseCourtage->setObjectName("OptionDontUseCourtage");
  OptionMinCourtage = new QRadioButton("Min", commission);
  OptionMinCourtage->setObjectName("OptionMinCourtage");
  OptionPercentCourtage = new QRadioButton(" %", commission);
  OptionPercentCourtage->setObjectName("OptionPercentCourtage");
  tbMinCourtage = NewField<QLineEdit>("tbMinCourtage", "50", commission);
  tbInvBelopp = NewField<QLineEdit>("tbInvBelopp", "10000", commission);
  tbCourtage = NewField<QLineEdit>("tbCourtage", "0,65", commission);
  commission_layout->addWidget(OptionDontUseCourtage, 0, 0, 1, 2);
  commission_layout->addWidget(OptionMinCourtage, 1, 0);
  commission_layout->addWidget(OptionPercentCourtage, 1, 1);
  commission_layout->addWidget(Caption("Minimicourtage", commission), 2, 0);
  commission_layout->addWidget(tbMinCourtage, 2, 1);
  commission_layout->addWidget(Caption("Investeringsbelopp", commission), 3, 0);
  commission_layout->addWidget(tbInvBelopp, 3, 1);
  commission_layout->addWidget(Caption("Courtage, %", commission), 4, 0);
  commission_layout->addWidget(tbCourtage, 4, 1);
  right->addWidget(commission);

  auto* buttons = new QHBoxLayout;
  optimizeButton = new QPushButton("Optimera", this);
  optimizeButton->setObjectName("Command1");
  optimizeButton->setDefault(true);
  // The Optimera button stays disabled until PickObject finds an object with prices.
  optimizeButton->setEnabled(false);
  cancelButton = new QPushButton("Avbryt", this);
  cancelButton->setObjectName("Command4");
  buttons->addStretch();
  buttons->addWidget(optimizeButton);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);

  // Field checks when a box is left, and before a run for the focused one.
  const Messenger m = context_.Messages;
  validation_ = new FieldValidation(this);
  validation_->exempt(cancelButton);
  // Each range field is checked as a whole number within its own range when the user leaves it.
  for (UpDownField* field :
       {tbStartvarde1, tbSlutvarde1, tbStartvarde2, tbSlutvarde2, tbStartvarde3, tbSlutvarde3, tbSteglangd})
    validation_->addField(field, [m, field](Flag16& cancel) { ValidateIntegerInRange(m, field, cancel); });
  validation_->addField(tbCourtage,
                        [m, this](Flag16& cancel) { ValidateDecimalText(m, tbCourtage, cancel); });
  // Both amount fields must parse as 32-bit integers. Setting cancel to -1 refuses leaving the
  // field, and focus goes back with the text selected.
  for (QLineEdit* field : {tbInvBelopp, tbMinCourtage}) {
    validation_->addField(field, [m, field](Flag16& cancel) {
      if (ParseInteger32(S(field->text()))) return;
      ShowCriticalMessage(m, kWholeNumberMessage, kWholeNumberTitle);
      cancel = -1;
      field->setFocus();
      field->selectAll();
    });
  }
  SelectAllOnFocus(this);

  // These connections are made before the load steps below, so setting the initial values already
  // passes through the handlers.
  connect(cMethod, &QComboBox::currentIndexChanged, this, &frmOptimize::MethodChosen);
  for (QRadioButton* option : {OptionDontUseCourtage, OptionMinCourtage, OptionPercentCourtage})
    connect(option, &QRadioButton::toggled, this, &frmOptimize::CommissionChosen);
  OnObjectNodeChosen(treObjects,
                     [this](QTreeWidgetItem* item, NodeChoice how) { return PickObject(item, how); });
  connect(optimizeButton, &QPushButton::clicked, this, &frmOptimize::RunOptimization);
  connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);

  // Load.
  FillObjectTree(treObjects, context_.Tree);
  // With "no commission" checked, CommissionChosen disables all three commission fields.
  OptionDontUseCourtage->setChecked(true);
  CommissionChosen();
  for (const OptimizeMethod& m : OptimizeMethods()) {
    const QString name = QString::fromUtf8(m.Name.data(), static_cast<qsizetype>(m.Name.size()));
    // The method name is stored both as the item's text and as its data. MethodChosen and Inputs
    // read the data, so a translated text does not change which method is looked up.
    cMethod->addItem(name, name);
  }
  cMethod->setCurrentIndex(0);
  // This enables the number of parameter ranges that the first method uses.
  MethodChosen();
  // Default values: each parameter runs from 5 to 50, in steps of 2.
  for (UpDownField* start : {tbStartvarde1, tbStartvarde2, tbStartvarde3}) start->setText("5");
  for (UpDownField* stop : {tbSlutvarde1, tbSlutvarde2, tbSlutvarde3}) stop->setText("50");
  tbSteglangd->setText("2");
  PlaceOnMainWindow(this, 600, 100);
}

frmOptimize::~frmOptimize() = default;

void frmOptimize::MethodChosen() {
  const OptimizeMethod* method = FindOptimizeMethod(S(cMethod->currentData().toString()));
  // A name not found in OptimizeMethods falls back to two ranges. For example, with Ranges equal
  // to 1, only the first start/end pair stays enabled.
  const int used = method != nullptr ? method->Ranges : 2;
  const std::array<std::pair<UpDownField*, UpDownField*>, 3> fields = {
      {{tbStartvarde1, tbSlutvarde1}, {tbStartvarde2, tbSlutvarde2}, {tbStartvarde3, tbSlutvarde3}}};
  for (int k = 0; k < 3; ++k) {
    fields[static_cast<size_t>(k)].first->setEnabled(k < used);
    fields[static_cast<size_t>(k)].second->setEnabled(k < used);
  }
}

void frmOptimize::CommissionChosen() {
  // The minimum-commission and invested-amount fields belong together, so both follow the Min
  // option. The percentage field follows the % option.
  tbMinCourtage->setEnabled(OptionMinCourtage->isChecked());
  tbInvBelopp->setEnabled(OptionMinCourtage->isChecked());
  tbCourtage->setEnabled(OptionPercentCourtage->isChecked());
}

bool frmOptimize::PickObject(QTreeWidgetItem* item, NodeChoice how) {
  const std::optional<std::string> code = ObjectNodeCode(item, context_.Tree);
  // Tree nodes that are not objects, such as group nodes, are rejected without any change to the
  // dialog.
  if (!code) return false;
  // Moved onto, an object without prices is passed by without a box: the field shows none.
  const Messenger messages = PickMessages(how, context_.Messages);
  // While the user is only moving through the tree, the label stays blank until the prices are
  // read. A confirmed choice shows the node's text at once.
  lblObject->setText(how == NodeChoice::Confirmed ? item->text(0) : QString());
  PriceSeries prices;
  const Status read = ReadPriceFile(context_.Store, *code, prices, messages);
  // An object whose price file reads fine but has no bars is treated the same as one that cannot
  // be read.
  if (!read.ok() || BarCount(prices) == 0) {
    // An own file that cannot be opened has said so already.
    if (read.ok() || context_.Store.MetaStockMode) ShowInfoMessage(messages, kNoPricesMessage);
    // The dates of the object before belong to it, not to this one.
    code_.clear();
    // Both pickers go back to blank and disabled, and RunOptimization stops at code_.empty() until
    // another object is chosen.
    ShowNoDate(startDate);
    ShowNoDate(endDate);
    optimizeButton->setEnabled(false);
    return false;
  }
  lblObject->setText(item->text(0));
  code_ = *code;
  const QDate first = ToQDate(prices[1].Date);
  const QDate last = ToQDate(prices.back().Date);
  // The special text is cleared first. Otherwise an end date equal to its new minimum, the first
  // bar's date, would show as a blank.
  for (QDateEdit* picker : {startDate, endDate}) picker->setSpecialValueText(QString());
  // The start date cannot pass the last bar, and the end date cannot come before the first bar.
  // The order between the two dates is checked when a run starts.
  startDate->setMaximumDate(last);
  endDate->setMinimumDate(first);
  startDate->setDate(first);
  endDate->setDate(last);
  startDate->setEnabled(true);
  endDate->setEnabled(true);
  optimizeButton->setEnabled(true);
  return true;
}

OptimizeInputs frmOptimize::Inputs() const {
  OptimizeInputs in;
  in.Method = S(cMethod->currentData().toString());
  in.Start1 = S(tbStartvarde1->text());
  in.Start2 = S(tbStartvarde2->text());
  in.Start3 = S(tbStartvarde3->text());
  in.Stop1 = S(tbSlutvarde1->text());
  in.Stop2 = S(tbSlutvarde2->text());
  in.Stop3 = S(tbSlutvarde3->text());
  in.Step = S(tbSteglangd->text());
  // Min is tested first, then %, and neither being checked means no commission.
  in.Commission = OptionMinCourtage->isChecked()       ? OptimizeCommissionKind::Minimum
                  : OptionPercentCourtage->isChecked() ? OptimizeCommissionKind::Percent
                                                       : OptimizeCommissionKind::None;
  in.PercentText = S(tbCourtage->text());
  in.MinCommissionText = S(tbMinCourtage->text());
  in.InvestedText = S(tbInvBelopp->text());
  in.StartDay = DayNumberOf(startDate->date());
  in.EndDay = DayNumberOf(endDate->date());
  // The run works on its own copy of the current parameters, if the program supplied any.
  if (context_.Parameters != nullptr) in.Options = *context_.Parameters;
  in.ShowIndicatorErrors = context_.ShowIndicatorErrors;
  in.Language = context_.Messages.language;
  return in;
}

// An unknown field value returns null, so ShowRefusal then moves focus nowhere.
QLineEdit* frmOptimize::FieldOf(OptimizeField field) const {
  switch (field) {
    case OptimizeField::Start1:
      return tbStartvarde1;
    case OptimizeField::Stop1:
      return tbSlutvarde1;
    case OptimizeField::Start2:
      return tbStartvarde2;
    case OptimizeField::Stop2:
      return tbSlutvarde2;
    case OptimizeField::Start3:
      return tbStartvarde3;
    case OptimizeField::Stop3:
      return tbSlutvarde3;
    case OptimizeField::Step:
      return tbSteglangd;
    case OptimizeField::Percentage:
      return tbCourtage;
    case OptimizeField::MinCommission:
      return tbMinCourtage;
    case OptimizeField::Invested:
      return tbInvBelopp;
  }
  return nullptr;
}

void frmOptimize::ShowRefusal(const OptimizeRefusal& refusal) {
  const Messenger& m = context_.Messages;
  // An amount field refused with the generic integer message gets the same whole-number box that
  // the leave-field check shows.
  const bool amount =
      refusal.Field == OptimizeField::MinCommission || refusal.Field == OptimizeField::Invested;
  if (amount && refusal.Text == kIntegerMessage) {
    ShowCriticalMessage(m, kWholeNumberMessage, kWholeNumberTitle);
  } else if (refusal.Text.starts_with("Slutvärde")) {
    // An end value below its start: a plain box, as the run has always shown it.
    if (m.presenter != nullptr)
      m.presenter->Show({TranslateText(refusal.Text, LanguageOf(m)),
                         TranslateText(refusal.Title, LanguageOf(m)), MessageIcon::None, MessageButtons::Ok});
  } else {
    ShowCriticalMessage(m, refusal.Text, refusal.Title);
  }
  if (QLineEdit* field = FieldOf(refusal.Field)) {
    field->setFocus();
    field->selectAll();
  }
}

void frmOptimize::RunOptimization() {
  // The focused field has not been left yet when Optimera is pressed as the default button, so it
  // is checked here. An empty code_ means no object with prices is chosen.
  if (!validation_->validateFocusedField() || code_.empty()) return;
  // Picking a start after the end is refused here, because the pickers only limit each date to the
  // object's own range.
  if (startDate->date() > endDate->date()) {
    ShowErrorMessage(context_.Messages, kDatesOutOfOrderMessage);
    startDate->setFocus();
    return;
  }
  const OptimizeInputs in = Inputs();
  const OptimizeMethod* method = FindOptimizeMethod(in.Method);
  // A method name with no entry in OptimizeMethods ends the run silently.
  if (method == nullptr) return;
  const Messenger& m = context_.Messages;

  // The prices are read afresh: the file may have changed since the object was chosen.
  PriceSeries prices;
  const Status read = ReadPriceFile(context_.Store, code_, prices, m);
  if (!read.ok() || BarCount(prices) == 0) {
    if (read.ok() || context_.Store.MetaStockMode) ShowInfoMessage(m, kNoPricesMessage);
    return;
  }
  // The engine's checks first, so that a refusal leaves the dialog as it is.
  OptimizeRanges ranges;
  OptimizeCommission commission;
  // The commission is read only if the ranges were accepted, so at most one refusal is shown.
  std::optional<OptimizeRefusal> refusal = ReadOptimizeRanges(in, method->Ranges, ranges);
  if (!refusal) refusal = ReadOptimizeCommission(in, commission);
  if (refusal) {
    ShowRefusal(*refusal);
    return;
  }

  // The keyboard comes back here after the run and after the result window.
  const OpenerFocus opener(this);
  OptimizeOutcome outcome;
  {
    // The dialog stays disabled while the run lasts and comes back whatever happens.
    DisabledForRun disabled({this});
    const LanguageState& language = LanguageOf(m);
    Frm_Progress progress(main_window_, language);
    progress.setWindowTitle(Q(TranslateText("Optimerar", language)) + "...");
    progress.setProgress(0);
    progress.show();
    int shown = 0;
    // Progress is repainted only when the percentage changes. For example, a hundred reports at 37
    // percent paint once.
    const OptimizeProgress report = [&progress, &shown](int percent) {
      if (percent == shown) return;
      shown = percent;
      progress.setProgress(percent);
      // Paint only: user input waits, so no command runs in the middle of a run.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
      outcome = pk::RunOptimization(in, prices, report);
    } catch (const std::exception& e) {
      ShowErrorMessage(m, e.what());
      // Returning here leaves the block, so the progress window is destroyed and DisabledForRun's
      // destructor runs before the function ends.
      return;
    }
    // The bar is set to full just before the block ends and the progress window is destroyed.
    progress.setProgress(100);
  }
  if (outcome.Refusal) {
    ShowRefusal(*outcome.Refusal);
    return;
  }
  // Each message from the run is shown in its own error box before any results.
  for (const std::string& message : outcome.Run.Messages) ShowErrorMessage(m, message);
  // An existing result window is reused and refilled. A new one is created only when there are
  // rows to show.
  if (results_window == nullptr) {
    if (outcome.Run.Rows.empty()) {
      // Only the message: no window to keep.
      frmOptimizeResults unshown(context_, nullptr);
      unshown.ShowOptimizeResults(outcome.Run);
      return;
    }
    results_window = new frmOptimizeResults(context_, main_window_);
  }
  // Focus returns to this dialog when the result window is closed.
  opener.RestoreWhenClosed(results_window);
  results_window->ShowOptimizeResults(outcome.Run);
}

frmOptimize* OpenOptimizeForm(const OptimizeContext& context, QWidget* main_window, QMdiArea* area) {
  // Only one dialog is open at a time. While it exists, a later call's context is not used and the
  // existing dialog is brought forward instead.
  static QPointer<frmOptimize> open;
  if (open == nullptr) {
    open = new frmOptimize(context, main_window);
    TranslateForm(open, LanguageOf(context.Messages));
    FixWindowSize(open, 7995, 6765);
    if (area != nullptr) {
      // A child window of the main window, listed in its Window menu: a fixed frame with
      // a close box only, which goes when the dialog closes itself ("Avbryt").
      QMdiSubWindow* sub =
          area->addSubWindow(open, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      sub->setObjectName("frmOptimizeWindow");
      // When the dialog finishes, its sub-window closes. Because the sub-window deletes itself on
      // close, the dialog inside it is deleted too.
      QObject::connect(open, &QDialog::finished, sub, &QMdiSubWindow::close);
      // The deletion is queued with deleteLater, so the sub-window is not deleted while the
      // dialog's destruction is still under way.
      QObject::connect(open, &QObject::destroyed, sub, [sub] { sub->deleteLater(); });
      sub->adjustSize();
      PlaceOnMainWindow(open, 600, 100);
    }
  }
  // When the dialog lives inside an MDI sub-window, that sub-window is shown and activated.
  // Otherwise the dialog is shown as a top-level window.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()); sub != nullptr && area != nullptr) {
    sub->show();
    area->setActiveSubWindow(sub);
    sub->raise();
    return open;
  }
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace pk
