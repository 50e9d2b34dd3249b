// The chart-line table: free slots, clearing, the copies to and from an object's
// workspace record, bar positions of dates and the clipped end points.
#include "core/trend_line_table.h"

#include <gtest/gtest.h>

#include "support/counting_file_system.h"

namespace pk {
namespace {

const fs::path kFolder = "/prog";
const fs::path kFile = "/prog/wspset.dat";

TrendLine Drawn(double date, float price) {
  TrendLine line;
  line.InUse = kFlagTrue;
  line.Date1 = date;
  line.Date2 = date + 5;
  line.Price1 = price;
  line.Price2 = price + 1;
  line.LineStyle = 1;
  line.Color = 0x0000FF;
  return line;
}

class TrendLineTableTest : public ::testing::Test {
 protected:
  TrendLineTableTest() {
    workspace.Workspace.push_back(FreshWorkspaceRecord("Alfa"));
    workspace.Workspace.push_back(FreshWorkspaceRecord("Beta"));
    workspace.Record(2).Lines.Line(1, 1) = Drawn(45000, 10);
    workspace.Record(2).Lines.Line(3, 30) = Drawn(45100, 20);
    TrendLine free_with_data = Drawn(45200, 30);
    free_with_data.InUse = 0;
    workspace.Record(2).Lines.Line(2, 7) = free_with_data;
    EXPECT_TRUE(WriteWorkspaceSettings(workspace, files, kFolder, messenger()).ok());
    table.Reset(2);
  }
  Messenger messenger() { return Messenger{&presenter, &language}; }
  Bytes FileBytes() const { return *files.Get(kFile); }

