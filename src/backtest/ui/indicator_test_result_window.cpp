// The profit test's result window.
#include "backtest/ui/indicator_test_result_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "core/ui/fit_texts.h"
#include "core/ui/grid_keys.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// The window's least width in twips, and its margin round the tabs.
constexpr int kWidthTwips = 8900;  // the statistics columns and a scroll bar
// The margin goes on all four sides of the tabs and is converted to pixels separately for each
// axis.
constexpr int kMarginTwips = 60;
// This is the least height of the sunken label under the statistics grid, which shows the chosen
// cell's text.
constexpr int kLabelHeightTwips = 315;

// Grey rows are tinted with this background. Won and lost trades are told apart by text colour,
// not by background.
const QColor kGrey(200, 200, 200);
const QColor kWonText(0, 128, 0);
const QColor kLostText(255, 0, 0);

// Named returns the same pointer it was given, so a widget can be created, named and stored in one
// expression.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// Every grid is read-only and selects one cell at a time. Its columns have fixed widths, which
// Fill sets from twips.
QTableWidget* NewGrid(QWidget* parent, const char* name) {
  auto* grid = Named(new QTableWidget(parent), name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setMinimumSectionSize(0);  // the statistics' narrow gap column
  // Row height follows the grid's font plus four pixels of padding. For example, a font 13 pixels
  // high gives rows 17 pixels high.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
  grid->setWordWrap(false);
  UseDialogKeys(grid);
  return grid;
}

// Cells are enabled and selectable but not editable. Together with NoEditTriggers, this keeps the
// results read-only.
QTableWidgetItem* NewCell(const std::string& text) {
  auto* item = new QTableWidgetItem(Q(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

frmIndicatortestResult::frmIndicatortestResult(std::function<void()> open_help, QWidget* parent)
    : QDialog(parent), open_help_(std::move(open_help)) {
  setObjectName("frmIndicatortestResult");
  setWindowTitle("Resultat indikatortest");
  // The fixed-size hint and the close-only title bar keep the frame plain. FitToTexts still sets
  // the size itself.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  // The tabs take the whole window, whatever size the user gives it; the statistics tab
  // shows the chosen cell's text below its grid.
  auto* window_layout = new QVBoxLayout(this);
  window_layout->setContentsMargins(TwipsX(this, kMarginTwips), TwipsY(this, kMarginTwips),
                                    TwipsX(this, kMarginTwips), TwipsY(this, kMarginTwips));
  resultTabs = Named(new QTabWidget(this), "SSTab1");
  window_layout->addWidget(resultTabs);
  const char* tabs[] = {"Aktietransaktioner", "Teststatistik"};
  // The loop index is the tab index, so 0 and 1 match kTradesTab and kStatisticsTab. The same
  // index is used for tabFrames, cmdOK and cmdHelp.
  for (int tab = 0; tab < 2; ++tab) {
    auto* page = new QWidget(resultTabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    QTableWidget* grid = NewGrid(page, tab == kTradesTab ? "TradesGrid" : "StatisticsGrid");
    (tab == kTradesTab ? TradesGrid : StatisticsGrid) = grid;
    layout->addWidget(grid);
    if (tab == kStatisticsTab) {
      cellTextLabel = Named(new QLabel(page), "Label1");
      cellTextLabel->setTextFormat(Qt::PlainText);  // "&" and "<" shown as they are
      cellTextLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      cellTextLabel->setMinimumHeight(TwipsY(this, kLabelHeightTwips));
      layout->addWidget(cellTextLabel);
    }
    auto* frame = Named(new QWidget(page), "Frame1");
    auto* buttons = new QHBoxLayout(frame);
    // Each tab has its own OK and Help pair, and both pairs carry the same object names.
    auto& ok = cmdOK[static_cast<std::size_t>(tab)];
    auto& help = cmdHelp[static_cast<std::size_t>(tab)];
    ok = Named(new QPushButton("OK", frame), "cmdOK");
    help = Named(new QPushButton("Hjälp", frame), "cmdHelp");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addWidget(frame);
    tabFrames[static_cast<std::size_t>(tab)] = frame;
    resultTabs->addTab(page, tabs[tab]);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // An empty open_help makes Help do nothing.
    connect(help, &QPushButton::clicked, this, [this] {
      if (open_help_) open_help_();
    });
  }
  // The statistics grid shows no column headings. Its column widths come from
  // kStatisticsColumnTwips in Fill.
  StatisticsGrid->horizontalHeader()->hide();

  connect(resultTabs, &QTabWidget::currentChanged, this, [this](int tab) { ShowTab(tab); });
  // If the chosen cell has no item, for example before Fill, the label is cleared rather than
  // keeping old text.
  connect(StatisticsGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    const QTableWidgetItem* item = StatisticsGrid->item(row, column);
    cellTextLabel->setText(item != nullptr ? item->text() : QString());
  });
  // Before any tab change is signalled, this disables the statistics grid and its buttons.
  ShowTab(kTradesTab);
  // The window opens on its trades, the first one chosen: the keyboard is seen at once.
  TradesGrid->setFocus();
  FitToTexts();
  PlaceOnMainWindow(this, 800, 400);
}

void frmIndicatortestResult::FitToTexts() {
  SizeGridWindow(this, kWidthTwips, kHeightTwips, {TradesGrid, StatisticsGrid});
}

void frmIndicatortestResult::ShowTab(int tab) {
  // The size stays as it is: only the tab shown takes input.
  const bool trades = tab == kTradesTab;
  // The grid and its button frame on the hidden tab are disabled, so keyboard input only reaches
  // the tab shown.
  TradesGrid->setEnabled(trades);
  tabFrames[kTradesTab]->setEnabled(trades);
  StatisticsGrid->setEnabled(!trades);
  tabFrames[kStatisticsTab]->setEnabled(!trades);
}

void frmIndicatortestResult::Fill(const BacktestState& run, std::int32_t end, const LanguageState& language) {
  const TradesGridTexts trades = TradesGridCells(run.Trades, run.Result, run.Test.TestPrices, end, language);
  // Repainting is paused while the grid is cleared and refilled, then switched back on at the end.
  TradesGrid->setUpdatesEnabled(false);
  // clear() removes the items and header items, and the counts that follow size the grid to the
  // new rows.
  TradesGrid->clear();
  TradesGrid->setColumnCount(kTradesColumns);
  TradesGrid->setRowCount(static_cast<int>(trades.Rows.size()));
  for (int c = 0; c < kTradesColumns; ++c) {
    TradesGrid->setHorizontalHeaderItem(
        c, new QTableWidgetItem(Q(trades.Headings[static_cast<std::size_t>(c)])));
    TradesGrid->setColumnWidth(c, TwipsX(this, trades.ColumnTwips[static_cast<std::size_t>(c)]));
  }
  for (int r = 0; r < static_cast<int>(trades.Rows.size()); ++r) {
    const TradesGridRow& row = trades.Rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < kTradesColumns; ++c) {
      QTableWidgetItem* item = NewCell(row.Cells[static_cast<std::size_t>(c)]);
      if (row.Grey) item->setBackground(kGrey);
      // Won trades get green text and lost trades red. Rows marked Default keep the grid's own
      // text colour.
      if (row.Colour != TradeRowColour::Default)
        item->setForeground(row.Colour == TradeRowColour::Won ? kWonText : kLostText);
      TradesGrid->setItem(r, c, item);
    }
  }
  TradesGrid->setUpdatesEnabled(true);

  const StatisticsTable table =
      StatisticsGridCells(run.Trades, run.Result, run.Settings, run.Test.TestPrices, end, language);
  StatisticsGrid->setUpdatesEnabled(false);
  StatisticsGrid->clear();
  StatisticsGrid->setColumnCount(kStatisticsColumns);
  // The statistics grid always has kStatisticsRows rows, whatever the number of trades.
  StatisticsGrid->setRowCount(kStatisticsRows);
  for (int c = 0; c < kStatisticsColumns; ++c)
    StatisticsGrid->setColumnWidth(c, TwipsX(this, kStatisticsColumnTwips[static_cast<std::size_t>(c)]));
  for (int r = 0; r < kStatisticsRows; ++r) {
    for (int c = 0; c < kStatisticsColumns; ++c) {
      const StatisticsCell& cell = table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      QTableWidgetItem* item = NewCell(cell.Text);
      if (cell.RightAligned) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Whether a row is grey depends only on its row index, not on its contents.
      if (StatisticsRowGrey(r)) item->setBackground(kGrey);
      StatisticsGrid->setItem(r, c, item);
    }
  }
  StatisticsGrid->setUpdatesEnabled(true);
}

void ShowTestResults(const BacktestState& run, std::int32_t end, const Messenger& messages,
                     const std::function<void()>& open_help, QWidget* parent) {
  // A run with no trades shows only the error, and no window is built.
  if (run.Trades.Count() == 0) {
    ShowErrorMessage(messages, kNoTradesText);
    return;
  }
  // The window lives on the stack: exec() blocks until it is closed, and it is destroyed when this
  // function returns.
  frmIndicatortestResult window(open_help, parent);
  const LanguageState& language = LanguageOf(messages);
  window.Fill(run, end, language);
  // Translation happens after Fill, and the window is sized again afterwards so the widths fit the
  // translated texts.
  TranslateForm(&window, language);
  window.FitToTexts();
  window.exec();
}

}  // namespace pk
