// Fibonacci groups: tool 9 draws six lines and five level labels in one drag, tool 10 (its
// button or the Z key held) moves a group whole, by its start or by its end.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "chartwindow/chart_tools.h"
#include "core/messages.h"

namespace pk {

// A group takes slots s..s+5 of the active chart's period, shown by TrendLine(s-1)..
// TrendLine(s+4): the start line, the diagonal, the end line and the levels 0.5, 0.38 and
// 0.62. Level labels Label1(s)..Label1(s+4) belong to every slot but the diagonal's.
inline constexpr int kFibGroupLines = 6;
inline constexpr int kFibLevelLabels = 5;

inline constexpr std::string_view kFibNoRoomMessage = "Det går inte att rita fler Z-diagram.";

// A group is what the stored lines say, nothing else, so one read back from the workspace
// file is the group it was when drawn, and erasing, moving and the level labels treat it alike
// after any restart. A group this program drew is known by the places its lines keep
// (TrendLine::GroupPlace, 1 to 6 from its first slot on): it stands where its diagonal stands,
// with those of its other five lines that the erase tool left, whatever lines of it were moved
// alone and whatever lines stand beside it.
//
// Lines of earlier versions keep no places. Six lines in use that carry the member flag, in
// slots one after another with no such line beside them, are one group whatever they show: a
// line of a group can be moved on its own (with no tool, or the diagonal with Z let go during a
// group move), and earlier versions stored a group moved by one end with the old date on a line
// that lay off the plot.
//
// Any other member lines may be no group's: files of earlier versions leave the member flag on
// ordinary lines (the slots of a dropped group, a slot of an erased line drawn on again),
// before, after or between groups, six of them as readily as one, and their groups keep no
// places. There the lines show which of them make groups. Each way of reading such lines as
// groups of six in a row and lines left out scores the sum of its groups' scores, and the best
// reading wins. Six lines read as a group when two thirds of their ends agree on the dates (for
// each end, the most lines sharing one date) and two thirds stand where a group puts them (the
// start, end and level lines level, the start line at the diagonal's first price and the end
// line at its second, the levels at their shares of the way between); a group with any one line
// moved alone keeps ten of twelve of each. Its score is the two counts together. Of readings
// that score alike, the one whose groups stand earliest is taken, as earlier versions read such
// runs.
//
// The first slots of the groups of the active chart and period, ascending.
std::vector<int> FibonacciGroupsOnChart(const ChartToolController& tools);

// The first slot s of the group of the active chart and period whose diagonal is line item
// `index` (TrendLine(s), so index == s); 0 when the item is no group's diagonal.
int GroupOfDiagonal(const ChartToolController& tools, int index);

// Takes the group's lines and its level labels off the window and frees their slots (InUse
// and FibMember cleared); a line the user drew on the slot of one erased from the group stays. The member
// lines beside it that no group takes lose their flag: left on ordinary lines by earlier versions, it would
// make six of them a group once the group between them is gone.
void DeleteFibonacciGroup(const ChartToolController& tools, ChartWindowPort& window, int first_slot);

// A line taken out on its own (`slot` 1..30). A line of a group this program drew other than
// its diagonal leaves the group alone, and its level label goes: the rest stays a group, its
// labels shown. Any other line of a group ends it (a group of an earlier version is six lines
// in a row, or none): the others stop being group members, so no later group on the freed slot
// can be mistaken for part of this one, and the group's level labels go. The member lines of
// its run that no group takes lose their flag, as at a group's deletion.
void TakeOutOfFibonacciGroup(const ChartToolController& tools, ChartWindowPort& window, int slot);

// The window's level labels after its lines were placed: each label of a group of the active
// chart and period at its line's first end with the price stored for that end while the line
// is shown and the user has not erased the label; every other label goes. The stored price,
// not the row the line was placed on: that row is rounded to a whole pixel and depends on
// the window's size, and a level's price must not change with either.
void PlaceLevelLabels(const ChartToolController& tools, ChartWindowPort& window);

// The erase tool released on level label `index`: it goes, and stays gone while the window
// shows this chart, object and period.
void EraseLevelLabel(ChartWindowPort& window, int index);

// The first slot of the first run of six free slots of the active chart and period; 0 when
// there is none. A group never takes a slot that holds a line, nor one of a group's slots
// that the erase tool freed.
int FreeFibonacciSlots(const ChartToolController& tools);

// The caption of level label j (0..4) of a group whose line stands at `price`: the price
// with two decimals followed by the level text, e.g. "12,30/ 61.8%"; a price of ten million
// or more (an axis a damaged price stretched) in at most ten characters, whole or with an
// exponent (FormatFittedReadout): "3,3074E+14/ 100%".
std::string FibLevelCaption(float price, int label);

class FibonacciTools final : public ChartToolHooks {
 public:
  // The presenter must outlive the hooks.
  explicit FibonacciTools(Messenger messenger) : messenger_(messenger) {}

  // A left release ends the drawing of a group also when Z changed the tool meanwhile.
  void MouseUp(ToolContext& ctx) override;
  void GroupStartPress(ToolContext& ctx) override;
  void GroupDrawMove(ToolContext& ctx) override;
  void GroupDrawRelease(ToolContext& ctx) override;
  void GroupHover(ToolContext& ctx) override;
  void GroupGrabPress(ToolContext& ctx) override;
  void GroupGrabMove(ToolContext& ctx) override;
  void GroupGrabRelease(ToolContext& ctx) override;
  // A line of a group moved on its own takes its level label along, as a redraw places it.
  void GrabbedLineMove(ToolContext& ctx) override;
  void GrabbedLineRelease(ToolContext& ctx) override;

  // The grabbed group (the window's GrabLine) moves whole with the pointer (x, y): every end
  // of its six stored lines by the bars and the pixel rows the pointer moved, the ends off the
  // plot as well, so the group keeps its shape and a line moved on its own its place beside the
  // others; the six are placed again as a redraw places them, clipped to the plot. A step from
  // or to a column over no bar is not applied, nor one that would carry an end off the bars or
  // an end of the diagonal shown on the plot off it.
  static void MoveFibonacciGroup(ToolContext& ctx, float x, float y);
  // Drags one end of the group's diagonal by the bars and the pixel rows the pointer moved, on
  // the stored lines: every line's end on that side takes the corner's date; moved by its start,
  // the start line moves up or down with it and the end line stays; moved by its end, the end
  // line takes the end's price. The levels stand at their shares between the diagonal's two
  // stored prices, so the other corner stays where it is stored also off the plot, and the six
  // are placed again as a redraw places them. A step from or to a column over no bar is not
  // applied, nor one that would carry the dragged end off the bars or off the plot.
  enum class Corner { Start, End };
  static void MoveFibonacciCorner(ToolContext& ctx, float x, float y, Corner corner);

 private:
  Messenger messenger_;
};

}  // namespace pk
