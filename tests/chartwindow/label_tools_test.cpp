// The text-label and erase tools driven with scripted events over a known price plot
// (bars 11..60 from x 50, 4 pixels apart; price 100 at y 400, 2 pixels per unit) and the
// label library in memory, measured with the recording surface's 6 x 11 pixel characters.
#include "chartwindow/label_tools.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "chartwindow/chart_tool_fixture.h"

namespace pk {
namespace {

using test::BarDate;
using test::BarX;

constexpr int kChart = test::kToolChart;

class LabelToolsTest : public test::ChartToolFixture {
 protected:
  LabelToolsTest() {
    set = state.Labels.ShowStockLabels("Test-Dag");
    state.Labels.SetStockLabelsScaling(set, state.Runtime.Plot.ChartBars, state.Runtime.Plot.Scaling);
    state.Chart.LabelSets.at(kChart) = set;
    tools.AddHooks(labels);
  }

  // A placed line in `slot`, as a redraw leaves it.
  void PutLine(int slot, float x1, float y1, float x2, float y2, bool group_member = false) {
    Line(slot).InUse = kFlagTrue;
    Line(slot).FibMember = group_member ? kFlagTrue : kFlagFalse;
    Ends(slot) = {kFlagTrue, kFlagTrue};
    Item(slot - 1) = LineItem{x1, y1, x2, y2, 0, kLineSolid, true, ""};
  }
  // A Fibonacci group on slots s..s+5 from (x1, y1) to (x2, y2), x on bars; its diagonal is
  // item s. Its lines keep the dates and prices they stand at, and drawn by this program their
  // places in the group; read from an earlier version's file they keep none.
  void PutGroup(int s, float x1, float y1, float x2, float y2, bool placed = false) {
    const std::array<float, 6> levels{0, -1, 1, 0.5f, 0.38f, 0.62f};
    const auto date = [](float x) { return BarDate(11 + static_cast<int>(x - 50) / 4); };
    const auto price = [](float y) { return 100 + (400 - y) / 2; };
    for (int i = 0; i < 6; ++i) {
      if (levels[static_cast<std::size_t>(i)] < 0) {
        PutLine(s + i, x1, y1, x2, y2, true);
      } else {
        const float y = y1 + levels[static_cast<std::size_t>(i)] * (y2 - y1);
        PutLine(s + i, x1, y, x2, y, true);
      }
      TrendLine& line = Line(s + i);
      const LineItem& item = Item(s + i - 1);
      line.Date1 = date(item.X1);
      line.Date2 = date(item.X2);
      line.Price1 = price(item.Y1);
      line.Price2 = price(item.Y2);
      SetGroupPlace(line, placed ? i + 1 : 0);
    }
  }
  // A label anchored at bar `bar` and `price`; "Hej" covers 18 x 11 pixels from there.
  std::int32_t PutLabel(int bar, float price, const char* text = "Hej") {
    return state.Labels.AddStockLabel(set, BarDate(bar), price, text, 0).Id;
  }
  struct Anchor {
    double date;
    float price;
    std::string text;
  };
  std::optional<Anchor> LabelOf(std::int32_t id) {
    Anchor a;
    if (!state.Labels.GetStockLabelInfo(set, id, a.date, a.price, a.text)) return std::nullopt;
    return a;
  }
  std::vector<std::int32_t> LabelIds() {
    std::vector<std::int32_t> ids;
    for (std::int32_t id = state.Labels.EnumStockLabels(set, 0); id != 0;
         id = state.Labels.EnumStockLabels(set, id))
      ids.push_back(id);
    return ids;
  }

  ToolFeedback Press(float x, float y, int button = kMouseLeft) {
    return tools.Press(window, {button, 0, x, y});
  }
  ToolFeedback Move(float x, float y, int buttons = kMouseLeft) {
    return tools.Move(window, {buttons, 0, x, y});
  }
  ToolFeedback Release(float x, float y, int button = kMouseLeft) {
    return tools.Release(window, {button, 0, x, y});
  }

