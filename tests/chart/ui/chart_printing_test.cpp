// Printing the chart page offscreen: the preview window's pickers, set-up buttons, print
// button, size and close, the print command's dialog, the stored page settings on the
// printer, and the page as a PDF file.
#include "chart/ui/chart_printing.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "indicators/parameter_form.h"
#include "sample_data/sample_data.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// Stands in for the chart window: CurrentChart hands back whatever the test put in the optional,
// so resetting it lets a test show the printing code that no chart is open.
class FakeChart final : public PrintChartSource {
 public:
  std::optional<PrintChartContext> chart;
  std::optional<PrintChartContext> CurrentChart() const override { return chart; }
};

// Answers the dialogs as a script says; the modal show only shows the window.
class ScriptedDialogs final : public PrintDialogs {
 public:
  // Both dialogs answer false until a test replaces them, so any dialog a test does not script
  // counts as cancelled and leaves the printer as it was.
  std::function<bool(QPrinter&)> printer_dialog = [](QPrinter&) { return false; };
  std::function<bool(QPrinter&)> page_setup = [](QPrinter&) { return false; };
  // Counters that let tests check how often each dialog was asked for and whether the preview
  // window was shown again or reused.
  int printer_dialogs = 0;
  int page_setups = 0;
  int modal_shows = 0;

  bool PrinterDialog(QPrinter& printer, QWidget*) override {
    ++printer_dialogs;
    return printer_dialog(printer);
  }
  bool PageSetupDialog(QPrinter& printer, QWidget*) override {
    ++page_setups;
    return page_setup(printer);
  }
  // Only show(), never a blocking exec, so control comes straight back to the test while the
  // window stays open for clicks and key presses.
  void ShowModal(QDialog& window) override {
    ++modal_shows;
    window.show();
  }
};

// The first object of the sample data folder, its last 250 days visible.
PrintChartContext SampleChart() {
  // Built once, on the first call, and shared by every test in the process, so none may change it;
  // the prices of object 1 are copied into the context.
  static const sample::SampleData data = sample::MakeSampleData();
  PrintChartContext chart;
  chart.Caption = std::string(TrimBlanks(data.catalogue.InvestmentArray[1].DisplayName)) + " Dag";
  chart.ActivePrices = data.prices[1];
  chart.CurrentObjectIndex = 1;
  chart.Chart.Period = kPeriodDay;
  chart.Chart.ShowHLC = true;
  chart.Chart.ShowXGrid = true;
  chart.Chart.ShowYGrid = true;
  // The visible range is the series' last 250 bars inclusive: with 1000 bars, FirstVisibleBar is
  // 751 and LastVisibleBar 1000.
  chart.LastVisibleBar = BarCount(chart.ActivePrices);
  chart.FirstVisibleBar = chart.LastVisibleBar - 249;
  return chart;
}

// Uses the bar number as the index into ActivePrices as it stands, so callers pass only bar
// numbers inside the series, as the tests do with 1, the visible ends and the first visible bar
// minus 100.
double DayOfBar(const PrintChartContext& chart, std::int32_t bar) {
  return chart.ActivePrices[static_cast<size_t>(bar)].Date;
}

// Turns a stored day number into a calendar date and then a QDate, so it can be compared with, or
// set on, the date pickers.
QDate ToQDate(double day) {
  const CalendarDate d = FromDayNumber(day);
  return QDate(d.year, d.month, d.day);
}

// A PDF format with a file name makes any QPrinter write a file instead of going to a device, so
// printing leaves something the test can read back.
void PrintTo(QPrinter& printer, const QString& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
}

// A missing or unreadable file gives an empty array, so the checks that follow fail on counts
// instead of stopping the test.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pages and the media box (in whole points) of a PDF as written by Qt.
int PdfPages(const QByteArray& pdf) {
  // Counts the "/Type /Page" entries; the word boundary keeps the "/Pages" tree node out, so a
  // one-page file gives 1.
  return static_cast<int>(
      QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))));
}
QString MediaBox(const QByteArray& pdf) {
  // Only the first /MediaBox counts; with no match the capture is empty and the result is an empty
  // string.
  const auto m =
      QRegularExpression(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]")).match(QString::fromLatin1(pdf));
  QStringList points;
  for (const QString& n : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    points << QString::number(qRound(n.toDouble()));
  return points.join(QLatin1Char(' '));
}

}  // namespace

