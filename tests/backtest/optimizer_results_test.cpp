// The optimiser's result grid in the domain: cell texts, sorting, and the take-over of a
// row into the parameter set.
#include "backtest/optimizer_results.h"

#include <gtest/gtest.h>

#include "support/record_printers.h"

namespace pk {
namespace {

// Four rows in the column order of the note above. Rows 2 and 3 share the result 0.04, so sorting
// shows whether equal values keep their order. Row 0's largest is 0.087 and its result is 12.3456,
// which exercise the percentage scaling and the thousands separator.
const std::vector<OptimizeResultRow> kRows = {
    // P1, P2, P3, trades, wins, losses, largest, result
    {10, 30, 0, 4, 3, 1, 0.087f, 12.3456f},
    {5, 20, 0, 6, 2, 4, 0.1f, -0.01249f},
    {20, 40, 0, 6, 5, 1, 0.2f, 0.04f},
    {15, 30, 0, 2, 1, 1, 0.0f, 0.04f},
};

TEST(OptimizerResults, CellTexts) {
  // Column 0 is the one-based row number with a leading space. Largest and result are scaled by
  // 100 and shown to one decimal with a comma: 0.087 gives "8,7", and 12.3456 gives 1234.56, shown
  // as "1 234,6" with a space between the thousands.
  const std::string row0[] = {" 1", "10", "30", "0", "4", "3", "1", "8,7", "1 234,6"};
  for (int c = 0; c < kOptimizeColumns; ++c)
    EXPECT_EQ(OptimizeCellText("Moving Average", kRows, 0, c), row0[c]);
  // -0.01249 times 100 is -1.249, which rounds to one decimal as "-1,2".
  EXPECT_EQ(OptimizeCellText("Moving Average", kRows, 1, 8), "-1,2");
  EXPECT_EQ(OptimizeCellText("Moving Average", kRows, 3, 0), " 4");
  // For Parabolic, column 1 holds P1 in hundredths with trailing zeros dropped: 5 shows as "0,05"
  // and 20 as "0,2".
  const std::vector<OptimizeResultRow> parabolic = {{5, 0, 0, 1, 1, 0, 0, 0}, {20, 0, 0, 1, 1, 0, 0, 0}};
  EXPECT_EQ(OptimizeCellText("Parabolic", parabolic, 0, 1), "0,05");
  EXPECT_EQ(OptimizeCellText("Parabolic", parabolic, 1, 1), "0,2");
}

TEST(OptimizerResults, SortsStablyByTheShownNumbers) {
  // Results sort from high to low: row 0 (1 234,6), then rows 2 and 3, then row 1 (-1,2). Rows 2
  // and 3 both show 4,0, so they tie and stay in input order.
  std::vector<int> order = InitialOptimizeOrder("Moving Average", kRows);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 1}));  // 4,0 twice: the earlier row first
  struct Step {
    int column;
    std::vector<int> expected;
  };
  // Each step sorts the order left by the one before it. Columns 0 to 3 and 6 sort rising, and
  // columns 4, 5, 7 and 8 sort falling. For example, column 4 on {1,0,3,2} uses trades 6,4,2,6 and
  // gives {1,2,0,3}, with tied rows 1 and 2 kept in their prior order. Sorting column 6 twice
  // gives the same order, so a repeated column does not reverse.
  const Step steps[] = {
      {6, {0, 2, 3, 1}}, {6, {0, 2, 3, 1}}, {8, {0, 2, 3, 1}}, {0, {0, 1, 2, 3}}, {1, {1, 0, 3, 2}},
      {4, {1, 2, 0, 3}}, {5, {2, 0, 1, 3}}, {7, {2, 1, 0, 3}}, {2, {1, 0, 3, 2}}, {3, {1, 0, 3, 2}},
  };
  for (const Step& s : steps) {
    SortOptimizeRows("Moving Average", kRows, order, s.column);
    EXPECT_EQ(order, s.expected) << "column " << s.column;
  }
}

