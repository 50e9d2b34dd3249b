// The price table window and its grid model.
#include "core/ui/price_table_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ui/fit_texts.h"
#include "core/ui/grid_keys.h"
#include "core/ui/translate_form.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {
// The least widths in twips of the seven columns. WidenColumns only ever makes them larger.
constexpr double kColumnTwips[kPriceTableColumns] = {950, 1000, 1000, 1000, 1000, 700, 1200};
}  // namespace

// The whole table is replaced in one reset, and the headings of all seven columns are announced as
// changed.
void PriceTableModel::SetView(const PriceTableView& view) {
  beginResetModel();
  header_ = view.Header;
  rows_ = view.Rows;
  endResetModel();
  emit headerDataChanged(Qt::Horizontal, 0, kPriceTableColumns - 1);
}

int PriceTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no rows or columns below it.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PriceTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kPriceTableColumns;
}

QVariant PriceTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole)
    return QString::fromStdString(
        rows_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())]);
  // Column 0 is left-aligned and the rest right-aligned. headerData uses the same rule, so each
  // heading lines up with its cells.
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
  return {};
}

QVariant PriceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kPriceTableColumns) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(header_[static_cast<size_t>(section)]);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter | (section == 0 ? Qt::AlignLeft : Qt::AlignRight));
  return {};
}

// The order matters. The model is set before UseDialogKeys, which follows its rows, and the column
// widths are set before FitGridWidth sums them. The first view loads before the selectors are
// disabled, and the flag lets ReleaseSelectors enable them again only once.
Frm_Prices::Frm_Prices(PriceTableState& state, const PriceSeries& prices, MainWindowControls controls,
                       const Messenger& m, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      prices_(prices),
      controls_(std::move(controls)),
      messenger_(m) {
  setObjectName("Frm_Prices");
  setWindowTitle("Visa kurser");

  auto* change_frame = new QGroupBox("Procentuell utveckling under året", this);
  auto* change_layout = new QVBoxLayout(change_frame);
  yearChangeField = new QLineEdit(change_frame);
  yearChangeField->setObjectName("Text2");
  change_layout->addWidget(yearChangeField);

  auto* year_frame = new QGroupBox(this);
  auto* year_layout = new QHBoxLayout(year_frame);
  yearField = new QLineEdit(year_frame);
  yearField->setObjectName("Text1");
  previousYearButton = new QPushButton("Föregående år", year_frame);
  previousYearButton->setObjectName("Command2");
  nextYearButton = new QPushButton("Nästa år", year_frame);
  nextYearButton->setObjectName("Command3");
  year_layout->addWidget(yearField);
  year_layout->addWidget(previousYearButton);
  year_layout->addWidget(nextYearButton);
  for (QLineEdit* field : {yearField, yearChangeField}) {
    field->setAlignment(Qt::AlignCenter);
    field->setReadOnly(true);
  }

  auto* prices_frame = new QGroupBox("Kurser", this);
  auto* prices_layout = new QVBoxLayout(prices_frame);
  G_Price = new QTableView(prices_frame);
  G_Price->setObjectName("G_Price");
  model_ = new PriceTableModel(G_Price);
  G_Price->setModel(model_);
  G_Price->setShowGrid(false);
  G_Price->verticalHeader()->hide();
  G_Price->setEditTriggers(QAbstractItemView::NoEditTriggers);
  G_Price->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Until a view with rows arrives, the grid takes no focus.
  UseDialogKeys(G_Price);
  G_Price->horizontalHeader()->setStretchLastSection(false);
  // Each row is the cell font's height plus 4 pixels.
  G_Price->verticalHeader()->setDefaultSectionSize(G_Price->fontMetrics().height() + 4);
  for (int c = 0; c < kPriceTableColumns; ++c) G_Price->setColumnWidth(c, TwipsX(this, kColumnTwips[c]));
  // The height is fixed here; the width is fixed by FitGridWidth and changes only when a column
  // grows.
  G_Price->setFixedHeight(TwipsY(this, 2895));
  FitGridWidth();
  prices_layout->addWidget(G_Price);

  auto* layout = new QGridLayout(this);
  layout->addWidget(change_frame, 0, 0);
  layout->addWidget(year_frame, 0, 1);
  layout->addWidget(prices_frame, 1, 0, 1, 2);

  connect(previousYearButton, &QPushButton::clicked, this, [this] { Fill(-1); });
  connect(nextYearButton, &QPushButton::clicked, this, [this] { Fill(+1); });

  PlaceOnMainWindow(this, 700, 100);

  // Without a view the grid stays empty, yet the selectors are still disabled.
  if (auto view = LoadPriceTable(state_, prices_, messenger_)) ShowView(*view);
  DisableObjectSelectors(controls_);
  selectors_disabled_ = true;
}

// Paired with done: whichever runs first enables the selectors, and the flag makes the other do
// nothing.
Frm_Prices::~Frm_Prices() {
  ReleaseSelectors();
}

void Frm_Prices::showEvent(QShowEvent* event) {
  FixWindowSize(this, 7485, 4350);
  QDialog::showEvent(event);
}

void Frm_Prices::done(int result) {
  ReleaseSelectors();
  QDialog::done(result);
}

void Frm_Prices::ReleaseSelectors() {
  if (!selectors_disabled_) return;
  selectors_disabled_ = false;
  EnableObjectSelectors(controls_);
}

// Called with -1 by the previous-year button and +1 by the next-year button.
void Frm_Prices::Fill(std::int32_t step) {
  // The messages of a step beyond the data come before the busy pointer.
  if (const std::optional<PriceTableView> view = FillPriceTable(state_, prices_, step, messenger_))
    ShowView(*view);
}

void Frm_Prices::WidenColumns(const PriceTableView& view) {
  // The given widths suit the classic small font; a column never cuts its texts, and it
  // only grows, so the table keeps its place from year to year.
  const QFontMetrics cells = G_Price->fontMetrics();
  const QFontMetrics header = G_Price->horizontalHeader()->fontMetrics();
  // Room on each side of the text: with a focus-frame margin of 2, the padding comes to 16 pixels.
  const int padding = 4 * G_Price->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, G_Price) + 8;
  bool widened = false;
  for (int c = 0; c < kPriceTableColumns; ++c) {
    int needed = header.horizontalAdvance(QString::fromStdString(view.Header[static_cast<size_t>(c)]));
    for (const PriceTableRow& row : view.Rows)
      needed = std::max(needed, cells.horizontalAdvance(QString::fromStdString(row[static_cast<size_t>(c)])));
    // The model holds the view: its heading counts bold, as a selected cell draws it.
    needed = std::max(needed + padding, ColumnWidthForTexts(G_Price, c));
    // Only larger widths are set, so a column never shrinks when a later year has shorter texts.
    if (needed > G_Price->columnWidth(c)) {
      G_Price->setColumnWidth(c, needed);
      widened = true;
    }
  }
  // When no column grew, neither the grid nor the window changes size.
  if (!widened) return;
  FitGridWidth();
  // Before the first show, showEvent sizes the window; while it is shown, it is resized here so
  // the wider grid fits.
  if (isVisible()) FixWindowSize(this, 7485, 4350);
}