  MemoryFileSystem files;
  RecordingPresenter presenter;
  LanguageState language;
  WorkspaceState workspace;
  TrendLineTable table;
};

TEST_F(TrendLineTableTest, FreeSlotIsTheFirstUnusedOneOrMinusOne) {
  for (int slot : {1, 2, 4}) table.Line(1, 2, slot).InUse = kFlagTrue;
  EXPECT_EQ(FreeTrendLineSlot(table, 1, 2), 3);
  EXPECT_EQ(FreeTrendLineSlot(table, 1, 1), 1);  // other periods untouched
  for (int slot = 1; slot <= 30; ++slot) table.Line(1, 2, slot).InUse = kFlagTrue;
  EXPECT_EQ(FreeTrendLineSlot(table, 1, 2), -1);  // slot 31 is never handed out
  EXPECT_EQ(FreeTrendLineSlot(table, 7, 2), -1);  // no such chart
}

TEST_F(TrendLineTableTest, ClearingFreesSlotsButKeepsTheirData) {
  table.Line(1, 2, 3) = Drawn(45000, 10);
  table.Line(1, 2, 3).FibMember = kFlagTrue;
  table.Line(1, 1, 3) = Drawn(45001, 11);
  table.Line(1, 3, 3) = Drawn(45002, 12);
  table.Line(0, 2, 3) = Drawn(45003, 13);
  DeleteAllTrendLinesFromTable(table, 1, 2);  // chart 1 shows the week

  const TrendLine& cleared = table.Line(1, 2, 3);
  EXPECT_EQ(cleared.InUse, 0);
  EXPECT_EQ(cleared.FibMember, 0);
  TrendLine expected = Drawn(45000, 10);
  expected.InUse = 0;
  EXPECT_EQ(cleared, expected);
  EXPECT_EQ(table.Line(1, 1, 3).InUse, kFlagTrue);  // day and month keep their lines
  EXPECT_EQ(table.Line(1, 3, 3).InUse, kFlagTrue);
  EXPECT_EQ(table.Line(0, 2, 3).InUse, kFlagTrue);  // other charts too
}

TEST_F(TrendLineTableTest, ResetEmptiesEveryPlane) {
  table.Line(2, 1, 1) = Drawn(45000, 10);
  ASSERT_TRUE(LoadStoredTrendLines(table, 2, workspace, 2));
  ResetTrendLineTable(table, 3);
  EXPECT_EQ(table.PlaneCount(), 4);
  EXPECT_EQ(table.Line(2, 1, 1), TrendLine{});
  EXPECT_EQ(table.LoadedObject(2), 0);
}

TEST_F(TrendLineTableTest, StoredLinesLoadBackWithFreeSlotsFree) {
  ASSERT_TRUE(LoadStoredTrendLines(table, 1, workspace, 2));
  EXPECT_EQ(table.Line(1, 1, 1), workspace.Record(2).Lines.Line(1, 1));
  EXPECT_EQ(table.Line(1, 3, 30), workspace.Record(2).Lines.Line(3, 30));
  EXPECT_EQ(table.Line(1, 2, 7).InUse, 0);

  table.Line(1, 1, 1).InUse = 0;           // erased
  table.Line(1, 2, 4) = Drawn(45300, 40);  // drawn
  ASSERT_TRUE(StoreTrendLines(table, 1, 2, workspace, files, kFolder, messenger()).ok());

  WorkspaceState reread;
  ASSERT_TRUE(ReadWorkspaceSettings(reread, files, kFolder, messenger(), WorkspaceReadKind::StartUp).ok());
  TrendLineTable fresh;
  fresh.Reset(0);
  ASSERT_TRUE(LoadStoredTrendLines(fresh, 0, reread, 2));
  for (int p = 1; p <= 3; ++p)
    for (int s = 1; s <= 30; ++s) EXPECT_EQ(fresh.Line(0, p, s), table.Line(1, p, s)) << p << "," << s;
  EXPECT_EQ(FreeTrendLineSlot(fresh, 0, 1), 1);
  EXPECT_EQ(FreeTrendLineSlot(fresh, 0, 2), 1);
}

TEST_F(TrendLineTableTest, StoreWithoutALoadOfThatObjectChangesNothing) {
  const Bytes before = FileBytes();
  const WorkspaceRecord record = workspace.Record(2);
  struct Row {
    const char* what;
    std::int32_t loaded;  // object loaded into chart 1 before the reset (0: none)
    bool reset;
    std::int32_t current;
  };
  const Row rows[] = {
      {"a store after a reset", 2, true, 2},
      {"another object is current", 1, false, 2},
      {"no object shown", 2, false, 0},
      {"an index beyond the table", 2, false, 9},
  };
  for (const Row& row : rows) {
    table.Reset(2);
    if (row.loaded > 0) {
      ASSERT_TRUE(LoadStoredTrendLines(table, 1, workspace, row.loaded));
    }
    if (row.reset) ResetTrendLineTable(table, 2);
    EXPECT_TRUE(StoreTrendLines(table, 1, row.current, workspace, files, kFolder, messenger()).ok())
        << row.what;
    EXPECT_EQ(workspace.Record(2), record) << row.what;
    EXPECT_EQ(FileBytes(), before) << row.what;
  }
}

TEST_F(TrendLineTableTest, StoreWritesOnlyWhenALineDiffers) {
  ASSERT_TRUE(ReadWorkspaceSettings(workspace, files, kFolder, messenger(), WorkspaceReadKind::StartUp).ok());
  test::CountingFileSystem counted(files);
  ASSERT_TRUE(LoadStoredTrendLines(table, 1, workspace, 2));
  ASSERT_TRUE(StoreTrendLines(table, 1, 2, workspace, counted, kFolder, messenger()).ok());
  EXPECT_EQ(counted.Writes("wspset.dat"), 0);  // the lines as loaded

  table.Line(1, 3, 30).Price2 += 1.0f;  // one line moved
  ASSERT_TRUE(StoreTrendLines(table, 1, 2, workspace, counted, kFolder, messenger()).ok());
  EXPECT_EQ(counted.Writes("wspset.dat"), 1);
  ASSERT_TRUE(StoreTrendLines(table, 1, 2, workspace, counted, kFolder, messenger()).ok());
  EXPECT_EQ(counted.Writes("wspset.dat"), 1);  // already stored

  // A failed write leaves the file behind the table: the next store of the same lines
  // tries again.
  table.Line(1, 1, 1).InUse = 0;
  files.FailWritesOf(kFile);
  EXPECT_FALSE(StoreTrendLines(table, 1, 2, workspace, counted, kFolder, messenger()).ok());
  EXPECT_FALSE(workspace.FileInStep);
  files = MemoryFileSystem{};
  ASSERT_TRUE(StoreTrendLines(table, 1, 2, workspace, counted, kFolder, messenger()).ok());
  EXPECT_EQ(counted.Writes("wspset.dat"), 3);
  EXPECT_EQ(FileBytes().size(), 2 * kWorkspaceRecordSize);
}

TEST_F(TrendLineTableTest, LoadOfAMissingRecordEmptiesThePlane) {
  table.Line(1, 1, 1) = Drawn(45000, 10);
  EXPECT_FALSE(LoadStoredTrendLines(table, 1, workspace, 3));
  EXPECT_EQ(table.Line(1, 1, 1), TrendLine{});
  EXPECT_EQ(table.LoadedObject(1), 0);
}

// Charts 0 and 1 show object 2: what one draws, moves or erases the other shows, and the
// store of either writes them all; a chart that leaves the object (a release, another
// object) takes none of them along, and loads the lines in memory rather than the record's.
TEST_F(TrendLineTableTest, ChartsOfOneObjectShowOneSetOfLines) {
  ASSERT_TRUE(LoadStoredTrendLines(table, 0, workspace, 2));
  table.Line(0, 2, 5) = Drawn(45400, 50);  // drawn in chart 0, not stored yet
  ASSERT_TRUE(LoadStoredTrendLines(table, 1, workspace, 2));
  EXPECT_EQ(table.Line(1, 2, 5), Drawn(45400, 50));
  table.Line(1, 1, 1).InUse = 0;  // erased in chart 1
  EXPECT_EQ(table.Line(0, 1, 1).InUse, 0);
  ClearTrendLines(table, 0, 3);  // everything of the month deleted in chart 0
  EXPECT_EQ(table.Line(1, 3, 30).InUse, 0);

  // Chart 1's store writes chart 0's lines too: no window's older copy goes over them.
  ASSERT_TRUE(StoreTrendLines(table, 1, 2, workspace, files, kFolder, messenger()).ok());
  EXPECT_EQ(workspace.Record(2).Lines.Line(2, 5), Drawn(45400, 50));
  EXPECT_EQ(workspace.Record(2).Lines.Line(1, 1).InUse, 0);

  table.ReleasePlane(1);  // chart 1 turns to another object
  EXPECT_EQ(table.Line(1, 2, 5), TrendLine{});
  EXPECT_EQ(table.Line(0, 2, 5), Drawn(45400, 50));
  table.Line(1, 2, 5) = Drawn(45500, 60);  // on its own plane, shown by no other chart
  EXPECT_EQ(table.Line(0, 2, 5), Drawn(45400, 50));
  EXPECT_TRUE(LoadStoredTrendLines(table, 1, workspace, 1));
  EXPECT_EQ(table.Line(1, 2, 5), workspace.Record(1).Lines.Line(2, 5));

  // A new chart keeps the others as they are; a reset drops every object's lines.
  table.EnsurePlanes(4);
  EXPECT_EQ(table.PlaneCount(), 5);
  EXPECT_EQ(table.LoadedObject(0), 2);
  EXPECT_EQ(table.Line(0, 2, 5), Drawn(45400, 50));
  workspace.Record(2).Lines.Line(2, 5) = Drawn(45600, 70);
  table.Reset(4);
  ASSERT_TRUE(LoadStoredTrendLines(table, 3, workspace, 2));
  EXPECT_EQ(table.Line(3, 2, 5), Drawn(45600, 70));
}

// A chart leaving its object stores the object's lines first; the lines stay in memory
// while another chart shows the object and leave it with the last one, so that the next
// chart to show the object reads its record. A switch straight to another object leaves
// the same way.
TEST_F(TrendLineTableTest, AnObjectsLinesLeaveMemoryWithTheLastChartStoredFirst) {
  ASSERT_TRUE(LoadStoredTrendLines(table, 0, workspace, 2));
  ASSERT_TRUE(LoadStoredTrendLines(table, 1, workspace, 2));
  table.Line(0, 2, 5) = Drawn(45400, 50);  // drawn, not stored yet

  ASSERT_TRUE(LeaveObjectLines(table, 0, workspace, files, kFolder, messenger()).ok());
  EXPECT_EQ(table.LoadedObject(0), 0);
  EXPECT_EQ(workspace.Record(2).Lines.Line(2, 5), Drawn(45400, 50));
  WorkspaceState reread;
  ASSERT_TRUE(
      ReadWorkspaceSettings(reread, files, kFolder, messenger(), WorkspaceReadKind::NewChartWindow).ok());
  EXPECT_EQ(reread.Record(2).Lines.Line(2, 5), Drawn(45400, 50));
  // Chart 1 still shows the object: memory, not the record, is what a chart loads.
  workspace.Record(2).Lines.Line(2, 5) = Drawn(45500, 60);
  ASSERT_TRUE(LoadStoredTrendLines(table, 0, workspace, 2));
  EXPECT_EQ(table.Line(0, 2, 5), Drawn(45400, 50));

  ASSERT_TRUE(LoadStoredTrendLines(table, 0, workspace, 1));  // chart 0 turns to object 1
  table.Line(1, 2, 6) = Drawn(45600, 70);
  ASSERT_TRUE(LeaveObjectLines(table, 1, workspace, files, kFolder, messenger()).ok());
  EXPECT_EQ(workspace.Record(2).Lines.Line(2, 6), Drawn(45600, 70));
  // Gone from memory with the last chart: the record is read, whatever it holds now.
  workspace.Record(2).Lines.Line(2, 6) = Drawn(45700, 80);
  ASSERT_TRUE(LoadStoredTrendLines(table, 1, workspace, 2));
  EXPECT_EQ(table.Line(1, 2, 6), Drawn(45700, 80));
  // A chart showing no object leaves nothing and writes nothing.
  test::CountingFileSystem counted(files);
  EXPECT_TRUE(LeaveObjectLines(table, 2, workspace, counted, kFolder, messenger()).ok());
  EXPECT_EQ(counted.Writes("wspset.dat"), 0);
}

TEST(BarsBetweenDates, WholeDaysFirstMatchAndMissingDates) {
  PriceSeries bars = EmptyPriceSeries();
  for (double day : {100.0, 101.0, 101.0, 104.0, 105.0}) bars.push_back(PriceBar{day, 0, 0, 0, 0, 0, 0});
  const struct {
    double first, second;
    std::int32_t expected;
  } rows[] = {
      {100, 104, 3}, {104.75, 100.2, -3},  // whole days only
      {100, 101, 1},                       // the first bar of a repeated day
      {100, 102, 4},                       // no bar: the highest index
      {99, 105, 0},
  };
  const SharedPriceSeries shared(bars);  // its dates found by halving
  ASSERT_TRUE(shared.DaysAscending());
  for (const auto& row : rows) {
    EXPECT_EQ(BarsBetweenDates(bars, row.first, row.second), row.expected)
        << row.first << " -> " << row.second;
    EXPECT_EQ(BarsBetweenDates(shared, row.first, row.second), row.expected)
        << row.first << " -> " << row.second << " shared";
  }
  EXPECT_EQ(BarsBetweenDates(PriceSeries{}, 1, 2), 0);
  EXPECT_EQ(BarsBetweenDates(SharedPriceSeries(PriceSeries{}), 1, 2), 0);
  EXPECT_EQ(BarsBetweenDates(SharedPriceSeries(), 1, 2), 0);

  // Days out of order are searched bar by bar: halving would miss day 101 behind 105.
  PriceSeries unordered = EmptyPriceSeries();
  for (double day : {100.0, 105.0, 101.0, 104.0}) unordered.push_back(PriceBar{day, 0, 0, 0, 0, 0, 0});
  const SharedPriceSeries shared_unordered(unordered);
  EXPECT_FALSE(shared_unordered.DaysAscending());
  EXPECT_EQ(BarsBetweenDates(shared_unordered, 100, 101), 2);
  EXPECT_EQ(BarsBetweenDates(unordered, 100, 101), 2);
}

// A plot from x 10 to 80 and y 20 to 220; 2 pixels per price unit from 100 at the bottom;
// bars on days 1001..1030, 4 pixels apart, the first drawn being bar 5 (day 1005).
class TrendLineEndPointTest : public ::testing::Test {
 protected:
  TrendLineEndPointTest() {
    bars = EmptyPriceSeries();
    for (int k = 1; k <= 30; ++k) bars.push_back(PriceBar{1000.0 + k, 0, 0, 0, 0, 0, 0});
    plot.PlotLeft = 10;
    plot.PlotRight = 80;
    plot.PlotTop = 20;
    plot.PlotBottom = 220;
    plot.PriceScale = 2;
    plot.AxisMinPrice = 100;
    plot.DaySpace = 4;
    plot.Bars = bars;
    plot.FirstBar = 5;
    table.Reset(1);
  }
  TrendLinePoint End(double date, float price, float other_x, float other_y, int end = 1) {
    TrendLine& line = table.Line(1, 2, 6);
    line.InUse = kFlagTrue;
    (end == 1 ? line.Date1 : line.Date2) = date;
    (end == 1 ? line.Price1 : line.Price2) = price;
    return TrendLineEndPoint(table, 1, 2, 6, end, other_x, other_y, plot);
  }

