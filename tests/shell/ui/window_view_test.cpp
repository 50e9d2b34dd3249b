// Chart windows of the whole program over the sample data, worked as a user works them. The
// bars a window shows are its own: a step in one window moves no bar of another, and a step
// that changes no bar (a line or a text label drawn or erased, a window brought to the
// front, a tick) moves none at all. A page back moves the window's first bar a page back, a
// zoom keeps its last bar, another period or object and a new window show the newest bars,
// an arrangement or a maximised window keeps a window that reaches the newest bar at the
// newest end and any other on its last bar (one that reaches bar 1 shows the first bars that
// fit), so that sizing windows back brings back the bars they showed; the keys of a focused
// scroll bar move its window's bars and only that bar shows the mark of the focus, and the
// next start brings each window back at its newest bars.
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <functional>

#include "core/day_numbers.h"
#include "support/chart_windows_rig.h"
#include "support/qt_test.h"

namespace pk {

namespace {

using Rig = test::ChartWindowsRig;

// What a window shows: its caption and the bars drawn.
struct Shown {
  QString Caption;
  int First = 0;
  int Last = 0;
  int Total = 0;
  QString Dates;
  bool Newest() const { return Last >= Total; }
  QString Text() const {
    return QString("%1 %2 (bars %3-%4 of %5)").arg(Caption, Dates).arg(First).arg(Last).arg(Total);
  }
};

Shown ShownBy(const Frm_OwnGraph* window) {
  const PricePlotState& plot = window->Vars().Plot;
  Shown shown{QString::fromStdString(window->Caption()),
              plot.FirstDrawn,
              plot.LastDrawn,
              BarCount(plot.ChartBars),
              {}};
  if (plot.FirstDrawn >= 1 && plot.LastDrawn <= shown.Total && plot.FirstDrawn <= plot.LastDrawn)
    shown.Dates = QString("%1 - %2").arg(
        QString::fromStdString(DateToIsoText(plot.ChartBars[static_cast<size_t>(plot.FirstDrawn)].Date)),
        QString::fromStdString(DateToIsoText(plot.ChartBars[static_cast<size_t>(plot.LastDrawn)].Date)));
  return shown;
}

// How a step may move the bars of the window it names; every other window keeps its bars,
// except where the step arranges or reopens all of them.
enum class Moves { Nothing, PageBack, Newest, KeepsLast, Arranged, Opened, Restarted, Key };

constexpr int kPage = 100;  // the scroll bar's page

// The centre of a part of the scroll bar (its handle, the track left of it, ...).
QPoint CentreOf(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// A press on the scroll bar's track left of its handle, as the mouse does it.
void ClickTrackLeftOfHandle(QScrollBar* bar) {
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, CentreOf(bar, QStyle::SC_ScrollBarSubPage));
}

// A key pressed and released where the keyboard is: on the widget with the focus.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY2(focus != nullptr, "no widget has the keyboard");
  QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

// The keys of a focused scroll bar and the first bar each leaves a window at that showed
// `was`: one bar, a page, the oldest or the newest bars.
struct ScrollKey {
  const char* Verb;
  Qt::Key Key;
  int Step;  // bars; 0: to the oldest or newest end
};
constexpr ScrollKey kScrollKeys[] = {
    {"left", Qt::Key_Left, -1},         {"right", Qt::Key_Right, 1},
    {"pageup", Qt::Key_PageUp, -kPage}, {"pagedown", Qt::Key_PageDown, kPage},
    {"home", Qt::Key_Home, 0},          {"end", Qt::Key_End, 0}};

// A click with no tool in the window's own plot: the window comes to the front as under
// the user's hand.
void ClickInPlot(Frm_OwnGraph* window) {
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                    Rig::PlotPoint(window->Vars().Plot.Scaling, 2, 8));
}

struct Step {
  QString Text;
  int Window = -1;  // the window it acts in: A = 0, B = 1, ...
  Moves How = Moves::Nothing;
  std::function<void(Rig&, Frm_OwnGraph*)> Run;
  const ScrollKey* Key = nullptr;  // Moves::Key: the key pressed
};

// One step of a row: a verb and, where it acts in one window, that window's letter.
Step ParseStep(const QString& text) {
  const QStringList words = text.split(' ');
  const QString verb = words.front();
  Step step{text, words.size() > 1 ? words.back().at(0).unicode() - 'A' : -1, Moves::Nothing, {}};
  const auto button = [](const char* key) {
    return [key](Rig& rig, Frm_OwnGraph* w) {
      ClickInPlot(w);
      rig.Click(key);
    };
  };
  if (verb == "page") {
    step.How = Moves::PageBack;
    step.Run = [](Rig&, Frm_OwnGraph* w) { ClickTrackLeftOfHandle(w->ScrollBar()); };
  } else if (verb == "day" || verb == "week" || verb == "month") {
    step.How = Moves::Newest;
    step.Run = button(test::kPeriodButton[verb == "day"    ? kPeriodDay
                                          : verb == "week" ? kPeriodWeek
                                                           : kPeriodMonth]);
  } else if (verb == "next") {
    step.How = Moves::Newest;
    step.Run = [](Rig&, Frm_OwnGraph* w) {
      ClickInPlot(w);
      QTest::keyClick(w, Qt::Key_Right, Qt::ControlModifier);
    };
  } else if (verb == "in" || verb == "out") {
    step.How = Moves::KeepsLast;
    step.Run = button(verb == "in" ? "Toolbar2.3" : "Toolbar2.4");
  } else if (verb == "wider") {
    step.Run = button("Toolbar2.5");
  } else if (verb == "line") {
    step.Run = [](Rig& rig, Frm_OwnGraph* w) { rig.DrawLine(w, 3); };
  } else if (verb == "erase") {
    step.Run = [](Rig& rig, Frm_OwnGraph* w) {
      const QStringList lines = test::ShownLines(w);
      QVERIFY2(!lines.isEmpty(), "no line to erase");
      rig.Erase(w, lines.front().section(':', 0, 0).section(' ', 1).toInt());
      QCOMPARE(test::ShownLines(w).size(), lines.size() - 1);
    };
  } else if (verb == "label") {
    step.Run = [](Rig& rig, Frm_OwnGraph* w) {
      rig.Activate(w);
      rig.WriteLabel(w, rig.PlotPoint(6, 60), "Stöd");
    };
  } else if (verb == "unlabel") {
    step.Run = [](Rig& rig, Frm_OwnGraph* w) {
      rig.Activate(w);
      ChartLabels& labels = rig.state().Labels;
      const std::int32_t set = LabelSetOf(rig.state().Chart, w->Vars().GraphIndex);
      const std::int32_t id = labels.EnumStockLabels(set, 0);
      const std::optional<LabelRect> rect = labels.GetStockLabelRect(w->Overlay(), set, id);
      QVERIFY2(rect.has_value(), "no label to erase");
      rig.Click("Toolbar3.10");
      QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(rect->Left + 2, rect->Top + 2));
      rig.Click("Toolbar3.10");
      QCOMPARE(labels.EnumStockLabels(set, 0), 0);
    };
  } else if (verb == "front") {
    step.Run = [](Rig& rig, Frm_OwnGraph* w) { rig.Activate(w); };
  } else if (verb == "tick") {
    step.Run = [](Rig& rig, Frm_OwnGraph*) { rig.TickAll(); };
  } else if (verb == "new") {
    step.How = Moves::Opened;
    step.Run = [](Rig& rig, Frm_OwnGraph*) { rig.OpenAnother(); };
  } else if (verb == "grab") {
    // A click on the handle moves nothing and gives the bar the keyboard.
    step.Run = [](Rig&, Frm_OwnGraph* w) {
      QTest::mouseClick(w->ScrollBar(), Qt::LeftButton, Qt::NoModifier,
                        CentreOf(w->ScrollBar(), QStyle::SC_ScrollBarSlider));
    };
  } else if (verb == "tab") {
    // From the plot the next stop of Tab is the window's scroll bar.
    step.Run = [](Rig&, Frm_OwnGraph* w) {
      ClickInPlot(w);
      PressKey(Qt::Key_Tab);
    };
  } else if (verb == "ctrlright") {
    // The next object with the scroll bar holding the keyboard.
    step.How = Moves::Newest;
    step.Run = [](Rig&, Frm_OwnGraph*) { PressKey(Qt::Key_Right, Qt::ControlModifier); };
  } else if (const auto key = std::find_if(std::begin(kScrollKeys), std::end(kScrollKeys),
                                           [&](const ScrollKey& k) { return verb == k.Verb; });
             key != std::end(kScrollKeys)) {
    step.How = Moves::Key;
    step.Key = key;
    step.Run = [key](Rig&, Frm_OwnGraph*) { PressKey(key->Key); };
  } else if (verb == "maximise" || verb == "restore") {
    step.How = Moves::Arranged;
    step.Run = [maximise = verb == "maximise"](Rig&, Frm_OwnGraph* w) {
      if (maximise)
        w->SubWindow()->showMaximized();
      else
        w->SubWindow()->showNormal();
    };
  } else if (verb == "tile" || verb == "tiles" || verb == "cascade") {
    step.How = Moves::Arranged;
    const char* key = verb == "tile"    ? "ID_TileVertically"
                      : verb == "tiles" ? "ID_TileHorizontally"
                                        : "ID_Cascade";
    step.Run = [key](Rig& rig, Frm_OwnGraph*) { rig.Click(key); };
  } else if (verb == "restart") {
    step.How = Moves::Restarted;
    step.Run = [](Rig& rig, Frm_OwnGraph*) { rig.ExitAndStartAgain(); };
  } else {
    qFatal("unknown step %s", qPrintable(text));
  }
  return step;
}