// Each slot builds its own Rig, so tests share nothing but the static sample data.
class ChartPrintingTest : public QObject {
  Q_OBJECT

  // One program around the printing: settings, boxes, the chart, dialogs and toolbars.
  struct Rig {
    // Holds the PDFs the tests write; the folder and its files are removed when the rig goes.
    QTemporaryDir dir;
    MemoryFileSystem files;
    // The settings file lives only in the in-memory file system, so FailWritesOf on this same path
    // can make its saves fail.
    SettingsStore settings{"/cfg/settings.ini", files};
    RecordingPresenter presenter;
    LanguageState language;
    FakeChart chart;
    ScriptedDialogs dialogs;
    // Counts the calls of EnableToolbars, which tests use to see when the printing gives the
    // toolbars back.
    int toolbars_enabled = 0;
    // Declared last, so it is built after, and destroyed before, the members whose addresses the
    // environment hands it.
    std::unique_ptr<ChartPrinting> printing;

    // The environment stores pointers to the members above, so ChartPrinting is only created once
    // they all exist.
    Rig() {
      chart.chart = SampleChart();
      ChartPrintingEnv env;
      env.Settings = &settings;
      env.Presenter = &presenter;
      env.Language = &language;
      env.Chart = &chart;
      env.Dialogs = &dialogs;
      env.EnableToolbars = [this] { ++toolbars_enabled; };
      printing = std::make_unique<ChartPrinting>(env);
    }
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Returns nullptr once the window has been closed, as confirmedLandscapeIsStoredAndKept
    // checks.
    FrmPrint* Window() const { return printing->Window(); }
  };

 private slots:
  void previewShowsThePageForTheVisibleRange() {
    Rig rig;
    rig.printing->PrintPreview();
    FrmPrint* window = rig.Window();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(rig.dialogs.modal_shows, 1);
    QCOMPARE(rig.printing->LastBuild().Count, 1);  // setting the pickers started no rebuild
    const PrintChartContext& chart = *rig.chart.chart;
    // The first build spans the dates of the first and last visible bars, not the whole series.
    QCOMPARE(rig.printing->LastBuild().FirstDate, DayOfBar(chart, chart.FirstVisibleBar));
    QCOMPARE(rig.printing->LastBuild().LastDate, DayOfBar(chart, chart.LastVisibleBar));
    // The pickers may range over the whole series, from bar 1 to the last bar.
    QCOMPARE(window->dtpFirst()->minimumDate(), ToQDate(DayOfBar(chart, 1)));
    QCOMPARE(window->dtplast()->maximumDate(), ToQDate(DayOfBar(chart, BarCount(chart.ActivePrices))));
    QCOMPARE(window->windowTitle(),
             QString::fromUtf8("Utskrift [") + QString::fromStdString(chart.Caption) + "]");
    QCOMPARE(window->Preview()->pageCount(), 1);
    QVERIFY(rig.presenter.shown().empty());
    QCOMPARE(rig.toolbars_enabled, 0);  // the toolbars wait for the window to close
    const PageGeometry& page = rig.printing->LastBuild().Page;
    // Sizes are in units of 1/1440 inch, so 11906 is about 210 mm and 16838 about 297 mm.
    QCOMPARE(page.Width, 11906);  // A4 portrait with margins of one inch
    QCOMPARE(page.Height, 16838);
    QCOMPARE(page.LeftMargin, 1440);
    QCOMPARE(page.BottomMargin, 1440);
  }

  void englishCaptions() {
    Rig rig;
    rig.language.CurrentLanguage = kEnglish;
    rig.printing->PrintPreview();
    QCOMPARE(rig.Window()->cmdPrint()->text(), QStringLiteral("Print"));
    QCOMPARE(rig.Window()->cmdPageSetup()->text(), QStringLiteral("Page Settings"));
    QVERIFY(rig.Window()->windowTitle().startsWith(QStringLiteral("Print [")));
  }

