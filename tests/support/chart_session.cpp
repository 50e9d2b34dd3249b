// The chart session run over prices a reader produced: the chart driver's recompute and
// redraw steps, the printed page, the price table and the indicator table.
#include "support/chart_session.h"

#include <algorithm>

#include "chart/chart_layout.h"
#include "chart/chart_series.h"
#include "chart/chart_style.h"
#include "chart/chart_view.h"
#include "chart/indicator_pane.h"
#include "chart/indicator_pane_drawing.h"
#include "chart/line_items.h"
#include "chart/overlays.h"
#include "chart/performance.h"
#include "chart/price_pane.h"
#include "chart/print_page.h"
#include "chart/recording_page_surface.h"
#include "chart/recording_surface.h"
#include "chart/scroll_bar.h"
#include "chart/trend_line_placement.h"
#include "chart/volume_pane.h"
#include "core/price_table.h"
#include "core/trend_line_table.h"
#include "indicators/color_signal.h"
#include "indicators/indicator_descriptors.h"
#include "indicators/indicator_names.h"
#include "indicators/reversal_patterns.h"
#include "platform/message_presenter.h"

namespace pk::test {

namespace {

constexpr std::int32_t kChart = 1;  // the chart index the session draws as

// The six flags must stay in the order of ShownPatterns' members. `Chart` calls this twice, once
// to test for any pattern and once to build the codes.
ShownPatterns PatternsOf(const ChartSettings& chart) {
  return {chart.ShowKeyReversalDay, chart.ShowReversalDay, chart.ShowOneDayReversal,
          chart.ShowTwoDayReversal, chart.ShowPatternGap,  chart.ShowReversalGap};
}

// Holds everything shared by one run: the input by reference, so the input must outlive it; the
// trend lines; the label sets; one reused recording surface; and the running count of operations.
class Session {
 public:
  // `presenter_` and `language_` are declared before `messenger_`, so the addresses it takes are
  // of members already built. The table is reset before stored lines load into it. There is one
  // label set per key, in key order.
  explicit Session(const ChartSessionInput& input) : in_(input), messenger_{&presenter_, &language_} {
    ResetTrendLineTable(lines_, kChart);
    if (in_.Workspace != nullptr) LoadStoredTrendLines(lines_, kChart, *in_.Workspace, in_.WorkspaceObject);
    if (in_.Labels != nullptr)
      for (const std::string& key : in_.LabelKeys) label_sets_.push_back(in_.Labels->ShowStockLabels(key));
  }

  // Series come first, because every overlay, signal colour, pane, pattern and indicator reads
  // `data.ChartPeriodBars` or the series built here. Their results are ignored: hostile prices may
  // refuse, and only running through counts.
  void Chart(const ChartSettings& chart, int variant) {
    const ParameterSet& parameters = in_.Parameters.CurrentParameters;
    const IndicatorContext context = ChartContext(messenger_, true, chart.Period);
    ChartData data;
    BuildChartSeries(chart, in_.Daily, data);
    if (chart.ShowPriceMAV1 || chart.ShowPriceMAV2)
      CalcMovingAverageOverlays(chart, parameters, context, data);
    if (chart.ShowBollinger) CalcBollingerOverlay(parameters, context, data);
    if (chart.ShowParabolic) CalcParabolicOverlay(parameters, data);
    if (chart.ShowSignalColor)
      data.ColorSignalFlags = BuildColorSignalFromBars(chart.ColorSignallingIndicator, data.ChartPeriodBars,
                                                       chart.Period, parameters, messenger_);
    if (chart.ShowIndicator1) (void)CalcIndicatorPane(1, chart, parameters, context, language_, data);
    if (chart.ShowIndicator2) (void)CalcIndicatorPane(2, chart, parameters, context, language_, data);
    if (chart.ShowVolume) LoadVolumePaneColors(chart, data);
    CalcPerformanceFigures(in_.Daily, data);
    if (PatternsOf(chart).Any())
      data.ChartPatternCodes = BuildReversalPatternArray(data.ChartPeriodBars, PatternsOf(chart));
    AllIndicators(data.ChartPeriodBars, context);

    // A fixed window size, so each chart of a run gets the same layout.
    const ChartWindowGeometry geometry{(400 + 32) * 15.0, (900 + 5) * 15.0, 15, 15};
    const ChartLayout layout =
        ComputeChartLayout(geometry, {chart.ShowVolume, chart.ShowIndicator1, chart.ShowIndicator2});
    const ChartStyle style = BuildChartStyle(chart, "Session", in_.Daily, data.PerformanceTexts);
    const std::int32_t total = BarCount(data.ChartSeries);
    // As a window shows them: the newest bars at the chart's pitch, then the scroll bar moved
    // to the oldest, and again zoomed out.
    ChartScrollBar scroll;
    // Two passes, first at the chart's own pitch, then at pitch 1. A DaySpace of 0 or less becomes
    // 1, so such a chart draws the pitch-1 views twice.
    for (const std::int32_t pitch : {std::max(chart.DaySpace, 1), 1}) {
      ChartView view{1, 0, pitch, chart.DayWidth, chart.Period};
      PositionChartView(scroll.View, 1, layout.PricePane, view, total);
      Draw(chart, layout, data, style, view);
      (void)ScrollBarChanged(scroll, true, 1);
      // The view is rebuilt, not reused, so that the second position comes from the moved scroll
      // bar alone.
      view = {1, 0, pitch, chart.DayWidth, chart.Period};
      PositionChartView(scroll.View, 1, layout.PricePane, view, total);
      Draw(chart, layout, data, style, view);
    }
    // Printed once per chart, after both passes, with the trend lines as the table holds them
    // then.
    Print(chart, variant);
  }