// Empty when `after` is what the rule allows after `step` from `before`; else what is wrong.
QString Broken(const Step& step, const QList<Shown>& before, const QList<Shown>& after) {
  const int opened = step.How == Moves::Opened ? 1 : 0;
  if (after.size() != before.size() + opened) return QString("%1 windows").arg(after.size());
  for (int k = 0; k < after.size(); ++k) {
    const Shown& now = after[k];
    if (k >= before.size()) {
      if (!now.Newest()) return "the new window is not at its newest bars";
      continue;
    }
    const Shown& was = before[k];
    QString wanted;
    if (step.How == Moves::Restarted) {
      if (now.Caption != was.Caption || !now.Newest()) wanted = was.Caption + " at its newest bars";
    } else if (step.How == Moves::Arranged) {
      if (was.Newest() && !now.Newest()) wanted = "still at the newest bars";
      if (!was.Newest() && now.Last != was.Last && now.First != 1 && was.First != 1)
        wanted = QString("still up to bar %1").arg(was.Last);
    } else if (k != step.Window || step.How == Moves::Nothing) {
      if (now.Text() != was.Text()) wanted = "unmoved";
    } else if (step.How == Moves::PageBack) {
      if (now.First != std::max(1, was.First - kPage))
        wanted = QString("from bar %1").arg(std::max(1, was.First - kPage));
    } else if (step.How == Moves::Newest) {
      if (!now.Newest()) wanted = "at the newest bars";
    } else if (step.How == Moves::KeepsLast) {
      if (now.Last != was.Last) wanted = QString("up to bar %1").arg(was.Last);
    } else if (step.How == Moves::Key) {
      const int newest_first = was.Total - (was.Last - was.First);
      const int first = step.Key->Step == 0 ? (step.Key->Key == Qt::Key_Home ? 1 : newest_first)
                                            : std::clamp(was.First + step.Key->Step, 1, newest_first);
      if (now.First != first || now.Last - now.First != was.Last - was.First)
        wanted = QString("from bar %1, as many bars").arg(first);
    }
    if (!wanted.isEmpty())
      return QString("window %1 shows %2, wanted %3; before it showed %4")
          .arg(QChar('A' + k))
          .arg(now.Text(), wanted, was.Text());
  }
  return {};
}

