// The alert list and the registration dialog.
#include "monitoring/ui/trigger_windows.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "core/messages.h"
#include "core/metastock_folders.h"
#include "core/translation.h"
#include "core/ui/button_row.h"
#include "core/ui/field_checks.h"
#include "core/ui/field_validation.h"
#include "core/ui/fit_texts.h"
#include "core/ui/grid_keys.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/object_tree.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// The caption the constructor gives in add mode; ShowChangeMode replaces it with kChangeCaption,
// translated there because it runs after TranslateForm.
constexpr char kAddCaption[] = "Nytt bevakningsobjekt";
constexpr char kChangeCaption[] = "Ändra larmnivå";
// Confirm shows this in two cases: the object, lower or upper field is empty, or a limit does not
// parse.
constexpr char kIncompleteText[] = "Något eller några av datafälten innehåller felaktig data. Komplettera.";
constexpr char kIncompleteTitle[] = "Felaktig data";
// PickObject shows this only when the prefilled levels report a missing close. A node that was
// only moved onto never gets here, because its levels are reset first.
constexpr char kCloseMissingText[] =
    "Objektets senaste kurs saknas. Ange övre och undre gräns: larmet jämförs med de kurser som läses in "
    "framöver.";
constexpr char kCloseMissingTitle[] = "Meddelande";
// What the last-close field shows greyed when the object's last close is missing.
constexpr char kCloseMissingField[] = "saknas";
// SaveTriggers shows this on any failed write. OK and Cancel both stop on that failure, so the
// list stays open and the table is kept in memory.
constexpr char kSaveFailedText[] = "Sökvägen är felaktig. Välj spara igen och ange en giltig sökväg.";
// The eventFilter asks this on a Delete key release; only a Yes answer deletes.
constexpr char kDeleteQuestion[] = "Vill du ta bort markerat larm?";
constexpr char kDeleteTitle[] = "Radera";
// CheckTriggersAtStartup asks this, with a title made of two translated words joined by ", ".
constexpr char kLimitPassedText[] =
    "En eller flera larmnivåer har passerats. Vill du öppna bevakningsfönstret?";

// One heading per grid column, six in all. Column 0 carries only the zone colour, and columns 1 to
// 5 take the five texts of TriggerRowTexts. FillTriggerGrid translates the headings again on every
// refill.
constexpr std::array<const char*, 6> kGridHeadings = {"Larm",       "Aktie",       "Senast",
                                                      "Övre gräns", "Undre gräns", "Registrerad"};
// Column widths in twips, converted with TwipsX. Entry c is column c, so this array keeps the same
// count as kGridHeadings.
constexpr std::array<double, 6> kGridColumnTwips = {500, 2000, 1000, 1000, 1000, 1100};

// One row of the colour legend: a zone value and the label written beside its square.
struct LegendEntry {
  std::int32_t zone;
  const char* label;
};
// Ordered from above the upper limit down to below the lower. Each square is painted with
// TriggerZoneColor(zone), so the legend matches the grid's colours.
constexpr std::array<LegendEntry, 5> kLegend = {{{kZoneAboveUpper, "Övre gräns"},
                                                 {kZoneNearUpper, "Övre 5% zon"},
                                                 {kZoneNeutral, "Neutral"},
                                                 {kZoneNearLower, "Undre 5% zon"},
                                                 {kZoneBelowLower, "Undre gräns"}}};

// Runs `then` once `window` has shown and its show is over.
class AfterShown final : public QObject {
 public:
  // Parented to `window`, so it is destroyed with the window if a Show never comes; the filter is
  // installed on that same window.
  AfterShown(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
    window->installEventFilter(this);
  }
  // The filter removes itself on the first Show, so a later show does not run `then_` again. The
  // call is queued, so it runs after the show event has been handled.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Moves the function out before the object is scheduled for deletion. deleteLater only
            // deletes once control is back in the event loop, so `then()` runs on its own copy
            // whatever it does.
            const std::function<void()> then = std::move(then_);
            deleteLater();
            then();
          },
          Qt::QueuedConnection);
    }
    // Always false: the Show event still reaches the window unchanged.
    return false;
  }

 private:
  // Called at most once, on the window's first Show.
  std::function<void()> then_;
};

