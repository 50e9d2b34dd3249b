// The whole program speaks one language at a time: every window, in each language, shows
// only texts that are that language's side of a pair of the text table (names of objects,
// groups and files, numbers and dates aside), and Qt's own file dialog follows the
// program's language, not the machine's locale.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "backtest/ui/indicator_test_dialogs.h"
#include "backtest/ui/optimize_dialog.h"
#include "chart/ui/color_settings_dialog.h"
#include "chart/ui/frm_print.h"
#include "core/text_table.h"
#include "core/ui/qt_translations.h"
#include "indicators/indicator_descriptors.h"
#include "monitoring/ui/trigger_windows.h"
#include "options/ui/frm_options.h"
#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_test_helpers.h"
#include "portfolio/ui/frm_replace.h"
#include "portfolio/ui/report_window.h"
#include "sample_data/sample_data.h"
#include "screening/ui/search_dialog.h"
#include "shell/recent_files.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/help_service.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/preferences_dialog.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/testdata.h"
#include "support/tree_items.h"

namespace pk {

namespace {

// The program over the sample data with one chart window and an open portfolio with a
// deposit, purchases, a sale and a dividend, so that every portfolio window has rows.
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
    const sample::SampleData sample = sample::MakeSampleData();
    for (size_t i = 1; i < sample.catalogue.InvestmentArray.size(); ++i)
      names.insert(
          QString::fromStdString(std::string(TrimBlanks(sample.catalogue.InvestmentArray[i].DisplayName)))
              .toUpper());
    for (size_t i = 1; i < sample.catalogue.GroupNames.size(); ++i)
      names.insert(QString::fromStdString(std::string(TrimBlanks(sample.catalogue.GroupNames[i]))).toUpper());
    // The program's name, and the indicators' names and abbreviations, alike in both
    // languages.
    names.insert("PELMORA KASTRIN 2");
    names.insert("PELMORA KASTRIN");
    names.insert("VARNHOLDENE");  // the maker's label on the main toolbar
    names.insert("SAKNAS");       // the portfolio object the catalogue lacks
    for (const IndicatorDescriptor& row : IndicatorDescriptors())
      for (const std::string_view name : {row.key, row.name, row.dialog_page})
        if (!name.empty())
          names.insert(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUpper());
    PortfolioState& p = program->State().Portfolio;
    const std::string first = sample.catalogue.InvestmentArray[1].DisplayName;
    const std::string second = sample.catalogue.InvestmentArray[2].DisplayName;
    for (const std::string& name : {first, second}) p.PortfolioObjects.push_back(ToFixedName(name));
    p.PortfolioObjectCount = 2;
    p.PortfolioOpen = true;
    p.FileName = PortfolioFileName::Untitled();
    const PriceSeries& prices = sample.prices[1];
    InsertTransaction(p, test::Cash("Insättning", prices[1].Date, 1234567.5, true));
    InsertTransaction(p, test::Buy(first, prices[2].Date, 1500, 123.25f, 99));
    InsertTransaction(p, test::Buy(second, prices[3].Date, 250, 45.5f, 39));
    InsertTransaction(p, test::Sell(first, prices[4].Date, 500, 130.75f, 49));
    InsertTransaction(p, test::Cash("Utdelning", prices[5].Date, 2500, true, first));
    main->Commands().SetEnabled("ID_Report", true);
    // A trade is booked on the object shown, which must be in the portfolio.
    QComboBox* objects = main->SelectorBox(Selector::Object);
    objects->setCurrentIndex(objects->findText(QString::fromStdString(std::string(TrimBlanks(first)))));
  }
  MainMDI* main;
  std::set<QString> names;  // upper-cased
};

// A caption where "&" marks an access key, as Qt shows it.
QString Plain(QString text) {
  text.replace("&&", "\x01");
  text.remove('&');
  text.replace('\x01', '&');
  return text;
}

// What a text is for the walk: a value or name to pass over, a text of the language in
// force, one of the other language, or one the table lacks.
enum class Verdict { Passed, Own, Other, Missing };

class Judge {
 public:
  Judge(std::uint8_t language, const std::set<QString>& names) : language_(language), names_(names) {}

