// The whole program speaks one language at a time: every window, in each language, shows
// only texts that are that language's side of a pair of the text table (names of objects,
// groups and files, numbers and dates aside), and Qt's own file dialog follows the
// program's language, not the machine's locale.
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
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
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "backtest/ui/indicator_test_dialogs.h"
#include "backtest/ui/indicator_test_result_window.h"
#include "chart/ui/color_settings_dialog.h"
#include "chart/ui/frm_print.h"
#include "core/text_table.h"
#include "core/ui/qt_translations.h"
#include "indicators/indicator_descriptors.h"
#include "platform/ui/window_rules.h"
#include "portfolio/portfolio_files.h"
#include "portfolio/ui/report_window.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "sample_data/sample_data.h"
#include "shell/recent_files.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/help_service.h"
#include "shell/ui/main_mdi.h"
#include "support/access_keys.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/program_walk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"
#include "support/testdata.h"

namespace pk {

namespace {

// The program of the walk, with the names that read alike in both languages.
struct Rig : test::WalkRig {
  explicit Rig(std::uint8_t language) : WalkRig(language, test::kLargerThanTheScreen) {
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
  }
  std::set<QString> names;  // upper-cased
};

using test::Plain;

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
    // A toolbar button's tooltip ends with what reaches its command: a key in Qt's own text
    // of keys, which follows the language in force ("Vecka (Ctrl+2)"), or the menus down to
    // the item that runs it, each a text of its own ("HLC (Diagram → Kurs → HLC)").
    if (const QRegularExpressionMatch tail = kReachTail.match(text); tail.hasMatch()) {
      const QString reach = tail.captured(2);
      const QKeySequence key = QKeySequence::fromString(reach, QKeySequence::NativeText);
      const bool is_key = key.count() == 1 && key.toString(QKeySequence::NativeText) == reach;
      if (is_key || reach.contains(kMenuStep)) {
        QStringList parts{tail.captured(1)};
        if (!is_key) parts << reach.split(kMenuStep);
        Verdict worst = Verdict::Own;
        for (const QString& part : parts) worst = Worse(worst, Of(part));
        return worst;
      }
    }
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
      worst = Worse(worst, v);
    }
    return worst == Verdict::Passed ? Verdict::Own : worst;
  }

 private:
  // The verdict of a text of two parts: the other language's before a missing text, either
  // before one of the language in force.
  static Verdict Worse(Verdict a, Verdict b) {
    if (a == Verdict::Other || b == Verdict::Other) return Verdict::Other;
    return a == Verdict::Missing || b == Verdict::Missing ? Verdict::Missing : a;
  }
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
  // A tooltip's last part in brackets; a step down the menus.
  inline static const QRegularExpression kReachTail{QStringLiteral("^(.+) \\(([^()]+)\\)$")};
  inline static const QString kMenuStep = QStringLiteral(" \u2192 ");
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

// Judges the texts of each window the walk visits, on every page of its tab strips, and
// looks for labels shown twice in one grid or toolbar; each fault is named by the command
// and window it was seen in.
class LanguageLook {
 public:
  LanguageLook(test::Walk& walk, std::uint8_t language, const std::set<QString>& names)
      : walk_(walk), judge_(language, names) {
    walk.look = [this](QWidget* window) { Look(window); };
  }
  // Judges the texts `window` shows now.
  void Look(QWidget* window) {
    QStringList texts = test::OnEveryTab(window, ShownTexts);
    const QString where = window->metaObject()->className();
    JudgeTexts(where, texts);
    for (const QString& twice : RepeatedLabels(window))
      faults << QString("%1 › %2: twice \"%3\"").arg(walk_.Command(), where, twice);
    faults.removeDuplicates();
  }
  // Judges `texts` seen in `where` (a window's class, or "message") and records each one
  // of the other language or missing from the table as a fault.
  void JudgeTexts(const QString& where, QStringList texts) {
    texts.removeDuplicates();
    for (const QString& text : texts) {
      const Verdict v = judge_.Of(text);
      if (v == Verdict::Other || v == Verdict::Missing)
        faults << QString("%1 › %2: %3 \"%4\"")
                      .arg(walk_.Command(), where,
                           v == Verdict::Other ? "the other language's" : "not in the table", text);
    }
    faults.removeDuplicates();
  }

  QStringList faults;

