// Fibonacci groups: drawing, storing or dropping, hover, grab, the three moves and the
// store of a moved group.
#include "chartwindow/fibonacci_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "chart/trend_line_placement.h"
#include "core/basic_conversions.h"
#include "core/number_text.h"
#include "core/small_routines.h"

namespace pk {

namespace {

// A group's ends are easier to catch than a single line's.
constexpr float kGroupEndPixels = 5.0f;
constexpr float kGroupOnLinePixels = 0.02f;
// The level lines TrendLine(s+2)..TrendLine(s+4), as shares of the way from start to end.
constexpr std::array<float, 3> kLevelShares{0.5f, 0.38f, 0.62f};
// The most characters a level label's price takes: any price below ten million in full.
constexpr std::size_t kLevelPriceCharacters = 10;
// Label j's level text: 100 x (1 - the share of its line).
constexpr std::array<std::string_view, kFibLevelLabels> kLevelTexts{"/ 100%", "/ 0%", "/ 50%", "/ 61.8%",
                                                                    "/ 38.2%"};

bool IsSet(Flag16 flag) {
  return flag != 0;
}

bool IsFirstSlot(int s) {
  return s >= 1 && s + kFibGroupLines - 1 <= kTrendLineSlots;
}

// The line item level label j (0..4) of the group at s belongs to: the start line, then the
// lines after the diagonal.
int LabelLine(int s, int label) {
  return label == 0 ? s - 1 : s + label;
}

bool NearPoint(const MouseEvent& e, float x, float y) {
  return PointDistance(e.X, e.Y, x, y) < kGroupEndPixels;
}

// The level lines' rows from the diagonal (their x stay).
void PlaceLevels(ChartWindowPort& window, int s) {
  const LineItem& diagonal = TrendLineItem(window, s);
  for (std::size_t i = 0; i < kLevelShares.size(); ++i) {
    LineItem& level = TrendLineItem(window, s + 2 + static_cast<int>(i));
    level.Y1 = level.Y2 = diagonal.Y1 + kLevelShares[i] * (diagonal.Y2 - diagonal.Y1);
  }
}

// The group being drawn follows the pointer; every line keeps the press point as first x.
void DrawTo(ChartWindowPort& window, int s, float x, float y) {
  LineItem& start = TrendLineItem(window, s - 1);
  start.X2 = x;
  start.Y2 = start.Y1;
  LineItem& diagonal = TrendLineItem(window, s);
  diagonal.X2 = x;
  diagonal.Y2 = y;
  LineItem& end = TrendLineItem(window, s + 1);
  end.Y1 = y;
  end.X2 = x;
  end.Y2 = y;
  for (int k = s + 2; k <= s + 4; ++k) TrendLineItem(window, k).X2 = x;
  PlaceLevels(window, s);
}

std::uint32_t LabelBit(int index) {
  return index >= 1 && index < 32 ? std::uint32_t{1} << index : 0;
}

// The diagonal's place in its group: a group is known by it, and goes with it.
constexpr int kDiagonalPlace = 2;

// A group of the chart and period: its first slot and which of its six places still hold its
// line. A group this program drew keeps its diagonal and any of its other lines, as the erase
// tool left them; one of an earlier version's file has all six.
struct Group {
  int First = 0;
  std::array<bool, kFibGroupLines> Has{true, true, true, true, true, true};
  bool Drawn = false;  // its lines keep their places

