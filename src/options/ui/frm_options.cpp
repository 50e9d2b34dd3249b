// The option analysis window and its grid.
#include "options/ui/frm_options.h"

#include <QColor>
#include <QHeaderView>
#include <QVBoxLayout>
#include <string_view>

#include "core/translation.h"
#include "core/ui/button_row.h"
#include "core/ui/grid_keys.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "options/ui/frm_options_input.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// Text color for the name rows 1 and 2 of filled columns.
const QColor kLightRed(255, 0, 0);
const QColor kLightCyan(0, 255, 255);
const QColor kLightYellow(255, 255, 0);

// Kept untranslated here and translated when the question is asked.
constexpr std::string_view kCloseQuestion =
    "De beräknade optionerna sparas inte när fönstret stängs. Vill du stänga Optionsanalys?";

}  // namespace

// Holds references only: the grid and the language state must outlive the model. In frmOptions
// both belong to the window.
OptionGridModel::OptionGridModel(const OptionGrid& grid, const LanguageState& language, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), language_(language) {}

// A flat table: only the root has rows, and any valid parent has none. The same holds for the
// column count.
int OptionGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kOptionRows;
}

int OptionGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kOptionColumns;
}

// Model indexes are 0-based and grid rows and columns 1-based, hence the +1. An empty column shows
// no text and no red, but still gets the row shading.
QVariant OptionGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + 1;
  const std::optional<OptionResult>& column = grid_.Column(index.column() + 1);
  switch (role) {
    case Qt::DisplayRole:
      return column ? QString::fromStdString(OptionCellText(*column, row)) : QVariant();
    case Qt::TextAlignmentRole:
      // Every cell is centered, filled or not.
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
      return column && OptionRowIsRed(row) ? QVariant(kLightRed) : QVariant();
    case Qt::BackgroundRole:
      switch (OptionRowShadeOf(row)) {
        case OptionRowShade::Cyan:
          return kLightCyan;
        case OptionRowShade::Yellow:
          return kLightYellow;
        case OptionRowShade::None:
          return {};
      }
      return {};
    default:
      return {};
  }
}

// Column headers are the plain numbers 1..20. Row headers are the labels, translated on every
// request, with row 9's label left empty.
QVariant OptionGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return QString::number(section + 1);
  const std::string_view label = OptionRowLabel(section + 1);
  return TranslateQString(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), language_);
}

// Signals all 16 rows of the column, so every cell of that column is redrawn.
void OptionGridModel::ColumnWritten(int column) {
  emit dataChanged(index(0, column - 1), index(kOptionRows - 1, column - 1));
}

