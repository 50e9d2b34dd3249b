// Drawings on a chart window outlive an object switch and the program's exit, however the
// window was opened: the first start's window, a restored one, "Ny Kurs/indikator diagram"
// and the new-portfolio sequence, and look after the next start as they were drawn. The
// whole program over the sample data; "wspset.dat" and the label store are read back from
// disk. A look at another data folder and back loses none of them, and a click without a
// drag stores nothing with any tool. A folder reached through a symbolic link has the same
// drawings, and a Fibonacci group read back is the group that was drawn. An object refused
// for its single day, chosen after a look at an empty group, leaves the chart and its
// drawings as they were, and the next start brings them back.
#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <algorithm>

#include "chart/chart_coordinates.h"
#include "chart/label_library.h"
#include "chartwindow/chart_tools.h"
#include "core/day_numbers.h"
#include "core/workspace.h"
#include "metastock_writer/metastock_writer.h"
#include "portfolio/ui/object_picker_dialogs.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "shell/object_selection.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/last_state_ui.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/chart_drag.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"
#include "support/testdata.h"

namespace pk {

namespace {

enum class Opening { FirstStart, Restored, NewWindow, NewPortfolio };

struct Rig : test::ProgramOnDisk {
  Rig() : ProgramOnDisk(test::WriteSampleOwnFiles) { MakeFirstStart(); }

  void Start() {
    program->LastState().EndProcess = [] {};
    StartShown({1100, 850});
  }
  void Restart() {
    ProgramOnDisk::Restart();
    Start();
  }

  MainMDI& main() { return program->Main(); }
  ShellState& state() { return program->State(); }
  void Click(const char* key) { main().Commands().Action(key)->trigger(); }

  // The chart window opened the given way; it is the current one.
  Frm_OwnGraph* Open(Opening opening) {
    Start();
    switch (opening) {
      case Opening::FirstStart:
        break;
      case Opening::Restored:
        main().close();
        Restart();
        break;
      case Opening::NewWindow:
        Click("Toolbar2.2");
        break;
      case Opening::NewPortfolio:
        test::WhenModal<Frm_AddInvestToPort>([](Frm_AddInvestToPort* d) {
          for (int i = 0; i < 2; ++i) {
            d->List_Invest->setCurrentRow(0);
            d->addButton->click();
          }
          d->CB_Ok->click();
        });
        test::WhenModal<frmCashDeposit>([](frmCashDeposit* d) { d->reject(); });
        Click("ID_NewPortfolio");
        break;
    }
    QCoreApplication::processEvents();
    const QList<Frm_OwnGraph*> windows = program->Charts().Windows();
    return windows.isEmpty() ? nullptr : windows.back();
  }

  // A point of the plot: `bar` bars right of the first drawn, `row` pixels above the bottom.
  QPoint PlotPoint(int bar, int row) const {
    const ChartScaling& s = program->State().Runtime.Plot.Scaling;
    return {s.X0 + bar * s.Pitch, s.YBottom - row};
  }
  void Drag(Frm_OwnGraph* window, QPoint from, QPoint to) { test::DragOnChart(window, from, to); }
  // A trend line, a Fibonacci group and a text label, each with its tool released after.
  void DrawAll(Frm_OwnGraph* window) {
    Click("Toolbar3.1");
    Drag(window, PlotPoint(3, 40), PlotPoint(12, 120));
    Click("Toolbar3.6");
    Drag(window, PlotPoint(5, 30), PlotPoint(15, 140));
    Click("Toolbar3.6");
    Click("Toolbar3.1");
    Click("Toolbar3.8");
    prompt.Answer("Stöd");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, PlotPoint(6, 60));
    Click("Toolbar3.8");
  }

  // A trend line only from `from` to `to`, its tool released after.
  void DrawLine(Frm_OwnGraph* window, QPoint from, QPoint to) {
    Click("Toolbar3.1");
    Drag(window, from, to);
    Click("Toolbar3.1");
  }
  // The next start over another data folder, in either storage mode.
  void RestartOver(const fs::path& data, bool metastock) {
    test::MustWork(settings->Save("MISC", "FeedFormat", metastock ? "MS" : "PK"));
    test::MustWork(settings->Save("Directories", "DataPath", data.string()));
    Restart();
  }
  Bytes WorkspaceBytes() const {
    const auto bytes = DiskFileSystem().ReadAll(Folder("program") / "wspset.dat");
    return bytes.ok() ? *bytes : Bytes{};
  }

