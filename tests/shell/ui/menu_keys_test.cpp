// The menus by the keyboard alone, in both languages: every menu item of the command table
// reached by its access keys (Alt and the letters) and by F10 and the arrows, Alt and F10 in
// and out of the menu bar, the chart windows chosen by their numbers, and Alt with a letter
// from a selector and from a chart window. Keys go where Qt delivers them: to the widget
// with the focus, or to the open menu.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include "chartwindow/ui/frm_own_graph.h"
#include "shell/menu_captions.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_translation.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

bool MenuEntry(const CommandRow& row) {
  return row.kind == RowKind::Menu || (row.kind == RowKind::Command && row.menu && row.item);
}

// The menus from the menu bar down to `row`, and the row itself.
std::vector<const CommandRow*> PathTo(const CommandRow& row) {
  std::vector<const CommandRow*> path{&row};
  while (path.front()->menu) path.insert(path.begin(), &CommandRowOf(path.front()->menu));
  return path;
}

QWidget* KeyTarget(QWidget& window) {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return &window;
}

void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(KeyTarget(window), key, modifiers);
}

// A key that types `c`, as the keyboard sends it (its text with it).
void Type(QWidget& window, char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(KeyTarget(window), static_cast<char>(std::tolower(static_cast<unsigned char>(c))),
                  modifiers);
}

// Alt pressed and released alone.
void Alt(QWidget& window) {
  QWidget* target = KeyTarget(window);
  QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
}

// The main window as the program builds its menus, in `language`: every menu item runs a
// command that notes its key, and every item and menu is enabled.
struct MenuRig {
  explicit MenuRig(std::uint8_t language) : main(state) {
    state.Language().CurrentLanguage = language;
    TranslateMainWindow(main, state.Language());
    for (const CommandRow& row : CommandRows()) {
      if (!MenuEntry(row)) continue;
      main.Commands().SetEnabled(row.item, true);
      if (row.kind == RowKind::Command)
        main.Commands().Attach(row.item, [this, key = row.item] { ran << key; });
    }
    main.resize(900, 600);
    main.show();
    main.activateWindow();
    active = QTest::qWaitForWindowActive(&main);
  }

  QAction* ActionOf(const CommandRow& row) {
    return row.kind == RowKind::Menu ? main.Menu(row.item)->menuAction() : main.Commands().Action(row.item);
  }
  // How many Down presses from the first entry of its menu reach `row`'s entry.
  int StepsTo(const CommandRow& row) {
    const QList<QAction*> entries = row.menu ? main.Menu(row.menu)->actions() : main.menuBar()->actions();
    int steps = 0;
    for (const QAction* entry : entries) {
      if (entry == ActionOf(row)) return steps;
      if (entry->isVisible() && !entry->isSeparator()) ++steps;
    }
    return -1;
  }
  // The menus whose titles the menu bar shows highlighted: filled with the style's colour of
  // a chosen entry over most of their place.
  QStringList HighlightedTitles() {
    QMenuBar* bar = main.menuBar();
    const QImage image = bar->grab().toImage();
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    QStringList titles;
    for (QAction* title : bar->actions()) {
      const QRect place = bar->actionGeometry(title);
      int marked = 0;
      for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
          if (image.pixel(x * image.width() / bar->width(), y * image.height() / bar->height()) == highlight)
            ++marked;
      if (marked * 2 > place.width() * place.height()) titles << title->menu()->objectName();
    }
    return titles;
  }
  bool MenusClosed() const {
    return QApplication::activePopupWidget() == nullptr && main.menuBar()->activeAction() == nullptr &&
           !main.menuBar()->hasFocus();
  }

  ShellState state;
  MainMDI main;
  QStringList ran;
  bool active = false;
};

}  // namespace

class MenuKeysTest : public QObject {
  Q_OBJECT

  static void Languages() {
    QTest::addColumn<int>("language");
    QTest::addRow("Swedish") << int(kSwedish);
    QTest::addRow("English") << int(kEnglish);
  }

