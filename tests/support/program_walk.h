// The whole program over the sample data with an open portfolio, and a walk that opens every
// window a user can reach from the menus, looks at each as it shows, and records how each
// stood once shown: its frame, the main window's client area and the screen then, and the
// window it belongs to as the window system sees it. What a test looks at in a window (the
// help page F1 opens, its texts) and the states it adds are the test's own.
#pragma once
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "backtest/ui/indicator_test_dialogs.h"
#include "backtest/ui/optimize_dialog.h"
#include "core/trigger_file.h"
#include "core/ui/translated_buttons.h"
#include "monitoring/ui/trigger_windows.h"
#include "options/ui/frm_options.h"
#include "platform/ui/qt_message_presenter.h"
#include "platform/ui/window_rules.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/frm_replace.h"
#include "portfolio/ui/report_window.h"
#include "sample_data/sample_data.h"
#include "screening/ui/search_dialog.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/help_service.h"
#include "shell/ui/main_mdi.h"
#include "support/program_on_disk.h"
#include "support/sample_folders.h"
#include "support/tree_items.h"

namespace pk::test {

// Main-window places on the (800 x 600) offscreen screen: filling it; small in its corner,
// where the windows do not fit in the client area; and larger than the screen, with room
// for the longest texts of the child windows.
inline constexpr QRect kWholeScreen(0, 0, 800, 600);
inline constexpr QRect kSmallInTheCorner(430, 330, 360, 260);
inline constexpr QRect kLargerThanTheScreen(0, 0, 1100, 850);

// The program's real message boxes, made before the program that shows them.
struct RealBoxes {
  QtMessagePresenter boxes;
};

// What a test adds to the rig's start.
struct WalkExtras {
  bool real_boxes = false;      // the program's real message boxes, not the recording presenter
  double deposit = 1234567.5;   // the portfolio's deposit; below the purchases, the cash is negative
  bool long_data_path = false;  // the data folder under a long path, as in a deep home folder
};

// The program over the sample data, loaded as at start-up with its main window at `main_at`
// on the (800 x 600) offscreen screen, one chart window showing the portfolio's first
// object, an alert between its limits (the list has a row and start-up asks nothing), and
// an open portfolio of two objects with a deposit, purchases, a sale and a dividend, so
// that every portfolio window has rows.
struct WalkRig : RealBoxes, ProgramOnDisk {
  WalkRig(std::uint8_t language, QRect main_at, WalkExtras extras = {})
      : ProgramOnDisk(WriteSampleOwnFiles, DiskFileSystem(), extras.real_boxes ? &boxes : nullptr),
        main(&program->Main()) {
    MustWork(settings->Save("GraphSettings", "Lang", std::to_string(language)));
    if (extras.long_data_path) {
      const fs::path data = Folder("data-of-a-home-of-many-many-levels-deep");
      fs::create_directory_symlink(Folder("data"), data);
      MustWork(settings->Save("Directories", "DataPath", data.string()));
    }
    main->setGeometry(main_at);
    main->show();
    Load();
    boxes.SetParent(main);
    UseTranslatedButtons(boxes, program->State().Language());
    main->Commands().SetChecked("Toolbar2.1", true);
    program->Charts().ShowGraphFormCommand(false);
    QCoreApplication::processEvents();
    const sample::SampleData sample = sample::MakeSampleData();
    PortfolioState& p = program->State().Portfolio;
    const std::string first = sample.catalogue.InvestmentArray[1].DisplayName;
    const std::string second = sample.catalogue.InvestmentArray[2].DisplayName;
    for (const std::string& name : {first, second}) p.PortfolioObjects.push_back(ToFixedName(name));
    p.PortfolioObjectCount = 2;
    p.PortfolioOpen = true;
    p.FileName = PortfolioFileName::Untitled();
    const PriceSeries& prices = sample.prices[1];
    InsertTransaction(p, Cash("Insättning", prices[1].Date, extras.deposit, true));
    InsertTransaction(p, Buy(first, prices[2].Date, 1500, 123.25f, 99));
    InsertTransaction(p, Buy(second, prices[3].Date, 250, 45.5f, 39));
    InsertTransaction(p, Sell(first, prices[4].Date, 500, 130.75f, 49));
    InsertTransaction(p, Cash("Utdelning", prices[5].Date, 2500, true, first));
    for (const char* command : {"ID_Report", "ID_StockTransaction", "ID_DepositWithdrawal", "ID_Dividend",
                                "ID_AddObjectToPortfolio"})
      main->Commands().SetEnabled(command, true);
    // The object shown is the portfolio's first, so that a trade can be booked on it.
    const int shown = main->SelectorBox(Selector::Object)->findText(QString::fromStdString(first).trimmed());
    main->SetPosition(Selector::Object, shown);
    const PriceBar& last = prices.back();
    TriggerTable alerts(1);
    alerts.push_back({first, last.Date, last.Close * 2, last.Close / 2, 0, last.Close});
    MustWork(WriteTriggerFile(files, Folder("program") / kTriggerFileName, alerts));
    QCoreApplication::processEvents();
  }
  // The client area: the chart windows' area below the menus and toolbars, on the screen.
  QRect ClientArea() const {
    return QRect(main->MdiArea()->mapToGlobal(QPoint(0, 0)), main->MdiArea()->size());
  }
  void Trigger(const char* command) {
    QAction* action = main->Commands().Action(command);
    if (action == nullptr) throw std::runtime_error(std::string("no command ") + command);
    action->trigger();
  }
  HelpWindow* Help() const { return program->Help().Window(); }
  MainMDI* main;
};

// Whether `window`'s owners, as the window system sees them, lead to `main`.
inline bool BelongsTo(const QWidget* window, const QWidget* main) {
  const QWindow* handle = window->windowHandle();
  for (const QWindow* w = handle ? handle->transientParent() : nullptr; w != nullptr;
       w = w->transientParent())
    if (w == main->windowHandle()) return true;
  return false;
}

// A place as a message names it.
inline QString RectText(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A window as it stood once its show was over, with the room it had to stand in.
struct Opened {
  QString window;
  QRect frame;
  QRect area;  // the main window's client area (a child window: the area's own)
  QRect free;  // the screen's free area (a child window: the area again)
  bool belongs;
};

// Walks the windows commands open: each modal window as it comes up, the modeless ones and
// the child windows of the area once the command has returned. Each window is looked at
// once (what a test looks at is its own), then the steps of its class run, which open the
// windows it leads to; a modal window is closed after. Every window shown is recorded as
// its show was over.
class Walk : public QObject {
 public:
  using Step = std::function<void(QWidget*)>;
  explicit Walk(WalkRig& rig) : rig_(rig) { qApp->installEventFilter(this); }
  ~Walk() override { qApp->removeEventFilter(this); }

  // Adds a step run on each window of `window_class` the walk visits, after its look and
  // the steps added before.
  void AddStep(const char* window_class, Step step) { steps_[window_class].push_back(std::move(step)); }

  // Walks the windows `trigger` opens; `command` names them in what the looks find.
  void Run(const QString& command, const std::function<void()>& trigger) {
    command_ = command;
    running_ = true;
    Poll();
    trigger();
    QCoreApplication::processEvents();
    // The steps of modeless windows may open modal ones: the poll goes on meanwhile.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && IsOpenedWindow(w) && !w->property("pk_walked").toBool()) Visit(w);
    for (QMdiSubWindow* sub : rig_.main->MdiArea()->subWindowList()) {
      QWidget* child = MdiChildWindow(sub);
      if (child == nullptr || child->property("pk_walked").toBool()) continue;
      const QRect area = rig_.main->MdiArea()->viewport()->rect();
      opened.push_back({child->metaObject()->className(), sub->geometry(), area, area, true});
      Visit(child);
    }
    running_ = false;
    command_.clear();
  }
  // Walks the windows the main window's `command` opens.
  void Run(const char* command) {
    Run(command, [this, command] { rig_.Trigger(command); });
  }

  void Visit(QWidget* window) {
    window->setProperty("pk_walked", true);
    const QString name = window->metaObject()->className();
    visited << name;
    if (look) look(window);
    if (const auto steps = steps_.find(name); steps != steps_.end())
      for (const Step& step : steps->second) step(window);
  }
  // The command being walked; empty between commands.
  const QString& Command() const { return command_; }
  // The windows walked become new to the walk again.
  static void Forget() {
    for (QWidget* w : QApplication::allWidgets()) w->setProperty("pk_walked", QVariant());
  }

  Step look;                   // looks at each window walked, before the steps of its class
  QStringList visited;         // the class of each window walked, in order
  std::vector<Opened> opened;  // each window shown

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (IsOpenedWindow(w))
        opened.push_back({w->metaObject()->className(), w->frameGeometry(), rig_.ClientArea(),
                          w->screen()->availableGeometry(), BelongsTo(w, rig_.main)});
    }
    return false;
  }
  void Poll() {
    QTimer::singleShot(0, this, [this] {
      if (!running_) return;
      Poll();
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal->property("pk_walked").toBool()) return;
      Visit(modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
    });
  }