// The least width of the close and limit fields.
constexpr double kLevelFieldTwips = 1215;

// The last-close field says, greyed, when the object's last close is missing.
void ShowCloseMissing(QLineEdit* field, bool missing, const LanguageState& language) {
  // A placeholder only shows while the field is empty, so "saknas" appears only with a blank
  // close. When the close is not missing it is cleared, so the previous object's placeholder does
  // not linger.
  field->setPlaceholderText(missing ? Q(TranslateText(kCloseMissingField, language)) : QString());
}

// A boxed label 255 twips square. autoFillBackground makes the palette's Window colour actually
// paint its background.
QWidget* ColorSquare(QWidget* parent, const QColor& color) {
  auto* square = new QLabel(parent);
  square->setFixedSize(TwipsX(square, 255), TwipsY(square, 255));
  square->setFrameShape(QFrame::Box);
  square->setAutoFillBackground(true);
  QPalette palette = square->palette();
  palette.setColor(QPalette::Window, color);
  square->setPalette(palette);
  return square;
}

}  // namespace

// The default covers kZoneAboveUpper and any value not listed. Example: kZoneBelowLower gives
// (128, 0, 0), and an unknown 7 gives the (0, 128, 0) of the upper zone.
QColor TriggerZoneColor(std::int32_t zone) {
  switch (zone) {
    case kZoneNearUpper:
      return QColor(0, 255, 0);
    case kZoneNeutral:
      return QColor(255, 255, 255);
    case kZoneNearLower:
      return QColor(255, 0, 0);
    case kZoneBelowLower:
      return QColor(128, 0, 0);
    default:
      return QColor(0, 128, 0);
  }
}

