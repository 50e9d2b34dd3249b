// The chart windows' mouse tools driven with scripted events over a known price plot
// (bars 11..60 from x 50, 4 pixels apart; price 100 at y 400, 2 pixels per unit): new
// lines and their key rules, parallel copies, grabs, hover, read-out, box and hooks.
#include "chartwindow/chart_tools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "chartwindow/chart_tool_fixture.h"
#include "chartwindow/fibonacci_tools.h"
#include "chartwindow/label_tools.h"

namespace pk {

// Failures print line items as their fields.
void PrintTo(const LineItem& i, std::ostream* os) {
  *os << "(" << i.X1 << "," << i.Y1 << ")-(" << i.X2 << "," << i.Y2 << ") colour " << i.BorderColor
      << " style " << i.BorderStyle << (i.Visible ? " shown" : " hidden") << " tag \"" << i.Tag << "\"";
}

namespace {

using test::BarDate;
using test::BarX;

constexpr int kChart = test::kToolChart;
constexpr int kDay = test::kToolPeriod;

// The linear price at pixel row y of the known plot.
float PriceAt(float y) {
  return 100 + (400 - y) / 2;
}

class ChartToolsTest : public test::ChartToolFixture {
 protected:
  // A placed line in `slot`, as a redraw leaves it.
  void PutLine(int slot, float x1, float y1, float x2, float y2, std::uint32_t color = 0) {
    Line(slot).InUse = kFlagTrue;
    Line(slot).Color = color;
    Ends(slot) = {kFlagTrue, kFlagTrue};
    Item(slot - 1) = LineItem{x1, y1, x2, y2, static_cast<DrawColor>(color), kLineSolid, true, ""};
    auto p1 = PointOnChart(state.Runtime.Plot, x1, y1);
    auto p2 = PointOnChart(state.Runtime.Plot, x2, y2);
    if (p1) Line(slot).Date1 = p1->Date, Line(slot).Price1 = p1->Price;
    if (p2) Line(slot).Date2 = p2->Date, Line(slot).Price2 = p2->Price;
  }

