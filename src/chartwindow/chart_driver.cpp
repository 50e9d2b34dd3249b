// The chart driver and the chart window's own steps.
#include "chartwindow/chart_driver.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "chart/chart_series.h"
#include "chart/chart_style.h"
#include "chart/indicator_pane.h"
#include "chart/indicator_pane_drawing.h"
#include "chart/overlays.h"
#include "chart/performance.h"
#include "chart/price_pane.h"
#include "chart/trend_line_placement.h"
#include "chart/volume_pane.h"
#include "chartwindow/fibonacci_tools.h"
#include "core/metastock_folders.h"
#include "core/small_routines.h"
#include "indicators/color_signal.h"
#include "indicators/reversal_patterns.h"

namespace pk {

namespace {

// A step whose Status failed: the redraw ends as on any other failure.
struct RedrawFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Check(const Status& status) {
  if (!status.ok()) throw RedrawFailure(status.message());
}

ShownPatterns PatternsOf(const ChartSettings& chart) {
  return {chart.ShowKeyReversalDay, chart.ShowReversalDay, chart.ShowOneDayReversal,
          chart.ShowTwoDayReversal, chart.ShowPatternGap,  chart.ShowReversalGap};
}

// Slots 1..30 use TrendLine(0..29); TrendLine(30) belongs to no slot.
void HideLineItems(ChartWindowPort& window) {
  LineItems& items = window.Vars().TrendLine;
  for (int k = 0; k < kTrendLineSlots; ++k) items[static_cast<size_t>(k)].Visible = false;
  window.ApplyLineItems();
}

}  // namespace

std::string ChartWindowTag(std::int32_t chart_index, std::string_view object_text,
                           std::string_view group_text, const std::vector<int>& pressed_buttons) {
  std::string tag = std::to_string(chart_index) + " ## " + std::string(object_text) + " ## " +
                    std::string(group_text) + "##";
  for (int b : pressed_buttons) {
    if (b < 8 || b == 11 || b == 15) continue;
    tag += std::to_string(b) + "##";
  }
  return tag;
}

ChartKeyAction ChartKeyActionFor(ChartKey key, bool pressed, bool ctrl, bool auto_repeat) {
  switch (key) {
    case ChartKey::Left:
      return pressed && ctrl ? ChartKeyAction::PreviousObject : ChartKeyAction::None;
    case ChartKey::Right:
      return pressed && ctrl ? ChartKeyAction::NextObject : ChartKeyAction::None;
    case ChartKey::Z:
      if (auto_repeat) return ChartKeyAction::None;
      return pressed ? ChartKeyAction::FibonacciMoveTool : ChartKeyAction::NoTool;
    case ChartKey::Other:
      break;
  }
  return ChartKeyAction::None;
}

// "Disable the main window": a flag held for the redraw, and the wait pointer for one that
// recomputes (a plain redraw is done before a pointer change would show, and setting the
// pointer costs a round trip to the display). Nested redraws (a selector's click during the
// redraw) share one guard.
class ChartDriver::BusyGuard {
 public:
  explicit BusyGuard(ChartDriver& driver) : driver_(driver) {
    if (driver_.busy_depth_++ == 0) {
      driver_.state_.Runtime.RedrawBusy = true;
      if (driver_.state_.Redraw.RecalcNeeded) driver_.ShowBusy();
    }
  }
  ~BusyGuard() {
    if (--driver_.busy_depth_ == 0) {
      if (driver_.busy_shown_) driver_.host_.SetBusy(false);
      driver_.busy_shown_ = false;
      driver_.state_.Runtime.RedrawBusy = false;
    }
  }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  ChartDriver& driver_;
};

void ChartDriver::ShowBusy() {
  if (busy_depth_ == 0 || busy_shown_) return;
  busy_shown_ = true;
  host_.SetBusy(true);
}

ChartDriver::ChartDriver(const ChartDriverState& state, ChartHost& host, FileSystem& files,
                         MessagePresenter& presenter)
    : state_(state), host_(host), files_(files), presenter_(presenter) {}

void ChartDriver::Notify(RedrawStep step) const {
  if (Observer) Observer(step);
}

std::string ChartDriver::DisplayName() const {
  const ObjectState& objects = state_.Objects;
  const std::int32_t i = objects.CurrentObjectIndex;
  const auto& table = objects.Objects.InvestmentArray;
  if (i < 0 || static_cast<size_t>(i) >= table.size()) return {};
  return table[static_cast<size_t>(i)].DisplayName;
}

void ChartDriver::RedrawCurrentChart() {
  RedrawGraph(state_.Runtime.CurrentChartForm);
}

void ChartDriver::RedrawGraph(ChartWindowPort* window) {
  if (!host_.MainWindowVisible()) return;
  state_.Runtime.CurrentChartForm = window;
  if (window == nullptr || !state_.Redraw.ChartsLive) return;
  BusyGuard busy(*this);
  if (!state_.Redraw.SyncCombosOnRedraw) return;
  try {
    Redraw(*window);
  } catch (...) {
    // The redraw ends silently; what was drawn stays, RecalcNeeded tells the next redraw
    // whether the recompute still has to run.
  }
}

void ChartDriver::Redraw(ChartWindowPort& window) {
  ChartRuntime& rt = state_.Runtime;
  ChartWindowVars& vars = window.Vars();
  vars.AwaitsObject = false;
  const LanguageState& language = state_.Language();
  const bool metastock = state_.MetaStockMode;
  // The box and the status bar's read-out describe the bar under the pointer of the chart
  // drawn before, perhaps of another object: the next move over this chart shows its own.
  window.HideFloatingBox();
  host_.SetStatusPanelText(5, "");

  host_.SetSelectorPosition(Selector::Group, vars.pActiveIndex);
  host_.SetSelectorPosition(Selector::Object, state_.MainWindow.newState || metastock
                                                  ? vars.pObjIndex
                                                  : state_.MainWindow.IdObject_Index);
  // Setting the object selector may have loaded another object: this one is drawn.
  const std::int32_t object_index = state_.Objects.CurrentObjectIndex;

  // What was drawn shows also after a failure part-way; the panes the chart shows now may
  // need a larger window.
  struct DrawingScope {
    ChartWindowPort& window;
    DrawSurface& surface;
    explicit DrawingScope(ChartWindowPort& w) : window(w), surface(w.BeginDrawing()) {}
    ~DrawingScope() {
      window.EndDrawing();
      window.AskForLeastSize();
    }
  } drawing(window);
  DrawSurface& surface = drawing.surface;

  const ChartSettings& chart = ActiveChart(state_.Chart);
  const std::string object_text = metastock ? host_.SelectorText(Selector::Object) : std::string();
  const std::string display_name = metastock ? object_text : DisplayName();
  if (const auto caption = ChartCaption(metastock ? object_text : CaptionObjectName(display_name, language),
                                        chart.Period, language))
    window.SetCaption(*caption);

  const ChartWindowGeometry geometry = window.Geometry();
  ChartPanesShown shown = PanesShownBy(chart);
  ChartLayout layout = ComputeChartLayout(geometry, shown);

  // The series at hand may be another window's: each window draws its own object and period
  // with its own settings, whatever made it redraw; a plain resize of the window drawn last
  // computes nothing.
  const ChartRuntime::DataSource source{state_.Chart.ActiveChartIndex, object_index, chart.Period};
  if (state_.Redraw.RecalcNeeded || !(rt.DataFor == source)) {
    ShowBusy();  // the selectors may have loaded another object since the guard was taken
    rt.DataFor = {};
    Recompute(chart);
    rt.DataFor = source;
  }

  ChartData& data = rt.Data;
  const ChartStyle style =
      BuildChartStyle(chart, window.Caption(), state_.Objects.ActivePrices, data.PerformanceTexts);
  const std::int32_t total = BarCount(data.ChartSeries);
  ChartView view{0, 0, chart.DaySpace, chart.DayWidth, chart.Period};
  PositionChartView(vars.Scroll.View, object_index, layout.PricePane, view, total);

  // The header takes the lines the pane's width needs, and the panes make room for them. The
  // window's least height keeps room for those it needs at its least width, so that it does
  // not grow while the user narrows it.
  const PriceHeader header =
      PriceHeaderOf(surface, layout.PricePane, data.ChartSeries, style, view, language);
  if (header.Lines != shown.HeaderLines) {
    shown.HeaderLines = header.Lines;
    layout = ComputeChartLayout(geometry, shown);
  }
  ChartWindowGeometry narrowest = geometry;
  if (geometry.LeastWidthTwips > 0) narrowest.WidthTwips = geometry.LeastWidthTwips;
  vars.HeaderLinesAtLeastWidth = PriceHeaderOf(surface, ComputeChartLayout(narrowest, shown).PricePane,
                                               data.ChartSeries, style, view, language)
                                     .Lines;

  const ParameterState& parameters = state_.Parameters;
  const Messenger messenger = GetMessenger();
  Notify(RedrawStep::PricePane);
  PricePaneEnvironment environment;
  environment.ScaleSteps = &state_.ScaleSteps;
  environment.Language = &language;
  environment.Parameters = &parameters.CurrentParameters;
  environment.VerticalColorLines = chart.VerticalColorLines;
  environment.FishNet =
      FishNetRange{parameters.FishNetShortest, parameters.FishNetLongest, parameters.FishNetStep};
  environment.Messages = messenger;
  environment.ShowIndicatorErrors = state_.Chart.ShowIndicatorErrors;
  // The geometry is worked out before painting; the trend lines, the labels, the pointer
  // read-out and printing take this same value.
  rt.Plot = PricePlotOf(layout.PricePane, data.ChartSeries, style, view, header, state_.ScaleSteps, rt.Plot);
  rt.PlotWindow = &window;
  PaintPricePane(surface, rt.Plot, data, style, view, environment);

  if (chart.ShowVolume) {
    Notify(RedrawStep::VolumePane);
    DrawVolumePane(surface, view, layout.VolumePane, data.VolumePaneColors, data.ChartSeries, language);
  }
  if (chart.ShowIndicator1) {
    Notify(RedrawStep::IndicatorPane1);
    DrawIndicatorPane(surface, layout.IndicatorPane1, data.Lines(1).Line1, data.Lines(1).Line2,
                      data.PaneStyle(1), view);
  }
  if (chart.ShowIndicator2) {
    Notify(RedrawStep::IndicatorPane2);
    DrawIndicatorPane(surface, layout.IndicatorPane2, data.Lines(2).Line1, data.Lines(2).Line2,
                      data.PaneStyle(2), view);
  }

  Notify(RedrawStep::TrendLines);
  PlaceLines(window);
  PlaceLevelLabels(tools_, window);
  vars.Plot = rt.Plot;
  vars.Layout = layout;
  vars.Drawn = true;

  // The label set's key never depends on the language, so labels survive a change of it.
  std::int32_t& label_set = state_.Chart.LabelSets.at(static_cast<size_t>(state_.Chart.ActiveChartIndex));
  if (label_set == 0) {
    Notify(RedrawStep::LabelSetFetch);
    // MetaStock: one symbol may be in several folders, so the key names the folder too.
    const std::string label_name =
        metastock ? MetaStockObjectKey(state_.Objects, state_.MetaStockFolders, object_index) : display_name;
    label_set = state_.Labels.ShowStockLabels(LabelSetKey(label_name, chart.Period));
  }

  Notify(RedrawStep::ScrollBar);
  SetScrollbar(vars.Scroll, state_.Redraw.ScrollEventsEnabled, layout.WholeArea, view, total,
               [&window](const ScrollBarModel& bar) { window.ApplyScrollBar(bar); });
  Notify(RedrawStep::LabelScaling);
  state_.Labels.SetStockLabelsScaling(label_set, rt.Plot.ChartBars, rt.Plot.Scaling);
  Notify(RedrawStep::LabelDrawing);
  state_.Labels.RefreshStockLabels(window.BeginTextLabels(), label_set);
}

void ChartDriver::Recompute(const ChartSettings& chart) {
  Notify(RedrawStep::Recompute);
  ChartData& data = state_.Runtime.Data;
  const ParameterSet& parameters = state_.Parameters.CurrentParameters;
  const PriceSeries& prices = state_.Objects.ActivePrices;
  const Messenger messenger = GetMessenger();
  const IndicatorContext context = ChartContext(messenger, state_.Chart.ShowIndicatorErrors, chart.Period);

  BuildChartSeries(chart, prices, data);
  if (chart.ShowPriceMAV1 || chart.ShowPriceMAV2) CalcMovingAverageOverlays(chart, parameters, context, data);
  if (chart.ShowBollinger) CalcBollingerOverlay(parameters, context, data);
  if (chart.ShowParabolic) CalcParabolicOverlay(parameters, data);
  if (chart.ShowSignalColor)
    data.ColorSignalFlags = BuildColorSignalFromBars(chart.ColorSignallingIndicator, data.ChartPeriodBars,
                                                     chart.Period, parameters, messenger);
  // Panes and patterns come from the period's prices, never from the logarithms of the
  // exponential price scale.
  if (chart.ShowIndicator1) Check(CalcIndicatorPane(1, chart, parameters, context, state_.Language(), data));
  if (chart.ShowIndicator2) Check(CalcIndicatorPane(2, chart, parameters, context, state_.Language(), data));
  if (chart.ShowVolume) LoadVolumePaneColors(chart, data);
  CalcPerformanceFigures(prices, data);
  const ShownPatterns patterns = PatternsOf(chart);
  if (patterns.Any()) data.ChartPatternCodes = BuildReversalPatternArray(data.ChartPeriodBars, patterns);
  state_.Redraw.RecalcNeeded = false;
}

void ChartDriver::ShowGraphForm(bool new_window, OpeningObject object) {
  (void)OpenGraphForm(new_window, object, false);
}

ChartWindowPort* ChartDriver::OpenGraphForm(bool new_window, OpeningObject object, bool awaits_object) {
  RedrawFlags& flags = state_.Redraw;
  ChartRuntime& rt = state_.Runtime;
  if (!host_.IsPressed(kShowChartButton)) {
    if (rt.CurrentChartForm != nullptr) {
      host_.UnloadChartWindow(rt.CurrentChartForm);
      flags.ChartsLive = false;
    }
    return nullptr;
  }
  if (object == OpeningObject::InForce && state_.Objects.ActivePriceCount() < 2) {
    ShowInfoMessage(GetMessenger(), kTooFewDaysMessage);
    return nullptr;
  }
  if (state_.Objects.CurrentObjectIndex == -1) return nullptr;

  host_.SetCommandEnabled(kPrintMenuItem, true);
  host_.SetCommandEnabled(kPreviewMenuItem, true);
  host_.SetCommandEnabled(kPreviewButton, true);
  host_.SetCommandEnabled(kPrintButton, true);

  flags.SyncCombosOnRedraw = false;
  flags.RecalcNeeded = true;
  flags.ChartsLive = true;

  // The current chart's lines go into the file before a new window may re-read it, so the
  // records read back hold the lines drawn since the last store.
  (void)StoreTrendLines();

  ChartSettingsState& charts = state_.Chart;
  double top = 0;
  ChartWindowPort* window = nullptr;
  if (new_window) {
    top = charts.ActiveChartIndex * 100.0;
    window = host_.NewChartWindow();
    AddChartRecord(charts);
    // A table in step with the file (the store above wrote it or found it unchanged) is
    // not read back.
    if (!state_.Workspace.FileInStep)
      (void)ReadWorkspaceSettings(state_.Workspace, files_, fs::path(state_.ProgramFolder), GetMessenger(),
                                  WorkspaceReadKind::NewChartWindow);
    // The open windows keep showing their lines; the new one shows none until its object
    // is loaded into it.
    rt.TrendLines.Table.EnsurePlanes(charts.ActiveChartIndex);
    rt.TrendLines.Table.ReleasePlane(charts.ActiveChartIndex);
  } else {
    window = host_.DefaultChartWindow();
  }
  if (window == nullptr) return nullptr;

  window->PlaceTwips(top, 0);
  ChartWindowVars& vars = window->Vars();
  vars.pActiveIndex = host_.SelectorPosition(Selector::Group);
  vars.pObjIndex = state_.MainWindow.newStateMA ? state_.MainWindow.lst_Sel_Indx_obj
                                                : host_.SelectorPosition(Selector::Object);
  vars.GraphIndex = charts.LastChartIndex;
  // The default window opens again on the object in force with its lines: the window closed
  // before left its plane showing none.
  TrendLineTable& table = rt.TrendLines.Table;
  if (!new_window && object == OpeningObject::InForce && table.HasPlane(vars.GraphIndex) &&
      table.LoadedObject(vars.GraphIndex) == 0)
    (void)LoadStoredTrendLines(
        table, vars.GraphIndex, state_.Workspace,
        WorkspaceIndexOf(state_.Workspace, state_.Objects.Objects, state_.Objects.CurrentObjectIndex));
  window->FitToMainArea();

  flags.SyncCombosOnRedraw = true;
  vars.AwaitsObject = awaits_object;
  window->ShowWindow();
  return window;
}

void ChartDriver::ShowNewGraphFormThenLoad(OpeningObject object, const std::function<void()>& load) {
  ChartRuntime& rt = state_.Runtime;
  rt.OpeningChartForm = OpenGraphForm(true, object, true);
  if (load) load();
  // Cleared when the window went meanwhile; no one reads it after.
  ChartWindowPort* window = std::exchange(rt.OpeningChartForm, nullptr);
  if (window == nullptr || !window->Vars().AwaitsObject) return;
  window->Vars().AwaitsObject = false;
  if (window->IsVisible()) WindowResized(*window);
}

void ChartDriver::PlaceLines(ChartWindowPort& window) {
  ChartRuntime& rt = state_.Runtime;
  const Status placed =
      PlaceTrendLines(window.Vars().TrendLine, rt.TrendLines.EndFlags, rt.TrendLines.Table,
                      state_.Chart.ActiveChartIndex, ActiveChart(state_.Chart).Period, rt.Plot);
  window.ApplyLineItems();
  (void)placed;  // a failed placement leaves the lines out; the rest goes on
}

void ChartDriver::ScaleLabels() {
  const std::int32_t set = LabelSetOf(state_.Chart, state_.Chart.ActiveChartIndex);
  const PricePlotState& plot = state_.Runtime.Plot;
  if (set != 0) state_.Labels.SetStockLabelsScaling(set, plot.ChartBars, plot.Scaling);
}

ChartDriver::StandIn::StandIn(ChartDriver& driver, ChartWindowPort& window)
    : driver_(driver), window_(window) {
  ChartRuntime& rt = driver_.state_.Runtime;
  ChartSettingsState& charts = driver_.state_.Chart;
  const std::int32_t chart = window_.Vars().GraphIndex;
  if (&window_ == rt.CurrentChartForm || ChartRecordOf(charts, chart) == nullptr) return;
  standing_ = true;
  current_ = rt.CurrentChartForm;
  plot_window_ = rt.PlotWindow;
  chart_ = charts.ActiveChartIndex;
  ends_ = rt.TrendLines.EndFlags;
  rt.CurrentChartForm = &window_;
  charts.ActiveChartIndex = chart;
  swapped_ = &window_ != rt.PlotWindow;
  if (swapped_) {
    std::swap(rt.Plot, window_.Vars().Plot);
    rt.PlotWindow = &window_;
  }
  // The end flags of the window's lines, which the tools go by; its line items stay as
  // they are.
  LineItems placed = window_.Vars().TrendLine;
  (void)PlaceTrendLines(placed, rt.TrendLines.EndFlags, rt.TrendLines.Table, chart,
                        ActiveChart(charts).Period, rt.Plot);
  driver_.ScaleLabels();
}

ChartDriver::StandIn::~StandIn() {
  if (!standing_) return;
  ChartRuntime& rt = driver_.state_.Runtime;
  if (swapped_) std::swap(rt.Plot, window_.Vars().Plot);
  rt.PlotWindow = plot_window_;
  rt.CurrentChartForm = current_;
  driver_.state_.Chart.ActiveChartIndex = chart_;
  rt.TrendLines.EndFlags = ends_;
  driver_.ScaleLabels();
}

void ChartDriver::ShareDrawings() {
  ChartRuntime& rt = state_.Runtime;
  ChartWindowPort* current = rt.CurrentChartForm;
  if (current == nullptr) return;
  const TrendLineTable& table = rt.TrendLines.Table;
  const ChartSettingsState& charts = state_.Chart;
  const std::int32_t object = table.LoadedObject(charts.ActiveChartIndex);
  const std::int32_t label_set = LabelSetOf(charts, charts.ActiveChartIndex);
  for (ChartWindowPort* other : host_.OpenChartWindows()) {
    const std::int32_t chart = other->Vars().GraphIndex;
    if (other == current || !other->Vars().Drawn || ChartRecordOf(charts, chart) == nullptr) continue;
    const bool lines = object > 0 && table.LoadedObject(chart) == object;
    const bool labels = label_set != 0 && LabelSetOf(charts, chart) == label_set;
    if (!lines && !labels) continue;
    try {
      StandIn stand_in(*this, *other);
      if (lines) {
        PlaceLines(*other);
        PlaceLevelLabels(tools_, *other);
      }
      if (labels) {
        state_.Labels.RefreshStockLabels(other->BeginTextLabels(), label_set);
        other->EndDrawing();
      }
    } catch (...) {
      // That window shows its drawings as before; it places them again when it is drawn.
    }
  }
}

void ChartDriver::MakeCurrentChart(ChartWindowPort& window) {
  ChartRuntime& rt = state_.Runtime;
  rt.CurrentChartForm = &window;
  const std::int32_t chart = window.Vars().GraphIndex;
  if (ChartRecordOf(state_.Chart, chart) != nullptr) state_.Chart.ActiveChartIndex = chart;
  if (rt.PlotWindow == &window || !window.Vars().Drawn) return;
  // The window's image is its own; the plot, the lines' end flags, its line items and its
  // labels' scaling follow it.
  rt.Plot = window.Vars().Plot;
  rt.PlotWindow = &window;
  try {
    PlaceLines(window);
  } catch (...) {
    // The window keeps its line items; its next drawing places them.
  }
  ScaleLabels();
}

Status ChartDriver::StoreTrendLines() {
  return pk::StoreTrendLines(state_.Runtime.TrendLines.Table, state_.Chart.ActiveChartIndex,
                             state_.Objects.CurrentObjectIndex, state_.Workspace, files_,
                             fs::path(state_.ProgramFolder), GetMessenger());
}

void ChartDriver::HideTrendLineControls() {
  if (ChartWindowPort* window = state_.Runtime.CurrentChartForm) {
    HideLineItems(*window);
    window->RemoveLevelLabels();
  }
}

void ChartDriver::DeleteAllTrendLinesFromWindow(ChartWindowPort& window) {
  HideLineItems(window);
  window.RemoveLevelLabels();
}

std::string ChartDriver::BuildTag() const {
  std::vector<int> pressed;
  const int count = host_.ChartToolbarButtonCount();
  for (int b = 8; b <= count; ++b)
    if (host_.IsPressed("Toolbar2." + std::to_string(b))) pressed.push_back(b);
  return ChartWindowTag(state_.Chart.ActiveChartIndex, host_.SelectorText(Selector::Object),
                        host_.SelectorText(Selector::Group), pressed);
}

void ChartDriver::WindowActivated(ChartWindowPort& window) {
  host_.SetPressed(kShowChartButton, true);
  host_.SetPressed(kGraphMenuItem, false);
  if (state_.Chart.FloatingPriceBox) host_.SetPressed(kFloatingBoxButton, true);
  window.Vars().Tag = BuildTag();
}

void ChartDriver::WindowDeactivated(ChartWindowPort& /*window*/) {
  (void)StoreTrendLines();
}

void ChartDriver::WindowResized(ChartWindowPort& window) {
  ChartWindowVars& vars = window.Vars();
  if (window.IsVisible()) {
    MainWindowFlags& main = state_.MainWindow;
    main.SuppressObjectClick = true;
    state_.Runtime.CurrentChartForm = &window;
    state_.Chart.ActiveChartIndex = vars.GraphIndex;
    // Setting a selector runs its click, and the group's refills the object list: when both
    // already show this window's group and object (a resize of the shown chart), there is
    // nothing to load.
    const bool shown = host_.SelectorPosition(Selector::Group) == vars.pActiveIndex &&
                       host_.SelectorPosition(Selector::Object) == vars.pObjIndex;
    if (!shown) host_.SetSelectorPosition(Selector::Group, vars.pActiveIndex);
    main.SuppressObjectClick = false;
    if (!shown) host_.SetSelectorPosition(Selector::Object, vars.pObjIndex);
  }
  // A new window whose object is loaded next is drawn by that load.
  if (vars.AwaitsObject) return;
  // The drawing fits the window's own view to its new width.
  RedrawGraph(&window);
}

void ChartDriver::ScrollBarMoved(ChartWindowPort& window, std::int32_t value) {
  ChartScrollBar& scroll = window.Vars().Scroll;
  scroll.Bar.Value = value;
  if (ScrollBarChanged(scroll, state_.Redraw.ScrollEventsEnabled, value)) RedrawGraph(&window);
}

void ChartDriver::WindowKey(ChartKeyAction action) {
  switch (action) {
    case ChartKeyAction::PreviousObject:
      host_.PreviousObject();
      break;
    case ChartKeyAction::NextObject:
      host_.NextObject();
      break;
    case ChartKeyAction::FibonacciMoveTool:
      state_.Runtime.ToolMode = kToolModeMoveFibonacci;
      state_.Runtime.ToolAfterGrab.reset();
      break;
    case ChartKeyAction::NoTool: {
      // The tool the buttons show acts again, so a button left pressed is never idle. A
      // grab goes on with no tool until the release: a group held moves as its diagonal.
      ChartRuntime& rt = state_.Runtime;
      const std::int32_t chosen = ChosenTool ? ChosenTool() : kToolModeNone;
      const bool held = rt.GrabKind != kGrabNone;
      rt.ToolMode = held ? kToolModeNone : chosen;
      if (held && chosen != kToolModeNone) rt.ToolAfterGrab = chosen;
      break;
    }
    case ChartKeyAction::None:
      break;
  }
}

void ChartDriver::WindowUnloaded(ChartWindowPort& window) {
  // The window's lines are stored for its object and its plane shows none: the object's
  // lines leave memory with the last window that showed them. A plane another open window
  // draws from stays as it is.
  const std::int32_t chart = window.Vars().GraphIndex;
  bool drawn_elsewhere = false;
  for (ChartWindowPort* other : host_.OpenChartWindows())
    drawn_elsewhere = drawn_elsewhere || (other != &window && other->Vars().GraphIndex == chart);
  if (!drawn_elsewhere)
    (void)LeaveObjectLines(state_.Runtime.TrendLines.Table, chart, state_.Workspace, files_,
                           fs::path(state_.ProgramFolder), GetMessenger());
  WindowDestroyed(&window);
  // Closed during a drag, it sees no release: the grab ends here.
  tools_.EndGrab();
  host_.SetPressed(kGraphMenuItem, false);
  state_.Redraw.ChartsLive = false;
  host_.SetCommandEnabled(kPrintMenuItem, false);
  host_.SetCommandEnabled(kPreviewMenuItem, false);
  host_.SetPressed(kShowChartButton, false);
}

void ChartDriver::WindowDestroyed(ChartWindowPort* window) {
  ChartRuntime& rt = state_.Runtime;
  if (rt.CurrentChartForm == window) rt.CurrentChartForm = nullptr;
  if (rt.OpeningChartForm == window) rt.OpeningChartForm = nullptr;
  if (rt.PlotWindow == window) rt.PlotWindow = nullptr;
}

}  // namespace pk
