// The optimiser's result window.
#include "backtest/ui/optimize_results_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

#include "backtest/optimizer_results.h"
#include "core/translation.h"
#include "core/ui/fit_texts.h"
#include "core/ui/grid_keys.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// Column 0's header is empty, and headerData returns an empty QString for it instead of
// translating it. The other headers are Swedish source texts, translated by TranslateText each
// time the header is drawn.
constexpr std::array<const char*, kOptimizeColumns> kHeaders = {
    "",        "Parameter 1", "Parameter 2", "Parameter 3", "Affärer",
    "Vinster", "Förluster",   "Störst %",    "Resultat"};
// Widths are in twips and are turned into pixels by TwipsX in the constructor. They add up to 575
// + 3×1000 + 5×750 = 7325 twips, and the grid's minimum width is that sum plus 400 twips.
constexpr std::array<int, kOptimizeColumns> kWidths = {575, 1000, 1000, 1000, 750, 750, 750, 750, 750};

// The wait cursor while the grid fills; back to the arrow whatever happens.
struct WaitCursor {
  // The override cursor is pushed here and popped in the destructor, so the arrow comes back even
  // when SetRun throws. The struct cannot be copied, so it pops only once.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// `language_` is kept by reference, so the LanguageState passed in must live at least as long as
// the model.
OptimizeResultsModel::OptimizeResultsModel(const LanguageState& language, QObject* parent)
    : QAbstractTableModel(parent), language_(language) {}

// Resetting the model makes attached views drop their indexes before the rows are swapped. The
// run's rows are copied into the model, and `order_` maps each shown row to its index in `rows_`.
void OptimizeResultsModel::SetRun(const OptimizeRun& run) {
  beginResetModel();
  method_ = run.Method;
  rows_ = run.Rows;
  order_ = InitialOptimizeOrder(method_, rows_);
  endResetModel();
}

// Columns outside 0..kOptimizeColumns-1 are ignored. The row count stays the same and only
// `order_` is rearranged, so the layout-change signals are used instead of a model reset.
void OptimizeResultsModel::SortByColumn(int column) {
  if (column < 0 || column >= kOptimizeColumns) return;
  emit layoutAboutToBeChanged();
  SortOptimizeRows(method_, rows_, order_, column);
  emit layoutChanged();
}

// A shown row is turned into its `rows_` index through `order_`. A row outside `order_` gives an
// empty text, and the column is handed on to OptimizeCellText unchecked.
std::string OptimizeResultsModel::CellText(int row, int column) const {
  if (row < 0 || static_cast<size_t>(row) >= order_.size()) return {};
  return OptimizeCellText(method_, rows_, order_[static_cast<size_t>(row)], column);
}

// The model is a flat table, so any valid parent has no children.
int OptimizeResultsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int OptimizeResultsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kOptimizeColumns;
}

// Only the display text and centred alignment are supplied. Every other role gets an empty
// QVariant.
QVariant OptimizeResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Q(CellText(index.row(), index.column()));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