  PriceSeries bars;
  TrendLinePlot plot;
  TrendLineTable table;
};

TEST_F(TrendLineEndPointTest, ClipsOnEachEdgeInOrder) {
  const struct {
    const char* what;
    double date;
    float price;
    float other_x, other_y;
    float x, y;
  } rows[] = {
      // bar 10: x = 5 x 4 + 10 = 30; price 150: y = 220 - 100 = 120
      {"inside", 1010, 150, 50, 60, 30, 120},
      // bar 2 lies before the first drawn: x = -3 x 4 + 10 = -2; y = 120 + Int(-60 / 52 x 12) = 106
      {"before the first bar, left edge", 1002, 150, 50, 60, 10, 106},
      {"second end before the first bar", 1002, 150, 50, 60, 10, 106},
      // no bar has day 1500: the last bar (30), x = 25 x 4 + 10 = 110; y = 120 + Int(-60 / -60 x -30) = 90
      {"date no bar carries, right edge", 1500, 150, 50, 60, 80, 90},
      // price 50: y = 320; x = 30 + Int(40 / -200 x -100) = 50
      {"below the bottom", 1010, 50, 70, 120, 50, 220},
      // price 250: y = -80; x = 30 + Int(40 / 200 x 100) = 50
      {"above the top", 1010, 250, 70, 120, 50, 20},
      // vertical line left of the plot: straight onto the edge
      {"vertical, left of the plot", 1002, 150, -2, 60, 10, 120},
      // horizontal line below the plot: straight onto the edge
      {"horizontal, below the plot", 1010, 50, 70, 320, 30, 220},
  };
  for (const auto& row : rows) {
    const int end = std::string_view(row.what).starts_with("second") ? 2 : 1;
    const TrendLinePoint p = End(row.date, row.price, row.other_x, row.other_y, end);
    EXPECT_EQ(p.X, row.x) << row.what;
    EXPECT_EQ(p.Y, row.y) << row.what;
  }
}

TEST_F(TrendLineEndPointTest, ExponentialScaleUsesTheLogarithmOfThePrice) {
  plot.Exponential = true;
  plot.AxisMinPrice = -1;
  plot.PriceScale = 10;
  const TrendLinePoint p = End(1010, 1.0f, 50, 60);  // ln 1 = 0: y = 220 - Int(10) = 210
  EXPECT_EQ(p.X, 30);
  EXPECT_EQ(p.Y, 210);
}

}  // namespace
}  // namespace pk
