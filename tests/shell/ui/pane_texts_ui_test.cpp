// The chart windows' texts after the Window menu's tiles on the whole program over the
// sample data, offscreen, in Swedish and English: windows showing the volume pane, MACD and
// Momentum or colour signalling, three tiled one above the other and six side by side (a
// grid), in the desktop's first main window and in a 1000 x 700 one, and a window at its
// least size. Every window keeps at least its own least size, and the price pane's header
// and every legend, scale value and time label of every pane stays whole inside its pane,
// apart from the others and clear of the scroll bar, with this machine's fonts; a window
// grows to hold panes shown in it. A chart of an object whose name is as long as the
// catalogue keeps shows its whole caption in each period, in the header and the title bar.
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "core/price_files.h"
#include "core/text_codec.h"
#include "core/translation.h"
#include "indicators/indicator_names.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "support/chart_window_texts.h"
#include "support/chart_windows_rig.h"
#include "support/no_cut_texts.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// Names as long as the catalogue keeps (20 characters): of several words, and of one.
constexpr const char* kLongNames[] = {"Västmanlands Möbel B", "Värmlandsskogsbruket"};

// The sample folder with the first two objects of the first group so named.
void WriteLongNames(const fs::path& data) {
  test::WriteSampleOwnFiles(data);
  sample::SampleData sample = sample::MakeSampleData();
  for (std::size_t k = 0; k < std::size(kLongNames); ++k)
    sample.catalogue.InvestmentArray.at(k + 1).DisplayName = FixedText(kLongNames[k], kFixedNameLength);
  test::MustWork(sample::WriteObjectInfoFile(DiskFileSystem(), data / kObjectInfoFileName, sample.catalogue));
}

struct Rig : test::ProgramOnDisk {
  explicit Rig(void (*write_data)(const fs::path&) = test::WriteSampleOwnFiles) : ProgramOnDisk(write_data) {
    MakeFirstStart();
  }

  MainMDI& main() { return program->Main(); }
  QList<Frm_OwnGraph*> Windows() { return program->Charts().Windows(); }
  const ChartSettings& Record(Frm_OwnGraph* window) {
    return program->State().Chart.ChartTable.at(static_cast<std::size_t>(window->Vars().GraphIndex));
  }
  void Run(const char* key) {
    main().Commands().Action(key)->trigger();
    QCoreApplication::processEvents();
  }
  // The window in front and its tick run, as the timer would.
  void Activate(Frm_OwnGraph* window) {
    main().MdiArea()->setActiveSubWindow(window->SubWindow());
    window->syncTimer_Timer();
  }
  // In the window in front: a pane shown or hidden by its toolbar button.
  void Show(const char* button, bool shown) {
    if (main().Commands().IsChecked(button) != shown) Run(button);
  }
  // An entry chosen in a selector as the user chooses it, by the text it is listed by.
  void ChooseListed(Selector selector, const QString& text) {
    QComboBox* box = main().SelectorBox(selector);
    const int entry = box->findText(text);
    if (entry < 0 || !box->isEnabled()) throw std::logic_error("cannot choose " + text.toStdString());
    box->setCurrentIndex(entry);
    emit box->activated(entry);
    QCoreApplication::processEvents();
  }
  // An indicator chosen by the name it is listed by.
  void Choose(Selector selector, const char* name) {
    ChooseListed(selector, QString::fromStdString(TranslateText(name, program->State().Language())));
  }
  // The signalling indicator of the longest name.
  static std::string LongestSignal() {
    std::string_view longest;
    for (const std::string_view name : SignalIndicatorNameList())
      if (name.size() > longest.size()) longest = name;
    return std::string(longest);
  }
  // The program started again in `language`, its charts' colour signalling (where on) by
  // LongestSignal.
  void StartIn(int language) {
    test::MustWork(settings->Save("GraphSettings", "Lang", std::to_string(language)));
    test::MustWork(settings->Save("GraphSettings", "ColorSignallingIndicator", LongestSignal()));
    Restart();
    MakeFirstStart();
  }
  // `count` windows, each on its own object; every second one shows the volume pane, MACD
  // and Momentum, the others the volume pane and colour signalling.
  void Open(int count) {
    while (Windows().size() < count) {
      Run("Toolbar2.2");
      main().SetPosition(Selector::Object, static_cast<int>(Windows().size()));
    }
    for (qsizetype i = 0; i < Windows().size(); ++i) {
      Activate(Windows()[i]);
      const bool indicators = i % 2 == 0;
      Show("Toolbar2.12", true);
      Show("Toolbar2.13", indicators);
      Show("Toolbar2.14", indicators);
      Show("Toolbar2.17", !indicators);
      if (!indicators) continue;
      Choose(Selector::Indicator1, "MACD");
      Choose(Selector::Indicator2, "Momentum");
    }
  }
};

}  // namespace

class PaneTextsUiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

  void everyLegendAndScaleValueReadsWholeAfterATile_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("language");
    for (const int language : {int(kSwedish), int(kEnglish)}) {
      const char* in = language == kSwedish ? "Swedish" : "English";
      // The desktop's first main window, and a small one.
      for (const QSize size : {QSize(1360, 850), QSize(1000, 700)}) {
        QTest::addRow("three one above the other in %d x %d, %s", size.width(), size.height(), in)
            << "ID_TileHorizontally" << 3 << size << language;
        QTest::addRow("six side by side in %d x %d, %s", size.width(), size.height(), in)
            << "ID_TileVertically" << 6 << size << language;
      }
    }
  }
  void everyLegendAndScaleValueReadsWholeAfterATile() {
    QFETCH(QString, item);
    QFETCH(int, count);
    QFETCH(QSize, size);
    QFETCH(int, language);
    Rig rig;
    rig.StartIn(language);
    rig.StartShown(size);
    rig.Open(count);
    QCOMPARE(rig.Windows().size(), count);
    rig.Run(item.toLatin1().constData());

    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QVERIFY(rig.Record(windows.front()).ShowIndicator1 && rig.Record(windows.front()).ShowIndicator2);
    QVERIFY(rig.Record(windows.back()).ShowSignalColor || count % 2 == 1);
    for (Frm_OwnGraph* window : windows) {
      const QMdiSubWindow* sub = window->SubWindow();
      const std::string name = window->Caption() + " at " + std::to_string(sub->x()) + "," +
                               std::to_string(sub->y()) + " " + std::to_string(sub->width()) + "x" +
                               std::to_string(sub->height());
      QVERIFY2(!sub->isMaximized() && !sub->isMinimized(), name.c_str());
      QVERIFY2(sub->width() >= window->LeastSize().width() && sub->height() >= window->LeastSize().height(),
               name.c_str());
      std::string faults;
      for (const std::string& fault : test::ChartWindowTextFaults(rig.program->Charts().Driver(), *window))
        faults += "\n  " + fault;
      QVERIFY2(faults.empty(), (name + faults).c_str());
    }
  }

  // A window held at its least size, with every pane and colour signalling: its header
  // wraps onto the lines the least width needs, and the window's least height keeps room
  // for them.
  void everyTextReadsWholeAtTheLeastSize_data() {
    QTest::addColumn<int>("language");
    QTest::addRow("Swedish") << int(kSwedish);
    QTest::addRow("English") << int(kEnglish);
  }
  void everyTextReadsWholeAtTheLeastSize() {
    QFETCH(int, language);
    Rig rig;
    rig.StartIn(language);
    rig.StartShown(QSize(1360, 850));
    rig.Open(1);
    Frm_OwnGraph* window = rig.Windows().front();
    rig.Activate(window);
    rig.Show("Toolbar2.17", true);
    QVERIFY(rig.Record(window).ShowIndicator1 && rig.Record(window).ShowIndicator2);
    QCOMPARE(rig.Record(window).ColorSignallingIndicator, Rig::LongestSignal());
    QMdiSubWindow* sub = window->SubWindow();
    sub->resize(1, 1);  // held at its least size
    QCoreApplication::processEvents();
    QCOMPARE(sub->size(), window->LeastSize());
    QCOMPARE_GT(window->Vars().Plot.Header.Lines, 1);
    std::string faults;
    for (const std::string& fault : test::ChartWindowTextFaults(rig.program->Charts().Driver(), *window))
      faults += "\n  " + fault;
    QVERIFY2(faults.empty(), faults.c_str());
    QCOMPARE(sub->size(), window->LeastSize());
  }

  void theWholeCaptionShowsInTheHeaderAndTheTitle_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("period");
    for (const int language : {int(kSwedish), int(kEnglish)})
      for (const int period : {1, 2, 3})
        QTest::addRow("period %d, %s", period, language == kSwedish ? "Swedish" : "English")
            << language << period;
  }
  void theWholeCaptionShowsInTheHeaderAndTheTitle() {
    QFETCH(int, language);
    QFETCH(int, period);
    Rig rig(WriteLongNames);
    rig.StartIn(language);
    rig.StartShown(QSize(1360, 850));
    rig.Open(1);
    Frm_OwnGraph* window = rig.Windows().front();
    rig.Activate(window);
    rig.Run(test::kPeriodButton[period]);
    const char* const words[] = {"", "Dag", "Vecka", "Månad"};
    const std::string word = TranslateText(words[period], rig.program->State().Language());
    QMdiSubWindow* sub = window->SubWindow();
    for (const char* name : kLongNames) {
      rig.ChooseListed(Selector::Object, name);
      QCOMPARE(window->Caption(), std::string(name) + " - " + word);
      // A wide window, and one held at its least size.
      for (const QSize size : {QSize(900, 600), QSize(1, 1)}) {
        sub->resize(size);
        QCoreApplication::processEvents();
        QCOMPARE_GE(sub->width(), size.width());
        std::string faults;
        for (const std::string& fault : test::ChartWindowTextFaults(rig.program->Charts().Driver(), *window))
          faults += "\n  " + fault;
        for (const QString& fault : test::CutTexts(sub)) faults += "\n  " + fault.toStdString();
        const std::string at =
            window->Caption() + " at " + std::to_string(sub->width()) + " x " + std::to_string(sub->height());
        QVERIFY2(faults.empty(), (at + faults).c_str());
      }
    }
  }

  // A window at the least size of the panes it shows grows to the least size of more panes
  // once they are shown, and they read whole in it.
  void aWindowGrowsWhenItShowsMorePanes() {
    Rig rig;
    rig.StartShown(QSize(1360, 850));
    rig.Open(1);
    Frm_OwnGraph* window = rig.Windows().front();
    rig.Activate(window);
    rig.Show("Toolbar2.13", false);
    rig.Show("Toolbar2.14", false);
    QMdiSubWindow* sub = window->SubWindow();
    sub->resize(sub->width(), 1);  // held at its least size
    QCoreApplication::processEvents();
    const QSize before = sub->size();
    QCOMPARE(before, QSize(sub->width(), window->LeastSize().height()));
    rig.Show("Toolbar2.13", true);
    rig.Choose(Selector::Indicator1, "MACD");
    rig.Show("Toolbar2.14", true);
    rig.Choose(Selector::Indicator2, "Momentum");
    QCOMPARE_GT(window->LeastSize().height(), before.height());
    QCOMPARE(sub->size(), QSize(before.width(), window->LeastSize().height()));
    std::string faults;
    for (const std::string& fault : test::ChartWindowTextFaults(rig.program->Charts().Driver(), *window))
      faults += "\n  " + fault;
    QVERIFY2(faults.empty(), faults.c_str());
  }
};

}  // namespace pk

using pk::PaneTextsUiTest;
PK_QTEST_REGISTER(PaneTextsUiTest)
#include "pane_texts_ui_test.moc"
