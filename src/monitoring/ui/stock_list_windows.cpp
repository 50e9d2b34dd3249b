// The day-quotes list window and its group settings dialog.
#include "monitoring/ui/stock_list_windows.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <map>

#include "core/messages.h"
#include "core/ui/button_row.h"
#include "core/ui/fit_texts.h"
#include "core/ui/grid_keys.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// Same order as DayListCells gives its cells.
constexpr std::array<const char*, 7> kHeadings = {"Aktie", "% idag", "+/- idag", "Senast",
                                                  "Högst", "Lägst",  "Omsatt"};
// Column widths in twips. Together they come to 8135, inside the grid's minimum width of 8595.
constexpr std::array<double, 7> kColumnTwips = {2085, 1000, 1000, 900, 900, 900, 1450};
const QColor kRise(0, 128, 0);
const QColor kFall(255, 0, 0);
const QColor kStale(192, 192, 192);

// Only the name column stays left-aligned. A null `back` leaves the default background.
void AddLine(QTableWidget* grid, int r, const DayListRow& row, const QColor& text, const QColor* back) {
  const std::array<std::string, 7> cells = DayListCells(row);
  for (size_t c = 0; c < cells.size(); ++c) {
    auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
    item->setForeground(text);
    if (back != nullptr) item->setBackground(*back);
    if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(r, static_cast<int>(c), item);
  }
}

// Slots 1..Count fill rows 0..Count - 1. An empty list gives a grid with no rows.
void FillTopTen(QTableWidget* grid, const TopTen& list, const QColor& color) {
  grid->setRowCount(list.Count);
  for (std::int32_t r = 1; r <= list.Count; ++r)
    AddLine(grid, r - 1, list.Slots[static_cast<size_t>(r)], color, nullptr);
}

}  // namespace

void InitStockListGrid(QTableWidget* grid) {
  // clear() also drops the header items, so every heading is set again below.
  grid->clear();
  grid->setColumnCount(static_cast<int>(kHeadings.size()));
  grid->setRowCount(0);
  for (size_t c = 0; c < kHeadings.size(); ++c) {
    auto* heading = new QTableWidgetItem(QString::fromUtf8(kHeadings[c]));
    if (c > 0) heading->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    grid->setHorizontalHeaderItem(static_cast<int>(c), heading);
    grid->setColumnWidth(static_cast<int>(c), TwipsX(grid, kColumnTwips[c]));
  }
  grid->setMinimumWidth(TwipsX(grid, 8595));
}

void FillStockListGrids(const StockList& list, QTableWidget* all, QTableWidget* winners,
                        QTableWidget* losers) {
  // The row count is set first so that setItem has rows to fill.
  all->setRowCount(static_cast<int>(list.Lines.size()));
  for (size_t r = 0; r < list.Lines.size(); ++r) {
    const DayListRow& row = list.Lines[r];
    // The colour follows Change, not the per cent. A zero or NaN change reads black, and any stale
    // line also gets a grey background.
    const QColor text = row.Change > 0 ? kRise : row.Change < 0 ? kFall : QColor(Qt::black);
    AddLine(all, static_cast<int>(r), row, text, list.IsStale(row) ? &kStale : nullptr);
  }
  FillTopTen(winners, list.Winners, kRise);
  FillTopTen(losers, list.Losers, kFall);
}

frmStockList::frmStockList(const Catalogue& catalogue, const std::vector<bool>& include_flags,
                           const LastTwoDaysReader& read, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmStockList");
  setWindowTitle("Börslista");
  PlaceOnMainWindow(this, 200, 100);
  // The list is built and filled inside the constructor, under a wait cursor that is restored once
  // the grids are filled.
  QApplication::setOverrideCursor(Qt::WaitCursor);

  Tabs = new QTabWidget(this);
  Tabs->setObjectName("Tabs");
  // Each page is a read-only grid without selection, uses the dialog keys and starts with the
  // seven headings.
  const auto page = [this](const char* title, const char* name) {
    auto* grid = new QTableWidget(Tabs);
    grid->setObjectName(QString::fromUtf8(name));
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    UseDialogKeys(grid);
    grid->setMinimumHeight(TwipsY(grid, 3255));
    Tabs->addTab(grid, QString::fromUtf8(title));
    InitStockListGrid(grid);
    return grid;
  };
  GridBorslista = page("Börslista", "GridBörslista");
  GridDagensVinnare = page("Dagens vinnare", "GridDagensVinnare");
  GridDagensForlorare = page("Dagens förlorare", "GridDagensFörlorare");

  QHBoxLayout* buttons = NewButtonRow(this, "OK", "cbOK", cbOK, "Avbryt", "cbCancel", cbCancel);
  cbOK->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs);
  layout->addLayout(buttons);
  connect(cbOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The list is built once per window. Its texts are copied into grid items, so it is not kept.
  const StockList list = BuildStockList(catalogue, include_flags, read);
  FillStockListGrids(list, GridBorslista, GridDagensVinnare, GridDagensForlorare);
  QApplication::restoreOverrideCursor();
}

void frmStockList::showEvent(QShowEvent* event) {
  // The window and its three grids are sized when shown, with the sizes given in twips.
  SizeGridWindow(this, 8970, 4995, {GridBorslista, GridDagensVinnare, GridDagensForlorare});
  QDialog::showEvent(event);
}

