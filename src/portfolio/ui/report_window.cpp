// The report window: its controls, the report dispatch, the summary and the change and
// delete commands.
#include "portfolio/ui/report_window.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "core/translation.h"
#include "core/ui/fit_texts.h"
#include "core/ui/grid_keys.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "core/validators.h"
#include "platform/ui/opener_focus.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_rules.h"
#include "portfolio/transaction_forms.h"
#include "portfolio/ui/transaction_dialogs.h"

namespace pk {

namespace {

constexpr char kTransactionsReport[] = "Transaktioner";
constexpr char kHoldingsReport[] = "Innehav";
constexpr char kTaxReport[] = "Deklarationsunderlag";
constexpr std::string_view kBadDateMessage = "Felaktigt datum.";
constexpr std::string_view kDeleteQuestion = "Vill du ta bort markerad transaktion?";
constexpr std::string_view kDeleteTitle = "Radera";

// The window as designed, in twips. The client height leaves out the caption bar that the
// designed outer height of 5580 counts.
constexpr double kWidth = 9010, kClientHeight = 5175, kTop = 1000;
// The summary frame and its value boxes as designed, in twips.
constexpr double kSummaryLeft = 2760, kSummaryWidth = 3015, kValueLeft = 1920, kValueWidth = 975;
constexpr double kFrameMargin = 120;  // between a box and its frame's right edge

// Column widths in twips, and the last column's width in a grid of more than 10 rows.
constexpr std::array<double, 7> kTransactionWidths = {500, 1000, 1300, 2300, 1100, 1500, 1150};
constexpr double kTransactionsNarrow = 895;
constexpr std::array<double, 7> kHoldingsWidths = {1700, 950, 1200, 1200, 1200, 1300, 1000};
constexpr double kHoldingsNarrow = 695;
constexpr std::array<double, 8> kTaxWidths = {1700, 1300, 800, 1000, 1000, 800, 1000, 1250};
constexpr double kTaxNarrow = 995;
constexpr int kRowsBeforeNarrowing = 10;  // the header row counted

QLabel* NewLabel(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// A summary value: right-aligned on white in a single border.
QLabel* NewValueLabel(const char* name, QWidget* parent) {
  QLabel* label = NewLabel(name, "", parent);
  label->setAutoFillBackground(true);
  label->setStyleSheet("background-color: white; border: 1px solid black; padding-right: 2px;");
  return label;
}

QPushButton* NewButton(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// Widens a control whose text needs more room than designed (a wider font, the other
// language), keeping its centre, or its right edge for a right-aligned label.
void FitToText(QWidget* control, bool keep_right) {
  const int needed = control->sizeHint().width();
  if (needed <= control->width()) return;
  const int grow = needed - control->width();
  const int left = std::max(0, control->x() - (keep_right ? grow : grow / 2));
  control->setGeometry(left, control->y(), needed, control->height());
}

// Where the objects' prices come from when no source is given: nowhere.
class NoPrices final : public PortfolioPriceSource {
 public:
  PriceSeries DailyPrices(std::string_view) override { return EmptyPriceSeries(); }
};

}  // namespace

Frm_RepList::Frm_RepList(const ReportWindowContext& context, QWidget* main_window)
    : QDialog(main_window, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      context_(context) {
  setObjectName("Frm_RepList");
  setWindowTitle("Portfölj");
  // The designed size is the least; the window can be enlarged for long reports.
  designed_size_ = QSize(TwipsX(this, kWidth), TwipsY(this, kClientHeight));
  setMinimumSize(designed_size_);
  resize(designed_size_);

  auto* date_frame = Placed(new QGroupBox("Sista datum", this), 120, 0, 2535, 855);
  datePicker = Placed(NewDatePicker("DTPicker1", date_frame), 600, 360, 1335, 315);

  auto* view_frame = Placed(new QGroupBox("Visa", this), 120, 960, 2535, 855);
  reportCombo = Placed(new QComboBox(view_frame), 240, 360, 2055, 315);
  reportCombo->setObjectName("Combo1");
  reportCombo->addItems({kTransactionsReport, kHoldingsReport, kTaxReport});

  auto* summary = Placed(new QGroupBox("Aktuellt läge", this), kSummaryLeft, 0, kSummaryWidth, 1815);
  cashCaption = Placed(NewLabel("Label1", "Likvida medel", summary), 240, 240, 1455, 255);
  marketValueCaption = Placed(NewLabel("Label2", "Marknadsvärde", summary), 240, 600, 1455, 255);
  portfolioValueCaption = Placed(NewLabel("Label3", "Portföljens värde", summary), 240, 960, 1455, 255);
  labTotalCash = Placed(NewValueLabel("labTotalCash", summary), kValueLeft, 240, kValueWidth, 255);
  labMarketValue = Placed(NewValueLabel("labMarketValue", summary), kValueLeft, 600, kValueWidth, 255);
  labPortfolioValue = Placed(NewValueLabel("labPortfolioValue", summary), kValueLeft, 960, kValueWidth, 255);

  reportGrid = Placed(new QTableWidget(0, 0, this), 35, 1920, 8950, 2535);
  reportGrid->setObjectName("Grid1");
  reportGrid->verticalHeader()->hide();
  reportGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  reportGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  reportGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  UseDialogKeys(reportGrid);
  reportGrid->verticalHeader()->setDefaultSectionSize(reportGrid->fontMetrics().height() + 6);

  auto* button_frame = Placed(new QGroupBox(this), 75, 4440, 8775, 735);
  button_frame->setObjectName("Frame4");
  button_frame_ = button_frame;
  designed_grid_ = reportGrid->geometry();
  designed_buttons_ = button_frame->pos();
  auto* box = Placed(new QWidget(button_frame), 240, 240, 8415, 420);
  box->setObjectName("Picture1");
  cbUpdate = Placed(NewButton("cbUpdate", "Uppdatera", box), 0, 0, 1575, 375);
  cbChangeTransaction =
      Placed(NewButton("cbChangeTransaction", "Ändra transaktion", box), 2280, 0, 1575, 375);
  cbDeleteTransaction =
      Placed(NewButton("cbDeleteTransaction", "Radera transaktion", box), 4560, 0, 1575, 375);
  cbCancel = Placed(NewButton("cbCancel", "Avbryt", box), 6720, 0, 1575, 375);
  cbUpdate->setDefault(true);

  connect(reportCombo, &QComboBox::activated, this, [this] { RefreshReport(); });
  connect(cbUpdate, &QPushButton::clicked, this, [this] { RefreshReport(); });
  connect(cbChangeTransaction, &QPushButton::clicked, this, [this] { ChangeTransaction(); });
  connect(cbDeleteTransaction, &QPushButton::clicked, this, [this] { DeleteTransaction(); });
  connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);

  datePicker->setDate(ToQDate(TodayOf(context_.Today)));
  // Centred across the main window, a fixed distance below its toolbars.
  PlaceOnMainWindow(this, OpeningPlace{0, kTop, 0.5, 0});
}

Frm_RepList::~Frm_RepList() {
  context_.Portfolio->ReportListOpen = false;
}

void Frm_RepList::OpenModal() {
  datePicker->setDate(ToQDate(TodayOf(context_.Today)));
  reportCombo->setCurrentIndex(0);
  RefreshReport();
  ShowTransactionsReport();
  cbChangeTransaction->setEnabled(true);
  cbDeleteTransaction->setEnabled(true);
  TranslateForm(this, *context_.Messages.language);
  FitControls();
  context_.Portfolio->ReportListOpen = true;
  exec();
}

void Frm_RepList::FitControls() {
  for (QLabel* label : {cashCaption, marketValueCaption, portfolioValueCaption}) FitToText(label, true);
  for (QWidget* control : std::initializer_list<QWidget*>{datePicker, reportCombo, cbUpdate,
                                                          cbChangeTransaction, cbDeleteTransaction, cbCancel})
    FitToText(control, false);
}

void Frm_RepList::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (button_frame_ == nullptr) return;
  const QSize grown = size() - designed_size_;
  reportGrid->setGeometry(designed_grid_.adjusted(0, 0, grown.width(), grown.height()));
  button_frame_->move(designed_buttons_ + QPoint(0, grown.height()));
}

void Frm_RepList::done(int result) {
  context_.Portfolio->ReportListOpen = false;
  QDialog::done(result);
}

std::optional<double> Frm_RepList::ReportDate() {
  const QDate date = datePicker->date();
  if (date.isValid()) return DayNumberOf(date);
  ShowErrorMessage(context_.Messages, kBadDateMessage);
  datePicker->setFocus(Qt::OtherFocusReason);
  return std::nullopt;
}

bool Frm_RepList::ComboShows(const char* report_name) const {
  const LanguageState& language = *context_.Messages.language;
  return TranslateText(reportCombo->currentText().toStdString(), language) ==
         TranslateText(report_name, language);
}

PortfolioPriceSource& Frm_RepList::Prices() {
  static NoPrices none;
  return context_.Prices != nullptr ? *context_.Prices : none;
}

void Frm_RepList::RefreshReport() {
  const std::optional<double> date = ReportDate();
  if (!date) return;
  const PortfolioState& p = *context_.Portfolio;
  reportGrid->setUpdatesEnabled(false);
  if (!HasTransactionsUpTo(p, *date)) {
    reportGrid->setRowCount(0);
  } else if (ComboShows(kHoldingsReport)) {
    ShowHoldingsReport();
  } else if (ComboShows(kTransactionsReport)) {
    ShowTransactionsReport();
  } else if (ComboShows(kTaxReport)) {
    ShowTaxReport();
  }
  ShowCashSummary();
  const QString transactions = Q(TranslateText(kTransactionsReport, *context_.Messages.language));
  const bool can_change = p.TransactionCount > 0 && reportCombo->currentText() == transactions;
  cbChangeTransaction->setEnabled(can_change);
  cbDeleteTransaction->setEnabled(can_change);
  reportGrid->setUpdatesEnabled(true);
}

void Frm_RepList::ShowReport(const std::function<Report(double)>& fill, std::span<const double> widths,
                             int narrowed, double narrow_width) {
  const std::optional<double> date = ReportDate();
  Report report = fill(date.value_or(0));
  if (!date) report.rows.clear();  // the header row alone
  QStringList headers;
  for (const std::string& header : report.headers) headers << Q(header);
  // Each report keeps the column widths it had when another one was chosen, so that the
  // widths the user set stay until the window closes; a report shown for the first time
  // lays its columns out as designed.
  const auto columns = static_cast<int>(widths.size());
  const bool same_report = headers == shown_headers_ && reportGrid->columnCount() == columns;
  if (!same_report && !shown_headers_.isEmpty()) {
    QList<int>& kept = kept_widths_[shown_headers_.join('\n')];
    kept.clear();
    for (int c = 0; c < reportGrid->columnCount(); ++c) kept << reportGrid->columnWidth(c);
  }
  const auto kept = kept_widths_.find(headers.join('\n'));
  const bool new_layout = !same_report && (kept == kept_widths_.end() || kept->size() != columns);
  reportGrid->clear();
  reportGrid->setRowCount(0);
  reportGrid->setColumnCount(columns);
  reportGrid->setHorizontalHeaderLabels(headers);
  if (new_layout) {
    for (int c = 0; c < columns; ++c)
      reportGrid->setColumnWidth(c, TwipsX(this, widths[static_cast<std::size_t>(c)]));
  } else if (!same_report) {
    for (int c = 0; c < columns; ++c) reportGrid->setColumnWidth(c, kept->at(c));
  }
  shown_headers_ = headers;
  reportGrid->setRowCount(static_cast<int>(report.rows.size()));
  QFont bold = reportGrid->font();
  bold.setBold(true);
  for (int r = 0; r < reportGrid->rowCount(); ++r) {
    const ReportRow& row = report.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.cells.size()) && c < reportGrid->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(Q(row.cells[static_cast<std::size_t>(c)]));
      if (row.bold) item->setFont(bold);
      reportGrid->setItem(r, c, item);
    }
  }
  if (new_layout && reportGrid->rowCount() + 1 > kRowsBeforeNarrowing)
    reportGrid->setColumnWidth(narrowed, TwipsX(this, narrow_width));
  WidenColumnsToTexts(reportGrid);
  if (new_layout) ShowColumnsWhole();
}