  bool HasLine(int slot) const {
    return slot >= First && slot < First + kFibGroupLines && Has.at(static_cast<std::size_t>(slot - First));
  }
};

std::vector<Group> FindGroups(const ChartToolController& tools);

// The group whose first slot is s; a group of six when none is found there, as earlier runs
// of this program took a grabbed group.
Group GroupAt(const ChartToolController& tools, int s) {
  for (const Group& g : FindGroups(tools))
    if (g.First == s) return g;
  return Group{s};
}

// The price a level label shows: while its line is dragged on its own, that of the row the line
// stands on; else the price stored for the line, which no redraw changes.
enum class LabelPrice { OfRow, Stored };

// Sets level label j of group g at its line's first end with its line's price; a label whose
// line was erased or is not shown goes. A label the user erased stays erased.
void ShowLabel(const ChartToolController& tools, ChartWindowPort& window, const Group& g, int label,
               LabelPrice source) {
  const int index = g.First + label;
  if ((window.Vars().ErasedLevelLabels & LabelBit(index)) != 0) return;
  const int item = LabelLine(g.First, label);
  const LineItem& line = TrendLineItem(window, item);
  if (!g.HasLine(item + 1) || !line.Visible) {
    window.RemoveLevelLabel(index);
    return;
  }
  const float price = source == LabelPrice::Stored ? tools.Line(item + 1).Price1
                                                   : YToPrice(tools.Runtime().Plot.Scaling, line.Y1);
  window.ShowLevelLabel(index, FibLevelCaption(price, label), CLng(line.X1), CLng(line.Y1));
}

void RefreshLabels(ToolContext& ctx, const Group& g, LabelPrice source) {
  for (int label = 0; label < kFibLevelLabels; ++label) ShowLabel(ctx.Tools, ctx.Window, g, label, source);
}

// A new group on the slots of s shows all of its labels.
void ForgetErasedLabels(ChartWindowPort& window, int s) {
  for (int index = s; index < s + kFibLevelLabels; ++index)
    window.Vars().ErasedLevelLabels &= ~LabelBit(index);
}

void RemoveLabels(ChartWindowPort& window, int s) {
  for (int index = s; index < s + kFibLevelLabels; ++index) window.RemoveLevelLabel(index);
  ForgetErasedLabels(window, s);
}

// After an applied move step: the labels follow, the pointer is kept, the overlay repaints.
void FinishStep(ToolContext& ctx, const Group& g, float x, float y) {
  RefreshLabels(ctx, g, LabelPrice::Stored);
  ChartWindowVars& vars = ctx.Window.Vars();
  vars.LastPointerX = CLng(x);
  vars.LastPointerY = CLng(y);
  ctx.Feedback.Repaint = true;
}

// The grabbed group and the pointer's step since the last one; nothing when the grab holds
// no group's first slot.
struct Step {
  Group g;
  float dx = 0;
  float dy = 0;
};
std::optional<Step> StepOf(const ToolContext& ctx, float x, float y) {
  const ChartWindowVars& vars = ctx.Window.Vars();
  if (!IsFirstSlot(vars.GrabLine)) return std::nullopt;
  return Step{GroupAt(ctx.Tools, vars.GrabLine), x - static_cast<float>(vars.LastPointerX),
              y - static_cast<float>(vars.LastPointerY)};
}

// The bars the pointer moved by since the last step; nothing when either column is over no bar.
std::optional<std::int32_t> BarsMoved(const ToolContext& ctx, float x) {
  const PricePlotState& plot = ctx.Tools.Runtime().Plot;
  const auto from = BarAtX(plot.Scaling, plot.ChartBars, ctx.Window.Vars().LastPointerX);
  const auto to = BarAtX(plot.Scaling, plot.ChartBars, x);
  if (!from || !to) return std::nullopt;
  return *to - *from;
}

using GroupLines = std::array<TrendLine, kFibGroupLines>;

GroupLines StoredGroup(const ToolContext& ctx, int s) {
  GroupLines lines;
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = ctx.Tools.Line(s + static_cast<int>(i));
  return lines;
}

// The lines of a group after a move step, placed as a redraw places them; a place whose line
// was erased is left as it is.
struct PlacedLine {
  TrendLine Line;
  LineItem Item;
  TrendLineEnds Ends;
};
using PlacedGroup = std::array<PlacedLine, kFibGroupLines>;

// Nothing when a line's ends cannot be placed.
std::optional<PlacedGroup> PlaceGroup(const ToolContext& ctx, const Group& g, const GroupLines& lines) {
  PlacedGroup placed;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const int slot = g.First + static_cast<int>(i);
    if (!g.Has[i]) continue;
    placed[i] = {lines[i], TrendLineItem(ctx.Window, slot - 1), ctx.Tools.Ends(slot)};
    if (!PlaceTrendLine(placed[i].Item, placed[i].Ends, lines[i], ctx.Tools.Runtime().Plot))
      return std::nullopt;
  }
  return placed;
}

// Whether each end of a placed line shows its stored point on the plot.
std::array<bool, 2> EndsShown(const LineItem& item, const TrendLineEnds& ends) {
  return {item.Visible && IsSet(ends.End1Visible), item.Visible && IsSet(ends.End2Visible)};
}

void StorePlacedGroup(ToolContext& ctx, const Group& g, const PlacedGroup& placed) {
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const int slot = g.First + static_cast<int>(i);
    if (!g.Has[i]) continue;
    ctx.Tools.Line(slot) = placed[i].Line;
    TrendLineItem(ctx.Window, slot - 1) = placed[i].Item;
    ctx.Tools.Ends(slot) = placed[i].Ends;
  }
}