QList<Shown> ShownByAll(Rig& rig) {
  QList<Shown> shown;
  for (const Frm_OwnGraph* w : rig.Windows()) shown << ShownBy(w);
  return shown;
}

}  // namespace

class WindowViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Window A is the first start's "Allmänt index - Dag"; "new" opens B, C, ... on the object
  // in front.
  void eachWindowShowsTheBarsItsUserLeftItAt_data() {
    QTest::addColumn<QString>("steps");
    QTest::addRow("an erase after a period change") << "week A, page A, day A, line A, erase A";
    QTest::addRow("an erase after an object change") << "page A, next A, line A, erase A";
    QTest::addRow("an erase after a zoom") << "page A, wider A, in A, in A, line A, erase A, tick";
    QTest::addRow("the erase of a text label") << "week A, page A, day A, label A, unlabel A";
    QTest::addRow("a zoom in the second of two windows")
        << "new, tile, page A, page A, page A, in B, front A, out B, restart";
    QTest::addRow("a zoom in the first of two windows") << "new, tile, page B, page B, page B, in A, out A";
    QTest::addRow("a page back in the first after a zoom in the second")
        << "new, tile, page A, page A, page B, in B, page A, front B, tick";
    QTest::addRow("a page back in the second after a zoom in the first")
        << "new, tile, page B, page B, page A, in A, page B";
    QTest::addRow("a round trip of sizes")
        << "new, new, tile, page A, page A, mark, tiles, tile, as marked, cascade, tile, as marked, "
           "maximise A, restore A, as marked, tiles, maximise B, restore B, tile, as marked";
    QTest::addRow("a round trip of sizes from the oldest bars")
        << "new, tile, grab A, home A, mark, tiles, tile, as marked, maximise A, restore A, as marked";
    QTest::addRow("a round trip of sizes at the newest bars")
        << "new, tile, page A, end A, mark, tiles, cascade, maximise A, restore A, tile, as marked";
    QTest::addRow("the keys of a clicked scroll bar in one of two windows")
        << "new, tile, grab B, pageup B, pageup B, left B, left B, right B, pagedown B, home B, right B, "
           "pagedown B, end B, left B, pageup B, ctrlright B";
    QTest::addRow("the keys of a scroll bar reached by Tab")
        << "new, tile, tab A, pageup A, left A, home A, pagedown A, end A, tab B, pageup B, right B";
    QTest::addRow("new windows and tiles from a window showing nearly all its bars")
        << "month A, in A, in A, in A, in A, in A, in A, in A, new, new, front A, page A, new, tile, tiles, "
           "cascade, restart";
  }
  void eachWindowShowsTheBarsItsUserLeftItAt() {
    QFETCH(QString, steps);
    Rig rig;
    rig.Start();
    rig.TickAll();  // the timers' first ticks, which come before the user's first step
    QList<Shown> before = ShownByAll(rig);
    QList<Shown> marked;
    for (const QString& text : steps.split(", ")) {
      // "mark" notes what every window shows, "as marked" wants it back after sizes changed.
      if (text == "mark") {
        marked = before;
        continue;
      }
      if (text == "as marked") {
        for (int k = 0; k < marked.size(); ++k)
          QVERIFY2(before.value(k).Text() == marked[k].Text(),
                   qPrintable(QString("window %1 shows %2, wanted %3 back")
                                  .arg(QChar('A' + k))
                                  .arg(before.value(k).Text(), marked[k].Text())));
        continue;
      }
      const Step step = ParseStep(text);
      const QList<Frm_OwnGraph*> windows = rig.Windows();
      QVERIFY2(step.Window < windows.size(), qPrintable(text));
      step.Run(rig, step.Window >= 0 ? windows[step.Window] : nullptr);
      if (QTest::currentTestFailed()) return;
      QCoreApplication::processEvents();
      const QList<Shown> after = ShownByAll(rig);
      const QString broken = Broken(step, before, after);
      QVERIFY2(broken.isEmpty(), qPrintable(QString("after \"%1\": %2").arg(text, broken)));
      before = after;
    }
  }

  // Two tiled windows: the scroll bar that holds the keyboard, and only that one, shows a
  // mark, whether a click or Tab gave it the keyboard; a bar without it looks as before any
  // focus. Each step names a window and which window's bar is marked after it ("-": none).
  void theScrollBarWithTheKeyboardIsMarked_data() {
    QTest::addColumn<QString>("steps");
    QTest::addRow("a click on the handle, then in the plot") << "grab A: A, plot A: -, grab B: B, plot A: -";
    QTest::addRow("Tab from the plot, and back") << "tab A: A, backtab A: -, tab B: B";
    QTest::addRow("from one window's bar to the other's") << "grab A: A, grab B: B, tab A: A";
  }
  void theScrollBarWithTheKeyboardIsMarked() {
    QFETCH(QString, steps);
    Rig rig;
    rig.Start();
    rig.TickAll();
    rig.OpenAnother();
    rig.Click("ID_TileVertically");
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QCOMPARE(windows.size(), 2);
    const auto drawn = [](const Frm_OwnGraph* w) { return w->ScrollBar()->grab().toImage(); };
    QList<QImage> plain;
    for (const Frm_OwnGraph* w : windows) {
      QVERIFY(w->ScrollBar()->isVisible() && !w->ScrollBar()->hasFocus());
      plain << drawn(w);
    }
    for (const QString& text : steps.split(", ")) {
      const QString action = text.section(':', 0, 0);
      const QString marked = text.section(": ", 1);
      const QString verb = action.section(' ', 0, 0);
      Frm_OwnGraph* w = windows[action.back().unicode() - 'A'];
      if (verb == "backtab") {
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
      } else if (verb == "plot") {
        ClickInPlot(w);
      } else {
        ParseStep(action).Run(rig, w);
      }
      QCoreApplication::processEvents();
      for (int k = 0; k < windows.size(); ++k) {
        const QScrollBar* bar = windows[k]->ScrollBar();
        const bool wanted = marked == QChar('A' + k);
        QVERIFY2(bar->hasFocus() == wanted,
                 qPrintable(QString("after \"%1\": window %2's bar %3 the keyboard")
                                .arg(text)
                                .arg(QChar('A' + k))
                                .arg(wanted ? "lacks" : "has")));
        QVERIFY2((drawn(windows[k]) != plain[k]) == wanted,
                 qPrintable(QString("after \"%1\": window %2's bar is %3")
                                .arg(text)
                                .arg(QChar('A' + k))
                                .arg(wanted ? "drawn as without the keyboard" : "marked")));
      }
    }
  }

  // Two windows with label sets of their own, each with a label: a line drawn or erased in
  // one leaves each window showing its own labels where they were.
  void eachWindowKeepsItsOwnLabels_data() {
    QTest::addColumn<bool>("other_object");
    QTest::addColumn<int>("drawn_in");
    QTest::addRow("two periods, drawn in the first") << false << 0;
    QTest::addRow("two periods, drawn in the second") << false << 1;
    QTest::addRow("two objects, drawn in the first") << true << 0;
    QTest::addRow("two objects, drawn in the second") << true << 1;
  }
  void eachWindowKeepsItsOwnLabels() {
    QFETCH(bool, other_object);
    QFETCH(int, drawn_in);
    Rig rig;
    rig.Start();
    Frm_OwnGraph* second = rig.OpenAnother();
    if (other_object)
      rig.main().SetPosition(Selector::Object, 1);
    else
      rig.ShowPeriod(second, kPeriodWeek);
    rig.Click("ID_TileHorizontally");
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QVERIFY(LabelSetOf(rig.state().Chart, windows[0]->Vars().GraphIndex) !=
            LabelSetOf(rig.state().Chart, windows[1]->Vars().GraphIndex));
    // The other window's label stands where this window's line is crossed.
    Frm_OwnGraph* drawn = windows[drawn_in];
    Frm_OwnGraph* other = windows[1 - drawn_in];
    const ChartScaling scaling = drawn->Vars().Plot.Scaling;
    const QPoint from = Rig::PlotPoint(scaling, 40, 40), to = Rig::PlotPoint(scaling, 50, 120);
    const QPoint middle = (from + to) / 2;
    rig.Activate(drawn);
    rig.WriteLabel(drawn, Rig::PlotPoint(scaling, 8, 50), "Stöd");
    rig.Activate(other);
    rig.WriteLabel(other, middle - QPoint(3, 3), "Motstånd");
    const QList<QImage> shown = {rig.DrawnAlone(windows[0]), rig.DrawnAlone(windows[1])};
    const auto each_shows_its_own = [&](const char* when) {
      for (int k = 0; k < 2; ++k)
        QVERIFY2(windows[k]->ChartImage() == shown[k],
                 qPrintable(QString("window %1 %2").arg(k + 1).arg(when)));
    };
    // Each press lands in the window behind, which it brings to the front.
    rig.Activate(other);
    rig.Click("Toolbar3.1");
    test::DragOnChart(drawn, from, to);
    rig.Click("Toolbar3.1");
    QCOMPARE(test::ShownLines(drawn).size(), 1);
    each_shows_its_own("after the line was drawn");
    rig.Activate(other);
    rig.Click("Toolbar3.10");
    QTest::mouseClick(drawn, Qt::LeftButton, Qt::NoModifier, middle);
    rig.Click("Toolbar3.10");
    QCOMPARE(test::ShownLines(drawn).size(), 0);
    each_shows_its_own("after the line was erased");
  }
};

}  // namespace pk

using pk::WindowViewTest;
PK_QTEST_REGISTER(WindowViewTest)
#include "window_view_test.moc"