  ScriptedTextPrompt prompt;
  int redraws = 0;
  TextLabelTools labels{prompt, [this](ChartWindowPort& w) {
                          EXPECT_EQ(&w, &window);
                          ++redraws;
                        }};
  std::int32_t set = 0;
};

// ---- text tool ----

struct TextRow {
  const char* name;
  float x, y;
  std::optional<const char*> answer;  // nothing: cancel
  bool has_set;
  bool asked;
  bool added;
};

class TextToolTest : public LabelToolsTest, public testing::WithParamInterface<TextRow> {};

TEST_P(TextToolTest, AsksInThePlotAndAddsANonEmptyAnswerToTheSet) {
  const TextRow& r = GetParam();
  Tool(kToolModeText);
  state.Runtime.TrendLineColor = 0xFF00;
  if (!r.has_set) state.Chart.LabelSets.at(kChart) = 0;
  if (r.answer)
    prompt.Answer(*r.answer);
  else
    prompt.Cancel();
  // A label written shows in the other windows of its set at once.
  EXPECT_EQ(Press(r.x, r.y).DrawingsChanged, r.added);

  ASSERT_EQ(prompt.asked().size(), r.asked ? 1u : 0u);
  if (r.asked) {
    EXPECT_EQ(prompt.asked()[0], (TextQuestion{"Skriv text", "Pelmora Kastrin 2", ""}));
  }
  const std::vector<std::int32_t> ids = LabelIds();
  ASSERT_EQ(ids.size(), r.added ? 1u : 0u);
  EXPECT_EQ(window.label_layer_openings, r.added ? 1 : 0);
  if (!r.added) return;
  const auto label = LabelOf(ids[0]);
  EXPECT_EQ(label->date, BarDate(20));
  EXPECT_FLOAT_EQ(label->price, 150);
  EXPECT_EQ(label->text, *r.answer);
  // Drawn on the labels' layer at its anchor, in the line colour.
  ASSERT_FALSE(window.text_labels.Ops().empty());
  const RecordedDraw& drawn = window.text_labels.Ops().back();
  EXPECT_EQ(drawn.Text, *r.answer);
  EXPECT_EQ(drawn.X1, BarX(20));
  EXPECT_EQ(drawn.Y1, 300);
  EXPECT_EQ(drawn.Pen.ForeColor, 0xFF00);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextToolTest,
                         testing::Values(TextRow{"Added", 86, 300, "Stöd", true, true, true},
                                         TextRow{"LeftOfThePlot", 40, 300, "Stöd", true, false, false},
                                         TextRow{"BelowThePlot", 86, 405, "Stöd", true, false, false},
                                         TextRow{"Cancelled", 86, 300, std::nullopt, true, true, false},
                                         TextRow{"Empty", 86, 300, "", true, true, false},
                                         TextRow{"NoLabelSet", 86, 300, "Stöd", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelToolsTest, TheQuestionIsAskedInTheUsersLanguage) {
  state.Language().CurrentLanguage = kEnglish;
  Tool(kToolModeText);
  Press(86, 300);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].Prompt, "Write text");
}

// ---- label drag ----

TEST_F(LabelToolsTest, ADragByTheMiddleKeepsTheOffsetAndReanchorsAtTheDrop) {
  const std::int32_t id = PutLabel(20, 150);  // rectangle 86..104 x 300..311
  // A line through the same point: the label grab wins, the line stays where it is.
  PutLine(1, BarX(15), 305, BarX(30), 305);
  Tool(kToolModeNone);
  Press(95, 305);
  const LabelDragState& drag = state.Runtime.LabelDrag;
  ASSERT_TRUE(drag.LabelDragging);
  EXPECT_EQ(drag.DragLabelId, id);
  EXPECT_EQ(drag.DragRect, (LabelRect{86, 300, 104, 311}));
  EXPECT_EQ(drag.DragOffsetX, -9);
  EXPECT_EQ(drag.DragOffsetY, -5);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);

  EXPECT_EQ(Move(125, 265).MainPointer, kPointerMoveAll);
  EXPECT_TRUE(window.wiped.empty());
  EXPECT_EQ(Move(135, 255).MainPointer, kPointerMoveAll);
  // The last step's rectangle is painted again from the image; the label follows.
  EXPECT_EQ(window.wiped, (std::vector<ClipRect>{{116, 260, 134, 271}}));
  EXPECT_EQ(window.shown_boxes.back(), (ClipRect{126, 250, 144, 261}));
  EXPECT_EQ(window.overlay.Ops().back().X1, 126);
  EXPECT_EQ(window.overlay.Ops().back().Y1, 250);
  EXPECT_EQ(LabelOf(id)->date, BarDate(20));  // unchanged while dragging
  EXPECT_EQ(Item(0).X1, BarX(15));