  void pickerChangeRebuildsWithTheOtherDateUnchanged() {
    Rig rig;
    rig.printing->PrintPreview();
    const double last = rig.printing->LastBuild().LastDate;
    const PrintChartContext& chart = *rig.chart.chart;
    const double earlier = DayOfBar(chart, chart.FirstVisibleBar - 100);
    // Setting one picker starts exactly one rebuild, which keeps the other picker's date.
    rig.Window()->dtpFirst()->setDate(ToQDate(earlier));
    QCOMPARE(rig.printing->LastBuild().Count, 2);
    QCOMPARE(rig.printing->LastBuild().FirstDate, earlier);
    QCOMPARE(rig.printing->LastBuild().LastDate, last);
    QCOMPARE(rig.dialogs.modal_shows, 1);  // the open window stays, with the new page
    // A preview from the main window while it is open resets the pickers: one build.
    rig.printing->PrintPreview();
    QCOMPARE(rig.printing->LastBuild().Count, 3);
    QCOMPARE(rig.printing->LastBuild().FirstDate, DayOfBar(chart, chart.FirstVisibleBar));
    QCOMPARE(rig.dialogs.modal_shows, 1);
  }

  void cancelledSetupChangesNeitherStoreNorPage() {
    Rig rig;
    rig.printing->PrintPreview();
    rig.dialogs.page_setup = [](QPrinter&) { return false; };
    rig.dialogs.printer_dialog = [](QPrinter&) { return false; };
    QTest::mouseClick(rig.Window()->cmdPageSetup(), Qt::LeftButton);
    QTest::mouseClick(rig.Window()->cmdPrinterSetup(), Qt::LeftButton);
    QCOMPARE(rig.dialogs.page_setups, 1);
    QCOMPARE(rig.dialogs.printer_dialogs, 1);
    QCOMPARE(rig.printing->LastBuild().Count, 1);
    // No keys in the section shows that cancelling wrote nothing at all to the store.
    QVERIFY(rig.settings.Keys("PrintSettings").empty());
  }

  // A settings file that cannot be written: the page is built in landscape all the same,
  // and the user is told that the choice will not last.
  void aRefusedStoreIsTold() {
    Rig rig;
    rig.files.FailWritesOf("/cfg/settings.ini");
    rig.printing->PrintPreview();
    rig.dialogs.page_setup = [](QPrinter& printer) {
      printer.setPageOrientation(QPageLayout::Landscape);
      return true;
    };
    QTest::mouseClick(rig.Window()->cmdPageSetup(), Qt::LeftButton);
    QCOMPARE(rig.presenter.shown().size(), size_t{1});
    QCOMPARE(rig.presenter.last().text, std::string(kSettingsWriteFailed));
    // 16838 as the width is A4's long side, so the landscape choice reached the page although the
    // store refused it.
    QCOMPARE(rig.printing->LastBuild().Page.Width, 16838);
  }

  void confirmedLandscapeIsStoredAndKept() {
    Rig rig;
    rig.printing->PrintPreview();
    rig.dialogs.page_setup = [](QPrinter& printer) {
      printer.setPageOrientation(QPageLayout::Landscape);
      return true;
    };
    QTest::mouseClick(rig.Window()->cmdPageSetup(), Qt::LeftButton);
    // Orientation 2 stands for landscape, PaperSize 9 is the A4 code, as printerCodes maps it;
    // Paperbin 7 comes from the printer.
    QCOMPARE(QString::fromStdString(rig.settings.Get("PrintSettings", "Orientation")), QStringLiteral("2"));
    QCOMPARE(QString::fromStdString(rig.settings.Get("PrintSettings", "PaperSize")), QStringLiteral("9"));
    QCOMPARE(QString::fromStdString(rig.settings.Get("PrintSettings", "Paperbin")), QStringLiteral("7"));
    QCOMPARE(rig.printing->LastBuild().Count, 2);
    QCOMPARE(rig.printing->LastBuild().Page.Width, 16838);
    QCOMPARE(rig.printing->LastBuild().Page.Height, 11906);

    // Closed and opened again from the main window: a new window, in landscape.
    rig.Window()->close();
    // Closing destroys the window, so the next preview builds a new one and shows it again, hence
    // two modal shows.
    QCOMPARE(rig.Window(), nullptr);
    rig.printing->PrintPreview();
    QCOMPARE(rig.dialogs.modal_shows, 2);
    QCOMPARE(rig.printing->LastBuild().Page.Width, 16838);
    // The new window's printer takes landscape from the store, not from the closed window.
    QCOMPARE(rig.Window()->Printer().pageLayout().orientation(), QPageLayout::Landscape);
  }

