// Several chart windows at once, on the whole program over the sample data: windows of one
// object share its lines (drawn, erased, in one period or two) now and after the next start,
// and its text labels; each window draws on its own plot and its own period's bars whatever
// arranges or restores it; lines no window shows come back from the file; and a window made
// an icon is still the one the commands and selectors follow when it is chosen.
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "shell/chart_sync.h"
#include "support/chart_windows_rig.h"
#include "support/qt_test.h"

namespace pk {

namespace {

using Rig = test::ChartWindowsRig;
using test::Captions;
using test::Drawings;
using test::ShownLines;

}  // namespace

class WindowsOfOneObjectTest : public QObject {
  Q_OBJECT

 private slots:
  // Two windows of one object: a line or a Fibonacci group drawn in either shows in both
  // at once, and both show it after the next start.
  void aLineDrawnInEitherWindowIsInBoth_data() {
    QTest::addColumn<int>("drawn_in");
    QTest::addColumn<bool>("group");
    QTest::addRow("a line drawn in the first") << 0 << false;
    QTest::addRow("a line drawn in the second") << 1 << false;
    QTest::addRow("a group drawn in the first") << 0 << true;
    QTest::addRow("a group drawn in the second") << 1 << true;
  }
  void aLineDrawnInEitherWindowIsInBoth() {
    QFETCH(int, drawn_in);
    QFETCH(bool, group);
    Rig rig;
    rig.Start();
    rig.OpenAnother();
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(Captions(windows), QStringList({"Allmänt index - Dag", "Allmänt index - Dag"}));

    rig.Draw(windows[drawn_in], 3, group ? "Toolbar3.6" : "Toolbar3.1");
    const QString drawn = group ? "6 lines, 5 labels" : "1 lines, 0 labels";
    QCOMPARE(Drawings(windows[drawn_in]), drawn);
    QCOMPARE(Drawings(windows[1 - drawn_in]), drawn);
    // The other window brought to the front keeps it too.
    rig.Activate(windows[1 - drawn_in]);
    QCOMPARE(Drawings(windows[1 - drawn_in]), drawn);

    rig.ExitAndStartAgain();
    const QList<Frm_OwnGraph*> reopened = rig.Windows();
    QCOMPARE(reopened.size(), 2);
    for (Frm_OwnGraph* w : reopened) QCOMPARE(Drawings(w), drawn);
  }

  // A drag in a window behind, which its press brings to the front before its tick has run,
  // draws on that window's chart and not on the one in front before.
  void aDragInAWindowBehindDrawsOnIt() {
    Rig rig;
    rig.Start();
    Frm_OwnGraph* front = rig.Windows().front();
    Frm_OwnGraph* behind = rig.OpenAnother();
    rig.main().SetPosition(Selector::Object, 1);
    rig.Click("ID_TileVertically");
    rig.Activate(front);
    const QPoint from = rig.PlotPoint(3, 40), to = rig.PlotPoint(12, 120);

    rig.main().MdiArea()->setActiveSubWindow(behind->SubWindow());
    rig.Click("Toolbar3.1");
    test::DragOnChart(behind, from, to);
    rig.Click("Toolbar3.1");
    // Each drawn again from its own lines.
    for (Frm_OwnGraph* w : {front, behind}) rig.DrawnAlone(w);
    QCOMPARE(Drawings(behind), QString("1 lines, 0 labels"));
    QCOMPARE(Drawings(front), QString("0 lines, 0 labels"));
  }

  // A line erased in one window is gone from the other at once, and after the next start.
  void aLineErasedInOneWindowIsGoneFromBoth() {
    Rig rig;
    rig.Start();
    rig.OpenAnother();
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    rig.DrawLine(windows[0], 3);
    rig.DrawLine(windows[0], 20);
    QCOMPARE(ShownLines(windows[1]).size(), 2);

    rig.Erase(windows[1], 0);
    QCOMPARE(ShownLines(windows[1]).size(), 1);
    QCOMPARE(ShownLines(windows[0]).size(), 1);

    rig.ExitAndStartAgain();
    for (Frm_OwnGraph* w : rig.Windows()) QCOMPARE(ShownLines(w).size(), 1);
  }

