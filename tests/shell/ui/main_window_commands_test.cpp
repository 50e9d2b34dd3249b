// The main window's commands on the whole program over the sample data: every menu item
// and main-toolbar button runs a command, and the help, About, "Close All", Window-menu and
// maker-label commands do what they say.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <fstream>

#include "backtest/ui/indicator_test_dialogs.h"
#include "backtest/ui/optimize_dialog.h"
#include "core/ui/progress_window.h"
#include "platform/image_memory.h"
#include "screening/ui/search_dialog.h"
#include "shell/command_rows.h"
#include "shell/startup_settings.h"
#include "shell/ui/about_form.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/help_about_commands.h"
#include "shell/ui/help_service.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// The menu items and main-toolbar buttons that run a command, with the items' shortcuts (a
// button sharing an item's entry shows the item's).
struct TableRow {
  const char* key;
  const char* shortcut;
};
constexpr TableRow kTable[] = {
    {"ID_NewPortfolio", "Ctrl+N"},
    {"ID_OpenPortfolio", "Ctrl+O"},
    {"ID_SavePortfolio", "Ctrl+S"},
    {"ID_SavePortfolioAs", ""},
    {"ID_Preview", ""},
    {"ID_Print", "Ctrl+P"},
    {"ID_Settings", ""},
    {"ID_Information", ""},
    {"ID_Exit", ""},
    {"ID_Quotes", "Ctrl+K"},
    {"ID_DayQuotes", "Ctrl+L"},
    {"ID_DayQuotesSettings", ""},
    {"ID_ColorSettings", ""},
    {"ID_ToolbarSettings", ""},
    {"ID_Search", ""},
    {"ID_Test", "Ctrl+T"},
    {"ID_Optimize", ""},
    {"ID_Trigger", "Ctrl+B"},
    {"ID_Option", "Ctrl+F"},
    {"ID_ParameterSettings", "Ctrl+I"},
    {"ID_StockTransaction", ""},
    {"ID_DepositWithdrawal", ""},
    {"ID_Dividend", ""},
    {"ID_AddObjectToPortfolio", ""},
    {"ID_Report", ""},
    {"ID_TileHorizontally", ""},
    {"ID_TileVertically", ""},
    {"ID_Cascade", ""},
    {"ID_ArrangeIcons", ""},
    {"ID_CloseAllChildForms", ""},
    {"ID_HelpContents", "Ctrl+F1"},
    {"ID_CheckForUpdates", ""},
    {"ID_About", ""},
    {"Toolbar1.1", ""},
    {"Toolbar1.2", ""},
    {"Toolbar1.3", ""},
    {"Toolbar1.4", ""},
    {"Toolbar1.5", ""},
    {"Toolbar1.7", ""},
    {"Toolbar1.9", ""},
    {"Toolbar1.10", ""},
    {"Toolbar1.11", ""},
    {"Toolbar1.12", ""},
    {"Toolbar1.13", ""},
    {"Toolbar1.14", ""},
    {"Toolbar1.15", ""},
};

// The program over the sample data folder, loaded as at start-up, with one chart window.
struct Rig : test::ProgramOnDisk {
  Rig() : ProgramOnDisk(test::WriteSampleOwnFiles), main(&program->Main()), charts(&program->Charts()) {
    main->resize(1100, 850);
    main->move(300, 200);
    main->show();
    if (!program->Load().Run().completed()) throw std::runtime_error("load");
    OpenChart();
  }
  Frm_OwnGraph* OpenChart() {
    if (charts->Windows().isEmpty()) {
      main->Commands().SetChecked("Toolbar2.1", true);
      charts->ShowGraphFormCommand(false);
    } else {
      main->Commands().Action("Toolbar2.2")->trigger();
    }
    QCoreApplication::processEvents();
    return charts->Windows().back();
  }
  CommandTable& Commands() { return main->Commands(); }
  QRect ClientArea() const {
    return QRect(main->MdiArea()->mapToGlobal(QPoint(0, 0)), main->MdiArea()->size());
  }