  void windowSnapsBackToItsMinimumSize() {
    Rig rig;
    rig.printing->PrintPreview();
    FrmPrint* window = rig.Window();
    // A size below the minimum snaps back: the width to the minimum, the height to 6855 design
    // units.
    window->resize(40, 30);
    // At least the design width, wider when the captions need it.
    QVERIFY(window->minimumWidth() >= window->Pixels(7725));
    QCOMPARE(window->width(), window->minimumWidth());
    QCOMPARE(window->height(), window->Pixels(6855));
    window->resize(window->Pixels(15000), window->Pixels(9000));
    // Right-aligned layout: the print button ends 250 units from the right edge, each set-up
    // button ends 150 units left of the next button, and the preview is 100 units narrower and
    // 1000 shorter than the window.
    QCOMPARE(window->cmdPrint()->geometry().right() + 1, window->width() - window->Pixels(250));
    QCOMPARE(window->cmdPrinterSetup()->geometry().right() + 1,
             window->cmdPrint()->x() - window->Pixels(150));
    QCOMPARE(window->cmdPageSetup()->geometry().right() + 1,
             window->cmdPrinterSetup()->x() - window->Pixels(150));
    QCOMPARE(window->Preview()->width(), window->width() - window->Pixels(100));
    QCOMPARE(window->Preview()->height(), window->height() - window->Pixels(1000));
    QCOMPARE(window->dtpFirst()->pos(), QPoint(window->Pixels(120), window->Pixels(120)));
  }

  // The buttons fit their captions (the English ones as well) and never cover the pickers.
  void buttonsFitTheirCaptions() {
    Rig rig;
    rig.printing->PrintPreview();
    FrmPrint* window = rig.Window();
    window->cmdPrinterSetup()->setText("Skrivarinställningar med en lång text");
    // Hiding and showing again lets the window lay itself out anew for the longer caption before
    // it is shrunk.
    window->hide();
    window->show();
    window->resize(40, 30);  // to the smallest
    for (QPushButton* b : {window->cmdPageSetup(), window->cmdPrinterSetup(), window->cmdPrint()})
      QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    QVERIFY(window->cmdPageSetup()->x() > window->dtplast()->geometry().right());
    QCOMPARE(window->cmdPrint()->geometry().right() + 1, window->width() - window->Pixels(250));
  }

  // Tab goes round the pickers and the buttons; the page, which the window fits whole, is
  // no stop: there the keyboard would be where nothing shows it.
  void tabGoesRoundTheControlsNotThePage() {
    Rig rig;
    rig.printing->PrintPreview();
    FrmPrint* window = rig.Window();
    window->activateWindow();
    // Keyboard focus only moves in an active window, so the test waits for activation before
    // tabbing.
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->dtpFirst()->setFocus(Qt::TabFocusReason);
    QSet<QWidget*> stops;
    // Twenty presses go round the pickers and three buttons more than once, so every stop is
    // collected.
    for (int tab = 0; tab < 20; ++tab) {
      QWidget* at = window->focusWidget();
      stops << at;
      QTest::keyClick(at, Qt::Key_Tab);
    }
    for (QWidget* stop : std::as_const(stops))
      QVERIFY2(stop != window->Preview() && !window->Preview()->isAncestorOf(stop),
               stop->metaObject()->className());
    for (QWidget* control : std::initializer_list<QWidget*>{window->dtplast(), window->cmdPageSetup(),
                                                            window->cmdPrinterSetup(), window->cmdPrint()})
      QVERIFY2(stops.contains(control), qPrintable(control->objectName()));
  }

  void printFromTheWindowKeepsItOpenUntilClosed() {
    Rig rig;
    rig.printing->PrintPreview();
    FrmPrint* window = rig.Window();
    const QString pdf = rig.File("from-window.pdf");
    PrintTo(window->Printer(), pdf);
    // The print button is the default button, so Enter prints from the window.
    QVERIFY(window->cmdPrint()->isDefault());
    QTest::mouseClick(window->cmdPrint(), Qt::LeftButton);
    QVERIFY(rig.printing->LastBuild().Printed);
    QCOMPARE(PdfPages(ReadFile(pdf)), 1);
    QVERIFY(window->isVisible());
    // Printing leaves the window open; the toolbars come back only when it closes.
    QCOMPARE(rig.toolbars_enabled, 0);
    window->close();
    QCOMPARE(rig.toolbars_enabled, 1);
  }

