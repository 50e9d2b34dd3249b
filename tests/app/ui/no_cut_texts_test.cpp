// Every window and dialog of the whole program, in both languages and in the platform's
// font and the 11-point font of desktops, shows each of its texts whole: no label, button,
// tab, group title, header, grid cell or caption is wider than the room it is given, no
// label of several lines is lower than its lines, and nothing is elided. The windows are
// seen in the states that bring out long texts: a hover over the chart, a selected row,
// a screen of every criterion.
#include "support/no_cut_texts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "backtest/ui/indicator_test_dialogs.h"
#include "backtest/ui/optimize_dialog.h"
#include "chartwindow/ui/frm_own_graph.h"
#include "core/trigger_file.h"
#include "monitoring/ui/trigger_windows.h"
#include "platform/ui/qt_message_presenter.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/frm_replace.h"
#include "portfolio/ui/report_window.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "sample_data/sample_data.h"
#include "screening/ui/search_dialog.h"
#include "screening/ui/search_result_window.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/testdata.h"
#include "support/tree_items.h"

namespace pk {

namespace {

// The application font at `points` (0: the platform's) while it lives.
struct FontScope {
  explicit FontScope(int points) : old(QApplication::font()) {
    if (points <= 0) return;
    QFont font = old;
    font.setPointSize(points);
    QApplication::setFont(font);
  }
  ~FontScope() { QApplication::setFont(old); }
  QFont old;
};

// The program over the sample data, loaded as at start-up, with one chart window, an alert
// and an open portfolio of a deposit, purchases beyond it (the cash is negative), a sale
// and a dividend, so that every portfolio window has rows.
struct Rig : FontScope, test::ProgramOnDisk {
  explicit Rig(std::uint8_t language, int points = 0)
      : FontScope(points),
        ProgramOnDisk([](const fs::path& data) {
          if (!sample::WriteSampleData(DiskFileSystem(), data, false).ok())
            throw std::runtime_error("sample data");
        }),
        main(&program->Main()) {
    test::MustWork(settings->Save("GraphSettings", "Lang", std::to_string(language)));
    // The data folder under a long path, as in a home folder of many levels.
    const fs::path data = Folder("data-of-a-home-of-many-many-levels-deep");
    fs::create_directory_symlink(Folder("data"), data);
    test::MustWork(settings->Save("Directories", "DataPath", data.string()));
    main->resize(1100, 850);
    main->show();
    if (!program->Load().Run().completed()) throw std::runtime_error("load");
    main->Commands().SetChecked("Toolbar2.1", true);
    program->Charts().ShowGraphFormCommand(false);
    QCoreApplication::processEvents();
    // A portfolio of two objects with a deposit, purchases, a sale and a dividend.
    const sample::SampleData sample = sample::MakeSampleData();
    PortfolioState& p = program->State().Portfolio;
    const std::string first = sample.catalogue.InvestmentArray[1].DisplayName;
    const std::string second = sample.catalogue.InvestmentArray[2].DisplayName;
    for (const std::string& name : {first, second}) p.PortfolioObjects.push_back(ToFixedName(name));
    p.PortfolioObjectCount = 2;
    p.PortfolioOpen = true;
    p.FileName = PortfolioFileName::Untitled();
    const PriceSeries& prices = sample.prices[1];
    const double day = prices[1].Date;
    InsertTransaction(p, test::Cash("Insättning", day, 1000, true));
    InsertTransaction(p, test::Buy(first, prices[2].Date, 1500, 123.25f, 99));
    InsertTransaction(p, test::Buy(second, prices[3].Date, 250, 45.5f, 39));
    InsertTransaction(p, test::Sell(first, prices[4].Date, 500, 130.75f, 49));
    InsertTransaction(p, test::Cash("Utdelning", prices[5].Date, 2500, true, first));
    main->Commands().SetEnabled("ID_Report", true);
    // The main window shows a portfolio object, on which a trade is booked.
    const int shown = main->SelectorBox(Selector::Object)->findText(QString::fromStdString(first).trimmed());
    main->SetPosition(Selector::Object, shown);
    // An alert between its limits, so that the list has a row and start-up asks nothing.
    const PriceBar& last = prices.back();
    TriggerTable alerts(1);
    alerts.push_back({first, last.Date, last.Close * 2, last.Close / 2, 0, last.Close});
    if (!WriteTriggerFile(files, Folder("program") / kTriggerFileName, alerts).ok())
      throw std::runtime_error("alerts");
    QCoreApplication::processEvents();
  }
  MainMDI* main;
};

// Walks the windows a command opens: each modal window as it comes up (then the script of
// its class opens the windows it leads to, and it is closed), and the modeless ones once
// the command has returned.
class Walker {
 public:
  using Script = std::function<void(QWidget*)>;
  explicit Walker(QWidget* main) : main_(main) {}