  Verdict Of(const QString& shown) const {
    const QString text = shown.trimmed();
    if (IsValueOrName(text)) return Verdict::Passed;
    if (const Verdict v = Whole(text); v != Verdict::Missing) return v;
    // A text of several lines, or one composed of table texts, names and values
    // ("Datum: 2024-07-15"): each part on its own.
    QString parts = text;
    parts.replace(kPath, "\n");
    for (const QString& name : names_) {
      const QRegularExpression word(
          "\\b" + QRegularExpression::escape(name) + "\\b",
          QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
      parts.replace(word, "\n");
    }
    parts.replace(kValueRun, "\n");
    parts.replace(" - ", "\n");
    Verdict worst = Verdict::Passed;
    for (QString part : parts.split('\n')) {
      part = part.trimmed();
      while (!part.isEmpty() && QString("-–:,;/()=[]").contains(part.front())) part = part.mid(1).trimmed();
      while (!part.isEmpty() && QString("-–,;/(=%[]").contains(part.back()))
        part.chop(1), part = part.trimmed();
      if (part.isEmpty() || IsValueOrName(part)) continue;
      Verdict v = Whole(part);
      if (v == Verdict::Missing && part.endsWith(':')) v = Whole(part.chopped(1));
      if (v == Verdict::Other || (v == Verdict::Missing && worst != Verdict::Other)) worst = v;
    }
    return worst == Verdict::Passed ? Verdict::Own : worst;
  }

 private:
  Verdict Whole(const QString& text) const {
    const TextTable& table = TextTable::Program();
    const std::string key = text.toStdString();
    const int swedish = table.FindSwedish(key), english = table.FindEnglish(key);
    if ((language_ == kSwedish ? swedish : english) != 0) return Verdict::Own;
    if ((language_ == kSwedish ? english : swedish) != 0) return Verdict::Other;
    return Verdict::Missing;
  }
  bool IsValueOrName(const QString& text) const {
    return !text.contains(kLetter) || kValue.match(text).hasMatch() || names_.count(text.toUpper()) > 0 ||
           kFileName.match(text).hasMatch();
  }

  // Numbers, dates, amounts, percentages and their signs.
  inline static const QRegularExpression kValue{
      QStringLiteral("^[-−+]?[\\d\\s\\x{00a0}\\x{202f}.,:;/%()*<>=+−-]*(kr|SEK)?$")};
  inline static const QRegularExpression kLetter{QStringLiteral("\\p{L}")};
  // A number, date or amount within a text; "r31" is a revision of a version number.
  inline static const QRegularExpression kValueRun{
      QStringLiteral("(\\br)?[-−+]?\\d[\\d\\s\\x{00a0}\\x{202f}.,:/%+−-]*(\\s?(kr|SEK)\\b)?")};
  // A path within a text.
  inline static const QRegularExpression kPath{QStringLiteral("(?<!\\S)/\\S*")};
  // A file or folder: a path, or a name with an extension.
  inline static const QRegularExpression kFileName{QStringLiteral("^(/.*|[^ ]+\\.[A-Za-z]{1,4})$")};
  std::uint8_t language_;
  const std::set<QString>& names_;
};

// Every text a user reads in `window`: its title, and of each visible widget its tooltip,
// caption, entries, headers and cells; line-edit contents are the user's own.
QStringList ShownTexts(QWidget* window) {
  QStringList texts{window->windowTitle()};
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (w != window && !w->isVisibleTo(window)) continue;
    texts << w->toolTip();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (!label->pixmap().isNull()) continue;
      QString text = label->text();
      if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(text)) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
      }
      texts << (label->buddy() != nullptr ? Plain(text) : text);
    } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
      if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->icon().isNull())
        texts << Plain(tool->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      texts << Plain(button->text());
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      texts << Plain(group->title());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // An editable box may show a starting text of its own.
      if (combo->isEditable()) texts << combo->currentText();
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) texts << Plain(tabs->tabText(i)) << tabs->tabToolTip(i);
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
      texts << line->placeholderText();
    } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
      if (header->model() == nullptr) continue;
      const int n = header->orientation() == Qt::Horizontal ? header->model()->columnCount()
                                                            : header->model()->rowCount();
      for (int s = 0; s < n; ++s)
        if (!header->isSectionHidden(s))
          texts << header->model()->headerData(s, header->orientation()).toString();
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      QAbstractItemModel* model = view->model();
      if (model == nullptr) continue;
      std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r)
          for (int c = 0; c < model->columnCount(parent); ++c) {
            const QModelIndex cell = model->index(r, c, parent);
            texts << cell.data(Qt::DisplayRole).toString() << cell.data(Qt::ToolTipRole).toString();
            if (c == 0) rows(cell);
          }
      };
      rows(view->rootIndex());
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      std::function<void(const QList<QAction*>&)> menu = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
          if (!a->isVisible() || a->isSeparator()) continue;
          texts << Plain(a->text());
          if (a->menu()) menu(a->menu()->actions());
        }
      };
      menu(bar->actions());
    }
  }
  for (QString& text : texts) text = text.trimmed();
  texts.removeAll(QString());
  return texts;
}