// The line is no group's member any more.
void LeaveGroup(TrendLine& line) {
  line.FibMember = kFlagFalse;
  SetGroupPlace(line, 0);
}

// A group that is not stored leaves no line and free slots; its FibMember marks stay (a
// slot claimed later clears its own), its places go.
void DropGroup(ToolContext& ctx, int s) {
  for (int slot = s; slot < s + kFibGroupLines; ++slot) {
    TrendLineItem(ctx.Window, slot - 1).Visible = false;
    TrendLine& line = ctx.Tools.Line(slot);
    line.InUse = kFlagFalse;
    SetGroupPlace(line, 0);
  }
  ctx.Feedback.Repaint = true;
}

// A line in use that carries the member flag.
bool IsMemberLine(const TrendLine& line) {
  return IsSet(line.InUse) && IsSet(line.FibMember);
}

// The place in its group a line of a group drawn by this program holds, 1 to 6; 0 for a line
// of any other kind.
int PlaceOf(const TrendLine& line) {
  return IsMemberLine(line) ? line.GroupPlace : 0;
}

// Where the two ends of a group's six lines stand, as shares of the way from the start price to
// the end price: the start line, the diagonal, the end line and the three level lines.
constexpr std::array<std::array<float, 2>, kFibGroupLines> kEndShares{{{0, 0},
                                                                       {0, 1},
                                                                       {1, 1},
                                                                       {kLevelShares[0], kLevelShares[0]},
                                                                       {kLevelShares[1], kLevelShares[1]},
                                                                       {kLevelShares[2], kLevelShares[2]}}};

// How near its share an end must stand, as a share of the group's height: half the step
// between two neighbouring levels, so that no level passes for the next, and more than the
// whole pixel rows a redraw rounds the lines of a group 20 pixels high to.
constexpr double kShareTolerance = 0.06;

// Whether `price` stands at `share` of the way from `start` to `end`: on a linear scale, or on
// the exponential one, where the levels were placed at shares of the logarithms.
bool StandsAt(double price, double start, double end, double share) {
  const auto near = [share](double p, double a, double b) {
    const double height = std::abs(b - a);
    return height > 0 && std::abs(p - (a + share * (b - a))) <= kShareTolerance * height;
  };
  if (near(price, start, end)) return true;
  return price > 0 && start > 0 && end > 0 && near(std::log(price), std::log(start), std::log(end));
}

// The ends of the six lines from slot s that stand at their shares between the start price
// `start` and the end price `end` (0..12); none when the two are one price.
int EndsInPlace(const ChartToolController& tools, int s, double start, double end) {
  int ends = 0;
  for (std::size_t i = 0; i < kEndShares.size(); ++i) {
    const TrendLine& line = tools.Line(s + static_cast<int>(i));
    ends += StandsAt(line.Price1, start, end, kEndShares[i][0]) ? 1 : 0;
    ends += StandsAt(line.Price2, start, end, kEndShares[i][1]) ? 1 : 0;
  }
  return ends;
}

// The shape the six lines from slot s show: their ends in place between the diagonal's two
// prices, or between the start line's and the end line's, whichever puts more in place, so
// that a diagonal moved alone leaves the other five to be read as well as any other line does.
int ShapeAgreement(const ChartToolController& tools, int s) {
  const TrendLine& diagonal = tools.Line(s + 1);
  return std::max(EndsInPlace(tools, s, diagonal.Price1, diagonal.Price2),
                  EndsInPlace(tools, s, tools.Line(s).Price1, tools.Line(s + 2).Price1));
}

// The dates they show: for each end, the most of the six lines that share one date (2..12).
int DateAgreement(const ChartToolController& tools, int s) {
  int agreement = 0;
  for (double TrendLine::*date : {&TrendLine::Date1, &TrendLine::Date2}) {
    int most = 0;
    for (int a = s; a < s + kFibGroupLines; ++a) {
      int same = 0;
      for (int b = s; b < s + kFibGroupLines; ++b) same += tools.Line(a).*date == tools.Line(b).*date ? 1 : 0;
      most = std::max(most, same);
    }
    agreement += most;
  }
  return agreement;
}