void Frm_Prices::FitGridWidth() {
  // The seven columns sum to 6850 twips, about 457 pixels at 96 dpi. A frame of 1 and a 17-pixel
  // scroll bar make about 476 in all, so the 7255-twip floor of about 484 wins.
  int width = 2 * G_Price->frameWidth() + G_Price->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < kPriceTableColumns; ++c) width += G_Price->columnWidth(c);
  G_Price->setFixedWidth(std::max(width, TwipsX(this, 7255)));
}

void Frm_Prices::ShowView(const PriceTableView& view) {
  // Updates stay off while the model resets and the columns widen, so the grid repaints once. The
  // wait cursor is set and restored as a pair.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  G_Price->setUpdatesEnabled(false);
  model_->SetView(view);
  WidenColumns(view);
  yearField->setText(QString::fromStdString(view.YearText));
  yearChangeField->setText(QString::fromStdString(view.YearChange));
  G_Price->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
}

void OpenPricesForm(PriceTableState& state, const PriceSeries& prices, const MainWindowControls& controls,
                    const Messenger& m) {
  // Without bars only the message shows: no window opens and the selectors are not touched.
  if (BarCount(prices) == 0) return ShowInfoMessage(m, "Det finns inga kurser för objektet");
  // The parent is the main window held in a QPointer. If that window is gone, the dialog opens
  // without a parent.
  Frm_Prices form(state, prices, controls, m, controls.window);
  TranslateForm(&form, LanguageOf(m));
  form.exec();
}

}  // namespace pk