void Frm_RepList::ShowColumnsWhole() {
  // Columns laid out anew, wider than the grid with the machine's font, would leave the
  // last one cut at the edge: the window widens to them (and never narrows).
  const int rows_height = reportGrid->verticalHeader()->length();
  const int rows_room = reportGrid->height() - reportGrid->horizontalHeader()->sizeHint().height() -
                        2 * reportGrid->frameWidth();
  const int side_bar = rows_height > rows_room
                           ? reportGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, reportGrid)
                           : 0;
  const int needed = reportGrid->horizontalHeader()->length() + 2 * reportGrid->frameWidth() + side_bar;
  if (needed > reportGrid->width()) resize(width() + needed - reportGrid->width(), height());
}

void Frm_RepList::FitValues() {
  // A right-aligned box too narrow for its number cuts the number's start, sign first:
  // the boxes widen together to the widest value, the frame with them. The size hint
  // counts the border, the padding and the half x a framed label keeps from its edge.
  int width = TwipsX(this, kValueWidth);
  for (QLabel* value : {labTotalCash, labMarketValue, labPortfolioValue}) {
    value->ensurePolished();
    width = std::max(width, value->sizeHint().width());
  }
  for (QLabel* value : {labTotalCash, labMarketValue, labPortfolioValue})
    value->resize(width, value->height());
  QWidget* summary = labTotalCash->parentWidget();
  const int needed = labTotalCash->x() + width + TwipsX(this, kFrameMargin);
  summary->resize(std::max(TwipsX(this, kSummaryWidth), needed), summary->height());
}