  // The lines of the shown chart in the shown period.
  std::vector<TrendLine> ShownLines() {
    const ShellState& s = state();
    std::vector<TrendLine> lines;
    for (int slot = 1; slot <= kTrendLineSlots; ++slot)
      lines.push_back(
          s.Runtime.TrendLines.Table.Line(s.Chart.ActiveChartIndex, ActiveChart(s.Chart).Period, slot));
    return lines;
  }
  // What the window shows of its drawings: the style and colour of each shown line and the
  // texts of the level labels.
  QStringList Shown(Frm_OwnGraph* window) {
    QStringList shown;
    for (int k = 0; k < kTrendLineSlots; ++k) {
      const LineItem& item = window->Vars().TrendLine.at(static_cast<size_t>(k));
      if (item.Visible)
        shown << QString("line %1: style %2, colour %3").arg(k).arg(item.BorderStyle).arg(item.BorderColor);
    }
    for (int index : window->LevelLabelIndexes())
      shown << QString("label %1: %2").arg(index).arg(window->LevelLabel(index)->text());
    return shown;
  }
  // The lines "wspset.dat" holds for `object` in `period`, as the next start reads them;
  // none when the file or the object's record is missing.
  std::vector<TrendLine> StoredLines(std::int32_t object, int period) {
    WorkspaceState reread;
    const Messenger messenger{&presenter, &state().Language()};
    std::vector<TrendLine> lines;
    if (!ReadWorkspaceSettings(reread, DiskFileSystem(), Folder("program"), messenger,
                               WorkspaceReadKind::StartUp)
             .ok() ||
        !reread.HasRecord(object))
      return lines;
    for (int slot = 1; slot <= kTrendLineSlots; ++slot)
      lines.push_back(reread.Record(object).Lines.Line(period, slot));
    return lines;
  }
  std::string LabelKey() {
    const ObjectState& o = state().Objects;
    return LabelSetKey(o.Objects.InvestmentArray.at(static_cast<size_t>(o.CurrentObjectIndex)).DisplayName,
                       ActiveChart(state().Chart).Period);
  }
};

int InUse(const std::vector<TrendLine>& lines) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [](const TrendLine& l) { return l.InUse != 0; }));
}
int GroupMembers(const std::vector<TrendLine>& lines) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [](const TrendLine& l) { return l.InUse != 0 && l.FibMember != 0; }));
}

// A pixel of line item `line` between the shares `from` and `to` of its length, on no other
// line.
std::optional<QPoint> PointOnlyOn(const Frm_OwnGraph* window, int line, float from, float to) {
  const LineItems& items = window->Vars().TrendLine;
  const LineItem& d = items.at(static_cast<size_t>(line));
  for (float t = from; t <= to; t += 0.01f) {
    const QPoint p(qRound(d.X1 + t * (d.X2 - d.X1)), qRound(d.Y1 + t * (d.Y2 - d.Y1)));
    const float x = static_cast<float>(p.x()), y = static_cast<float>(p.y());
    if (!OnLineItem(d, x, y)) continue;
    bool other = false;
    for (int k = 0; k < kTrendLineSlots; ++k)
      other = other || (k != line && items[static_cast<size_t>(k)].Visible &&
                        OnLineItem(items[static_cast<size_t>(k)], x, y, 1.0f));
    if (!other) return p;
  }
  return std::nullopt;
}

// A pixel of the group's diagonal (item 1 of a group on slots 1..6) between its 0 % end and
// its 38.2 % level line, on no other line: the erase tool's and tool 10's whole-group spot.
std::optional<QPoint> DiagonalPointPastTheLevels(const Frm_OwnGraph* window) {
  return PointOnlyOn(window, 1, 0.75f, 0.95f);
}

QStringList LabelTexts(const ChartLabels& labels, std::int32_t set) {
  QStringList texts;
  for (std::int32_t id = labels.EnumStockLabels(set, 0); id != 0; id = labels.EnumStockLabels(set, id)) {
    double date = 0;
    float price = 0;
    std::string text;
    labels.GetStockLabelInfo(set, id, date, price, text);
    texts << QString::fromStdString(text);
  }
  return texts;
}