  WalkRig& rig_;
  QString command_;
  bool running_ = false;
  std::map<QString, std::vector<Step>> steps_;
};

// What `read` finds in `window` as it stands and on every page of each visible tab strip;
// each strip is left on the page it showed.
inline QStringList OnEveryTab(QWidget* window, const std::function<QStringList(QWidget*)>& read) {
  QStringList found = read(window);
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (!tabs->isVisibleTo(window)) continue;
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      found << read(window);
    }
    tabs->setCurrentIndex(shown);
  }
  return found;
}

// A window's frame on the screen; a child window of the main window's area stands in its
// sub-window.
inline QRect FrameOnScreen(QWidget* window) {
  QWidget* seen = EnclosingWindow(window);
  return seen->isWindow() ? seen->frameGeometry() : QRect(seen->mapToGlobal(QPoint(0, 0)), seen->size());
}

// Help opened beside the window it belongs to, with the room it had: the window's frame, the
// main window's client area and the screen's free area, and the least size of the help.
struct HelpBeside {
  QString window;
  QRect help;
  QRect owner;
  QRect area;
  QRect free;
  QSize least;  // the help's least size with its frame
};

// A walk that presses F1 in each window (in the main window, in its group selector) and
// records the help page it opens, and where it stood beside a window it belongs to.
class F1Walk : public Walk {
 public:
  explicit F1Walk(WalkRig& rig) : Walk(rig) {
    look = [this, &rig](QWidget* window) {
      QWidget* target = window == rig.main                 ? rig.main->SelectorBox(Selector::Group)
                        : window->focusWidget() != nullptr ? window->focusWidget()
                                                           : window;
      QTest::keyClick(target, Qt::Key_F1);
      if (HelpWindow* help = rig.Help(); help != nullptr && help->isVisible()) {
        pages[window->metaObject()->className()] = help->Page().section('/', -1).chopped(5);
        if (help->parentWidget() == EnclosingWindow(window) && window != rig.main)
          beside.push_back({window->metaObject()->className(), help->frameGeometry(), FrameOnScreen(window),
                            rig.ClientArea(), window->screen()->availableGeometry(),
                            help->minimumSize().expandedTo(help->minimumSizeHint()) +
                                (help->frameGeometry().size() - help->size())});
        help->hide();
      }
    };
  }
  std::map<QString, QString> pages;  // the help page F1 opened, by window class
  std::vector<HelpBeside> beside;    // each help opened beside the window it belongs to
};