  void Script_(const char* window_class, Script script) { scripts_[window_class] = std::move(script); }

  void Run(const QString& command, const std::function<void()>& trigger) {
    command_ = command;
    running_ = true;
    Poll();
    trigger();
    QCoreApplication::processEvents();
    running_ = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != main_ && !w->property("pk_walked").toBool()) Visit(w);
    if (auto* mdi = main_->findChild<QMdiArea*>())
      for (QMdiSubWindow* sub : mdi->subWindowList())
        if (sub->widget() && !sub->widget()->property("pk_walked").toBool()) Visit(sub->widget());
  }
  // The window in the state it is in now, once more.
  void Check(QWidget* window, const QString& state) {
    const QString where = running_ ? command_ + " › " + state : state;
    for (const QString& fault : test::CutTexts(window))
      faults << where + " › " + window->metaObject()->className() + ": " + fault;
  }
  void Visit(QWidget* window) {
    window->setProperty("pk_walked", true);
    visited << QString(window->metaObject()->className());
    // Every page of every tab strip.
    QStringList found = test::CutTexts(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
      if (!tabs->isVisibleTo(window)) continue;
      const int shown = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        found << test::CutTexts(window);
      }
      tabs->setCurrentIndex(shown);
    }
    // Every window lies wholly on the screen; one larger than the (small offscreen) screen
    // shows its top-left corner.
    const auto off_screen = [](const QWidget* w) {
      const QRect free = w->screen()->availableGeometry();
      const QRect frame = w->frameGeometry();
      return frame.left() < free.left() || frame.top() < free.top() ||
             (frame.width() <= free.width() && frame.right() > free.right()) ||
             (frame.height() <= free.height() && frame.bottom() > free.bottom());
    };
    if (window != main_ && window->isWindow() && window->screen() != nullptr && off_screen(window))
      found << QString("the window at %1,%2 (%3 x %4) is off the screen")
                   .arg(window->frameGeometry().x())
                   .arg(window->frameGeometry().y())
                   .arg(window->frameGeometry().width())
                   .arg(window->frameGeometry().height());
    found.removeDuplicates();
    for (const QString& fault : found)
      faults << command_ + " › " + window->metaObject()->className() + ": " + fault;
    const auto script = scripts_.find(window->metaObject()->className());
    if (script != scripts_.end()) script->second(window);
  }

  QStringList faults;
  QStringList visited;

 private:
  void Poll() {
    QTimer::singleShot(0, &guard_, [this] {
      if (!running_) return;
      Poll();
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal->property("pk_walked").toBool()) return;
      Visit(modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
    });
  }

  QObject guard_;  // the pending poll goes with the walker
  QWidget* main_;
  QString command_;
  bool running_ = false;
  std::map<QString, Script> scripts_;
};

// The commands that open windows, in the order a user would try them.
constexpr const char* kCommands[] = {
    "ID_Settings",
    "ID_Information",
    "ID_Quotes",
    "ID_DayQuotes",
    "ID_DayQuotesSettings",
    "ID_ColorSettings",
    "ID_ToolbarSettings",
    "ID_Search",
    "ID_Test",
    "ID_Optimize",
    "ID_Trigger",
    "ID_Option",
    "ID_ParameterSettings",
    "ID_AddObjectToPortfolio",
    "ID_StockTransaction",
    "ID_DepositWithdrawal",
    "ID_Dividend",
    "ID_Report",
    "ID_About",
    "ID_HelpContents",
    "Toolbar1.1",
};

// Moves the pointer over the chart's price pane until the floating box shows the bar under
// it; false when no point showed it.
bool HoverOverBar(Frm_OwnGraph* chart) {
  for (int step = 2; step < 20; ++step) {
    const QPointF at(chart->width() * step / 21.0, chart->height() * 0.4);
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &move);
    if (chart->Lbl_title()->isVisible()) return true;
  }
  return false;
}

Frm_OwnGraph* ShownChart(Rig& rig) {
  rig.program->Charts().ShowGraphFormCommand(false);
  QCoreApplication::processEvents();
  const QList<Frm_OwnGraph*> charts = rig.program->Charts().Windows();
  return charts.isEmpty() ? nullptr : charts.front();
}

void ShowFloatingBox(Rig& rig) {
  QAction* floating = rig.main->Commands().Action("Toolbar2.24");
  if (floating != nullptr && !floating->isChecked()) floating->trigger();
}

}  // namespace

class NoCutTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowShowsItsTextsWhole_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("points");
    QTest::addRow("Swedish") << int(kSwedish) << 0;
    QTest::addRow("English") << int(kEnglish) << 0;
    QTest::addRow("Swedish, 11 pt") << int(kSwedish) << 11;
    QTest::addRow("English, 11 pt") << int(kEnglish) << 11;
  }
  void everyWindowShowsItsTextsWhole() {
    QFETCH(int, language);
    QFETCH(int, points);
    Rig rig(static_cast<std::uint8_t>(language), points);
    Walker walker(rig.main);
    // The windows reached from other windows.
    walker.Script_("pk::frmIndicatortest", [](QWidget* w) {
      auto* test = static_cast<frmIndicatortest*>(w);
      emit test->treObjects->itemClicked(test::FindTreeItem(test->treObjects, "Industri", "Norrverk"), 0);
      test->settingsButton->click();
      test->cmdStart->click();
    });
    walker.Script_("pk::frmIndicatortestOptions", [](QWidget* w) {
      auto* o = static_cast<frmIndicatortestOptions*>(w);
      o->advancedButton->click();
    });
    walker.Script_("pk::frmTriggers", [&walker](QWidget* w) {
      auto* list = static_cast<frmTriggers*>(w);
      // A selected row draws the headings bold.
      list->alertGrid->selectRow(0);
      walker.Check(list, "a selected row");
      list->cmbAdd->click();
    });
    // Each kind of row changed: the deposit, a purchase and the dividend.
    walker.Script_("pk::Frm_RepList", [](QWidget* w) {
      auto* report = static_cast<Frm_RepList*>(w);
      for (const int row : {0, 1, 4}) {
        report->reportGrid->selectRow(row);
        report->cbChangeTransaction->click();
      }
    });
    walker.Script_("pk::frmReplace", [](QWidget* w) { static_cast<frmReplace*>(w)->cbDelete->click(); });
    walker.Visit(rig.main);
    for (const char* command : kCommands) {
      QAction* action = rig.main->Commands().Action(command);
      QVERIFY2(action, command);
      walker.Run(command, [action] { action->trigger(); });
    }
    // A screen of every criterion.
    rig.main->Commands().Action("ID_Search")->trigger();
    auto* search = rig.main->findChild<frmSearch*>();
    QVERIFY(search);
    for (QCheckBox* box : search->CriterionBoxes)
      if (!box->isChecked()) box->click();
    walker.Run("Sök", [search] { search->searchButton->click(); });
    rig.main->Commands().Action("ID_Optimize")->trigger();
    auto* optimize = rig.main->findChild<frmOptimize*>();
    QVERIFY(optimize);
    emit optimize->treObjects->itemClicked(test::FindTreeItem(optimize->treObjects, "Industri", "Norrverk"),
                                           0);
    optimize->cMethod->setCurrentIndex(optimize->cMethod->findData("Moving Average"));
    const std::pair<QLineEdit*, const char*> fields[] = {{optimize->tbStartvarde1, "5"},
                                                         {optimize->tbSlutvarde1, "15"},
                                                         {optimize->tbStartvarde2, "20"},
                                                         {optimize->tbSlutvarde2, "30"},
                                                         {optimize->tbSteglangd, "5"}};
    for (const auto& [field, text] : fields) field->setText(text);
    walker.Run("Optimera", [optimize] { optimize->optimizeButton->click(); });
    // The replace question of a portfolio object missing from the catalogue.
    std::vector<std::string> entries;
    for (const InvestInfo& object : rig.program->State().Objects.Objects.InvestmentArray)
      if (!object.DisplayName.empty()) entries.push_back(object.DisplayName);
    walker.Run("Ersätt", [&] { ShowReplaceDialog(entries, rig.program->State().Language(), rig.main); });
    // A message box of a short text under the program's title.
    walker.Run("Meddelande", [&] {
      QtMessagePresenter(rig.main).Show({"Filen saknas.", "Pelmora Kastrin 2"});
    });
    // A hover over the chart: the floating box and the status bar's read-out.
    Frm_OwnGraph* chart = ShownChart(rig);
    QVERIFY(chart);
    ShowFloatingBox(rig);
    QVERIFY(HoverOverBar(chart));
    walker.Check(chart, "hover");
    walker.Check(rig.main, "hover");
    for (const QString& fault : walker.faults) qWarning("%s", qPrintable(fault));
    // The walk reached every window.
    for (const char* window : {"pk::MainMDI",
                               "pk::Frm_OwnGraph",
                               "pk::Frm_PrefNew",
                               "pk::frmInformation",
                               "pk::Frm_Prices",
                               "pk::frmStockList",
                               "pk::frmStockListSettings",
                               "pk::frmColorSettings",
                               "pk::frmToolbarSettings",
                               "pk::frmIndicatortest",
                               "pk::frmIndicatortestOptions",
                               "pk::frmIndicatortestStops",
                               "pk::frmIndicatortestResult",
                               "pk::frmOptimize",
                               "pk::frmOptimizeResults",
                               "pk::frmTriggers",
                               "pk::frmTriggerRegistration",
                               "pk::frmOptions",
                               "pk::ParametersDialog",
                               "pk::Frm_AddInvestToPort",
                               "pk::Frm_BuySell",
                               "pk::frmCashDeposit",
                               "pk::frmStockDividend",
                               "pk::Frm_RepList",
                               "pk::frmChangeTransaction",
                               "pk::frmChangeCashDeposit",
                               "pk::frmChangeStockDividend",
                               "pk::frmReplace",
                               "pk::HelpWindow",
                               "pk::Frm_About",
                               "pk::frm_AddDeleteItem",
                               "pk::frmSearchResult",
                               "QMessageBox"})
      QVERIFY2(walker.visited.contains(window), window);
    QVERIFY2(walker.faults.isEmpty(), qPrintable(QString("%1 texts cut").arg(walker.faults.size())));
  }

  // Each kind of cut the walk looks for is found: a window in the state named, whole, then
  // with one widget narrowed a pixel or two at a time until a text is cut, finds that
  // widget's cut and no other.
  void aNarrowedWidgetIsFoundAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    QTest::addRow("column 20 px narrower") << "column"
                                           << "header 4 \"Undre gräns\"";
    QTest::addRow("bold heading of a selected row") << "bold heading"
                                                    << "header 3 \"Övre gräns\"";
    QTest::addRow("framed value box") << "value box"
                                      << "labTotalCash";
    QTest::addRow("caption") << "caption"
                             << "caption \"Insättning/Uttag likvida medel\"";
    QTest::addRow("floating box") << "floating box"
                                  << "Lbl_title";
    QTest::addRow("status read-out") << "read-out"
                                     << "Panel5";
    QTest::addRow("label of the test options") << "options"
                                               << "\"Databasen omfattar ";
    QTest::addRow("wrapped label") << "wrapped"
                                   << "QLabel \"Label1\" \"Totalt antal signaler:\" wraps";
    QTest::addRow("cell of the screen's result") << "cell"
                                                 << "cell";
  }
  void aNarrowedWidgetIsFoundAlone() {
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    Rig rig(kSwedish);
    QStringList whole, narrowed;
    // The window's texts whole, then after as many steps of `narrow` as cut a text.
    const auto look = [&](QWidget* window, const std::function<void()>& narrow) {
      whole = test::CutTexts(window);
      for (int step = 0; step < 400 && narrowed.isEmpty(); ++step) {
        narrow();
        narrowed = test::CutTexts(window);
      }
    };
    const auto narrower = [](QWidget* w, int by) {
      w->setMinimumWidth(0);
      w->resize(w->width() - by, w->height());
    };
    if (kind == "column" || kind == "bold heading") {
      test::WhenModal<frmTriggers>([&](frmTriggers* list) {
        QHeaderView* header = list->alertGrid->horizontalHeader();
        list->alertGrid->selectRow(0);
        look(list, [&] {
          if (kind == "column") return header->resizeSection(4, header->sectionSize(4) - 20);
          // Room for the heading in the plain face: the bold one is cut.
          const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
          header->resizeSection(3, header->fontMetrics().horizontalAdvance("Övre gräns") + 2 * margin);
        });
        list->reject();
      });
      rig.main->Commands().Action("ID_Trigger")->trigger();
    } else if (kind == "value box") {
      test::WhenModal<Frm_RepList>([&](Frm_RepList* report) {
        look(report, [&] { narrower(report->labTotalCash, 1); });
        report->reject();
      });
      rig.main->Commands().Action("ID_Report")->trigger();
    } else if (kind == "caption") {
      test::WhenModal<frmCashDeposit>([&](frmCashDeposit* dialog) {
        look(dialog, [&] {
          const int caption =
              QFontMetrics(test::cut_detail::CaptionFont()).horizontalAdvance(dialog->windowTitle());
          const int frame = dialog->frameGeometry().width() - dialog->width();
          dialog->setFixedWidth(caption + test::cut_detail::kFrameButtonsWidth - frame - 1);
          QCoreApplication::processEvents();  // a window's new size comes back from the platform
        });
        dialog->reject();
      });
      rig.main->Commands().Action("ID_DepositWithdrawal")->trigger();
    } else if (kind == "floating box" || kind == "read-out") {
      Frm_OwnGraph* chart = ShownChart(rig);
      QVERIFY(chart);
      ShowFloatingBox(rig);
      QVERIFY(HoverOverBar(chart));
      QWidget* window = kind == "floating box" ? static_cast<QWidget*>(chart) : rig.main;
      QWidget* widget = kind == "floating box" ? static_cast<QWidget*>(chart->Lbl_title())
                                               : static_cast<QWidget*>(rig.main->StatusPanel(5));
      look(window, [&] { narrower(widget, 1); });
    } else if (kind == "options") {
      test::WhenModal<frmIndicatortest>([&](frmIndicatortest* test) {
        emit test->treObjects->itemClicked(test::FindTreeItem(test->treObjects, "Industri", "Norrverk"), 0);
        test::WhenModal<frmIndicatortestOptions>([&](frmIndicatortestOptions* options) {
          look(options, [&] { narrower(options->findChild<QLabel*>("Label3"), 1); });
          options->reject();
        });
        test->settingsButton->click();
        test->reject();
      });
      rig.main->Commands().Action("ID_Test")->trigger();
    } else if (kind == "wrapped" || kind == "cell") {
      rig.main->Commands().Action("ID_Search")->trigger();
      auto* search = rig.main->findChild<frmSearch*>();
      QVERIFY(search);
      for (QCheckBox* box : search->CriterionBoxes)
        if (!box->isChecked()) box->click();
      test::WhenModal<frmSearchResult>([&](frmSearchResult* result) {
        look(result, [&] {
          if (kind == "wrapped")
            return result->hitCountCaption->resize(result->hitCountCaption->width(),
                                                   result->hitCountCaption->height() - 2);
          result->resultGrid->setColumnWidth(3, result->resultGrid->columnWidth(3) - 2);
        });
        result->okButton->click();
      });
      search->searchButton->click();
    }
    QVERIFY2(whole.isEmpty(), qPrintable(whole.join('\n')));
    QVERIFY(!narrowed.isEmpty());
    for (const QString& found : narrowed) QVERIFY2(found.contains(fault), qPrintable(found));
    if (kind != "cell") QCOMPARE(narrowed.size(), 1);
  }

  // A MetaStock folder's group shows whole in the group selector, its start not scrolled
  // away; narrowed, the selector's cut is found alone.
  void longGroupNamesShowWhole_data() {
    QTest::addColumn<int>("points");
    QTest::addRow("platform font") << 0;
    QTest::addRow("11 pt") << 11;
  }
  void longGroupNamesShowWhole() {
    QFETCH(int, points);
    const fs::path folder = fs::path("metastock") / "metastock2pd-futures";
    if (const std::string missing = test::MissingTestData(folder); !missing.empty()) {
      if (test::RunningInCi()) QFAIL(missing.c_str());
      QSKIP(missing.c_str());
    }
    FontScope font(points);
    test::ProgramOnDisk rig([&folder](const fs::path& data) {
      fs::copy(test::TestDataDir() / folder, data / folder.filename(), fs::copy_options::recursive);
    });
    QVERIFY(rig.settings->Save("MISC", "FeedFormat", "MS").ok());
    rig.StartShown(QSize(1100, 850));
    MainMDI& main = rig.program->Main();
    const int group = main.SelectorBox(Selector::Group)->findText("metastock2pd-futures");
    QVERIFY(group >= 0);
    main.SetPosition(Selector::Group, group);
    QCoreApplication::processEvents();
    QCOMPARE(main.SelectorBox(Selector::Group)->currentText(), QString("metastock2pd-futures"));
    const QStringList whole = test::CutTexts(&main);
    QVERIFY2(whole.isEmpty(), qPrintable(whole.join('\n')));
    QComboBox* box = main.SelectorBox(Selector::Group);
    box->resize(box->width() - 30, box->height());
    const QStringList narrowed = test::CutTexts(&main);
    QCOMPARE(narrowed.size(), 1);
    QVERIFY2(narrowed[0].contains("\"ID_Group\" \"metastock2pd-futures\""), qPrintable(narrowed[0]));
  }
};

}  // namespace pk

using pk::NoCutTextsTest;
PK_QTEST_REGISTER(NoCutTextsTest)
#include "no_cut_texts_test.moc"
#include "support/must_work.h"