 private:
  test::Walk& walk_;
  const Judge judge_;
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

// test::WalkEveryWindow and the states that bring up more texts: every window a user can
// reach from the menus, with the windows they lead to, each judged as it shows, every
// report of the report window among them; then the print preview, a
// portfolio whose object the catalogue lacks, the chart picture with and without a chart
// and a recent portfolio gone (which leave no chart and no portfolio).
void WalkWindowsReportsAndMessages(Rig& rig, test::Walk& walk) {
  // Every report, chosen as a user does.
  walk.AddStep("pk::Frm_RepList", [&walk](QWidget* w) {
    auto* report = static_cast<Frm_RepList*>(w);
    for (int i = report->reportCombo->count() - 1; i >= 0; --i) {
      report->reportCombo->setCurrentIndex(i);
      emit report->reportCombo->activated(i);
      QCoreApplication::processEvents();
      walk.look(w);
    }
  });
  // The profit test with its stops on, so that its trade grid names why trades closed:
  // the signal, inactivity, the maximum loss and the profit target.
  walk.AddStep("pk::frmIndicatortestStops", [](QWidget* w) {
    auto* stops = static_cast<frmIndicatortestStops*>(w);
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
             stops->chkInactivityLong, stops->chkInactivityShort, stops->optInactivityPercent,
             stops->chkMaxlossLong, stops->chkMaxlossShort, stops->optMaxlossPercent,
             stops->chkProfitTakingLong, stops->chkProfitTakingShort, stops->optProfitTakingPercent,
             stops->chkTrailingLong, stops->chkTrailingShort, stops->optTrailingPercent})
      box->setChecked(true);
    for (const auto& [field, text] : {std::pair{stops->txtInactivityPeriods, "3"},
                                      {stops->txtInactivityChange, "2"},
                                      {stops->txtMaxlossLevel, "2"},
                                      {stops->txtProfitTakingTarget, "3"},
                                      {stops->txtTrailingProfitRisk, "6"},
                                      {stops->txtTrailingPeriods, "2"}})
      field->setText(text);
    stops->cmdOK[0]->click();
  });
  // The stops closed trades: the grid names three stops besides the signal's "Normal".
  walk.AddStep("pk::frmIndicatortestResult", [](QWidget* w) {
    const QTableWidget* trades = static_cast<frmIndicatortestResult*>(w)->TradesGrid;
    QStringList reasons;
    for (int r = 0; r < trades->rowCount(); ++r)
      if (const QTableWidgetItem* cell = trades->item(r, 4)) reasons << cell->text();
    reasons.removeDuplicates();
    QVERIFY2(reasons.size() >= 4, qPrintable(reasons.join(", ")));
  });
  test::WalkEveryWindow(rig, walk);
  // The print preview of the chart shown.
  walk.Run("ID_Preview");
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
  walk.Run("ID_OpenPortfolio");
  rig.presenter.AnswerAlways(0);
  // The chart picture copied, then not for want of a chart; a recent portfolio gone.
  walk.Run("Toolbar2.25");
  rig.main->MdiArea()->closeAllSubWindows();
  walk.Run("Toolbar2.25");
  // The save question before a new portfolio, cancelled.
  rig.presenter.Answer(kAnswerCancel);
  walk.Run("ID_NewPortfolio");
  AddMRUItem(rig.program->State().MRU, rig.Folder("borta.prt").string());
  walk.Run("mnuMRU(0)");
}