// How the screen is run: with its first criterion ticked, or with every one.
enum class Screen { FirstCriterion, EveryCriterion };

// Opens every window a user can reach from the menus, with the windows they lead to: the
// main window and its chart window, the commands in the order a user would try them, a
// screen and an optimisation run. A test's own steps for a class, added before, run before
// these.
inline void WalkEveryWindow(WalkRig& rig, Walk& walk, Screen screen = Screen::FirstCriterion) {
  walk.AddStep("pk::frmIndicatortest", [](QWidget* w) {
    auto* test = static_cast<frmIndicatortest*>(w);
    emit test->treObjects->itemClicked(FindTreeItem(test->treObjects, "Industri", "Norrverk"), 0);
    test->settingsButton->click();
    test->cmdStart->click();
  });
  walk.AddStep("pk::frmIndicatortestOptions",
               [](QWidget* w) { static_cast<frmIndicatortestOptions*>(w)->advancedButton->click(); });
  walk.AddStep("pk::frmTriggers", [](QWidget* w) { static_cast<frmTriggers*>(w)->cmbAdd->click(); });
  walk.AddStep("pk::frmOptions", [](QWidget* w) { static_cast<frmOptions*>(w)->resultGrid_DblClick(1); });
  // The change dialogs of a deposit, a purchase and a dividend.
  walk.AddStep("pk::Frm_RepList", [](QWidget* w) {
    auto* report = static_cast<Frm_RepList*>(w);
    for (const int row : {0, 1, report->reportGrid->rowCount() - 1}) {
      report->reportGrid->setCurrentCell(row, 0);
      report->cbChangeTransaction->click();
    }
  });
  // The replace dialog leaves only through its buttons.
  walk.AddStep("pk::frmReplace", [](QWidget* w) { static_cast<frmReplace*>(w)->cbDelete->click(); });
  walk.Visit(rig.main);
  walk.Visit(rig.program->Charts().Windows().back());
  for (const char* command : {"ID_Settings",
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
                              "ID_HelpContents"})
    walk.Run(command);
  // The search window stays open between searches.
  rig.Trigger("ID_Search");
  auto* search = rig.main->findChild<frmSearch*>();
  if (search == nullptr) throw std::runtime_error("no search window");
  for (QCheckBox* box : search->CriterionBoxes) {
    if (!box->isChecked()) box->click();
    if (screen == Screen::FirstCriterion) break;
  }
  walk.Run("Sök", [search] { search->searchButton->click(); });
  rig.Trigger("ID_Optimize");
  auto* optimize = rig.main->findChild<frmOptimize*>();
  if (optimize == nullptr) throw std::runtime_error("no optimiser");
  emit optimize->treObjects->itemClicked(FindTreeItem(optimize->treObjects, "Industri", "Norrverk"), 0);
  optimize->cMethod->setCurrentIndex(optimize->cMethod->findData("Moving Average"));
  for (const auto& [field, text] : {std::pair{optimize->tbStartvarde1, "5"},
                                    {optimize->tbSlutvarde1, "15"},
                                    {optimize->tbStartvarde2, "20"},
                                    {optimize->tbSlutvarde2, "30"},
                                    {optimize->tbSteglangd, "5"}})
    field->setText(text);
  walk.Run("Optimera", [optimize] { optimize->optimizeButton->click(); });
}

