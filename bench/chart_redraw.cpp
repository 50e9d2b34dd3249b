// The whole RedrawGraph of one offscreen chart window of 1600 x 900 pixels over the seeded
// 7,500-bar walk: price pane with both moving averages and Bollinger bands, volume and two
// indicator panes, from the stored results (the recompute variant beside it), in ms.
#include <benchmark/benchmark.h>

#include <QMdiArea>
#include <memory>

#include "bench_application.h"
#include "bench_support.h"
#include "chart/scale_steps.h"
#include "chartwindow/chart_driver.h"
#include "chartwindow/ui/frm_own_graph.h"
#include "core/text_codec.h"
#include "shell/shell_state.h"

namespace pk {
namespace {

// A main window that is there and asks for nothing.
class QuietHost final : public ChartHost {
 public:
  // Every answer is a constant: the main window is visible, any command is pressed, there are 25
  // toolbar buttons, and no chart window is handed out, so the driver reaches a window only
  // through the one passed to RedrawGraph.
  bool MainWindowVisible() const override { return true; }
  void SetBusy(bool) override {}
  int SelectorPosition(Selector) const override { return 0; }
  void SetSelectorPosition(Selector, int) override {}
  std::string SelectorText(Selector) const override { return {}; }
  bool IsPressed(std::string_view) const override { return true; }
  void SetPressed(std::string_view, bool) override {}
  void SetCommandEnabled(std::string_view, bool) override {}
  int ChartToolbarButtonCount() const override { return 25; }
  ChartWindowPort* DefaultChartWindow() override { return nullptr; }
  ChartWindowPort* NewChartWindow() override { return nullptr; }
  void UnloadChartWindow(ChartWindowPort*) override {}
  void SetStatusPanelText(int, const std::string&) override {}
  void ShowChartMenu(ChartWindowPort&, int, int) override {}
  void SetMainWindowPointer(std::int32_t) override {}
  std::int32_t MainWindowPointer() const override { return 0; }
  void PreviousObject() override {}
  void NextObject() override {}
};

// Members are constructed in declaration order, so files comes before store, and state, host,
// files and presenter all exist before driver is built from them; moving driver higher would bind
// it to unconstructed members.
struct RedrawScene {
  MemoryFileSystem files;
  SettingsStore store{"/bench/settings.ini", files};
  RecordingPresenter presenter;
  ShellState state;
  QuietHost host;
  ChartDriver driver{ChartDriverStateOf(state), host, files, presenter};
  QMdiArea area;
  Frm_OwnGraph* window = nullptr;

  explicit RedrawScene(std::int32_t day_space) {
    // The settings are loaded from the in-memory file system, so no file on disk is read.
    InitChartTable(state.Chart);
    LoadGraphSettings(store, state.Chart);
    ChartSettings& chart = ActiveChart(state.Chart);
    chart.ShowPriceMAV1 = chart.ShowPriceMAV2 = chart.ShowBollinger = true;
    chart.ShowVolume = chart.ShowIndicator1 = chart.ShowIndicator2 = true;
    chart.Indicator1 = "MACD";
    chart.Indicator2 = "Relative Strength Index";
    chart.DaySpace = day_space;
    // The day width is 2 from a spacing of 3 upward and 1 below it: DaySpace 5 gives width 2, and
    // DaySpace 1 gives width 1.
    chart.DayWidth = day_space >= 3 ? 2 : 1;
    state.ScaleSteps = InitScaleSteps();
    state.Parameters.CurrentParameters = RegistryDefaultParameters();
    // A single catalogued object, whose prices are the shared walk, with index 1 selecting it as
    // the current object.
    state.Objects.Objects.InvestmentArray.push_back(
        {FixedText("BENCH", 20), FixedText("Benchmark AB", 20), 3});
    state.Objects.Objects.InvestmentCount = 1;
    state.Objects.ActivePrices = bench::Walk();
    state.Objects.CurrentObjectIndex = 1;
    state.Redraw = RedrawFlags{true, true, true, true};
    ResetTrendLineTable(state.Runtime.TrendLines.Table, 1);

    // The area is made larger than the 1600 x 900 sub-window so that the whole sub-window fits
    // inside it.
    area.resize(1700, 1000);
    area.show();
    window = new Frm_OwnGraph(driver, area);
    window->Vars().GraphIndex = 1;
    window->SubWindow()->resize(1600, 900);
    window->SubWindow()->show();
    driver.RedrawGraph(window);  // the first redraw recomputes
  }
};

// Argument: DaySpace (5: about 300 visible bars, 1: about 1,500).
void BM_ChartRedraw(benchmark::State& state) {
  // The QApplication must exist before RedrawScene creates QMdiArea and the window, so this call
  // comes first.
  bench::EnsureWidgetApplication();
  RedrawScene scene(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    // Unlike BM_ChartRedrawWithRecompute, this loop never sets RecalcNeeded, so it times redraws
    // built from the results of the constructor's first redraw.
    scene.driver.RedrawGraph(scene.window);
    benchmark::DoNotOptimize(scene.window->ChartImage().constBits());
  }
  // The count comes from the plot state left by the last redraw: if the first visible bar is 7,201
  // and the last is 7,500, the count is 300.
  state.counters["visible"] =
      LastVisibleBar(scene.state.Runtime.Plot) - FirstVisibleBar(scene.state.Runtime.Plot) + 1;
}

void BM_ChartRedrawWithRecompute(benchmark::State& state) {
  bench::EnsureWidgetApplication();
  RedrawScene scene(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    // The flag is set before every redraw, so the gap between this benchmark and BM_ChartRedraw is
    // the cost of the recompute.
    scene.state.Redraw.RecalcNeeded = true;
    scene.driver.RedrawGraph(scene.window);
    benchmark::DoNotOptimize(scene.window->ChartImage().constBits());
  }
  state.counters["visible"] =
      LastVisibleBar(scene.state.Runtime.Plot) - FirstVisibleBar(scene.state.Runtime.Plot) + 1;
}

// In the 1600-pixel window, DaySpace 5 gives about 300 visible bars and DaySpace 1 about 1,500.
BENCHMARK(BM_ChartRedraw)->ArgName("DaySpace")->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRedrawWithRecompute)->ArgName("DaySpace")->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pk
