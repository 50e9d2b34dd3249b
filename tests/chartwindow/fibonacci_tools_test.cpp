// Fibonacci groups driven with scripted mouse events over the known price plot (bars 11..60
// from x 50, 4 pixels apart; price 100 at y 400, 2 pixels per unit): drawing, storing and
// dropping, the slot rule, what makes six lines a group, hover, grab and moves.
#include "chartwindow/fibonacci_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "chart/chart_coordinates.h"
#include "chart/trend_line_placement.h"
#include "chartwindow/chart_tool_fixture.h"
#include "core/basic_conversions.h"

namespace pk::test {

void PrintTo(const FakeLevelLabel& l, std::ostream* os) {
  *os << "\"" << l.caption << "\" at (" << l.left << "," << l.top << ")";
}

namespace {

// The group most tests draw: from bar 15 at price 150 up to bar 25 at price 200.
constexpr float kStartX = 66;
constexpr float kStartY = 300;
constexpr float kEndX = 106;
constexpr float kEndY = 200;

class FibonacciToolsTest : public ChartToolFixture {
 protected:
  FibonacciToolsTest() {
    state.Runtime.TrendLineColor = 0xFF00;
    tools.AddHooks(fib);
  }

  std::vector<int> Groups() const { return FibonacciGroupsOnChart(tools); }
  std::vector<TrendLine> Lines() {
    std::vector<TrendLine> out;
    for (int slot = 1; slot <= kTrendLineSlots; ++slot) out.push_back(Line(slot));
    return out;
  }

  // An ordinary placed line in `slot`.
  void PutLine(int slot, float x1, float y1, float x2, float y2) {
    Line(slot).InUse = kFlagTrue;
    Ends(slot) = {kFlagTrue, kFlagTrue};
    Item(slot - 1) = LineItem{x1, y1, x2, y2, 0, kLineSolid, true, ""};
  }

  void Press(float x, float y, int button = kMouseLeft) { tools.Press(window, {button, 0, x, y}); }
  void Move(float x, float y, int buttons = kMouseLeft) { tools.Move(window, {buttons, 0, x, y}); }
  void Release(float x, float y) { tools.Release(window, {kMouseLeft, 0, x, y}); }
  void Drag(float x1, float y1, float x2, float y2) {
    Press(x1, y1);
    Move(x2, y2);
    Release(x2, y2);
  }
  void DrawGroup(float x1 = kStartX, float y1 = kStartY, float x2 = kEndX, float y2 = kEndY) {
    Tool(kToolModeFibonacci);
    Drag(x1, y1, x2, y2);
    Tool(kToolModeMoveFibonacci);
  }

  // The lines placed from their records, as a redraw places them.
  void Redraw() {
    ASSERT_TRUE(PlaceTrendLines(window.Vars().TrendLine, state.Runtime.TrendLines.EndFlags,
                                state.Runtime.TrendLines.Table, kToolChart, kToolPeriod, state.Runtime.Plot)
                    .ok());
  }

  // The five labels as "caption@left,top".
  std::vector<FakeLevelLabel> Labels(int s = 1) {
    std::vector<FakeLevelLabel> out;
    for (int i = s; i < s + kFibLevelLabels; ++i)
      out.push_back(window.labels.count(i) ? window.labels.at(i) : FakeLevelLabel{});
    return out;
  }

