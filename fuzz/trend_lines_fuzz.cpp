// The stored trend lines and Fibonacci groups of the workspace file: each object's lines
// taken into a chart's plane as an object switch does, every line's ends placed on a plot
// of either scale at the narrowest and widest day pitch, the Fibonacci members' level
// texts made, and the plane stored back; the file written must read back the same lines.
#include "chart/chart_coordinates.h"
#include "chart/plot_state.h"
#include "chartwindow/fibonacci_tools.h"
#include "core/trend_line_table.h"
#include "core/workspace.h"
#include "fuzz_input.h"
#include "support/price_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  fuzz::WorkspaceInput in({data, size});
  if (!in.read) return 0;
  MemoryFileSystem& files = in.files;
  const fs::path& program = in.program;
  const Messenger& messenger = in.messenger;
  WorkspaceState& workspace = in.workspace;
  static const PriceSeries bars = test::RandomWalkBars(60);
  constexpr int kChart = 1;
  TrendLineTable table;
  ResetTrendLineTable(table, kChart);
  const std::int32_t objects = std::min<std::int32_t>(workspace.WorkspaceCount(), 3);
  for (std::int32_t object = 1; object <= objects; ++object) {
    if (!LoadStoredTrendLines(table, kChart, workspace, object)) continue;
    for (const bool exponential : {false, true})
      for (const std::int32_t pitch : {1, 1000}) {
        TrendLinePlot plot{40, 900, 20, 600, 3.5f, exponential ? 4.0f : 80.0f, exponential, pitch, bars, 1};
        ChartScaling scaling;
        scaling.X0 = 40;
        scaling.X1 = 900;
        scaling.YBottom = 600;
        scaling.YTop = 20;
        scaling.PixelsPerUnit = plot.PriceScale;
        scaling.AxisMin = plot.AxisMinPrice;
        scaling.Exponential = exponential ? kFlagTrue : kFlagFalse;
        for (int period = 1; period <= 3; ++period)
          for (int slot = 1; slot < kTrendLineTableSlots; ++slot) {
            const TrendLine& line = table.Line(kChart, period, slot);
            if (line.InUse == 0) continue;
            const TrendLinePoint a = TrendLineEndPoint(table, kChart, period, slot, 1, 450, 300, plot);
            (void)TrendLineEndPoint(table, kChart, period, slot, 2, a.X, a.Y, plot);
            if (line.FibMember != 0)
              for (int label = 0; label < kFibLevelLabels; ++label) {
                // A stored group shows its stored price; one being drawn the price of its row.
                (void)FibLevelCaption(line.Price1, label);
                (void)FibLevelCaption(YToPrice(scaling, a.Y), label);
              }
          }
      }
    // The window leaves the object as the program does, storing the plane and letting it go;
    // the lines go back into the object's record unchanged, so the file stays as it was.
    const Bytes* stored = files.Get(program / kWorkspaceFileName);
    if (stored == nullptr) return 0;
    const Bytes before = *stored;
    if (!LeaveObjectLines(table, kChart, workspace, files, program, messenger).ok()) continue;
    if (*files.Get(program / kWorkspaceFileName) != before) __builtin_trap();
  }
  return 0;
}