  void PriceTable() {
    PriceTableState state;
    (void)LoadPriceTable(state, in_.Daily, messenger_);
    (void)FillPriceTable(state, in_.Daily, -1, messenger_);
  }

  std::size_t Operations() const { return operations_; }

 private:
  // Runs every indicator the program describes, each into fresh outputs, so one indicator's
  // leftovers cannot reach the next.
  void AllIndicators(const PriceSeries& bars, const IndicatorContext& context) {
    for (const IndicatorDescriptor& d : IndicatorDescriptors()) {
      IndicatorOutputs out;
      // Hostile prices refuse often: the session has only to run through without a fault.
      (void)d.compute(bars, in_.Parameters.CurrentParameters, context, out);
    }
  }

  void Draw(const ChartSettings& chart, const ChartLayout& layout, ChartData& data, const ChartStyle& style,
            const ChartView& view) {
    // One surface for every draw of the session; `Forget` clears its records before each draw.
    RecordingSurface& surface = surface_;
    surface.Forget();  // keeps its memory: a session draws many times
    PricePaneEnvironment environment;
    environment.Language = &language_;
    environment.Parameters = &in_.Parameters.CurrentParameters;
    environment.VerticalColorLines = chart.VerticalColorLines;
    environment.FishNet = FishNetRange{in_.Parameters.FishNetShortest, in_.Parameters.FishNetLongest,
                                       in_.Parameters.FishNetStep};
    environment.Messages = messenger_;
    environment.ShowIndicatorErrors = true;
    // DrawPricePane fills `plot`. The trend line placement and the labels below read its bars,
    // scaling and edges, so the price pane must be drawn first.
    PricePlotState plot;
    DrawPricePane(surface, layout.PricePane, data, style, view, environment, plot);
    if (chart.ShowVolume)
      DrawVolumePane(surface, view, layout.VolumePane, data.VolumePaneColors, data.ChartSeries, language_);
    if (chart.ShowIndicator1)
      DrawIndicatorPane(surface, layout.IndicatorPane1, data.Lines(1).Line1, data.Lines(1).Line2,
                        data.PaneStyle(1), view);
    if (chart.ShowIndicator2)
      DrawIndicatorPane(surface, layout.IndicatorPane2, data.Lines(2).Line1, data.Lines(2).Line2,
                        data.PaneStyle(2), view);
    LineItems items{};
    TrendLineEndFlags end_flags;
    (void)PlaceTrendLines(items, end_flags, lines_, kChart, chart.Period, plot);
    // Each set is scaled to this plot before it is refreshed. A label is then looked up at a point
    // 10 inside the plot's lower left corner.
    for (const std::int32_t set : label_sets_) {
      in_.Labels->SetStockLabelsScaling(set, plot.ChartBars, plot.Scaling);
      in_.Labels->RefreshStockLabels(surface, set);
      (void)in_.Labels->GetStockLabel(surface, set, plot.PlotLeft + 10, plot.PlotBottom - 10);
    }
    // Counted before the next draw's `Forget` clears the records.
    operations_ += surface.Ops().size();
  }