void Frm_RepList::ShowTransactionsReport() {
  ShowReport(
      [this](double date) {
        return FillTransactionsReport(*context_.Portfolio, date, *context_.Messages.language);
      },
      kTransactionWidths, 6, kTransactionsNarrow);
}

void Frm_RepList::ShowHoldingsReport() {
  ShowReport(
      [this](double date) {
        return FillHoldingsReport(*context_.Portfolio, date, Prices(), *context_.Messages.language);
      },
      kHoldingsWidths, 6, kHoldingsNarrow);
}

void Frm_RepList::ShowTaxReport() {
  ShowReport(
      [this](double date) { return FillTaxReport(*context_.Portfolio, date, *context_.Messages.language); },
      kTaxWidths, 7, kTaxNarrow);
}

void Frm_RepList::ShowCashSummary() {
  const std::optional<double> date = ReportDate();
  if (!date) return;
  const CashSummary summary = pk::ShowCashSummary(*context_.Portfolio, *date, Prices());
  labTotalCash->setText(Q(summary.TotalCashText()));
  labMarketValue->setText(Q(summary.MarketValueText()));
  labPortfolioValue->setText(Q(summary.PortfolioValueText()));
  FitValues();
}

std::int32_t Frm_RepList::CurrentPosition() const {
  const int row = reportGrid->currentRow();
  return row < 0 ? 0 : row + 1;
}