  ToolFeedback Press(float x, float y, int shift = 0, int button = kMouseLeft) {
    return tools.Press(window, {button, shift, x, y});
  }
  ToolFeedback Move(float x, float y, int shift = 0, int buttons = kMouseLeft) {
    return tools.Move(window, {buttons, shift, x, y});
  }
  ToolFeedback Release(float x, float y, int shift = 0, int button = kMouseLeft) {
    return tools.Release(window, {button, shift, x, y});
  }
  void Drag(float x1, float y1, float x2, float y2, int shift = 0) {
    Press(x1, y1, shift);
    Move(x2, y2, shift);
    Release(x2, y2, shift);
  }
};

// ---- new lines ----

struct DrawRow {
  const char* name;
  std::int32_t tool;
  int shift;
  float x2, y2;  // where the drag ends
  bool stored;
  float end_x, end_y;  // the stored second end
  friend void PrintTo(const DrawRow& r, std::ostream* os) { *os << r.name; }
};

class DrawLineTest : public ChartToolsTest, public testing::WithParamInterface<DrawRow> {};

TEST_P(DrawLineTest, TheSecondEndFollowsTheToolAndKeys) {
  const DrawRow& r = GetParam();
  Tool(r.tool);
  state.Runtime.TrendLineColor = 0xFF00;
  const float x1 = static_cast<float>(BarX(15));
  Drag(x1, 300, r.x2, r.y2, r.shift);
  EXPECT_FALSE(state.Runtime.LineDrawing);
  if (!r.stored) {
    EXPECT_EQ(Line(1).InUse, kFlagFalse);
    EXPECT_FALSE(Item(0).Visible);
    EXPECT_EQ(FreeTrendLineSlot(state.Runtime.TrendLines.Table, kChart, kDay), 1);
    return;
  }
  const TrendLine& line = Line(1);
  EXPECT_EQ(line.InUse, kFlagTrue);
  EXPECT_EQ(line.FibMember, kFlagFalse);
  EXPECT_EQ(line.Date1, BarDate(15));
  EXPECT_FLOAT_EQ(line.Price1, 150);
  EXPECT_EQ(line.Date2, *XToDate(state.Runtime.Plot.Scaling, state.Runtime.Plot.ChartBars, r.end_x));
  EXPECT_FLOAT_EQ(line.Price2, PriceAt(r.end_y));
  EXPECT_EQ(line.Color, 0xFF00u);
  EXPECT_EQ(line.LineStyle, kLineSolid);
  EXPECT_EQ(Ends(1).End1Visible, kFlagTrue);
  EXPECT_EQ(Ends(1).End2Visible, kFlagTrue);
  EXPECT_EQ(Item(0), (LineItem{x1, 300, r.end_x, r.end_y, 0xFF00, kLineSolid, true, "65280"}));
}

const float kX2 = 106;  // bar 25
INSTANTIATE_TEST_SUITE_P(
    Rows, DrawLineTest,
    testing::Values(
        DrawRow{"FreeLine", kToolModeTrendLine, 0, kX2, 200, true, kX2, 200},
        DrawRow{"ShiftHorizontal", kToolModeTrendLine, kKeyShift, kX2, 200, true, kX2, 300},
        DrawRow{"CtrlVertical", kToolModeTrendLine, kKeyCtrl, kX2, 200, true, 66, 200},
        // The second end stays on the first: no length, so nothing is stored.
        DrawRow{"ShiftCtrlStays", kToolModeTrendLine, kKeyShift | kKeyCtrl, kX2, 200, false, 0, 0},
        DrawRow{"AltStays", kToolModeTrendLine, kKeyAlt, kX2, 200, false, 0, 0},
        DrawRow{"HorizontalWithCtrl", kToolModeHorizontalLine, kKeyCtrl, kX2, 200, true, kX2, 300},
        DrawRow{"VerticalWithShift", kToolModeVerticalLine, kKeyShift, kX2, 200, true, 66, 200},
        DrawRow{"ReleasedBelowThePlot", kToolModeTrendLine, 0, kX2, 401, false, 0, 0},
        // Left of the first bar's column, 48..51 around the bar at 50.
        DrawRow{"ReleasedLeftOfThePlot", kToolModeTrendLine, 0, 47, 200, false, 0, 0},
        // Ends on one bar and price: a line without length is neither drawn nor stored.
        DrawRow{"ClickWithTheTrendLineTool", kToolModeTrendLine, 0, 66, 300, false, 0, 0},
        DrawRow{"ClickWithTheHorizontalTool", kToolModeHorizontalLine, 0, 66, 300, false, 0, 0},
        DrawRow{"ClickWithTheVerticalTool", kToolModeVerticalLine, 0, 66, 300, false, 0, 0},
        DrawRow{"TrendLineWithinItsBar", kToolModeTrendLine, 0, 67, 300, false, 0, 0},
        DrawRow{"HorizontalWithinItsBar", kToolModeHorizontalLine, 0, 67, 200, false, 0, 0},
        DrawRow{"VerticalWithoutHeight", kToolModeVerticalLine, 0, kX2, 300, false, 0, 0},
        DrawRow{"VerticalWithinItsBar", kToolModeVerticalLine, 0, 67, 200, true, 66, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartToolsTest, APressOutsideThePlotStartsNothing) {
  Tool(kToolModeTrendLine);
  Press(40, 300);
  EXPECT_FALSE(state.Runtime.LineDrawing);
  EXPECT_EQ(Line(1).InUse, kFlagFalse);
}

TEST_F(ChartToolsTest, ALineReleasedRightOfTheLastBarIsDropped) {
  state.Runtime.Plot.ChartBars.resize(31);  // bars 1..30: columns from bar 31 on hold none
  Tool(kToolModeTrendLine);
  Drag(static_cast<float>(BarX(15)), 300, static_cast<float>(BarX(31)), 200);
  EXPECT_EQ(Line(1).InUse, kFlagFalse);
  EXPECT_FALSE(Item(0).Visible);
  // A press there starts nothing either.
  Press(static_cast<float>(BarX(40)), 300);
  EXPECT_FALSE(state.Runtime.LineDrawing);
}

TEST_F(ChartToolsTest, TheRubberBandFollowsAnywhereUntilALeftRelease) {
  Tool(kToolModeTrendLine);
  Press(66, 300);
  Move(600, 500);
  EXPECT_EQ(Item(0).X2, 600);
  EXPECT_EQ(Item(0).Y2, 500);
  Release(600, 500, 0, kMouseRight);  // another button's release changes nothing
  EXPECT_TRUE(state.Runtime.LineDrawing);
  Move(kX2, 200);
  Release(kX2, 200);
  EXPECT_EQ(Line(1).Date2, BarDate(25));
}

TEST_F(ChartToolsTest, WithAllSlotsInUseTheLineToolsDrawNothing) {
  for (int slot = 1; slot <= 30; ++slot) PutLine(slot, 66, 300 - slot, kX2, 200 - slot);
  const auto before = window.Vars().TrendLine;
  for (std::int32_t tool :
       {kToolModeTrendLine, kToolModeHorizontalLine, kToolModeVerticalLine, kToolModeParallelLine}) {
    Tool(tool);
    Press(86, 250 - 20);  // on line 20 for the parallel tool
    EXPECT_EQ(window.Vars().TrendLine, before) << tool;
    EXPECT_FALSE(state.Runtime.LineDrawing);
    EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
  }
}

// ---- hit test ----

TEST_F(ChartToolsTest, TrendLineAtPointTakesTheHighestIndexAndNoNeighbours) {
  PutLine(3, 66, 300, kX2, 200);
  PutLine(7, 66, 200, kX2, 300);  // crosses line 3 at (86, 250)
  const auto at = [&](float x, float y) {
    return TrendLineAtPoint(state.Runtime.TrendLines.Table, kChart, kDay, window.Vars().TrendLine, x, y);
  };
  EXPECT_EQ(at(86, 250), 6);
  EXPECT_EQ(at(76, 275), 2);
  PutLine(9, 66, 320, kX2, 320);
  EXPECT_EQ(at(86, 320), 8);
  EXPECT_EQ(at(86, 321), -1);  // 1 pixel beside
  Item(6).Visible = false;     // placed off the plot: not on screen
  EXPECT_EQ(at(86, 250), 2);
  Line(3).InUse = kFlagFalse;
  EXPECT_EQ(at(86, 250), -1);
}

// ---- parallel copy ----

TEST_F(ChartToolsTest, AParallelCopyStartsOnTheLineIsDottedAndFollowsThePointer) {
  PutLine(1, 66, 300, kX2, 200, 0xFF0000);
  Tool(kToolModeParallelLine);
  state.Runtime.TrendLineColor = 0xFF;
  Press(86, 250);
  EXPECT_EQ(Item(1), (LineItem{66, 300, kX2, 200, 0xFF, kLineDot, true, "255"}));
  EXPECT_EQ(state.Runtime.GrabKind, kGrabWhole);
  EXPECT_EQ(window.Vars().GrabLine, 1);
  Move(94, 230);  // 2 bars right, 10 units up
  Release(94, 230);
  const TrendLine& copy = Line(2);
  EXPECT_EQ(copy.InUse, kFlagTrue);
  EXPECT_EQ(copy.Date1, BarDate(17));
  EXPECT_EQ(copy.Date2, BarDate(27));
  EXPECT_FLOAT_EQ(copy.Price1, 160);
  EXPECT_FLOAT_EQ(copy.Price2, 210);
  EXPECT_EQ(copy.LineStyle, kLineDot);
  EXPECT_EQ(copy.Color, 0xFFu);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
  EXPECT_EQ(Line(1).Date1, BarDate(15));  // the copied line stays
  // The hover over and away from the copy gives it back dotted, not solid.
  Tool(kToolModeNone);
  // Nine tenths along the copy, beyond the end of the line it copies.
  const LineItem placed = Item(1);
  Move(placed.X1 + 0.9f * (placed.X2 - placed.X1), placed.Y1 + 0.9f * (placed.Y2 - placed.Y1), 0, 0);
  EXPECT_EQ(Item(1).BorderStyle, kLineDashDot);
  Move(94, 330, 0, 0);
  EXPECT_EQ(Item(1).BorderStyle, kLineDot);
  EXPECT_EQ(Item(0).BorderStyle, kLineSolid);
}

// A press on a line let go where it was pressed, also after a way there and back: the
// copy would lie on its line, so nothing is drawn or stored.
TEST_F(ChartToolsTest, AParallelCopyLetGoOnItsLineIsDropped) {
  PutLine(1, 66, 300, kX2, 200);
  const TrendLine line = Line(1);
  Tool(kToolModeParallelLine);
  for (const bool there_and_back : {false, true}) {
    Press(86, 250);
    if (there_and_back) {
      Move(94, 230);
      Move(86, 250);
    }
    const ToolFeedback fb = Release(86, 250);
    EXPECT_TRUE(fb.Repaint);
    EXPECT_EQ(Line(2).InUse, kFlagFalse) << there_and_back;
    EXPECT_FALSE(Item(1).Visible) << there_and_back;
    EXPECT_EQ(FreeTrendLineSlot(state.Runtime.TrendLines.Table, kChart, kDay), 2);
    EXPECT_EQ(Line(1), line);
    EXPECT_TRUE(Item(0).Visible);
  }
}

TEST_F(ChartToolsTest, AParallelPressBesideEveryLineDoesNothing) {
  PutLine(1, 66, 300, kX2, 300);
  Tool(kToolModeParallelLine);
  Press(86, 301);
  EXPECT_EQ(Line(2).InUse, kFlagFalse);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
}

// ---- grabs with tool 5 ----

TEST_F(ChartToolsTest, Tool5MovesAWholeLineAndStoresIt) {
  PutLine(1, 66, 300, kX2, 200, 0xFF);
  Press(86, 250);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabWhole);
  Move(66, 250);  // would carry the first end off the plot: not applied
  EXPECT_EQ(Item(0).X1, 66);
  EXPECT_EQ(window.Vars().LastPointerX, 66);
  Move(74, 230);
  Release(74, 230);
  EXPECT_EQ(Line(1).Date1, BarDate(17));
  EXPECT_FLOAT_EQ(Line(1).Price1, 160);
  EXPECT_EQ(Line(1).Date2, BarDate(27));
  EXPECT_FLOAT_EQ(Line(1).Price2, 210);
  EXPECT_EQ(Line(1).Color, 0xFFu);
}

TEST_F(ChartToolsTest, Tool5MovesAnEndAndKeepsTheOtherAtItsStoredPoint) {
  PutLine(1, 66, 300, kX2, 200);
  Press(67, 300);  // 1 pixel from the first end
  EXPECT_EQ(state.Runtime.GrabKind, kGrabFirstEnd);
  Move(50, 380);
  Release(50, 380);
  EXPECT_EQ(Item(0), (LineItem{50, 380, kX2, 200, 0, kLineSolid, true, ""}));
  EXPECT_EQ(Line(1).Date1, BarDate(11));
  EXPECT_FLOAT_EQ(Line(1).Price1, 110);
  EXPECT_EQ(Line(1).Date2, BarDate(25));
  EXPECT_FLOAT_EQ(Line(1).Price2, 200);
}

TEST_F(ChartToolsTest, AnEndReleasedOffThePlotStoresItsDateAndPriceTogether) {
  PutLine(1, 66, 300, kX2, 200);
  Press(kX2, 201);  // at the second end
  ASSERT_EQ(state.Runtime.GrabKind, kGrabSecondEnd);
  Move(126, 150);
  Move(300, 100);  // off the plot: the line stays
  EXPECT_EQ(Item(0).X2, 126);
  Release(300, 100);
  EXPECT_EQ(Line(1).Date2, BarDate(30));
  EXPECT_FLOAT_EQ(Line(1).Price2, 225);
  EXPECT_EQ(Line(1).Date1, BarDate(15));
}

TEST_F(ChartToolsTest, AClippedEndIsNeitherGrabbedNorStored) {
  PutLine(1, 66, 300, kX2, 200);
  Ends(1).End2Visible = kFlagFalse;
  Press(kX2, 200);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);  // and the line needs both flags
  Press(67, 300);
  ASSERT_EQ(state.Runtime.GrabKind, kGrabFirstEnd);
  const TrendLine before = Line(1);
  Move(70, 310);
  Release(70, 310);
  EXPECT_EQ(Line(1).Date2, before.Date2);
  EXPECT_EQ(Line(1).Price2, before.Price2);
  EXPECT_EQ(Line(1).Date1, BarDate(16));
}

// ---- hover ----

TEST_F(ChartToolsTest, HoverHighlightsTheLineAndGivesItsColourBack) {
  struct Row {
    std::int32_t tool;
    std::int32_t style;
  };
  for (const Row r : {Row{kToolModeNone, kLineDashDot}, Row{kToolModeParallelLine, kLineDashDotDot}}) {
    PutLine(1, 66, 300, kX2, 200, 0xFF00);
    Tool(r.tool);
    Move(86, 250, 0, 0);
    EXPECT_EQ(Item(0).BorderColor, kHighlightColor) << r.tool;
    EXPECT_EQ(Item(0).BorderStyle, r.style);
    EXPECT_EQ(Item(0).Tag, "65280");
    EXPECT_EQ(window.Vars().MousePointer, kPointerMove);
    Move(86, 250, 0, 0);  // a second visit keeps the own colour in Tag
    EXPECT_EQ(Item(0).Tag, "65280");
    Move(86, 260, 0, 0);
    EXPECT_EQ(Item(0).BorderColor, 0xFF00u);
    EXPECT_EQ(Item(0).BorderStyle, kLineSolid);
    EXPECT_EQ(window.Vars().MousePointer, kPointerDefault);
  }
}

TEST_F(ChartToolsTest, ALoadedLineKeepsItsColourWhateverItsItemHeldBefore) {
  PutLine(1, 66, 300, kX2, 200, 0xFF00);
  Item(0).Tag = "255";  // left by a line the item showed earlier
  Move(86, 260, 0, 0);
  EXPECT_EQ(Item(0).BorderColor, 0xFF00u);
}

TEST_F(ChartToolsTest, OnlyTool5ShowsTheEndShape) {
  PutLine(1, 66, 300, kX2, 200);
  Move(67.5f, 300.5f, 0, 0);
  EXPECT_EQ(window.Vars().MousePointer, kPointerSizeNeSw);
  Tool(kToolModeParallelLine);
  Move(67.5f, 300.5f, 0, 0);
  EXPECT_EQ(window.Vars().MousePointer, kPointerDefault);
}

TEST_F(ChartToolsTest, TheVisitStopsAtTheFirstLineTouched) {
  PutLine(1, 66, 300, kX2, 200);
  PutLine(2, 66, 200, kX2, 300);
  Move(76, 275, 0, 0);  // on line 1
  Move(86, 250, 0, 0);  // on both: line 1 is found first, line 2 is not visited
  EXPECT_EQ(Item(0).BorderColor, kHighlightColor);
  EXPECT_EQ(Item(1).BorderColor, 0u);
}

// ---- pointer, read-out, floating box, popup ----

TEST_F(ChartToolsTest, PointerShapesByToolInsideAndOutside) {
  struct Row {
    std::int32_t tool;
    float x;
    std::int32_t shape;
  };
  const Row rows[] = {
      {kToolModeTrendLine, 100, kPointerCross}, {kToolModeTrendLine, 10, kPointerDefault},
      {kToolModeFibonacci, 100, kPointerCross}, {kToolModeText, 100, kPointerDefault},
      {kToolModeNone, 10, kPointerSizeNeSw},    {kToolModeMoveFibonacci, 100, kPointerSizeNeSw}};
  for (const Row& r : rows) {
    window.Vars().MousePointer = kPointerSizeNeSw;  // what a hover chose before
    Tool(r.tool);
    Move(r.x, 200, 0, 0);
    EXPECT_EQ(window.Vars().MousePointer, r.shape) << r.tool << " at " << r.x;
  }
}

// The pointer's shape promises what a press does: the cross shows exactly where a press of
// the tool starts a line, a group or a label. Scanned over the plot's edges (the first bar's
// column begins half a pitch left of the plot, at x 48), and over a series that ends inside
// the plot (bars 1..30: nothing right of bar 30's column, which ends at x 127).
struct ShapeRow {
  const char* name;
  std::int32_t tool;
  bool short_series;
  friend void PrintTo(const ShapeRow& r, std::ostream* os) { *os << r.name; }
};

class CrossShapeTest : public ChartToolsTest, public testing::WithParamInterface<ShapeRow> {
 protected:
  CrossShapeTest() {
    state.Chart.LabelSets.at(kChart) = state.Labels.ShowStockLabels("Test-Dag");
    tools.AddHooks(labels);
    tools.AddHooks(fib);
  }
  // The shape the window shows: the main window's pointer over the window's own.
  std::int32_t ShapeAt(float x, float y) {
    const ToolFeedback fb = Move(x, y, 0, 0);
    const std::int32_t main = fb.MainPointer.value_or(kPointerDefault);
    return main != kPointerDefault ? main : window.Vars().MousePointer;
  }
  // Whether a press there starts the tool's work; the click is let go again.
  bool PressStarts(float x, float y) {
    const std::size_t asked = prompt.asked().size();
    prompt.Cancel();
    Press(x, y);
    const bool started =
        state.Runtime.LineDrawing || window.Vars().FibDrawing || prompt.asked().size() > asked;
    Release(x, y);
    return started;
  }
  ScriptedTextPrompt prompt;
  TextLabelTools labels{prompt, [](ChartWindowPort&) {}};
  FibonacciTools fib{{&presenter, &state.Language()}};
};

TEST_P(CrossShapeTest, TheCrossShowsWhereAPressStarts) {
  const ShapeRow& r = GetParam();
  if (r.short_series) state.Runtime.Plot.ChartBars.resize(31);
  Tool(r.tool);
  int crosses = 0;
  for (float y : {49.0f, 50.0f, 200.0f, 400.0f, 401.0f})
    for (float x = 40; x <= 260; x += 1) {
      const bool cross = ShapeAt(x, y) == kPointerCross;
      crosses += cross ? 1 : 0;
      ASSERT_EQ(cross, PressStarts(x, y)) << "at (" << x << ", " << y << ")";
    }
  EXPECT_GT(crosses, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, CrossShapeTest,
                         testing::Values(ShapeRow{"TrendLine", kToolModeTrendLine, false},
                                         ShapeRow{"HorizontalLine", kToolModeHorizontalLine, false},
                                         ShapeRow{"VerticalLine", kToolModeVerticalLine, false},
                                         ShapeRow{"FibonacciGroup", kToolModeFibonacci, false},
                                         ShapeRow{"Text", kToolModeText, false},
                                         ShapeRow{"TrendLineOverAShortSeries", kToolModeTrendLine, true},
                                         ShapeRow{"TextOverAShortSeries", kToolModeText, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartToolsTest, AMoveReadsOutTheBarAndClearsComboBusy) {
  state.Runtime.Plot.ChartBars.resize(31);
  state.Runtime.Plot.ChartBars[20].High = 105;
  state.MainWindow.ComboBusy = true;
  state.Chart.FloatingPriceBox = false;  // the stored settings have it on
  ToolFeedback fb = Move(static_cast<float>(BarX(20)), 200, 0, 0);
  EXPECT_FALSE(state.MainWindow.ComboBusy);
  EXPECT_EQ(fb.StatusPanel5, "2009-07-26 H=105 L=0 C=100");
  EXPECT_EQ(state.Runtime.Pointer.Date, "2009-07-26");
  EXPECT_FALSE(fb.Box->Visible);  // the box is off
  EXPECT_EQ(Move(static_cast<float>(BarX(31)), 200, 0, 0).StatusPanel5, "");
  EXPECT_EQ(Move(20, 200, 0, 0).StatusPanel5, "");
}

TEST_F(ChartToolsTest, TheFloatingBoxShowsTheBarInTheLanguageInForce) {
  state.Chart.FloatingPriceBox = true;
  state.Runtime.Plot.ChartBars.resize(31);
  PriceBar& bar = state.Runtime.Plot.ChartBars[20];
  bar.High = 105;
  bar.Low = 95.5f;
  bar.Volume = 1200;
  ToolFeedback fb = Move(static_cast<float>(BarX(20)), 200, 0, 0);
  ASSERT_TRUE(fb.Box && fb.Box->Visible);
  EXPECT_EQ(fb.Box->Caption, "  Datum: 2009-07-26\r\n    H: 105\r\n    L: 95,5\r\n    C: 100\r\n    V: 1200");
  EXPECT_EQ(fb.Box->Left, BarX(20) - 150);
  EXPECT_EQ(fb.Box->Top, 220);
  EXPECT_TRUE(fb.Box->Bold);
  state.Language().CurrentLanguage = kEnglish;
  EXPECT_EQ(Move(static_cast<float>(BarX(20)), 200, 0, 0).Box->Caption.substr(0, 8), "  Date: ");
  EXPECT_FALSE(Move(static_cast<float>(BarX(20)), 401, 0, 0).Box->Visible);
  EXPECT_FALSE(Move(static_cast<float>(BarX(31)), 200, 0, 0).Box->Visible);
}

TEST_F(ChartToolsTest, ARightPressAsksForThePopupMenuAndChangesNothingElse) {
  PutLine(1, 66, 300, kX2, 200);
  Tool(kToolModeParallelLine);
  const auto items = window.Vars().TrendLine;
  const ToolFeedback fb = Press(86, 250, 0, kMouseRight);
  EXPECT_TRUE(fb.Popup);
  EXPECT_EQ(window.Vars().TrendLine, items);
  EXPECT_EQ(Line(2).InUse, kFlagFalse);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
}

// ---- another button during a drag ----

// Every drag with the tools the program runs: a press of another button opens no menu and
// changes nothing, its release neither, and the left release ends the drag where it is.
struct DragRow {
  const char* name;
  std::int32_t tool;
  float x1, y1;  // the left press
  std::function<bool(const ChartRuntime&, const ChartWindowVars&)> dragging;
  friend void PrintTo(const DragRow& r, std::ostream* os) { *os << r.name; }
};

class DragTest : public ChartToolsTest, public testing::WithParamInterface<DragRow> {
 protected:
  DragTest() {
    state.Chart.LabelSets.at(kChart) = state.Labels.ShowStockLabels("Test-Dag");
    state.Labels.SetStockLabelsScaling(state.Chart.LabelSets.at(kChart), state.Runtime.Plot.ChartBars,
                                       state.Runtime.Plot.Scaling);
    tools.AddHooks(labels);
    tools.AddHooks(fib);
  }
  ScriptedTextPrompt prompt;
  TextLabelTools labels{prompt, [](ChartWindowPort&) {}};
  FibonacciTools fib{{&presenter, &state.Language()}};
};

TEST_P(DragTest, AnotherButtonPressedMeanwhileLeavesItToTheLeftRelease) {
  const DragRow& r = GetParam();
  PutLine(1, 66, 300, kX2, 200);  // what tool 5 and tool 7 take hold of
  const std::int32_t set = state.Chart.LabelSets.at(kChart);
  const std::int32_t label = state.Labels.AddStockLabel(set, BarDate(30), 150, "Hej", 0).Id;
  // The stored lines and where the label stands.
  const auto stored = [&] {
    std::vector<TrendLine> lines;
    for (int slot = 1; slot <= kTrendLineSlots; ++slot) lines.push_back(Line(slot));
    double date = 0;
    float price = 0;
    std::string text;
    state.Labels.GetStockLabelInfo(set, label, date, price, text);
    return std::tuple(lines, date, price);
  };
  Tool(r.tool);
  Press(r.x1, r.y1);
  Move(r.x1 + 8, r.y1 - 10);
  ASSERT_TRUE(r.dragging(state.Runtime, window.Vars()));
  const auto items = window.Vars().TrendLine;
  const auto before = stored();
  for (int other : {kMouseRight, kMouseMiddle}) {
    const ToolFeedback fb = tools.Press(window, {other, 0, 140, 250, kMouseLeft | other});
    EXPECT_FALSE(fb.Popup);
    EXPECT_EQ(window.Vars().TrendLine, items);
    Release(140, 250, 0, other);
    EXPECT_TRUE(r.dragging(state.Runtime, window.Vars()));
  }
  EXPECT_EQ(stored(), before);
  Move(r.x1 + 40, r.y1 - 30);
  Release(r.x1 + 40, r.y1 - 30);
  EXPECT_FALSE(r.dragging(state.Runtime, window.Vars()));
  EXPECT_NE(stored(), before) << "the left release stores what was dragged";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DragTest,
    testing::Values(
        DragRow{"TrendLine", kToolModeTrendLine, 66, 350,
                [](const ChartRuntime& rt, const ChartWindowVars&) { return rt.LineDrawing; }},
        DragRow{"LineMovedWithNoTool", kToolModeNone, 86, 250,
                [](const ChartRuntime& rt, const ChartWindowVars&) { return rt.GrabKind == kGrabWhole; }},
        DragRow{"ParallelCopy", kToolModeParallelLine, 86, 250,
                [](const ChartRuntime& rt, const ChartWindowVars&) { return rt.GrabKind == kGrabWhole; }},
        DragRow{"FibonacciGroup", kToolModeFibonacci, 66, 350,
                [](const ChartRuntime&, const ChartWindowVars& v) { return v.FibDrawing; }},
        // "Hej" stands at bar 30 (x 126) and price 150 (y 300).
        DragRow{"TextLabel", kToolModeNone, 130, 305,
                [](const ChartRuntime& rt, const ChartWindowVars&) { return rt.LabelDrag.LabelDragging; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- hooks ----

struct RecordingHooks : ChartToolHooks {
  std::vector<std::string> calls;
  bool grab_label = false;
  bool MouseDown(ToolContext&) override {
    calls.push_back("down");
    return grab_label;
  }
  void MouseMove(ToolContext&) override { calls.push_back("move"); }
  void MouseUp(ToolContext&) override { calls.push_back("up"); }
  void GroupGrabPress(ToolContext& c) override {
    calls.push_back("group-grab");
    c.Tools.Runtime().GrabKind = kGrabWhole;
    c.Tools.Runtime().Grab = GrabOrigin::FibonacciGroup;
  }
  void GroupStartPress(ToolContext&) override { calls.push_back("group-start"); }
  void GroupHover(ToolContext&) override { calls.push_back("group-hover"); }
  void GroupGrabMove(ToolContext&) override { calls.push_back("group-move"); }
  void GroupDrawMove(ToolContext&) override { calls.push_back("group-draw"); }
  void GroupGrabRelease(ToolContext&) override { calls.push_back("group-store"); }
  void GroupDrawRelease(ToolContext&) override { calls.push_back("group-end"); }
};

TEST_F(ChartToolsTest, HooksRunAtTheirPlacesUnderTheirConditions) {
  RecordingHooks hooks;
  tools.AddHooks(hooks);
  using V = std::vector<std::string>;
  Tool(kToolModeFibonacci);
  Press(20, 200);  // outside: no group starts
  Press(100, 200);
  Move(110, 210);
  Release(110, 210);
  EXPECT_EQ(hooks.calls, (V{"down", "down", "group-start", "move", "group-draw", "up", "group-end"}));
  hooks.calls.clear();
  Tool(kToolModeMoveFibonacci);
  Move(100, 200, 0, 0);
  Press(100, 200);
  Move(110, 210);
  Release(110, 210);
  EXPECT_EQ(hooks.calls,
            (V{"move", "group-hover", "down", "group-grab", "move", "group-move", "up", "group-store"}));
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
}

TEST_F(ChartToolsTest, AGroupGrabMovesItsDiagonalAsALineOnceZIsLetGo) {
  RecordingHooks hooks;
  tools.AddHooks(hooks);
  PutLine(1, 66, 300, kX2, 200);
  Tool(kToolModeMoveFibonacci);
  Press(86, 250);
  window.Vars().GrabLine = 0;
  window.Vars().LastPointerX = 86;
  window.Vars().LastPointerY = 250;
  Tool(kToolModeNone);  // Z let go before the button
  Move(90, 250);
  Release(90, 250);
  EXPECT_EQ(Line(1).Date1, BarDate(16));
  EXPECT_EQ(Line(1).Date2, BarDate(26));
}

TEST_F(ChartToolsTest, ALabelGrabbedByTheFirstStepTakesThePressFromTheLines) {
  RecordingHooks hooks;
  hooks.grab_label = true;
  tools.AddHooks(hooks);
  PutLine(1, 66, 300, kX2, 200);
  Press(86, 250);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
}

}  // namespace
}  // namespace pk
