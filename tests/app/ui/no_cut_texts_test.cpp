// Every window and dialog of the whole program, in both languages and in the platform's
// font and the 11-point font of desktops, shows each of its texts whole: no label, button,
// tab, group title, header, grid cell or caption is wider than the room it is given, no
// label of several lines is lower than its lines, and nothing is elided. The windows are
// seen in the states that bring out long texts: a hover over the chart, a selected row,
// a screen of every criterion.
#include "support/no_cut_texts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "backtest/ui/indicator_test_dialogs.h"
#include "backtest/ui/indicator_test_result_window.h"
#include "chartwindow/ui/frm_own_graph.h"
#include "metastock_writer/metastock_writer.h"
#include "monitoring/ui/trigger_windows.h"
#include "platform/ui/qt_message_presenter.h"
#include "platform/ui/window_rules.h"
#include "portfolio/ui/frm_replace.h"
#include "portfolio/ui/report_window.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "screening/ui/search_dialog.h"
#include "screening/ui/search_result_window.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/program_walk.h"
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

// A MetaStock folder of one security for each name, so that the group selector lists them.
void WriteMetaStockFolders(const fs::path& data, const QStringList& names) {
  for (const QString& name : names) {
    const fs::path folder = data / name.toStdString();
    fs::create_directories(folder);
    MetaStockFixtureSecurity security;
    security.symbol = security.name = "ABJ";
    for (int day = 2; day <= 9; ++day) security.bars.push_back({.date = 20240100 + day, .close = 10});
    test::MustWork(WriteMetaStockFolder(DiskFileSystem(), folder, {security}));
  }
}

// Types `text` into the window with the keyboard focus as a keyboard does, a key for each
// character.
void TypeInto(QWindow* window, const QString& text) {
  for (const QChar c : text) {
    const char16_t code = c.toUpper().unicode();
    const auto key = code < 0x100 ? static_cast<Qt::Key>(code) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
  }
}

// The program of the walk in the font at `points`, with its data folder under a long path
// and purchases beyond the deposit (the cash is negative): states that bring out long texts.
struct Rig : FontScope, test::WalkRig {
  explicit Rig(std::uint8_t language, int points = 0)
      : FontScope(points),
        WalkRig(language, test::kLargerThanTheScreen, {.deposit = 1000, .long_data_path = true}) {}
};

// Looks at each window the walk visits for cut texts, on every page of its tab strips, and
// for a place off the screen; each fault is named by the command and window it was seen in.
class CutLook {
 public:
  CutLook(test::Walk& walk, QWidget* main) : walk_(walk), main_(main) {
    walk.look = [this](QWidget* window) { Look(window); };
  }
  // The window in the state it is in now, once more.
  void Check(QWidget* window, const QString& state) {
    const QString where = walk_.Command().isEmpty() ? state : walk_.Command() + " › " + state;
    for (const QString& fault : test::CutTexts(window))
      faults << where + " › " + window->metaObject()->className() + ": " + fault;
  }

  QStringList faults;

 private:
  void Look(QWidget* window) {
    QStringList found = test::OnEveryTab(window, test::CutTexts);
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
      faults << walk_.Command() + " › " + window->metaObject()->className() + ": " + fault;
  }