  void Print(const ChartSettings& chart, int variant) {
    // With no bars there is no range to print. Daily bars are 1-based, so `n` below is the index
    // of the newest bar.
    if (BarCount(in_.Daily) < 1) return;
    PrintPageInput input;
    input.PageName = "Session";
    input.DailyBars = in_.Daily;
    input.Chart = PrintOptionsOf(chart);
    // Slots 1 up to one below kTrendLineTableSlots. The period is clamped to 1..3 so an
    // out-of-range period still reads a table row.
    for (int slot = 1; slot < kTrendLineTableSlots; ++slot)
      input.TrendLines.push_back(lines_.Line(kChart, std::clamp(chart.Period, 1, 3), slot));
    input.LabelSet = label_sets_.empty() ? 0 : label_sets_.front();
    // The whole history, and its second half.
    const std::size_t n = in_.Daily.size() - 1;
    // An even variant prints from bar 1; an odd one prints from n/2, never below 1. For example, n
    // = 10 starts at bar 5, and n = 1 starts at bar 1.
    input.FirstDate = in_.Daily[variant % 2 == 0 ? 1 : std::max<std::size_t>(1, n / 2)].Date;
    input.LastDate = in_.Daily[n].Date;
    input.Page = {11906, 16838, 1440, 1440, 1440, 1440, 720};
    const CPriceData data = MakePagePriceData(input);
    RecordingPageSurface page;
    PrintPageServices services;
    services.Presenter = &presenter_;
    services.Labels = in_.Labels;
    (void)DrawPrintPage(input, data, page, services);
    operations_ += page.Ops().size();
  }

  const ChartSessionInput& in_;
  RecordingPresenter presenter_;
  LanguageState language_;
  Messenger messenger_;
  TrendLineTable lines_;
  std::vector<std::int32_t> label_sets_;
  RecordingSurface surface_;
  std::size_t operations_ = 0;
};

}  // namespace

// Starts from the settings that LoadGraphSettings gives over an empty in-memory file system, then
// sets the period and scale and turns on the twenty listed flags.
ChartSettings EverythingShownChart(std::int32_t period, bool exponential) {
  MemoryFileSystem files;
  SettingsStore store("settings.ini", files);
  ChartSettingsState state;
  InitChartTable(state);
  LoadGraphSettings(store, state);
  ChartSettings chart = ActiveChart(state);
  chart.Period = period;
  chart.ExponentialPrice = exponential;
  chart.ShowHLC = period != 2;  // bars, and a close line in the weekly chart
  for (bool* flag : {&chart.ShowPriceMAV1,      &chart.ShowPriceMAV2,
                     &chart.ShowXGrid,          &chart.ShowMinXGrid,
                     &chart.ShowYGrid,          &chart.ShowSignalColor,
                     &chart.ShowIndicator1,     &chart.ShowIndicator2,
                     &chart.VerticalColorLines, &chart.ShowBollinger,
                     &chart.ShowParabolic,      &chart.ShowVolume,
                     &chart.ShowFish,           &chart.ShowSupportResistance,
                     &chart.ShowKeyReversalDay, &chart.ShowReversalDay,
                     &chart.ShowOneDayReversal, &chart.ShowTwoDayReversal,
                     &chart.ShowPatternGap,     &chart.ShowReversalGap})
    *flag = true;
  // The period picks the signal indicator, wrapping around the list: period 3 with a list of two
  // names takes index 1.
  chart.ColorSignallingIndicator = std::string(
      SignalIndicatorNameList()[static_cast<std::size_t>(period) % SignalIndicatorNameList().size()]);
  return chart;
}

// With no chart given, six charts run: three periods, each on both scales, with variants 0 to 5.
// Variant v shows indicator names 2v and 2v+1, wrapping around the list, so variant 2 shows names
// 4 and 5. The price table always runs last.
std::size_t RunChartSession(const ChartSessionInput& input) {
  Session session(input);
  if (input.Chart) {
    session.Chart(*input.Chart, 0);
  } else {
    // Each chart shows two more of the indicator names in its panes.
    int variant = 0;
    for (const std::int32_t period : {kPeriodDay, kPeriodWeek, kPeriodMonth}) {
      for (const bool exponential : {false, true}) {
        ChartSettings chart = EverythingShownChart(period, exponential);
        chart.Indicator1 = std::string(
            IndicatorNameList()[static_cast<std::size_t>(2 * variant) % IndicatorNameList().size()]);
        chart.Indicator2 = std::string(
            IndicatorNameList()[static_cast<std::size_t>(2 * variant + 1) % IndicatorNameList().size()]);
        session.Chart(chart, variant++);
      }
    }
  }
  session.PriceTable();
  return session.Operations();
}

}  // namespace pk::test
