// The drawing toolbar's commands as tables of clicks: tool modes, the released buttons,
// colours, and delete all and store.
#include "shell/drawing_commands.h"

#include <gtest/gtest.h>

#include <set>

namespace pk {
namespace {

// A toolbar whose click toggles a check button first, as the real one does.
struct FakeToolbar : DrawingToolbarPort {
  std::set<int> pressed;
  int deletes = 0;
  int stores = 0;
  bool IsButtonPressed(int b) const override { return pressed.count(b) > 0; }
  void SetButtonPressed(int b, bool p) override {
    if (p)
      pressed.insert(b);
    else
      pressed.erase(b);
  }
  void DeleteAllTrendLines() override { ++deletes; }
  void StoreTrendLines() override { ++stores; }
};

// Buttons 1 to 4, 6 to 8 and 10 toggle on a click, while 5, 9 and every button from 11 up do not;
// the test flips only these before calling the handler.
bool IsCheckButton(int b) {
  return (b >= 1 && b <= 4) || (b >= 6 && b <= 8) || b == 10;
}

// One click as a table row, where ToolMode and the set of pressed buttons are taken before the
// click and checked after it.
struct ClickRow {
  const char* name;
  std::set<int> pressed_before;
  std::int32_t mode_before;
  int click;
  std::int32_t mode_after;
  std::set<int> pressed_after;
};

class DrawingToolbarClick : public testing::TestWithParam<ClickRow> {};

TEST_P(DrawingToolbarClick, SetsTheModeAndReleasesTheOthers) {
  const ClickRow& r = GetParam();
  FakeToolbar toolbar;
  toolbar.pressed = r.pressed_before;
  ChartRuntime runtime;
  runtime.ToolMode = r.mode_before;
  // The toggle runs before the handler, so the handler sees the state after the click. In
  // "TrendLineAgain", {1} becomes {} and the mode ends at 5. In "TrendLineAgainstHorizontal", {2}
  // becomes {1, 2} and the handler releases 2.
  if (IsCheckButton(r.click)) toolbar.SetButtonPressed(r.click, !toolbar.IsButtonPressed(r.click));
  drawingToolbar_ButtonClick(toolbar, runtime, r.click);
  EXPECT_EQ(runtime.ToolMode, r.mode_after);
  EXPECT_EQ(toolbar.pressed, r.pressed_after);
  // A tool click never touches the colour, so it stays at the 0 the runtime starts with.
  EXPECT_EQ(runtime.TrendLineColor, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DrawingToolbarClick,
    testing::Values(ClickRow{"TrendLineAgainstHorizontal", {2}, 3, 1, 2, {1}},
                    ClickRow{"TrendLineAgain", {1}, 2, 1, 5, {}},
                    ClickRow{"ParallelReleasesEveryOtherTool", {1, 3, 6, 8, 10}, 4, 4, 7, {4}},
                    ClickRow{"FibonacciReleasesTheLineTool", {1}, 2, 6, 9, {6}},
                    ClickRow{"FibonacciReleased", {6}, 9, 6, 5, {}},
                    ClickRow{"MoveFibonacci", {}, 5, 7, 10, {7}},
                    ClickRow{"TextToolReleasesTheEraseTool", {1, 10}, 2, 8, 6, {8}},
                    ClickRow{"DeleteToolAgainLeavesNoTool", {10}, 1, 10, 5, {}},
                    ClickRow{"DeleteToolReleasesTheTools", {1, 6, 7}, 2, 10, 1, {10}},
                    ClickRow{"DeleteToolReleasesTheTextTool", {8}, 6, 10, 1, {10}},
                    ClickRow{"SeparatorDoesNothing", {1}, 2, 5, 2, {1}},
                    ClickRow{"OutsideDoesNothing", {1}, 2, 23, 2, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Buttons 15 to 22 each set one fixed colour value. Button 21's value holds 128 in each of its
// three low bytes, which is 8421504.
TEST(DrawingToolbarColours, EachButtonSetsItsColourOnly) {
  const std::pair<int, std::uint32_t> rows[] = {{15, 255},
                                                {16, 65535},
                                                {17, 65280},
                                                {18, 16711680},
                                                {19, 16776960},
                                                {20, 16711935},
                                                {21, 128 + 128 * 256 + 128 * 65536},
                                                {22, 0}};
  for (const auto& [button, color] : rows) {
    FakeToolbar toolbar;
    ChartRuntime runtime;
    // The colour is set to 1 first, so that button 22, whose expected value is 0, still shows that
    // it wrote its colour.
    runtime.TrendLineColor = 1;
    // A tool mode is set before the click to prove that colour buttons leave the mode alone.
    runtime.ToolMode = kToolModeTrendLine;
    drawingToolbar_ButtonClick(toolbar, runtime, button);
    EXPECT_EQ(runtime.TrendLineColor, color) << button;
    EXPECT_EQ(runtime.ToolMode, kToolModeTrendLine);
  }
}

// Clicks 11 and 13 between them call DeleteAllTrendLines once and StoreTrendLines once.
TEST(DrawingToolbarLines, DeleteAllAndStoreRunTheirStepsOnly) {
  FakeToolbar toolbar;
  // A pressed button, a mode and a colour are set so the checks below can show that neither click
  // changes them.
  toolbar.pressed = {2};
  ChartRuntime runtime;
  runtime.ToolMode = kToolModeHorizontalLine;
  runtime.TrendLineColor = 255;
  drawingToolbar_ButtonClick(toolbar, runtime, 11);
  drawingToolbar_ButtonClick(toolbar, runtime, 13);
  EXPECT_EQ(toolbar.deletes, 1);
  EXPECT_EQ(toolbar.stores, 1);
  EXPECT_EQ(runtime.ToolMode, kToolModeHorizontalLine);
  EXPECT_EQ(runtime.TrendLineColor, 255u);
  EXPECT_EQ(toolbar.pressed, std::set<int>{2});
}

}  // namespace
}  // namespace pk