  test::Walk& walk_;
  QWidget* main_;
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
    test::Walk walk(rig);
    CutLook cut(walk, rig.main);
    // A selected row draws the alert list's headings bold.
    walk.AddStep("pk::frmTriggers", [&cut](QWidget* w) {
      auto* list = static_cast<frmTriggers*>(w);
      list->alertGrid->selectRow(0);
      cut.Check(list, "a selected row");
    });
    // A screen of every criterion.
    test::WalkEveryWindow(rig, walk, test::Screen::EveryCriterion);
    // The replace question of a portfolio object missing from the catalogue.
    std::vector<std::string> entries;
    for (const InvestInfo& object : rig.program->State().Objects.Objects.InvestmentArray)
      if (!object.DisplayName.empty()) entries.push_back(object.DisplayName);
    walk.Run("Ersätt", [&] { ShowReplaceDialog(entries, rig.program->State().Language(), rig.main); });
    // A message box of a short text under the program's title.
    walk.Run("Meddelande", [&] {
      QtMessagePresenter(rig.main).Show({"Filen saknas.", "Pelmora Kastrin 2"});
    });
    // A hover over the chart: the floating box and the status bar's read-out.
    Frm_OwnGraph* chart = ShownChart(rig);
    QVERIFY(chart);
    ShowFloatingBox(rig);
    QVERIFY(HoverOverBar(chart));
    cut.Check(chart, "hover");
    cut.Check(rig.main, "hover");
    for (const QString& fault : cut.faults) qWarning("%s", qPrintable(fault));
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
      QVERIFY2(walk.visited.contains(window), window);
    QVERIFY2(cut.faults.isEmpty(), qPrintable(QString("%1 texts cut").arg(cut.faults.size())));
  }

  // The windows kept open through a change of language (the optimiser with its result, the
  // screen, the help) make room for the new language's texts.
  void windowsKeptThroughAChangeShowTheirTextsWhole_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("language");
    QTest::addRow("English after Swedish") << int(kSwedish) << int(kEnglish);
    QTest::addRow("Swedish after English") << int(kEnglish) << int(kSwedish);
  }
  void windowsKeptThroughAChangeShowTheirTextsWhole() {
    QFETCH(int, start);
    QFETCH(int, language);
    Rig rig(static_cast<std::uint8_t>(start));
    test::Walk first(rig);
    test::WalkEveryWindow(rig, first);
    test::ChooseLanguage(*rig.main, static_cast<std::uint8_t>(language));
    QCOMPARE(int(rig.program->State().Language().CurrentLanguage), language);
    QList<QWidget*> kept;
    QStringList faults;
    for (QMdiSubWindow* sub : rig.main->MdiArea()->subWindowList()) kept << MdiChildWindow(sub);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && IsOpenedWindow(w)) kept << w;
    QStringList classes;
    kept.removeAll(nullptr);
    for (QWidget* window : kept) {
      classes << window->metaObject()->className();
      for (const QString& fault : test::OnEveryTab(window, test::CutTexts))
        faults << QString(window->metaObject()->className()) + ": " + fault;
    }
    for (const char* window : {"pk::frmOptimize", "pk::frmOptimizeResults", "pk::frmSearch"})
      QVERIFY2(classes.contains(window), qPrintable(classes.join(", ")));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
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
    QTest::addRow("choice of the profit test") << "choice"
                                               << "\"cmbIndicator\"";
    QTest::addRow("wrapped label") << "wrapped"
                                   << "QLabel \"Label1\" \"Totalt antal signaler:\" wraps";
    QTest::addRow("cell of the screen's result") << "cell"
                                                 << "cell";
    QTest::addRow("column beyond the window's edge") << "edge"
                                                     << "\"StatisticsGrid\" cell 0,4";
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
      rig.Trigger("ID_Trigger");
    } else if (kind == "value box") {
      test::WhenModal<Frm_RepList>([&](Frm_RepList* report) {
        look(report, [&] { narrower(report->labTotalCash, 1); });
        report->reject();
      });
      rig.Trigger("ID_Report");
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
      rig.Trigger("ID_DepositWithdrawal");
    } else if (kind == "floating box" || kind == "read-out") {
      Frm_OwnGraph* chart = ShownChart(rig);
      QVERIFY(chart);
      ShowFloatingBox(rig);
      QVERIFY(HoverOverBar(chart));
      QWidget* window = kind == "floating box" ? static_cast<QWidget*>(chart) : rig.main;
      QWidget* widget = kind == "floating box" ? static_cast<QWidget*>(chart->Lbl_title())
                                               : static_cast<QWidget*>(rig.main->StatusPanel(5));
      look(window, [&] { narrower(widget, 1); });
    } else if (kind == "choice") {
      test::WhenModal<frmIndicatortest>([&](frmIndicatortest* test) {
        look(test, [&] { narrower(test->cmbIndicator, 1); });
        test->reject();
      });
      rig.Trigger("ID_Test");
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
      rig.Trigger("ID_Test");
    } else if (kind == "edge") {
      // The profit test's statistics, their window narrower than the grid's columns.
      test::WhenModal<frmIndicatortest>([&](frmIndicatortest* test) {
        emit test->treObjects->itemClicked(test::FindTreeItem(test->treObjects, "Industri", "Norrverk"), 0);
        test::WhenModal<frmIndicatortestResult>([&](frmIndicatortestResult* result) {
          result->resultTabs->setCurrentIndex(frmIndicatortestResult::kStatisticsTab);
          look(result, [&] {
            result->setFixedWidth(result->width() - 2);
            QCoreApplication::processEvents();  // a window's new size comes back from the platform
          });
          result->reject();
        });
        test->cmdStart->click();
        test->reject();
      });
      rig.Trigger("ID_Test");
    } else if (kind == "wrapped" || kind == "cell") {
      rig.Trigger("ID_Search");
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
    PK_QREQUIRE_TESTDATA(folder);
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
    // Narrower, the selector shows the name elided: its start and its end.
    QComboBox* box = main.SelectorBox(Selector::Group);
    box->resize(box->width() - 30, box->height());
    const auto* field = qobject_cast<const SelectorLineEdit*>(box->lineEdit());
    QVERIFY(field);
    const QString shown = field->ShownText();
    QVERIFY2(shown.startsWith("meta") && shown.endsWith("res") && shown.contains(QChar(0x2026)),
             qPrintable(shown));
    QVERIFY(test::CutTexts(&main).isEmpty());
  }

  // MetaStock folders with names as long as a screen (182 characters) or a third of one:
  // the selectors keep the main window within its screen, where it stays as it grows, the
  // drawing toolbar and the last selector on it. A long name shows elided in the box and whole in the tooltip
  // (in lines as wide as the screen) and in the opened list, where the screen is wide enough.
  void longFolderNamesKeepTheWindowOnItsScreen() {
    const QString third = QString::fromUtf8("Småbolag i Norden och Baltikum – utdelande aktier (kvartal)");
    QString whole_screen;
    while (whole_screen.size() < 182) whole_screen += QString::fromUtf8("Tillväxtbolag_och_förvaltare ");
    whole_screen.truncate(182);
    test::ProgramOnDisk rig([&](const fs::path& data) {
      WriteMetaStockFolders(data, {third, whole_screen});
    });
    QVERIFY(rig.settings->Save("MISC", "FeedFormat", "MS").ok());
    MainMDI& main = rig.program->Main();
    main.move(200, 40);  // room on the right for the window as it was placed, not as it grows
    rig.StartShown(QSize(560, 500));
    const QRect screen = main.screen()->availableGeometry();
    QVERIFY2(main.minimumSizeHint().width() <= screen.width(),
             qPrintable(QString::number(main.minimumSizeHint().width())));
    QVERIFY2(screen.contains(main.frameGeometry()), qPrintable(test::RectText(main.frameGeometry())));
    main.showMaximized();
    QCoreApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(main.Toolbar(3)),
                       static_cast<QWidget*>(main.SelectorBox(Selector::Indicator2))}) {
      const QRect on_screen(w->mapToGlobal(QPoint(0, 0)), w->size());
      QVERIFY2(screen.contains(on_screen), qPrintable(w->objectName()));
    }

    QComboBox* box = main.SelectorBox(Selector::Group);
    const auto* field = qobject_cast<const SelectorLineEdit*>(box->lineEdit());
    QVERIFY(field);
    for (const QString& name : {whole_screen, third}) {
      main.SetPosition(Selector::Group, box->findText(name));
      QCOMPARE(box->currentText(), name);
      QVERIFY2(field->ShownText().contains(QChar(0x2026)), qPrintable(field->ShownText()));
      const QPoint at = field->rect().center();
      QHelpEvent hover(QEvent::ToolTip, at, field->mapToGlobal(at));
      QApplication::sendEvent(const_cast<SelectorLineEdit*>(field), &hover);
      QVERIFY(QToolTip::isVisible());
      QCOMPARE(QString(QToolTip::text()).remove('\n'), name);
      for (const QString& line : QToolTip::text().split('\n'))
        QVERIFY(QFontMetrics(QToolTip::font()).horizontalAdvance(line) < screen.width());
    }

    box->showPopup();
    QAbstractItemView* list = box->view();
    QVERIFY(screen.contains(QRect(list->mapToGlobal(QPoint(0, 0)), list->size())));
    const QModelIndex shorter = box->model()->index(box->findText(third), 0);
    QVERIFY(list->viewport()->width() >= list->sizeHintForIndex(shorter).width());
    // The entry the list highlights (by the mouse or the keys) shows whole beside it when
    // the list elides it.
    list->setCurrentIndex(box->model()->index(box->findText(whole_screen), 0));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QString(QToolTip::text()).remove('\n'), whole_screen);
    box->hidePopup();
  }

  // Text typed into a selector shows as typed, scrolled to its caret, and never elided: a
  // letter that completes a long name (its rest selected), the whole name, a text that
  // completes to nothing, while the open list has the keyboard and once it is closed. The
  // name chosen with Enter shows elided again. The keys come through the main window as
  // the window system hands them in.
  void aLongTextTypedShowsAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("elided");
    const QString name = QString::fromUtf8("Småbolag i Norden och Baltikum – utdelande aktier (kvartal)");
    const QString none = QString::fromUtf8("Småbolag i Norden och Baltikum med några fler ord");
    QTest::addRow("a letter completes") << QString::fromUtf8("Små") << QString() << false;
    // The first letter goes to the field itself; the list has the keyboard from the next on.
    QTest::addRow("the first letter completes") << "T" << QString() << false;
    QTest::addRow("the whole name") << name << QString() << false;
    QTest::addRow("a text that completes to nothing") << none << QString() << false;
    QTest::addRow("a letter completes, then Escape") << QString::fromUtf8("Små") << "Escape" << false;
    QTest::addRow("the whole name, then Escape") << name << "Escape" << false;
    QTest::addRow("a text that completes to nothing, then Escape") << none << "Escape" << false;
    QTest::addRow("the whole name, then End") << name << "End" << false;
    QTest::addRow("a letter completes, then Enter") << QString::fromUtf8("Små") << "Enter" << true;
  }
  void aLongTextTypedShowsAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(bool, elided);
    QString whole_screen;
    while (whole_screen.size() < 182) whole_screen += QString::fromUtf8("Tillväxtbolag_och_förvaltare ");
    whole_screen.truncate(182);
    const QString name = QString::fromUtf8("Småbolag i Norden och Baltikum – utdelande aktier (kvartal)");
    test::ProgramOnDisk rig([&](const fs::path& data) { WriteMetaStockFolders(data, {name, whole_screen}); });
    QVERIFY(rig.settings->Save("MISC", "FeedFormat", "MS").ok());
    MainMDI& main = rig.program->Main();
    rig.StartShown(QSize(560, 500));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QComboBox* box = main.SelectorBox(Selector::Group);
    auto* field = qobject_cast<SelectorLineEdit*>(box->lineEdit());
    QVERIFY(field);
    QWindow* window = main.windowHandle();

    QTest::mouseClick(window, Qt::LeftButton, {}, field->mapTo(&main, field->rect().center()));
    QVERIFY(field->hasFocus());
    QTest::keyClick(window, Qt::Key_End);
    for (int i = 0; i < 200 && !field->text().isEmpty(); ++i) QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
    TypeInto(window, typed);
    QVERIFY(box->view()->isVisible());
    if (then == "Escape") {
      QTest::keyClick(window, Qt::Key_Escape);
      QVERIFY(!box->view()->isVisible());
    } else if (then == "End") {
      QTest::keyClick(window, Qt::Key_Escape);
      QTest::keyClick(window, Qt::Key_Home);
      QTest::keyClick(window, Qt::Key_End);
    } else if (then == "Enter") {
      QTest::keyClick(window, Qt::Key_Return);
      QCOMPARE(box->currentText(), name);
    }
    QVERIFY2(!field->TextFits(), qPrintable(field->text()));
    const QString shown = field->ShownText();
    if (elided) {
      QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
      return;
    }
    QCOMPARE(shown, field->text());
    // The caret stands after the typed letters (before a completed rest), inside the field.
    QCOMPARE(field->cursorPosition(), typed.size());
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(field->rect().contains(caret.center()),
             qPrintable(test::RectText(caret) + " in " + test::RectText(field->rect())));
  }
};

}  // namespace pk

using pk::NoCutTextsTest;
PK_QTEST_REGISTER(NoCutTextsTest)
#include "no_cut_texts_test.moc"