// Six lines read as a group when at least two thirds of their twelve ends agree on the dates and
// two thirds stand in place: a group with any one line moved alone keeps ten of each, while
// ordinary lines drawn between the same two bars, or level at any prices, show one of the two.
constexpr int kLeastAgreement = 8;

// The six lines from slot s read as one group: their dates' and their shape's agreement
// together; nothing when they do not read as a group.
std::optional<int> GroupScore(const ChartToolController& tools, int s) {
  const int dates = DateAgreement(tools, s);
  const int shape = ShapeAgreement(tools, s);
  if (dates < kLeastAgreement || shape < kLeastAgreement) return std::nullopt;
  return dates + shape;
}

// The first slots of the groups the lines show among `length` member lines without places
// from slot `first` on: the best reading of them.
std::vector<int> GroupsTheLinesShow(const ChartToolController& tools, int first, int length) {
  struct Reading {
    int Score = 0;
    std::vector<int> Firsts;
  };
  // best[i]: the best reading of the run's lines from the i-th on, each line read as the first
  // of a group or left out.
  std::vector<Reading> best(static_cast<std::size_t>(length) + 1);
  for (int i = length - 1; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    best[k] = best[k + 1];
    if (i + kFibGroupLines > length) continue;
    const auto score = GroupScore(tools, first + i);
    if (!score) continue;
    const Reading& rest = best[k + kFibGroupLines];
    // The tie-break: a group here stands before every group of the reading that leaves this line
    // out, so `>=` keeps, of readings that score alike, the one whose groups stand earliest.
    if (*score + rest.Score >= best[k].Score) {
      Reading with{*score + rest.Score, {first + i}};
      with.Firsts.insert(with.Firsts.end(), rest.Firsts.begin(), rest.Firsts.end());
      best[k] = std::move(with);
    }
  }
  return best[0].Firsts;
}

// The number of member lines in a row from slot `first` on.
int RunLength(const ChartToolController& tools, int first) {
  int length = 0;
  while (first + length <= kTrendLineSlots && IsMemberLine(tools.Line(first + length))) ++length;
  return length;
}

using SlotMarks = std::array<bool, kTrendLineSlots + 1>;  // by slot, 1..30

std::vector<Group> FindGroups(const ChartToolController& tools) {
  std::vector<Group> groups;
  if (!tools.HasLines()) return groups;
  // The groups this program drew, each where its diagonal stands, with the lines of it left.
  SlotMarks placed{};
  for (int s = 1; IsFirstSlot(s); ++s) {
    if (PlaceOf(tools.Line(s + kDiagonalPlace - 1)) != kDiagonalPlace) continue;
    Group g{s};
    g.Drawn = true;
    for (int place = 1; place <= kFibGroupLines; ++place) {
      const int slot = s + place - 1;
      const bool has = PlaceOf(tools.Line(slot)) == place;
      g.Has.at(static_cast<std::size_t>(place - 1)) = has;
      placed.at(static_cast<std::size_t>(slot)) = placed.at(static_cast<std::size_t>(slot)) || has;
    }
    groups.push_back(g);
  }
  // The member lines keeping no place, in their runs: six alone in a run are a group, and the
  // lines show the groups of a longer run, between the lines of the groups drawn here as well.
  const auto read = [&](int from, int to) {
    for (int s : GroupsTheLinesShow(tools, from, to - from)) groups.push_back(Group{s});
  };
  for (int first = 1; first <= kTrendLineSlots;) {
    if (!IsMemberLine(tools.Line(first))) {
      ++first;
      continue;
    }
    const int end = first + RunLength(tools, first);
    const auto is_placed = [&placed](int slot) { return placed.at(static_cast<std::size_t>(slot)); };
    bool any_placed = false;
    for (int slot = first; slot < end; ++slot) any_placed = any_placed || is_placed(slot);
    if (!any_placed && end - first == kFibGroupLines) {
      groups.push_back(Group{first});
    } else {
      int unread = first;
      for (int slot = first; slot <= end; ++slot) {
        if (slot < end && !is_placed(slot)) continue;
        read(unread, slot);
        unread = slot + 1;
      }
    }
    first = end;
  }
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.First < b.First; });
  return groups;
}

