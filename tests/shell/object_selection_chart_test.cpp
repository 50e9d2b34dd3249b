// The object selection driving the real chart driver: each choice of a group, an object or
// the next object redraws once, although the redraw puts the selectors back itself.
#include "shell/object_selection_chart.h"

#include <gtest/gtest.h>

#include "chartwindow/chart_driver_fakes.h"
#include "shell/own_files_fixture.h"

namespace pk {
namespace {

using test::FakeChartWindow;
using test::MemorySelectors;
using test::SelectionWorld;

// The main window as the driver sees it, over the test selectors: setting a position runs
// the click, as the real selectors do.
class SelectorChartHost final : public ChartHost {
 public:
  explicit SelectorChartHost(MemorySelectors& selectors) : sel_(selectors) {}
  FakeChartWindow window;
  int selector_sets = 0;

  bool MainWindowVisible() const override { return true; }
  void SetBusy(bool) override {}
  int SelectorPosition(Selector s) const override { return sel_.Position(s); }
  void SetSelectorPosition(Selector s, int position) override {
    ++selector_sets;
    sel_.SetPosition(s, position);
  }
  std::string SelectorText(Selector s) const override { return sel_.Text(s); }
  bool IsPressed(std::string_view key) const override { return key == kShowChartButton; }
  void SetPressed(std::string_view, bool) override {}
  void SetCommandEnabled(std::string_view, bool) override {}
  int ChartToolbarButtonCount() const override { return 25; }
  ChartWindowPort* DefaultChartWindow() override { return &window; }
  ChartWindowPort* NewChartWindow() override { return &window; }
  void UnloadChartWindow(ChartWindowPort*) override {}
  void SetStatusPanelText(int, const std::string&) override {}
  void ShowChartMenu(ChartWindowPort&, int, int) override {}
  void SetMainWindowPointer(std::int32_t) override {}
  std::int32_t MainWindowPointer() const override { return 0; }
  void PreviousObject() override {}
  void NextObject() override {}

 private:
  MemorySelectors& sel_;
};

struct LiveChart {
  SelectionWorld w;
  SelectorChartHost host{w.selectors};
  ChartDriver driver{ChartDriverStateOf(w.state), host, w.files, w.presenter};
  int redraws = 0;

  LiveChart() {
    test::WriteOwnFiles(w);
    test::StartUp(w);
    w.selection.Services() = ChartServicesForObjectSelection(driver, w.state);
    driver.Observer = [this](RedrawStep step) { redraws += step == RedrawStep::PricePane; };
    // The first chart window opens and its first resize draws it.
    driver.ShowGraphForm(false);
    driver.WindowResized(host.window);
    redraws = 0;
  }
};

TEST(ObjectSelectionChart, EachChoiceRedrawsOnceAndTheWindowKeepsItsPositions) {
  LiveChart c;
  SelectionWorld& w = c.w;
  ASSERT_EQ(w.state.Runtime.CurrentChartForm, &c.host.window);
  EXPECT_EQ(c.host.window.caption, "ABJ - Dag");

  w.ChooseObject("Atvik Kraft");
  EXPECT_EQ(c.redraws, 1);
  EXPECT_EQ(c.host.window.caption, "Atvik Kraft - Dag");
  EXPECT_EQ(c.host.window.Vars().pObjIndex, 1);

  w.ChooseGroup("Banker");
  EXPECT_EQ(c.redraws, 2);
  EXPECT_EQ(c.host.window.caption, "Handelskassan - Dag");
  EXPECT_EQ(c.host.window.Vars().pActiveIndex, 3);
  EXPECT_EQ(c.host.window.Vars().pObjIndex, 0);

  w.selection.NextObject();
  EXPECT_EQ(c.redraws, 3);
  EXPECT_EQ(c.host.window.caption, "SEJ A - Dag");
  w.selection.NextObject();  // wraps to the first
  EXPECT_EQ(c.host.window.caption, "Handelskassan - Dag");
  w.selection.PreviousObject();
  EXPECT_EQ(c.host.window.caption, "SEJ A - Dag");
  EXPECT_EQ(c.redraws, 5);
}

// Resizing the shown chart redraws it once without refilling the object list; a window on
// another object than the selectors show still puts them on its own.
TEST(ObjectSelectionChart, AResizeRefillsNothingWhileTheSelectorsShowTheWindowsObject) {
  LiveChart c;
  SelectionWorld& w = c.w;
  w.ChooseObject("Atvik Kraft");
  c.redraws = 0;
  const int clears = w.selectors.clears;
  c.driver.WindowResized(c.host.window);
  EXPECT_EQ(c.redraws, 1);
  EXPECT_EQ(w.selectors.clears, clears);
  EXPECT_EQ(c.host.window.caption, "Atvik Kraft - Dag");

  c.host.window.Vars().pObjIndex = 0;
  c.driver.WindowResized(c.host.window);
  EXPECT_EQ(w.selectors.Position(Selector::Object), 0);
  EXPECT_EQ(c.host.window.caption, "ABJ - Dag");
}

TEST(ObjectSelectionChart, LinesDrawnOnTheChartAreStoredWhenTheObjectChanges) {
  LiveChart c;
  SelectionWorld& w = c.w;
  TrendLine line;
  line.InUse = kFlagTrue;
  line.Price1 = 100;
  line.Price2 = 120;
  w.state.Runtime.TrendLines.Table.Line(1, 1, 2) = line;
  w.ChooseObject("SEJ A");
  EXPECT_EQ(w.StoredWorkspace().Record(1).Lines.Line(1, 2), line);
  w.ChooseObject("ABJ");
  EXPECT_EQ(w.state.Runtime.TrendLines.Table.Line(1, 1, 2), line);
}

}  // namespace
}  // namespace pk
