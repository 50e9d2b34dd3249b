// Printing the chart page: the print and preview commands, the page build behind them and
// behind the preview window's buttons and pickers, and a PDF output of the same page.
#pragma once
#include <QPointer>
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <optional>

#include "chart/print_page.h"
#include "chart/print_source.h"
#include "chart/ui/frm_print.h"
#include "chart/ui/printer_page_settings.h"
#include "core/language.h"
#include "platform/message_presenter.h"
#include "platform/result.h"
#include "platform/settings_store.h"

class QDialog;
class QWidget;

namespace pk {

// The printer dialog, the page set-up dialog and the modal show of the preview window, so
// that tests can answer them without a user.
class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;
  // True when the user confirmed; the choices stay in the printer.
  virtual bool PrinterDialog(QPrinter& printer, QWidget* parent) = 0;
  virtual bool PageSetupDialog(QPrinter& printer, QWidget* parent) = 0;
  // Shows the window modally; returns when it is closed.
  virtual void ShowModal(QDialog& window) = 0;
};

// QPrintDialog, QPageSetupDialog and QDialog::exec.
class QtPrintDialogs final : public PrintDialogs {
 public:
  bool PrinterDialog(QPrinter& printer, QWidget* parent) override;
  bool PageSetupDialog(QPrinter& printer, QWidget* parent) override;
  void ShowModal(QDialog& window) override;
};

struct ChartPrintingEnv {
  SettingsStore* Settings = nullptr;        // section "PrintSettings"
  MessagePresenter* Presenter = nullptr;    // the error boxes
  const LanguageState* Language = nullptr;  // the language in force
  const PrintChartSource* Chart = nullptr;  // the current chart window
  const ChartLabels* Labels = nullptr;      // the chart label library; none: no labels
  const ScaleStepTable* Steps = nullptr;    // none: a table of our own
  PrintDialogs* Dialogs = nullptr;
  std::function<void()> EnableToolbars;  // the main window's three toolbars
  QWidget* Parent = nullptr;             // of the preview window and the dialogs
};

class ChartPrinting {
 public:
  explicit ChartPrinting(ChartPrintingEnv env);
  ~ChartPrinting();
  ChartPrinting(const ChartPrinting&) = delete;
  ChartPrinting& operator=(const ChartPrinting&) = delete;

  // The page in the preview window, for the chart's visible range.
  void PrintPreview();
  // The printer dialog; when confirmed, the page to the printer. The toolbars are enabled
  // again in every case.
  void PrintChart();
  // Builds the page. preview: shown in the preview window (shown modally unless it is
  // already); else the toolbars are enabled at the end. print: the page goes to the printer
  // instead of the preview. reset_dates: the pickers are set from the chart first; else the
  // build takes the dates they hold.
  void CreatePage(bool preview, bool print, bool reset_dates);

  // Builds the current chart's page for its visible range into a PDF file, on the stored
  // page settings. A failed build has shown its box and comes back as an error.
  Status WritePagePdf(const std::filesystem::path& file);

  // The preview window while it is loaded; nullptr otherwise.
  FrmPrint* Window() const { return window_.data(); }

  // What the last page build did, for the tests of the windows around it.
  struct BuildRecord {
    int Count = 0;  // builds that reached the drawing
    double FirstDate = 0;
    double LastDate = 0;
    PageGeometry Page;
    bool Printed = false;
    int FailedStep = 0;
  };
  const BuildRecord& LastBuild() const { return last_build_; }

 private:
  struct PendingPage {
    PrintPageInput Input;
    CPriceData Data;
  };

  FrmPrint& LoadWindow();
  void WindowClosed();
  void SetupDialog(bool page_setup);
  void EnableToolbars();
  // Ends a build at a failing step: its box, and the toolbars of a preview build.
  void Fail(int step, bool preview);
  // The page's input and price data from the chart, on the printer's page.
  PendingPage Gather(const PrintChartContext& chart, const QPrinter& printer) const;
  // Draws the page on the printer; the failing step (its box shown), or 0. A page that
  // fails on its way to a printer is not printed.
  int Paint(QPrinter& printer, const PendingPage& page, bool to_printer);
  void OnPaintRequested(QPrinter* printer);

  ChartPrintingEnv env_;
  QPointer<FrmPrint> window_;
  AppliedPrintSettings applied_;
  std::optional<PendingPage> pending_;  // the page the preview paints
  int preview_failed_step_ = 0;
  BuildRecord last_build_;
};

}  // namespace pk
