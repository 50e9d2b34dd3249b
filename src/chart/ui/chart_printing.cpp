// The page build on the preview window's printer: stored page settings, the pickers, the
// preview or the printer, and the error boxes of a failing step.
#include "chart/ui/chart_printing.h"

#include <QDate>
#include <QDialog>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QSignalBlocker>

#include "chart/ui/page_painter_surface.h"
#include "core/messages.h"
#include "core/translation.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "platform/ui/qt_text.h"

namespace pk {

namespace {

// Build steps of the failures this side of the drawing.
constexpr int kNoChartStep = 40;
constexpr int kStartDocumentStep = 340;

// Whether a document started on `printer` has somewhere to go: a printer of the system, or
// a file. With no printer installed and no file chosen, Qt's printer writes a PDF file with
// no name: its start fails, and leaves the printer active for good, so that no dialog could
// change it and no later print would start.
bool HasDestination(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) return true;
  return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

// The builder's own setting of the pickers starts no rebuild.
void SetPickers(FrmPrint& window, const PrintPickerDates& dates) {
  const QDate low = ToQDate(dates.RangeFirst);
  const QDate high = ToQDate(dates.RangeLast);
  const QSignalBlocker first_blocked(window.dtpFirst());
  const QSignalBlocker last_blocked(window.dtplast());
  window.dtpFirst()->setDateRange(low, high);
  window.dtplast()->setDateRange(low, high);
  window.dtpFirst()->setDate(ToQDate(dates.First));
  window.dtplast()->setDate(ToQDate(dates.Last));
}

}  // namespace

bool QtPrintDialogs::PrinterDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::PageSetupDialog(QPrinter& printer, QWidget* parent) {
  QPageSetupDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void QtPrintDialogs::ShowModal(QDialog& window) {
  window.exec();
}

ChartPrinting::ChartPrinting(ChartPrintingEnv env) : env_(std::move(env)) {}

ChartPrinting::~ChartPrinting() {
  delete window_.data();
}

void ChartPrinting::PrintPreview() {
  CreatePage(true, false, true);
}

void ChartPrinting::PrintChart() {
  FrmPrint& window = LoadWindow();
  if (env_.Dialogs->PrinterDialog(window.Printer(), env_.Parent)) CreatePage(false, true, true);
  EnableToolbars();
}

FrmPrint& ChartPrinting::LoadWindow() {
  if (window_) return *window_;
  window_ = new FrmPrint(env_.Parent);
  FrmPrint* w = window_.data();
  QObject::connect(w, &FrmPrint::DatesChanged, w, [this] { CreatePage(true, false, false); });
  QObject::connect(w, &FrmPrint::PageSetupClicked, w, [this] { SetupDialog(true); });
  QObject::connect(w, &FrmPrint::PrinterSetupClicked, w, [this] { SetupDialog(false); });
  QObject::connect(w, &FrmPrint::PrintClicked, w, [this] { CreatePage(true, true, false); });
  QObject::connect(w->Preview(), &QPrintPreviewWidget::paintRequested, w,
                   [this](QPrinter* printer) { OnPaintRequested(printer); });
  QObject::connect(w, &QDialog::finished, w, [this] { WindowClosed(); });
  return *w;
}

void ChartPrinting::WindowClosed() {
  // The window goes with its printer; the next build loads a new one.
  if (window_) window_->deleteLater();
  window_.clear();
  pending_.reset();
  EnableToolbars();
}

void ChartPrinting::SetupDialog(bool page_setup) {
  if (!window_) return;
  FrmPrint& window = *window_;
  applied_ = LoadPrintSettings(window.Printer(), *env_.Settings);
  const bool confirmed = page_setup ? env_.Dialogs->PageSetupDialog(window.Printer(), &window)
                                    : env_.Dialogs->PrinterDialog(window.Printer(), &window);
  if (!confirmed) return;
  // The printer holds the choice for this run; the user learns that it will not last.
  if (!SavePrintSettings(window.Printer(), *env_.Settings, applied_).ok())
    ShowErrorMessage({env_.Presenter, env_.Language}, kSettingsWriteFailed);
  CreatePage(true, false, false);
}

void ChartPrinting::EnableToolbars() {
  if (env_.EnableToolbars) env_.EnableToolbars();
}

void ChartPrinting::Fail(int step, bool preview) {
  last_build_.FailedStep = step;
  if (preview) EnableToolbars();
}

ChartPrinting::PendingPage ChartPrinting::Gather(const PrintChartContext& chart,
                                                 const QPrinter& printer) const {
  PendingPage page;
  PrintPageInput& input = page.Input;
  input.PageName = chart.Caption;
  input.DailyBars = chart.ActivePrices;
  input.ObjectIndex = chart.CurrentObjectIndex;
  input.Chart = PrintOptionsOf(chart.Chart);
  input.TrendLines = chart.TrendLines;
  input.LabelSet = chart.LabelSet;
  input.Page = PageGeometryOf(printer);
  page.Data = MakePagePriceData(input);
  return page;
}

int ChartPrinting::Paint(QPrinter& printer, const PendingPage& page, bool to_printer) {
  printer.setDocName(Q(PageDocumentName(page.Input.PageName)));
  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowCreatePageError(env_.Presenter, kStartDocumentStep);
    return kStartDocumentStep;
  }
  SetTwipWindow(painter, printer, page.Input.Page);
  PrintPageResult result;
  {
    QPainterPageSurface surface(painter);
    PrintPageServices services;
    services.Presenter = env_.Presenter;
    services.Labels = env_.Labels;
    services.Steps = env_.Steps;
    result = DrawPrintPage(page.Input, page.Data, surface, services);
  }
  // A page that could not be built whole is not printed.
  if (!result.ok() && to_printer) printer.abort();
  painter.end();
  ++last_build_.Count;
  last_build_.FirstDate = page.Input.FirstDate;
  last_build_.LastDate = page.Input.LastDate;
  last_build_.Page = page.Input.Page;
  last_build_.FailedStep = result.FailedStep;
  return result.FailedStep;
}

void ChartPrinting::OnPaintRequested(QPrinter* printer) {
  if (!pending_ || printer == nullptr) return;
  preview_failed_step_ = Paint(*printer, *pending_, false);
}

void ChartPrinting::CreatePage(bool preview, bool print, bool reset_dates) {
  FrmPrint& window = LoadWindow();
  applied_ = LoadPrintSettings(window.Printer(), *env_.Settings);
  last_build_.Printed = false;

  const std::optional<PrintChartContext> chart = env_.Chart ? env_.Chart->CurrentChart() : std::nullopt;
  if (!chart) {
    ShowCreatePageError(env_.Presenter, kNoChartStep);
    return Fail(kNoChartStep, preview);
  }
  // Nowhere to print to yet: the printer is chosen first, as the print command does, and a
  // cancelled choice prints nothing.
  if (print && !HasDestination(window.Printer()) &&
      !env_.Dialogs->PrinterDialog(window.Printer(), window.isVisible() ? &window : env_.Parent)) {
    if (!preview) EnableToolbars();
    return;
  }
  PendingPage page = Gather(*chart, window.Printer());

  if (reset_dates) {
    const PrintPickerResult dates =
        ResetPrintDates(page.Data, chart->Chart.Period, chart->FirstVisibleBar, chart->LastVisibleBar);
    if (!dates.Dates) {
      ShowCreatePageError(env_.Presenter, dates.FailedStep);
      return Fail(dates.FailedStep, preview);
    }
    SetPickers(window, *dates.Dates);
    TranslateForm(&window, *env_.Language);
  }
  page.Input.FirstDate = DayNumberOf(window.dtpFirst()->date());
  page.Input.LastDate = DayNumberOf(window.dtplast()->date());

  if (print) {
    const int failed = Paint(window.Printer(), page, true);
    if (failed != 0) return Fail(failed, preview);
    last_build_.Printed = true;
  } else {
    pending_ = std::move(page);
    preview_failed_step_ = 0;
    window.Preview()->updatePreview();
    if (preview_failed_step_ != 0) return Fail(preview_failed_step_, preview);
  }

  if (!preview) {
    EnableToolbars();
    return;
  }
  const std::string title = TranslateText("Utskrift", *env_.Language) + " [" + chart->Caption + "]";
  window.setWindowTitle(Q(title));
  if (!window.isVisible()) env_.Dialogs->ShowModal(window);
}

Status ChartPrinting::WritePagePdf(const std::filesystem::path& file) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
  printer.setFullPage(true);
  printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
  LoadPrintSettings(printer, *env_.Settings);

  const auto failed = [&](int step) { return Status(ErrorCode::WriteFailed, CreatePageErrorText(step)); };
  const std::optional<PrintChartContext> chart = env_.Chart ? env_.Chart->CurrentChart() : std::nullopt;
  if (!chart) {
    ShowCreatePageError(env_.Presenter, kNoChartStep);
    return failed(kNoChartStep);
  }
  PendingPage page = Gather(*chart, printer);
  const PrintPickerResult dates =
      ResetPrintDates(page.Data, chart->Chart.Period, chart->FirstVisibleBar, chart->LastVisibleBar);
  if (!dates.Dates) {
    ShowCreatePageError(env_.Presenter, dates.FailedStep);
    return failed(dates.FailedStep);
  }
  page.Input.FirstDate = dates.Dates->First;
  page.Input.LastDate = dates.Dates->Last;
  if (const int step = Paint(printer, page, true); step != 0) return failed(step);
  return Status::Ok();
}

}  // namespace pk
