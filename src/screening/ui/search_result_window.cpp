// The search result window.
#include "screening/ui/search_result_window.h"

#include <QFont>
#include <QHeaderView>
#include <algorithm>

#include "core/ui/fit_texts.h"
#include "core/ui/grid_keys.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"

namespace pk {
namespace {

// Labels wrap by default so that FitToTexts can ask each caption for the height it needs; the
// legend and status labels switch wrapping off again after creation.
QLabel* NewLabel(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

// A coloured swatch with a black border. The legend uses green beside "Buy" and red beside "Sell".
QLabel* Square(const char* name, const char* colour, QWidget* parent) {
  auto* square = new QLabel(parent);
  square->setObjectName(name);
  square->setStyleSheet(QString("background-color: %1; border: 1px solid black;").arg(colour));
  return square;
}

// Colours are set only for cells that carry them, so the other cells keep the grid's defaults. The
// grid font is copied and changed only for bold or italic cells.
QTableWidgetItem* Item(const SearchGridCell& cell, const QFont& base) {
  auto* item = new QTableWidgetItem(Q(cell.text));
  if (cell.fore) item->setForeground(QColor(cell.fore->r, cell.fore->g, cell.fore->b));
  if (cell.back) item->setBackground(QColor(cell.back->r, cell.back->g, cell.back->b));
  if (cell.bold || cell.italic) {
    QFont font = base;
    font.setBold(cell.bold);
    font.setItalic(cell.italic);
    item->setFont(font);
  }
  return item;
}

}  // namespace

frmSearchResult::frmSearchResult(const LanguageState& language, QWidget* parent)
    : QDialog(parent), language_(language) {
  setObjectName("frmSearchResult");
  setWindowTitle("Sökresultat");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The window deletes itself once closed, so ShowSearchResults never touches its pointer after
  // exec returns.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(TwipsX(this, 9525), TwipsY(this, 7530));

  bannerLabel = Placed(new QLabel(this), 0, 0, 9525, 630);
  bannerLabel->setObjectName("Image1");
  bannerLabel->setStyleSheet("background-color: #1f3f7f;");

  // The grid starts with no rows and kSearchGridColumns columns; ShowGrid appends the rows.
  resultGrid = Placed(new QTableWidget(0, kSearchGridColumns, this), 0, 840, 7455, 5535);
  resultGrid->setObjectName("MSFlexGrid1");
  resultGrid->verticalHeader()->hide();
  resultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  resultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  resultGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  UseDialogKeys(resultGrid);
  QStringList headers;
  int column = 0;
  // Headers and widths come from SearchGridColumns in its order, with `column` counting in step.
  // The header is converted with its explicit size because a string_view need not end in a null.
  for (const SearchGridColumn& c : SearchGridColumns()) {
    headers << QString::fromUtf8(c.header.data(), static_cast<qsizetype>(c.header.size()));
    resultGrid->setColumnWidth(column++, TwipsX(this, c.width_twips));
  }
  resultGrid->setHorizontalHeaderLabels(headers);

  informationFrame = Placed(new QGroupBox("Information", this), 7440, 840, 2055, 3495);
  informationFrame->setObjectName("Frame1");
  hitCountCaption =
      Placed(NewLabel("Label1", "Totalt antal signaler:", informationFrame), 120, 360, 1815, 495);
  hitCountLabel = Placed(NewLabel("Label3", "", informationFrame), 120, 1080, 1815, 255);
  objectCountCaption =
      Placed(NewLabel("Label2", "Antal objekt med signal:", informationFrame), 120, 1800, 1835, 615);
  objectCountLabel = Placed(NewLabel("Label4", "", informationFrame), 120, 2520, 1815, 375);
  hitCountLabel->setAlignment(Qt::AlignCenter);
  objectCountLabel->setAlignment(Qt::AlignCenter);

  auto* legend = Placed(new QGroupBox(this), 7440, 4440, 2055, 1815);
  legend->setObjectName("Frame2");
  legendFrame_ = legend;
  Placed(Square("Shape1_0", "rgb(0, 192, 0)", legend), 240, 360, 255, 255);
  buyLegendLabel = Placed(NewLabel("Label5", "Buy", legend), 1200, 390, 800, 195);
  Placed(Square("Shape1_1", "rgb(255, 0, 0)", legend), 240, 1080, 255, 255);
  sellLegendLabel = Placed(NewLabel("Label6", "Sell", legend), 1200, 1110, 800, 195);
  for (QLabel* label : {buyLegendLabel, sellLegendLabel}) label->setWordWrap(false);

  auto* button_bar = Placed(new QGroupBox(this), 25, 6360, 9445, 735);
  button_bar->setObjectName("Frame3");
  buttonBar_ = button_bar;
  auto* panel = Placed(new QWidget(button_bar), 720, 240, 8175, 375);
  panel->setObjectName("Picture2");
  okButton = Placed(new QPushButton("OK", panel), 0, 0, 1095, 375);
  okButton->setObjectName("Command1");
  cancelButton = Placed(new QPushButton("Avbryt", panel), 7080, 0, 1095, 375);
  cancelButton->setObjectName("Command2");
  // As the default button, OK is what Enter presses.
  okButton->setDefault(true);

  statusLabel = Placed(NewLabel("Label7", "", this), 120, 7200, 9375, 255);
  statusLabel->setWordWrap(false);

  // OK and Avbryt both just close the window; neither leaves a different outcome for the caller.
  connect(okButton, &QPushButton::clicked, this, &QWidget::close);
  connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
  // Cells that ShowGrid skipped have no item, so moving onto one, or onto no cell at all, blanks
  // the status line.
  connect(resultGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    const QTableWidgetItem* item = resultGrid->item(row, col);
    statusLabel->setText(item != nullptr ? item->text() : QString());
  });

