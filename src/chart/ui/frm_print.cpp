// The print preview window: controls at their design places, and the resize that keeps the
// preview and the buttons with the window's size.
#include "chart/ui/frm_print.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ui/date_field.h"

namespace pk {

namespace {
// Lays out the print preview dialog from design positions in twips, which Pixels turns into pixels
// at the screen's dpi. The two date pickers and the three buttons only forward their signals, and
// the page build behind them lies outside this window. The preview widget draws on the dialog's
// own high-resolution printer, so it uses that printer's page settings. On show, FitButtons widens
// buttons to fit their captions and raises the minimum width. Each resize then runs Arrange, which
// stretches the preview and keeps the buttons at the right edge.
constexpr int kMinWidth = 7725;  // twips
constexpr int kMinHeight = 6855;
}  // namespace

FrmPrint::FrmPrint(QWidget* parent) : QDialog(parent), printer_(QPrinter::HighResolution) {
  setObjectName(QStringLiteral("frmPrint"));
  setWindowTitle(QStringLiteral("Utskrift"));
  setSizeGripEnabled(true);
  printer_.setFullPage(true);
  // The full page is used, with one-inch margins on all four sides.
  printer_.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);

  const auto picker = [this](const char* name, int left) {
    auto* edit = new DateField(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setGeometry(Pixels(left), Pixels(120), Pixels(1455), Pixels(375));
    // Any date change, including one set in code, raises DatesChanged unless its signals are
    // blocked.
    connect(edit, &QDateEdit::dateChanged, this, &FrmPrint::DatesChanged);
    return edit;
  };
  first_ = picker("dtpFirst", 120);
  last_ = picker("dtplast", 1920);

  const auto button = [this](const char* name, const char* caption, int left, int width) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(Pixels(left), Pixels(120), Pixels(width), Pixels(375));
    return b;
  };
  page_setup_ = button("cmdPageSetup", "Sidinställningar", 6120, 1575);
  printer_setup_ = button("cmdPrinterSetup", "Skrivarinställningar", 7800, 1575);
  print_ = button("cmdPrint", "Skriv ut", 9480, 975);
  print_->setDefault(true);
  connect(page_setup_, &QPushButton::clicked, this, &FrmPrint::PageSetupClicked);
  connect(printer_setup_, &QPushButton::clicked, this, &FrmPrint::PrinterSetupClicked);
  connect(print_, &QPushButton::clicked, this, &FrmPrint::PrintClicked);

  preview_ = new QPrintPreviewWidget(&printer_, this);
  preview_->setObjectName(QStringLiteral("PrintPreview1"));
  preview_->setGeometry(0, Pixels(600), Pixels(10575), Pixels(6975));
  preview_->fitInView();
  // The page stands whole in the window, with nothing to scroll: the keyboard passes it by
  // rather than stopping where nothing shows it.
  preview_->setFocusPolicy(Qt::NoFocus);
  // The preview's inner views and scroll bars take no focus either.
  for (QWidget* part : preview_->findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);

  setMinimumSize(Pixels(kMinWidth), Pixels(kMinHeight));
  resize(Pixels(10575), Pixels(7695));
}

int FrmPrint::Pixels(int twips) const {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  // At 96 dpi, 1440 twips give 96 pixels and 375 twips give 25. A dpi that is not positive counts
  // as 96.
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

void FrmPrint::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The layout is skipped while minimized, and the next resize restores it.
  if (!isMinimized()) Arrange();
}

void FrmPrint::showEvent(QShowEvent* event) {
  FitButtons();
  QDialog::showEvent(event);
}

void FrmPrint::FitButtons() {
  const std::pair<QPushButton*, int> design[] = {{page_setup_, 1575}, {printer_setup_, 1575}, {print_, 975}};
  // The start is the 150-twip gap after the pickers plus the 250-twip right margin. Each button
  // then adds its width and a 150-twip gap.
  int row = Pixels(150) + Pixels(250);  // after the pickers and before the right edge
  for (const auto& [b, width] : design) {
    // A translated caption can widen a button, but it never becomes narrower than its design
    // width.
    b->resize(std::max(Pixels(width), b->sizeHint().width()), b->height());
    row += b->width() + Pixels(150);
  }
  // The minimum is the larger of the design minimum and the width that keeps the buttons clear of
  // the second picker.
  setMinimumWidth(std::max(Pixels(kMinWidth), last_->geometry().right() + 1 + row));
  Arrange();
}

void FrmPrint::Arrange() {
  // The preview starts 600 twips down, below the controls. Its size is clamped at zero for a very
  // small window.
  preview_->setGeometry(0, Pixels(600), std::max(0, width() - Pixels(100)),
                        std::max(0, height() - Pixels(1000)));
  // The buttons are chained leftward from Print, which sits 250 twips in from the right edge, with
  // 150-twip gaps between them.
  print_->move(width() - print_->width() - Pixels(250), print_->y());
  printer_setup_->move(print_->x() - printer_setup_->width() - Pixels(150), printer_setup_->y());
  page_setup_->move(printer_setup_->x() - page_setup_->width() - Pixels(150), page_setup_->y());
}

}  // namespace pk
