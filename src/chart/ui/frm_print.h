// frmPrint: the print preview window. Two date pickers for the printed range, the page and
// printer set-up buttons, the print button and the preview of the page. It builds nothing
// itself: its signals call back into the page builder, which paints the preview on request.
#pragma once
#include <QDateEdit>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

namespace pk {

class FrmPrint : public QDialog {
  Q_OBJECT

 public:
  // Design size 10575 x 7695 twips; the window cannot be made smaller than 7725 x 6855.
  explicit FrmPrint(QWidget* parent = nullptr);

  // The window's printer: margins of one inch, painted over its whole paper.
  QPrinter& Printer() { return printer_; }

  QDateEdit* dtpFirst() const { return first_; }
  QDateEdit* dtplast() const { return last_; }
  QPushButton* cmdPageSetup() const { return page_setup_; }
  QPushButton* cmdPrinterSetup() const { return printer_setup_; }
  QPushButton* cmdPrint() const { return print_; }
  QPrintPreviewWidget* Preview() const { return preview_; }

  // Window units: twips at the screen's twips per pixel.
  int Pixels(int twips) const;

 signals:
  // A user's change of either picker (not one made with signals blocked).
  void DatesChanged();
  void PageSetupClicked();
  void PrinterSetupClicked();
  void PrintClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Arrange();
  // Each button at least as wide as its caption in the language in force (captions are
  // translated after construction), and the window wide enough for the row.
  void FitButtons();

  QPrinter printer_;
  QDateEdit* first_ = nullptr;
  QDateEdit* last_ = nullptr;
  QPushButton* page_setup_ = nullptr;
  QPushButton* printer_setup_ = nullptr;
  QPushButton* print_ = nullptr;
  QPrintPreviewWidget* preview_ = nullptr;
};

}  // namespace pk