// The windows open besides the main window: its child windows and the others shown.
QList<QWidget*> OpenWindows(Rig& rig) {
  QList<QWidget*> open;
  for (QMdiSubWindow* sub : rig.main->MdiArea()->subWindowList()) open << MdiChildWindow(sub);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && IsOpenedWindow(w)) open << w;
  open.removeAll(nullptr);
  return open;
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
      test::Walk first(rig);
      const LanguageLook before(first, static_cast<std::uint8_t>(start), rig.names);
      // Every window opened once; the optimiser with its result, the screen and the help
      // stay open through the change.
      test::WalkEveryWindow(rig, first);
      if (QTest::currentTestFailed()) return;
      test::Walk::Forget();
      test::ChooseLanguage(*rig.main, static_cast<std::uint8_t>(language));
      QCOMPARE(int(rig.program->State().Language().CurrentLanguage), language);
      rig.presenter.Clear();
    }
    test::Walk walk(rig);
    LanguageLook look(walk, static_cast<std::uint8_t>(language), rig.names);
    // The windows left open through the change follow it.
    if (start != language) {
      QStringList kept;
      for (QWidget* window : OpenWindows(rig)) {
        look.Look(window);
        kept << window->metaObject()->className();
      }
      for (const char* window :
           {"pk::frmOptimize", "pk::frmOptimizeResults", "pk::frmSearch", "pk::HelpWindow"})
        QVERIFY2(kept.contains(window), qPrintable(kept.join(", ")));
      // The help shows its page in the new language.
      QCOMPARE(rig.Help()->Page().section('/', 0, 0), QString(language == kEnglish ? "en" : "sv"));
    }
    WalkWindowsReportsAndMessages(rig, walk);
    if (QTest::currentTestFailed()) return;
    QStringList messages;
    for (const MessageRequest& m : rig.presenter.shown())
      messages << QString::fromStdString(m.text) << QString::fromStdString(m.title);
    look.JudgeTexts("message", messages);
    for (const QString& fault : look.faults) qWarning("%s", qPrintable(fault));
    QVERIFY2(look.faults.isEmpty(),
             qPrintable(QString("%1 texts not in the language").arg(look.faults.size())));
    for (const char* window :
         {"pk::MainMDI", "pk::Frm_OwnGraph", "pk::Frm_PrefNew", "pk::frmIndicatortestResult",
          "pk::frmOptimizeResults", "pk::frmTriggerRegistration", "pk::Frm_BuySell", "pk::Frm_RepList",
          "pk::frmSearchResult", "pk::frmChangeTransaction", "pk::frmChangeCashDeposit",
          "pk::frmOptionsInput", "pk::HelpWindow", "pk::FrmPrint", "pk::frmReplace"})
      QVERIFY2(walk.visited.contains(window), window);
  }

  // Each kind of fault the walk looks for is found alone, and a text composed of a name, a
  // table text and a date passes, as does a tooltip with its key or its menus: the deposit
  // dialog in Swedish, whole, then with one of its texts planted.
  void aPlantedTextIsFoundAlone_data() {
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("fault");  // the fault found; empty: none
    QTest::addRow("English caption") << "caption"
                                     << "the other language's \"Cancel\"";
    QTest::addRow("text missing from the table") << "missing"
                                                 << "not in the table \"Kursen föll brant\"";
    QTest::addRow("tooltip in the other language") << "tooltip"
                                                   << "the other language's \"Date\"";
    QTest::addRow("English part of a composed text") << "composed English"
                                                     << "the other language's \"Norrverk: Date: 2024-07-15\"";
    QTest::addRow("Swedish composed text") << "composed Swedish" << QString();
    QTest::addRow("tooltip with its key") << "key" << QString();
    QTest::addRow("tooltip with its menus") << "menus" << QString();
    QTest::addRow("English tooltip with a key") << "key English"
                                                << "the other language's \"Date (Ctrl+Shift+2)\"";
    QTest::addRow("English menu in a tooltip") << "menus English"
                                               << "the other language's \"Datum (Diagram \u2192 Price)\"";
  }
  void aPlantedTextIsFoundAlone() {
    QFETCH(QString, plant);
    QFETCH(QString, fault);
    Rig rig(kSwedish);
    test::Walk walk(rig);
    LanguageLook look(walk, kSwedish, rig.names);
    QStringList whole;
    bool framed = false;
    test::WhenModal<frmCashDeposit>([&](frmCashDeposit* dialog) {
      look.Look(dialog);
      whole = look.faults;
      look.faults.clear();
      QGroupBox* frame = dialog->findChildren<QGroupBox*>().value(0);
      framed = frame != nullptr;
      if (plant == "caption") dialog->cancelButton->setText("&Cancel");
      if (plant == "tooltip") dialog->okButton->setToolTip("Date");
      if (plant == "key") dialog->okButton->setToolTip("Datum (Ctrl+Shift+2)");
      if (plant == "menus") dialog->okButton->setToolTip("Datum (Diagram \u2192 Kurs)");
      if (plant == "key English") dialog->okButton->setToolTip("Date (Ctrl+Shift+2)");
      if (plant == "menus English") dialog->okButton->setToolTip("Datum (Diagram \u2192 Price)");
      if (frame != nullptr && plant == "missing") frame->setTitle("Kursen föll brant");
      if (frame != nullptr && plant == "composed English") frame->setTitle("Norrverk: Date: 2024-07-15");
      if (frame != nullptr && plant == "composed Swedish") frame->setTitle("Norrverk: Datum: 2024-07-15");
      look.Look(dialog);
      dialog->reject();
    });
    rig.Trigger("ID_DepositWithdrawal");
    QVERIFY(framed);
    QVERIFY2(whole.isEmpty(), qPrintable(whole.join('\n')));
    if (fault.isEmpty()) {
      QVERIFY2(look.faults.isEmpty(), qPrintable(look.faults.join('\n')));
    } else {
      QVERIFY2(look.faults.size() == 1 && look.faults[0].endsWith("pk::frmCashDeposit: " + fault),
               qPrintable("found: " + look.faults.join(" | ")));
    }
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
      test::ProgramOnDisk rig(test::WriteSampleOwnFiles);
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