TEST(OptimizerResults, TakeOverQuestion) {
  // The comma is read as the decimal mark, so "0,05" fills Step and leaves P1 at 0.
  const OptimumParameters step = ReadOptimumCells("0,05", "0", "0");
  EXPECT_EQ(step.Step, 0.05f);
  EXPECT_EQ(step.P1, 0);
  // With the default language state, the question writes the step as " .05", with no leading zero.
  EXPECT_EQ(
      TakeOverQuestion(step, LanguageState{}),
      "Vill du överföra de markerade parametrarna ( .05, 0, 0) till parameterinställningarna och använda "
      "dessa?");
  const OptimumParameters lengths = ReadOptimumCells("10", "30", "0");
  EXPECT_EQ(lengths.P1, 10);
  EXPECT_EQ(lengths.P2, 30);
  // Texts keeps the cell's text as typed, beside the parsed number.
  EXPECT_EQ(lengths.Texts[1], "30");
}

TEST(OptimizerResults, AppliesTheMethodsFields) {
  struct Row {
    const char* method;
    // A null option means the method writes the same fields whatever the options are.
    Flag16 ParameterSet::*option;  // set off for the second pass
    std::vector<std::pair<std::string_view, double>> with_option;
    std::vector<std::pair<std::string_view, double>> without_option;
  };
  // Each row lists the fields that cells 7, 8 and 9 must land in. The first pass has the option
  // on; the second has it off, and then only the first length is taken over.
  const Row rows[] = {
      {"Moving Average", nullptr, {{"MAV1", 7}, {"MAV2", 8}}, {}},
      {"Price oscillator", nullptr, {{"PRIOSC1", 7}, {"PRIOSC2", 8}}, {}},
      {"Stochastic Oscillator", nullptr, {{"STO", 7}, {"STOSlowing", 8}, {"MAVSTO", 9}}, {}},
      {"Momentum", &ParameterSet::MOMSignalUseMAV, {{"MOM", 7}, {"MAVMOM", 8}}, {{"MOM", 7}}},
      {"Money Flow Index",
       &ParameterSet::MFISignalUseMAV,
       {{"MFILength", 7}, {"MAVMFI", 8}},
       {{"MFILength", 7}}},
      {"Relative Strength Index", &ParameterSet::RSISignalUseMAV, {{"RSI", 7}, {"MAVRSI", 8}}, {{"RSI", 7}}},
      {"Ease Of Movement",
       &ParameterSet::PlotEaseOfMovementAndMAV,
       {{"EaseOfMovementLength", 7}, {"EaseOfMovementMAVLength", 8}},
       {{"EaseOfMovementLength", 7}}},
      {"Rate-of-change",
       &ParameterSet::PlotRateOfChangeAndMAV,
       {{"RateOfChangeLength", 7}, {"RateOfChangeMAVLength", 8}},
       {{"RateOfChangeLength", 7}}},
      {"TRIX", &ParameterSet::PlotTRIXAndMAV, {{"TRIXLength", 7}, {"TRIXMAVLength", 8}}, {{"TRIXLength", 7}}},
  };
  OptimumParameters optimum = ReadOptimumCells("7", "8", "9");
  const auto expect = [](const ParameterSet& before, const ParameterSet& after,
                         const std::vector<std::pair<std::string_view, double>>& changed) {
    // The wanted set is the untouched set plus the listed changes, so comparing whole sets also
    // catches any field changed that should not be.
    ParameterSet wanted = before;
    for (const auto& [key, value] : changed)
      std::visit(
          [&wanted, v = value](auto m) {
            using T = std::remove_reference_t<decltype(wanted.*m)>;
            // Only arithmetic members take the double. Any other member type is left as it was
            // before.
            if constexpr (std::is_arithmetic_v<T>) wanted.*m = static_cast<T>(v);
          },
          FindParameterField(key)->member);
    EXPECT_EQ(after, wanted);
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.method);
    ParameterSet before = RegistryDefaultParameters();
    if (r.option) before.*r.option = kFlagTrue;
    ParameterSet after = before;
    ApplyOptimumParameters(r.method, optimum, after);
    expect(before, after, r.with_option);
    // Rows without an option have no second pass.
    if (!r.option) continue;
    before.*r.option = kFlagFalse;
    after = before;
    ApplyOptimumParameters(r.method, optimum, after);
    expect(before, after, r.without_option);
  }

  ParameterSet params = RegistryDefaultParameters();
  const ParameterSet before = params;
  ApplyOptimumParameters("Parabolic", ReadOptimumCells("0,05", "0", "0"), params);
  EXPECT_EQ(params.AF, 0.05f);
  // Parabolic changes only AF: once AF is put back, the set must equal the original.
  params.AF = before.AF;
  EXPECT_EQ(params, before);
}

}  // namespace
}  // namespace pk
