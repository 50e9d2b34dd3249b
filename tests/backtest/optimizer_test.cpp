// The optimiser's run: the checks, the date mapping, the row shapes of the method loops,
// the progress figures and the refused-length rows.
#include "backtest/optimizer.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/price_walk.h"

namespace pk {
namespace {

// Inputs over the whole of a 300-bar walk (bars dated 40001...), no commission.
OptimizeInputs Inputs(std::string method, std::string start1, std::string stop1, std::string start2,
                      std::string stop2, std::string step) {
  // Only the first two ranges and the step vary. Days 0 to 99999 cover every bar of the walk.
  OptimizeInputs in;
  in.Method = std::move(method);
  in.Start1 = std::move(start1);
  in.Stop1 = std::move(stop1);
  in.Start2 = std::move(start2);
  in.Stop2 = std::move(stop2);
  in.Start3 = "2";
  in.Stop3 = "2";
  in.Step = std::move(step);
  in.StartDay = 0;
  in.EndDay = 99999;
  in.Options = RegistryDefaultParameters();
  return in;
}

// Built once and shared by every test that uses the default walk.
const PriceSeries& Walk300() {
  static const PriceSeries bars = test::RandomWalkBars(300);
  return bars;
}

using Triple = std::array<std::int32_t, 3>;
// Keeps only the parameter triples, in row order, so the expected tables are short.
std::vector<Triple> Parameters(const OptimizeRun& run) {
  std::vector<Triple> out;
  for (const OptimizeResultRow& r : run.Rows) out.push_back({r.P1, r.P2, r.P3});
  return out;
}

// Used only where the inputs must pass the checks. A refusal fails the test and returns the empty
// run.
OptimizeRun RunRows(const OptimizeInputs& in, const PriceSeries& bars = Walk300()) {
  OptimizeOutcome outcome = RunOptimization(in, bars);
  EXPECT_FALSE(outcome.Refusal.has_value()) << outcome.Refusal->Text;
  return outcome.Run;
}

TEST(Optimizer, MovingAverageRowsKeepTheLongAverageLonger) {
  // P1 10 to 25 and P2 5 to 20, both in steps of 5. P2 starts at P1, so 10 gives three rows and 20
  // gives one. P1 = 25 gives none because P2 stops at 20.
  EXPECT_EQ(
      Parameters(RunRows(Inputs("Moving Average", "10", "25", "5", "20", "5"))),
      (std::vector<Triple>{{10, 10, 0}, {10, 15, 0}, {10, 20, 0}, {15, 15, 0}, {15, 20, 0}, {20, 20, 0}}));
  // A start for P2 below P1 and a stop below it give no rows at all.
  EXPECT_EQ(Parameters(RunRows(Inputs("Price oscillator", "7", "7", "3", "3", "1"))), std::vector<Triple>{});
}

TEST(Optimizer, RowShapesPerMethod) {
  struct Row {
    const char* method;
    Flag16 ParameterSet::*option;
    bool on;
    std::vector<Triple> expected;
  };
  // With its option off, a method runs only the first range, with P2 = 0. TRIX without its option
  // still loops over P2, so each length appears twice. Momentum and Money Flow Index always give
  // two ranges here.
  const Row rows[] = {
      {"Momentum", nullptr, false, {{2, 3, 0}, {2, 6, 0}, {5, 3, 0}, {5, 6, 0}, {8, 3, 0}, {8, 6, 0}}},
      {"Relative Strength Index", &ParameterSet::RSISignalUseMAV, false, {{2, 0, 0}, {5, 0, 0}, {8, 0, 0}}},
      {"Relative Strength Index",
       &ParameterSet::RSISignalUseMAV,
       true,
       {{2, 3, 0}, {2, 6, 0}, {5, 3, 0}, {5, 6, 0}, {8, 3, 0}, {8, 6, 0}}},
      {"Ease Of Movement", &ParameterSet::PlotEaseOfMovementAndMAV, false, {{2, 0, 0}, {5, 0, 0}, {8, 0, 0}}},
      {"Rate-of-change",
       &ParameterSet::PlotRateOfChangeAndMAV,
       true,
       {{2, 3, 0}, {2, 6, 0}, {5, 3, 0}, {5, 6, 0}, {8, 3, 0}, {8, 6, 0}}},
      {"TRIX",
       &ParameterSet::PlotTRIXAndMAV,
       false,
       {{2, 0, 0}, {2, 0, 0}, {5, 0, 0}, {5, 0, 0}, {8, 0, 0}, {8, 0, 0}}},
      {"TRIX",
       &ParameterSet::PlotTRIXAndMAV,
       true,
       {{2, 3, 0}, {2, 6, 0}, {5, 3, 0}, {5, 6, 0}, {8, 3, 0}, {8, 6, 0}}},
      {"Money Flow Index",
       nullptr,
       false,
       {{2, 3, 0}, {2, 6, 0}, {5, 3, 0}, {5, 6, 0}, {8, 3, 0}, {8, 6, 0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.method) + (r.on ? " with its option" : ""));
    // A step that does not divide the range stops below its end: 2, 5, 8 and 3, 6.
    OptimizeInputs in = Inputs(r.method, "2", "10", "3", "7", "3");
    if (r.option) in.Options.*r.option = ToFlag(r.on);
    EXPECT_EQ(Parameters(RunRows(in)), r.expected);
  }
}

TEST(Optimizer, StochasticHasThreeRangesAndParabolicNone) {
  // Three nested ranges, with P1 outermost and P3 innermost, stepping by 2.
  OptimizeInputs in = Inputs("Stochastic Oscillator", "5", "7", "2", "4", "2");
  in.Start3 = "3";
  in.Stop3 = "5";
  EXPECT_EQ(Parameters(RunRows(in)),
            (std::vector<Triple>{
                {5, 2, 3}, {5, 2, 5}, {5, 4, 3}, {5, 4, 5}, {7, 2, 3}, {7, 2, 5}, {7, 4, 3}, {7, 4, 5}}));

  std::vector<int> progress;
  // Parabolic ignores every typed range, even "x", an empty stop and step 0. It runs P1 from 2 to
  // 20, which is 0.02 to 0.20 as shown.
  OptimizeOutcome parabolic = RunOptimization(Inputs("Parabolic", "x", "", "900", "1", "0"), Walk300(),
                                              [&](int p) { progress.push_back(p); });
  ASSERT_FALSE(parabolic.Refusal.has_value());
  ASSERT_EQ(parabolic.Run.Rows.size(), 19u);
  EXPECT_EQ(parabolic.Run.Rows.front().P1, 2);
  EXPECT_EQ(parabolic.Run.Rows.back().P1, 20);
  // The 19th report already reads 100, and one more report follows it.
  EXPECT_EQ(progress.front(), 10);
  EXPECT_EQ(progress.size(), 20u);
  EXPECT_EQ(progress[18], 100);
}

TEST(Optimizer, ProgressCountsEveryCombinationOfTheRanges) {
  std::vector<int> progress;
  // P2 is raised to P1: of the 3 x 3 combinations only 6 run, so 100 comes at the end.
  RunOptimization(Inputs("Moving Average", "10", "20", "10", "20", "5"), Walk300(),
                  [&](int p) { progress.push_back(p); });
  // Each of the 6 runs reports run × 100 / 9 rounded down, counting all 9 combinations. The
  // skipped ones never report, so the last report jumps to 100.
  EXPECT_EQ(progress, (std::vector<int>{11, 22, 33, 44, 55, 66, 100}));
}

TEST(Optimizer, EndsAreCappedAtTheBarCount) {
  const PriceSeries bars = test::RandomWalkBars(30);
  // With 30 bars, Stop1 500 is capped at 30, giving rows 28, 29 and 30.
  OptimizeInputs in = Inputs("Momentum", "28", "500", "2", "2", "1");
  in.ShowIndicatorErrors = true;
  const OptimizeRun run = RunRows(in, bars);
  ASSERT_EQ(Parameters(run), (std::vector<Triple>{{28, 2, 0}, {29, 2, 0}, {30, 2, 0}}));
  // Momentum over as many bars as there are is refused: its row trades nothing rather
  // than repeating the previous length's result.
  EXPECT_EQ(run.Rows[2].Trades, 0);
  EXPECT_EQ(run.Rows[2].Result, 0);
  EXPECT_EQ(run.Messages,
            std::vector<std::string>{"Det finns för få lagrade kurser för att beräkna Momentum"});

  // Without indicator errors the refusal still gives its empty row but no message.
  in.ShowIndicatorErrors = false;
  EXPECT_TRUE(RunRows(in, bars).Messages.empty());
  in.Start1 = "31";
  // A start beyond the bar count leaves no lengths to run.
  EXPECT_TRUE(RunRows(in, bars).Rows.empty());
}

TEST(Optimizer, AnInvertedPeriodGivesRowsWithoutTrades) {
  // Days 40200 to 40100 are inverted. The two rows (P2 10 and 15) still appear, with no trades and
  // a result of 0.
  OptimizeInputs in = Inputs("Moving Average", "5", "5", "10", "15", "5");
  in.StartDay = 40200;
  in.EndDay = 40100;
  const OptimizeRun run = RunRows(in);
  ASSERT_EQ(run.Rows.size(), 2u);
  for (const OptimizeResultRow& r : run.Rows) {
    EXPECT_EQ(r.Trades, 0);
    EXPECT_EQ(r.Result, 0);
  }
}

TEST(Optimizer, RsiWithoutItsOptionReadsTheAverageInForce) {
  // The crossing option is off but the average is plotted, and across lengths 5 to 20 at least one
  // trade must come out.
  OptimizeInputs in = Inputs("Relative Strength Index", "5", "20", "2", "2", "5");
  in.Options.RSISignalUseMAV = kFlagFalse;
  in.Options.PlotRSIandMAV = kFlagTrue;
  int trades = 0;
  for (const OptimizeResultRow& r : RunRows(in).Rows) trades += r.Trades;
  EXPECT_GT(trades, 0);
}

TEST(Optimizer, TwoRunsGiveTheSameRows) {
  // Uses the minimum commission kind and three ranges, so any order-dependent or uninitialised
  // state would show up as a difference.
  OptimizeInputs in = Inputs("Stochastic Oscillator", "5", "15", "2", "6", "2");
  in.Start3 = "3";
  in.Stop3 = "9";
  in.Commission = OptimizeCommissionKind::Minimum;
  in.MinCommissionText = "50";
  in.InvestedText = "10000";
  EXPECT_EQ(RunRows(in).Rows, RunRows(in).Rows);
}

TEST(Optimizer, RefusesBadFieldsNamingThem) {
  struct Row {
    const char* name;
    std::function<void(OptimizeInputs&)> edit;
    OptimizeField field;
    const char* text;
  };
  // A null text checks only the refused field. Decimals are rounded before checking: Stop2 "5.4"
  // becomes 5, below Start2 6, and step "10.6" becomes 11, above the maximum of 10.
  const Row rows[] = {
      {"stop 1 below start 1", [](OptimizeInputs& in) { in.Stop1 = "4"; }, OptimizeField::Stop1,
       "Slutvärde 1 måste vara större än eller lika med startvärde 1."},
      {"stop 2 below start 2", [](OptimizeInputs& in) { in.Stop2 = "5.4"; }, OptimizeField::Stop2,
       "Slutvärde 2 måste vara större än eller lika med startvärde 2."},
      {"stop 3 of the stochastic",
       [](OptimizeInputs& in) {
         in.Method = "Stochastic Oscillator";
         in.Start3 = "9";
       },
       OptimizeField::Stop3, "Slutvärde 3 måste vara större än eller lika med startvärde 3."},
      {"step 0", [](OptimizeInputs& in) { in.Step = "0"; }, OptimizeField::Step,
       "Du har angivit ett för stort eller för litet värde. Min =  1, Max =  10."},
      {"step 11", [](OptimizeInputs& in) { in.Step = "10.6"; }, OptimizeField::Step, nullptr},
      {"negative step", [](OptimizeInputs& in) { in.Step = "-1"; }, OptimizeField::Step, nullptr},
      {"start 1 below 2", [](OptimizeInputs& in) { in.Start1 = "1"; }, OptimizeField::Start1,
       "Du har angivit ett för stort eller för litet värde. Min =  2, Max =  500."},
      {"stop 2 above 500", [](OptimizeInputs& in) { in.Stop2 = "501"; }, OptimizeField::Stop2, nullptr},
      {"minimum not whole",
       [](OptimizeInputs& in) {
         in.Commission = OptimizeCommissionKind::Minimum;
         in.MinCommissionText = "10,5";
         in.InvestedText = "1000";
       },
       OptimizeField::MinCommission, "Du måste mata in ett korrekt heltal."},
      {"nothing invested",
       [](OptimizeInputs& in) {
         in.Commission = OptimizeCommissionKind::Minimum;
         in.MinCommissionText = "10";
         in.InvestedText = "0";
       },
       OptimizeField::Invested, nullptr},
      {"percentage not a number",
       [](OptimizeInputs& in) {
         in.Commission = OptimizeCommissionKind::Percent;
         in.PercentText = "1.2.3";
       },
       OptimizeField::Percentage, "Du måste ange ett korrekt decimaltaltal."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Valid inputs that each row breaks in exactly one field.
    OptimizeInputs in = Inputs("Moving Average", "5", "10", "6", "12", "1");
    r.edit(in);
    const OptimizeOutcome outcome = RunOptimization(in, Walk300());
    ASSERT_TRUE(outcome.Refusal.has_value());
    EXPECT_EQ(outcome.Refusal->Field, r.field);
    if (r.text) {
      EXPECT_EQ(outcome.Refusal->Text, r.text);
    }
    // A refused run carries no rows.
    EXPECT_TRUE(outcome.Run.Rows.empty());
  }

  // Ranges a method does not use are not checked.
  OptimizeInputs in = Inputs("Moving Average", "5", "5", "6", "6", "1");
  // Moving Average has no third range, so Start3 above Stop3 passes.
  in.Start3 = "9";
  in.Stop3 = "1";
  EXPECT_FALSE(RunOptimization(in, Walk300()).Refusal.has_value());
}

TEST(Optimizer, ReadsTheCommissionFraction) {
  OptimizeInputs in = Inputs("Moving Average", "5", "5", "6", "6", "1");
  OptimizeCommission c;
  // Either "." or "," is accepted as the decimal mark, and the percentage is divided by 100.
  for (const char* typed : {"0.65", "0,65"}) {
    in.Commission = OptimizeCommissionKind::Percent;
    in.PercentText = typed;
    ASSERT_FALSE(ReadOptimizeCommission(in, c).has_value());
    EXPECT_EQ(c.Fraction, static_cast<float>(0.65f / 100.0)) << typed;
  }
  in.Commission = OptimizeCommissionKind::Minimum;
  in.MinCommissionText = "50";
  in.InvestedText = "10000";
  ASSERT_FALSE(ReadOptimizeCommission(in, c).has_value());
  // The minimum kind reads its fraction as 50 / 10000.
  EXPECT_EQ(c.Fraction, 0.005f);
  EXPECT_EQ(c.Minimum, 50);
  EXPECT_EQ(c.Invested, 10000.0f);
  in.Commission = OptimizeCommissionKind::None;
  ASSERT_FALSE(ReadOptimizeCommission(in, c).has_value());
  // No commission leaves a fraction of 0.
  EXPECT_EQ(c.Fraction, 0.0f);
}

TEST(Optimizer, MapsThePeriodsDays) {
  const PriceSeries bars = test::RandomWalkBars(5);  // days 40001..40005
  struct Row {
    double day;
    std::int32_t start, end;
  };
  // The start index is the first bar on or after the day, and the end index is the last bar on or
  // before it. Each gives 0 when no bar qualifies, as 39000 and 40009 show. Day 40003.5 gives
  // start 4 and end 3.
  const Row rows[] = {{39000, 1, 0},   {40001, 1, 1}, {40003, 3, 3},
                      {40003.5, 4, 3}, {40005, 5, 5}, {40009, 0, 5}};
  for (const Row& r : rows) {
    EXPECT_EQ(StartIndexOfDay(bars, r.day), r.start) << r.day;
    EXPECT_EQ(EndIndexOfDay(bars, r.day), r.end) << r.day;
  }
}

// Several worker threads give the rows and messages of one, row for row and bit for
// bit, whatever unit each worker takes; the progress comes on the calling thread, rising
// to 100.
TEST(Optimizer, WorkerThreadsGiveTheRowsOfOne) {
  const PriceSeries short_walk = test::RandomWalkBars(60, 3);
  struct Row {
    const char* method;
    const char *start1, *stop1, *start2, *stop2;
    Flag16 ParameterSet::*option;
    const PriceSeries* bars;
  };
  // The last two rows use a 60-bar walk with lengths past 60, so some rows are refusals and their
  // messages must match too.
  const Row rows[] = {
      {"Relative Strength Index", "2", "30", "2", "30", &ParameterSet::RSISignalUseMAV, &Walk300()},
      {"Relative Strength Index", "2", "30", "2", "30", nullptr, &Walk300()},
      {"Moving Average", "2", "40", "5", "60", &ParameterSet::MAVUseExp, &Walk300()},
      {"Stochastic Oscillator", "3", "15", "2", "9", nullptr, &Walk300()},
      {"TRIX", "2", "80", "2", "80", &ParameterSet::PlotTRIXAndMAV, &short_walk},  // refusals
      {"Momentum", "20", "90", "2", "12", nullptr, &short_walk},                   // refusals
  };
  for (const Row& row : rows) {
    OptimizeInputs in = Inputs(row.method, row.start1, row.stop1, row.start2, row.stop2, "1");
    in.Start3 = "2";
    in.Stop3 = "7";
    if (row.option != nullptr) in.Options.*row.option = kFlagTrue;
    in.ShowIndicatorErrors = true;
    // One thread is the reference that the other counts must reproduce.
    in.Threads = 1;
    const OptimizeRun one = RunRows(in, *row.bars);
    // More than 20 rows, so the work can be split across several workers.
    ASSERT_GT(one.Rows.size(), 20u) << row.method;
    for (int threads : {2, 3, 8}) {
      in.Threads = threads;
      std::vector<int> progress;
      const std::thread::id caller = std::this_thread::get_id();
      // Set if any progress report arrives on a thread other than the caller's.
      bool elsewhere = false;
      const OptimizeOutcome many = RunOptimization(in, *row.bars, [&](int percent) {
        progress.push_back(percent);
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
      });
      ASSERT_EQ(many.Run.Rows.size(), one.Rows.size()) << row.method << " " << threads;
      // Rows are compared whole and in order, so both their values and their order must match.
      for (std::size_t k = 0; k < one.Rows.size(); ++k)
        ASSERT_EQ(many.Run.Rows[k], one.Rows[k]) << row.method << " " << threads << " row " << k;
      EXPECT_EQ(many.Run.Messages, one.Messages) << row.method << " " << threads;
      EXPECT_FALSE(elsewhere) << row.method;
      ASSERT_FALSE(progress.empty());
      EXPECT_EQ(progress.back(), 100);
      // Reports may repeat but never go down.
      EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << row.method;
    }
  }
  // The refusing runs do say so.
  OptimizeInputs in = Inputs("Momentum", "20", "90", "2", "12", "1");
  in.ShowIndicatorErrors = true;
  in.Threads = 4;
  EXPECT_EQ(RunRows(in, short_walk).Messages,
            std::vector<std::string>{"Det finns för få lagrade kurser för att beräkna Momentum"});
}

}  // namespace
}  // namespace pk