// The member lines of the run through `slot` that no group takes lose their flag: left by
// earlier versions on ordinary lines, it would make them a group once the lines beside them go
// and six are left in a row.
void ForgetLeftOutLines(const ChartToolController& tools, int slot) {
  if (slot < 1 || slot > kTrendLineSlots || !IsMemberLine(tools.Line(slot))) return;
  int first = slot;
  while (first > 1 && IsMemberLine(tools.Line(first - 1))) --first;
  const int end = first + RunLength(tools, first);
  SlotMarks taken{};
  for (const Group& g : FindGroups(tools))
    for (int k = g.First; k < g.First + kFibGroupLines; ++k)
      if (g.HasLine(k)) taken.at(static_cast<std::size_t>(k)) = true;
  for (int k = first; k < end; ++k)
    if (!taken.at(static_cast<std::size_t>(k))) LeaveGroup(tools.Line(k));
}

// The slots of the groups of the chart and period, lines erased from them too: a new group
// lies clear of them, so no two groups share a level label.
SlotMarks GroupSlots(const ChartToolController& tools) {
  SlotMarks held{};
  for (const Group& g : FindGroups(tools))
    for (int k = g.First; k < g.First + kFibGroupLines; ++k) held.at(static_cast<std::size_t>(k)) = true;
  return held;
}

}  // namespace

void DeleteFibonacciGroup(const ChartToolController& tools, ChartWindowPort& window, int first_slot) {
  if (!IsFirstSlot(first_slot) || !tools.HasLines()) return;
  const Group g = GroupAt(tools, first_slot);
  for (int slot = first_slot; slot < first_slot + kFibGroupLines; ++slot)
    if (g.HasLine(slot)) ForgetLeftOutLines(tools, slot);
  for (int slot = first_slot; slot < first_slot + kFibGroupLines; ++slot) {
    if (!g.HasLine(slot)) continue;  // a line drawn on the slot of one erased is the user's own
    TrendLineItem(window, slot - 1).Visible = false;
    TrendLine& line = tools.Line(slot);
    line.InUse = kFlagFalse;
    LeaveGroup(line);
  }
  RemoveLabels(window, first_slot);
}

std::vector<int> FibonacciGroupsOnChart(const ChartToolController& tools) {
  std::vector<int> firsts;
  for (const Group& g : FindGroups(tools)) firsts.push_back(g.First);
  return firsts;
}

int GroupOfDiagonal(const ChartToolController& tools, int index) {
  for (int s : FibonacciGroupsOnChart(tools))
    if (s == index) return s;
  return 0;
}

void TakeOutOfFibonacciGroup(const ChartToolController& tools, ChartWindowPort& window, int slot) {
  if (!tools.HasLines()) return;
  ForgetLeftOutLines(tools, slot);
  for (const Group& g : FindGroups(tools)) {
    if (!g.HasLine(slot)) continue;
    if (g.Drawn && slot != g.First + kDiagonalPlace - 1) {
      LeaveGroup(tools.Line(slot));
      for (int label = 0; label < kFibLevelLabels; ++label)
        if (LabelLine(g.First, label) == slot - 1) window.RemoveLevelLabel(g.First + label);
      return;
    }
    for (int member = g.First; member < g.First + kFibGroupLines; ++member)
      if (g.HasLine(member)) LeaveGroup(tools.Line(member));
    RemoveLabels(window, g.First);
    return;
  }
}

void PlaceLevelLabels(const ChartToolController& tools, ChartWindowPort& window) {
  ChartWindowVars& vars = window.Vars();
  const ChartWindowVars::Plane plane{tools.Chart(), tools.State().Objects.CurrentObjectIndex, tools.Period()};
  if (!(vars.LevelLabelPlane == plane)) {
    vars.LevelLabelPlane = plane;
    vars.ErasedLevelLabels = 0;
  }
  std::uint32_t kept = 0;
  for (const Group& g : FindGroups(tools))
    for (int label = 0; label < kFibLevelLabels; ++label) {
      ShowLabel(tools, window, g, label, LabelPrice::Stored);
      kept |= LabelBit(g.First + label);
    }
  for (int index : window.LevelLabelIndexes())
    if ((kept & LabelBit(index)) == 0) window.RemoveLevelLabel(index);
}

void EraseLevelLabel(ChartWindowPort& window, int index) {
  window.RemoveLevelLabel(index);
  window.Vars().ErasedLevelLabels |= LabelBit(index);
}

int FreeFibonacciSlots(const ChartToolController& tools) {
  if (!tools.HasLines()) return 0;
  const SlotMarks held = GroupSlots(tools);
  int run = 0;
  for (int slot = 1; slot <= kTrendLineSlots; ++slot) {
    run = IsSet(tools.Line(slot).InUse) || held.at(static_cast<std::size_t>(slot)) ? 0 : run + 1;
    if (run == kFibGroupLines) return slot - kFibGroupLines + 1;
  }
  return 0;
}