  Release(135, 255);
  EXPECT_EQ(LabelOf(id)->date, BarDate(30));  // x 126
  EXPECT_FLOAT_EQ(LabelOf(id)->price, 175);   // y 250
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(window.whole_wipes, 1);
  EXPECT_FALSE(drag.LabelDragging);
  EXPECT_EQ(drag.DragLabelId, 0);
  EXPECT_EQ(drag.LastDragX, 0);
  EXPECT_EQ(drag.LastDragY, 0);
}

TEST_F(LabelToolsTest, ADropWithTheCornerJustOutsideThePlotLeavesTheLabel) {
  const std::int32_t id = PutLabel(20, 150);
  Tool(kToolModeNone);
  Press(95, 305);
  // The pointer is inside the plot, the corner (47, 295) left of it and of the first bar's
  // column (48..51, centred on the bar at 50): no drop.
  EXPECT_EQ(Move(56, 300).MainPointer, kPointerNoDrop);
  Release(56, 300);
  EXPECT_EQ(LabelOf(id)->date, BarDate(20));
  EXPECT_FLOAT_EQ(LabelOf(id)->price, 150);
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(window.whole_wipes, 1);  // the dragged image goes
  EXPECT_FALSE(state.Runtime.LabelDrag.LabelDragging);
}

// The drag's shape promises what the drop does: move-all exactly where a release places the
// label, no-drop where it leaves it. Grabbed 2 pixels right of its corner, so the corner is
// over the first bar from x 48 (half a pitch left of the plot) while the pointer is at 50.
TEST_F(LabelToolsTest, ADragShowsNoDropExactlyWhereTheDropLeavesTheLabel) {
  Tool(kToolModeNone);
  int drops = 0;
  for (float y : {52.0f, 60.0f, 300.0f, 403.0f, 410.0f})
    for (float x = 40; x <= 260; x += 1) {
      const std::int32_t id = PutLabel(20, 150);  // corner (86, 300)
      Press(88, 302);
      ASSERT_TRUE(state.Runtime.LabelDrag.LabelDragging);
      const bool move = Move(x, y).MainPointer == kPointerMoveAll;
      Release(x, y);
      const bool dropped = LabelOf(id)->date != BarDate(20) || LabelOf(id)->price != 150;
      ASSERT_EQ(move, dropped || (x == 88 && y == 302)) << "at (" << x << ", " << y << ")";
      drops += dropped ? 1 : 0;
      ASSERT_TRUE(state.Labels.DeleteStockLabel(set, id).ok());
    }
  EXPECT_GT(drops, 0);
}

struct PointerRow {
  const char* name;
  std::int32_t tool;
  float x, y;
  std::optional<std::int32_t> pointer;  // nothing: left as it is
};

class MainPointerTest : public LabelToolsTest, public testing::WithParamInterface<PointerRow> {};

TEST_P(MainPointerTest, FollowsTheToolAndWhatLiesUnderThePointer) {
  const PointerRow& r = GetParam();
  PutLabel(20, 150);
  Tool(r.tool);
  EXPECT_EQ(Move(r.x, r.y, 0).MainPointer, r.pointer);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MainPointerTest,
    testing::Values(PointerRow{"NoToolOverALabel", kToolModeNone, 90, 305, kPointerMoveAll},
                    PointerRow{"NoToolBesideALabel", kToolModeNone, 104, 305, kPointerDefault},
                    PointerRow{"TextToolInThePlot", kToolModeText, 150, 200, kPointerCross},
                    PointerRow{"TextToolOutside", kToolModeText, 300, 200, kPointerDefault},
                    PointerRow{"LineToolOverALabel", kToolModeTrendLine, 90, 305, std::nullopt},
                    PointerRow{"EraseOverALabel", kToolModeErase, 90, 305, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelToolsTest, WithoutALabelSetNothingIsGrabbedOrErased) {
  PutLabel(20, 150);
  state.Chart.LabelSets.at(kChart) = 0;
  Tool(kToolModeNone);
  EXPECT_EQ(Move(90, 305, 0).MainPointer, kPointerDefault);
  Press(90, 305);
  EXPECT_FALSE(state.Runtime.LabelDrag.LabelDragging);
  Tool(kToolModeErase);
  Press(90, 305);
  EXPECT_EQ(LabelIds().size(), 1u);
}

// ---- erase ----

// The group stands in the table as a restart reads it back from the workspace file: no
// drawing in this run made it.
TEST_F(LabelToolsTest, OnAGroupsDiagonalTheSixLinesGoInOnePress) {
  PutLine(1, 60, 100, 200, 100);
  PutGroup(2, 70, 350, 230, 150);  // slots 2..7, diagonal item 2
  for (int label = 2; label <= 6; ++label) window.ShowLevelLabel(label, "/ 0%", 70, 200);
  Tool(kToolModeErase);
  Press(110, 300);  // a quarter along the diagonal, where no level line crosses it
  for (int slot = 2; slot <= 7; ++slot) {
    EXPECT_EQ(Line(slot).InUse, kFlagFalse) << slot;
    EXPECT_EQ(Line(slot).FibMember, kFlagFalse) << slot;
    EXPECT_FALSE(Item(slot - 1).Visible) << slot;
  }
  EXPECT_EQ(Line(1).InUse, kFlagTrue);
  EXPECT_TRUE(Item(0).Visible);
  EXPECT_TRUE(window.labels.empty());  // the level labels go
}

// Two groups drawn over one another: one click on their diagonals takes both whole, each
// diagonal its own group, and leaves no line of either behind, whether the groups were drawn
// by this program or read from an earlier version's file.
TEST_F(LabelToolsTest, TwoDiagonalsUnderOneClickTakeTheirGroupsWhole) {
  for (const bool placed : {true, false}) {
    PutLine(1, 60, 100, 200, 100);
    PutGroup(2, 70, 350, 230, 150, placed);  // diagonal item 2
    PutGroup(8, 70, 350, 230, 150, placed);  // diagonal item 8, over the first
    for (int label : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) window.ShowLevelLabel(label, "/ 0%", 70, 200);
    Tool(kToolModeErase);
    Press(110, 300);  // a quarter along the diagonals, where no level line crosses them
    for (int slot = 2; slot <= 13; ++slot) {
      EXPECT_EQ(Line(slot).InUse, kFlagFalse) << slot << (placed ? " drawn" : " read");
      EXPECT_EQ(Line(slot).FibMember, kFlagFalse) << slot << (placed ? " drawn" : " read");
      EXPECT_FALSE(Item(slot - 1).Visible) << slot << (placed ? " drawn" : " read");
    }
    EXPECT_EQ(Line(1).InUse, kFlagTrue);
    EXPECT_TRUE(Item(0).Visible);
    EXPECT_TRUE(window.labels.empty());
  }
}

TEST_F(LabelToolsTest, OnALevelLineOfAGroupOnlyThatLineGoes) {
  PutGroup(2, 70, 350, 230, 150);
  Tool(kToolModeErase);
  for (int label = 2; label <= 6; ++label) window.ShowLevelLabel(label, "/ 0%", 70, 200);
  Press(100, 250);  // the 0.5 level line, slot 5, item 4
  EXPECT_EQ(Line(5).InUse, kFlagFalse);
  EXPECT_FALSE(Item(4).Visible);
  // The other five stay as ordinary lines: no longer a group, so without level labels.
  for (int slot : {2, 3, 4, 6, 7}) EXPECT_EQ(Line(slot).InUse, kFlagTrue) << slot;
  for (int slot = 2; slot <= 7; ++slot) EXPECT_EQ(Line(slot).FibMember, kFlagFalse) << slot;
  EXPECT_TRUE(window.labels.empty());
}

TEST_F(LabelToolsTest, AnOrdinaryLineWhereAGroupOnceStoodIsErasedAlone) {
  // Slot 3 (item 2) is an ordinary line on the diagonal's item of a group that slots 2..7
  // once held. Now they hold the user's own lines.
  for (int slot = 2; slot <= 7; ++slot) PutLine(slot, 60, 100.0f + 20 * slot, 200, 100.0f + 20 * slot);
  PutLine(3, 60, 300, 200, 200);
  Line(4).FibMember = kFlagTrue;  // a flag left over from a group stored with these slots
  Tool(kToolModeErase);
  Press(130, 250);
  EXPECT_EQ(Line(3).InUse, kFlagFalse);
  EXPECT_FALSE(Item(2).Visible);
  for (int slot : {2, 4, 5, 6, 7}) {
    EXPECT_EQ(Line(slot).InUse, kFlagTrue) << slot;
    EXPECT_TRUE(Item(slot - 1).Visible) << slot;
  }
}

TEST_F(LabelToolsTest, ALabelAndALineOnOneSpotBothGoInOnePress) {
  const std::int32_t kept = PutLabel(40, 120);
  PutLabel(20, 150);
  PutLine(1, BarX(15), 305, BarX(30), 305);
  window.Vars().Scroll.Bar.Value = 7;
  Tool(kToolModeErase);
  const ToolFeedback fb = Press(95, 305);
  EXPECT_EQ(LabelIds(), std::vector<std::int32_t>{kept});
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(Line(1).InUse, kFlagFalse);
  EXPECT_FALSE(Item(0).Visible);
  EXPECT_TRUE(fb.Repaint);
  EXPECT_TRUE(fb.DrawingsChanged);
}

TEST_F(LabelToolsTest, ErasingWhereNothingLiesChangesNothing) {
  PutLabel(20, 150);
  PutLine(1, BarX(15), 305, BarX(30), 305);
  window.Vars().Scroll.Bar.Max = 40;
  window.Vars().Scroll.Bar.Value = 3;
  window.Vars().Scroll.View = {1, 1, 4, 3, 100, false};
  const ChartScrollBar scroll = window.Vars().Scroll;
  const LineItems before = window.Vars().TrendLine;
  Tool(kToolModeErase);
  const ToolFeedback fb = Press(200, 200);
  EXPECT_EQ(LabelIds().size(), 1u);
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(window.Vars().TrendLine, before);
  EXPECT_FALSE(fb.Repaint);
  EXPECT_FALSE(fb.DrawingsChanged);
  EXPECT_EQ(window.Vars().Scroll.Bar, scroll.Bar);
  EXPECT_EQ(window.Vars().Scroll.View, scroll.View);
}

// Away from every line, each line takes back the style it was stored with: a parallel
// copy dotted, every other line solid.
TEST_F(LabelToolsTest, MovingAlongALineShowsItDashedAndAwayGivesBackTheStoredStyles) {
  PutLine(1, 60, 100, 200, 100);
  PutLine(2, 60, 200, 200, 200);
  PutLine(3, 60, 300, 200, 300);
  PutLine(4, 60, 350, 200, 350);
  Line(4).LineStyle = kLineDot;  // a parallel copy
  Item(3).BorderStyle = kLineDot;
  Item(2).Visible = false;
  Item(2).BorderStyle = kLineDot;
  Tool(kToolModeErase);
  EXPECT_TRUE(Move(100, 100, 0).Repaint);
  EXPECT_EQ(Item(0).BorderStyle, kLineDash);
  EXPECT_TRUE(Move(100, 200, 0).Repaint);
  EXPECT_EQ(Item(1).BorderStyle, kLineDash);
  EXPECT_EQ(Item(0).BorderStyle, kLineDash);  // the others keep theirs
  EXPECT_TRUE(Move(100, 350, 0).Repaint);
  EXPECT_EQ(Item(3).BorderStyle, kLineDash);
  EXPECT_TRUE(Move(100, 250, 0).Repaint);
  EXPECT_EQ(Item(0).BorderStyle, kLineSolid);
  EXPECT_EQ(Item(1).BorderStyle, kLineSolid);
  EXPECT_EQ(Item(3).BorderStyle, kLineDot);
  EXPECT_EQ(Item(2).BorderStyle, kLineDot);  // hidden: left alone
  EXPECT_FALSE(Move(100, 260, 0).Repaint);
}

}  // namespace
}  // namespace pk
