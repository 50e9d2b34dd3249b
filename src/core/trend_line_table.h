// The chart lines in memory: one plane of lines per chart window (by period and slot), the
// end flags of the chart drawn last, the copies between a plane and an object's workspace
// record, and the placing of one end of a stored line on the price plot.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "core/messages.h"
#include "core/price_bar.h"
#include "core/shared_price_series.h"
#include "core/trend_line.h"
#include "core/workspace.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

// Slots per period in memory: 1..30 are used, 31 exists and is never used.
inline constexpr int kTrendLineTableSlots = 31;

// Indexed by chart (0..ActiveChartIndex at the last reset), period 1..3 and slot 1..31.
// A chart's plane shows the lines of the object loaded into it: every chart showing one
// object shows the same lines, so a line drawn, moved or erased in one window of an object
// is in every window of it, and no store of one window can put back what another changed.
// An object's lines stay in memory while a chart shows them; the last chart to leave the
// object lets them go (LeaveObjectLines stores them first), and the next chart to show it
// reads them from its workspace record.
// A chart with no object loaded (after a reset or a release, or an object without a
// workspace record) has an empty plane of its own, and storing never writes it anywhere.
class TrendLineTable {
 public:
  TrendLineTable() { Reset(0); }

  // New, empty planes for charts 0..active_chart_index (at least plane 0), and no object's
  // lines in memory any more: what follows may be another catalogue.
  void Reset(int active_chart_index);
  // Planes for charts 0..chart_index at least; the existing ones keep what they show.
  void EnsurePlanes(int chart_index);

  int PlaneCount() const { return static_cast<int>(planes_.size()); }
  bool HasPlane(int chart) const { return chart >= 0 && chart < PlaneCount(); }
  // Throws std::out_of_range outside the table.
  TrendLine& Line(int chart, int period, int slot);
  const TrendLine& Line(int chart, int period, int slot) const;

  // Catalogue index of the object whose lines the plane shows; 0 for none.
  std::int32_t LoadedObject(int chart) const { return HasPlane(chart) ? planes_[chart].loaded_object : 0; }
  // The chart shows object `object_index`'s lines (> 0): the lines in memory while another
  // chart shows them, else `stored`. The chart must not be the last to show another object:
  // its lines would go unstored. Leave that object first (LeaveObjectLines stores them).
  void ShowObjectLines(int chart, std::int32_t object_index, const StoredTrendLines& stored);
  // The chart shows no object's lines: an empty plane of its own. The lines of the object it
  // showed leave memory when no other chart shows them; unstored changes go with them.
  void ReleasePlane(int chart);

 private:
  using Lines = std::array<TrendLine, kTrendLinePeriods * kTrendLineTableSlots>;
  struct Plane {
    std::int32_t loaded_object = 0;
    Lines own{};  // the plane's lines while it shows no object's
  };
  static std::size_t IndexOf(int period, int slot);
  Lines& LinesOf(int chart);
  const Lines& LinesOf(int chart) const;
  bool ShownByAnyPlane(std::int32_t object_index) const;
  // Lets go of the object's lines when no plane shows them.
  void ForgetUnlessShown(std::int32_t object_index);
  std::vector<Plane> planes_;
  // The lines of each object a plane shows; the nodes stay put, so a line handed out stays
  // valid while other objects' lines come and go.
  std::map<std::int32_t, Lines> objects_;
};

// Whether each end of a drawn line lies inside the price plot after clipping; one table
// for all chart windows, by period 1..3 and slot 1..31.
struct TrendLineEnds {
  Flag16 End1Visible = 0;
  Flag16 End2Visible = 0;
};

class TrendLineEndFlags {
 public:
  // Throws std::out_of_range outside the table.
  TrendLineEnds& Ends(int period, int slot);
  const TrendLineEnds& Ends(int period, int slot) const;

 private:
  std::array<TrendLineEnds, kTrendLinePeriods * kTrendLineTableSlots> ends_{};
};

// The chart lines' part of the program state.
struct TrendLineState {
  TrendLineTable Table;
  TrendLineEndFlags EndFlags;
};