  PlaceOnMainWindow(this, 500, 200);
}

void frmSearchResult::ShowGrid(const SearchResultGrid& grid) {
  // Redrawing stays off until the end of ShowGrid, so the grid is painted once with all rows,
  // translations and widths in place.
  resultGrid->setUpdatesEnabled(false);
  const QFont base = resultGrid->font();
  // The rows go after those already there, all made at once: a row at a time is slow
  // for the thousands of rows of a large group.
  int r = resultGrid->rowCount();
  resultGrid->setRowCount(r + static_cast<int>(grid.rows.size()));
  for (const SearchGridRow& row : grid.rows) {
    for (int c = 0; c < kSearchGridColumns; ++c) {
      const SearchGridCell& cell = row[static_cast<std::size_t>(c)];
      // A cell equal to the default cell gets no item at all, which keeps a grid of thousands of
      // rows light.
      if (cell == SearchGridCell{}) continue;
      resultGrid->setItem(r, c, Item(cell, base));
    }
    ++r;
  }
  TranslateForm(this, language_);
  hitCountLabel->setText(Q(grid.hitCountText));
  objectCountLabel->setText(Q(grid.rowCountText));
  // Runs after the translation and the counts so that it measures the texts that will finally
  // show.
  FitToTexts();
  resultGrid->setUpdatesEnabled(true);
}

void frmSearchResult::FitToTexts() {
  // A cell shows on one line, its column as wide as its longest text.
  resultGrid->setWordWrap(false);
  WidenColumnsToTexts(resultGrid);
  // How much wider the columns are than the grid, or 0. For example, columns needing 560 px in a
  // 500 px grid give 60: the right-hand frames move 60 right and the window grows by 60.
  const int wider = std::max(0, WidthForColumns(resultGrid) - resultGrid->width());
  // The wrapped captions and counts get the lines they need, each below the one before.
  int below = 0;
  for (QLabel* label : {hitCountCaption, hitCountLabel, objectCountCaption, objectCountLabel}) {
    // A label stays at its own y unless the one above now reaches lower. For example, a caption at
    // y 24 that needs 48 px instead of 33 leaves below at 74, so a label at y 72 moves down to 74.
    const int top = std::max(label->y(), below);
    const int height = std::max(label->height(), label->heightForWidth(label->width()));
    label->setGeometry(label->x(), top, label->width(), height);
    below = top + height + 2;
  }
  // The frame only ever grows: it holds the last label plus a 120-twip margin.
  const int frame_height = std::max(informationFrame->height(), below + TwipsY(this, 120));
  // How far the legend must drop to stay 105 twips below the grown frame; 0 when it already clears
  // it. Everything below the grid shifts down by this amount, and the grid grows by it.
  const int lower = std::max(0, informationFrame->y() + frame_height + TwipsY(this, 105) - legendFrame_->y());
  resultGrid->resize(resultGrid->width() + wider, resultGrid->height() + lower);
  informationFrame->setGeometry(informationFrame->x() + wider, informationFrame->y(),
                                informationFrame->width(), frame_height);
  legendFrame_->move(legendFrame_->pos() + QPoint(wider, lower));
  buttonBar_->setGeometry(buttonBar_->geometry().adjusted(0, lower, wider, lower));
  statusLabel->setGeometry(statusLabel->geometry().adjusted(0, lower, wider, lower));
  bannerLabel->resize(bannerLabel->width() + wider, bannerLabel->height());
  // The fixed size grows by the same amounts that moved the frames, so nothing falls outside the
  // window.
  setFixedSize(width() + wider, height() + lower);
}

void ShowSearchResults(const SearchHitTable& hits, std::string_view minimum_text,
                       std::string_view criteria_count_text, const LanguageState& language, QWidget* parent) {
  auto* window = new frmSearchResult(language, parent);
  // A window made under the disabled main window is enabled; say so for an older one.
  window->setEnabled(true);
  window->ShowGrid(BuildSearchResultGrid(hits, minimum_text, criteria_count_text, language));
  // Blocks until the window is closed; the window then deletes itself.
  window->exec();
}

}  // namespace pk