// Every window a user can give the focus to, with the help page F1 opens there: the main
// window, a chart window, the help, and every window WalkEveryWindow opens.
struct PageRow {
  const char* window;
  const char* page;
};
inline constexpr PageRow kEveryWindow[] = {
    {"pk::MainMDI", "index"},
    {"pk::Frm_OwnGraph", "chart"},
    {"pk::HelpWindow", "index"},
    {"pk::Frm_PrefNew", "settings"},
    {"pk::frmInformation", "index"},
    {"pk::Frm_Prices", "index"},
    {"pk::frmStockList", "day-list"},
    {"pk::frmStockListSettings", "day-list"},
    {"pk::frmColorSettings", "index"},
    {"pk::frmToolbarSettings", "index"},
    {"pk::frmSearch", "search"},
    {"pk::frmSearchResult", "search"},
    {"pk::frmIndicatortest", "profit-test"},
    {"pk::frmIndicatortestOptions", "profit-test"},
    {"pk::frmIndicatortestStops", "profit-test"},
    {"pk::frmIndicatortestResult", "profit-test"},
    {"pk::frmOptimize", "optimiser"},
    {"pk::frmOptimizeResults", "optimiser"},
    {"pk::frmTriggers", "alerts"},
    {"pk::frmTriggerRegistration", "alerts"},
    {"pk::frmOptions", "options"},
    {"pk::frmOptionsInput", "options"},
    {"pk::ParametersDialog", "parameters"},
    {"pk::Frm_AddInvestToPort", "portfolio"},
    {"pk::frm_AddDeleteItem", "portfolio"},
    {"pk::Frm_BuySell", "portfolio"},
    {"pk::frmCashDeposit", "portfolio"},
    {"pk::frmStockDividend", "portfolio"},
    {"pk::Frm_RepList", "report"},
    {"pk::frmChangeTransaction", "portfolio"},
    {"pk::frmChangeCashDeposit", "portfolio"},
    {"pk::frmChangeStockDividend", "portfolio"},
    {"pk::Frm_About", "index"},
};

}  // namespace pk::test