// The headings of one grid and the tooltips of one toolbar name different things: a label
// shown twice there is a translation that lost what told them apart.
QStringList RepeatedLabels(QWidget* window) {
  std::vector<QStringList> rows;
  for (QHeaderView* header : window->findChildren<QHeaderView*>()) {
    if (header->orientation() != Qt::Horizontal || header->model() == nullptr || !header->isVisibleTo(window))
      continue;
    QStringList row;
    for (int s = 0; s < header->model()->columnCount(); ++s)
      if (!header->isSectionHidden(s))
        row << header->model()->headerData(s, Qt::Horizontal).toString().trimmed();
    rows.push_back(row);
  }
  for (QToolBar* bar : window->findChildren<QToolBar*>()) {
    QStringList row;
    for (QAction* a : bar->actions())
      if (a->isVisible() && !a->isSeparator()) row << a->toolTip().trimmed();
    rows.push_back(row);
  }
  QStringList twice;
  for (QStringList& row : rows) {
    row.removeAll(QString());
    for (const QString& label : row)
      if (row.count(label) > 1) twice << label;
  }
  twice.removeDuplicates();
  return twice;
}

// Walks the windows a command opens: each modal window as it comes up (then the script
// of its class opens the windows it leads to, and it is closed), and the modeless ones
// once the command has returned. Each window's texts are judged.
class Walker {
 public:
  using Script = std::function<void(QWidget*)>;
  Walker(QWidget* main, const Judge& judge) : main_(main), judge_(judge) {}

  void Script_(const char* window_class, Script script) { scripts_[window_class] = std::move(script); }

  void Run(const QString& command, const std::function<void()>& trigger) {
    command_ = command;
    running_ = true;
    Poll();
    trigger();
    QCoreApplication::processEvents();
    // The scripts of modeless windows may open modal ones: the poll goes on meanwhile.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != main_ && !w->property("pk_walked").toBool()) Visit(w);
    if (auto* mdi = main_->findChild<QMdiArea*>())
      for (QMdiSubWindow* sub : mdi->subWindowList())
        if (sub->widget() && !sub->widget()->property("pk_walked").toBool()) Visit(sub->widget());
    running_ = false;
  }
  void Visit(QWidget* window) {
    window->setProperty("pk_walked", true);
    visited << QString(window->metaObject()->className());
    Look(window);
    const auto script = scripts_.find(window->metaObject()->className());
    if (script != scripts_.end()) script->second(window);
  }
  // Judges the texts `window` shows now, on every page of its tab strips.
  void Look(QWidget* window) {
    QStringList texts = ShownTexts(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
      if (!tabs->isVisibleTo(window)) continue;
      const int shown = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        texts << ShownTexts(window);
      }
      tabs->setCurrentIndex(shown);
    }
    Judge_(window->metaObject()->className(), texts);
    for (const QString& twice : RepeatedLabels(window))
      faults << QString("%1 › %2: twice \"%3\"").arg(command_, window->metaObject()->className(), twice);
    faults.removeDuplicates();
  }
  // The windows walked become new to the walk again.
  static void Forget() {
    for (QWidget* w : QApplication::allWidgets()) w->setProperty("pk_walked", QVariant());
  }
  void Judge_(const QString& where, QStringList texts) {
    texts.removeDuplicates();
    for (const QString& text : texts) {
      const Verdict v = judge_.Of(text);
      if (v == Verdict::Other || v == Verdict::Missing)
        faults << QString("%1 › %2: %3 \"%4\"")
                      .arg(command_, where, v == Verdict::Other ? "the other language's" : "not in the table",
                           text);
    }
    faults.removeDuplicates();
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
  const Judge& judge_;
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
    "ID_HelpContents",
};

