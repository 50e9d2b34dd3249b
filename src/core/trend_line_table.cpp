// The chart-line table, its copies to and from the workspace, and end-point placement.
#include "core/trend_line_table.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "core/basic_conversions.h"

namespace pk {

// Periods are contiguous blocks of kTrendLineTableSlots lines, so period 2 slot 1 sits at index
// kTrendLineTableSlots. StoredTrendLines varies the period fastest instead, so lines pass between
// the two only by (period, slot), never by index.
std::size_t TrendLineTable::IndexOf(int period, int slot) {
  if (period < 1 || period > kTrendLinePeriods || slot < 1 || slot > kTrendLineTableSlots)
    throw std::out_of_range("trend line period or slot outside the table");
  return static_cast<std::size_t>((period - 1) * kTrendLineTableSlots + (slot - 1));
}

void TrendLineTable::Reset(int active_chart_index) {
  // One plane is made for each chart index 0..active_chart_index, and a negative index still gives
  // one plane. Every object's lines are dropped.
  planes_.assign(static_cast<std::size_t>(std::max(0, active_chart_index) + 1), Plane{});
  objects_.clear();
}

void TrendLineTable::EnsurePlanes(int chart_index) {
  const auto wanted = static_cast<std::size_t>(std::max(0, chart_index) + 1);
  // Planes only ever grow, so existing planes keep their objects and lines.
  if (planes_.size() < wanted) planes_.resize(wanted);
}

TrendLineTable::Lines& TrendLineTable::LinesOf(int chart) {
  Plane& plane = planes_.at(static_cast<std::size_t>(chart));
  // A plane showing an object (index above 0) reads and writes that object's entry in objects_,
  // which every plane showing the same object shares. Otherwise the plane uses its own lines.
  return plane.loaded_object > 0 ? objects_.at(plane.loaded_object) : plane.own;
}

const TrendLineTable::Lines& TrendLineTable::LinesOf(int chart) const {
  const Plane& plane = planes_.at(static_cast<std::size_t>(chart));
  return plane.loaded_object > 0 ? objects_.at(plane.loaded_object) : plane.own;
}

TrendLine& TrendLineTable::Line(int chart, int period, int slot) {
  return LinesOf(chart)[IndexOf(period, slot)];
}

const TrendLine& TrendLineTable::Line(int chart, int period, int slot) const {
  return LinesOf(chart)[IndexOf(period, slot)];
}

void TrendLineTable::ShowObjectLines(int chart, std::int32_t object_index, const StoredTrendLines& stored) {
  Plane& plane = planes_.at(static_cast<std::size_t>(chart));
  if (object_index <= 0) {
    ReleasePlane(chart);
    return;
  }
  // Lines are copied from the stored record only when no plane holds the object yet. A second
  // chart opening the same object therefore sees the first chart's unstored edits, not the stored
  // lines. Slots past kTrendLineSlots stay empty.
  if (const auto [at, added] = objects_.try_emplace(object_index); added) {
    for (int p = 1; p <= kTrendLinePeriods; ++p)
      for (int s = 1; s <= kTrendLineSlots; ++s) at->second[IndexOf(p, s)] = stored.Line(p, s);
  }
  const std::int32_t left = plane.loaded_object;
  plane.loaded_object = object_index;
  // Own lines are cleared so that a later release leaves the plane with an empty table.
  plane.own = Lines{};
  // Reopening the object already shown keeps its lines, so nothing may be forgotten here.
  if (left == object_index) return;
  // The plane has already been switched, so ShownByAnyPlane sees only other planes. The assertion
  // expects an object no other chart shows to have been stored and released first, since
  // ForgetUnlessShown would erase its lines.
  assert(left <= 0 || ShownByAnyPlane(left));  // else the lines of the object left go unstored
  ForgetUnlessShown(left);
}

void TrendLineTable::ReleasePlane(int chart) {
  Plane& plane = planes_.at(static_cast<std::size_t>(chart));
  const std::int32_t left = plane.loaded_object;
  // Cleared before forgetting, so this plane no longer counts as showing the object.
  plane.loaded_object = 0;
  plane.own = Lines{};
  ForgetUnlessShown(left);
}

bool TrendLineTable::ShownByAnyPlane(std::int32_t object_index) const {
  return std::any_of(planes_.begin(), planes_.end(),
                     [object_index](const Plane& plane) { return plane.loaded_object == object_index; });
}

void TrendLineTable::ForgetUnlessShown(std::int32_t object_index) {
  // Indexes 0 and below name no entry in objects_. An object is erased only when its last plane
  // lets go, and any edits not yet stored go with it.
  if (object_index > 0 && !ShownByAnyPlane(object_index)) objects_.erase(object_index);
}

TrendLineEnds& TrendLineEndFlags::Ends(int period, int slot) {
  if (period < 1 || period > kTrendLinePeriods || slot < 1 || slot > kTrendLineTableSlots)
    throw std::out_of_range("trend line period or slot outside the table");
  return ends_[static_cast<std::size_t>((period - 1) * kTrendLineTableSlots + (slot - 1))];
}

const TrendLineEnds& TrendLineEndFlags::Ends(int period, int slot) const {
  // Reuses the range check of the non-const overload.
  return const_cast<TrendLineEndFlags*>(this)->Ends(period, slot);
}

void ResetTrendLineTable(TrendLineTable& table, int active_chart_index) {
  table.Reset(active_chart_index);
}

int FreeTrendLineSlot(const TrendLineTable& table, int chart, int period) {
  if (!table.HasPlane(chart) || period < 1 || period > kTrendLinePeriods) return -1;
  // Only the stored slots 1..kTrendLineSlots are offered, so a slot found here has a place in the
  // workspace record. The result is -1 for a chart without a plane, a bad period, or a full
  // period.
  for (int slot = 1; slot <= kTrendLineSlots; ++slot)
    if (table.Line(chart, period, slot).InUse == 0) return slot;
  return -1;
}

void ClearTrendLines(TrendLineTable& table, int chart, int period) {
  if (!table.HasPlane(chart) || period < 1 || period > kTrendLinePeriods) return;
  for (int slot = 1; slot <= kTrendLineSlots; ++slot) {
    TrendLine& line = table.Line(chart, period, slot);
    // Only the flags are reset; dates, prices, style and colour stay in the slot.
    line.InUse = 0;
    line.FibMember = 0;
    SetGroupPlace(line, 0);  // a group line's place goes with its membership
  }
}

void DeleteAllTrendLinesFromTable(TrendLineTable& table, int chart, int chart_period) {
  ClearTrendLines(table, chart, chart_period);
}

bool LoadStoredTrendLines(TrendLineTable& table, int chart, const WorkspaceState& workspace,
                          std::int32_t object_index) {
  if (!table.HasPlane(chart)) return false;
  // When the object has no record, the chart falls back to its own emptied lines, and the caller
  // learns this from false.
  if (!workspace.HasRecord(object_index)) {
    table.ReleasePlane(chart);
    return false;
  }
  table.ShowObjectLines(chart, object_index, workspace.Record(object_index).Lines);
  return true;
}

Status LeaveObjectLines(TrendLineTable& table, int chart, WorkspaceState& workspace, FileSystem& files,
                        const fs::path& program_folder, const Messenger& messenger) {
  if (!table.HasPlane(chart)) return Status::Ok();
  const std::int32_t object_index = table.LoadedObject(chart);
  // Lines are stored first, because ReleasePlane may erase them. The plane is released whether or
  // not storing succeeded, and the store's status is what is returned.
  const Status stored =
      StoreTrendLines(table, chart, object_index, workspace, files, program_folder, messenger);
  table.ReleasePlane(chart);
  return stored;
}

namespace {

// The chart's line and a stored one hold the same bytes in the file's form.
bool SameStoredBytes(const TrendLine& a, const TrendLine& b) {
  // Comparing packed bytes rather than using == makes a NaN field left as it was count as
  // unchanged, and 0.0 against -0.0 count as changed, exactly as the file bytes would differ.
  std::array<std::uint8_t, kTrendLineSize> bytes_a{}, bytes_b{};
  PackTrendLine(a, bytes_a);
  PackTrendLine(b, bytes_b);
  return bytes_a == bytes_b;
}

}  // namespace

Status StoreTrendLines(const TrendLineTable& table, int chart, std::int32_t current_object_index,
                       WorkspaceState& workspace, FileSystem& files, const fs::path& program_folder,
                       const Messenger& messenger) {
  // Nothing is stored unless this chart shows this very object, so one object's lines are never
  // written into another object's record.
  if (current_object_index <= 0 || table.LoadedObject(chart) != current_object_index ||
      !workspace.HasRecord(current_object_index))
    return Status::Ok();
  StoredTrendLines& stored = workspace.Record(current_object_index).Lines;
  bool changed = false;
  for (int p = 1; p <= kTrendLinePeriods; ++p)
    for (int s = 1; s <= kTrendLineSlots; ++s) {
      const TrendLine& line = table.Line(chart, p, s);
      if (SameStoredBytes(line, stored.Line(p, s))) continue;
      stored.Line(p, s) = line;
      changed = true;
    }
  // The same lines in a file that already holds the table: nothing to write.
  if (!changed && workspace.FileInStep) return Status::Ok();
  // The workspace is written when a line changed, or when the file does not yet hold the table.
  return WriteWorkspaceSettings(workspace, files, program_folder, messenger);
}

namespace {

// Position of a date among bars[1..]: the first bar with the same whole day, else the
// highest index.
std::int32_t BarPosition(std::span<const PriceBar> bars, double date) {
  // Bars are matched by whole day, so the time of day in a date is ignored. Example: bars[1..3] on
  // days 100, 101, 103: day 101 gives 2, and day 102 matches none and gives 3. With nothing beyond
  // index 0 the result is 0.
  const double day = std::floor(date);
  const auto last = static_cast<std::int32_t>(bars.size()) - 1;
  for (std::int32_t k = 1; k <= last; ++k)
    if (std::floor(bars[static_cast<std::size_t>(k)].Date) == day) return k;
  return std::max(last, 0);
}

// BarPosition over bars whose whole days ascend: the first bar of the day is the first not
// before it.
std::int32_t BarPositionInOrder(std::span<const PriceBar> bars, double date) {
  const double day = std::floor(date);
  const auto last = static_cast<std::int32_t>(bars.size()) - 1;
  if (last < 1) return std::max(last, 0);
  // partition_point needs all bars before the day to precede all others, which ascending days
  // guarantee. Starting at begin() + 1 skips the unused index 0.
  const auto found = std::partition_point(bars.begin() + 1, bars.end(),
                                          [day](const PriceBar& bar) { return std::floor(bar.Date) < day; });
  // The first bar not before the day is that day's first bar only if its day is equal. Otherwise
  // the day has no bar, and the last index comes back as in BarPosition.
  if (found != bars.end() && std::floor(found->Date) == day)
    return static_cast<std::int32_t>(found - bars.begin());
  return last;
}

}  // namespace

std::int32_t BarsBetweenDates(std::span<const PriceBar> bars, double first_date, double second_date) {
  // Example: positions 2 and 3 give 1. A second date before the first gives a negative count, and
  // two dates without bars both map to the last index and give 0.
  return BarPosition(bars, second_date) - BarPosition(bars, first_date);
}

std::int32_t BarsBetweenDates(const SharedPriceSeries& bars, double first_date, double second_date) {
  // Halving matches the linear scan's answer only when days ascend, so unordered bars fall back to
  // the scan.
  if (!bars.DaysAscending())
    return BarsBetweenDates(std::span<const PriceBar>(bars), first_date, second_date);
  return BarPositionInOrder(bars, second_date) - BarPositionInOrder(bars, first_date);
}

TrendLinePoint TrendLineEndPoint(const TrendLineTable& table, int chart, int period, int slot, int end,
                                 float other_x, float other_y, const TrendLinePlot& plot) {
  const TrendLine& line = table.Line(chart, period, slot);
  double price = end == 1 ? line.Price1 : line.Price2;
  // Non-positive prices have no logarithm; they stay as they are, as the drawn bars do.
  if (plot.Exponential && price > 0) price = std::log(price);
  // y drops from PlotBottom by the price's height above AxisMinPrice times PriceScale, so a higher
  // price sits higher on screen.
  double y = CLng(plot.PlotBottom - Int((price - plot.AxisMinPrice) * static_cast<double>(plot.PriceScale)));

  const double date = end == 1 ? line.Date1 : line.Date2;
  const auto last = static_cast<std::int32_t>(plot.Bars.size()) - 1;
  // FirstBar is clamped into 0..last so that an out-of-range value never indexes past the bars.
  // With no bars, the first visible date is 0.
  const std::int32_t first = std::clamp(plot.FirstBar, 0, std::max(last, 0));
  const double first_visible = plot.Bars.empty() ? 0 : plot.Bars[static_cast<std::size_t>(first)].Date;
  // x counts the bars from the first visible bar to the end's date, DaySpace pixels each, right of
  // PlotLeft.
  double x =
      static_cast<double>(BarsBetweenDates(plot.Bars, first_visible, date)) * plot.DaySpace + plot.PlotLeft;

  const double ox = other_x;
  const double oy = other_y;
  // An end left of the plot slides along the line towards the other end. Example: end (50, 200),
  // other end (150, 100), PlotLeft 70: the slope is -1 and the end moves 20 pixels in, so y
  // becomes 180 and x becomes 70. When both x are equal there is no slope, and only x moves.
  if (x < plot.PlotLeft) {
    if (ox != x) y += Int((oy - y) / (ox - x) * (plot.PlotLeft - x));
    x = plot.PlotLeft;
  }
  if (x > plot.PlotRight) {
    if (ox != x) y += Int((oy - y) / (ox - x) * (plot.PlotRight - x));
    x = plot.PlotRight;
  }
  // The vertical clips run after the horizontal ones and start from the point already moved. They
  // use the same guard against a zero height.
  if (y > plot.PlotBottom) {
    if (oy != y) x += Int((ox - x) / (oy - y) * (plot.PlotBottom - y));
    y = plot.PlotBottom;
  }
  if (y < plot.PlotTop) {
    if (oy != y) x += Int((ox - x) / (oy - y) * (plot.PlotTop - y));
    y = plot.PlotTop;
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace pk