// Repainting is off while the grid is rebuilt, so it is not redrawn once per item. clearContents
// drops the items but keeps the header, and the row count then follows the table.
void FillTriggerGrid(QTableWidget* grid, TriggerTable& table, const AlertPrices& prices,
                     const LanguageState& language) {
  grid->setUpdatesEnabled(false);
  grid->clearContents();
  grid->setRowCount(TriggerCount(table));
  QStringList headings;
  for (const char* heading : kGridHeadings) headings << Q(TranslateText(heading, language));
  grid->setHorizontalHeaderLabels(headings);
  // Run before the rows are read, so each alert's Zone and close texts reflect the current prices.
  UpdateTriggerStates(table, prices);
  // The table is indexed from 1 and the grid from 0. Example: three alerts, table[1..3], fill grid
  // rows 0..2.
  for (std::int32_t n = 1; n <= TriggerCount(table); ++n) {
    const TriggerRecord& alert = table[static_cast<size_t>(n)];
    auto* zone = new QTableWidgetItem;
    zone->setBackground(TriggerZoneColor(alert.Zone));
    const std::array<std::string, 5> texts = TriggerRowTexts(alert);
    grid->setItem(n - 1, 0, zone);
    for (size_t c = 0; c < texts.size(); ++c) {
      auto* item = new QTableWidgetItem(Q(texts[c]));
      // Texts 1 to 3 land in grid columns 2 to 4 (last close, upper and lower limit) and are
      // right-aligned as figures. Text 0 (the stock) and text 4 (the date) stay left.
      if (c > 0 && c < 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid->setItem(n - 1, static_cast<int>(c) + 1, item);
    }
  }
  // One repaint, for the whole refill.
  grid->setUpdatesEnabled(true);
}

// ---- the registration dialog ----

frmTriggerRegistration::frmTriggerRegistration(const TriggerWindowContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context) {
  setObjectName("frmTriggerRegistration");
  setWindowTitle(kAddCaption);

  auto* objects_frame = new QGroupBox("Välj objekt", this);
  auto* objects_layout = new QVBoxLayout(objects_frame);
  treObjects = new QTreeWidget(objects_frame);
  treObjects->setObjectName("treObjects");
  treObjects->setHeaderHidden(true);
  treObjects->setRootIsDecorated(true);
  // Minimum sizes are given in twips and converted for this widget's screen.
  treObjects->setMinimumSize(TwipsX(this, 3375), TwipsY(this, 2415));
  objects_layout->addWidget(treObjects);

  auto* data_frame = new QGroupBox("Larmdata", this);
  auto* data = new QGridLayout(data_frame);
  lblObject = new QLabel(data_frame);
  lblObject->setObjectName("lblObject");
  lblObject->setFrameShape(QFrame::Box);
  lblObject->setAutoFillBackground(true);
  QPalette white = lblObject->palette();
  white.setColor(QPalette::Window, Qt::white);
  lblObject->setPalette(white);
  lblObject->setMinimumWidth(TwipsX(this, 1695));
  // The registration date; the constructor disables it in add mode and ShowChangeMode enables it.
  registeredDate = NewDatePicker("DTPicker1", data_frame);
  txtClose = new QLineEdit(data_frame);
  txtClose->setObjectName("txtClose");
  // Read-only: it only shows the close prefilled for the picked object or stored with the alert.
  txtClose->setReadOnly(true);
  txtUpperLevel = new QLineEdit(data_frame);
  txtUpperLevel->setObjectName("txtUpperLevel");
  txtLowerLevel = new QLineEdit(data_frame);
  txtLowerLevel->setObjectName("txtLowerLevel");
  // Each pair is a label text and its widget, placed in layout row r: the label in column 0, the
  // widget in column 1.
  const std::array<std::pair<const char*, QWidget*>, 5> rows = {{{"Objekt", lblObject},
                                                                 {"Datum", registeredDate},
                                                                 {"Senast betalt", txtClose},
                                                                 {"Övre gräns", txtUpperLevel},
                                                                 {"Undre gräns", txtLowerLevel}}};
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    data->addWidget(new QLabel(rows[static_cast<size_t>(r)].first, data_frame), r, 0);
    data->addWidget(rows[static_cast<size_t>(r)].second, r, 1);
  }
  // The three figure fields are centred and get a least width; ShowLevels may widen them later.
  for (QLineEdit* field : {txtClose, txtUpperLevel, txtLowerLevel}) {
    field->setAlignment(Qt::AlignCenter);
    field->setMinimumWidth(TwipsX(this, kLevelFieldTwips));
  }

  // NewButtonRow creates the two buttons into cmbOK and cmbCancel. OK is the default, so Enter
  // confirms.
  QHBoxLayout* buttons = NewButtonRow(this, "OK", "cmbOK", cmbOK, "Avbryt", "cmbCancel", cmbCancel);
  cmbOK->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(objects_frame, 0, 0);
  layout->addWidget(data_frame, 0, 1);
  layout->addLayout(buttons, 1, 0, 1, 2);

  // The read-only close keeps its place in the focus order; it has no check, as nothing
  // typed reaches it.
  setTabOrder(treObjects, registeredDate);
  setTabOrder(registeredDate, txtClose);
  setTabOrder(txtClose, txtUpperLevel);
  setTabOrder(txtUpperLevel, txtLowerLevel);
  setTabOrder(txtLowerLevel, cmbOK);
  setTabOrder(cmbOK, cmbCancel);

  // Each limit field gets a check. It passes when ParseLevelText accepts the text; otherwise it
  // sets `cancel`, shows the field's message and puts the focus back.
  validation_ = new FieldValidation(this);
  const std::array<std::pair<QLineEdit*, const char*>, 2> checks = {
      {{txtUpperLevel, "Du har matat in ett felaktigt värde för den övre gränsen. Försök igen."},
       {txtLowerLevel, "Du har matat in ett felaktigt värde för den undre gränsen. Försök igen."}}};
  for (const auto& [field, message] : checks) {
    validation_->addField(field, [this, field = field, message = message](Flag16& cancel) {
      if (ParseLevelText(field->text().toStdString())) return;
      cancel = kFlagTrue;
      ShowPlainMessage(context_.Messages, message, "Felmeddelande");
      field->setFocus(Qt::OtherFocusReason);
    });
  }
  // Cancel is exempt, so pressing it does not run a field's check and the dialog can be left with
  // an invalid limit.
  validation_->exempt(cmbCancel);
  SelectAllOnFocus(this);

  // The callback's result tells whether the node was taken; `how` tells a node moved onto from a
  // confirmed one.
  OnObjectNodeChosen(treObjects,
                     [this](QTreeWidgetItem* item, NodeChoice how) { return PickObject(item, how); });
  connect(cmbOK, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cmbCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Places the dialog in relation to the main window before the tree is filled.
  PlaceOnMainWindow(this, 1500, 1000);
  FillTree();
  // Add mode: a new alert is registered on today's date.
  registeredDate->setDate(ToQDate(TodayOf(context_.Today)));
  // In add mode the date is fixed to today; only change mode lets it be edited.
  registeredDate->setEnabled(false);
}

void frmTriggerRegistration::FillTree() {
  FillObjectTree(treObjects, TreeSource());
}

// Built afresh on each call from the context. The same source serves FillTree and ObjectNodeCode,
// so a node's code is read the way the tree was filled.
ObjectTreeSource frmTriggerRegistration::TreeSource() const {
  const AlertPrices& p = context_.Prices;
  return {p.Store.MetaStockMode, p.Objects, p.MetaStockFolders, context_.Reader};
}

bool frmTriggerRegistration::PickObject(QTreeWidgetItem* item, NodeChoice how) {
  // A node that yields no code is not taken, and every field keeps what it showed.
  const std::optional<std::string> code_or_key = ObjectNodeCode(item, TreeSource());
  if (!code_or_key) return false;
  // Moved onto, an object without prices is passed by without a box: the field shows none.
  const Messenger messages = PickMessages(how, context_.Messages);
  // Trace for an object with no levels: moved onto, the label ends blank; confirmed, it shows the
  // name but the fields stay blank, so Confirm later refuses the empty limits.
  lblObject->setText(how == NodeChoice::Confirmed ? item->text(0) : QString());
  std::optional<TriggerLevelTexts> levels =
      PrefillTriggerLevels(context_.Prices.Store, *code_or_key, messages);
  // Moved onto, an object without a last close is passed by: confirmed, it is taken, and
  // the box says why its close is blank.
  if (levels && levels->CloseMissing() && how == NodeChoice::Moved) levels.reset();
  if (levels) lblObject->setText(item->text(0));
  // Empty strings when nothing was taken clear the values of the previously shown object.
  ShowLevels(levels ? Q(levels->Close) : QString(), levels ? Q(levels->Upper) : QString(),
             levels ? Q(levels->Lower) : QString());
  ShowCloseMissing(txtClose, levels && levels->CloseMissing(), LanguageOf(context_.Messages));
  // The alert is made all the same, with the limits the user types, and compared with the
  // prices read from then on.
  if (levels && levels->CloseMissing()) ShowPlainMessage(messages, kCloseMissingText, kCloseMissingTitle);
  return levels.has_value();
}

// The texts are held by pointer, so the array copies no strings.
void frmTriggerRegistration::ShowLevels(const QString& close, const QString& upper, const QString& lower) {
  const std::array<std::pair<QLineEdit*, const QString*>, 3> fields = {
      {{txtClose, &close}, {txtUpperLevel, &upper}, {txtLowerLevel, &lower}}};
  for (const auto& [field, text] : fields) {
    field->setText(*text);
    // A price far beyond any usual one ("600 000 000 000 000") is wider than the form's
    // field: the field grows to it.
    field->setMinimumWidth(std::max(TwipsX(this, kLevelFieldTwips), LineEditWidthFor(field, *text)));
  }
}

// mode_ Change makes Register update the alert in place instead of adding one. The tree is
// disabled, so the object stays the one stored.
void frmTriggerRegistration::ShowChangeMode(const TriggerRecord& alert) {
  mode_ = Mode::Change;
  lblObject->setText(Q(alert.ObjectName));
  lblObject->setEnabled(false);
  treObjects->setEnabled(false);
  setWindowTitle(Q(TranslateText(kChangeCaption, LanguageOf(context_.Messages))));
  const TriggerLevelTexts levels = StoredTriggerLevels(alert);
  ShowLevels(Q(levels.Close), Q(levels.Upper), Q(levels.Lower));
  ShowCloseMissing(txtClose, levels.CloseMissing(), LanguageOf(context_.Messages));
  registeredDate->setDate(ToQDate(alert.Registered));
  // Change mode lets the stored date be edited.
  registeredDate->setEnabled(true);
}

// The chosen date as the day number the table stores.
double frmTriggerRegistration::Registered() const {
  return DayNumberOf(registeredDate->date());
}

// Confirm only accepts when both limits parse, so after OK the 0 fallback is not reached.
float frmTriggerRegistration::UpperLimit() const {
  return ParseLevelText(txtUpperLevel->text().toStdString()).value_or(0.0f);
}

float frmTriggerRegistration::LowerLimit() const {
  return ParseLevelText(txtLowerLevel->text().toStdString()).value_or(0.0f);
}

// The focused field's check runs first, since it may not have run before OK was pressed; a failure
// stops here.
void frmTriggerRegistration::Confirm() {
  if (!validation_->validateFocusedField()) return;
  // The last close is not asked for: an object whose last close is missing takes an alert.
  for (const QString& text : {lblObject->text(), txtLowerLevel->text(), txtUpperLevel->text()}) {
    if (!text.isEmpty()) continue;
    ShowPlainMessage(context_.Messages, kIncompleteText, kIncompleteTitle);
    return;
  }
  // A prefill without the check of a field that never had the focus: the limits must read.
  if (!ParseLevelText(txtUpperLevel->text().toStdString()) ||
      !ParseLevelText(txtLowerLevel->text().toStdString())) {
    ShowPlainMessage(context_.Messages, kIncompleteText, kIncompleteTitle);
    return;
  }
  // Accepted is what Register reads before it takes the values.
  accept();
}

// ---- the alert list ----

frmTriggers::frmTriggers(const TriggerWindowContext& context, TriggerTable& table, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      table_(table) {
  setObjectName("frmTriggers");
  setWindowTitle("Bevakningslista");

  // The picture strip across the top.
  auto* banner = new QLabel(this);
  banner->setObjectName("Picture2");
  banner->setMinimumHeight(TwipsY(this, 615));
  // The gradient runs through the five zone colours of TriggerZoneColor, from 128,0,0 below the
  // lower limit to 0,128,0 above the upper.
  banner->setStyleSheet(
      "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #800000, stop:0.25 #ff0000, stop:0.5 "
      "#ffffff,"
      " stop:0.75 #00ff00, stop:1 #008000); border: 1px solid gray;");

  auto* list_frame = new QGroupBox("Bevakningslista", this);
  auto* list_layout = new QVBoxLayout(list_frame);
  // The column count follows kGridHeadings; FillTriggerGrid sets the rows.
  alertGrid = new QTableWidget(0, static_cast<int>(kGridHeadings.size()), list_frame);
  alertGrid->setObjectName("MSFlexGrid1");
  alertGrid->verticalHeader()->hide();
  // No editing and one whole row at a time, so RowSel's current row is the chosen alert.
  alertGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  alertGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  alertGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  UseDialogKeys(alertGrid);
  for (size_t c = 0; c < kGridColumnTwips.size(); ++c)
    alertGrid->setColumnWidth(static_cast<int>(c), TwipsX(this, kGridColumnTwips[c]));
  alertGrid->setMinimumSize(TwipsX(this, 6975), TwipsY(this, 3615));
  // This filter lets eventFilter see the Delete key on the grid.
  alertGrid->installEventFilter(this);
  list_layout->addWidget(alertGrid);

  auto* functions_frame = new QGroupBox("Funktioner", this);
  auto* functions_layout = new QVBoxLayout(functions_frame);
  cmbAdd = new QPushButton("Lägg till...", functions_frame);
  cmbAdd->setObjectName("cmbAdd");
  functions_layout->addWidget(cmbAdd);

  auto* start_frame = new QGroupBox("Startkontroll", this);
  auto* start_layout = new QVBoxLayout(start_frame);
  startCheckBox = new QCheckBox("Starta med kontroll", start_frame);
  startCheckBox->setObjectName("Check1");
  start_layout->addWidget(startCheckBox);

  auto* legend_frame = new QGroupBox("Färgkoder", this);
  auto* legend = new QGridLayout(legend_frame);
  for (int k = 0; k < static_cast<int>(kLegend.size()); ++k) {
    legend->addWidget(ColorSquare(legend_frame, TriggerZoneColor(kLegend[static_cast<size_t>(k)].zone)), k,
                      0);
    legend->addWidget(new QLabel(kLegend[static_cast<size_t>(k)].label, legend_frame), k, 1);
  }

  auto* side = new QVBoxLayout;
  side->addWidget(functions_frame);
  side->addWidget(start_frame);
  side->addWidget(legend_frame);
  // The stretch keeps the three frames at the top of the side column.
  side->addStretch();

  QHBoxLayout* buttons = NewButtonRow(this, "OK", "cmbOK", cmbOK, "Avbryt", "cmbCancel", cmbCancel);
  cmbOK->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(banner, 0, 0, 1, 2);
  layout->addWidget(list_frame, 1, 0);
  layout->addLayout(side, 1, 1);
  layout->addLayout(buttons, 2, 0, 1, 2);

  // Row 0 asks Register for add mode.
  connect(cmbAdd, &QPushButton::clicked, this, [this] { Register(0); });
  // A double click, or Enter or F2, on an alert changes it.
  const auto change = [this] {
    // RowSel gives 0 with no current row, so nothing opens then.
    if (const std::int32_t r = RowSel(); r >= 1) Register(r);
  };
  connect(alertGrid, &QTableWidget::cellDoubleClicked, this, change);
  ActOnEnter(alertGrid, [change](const QModelIndex&) { change(); });
  // The alerts are written first. A failed write keeps the list open and saves no start-up choice;
  // the choice is stored as "True" or "False".
  connect(cmbOK, &QPushButton::clicked, this, [this] {
    if (!SaveTriggers()) return;
    // The alerts are kept; the user learns that the start-up choice is not.
    const Status kept = context_.Settings->Save(kTriggerSection, kStartCheckKey,
                                                startCheckBox->isChecked() ? "True" : "False");
    if (!kept.ok()) ShowErrorMessage(context_.Messages, kSettingsWriteFailed);
    accept();
  });
  // Cancel still writes the table, which already holds every deletion and registration; only the
  // start-up choice is dropped.
  connect(cmbCancel, &QPushButton::clicked, this, [this] {
    if (SaveTriggers()) reject();
  });

  // The box starts from the stored start-up choice.
  startCheckBox->setChecked(StartCheckEnabled(*context_.Settings));
  PlaceOnMainWindow(this, 500, 300);
  // Filled before the first show: isVisible is false, so the twips widths stand.
  FillTriggerGrid();
}

// Converts the 0-based current row to the table's 1-based index. Row 2 gives alert 3, and no
// current row (-1) gives 0.
std::int32_t frmTriggers::RowSel() const {
  const int row = alertGrid->currentRow();
  return row >= 0 && row < alertGrid->rowCount() ? row + 1 : 0;
}

// The previous row is clamped into the new range. Example: row 2 of 3 selected and deleted leaves
// two rows, so row 1 is selected; a previous -1 becomes row 0.
void frmTriggers::FillTriggerGrid() {
  const int selected = alertGrid->currentRow();
  pk::FillTriggerGrid(alertGrid, table_, context_.Prices, LanguageOf(context_.Messages));
  // Columns widen to their texts only while the window is shown.
  if (isVisible()) WidenColumnsToTexts(alertGrid);
  // Like the classic grid, a row is always selected while there are alerts.
  if (alertGrid->rowCount() > 0)
    alertGrid->setCurrentCell(std::clamp(selected, 0, alertGrid->rowCount() - 1), 0);
}

// Acts on the key release, and only when alerts exist. The event is consumed even on No. The grid
// is refilled only when DeleteTrigger reports a deletion of the selected alert.
bool frmTriggers::eventFilter(QObject* watched, QEvent* event) {
  if (watched == alertGrid && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && TriggerCount(table_) > 0) {
    // A deleted alert cannot be brought back: ask first.
    const LanguageState& language = LanguageOf(context_.Messages);
    const int answer = context_.Messages.presenter->Show({TranslateText(kDeleteQuestion, language),
                                                          TranslateText(kDeleteTitle, language),
                                                          MessageIcon::None, MessageButtons::YesNo});
    if (answer == kAnswerYes && DeleteTrigger(table_, RowSel())) FillTriggerGrid();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmTriggerRegistration::showEvent(QShowEvent* event) {
  // Sizes the window before the base class handles the show.
  SizeGridWindow(this, 6315, 3645, {});
  QDialog::showEvent(event);
}

void frmTriggers::showEvent(QShowEvent* event) {
  SizeGridWindow(this, 9300, 5670, {alertGrid});
  QDialog::showEvent(event);
}

// Row 0 registers a new alert; row 1..count changes that alert. The list is disabled while the
// modal dialog runs, and enabled again whatever the answer.
void frmTriggers::Register(std::int32_t row) {
  // A sibling of the list, not its child: disabling the list would disable its children.
  frmTriggerRegistration dialog(context_, parentWidget());
  TranslateForm(&dialog, LanguageOf(context_.Messages));
  if (row >= 1) dialog.ShowChangeMode(table_[static_cast<size_t>(row)]);
  setEnabled(false);
  const int answer = dialog.exec();
  setEnabled(true);
  if (answer != QDialog::Accepted) return;
  // The dialog's mode decides: add appends the entered alert, change updates `row` with the new
  // date and limits.
  if (dialog.mode() == frmTriggerRegistration::Mode::Add)
    AddTrigger(table_, dialog.ObjectName().toStdString(), dialog.Registered(), dialog.UpperLimit(),
               dialog.LowerLimit());
  else
    UpdateSelectedTrigger(table_, row, dialog.Registered(), dialog.UpperLimit(), dialog.LowerLimit());
  // The refill shows the new or changed alert with its zone recomputed.
  FillTriggerGrid();
}

// The path is made from ProgramFolder, and the whole table is written.
bool frmTriggers::SaveTriggers() {
  const Status written =
      WriteTriggerFile(*context_.Files, TriggerFilePath(*context_.Files, context_.ProgramFolder), table_);
  if (written.ok()) return true;
  ShowErrorMessage(context_.Messages, kSaveFailedText);
  return false;
}

// A failed load shows kBadPathMessage and opens no list, so no save can overwrite the file. The
// form lives on the stack; the table keeps its changes after exec returns.
void OpenTriggersForm(const TriggerWindowContext& context, TriggerTable& table, QWidget* parent) {
  if (!LoadTriggerFile(*context.Files, context.ProgramFolder, table).ok()) {
    ShowErrorMessage(context.Messages, kBadPathMessage);
    return;
  }
  frmTriggers form(context, table, parent);
  TranslateForm(&form, LanguageOf(context.Messages));
  form.exec();
}

// The overload that reads the settings and prices returns false when there is nothing to ask, and
// then nothing is shown.
void CheckTriggersAtStartup(const TriggerWindowContext& context, TriggerTable& table, QWidget* parent) {
  if (!CheckTriggersAtStartup(*context.Settings, *context.Files, context.ProgramFolder, context.Prices,
                              table))
    return;
  // The title joins two translated words, as in kLimitPassedText's question.
  const LanguageState& l = LanguageOf(context.Messages);
  const int answer =
      context.Messages.presenter->Show({TranslateText(kLimitPassedText, l),
                                        TranslateText("Meddelande", l) + ", " + TranslateText("bevakning", l),
                                        MessageIcon::None, MessageButtons::YesNo});
  // Only Yes opens the list; any other answer ends the check here.
  if (answer != kAnswerYes) return;
  // The question comes while the main window is still loading: the list opens once the main
  // window stands, within its client area as every window does, not at the screen's corner.
  // The captured references are safe at shutdown: the call waits in the event queue for an
  // object that `parent` owns and that takes the call along when it goes, and the program
  // keeps `context` and `table` (its monitoring commands' members) until its event loop has
  // ended, handling no event after that before its main window, `parent`, is gone.
  if (parent != nullptr && !parent->isVisible())
    new AfterShown(parent, [&context, &table, parent] { OpenTriggersForm(context, table, parent); });
  else
    OpenTriggersForm(context, table, parent);
}

}  // namespace pk