void OpenStockListForm(const Catalogue& catalogue, const std::vector<bool>& include_flags,
                       const LastTwoDaysReader& read, const LanguageState& language, QWidget* parent) {
  // The window lives on the stack and exec() blocks until it is closed. It is translated before it
  // is shown.
  frmStockList form(catalogue, include_flags, read, parent);
  TranslateForm(&form, language);
  form.exec();
}

// ---- the group settings ----

frmStockListSettings::frmStockListSettings(const StockListSettingsContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context) {
  setObjectName("frmStockListSettings");
  setWindowTitle("Inställningar för börslistan");

  // Objects must not be null. In MetaStock mode the shared catalogue's GroupCount is set to the
  // number of folders, and that change outlasts the dialog.
  Catalogue& catalogue = *context_.Objects;
  if (context_.MetaStockMode)
    catalogue.GroupCount = static_cast<std::int32_t>(context_.MetaStockFolders.size());
  const std::vector<std::string> names =
      StockListGroupNames(catalogue, context_.MetaStockMode, context_.MetaStockFolders);
  // The number of groups Save will store, as derived from the names.
  group_count_ = static_cast<std::int32_t>(names.size()) - 1;
  const std::vector<GroupBoxPlace> places = BuildGroupCheckBoxes(names, *context_.IncludeFlags);

  auto* frame = new QGroupBox("Grupper som ska ingå i börslistan", this);
  auto* frame_layout = new QVBoxLayout(frame);
  // More groups than two columns hold scroll into view.
  auto* scroll = new QScrollArea(frame);
  scroll->setObjectName("GroupScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  auto* boxes = new QWidget;
  int right = 0, bottom = 0;
  std::vector<std::pair<std::int32_t, QCheckBox*>> tab_order;
  // Each column is as wide as its longest group name, and at least 2000 twips.
  std::map<double, int> column_width;
  for (const GroupBoxPlace& place : places) {
    if (!place.Visible) continue;
    // A throwaway box measures how wide the caption needs to be.
    const QCheckBox probe(QString::fromStdString(place.Caption));
    int& width = column_width[place.Left];
    width = std::max({width, TwipsX(boxes, 2000), probe.sizeHint().width()});
  }
  std::map<double, int> column_x;
  // The first column starts at x 0, because its Left (240) is subtracted. Each later column starts
  // at the previous column's x plus its width plus a 120-twip gap.
  for (int x = TwipsX(boxes, column_width.empty() ? 0 : column_width.begin()->first - 240);
       const auto& [left, width] : column_width) {
    column_x[left] = x;
    x += width + TwipsX(boxes, 120);
  }
  // Every place gets a box, hidden ones included, so box n - 1 stays group n when the ticks are
  // read back in Save.
  for (const GroupBoxPlace& place : places) {
    auto* box = new QCheckBox(QString::fromStdString(place.Caption), boxes);
    box->setObjectName(QString("chkIncludeCategory%1").arg(chkIncludeCategory.size()));
    box->setChecked(place.Ticked);
    chkIncludeCategory.push_back(box);
    if (!place.Visible) {
      box->hide();
      box->setFocusPolicy(Qt::NoFocus);
      continue;
    }
    // Subtracting 360 puts the first row at y 0. A box is at least 300 twips high, or its own size
    // hint if that is taller.
    const QRect rect(column_x[place.Left], TwipsY(boxes, place.Top - 360), column_width[place.Left],
                     std::max(TwipsY(boxes, 300), box->sizeHint().height()));
    box->setGeometry(rect);
    // The extents of the visible boxes set the size of the scrolled widget.
    right = std::max(right, rect.right() + 1);
    bottom = std::max(bottom, rect.bottom() + 1);
    tab_order.emplace_back(place.TabIndex, box);
  }
  boxes->setMinimumSize(right, bottom);
  boxes->resize(right, bottom);
  scroll->setWidget(boxes);
  scroll->setMinimumSize(
      std::max(TwipsX(this, 4200), right + scroll->verticalScrollBar()->sizeHint().width()),
      TwipsY(this, 4600));
  frame_layout->addWidget(scroll);
  // Hidden boxes are not in this list, so they take no place in the tab order.
  std::sort(tab_order.begin(), tab_order.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t k = 1; k < tab_order.size(); ++k) setTabOrder(tab_order[k - 1].second, tab_order[k].second);

  QHBoxLayout* buttons = NewButtonRow(this, "Ok", "cmdOk", cmdOk, "Avbryt", "cmdCancel", cmdCancel);
  cmdOk->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons);

  // OK stores the ticks before closing. Cancel leaves the flags and settings as they were.
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    SaveStockListSettings();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmStockListSettings::showEvent(QShowEvent* event) {
  SizeGridWindow(this, 4605, 5970, {});
  QDialog::showEvent(event);
}

void frmStockListSettings::SaveStockListSettings() {
  std::vector<bool> ticked;
  // The ticks are read in creation order, which is group order.
  for (const QCheckBox* box : chkIncludeCategory) ticked.push_back(box->isChecked());
  // The choice is in force for this run either way; the user learns that it will not last.
  if (!pk::SaveStockListSettings(ticked, group_count_, *context_.IncludeFlags, *context_.Settings).ok())
    ShowErrorMessage(context_.Messages, kSettingsWriteFailed);
}

void OpenStockListSettingsForm(const StockListSettingsContext& context, const LanguageState& language,
                               QWidget* parent) {
  // The dialog is modal and translated before it is shown.
  frmStockListSettings form(context, parent);
  TranslateForm(&form, language);
  form.exec();
}

}  // namespace pk