// The texts of the portfolio's Open dialog, Qt's own, in a folder with a subfolder and a
// small file: its captions, tooltips, side bar and the listed files' type, size and date.
QStringList OpenDialogTexts(test::ProgramOnDisk& rig) {
  const fs::path folder = rig.Folder("program");
  fs::create_directories(folder / "Kopior");
  std::ofstream(folder / "liten.prt") << "12345";
  QStringList texts;
  test::WhenModal<QFileDialog>([&](QFileDialog* d) {
    d->setDirectory(QString::fromStdString(folder.string()));
    auto* files = d->findChild<QTreeView*>("treeView");
    // Qt's file model reads the folder on a thread of its own.
    QTRY_VERIFY_WITH_TIMEOUT(files->model()->rowCount(files->rootIndex()) >= 2, 120000);
    QTRY_VERIFY_WITH_TIMEOUT(!files->model()->index(0, 3, files->rootIndex()).data().toString().isEmpty(),
                             120000);
    texts = ShownTexts(d);
    // The date column is as wide as its dates.
    const QString date = files->model()->index(0, 3, files->rootIndex()).data().toString();
    if (files->fontMetrics().horizontalAdvance(date) + 8 > files->header()->sectionSize(3))
      texts << "cut date: " + date;
    d->reject();
  });
  rig.program->Main().Commands().Action("ID_OpenPortfolio")->trigger();
  return texts;
}

// The texts of a menu's items, its submenus' included.
QStringList MenuTexts(const QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    texts << Plain(a->text()).trimmed() << a->toolTip().trimmed();
    if (a->menu()) texts << MenuTexts(a->menu());
  }
  return texts;
}

// The texts of one of Qt's own dialogs or menus as the program opens it.
QStringList QtDialogTexts(test::ProgramOnDisk& rig, const QString& dialog) {
  MainMDI& main = rig.program->Main();
  QStringList texts;
  if (dialog == "open") return OpenDialogTexts(rig);
  if (dialog == "colour") {
    test::WhenModal<frmColorSettings>([&](frmColorSettings* colours) {
      test::WhenModal<QColorDialog>([&](QColorDialog* picker) {
        texts = ShownTexts(picker);
        picker->reject();
      });
      QTest::mouseClick(colours->Swatch("picVolumeColor"), Qt::LeftButton);
      colours->reject();
    });
    main.Commands().Action("ID_ColorSettings")->trigger();
  } else if (dialog == "page set-up" || dialog == "printer") {
    // The preview of a chart, and from there the set-up of its page or of its printer: the
    // printer's with its options shown and its properties.
    main.Commands().SetChecked("Toolbar2.1", true);
    rig.program->Charts().ShowGraphFormCommand(false);
    QCoreApplication::processEvents();
    test::WhenModal<FrmPrint>([&](FrmPrint* preview) {
      if (dialog == "page set-up") {
        test::WhenModal<QPageSetupDialog>([&](QPageSetupDialog* d) {
          texts = ShownTexts(d);
          d->reject();
        });
        preview->cmdPageSetup()->click();
      } else {
        test::WhenModal<QPrintDialog>([&](QPrintDialog* d) {
          for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text().contains(">>")) b->click();
          texts = ShownTexts(d);
          auto* properties = d->findChild<QPushButton*>("properties");
          QVERIFY(properties);
          test::WhenModal<QDialog>([&](QDialog* shown) {
            texts << ShownTexts(shown);
            shown->reject();
          });
          properties->click();
          d->reject();
        });
        preview->cmdPrinterSetup()->click();
      }
      preview->reject();
    });
    main.Commands().Action("ID_Preview")->trigger();
  } else if (dialog == "help's menu") {
    // The menu over the contents' first link.
    main.Commands().Action("ID_HelpContents")->trigger();
    QTextBrowser* text = rig.program->Help().Window()->Browser();
    QTextCursor link(text->document());
    while (!link.atEnd() && !link.charFormat().isAnchor()) link.movePosition(QTextCursor::NextCharacter);
    link.movePosition(QTextCursor::NextCharacter);
    const std::unique_ptr<QMenu> menu(text->createStandardContextMenu(text->cursorRect(link).center()));
    texts = MenuTexts(menu.get());
  }
  texts.removeAll(QString());
  return texts;
}

