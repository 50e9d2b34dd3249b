// Every window and dialog of the whole program, in both languages, shows each of its texts
// whole: no label, button, tab, group title, header or grid cell is wider than the room it
// is given, and nothing is elided.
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
#include "monitoring/ui/trigger_windows.h"
#include "portfolio/portfolio_test_helpers.h"
#include "sample_data/sample_data.h"
#include "screening/ui/search_dialog.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/tree_items.h"

namespace pk {

namespace {

// The program over the sample data, loaded as at start-up, with one chart window and an
// open portfolio with a deposit and a purchase, so that every portfolio window has rows.
struct Rig : test::ProgramOnDisk {
  explicit Rig(std::uint8_t language)
      : ProgramOnDisk([](const fs::path& data) {
          if (!sample::WriteSampleData(DiskFileSystem(), data, false).ok())
            throw std::runtime_error("sample data");
        }),
        main(&program->Main()) {
    test::MustWork(settings->Save("GraphSettings", "Lang", std::to_string(language)));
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
    InsertTransaction(p, test::Cash("Insättning", day, 1234567.5, true));
    InsertTransaction(p, test::Buy(first, prices[2].Date, 1500, 123.25f, 99));
    InsertTransaction(p, test::Buy(second, prices[3].Date, 250, 45.5f, 39));
    InsertTransaction(p, test::Sell(first, prices[4].Date, 500, 130.75f, 49));
    InsertTransaction(p, test::Cash("Utdelning", prices[5].Date, 2500, true, first));
    main->Commands().SetEnabled("ID_Report", true);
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
    "Toolbar1.1",
};

}  // namespace

class NoCutTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowShowsItsTextsWhole_data() {
    QTest::addColumn<int>("language");
    QTest::addRow("Swedish") << int(kSwedish);
    QTest::addRow("English") << int(kEnglish);
  }
  void everyWindowShowsItsTextsWhole() {
    QFETCH(int, language);
    Rig rig(static_cast<std::uint8_t>(language));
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
    walker.Script_("pk::frmTriggers", [](QWidget* w) { static_cast<frmTriggers*>(w)->cmbAdd->click(); });
    walker.Visit(rig.main);
    for (const char* command : kCommands) {
      QAction* action = rig.main->Commands().Action(command);
      QVERIFY2(action, command);
      walker.Run(command, [action] { action->trigger(); });
    }
    rig.main->Commands().Action("ID_Search")->trigger();
    auto* search = rig.main->findChild<frmSearch*>();
    QVERIFY(search);
    search->CriterionBoxes[0]->setChecked(true);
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
                               "pk::frmCashDeposit",
                               "pk::frmStockDividend",
                               "pk::Frm_RepList",
                               "pk::Frm_About",
                               "pk::frm_AddDeleteItem",
                               "pk::frmSearchResult"})
      QVERIFY2(walker.visited.contains(window), window);
    for (const QString& fault : walker.faults) qWarning("%s", qPrintable(fault));
    QVERIFY2(walker.faults.isEmpty(), qPrintable(QString("%1 texts cut").arg(walker.faults.size())));
  }

  // The check finds a column made 20 pixels narrower than its header needs.
  void aColumnTwentyPixelsNarrowerIsFound() {
    Rig rig(kSwedish);
    QStringList whole, narrowed;
    test::WhenModal<frmTriggers>([&](frmTriggers* list) {
      whole = test::CutTexts(list);
      QHeaderView* header = list->alertGrid->horizontalHeader();
      header->resizeSection(4, header->sectionSize(4) - 20);
      narrowed = test::CutTexts(list);
      list->reject();
    });
    rig.main->Commands().Action("ID_Trigger")->trigger();
    QVERIFY2(whole.isEmpty(), qPrintable(whole.join('\n')));
    QCOMPARE(narrowed.size(), 1);
    QVERIFY2(narrowed[0].contains("\"Undre gräns\""), qPrintable(narrowed[0]));
  }
};

}  // namespace pk

using pk::NoCutTextsTest;
PK_QTEST_REGISTER(NoCutTextsTest)
#include "no_cut_texts_test.moc"
#include "support/must_work.h"