  // A line or a group erased in one window does not come back in the other while the line or
  // group tool's press is held in the first (the press claims the free slots it left), and
  // what the release draws shows in both.
  void anErasedDrawingStaysGoneWhileAPressIsHeld_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("erased_item");  // the item the erase tool takes it by
    QTest::addColumn<QString>("drawn");
    QTest::addRow("a line") << "Toolbar3.1" << 0 << "1 lines, 0 labels";
    QTest::addRow("a group") << "Toolbar3.6" << 1 << "6 lines, 5 labels";
  }
  void anErasedDrawingStaysGoneWhileAPressIsHeld() {
    QFETCH(QString, tool);
    QFETCH(int, erased_item);
    QFETCH(QString, drawn);
    Rig rig;
    rig.Start();
    Frm_OwnGraph* first = rig.Windows().front();
    Frm_OwnGraph* second = rig.OpenAnother();
    const QByteArray button = tool.toLatin1();
    rig.Draw(first, 3, button.constData());
    QCOMPARE(Drawings(second), drawn);
    rig.Erase(first, erased_item, 0.25);
    QCOMPARE(Drawings(first), QString("0 lines, 0 labels"));
    QCOMPARE(Drawings(second), QString("0 lines, 0 labels"));

    rig.Activate(first);
    rig.Click(button.constData());
    const QPoint from = rig.PlotPoint(20, 60), to = rig.PlotPoint(30, 140);
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(Drawings(second), QString("0 lines, 0 labels"));
    QMouseEvent move(QEvent::MouseMove, QPointF(to), first->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &move);
    QCOMPARE(Drawings(second), QString("0 lines, 0 labels"));
    QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, to);
    rig.Click(button.constData());
    QCOMPARE(Drawings(first), drawn);
    QCOMPARE(Drawings(second), drawn);
  }

  // Two windows of one object and period, of different heights, show one set of text labels:
  // a label written in either shows in both at once, one erased in either is gone from both,
  // and the other window keeps showing the labels when one turns to another period.
  void aLabelWrittenInOneWindowIsErasedInEither_data() {
    QTest::addColumn<int>("written_in");
    QTest::addColumn<int>("erased_in");
    QTest::addRow("written and erased in the first") << 0 << 0;
    QTest::addRow("written in the first, erased in the second") << 0 << 1;
    QTest::addRow("written in the second, erased in the first") << 1 << 0;
  }
  void aLabelWrittenInOneWindowIsErasedInEither() {
    QFETCH(int, written_in);
    QFETCH(int, erased_in);
    Rig rig;
    rig.Start();
    rig.OpenAnother();
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QMdiSubWindow* lower = windows[1]->SubWindow();
    lower->resize(lower->width(), lower->height() * 3 / 4);
    // What each window shows is what it shows drawn alone.
    const auto each_shows_its_own = [&rig, &windows](const char* when) {
      const QList<QImage> shown = {windows[0]->ChartImage().copy(), windows[1]->ChartImage().copy()};
      for (int k = 0; k < 2; ++k)
        QVERIFY2(shown[k] == rig.DrawnAlone(windows[k]),
                 qPrintable(QString("window %1 %2").arg(k + 1).arg(when)));
    };
    const auto labels = [&rig] {
      const ChartLabels& library = rig.state().Labels;
      const std::int32_t set =
          rig.state().Chart.LabelSets.at(static_cast<size_t>(rig.state().Chart.ActiveChartIndex));
      int count = 0;
      for (std::int32_t id = library.EnumStockLabels(set, 0); id != 0; id = library.EnumStockLabels(set, id))
        ++count;
      return count;
    };

    rig.Activate(windows[written_in]);
    rig.WriteLabel(windows[written_in], rig.PlotPoint(6, 60), "Stöd");
    QCOMPARE(labels(), 1);
    each_shows_its_own("after the label was written");

    Frm_OwnGraph* eraser = windows[erased_in];
    rig.Activate(eraser);
    const std::int32_t set = rig.state().Chart.LabelSets.at(static_cast<size_t>(eraser->Vars().GraphIndex));
    const std::int32_t id = rig.state().Labels.EnumStockLabels(set, 0);
    const std::optional<LabelRect> rect = rig.state().Labels.GetStockLabelRect(eraser->Overlay(), set, id);
    QVERIFY(rect.has_value());
    rig.Click("Toolbar3.10");
    QTest::mouseClick(eraser, Qt::LeftButton, Qt::NoModifier, QPoint(rect->Left + 2, rect->Top + 2));
    rig.Click("Toolbar3.10");
    QCOMPARE(labels(), 0);
    each_shows_its_own("after the label was erased");

    rig.WriteLabel(eraser, rig.PlotPoint(6, 60), "Kvar");
    Frm_OwnGraph* other = windows[1 - erased_in];
    const QImage with_label = rig.DrawnAlone(other);
    rig.ShowPeriod(eraser, kPeriodWeek);
    QVERIFY2(rig.DrawnAlone(other) == with_label, "the other window's labels after a period change");
  }

  // A window made the current chart by its tick without being drawn again (its object and
  // period in step already) draws on its own plot: a line drawn there stays where it was drawn.
  void aWindowMadeCurrentWithoutADrawingDrawsOnItsOwnPlot() {
    Rig rig;
    rig.Start();
    Frm_OwnGraph* larger = rig.Windows().front();
    Frm_OwnGraph* smaller = rig.OpenAnother();
    QMdiSubWindow* sub = smaller->SubWindow();
    sub->resize(sub->width() * 2 / 3, sub->height() * 2 / 3);
    // The larger window drawn last: the plot the tools have is its own.
    rig.DrawnAlone(larger);
    QCOMPARE(rig.state().Runtime.PlotWindow, static_cast<ChartWindowPort*>(larger));
    int drawings = 0;
    rig.driver().Observer = [&drawings](RedrawStep step) {
      drawings += step == RedrawStep::PricePane ? 1 : 0;
    };
    rig.Activate(smaller);
    rig.driver().Observer = nullptr;
    QCOMPARE(drawings, 0);

    const ChartScaling& own = smaller->Vars().Plot.Scaling;
    const QPoint from = Rig::PlotPoint(own, 3, 40), to = Rig::PlotPoint(own, 12, 120);
    rig.Click("Toolbar3.1");
    test::DragOnChart(smaller, from, to);
    rig.Click("Toolbar3.1");
    rig.DrawnAlone(smaller);
    const LineItem& line = smaller->Vars().TrendLine.at(0);
    QVERIFY(line.Visible);
    const QPoint ends[] = {QPoint(qRound(line.X1), qRound(line.Y1)),
                           QPoint(qRound(line.X2), qRound(line.Y2))};
    for (int k = 0; k < 2; ++k) {
      const QPoint drawn_at = k == 0 ? from : to;
      QVERIFY2((ends[k] - drawn_at).manhattanLength() <= 2,
               qPrintable(QString("end %1 at %2,%3, drawn at %4,%5")
                              .arg(k + 1)
                              .arg(ends[k].x())
                              .arg(ends[k].y())
                              .arg(drawn_at.x())
                              .arg(drawn_at.y())));
    }
  }

  // The lines of an object no window shows any more come back from the file: in the window
  // turned away and back, in the next start after the only window showing them was closed,
  // and in the window opened again after the last one was closed.
  void linesNoWindowShowsComeBackFromTheFile() {
    Rig rig;
    rig.Start();
    Frm_OwnGraph* first = rig.Windows().front();
    Frm_OwnGraph* second = rig.OpenAnother();
    rig.main().SetPosition(Selector::Object, 1);
    const QString object = QString::fromStdString(second->Caption());
    rig.DrawLine(second, 3);
    rig.Click("ID_NextObject");
    QCOMPARE(ShownLines(second).size(), 0);
    rig.Click("ID_PrevObject");
    QCOMPARE(QString::fromStdString(second->Caption()), object);
    QCOMPARE(ShownLines(second).size(), 1);
    rig.DrawLine(second, 20);

    second->SubWindow()->close();
    QCoreApplication::processEvents();
    rig.Activate(first);
    rig.ExitAndStartAgain();
    rig.main().SetPosition(Selector::Object, 1);
    QCOMPARE(QString::fromStdString(rig.Windows().front()->Caption()), object);
    QCOMPARE(ShownLines(rig.Windows().front()).size(), 2);

    rig.Windows().front()->SubWindow()->close();
    QCoreApplication::processEvents();
    QVERIFY(rig.Windows().isEmpty());
    rig.Click("ID_Graph");
    rig.TickAll();
    QCOMPARE(rig.Windows().size(), 1);
    QCOMPARE(QString::fromStdString(rig.Windows().front()->Caption()), object);
    QCOMPARE(ShownLines(rig.Windows().front()).size(), 2);
  }

  // Windows of one object in Dag and Vecka each draw in their own period: each keeps its
  // line, and the next start brings back both.
  void windowsInTwoPeriodsKeepEachOthersLines() {
    Rig rig;
    rig.Start();
    Frm_OwnGraph* day = rig.Windows().front();
    Frm_OwnGraph* week = rig.OpenAnother();
    rig.ShowPeriod(week, kPeriodWeek);
    rig.DrawLine(day, 3);
    rig.DrawLine(week, 5);
    rig.Activate(day);
    QCOMPARE(ShownLines(day).size(), 1);
    QCOMPARE(ShownLines(week).size(), 1);

    rig.ExitAndStartAgain();
    const QList<Frm_OwnGraph*> reopened = rig.Windows();
    QCOMPARE(Captions(reopened), QStringList({"Allmänt index - Dag", "Allmänt index - Vecka"}));
    for (Frm_OwnGraph* w : reopened) {
      rig.Activate(w);
      QCOMPARE(ShownLines(w).size(), 1);
    }
  }

  // A new window is drawn once, by the load of its object, and shows what a drawing of its
  // own gives: not first the object in force and then its own. One whose object reads
  // nothing any more is drawn all the same.
  void aNewWindowIsDrawnOnceOnItsOwnObject_data() {
    QTest::addColumn<int>("object");
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("prices_gone");
    QTest::addColumn<int>("drawings");
    QTest::addRow("the first object, days") << 0 << 1 << false << 1;
    QTest::addRow("another object chosen before") << 2 << 1 << false << 1;
    QTest::addRow("weeks") << 0 << 2 << false << 1;
    // The message of the failed read, then the window drawn on what is left.
    QTest::addRow("its prices gone since they were read") << 0 << 1 << true << 1;
  }
  void aNewWindowIsDrawnOnceOnItsOwnObject() {
    QFETCH(int, object);
    QFETCH(int, period);
    QFETCH(bool, prices_gone);
    QFETCH(int, drawings);
    Rig rig;
    rig.Start();
    if (object != 0) rig.main().SetPosition(Selector::Object, object);
    if (period != 1) rig.ShowPeriod(rig.Windows().front(), period);
    if (prices_gone) {
      const ObjectState& objects = rig.state().Objects;
      std::string code =
          objects.Objects.InvestmentArray.at(static_cast<size_t>(objects.CurrentObjectIndex)).FileCode;
      code.erase(code.find_last_not_of(' ') + 1);
      QVERIFY(fs::remove(rig.Folder("data") / (code + ".prc")));
    }
    int drawn = 0;
    rig.driver().Observer = [&drawn](RedrawStep step) { drawn += step == RedrawStep::PricePane ? 1 : 0; };
    Frm_OwnGraph* opened = rig.OpenAnother();
    rig.driver().Observer = nullptr;
    QCOMPARE(rig.Windows().size(), 2);
    QCOMPARE(drawn, drawings);
    QVERIFY(opened->Vars().Drawn);
    const QImage shown = opened->ChartImage().copy();
    QVERIFY2(shown == rig.DrawnAlone(opened), "the new window's image differs from its own drawing");
  }

  // Three windows of one object in Dag, Vecka and Månad: whichever arrangement redraws
  // them, and the next start that restores them, each draws its own period's bars.
  void eachWindowDrawsItsOwnPeriodWhateverRedrawsIt() {
    Rig rig;
    rig.Start();
    rig.OpenAnother();
    rig.OpenAnother();
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    for (int k = 0; k < 3; ++k) rig.ShowPeriod(windows[k], k + 1);
    const QStringList periods = {"Allmänt index - Dag", "Allmänt index - Vecka", "Allmänt index - Månad"};
    QCOMPARE(Captions(windows), periods);

    for (const char* arrangement : {"ID_TileVertically", "ID_TileHorizontally", "ID_Cascade"}) {
      rig.Click(arrangement);
      QList<QImage> arranged;
      for (Frm_OwnGraph* w : windows) arranged << w->ChartImage().copy();
      for (int k = 0; k < 3; ++k) {
        const QImage alone = rig.DrawnAlone(windows[k]);
        QVERIFY2(arranged[k] == alone, qPrintable(QString("%1 after %2").arg(periods[k], arrangement)));
      }
    }
    // A plain resize of the window drawn last draws it again and computes nothing.
    int recomputes = 0, redraws = 0;
    rig.program->Charts().Driver().Observer = [&](RedrawStep step) {
      recomputes += step == RedrawStep::Recompute ? 1 : 0;
      redraws += step == RedrawStep::PricePane ? 1 : 0;
    };
    QMdiSubWindow* last = windows[2]->SubWindow();
    last->resize(last->width() - 30, last->height() - 20);
    QCOMPARE(redraws, 1);
    QCOMPARE(recomputes, 0);
    rig.program->Charts().Driver().Observer = nullptr;

    rig.ExitAndStartAgain();
    const QList<Frm_OwnGraph*> reopened = rig.Windows();
    QCOMPARE(Captions(reopened), periods);
    QList<QImage> restored;
    for (Frm_OwnGraph* w : reopened) restored << w->ChartImage().copy();
    for (int k = 0; k < 3; ++k)
      QVERIFY2(restored[k] == rig.DrawnAlone(reopened[k]), qPrintable(periods[k] + " after the restart"));
  }

  // Three windows on three objects, tiled. Window 1 made an icon, by the list's choice or
  // while the active window: chosen from "Fönster" it comes back and to the front, and the
  // selectors and "Vecka" follow it.
  void aWindowMadeAnIconIsTheOneTheCommandsFollow_data() {
    QTest::addColumn<bool>("while_active");
    QTest::addRow("chosen from the list after another was clicked") << false;
    QTest::addRow("made an icon while the active window") << true;
  }
  void aWindowMadeAnIconIsTheOneTheCommandsFollow() {
    QFETCH(bool, while_active);
    Rig rig;
    rig.Start();
    for (int object = 1; object <= 2; ++object) {
      rig.OpenAnother();
      rig.main().SetPosition(Selector::Object, object);
    }
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    rig.Click("ID_TileVertically");
    const QString first_object = QString::fromStdString(windows[0]->Caption()).section(" - ", 0, 0);

    QMdiArea& area = *rig.main().MdiArea();
    if (while_active) {
      rig.Activate(windows[1]);
      // Its own button: the click makes it the active window, which then becomes an icon.
      area.setActiveSubWindow(windows[0]->SubWindow());
      windows[0]->SubWindow()->showMinimized();
      QCOMPARE(area.activeSubWindow(), windows[0]->SubWindow());
    } else {
      windows[0]->SubWindow()->showMinimized();
      rig.Activate(windows[1]);
      // Fönster → 1.
      QMenu* menu = rig.main().Menu("ID_Window");
      emit menu->aboutToShow();
      QAction* first = nullptr;
      for (QAction* a : menu->actions())
        if (a->text().startsWith("&1 ")) first = a;
      QVERIFY(first != nullptr);
      first->trigger();
      QVERIFY(!windows[0]->SubWindow()->isMinimized());
      QCOMPARE(area.activeSubWindow(), windows[0]->SubWindow());
    }
    for (Frm_OwnGraph* w : windows) w->syncTimer_Timer();
    QCOMPARE(rig.main().ObjectSelector()->currentText(), first_object);

    rig.Click("Toolbar2.9");
    QCOMPARE(rig.state().Chart.ChartTable.at(static_cast<size_t>(windows[0]->Vars().GraphIndex)).Period,
             kPeriodWeek);
    QCOMPARE(rig.state().Chart.ChartTable.at(static_cast<size_t>(windows[1]->Vars().GraphIndex)).Period,
             kPeriodDay);
  }
};

}  // namespace pk

using pk::WindowsOfOneObjectTest;
PK_QTEST_REGISTER(WindowsOfOneObjectTest)
#include "windows_of_one_object_test.moc"
