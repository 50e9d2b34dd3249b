// The main window: every command of the menus and toolbars with its caption and shortcut,
// which items share a button's entry, the states of entries without commands, the
// selector strip, the status bar and the first activation.
#include "shell/ui/main_mdi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include "core/day_numbers.h"
#include "core/today.h"
#include "core/ui/translate_form.h"
#include "shell/ui/image_list.h"
#include "support/qt_test.h"

namespace pk {

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that suffix. Every test builds its own ShellState and MainMDI, so
// no checked, enabled or selected state passes from one test to the next.
class MainMdiTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row is a command key, the caption its entry must show and the shortcut text it must
  // carry; an empty shortcut string means the entry must have no shortcut at all.
  void menuItemsHaveTheirCaptionsAndShortcuts_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    // Captions hold UTF-8 literals (Swedish letters and the two arrows at the end), so only the
    // caption column goes through QString::fromUtf8 below; keys and shortcuts are plain ASCII.
    const char* rows[][3] = {
        {"ID_NewPortfolio", "New portfolio ...", "Ctrl+N"},
        {"ID_OpenPortfolio", "Open portfolio ...", "Ctrl+O"},
        {"ID_SavePortfolio", "Save Portfolio", "Ctrl+S"},
        {"ID_SavePortfolioAs", "Save Portfolio As...", ""},
        {"ID_Preview", "Preview", ""},
        {"ID_Print", "Print", "Ctrl+P"},
        {"ID_Settings", "Inställningar", ""},
        {"ID_Information", "Information", ""},
        {"mnuMRU(0)", "No recent files", ""},
        {"ID_Exit", "Exit", ""},
        {"ID_Graph", "Kurs/indikator diagram", "Ctrl+G"},
        {"ID_NewGraph", "Ny Kurs/indikator diagram", ""},
        {"ID_Quotes", "Kurser", "Ctrl+K"},
        {"ID_DayQuotes", "Börslista", "Ctrl+L"},
        {"ID_DayQuotesSettings", "Inställningar för börslista", ""},
        {"ID_ColorSettings", "Färger", ""},
        {"ID_ToolbarSettings", "Verktygsrad", ""},
        {"ID_ShowVolume", "Omsättning", "Shift+F3"},
        {"ID_Ind1", "Indicator 1", "Shift+F1"},
        {"ID_Ind2", "Indicator 2", "Shift+F2"},
        {"ID_ShowHLC", "HLC", ""},
        {"ID_ShowColorSignalling", "Färgsignalering", ""},
        {"ID_ShowSupportResistance", "Stöd/motstånd", ""},
        {"ID_ShowKeyReversalDay", "Key reversal day", ""},
        {"ID_ShowReversalDay", "Reversal day", ""},
        {"ID_ShowOneDayReversal", "One day reversal", ""},
        {"ID_ShowTwoDayReversal", "Two day reversal", ""},
        {"ID_ShowPatternGap", "Pattern gap", ""},
        {"ID_ShowReversalGap", "Reversal gap", ""},
        {"ID_FishNet", "Fishnet", ""},
        {"ID_ShowMAV1", "MAV1", ""},
        {"ID_ShowMAV2", "MAV2", ""},
        {"ID_ShowBollinger", "Bollinger", ""},
        {"ID_ShowParabolic", "Parabolic", ""},
        {"ID_GraphScaleLinear", "Linjär", ""},
        {"ID_GraphScaleExponential", "Exponentiell", ""},
        {"ID_ScaleLineHorizontal", "Horisontellt", ""},
        {"ID_ScaleLineMinHorizontal", "Horisontelllt finindelat", ""},
        {"ID_ScaleLineVertical", "Vertikalt", ""},
        {"ID_GraphCloseWidthOnBar", "På stapel", ""},
        {"ID_GraphCloseWidthOne", "1 punkt", ""},
        {"ID_GraphCloseWidthTwo", "2 punkter", ""},
        {"ID_Search", "Sök", ""},
        {"ID_Test", "Vinsttest", "Ctrl+T"},
        {"ID_Optimize", "Optimera", ""},
        {"ID_FishNetSettings", "Fishnet Inställningar", ""},
        {"ID_Trigger", "Bevakning", "Ctrl+B"},
        {"ID_Option", "Option", "Ctrl+F"},
        {"ID_ParameterSettings", "Indikatorparametrar", "Ctrl+I"},
        {"ID_StockTransaction", "Ny aktietransaktion", ""},
        {"ID_DepositWithdrawal", "Insättning/uttag", ""},
        {"ID_Dividend", "Aktieutdelning", ""},
        {"ID_AddObjectToPortfolio", "Lägg till objekt i portfölj", ""},
        {"ID_Report", "Rapport", ""},
        {"ID_TileHorizontally", "Tile Horizontally", ""},
        {"ID_TileVertically", "Tile Vertically", ""},
        {"ID_Cascade", "Cascade", ""},
        {"ID_ArrangeIcons", "Arrange Icons", ""},
        {"ID_CloseAllChildForms", "Close All", ""},
        {"ID_HelpContents", "Innehåll", "Ctrl+F1"},
        {"ID_CheckForUpdates", "Check For Updates", ""},
        {"ID_About", "Om", ""},
        {"ID_PrevObject", "\u2190", ""},
        {"ID_NextObject", "\u2192", ""},
    };
    // Each row is named by its key, so a failing row reports which command it was.
    for (const auto& row : rows)
      QTest::addRow("%s", row[0]) << QString(row[0]) << QString::fromUtf8(row[1]) << QString(row[2]);
  }
  // Looks each key up in the command table and checks caption and shortcut. It also checks that
  // the entry starts disabled: an entry is only enabled once a command is attached, as
  // entriesShowEnabledOnlyWithACommandAndStatesNeverRunOne shows.
  void menuItemsHaveTheirCaptionsAndShortcuts() {
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    ShellState state;
    MainMDI main(state);
    // Action gives null for a key the table lacks; the QVERIFY2 stops the row with the key as its
    // message before anything dereferences it.
    QAction* action = main.Commands().Action(key);
    QVERIFY2(action, qPrintable(key));
    QCOMPARE(action->text(), caption);
    // QKeySequence("") is empty, so a row without a shortcut fails if the action has any.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QVERIFY2(!action->isEnabled(), "no command attached yet");
  }

  void menuBarOrderAndHiddenItem() {
    ShellState state;
    MainMDI main(state);
    QStringList titles;
    // Each top-level bar action must carry a menu, whose objectName is the menu's key; a bar
    // action without a menu would be dereferenced as null here.
    for (QAction* a : main.menuBar()->actions()) titles << a->menu()->objectName();
    QCOMPARE(titles, (QStringList{"ID_File", "ID_View", "ID_GraphMain", "ID_Tools", "ID_Porfolio",
                                  "ID_Window", "ID_Help"}));
    // The entry exists in the table but is not shown.
    QVERIFY(!main.Commands().Action("ID_FishNetSettings")->isVisible());
    // Positions of the menu-icon paths count visible items: "Bevakning" is item 3 of Tools.
    QList<QAction*> tools;
    // Only visible actions are counted, so a hidden entry in Tools cannot shift the index checked
    // next.
    for (QAction* a : main.Menu("ID_Tools")->actions())
      if (a->isVisible()) tools << a;
    // at(3) is zero-based: the fourth visible action, separators included if visible.
    QCOMPARE(tools.at(3)->objectName(), QString("ID_Trigger"));
    // Here all actions of the submenu count, hidden or not: index 5 is the sixth.
    QCOMPARE(main.Menu("ID_PriceGraph")->actions().at(5)->objectName(), QString("ID_ShowMAV1"));
    // The table also holds the menu's own entry, which is enabled without any attached command,
    // unlike the command entries checked in the first test.
    QVERIFY(main.Commands().Action("ID_Porfolio")->isEnabled());
  }

  // Buttons are numbered from 1, and the counts include separators, which take numbers like any
  // button.
  void toolbarsCountSeparatorsAndStyles() {
    ShellState state;
    MainMDI main(state);
    QCOMPARE(main.ToolbarButtonCount(1), 15);
    QCOMPARE(main.ToolbarButtonCount(2), 22);
    QCOMPARE(main.ToolbarButtonCount(3), 22);
    QCOMPARE(main.Toolbar(3)->orientation(), Qt::Vertical);
    QCOMPARE(main.toolBarArea(main.Toolbar(3)), Qt::RightToolBarArea);
    // Each pair is a toolbar number and the 1-based positions on it that must be separators.
    const QList<QPair<int, QList<int>>> separators = {{1, {6}}, {2, {7, 11, 15}}, {3, {5, 9, 12, 14}}};
    for (const auto& [toolbar, numbers] : separators)
      for (int n : numbers)
        QVERIFY2(main.ToolbarButton(toolbar, n)->isSeparator(), qPrintable(QString::number(n)));
    // Position 8 on toolbar 1 is neither a separator nor a command, so the loop below treats it as
    // a gap too.
    QVERIFY(!main.ToolbarButton(1, 8)->isSeparator());  // the placeholder: an empty gap
    // For every position, a command key "Toolbar<t>.<n>" must exist exactly when the place is no
    // gap: Toolbar1.6 is a separator, so Contains("Toolbar1.6") must be false, while Toolbar1.7
    // must be present.
    for (int toolbar = 1; toolbar <= 3; ++toolbar)
      for (int n = 1; n <= main.ToolbarButtonCount(toolbar); ++n) {
        // The key format joins toolbar and position with a dot, as the command table names
        // buttons.
        const QString key = QString("Toolbar%1.%2").arg(toolbar).arg(n);
        const bool gap = main.ToolbarButton(toolbar, n)->isSeparator() || (toolbar == 1 && n == 8);
        QVERIFY2(main.Commands().Contains(key) != gap, qPrintable(key));
      }
    QVERIFY(main.ToolbarButton(1, 14)->isCheckable());
    // A button's tooltip names the menu path of the same command, with arrows between the steps.
    QCOMPARE(main.ToolbarButton(1, 14)->toolTip(), QString("Fishnet (Diagram \u2192 Kurs \u2192 Fishnet)"));
    QCOMPARE(main.ToolbarButton(2, 19)->toolTip(), QString("Visa MAV1 (Diagram \u2192 Kurs \u2192 MAV1)"));
    // Here the tooltip carries the shortcut in parentheses instead of a menu path.
    QCOMPARE(main.ToolbarButton(3, 7)->toolTip(), QString("Flytta Fibonacci (tryck Z) (Ctrl+Shift+M)"));

    // The period buttons and the colours are exclusive groups.
    main.Commands().SetChecked("Toolbar2.8", true);
    // Checking 2.10 after 2.8 must uncheck 2.8, which only happens if both sit in one exclusive
    // group.
    main.Commands().SetChecked("Toolbar2.10", true);
    QVERIFY(!main.Commands().IsChecked("Toolbar2.8"));
    main.Commands().SetChecked("Toolbar3.15", true);
    // The same holds on toolbar 3 between positions 15 and 22.
    main.Commands().SetChecked("Toolbar3.22", true);
    QVERIFY(!main.Commands().IsChecked("Toolbar3.15"));

    // findChild searches all descendants of toolbar 1, so the label may sit inside a nested
    // widget.
    auto* label = main.Toolbar(1)->findChild<QLabel*>("Label1");
    QVERIFY(label);
    QCOMPARE(label->text(), QString("VARNHOLDENE"));
    // The colour is checked only as a substring of the style sheet, so other rules in the sheet do
    // not matter.
    QVERIFY(label->styleSheet().contains("rgb(128, 128, 0)"));
    // The expected x goes through main.Twips rather than a fixed pixel count, so the check holds
    // whatever factor Twips applies.
    QCOMPARE(main.Toolbar(1)->findChild<QWidget*>("Frame1")->x(), main.Twips(9675));
    QVERIFY(main.Toolbar(1)->findChild<QToolButton*>("Command1"));
  }

  // One entry for an item and its button only where both always share a state.
  void sharedAndSeparateEntries() {
    // Shared pairs must give the very same QAction pointer, so enabling, checking or attaching
    // through either name changes both.
    ShellState state;
    MainMDI main(state);
    const CommandTable& c = main.Commands();
    const QList<QPair<QString, QString>> shared = {{"ID_HelpContents", "Toolbar1.7"},
                                                   {"ID_Search", "Toolbar1.9"},
                                                   {"ID_Test", "Toolbar1.10"},
                                                   {"ID_Optimize", "Toolbar1.11"},
                                                   {"ID_Trigger", "Toolbar1.12"},
                                                   {"ID_Option", "Toolbar1.13"},
                                                   {"ID_FishNet", "Toolbar1.14"},
                                                   {"ID_ParameterSettings", "Toolbar1.15"},
                                                   {"ID_ShowVolume", "Toolbar2.12"},
                                                   {"ID_ShowHLC", "Toolbar2.16"},
                                                   {"ID_ShowColorSignalling", "Toolbar2.17"},
                                                   {"ID_ShowSupportResistance", "Toolbar2.18"},
                                                   {"ID_ShowMAV1", "Toolbar2.19"},
                                                   {"ID_ShowMAV2", "Toolbar2.20"},
                                                   {"ID_ShowBollinger", "Toolbar2.21"},
                                                   {"ID_ShowParabolic", "Toolbar2.22"}};
    // Pointers are compared, not texts: two actions with equal captions would still fail.
    for (const auto& [item, button] : shared) QVERIFY2(c.Action(item) == c.Action(button), qPrintable(item));
    const QList<QPair<QString, QString>> separate = {
        {"ID_Graph", "Toolbar2.1"},         {"ID_NewGraph", "Toolbar2.2"},
        {"ID_Print", "Toolbar1.5"},         {"ID_Preview", "Toolbar1.4"},
        {"ID_Ind1", "Toolbar2.13"},         {"ID_Ind2", "Toolbar2.14"},
        {"ID_OpenPortfolio", "Toolbar1.2"}, {"ID_NewPortfolio", "Toolbar1.1"},
        {"ID_SavePortfolio", "Toolbar1.3"}};
    // Separate pairs must be different actions, so the item and its button can differ in checked
    // or enabled state.
    for (const auto& [item, button] : separate)
      QVERIFY2(c.Action(item) != c.Action(button), qPrintable(item));
    // FishNet shows its picture on the button only.
    QVERIFY(!c.Action("ID_FishNet")->isIconVisibleInMenu());
  }

  // Enabled state needs both the program's consent and an attached command, and changing the
  // checked state never runs the command; only a trigger or Run does.
  void entriesShowEnabledOnlyWithACommandAndStatesNeverRunOne() {
    ShellState state;
    MainMDI main(state);
    CommandTable& c = main.Commands();
    int runs = 0;
    // Nothing is attached yet, so the entry starts disabled.
    QVERIFY(!c.Action("Toolbar2.13")->isEnabled());
    // Disabling before the attach tests that Attach does not overwrite the program's setting.
    c.SetEnabled("Toolbar2.13", false);
    c.Attach("Toolbar2.13", [&runs] { ++runs; });
    QVERIFY2(!c.Action("Toolbar2.13")->isEnabled(), "the program's disabled state holds");
    // With a command attached, enabling now shows the entry enabled.
    c.SetEnabled("Toolbar2.13", true);
    QVERIFY(c.Action("Toolbar2.13")->isEnabled());
    // Checking and unchecking from code run nothing, so runs stays 0.
    c.SetChecked("Toolbar2.13", true);
    c.SetChecked("Toolbar2.13", false);
    QCOMPARE(runs, 0);
    c.Action("Toolbar2.13")->trigger();  // a user's click flips the button, then runs
    QCOMPARE(runs, 1);
    QVERIFY(c.IsChecked("Toolbar2.13"));
    // Run returns true when a command is attached and calls it without changing the checked state.
    QVERIFY(c.Run("Toolbar2.13"));
    QCOMPARE(runs, 2);
    QVERIFY2(c.IsChecked("Toolbar2.13"), "running a command leaves the button alone");
    // Toolbar2.14 has no command attached, so Run reports false.
    QVERIFY(!c.Run("Toolbar2.14"));
    // A shared entry: attaching through the button's name serves the menu item too.
    c.Attach("Toolbar1.9", [&runs] { runs += 10; });
    // Attaching through Toolbar1.9 enables ID_Search because both names give one action.
    QVERIFY(c.Action("ID_Search")->isEnabled());
    c.Action("ID_Search")->trigger();
    // Two earlier runs plus 10 from the shared command: 2 + 10 = 12.
    QCOMPARE(runs, 12);
  }

  // The menus and toolbars are built from the command rows: each item in its menu with its
  // caption and shortcut, each button at its place sharing the item's entry unless it has
  // its own.
  void everyRowIsBuiltWhereItsRowPutsIt() {
    ShellState state;
    MainMDI main(state);
    // The run-time buttons are added first so the rows that place them find their positions
    // filled.
    main.AddRuntimeChartButtons();
    const CommandTable& c = main.Commands();
    for (const CommandRow& row : CommandRows()) {
      // The name used in failure messages: the item key, else the button key, else "line" for a
      // row with neither.
      const QString name = QString::fromUtf8(row.item ? row.item : row.button ? row.button : "line");
      // Only command rows with a menu item get an action with caption, shortcuts and checkability
      // to compare.
      if (row.kind == RowKind::Command && row.item) {
        QAction* item = c.Action(row.item);
        QVERIFY2(item, qPrintable(name));
        QCOMPARE(item->text(), QString::fromUtf8(row.caption));
        QList<QKeySequence> keys;
        // ShortcutsOf may give several keys; the QList comparison below demands the same ones in
        // the same order.
        for (const std::string& key : ShortcutsOf(row)) keys << QKeySequence(QString::fromStdString(key));
        QCOMPARE(item->shortcuts(), keys);
        QCOMPARE(item->isCheckable(), row.checkable);
        // A row with no menu key puts its item in no menu, so placement is only checked when a
        // menu is named.
        if (row.menu) QVERIFY2(main.Menu(row.menu)->actions().contains(item), qPrintable(name));
      }
      // For a menu row, row.item is the submenu's key and row.menu its parent, which must hold the
      // submenu's menuAction.
      if (row.kind == RowKind::Menu && row.menu)
        QVERIFY2(main.Menu(row.menu)->actions().contains(main.Menu(row.item)->menuAction()),
                 qPrintable(name));
      // ButtonPosition yields a toolbar number and a 1-based position, or nothing for a row with
      // no button.
      if (const auto at = row.ButtonPosition()) {
        QAction* button = main.ToolbarButton(at->first, at->second);
        QVERIFY2(button, qPrintable(name));
        // Separators and other non-command rows only need something at their place.
        if (row.kind != RowKind::Command) continue;
        // The table's entry for the button key must be the very action sitting on the toolbar.
        QCOMPARE(c.Action(row.button), button);
        // In the language in force, also the run-time buttons that come after the load's
        // translation.
        QCOMPARE(button->toolTip(), ButtonToolTipText(row, state.Language()));
        // Item and button share one action exactly when the row has no own button: ID_Graph and
        // Toolbar2.1 are separate rows, so their actions differ.
        if (row.item) QCOMPARE(c.Action(row.item) == button, !row.own_button);
      }
    }
  }

  void windowMenuListsTheChartWindows() {
    ShellState state;
    MainMDI main(state);
    // A bare widget in a subwindow stands for a chart window; only its title matters here.
    auto* chart = main.MdiArea()->addSubWindow(new QWidget);
    chart->setWindowTitle("ABJ - Dag");
    QMenu* window = main.Menu("ID_Window");
    for (int round = 0; round < 2; ++round) {  // rebuilt, not added to, each time it opens
      // Emitting aboutToShow by hand runs the same rebuild as opening the menu.
      emit window->aboutToShow();
      QStringList texts;
      for (QAction* a : window->actions())
        if (!a->isSeparator()) texts << a->text();
      // The count must be six after both rounds: entries appended on each opening would make seven
      // the second time.
      QCOMPARE(texts.size(), 6);
      // The window's entry is numbered from 1, with an ampersand marking the mnemonic, then the
      // window's title.
      QCOMPARE(texts.last(), QString("&1 ABJ - Dag"));
    }
  }

  void runtimeChartButtons() {
    ShellState state;
    // English is chosen before the window is built, so the run-time tooltips come out in English.
    state.Language().CurrentLanguage = kEnglish;
    MainMDI main(state);
    main.AddRuntimeChartButtons();
    main.AddRuntimeChartButtons();  // once only
    // 22 built buttons plus a separator and two run-time buttons make 25; a second call adding
    // more would exceed that.
    QCOMPARE(main.ToolbarButtonCount(2), 25);
    QVERIFY(main.ToolbarButton(2, 23)->isSeparator());
    QVERIFY(main.ToolbarButton(2, 24)->isCheckable());
    QCOMPARE(main.ToolbarButton(2, 24)->toolTip(), QString("Floating box (Ctrl+Shift+B)"));
    QCOMPARE(main.ToolbarButton(2, 25)->toolTip(), QString("Take screenshot of active chart (Ctrl+Shift+C)"));
    QVERIFY(!main.ToolbarButton(2, 25)->isCheckable());
  }

  void selectorStrip() {
    ShellState state;
    MainMDI main(state);
    // The colour-signalling selector starts both hidden and disabled.
    QComboBox* signalling = main.SelectorBox(Selector::ColorSignallingIndicator);
    QVERIFY(signalling->isHidden());
    QVERIFY(!signalling->isEnabled());
    // All four other selectors accept typed text.
    for (Selector s : {Selector::Group, Selector::Object, Selector::Indicator1, Selector::Indicator2})
      QVERIFY(main.SelectorBox(s)->isEditable());
    QCOMPARE(main.SelectorBox(Selector::Object)->x(), main.Twips(2310));
    QCOMPARE(main.SelectorBox(Selector::Indicator2)->width(), main.Twips(2295));

    // AddSorted compares without regard to case: lowercase "atvik" lands between "ABJ" and
    // "Bolmsta", where a case-sensitive sort would have put it last.
    SortedComboBox* objects = main.ObjectSelector();
    for (const char* name : {"Volby B", "atvik", "Bolmsta", "ABJ"}) objects->AddSorted(name);
    QStringList listed;
    for (int i = 0; i < objects->count(); ++i) listed << objects->itemText(i);
    QCOMPARE(listed, (QStringList{"ABJ", "atvik", "Bolmsta", "Volby B"}));

    int clicks = 0;
    main.SetSelectorClickHandler(Selector::Object, [&clicks] { ++clicks; });
    // A position inside the list runs the selector's click handler once.
    main.SetPosition(Selector::Object, 2);
    QCOMPARE(main.Position(Selector::Object), 2);
    QCOMPARE(clicks, 1);
    // With four items the valid positions are 0 to 3, so both 4 and -1 are ignored: the position
    // stays 2 and no handler call follows.
    main.SetPosition(Selector::Object, 4);  // beyond the list
    main.SetPosition(Selector::Object, -1);
    QCOMPARE(main.Position(Selector::Object), 2);
    QCOMPARE(clicks, 1);
    // Click runs the handler without changing the position.
    main.Click(Selector::Object);
    QCOMPARE(clicks, 2);
  }

  void statusBarPanels() {
    // FixedToday holds today's day number while it lives, so panel 6 shows a known date; it is
    // made before the window reads it.
    const FixedToday today(ToDayNumber(2024, 3, 15));
    ShellState state;
    MainMDI main(state);
    // Panels exist only after InitStatusBar, so the lookup gives null before it.
    QVERIFY(!main.StatusPanel(1));
    main.InitStatusBar();
    QCOMPARE(main.StatusPanel(1)->text(), QString::fromUtf8("Portfölj: Ingen"));
    QCOMPARE(main.StatusPanel(6)->text(), QString("2024-03-15"));
    for (int n : {2, 3, 4}) QCOMPARE(main.StatusPanel(n)->width(), main.Twips(500));
    QCOMPARE(main.StatusPanel(5)->width(), main.Twips(3500));
    QCOMPARE(main.StatusPanel(5)->text(), QString());
    // Panel 6 has a least width, not a fixed one, so a longer date text may widen it.
    QVERIFY(main.StatusPanel(6)->width() >= main.Twips(1000));
    state.Language().CurrentLanguage = kEnglish;
    // A second call replaces the panels rather than adding to them: still six labels, and the new
    // text in English.
    main.InitStatusBar();  // made anew
    QCOMPARE(main.statusBar()->findChildren<QLabel*>().size(), 6);
    QCOMPARE(main.StatusPanel(1)->text(), QString("Portfolio: None"));
  }

  // The indicator selectors and the lists of every selector show their longest name whole
  // where the screen (800 px offscreen) has room for it.
  void selectorsFitTheirLongestName() {
    ShellState state;
    MainMDI main(state);
    // The window is resized and shown so the layout computes real widths.
    main.resize(780, 560);
    main.show();
    const QStringList names = {"MACD", "Accumulation/Distribution"};
    QComboBox* first = main.SelectorBox(Selector::Indicator1);
    first->addItems(names);
    first->setCurrentIndex(1);
    QLineEdit* line = first->lineEdit();
    // The field must fit the longer name's pixel width plus 4 px; the message prints both numbers
    // if it falls short.
    QVERIFY2(line->width() >= line->fontMetrics().horizontalAdvance(names[1]) + 4,
             qPrintable(
                 QString("%1 < %2").arg(line->width()).arg(line->fontMetrics().horizontalAdvance(names[1]))));
    QComboBox* second = main.SelectorBox(Selector::Indicator2);
    // The second selector must start to the right of the first, so a wider first box pushes it
    // along.
    QVERIFY(second->x() > first->geometry().right());
    // The names of the language in force decide: shorter names, the design width again.
    for (int i = 0; i < 2; ++i) first->setItemText(i, "RSI");
    // With every item renamed to "RSI" the box width returns to the design width, since the widths
    // follow the item texts.
    QCOMPARE(first->width(), main.Twips(2295));

    QComboBox* group = main.SelectorBox(Selector::Group);
    group->addItem("Relative Strength Index (Wilder smoothing) of the whole market");
    group->showPopup();
    // The open list's viewport must be at least as wide as its first column wants, so the long
    // group name is not cut.
    QVERIFY(group->view()->viewport()->width() >= group->view()->sizeHintForColumn(0));
    group->hidePopup();
  }

  // A main window partly off the screen (800 px offscreen) stays where the user has it when
  // widened by its frame; grown by a larger least size (as longer selector names make it),
  // it comes onto the screen, its right edge and the last selector with it.
  void aWindowPartlyOffTheScreenMovesOnlyForALargerLeastSize_data() {
    // widened_by picks how the width grows; moves says whether the window must end fully on the
    // screen.
    QTest::addColumn<QString>("widened_by");
    QTest::addColumn<bool>("moves");
    QTest::addRow("its frame") << "frame" << false;
    QTest::addRow("its frame, twice") << "frame twice" << false;
    QTest::addRow("a larger least size") << "least size" << true;
  }
  void aWindowPartlyOffTheScreenMovesOnlyForALargerLeastSize() {
    QFETCH(QString, widened_by);
    QFETCH(bool, moves);
    ShellState state;
    MainMDI main(state);
    // A width of 1 is raised to the window's least width.
    main.resize(1, 500);  // its least width
    main.show();
    // Events are processed so the window system has placed and sized the window before it is
    // measured.
    QCoreApplication::processEvents();
    const QRect screen = main.screen()->availableGeometry();
    // Moving by half its width beyond the right edge leaves the window partly off the screen.
    main.move(screen.right() - main.width() / 2, screen.top() + 40);
    QCoreApplication::processEvents();
    const QPoint placed = main.pos();
    const int width = main.width();
    // Guards the setup: the frame must indeed reach past the screen.
    QVERIFY(!screen.contains(main.frameGeometry()));
    if (widened_by == "least size") {
      // Raising the least width forces the window wider, as longer selector names would.
      main.setMinimumWidth(width + 60);
    } else {
      // A plain resize stands for the user widening the frame; the second row does it twice.
      main.resize(width + 60, main.height());
      if (widened_by == "frame twice") main.resize(width + 120, main.height());
    }
    QCoreApplication::processEvents();
    // The width must grow either way, so the position check below compares like with like.
    QVERIFY2(main.width() > width, qPrintable(QString("%1 -> %2").arg(width).arg(main.width())));
    if (moves)
      QVERIFY2(screen.contains(main.frameGeometry()),
               qPrintable(QString("%1,%2 %3").arg(main.x()).arg(main.y()).arg(main.width())));
    else
      QCOMPARE(main.pos(), placed);
  }

  // A right click on a toolbar, a button, the selector strip or the menu bar opens no menu
  // of the toolbars by their object names, and hides none: the toolbar dialog does that.
  void rightClicksOpenNoToolbarMenu() {
    ShellState state;
    MainMDI main(state);
    main.resize(780, 560);
    main.show();
    // The selector strip is a QToolBar found by its object name.
    auto* strip = main.findChild<QToolBar*>("SelectorStrip");
    QVERIFY(strip);
    const QList<QWidget*> places = {
        main.Toolbar(1), main.Toolbar(1)->widgetForAction(main.ToolbarButton(1, 1)),
        main.Toolbar(2), main.Toolbar(3),
        strip,           main.findChild<QToolButton*>("ID_NextObject"),
        main.menuBar()};
    QStringList menus;
    for (QWidget* place : places) {
      QVERIFY(place);
      // The right click is sent at local (1, 1), with its global point mapped from there as a real
      // click would carry.
      QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(1, 1), place->mapToGlobal(QPoint(1, 1)));
      QApplication::sendEvent(place, &click);
      // An active popup means a menu opened; it is closed and the place's name recorded for the
      // failure message.
      if (QWidget* menu = QApplication::activePopupWidget()) {
        menu->close();
        menus << place->objectName();
      }
    }
    QVERIFY2(menus.isEmpty(), qPrintable(menus.join(", ")));
    // No toolbar was hidden by any of the clicks.
    for (int toolbar = 1; toolbar <= 3; ++toolbar) QVERIFY(main.Toolbar(toolbar)->isVisible());
  }

  // Text comes into a selector typed, pasted by the keyboard or chosen from its list: a
  // drop, the field's editing menu (on the field or beside it) and, where the platform has
  // a selection to paste, the middle button leave it as it was.
  void selectorsTakeNoDroppedText_data() {
    // The selector is stored as an int and cast back to Selector when the row is fetched.
    QTest::addColumn<int>("selector_code");
    QTest::addRow("group") << int(Selector::Group);
    QTest::addRow("object") << int(Selector::Object);
    QTest::addRow("indicator 1") << int(Selector::Indicator1);
    QTest::addRow("indicator 2") << int(Selector::Indicator2);
  }
  void selectorsTakeNoDroppedText() {
    QFETCH(int, selector_code);
    const auto selector = static_cast<Selector>(selector_code);
    ShellState state;
    MainMDI main(state);
    main.resize(780, 560);
    main.show();
    QComboBox* box = main.SelectorBox(selector);
    // The field starts showing a known item with the cursor at 2, and the clipboard holds a
    // distinct text, so any paste shows as a change.
    box->addItems({"Alla", QString::fromUtf8("Allmänt index")});
    box->setCurrentIndex(1);
    QLineEdit* line = box->lineEdit();
    const QString shown = line->text();
    line->setCursorPosition(2);
    QApplication::clipboard()->setText("Zzz Borta");

    // Each way in, from the field as it was: what it left there, or its menu.
    QStringList pasted;
    // Records any popup or changed text, then restores text and cursor so each way in starts from
    // the same field.
    const auto look = [&](const QString& way) {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        menu->close();
        pasted << way + ": a menu";
      }
      if (line->text() != shown) pasted << way + ": " + line->text();
      line->setText(shown);
      line->setCursorPosition(2);
    };

    // The drag carries both text and a file URL, so a field taking either would show it.
    QMimeData dragged;
    dragged.setText("file:///home/user/notes.txt");
    dragged.setUrls({QUrl::fromLocalFile("/home/user/notes.txt")});
    // The point is mapped into the main window's coordinates, because the events go to the window,
    // not the field.
    const QPoint at = line->mapTo(&main, line->rect().center());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // As the window system hands a drag to the window, which finds the widget taking it.
    QDragEnterEvent enter(at, actions, &dragged, Qt::LeftButton, Qt::NoModifier);
    // Enter, move and drop are sent in the order a real drag arrives.
    QCoreApplication::sendEvent(main.windowHandle(), &enter);
    QDragMoveEvent move(at, actions, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main.windowHandle(), &move);
    QDropEvent drop(QPointF(at), actions, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main.windowHandle(), &drop);
    look("drop");

    for (QWidget* place : {static_cast<QWidget*>(line), static_cast<QWidget*>(box)}) {
      // Three pixels in from the right edge and halfway down, on the field and on the box around
      // it.
      const QPoint inside(place->width() - 3, place->height() / 2);
      QContextMenuEvent click(QContextMenuEvent::Mouse, inside, place->mapToGlobal(inside));
      QApplication::sendEvent(place, &click);
      look(QString("right click on ") + place->metaObject()->className());
    }
    // An X screen has a selection to paste (CTest runs this test on one too).
    if (QGuiApplication::platformName() == "xcb") QVERIFY(QApplication::clipboard()->supportsSelection());
    // The middle-button paste is only tried where the clipboard has a selection mode.
    if (QApplication::clipboard()->supportsSelection()) {
      QApplication::clipboard()->setText("Zzz", QClipboard::Selection);
      // On X a middle click pastes the selection, set here to "Zzz".
      QTest::mouseClick(line, Qt::MiddleButton);
      look("middle button");
    }
    // Every way in left the field as it was; otherwise the message lists each way and what it did.
    QVERIFY2(pasted.isEmpty(), qPrintable(pasted.join("; ")));
  }

  void aWindowLargerThanTheAreaCanBeScrolledTo() {
    ShellState state;
    MainMDI main(state);
    main.resize(700, 500);
    main.show();
    QMdiSubWindow* sub = main.MdiArea()->addSubWindow(new QWidget);
    // The subwindow is made larger than the 700 by 500 window in both directions.
    sub->setGeometry(0, 0, 1200, 900);
    sub->show();
    QCoreApplication::processEvents();
    // Both scroll bars appear, so the parts outside the area can be reached.
    QVERIFY(main.MdiArea()->horizontalScrollBar()->isVisible());
    QVERIFY(main.MdiArea()->verticalScrollBar()->isVisible());
    sub->resize(100, 100);
    QCoreApplication::processEvents();
    // Once the subwindow fits, the horizontal bar goes away again.
    QVERIFY(!main.MdiArea()->horizontalScrollBar()->isVisible());
  }

  // Panels 2 to 4: Insert toggles with its key; Caps Lock and Num Lock only where the
  // platform's key events carry them (X11), else the panels stay empty.
  void statusPanelsFollowTheKeyStates() {
    ShellState state;
    MainMDI main(state);
    main.InitStatusBar();
    // Collects panels 2, 3 and 4 in that order for one comparison.
    const auto texts = [&main] {
      return QStringList{main.StatusPanel(2)->text(), main.StatusPanel(3)->text(),
                         main.StatusPanel(4)->text()};
    };
    QCOMPARE(texts(), (QStringList{"", "", ""}));
    // Insert lights panel 4 with "INS" and a second Insert clears it; another key leaves it alone.
    QTest::keyClick(&main, Qt::Key_Insert);
    QCOMPARE(texts(), (QStringList{"", "", "INS"}));
    QTest::keyClick(&main, Qt::Key_A);
    QCOMPARE(texts(), (QStringList{"", "", "INS"}));
    QTest::keyClick(&main, Qt::Key_Insert);
    QCOMPARE(texts(), (QStringList{"", "", ""}));

    // Each row is a native modifier mask, whether the platform is X11 and the texts expected for
    // the caps and num panels; LockPanelTextsOf is checked directly, without pressing real lock
    // keys.
    const struct {
      quint32 native;
      bool x11;
      const char* caps;
      const char* num;
    } rows[] = {{0x02 | 0x10, true, "CAPS", "NUM"},
                {0x02, true, "CAPS", ""},
                {0x10 | 0x01, true, "", "NUM"},
                {0x02 | 0x10, false, "", ""}};
    // The last row has the first row's mask but x11 false, so both texts stay empty: off X11 the
    // mask is not read.
    for (const auto& row : rows) {
      const LockPanelTexts t = LockPanelTextsOf(row.native, row.x11);
      QCOMPARE(t.caps, QString(row.caps));
      QCOMPARE(t.num, QString(row.num));
    }
  }

  void firstActivationOpensTheFirstObjectOnce() {
    ShellState state;
    MainMDI main(state);
    QStringList order;
    // Each hook appends its name to order, so the sequence of calls can be compared.
    main.Slots().OpenLastPortfolio = [&order] { order << "portfolio"; };
    main.Slots().ReadCsv = [&order] { order << "csv"; };
    main.SetSelectorClickHandler(Selector::Object, [&order] { order << "object"; });
    main.Commands().Attach("Toolbar2.1", [&order] { order << "show chart"; });
    main.ObjectSelector()->addItems({"ABJ", "Bolmsta"});
    // Index -1 leaves no object selected, which lets activation pick the first one.
    main.ObjectSelector()->setCurrentIndex(-1);

    main.Activate();  // before a good load: only the timer
    // Even without a good load, activation starts the update-check timer.
    QVERIFY(main.UpdateCheckTimer().isActive());
    QVERIFY(order.isEmpty());

    // The flag marks a good load; only with it does activation open anything.
    state.MainWindow.okNewActivate = true;
    main.Activate();
    // Portfolio, then CSV, then the object click, then the chart button's command, in that order.
    QCOMPARE(order, (QStringList{"portfolio", "csv", "object", "show chart"}));
    // The first object, index 0, is now the selected one.
    QCOMPARE(main.Position(Selector::Object), 0);
    // The chart button ends up checked along with having its command run.
    QVERIFY(main.Commands().IsChecked("Toolbar2.1"));
    // Activation clears the flag, so the third call below adds nothing: order stays at four.
    QVERIFY(!state.MainWindow.okNewActivate);
    main.Activate();
    QCOMPARE(order.size(), 4);
  }

  void activationWithASelectedObjectOpensNothing() {
    ShellState state;
    // The flag is set before the window is built, so only the selected object keeps activation
    // from opening anything.
    state.MainWindow.okNewActivate = true;
    MainMDI main(state);
    int shows = 0;
    main.Commands().Attach("Toolbar2.1", [&shows] { ++shows; });
    main.ObjectSelector()->addItems({"ABJ"});
    main.ObjectSelector()->setCurrentIndex(0);
    main.Activate();
    QCOMPARE(shows, 0);
    // Neither the chart command ran nor the button became checked.
    QVERIFY(!main.Commands().IsChecked("Toolbar2.1"));
  }

  void timerActsOnItsFirstTickOnly() {
    ShellState state;
    MainMDI main(state);
    int ticks = 0;
    main.Slots().UpdateCheck = [&ticks] { ++ticks; };
    // The interval is 1000 ms.
    QCOMPARE(main.UpdateCheckTimer().interval(), 1000);
    // The timer's signal is sent directly: the test does not wait for the clock.
    for (int activation = 1; activation <= 2; ++activation) {
      // Each activation starts the timer again.
      main.Activate();
      QVERIFY(main.UpdateCheckTimer().isActive());
      // Invoking the timeout signal directly acts as one tick.
      QVERIFY(QMetaObject::invokeMethod(&main.UpdateCheckTimer(), "timeout", Qt::DirectConnection));
      // The tick stops the timer, so it fires once per activation.
      QVERIFY(!main.UpdateCheckTimer().isActive());
      // UpdateCheck runs on the first activation's tick only: after the second tick the count is
      // still 1.
      QCOMPARE(ticks, 1);
    }
  }

  void everyPictureIsDrawn() {
    // Pictures 1 to 80, each drawn at 32 px.
    for (int n = 1; n <= 80; ++n) {
      const QImage image = ImageList::Pixmap(n, 32).toImage();
      bool drawn = false;
      for (int y = 0; y < 32 && !drawn; ++y)
        for (int x = 0; x < 32 && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) != 0;
      QVERIFY2(drawn, qPrintable(QString::number(n)));
    }
  }
};

}  // namespace pk

using pk::MainMdiTest;
PK_QTEST_REGISTER(MainMdiTest)
#include "main_mdi_test.moc"
