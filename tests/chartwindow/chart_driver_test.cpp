// The chart driver: the redraw's guards, order and failure recovery, the caption and the
// label key, the pattern codes and panes on both price scales, ShowGraphForm's branches,
// the lines kept when a new window opens, and the chart window's own small rules.
#include "chartwindow/chart_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "chart/label_library.h"
#include "chart/trend_line_placement.h"
#include "chartwindow/chart_driver_fakes.h"
#include "core/text_codec.h"
#include "shell/shell_state.h"
#include "support/price_walk.h"
#include "support/started_state.h"

namespace pk {
namespace {

using test::FakeChartWindow;

// Starts each test from a loaded state without windows: two catalogue objects after an empty slot
// 0, 600 random-walk bars for object 1 and a workspace record per object; the fixture window
// points at chart record 1, group 4 and object 2, and the host forwards unloads to the driver.
class ChartDriverTest : public testing::Test {
 protected:
  ChartDriverTest() {
    test::RunLoadWithoutWindows(state, env);
    state.Parameters.CurrentParameters = RegistryDefaultParameters();
    state.Redraw.ChartsLive = true;  // a chart window is open
    Catalogue& catalogue = state.Objects.Objects;
    catalogue.InvestmentArray = {InvestInfo{}, InvestInfo{FixedText("ALFA", 20), FixedText("Alfa AB", 20), 3},
                                 InvestInfo{FixedText("BETA", 20), FixedText("Beta AB", 20), 3}};
    catalogue.InvestmentCount = 2;
    state.Objects.ActivePrices = test::RandomWalkBars(600);
    state.Objects.CurrentObjectIndex = 1;
    state.Workspace.Workspace = {WorkspaceRecord{}, FreshWorkspaceRecord("Alfa AB"),
                                 FreshWorkspaceRecord("Beta AB")};
    // One trend-line plane to begin with; a later test checks that the count grows as windows
    // open.
    ResetTrendLineTable(state.Runtime.TrendLines.Table, 1);  // as start-up does
    host.driver = &driver;
    window.Vars().GraphIndex = 1;
    window.Vars().pActiveIndex = 4;
    window.Vars().pObjIndex = 2;
  }

  // Record 1 is the one the fixture window's GraphIndex names, so changes made here reach the next
  // redraw.
  ChartSettings& Chart() { return state.Chart.ChartTable[1]; }
  void RecordSteps() {
    steps.clear();
    // The driver calls Observer at each step it starts; clearing first keeps only the steps of the
    // coming redraw.
    driver.Observer = [this](RedrawStep s) { steps.push_back(s); };
  }
  void Redraw() { driver.RedrawGraph(&window); }
  // Dereferences the stored bytes, so it is only called once the workspace file has been written.
  Bytes WorkspaceFile() const { return *files.Get("/prog/wspset.dat"); }