  MainMDI* main;
  ChartWindows* charts;
};

bool IsCommandRow(const QString& key) {
  const CommandRow* row = FindCommandRow(key.toStdString());
  return row != nullptr && row->kind == RowKind::Command;
}

}  // namespace

class MainWindowCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyRowExistsWithItsShortcutAndRunsItsCommand_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shortcut");
    for (const TableRow& row : kTable) QTest::addRow("%s", row.key) << row.key << row.shortcut;
  }
  void everyRowExistsWithItsShortcutAndRunsItsCommand() {
    QFETCH(QString, key);
    QFETCH(QString, shortcut);
    Rig rig;
    QVERIFY(rig.Commands().Contains(key));
    QAction* action = rig.Commands().Action(key);
    if (key.startsWith("ID_")) QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QVERIFY2(rig.Commands().IsAttached(key), "no command attached");
    QVERIFY(action->isEnabled());
  }

  // No entry of the menus, the main toolbar or the chart toolbar is a disabled stub: every
  // command entry has its command, but the hidden "Fishnet Inställningar". (The drawing-tool
  // toolbar attaches its buttons itself.)
  void noEntryIsLeftWithoutACommand() {
    Rig rig;
    QStringList missing;
    for (const QString& key : rig.Commands().Keys()) {
      if (!IsCommandRow(key) || key == "ID_FishNetSettings" || key.startsWith("Toolbar3.")) continue;
      if (!rig.Commands().IsAttached(key)) missing << key;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    QVERIFY(!rig.Commands().IsAttached("ID_FishNetSettings"));
    QVERIFY(!rig.Commands().Action("ID_FishNetSettings")->isVisible());
  }

  // Each way to the help opens the help window at the page of the window that asked, in
  // the language in force.
  void helpOpensThePageOfTheWindowThatAsked_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    struct Way {
      const char* way;
      const char* page;
    };
    for (const Way w :
         {Way{"menu item", "index"}, Way{"button 7", "index"}, Way{"F1 in the main window", "index"},
          Way{"F1 in a chart window", "chart"}, Way{"F1 in the alert list", "alerts"}}) {
      QTest::addRow("%s, Swedish", w.way)
          << w.way << int(kSwedish) << QString("sv/%1.html").arg(w.page) << "Hjälp";
      QTest::addRow("%s, English", w.way)
          << w.way << int(kEnglish) << QString("en/%1.html").arg(w.page) << "Help";
    }
  }
  void helpOpensThePageOfTheWindowThatAsked() {
    QFETCH(QString, way);
    QFETCH(int, language);
    Rig rig;
    rig.program->State().Language().CurrentLanguage = static_cast<std::uint8_t>(language);
    const std::size_t boxes = rig.presenter.shown().size();
    if (way == "menu item") {
      rig.Commands().Action("ID_HelpContents")->trigger();
    } else if (way == "button 7") {
      rig.Commands().Action("Toolbar1.7")->trigger();
    } else if (way == "F1 in the main window") {
      QTest::keyClick(rig.main, Qt::Key_F1);
    } else if (way == "F1 in a chart window") {
      QTest::keyClick(rig.charts->Windows().back(), Qt::Key_F1);
    } else {
      test::WhenModal<QDialog>([](QDialog* list) {
        QTest::keyClick(list, Qt::Key_F1);
        list->reject();
      });
      rig.Commands().Action("ID_Trigger")->trigger();
    }
    HelpWindow* help = rig.main->findChild<HelpWindow*>();
    QVERIFY(help && help->isVisible());
    QTEST(help->Page(), "page");
    QTEST(help->windowTitle(), "title");
    QVERIFY(!help->Browser()->toPlainText().trimmed().isEmpty());
    QCOMPARE(rig.presenter.shown().size(), boxes);
    QVERIFY(rig.opened_urls.isEmpty());
  }

  // Every page a window asks for is there in both languages, and every link of a page
  // leads to a page; a page that is not there says so.
  void everyPageIsThereAndAMissingOneSaysSo() {
    Rig rig;
    HelpService& help = rig.program->Help();
    for (std::uint8_t language : {kSwedish, kEnglish}) {
      rig.program->State().Language().CurrentLanguage = language;
      QVERIFY(help.Open());
      QTextBrowser* browser = help.Window()->Browser();
      const QStringList pages = QDir(QString(":/help/") + (language == kSwedish ? "sv" : "en")).entryList();
      QVERIFY(pages.size() >= 10);
      for (const QString& page : pages) {
        QVERIFY(help.Open(page.chopped(5).toStdString()));
        const QString html = browser->toHtml();
        static const QRegularExpression link("href=\"([^\"]+)\"");
        for (const QRegularExpressionMatch& m : link.globalMatch(html))
          QVERIFY2(pages.contains(m.captured(1)), qPrintable(page + " -> " + m.captured(1)));
      }
    }
    const std::size_t boxes = rig.presenter.shown().size();
    QVERIFY(!help.Open("no-such-page"));
    QCOMPARE(rig.presenter.shown().size(), boxes + 1);
    QCOMPARE(rig.presenter.last().text, std::string("file ' no-such-page.html ' missing"));
  }

  // The box stands centred across the main window's client area, a quarter of the room
  // down.
  void aboutBoxStandsAtTheQuarterPosition() {
    Rig rig;
    rig.main->setGeometry(20, 20, 760, 560);
    QCoreApplication::processEvents();
    QPoint place;
    QSize box, inner;
    QString version, title, copyright;
    bool modal = false, owned = false;
    test::WhenModal<Frm_About>([&](Frm_About* about) {
      place = about->frameGeometry().topLeft();
      box = about->frameGeometry().size();
      inner = about->size();
      version = about->lblVersion->text();
      copyright = about->lblCopyright->text();
      title = about->windowTitle();
      modal = about->isModal();
      owned = about->parentWidget() == rig.main;
      about->reject();
    });
    rig.Commands().Action("ID_About")->trigger();
    // The part of the area on the screen (the main window's least width reaches past it).
    const QRect area = rig.ClientArea().intersected(rig.main->screen()->availableGeometry());
    QCOMPARE(place,
             area.topLeft() + QPoint((area.width() - box.width()) / 2, (area.height() - box.height()) / 4));
    QCOMPARE(inner, QSize(rig.main->Twips(4785), rig.main->Twips(3585)));
    QCOMPARE(version, QString("Version 3.1.1 r31"));
    QCOMPARE(title, QString("Om"));
    QVERIFY(!copyright.isEmpty());
    QVERIFY(modal);
    QVERIFY(owned);
  }

  // A dialog placed by coordinates stands that far from the main window's client area (below
  // its menus and toolbars), and stays wholly on the screen when the main window is near the
  // screen's edge.
  void dialogsOpenAtTheirPlaceOnTheMainWindowAndOnTheScreen() {
    Rig rig;
    const QRect free = rig.main->screen()->availableGeometry();
    rig.main->resize(740, 550);
    struct Row {
      QPoint main_at;
      bool clamped;
    };
    for (const Row row :
         {Row{free.topLeft() + QPoint(40, 30), false}, Row{free.bottomRight() - QPoint(60, 50), true}}) {
      rig.main->move(row.main_at);
      QRect dialog;
      test::WhenModal<frmIndicatortest>([&](frmIndicatortest* d) {
        dialog = d->frameGeometry();
        d->reject();
      });
      rig.Commands().Action("ID_Test")->trigger();
      QVERIFY2(free.contains(dialog), qPrintable(QString("%1,%2").arg(dialog.x()).arg(dialog.y())));
      if (!row.clamped)
        QCOMPARE(dialog.topLeft(),
                 rig.ClientArea().topLeft() + QPoint(rig.main->Twips(500), rig.main->Twips(500)));
    }
  }

  void makerLabelOpensTheAddress() {
    Rig rig;
    auto* label = rig.main->Toolbar(1)->findChild<QLabel*>("Label1");
    QVERIFY(label);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label->toolTip(), QString(kMakerSiteAddress));
    QVERIFY(QString(kMakerSiteAddress).startsWith("https://"));
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(rig.opened_urls, QList<QUrl>{QUrl(kMakerSiteAddress)});
  }

  // Chart windows, the search, the optimiser and the progress window all close; the main
  // window stays.
  void closeAllClosesEveryChildWindow() {
    Rig rig;
    rig.OpenChart();
    QCOMPARE(rig.charts->Windows().size(), 2);
    rig.Commands().Action("ID_Search")->trigger();
    QVERIFY(rig.main->findChild<frmSearch*>());
    rig.Commands().Action("ID_Optimize")->trigger();
    auto* optimizer = rig.main->findChild<frmOptimize*>();
    QVERIFY(optimizer && optimizer->isVisible());
    Frm_Progress progress(rig.main, rig.program->State().Language());
    progress.show();
    rig.Commands().Action("ID_CloseAllChildForms")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(rig.charts->Windows().isEmpty());
    QVERIFY(rig.main->MdiArea()->subWindowList().isEmpty());
    QVERIFY(!rig.main->findChild<frmSearch*>() || !rig.main->findChild<frmSearch*>()->isVisible());
    QVERIFY(!rig.main->findChild<frmOptimize*>() || !rig.main->findChild<frmOptimize*>()->isVisible());
    QVERIFY(!progress.isVisible());
    QVERIFY(rig.main->isVisible());
  }

  // The chart windows' images lie on memory of their own: with twelve windows open at most
  // one closed window's image is kept for the next window, and "Close All" gives it all
  // back to the system.
  void closeAllGivesTheChartImagesMemoryBack() {
    const ImageMemoryUse before = ImageMemoryInUse();
    Rig rig;
    while (rig.charts->Windows().size() < 12) rig.OpenChart();
    const ImageMemoryUse open = ImageMemoryInUse();
    QVERIFY(open.Blocks >= before.Blocks + 12);
    rig.charts->Windows().back()->SubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rig.charts->Windows().size(), 11);
    const ImageMemoryUse one_closed = ImageMemoryInUse();
    QVERIFY(one_closed.Kept > 0);
    QVERIFY(one_closed.Mapped + one_closed.Kept <= open.Mapped + open.Kept);
    rig.Commands().Action("ID_CloseAllChildForms")->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(rig.charts->Windows().isEmpty());
    const ImageMemoryUse closed = ImageMemoryInUse();
    QCOMPARE(closed.Kept, std::size_t{0});
    QCOMPARE(closed.Mapped, before.Mapped);
    QCOMPARE(closed.Blocks, before.Blocks);
  }

  void windowMenuListsAndActivatesTheCharts() {
    Rig rig;
    Frm_OwnGraph* first = rig.charts->Windows().front();
    Frm_OwnGraph* second = rig.OpenChart();
    QCOMPARE(rig.main->MdiArea()->activeSubWindow(), second->SubWindow());
    QMenu* menu = rig.main->Menu("ID_Window");
    emit menu->aboutToShow();
    QList<QAction*> listed;
    for (QAction* a : menu->actions())
      if (a->isCheckable() && a->text().startsWith('&')) listed << a;
    QCOMPARE(listed.size(), 2);
    QVERIFY(listed[0]->text().endsWith(first->SubWindow()->windowTitle()));
    QVERIFY(!listed[0]->isChecked());
    QVERIFY(listed[1]->isChecked());
    listed[0]->trigger();
    QCOMPARE(rig.main->MdiArea()->activeSubWindow(), first->SubWindow());
  }
};

}  // namespace pk

using pk::MainWindowCommandsTest;
PK_QTEST_REGISTER(MainWindowCommandsTest)
#include "main_window_commands_test.moc"