// Groups "A-futures" with two objects of a year of days, "C-short" whose two objects have
// a single day each, and an empty one: as three MetaStock folders below `data` (the
// empty "B-empty" among them), or as own files, where the portfolio's group is empty.
void WriteGroupsWithAnEmptyAndAShortOne(const fs::path& data, bool metastock) {
  const std::vector<double> year = sample::TradingDays(ToDayNumber(2021, 1, 4), ToDayNumber(2021, 12, 30));
  const struct {
    const char* name;
    int group;  // 1 "A-futures", 2 "C-short"
    std::vector<double> days;
  } objects[] = {{"HOA", 1, year}, {"HOB", 1, year}, {"AAA", 2, {year.front()}}, {"BBB", 2, {year.back()}}};
  if (metastock) {
    std::vector<MetaStockFixtureSecurity> folders[3];
    std::uint64_t seed = 0;
    for (const auto& o : objects) {
      MetaStockFixtureSecurity s;
      std::vector<MetaStockFixtureSecurity>& folder = folders[o.group == 1 ? 0 : 2];
      s.file_number = static_cast<int>(folder.size()) + 1;
      s.symbol = s.name = o.name;  // the list shows it whichever it lists
      const PriceSeries prices = sample::RandomWalk(++seed, o.days, {});
      for (size_t k = 1; k < prices.size(); ++k)
        s.bars.push_back({static_cast<std::int32_t>(YmdFromDayNumber(prices[k].Date)), 0, prices[k].Open,
                          prices[k].High, prices[k].Low, prices[k].Close, prices[k].Volume, 0});
      folder.push_back(std::move(s));
    }
    const char* names[] = {"A-futures", "B-empty", "C-short"};
    for (int f = 0; f < 3; ++f) {
      fs::create_directories(data / names[f]);
      test::MustWork(WriteMetaStockFolder(DiskFileSystem(), data / names[f], folders[f]));
    }
    return;
  }
  Catalogue c;
  std::uint64_t seed = 0;
  for (const auto& o : objects) {
    const std::string code = std::string("O") + o.name;
    c.InvestmentArray.push_back({code, o.name, o.group});
    test::MustWork(sample::WritePriceFile(DiskFileSystem(), data / (code + ".prc"),
                                          sample::RandomWalk(++seed, o.days, {})));
  }
  c.InvestmentCount = 4;
  c.GroupNames.push_back("A-futures");
  c.GroupNames.push_back("C-short");
  c.GroupCount = 2;
  test::MustWork(sample::WriteObjectInfoFile(DiskFileSystem(), data / "InvInfo.dat", c));
  test::MustWork(sample::WriteGroupInfoFile(DiskFileSystem(), data / "Category.dat", c));
}

}  // namespace

class ChartDrawingsKeptTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

  void drawingsOutliveAnObjectSwitchAndTheExit_data() {
    QTest::addColumn<int>("opening");
    QTest::addRow("first start without LastState.csv") << int(Opening::FirstStart);
    QTest::addRow("restored from LastState.csv") << int(Opening::Restored);
    QTest::addRow("Ny Kurs/indikator diagram") << int(Opening::NewWindow);
    QTest::addRow("new portfolio") << int(Opening::NewPortfolio);
  }
  void drawingsOutliveAnObjectSwitchAndTheExit() {
    QFETCH(int, opening);
    Rig rig;
    Frm_OwnGraph* window = rig.Open(static_cast<Opening>(opening));
    QVERIFY(window);
    QVERIFY(rig.state().Runtime.Plot.Scaling.Pitch > 0);
    const std::int32_t object = rig.state().Objects.CurrentObjectIndex;
    const int period = ActiveChart(rig.state().Chart).Period;
    rig.DrawAll(window);
    const std::vector<TrendLine> drawn = rig.ShownLines();
    QCOMPARE(InUse(drawn), 7);  // the line and the group's six

    QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(rig.state().Objects.CurrentObjectIndex != object);
    QCOMPARE(InUse(rig.ShownLines()), 0);
    QTest::keyClick(window, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(rig.state().Objects.CurrentObjectIndex, object);
    QCOMPARE(test::Listed(rig.ShownLines()), test::Listed(drawn));
    const std::string key = rig.LabelKey();
    QCOMPARE(LabelTexts(rig.state().Labels, rig.state().Labels.ShowStockLabels(key)), QStringList{"Stöd"});

    rig.Click("ID_Exit");
    QCOMPARE(test::Listed(rig.StoredLines(object, period)), test::Listed(drawn));
    ChartLabels labels;
    QVERIFY(labels.InitStockLabels(DiskFileSystem(), rig.Folder("program") / "TextLabels.dat").ok());
    QCOMPARE(LabelTexts(labels, labels.ShowStockLabels(key)), QStringList{"Stöd"});
  }

  // A start over another data folder, a line drawn there, and a start over the first folder
  // again: its drawings and its objects' own parameters are all back, and "wspset.dat" is
  // as it was left. Objects of the other folder that bear the same names share nothing.
  void drawingsSurviveALookAtAnotherDataFolder_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addRow("MetaStock folders of the test data") << true;
    QTest::addRow("another own folder with the same names") << false;
  }
  void drawingsSurviveALookAtAnotherDataFolder() {
    QFETCH(bool, metastock);
    if (metastock) PK_QREQUIRE_TESTDATA("metastock");
    Rig rig;
    Frm_OwnGraph* window = rig.Open(Opening::FirstStart);
    QVERIFY(window);
    const std::int32_t object = rig.state().Objects.CurrentObjectIndex;
    const int object_position = rig.main().Position(Selector::Object);
    const int period = ActiveChart(rig.state().Chart).Period;
    rig.state().Workspace.Record(object).Parameters.MAV1 = 33;  // the object's own, written with the lines
    rig.DrawAll(window);
    const std::vector<TrendLine> drawn = rig.ShownLines();
    QCOMPARE(InUse(drawn), 7);
    rig.Click("ID_Exit");
    const Bytes stored = rig.WorkspaceBytes();
    QCOMPARE(stored.size(),
             static_cast<size_t>(rig.state().Objects.Objects.InvestmentCount) * kWorkspaceRecordSize);

    if (metastock) {
      rig.RestartOver(test::TestDataDir() / "metastock", true);
    } else {
      fs::create_directories(rig.Folder("other"));
      test::WriteSampleOwnFiles(rig.Folder("other"));
      rig.RestartOver(rig.Folder("other"), false);
    }
    QCOMPARE(rig.state().Startup.MetaStockMode, metastock);
    // The first folder's window names an object the MetaStock folders lack, and their
    // first security holds a single day: a chart on the first with a month of days.
    if (rig.program->Charts().Windows().isEmpty()) {
      for (int i = 0; i < rig.main().Count(Selector::Object) && rig.state().Objects.ActivePriceCount() < 30;
           ++i)
        rig.main().SetPosition(Selector::Object, i);
      rig.Click("Toolbar2.2");
    }
    const QList<Frm_OwnGraph*> others = rig.program->Charts().Windows();
    QVERIFY(!others.isEmpty());
    QCOMPARE(InUse(rig.ShownLines()), 0);
    rig.DrawLine(others.back(), rig.PlotPoint(2, 20), rig.PlotPoint(9, 90));
    QCOMPARE(InUse(rig.ShownLines()), 1);
    rig.Click("ID_Exit");

    rig.RestartOver(rig.Folder("data"), false);
    QCOMPARE(test::Listed(rig.WorkspaceBytes()), test::Listed(stored));
    const WorkspaceRecord& record = rig.state().Workspace.Record(object);
    QCOMPARE(record.Parameters.MAV1, 33);
    std::vector<TrendLine> kept;  // index 0 is slot 1
    for (int slot = 1; slot <= kTrendLineSlots; ++slot) kept.push_back(record.Lines.Line(period, slot));
    QCOMPARE(test::Listed(kept), test::Listed(drawn));
    // The chart draws them again on that object.
    if (rig.program->Charts().Windows().isEmpty()) rig.Click("Toolbar2.2");
    rig.main().SetPosition(Selector::Group, 0);
    rig.main().SetPosition(Selector::Object, object_position);
    QCOMPARE(rig.state().Objects.CurrentObjectIndex, object);
    QCOMPARE(test::Listed(rig.ShownLines()), test::Listed(drawn));
  }

  // One data folder reached by two spellings, the folder itself and a symbolic link to it,
  // has one workspace: drawings made through one are there through the other, in the same
  // "wspset.dat", and no other workspace file appears.
  void drawingsAreFoundThroughALinkToTheDataFolder_data() {
    QTest::addColumn<bool>("link_first");
    QTest::addRow("the folder, then the link") << false;
    QTest::addRow("the link, then the folder") << true;
  }
  void drawingsAreFoundThroughALinkToTheDataFolder() {
    QFETCH(bool, link_first);
    Rig rig;
    const fs::path link = rig.Folder("link");
    fs::create_directory_symlink(rig.Folder("data"), link);
    const fs::path first = link_first ? link : rig.Folder("data");
    const fs::path second = link_first ? rig.Folder("data") : link;
    test::MustWork(rig.settings->Save("Directories", "DataPath", first.string()));
    rig.ProgramOnDisk::Restart();
    Frm_OwnGraph* window = rig.Open(Opening::FirstStart);
    QVERIFY(window);
    QVERIFY(rig.state().Runtime.Plot.Scaling.Pitch > 0);
    rig.DrawAll(window);
    const std::vector<TrendLine> drawn = rig.ShownLines();
    QCOMPARE(InUse(drawn), 7);
    const std::string key = rig.LabelKey();
    rig.Click("ID_Exit");
    const Bytes stored = rig.WorkspaceBytes();
    QVERIFY(!stored.empty());

    rig.RestartOver(second, false);
    QCOMPARE(rig.state().Startup.DataFolder.find(second.string()), size_t(0));
    QCOMPARE(rig.program->Charts().Windows().size(), 1);
    QCOMPARE(test::Listed(rig.ShownLines()), test::Listed(drawn));
    QCOMPARE(LabelTexts(rig.state().Labels, rig.state().Labels.ShowStockLabels(key)), QStringList{"Stöd"});
    QCOMPARE(rig.state().Workspace.FileName, std::string(kWorkspaceFileName));
    rig.Click("ID_Exit");
    QCOMPARE(test::Listed(rig.WorkspaceBytes()), test::Listed(stored));
    for (const fs::directory_entry& entry : fs::directory_iterator(rig.Folder("program")))
      QVERIFY2(entry.path().filename().string().rfind("wspset-", 0) != 0, entry.path().c_str());
  }

  // The chart shows its drawings as they were drawn after the exit and the next start, after
  // a resize of its window and after a change of period and back: a parallel copy dotted,
  // the level labels of a group with the prices they had (the group ends between pixel
  // rows of its levels).
  void drawingsLookAsDrawnAfterARestart_data() {
    QTest::addColumn<QString>("tool");
    QTest::addRow("parallel copy") << "Toolbar3.4";
    QTest::addRow("Fibonacci group") << "Toolbar3.6";
  }
  void drawingsLookAsDrawnAfterARestart() {
    QFETCH(QString, tool);
    Rig rig;
    Frm_OwnGraph* window = rig.Open(Opening::FirstStart);
    QVERIFY(window);
    QVERIFY(rig.state().Runtime.Plot.Scaling.Pitch > 0);
    const QByteArray key = tool.toUtf8();
    if (tool == "Toolbar3.4") {
      const QPoint a = rig.PlotPoint(3, 40);
      const QPoint b = rig.PlotPoint(13, 120);
      rig.DrawLine(window, a, b);
      rig.Click(key.constData());
      rig.Drag(window, (a + b) / 2, (a + b) / 2 + QPoint(4 * rig.state().Runtime.Plot.Scaling.Pitch, -30));
    } else {
      rig.Click(key.constData());
      rig.Drag(window, rig.PlotPoint(5, 30), rig.PlotPoint(15, 141));
    }
    rig.Click(key.constData());
    const QStringList drawn = rig.Shown(window);
    QCOMPARE(drawn.filter("style 3").size(), tool == "Toolbar3.4" ? 1 : 0);
    QCOMPARE(drawn.filter("label").size(), tool == "Toolbar3.4" ? 0 : 5);

    rig.Click("ID_Exit");
    rig.Restart();
    const QList<Frm_OwnGraph*> windows = rig.program->Charts().Windows();
    QCOMPARE(windows.size(), 1);
    window = windows.front();
    QCOMPARE(rig.Shown(window), drawn);

    const float scale = rig.state().Runtime.Plot.Scaling.PixelsPerUnit;
    QMdiSubWindow* sub = window->SubWindow();
    sub->resize(sub->width(), sub->height() - 120);
    QCoreApplication::processEvents();
    QVERIFY(rig.state().Runtime.Plot.Scaling.PixelsPerUnit != scale);  // the lines stand on other rows
    QCOMPARE(rig.Shown(window), drawn);

    rig.Click("Toolbar2.9");
    QCOMPARE(ActiveChart(rig.state().Chart).Period, 2);
    rig.Click("Toolbar2.8");
    QCOMPARE(ActiveChart(rig.state().Chart).Period, 1);
    QCOMPARE(rig.Shown(window), drawn);
  }

  // A Fibonacci group read back from "wspset.dat" is the group that was drawn, after any
  // number of restarts: the erase tool on its diagonal takes all six lines and the five
  // labels, and tool 10 there moves the six together; "wspset.dat" keeps what was done.
  void aGroupReadBackIsTheGroupThatWasDrawn_data() {
    QTest::addColumn<int>("restarts");
    QTest::addColumn<QString>("tool");
    for (int restarts : {0, 1, 2}) {
      QTest::addRow("erased after %d restarts", restarts) << restarts << "Toolbar3.10";
      QTest::addRow("moved after %d restarts", restarts) << restarts << "Toolbar3.7";
    }
  }
  void aGroupReadBackIsTheGroupThatWasDrawn() {
    QFETCH(int, restarts);
    QFETCH(QString, tool);
    Rig rig;
    Frm_OwnGraph* window = rig.Open(Opening::FirstStart);
    QVERIFY(window);
    QVERIFY(rig.state().Runtime.Plot.Scaling.Pitch > 0);
    const std::int32_t object = rig.state().Objects.CurrentObjectIndex;
    const int period = ActiveChart(rig.state().Chart).Period;
    rig.Click("Toolbar3.6");
    rig.Drag(window, rig.PlotPoint(5, 30), rig.PlotPoint(15, 140));
    rig.Click("Toolbar3.6");
    const std::vector<TrendLine> drawn = rig.ShownLines();
    QCOMPARE(GroupMembers(drawn), 6);
    for (int i = 0; i < restarts; ++i) {
      rig.Click("ID_Exit");
      rig.Restart();
      QCOMPARE(rig.program->Charts().Windows().size(), 1);
      window = rig.program->Charts().Windows().front();
      QCOMPARE(test::Listed(rig.ShownLines()), test::Listed(drawn));
      QCOMPARE(window->LevelLabelIndexes(), (std::vector<int>{1, 2, 3, 4, 5}));
    }

    const std::optional<QPoint> at = DiagonalPointPastTheLevels(window);
    QVERIFY(at);
    const QByteArray key = tool.toUtf8();
    rig.Click(key.constData());
    if (tool == "Toolbar3.10") {
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, *at);
      rig.Click(key.constData());
      QCOMPARE(InUse(rig.ShownLines()), 0);
      for (int k = 0; k < kTrendLineSlots; ++k)
        QVERIFY(!window->Vars().TrendLine[static_cast<size_t>(k)].Visible);
      QVERIFY(window->LevelLabelIndexes().empty());
      rig.Click("ID_Exit");
      const std::vector<TrendLine> stored = rig.StoredLines(object, period);
      QCOMPARE(static_cast<int>(stored.size()), kTrendLineSlots);
      QCOMPARE(InUse(stored), 0);
      return;
    }
    const int bars = 2;
    rig.Drag(window, *at, *at + QPoint(bars * rig.state().Runtime.Plot.Scaling.Pitch, -10));
    rig.Click(key.constData());
    const std::vector<TrendLine> moved = rig.ShownLines();
    QCOMPARE(GroupMembers(moved), 6);
    for (int slot = 1; slot <= 6; ++slot) {
      const TrendLine& before = drawn[static_cast<size_t>(slot - 1)];
      const TrendLine& after = moved[static_cast<size_t>(slot - 1)];
      QVERIFY2(after.Date1 > before.Date1 && after.Date2 > before.Date2,
               qPrintable(QString("slot %1").arg(slot)));
      QVERIFY2(after.Price1 > before.Price1, qPrintable(QString("slot %1").arg(slot)));
    }
    QCOMPARE(window->LevelLabelIndexes(), (std::vector<int>{1, 2, 3, 4, 5}));
    rig.Click("ID_Exit");
    QCOMPARE(test::Listed(rig.StoredLines(object, period)), test::Listed(moved));
  }

  // A group with level lines erased by "Radera trendlinje" stays a group, also after a restart,
  // beside another group and after a line of it was moved alone: the labels of its other lines
  // show, tool 10 on its diagonal moves what is left of it and nothing else, and the erase tool
  // there erases that; "wspset.dat" keeps each step.
  void aGroupWithLevelLinesErasedStaysAGroup_data() {
    QTest::addColumn<QList<int>>("erased");  // slots of the group on 1..6
    QTest::addColumn<int>("restarts");
    QTest::addColumn<bool>("beside");  // another group drawn after it, on slots 7..12
    QTest::addColumn<int>("moved");    // a slot whose line was dragged alone first; 0 for none
    for (int restarts : {0, 1}) {
      QTest::addRow("the 50 %% line, %d restarts", restarts) << QList<int>{4} << restarts << false << 0;
      QTest::addRow("the 0 %% and 100 %% lines, %d restarts", restarts)
          << QList<int>{1, 3} << restarts << false << 0;
      QTest::addRow("the 50 %% line beside another group, %d restarts", restarts)
          << QList<int>{4} << restarts << true << 0;
      QTest::addRow("the 50 %% line after the 0 %% line moved alone, %d restarts", restarts)
          << QList<int>{4} << restarts << false << 3;
    }
  }
  void aGroupWithLevelLinesErasedStaysAGroup() {
    QFETCH(QList<int>, erased);
    QFETCH(int, restarts);
    QFETCH(bool, beside);
    QFETCH(int, moved);
    Rig rig;
    Frm_OwnGraph* window = rig.Open(Opening::FirstStart);
    QVERIFY(window);
    QVERIFY(rig.state().Runtime.Plot.Scaling.Pitch > 0);
    const std::int32_t object = rig.state().Objects.CurrentObjectIndex;
    const int period = ActiveChart(rig.state().Chart).Period;
    rig.Click("Toolbar3.6");
    rig.Drag(window, rig.PlotPoint(5, 30), rig.PlotPoint(15, 140));
    if (beside) rig.Drag(window, rig.PlotPoint(18, 60), rig.PlotPoint(28, 100));
    rig.Click("Toolbar3.6");
    if (moved > 0) {
      const std::optional<QPoint> at = PointOnlyOn(window, moved - 1, 0.55f, 0.8f);
      QVERIFY(at);
      rig.Drag(window, *at, *at + QPoint(2 * rig.state().Runtime.Plot.Scaling.Pitch, -6));
    }
    rig.Click("Toolbar3.10");
    for (int slot : erased) {
      const std::optional<QPoint> at = PointOnlyOn(window, slot - 1, 0.55f, 0.8f);
      QVERIFY(at);
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, *at);
    }
    rig.Click("Toolbar3.10");

    // The group's lines left and their labels (label j of the line on slot 1, 3, 4, 5, 6).
    const int group_end = beside ? 12 : 6;
    std::vector<int> left;
    for (int slot = 1; slot <= group_end; ++slot)
      if (slot > 6 || !erased.contains(slot)) left.push_back(slot);
    std::vector<int> labels;
    for (int index : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) {
      const int first = index < 7 ? 1 : 7;
      const int slot = index == first ? first : index + 1;
      if (slot <= group_end && std::find(left.begin(), left.end(), slot) != left.end())
        labels.push_back(index);
    }
    const auto in_use = [](const std::vector<TrendLine>& lines) {
      std::vector<int> members;
      for (int slot = 1; slot <= kTrendLineSlots; ++slot)
        if (lines[static_cast<size_t>(slot - 1)].InUse != 0 &&
            lines[static_cast<size_t>(slot - 1)].FibMember != 0)
          members.push_back(slot);
      return members;
    };
    QCOMPARE(in_use(rig.ShownLines()), left);
    QCOMPARE(window->LevelLabelIndexes(), labels);
    for (int i = 0; i < restarts; ++i) {
      rig.Click("ID_Exit");
      QCOMPARE(in_use(rig.StoredLines(object, period)), left);
      rig.Restart();
      QCOMPARE(rig.program->Charts().Windows().size(), 1);
      window = rig.program->Charts().Windows().front();
      QCOMPARE(in_use(rig.ShownLines()), left);
      QCOMPARE(window->LevelLabelIndexes(), labels);
    }

    // Tool 10 on the diagonal moves the group's lines left, no other.
    const std::vector<TrendLine> before = rig.ShownLines();
    std::optional<QPoint> at = DiagonalPointPastTheLevels(window);
    QVERIFY(at);
    rig.Click("Toolbar3.7");
    rig.Drag(window, *at, *at + QPoint(2 * rig.state().Runtime.Plot.Scaling.Pitch, -10));
    rig.Click("Toolbar3.7");
    const std::vector<TrendLine> after = rig.ShownLines();
    for (int slot = 1; slot <= kTrendLineSlots; ++slot) {
      const TrendLine& was = before[static_cast<size_t>(slot - 1)];
      const TrendLine& now = after[static_cast<size_t>(slot - 1)];
      if (slot <= 6 && !erased.contains(slot))
        QVERIFY2(now.Date1 > was.Date1 && now.Date2 > was.Date2 && now.Price1 > was.Price1,
                 qPrintable(QString("slot %1").arg(slot)));
      else
        QVERIFY2(now == was, qPrintable(QString("slot %1").arg(slot)));
    }
    QCOMPARE(window->LevelLabelIndexes(), labels);

    // The erase tool on the diagonal takes what is left of the group; the other group stays.
    at = DiagonalPointPastTheLevels(window);
    QVERIFY(at);
    rig.Click("Toolbar3.10");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, *at);
    rig.Click("Toolbar3.10");
    const std::vector<int> other = beside ? std::vector<int>{7, 8, 9, 10, 11, 12} : std::vector<int>{};
    QCOMPARE(in_use(rig.ShownLines()), other);
    QCOMPARE(InUse(rig.ShownLines()), static_cast<int>(other.size()));
    QCOMPARE(window->LevelLabelIndexes(), beside ? (std::vector<int>{7, 8, 9, 10, 11}) : std::vector<int>{});
    rig.Click("ID_Exit");
    QCOMPARE(in_use(rig.StoredLines(object, period)), other);
  }

  // A chart with a line, a Fibonacci group and a text label, a look at an empty group, then
  // a group whose objects have a single day each. The choice is refused: the chart keeps its
  // name, drawings and tools, the selectors name the group that holds its object, Ctrl+arrows
  // step from there, and the exit after another look at the empty group stores the chart for
  // the next start.
  void aRefusedObjectAfterAnEmptyGroupLeavesTheChartAsItWas_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addColumn<QString>("empty");
    QTest::addRow("MetaStock folders") << true << "B-empty";
    QTest::addRow("own files") << false << "Portfölj";
  }
  void aRefusedObjectAfterAnEmptyGroupLeavesTheChartAsItWas() {
    QFETCH(bool, metastock);
    QFETCH(QString, empty);
    Rig rig;
    fs::create_directories(rig.Folder("groups"));
    WriteGroupsWithAnEmptyAndAShortOne(rig.Folder("groups"), metastock);
    rig.RestartOver(rig.Folder("groups"), metastock);
    QCOMPARE(rig.state().Startup.MetaStockMode, metastock);
    QComboBox* group = rig.main().SelectorBox(Selector::Group);
    QComboBox* object = rig.main().SelectorBox(Selector::Object);
    const auto choose_group = [&](const QString& name) {
      const int position = group->findText(name);
      QVERIFY2(position >= 0, qPrintable(name));
      group->setCurrentIndex(position);
      emit group->activated(position);
      rig.state().MainWindow.ComboBusy = false;  // as when the pointer moves over the chart
      for (Frm_OwnGraph* w : rig.program->Charts().Windows()) w->syncTimer_Timer();
    };
    // A chart on HOA of "A-futures": the one the start opened, or a new chart window.
    choose_group("A-futures");
    rig.main().SetPosition(Selector::Object, object->findText("HOA"));
    if (rig.program->Charts().Windows().isEmpty()) rig.Click("Toolbar2.2");
    QCOMPARE(rig.program->Charts().Windows().size(), 1);
    Frm_OwnGraph* window = rig.program->Charts().Windows().front();
    window->syncTimer_Timer();
    QCOMPARE(object->currentText(), QString("HOA"));
    const std::int32_t shown = rig.state().Objects.CurrentObjectIndex;
    rig.DrawAll(window);
    const std::string caption = window->Caption();
    QVERIFY2(caption.find("HOA") != std::string::npos, caption.c_str());
    const QStringList drawn = rig.Shown(window);
    QCOMPARE(drawn.count(), 7 + 5);  // the line, the group's six lines and five labels
    const std::vector<TrendLine> lines = rig.ShownLines();
    rig.presenter.Clear();

    choose_group(empty);
    QCOMPARE(object->count(), 0);
    QCOMPARE(window->Caption(), caption);
    QStringList under_the_box;  // what the chart shows while the message is up
    rig.presenter.on_show = [&](const MessageRequest&) { under_the_box = rig.Shown(window); };
    // AAA and BBB, the objects of this list, have a single day each.
    choose_group("C-short");
    rig.presenter.on_show = nullptr;

    QCOMPARE(rig.presenter.shown().size(), size_t{1});
    QCOMPARE(rig.presenter.last().text, std::string(kTwoDaysMessage));
    QCOMPARE(group->currentText(), QString("A-futures"));
    QCOMPARE(object->currentText(), QString("HOA"));
    QCOMPARE(rig.state().Objects.CurrentObjectIndex, shown);
    QCOMPARE(window->Caption(), caption);
    QCOMPARE(rig.Shown(window), drawn);
    QCOMPARE(under_the_box, drawn);
    QCOMPARE(test::Listed(rig.ShownLines()), test::Listed(lines));
    const std::int32_t set =
        rig.state().Chart.LabelSets.at(static_cast<size_t>(rig.state().Chart.ActiveChartIndex));
    QCOMPARE(LabelTexts(rig.state().Labels, set), QStringList{"Stöd"});
    for (const char* tool : {"Toolbar3.1", "Toolbar3.6", "Toolbar3.8", "Toolbar2.8", "Toolbar2.9"})
      QVERIFY2(rig.main().Commands().Action(tool)->isEnabled(), tool);
    // The tick leaves it all so.
    window->syncTimer_Timer();
    QCOMPARE(group->currentText(), QString("A-futures"));
    QCOMPARE(window->Caption(), caption);

    QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(object->currentText(), QString("HOB"));
    QVERIFY(window->Caption() != caption);
    QTest::keyClick(window, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(window->Caption(), caption);
    QCOMPARE(rig.Shown(window), drawn);

    choose_group(empty);
    rig.Click("ID_Exit");
    rig.Restart();
    QCOMPARE(rig.program->Charts().Windows().size(), 1);
    window = rig.program->Charts().Windows().front();
    QCOMPARE(window->Caption(), caption);
    QCOMPARE(rig.main().SelectorBox(Selector::Group)->currentText(), QString("A-futures"));
    QCOMPARE(rig.Shown(window), drawn);
  }

  // A press and release on one point draws and stores nothing, with every tool that draws
  // lines; the drag after it is what the exit stores.
  void aClickStoresNothing_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("kept");  // slots in use after the drag
    QTest::addRow("trend line") << "Toolbar3.1" << 1;
    QTest::addRow("horizontal line") << "Toolbar3.2" << 1;
    QTest::addRow("vertical line") << "Toolbar3.3" << 1;
    QTest::addRow("parallel line") << "Toolbar3.4" << 2;
    QTest::addRow("Fibonacci") << "Toolbar3.6" << 6;
  }
  void aClickStoresNothing() {
    QFETCH(QString, tool);
    QFETCH(int, kept);
    Rig rig;
    Frm_OwnGraph* window = rig.Open(Opening::FirstStart);
    QVERIFY(window);
    QVERIFY(rig.state().Runtime.Plot.Scaling.Pitch > 0);
    const std::int32_t object = rig.state().Objects.CurrentObjectIndex;
    const int period = ActiveChart(rig.state().Chart).Period;
    const bool parallel = tool == "Toolbar3.4";
    // The parallel tool copies a line: one from a to b, its middle on a pixel.
    const QPoint a = rig.PlotPoint(3, 40);
    const QPoint b = rig.PlotPoint(13, 120);
    if (parallel) rig.DrawLine(window, a, b);
    const int before = InUse(rig.ShownLines());
    const QByteArray key = tool.toUtf8();
    rig.Click(key.constData());
    const QPoint at = parallel ? (a + b) / 2 : rig.PlotPoint(6, 60);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(InUse(rig.ShownLines()), before);
    QVERIFY(window->LevelLabelIndexes().empty());
    rig.Drag(window, at, at + QPoint(4 * rig.state().Runtime.Plot.Scaling.Pitch, -30));
    rig.Click(key.constData());
    const std::vector<TrendLine> drawn = rig.ShownLines();
    QCOMPARE(InUse(drawn), kept);

    rig.Click("ID_Exit");
    QCOMPARE(test::Listed(rig.StoredLines(object, period)), test::Listed(drawn));
  }
};

}  // namespace pk

using pk::ChartDrawingsKeptTest;
PK_QTEST_REGISTER(ChartDrawingsKeptTest)
#include "chart_drawings_kept_test.moc"