  void printCommand_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addRow("cancelled") << false;
    QTest::addRow("confirmed") << true;
  }
  void printCommand() {
    QFETCH(bool, confirm);
    Rig rig;
    // Landscape stored beforehand while the dialog below picks portrait, to see which one wins.
    QVERIFY(rig.settings.Save("PrintSettings", "Orientation", "2").ok());
    const QString pdf = rig.File("print.pdf");
    rig.dialogs.printer_dialog = [&](QPrinter& printer) {
      PrintTo(printer, pdf);  // the printer chosen
      printer.setPageOrientation(QPageLayout::Portrait);
      return confirm;
    };
    rig.printing->PrintChart();
    // The toolbars come back whether the dialog was confirmed or cancelled, and no preview window
    // is shown.
    QVERIFY(rig.toolbars_enabled >= 1);
    QCOMPARE(rig.dialogs.modal_shows, 0);
    QCOMPARE(QFile::exists(pdf), confirm);
    if (!confirm) {
      // A cancelled dialog builds no page and writes no file.
      QCOMPARE(rig.printing->LastBuild().Count, 0);
      return;
    }
    // The stored orientation overrides the dialog's; the chosen printer stays.
    QCOMPARE(PdfPages(ReadFile(pdf)), 1);
    // 842 by 595 points is A4 on its side, so the stored landscape replaced the dialog's portrait.
    QCOMPARE(MediaBox(ReadFile(pdf)), QStringLiteral("0 0 842 595"));
    QCOMPARE(rig.printing->LastBuild().Page.Width, 16838);
    // The page is built in a window that is loaded but never shown.
    QVERIFY(rig.Window() != nullptr && !rig.Window()->isVisible());  // loaded, hidden
  }

  void noChartWindowEndsTheBuild() {
    Rig rig;
    rig.chart.chart.reset();
    rig.printing->PrintPreview();
    QCOMPARE(rig.presenter.shown().size(), size_t(1));
    // With no chart the build stops with this message under the program's title, and the toolbars
    // are given back at once.
    QCOMPARE(QString::fromStdString(rig.presenter.last().text), QStringLiteral("modPrint - CreatePage - 40"));
    QCOMPARE(QString::fromStdString(rig.presenter.last().title), QStringLiteral("Pelmora Kastrin 2"));
    QCOMPARE(rig.toolbars_enabled, 1);
    QCOMPARE(rig.dialogs.modal_shows, 0);
  }

  void pdfOfTheSamplePage_data() {
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("media_box");
    QTest::addRow("default A4 portrait") << QString() << QString() << "0 0 595 842";
    QTest::addRow("landscape") << "2" << QString() << "0 0 842 595";
    // Paper code 1 is letter, 612 by 792 points.
    QTest::addRow("letter") << QString() << "1"
                            << "0 0 612 792";
  }
  void pdfOfTheSamplePage() {
    QFETCH(QString, orientation);
    QFETCH(QString, paper);
    QFETCH(QString, media_box);
    Rig rig;
    if (!orientation.isEmpty())
      QVERIFY(rig.settings.Save("PrintSettings", "Orientation", orientation.toStdString()).ok());
    if (!paper.isEmpty()) QVERIFY(rig.settings.Save("PrintSettings", "PaperSize", paper.toStdString()).ok());
    const QString pdf = rig.File("page.pdf");
    // Writes the page straight to a file, with no dialog and no window, using only the stored
    // settings.
    const Status status = rig.printing->WritePagePdf(pdf.toStdString());
    QVERIFY2(status.ok(), status.message().c_str());
    const QByteArray bytes = ReadFile(pdf);
    QVERIFY(bytes.startsWith("%PDF-"));
    QCOMPARE(PdfPages(bytes), 1);
    QCOMPARE(MediaBox(bytes), media_box);
    QVERIFY(rig.presenter.shown().empty());
  }

  void unknownPaperCodeBuildsOnThePrintersSizeAndStaysStored() {
    Rig rig;
    // Codes outside the known table: the page is built on the printer's own size and the codes are
    // left in the store.
    QVERIFY(rig.settings.Save("PrintSettings", "PaperSize", "256").ok());
    QVERIFY(rig.settings.Save("PrintSettings", "Paperbin", "260").ok());
    QVERIFY(rig.printing->WritePagePdf(rig.File("custom.pdf").toStdString()).ok());
    QCOMPARE(PdfPages(ReadFile(rig.File("custom.pdf"))), 1);

    rig.printing->PrintPreview();
    const QPageSize::PageSizeId own = rig.Window()->Printer().pageLayout().pageSize().id();
    // Confirming with no change must not overwrite the unknown stored codes.
    rig.dialogs.page_setup = [](QPrinter&) { return true; };  // confirmed without a change
    QTest::mouseClick(rig.Window()->cmdPageSetup(), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(rig.settings.Get("PrintSettings", "PaperSize")), QStringLiteral("256"));
    QCOMPARE(QString::fromStdString(rig.settings.Get("PrintSettings", "PaperBin")), QStringLiteral("260"));
    QCOMPARE(rig.Window()->Printer().pageLayout().pageSize().id(), own);
    // A choice with a code replaces it.
    rig.dialogs.page_setup = [](QPrinter& printer) {
      printer.setPageSize(QPageSize(QPageSize::A3));
      return true;
    };
    QTest::mouseClick(rig.Window()->cmdPageSetup(), Qt::LeftButton);
    // A3 has a code, 8, so choosing it replaces the unknown 256.
    QCOMPARE(QString::fromStdString(rig.settings.Get("PrintSettings", "PaperSize")), QStringLiteral("8"));
  }

  void printerCodes_data() {
    QTest::addColumn<int>("paper_code");
    QTest::addColumn<int>("paper");
    QTest::addRow("letter") << 1 << int(QPageSize::Letter);
    QTest::addRow("legal") << 5 << int(QPageSize::Legal);
    QTest::addRow("A3") << 8 << int(QPageSize::A3);
    QTest::addRow("A4") << 9 << int(QPageSize::A4);
    QTest::addRow("A5") << 11 << int(QPageSize::A5);
    QTest::addRow("B5") << 13 << int(QPageSize::JisB5);
  }
  void printerCodes() {
    QFETCH(int, paper_code);
    QFETCH(int, paper);
    MemoryFileSystem files;
    SettingsStore store("/cfg/settings.ini", files);
    QVERIFY(store.Save("PrintSettings", "PaperSize", std::to_string(paper_code)).ok());
    QVERIFY(store.Save("PrintSettings", "Paperbin", "4").ok());
    QPrinter printer;
    PrintTo(printer, QDir::temp().filePath(QStringLiteral("unused.pdf")));
    // A6 first, so the check below shows that the loaded code, not the printer's earlier size,
    // sets the paper.
    printer.setPageSize(QPageSize(QPageSize::A6));
    const AppliedPrintSettings applied = LoadPrintSettings(printer, store);
    QCOMPARE(int(printer.pageLayout().pageSize().id()), paper);
    // Bin code 4 loads as the manual paper source.
    QCOMPARE(printer.paperSource(), QPrinter::Manual);
    // Saved back as loaded; a size without a code keeps the stored one.
    QVERIFY(SavePrintSettings(printer, store, applied).ok());
    QCOMPARE(store.Get("PrintSettings", "PaperSize"), std::to_string(paper_code));
    QCOMPARE(store.Get("PrintSettings", "PaperBin"), std::string("4"));
    // A6 has no code in the table, so saving it leaves the stored code as it was.
    printer.setPageSize(QPageSize(QPageSize::A6));
    QVERIFY(SavePrintSettings(printer, store, applied).ok());
    QCOMPARE(store.Get("PrintSettings", "PaperSize"), std::to_string(paper_code));
  }
};

}  // namespace pk

using pk::ChartPrintingTest;
// Registers the test class with the suite; a Q_OBJECT class defined in a .cpp file also needs its
// moc output included after it, as the next line does.
PK_QTEST_REGISTER(ChartPrintingTest)
#include "chart_printing_test.moc"