// Arkiv → Inställningar, the language chosen, OK.
void ChooseLanguage(MainMDI& main, std::uint8_t language) {
  test::WhenModal<Frm_PrefNew>([language](Frm_PrefNew* d) {
    d->LanguageOption(language)->setChecked(true);
    d->cbOk->click();
  });
  main.Commands().Action("ID_Settings")->trigger();
}

// Every window a user can reach from the menus, with the windows they lead to, each judged
// as it shows: the commands in order, a screen and an optimisation run, the print preview,
// a portfolio whose object the catalogue lacks and, with `closing`, the chart picture with
// and without a chart and a recent portfolio gone (which leave no chart and no portfolio).
void WalkEveryWindow(Rig& rig, Walker& walker, bool closing = true) {
  walker.Script_("pk::frmIndicatortest", [](QWidget* w) {
    auto* test = static_cast<frmIndicatortest*>(w);
    emit test->treObjects->itemClicked(test::FindTreeItem(test->treObjects, "Industri", "Norrverk"), 0);
    test->settingsButton->click();
    test->cmdStart->click();
  });
  walker.Script_("pk::frmIndicatortestOptions",
                 [](QWidget* w) { static_cast<frmIndicatortestOptions*>(w)->advancedButton->click(); });
  walker.Script_("pk::frmTriggers", [](QWidget* w) { static_cast<frmTriggers*>(w)->cmbAdd->click(); });
  // Every report of the report window, chosen as a user does, and the dialogs to change a
  // row of the transactions.
  walker.Script_("pk::Frm_RepList", [&walker](QWidget* w) {
    auto* report = static_cast<Frm_RepList*>(w);
    for (int i = report->reportCombo->count() - 1; i >= 0; --i) {
      report->reportCombo->setCurrentIndex(i);
      emit report->reportCombo->activated(i);
      QCoreApplication::processEvents();
      walker.Look(w);
    }
    // The first is the transactions: a deposit, then a purchase.
    for (const int row : {0, 1}) {
      report->reportGrid->setCurrentCell(row, 0);
      report->cbChangeTransaction->click();
    }
  });
  walker.Script_("pk::frmOptions", [](QWidget* w) { static_cast<frmOptions*>(w)->resultGrid_DblClick(1); });
  // The replace dialog leaves only through its buttons.
  walker.Script_("pk::frmReplace", [](QWidget* w) { static_cast<frmReplace*>(w)->cbDelete->click(); });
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
  emit optimize->treObjects->itemClicked(test::FindTreeItem(optimize->treObjects, "Industri", "Norrverk"), 0);
  optimize->cMethod->setCurrentIndex(optimize->cMethod->findData("Moving Average"));
  const std::pair<QLineEdit*, const char*> fields[] = {{optimize->tbStartvarde1, "5"},
                                                       {optimize->tbSlutvarde1, "15"},
                                                       {optimize->tbStartvarde2, "20"},
                                                       {optimize->tbSlutvarde2, "30"},
                                                       {optimize->tbSteglangd, "5"}};
  for (const auto& [field, text] : fields) field->setText(text);
  walker.Run("Optimera", [optimize] { optimize->optimizeButton->click(); });
  // The print preview of the chart shown.
  walker.Run("ID_Preview", [&rig] { rig.main->Commands().Action("ID_Preview")->trigger(); });
  // The open portfolio saved with one more object, which the catalogue lacks, and opened:
  // the question to save the changes, the message naming the object and the replace
  // dialog, whose "Ta bort" gives back the portfolio as it was.
  PortfolioState missing = rig.program->State().Portfolio;
  missing.PortfolioObjects.push_back(ToFixedName("Saknas"));
  ++missing.PortfolioObjectCount;
  const std::string file = rig.Folder("program").string() + "/saknas.prt";
  QVERIFY(SavePortfolioFiles(DiskFileSystem(), missing, file, false).ok());
  rig.presenter.AnswerAlways(kAnswerNo);
  rig.file_dialogs.Answer(file);
  walker.Run("ID_OpenPortfolio", [&rig] { rig.main->Commands().Action("ID_OpenPortfolio")->trigger(); });
  rig.presenter.AnswerAlways(0);
  if (!closing) return;
  // The chart picture copied, then not for want of a chart; a recent portfolio gone.
  walker.Run("Toolbar2.25", [&rig] { rig.main->Commands().Action("Toolbar2.25")->trigger(); });
  rig.main->findChild<QMdiArea*>()->closeAllSubWindows();
  walker.Run("Toolbar2.25", [&rig] { rig.main->Commands().Action("Toolbar2.25")->trigger(); });
  // The save question before a new portfolio, cancelled.
  rig.presenter.Answer(kAnswerCancel);
  walker.Run("ID_NewPortfolio", [&rig] { rig.main->Commands().Action("ID_NewPortfolio")->trigger(); });
  AddMRUItem(rig.program->State().MRU, rig.Folder("borta.prt").string());
  walker.Run("mnuMRU(0)", [&rig] { rig.main->Commands().Action("mnuMRU(0)")->trigger(); });
}

}  // namespace

class OneLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // Each language from the start, and after a start in the other one whose every window
  // was opened once before the change: windows kept from before speak the new language.
  void everyWindowSpeaksTheLanguageInForce_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("language");
    QTest::addRow("Swedish") << int(kSwedish) << int(kSwedish);
    QTest::addRow("English") << int(kEnglish) << int(kEnglish);
    QTest::addRow("Swedish after English") << int(kEnglish) << int(kSwedish);
    QTest::addRow("English after Swedish") << int(kSwedish) << int(kEnglish);
  }
  void everyWindowSpeaksTheLanguageInForce() {
    QFETCH(int, start);
    QFETCH(int, language);
    Rig rig(static_cast<std::uint8_t>(start));
    if (start != language) {
      const Judge before(static_cast<std::uint8_t>(start), rig.names);
      Walker first(rig.main, before);
      WalkEveryWindow(rig, first, false);
      if (QTest::currentTestFailed()) return;
      Walker::Forget();
      ChooseLanguage(*rig.main, static_cast<std::uint8_t>(language));
      QCOMPARE(int(rig.program->State().Language().CurrentLanguage), language);
      rig.presenter.Clear();
    }
    const Judge judge(static_cast<std::uint8_t>(language), rig.names);
    Walker walker(rig.main, judge);
    WalkEveryWindow(rig, walker);
    if (QTest::currentTestFailed()) return;
    QStringList messages;
    for (const MessageRequest& m : rig.presenter.shown())
      messages << QString::fromStdString(m.text) << QString::fromStdString(m.title);
    walker.Judge_("message", messages);
    for (const QString& fault : walker.faults) qWarning("%s", qPrintable(fault));
    QVERIFY2(walker.faults.isEmpty(),
             qPrintable(QString("%1 texts not in the language").arg(walker.faults.size())));
    for (const char* window :
         {"pk::MainMDI", "pk::Frm_OwnGraph", "pk::Frm_PrefNew", "pk::frmIndicatortestResult",
          "pk::frmOptimizeResults", "pk::frmTriggerRegistration", "pk::Frm_BuySell", "pk::Frm_RepList",
          "pk::frmSearchResult", "pk::frmChangeTransaction", "pk::frmChangeCashDeposit",
          "pk::frmOptionsInput", "pk::HelpWindow", "pk::FrmPrint", "pk::frmReplace"})
      QVERIFY2(walker.visited.contains(window), window);
  }

  // Qt's own dialogs and menus share no text with the other language's but names, numbers
  // and dates: the Open dialog (folder types, sizes, months, the side bar), the colour
  // picker, the page set-up and the printer dialog with its options and properties, and the
  // help text's menu over a link follow the program, not the machine's locale.
  void qtDialogsSpeakTheLanguageInForce_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("swedish");  // texts the Swedish dialog shows
    QTest::addColumn<QStringList>("english");
    QTest::addRow("open") << "open" << QStringList{"Mapp", "Dator", "5 byte"}
                          << QStringList{"Folder", "Computer", "5 bytes"};
    QTest::addRow("colour") << "colour" << QStringList{"Välj färg", "Hämta färg från skärmen"}
                            << QStringList{"Select Color", "Pick Screen Color"};
    QTest::addRow("page set-up") << "page set-up" << QStringList{"Sidinställningar", "Papper", "Marginaler"}
                                 << QStringList{"Page Setup", "Paper", "Margins"};
    QTest::addRow("printer") << "printer" << QStringList{"Skriv ut till fil (PDF)", "Skrivaregenskaper"}
                             << QStringList{"Print to File (PDF)", "Printer Properties"};
    QTest::addRow("help's menu") << "help's menu" << QStringList{"Kopiera länkadress"}
                                 << QStringList{"Copy Link Location"};
  }
  void qtDialogsSpeakTheLanguageInForce() {
    QFETCH(QString, dialog);
    QFETCH(QStringList, swedish);
    QFETCH(QStringList, english);
    if (QtSwedishCatalogue().isEmpty()) {
      if (test::RunningInCi()) QFAIL("Qt's Swedish catalogue (qt6-translations-l10n) is not installed");
      QSKIP("Qt's Swedish catalogue (qt6-translations-l10n) is not installed");
    }
    std::map<int, QStringList> texts;
    for (const std::uint8_t language : {kSwedish, kEnglish}) {
      test::ProgramOnDisk rig([](const fs::path& data) {
        if (!sample::WriteSampleData(DiskFileSystem(), data, false).ok())
          throw std::runtime_error("sample data");
      });
      test::MustWork(rig.settings->Save("GraphSettings", "Lang", std::to_string(language)));
      rig.use_qt_file_dialogs = true;
      rig.Restart();
      rig.StartShown(QSize(1000, 700));
      texts[language] = QtDialogTexts(rig, dialog);
      if (QTest::currentTestFailed()) return;
    }
    // The folders of the side bar and the look-in list, the paper sizes and the units of
    // type are names; the pages per sheet are numbers.
    std::set<QString> names{QDir::home().dirName().toUpper(), "PICA (P̸)", "DIDOT (DD)", "CICERO (CC)"};
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
      names.insert(QPageSize::name(QPageSize::PageSizeId(id)).toUpper());
    for (const char* layout : {"1 (1X1)", "2 (2X1)", "4 (2X2)", "6 (2X3)", "9 (3X3)", "16 (4X4)"})
      names.insert(layout);
    const Judge judge(kSwedish, names);
    QStringList shared;
    for (const QString& text : texts[kSwedish])
      if (texts[kEnglish].contains(text) && judge.Of(text) != Verdict::Passed && text != "OK" &&
          text != "HTML:" && !text.contains("Kopior") && !text.contains("liten"))
        shared << text;
    shared.removeDuplicates();
    QVERIFY2(shared.isEmpty(), qPrintable("in both languages: " + shared.join(" | ")));
    for (const std::uint8_t language : {kSwedish, kEnglish})
      for (const QString& text : texts[language]) QVERIFY2(!text.startsWith("cut date"), qPrintable(text));
    for (const QString& text : swedish) QVERIFY2(texts[kSwedish].contains(text), qPrintable(text));
    for (const QString& text : english) QVERIFY2(texts[kEnglish].contains(text), qPrintable(text));
  }
};

}  // namespace pk

using pk::OneLanguageTest;
PK_QTEST_REGISTER(OneLanguageTest)
#include "one_language_test.moc"