void Frm_RepList::ListChanged() {
  if (!own_change_) RefreshReport();
}

void Frm_RepList::ChangeTransaction() {
  const std::int32_t position = CurrentPosition();
  if (position == 0) return;
  const std::vector<Transaction> before = context_.Portfolio->Transactions;
  const QPointer<Frm_RepList> self(this);
  own_change_ = true;
  const TransactionDialogContext dialog_context{context_.Portfolio, context_.Messages, context_.Today};
  {
    // Disabled while the dialog is up, which takes the keyboard from its controls: once it
    // closes, the keyboard goes back to the control that opened it (the button, or the grid
    // by Enter), not to the window's first field.
    const DisabledForRun held({this});
    ChangeTransactionAtRow(dialog_context, position, this, {});
  }
  if (!self) return;
  own_change_ = false;
  // Only the dialog's OK changes the list; Cancel leaves the report as it stands.
  if (context_.Portfolio->Transactions != before) RefreshReport();
}

void Frm_RepList::DeleteTransaction() {
  const std::int32_t position = CurrentPosition();
  if (position == 0) return;
  const LanguageState& language = *context_.Messages.language;
  const int answer = context_.Messages.presenter->Show({TranslateText(kDeleteQuestion, language),
                                                        TranslateText(kDeleteTitle, language),
                                                        MessageIcon::None, MessageButtons::YesNo});
  if (answer != kAnswerYes) return;
  own_change_ = true;
  const bool deleted = DeleteCoveredTransaction(*context_.Portfolio, position);
  own_change_ = false;
  // A buy that later sales sell from stays: the holding would fall below 0.
  if (!deleted) return ShowPlainMessage(context_.Messages, kUncoveredSaleMessage, kErrorTitle);
  RefreshReport();
}

}  // namespace pk