std::string FibLevelCaption(float price, int label) {
  // A price of a usual size in full; a far larger one with an exponent rather than a
  // label reaching across the chart.
  const auto fits = [](const std::string& text) { return text.size() <= kLevelPriceCharacters; };
  return FormatFittedReadout(price, 2, fits) + std::string(kLevelTexts.at(static_cast<std::size_t>(label)));
}

// ---- tool 9 ----

// The store runs only with tool 9 in force: a group whose drag Z took over would keep six
// slots with records never written, so it is dropped.
void FibonacciTools::MouseUp(ToolContext& ctx) {
  ChartWindowVars& vars = ctx.Window.Vars();
  if (ctx.Event.Button != kMouseLeft || !vars.FibDrawing ||
      ctx.Tools.Runtime().ToolMode == kToolModeFibonacci)
    return;
  vars.FibDrawing = false;
  if (IsFirstSlot(vars.FibStartSlot) && ctx.Tools.HasLines()) DropGroup(ctx, vars.FibStartSlot);
}

void FibonacciTools::GroupStartPress(ToolContext& ctx) {
  ChartWindowVars& vars = ctx.Window.Vars();
  const int s = FreeFibonacciSlots(ctx.Tools);
  vars.FibStartSlot = s;
  if (s < 1) {
    vars.FibDrawing = false;
    ShowErrorMessage(messenger_, kFibNoRoomMessage);
    return;
  }
  const auto color = static_cast<DrawColor>(ctx.Tools.Runtime().TrendLineColor);
  for (int slot = s; slot < s + kFibGroupLines; ++slot) {
    TrendLine& line = ctx.Tools.Line(slot);
    line.InUse = kFlagTrue;
    line.FibMember = kFlagTrue;
    SetGroupPlace(line, slot - s + 1);
    LineItem& item = TrendLineItem(ctx.Window, slot - 1);
    item.BorderColor = color;
    item.Tag = std::to_string(color);  // the colour the tool-5 hover gives back
    item.BorderStyle = kLineSolid;
    item.X1 = item.X2 = ctx.Event.X;
    item.Y1 = item.Y2 = ctx.Event.Y;
    item.Visible = true;
  }
  vars.FibDrawing = true;
  ctx.Feedback.Repaint = true;
}

void FibonacciTools::GroupDrawMove(ToolContext& ctx) {
  const ChartWindowVars& vars = ctx.Window.Vars();
  if (!vars.FibDrawing || !IsFirstSlot(vars.FibStartSlot)) return;
  DrawTo(ctx.Window, vars.FibStartSlot, ctx.Event.X, ctx.Event.Y);
  ctx.Feedback.Repaint = true;
}

void FibonacciTools::GroupDrawRelease(ToolContext& ctx) {
  ChartWindowVars& vars = ctx.Window.Vars();
  if (!vars.FibDrawing) return;
  vars.FibDrawing = false;
  const int s = vars.FibStartSlot;
  if (!IsFirstSlot(s) || !ctx.Tools.HasLines()) return;
  ctx.Feedback.Repaint = true;
  std::optional<ChartPoint> p1;
  std::optional<ChartPoint> p2;
  if (ctx.Tools.Anchor(ctx.Event.X, ctx.Event.Y)) {
    DrawTo(ctx.Window, s, ctx.Event.X, ctx.Event.Y);
    const LineItem& diagonal = TrendLineItem(ctx.Window, s);
    p1 = ctx.Tools.Anchor(diagonal.X1, diagonal.Y1);
    p2 = ctx.Tools.Anchor(diagonal.X2, diagonal.Y2);
  }
  if (!p1 || !p2) {
    // Released off the plot (or off the bars): the group is dropped and its slots free.
    DropGroup(ctx, s);
    return;
  }
  if (p1->Price == p2->Price) {
    // A click, or a drag along one price: a group without height, its five levels and
    // labels on one row. It is dropped and leaves no trace.
    DropGroup(ctx, s);
    return;
  }
  ForgetErasedLabels(ctx.Window, s);
  const ChartScaling& scaling = ctx.Tools.Runtime().Plot.Scaling;
  for (int slot = s; slot < s + kFibGroupLines; ++slot) {
    const LineItem& item = TrendLineItem(ctx.Window, slot - 1);
    TrendLine& line = ctx.Tools.Line(slot);
    line.Price1 = YToPrice(scaling, item.Y1);
    line.Price2 = YToPrice(scaling, item.Y2);
    line.Date1 = p1->Date;
    line.Date2 = p2->Date;
    line.Color = static_cast<std::uint32_t>(item.BorderColor);
    line.LineStyle = static_cast<std::uint8_t>(item.BorderStyle);
    ctx.Tools.Ends(slot) = {kFlagTrue, kFlagTrue};
  }
  RefreshLabels(ctx, GroupAt(ctx.Tools, s), LabelPrice::Stored);
}