  RecordingPresenter presenter;
  FibonacciTools fib{{&presenter, &state.Language()}};
};

// ---- tool 9 ----

TEST_F(FibonacciToolsTest, TheFirstGroupTakesSlots1To6AndLabels1To5) {
  DrawGroup();
  EXPECT_FALSE(window.Vars().FibDrawing);
  EXPECT_EQ(Groups(), std::vector<int>{1});
  // A low start and a high end: "/ 100%" at the start price, the 0.38 line nearer the start.
  const float prices[6][2] = {{150, 150}, {150, 200}, {200, 200}, {175, 175}, {169, 169}, {181, 181}};
  for (int slot = 1; slot <= 6; ++slot) {
    const TrendLine& line = Line(slot);
    SCOPED_TRACE(slot);
    EXPECT_EQ(line.InUse, kFlagTrue);
    EXPECT_EQ(line.FibMember, kFlagTrue);
    EXPECT_EQ(line.Date1, BarDate(15));
    EXPECT_EQ(line.Date2, BarDate(25));
    EXPECT_FLOAT_EQ(line.Price1, prices[slot - 1][0]);
    EXPECT_FLOAT_EQ(line.Price2, prices[slot - 1][1]);
    EXPECT_EQ(line.Color, 0xFF00u);
    EXPECT_EQ(line.LineStyle, kLineSolid);
    EXPECT_EQ(Ends(slot).End1Visible, kFlagTrue);
    EXPECT_EQ(Ends(slot).End2Visible, kFlagTrue);
    EXPECT_TRUE(Item(slot - 1).Visible);
  }
  EXPECT_EQ(Line(7).InUse, kFlagFalse);
  EXPECT_EQ(Labels(), (std::vector<FakeLevelLabel>{{"150,00/ 100%", 66, 300},
                                                   {"200,00/ 0%", 66, 200},
                                                   {"175,00/ 50%", 66, 250},
                                                   {"169,00/ 61.8%", 66, 262},
                                                   {"181,00/ 38.2%", 66, 238}}));
  EXPECT_EQ(window.labels.size(), 5u);
  EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(FibonacciToolsTest, TheLinesFollowThePointerAlsoOutsideThePlot) {
  Tool(kToolModeFibonacci);
  Press(kStartX, kStartY);
  EXPECT_TRUE(window.Vars().FibDrawing);
  EXPECT_EQ(window.Vars().FibStartSlot, 1);
  Move(300, 100);  // right of the plot
  EXPECT_EQ(Item(0), (LineItem{66, 300, 300, 300, 0xFF00, kLineSolid, true, "65280"}));
  EXPECT_EQ(Item(1), (LineItem{66, 300, 300, 100, 0xFF00, kLineSolid, true, "65280"}));
  EXPECT_EQ(Item(2), (LineItem{66, 100, 300, 100, 0xFF00, kLineSolid, true, "65280"}));
  EXPECT_EQ(Item(3).Y1, 200);
  EXPECT_EQ(Item(3).Y2, 200);
  EXPECT_EQ(Item(3).X2, 300);
  EXPECT_TRUE(window.labels.empty());  // labels come with the store
}

TEST_F(FibonacciToolsTest, AGroupReleasedOutsideLeavesNoLineNoLabelAndFreeSlots) {
  Tool(kToolModeFibonacci);
  Drag(kStartX, kStartY, kEndX, 401);
  EXPECT_FALSE(window.Vars().FibDrawing);
  for (int slot = 1; slot <= 6; ++slot) {
    EXPECT_EQ(Line(slot).InUse, kFlagFalse) << slot;
    EXPECT_EQ(Line(slot).FibMember, kFlagTrue) << slot;  // left as it was
    EXPECT_FALSE(Item(slot - 1).Visible) << slot;
  }
  EXPECT_TRUE(window.labels.empty());
  EXPECT_TRUE(Groups().empty());
  EXPECT_TRUE(presenter.shown().empty());
  // Over the plot right of the last bar holds no date: dropped as well.
  state.Runtime.Plot.ChartBars.resize(31);
  Drag(kStartX, kStartY, static_cast<float>(BarX(31)), kEndY);
  EXPECT_EQ(Line(1).InUse, kFlagFalse);
}

// A click, or a drag along one price, gives a group without height: nothing is drawn,
// or stored, and the next group takes the same slots.
TEST_F(FibonacciToolsTest, AGroupWithoutHeightLeavesNoTrace) {
  Tool(kToolModeFibonacci);
  for (const float end_x : {kStartX, kEndX}) {
    Drag(kStartX, kStartY, end_x, kStartY);
    EXPECT_FALSE(window.Vars().FibDrawing);
    for (int slot = 1; slot <= 6; ++slot) {
      EXPECT_EQ(Line(slot).InUse, kFlagFalse) << end_x << " " << slot;
      EXPECT_FALSE(Item(slot - 1).Visible) << end_x << " " << slot;
    }
    EXPECT_TRUE(window.labels.empty()) << end_x;
    EXPECT_TRUE(Groups().empty()) << end_x;
  }
  EXPECT_TRUE(presenter.shown().empty());
  DrawGroup();
  EXPECT_EQ(Groups(), std::vector<int>{1});
  EXPECT_EQ(Line(1).InUse, kFlagTrue);
}

TEST_F(FibonacciToolsTest, AGroupWhoseDragZTookOverIsDropped) {
  Tool(kToolModeFibonacci);
  Press(kStartX, kStartY);
  Move(kEndX, kEndY);
  Tool(kToolModeMoveFibonacci);  // Z went down during the drag
  Release(kEndX, kEndY);
  EXPECT_FALSE(window.Vars().FibDrawing);
  EXPECT_EQ(Line(1).InUse, kFlagFalse);
  EXPECT_FALSE(Item(1).Visible);
  EXPECT_TRUE(window.labels.empty());
}

// ---- where a group goes ----

struct RoomRow {
  const char* name;
  std::vector<int> used;  // slots holding ordinary lines
  int first;              // the group's first slot; 0 for the message
};

class GroupRoomTest : public FibonacciToolsTest, public testing::WithParamInterface<RoomRow> {};

TEST_P(GroupRoomTest, AGroupTakesTheFirstSixFreeSlotsInARow) {
  const RoomRow& r = GetParam();
  for (int slot : r.used)
    PutLine(slot, 70, 350.0f - static_cast<float>(slot), 90, 350.0f - static_cast<float>(slot));
  const std::vector<TrendLine> lines_before = Lines();
  const LineItems items_before = window.Vars().TrendLine;
  Tool(kToolModeFibonacci);
  Press(kStartX, kStartY);
  if (r.first == 0) {
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.last().text, "Det går inte att rita fler Z-diagram.");
    EXPECT_EQ(presenter.last().title, "Felmeddelande");
    EXPECT_EQ(presenter.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(window.Vars().FibDrawing);
    Move(kEndX, kEndY);
    Release(kEndX, kEndY);
    EXPECT_EQ(Lines(), lines_before);
    EXPECT_EQ(window.Vars().TrendLine, items_before);
    EXPECT_TRUE(Groups().empty());
    EXPECT_TRUE(window.labels.empty());
    return;
  }
  Move(kEndX, kEndY);
  Release(kEndX, kEndY);
  EXPECT_TRUE(presenter.shown().empty());
  EXPECT_EQ(Groups(), std::vector<int>{r.first});
  for (int slot = r.first; slot < r.first + 6; ++slot) EXPECT_EQ(Line(slot).FibMember, kFlagTrue) << slot;
  for (int slot : r.used) {
    EXPECT_EQ(Line(slot).FibMember, kFlagFalse) << slot;  // the user's lines stay untouched
    EXPECT_EQ(Item(slot - 1), items_before[static_cast<std::size_t>(slot - 1)]) << slot;
  }
  EXPECT_EQ(window.labels.begin()->first, r.first);
}

std::vector<int> Slots(int from, int to, int step = 1) {
  std::vector<int> out;
  for (int s = from; s <= to; s += step) out.push_back(s);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Rows, GroupRoomTest,
                         testing::Values(RoomRow{"EmptyPeriod", {}, 1}, RoomRow{"LinesIn2And5", {2, 5}, 6},
                                         RoomRow{"FirstFree25", Slots(1, 24), 25},
                                         RoomRow{"FirstFree26", Slots(1, 25), 0},
                                         RoomRow{"NoSixInARow", Slots(2, 30, 3), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what makes a group ----

// A group is found on its lines alone, however many groups were started before it: both
// groups of the chart are grabbed whole, the later one as well.
TEST_F(FibonacciToolsTest, EveryGroupOfTheChartIsReached) {
  Tool(kToolModeFibonacci);
  for (int i = 0; i < 4; ++i) Drag(kStartX, kStartY, kEndX, 401);  // dropped
  DrawGroup();                                                     // on slots 1..6
  DrawGroup(kStartX, 350, kEndX, 320);                             // on slots 7..12
  EXPECT_EQ(Groups(), (std::vector<int>{1, 7}));
  EXPECT_FLOAT_EQ(Line(8).Price2, 140);
  EXPECT_TRUE(window.labels.count(11));
  Press(86, 335);  // on the later group's diagonal
  EXPECT_EQ(state.Runtime.GrabKind, kGrabWhole);
  EXPECT_EQ(window.Vars().GrabLine, 7);
  Press(86, 250);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabWhole);
  EXPECT_EQ(window.Vars().GrabLine, 1);
}

TEST_F(FibonacciToolsTest, OrdinaryLinesOnSixSlotsAreNeitherHighlightedNorGrabbed) {
  for (int slot = 1; slot <= 6; ++slot)
    PutLine(slot, kStartX, kStartY, kEndX, kEndY - static_cast<float>(slot));
  const LineItems before = window.Vars().TrendLine;
  Tool(kToolModeMoveFibonacci);
  window.Vars().MousePointer = kPointerCross;
  Move(86, 249, 0);  // on line 2, the "diagonal"
  EXPECT_EQ(window.Vars().MousePointer, kPointerCross);
  Press(86, 249);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
  Move(94, 240);
  Release(94, 240);
  EXPECT_EQ(window.Vars().TrendLine, before);
  // One slot of the six that is no group member is enough.
  for (int slot = 1; slot <= 6; ++slot) Line(slot).FibMember = kFlagTrue;
  Line(4).FibMember = kFlagFalse;
  Press(86, 249);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
  Line(4).FibMember = kFlagTrue;  // now a group of this plane, as a restart reads it back
  Press(86, 249);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabWhole);
}

TEST_F(FibonacciToolsTest, TheEraseToolFindsAGroupByItsDiagonalAndDeletesItsSixLines) {
  PutLine(1, 70, 350, 90, 350);
  DrawGroup();  // slots 2..7
  EXPECT_EQ(GroupOfDiagonal(tools, 2), 2);
  EXPECT_EQ(GroupOfDiagonal(tools, 3), 0);  // a level line
  EXPECT_EQ(GroupOfDiagonal(tools, 1), 0);
  DeleteFibonacciGroup(tools, window, 2);
  for (int slot = 2; slot <= 7; ++slot) {
    EXPECT_EQ(Line(slot).InUse, kFlagFalse) << slot;
    EXPECT_EQ(Line(slot).FibMember, kFlagFalse) << slot;
    EXPECT_FALSE(Item(slot - 1).Visible) << slot;
  }
  EXPECT_EQ(Line(1).InUse, kFlagTrue);
  EXPECT_TRUE(window.labels.empty());  // the labels go with their group
  EXPECT_EQ(GroupOfDiagonal(tools, 2), 0);
}

// Six member lines in use in a row are one group whatever their dates: a line of a group moved
// on its own (no tool) stores its own dates, and a group move of an earlier version left the
// start line with its old end date when it lay off the plot. Where a run of member lines holds
// more, a group this program drew is known by its lines' places, however many of them were
// moved alone; among the lines that keep none (earlier versions kept none), the lines show
// which six make a group: ordinary lines that still carry a member flag,
// as files of earlier versions leave on freed and reclaimed slots, make no group and move
// none, however many stand before, after or between groups, also six of them, or one over the
// group's own two bars. In each row every group is found where it stands, the labels stand at
// its lines, tool 10 moves the six lines of one group and nothing else, and the erase tool's
// find on its diagonal takes it whole. The flag may have come with the stored lines or been set
// in memory.
struct FinderRow {
  const char* name = "";
  bool group_before = false;           // a group on slots 1..6 before the flagged line
  bool group_after = false;            // a group drawn after it, over the same bars
  bool read_back = false;              // the plane's lines written to their stored form and read back
  bool earlier = false;                // the groups drawn by an earlier version: they keep no places
  std::vector<int> firsts = {};        // where the groups stand
  std::vector<int> stale = {};         // the slots of the flagged ordinary lines
  std::vector<int> moved = {};         // lines of groups moved two bars right, each on its own
  bool old_end = false;                // the first group's start line ends two bars before its other lines
  bool own_bars = false;               // the flagged lines run over the groups' two bars, not others
  bool earlier_first = false;          // only the group on slots 1..6 drawn by an earlier version
  std::vector<int> erased = {};        // lines of groups taken out with the erase tool, last
  std::vector<int> erased_early = {};  // lines of the first group erased before anything else
  bool own_line = false;               // an ordinary line drawn after, on the first free slot: an erased one
};

void PrintTo(const FinderRow& r, std::ostream* os) {
  *os << r.name;
}

class GroupFinderTest : public FibonacciToolsTest, public testing::WithParamInterface<FinderRow> {
 protected:
  void PutStaleLine(int slot, bool own_bars) {
    PutLine(slot, 74, 380, 94, 375);  // below every group
    TrendLine& line = Line(slot);
    line.Date1 = BarDate(own_bars ? 15 : 17);
    line.Date2 = BarDate(own_bars ? 25 : 22);
    line.Price1 = 110;
    line.Price2 = 112.5f;
    line.FibMember = kFlagTrue;
  }
  // With no tool chosen, the line is dragged two bars right by a point three quarters along
  // it (clear of the diagonal's middle, where the 0.5 line crosses it).
  void MoveAlone(int slot) {
    const LineItem& item = Item(slot - 1);
    const float x = item.X1 + 0.75f * (item.X2 - item.X1);
    const float y = item.Y1 + 0.75f * (item.Y2 - item.Y1);
    const TrendLine before = Line(slot);
    Tool(kToolModeNone);
    Press(x, y);
    ASSERT_EQ(state.Runtime.GrabKind, kGrabWhole);
    ASSERT_EQ(window.Vars().GrabLine, slot - 1);
    Move(x + 8, y);
    Release(x + 8, y);
    Tool(kToolModeMoveFibonacci);
    EXPECT_EQ(Line(slot).Date1, before.Date1 + 2);
    EXPECT_EQ(Line(slot).Date2, before.Date2 + 2);
  }
  void ReadBack() {
    std::array<std::uint8_t, kTrendLineSize> bytes{};
    for (int slot = 1; slot <= kTrendLineSlots; ++slot) {
      PackTrendLine(Line(slot), bytes);
      Line(slot) = UnpackTrendLine(bytes);
    }
  }
  // The erase tool takes the line of `slot` alone.
  void Erase(int slot) {
    TakeOutOfFibonacciGroup(tools, window, slot);
    Line(slot).InUse = kFlagFalse;
    Item(slot - 1).Visible = false;
  }
  // The group of the first erased line, else of the first moved line, else the last one.
  static int Target(const FinderRow& r) {
    for (const std::vector<int>* lines : {&r.erased, &r.erased_early, &r.moved})
      for (int s : r.firsts)
        if (!lines->empty() && lines->front() >= s && lines->front() < s + kFibGroupLines) return s;
    return r.firsts.back();
  }
  static bool Erased(const FinderRow& r, int slot) {
    return std::count(r.erased.begin(), r.erased.end(), slot) +
               std::count(r.erased_early.begin(), r.erased_early.end(), slot) >
           0;
  }
};

TEST_P(GroupFinderTest, AGroupIsFoundWhereItStands) {
  const FinderRow& r = GetParam();
  if (r.group_before) DrawGroup();
  for (int slot : r.erased_early) Erase(slot);
  for (int slot : r.stale) PutStaleLine(slot, r.own_bars);
  if (r.group_after) DrawGroup(kStartX, 350, kEndX, 320);
  for (int slot : r.moved) MoveAlone(slot);
  for (int slot : r.erased) Erase(slot);
  int own = 0;
  if (r.own_line) {
    own = tools.ClaimFreeSlot();
    ASSERT_TRUE(Erased(r, own));
    PutStaleLine(own, false);
    Line(own).FibMember = kFlagFalse;
  }
  if (r.old_end)
    for (int slot = r.firsts.front() + 1; slot < r.firsts.front() + kFibGroupLines; ++slot)
      Line(slot).Date2 = BarDate(27);
  if (r.earlier)
    for (int slot = 1; slot <= kTrendLineSlots; ++slot) Line(slot).GroupPlace = 0;
  if (r.earlier_first)
    for (int slot = 1; slot <= kFibGroupLines; ++slot) Line(slot).GroupPlace = 0;
  if (r.read_back) ReadBack();
  Redraw();

  ASSERT_EQ(Groups(), r.firsts);
  window.labels.clear();
  PlaceLevelLabels(tools, window);
  // The labels of the lines left, each at its line's first end: the start line's, then those of
  // the lines after the diagonal, never the flagged or the user's own line.
  std::vector<int> labels;
  for (int s : r.firsts)
    for (int i = s; i < s + kFibLevelLabels; ++i) {
      const int slot = i == s ? s : i + 1;
      if (Erased(r, slot)) continue;
      labels.push_back(i);
      EXPECT_EQ(window.labels.count(i), 1u) << i;
      if (window.labels.count(i) == 0) continue;
      EXPECT_EQ(window.labels.at(i).left, static_cast<int>(Item(slot - 1).X1)) << i;
      EXPECT_EQ(window.labels.at(i).top, static_cast<int>(Item(slot - 1).Y1)) << i;
    }
  EXPECT_EQ(window.LevelLabelIndexes(), labels);

  // Tool 10 on the group's diagonal moves its six lines two bars right, a line moved on its
  // own as well, and nothing else: no other line, item or label.
  const int target = Target(r);
  const std::vector<TrendLine> lines = Lines();
  const LineItems items = window.Vars().TrendLine;
  const std::map<int, FakeLevelLabel> labels_before = window.labels;
  const LineItem& diagonal = Item(target);
  const float x = (diagonal.X1 + diagonal.X2) / 2;
  const float y = (diagonal.Y1 + diagonal.Y2) / 2;
  Press(x, y);
  ASSERT_EQ(state.Runtime.GrabKind, kGrabWhole);
  EXPECT_EQ(window.Vars().GrabLine, target);
  Move(x + 8, y);
  Release(x + 8, y);
  const auto in_target = [target, &r](int slot) {
    return slot >= target && slot < target + kFibGroupLines && !Erased(r, slot);
  };
  for (int slot = 1; slot <= kTrendLineSlots; ++slot) {
    const auto k = static_cast<std::size_t>(slot - 1);
    if (in_target(slot)) {
      EXPECT_EQ(Line(slot).Date1, lines[k].Date1 + 2) << slot;
      EXPECT_EQ(Line(slot).Date2, lines[k].Date2 + 2) << slot;
    } else {
      EXPECT_EQ(Line(slot), lines[k]) << slot;
      EXPECT_EQ(Item(slot - 1), items[k]) << slot;
    }
  }
  for (const auto& [index, label] : labels_before)
    if (index < target || index >= target + kFibLevelLabels) {
      ASSERT_EQ(window.labels.count(index), 1u) << index;
      EXPECT_EQ(window.labels.at(index), label) << index;
    }
  EXPECT_EQ(Groups(), r.firsts);

  // The erase tool's find on that diagonal takes the group whole; every other line stays, the
  // flagged ordinary lines without their flag, so that none of them is read as a group after.
  for (int slot : r.stale) EXPECT_EQ(GroupOfDiagonal(tools, slot), 0) << slot;
  if (own > 0) {
    EXPECT_EQ(GroupOfDiagonal(tools, own), 0);
  }
  const int found = GroupOfDiagonal(tools, target);
  ASSERT_EQ(found, target);
  std::vector<TrendLine> kept = Lines();
  for (int slot : r.stale) kept[static_cast<std::size_t>(slot - 1)].FibMember = kFlagFalse;
  const LineItems kept_items = window.Vars().TrendLine;
  DeleteFibonacciGroup(tools, window, found);
  for (int slot = 1; slot <= kTrendLineSlots; ++slot) {
    const auto k = static_cast<std::size_t>(slot - 1);
    if (in_target(slot)) {
      EXPECT_EQ(Line(slot).InUse, kFlagFalse) << slot;
      EXPECT_FALSE(Item(slot - 1).Visible) << slot;
    } else {
      EXPECT_EQ(Line(slot), kept[k]) << slot;
      EXPECT_EQ(Item(slot - 1), kept_items[k]) << slot;
    }
  }
  std::vector<int> rest;
  for (int s : r.firsts)
    if (s != target) rest.push_back(s);
  EXPECT_EQ(Groups(), rest);
  PlaceLevelLabels(tools, window);
  for (int index = target; index < target + kFibLevelLabels; ++index)
    EXPECT_EQ(window.labels.count(index), 0u) << index;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GroupFinderTest,
    testing::Values(
        FinderRow{"BeforeAGroup", false, true, false, false, {2}, {1}},
        FinderRow{"AfterAGroup", true, false, false, false, {1}, {7}},
        FinderRow{"BetweenTwoGroups", true, true, false, false, {1, 8}, {7}},
        FinderRow{"BeforeAGroupReadBack", false, true, true, false, {2}, {1}},
        FinderRow{"BetweenTwoGroupsReadBack", true, true, true, true, {1, 8}, {7}},
        FinderRow{"StartLineMovedAlone", true, false, false, false, {1}, {}, {1}},
        FinderRow{"StartLineMovedAloneReadBack", true, false, true, false, {1}, {}, {1}},
        FinderRow{"DiagonalMovedAlone", true, false, false, false, {1}, {}, {2}},
        FinderRow{"EndLineMovedAlone", true, false, false, false, {1}, {}, {3}},
        FinderRow{"EndLineMovedAloneReadBack", true, false, true, false, {1}, {}, {3}},
        FinderRow{"LevelLineMovedAlone", true, false, false, false, {1}, {}, {4}},
        FinderRow{"LevelLineMovedAloneReadBack", true, false, true, false, {1}, {}, {4}},
        FinderRow{"StartLineWithAnEarlierEndDate", true, false, false, false, {1}, {}, {}, true},
        FinderRow{"StartLineWithAnEarlierEndDateReadBack", true, false, true, false, {1}, {}, {}, true},
        FinderRow{"TwoGroupsOverTheSameBarsTheFirstStartMoved", true, true, false, true, {1, 7}, {}, {1}},
        FinderRow{"TwoGroupsOverTheSameBarsALevelOfTheSecondMoved", true, true, true, true, {1, 7}, {}, {10}},
        FinderRow{"AfterAGroupWithALevelLineMoved", true, false, false, true, {1}, {7}, {4}},
        FinderRow{"BeforeAGroupWithItsStartLineMoved", false, true, true, true, {2}, {1}, {2}},
        FinderRow{"BetweenTwoGroupsTheSecondsEndLineMoved", true, true, false, true, {1, 8}, {7}, {10}},
        FinderRow{
            "TwoGroupsTheFirstsStartEndAndLevelLinesMoved", true, true, false, false, {1, 7}, {}, {1, 3, 4}},
        FinderRow{"TwoGroupsTheSecondsStartEndAndLevelLinesMovedReadBack",
                  true,
                  true,
                  true,
                  false,
                  {1, 7},
                  {},
                  {7, 9, 10}},
        FinderRow{"ThreeFlaggedLinesOnEachSide", false, true, false, true, {4}, {1, 2, 3, 10, 11, 12}},
        FinderRow{"SixFlaggedLinesAfterAGroup", true, false, false, false, {1}, {7, 8, 9, 10, 11, 12}},
        FinderRow{"FourFlaggedLinesBeforeThreeAfter", false, true, true, true, {5}, {1, 2, 3, 4, 11, 12, 13}},
        FinderRow{"AFlaggedLineOverTheGroupsBars", false, true, false, true, {2}, {1}, {}, false, true},
        FinderRow{"AnEarlierGroupRightBeforeADrawnOne",
                  true,
                  true,
                  true,
                  false,
                  {1, 7},
                  {},
                  {},
                  false,
                  false,
                  true},
        FinderRow{"AnEarlierGroupWithALevelLineMovedRightBeforeADrawnOne",
                  true,
                  true,
                  true,
                  false,
                  {1, 7},
                  {},
                  {4},
                  false,
                  false,
                  true},
        FinderRow{.name = "TheHalfLevelErased", .group_before = true, .firsts = {1}, .erased = {4}},
        FinderRow{.name = "TheHalfLevelErasedReadBack",
                  .group_before = true,
                  .read_back = true,
                  .firsts = {1},
                  .erased = {4}},
        FinderRow{.name = "TheStartAndEndLinesErased", .group_before = true, .firsts = {1}, .erased = {1, 3}},
        FinderRow{.name = "TheStartAndEndLinesErasedReadBack",
                  .group_before = true,
                  .read_back = true,
                  .firsts = {1},
                  .erased = {1, 3}},
        FinderRow{.name = "AllButTheDiagonalErasedReadBack",
                  .group_before = true,
                  .read_back = true,
                  .firsts = {1},
                  .erased = {1, 3, 4, 5, 6}},
        FinderRow{.name = "TheHalfLevelErasedBesideAGroupAfter",
                  .group_before = true,
                  .group_after = true,
                  .firsts = {1, 7},
                  .erased = {4}},
        FinderRow{.name = "TheSecondGroupsEndLineErasedReadBack",
                  .group_before = true,
                  .group_after = true,
                  .read_back = true,
                  .firsts = {1, 7},
                  .erased = {9}},
        FinderRow{.name = "TheLastLevelErasedBeforeTheNextGroupIsDrawn",
                  .group_before = true,
                  .group_after = true,
                  .read_back = true,
                  .firsts = {1, 7},
                  .erased_early = {6}},
        FinderRow{.name = "TheStartLineErasedAfterAFlaggedLine",
                  .group_after = true,
                  .read_back = true,
                  .firsts = {2},
                  .stale = {1},
                  .erased = {2}},
        FinderRow{.name = "TheHalfLevelErasedAfterTheEndLineMovedAlone",
                  .group_before = true,
                  .firsts = {1},
                  .moved = {3},
                  .erased = {4}},
        FinderRow{.name = "TheHalfLevelErasedAfterTheStartAndEndLinesMovedAloneReadBack",
                  .group_before = true,
                  .group_after = true,
                  .read_back = true,
                  .firsts = {1, 7},
                  .moved = {7, 9},
                  .erased = {10}},
        FinderRow{.name = "TheUsersOwnLineOnTheErasedHalfLevelsSlot",
                  .group_before = true,
                  .group_after = true,
                  .read_back = true,
                  .firsts = {1, 7},
                  .erased = {4},
                  .own_line = true}),
    [](const auto& info) { return std::string(info.param.name); });

// A line the user draws on the slot that a group's erased 0.5 level freed is the user's own.
// Pressed on with tool 10 it grabs nothing, so the group stays where it stands and so does the
// line; with no tool it moves alone. Either way the group keeps its lines and labels.
struct OwnLineRow {
  const char* name;
  std::int32_t tool;
  bool line_moves;
};

void PrintTo(const OwnLineRow& r, std::ostream* os) {
  *os << r.name;
}

class OwnLineOnAFreedSlotTest : public FibonacciToolsTest, public testing::WithParamInterface<OwnLineRow> {};

TEST_P(OwnLineOnAFreedSlotTest, MovesThatLineOnlyNotTheGroup) {
  const OwnLineRow& r = GetParam();
  DrawGroup();
  TakeOutOfFibonacciGroup(tools, window, 4);  // as the erase tool takes the 0.5 level
  Line(4).InUse = kFlagFalse;
  Item(3).Visible = false;
  const int own = tools.ClaimFreeSlot();
  ASSERT_EQ(own, 4);
  TrendLine& line = Line(own);
  line.Date1 = BarDate(30);
  line.Date2 = BarDate(40);
  line.Price1 = 110;
  line.Price2 = 115;
  Redraw();
  PlaceLevelLabels(tools, window);
  ASSERT_EQ(Groups(), std::vector<int>{1});
  ASSERT_TRUE(Item(own - 1).Visible);
  const std::vector<TrendLine> before = Lines();
  const std::map<int, FakeLevelLabel> labels = window.labels;

  const LineItem& item = Item(own - 1);
  const float x = (item.X1 + item.X2) / 2;
  const float y = (item.Y1 + item.Y2) / 2;
  Tool(r.tool);
  Press(x, y);
  Move(x + 8, y);
  Release(x + 8, y);

  for (int slot = 1; slot <= kTrendLineSlots; ++slot) {
    const TrendLine& was = before[static_cast<std::size_t>(slot - 1)];
    if (slot == own && r.line_moves) {
      EXPECT_EQ(Line(slot).Date1, was.Date1 + 2);
      EXPECT_EQ(Line(slot).Date2, was.Date2 + 2);
    } else {
      EXPECT_EQ(Line(slot), was) << slot;
    }
  }
  EXPECT_EQ(window.labels, labels);
  EXPECT_EQ(Groups(), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Rows, OwnLineOnAFreedSlotTest,
                         testing::Values(OwnLineRow{"GroupMoveTool", kToolModeMoveFibonacci, false},
                                         OwnLineRow{"NoTool", kToolModeNone, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seven ordinary lines with member flags after a group: the erase tool takes the first of them,
// and the six left in a row are no group for that.
TEST_F(FibonacciToolsTest, AFlaggedLineErasedLeavesTheOthersNoGroup) {
  DrawGroup();
  for (int slot = 7; slot <= 13; ++slot) {
    PutLine(slot, 74, 380, 94, 375);
    Line(slot).FibMember = kFlagTrue;
  }
  ASSERT_EQ(Groups(), std::vector<int>{1});
  TakeOutOfFibonacciGroup(tools, window, 7);  // as the erase tool takes a line
  Line(7).InUse = kFlagFalse;
  EXPECT_EQ(Groups(), std::vector<int>{1});
  PlaceLevelLabels(tools, window);
  EXPECT_EQ(window.LevelLabelIndexes(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// Nine member lines over the same bars read as a group on slots 1..6 or on slots 4..9, each with
// one line out of its place: the first group's levels (slots 4..6) would be the second's start
// line, diagonal and end line, so its 0.38 line slopes, and the second's 0.62 line stands off its
// share. The two readings score alike, and the group stands where earlier versions found it, on
// the earlier slots; with the second's 0.62 line in place the second reads better, and so it
// does when the two show one shape but the second's dates agree more.
TEST_F(FibonacciToolsTest, OfTwoReadingsThatScoreAlikeTheEarlierGroupIsTaken) {
  const float prices[9][2] = {{150, 150}, {150, 200}, {200, 200},         {175, 175}, {175, 181},
                              {181, 181}, {178, 178}, {177.28f, 177.28f}, {170, 170}};
  for (int slot = 1; slot <= 9; ++slot) {
    TrendLine& line = Line(slot);
    line.InUse = line.FibMember = kFlagTrue;
    line.Date1 = BarDate(15);
    line.Date2 = BarDate(25);
    line.Price1 = prices[slot - 1][0];
    line.Price2 = prices[slot - 1][1];
  }
  EXPECT_EQ(Groups(), std::vector<int>{1});
  Line(9).Price1 = Line(9).Price2 = 178.72f;
  EXPECT_EQ(Groups(), std::vector<int>{4});
  Line(9).Price1 = Line(9).Price2 = 170;
  Line(1).Date1 = BarDate(14);  // the first reading's start line only
  EXPECT_EQ(Groups(), std::vector<int>{4});
}

// A level line that lay off the plot while its group was moved whole moves with the others:
// it takes the dates they moved to from the dates it shared with them.
TEST_F(FibonacciToolsTest, AGroupMovedWithALineOffThePlotStaysAGroup) {
  DrawGroup();
  Item(4).Visible = false;  // the 0.38 line placed off the plot by the last redraw
  Item(4).X1 = Item(4).X2 = 0;
  Press(86, 250);
  ASSERT_EQ(state.Runtime.GrabKind, kGrabWhole);
  Move(94, 250);
  Release(94, 250);
  EXPECT_EQ(Groups(), std::vector<int>{1});
  EXPECT_EQ(Line(5).Date1, BarDate(17));
  EXPECT_EQ(Line(5).Date2, BarDate(27));
  EXPECT_FLOAT_EQ(Line(5).Price1, 169);  // kept: its item held no point
}

// A group moved whole moves every end of its lines by the drag's bars and height, also the ends
// that lie off the plot, whether the chart was scrolled past its start, a line lies below the
// plot or a line moved on its own lies right of it: the group keeps its shape, a line moved on
// its own keeps its place beside the others, and what the drag left on the plot is what a redraw
// places from the stored lines.
struct HiddenEndRow {
  const char* name;
  int first_bar;   // the first bar the plot shows; 11 shows the whole group
  float axis_min;  // the price at the plot's bottom edge
  int alone;       // a line moved on its own, to the bars from `alone_bar` ten on; 0 for none
  int alone_bar;
  float alone_price;  // and to this price
  int bars;           // the drag, in bars right
  float rise;         // and in price up
};

void PrintTo(const HiddenEndRow& r, std::ostream* os) {
  *os << r.name;
}

class HiddenEndTest : public FibonacciToolsTest, public testing::WithParamInterface<HiddenEndRow> {};

TEST_P(HiddenEndTest, AGroupMovedWholeKeepsItsShape) {
  const HiddenEndRow& r = GetParam();
  DrawGroup();
  if (r.alone > 0) {
    TrendLine& line = Line(r.alone);
    line.Date1 = BarDate(r.alone_bar);
    line.Date2 = BarDate(r.alone_bar + 10);
    line.Price1 = line.Price2 = r.alone_price;
  }
  PricePlotState& plot = state.Runtime.Plot;
  plot.Scaling.FirstBar = r.first_bar;
  plot.Scaling.LastBar = r.first_bar + 49;
  plot.Scaling.AxisMin = plot.AxisMinPrice = r.axis_min;
  Redraw();
  const std::vector<TrendLine> before = Lines();
  int hidden = 0;
  for (int slot = 1; slot <= kFibGroupLines; ++slot)
    hidden += Item(slot - 1).Visible && Ends(slot).End1Visible != 0 && Ends(slot).End2Visible != 0 ? 0 : 1;
  ASSERT_GT(hidden, 0);
  // Pressed on the diagonal's part on the plot.
  const float x = (Item(1).X1 + Item(1).X2) / 2;
  const float y = (Item(1).Y1 + Item(1).Y2) / 2;
  Press(x, y);
  ASSERT_EQ(state.Runtime.GrabKind, kGrabWhole);
  const float to_x = x + 4.0f * static_cast<float>(r.bars);
  const float to_y = y - 2 * r.rise;
  Move(to_x, to_y);
  Release(to_x, to_y);
  for (int slot = 1; slot <= kFibGroupLines; ++slot) {
    const TrendLine& was = before[static_cast<std::size_t>(slot - 1)];
    SCOPED_TRACE(slot);
    EXPECT_EQ(Line(slot).Date1, was.Date1 + r.bars);
    EXPECT_EQ(Line(slot).Date2, was.Date2 + r.bars);
    EXPECT_FLOAT_EQ(Line(slot).Price1, was.Price1 + r.rise);
    EXPECT_FLOAT_EQ(Line(slot).Price2, was.Price2 + r.rise);
  }
  EXPECT_EQ(Groups(), std::vector<int>{1});
  const LineItems left = window.Vars().TrendLine;
  Redraw();
  for (int k = 0; k < kFibGroupLines; ++k) EXPECT_EQ(Item(k), left[static_cast<std::size_t>(k)]) << k;
}

// The group spans bars 15..25 and prices 150..200. From bar 18 on, its start lies left of the
// plot; with the bottom at 160 its start line lies below it and the diagonal's start is clipped.
INSTANTIATE_TEST_SUITE_P(
    Rows, HiddenEndTest,
    testing::Values(HiddenEndRow{"StartLeftOfThePlotMovedRightAndUp", 18, 100, 0, 0, 0, 2, 10},
                    HiddenEndRow{"StartLeftOfThePlotMovedLeft", 18, 100, 0, 0, 0, -2, 0},
                    HiddenEndRow{"StartLineBelowThePlotEndLineMovedAlone", 11, 160, 3, 17, 210, 2, 5},
                    HiddenEndRow{"ALevelMovedAloneRightOfThePlot", 11, 100, 4, 62, 175, 2, -10}),
    [](const auto& info) { return std::string(info.param.name); });

// A group moved by its end while its start line lies below the plot and its end line was moved
// on its own: the start line's hidden first end keeps the date it shared with the lines whose
// first ends stayed, not the end line's.
TEST_F(FibonacciToolsTest, ACornerMoveLeavesAHiddenEndWithTheLinesThatSharedItsDate) {
  DrawGroup();
  Line(3).Date1 = BarDate(17);
  Line(3).Date2 = BarDate(27);
  Line(3).Price1 = Line(3).Price2 = 210;
  state.Runtime.Plot.Scaling.AxisMin = state.Runtime.Plot.AxisMinPrice = 160;
  Redraw();
  ASSERT_FALSE(Item(0).Visible);
  Press(kEndX, 320);
  ASSERT_EQ(state.Runtime.GrabKind, kGrabSecondEnd);
  Move(kEndX + 8, 320);
  Release(kEndX + 8, 320);
  EXPECT_EQ(Line(1).Date1, BarDate(15));
  EXPECT_EQ(Line(1).Date2, BarDate(27));
  EXPECT_EQ(Line(2).Date1, BarDate(15));
}

// A group whose start or end lies off the plot is placed without that line, and the
// diagonal's end there is clipped onto the plot's edge. A move by the other end stores every
// line of the group with that end's new date, the line off the plot as well, and leaves the
// clipped side as it was.
struct ClippedRow {
  const char* name;
  float axis_min;              // the price at the plot's bottom edge, 100 when the group fits
  float from_x, from_y, to_x;  // the drag of tool 10
  std::uint8_t kind;           // the grab it makes
  int off_slot;                // the slot whose line lies off the plot
  double date1, date2;         // the six lines' dates after the release
};

void PrintTo(const ClippedRow& r, std::ostream* os) {
  *os << r.name;
}

class ClippedGroupMoveTest : public FibonacciToolsTest, public testing::WithParamInterface<ClippedRow> {};

TEST_P(ClippedGroupMoveTest, EveryLineTakesTheMovedEndsDate) {
  const ClippedRow& r = GetParam();
  DrawGroup();
  const std::vector<TrendLine> drawn = Lines();
  state.Runtime.Plot.Scaling.AxisMin = r.axis_min;
  state.Runtime.Plot.AxisMinPrice = r.axis_min;
  Redraw();
  ASSERT_FALSE(Item(r.off_slot - 1).Visible);
  Item(r.off_slot - 1) = LineItem{};  // a hidden item holds no point of its line
  Press(r.from_x, r.from_y);
  ASSERT_EQ(state.Runtime.GrabKind, r.kind);
  Move(r.to_x, r.from_y);
  Release(r.to_x, r.from_y);
  for (int slot = 1; slot <= kFibGroupLines; ++slot) {
    EXPECT_EQ(Line(slot).Date1, r.date1) << slot;
    EXPECT_EQ(Line(slot).Date2, r.date2) << slot;
  }
  // No point of the line off the plot was shown: it keeps its prices.
  EXPECT_FLOAT_EQ(Line(r.off_slot).Price1, drawn[static_cast<std::size_t>(r.off_slot - 1)].Price1);
  EXPECT_EQ(Groups(), std::vector<int>{1});
}

// The group spans prices 150..200. Bottom at 160: the start line (150) lies below the plot and
// the end (200) at y 320. Bottom at -10: the start at y 80, the end line (200) and all three
// levels above the plot.
INSTANTIATE_TEST_SUITE_P(Rows, ClippedGroupMoveTest,
                         testing::Values(ClippedRow{"StartBelowMovedByItsEnd", 160, kEndX, 320, kEndX + 8,
                                                    kGrabSecondEnd, 1, BarDate(15), BarDate(27)},
                                         ClippedRow{"EndAboveMovedByItsStart", -10, kStartX, 80, kStartX - 8,
                                                    kGrabFirstEnd, 3, BarDate(13), BarDate(25)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A group moved by one corner while the other lies off the plot, its lines there clipped onto
// the plot's edge: the hidden corner stays at its stored date and price, the levels stand at
// their shares between the two stored prices, during the drag as after it, and the start, end
// and level lines stay level. What the drag leaves on the plot is what a redraw places.
struct HiddenCornerRow {
  const char* name;
  bool exponential;  // drawn from e^1 up to e^2 on the exponential scale, else from 150 to 200
  int first_bar;     // the first bar the plot shows; the group spans bars 15..25
  float right;       // the plot's right edge
  bool by_start;     // dragged by its start, else by its end
  int bars;          // the drag, in bars right
  float rows;        // and in pixel rows up
};

void PrintTo(const HiddenCornerRow& r, std::ostream* os) {
  *os << r.name;
}

class HiddenCornerTest : public FibonacciToolsTest, public testing::WithParamInterface<HiddenCornerRow> {};

TEST_P(HiddenCornerTest, TheOtherCornerStaysAndTheLevelsStayLevel) {
  const HiddenCornerRow& r = GetParam();
  PricePlotState& plot = state.Runtime.Plot;
  if (r.exponential) plot = test::KnownPlot(true);
  DrawGroup();
  const auto price_at = [&](float y) { return YToPrice(plot.Scaling, y); };
  const float start_price = price_at(kStartY);
  const float end_price = price_at(kEndY);
  plot.Scaling.FirstBar = r.first_bar;
  plot.Scaling.LastBar = r.first_bar + 49;
  plot.Scaling.X1 = plot.PlotRight = r.right;
  Redraw();
  PlaceLevelLabels(tools, window);
  ASSERT_EQ(r.by_start ? Ends(2).End2Visible : Ends(2).End1Visible, kFlagFalse);  // the other corner
  const float from_x = r.by_start ? Item(1).X1 : Item(1).X2;
  const float from_y = r.by_start ? Item(1).Y1 : Item(1).Y2;
  Press(from_x, from_y);
  ASSERT_EQ(state.Runtime.GrabKind, r.by_start ? kGrabFirstEnd : kGrabSecondEnd);
  const float to_x = from_x + 4.0f * static_cast<float>(r.bars);
  const float to_y = from_y - r.rows;
  Move(to_x, to_y);

  // During the drag: the lines and labels stand as a redraw places them from the records.
  const LineItems dragged = window.Vars().TrendLine;
  const std::vector<FakeLevelLabel> dragged_labels = Labels();
  Redraw();
  PlaceLevelLabels(tools, window);
  for (int k = 0; k < kFibGroupLines; ++k) EXPECT_EQ(Item(k), dragged[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ(Labels(), dragged_labels);
  Release(to_x, to_y);

  // The corner dragged moved by the drag, the other stayed; the levels at their shares of the way.
  const float moved = PriceMovedByPixels(plot.Scaling, r.by_start ? start_price : end_price, -r.rows);
  const float start = r.by_start ? moved : start_price;
  const float end = r.by_start ? end_price : moved;
  const auto share = [&](double f) {
    const double a = r.exponential ? std::log(static_cast<double>(start)) : start;
    const double b = r.exponential ? std::log(static_cast<double>(end)) : end;
    const double v = a + f * (b - a);
    return static_cast<float>(r.exponential ? std::exp(v) : v);
  };
  const float levels[6][2] = {{start, start},
                              {start, end},
                              {end, end},
                              {share(0.5), share(0.5)},
                              {share(0.38), share(0.38)},
                              {share(0.62), share(0.62)}};
  const double date1 = BarDate(r.by_start ? 15 + r.bars : 15);
  const double date2 = BarDate(r.by_start ? 25 : 25 + r.bars);
  for (int slot = 1; slot <= kFibGroupLines; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(Line(slot).Date1, date1);
    EXPECT_EQ(Line(slot).Date2, date2);
    EXPECT_FLOAT_EQ(Line(slot).Price1, levels[slot - 1][0]);
    EXPECT_FLOAT_EQ(Line(slot).Price2, levels[slot - 1][1]);
  }
  EXPECT_EQ(Groups(), std::vector<int>{1});
  EXPECT_EQ(Labels()[2].caption, FibLevelCaption(share(0.5), 2));
}

// Bars 15..25 run from x 66 to 106 with the first bar 11, from x 38 to 78 with the first bar 18.
INSTANTIATE_TEST_SUITE_P(
    Rows, HiddenCornerTest,
    testing::Values(HiddenCornerRow{"EndMovedWithTheStartLeftOfThePlot", false, 18, 249, false, 2, 10},
                    HiddenCornerRow{"EndMovedDownWithTheStartLeftOfThePlot", false, 18, 249, false, -1, -30},
                    HiddenCornerRow{"StartMovedWithTheEndRightOfThePlot", false, 11, 90, true, -2, 20},
                    HiddenCornerRow{"EndMovedWithTheStartLeftOfAnExponentialPlot", true, 18, 249, false, 2,
                                    10}),
    [](const auto& info) { return std::string(info.param.name); });

// With no tool chosen, a line of a group dragged on its own takes its level label along: during
// the drag at its first end with the price of the row it stands on, and at the release where a
// redraw puts it, with the price stored for the line.
struct AloneRow {
  const char* name;
  int item;      // the line item dragged
  int label;     // its level label, 0..4
  bool by_end;   // pressed on its first end, else on its middle
  float dx, dy;  // the drag in pixels
};

void PrintTo(const AloneRow& r, std::ostream* os) {
  *os << r.name;
}

class LineMovedAloneTest : public FibonacciToolsTest, public testing::WithParamInterface<AloneRow> {};

TEST_P(LineMovedAloneTest, ItsLevelLabelFollowsIt) {
  const AloneRow& r = GetParam();
  DrawGroup();
  Tool(kToolModeNone);
  const LineItem line = Item(r.item);
  // A line's middle would be the diagonal's for the 0.5 line: pressed three quarters along.
  const float x = r.by_end ? line.X1 : (line.X1 + 3 * line.X2) / 4;
  const float y = r.by_end ? line.Y1 : (line.Y1 + 3 * line.Y2) / 4;
  Press(x, y);
  ASSERT_NE(state.Runtime.GrabKind, kGrabNone);
  ASSERT_EQ(window.Vars().GrabLine, r.item);
  Move(x + r.dx, y + r.dy);
  const LineItem& moved = Item(r.item);
  ASSERT_EQ(moved.X1, line.X1 + r.dx);
  EXPECT_EQ(Labels()[static_cast<std::size_t>(r.label)],
            (FakeLevelLabel{FibLevelCaption(YToPrice(state.Runtime.Plot.Scaling, moved.Y1), r.label),
                            CLng(moved.X1), CLng(moved.Y1)}));
  Release(x + r.dx, y + r.dy);
  const std::vector<FakeLevelLabel> released = Labels();
  EXPECT_EQ(released[static_cast<std::size_t>(r.label)].left, CLng(line.X1 + r.dx));
  EXPECT_EQ(released[static_cast<std::size_t>(r.label)].top, CLng(line.Y1 + r.dy));
  Redraw();
  PlaceLevelLabels(tools, window);
  EXPECT_EQ(Labels(), released);
}

INSTANTIATE_TEST_SUITE_P(Rows, LineMovedAloneTest,
                         testing::Values(AloneRow{"TheStartLineRightAndUp", 0, 0, false, 8, -20},
                                         AloneRow{"TheEndLineLeftAndDown", 2, 1, false, -4, 30},
                                         AloneRow{"TheHalfLevelUp", 3, 2, false, 0, -14},
                                         AloneRow{"TheStartLineByItsFirstEnd", 0, 0, true, 8, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- level labels at a redraw ----

struct PlacementRow {
  const char* name;
  int groups;                 // drawn on slots 1..6 and 7..12
  int taken_out;              // a slot whose line went on its own; 0 for none
  int hidden_item;            // a line item the redraw placed off the plot; -1 for none
  std::vector<int> stale;     // labels the window holds beforehand
  std::vector<int> expected;  // the labels shown after
};

class LevelLabelPlacementTest : public FibonacciToolsTest,
                                public testing::WithParamInterface<PlacementRow> {};

TEST_P(LevelLabelPlacementTest, EachGroupOfThePlaneShowsItsLabelsAndNothingElseDoes) {
  const PlacementRow& r = GetParam();
  if (r.groups >= 1) DrawGroup();
  if (r.groups >= 2) DrawGroup(kStartX, 350, kEndX, 320);
  window.labels.clear();
  for (int index : r.stale) window.ShowLevelLabel(index, "old", 0, 0);
  if (r.taken_out > 0) {
    Line(r.taken_out).InUse = kFlagFalse;
    Item(r.taken_out - 1).Visible = false;
  }
  if (r.hidden_item >= 0) Item(r.hidden_item).Visible = false;
  PlaceLevelLabels(tools, window);
  EXPECT_EQ(window.LevelLabelIndexes(), r.expected);
  for (int index : r.expected) EXPECT_NE(window.labels.at(index).caption, "old") << index;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LevelLabelPlacementTest,
    testing::Values(PlacementRow{"OneGroup", 1, 0, -1, {}, {1, 2, 3, 4, 5}},
                    PlacementRow{"TwoGroupsSideBySide", 2, 0, -1, {3}, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
                    PlacementRow{"NoGroupOnThePlane", 0, 0, -1, {1, 2, 9}, {}},
                    PlacementRow{"AGroupMissingALevelLine", 1, 4, -1, {1, 2, 3, 4, 5}, {1, 2, 4, 5}},
                    PlacementRow{"AGroupMissingItsDiagonal", 1, 2, -1, {1, 2, 3, 4, 5}, {}},
                    PlacementRow{"ALevelLineOffThePlot", 1, 0, 3, {}, {1, 2, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// A redraw places a stored group's lines on whole pixel rows, and at another scale when the
// window was resized: the labels still show the prices stored for their lines, as they did
// when the group was drawn. The group ends 99 pixels up, so its levels lie between rows.
struct RedrawRow {
  const char* name;
  float pixels_per_unit;  // of the plot the redraw draws
};

class LevelPriceTest : public FibonacciToolsTest, public testing::WithParamInterface<RedrawRow> {
 protected:
  std::vector<std::string> Captions() {
    std::vector<std::string> out;
    for (const FakeLevelLabel& label : Labels()) out.push_back(label.caption);
    return out;
  }
};

TEST_P(LevelPriceTest, ARedrawKeepsEveryLabelsPrice) {
  DrawGroup(kStartX, kStartY, kEndX, 201);
  const std::vector<std::string> drawn = Captions();
  EXPECT_EQ(drawn, (std::vector<std::string>{"150,00/ 100%", "199,50/ 0%", "174,75/ 50%", "168,81/ 61.8%",
                                             "180,69/ 38.2%"}));
  state.Runtime.Plot.Scaling.PixelsPerUnit = GetParam().pixels_per_unit;
  ASSERT_TRUE(PlaceTrendLines(window.Vars().TrendLine, state.Runtime.TrendLines.EndFlags,
                              state.Runtime.TrendLines.Table, kToolChart, kToolPeriod, state.Runtime.Plot)
                  .ok());
  PlaceLevelLabels(tools, window);
  EXPECT_EQ(Captions(), drawn);
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelPriceTest,
                         testing::Values(RedrawRow{"TheSameScale", 2}, RedrawRow{"ATallerWindow", 3},
                                         RedrawRow{"ALowerWindow", 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FibonacciToolsTest, AnErasedLabelStaysErasedUntilTheWindowShowsAnotherPlane) {
  state.Objects.CurrentObjectIndex = 0;
  DrawGroup();
  PlaceLevelLabels(tools, window);
  EraseLevelLabel(window, 3);
  PlaceLevelLabels(tools, window);
  EXPECT_EQ(window.LevelLabelIndexes(), (std::vector<int>{1, 2, 4, 5}));
  Press(kEndX, kEndY);  // a move step of the group leaves it erased too
  Move(kEndX + 4, kEndY - 10);
  Release(kEndX + 4, kEndY - 10);
  EXPECT_EQ(window.LevelLabelIndexes(), (std::vector<int>{1, 2, 4, 5}));
  state.Objects.CurrentObjectIndex = 1;  // another object shown, and back
  PlaceLevelLabels(tools, window);
  state.Objects.CurrentObjectIndex = 0;
  PlaceLevelLabels(tools, window);
  EXPECT_EQ(window.LevelLabelIndexes(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// A line taken out on its own of a group of an earlier version's file ends the group: a later
// group on the freed slot is not read as part of it.
TEST_F(FibonacciToolsTest, ABrokenGroupLendsNoLabelsToTheNextGroup) {
  DrawGroup();
  for (int slot = 1; slot <= kFibGroupLines; ++slot) Line(slot).GroupPlace = 0;
  TakeOutOfFibonacciGroup(tools, window, 6);
  Line(6).InUse = kFlagFalse;
  Item(5).Visible = false;
  EXPECT_TRUE(window.labels.empty());
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(Line(slot).FibMember, kFlagFalse) << slot;
  DrawGroup(kStartX, 350, kEndX, 320);  // on slots 6..11
  EXPECT_EQ(FibonacciGroupsOnChart(tools), std::vector<int>{6});
  PlaceLevelLabels(tools, window);
  EXPECT_EQ(window.LevelLabelIndexes(), (std::vector<int>{6, 7, 8, 9, 10}));
}

// The user's erasing of a level label outlasts the erasing of a line of its group.
TEST_F(FibonacciToolsTest, AnErasedLabelStaysErasedWhenALineOfItsGroupIsErased) {
  state.Objects.CurrentObjectIndex = 0;
  DrawGroup();
  PlaceLevelLabels(tools, window);
  EraseLevelLabel(window, 4);  // the 61.8 % line's
  TakeOutOfFibonacciGroup(tools, window, 4);
  Line(4).InUse = kFlagFalse;
  Item(3).Visible = false;
  EXPECT_EQ(window.LevelLabelIndexes(), (std::vector<int>{1, 2, 5}));
  Redraw();
  PlaceLevelLabels(tools, window);
  EXPECT_EQ(window.LevelLabelIndexes(), (std::vector<int>{1, 2, 5}));
  Press(86, 250);  // the diagonal, where the 0.5 line crossed it
  ASSERT_EQ(state.Runtime.GrabKind, kGrabWhole);
  Move(94, 240);
  Release(94, 240);
  EXPECT_EQ(window.LevelLabelIndexes(), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(Line(5).Date1, BarDate(17));
}

// ---- tool 10 ----

struct HoverRow {
  const char* name;
  float x, y;
  std::int32_t pointer;
};

class GroupHoverTest : public FibonacciToolsTest, public testing::WithParamInterface<HoverRow> {};

TEST_P(GroupHoverTest, TheDiagonalShowsItsShape) {
  DrawGroup();
  window.Vars().MousePointer = kPointerCross;
  Move(GetParam().x, GetParam().y, 0);
  EXPECT_EQ(window.Vars().MousePointer, GetParam().pointer);
}

INSTANTIATE_TEST_SUITE_P(Rows, GroupHoverTest,
                         testing::Values(HoverRow{"NearTheStart", 69, 303, kPointerSizeNeSw},
                                         HoverRow{"NearTheEnd", 106, 204.5f, kPointerSizeNeSw},
                                         HoverRow{"OnTheDiagonal", 86, 250, kPointerMove},
                                         HoverRow{"OnALevelLineOnly", 76, 250, kPointerDefault},
                                         HoverRow{"Away", 150, 100, kPointerDefault}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FibonacciToolsTest, AWholeMoveKeepsTheShapeAndRefreshesEveryPrice) {
  DrawGroup();
  EraseLevelLabel(window, 4);  // erased by the user: stays erased, its line still moves
  Press(96, 250);              // on the 0.5 line
  ASSERT_EQ(state.Runtime.GrabKind, kGrabWhole);
  const LineItems before = window.Vars().TrendLine;
  Move(104, 230);  // 2 bars right, 10 up
  for (int k = 0; k < 6; ++k) {
    const LineItem& was = before[static_cast<std::size_t>(k)];
    EXPECT_EQ(Item(k), (LineItem{was.X1 + 8, was.Y1 - 20, was.X2 + 8, was.Y2 - 20, was.BorderColor,
                                 was.BorderStyle, true, was.Tag}))
        << k;
  }
  EXPECT_EQ(Labels(), (std::vector<FakeLevelLabel>{{"160,00/ 100%", 74, 280},
                                                   {"210,00/ 0%", 74, 180},
                                                   {"185,00/ 50%", 74, 230},
                                                   {},
                                                   {"191,00/ 38.2%", 74, 218}}));
  // A step that would carry the diagonal off the plot changes nothing.
  Move(104 + 200, 230);
  EXPECT_EQ(Item(1).X2, 114);
  EXPECT_EQ(window.Vars().LastPointerX, 104);
  Release(104 + 200, 230);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
  EXPECT_EQ(Line(1).Date1, BarDate(17));
  EXPECT_EQ(Line(3).Date2, BarDate(27));
  EXPECT_FLOAT_EQ(Line(1).Price1, 160);
  EXPECT_FLOAT_EQ(Line(2).Price2, 210);
  EXPECT_FLOAT_EQ(Line(5).Price1, 179);
  EXPECT_FALSE(window.labels.count(4));
}

TEST_F(FibonacciToolsTest, TheEndMovedToTheStartsHeightCollapsesTheLevelsOntoTheStartPrice) {
  DrawGroup();
  Press(kEndX, kEndY + 1);
  ASSERT_EQ(state.Runtime.GrabKind, kGrabSecondEnd);
  Move(kEndX + 8, kStartY + 1);  // the pointer kept its offset of 1 from the end
  EXPECT_EQ(Item(1), (LineItem{66, 300, 114, 300, 0xFF00, kLineSolid, true, "65280"}));
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(Item(k), Item(1)) << k;
  EXPECT_EQ(Labels(), (std::vector<FakeLevelLabel>{{"150,00/ 100%", 66, 300},
                                                   {"150,00/ 0%", 66, 300},
                                                   {"150,00/ 50%", 66, 300},
                                                   {"150,00/ 61.8%", 66, 300},
                                                   {"150,00/ 38.2%", 66, 300}}));
  Release(kEndX + 8, kStartY + 1);
  for (int slot = 1; slot <= 6; ++slot) {
    EXPECT_FLOAT_EQ(Line(slot).Price1, 150) << slot;
    EXPECT_FLOAT_EQ(Line(slot).Price2, 150) << slot;
    EXPECT_EQ(Line(slot).Date2, BarDate(27)) << slot;
  }
}

TEST_F(FibonacciToolsTest, TheStartFollowsThePointerAndTheEndLineStays) {
  DrawGroup();
  Press(kStartX + 1, kStartY);
  ASSERT_EQ(state.Runtime.GrabKind, kGrabFirstEnd);
  Move(kStartX - 7, kStartY - 20);  // 2 bars left, 10 up
  EXPECT_EQ(Item(0), (LineItem{58, 280, 106, 280, 0xFF00, kLineSolid, true, "65280"}));
  EXPECT_EQ(Item(1), (LineItem{58, 280, 106, 200, 0xFF00, kLineSolid, true, "65280"}));
  EXPECT_EQ(Item(2), (LineItem{58, 200, 106, 200, 0xFF00, kLineSolid, true, "65280"}));
  EXPECT_EQ(Item(3).X1, 58);
  EXPECT_EQ(Item(3).Y1, 240);
  EXPECT_EQ(Labels()[0], (FakeLevelLabel{"160,00/ 100%", 58, 280}));
  EXPECT_EQ(Labels()[2], (FakeLevelLabel{"180,00/ 50%", 58, 240}));
  Move(20, 280);  // off the plot: refused
  EXPECT_EQ(Item(1).X1, 58);
  Release(20, 280);
  EXPECT_EQ(Line(2).Date1, BarDate(13));
  EXPECT_FLOAT_EQ(Line(2).Price1, 160);
  EXPECT_EQ(Line(3).Date1, BarDate(13));
  EXPECT_FLOAT_EQ(Line(3).Price1, 200);
}

TEST_F(FibonacciToolsTest, TheMiddleButtonGrabsAndOnlyTheLeftButtonMoves) {
  DrawGroup();
  Press(86, 250, kMouseMiddle);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabWhole);
  const LineItems before = window.Vars().TrendLine;
  Move(94, 250, kMouseMiddle);
  EXPECT_EQ(window.Vars().TrendLine, before);
}

TEST_F(FibonacciToolsTest, WithZLetGoTheDiagonalMovesAloneAsALine) {
  DrawGroup();
  Press(86, 250);
  ASSERT_EQ(state.Runtime.GrabKind, kGrabWhole);
  Tool(kToolModeNone);
  Move(94, 250);
  Release(94, 250);
  EXPECT_EQ(Line(2).Date1, BarDate(17));
  EXPECT_EQ(Line(1).Date1, BarDate(15));  // the rest of the group stays
  EXPECT_EQ(Labels()[0].left, 66);
}

}  // namespace
}  // namespace pk::test