// Vertical sections get nothing; the vertical header is hidden by the window anyway.
QVariant OptimizeResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kOptimizeColumns) return {};
  if (role == Qt::DisplayRole) {
    const std::string_view header = kHeaders[static_cast<size_t>(section)];
    return header.empty() ? QString() : Q(TranslateText(header, language_));
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

frmOptimizeResults::frmOptimizeResults(const OptimizeContext& context, QWidget* main_window)
    : QDialog(main_window), context_(context) {
  setObjectName("frmOptimizeResults");
  setWindowTitle("Optimeringsresultat");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // Closing by OK, Avbryt or the title bar deletes the window together with its model and grid.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  auto* banner = new QLabel(this);
  banner->setObjectName("Picture1");
  banner->setFixedHeight(TwipsY(this, 300));
  banner->setStyleSheet("background-color: #1f3f7f;");
  layout->addWidget(banner);

  auto* grid_frame = new QGroupBox("Optimeringsresultat", this);
  auto* grid_layout = new QVBoxLayout(grid_frame);
  // The model is parented to the window, so it is deleted with it.
  Model = new OptimizeResultsModel(LanguageOf(context_.Messages), this);
  resultGrid = new QTableView(grid_frame);
  resultGrid->setObjectName("MSFlexGrid1");
  resultGrid->setModel(Model);
  // Qt's own sorting is switched off, so a single click on the header does nothing. The sections
  // still have to be clickable, because otherwise the header emits no sectionDoubleClicked.
  resultGrid->setSortingEnabled(false);
  resultGrid->horizontalHeader()->setSectionsClickable(true);
  resultGrid->horizontalHeader()->setSortIndicatorShown(false);
  resultGrid->verticalHeader()->hide();
  resultGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  resultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  resultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  UseDialogKeys(resultGrid);
  int width = 0;
  for (int c = 0; c < kOptimizeColumns; ++c) {
    const int w = TwipsX(this, kWidths[static_cast<size_t>(c)]);
    resultGrid->setColumnWidth(c, w);
    width += w;
  }
  // For example, 7325 + 400 twips wide and 3600 twips tall, each converted to pixels for this
  // window.
  resultGrid->setMinimumSize(width + TwipsX(this, 400), TwipsY(this, 3600));
  grid_layout->addWidget(resultGrid);
  layout->addWidget(grid_frame);

  auto* button_frame = new QGroupBox(this);
  auto* buttons = new QHBoxLayout(button_frame);
  okButton = new QPushButton("OK", button_frame);
  okButton->setObjectName("Command1");
  useButton = new QPushButton("Använd", button_frame);
  useButton->setObjectName("Command2");
  cancelButton = new QPushButton("Avbryt", button_frame);
  cancelButton->setObjectName("Command3");
  buttons->addWidget(okButton);
  buttons->addWidget(useButton);
  buttons->addStretch();
  buttons->addWidget(cancelButton);
  layout->addWidget(button_frame);

  // Double-clicking a cell sorts by that cell's column, just as double-clicking its header does.
  connect(resultGrid, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { Model->SortByColumn(i.column()); });
  connect(resultGrid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, Model,
          &OptimizeResultsModel::SortByColumn);
  // The keys' sort: the column of the cell the keyboard is on.
  ActOnEnter(resultGrid, [this](const QModelIndex& i) { Model->SortByColumn(i.column()); });
  // OK closes the window after the question whatever the answer was. Använd leaves it open.
  connect(okButton, &QPushButton::clicked, this, [this] {
    TakeOver();
    close();
  });
  connect(useButton, &QPushButton::clicked, this, &frmOptimizeResults::TakeOver);
  connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);

  PlaceOnMainWindow(this, 1000, 1000);
}

void frmOptimizeResults::ShowOptimizeResults(const OptimizeRun& run) {
  const LanguageState& language = LanguageOf(context_.Messages);
  {
    // The wait cursor covers only the refill, so the arrow is back before any message box appears.
    WaitCursor wait;
    Model->SetRun(run);
  }
  const bool any = Model->rowCount() > 0;
  okButton->setEnabled(any);
  useButton->setEnabled(any);
  // With no rows, OK and Använd stay disabled and the window is not shown. A window already open
  // keeps the now empty grid. The message appears only when a presenter is set.
  if (!any) {
    if (context_.Messages.presenter != nullptr)
      context_.Messages.presenter->Show(
          {TranslateText(
               "De inställningar du valt genererade inga affärer. Därför finns inget optimeringsresultat.",
               language),
           TranslateText("Meddelande", language), MessageIcon::None, MessageButtons::Ok});
    return;
  }
  // The first row shown becomes the current cell, so OK or Använd without a click takes that row.
  resultGrid->setCurrentIndex(Model->index(0, 0));
  TranslateForm(this, language);
  SizeGridWindow(this, 0, 0, {resultGrid});
  show();
  raise();
  resultGrid->setFocus();
}

void frmOptimizeResults::TakeOver() {
  // Without a current cell, row 0 is taken. With no rows at all, 0 >= 0 and nothing happens.
  const int row = resultGrid->currentIndex().isValid() ? resultGrid->currentIndex().row() : 0;
  if (row >= Model->rowCount()) return;
  // The three parameter columns are read back from their shown texts, so exactly what the grid
  // displays is taken over.
  const OptimumParameters optimum =
      ReadOptimumCells(Model->CellText(row, 1), Model->CellText(row, 2), Model->CellText(row, 3));
  const LanguageState& language = LanguageOf(context_.Messages);
  if (context_.Messages.presenter == nullptr) return;
  const int answer = context_.Messages.presenter->Show({TakeOverQuestion(optimum, language),
                                                        TranslateText("Meddelande", language),
                                                        MessageIcon::None, MessageButtons::YesNo});
  // Only Yes with parameters to write changes anything. Then the store and redraw callbacks run in
  // that order, each only when it is set.
  if (answer != kAnswerYes || context_.Parameters == nullptr) return;
  ApplyOptimumParameters(Model->Method(), optimum, *context_.Parameters);
  if (context_.StoreAfterTakeOver) context_.StoreAfterTakeOver();
  if (context_.RedrawAfterTakeOver) context_.RedrawAfterTakeOver();
}

}  // namespace pk