 private slots:
  // Alt and the key of each menu on the way, then the item's key: the item runs, and the
  // menus close. A row without a key, or with one its menu shares, fails here.
  void everyItemRunsByItsAccessKeys_data() { Languages(); }
  void everyItemRunsByItsAccessKeys() {
    QFETCH(int, language);
    MenuRig rig(static_cast<std::uint8_t>(language));
    QVERIFY(rig.active);
    const LanguageState in{static_cast<std::uint8_t>(language)};
    QStringList failed;
    int items = 0;
    for (const CommandRow& row : CommandRows()) {
      if (row.kind != RowKind::Command || !MenuEntry(row) || row.hidden) continue;
      ++items;
      rig.ran.clear();
      const std::vector<const CommandRow*> path = PathTo(row);
      QString keys;
      for (const CommandRow* step : path) {
        const char key = AccessKeyOf(*step, in);
        keys += (step == path.front() ? "Alt+" : " ") + QString(QChar(key));
        Type(rig.main, key, step == path.front() ? Qt::AltModifier : Qt::NoModifier);
      }
      if (rig.ran != QStringList{row.item} || !rig.MenusClosed())
        failed << QString("%1: %2 ran %3").arg(row.item, keys, rig.ran.join(','));
      while (QApplication::activePopupWidget()) Press(rig.main, Qt::Key_Escape);
      if (rig.main.menuBar()->activeAction()) Press(rig.main, Qt::Key_Escape);
    }
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
    QVERIFY(items > 60);
  }

  // F10 marks the first menu's title; Right moves along the menu bar, Down opens a menu,
  // Down moves in it, Right opens a submenu and Enter runs the item.
  void everyItemRunsByF10AndTheArrows_data() { Languages(); }
  void everyItemRunsByF10AndTheArrows() {
    QFETCH(int, language);
    MenuRig rig(static_cast<std::uint8_t>(language));
    QVERIFY(rig.active);
    QStringList failed;
    for (const CommandRow& row : CommandRows()) {
      if (row.kind != RowKind::Command || !MenuEntry(row) || row.hidden) continue;
      rig.ran.clear();
      Press(rig.main, Qt::Key_F10);
      const std::vector<const CommandRow*> path = PathTo(row);
      for (int i = 0; i < rig.StepsTo(*path.front()); ++i) Press(rig.main, Qt::Key_Right);
      Press(rig.main, Qt::Key_Down);
      for (size_t level = 1; level < path.size(); ++level) {
        for (int i = 0; i < rig.StepsTo(*path[level]); ++i) Press(rig.main, Qt::Key_Down);
        Press(rig.main, path[level]->kind == RowKind::Menu ? Qt::Key_Right : Qt::Key_Return);
      }
      if (rig.ran != QStringList{row.item} || !rig.MenusClosed())
        failed << QString("%1 ran %2").arg(row.item, rig.ran.join(','));
      while (QApplication::activePopupWidget()) Press(rig.main, Qt::Key_Escape);
      if (rig.main.menuBar()->activeAction()) Press(rig.main, Qt::Key_Escape);
    }
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
  }

