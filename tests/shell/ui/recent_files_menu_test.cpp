// The recent-files entries of the File menu over a settings file on disk: the list after a
// restart, a chosen entry whose file is gone, the placeholder, and a portfolio opened
// through the portfolio's seam.
#include "shell/ui/recent_files_menu.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "shell/ui/main_window_translation.h"
#include "shell/ui/object_selector_strip.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// One run of the program's main window over the settings file in `dir`.
struct Run {
  // Runs LoadMRUFileList in the body, after every member is built. A second Run over the same
  // folder therefore starts from whatever the first one saved.
  explicit Run(const QTemporaryDir& dir) : settings(dir.filePath("settings.ini").toStdString()) {
    load.LoadMRUFileList();
  }
  SettingsStore settings;
  RecordingPresenter presenter;
  // Uses the real disk, so an entry's existence check sees the files made by Touch. A path never
  // touched counts as gone.
  ShellEnvironment env{settings, DiskFileSystem(), presenter};
  ShellState state;
  ShellServices services;
  MainMDI main{state};
  MainSelectors selectors{main};
  MainWindowLoad load{state, env, services, main};
  // Declared last, so every argument it needs already exists.
  RecentFilesMenu& menu = InstallRecentFiles(main, load, state, env, services, selectors);

  // The File menu's texts between "Information" and "Exit", as the user sees them.
  QStringList Shown() {
    // Emits aboutToShow so the menu rebuilds its entries, then collects the visible items between
    // ID_Information and ID_Exit. Separators come out as "--".
    QMenu* file = main.Menu("ID_File");
    emit file->aboutToShow();
    QStringList shown;
    bool inside = false;
    for (QAction* a : file->actions()) {
      if (a->objectName() == "ID_Exit") break;
      if (inside && a->isVisible()) shown << (a->isSeparator() ? QString("--") : a->text());
      if (a->objectName() == "ID_Information") inside = true;
    }
    return shown;
  }
};

// Writes some content so the file exists on disk, and returns its full path.
std::string Touch(const QTemporaryDir& dir, const char* name) {
  const std::string path = dir.filePath(name).toStdString();
  std::ofstream(path) << "portfolio";
  return path;
}

}  // namespace

class RecentFilesMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // gone.prt is never created. The list is saved by one run and read by the next.
  void storedEntriesShowAfterARestartAndAGoneOneLeavesAtOnce() {
    QTemporaryDir dir;
    const std::string kept = Touch(dir, "A&B.prt");
    const std::string gone = dir.filePath("gone.prt").toStdString();
    const std::string last = Touch(dir, "Fond.prt");
    {
      Run first(dir);
      // Each added path goes to the top, so kept ends as &1, gone as &2 and last as &3. The "&" in
      // A&B.prt is doubled in the menu text so it shows as a literal character.
      for (const std::string& path : {last, gone, kept}) first.menu.AddMRUItem(path);
      QVERIFY(first.menu.SaveMRUFileList().ok());
    }
    Run again(dir);
    QCOMPARE(again.Shown(), (QStringList{"--", "&1 A&&B.prt", "&2 gone.prt", "&3 Fond.prt", "--"}));
    QVERIFY(again.main.Menu("ID_File")->toolTipsVisible());
    QCOMPARE(again.main.Commands().Action("mnuMRU(0)")->toolTip(), QString::fromStdString(kept));

    // Choosing the missing file shows one message and drops it from the list. The saved keys are
    // renumbered, so key 0 holds kept, key 1 holds last, and key 2 is gone.
    again.main.Commands().Action("mnuMRU(1)")->trigger();
    QCOMPARE(again.presenter.shown().size(), size_t{1});
    const MessageRequest& box = again.presenter.last();
    QCOMPARE(box.text, std::string("Portföljen hittades inte"));
    QCOMPARE(box.title, std::string(kApplicationTitle));
    QCOMPARE(box.icon, MessageIcon::None);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QCOMPARE(again.Shown(), (QStringList{"--", "&1 A&&B.prt", "&2 Fond.prt", "--"}));
    // A fresh store read from disk, which shows the removal was written at once.
    const SettingsStore file(dir.filePath("settings.ini").toStdString());
    QCOMPARE(file.Get(kRecentFilesSection, "0"), kept);
    QCOMPARE(file.Get(kRecentFilesSection, "1"), last);
    QVERIFY(!file.Has(kRecentFilesSection, "2"));
  }

  // An empty list shows the placeholder. Choosing it shows a message and writes no entry. A lone
  // missing entry, once chosen, empties the list: MRULastIndex becomes -1 and the placeholder
  // returns.
  void theLastGoneEntryBringsThePlaceholderBack() {
    QTemporaryDir dir;
    Run run(dir);
    QCOMPARE(run.Shown(), (QStringList{"--", "Inga s&enaste filer", "--"}));
    run.main.Commands().Action("mnuMRU(0)")->trigger();  // the placeholder: the message only
    QCOMPARE(run.presenter.shown().size(), size_t{1});
    QVERIFY(!run.settings.Has(kRecentFilesSection, "0"));

    run.menu.AddMRUItem(dir.filePath("gone.prt").toStdString());
    run.main.Commands().Action("mnuMRU(0)")->trigger();
    QCOMPARE(run.presenter.shown().size(), size_t{2});
    QCOMPARE(run.state.MRU.MRULastIndex, -1);
    QCOMPARE(run.Shown(), (QStringList{"--", "Inga s&enaste filer", "--"}));
  }

  // Each entry answers to its number: Alt and the File menu's key, then the digit.
  void anEntryIsChosenByItsNumber() {
    QTemporaryDir dir;
    Run run(dir);
    const std::string older = Touch(dir, "Fond.prt");
    run.menu.AddMRUItem(older);
    run.menu.AddMRUItem(Touch(dir, "Bank.prt"));
    QStringList opened;
    run.services.OpenRecentPortfolio = [&opened](const std::string& file) {
      opened << QString::fromStdString(file);
      return false;
    };
    // Translating after entries exist must not put the placeholder text over the first entry.
    TranslateMainWindow(run.main, run.state.Language());
    // The translation leaves a listed file in the place of "No recent files".
    QCOMPARE(run.main.Commands().Action("mnuMRU(0)")->text(), QString("&1 Bank.prt"));
    run.main.show();
    run.main.activateWindow();
    // The key clicks below only reach the menu once the main window is active.
    QVERIFY(QTest::qWaitForWindowActive(&run.main));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &run.main, 'a', Qt::AltModifier);  // Arkiv
    QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(run.main.Menu("ID_File")));
    QTest::keyClick(QApplication::activePopupWidget(), '2');
    QCOMPARE(opened, QStringList{QString::fromStdString(older)});
    QVERIFY(!QApplication::activePopupWidget());
  }

  // With no portfolio seam set, choosing the entry changes nothing. With the seam set, slot 0 of
  // PortfolioObjects is unused and count 2 covers slots 1 and 2. The selector shows the names
  // without trailing spaces, "ABJ" first, at position 0. The click handler runs once and no
  // message is shown.
  void anExistingFileOpensThroughThePortfolioSeam() {
    QTemporaryDir dir;
    Run run(dir);
    const std::string path = Touch(dir, "Fond.prt");
    run.menu.AddMRUItem(path);
    run.main.ObjectSelector()->addItems({"Old object"});
    run.main.Commands().Action("mnuMRU(0)")->trigger();  // no portfolio code yet: nothing
    QCOMPARE(run.main.ObjectSelector()->count(), 1);

    QStringList opened;
    int clicks = 0;
    run.main.SetSelectorClickHandler(Selector::Object, [&clicks] { ++clicks; });
    run.services.OpenRecentPortfolio = [&run, &opened](const std::string& file) {
      opened << QString::fromStdString(file);
      run.state.Portfolio.PortfolioOpen = true;
      run.state.Portfolio.PortfolioObjects = {"", "Volby B   ", "ABJ       "};
      run.state.Portfolio.PortfolioObjectCount = 2;
      return true;
    };
    run.main.Commands().Action("mnuMRU(0)")->trigger();
    QCOMPARE(opened, QStringList{QString::fromStdString(path)});
    QCOMPARE(run.selectors.ItemText(Selector::Object, 0), std::string("ABJ"));
    QCOMPARE(run.selectors.ItemText(Selector::Object, 1), std::string("Volby B"));
    QCOMPARE(run.main.Position(Selector::Object), 0);
    QCOMPARE(clicks, 1);
    QVERIFY(run.presenter.shown().empty());
    QCOMPARE(run.state.MRU.MRULastIndex, 0);  // a file that opens stays listed
  }
};

}  // namespace pk

using pk::RecentFilesMenuTest;
// Registers the class with the test runner.
PK_QTEST_REGISTER(RecentFilesMenuTest)
#include "recent_files_menu_test.moc"
