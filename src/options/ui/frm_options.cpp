// The option analysis window and its grid.
#include "options/ui/frm_options.h"

#include <QColor>
#include <QHeaderView>
#include <QVBoxLayout>

#include "core/ui/button_row.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "options/ui/frm_options_input.h"

namespace pk {

namespace {

const QColor kLightRed(255, 0, 0);
const QColor kLightCyan(0, 255, 255);
const QColor kLightYellow(255, 255, 0);

}  // namespace

OptionGridModel::OptionGridModel(const OptionGrid& grid, const LanguageState& language, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), language_(language) {}

int OptionGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kOptionRows; }

int OptionGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kOptionColumns;
}

QVariant OptionGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + 1;
  const std::optional<OptionResult>& column = grid_.Column(index.column() + 1);
  switch (role) {
    case Qt::DisplayRole:
      return column ? QString::fromStdString(OptionCellText(*column, row)) : QVariant();
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
      return column && OptionRowIsRed(row) ? QVariant(kLightRed) : QVariant();
    case Qt::BackgroundRole:
      switch (OptionRowShadeOf(row)) {
        case OptionRowShade::Cyan: return kLightCyan;
        case OptionRowShade::Yellow: return kLightYellow;
        case OptionRowShade::None: return {};
      }
      return {};
    default:
      return {};
  }
}

QVariant OptionGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return QString::number(section + 1);
  const std::string_view label = OptionRowLabel(section + 1);
  return TranslateQString(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), language_);
}

void OptionGridModel::ColumnWritten(int column) {
  emit dataChanged(index(0, column - 1), index(kOptionRows - 1, column - 1));
}

frmOptions::frmOptions(const Messenger& m, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      messenger_(m) {
  setObjectName("frmOptions");
  setWindowTitle("Optionsanalys");
  auto* layout = new QVBoxLayout(this);

  Picture1 = new QLabel("Optionsanalys", this);
  Picture1->setObjectName("Picture1");
  Picture1->setAlignment(Qt::AlignCenter);
  Picture1->setFixedHeight(TwipsY(this, 615));
  Picture1->setAutoFillBackground(true);
  QPalette banner = Picture1->palette();
  banner.setColor(QPalette::Window, QColor(0, 0, 128));
  banner.setColor(QPalette::WindowText, Qt::white);
  Picture1->setPalette(banner);
  QFont banner_font = Picture1->font();
  banner_font.setBold(true);
  banner_font.setPointSizeF(banner_font.pointSizeF() * 1.5);
  Picture1->setFont(banner_font);
  layout->addWidget(Picture1);

  MSFlexGrid1 = new QTableView(this);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  model_ = new OptionGridModel(grid_, LanguageOf(messenger_), MSFlexGrid1);
  MSFlexGrid1->setModel(model_);
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  MSFlexGrid1->verticalHeader()->setFixedWidth(TwipsX(this, 1500));
  MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  MSFlexGrid1->setMinimumHeight(TwipsY(this, 4515));
  layout->addWidget(MSFlexGrid1, 1);
  connect(MSFlexGrid1, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { MSFlexGrid1_DblClick(index.column() + 1); });
  // The fixed row and column: a number heads its option column, the labels open nothing.
  connect(MSFlexGrid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int section) { MSFlexGrid1_DblClick(section + 1); });
  connect(MSFlexGrid1->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this] { MSFlexGrid1_DblClick(0); });

  layout->addLayout(NewButtonRow(this, "Ok", "Command1", Command1, "Avbryt", "Command2", Command2));
  // Nothing is kept: both buttons just close.
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOptions::showEvent(QShowEvent* event) {
  FixWindowSize(this, 9000, 6420);
  PlaceOnMainWindow(this, 1000, 50);
  QDialog::showEvent(event);
}

void frmOptions::MSFlexGrid1_DblClick(int column) {
  if (column < 1 || column > kOptionColumns) return;
  MSFlexGrid1->setCurrentIndex(model_->index(0, column - 1));
  frmOptionsInput input(messenger_, [this](const OptionResult& result) { ShowOptionResult(result); }, this);
  TranslateForm(&input, LanguageOf(messenger_));
  if (const std::optional<OptionResult>& shown = grid_.Column(column); shown && IsFilledOptionColumn(*shown))
    input.Fill(*shown);
  input.exec();
}

void frmOptions::ShowOptionResult(const OptionResult& result) {
  const QModelIndex current = MSFlexGrid1->currentIndex();
  if (!current.isValid()) return;
  const int column = current.column() + 1;
  grid_.Write(column, result);
  model_->ColumnWritten(column);
}

void OpenOptionCalculatorForm(QWidget* main_window, const Messenger& m) {
  frmOptions form(m, main_window);
  TranslateForm(&form, LanguageOf(m));
  form.exec();
}

}  // namespace pk