// ---- tool 10 ----

void FibonacciTools::GroupHover(ToolContext& ctx) {
  if (!ctx.Tools.HasLines()) return;
  std::int32_t& pointer = ctx.Window.Vars().MousePointer;
  for (int k : FibonacciGroupsOnChart(ctx.Tools)) {
    const LineItem& diagonal = TrendLineItem(ctx.Window, k);
    if (!diagonal.Visible) continue;  // placed off the plot: nothing on screen to point at
    const TrendLineEnds& ends = ctx.Tools.Ends(k + 1);
    if ((NearPoint(ctx.Event, diagonal.X1, diagonal.Y1) && IsSet(ends.End1Visible)) ||
        (NearPoint(ctx.Event, diagonal.X2, diagonal.Y2) && IsSet(ends.End2Visible))) {
      pointer = kPointerSizeNeSw;
      return;
    }
    if (OnLineItem(diagonal, ctx.Event.X, ctx.Event.Y, kGroupOnLinePixels)) {
      pointer = kPointerMove;  // as the press grabs: the whole group, ends off the plot too
      return;
    }
    pointer = kPointerDefault;
  }
}

void FibonacciTools::GroupGrabPress(ToolContext& ctx) {
  if (ctx.Event.Button != kMouseLeft && ctx.Event.Button != kMouseMiddle) return;
  if (!ctx.Tools.HasLines()) return;
  ChartRuntime& rt = ctx.Tools.Runtime();
  ChartWindowVars& vars = ctx.Window.Vars();
  for (const Group& g : FindGroups(ctx.Tools)) {
    const int s = g.First;
    const TrendLineEnds& ends = ctx.Tools.Ends(s + 1);
    for (int k = s - 1; k <= s + 4; ++k) {
      const LineItem& item = TrendLineItem(ctx.Window, k);
      if (!g.HasLine(k + 1) || !item.Visible) continue;
      std::uint8_t kind = kGrabNone;
      if (NearPoint(ctx.Event, item.X1, item.Y1) && IsSet(ends.End1Visible))
        kind = kGrabFirstEnd;
      else if (NearPoint(ctx.Event, item.X2, item.Y2) && IsSet(ends.End2Visible))
        kind = kGrabSecondEnd;
      else if (OnLineItem(item, ctx.Event.X, ctx.Event.Y, kGroupOnLinePixels))
        kind = kGrabWhole;  // also with ends off the plot: the move carries them on their lines
      if (kind == kGrabNone) continue;
      // Every line of every group is tested: the last hit decides.
      rt.GrabKind = kind;
      rt.Grab = GrabOrigin::FibonacciGroup;
      vars.GrabLine = s;
      vars.LastPointerX = CLng(ctx.Event.X);
      vars.LastPointerY = CLng(ctx.Event.Y);
    }
  }
}

void FibonacciTools::GroupGrabMove(ToolContext& ctx) {
  switch (ctx.Tools.Runtime().GrabKind) {
    case kGrabWhole:
      MoveFibonacciGroup(ctx, ctx.Event.X, ctx.Event.Y);
      break;
    case kGrabFirstEnd:
      MoveFibonacciCorner(ctx, ctx.Event.X, ctx.Event.Y, Corner::Start);
      break;
    case kGrabSecondEnd:
      MoveFibonacciCorner(ctx, ctx.Event.X, ctx.Event.Y, Corner::End);
      break;
    default:
      break;
  }
}