  // Alt pressed and released, and F10, put the keyboard in the menu bar on the first menu's
  // title, Escape out of an open menu on that menu's title: the title is drawn highlighted,
  // the others not. Escape, and F10 again, take the keyboard and the highlight away and give
  // the keyboard back to where it was.
  void altAndF10EnterAndLeaveTheMenuBar_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("again");
    QTest::addRow("Alt, Escape") << "Alt"
                                 << "ID_File" << false;
    QTest::addRow("F10, Escape") << "F10"
                                 << "ID_File" << false;
    QTest::addRow("F10, F10") << "F10"
                              << "ID_File" << true;
    QTest::addRow("Alt, Right, Escape") << "Alt Right"
                                        << "ID_View" << false;
    QTest::addRow("Alt+V, Escape, Escape") << "Alt+V Escape"
                                           << "ID_View" << false;
    QTest::addRow("F10, Down, Escape, Escape") << "F10 Down Escape"
                                               << "ID_File" << false;
  }
  void altAndF10EnterAndLeaveTheMenuBar() {
    QFETCH(QString, in);
    QFETCH(QString, title);
    QFETCH(bool, again);
    MenuRig rig(kSwedish);
    QVERIFY(rig.active);
    QComboBox* group = rig.main.SelectorBox(Selector::Group);
    group->setFocus();
    QVERIFY(group->hasFocus());
    QCOMPARE(rig.HighlightedTitles(), QStringList());
    for (const QString& key : in.split(' ')) {
      if (key == "Alt")
        Alt(rig.main);
      else if (key == "Alt+V")
        Type(rig.main, 'v', Qt::AltModifier);
      else
        Press(rig.main, key == "F10"     ? Qt::Key_F10
                        : key == "Right" ? Qt::Key_Right
                        : key == "Down"  ? Qt::Key_Down
                                         : Qt::Key_Escape);
    }
    QVERIFY(rig.main.menuBar()->hasFocus());
    QCOMPARE(rig.main.menuBar()->activeAction(), rig.main.Menu(title)->menuAction());
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(rig.HighlightedTitles(), QStringList{title});
    Press(rig.main, again ? Qt::Key_F10 : Qt::Key_Escape);
    QVERIFY(rig.MenusClosed());
    QVERIFY(group->hasFocus());
    QCOMPARE(rig.HighlightedTitles(), QStringList());
    QVERIFY(rig.ran.isEmpty());
  }

  // Every key of the command table runs its command, with the keyboard in a selector or in
  // a chart window's scroll bar; and every toolbar button's command is reached by keys, its
  // shortcut or its menu item's access keys, which its tooltip shows.
  void everyKeyRunsItsCommand_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("in_scroll_bar");
    QTest::addRow("Swedish, selector") << int(kSwedish) << false;
    QTest::addRow("English, selector") << int(kEnglish) << false;
    QTest::addRow("Swedish, scroll bar") << int(kSwedish) << true;
  }
  void everyKeyRunsItsCommand() {
    QFETCH(int, language);
    QFETCH(bool, in_scroll_bar);
    MenuRig rig(static_cast<std::uint8_t>(language));
    QVERIFY(rig.active);
    rig.main.AddRuntimeChartButtons();
    for (const CommandRow& row : CommandRows()) {
      if (row.kind != RowKind::Command || MenuEntry(row)) continue;
      rig.main.Commands().Attach(row, [&rig, key = row.Key()] { rig.ran << key; });
    }
    QWidget* focus = rig.main.SelectorBox(Selector::Group);
    if (in_scroll_bar) {
      auto* scroll = new QScrollBar(Qt::Horizontal);
      scroll->setFocusPolicy(Qt::StrongFocus);
      rig.main.MdiArea()->addSubWindow(scroll)->show();
      focus = scroll;
    }
    const LanguageState in{static_cast<std::uint8_t>(language)};
    QStringList failed;
    for (const CommandRow& row : CommandRows()) {
      if (row.kind != RowKind::Command) continue;
      QStringList keys;
      for (const std::string& key : ShortcutsOf(row)) keys << QString::fromStdString(key);
      for (const QString& key : keys) {
        focus->setFocus();
        rig.ran.clear();
        QTest::keySequence(KeyTarget(rig.main), QKeySequence(key));
        if (rig.ran != QStringList{row.Key()})
          failed << QString("%1: %2 ran %3").arg(row.Key(), key, rig.ran.join(','));
        while (QApplication::activePopupWidget()) Press(rig.main, Qt::Key_Escape);
        if (rig.main.menuBar()->hasFocus()) Press(rig.main, Qt::Key_Escape);
      }
      if (!row.button) continue;
      const QString tooltip = rig.main.Commands().Action(row.button)->toolTip();
      const QString shown = keys.isEmpty() ? QString::fromStdString(MenuPath(row, in))
                                           : QKeySequence(keys.front()).toString(QKeySequence::NativeText);
      if (shown.isEmpty() || !tooltip.endsWith("(" + shown + ")"))
        failed << QString("%1: the tooltip \"%2\" shows no key").arg(row.button, tooltip);
      if (!keys.isEmpty()) continue;
      // Alt and the access keys down the menus, as in the menus' own test.
      focus->setFocus();
      rig.ran.clear();
      const std::vector<const CommandRow*> path = PathTo(row);
      for (const CommandRow* step : path)
        Type(rig.main, AccessKeyOf(*step, in), step == path.front() ? Qt::AltModifier : Qt::NoModifier);
      if (rig.ran != QStringList{row.item})
        failed << QString("%1 by its menu ran %2").arg(row.button, rig.ran.join(','));
      while (QApplication::activePopupWidget()) Press(rig.main, Qt::Key_Escape);
    }
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
  }

  // The help lists every key of the command table, in both languages.
  void theHelpListsEveryKey_data() { Languages(); }
  void theHelpListsEveryKey() {
    QFETCH(int, language);
    const QString folder = QString(":/help/") + (language == kSwedish ? "sv" : "en");
    QString pages;
    for (const QString& page : QDir(folder).entryList({"*.html"})) {
      QFile file(folder + '/' + page);
      QVERIFY(file.open(QIODevice::ReadOnly));
      pages += QString::fromUtf8(file.readAll());
    }
    QStringList missing;
    for (const CommandRow& row : CommandRows()) {
      const std::vector<std::string> keys = ShortcutsOf(row);
      if (!keys.empty() && !pages.contains(QString::fromStdString(keys.front())))
        missing << QString::fromStdString(keys.front());
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
  }

  // The Window menu's list of chart windows: each by its number, a "&" of a title shown.
  void aChartWindowIsChosenByItsNumber_data() { Languages(); }
  void aChartWindowIsChosenByItsNumber() {
    QFETCH(int, language);
    MenuRig rig(static_cast<std::uint8_t>(language));
    QVERIFY(rig.active);
    QMdiSubWindow* first = rig.main.MdiArea()->addSubWindow(new QWidget);
    first->setWindowTitle("ABJ - Dag");
    QMdiSubWindow* second = rig.main.MdiArea()->addSubWindow(new QWidget);
    second->setWindowTitle("H&M - Vecka");
    first->show();
    second->show();
    rig.main.MdiArea()->setActiveSubWindow(first);
    const LanguageState in{static_cast<std::uint8_t>(language)};
    Type(rig.main, AccessKeyOf(CommandRowOf("ID_Window"), in), Qt::AltModifier);
    QStringList texts;
    for (const QAction* a : rig.main.Menu("ID_Window")->actions()) texts << a->text();
    QCOMPARE(texts.last(), QString("&2 H&&M - Vecka"));
    Type(rig.main, '2');
    QCOMPARE(rig.main.MdiArea()->activeSubWindow(), second);
    QVERIFY(rig.MenusClosed());
  }

  // With the keyboard in a selector or a chart window, Alt and a menu's key open the menu;
  // Alt with a key no menu has does nothing; neither types into the selector, nor changes
  // the object shown. Alt alone works the menu bar there too.
  void altWithALetterNeverTypesIntoASelector_data() { Languages(); }
  void altWithALetterNeverTypesIntoASelector() {
    QFETCH(int, language);
    test::ProgramOnDisk disk(test::WriteSampleOwnFiles);
    QVERIFY(disk.settings->Save("GraphSettings", "Lang", std::to_string(language)).ok());
    disk.MakeFirstStart();
    disk.StartShown({1000, 700});
    MainMDI& main = disk.program->Main();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(disk.program->Charts().Windows().size(), 1);
    QComboBox* object = main.SelectorBox(Selector::Object);
    const LanguageState in{static_cast<std::uint8_t>(language)};
    const char view = AccessKeyOf(CommandRowOf("ID_View"), in);

    const auto from = [&](QWidget* focus, const char* where) {
      focus->setFocus();
      QVERIFY2(focus->hasFocus(), where);
      const QString text = object->lineEdit()->text();
      const int shown = object->currentIndex();
      Type(main, 'n', Qt::AltModifier);  // a key of no menu
      QVERIFY2(!QApplication::activePopupWidget(), where);
      Type(main, view, Qt::AltModifier);
      QVERIFY2(QApplication::activePopupWidget() == main.Menu("ID_View"), where);
      Press(main, Qt::Key_Escape);
      Press(main, Qt::Key_Escape);
      QVERIFY2(focus->hasFocus(), where);
      Alt(main);
      QVERIFY2(main.menuBar()->hasFocus(), where);
      Press(main, Qt::Key_Escape);
      QVERIFY2(focus->hasFocus(), where);
      QCOMPARE(object->lineEdit()->text(), text);
      QCOMPARE(object->currentIndex(), shown);
    };
    from(object, "the object selector");
    from(main.SelectorBox(Selector::Group), "the group selector");
    from(disk.program->Charts().Windows().front(), "a chart window");
  }
};

}  // namespace pk

using pk::MenuKeysTest;
PK_QTEST_REGISTER(MenuKeysTest)
#include "menu_keys_test.moc"