// The window flags leave a title bar with only the close box. The grid starts empty at each
// construction.
frmOptions::frmOptions(const Messenger& m, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      messenger_(m) {
  setObjectName("frmOptions");
  setWindowTitle("Optionsanalys");
  auto* layout = new QVBoxLayout(this);

  bannerLabel = new QLabel("Optionsanalys", this);
  bannerLabel->setObjectName("Picture1");
  bannerLabel->setAlignment(Qt::AlignCenter);
  bannerLabel->setFixedHeight(TwipsY(this, 615));
  bannerLabel->setAutoFillBackground(true);
  QPalette banner = bannerLabel->palette();
  banner.setColor(QPalette::Window, QColor(0, 0, 128));
  banner.setColor(QPalette::WindowText, Qt::white);
  bannerLabel->setPalette(banner);
  QFont banner_font = bannerLabel->font();
  banner_font.setBold(true);
  banner_font.setPointSizeF(banner_font.pointSizeF() * 1.5);
  bannerLabel->setFont(banner_font);
  layout->addWidget(bannerLabel);

  resultGrid = new QTableView(this);
  resultGrid->setObjectName("MSFlexGrid1");
  // The model is parented to the grid view, and its language reference comes from the window's own
  // messenger copy.
  model_ = new OptionGridModel(grid_, LanguageOf(messenger_), resultGrid);
  resultGrid->setModel(model_);
  // Cells cannot be edited in place. Results change only through the input dialog.
  resultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  resultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  resultGrid->verticalHeader()->setFixedWidth(TwipsX(this, 1500));
  resultGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  resultGrid->setMinimumHeight(TwipsY(this, 4515));
  // Twenty option columns: a user scrolls to those beyond the window's width.
  resultGrid->setProperty("pk_scrolls_sideways", true);
  layout->addWidget(resultGrid, 1);
  connect(resultGrid, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { resultGrid_DblClick(index.column() + 1); });
  // The fixed row and column: a number heads its option column, the labels open nothing.
  connect(resultGrid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int section) { resultGrid_DblClick(section + 1); });
  // The label column passes 0, which resultGrid_DblClick ignores.
  connect(resultGrid->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this] { resultGrid_DblClick(0); });
  UseDialogKeys(resultGrid);
  // Enter or F2 on a cell opens its column, as a double click does.
  ActOnEnter(resultGrid, [this](const QModelIndex& index) { resultGrid_DblClick(index.column() + 1); });

  layout->addLayout(NewButtonRow(this, "Ok", "Command1", okButton, "Avbryt", "Command2", cancelButton));
  // Nothing is kept: both buttons close, once the user agrees to lose what was worked out.
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// A window not yet shown closes without asking. A refused close leaves it open, and activation is
// handed back only after an actual close.
void frmOptions::done(int result) {
  if (!isVisible()) return QDialog::done(result);
  if (!MayClose()) return;
  QDialog::done(result);
  // When the question box closed a moment before this window, the desktop hands the keyboard
  // to neither and it reaches nothing: the window it was opened from takes it back.
  if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
}

// Asks only when at least one column holds a result. Without a presenter the window closes without
// asking. "Nej" is the default answer.
bool frmOptions::MayClose() {
  bool computed = false;
  for (int column = 1; column <= kOptionColumns; ++column)
    computed = computed || grid_.Column(column).has_value();
  if (!computed || messenger_.presenter == nullptr) return true;
  const LanguageState& language = LanguageOf(messenger_);
  // "Nej" keeps the computed options: Enter on the question does not throw them away.
  return messenger_.presenter->Show({TranslateText(kCloseQuestion, language),
                                     TranslateText("Meddelande", language), MessageIcon::None,
                                     MessageButtons::YesNo, kAnswerNo}) == kAnswerYes;
}

// Size and place are set on each show, before the base show event.
void frmOptions::showEvent(QShowEvent* event) {
  FixWindowSize(this, 9000, 6420);
  PlaceOnMainWindow(this, 1000, 50);
  QDialog::showEvent(event);
}

// Column 0 and anything past 20 open nothing. The current index is moved to the clicked column,
// because ShowOptionResult writes to the current column. The dialog is translated before Fill,
// then run modally.
void frmOptions::resultGrid_DblClick(int column) {
  if (column < 1 || column > kOptionColumns) return;
  resultGrid->setCurrentIndex(model_->index(0, column - 1));
  frmOptionsInput input(
      messenger_, [this](const OptionResult& result) { ShowOptionResult(result); }, this);
  TranslateForm(&input, LanguageOf(messenger_));
  if (const std::optional<OptionResult>& shown = grid_.Column(column); shown && IsFilledOptionColumn(*shown))
    input.Fill(*shown);
  input.exec();
}

// A result arriving with no current cell is dropped.
void frmOptions::ShowOptionResult(const OptionResult& result) {
  const QModelIndex current = resultGrid->currentIndex();
  if (!current.isValid()) return;
  const int column = current.column() + 1;
  // Overwrites the whole column with the result.
  grid_.Write(column, result);
  model_->ColumnWritten(column);
}

// The form lives only for the modal run, so its grid is lost once exec returns.
void OpenOptionCalculatorForm(QWidget* main_window, const Messenger& m) {
  frmOptions form(m, main_window);
  TranslateForm(&form, LanguageOf(m));
  form.exec();
}

}  // namespace pk