void FibonacciTools::MoveFibonacciGroup(ToolContext& ctx, float x, float y) {
  const auto step = StepOf(ctx, x, y);
  if (!step) return;
  const auto bars = BarsMoved(ctx, x);
  if (!bars) return;
  const Group& g = step->g;
  const int s = g.First;
  const PricePlotState& plot = ctx.Tools.Runtime().Plot;
  GroupLines lines = StoredGroup(ctx, s);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!g.Has[i]) continue;
    TrendLine& line = lines[i];
    const auto date1 = DateBarsAway(plot.ChartBars, line.Date1, *bars);
    const auto date2 = DateBarsAway(plot.ChartBars, line.Date2, *bars);
    if (!date1 || !date2) return;
    line.Date1 = *date1;
    line.Date2 = *date2;
    line.Price1 = PriceMovedByPixels(plot.Scaling, line.Price1, step->dy);
    line.Price2 = PriceMovedByPixels(plot.Scaling, line.Price2, step->dy);
  }
  const auto placed = PlaceGroup(ctx, g, lines);
  if (!placed) return;
  // A diagonal end shown on the plot stays on it; one off the plot may stay off.
  const auto before = EndsShown(TrendLineItem(ctx.Window, s), ctx.Tools.Ends(s + 1));
  const auto after = EndsShown((*placed)[1].Item, (*placed)[1].Ends);
  if ((before[0] && !after[0]) || (before[1] && !after[1])) return;
  StorePlacedGroup(ctx, g, *placed);
  FinishStep(ctx, g, x, y);
}

void FibonacciTools::MoveFibonacciCorner(ToolContext& ctx, float x, float y, Corner corner) {
  const auto step = StepOf(ctx, x, y);
  if (!step) return;
  const auto bars = BarsMoved(ctx, x);
  if (!bars) return;
  const Group& g = step->g;
  const int s = g.First;
  const PricePlotState& plot = ctx.Tools.Runtime().Plot;
  const bool start = corner == Corner::Start;
  const auto date_of = [start](TrendLine& line) -> double& { return start ? line.Date1 : line.Date2; };
  GroupLines lines = StoredGroup(ctx, s);
  TrendLine& diagonal = lines[1];
  const auto date = DateBarsAway(plot.ChartBars, date_of(diagonal), *bars);
  if (!date) return;
  for (TrendLine& line : lines) date_of(line) = *date;
  float& corner_price = start ? diagonal.Price1 : diagonal.Price2;
  corner_price = PriceMovedByPixels(plot.Scaling, corner_price, step->dy);
  TrendLine& level = lines[start ? 0 : 2];
  level.Price1 = level.Price2 =
      start ? PriceMovedByPixels(plot.Scaling, level.Price1, step->dy) : corner_price;
  for (std::size_t i = 0; i < kLevelShares.size(); ++i) {
    TrendLine& share = lines[3 + i];
    share.Price1 = share.Price2 =
        PriceAtShare(plot.Scaling, diagonal.Price1, diagonal.Price2, kLevelShares[i]);
  }
  const auto placed = PlaceGroup(ctx, g, lines);
  if (!placed) return;
  if (!EndsShown((*placed)[1].Item, (*placed)[1].Ends)[start ? 0 : 1]) return;
  StorePlacedGroup(ctx, g, *placed);
  FinishStep(ctx, g, x, y);
}

// Every move step was stored as it went: the release leaves the labels with the stored prices.
void FibonacciTools::GroupGrabRelease(ToolContext& ctx) {
  const int s = ctx.Window.Vars().GrabLine;
  if (GroupOfDiagonal(ctx.Tools, s) == 0) return;
  RefreshLabels(ctx, GroupAt(ctx.Tools, s), LabelPrice::Stored);
  ctx.Tools.Runtime().GrabKind = kGrabNone;
}

// The line goes as one line would; its level label, when it has one, goes with its first end.
void FibonacciTools::GrabbedLineMove(ToolContext& ctx) {
  if (!ctx.Tools.HasLines()) return;
  const int item = ctx.Window.Vars().GrabLine;
  for (const Group& g : FindGroups(ctx.Tools))
    for (int label = 0; label < kFibLevelLabels; ++label)
      if (LabelLine(g.First, label) == item && g.HasLine(item + 1))
        ShowLabel(ctx.Tools, ctx.Window, g, label, LabelPrice::OfRow);
}

// The line is stored: the labels stand as a redraw would place them, with the stored price, and
// go when the line no longer leaves its lines a group.
void FibonacciTools::GrabbedLineRelease(ToolContext& ctx) {
  if (ctx.Tools.HasLines()) PlaceLevelLabels(ctx.Tools, ctx.Window);
}

}  // namespace pk
