// "Skriv ut" in the print preview of the whole program prints the page to the printer or file
// the user chose, and the window stays open. With nowhere to print to yet (no printer
// installed, no file chosen) it asks for the printer first, as the print command does; a
// print that could not start leaves a printer that the next choice and print can use.
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "chart/ui/chart_printing.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/print_commands.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// Answers the printer dialog as the test says (the choice stays in the printer); the modal
// show of the preview only shows it.
class ScriptedPrintDialogs final : public PrintDialogs {
 public:
  std::function<bool(QPrinter&)> printer_dialog;
  int printer_dialogs = 0;
  bool PrinterDialog(QPrinter& printer, QWidget*) override {
    ++printer_dialogs;
    return printer_dialog && printer_dialog(printer);
  }
  bool PageSetupDialog(QPrinter&, QWidget*) override { return false; }
  void ShowModal(QDialog& window) override { window.show(); }
};

int PdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return static_cast<int>(
      QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))));
}

}  // namespace

class PrintFromThePreviewTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row: what the printer dialog answers each time it is asked (a file, or empty to
  // cancel), and what "Skrivarinställningar" chooses before "Skriv ut" (none: not pressed).
  void printPrintsTheChosenPage_data() {
    QTest::addColumn<QStringList>("asked");   // the answers of the dialog "Skriv ut" opens
    QTest::addColumn<QStringList>("set_up");  // files chosen through "Skrivarinställningar"
    QTest::addColumn<int>("boxes");           // error boxes shown on the way
    QTest::addRow("no printer: chosen when printing") << QStringList{"first.pdf"} << QStringList{} << 0;
    QTest::addRow("no printer: cancelled, then a file set up")
        << QStringList{""} << QStringList{"first.pdf"} << 0;
    QTest::addRow("a file that cannot be written, then another")
        << QStringList{} << QStringList{"no-such-folder/x.pdf", "first.pdf"} << 1;
  }
  void printPrintsTheChosenPage() {
    QFETCH(QStringList, asked);
    QFETCH(QStringList, set_up);
    QFETCH(int, boxes);
    test::ProgramOnDisk rig(test::WriteSampleOwnFiles);
    ScriptedPrintDialogs dialogs;
    rig.print_dialogs = &dialogs;
    rig.Restart();
    rig.MakeFirstStart();
    rig.program->LastState().EndProcess = [] {};
    rig.StartShown({1100, 850});
    const QString folder = rig.dir.path() + "/";
    QStringList answers;
    dialogs.printer_dialog = [&](QPrinter& printer) {
      const QString file = answers.isEmpty() ? QString() : answers.takeFirst();
      if (file.isEmpty()) return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(folder + file);
      return true;
    };

    rig.program->Main().ToolbarButton(1, 4)->trigger();  // Förhandsgranska
    FrmPrint* window = rig.program->Printing().Printing().Window();
    QVERIFY(window && window->isVisible());
    // As on a machine without a printer: a PDF with no file to write.
    window->Printer().setOutputFormat(QPrinter::PdfFormat);
    window->Printer().setOutputFileName(QString());

    answers = asked;
    if (!asked.isEmpty()) QTest::keyClick(window, Qt::Key_Return);  // the default button
    QCOMPARE(dialogs.printer_dialogs, asked.size());
    for (const QString& file : set_up) {
      answers = {file};
      QTest::mouseClick(window->cmdPrinterSetup(), Qt::LeftButton);
      QTest::mouseClick(window->cmdPrint(), Qt::LeftButton);
    }

    QVERIFY(window->isVisible());
    QCOMPARE(PdfPages(folder + "first.pdf"), 1);
    QCOMPARE(static_cast<int>(rig.presenter.shown().size()), boxes);
    if (boxes > 0) QCOMPARE(rig.presenter.last().text, std::string("modPrint - CreatePage - 340"));
    window->close();
  }
};

}  // namespace pk

using pk::PrintFromThePreviewTest;
PK_QTEST_REGISTER(PrintFromThePreviewTest)
#include "print_from_the_preview_test.moc"
