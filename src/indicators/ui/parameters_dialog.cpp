// The indicator parameter dialog: pages built from the form tables, the field checks, the
// load, the page change and the four buttons.
#include "indicators/ui/parameters_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/language.h"
#include "core/small_routines.h"
#include "core/translation.h"
#include "core/ui/field_checks.h"
#include "core/ui/translate_form.h"
#include "core/ui/up_down_field.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

constexpr double kWidthTwips = 9540;
constexpr double kHeightTwips = 4605;
// A page shows its entry fields two to a row and its option pairs in a third column,
// where the longer option captions have the room to the right edge.
constexpr int kFieldColumns = 2;
// The group box "MomentumSignal" and its first option, in Swedish; English texts are
// longer by 200 twips.
constexpr double kMomentumBoxTwips = 3015;
constexpr double kMomentumOptionTwips = 2775;
constexpr double kEnglishExtraTwips = 200;

QGroupBox* NewBox(std::string_view caption, int page) {
  auto* box = new QGroupBox(Q(caption));
  box->setProperty("tag", QString::number(page));
  return box;
}

QVBoxLayout* NewBoxLayout(QGroupBox* box) {
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(6, 2, 6, 4);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

ParametersDialog::ParametersDialog(ParametersFormContext& context, QWidget* main_window)
    : QDialog(main_window), context_(context) {
  setObjectName("frmParameters");
  setWindowTitle("Indikatorparametrar");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Build();
  AddChecks();

  // The load.
  const double dpi = logicalDpiX();
  setFixedSize(TwipsToPixels(kWidthTwips, dpi), TwipsToPixels(kHeightTwips, dpi));
  // Centred across the main window, 1000 twips above its middle.
  PlaceOnMainWindow(this, OpeningPlace{0, -1000, 0.5, 0.5});
  WriteParametersForm();
  const std::string_view caption = context_.Parameters.UseGeneralParameters
                                       ? "Indikatorparametrar (Allmänna)"
                                       : "Indikatorparametrar (Objektberoende)";
  setWindowTitle(QString::fromStdString(TranslateText(caption, LanguageOf(context_.messenger))));
  // The FishNet range as stored in the settings, also with object parameters in use.
  LoadFishSettings(context_.Parameters, context_.Settings);
  WriteFishParamsToForm();
  tabs_->setCurrentIndex(0);
  PageChanged();
  // Widths to hold the longer English texts. Minimums: a font wider than the design's
  // still shows the whole caption.
  const double extra = LanguageOf(context_.messenger).CurrentLanguage == kEnglish ? kEnglishExtraTwips : 0;
  if (QRadioButton* zero_line = Option("OptionSignalUseZeroLine")) {
    zero_line->setMinimumWidth(TwipsToPixels(kMomentumOptionTwips + extra, dpi));
    zero_line->parentWidget()->setMinimumWidth(TwipsToPixels(kMomentumBoxTwips + extra, dpi));
  }
}

void ParametersDialog::Build() {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  tabs_->setObjectName("SSTab1");
  // The tab row's scroll arrows are the mouse's: the keys move between the tabs themselves
  // (Ctrl+Tab, the arrows on the row), so an arrow is no stop of Tab of its own.
  for (QToolButton* arrow : tabs_->tabBar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    arrow->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(tabs_);
  fields_.assign(kParameterEntryCount, nullptr);
  options_.assign(kParameterOptionCount, {nullptr, nullptr});
  for (int page = 0; page < kParameterPageCount; ++page) BuildPage(page);

  // The button row, in a box of its own that every page change leaves enabled.
  auto* row = new QGroupBox;
  row->setObjectName("fraButtons");
  row->setFlat(true);
  row->setStyleSheet("QGroupBox#fraButtons { border: 0; margin: 0; padding: 0; }");
  row->setProperty("tag", QString("u"));
  auto* buttons = new QHBoxLayout(row);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch();
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(name);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* ok = button("cmdOk", "OK");
  QPushButton* cancel = button("cmdCancel", "Avbryt");
  QPushButton* save = button("cmdSave", "Spara");
  QPushButton* apply = button("cmdApply", "Verkställ");
  layout->addWidget(row);
  // Enter in a field is OK (the field's check runs first); on a button it presses that one.
  // Set once the button is in the dialog: only then does the dialog take OK back as its
  // default after the keyboard has passed over another button.
  ok->setDefault(true);
  boxes_.push_back(row);

  connect(ok, &QPushButton::clicked, this, [this] { Apply(true); });
  connect(apply, &QPushButton::clicked, this, [this] { Apply(false); });
  connect(save, &QPushButton::clicked, this, [this] { Save(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ParametersDialog::BuildPage(int page) {
  auto* sheet = new QWidget;
  auto* grid = new QGridLayout(sheet);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(2);
  int fields = 0, pairs_placed = 0;
  const auto place = [&](QGroupBox* box, int row, int column) {
    grid->addWidget(box, row, column, Qt::AlignTop | Qt::AlignLeft);
    boxes_.push_back(box);
  };
  const auto& entries = ParameterEntries();
  for (int i = 0; i < kParameterEntryCount; ++i) {
    const ParameterEntry& entry = entries[i];
    if (entry.page != page) continue;
    QGroupBox* box = NewBox(entry.group, page);
    auto* inner = NewBoxLayout(box);
    QLineEdit* field = nullptr;
    if (entry.IsDecimal()) {
      field = new QLineEdit;
    } else {
      auto* up_down = new UpDownField;
      const ParameterRange range = EntryRange(entry);
      up_down->setRange(static_cast<std::int32_t>(range.min), static_cast<std::int32_t>(range.max));
      up_down->upButton()->setObjectName(Q(entry.up_down) + "Up");
      up_down->downButton()->setObjectName(Q(entry.up_down) + "Down");
      field = up_down;
    }
    field->setObjectName(Q(entry.text_box));
    field->setFixedWidth(90);
    inner->addWidget(field);
    fields_[i] = field;
    place(box, fields / kFieldColumns, fields % kFieldColumns);
    ++fields;
  }
  const auto& pairs = ParameterOptionPairs();
  for (int i = 0; i < kParameterOptionCount; ++i) {
    const ParameterOptionPair& pair = pairs[i];
    if (pair.page != page) continue;
    QGroupBox* box = NewBox(pair.group, page);
    auto* inner = NewBoxLayout(box);
    auto* yes = new QRadioButton(Q(pair.true_caption));
    yes->setObjectName(Q(pair.true_option));
    auto* no = new QRadioButton(Q(pair.false_caption));
    no->setObjectName(Q(pair.false_option));
    inner->addWidget(yes);
    inner->addWidget(no);
    options_[i] = {yes, no};
    place(box, pairs_placed++, kFieldColumns);
  }
  grid->setRowStretch(grid->rowCount(), 1);
  grid->setColumnStretch(kFieldColumns + 1, 1);
  tabs_->addTab(sheet, Q(kParameterPages[page]));
}

void ParametersDialog::AddChecks() {
  validation_ = new FieldValidation(this);
  // Guarding the tabs first: a refused tab change is undone before the page change runs.
  validation_->guardTabs(tabs_);
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
  validation_->exempt(findChild<QPushButton*>("cmdCancel"));
  const auto& entries = ParameterEntries();
  checks_.resize(kParameterEntryCount);
  for (int i = 0; i < kParameterEntryCount; ++i) {
    const Messenger& m = context_.messenger;
    if (!entries[i].IsDecimal()) {
      auto* field = static_cast<UpDownField*>(fields_[i]);
      checks_[i] = [m, field](Flag16& cancel) { ValidateIntegerInRange(m, field, cancel); };
    } else {
      // Letters in the Bollinger width get the decimal message; the acceleration factor
      // refuses them silently.
      const bool decimal_message = entries[i].target == ParameterEntryTarget(&ParameterSet::BollingerSTD);
      checks_[i] = [this, i, decimal_message](Flag16& cancel) {
        ValidateDecimal(i, decimal_message, cancel);
      };
    }
    validation_->addField(fields_[i], checks_[i]);
  }
  SelectAllOnFocus(this);
}

void ParametersDialog::ValidateDecimal(int entry, bool decimal_message, Flag16& cancel) {
  QLineEdit* field = fields_[entry];
  const Messenger& m = context_.messenger;
  if (decimal_message) {
    ValidateDecimalText(m, field, cancel);
    if (cancel != kFlagFalse) return;
  }
  const ParameterRange range = EntryRange(ParameterEntries()[entry]);
  switch (CheckDecimalField(field->text().toStdString(), range)) {
    case DecimalFieldCheck::Accepted:
      return;
    case DecimalFieldCheck::NotDecimal:
      break;
    case DecimalFieldCheck::OutOfRange:
      ShowDecimalRangeMessage(m, range);
      break;
  }
  cancel = kFlagTrue;
  field->setFocus(Qt::OtherFocusReason);
}

void ParametersDialog::PageChanged() {
  const QString page = QString::number(tabs_->currentIndex());
  for (QGroupBox* box : boxes_) {
    const QString tag = box->property("tag").toString();
    box->setEnabled(tag == "u" || tag == page);
  }
}

QLineEdit* ParametersDialog::Field(std::string_view text_box) const {
  const auto& entries = ParameterEntries();
  for (int i = 0; i < kParameterEntryCount; ++i)
    if (entries[i].text_box == text_box) return fields_[i];
  return nullptr;
}

QRadioButton* ParametersDialog::Option(std::string_view name) const {
  for (const auto& [yes, no] : options_) {
    if (yes->objectName() == Q(name)) return yes;
    if (no->objectName() == Q(name)) return no;
  }
  return nullptr;
}

ParameterFormValues ParametersDialog::Gather() const {
  ParameterFormValues form;
  for (int i = 0; i < kParameterEntryCount; ++i) form.texts[i] = fields_[i]->text().toStdString();
  for (int i = 0; i < kParameterOptionCount; ++i) form.true_selected[i] = options_[i].first->isChecked();
  return form;
}

void ParametersDialog::WriteParametersForm() {
  ParameterFormValues form = Gather();
  WriteParameterValues(context_.Parameters.CurrentParameters, form);
  for (int i = 0; i < kParameterEntryCount; ++i)
    if (!ParameterEntries()[i].IsFishNet()) fields_[i]->setText(QString::fromStdString(form.texts[i]));
  for (int i = 0; i < kParameterOptionCount; ++i)
    (form.true_selected[i] ? options_[i].first : options_[i].second)->setChecked(true);
}

bool ParametersDialog::ReadParametersForm() {
  return !ReadParameterValues(Gather(), context_.Parameters.CurrentParameters).has_value();
}

void ParametersDialog::WriteFishParamsToForm() {
  ParameterFormValues form;
  WriteFishValues(context_.Parameters, form);
  for (int i = 0; i < kParameterEntryCount; ++i)
    if (ParameterEntries()[i].IsFishNet()) fields_[i]->setText(QString::fromStdString(form.texts[i]));
}

bool ParametersDialog::ReadFishParamsFromForm() {
  return !ReadFishValues(Gather(), context_.Parameters).has_value();
}

bool ParametersDialog::ReadyToAct() {
  if (!validation_->validateFocusedField()) return false;
  Flag16 cancel = kFlagFalse;
  ValidateMAVOrder(context_.messenger, this, cancel);
  if (cancel != kFlagFalse) return false;
  // The field checks keep every text convertible; should one not be, its check speaks.
  if (const std::optional<int> bad = FirstUnreadableEntry(Gather())) {
    tabs_->setCurrentIndex(ParameterEntries()[*bad].page);
    Flag16 refused = kFlagFalse;
    checks_[*bad](refused);
    fields_[*bad]->setFocus(Qt::OtherFocusReason);
    fields_[*bad]->selectAll();
    return false;
  }
  return true;
}

void ParametersDialog::Apply(bool with_colours) {
  if (!ReadyToAct()) return;
  ReadFishParamsFromForm();
  if (with_colours && context_.ReadColorSettingsForm) context_.ReadColorSettingsForm();
  ReadParametersForm();
  context_.RecalcNeeded = true;
  if (context_.ChartsLive && context_.RedrawGraph) context_.RedrawGraph();
  if (with_colours) accept();
}

void ParametersDialog::Save() {
  if (!ReadyToAct()) return;
  ParameterSaveTarget target{context_.Parameters,
                             context_.Workspace,
                             context_.Settings,
                             context_.Files,
                             fs::path(context_.ProgramFolder),
                             context_.CurrentObjectIndex ? context_.CurrentObjectIndex() : 0,
                             context_.messenger};
  SaveParameterForm(Gather(), target);
}

// ---- the opener ----

void ParametersForm::Open(QWidget* main_window, const QIcon& icon) {
  const std::int32_t objects = context_.InvestmentCount ? context_.InvestmentCount() : 0;
  if (objects == 0 && !context_.Parameters.UseGeneralParameters) {
    ShowErrorMessage(context_.messenger, kParametersNotAvailable);
    return;
  }
  ParametersDialog dialog(context_, main_window);
  TranslateForm(&dialog, LanguageOf(context_.messenger));
  // The twips size is the least: the translated texts in the font in force may need more.
  dialog.setFixedSize(dialog.size().expandedTo(dialog.sizeHint()));
  if (!icon.isNull()) dialog.setWindowIcon(icon);
  dialog_ = &dialog;
  dialog.exec();
  dialog_ = nullptr;
}

void ParametersForm::WriteParametersFormIfShown() {
  if (dialog_ && dialog_->isVisible()) dialog_->WriteParametersForm();
}

}  // namespace pk
