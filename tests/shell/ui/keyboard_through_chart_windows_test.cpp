// The keyboard in and out of the chart windows: Tab and Shift+Tab go round the selectors
// and the chart window in front, stopping only where a mark shows the focus; a window
// brought to the front again hands the keyboard back to the control that had it; Ctrl+Tab
// and Ctrl+F6 step through the chart windows from anywhere in the main window. The keys
// and clicks come through the main window as the window system hands them in.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "shell/ui/toolbar_settings_dialog.h"
#include "support/chart_windows_rig.h"
#include "support/modal_window.h"
#include "support/qt_test.h"

namespace pk {

namespace {

struct Rig : test::ChartWindowsRig {
  // Two chart windows, the second in front, each on its own object.
  Rig() {
    Start();
    OpenAnother();
    Click("ID_NextObject");
    main().activateWindow();
  }
  QWindow* Window() { return main().windowHandle(); }
  QPoint At(QWidget* w) { return w->mapTo(&main(), w->rect().center()); }
  void ClickOn(QWidget* w) { QTest::mouseClick(Window(), Qt::LeftButton, {}, At(w)); }
  // The middle of a chart window's title bar.
  void ClickTitleBar(Frm_OwnGraph* chart) {
    QMdiSubWindow* sub = chart->SubWindow();
    const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, sub->mapTo(&main(), QPoint(sub->width() / 2, title / 2)));
    QCoreApplication::processEvents();
  }
  // Fönster, then the chart window's entry in its list.
  void ChooseInWindowList(Frm_OwnGraph* chart) {
    QMenu* list = main().Menu("ID_Window");
    emit list->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* a : list->actions())
      if (a->text().section(' ', 1) == QString::fromStdString(chart->Caption())) entry = a;
    QVERIFY(entry != nullptr);
    entry->trigger();
    QCoreApplication::processEvents();
  }
  Frm_OwnGraph* Front() {
    QMdiSubWindow* sub = main().MdiArea()->currentSubWindow();
    return sub ? qobject_cast<Frm_OwnGraph*>(sub->widget()) : nullptr;
  }
  // The stops Tab should make from the group selector on, in order.
  QList<QWidget*> Stops() {
    QList<QWidget*> stops{main().SelectorBox(Selector::Group), main().SelectorBox(Selector::Object),
                          main().findChild<QToolButton*>("ID_PrevObject"),
                          main().findChild<QToolButton*>("ID_NextObject")};
    for (Selector s : {Selector::Indicator1, Selector::Indicator2})
      if (main().SelectorBox(s)->isEnabled()) stops << main().SelectorBox(s);
    stops << Front()->ScrollBar();
    return stops;
  }
};

QString Name(const QWidget* w) {
  if (w == nullptr) return "nothing";
  const QString name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
  const auto* chart = qobject_cast<const Frm_OwnGraph*>(w->parentWidget());
  return chart != nullptr ? QString::fromStdString(chart->Caption()) + " / " + name : name;
}

}  // namespace

class KeyboardThroughChartWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // From the group selector, Tab (or Shift+Tab) goes round the selectors, their arrow
  // buttons and the scroll bar of the chart window in front, and back to the group
  // selector: the chart itself, which shows no mark, and the windows behind are passed
  // over. Each stop looks otherwise while it has the keyboard.
  void tabGoesRoundTheSelectorsAndTheWindowInFront_data() {
    QTest::addColumn<bool>("forward");
    QTest::addRow("Tab") << true;
    QTest::addRow("Shift+Tab") << false;
  }
  void tabGoesRoundTheSelectorsAndTheWindowInFront() {
    QFETCH(bool, forward);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    QList<QWidget*> expected = rig.Stops();
    if (!forward) std::reverse(expected.begin() + 1, expected.end());
    expected << expected.front();
    rig.ClickOn(rig.main().SelectorBox(Selector::Group)->lineEdit());
    QList<QWidget*> walked{QApplication::focusWidget()};
    QList<QImage> marked{walked.back()->grab().toImage()};
    while (walked.size() < expected.size()) {
      QTest::keyClick(rig.Window(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                      forward ? Qt::NoModifier : Qt::ShiftModifier);
      walked << QApplication::focusWidget();
      marked << walked.back()->grab().toImage();
    }
    QStringList names, wanted;
    for (QWidget* w : walked) names << Name(w);
    for (QWidget* w : expected) wanted << Name(w);
    QCOMPARE(names, wanted);
    // Each seen again without the keyboard (the walk ends on the group selector).
    QApplication::focusWidget()->clearFocus();
    for (int i = 0; i < walked.size() - 1; ++i)
      QVERIFY2(walked[i]->grab().toImage() != marked[i], qPrintable(Name(walked[i]) + " shows no mark"));
  }

  // A click in the chart gives it the keyboard (its own keys) though it is no stop: Tab goes
  // on from there to the window's scroll bar, Shift+Tab back to the last selector.
  void afterAClickInTheChartTabGoesOnFromThere_data() {
    QTest::addColumn<bool>("forward");
    QTest::addRow("Tab") << true;
    QTest::addRow("Shift+Tab") << false;
  }
  void afterAClickInTheChartTabGoesOnFromThere() {
    QFETCH(bool, forward);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    Frm_OwnGraph* front = rig.Front();
    QTest::mouseClick(rig.Window(), Qt::LeftButton, {}, front->mapTo(&rig.main(), rig.PlotPoint(10, 60)));
    QCOMPARE(Name(QApplication::focusWidget()), Name(front));
    const QList<QWidget*> stops = rig.Stops();
    QTest::keyClick(rig.Window(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCOMPARE(Name(QApplication::focusWidget()), Name(forward ? stops.back() : stops[stops.size() - 2]));
  }

  // The chart window in front had the keyboard in its scroll bar; another window came to
  // the front. Brought to the front again by its title bar or the window list (or only
  // covered by a dialog), it hands the keyboard back to its scroll bar.
  void aWindowBroughtBackGivesTheKeyboardBackToItsScrollBar_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("other");
    for (const char* other : {"a click in its chart", "its title bar", "the window list"}) {
      QTest::addRow("title bar, the other by %s", other) << "title bar" << other;
      QTest::addRow("window list, the other by %s", other) << "window list" << other;
    }
    QTest::addRow("after a dialog") << "after a dialog"
                                    << "";
  }
  void aWindowBroughtBackGivesTheKeyboardBackToItsScrollBar() {
    QFETCH(QString, how);
    QFETCH(QString, other);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    rig.Click("ID_TileVertically");
    Frm_OwnGraph* first = rig.Windows().front();
    Frm_OwnGraph* second = rig.Windows().back();
    rig.ClickTitleBar(first);
    QCOMPARE(rig.Front(), first);
    // Into its scroll bar by the keys: Shift+Tab from the group selector.
    rig.ClickOn(rig.main().SelectorBox(Selector::Group)->lineEdit());
    QTest::keyClick(rig.Window(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(first->ScrollBar()->hasFocus(), qPrintable(Name(QApplication::focusWidget())));

    if (how == "after a dialog") {
      test::WhenModal<frmToolbarSettings>([](frmToolbarSettings* d) { d->cmdCancel->click(); });
      rig.Click("ID_ToolbarSettings");
      rig.main().activateWindow();  // as the window system hands the front back
      QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    } else {
      if (other == "a click in its chart")
        QTest::mouseClick(rig.Window(), Qt::LeftButton, {},
                          second->mapTo(&rig.main(), rig.PlotPoint(10, 60)));
      else if (other == "its title bar")
        rig.ClickTitleBar(second);
      else
        rig.ChooseInWindowList(second);
      QCOMPARE(rig.Front(), second);
      QVERIFY(!first->ScrollBar()->hasFocus());
      if (how == "title bar")
        rig.ClickTitleBar(first);
      else
        rig.ChooseInWindowList(first);
    }
    QCOMPARE(rig.Front(), first);
    QVERIFY2(first->ScrollBar()->hasFocus(), qPrintable(Name(QApplication::focusWidget())));
  }

  // Ctrl+Tab and Ctrl+F6 bring the next chart window (in the order they were opened, round)
  // to the front, Ctrl+Shift+Tab and Ctrl+Shift+F6 the one before, with the keyboard in a
  // selector or in a chart window.
  void ctrlTabStepsThroughTheChartWindows_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("from");
    for (const char* from : {"object selector", "scroll bar"}) {
      QTest::addRow("Ctrl+Tab, %s", from) << int(Qt::Key_Tab) << false << from;
      QTest::addRow("Ctrl+F6, %s", from) << int(Qt::Key_F6) << false << from;
      QTest::addRow("Ctrl+Shift+Tab, %s", from) << int(Qt::Key_Backtab) << true << from;
      QTest::addRow("Ctrl+Shift+F6, %s", from) << int(Qt::Key_F6) << true << from;
    }
  }
  void ctrlTabStepsThroughTheChartWindows() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QString, from);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    rig.OpenAnother();
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QCOMPARE(windows.size(), 3);
    rig.Activate(windows[1]);
    QCOMPARE(rig.Front(), windows[1]);
    if (from == "object selector")
      rig.ClickOn(rig.main().SelectorBox(Selector::Object)->lineEdit());
    else
      windows[1]->ScrollBar()->setFocus(Qt::TabFocusReason);
    const Qt::KeyboardModifiers mods = shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    QTest::keyClick(rig.Window(), static_cast<Qt::Key>(key), mods);
    QCOMPARE(rig.Front(), windows[shift ? 0 : 2]);
    QTest::keyClick(rig.Window(), static_cast<Qt::Key>(key), mods);
    QCOMPARE(rig.Front(), windows[shift ? 2 : 0]);
    // The selectors follow the window in front.
    rig.Front()->syncTimer_Timer();
    QCOMPARE(rig.Front()->Caption(),
             (rig.main().SelectorBox(Selector::Object)->currentText() + " - Dag").toStdString());
  }

  // The period and the spacing of the chart window in front by keys, with the keyboard in its
  // scroll bar or in a selector: Ctrl+2 shows weeks, Ctrl+3 months, Ctrl+1 days again, each
  // with its button pressed; Ctrl++ and Ctrl+- widen and narrow the spacing of its bars. The
  // keyboard stays where it was; the months of the sample fit the window, and the scroll bar
  // they hide has the keyboard back with the days.
  void thePeriodAndTheZoomChangeByKeys_data() {
    QTest::addColumn<QString>("from");
    for (const char* from : {"scroll bar", "object selector", "group selector"})
      QTest::addRow("%s", from) << from;
  }
  void thePeriodAndTheZoomChangeByKeys() {
    QFETCH(QString, from);
    Rig rig;
    QVERIFY(QTest::qWaitForWindowActive(&rig.main()));
    Frm_OwnGraph* front = rig.Front();
    QWidget* focus = from == "scroll bar"        ? static_cast<QWidget*>(front->ScrollBar())
                     : from == "object selector" ? rig.main().SelectorBox(Selector::Object)
                                                 : rig.main().SelectorBox(Selector::Group);
    focus->setFocus(Qt::TabFocusReason);
    QVERIFY2(focus->hasFocus() || focus->isAncestorOf(QApplication::focusWidget()),
             qPrintable(Name(QApplication::focusWidget())));
    const QString object = rig.main().SelectorBox(Selector::Object)->currentText();
    const auto key = [&](const char* keys) {
      QTest::keySequence(rig.Window(), QKeySequence(keys));
      QCoreApplication::processEvents();
      rig.Front()->syncTimer_Timer();
    };
    const char* periods[][3] = {{"Ctrl+2", "Vecka", "Toolbar2.9"},
                                {"Ctrl+3", "Månad", "Toolbar2.10"},
                                {"Ctrl+1", "Dag", "Toolbar2.8"}};
    for (const auto& [keys, name, button] : periods) {
      key(keys);
      QCOMPARE(rig.Front(), front);
      QCOMPARE(QString::fromStdString(front->Caption()), object + " - " + QString::fromUtf8(name));
      QVERIFY2(rig.main().Commands().IsChecked(button), keys);
      const bool hidden = from == "scroll bar" && front->ScrollBar()->isHidden();
      QWidget* has_keys = QApplication::focusWidget();
      QVERIFY2(hidden ? has_keys == front : has_keys == focus || focus->isAncestorOf(has_keys),
               qPrintable(QString(keys) + ": " + Name(has_keys)));
    }
    const int space = ActiveChart(rig.state().Chart).DaySpace;
    key("Ctrl++");
    QCOMPARE(ActiveChart(rig.state().Chart).DaySpace, space + 1);
    key("Ctrl+-");
    key("Ctrl+-");
    QCOMPARE(ActiveChart(rig.state().Chart).DaySpace, space - 1);
    QVERIFY2(focus->hasFocus() || focus->isAncestorOf(QApplication::focusWidget()), "the keyboard stays");
  }
};

}  // namespace pk

using pk::KeyboardThroughChartWindowsTest;
PK_QTEST_REGISTER(KeyboardThroughChartWindowsTest)
#include "keyboard_through_chart_windows_test.moc"