  MemoryFileSystem files;
  SettingsStore store{"/config/settings.ini", files};
  RecordingPresenter presenter;
  ShellEnvironment env{store, files, presenter};
  ShellState state;
  test::FakeChartHost host;
  // Members are built in declaration order, so files, presenter, state and host exist before the
  // driver takes references to them.
  ChartDriver driver{ChartDriverStateOf(state), host, files, presenter};
  FakeChartWindow window;
  std::vector<RedrawStep> steps;
};

TEST_F(ChartDriverTest, RedrawRunsItsStepsInTheFixedOrder) {
  Chart().ShowVolume = Chart().ShowIndicator1 = Chart().ShowIndicator2 = true;
  Chart().Indicator1 = "MACD";
  Chart().Indicator2 = "Relative Strength Index";
  RecordSteps();
  Redraw();
  using S = RedrawStep;
  EXPECT_EQ(steps, (std::vector<S>{S::Recompute, S::PricePane, S::VolumePane, S::IndicatorPane1,
                                   S::IndicatorPane2, S::TrendLines, S::LabelSetFetch, S::ScrollBar,
                                   S::LabelScaling, S::LabelDrawing}));
  // The recompute ran, so the flag is cleared; the second redraw below skips the recompute for
  // that reason.
  EXPECT_FALSE(state.Redraw.RecalcNeeded);
  EXPECT_EQ(state.Runtime.CurrentChartForm, &window);
  // The display name of object 1, then the period's Swedish name.
  EXPECT_EQ(window.caption, "Alfa AB - Dag");
  // The busy state is taken once and released once around the whole redraw.
  EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
  EXPECT_FALSE(state.Runtime.RedrawBusy);
  EXPECT_EQ(window.begun, 1);
  EXPECT_EQ(window.ended, 1);
  EXPECT_EQ(window.least_size_asks, 1);  // the panes shown may need more room
  EXPECT_FALSE(window.surface.Ops().empty());
  // The selectors are set from the window first.
  ASSERT_GE(host.set_positions.size(), 2u);
  EXPECT_EQ(host.set_positions[0], std::make_pair(Selector::Group, 4));
  EXPECT_EQ(host.set_positions[1], std::make_pair(Selector::Object, 2));

  // No recompute and no label fetch the next time; volume and panes drop out when hidden.
  // Without the recompute the redraw is quick: no wait pointer.
  Chart().ShowVolume = Chart().ShowIndicator1 = false;
  RecordSteps();
  host.busy.clear();
  Redraw();
  EXPECT_EQ(steps, (std::vector<S>{S::PricePane, S::IndicatorPane2, S::TrendLines, S::ScrollBar,
                                   S::LabelScaling, S::LabelDrawing}));
  // With no recompute the busy state is never taken.
  EXPECT_TRUE(host.busy.empty());
  EXPECT_FALSE(state.Runtime.RedrawBusy);
}

TEST_F(ChartDriverTest, RedrawGuards) {
  struct Row {
    const char* name;
    bool main_visible;
    bool charts_live;
    bool sync_combos;
    bool with_window;
    bool current_set;  // CurrentChartForm becomes the window
    bool busy;         // the busy guard was taken (and released)
  };
  // Only the last row reaches the busy guard; with the charts not live or the selectors not
  // synchronised the window still becomes current, and in no row does drawing begin, RecalcNeeded
  // change or a selector move.
  for (const Row& row : {Row{"main hidden", false, true, true, true, false, false},
                         Row{"no window", true, true, true, false, false, false},
                         Row{"charts not live", true, false, true, true, true, false},
                         Row{"selectors not synchronised", true, true, false, true, true, true}}) {
    SCOPED_TRACE(row.name);
    // The fixture is shared across rows, so each row resets what the previous one may have
    // changed.
    state.Runtime.CurrentChartForm = nullptr;
    host.busy.clear();
    window.begun = 0;
    host.visible = row.main_visible;
    state.Redraw.ChartsLive = row.charts_live;
    state.Redraw.SyncCombosOnRedraw = row.sync_combos;
    state.Redraw.RecalcNeeded = true;
    driver.RedrawGraph(row.with_window ? &window : nullptr);
    EXPECT_EQ(state.Runtime.CurrentChartForm, row.current_set ? &window : nullptr);
    EXPECT_EQ(host.busy, (row.busy ? std::vector<bool>{true, false} : std::vector<bool>()));
    EXPECT_EQ(window.begun, 0);
    EXPECT_TRUE(state.Redraw.RecalcNeeded);
    EXPECT_TRUE(host.set_positions.empty());
  }
}

TEST_F(ChartDriverTest, FailureEndsTheRedrawSilentlyAndKeepsRecalcNeededWhenInTheRecompute) {
  // An exception from a step is caught inside RedrawGraph: the test sees no throw and the
  // presenter shows no message.
  driver.Observer = [](RedrawStep s) {
    if (s == RedrawStep::Recompute) throw std::runtime_error("injected");
  };
  Redraw();
  // The failure came during the recompute, so the recompute stays owed to the next redraw.
  EXPECT_TRUE(state.Redraw.RecalcNeeded);
  EXPECT_FALSE(state.Runtime.RedrawBusy);
  EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
  // Drawing that was begun is still ended, so the window shows the partial picture.
  EXPECT_EQ(window.ended, window.begun);  // what was drawn is shown
  EXPECT_TRUE(presenter.shown().empty());

  // A failure after the recompute leaves it done.
  driver.Observer = [](RedrawStep s) {
    if (s == RedrawStep::TrendLines) throw std::runtime_error("injected");
  };
  Redraw();
  EXPECT_FALSE(state.Redraw.RecalcNeeded);
  EXPECT_FALSE(state.Runtime.RedrawBusy);
  // LabelSetFetch comes after TrendLines in the step order, so the throw leaves record 1 without a
  // label set.
  EXPECT_EQ(state.Chart.LabelSets[1], 0);  // the redraw ended before the label step
}

// A line that cannot be placed (a flat range has no price scale) loses only the lines.
TEST_F(ChartDriverTest, AFailedTrendLinePlacementLeavesTheRestOfTheRedraw) {
  // Every bar from index 1 on gets the same price, 10, so the visible range has no height.
  PriceSeries& prices = state.Objects.ActivePrices;
  for (size_t i = 1; i < prices.size(); ++i)
    prices[i].Open = prices[i].Close = prices[i].High = prices[i].Low = 10;
  TrendLine line;
  line.InUse = kFlagTrue;
  line.Date1 = prices[prices.size() - 20].Date;
  line.Date2 = prices.back().Date;
  line.Price1 = line.Price2 = 10;
  // Plane 1, day period, slot 1: the plane the fixture window draws.
  state.Runtime.TrendLines.Table.Line(1, kPeriodDay, 1) = line;
  RecordSteps();
  Redraw();
  LineItems items{};
  TrendLineEndFlags flags;
  // Confirms directly that the placement fails on this data, so the step list below shows the
  // failure absorbed rather than a line never tried.
  ASSERT_FALSE(
      PlaceTrendLines(items, flags, state.Runtime.TrendLines.Table, 1, kPeriodDay, state.Runtime.Plot).ok());
  using S = RedrawStep;
  // TrendLines is still reported and every later step still runs; neither indicator pane appears,
  // as no indicator is switched on in this test.
  EXPECT_EQ(steps, (std::vector<S>{S::Recompute, S::PricePane, S::VolumePane, S::TrendLines, S::LabelSetFetch,
                                   S::ScrollBar, S::LabelScaling, S::LabelDrawing}));
  EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(ChartDriverTest, ObjectSelectorFromTheWindowOrTheRememberedPosition) {
  struct Row {
    bool new_state;
    bool metastock;
    int expected;
  };
  // The remembered position differs from the window's object 2, so each row shows which source was
  // used.
  state.MainWindow.IdObject_Index = 7;
  // New state takes the window's object; otherwise the remembered 7, except in MetaStock mode,
  // which again takes the window's 2.
  for (const Row& row : {Row{true, false, 2}, Row{false, false, 7}, Row{false, true, 2}}) {
    host.set_positions.clear();
    state.MainWindow.newState = row.new_state;
    state.Startup.MetaStockMode = row.metastock;
    Redraw();
    ASSERT_GE(host.set_positions.size(), 2u);
    EXPECT_EQ(host.set_positions[1], std::make_pair(Selector::Object, row.expected)) << row.new_state;
  }
}

TEST_F(ChartDriverTest, CaptionTranslatesThePeriodWhileTheLabelKeyDoesNot) {
  state.Language().CurrentLanguage = kEnglish;
  Chart().Period = kPeriodWeek;
  Redraw();
  EXPECT_EQ(window.caption, "Alfa AB - Week");
  // The label key uses the Swedish period name and no spaces around the dash, so the set fetched
  // under English is the one stored for "Alfa AB-Vecka".
  const std::int32_t english_set = state.Chart.LabelSets[1];
  ASSERT_NE(english_set, 0);
  EXPECT_EQ(state.Labels.ShowStockLabels("Alfa AB-Vecka"), english_set);

  // Clearing the stored set forces a fresh fetch, which under Swedish finds the same set.
  state.Chart.LabelSets[1] = 0;
  state.Language().CurrentLanguage = kSwedish;
  Redraw();
  EXPECT_EQ(window.caption, "Alfa AB - Vecka");
  EXPECT_EQ(state.Chart.LabelSets[1], english_set);

  // Another period code leaves the caption; a blank name is "Ingen".
  state.Objects.Objects.InvestmentArray[1].DisplayName = std::string(20, ' ');
  Chart().Period = 4;
  Redraw();
  EXPECT_EQ(window.caption, "Alfa AB - Vecka");
  Chart().Period = kPeriodDay;
  Redraw();
  EXPECT_EQ(window.caption, "Ingen - Dag");
}

TEST_F(ChartDriverTest, PatternCodesAndPanesDoNotDependOnThePriceScale) {
  ChartSettings& chart = Chart();
  chart.ShowIndicator1 = chart.ShowIndicator2 = true;
  chart.Indicator1 = "Stochastic";
  chart.Indicator2 = "Average True Range";
  chart.ShowKeyReversalDay = chart.ShowReversalDay = chart.ShowOneDayReversal = chart.ShowTwoDayReversal =
      chart.ShowPatternGap = chart.ShowReversalGap = true;
  // Bar 300 closes at 79 % of its range: no one-day reversal in prices, but one on the
  // logarithmic scale (84 %).
  PriceSeries& bars = state.Objects.ActivePrices;
  const float base = bars[299].Low;
  bars[300].Low = 0.5F * base;
  bars[300].High = base;
  bars[300].Open = 0.6F * base;
  // Close = 0.5b + 0.395b = 0.895b in a range 0.5b..b: (0.895 - 0.5) / 0.5 = 0.79 on prices,
  // ln(1.79) / ln(2) ≈ 0.84 on the logarithmic scale.
  bars[300].Close = 0.5F * base + 0.79F * 0.5F * base;
  for (std::int32_t period : {kPeriodDay, kPeriodWeek}) {
    SCOPED_TRACE(period);
    chart.Period = period;
    chart.ExponentialPrice = false;
    // Forced each time, since a redraw with RecalcNeeded false skips the recompute and would keep
    // the old series.
    state.Redraw.RecalcNeeded = true;
    Redraw();
    // Copied, since the next redraw overwrites Runtime.Data; exponential below is a reference to
    // that same data.
    const ChartData linear = state.Runtime.Data;
    chart.ExponentialPrice = true;
    state.Redraw.RecalcNeeded = true;
    Redraw();
    const ChartData& exponential = state.Runtime.Data;
    ASSERT_FALSE(state.Redraw.RecalcNeeded);
    EXPECT_NE(exponential.ChartSeries, linear.ChartSeries);  // the price pane is logarithmic
    EXPECT_EQ(exponential.ChartPatternCodes, linear.ChartPatternCodes);
    for (int pane : {1, 2}) {
      EXPECT_EQ(exponential.IndicatorLines[pane - 1].Line1, linear.IndicatorLines[pane - 1].Line1) << pane;
      EXPECT_EQ(exponential.IndicatorLines[pane - 1].Line2, linear.IndicatorLines[pane - 1].Line2) << pane;
    }
    // On days the linear code at bar 300 is 0, and the equality above means the logarithmic scale
    // finds no one-day reversal there either.
    if (period == kPeriodDay) {
      EXPECT_EQ(linear.ChartPatternCodes[300], 0);
    }
  }
}

TEST_F(ChartDriverTest, ShowGraphFormWithTheButtonReleasedClosesTheCurrentChart) {
  state.Runtime.CurrentChartForm = &window;
  // With the button released, ShowGraphForm closes the current window instead of opening one.
  host.pressed.clear();
  driver.ShowGraphForm(false);
  EXPECT_EQ(host.unloaded, (std::vector<ChartWindowPort*>{&window}));
  EXPECT_FALSE(state.Redraw.ChartsLive);
  EXPECT_FALSE(host.enabled.at(std::string(kPrintMenuItem)));
  EXPECT_FALSE(host.enabled.at(std::string(kPreviewMenuItem)));
  EXPECT_EQ(state.Runtime.CurrentChartForm, nullptr);
  // The fixture window was not made by the host, so the host owns no windows.
  EXPECT_TRUE(host.windows.empty());
}

TEST_F(ChartDriverTest, ShowGraphFormRefusesFewerThanTwoBarsAndAnEmptyList) {
  // Two entries count as one bar, below the minimum of two: an information message and nothing
  // else.
  state.Objects.ActivePrices.resize(2);  // one bar
  driver.ShowGraphForm(false);
  ASSERT_EQ(presenter.shown().size(), 1u);
  EXPECT_EQ(presenter.last().text, kTooFewDaysMessage);
  EXPECT_EQ(presenter.last().icon, MessageIcon::Information);

  state.Objects.ActivePrices = test::RandomWalkBars(10);
  // With no current object the form is refused without a message: the count stays 1, no window
  // opens and no command is enabled.
  state.Objects.CurrentObjectIndex = -1;
  driver.ShowGraphForm(false);
  EXPECT_EQ(presenter.shown().size(), 1u);
  EXPECT_TRUE(host.windows.empty());
  EXPECT_TRUE(host.enabled.empty());
}

TEST_F(ChartDriverTest, ShowGraphFormOpensAndReusesTheDefaultWindow) {
  state.Redraw = RedrawFlags{false, false, true, true};
  // The host's selector positions become the new window's group and object.
  host.positions = {{Selector::Group, 3}, {Selector::Object, 5}};
  driver.ShowGraphForm(false);
  ASSERT_EQ(host.windows.size(), 1u);
  FakeChartWindow& opened = *host.windows[0];
  EXPECT_TRUE(opened.shown);
  EXPECT_TRUE(opened.fitted);
  // The default window is placed at the top left and fitted to the main area.
  EXPECT_EQ(opened.top, 0);
  EXPECT_EQ(opened.left, 0);
  EXPECT_EQ(opened.Vars().pActiveIndex, 3);
  EXPECT_EQ(opened.Vars().pObjIndex, 5);
  EXPECT_EQ(opened.Vars().GraphIndex, 1);
  EXPECT_TRUE(state.Redraw.ChartsLive && state.Redraw.RecalcNeeded && state.Redraw.SyncCombosOnRedraw);
  for (std::string_view key : {kPrintMenuItem, kPreviewMenuItem, kPreviewButton, kPrintButton})
    EXPECT_TRUE(host.enabled.at(std::string(key))) << key;

  // With newStateMA set the object index comes from lst_Sel_Indx_obj; the default window is reused
  // and no chart record is added, the table still holding slots 0 and 1.
  state.MainWindow.newStateMA = true;
  state.MainWindow.lst_Sel_Indx_obj = 9;
  driver.ShowGraphForm(false);
  EXPECT_EQ(host.windows.size(), 1u);  // the same window again
  EXPECT_EQ(opened.Vars().pObjIndex, 9);
  EXPECT_EQ(state.Chart.ChartTable.size(), 2u);
}

TEST_F(ChartDriverTest, NewWindowsCopyRecordOneAndStandBelowEachOther) {
  Chart().DaySpace = 4;
  // Record 2 differs from record 1 only in DaySpace, so the copies below show which record a new
  // window takes.
  ChartSettings active = Chart();
  active.DaySpace = 9;
  state.Chart.ChartTable.push_back(active);  // record 2, the active one
  state.Chart.LabelSets = {0, 0, 5};
  state.Chart.ActiveChartIndex = state.Chart.LastChartIndex = 2;

  driver.ShowGraphForm(true);
  driver.ShowGraphForm(true);
  ASSERT_EQ(host.windows.size(), 2u);
  // Tops 200 then 300 follow the active index, 2 and then 3, which each new window moves on by
  // one.
  EXPECT_EQ(host.windows[0]->top, 200);  // index 2 was active
  EXPECT_EQ(host.windows[1]->top, 300);
  EXPECT_EQ(host.windows[0]->Vars().GraphIndex, 3);
  EXPECT_EQ(host.windows[1]->Vars().GraphIndex, 4);
  ASSERT_EQ(state.Chart.ChartTable.size(), 5u);
  // Each new record copies record 1, not the active record 2, as DaySpace 4 confirms.
  EXPECT_EQ(state.Chart.ChartTable[3], state.Chart.ChartTable[1]);
  EXPECT_EQ(state.Chart.ChartTable[4], state.Chart.ChartTable[1]);
  EXPECT_EQ(state.Chart.ChartTable[4].DaySpace, 4);
  // Label sets grow by a zero per new record; the existing 5 is kept.
  EXPECT_EQ(state.Chart.LabelSets, (std::vector<std::int32_t>{0, 0, 5, 0, 0}));
  EXPECT_EQ(state.Chart.ActiveChartIndex, 4);
  EXPECT_EQ(state.Chart.LastChartIndex, 4);
  // The trend-line table now has as many planes as the chart table has records.
  EXPECT_EQ(state.Runtime.TrendLines.Table.PlaneCount(), 5);
}

// The window being opened is known while its object loads, and no longer after: a window
// the load closed is neither drawn nor held.
TEST_F(ChartDriverTest, TheOpeningWindowIsKnownWhileItsObjectLoadsOnly) {
  for (const bool closed_by_load : {false, true}) {
    SCOPED_TRACE(closed_by_load);
    // The windows of the round before stay alive: the driver may still name them.
    const std::size_t before = host.windows.size();
    ChartWindowPort* during = nullptr;
    RecordSteps();
    // The callback runs while the object loads; it reads the window being opened and, in the
    // second round, closes it through the host as a user would.
    driver.ShowNewGraphFormThenLoad(ChartDriver::OpeningObject::InForce, [&] {
      during = state.Runtime.OpeningChartForm;
      if (closed_by_load) host.UnloadChartWindow(during);
    });
    ASSERT_EQ(host.windows.size(), before + 1);
    EXPECT_EQ(during, host.windows.back().get());
    EXPECT_EQ(state.Runtime.OpeningChartForm, nullptr);
    // A window closed by its own load is not drawn: no price pane.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), RedrawStep::PricePane), closed_by_load ? 0 : 1);
    // A later open leaves no opening window behind either.
    driver.ShowGraphForm(true);
    EXPECT_EQ(state.Runtime.OpeningChartForm, nullptr);
  }
}

TEST_F(ChartDriverTest, NewWindowKeepsTheShownObjectsLinesInTheWorkspaceFile) {
  // Writes the workspace file first; it holds one record per catalogue object, two in all, and the
  // size check below shows the open keeps that size.
  ASSERT_TRUE(WriteWorkspaceSettings(state.Workspace, files, "/prog/", driver.GetMessenger()).ok());
  TrendLineTable& table = state.Runtime.TrendLines.Table;
  ASSERT_TRUE(LoadStoredTrendLines(table, 1, state.Workspace, 1));
  // A line drawn on the first window and not stored yet.
  TrendLine drawn{-1, 40100, 40150, 101.5F, 110.25F, 0, 1, 0, 0x0000FF};
  // The same line in day slot 1 and week slot 30 of plane 1, the plane the current window shows.
  table.Line(1, kPeriodDay, 1) = drawn;
  table.Line(1, kPeriodWeek, 30) = drawn;
  state.Runtime.CurrentChartForm = &window;

  driver.ShowGraphForm(true);
  const Bytes after_open = WorkspaceFile();
  ASSERT_EQ(after_open.size(), 2 * kWorkspaceRecordSize);
  // The stored record for the shown object holds both lines, and the untouched month slot stays
  // empty.
  const WorkspaceRecord stored = UnpackWorkspaceRecord(after_open);
  EXPECT_EQ(stored.Lines.Line(kPeriodDay, 1), drawn);
  EXPECT_EQ(stored.Lines.Line(kPeriodWeek, 30), drawn);
  EXPECT_EQ(stored.Lines.Line(kPeriodMonth, 1), TrendLine{});

  // The first window is deactivated and the new, empty plane is active: nothing is written.
  driver.WindowDeactivated(window);
  driver.ShowGraphForm(true);
  driver.WindowDeactivated(*host.windows[0]);
  EXPECT_EQ(WorkspaceFile(), after_open);
  EXPECT_EQ(state.Workspace.Record(1).Lines.Line(kPeriodDay, 1), drawn);
}

TEST_F(ChartDriverTest, WindowStepsOfTheTrendLineTableAndClosing) {
  // Every item starts visible, so the checks show which ones each step hides.
  for (LineItem& item : window.Vars().TrendLine) item.Visible = true;
  driver.HideTrendLineControls();  // no current chart window: nothing
  EXPECT_TRUE(window.Vars().TrendLine[0].Visible);
  state.Runtime.CurrentChartForm = &window;
  window.ShowLevelLabel(1, "/ 100%", 0, 0);
  // With a current window, items 0 to 29 are hidden and the level labels removed; item 30 is
  // outside the slots and stays.
  driver.HideTrendLineControls();
  for (int k = 0; k < 30; ++k) EXPECT_FALSE(window.Vars().TrendLine[k].Visible) << k;
  EXPECT_TRUE(window.labels.empty());                // the level labels go with their lines
  EXPECT_TRUE(window.Vars().TrendLine[30].Visible);  // belongs to no slot

  window.Vars().TrendLine[3].Visible = true;
  window.label_removals = 0;
  // Deleting all lines hides the items and removes the level labels in one call.
  driver.DeleteAllTrendLinesFromWindow(window);
  EXPECT_FALSE(window.Vars().TrendLine[3].Visible);
  EXPECT_EQ(window.label_removals, 1);

  host.pressed = {std::string(kShowChartButton), std::string(kGraphMenuItem)};
  // Closing the window releases both the show-chart button and the graph menu item, ends the live
  // charts and disables printing from the menu only.
  driver.WindowUnloaded(window);
  EXPECT_TRUE(host.pressed.empty());
  EXPECT_FALSE(state.Redraw.ChartsLive);
  EXPECT_FALSE(host.enabled.at(std::string(kPrintMenuItem)));
  EXPECT_FALSE(host.enabled.at(std::string(kPreviewMenuItem)));
  EXPECT_EQ(host.enabled.count(std::string(kPrintButton)), 0u);  // the toolbar is not touched
  EXPECT_EQ(state.Runtime.CurrentChartForm, nullptr);
}

TEST_F(ChartDriverTest, ActivationPressesButtonsAndBuildsTheTag) {
  state.Chart.FloatingPriceBox = true;
  host.texts = {{Selector::Object, "Objekt A"}, {Selector::Group, "Alla"}};
  // Only buttons 9 and 12 of the second toolbar are pressed; the graph menu item starts pressed
  // and must come out released.
  host.pressed = {std::string(kGraphMenuItem), "Toolbar2.9", "Toolbar2.12"};
  driver.WindowActivated(window);
  EXPECT_TRUE(host.IsPressed(kShowChartButton));
  EXPECT_FALSE(host.IsPressed(kGraphMenuItem));
  // Tag: graph index, object text and group text joined by ##, then button numbers each followed
  // by ##.
  EXPECT_EQ(window.Vars().Tag, "1 ## Objekt A ## Alla##9##12##24##");
}

TEST(ChartWindowTag, ButtonsFromEightWithoutTheSeparators) {
  // Numbers below 8 are dropped, and 11 and 15 are left out as separators; an empty list ends
  // right after the group's ##.
  EXPECT_EQ(ChartWindowTag(3, "B", "G", {1, 7, 8, 11, 13, 15, 22, 25}), "3 ## B ## G##8##13##22##25##");
  EXPECT_EQ(ChartWindowTag(1, "", "", {}), "1 ##  ## ##");
}

TEST(ChartKeys, ActionsFromTheEventItself) {
  using A = ChartKeyAction;
  struct Row {
    ChartKey key;
    bool pressed;
    bool ctrl;
    bool repeat;
    A action;
  };
  // Ctrl with Left or Right picks the previous or next object on press, repeats included; Z picks
  // the Fibonacci move on a first press whatever Ctrl, ignores key repeats, and on a release that
  // is not a repeat leaves no tool.
  const Row rows[] = {
      {ChartKey::Left, true, true, false, A::PreviousObject},
      {ChartKey::Right, true, true, false, A::NextObject},
      {ChartKey::Right, true, true, true, A::NextObject},
      {ChartKey::Left, true, false, false, A::None},
      {ChartKey::Left, false, true, false, A::None},
      {ChartKey::Z, true, false, false, A::FibonacciMoveTool},
      {ChartKey::Z, true, true, false, A::FibonacciMoveTool},
      {ChartKey::Z, true, false, true, A::None},
      {ChartKey::Z, false, false, true, A::None},
      {ChartKey::Z, false, false, false, A::NoTool},
      {ChartKey::Other, true, true, false, A::None},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ChartKeyActionFor(row.key, row.pressed, row.ctrl, row.repeat), row.action)
        << static_cast<int>(row.key) << row.pressed << row.ctrl << row.repeat;
}

TEST_F(ChartDriverTest, ZHeldPicksTheFibonacciMoveAndReleasingItLeavesNoTool) {
  state.Runtime.ToolMode = 2;
  // Holding Z replaces tool 2, and releasing it leaves no tool rather than restoring 2; the object
  // keys only reach the host.
  driver.WindowKey(ChartKeyAction::FibonacciMoveTool);
  EXPECT_EQ(state.Runtime.ToolMode, kToolModeMoveFibonacci);
  driver.WindowKey(ChartKeyAction::NoTool);
  EXPECT_EQ(state.Runtime.ToolMode, kToolModeNone);
  driver.WindowKey(ChartKeyAction::PreviousObject);
  driver.WindowKey(ChartKeyAction::NextObject);
  driver.WindowKey(ChartKeyAction::NextObject);
  EXPECT_EQ(host.previous, 1);
  EXPECT_EQ(host.next, 2);
}

// A grab that sees no left release, its window closed during the drag, ends there: the tool
// held over while Z was let go comes back, and no later release takes the tool the user
// chooses after.
TEST_F(ChartDriverTest, AGrabEndedByClosingItsWindowHoldsNoToolOver) {
  // The tool the user has chosen, which the ended grab brings back.
  driver.ChosenTool = [] { return 2; };
  state.Runtime.ToolMode = 2;
  driver.WindowKey(ChartKeyAction::FibonacciMoveTool);
  // A grab is in progress when Z is let go, so the tool is not restored at that point.
  state.Runtime.GrabKind = kGrabWhole;  // a group held
  state.Runtime.Grab = GrabOrigin::FibonacciGroup;
  driver.WindowKey(ChartKeyAction::NoTool);
  ASSERT_EQ(state.Runtime.ToolMode, kToolModeNone);
  // Closing the window ends the grab with no release seen: tool 2 returns and the grab is cleared.
  driver.WindowUnloaded(window);
  EXPECT_EQ(state.Runtime.ToolMode, 2);
  EXPECT_EQ(state.Runtime.GrabKind, kGrabNone);
  state.Runtime.ToolMode = 4;  // the user's next choice
  FakeChartWindow other;
  // A left release on another window finds no grab to end and leaves the user's tool 4.
  driver.Tools().Release(other, {kMouseLeft, 0, 10, 10});
  EXPECT_EQ(state.Runtime.ToolMode, 4);
}

// The user's move of the bar is the window's new first bar, drawn at once; while the drawing
// sets the bar up it is nothing.
TEST_F(ChartDriverTest, ScrollChangeMovesTheViewAndRedrawsOnlyWhenEnabled) {
  // A first redraw sets the scroll view; First above 10 keeps First - 10 in range.
  Redraw();
  const WindowView drawn = window.Vars().Scroll.View;
  ASSERT_GT(drawn.First, 10);
  state.Redraw.ScrollEventsEnabled = false;
  RecordSteps();
  // With scroll events off the bar value is stored, but the view and the drawing are untouched.
  driver.ScrollBarMoved(window, drawn.First - 10);
  EXPECT_EQ(window.Vars().Scroll.Bar.Value, drawn.First - 10);
  EXPECT_EQ(window.Vars().Scroll.View, drawn);
  EXPECT_TRUE(steps.empty());

  state.Redraw.ScrollEventsEnabled = true;
  // With events on, the same move redraws, and the view, the plot's first visible bar and the
  // not-newest flag all follow it.
  driver.ScrollBarMoved(window, drawn.First - 10);
  EXPECT_FALSE(steps.empty());
  EXPECT_EQ(window.Vars().Scroll.View.First, drawn.First - 10);
  EXPECT_EQ(FirstVisibleBar(state.Runtime.Plot), drawn.First - 10);
  EXPECT_FALSE(window.Vars().Scroll.View.Newest);
}

}  // namespace
}  // namespace pk
