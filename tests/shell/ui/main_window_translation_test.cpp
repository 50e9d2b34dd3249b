// The main window's translation on the whole program over the sample data: menus, toolbar
// tooltips, the fixed groups and the indicator selectors both ways, and the menu pictures.
#include "shell/ui/main_window_translation.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <map>

#include "core/text_prompt.h"
#include "core/ui/qt_translations.h"
#include "core/ui/text_prompt_dialog.h"
#include "platform/ui/qt_file_dialogs.h"
#include "shell/toolbar_layouts.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/image_list.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "shell/ui/toolbar_settings_dialog.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"
#include "support/testdata.h"

namespace pk {

namespace {

// The whole program over the sample files, loaded in the language given as its stored number ("1"
// or "2"); qFatal ends the entire test run if the load does not complete.
struct Loaded : test::ProgramOnDisk {
  explicit Loaded(const char* language)
      : ProgramOnDisk(test::WriteSampleOwnFiles), main(program->Main()), state(program->State()) {
    // The language is stored before the load runs, so the load itself translates into it.
    test::MustWork(settings->Save("GraphSettings", "Lang", language));
    if (!program->Load().Run().completed()) qFatal("load failed");
  }
  // Sets the language in force and runs the main window's translation directly, without going
  // through test::ChooseLanguage as the other tests do.
  void Translate(std::uint8_t language) {
    state.Language().CurrentLanguage = language;
    TranslateMainWindow(main, state.Language());
  }
  QStringList Items(Selector selector) const {
    QStringList items;
    for (int i = 0; i < main.SelectorBox(selector)->count(); ++i)
      items << main.SelectorBox(selector)->itemText(i);
    return items;
  }
  // Counts every action of the menu bar at every level, submenu entries included, so a lost or
  // duplicated item changes the count; e.g. a bar of one menu holding two items, one of them a
  // submenu of three, gives 1 + 2 + 3 = 6.
  int MenuActionCount() const {
    int n = 0;
    // A std::function, not a plain lambda, so the lambda can call itself for submenus.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
      for (QAction* a : actions) {
        ++n;
        if (a->menu()) walk(a->menu()->actions());
      }
    };
    walk(main.menuBar()->actions());
    return n;
  }
  MainMDI& main;
  ShellState& state;
};

// The texts a user reads on the portfolio's Save dialog: its labels and buttons.
QStringList SaveDialogTexts(QWidget* parent) {
  // The program's own file dialogs, parented to the main window so they pick up its translation.
  QtFileDialogs dialogs(parent);
  QStringList texts;
  // Registered before SaveFile opens the dialog; it reads the labels found by their object names
  // and the button texts with mnemonic ampersands removed, then rejects the dialog so no file is
  // chosen.
  test::WhenModal<QFileDialog>([&](QFileDialog* d) {
    for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      if (auto* l = d->findChild<QLabel*>(label)) texts << l->text().remove('&');
    if (auto* box = d->findChild<QDialogButtonBox*>())
      for (QAbstractButton* b : box->buttons()) texts << b->text().remove('&');
    d->reject();
  });
  (void)dialogs.SaveFile({"Spara portfölj som", "Portföljfiler (*.prt)", "*.prt", "prt", ""});
  // The texts come in the order labels then buttons, so two runs in the same language compare
  // equal as lists.
  return texts;
}

// Every caption of the main window and its chart windows: the window titles, each
// action's text and tooltip (menu items at every level, toolbar buttons), the entries of
// the selectors and the status panels.
QStringList Captions(MainMDI& main) {
  // The order follows findChildren, so two programs built the same way give lists that can be
  // compared entry by entry.
  QStringList captions{main.windowTitle()};
  for (const QAction* action : main.findChildren<QAction*>())
    captions << action->objectName() + ": " + action->text() + " | " + action->toolTip();
  for (const QComboBox* box : main.findChildren<QComboBox*>())
    for (int i = 0; i < box->count(); ++i) captions << box->objectName() + ": " + box->itemText(i);
  for (const QLabel* label : main.findChildren<QLabel*>())
    captions << label->objectName() + ": " + label->text();
  // Top-level windows and MDI subwindows contribute their titles, which brings in the chart
  // windows behind the current one.
  for (const QWidget* window : main.findChildren<QWidget*>())
    if (window->isWindow() || window->inherits("QMdiSubWindow")) captions << window->windowTitle();
  return captions;
}

// True only when the action has an icon whose 16-pixel image equals that of the given image-list
// entry.
bool ShowsPicture(const QAction* action, int image) {
  return !action->icon().isNull() &&
         action->icon().pixmap(16).toImage() == ImageList::Icon(image).pixmap(16).toImage();
}

}  // namespace

class MainWindowTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void theLoadTranslatesIntoTheLanguageInForce_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tools");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("all");
    // The first column is the language number as stored in the settings: "1" Swedish, "2" English.
    QTest::addRow("Swedish") << "1"
                             << "&Arkiv"
                             << "Verk&tyg"
                             << "&Hjälp"
                             << "Alla";
    QTest::addRow("English") << "2"
                             << "&File"
                             << "&Tools"
                             << "&Help"
                             << "All";
  }
  void theLoadTranslatesIntoTheLanguageInForce() {
    QFETCH(QString, language);
    Loaded p(language.toUtf8().constData());
    QTEST(p.main.Menu("ID_File")->title(), "file");
    QTEST(p.main.Menu("ID_Tools")->title(), "tools");
    QTEST(p.main.Menu("ID_Help")->title(), "help");
    // Entry 0 of the group selector is the program's own "all" group.
    QTEST(p.main.SelectorBox(Selector::Group)->itemText(0), "all");
    // Neither load showed a box.
    QVERIFY(p.presenter.shown().empty());
  }

  void changesLanguageBothWaysAndTwiceChangesNothing() {
    Loaded p("1");
    QComboBox* group = p.main.SelectorBox(Selector::Group);
    // A group named like a text of the table, after the program's own three.
    group->addItem("Alla");
    group->setCurrentIndex(1);
    QComboBox* first = p.main.SelectorBox(Selector::Indicator1);
    QComboBox* second = p.main.SelectorBox(Selector::Indicator2);
    // More than three entries are needed so that indexes 2 and 3 below exist in both indicator
    // selectors.
    QVERIFY(first->count() > 3);
    QCOMPARE(first->count(), second->count());
    first->setCurrentIndex(2);
    second->setCurrentIndex(3);
    // A copy of the active chart's settings, to show later that translating does not run any
    // selector's change handler.
    const ChartSettings record = ActiveChart(p.state.Chart);
    const QStringList swedish_indicators = p.Items(Selector::Indicator1);
    const QStringList objects = p.Items(Selector::Object);
    const int object_position = p.main.Position(Selector::Object);
    // The menu item count before any translation, compared after the round trip.
    const int actions = p.MenuActionCount();

    p.Translate(kEnglish);
    p.Translate(kEnglish);  // nothing has a pair any more
    QCOMPARE(p.main.Menu("ID_Tools")->title(), QString("&Tools"));
    QCOMPARE(p.main.Menu("ID_Help")->title(), QString("&Help"));
    QCOMPARE(p.main.Commands().Action("ID_Settings")->text(), QString("Se&ttings"));
    QCOMPARE(p.main.Commands().Action("ID_ToolbarSettings")->text(), QString("&Toolbar"));
    // Toolbar tooltips carry the shortcut in parentheses; the HLC one carries its menu path
    // instead.
    QCOMPARE(p.main.Commands().Action("Toolbar1.2")->toolTip(), QString("Open portfolio (Ctrl+O)"));
    QCOMPARE(p.main.Commands().Action("Toolbar2.9")->toolTip(), QString("Week (Ctrl+2)"));
    QCOMPARE(p.main.Commands().Action("Toolbar2.16")->toolTip(),
             QString("HLC (Chart \u2192 Price \u2192 HLC)"));
    QCOMPARE(p.Items(Selector::Group).first(), QString("All"));
    // The user's own "Alla" stays as it is; only the program's entry is translated.
    QCOMPARE(p.Items(Selector::Group).last(), QString("Alla"));
    QVERIFY(p.Items(Selector::Indicator1) != swedish_indicators);
    QCOMPARE(p.Items(Selector::Indicator2), p.Items(Selector::Indicator1));
    // Object names are data, not captions, and stay untranslated.
    QCOMPARE(p.Items(Selector::Object), objects);

    p.Translate(kSwedish);
    QCOMPARE(p.main.Menu("ID_Tools")->title(), QString("Verk&tyg"));
    QCOMPARE(p.main.Menu("ID_Help")->title(), QString("&Hjälp"));
    QCOMPARE(p.main.Commands().Action("Toolbar1.2")->toolTip(), QString("Öppna portfölj (Ctrl+O)"));
    QCOMPARE(p.main.Commands().Action("Toolbar2.9")->toolTip(), QString("Vecka (Ctrl+2)"));
    QCOMPARE(p.Items(Selector::Group).first(), QString("Alla"));
    // Back in Swedish, the indicator entries are exactly those before the change.
    QCOMPARE(p.Items(Selector::Indicator1), swedish_indicators);

    // The run-time chart buttons are translated as well.
    QCOMPARE(p.main.Commands().Action("Toolbar2.24")->toolTip(), QString("Flytande ruta (Ctrl+Shift+B)"));
    // These two buttons are added at run time, yet their tooltips follow the language too.
    QCOMPARE(p.main.Commands().Action("Toolbar2.25")->toolTip(),
             QString("Ta skärmbild av aktivt diagram (Ctrl+Shift+C)"));
    // Positions and the chart record stay; no selector's click ran.
    QCOMPARE(group->currentIndex(), 1);
    QCOMPARE(first->currentIndex(), 2);
    QCOMPARE(second->currentIndex(), 3);
    QCOMPARE(p.main.Position(Selector::Object), object_position);
    // The chart record equals the copy taken before the changes.
    QCOMPARE(ActiveChart(p.state.Chart), record);
    // Every item keeps its one picture; no menu item was added or lost.
    QCOMPARE(p.MenuActionCount(), actions);
    // Each row that names a picture must still show it.
    for (const CommandRow* row : MenuPictureRows())
      QVERIFY2(ShowsPicture(p.main.Commands().Action(row->item), row->image), row->item);
    // These items have no picture and must not gain one.
    for (const char* bare : {"ID_SavePortfolioAs", "ID_Settings", "ID_Information", "ID_Exit", "ID_About"})
      QVERIFY2(p.main.Commands().Action(bare)->icon().isNull(), bare);
  }

  // A toolbar left floating (its place kept from the run before) is a window titled with
  // its name as the toolbar dialog shows it, in the language in force, and follows a change
  // of language; its object name, under which its place is kept, stays.
  void aFloatingToolbarIsTitledByItsName_data() {
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("other_title");
    // Each row: which toolbar floats, the language of the start and its title there, then the
    // other language and its title.
    QTest::addRow("main toolbar, Swedish") << 1 << int(kSwedish) << "Arkiv" << int(kEnglish) << "File";
    QTest::addRow("chart toolbar, English") << 2 << int(kEnglish) << "Chart Settings" << int(kSwedish)
                                            << QString::fromUtf8("Diagraminställningar");
    QTest::addRow("drawing toolbar, Swedish")
        << 3 << int(kSwedish) << "Ritverktyg" << int(kEnglish) << "Drawing Tools";
  }
  void aFloatingToolbarIsTitledByItsName() {
    QFETCH(int, toolbar);
    QFETCH(int, start);
    QFETCH(QString, title);
    QFETCH(int, other);
    QFETCH(QString, other_title);
    test::ProgramOnDisk rig(test::WriteSampleOwnFiles);
    test::MustWork(rig.settings->Save("GraphSettings", "Lang", std::to_string(start)));
    // The drawing toolbar docks on the right, the others at the top; floating with a kept position
    // of (60, 300).
    ToolbarLayout floating;
    floating.area = toolbar == 3 ? ToolbarArea::Right : ToolbarArea::Top;
    floating.floating = true;
    floating.floating_pos = std::make_pair(60, 300);
    // Saved before the start so the start restores the toolbar floating.
    test::MustWork(SaveToolbarLayout(*rig.settings, toolbar, floating));
    rig.StartShown(QSize(900, 600));
    MainMDI& main = rig.program->Main();
    QToolBar* bar = main.Toolbar(toolbar);
    QVERIFY(bar->isFloating() && bar->isVisible() && bar->windowHandle() != nullptr);
    QCOMPARE(bar->windowHandle()->title(), title);
    // The object name stays as is in every language, since the toolbar's place is kept under it.
    QCOMPARE(bar->objectName(), QString("Toolbar%1").arg(toolbar));

    QString named;
    test::WhenModal<frmToolbarSettings>([&](frmToolbarSettings* d) {
      // The toolbar dialog's checkbox for this toolbar gives the name the floating window must
      // carry.
      named = (toolbar == 1 ? d->chkFile : toolbar == 2 ? d->chkGraphSettings : d->chkDraw)->text();
      d->reject();
    });
    OpenToolbarSettingsForm(main, rig.program->State().Language());
    QCOMPARE(named, title);

    // A change of language retitles the floating window, and the change back restores the first
    // title.
    test::ChooseLanguage(main, static_cast<std::uint8_t>(other));
    QCOMPARE(bar->windowHandle()->title(), other_title);
    test::ChooseLanguage(main, static_cast<std::uint8_t>(start));
    QCOMPARE(bar->windowHandle()->title(), title);
  }

  // After a change of language and back every caption is what a start in that language
  // shows, in spite of the table's texts with two pairs ("Kurser" and "Kurs" with "Price"),
  // the chart windows behind the current one's included.
  void aChangeAndBackShowsWhatAStartShows_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("other");
    QTest::addColumn<int>("charts");
    // Rows with two and three chart windows cover the windows behind the current one.
    QTest::addRow("Swedish, English, Swedish") << int(kSwedish) << int(kEnglish) << 1;
    QTest::addRow("English, Swedish, English") << int(kEnglish) << int(kSwedish) << 1;
    QTest::addRow("two charts: Swedish, English, Swedish") << int(kSwedish) << int(kEnglish) << 2;
    QTest::addRow("three charts: English, Swedish, English") << int(kEnglish) << int(kSwedish) << 3;
  }
  void aChangeAndBackShowsWhatAStartShows() {
    QFETCH(int, start);
    QFETCH(int, other);
    QFETCH(int, charts);
    // Presses chart button 1 and opens the first chart window, then opens each further window with
    // true.
    const auto open_charts = [charts](Loaded& p) {
      p.main.resize(1000, 700);
      p.main.show();
      p.main.Commands().SetChecked("Toolbar2.1", true);
      p.program->Charts().ShowGraphFormCommand(false);
      for (int i = 1; i < charts; ++i) p.program->Charts().ShowGraphFormCommand(true);
    };
    std::map<int, QStringList> started;
    // One fresh program per language gives the captions a start in that language shows.
    for (const int language : {start, other}) {
      Loaded fresh(std::to_string(language).c_str());
      open_charts(fresh);
      started[language] = Captions(fresh.main);
    }
    // A third program starts in one language and is switched to the other and back, its captions
    // compared with the fresh starts' each time.
    Loaded p(std::to_string(start).c_str());
    open_charts(p);
    test::ChooseLanguage(p.main, static_cast<std::uint8_t>(other));
    QCOMPARE(Captions(p.main), started[other]);
    test::ChooseLanguage(p.main, static_cast<std::uint8_t>(start));
    QCOMPARE(Captions(p.main), started[start]);
  }

  // Qt's own dialogs follow the language: the portfolio's file dialog and the text
  // question read Swedish in the Swedish program and English after the change.
  void qtsOwnDialogsFollowTheLanguage() {
    // Without Qt's Swedish catalogue the dialogs cannot read Swedish; a CI run fails rather than
    // skips.
    if (QtSwedishCatalogue().isEmpty()) {
      if (test::RunningInCi()) QFAIL("Qt's Swedish catalogue (qt6-translations-l10n) is not installed");
      QSKIP("Qt's Swedish catalogue (qt6-translations-l10n) is not installed");
    }
    Loaded p("1");
    // The Swedish program's Save dialog reads Swedish labels and buttons.
    const QStringList swedish = SaveDialogTexts(&p.main);
    QVERIFY2(swedish.contains("Spara") && swedish.contains("Avbryt"), qPrintable(swedish.join('|')));
    QVERIFY2(swedish.contains("Leta i:") && swedish.contains("Filnamn:"), qPrintable(swedish.join('|')));
    QString cancel;
    // Registered before AskText opens the question; reads the Cancel button text and rejects the
    // dialog.
    test::WhenModal<QInputDialog>([&](QInputDialog* d) {
      if (auto* box = d->findChild<QDialogButtonBox*>())
        cancel = box->button(QDialogButtonBox::Cancel)->text();
      d->reject();
    });
    QtTextPrompt prompt(&p.main);
    (void)prompt.AskText({"Skriv text", "Text", ""});
    QCOMPARE(cancel.remove('&'), QString("Avbryt"));

    // After the change to English the same dialog reads English.
    p.Translate(kEnglish);
    const QStringList english = SaveDialogTexts(&p.main);
    QVERIFY2(english.contains("Save") && english.contains("Cancel") && english.contains("Look in:"),
             qPrintable(english.join('|')));
    p.Translate(kSwedish);
    // And back in Swedish it reads exactly what it read before.
    QCOMPARE(SaveDialogTexts(&p.main), swedish);
  }
};

}  // namespace pk

using pk::MainWindowTranslationTest;
PK_QTEST_REGISTER(MainWindowTranslationTest)
#include "main_window_translation_test.moc"