// Empties every plane (charts 0..active_chart_index); every line in memory is erased.
void ResetTrendLineTable(TrendLineTable& table, int active_chart_index);

// The first slot 1..30 of the chart and period whose InUse is 0; -1 when all are in use
// (or the chart has no plane).
int FreeTrendLineSlot(const TrendLineTable& table, int chart, int period);

// Frees slots 1..30 of the chart and period: clears InUse, FibMember and a group line's
// place only; dates, prices, style and colour stay. Every chart showing the same object's
// lines loses them.
void ClearTrendLines(TrendLineTable& table, int chart, int period);

// The table's part of deleting everything drawn on a chart: the lines of the period the
// chart shows go; its other two periods keep theirs. Nothing is stored.
void DeleteAllTrendLinesFromTable(TrendLineTable& table, int chart, int chart_period);

// Shows object `object_index`'s lines in the chart's plane: those in memory while another
// chart shows the object (they may be newer than the record), else its 90 stored lines (free
// slots included), line (p, s) to slot s of period p. Without such a record the chart gets
// an empty plane of its own and shows none; false then.
bool LoadStoredTrendLines(TrendLineTable& table, int chart, const WorkspaceState& workspace,
                          std::int32_t object_index);

// The chart leaves the object whose lines it shows: they are stored into that object's
// workspace record as by StoreTrendLines, then the plane is released, and the lines leave
// memory unless another chart shows the object. A failed write keeps them in the record in
// memory for the next write and comes back. Nothing for a chart that shows no object.
Status LeaveObjectLines(TrendLineTable& table, int chart, WorkspaceState& workspace, FileSystem& files,
                        const fs::path& program_folder, const Messenger& messenger);

// Copies the chart's 90 lines (free slots included) into the workspace record of
// `current_object_index` and rewrites the workspace file, but only when that object is
// the one whose lines the plane holds (current_object_index > 0); otherwise nothing
// happens and Ok comes back. Lines whose stored bytes equal the record's, in a file that
// is in step with the table, write nothing. A failed write has shown its message and
// comes back.
Status StoreTrendLines(const TrendLineTable& table, int chart, std::int32_t current_object_index,
                       WorkspaceState& workspace, FileSystem& files, const fs::path& program_folder,
                       const Messenger& messenger);

// Bars from the first date's bar to the second's (negative when the second comes first).
// A date's bar is the first of bars[1..] with the same whole day; a date no bar carries
// counts as the highest index. `bars` is 1-based: element 0 holds no bar.
std::int32_t BarsBetweenDates(std::span<const PriceBar> bars, double first_date, double second_date);
// The same count over a shared series, its dates' bars found by halving where its days
// ascend.
std::int32_t BarsBetweenDates(const SharedPriceSeries& bars, double first_date, double second_date);

// The price plot drawn last, as the line placement sees it.
struct TrendLinePlot {
  std::int32_t PlotLeft = 0;
  std::int32_t PlotRight = 0;
  std::int32_t PlotTop = 0;  // PlotTop < PlotBottom: y grows downwards
  std::int32_t PlotBottom = 0;
  float PriceScale = 0;            // pixels per price unit (per unit of ln price when exponential)
  float AxisMinPrice = 0;          // value at PlotBottom
  bool Exponential = false;        // the chart's ExponentialPrice
  std::int32_t DaySpace = 1;       // pixels from one bar to the next
  std::span<const PriceBar> Bars;  // the drawn bars, 1-based
  std::int32_t FirstBar = 1;       // index of the first bar drawn
};

struct TrendLinePoint {
  float X = 0;
  float Y = 0;
};

// The pixel position of end `end` (1 the first, any other the second) of the line in
// (chart, period, slot), clipped against the plot towards the other point (other_x,
// other_y): left, right, bottom, top in that order. Where the two points share the x (or
// y) a step would divide by, the end moves straight onto that edge.
TrendLinePoint TrendLineEndPoint(const TrendLineTable& table, int chart, int period, int slot, int end,
                                 float other_x, float other_y, const TrendLinePlot& plot);

}  // namespace pk
