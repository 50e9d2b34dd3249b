// The three engines against the indicator table: every signal indicator has its
// profit test, screen criterion and (but the MACD) optimiser method, and at one parameter
// combination each engine's states are the table's own signals, except where an engine
// differs on purpose: those differences are rows of their own, each naming its rule and
// built from the routines directly, so a change of any engine's line shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "backtest/indicator_test_run.h"
#include "backtest/optimizer.h"
#include "backtest/test_statistics.h"
#include "backtest/trade_simulation.h"
#include "indicators/indicator_descriptors.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/volume_indicators.h"
#include "screening/criterion_signals.h"
#include "screening/search_criteria.h"
#include "support/price_walk.h"

namespace pk {
namespace {

using P = ParameterSet;

const PriceSeries& Bars() {
  static const PriceSeries bars = test::RandomWalkBars(600, 7);
  return bars;
}
int Count() {
  return BarCount(Bars());
}
IndicatorContext Quiet() {
  return QuietContext(Messenger{}, false);
}

// ---- the lists ----

TEST(EngineTables, EverySignalRowHasAProfitTestAndAScreenCriterion) {
  std::vector<std::string_view> signal_rows;
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    if (!row.IsSignalIndicator()) continue;
    signal_rows.push_back(row.key);
    const auto tests = std::count_if(IndicatorTests().begin(), IndicatorTests().end(),
                                     [&](const IndicatorTestRow& t) { return t.Indicator == row.key; });
    EXPECT_EQ(tests, 1) << row.key;
    const auto criteria = std::count_if(SearchCriteria().begin(), SearchCriteria().end(),
                                        [&](const CriterionInfo& c) { return c.indicator == row.key; });
    EXPECT_EQ(criteria, 1) << row.key;
  }
  EXPECT_EQ(signal_rows.size(), 11u);
  // And nothing besides: each names a signal row.
  for (const IndicatorTestRow& t : IndicatorTests()) {
    const IndicatorDescriptor* row = FindIndicatorDescriptor(t.Indicator);
    EXPECT_TRUE(row != nullptr && row->IsSignalIndicator()) << t.Entry;
  }
  for (const CriterionInfo& c : SearchCriteria()) {
    if (c.IsPattern()) continue;
    const IndicatorDescriptor* row = FindIndicatorDescriptor(c.indicator);
    EXPECT_TRUE(row != nullptr && row->IsSignalIndicator()) << c.key;
  }
}

TEST(EngineTables, TheOptimiserHasItsTenMethodsOnSignalRows) {
  std::vector<std::string_view> names;
  for (const OptimizeMethod& m : OptimizeMethods()) {
    names.push_back(m.Name);
    const IndicatorDescriptor* row = FindIndicatorDescriptor(m.Indicator);
    ASSERT_TRUE(row != nullptr && row->IsSignalIndicator()) << m.Name;
    EXPECT_EQ(FindOptimizeMethod(m.Name), &m);
    // A field for each range it reads (the step for "Parabolic"), none beyond.
    const int fields = m.StepIsFirst ? 1 : m.Ranges;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(m.Fields[k] != nullptr, k < fields) << m.Name << " " << k;
    // The own line's fields are the row's parameters.
    for (int k = 0; k + 1 < std::max(fields, 2); ++k) {
      EXPECT_NE(std::find(row->parameters.begin(), row->parameters.end(), m.Fields[k]), row->parameters.end())
          << m.Name << " " << k;
    }
  }
  EXPECT_EQ(names, (std::vector<std::string_view>{"Ease Of Movement", "Momentum", "Money Flow Index",
                                                  "Moving Average", "Parabolic", "Price oscillator",
                                                  "Rate-of-change", "Relative Strength Index",
                                                  "Stochastic Oscillator", "TRIX"}));
}

// ---- the states ----

// The options of one combination: the lengths, and the signal options either all off or
// all on (the second lines in use).
ParameterSet Options(bool averages) {
  ParameterSet p = RegistryDefaultParameters();
  for (Flag16 P::*flag : {&P::RSISignalUseMAV, &P::PlotRSIandMAV, &P::MFISignalUseMAV, &P::MFIShowMAV,
                          &P::MOMSignalUseMAV, &P::PlotEaseOfMovementAndMAV, &P::PlotRateOfChangeAndMAV,
                          &P::PlotTRIXAndMAV, &P::PlotSTOandMAV, &P::MAVUseExp, &P::OSCMAVExp})
    p.*flag = ToFlag(averages);
  p.MAV1 = p.PRIOSC1 = 6;
  p.MAV2 = p.PRIOSC2 = 21;
  p.MOM = p.RSI = p.MFILength = p.STO = p.EaseOfMovementLength = p.RateOfChangeLength = p.TRIXLength = 11;
  p.MAVMOM = p.MAVRSI = p.MAVMFI = p.MAVSTO = p.EaseOfMovementMAVLength = p.RateOfChangeMAVLength =
      p.TRIXMAVLength = 7;
  p.STOSlowing = 3;
  p.AF = 0.03f;
  return p;
}

SignalArray TableSignals(std::string_view key, const ParameterSet& p) {
  Result<SignalArray> s = IndicatorSignals(*FindIndicatorDescriptor(key), Bars(), p, Quiet());
  EXPECT_TRUE(s.ok()) << key;
  return s.ok() ? *s : SignalArray{};
}

SignalArray ProfitTestSignals(std::string_view key, const ParameterSet& p) {
  for (const IndicatorTestRow& t : IndicatorTests())
    if (t.Indicator == key) return IndicatorTestSignals(t, Bars(), p, Quiet());
  ADD_FAILURE() << "no profit test for " << key;
  return {};
}

SignalArray ScreenSignals(std::string_view key, const ParameterSet& p) {
  for (const CriterionInfo& c : SearchCriteria()) {
    if (c.indicator != key) continue;
    IndicatorSignalLines lines;
    Result<SignalArray> s = IndicatorCriterionSignals(c, Bars(), p, Quiet(), lines);
    EXPECT_TRUE(s.ok()) << key;
    return s.ok() ? *s : SignalArray{};
  }
  ADD_FAILURE() << "no criterion for " << key;
  return {};
}

// 0,65 % as the optimiser reads it.
OptimizeCommission Commission() {
  OptimizeInputs in;
  in.Commission = OptimizeCommissionKind::Percent;
  in.PercentText = "0,65";
  OptimizeCommission c;
  EXPECT_FALSE(ReadOptimizeCommission(in, c).has_value());
  return c;
}

// What the optimiser's simulator makes of given states over the whole series.
OptimizeResultRow Traded(const SignalArray& states, bool from_bar_one, std::int32_t p1, std::int32_t p2,
                         std::int32_t p3) {
  OptimizeFigures f;
  SimulateOptimizeTrades(from_bar_one ? 1 : 2, Count(), states, f, Bars(), Commission());
  f.Result -= 1.0f;
  std::vector<OptimizeResultRow> rows;
  AddOptimizeResult(rows, p1, p2, p3, f);
  return rows[0];
}

// The optimiser's commission fields as the dialog hands them over.
struct CommissionFields {
  OptimizeCommissionKind kind = OptimizeCommissionKind::Percent;
  std::string percent = "0,65";
  std::string minimum;
  std::string invested;
};

// The optimiser's one row for the combination the options hold in the method's fields
// (P2 from `p2` where given). "Parabolic" runs all its steps: the row of the options' one.
OptimizeResultRow OptimiserRow(const OptimizeMethod& m, const ParameterSet& p, int p2 = 0,
                               const CommissionFields& commission = {}) {
  OptimizeInputs in;
  in.Method = std::string(m.Name);
  std::string* starts[] = {&in.Start1, &in.Start2, &in.Start3};
  std::string* stops[] = {&in.Stop1, &in.Stop2, &in.Stop3};
  for (int k = 0; k < 3; ++k) {
    const int v = k < m.Ranges ? static_cast<int>(GetParameter(p, *m.Fields[k])) : 2;
    *starts[k] = *stops[k] = std::to_string(v);
  }
  if (p2 != 0) in.Start2 = in.Stop2 = std::to_string(p2);
  in.Step = "1";
  in.Commission = commission.kind;
  in.PercentText = commission.percent;
  in.MinCommissionText = commission.minimum;
  in.InvestedText = commission.invested;
  in.StartDay = 0;
  in.EndDay = 1e9;
  in.Options = p;
  in.Threads = 1;
  const OptimizeOutcome out = RunOptimization(in, Bars());
  EXPECT_FALSE(out.Refusal.has_value()) << m.Name;
  if (m.StepIsFirst) {
    for (const OptimizeResultRow& row : out.Run.Rows)
      if (row.P1 == CLng(p.AF * 100.0)) return row;
    ADD_FAILURE() << "no row of the step " << p.AF;
    return {};
  }
  EXPECT_EQ(out.Run.Rows.size(), 1u) << m.Name;
  return out.Run.Rows.empty() ? OptimizeResultRow{} : out.Run.Rows[0];
}

// The row the optimiser should make from the table's states.
OptimizeResultRow TableRow(const OptimizeMethod& m, const ParameterSet& p, const OptimizeResultRow& made) {
  return Traded(TableSignals(m.Indicator, p), m.StepIsFirst, made.P1, made.P2, made.P3);
}

class EngineAgainstTable : public ::testing::TestWithParam<bool> {};

TEST_P(EngineAgainstTable, ProfitTestScreenAndOptimiserGiveTheTablesSignals) {
  const ParameterSet p = Options(GetParam());
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    if (!row.IsSignalIndicator()) continue;
    const SignalArray table = TableSignals(row.key, p);
    EXPECT_EQ(ProfitTestSignals(row.key, p), table) << "profit test, " << row.key;
    const CriterionInfo* criterion = nullptr;
    for (const CriterionInfo& c : SearchCriteria())
      if (c.indicator == row.key) criterion = &c;
    // The screen's own second lines are the rows below.
    if (criterion != nullptr && !criterion->line_b.own) {
      EXPECT_EQ(ScreenSignals(row.key, p), table) << "screen, " << row.key;
    }
  }
  for (const OptimizeMethod& m : OptimizeMethods()) {
    const OptimizeResultRow made = OptimiserRow(m, p);
    EXPECT_GT(made.Trades, 0) << m.Name;
    EXPECT_EQ(made, TableRow(m, p, made)) << "optimiser, " << m.Name;
  }
}
INSTANTIATE_TEST_SUITE_P(SignalOptions, EngineAgainstTable, ::testing::Values(false, true));

// The optimiser walks most rules itself instead of asking the row's builder: each rule
// option, both ways and with the line drawn with its average or without, still gives
// the row the table's states give.
TEST(OptimiserWalks, GiveTheTablesRowsInEveryRuleMode) {
  for (const bool signal_rule : {false, true}) {
    for (const bool on_average : {false, true}) {
      ParameterSet p = Options(true);
      p.RSISignalUseMAV = p.MFISignalUseMAV = p.STOSignalUseSignalLevels = ToFlag(signal_rule);
      p.PlotRSIandMAV = p.MFIShowMAV = p.PlotSTOandMAV = ToFlag(on_average);
      for (const OptimizeMethod& m : OptimizeMethods()) {
        SCOPED_TRACE(testing::Message()
                     << m.Name << ", rule option " << signal_rule << ", on the average " << on_average);
        const OptimizeResultRow made = OptimiserRow(m, p);
        EXPECT_GT(made.Trades, 0);
        EXPECT_EQ(made, TableRow(m, p, made));
      }
    }
  }
}

// A combination whose long average lacks bars is traded by no engine: the profit test
// holds no state and the screen no signals, as the optimiser, which cuts its lengths at
// the bars, never runs such a combination.
TEST(EngineRefusals, NoEngineTradesOverARefusedLine) {
  const PriceSeries bars = test::RandomWalkBars(100, 7);
  ParameterSet p = Options(false);  // simple averages: the long one refuses
  p.MAV1 = 5;
  p.MAV2 = 200;
  const IndicatorTestRow* test = FindIndicatorTest("Moving Average");
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(IndicatorTestSignals(*test, bars, p, Quiet()), SignalArray(bars.size(), kSignalNone));
  for (const CriterionInfo& c : SearchCriteria()) {
    if (c.indicator != "Moving Average") continue;
    IndicatorSignalLines lines;
    EXPECT_FALSE(IndicatorCriterionSignals(c, bars, p, Quiet(), lines).ok());
  }
}

// ---- a negative commission ----

// Each engine counts a negative commission as none, never as a payment to the investor:
// its figures are those without commission, which a positive commission changes.
struct CommissionRow {
  const char* name;
  bool percent;
  const char* negative_text;  // the optimiser reads the dialog's text
  const char* positive_text;
  float negative, positive;  // the profit test reads the stored amount
  friend void PrintTo(const CommissionRow& r, std::ostream* os) { *os << r.name; }
};

class NegativeCommission : public ::testing::TestWithParam<CommissionRow> {};

TEST_P(NegativeCommission, CountsAsNoneInBothEngines) {
  const CommissionRow& r = GetParam();
  const ParameterSet p = Options(false);
  const auto optimiser = [&](const char* amount) {
    CommissionFields c;
    c.kind = r.percent ? OptimizeCommissionKind::Percent : OptimizeCommissionKind::Minimum;
    (r.percent ? c.percent : c.minimum) = amount;
    c.invested = "10000";
    return OptimiserRow(*FindOptimizeMethod("Moving Average"), p, 0, c);
  };
  const SignalArray states = ProfitTestSignals("Moving Average", p);
  const auto profit_test = [&](float amount) {
    BacktestSettings s;
    s.LongOnly = kFlagTrue;
    s.InitialEquity = 10000;
    s.UseCommission = kFlagTrue;
    s.UsePercentageCommission = ToFlag(r.percent);
    (r.percent ? s.Percentage : s.MinCommission) = amount;
    return ComputeTestStatistics(SimulateTrades(states, Bars(), 1, Count(), s), 1, Count(), Bars(), s);
  };
  EXPECT_EQ(optimiser(r.negative_text), optimiser("0"));
  EXPECT_NE(optimiser(r.positive_text), optimiser("0"));
  EXPECT_EQ(profit_test(r.negative), profit_test(0));
  EXPECT_NE(profit_test(r.positive), profit_test(0));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NegativeCommission,
                         ::testing::Values(CommissionRow{"Percentage", true, "-0,65", "0,65", -0.65f, 0.65f},
                                           CommissionRow{"Minimum", false, "-50", "50", -50, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the differences on purpose, each from the routines themselves ----

IndicatorSeries Line(Status (*calc)(const PriceSeries&, IndicatorSeries&, int, int, const IndicatorContext&),
                     int n) {
  IndicatorSeries out;
  SizeSeries(out, Count());
  EXPECT_TRUE(calc(Bars(), out, n, Count(), Quiet()).ok());
  return out;
}
IndicatorSeries Ema(const IndicatorSeries& in, int n) {
  IndicatorSeries out;
  SizeSeries(out, Count());
  EmaOfSeries(in, out, n, Count());
  return out;
}
IndicatorSeries Sma(const IndicatorSeries& in, int n) {
  IndicatorSeries out;
  EXPECT_TRUE(SmaOfSeries(in, out, n, Count(), Quiet()).ok());
  return out;
}

struct Difference;
void PrintTo(const Difference& d, std::ostream* os);

struct Difference {
  const char* rule;
  // The states the rule gives, and the ones the other choice would give.
  SignalArray (*expected)(const ParameterSet&);
  SignalArray (*other)(const ParameterSet&);
  // The engine's states, or the optimiser's row checked against the expected states.
  enum Engine { Screen, Optimiser, ProfitTest } engine;
  std::string_view indicator;
};

SignalArray TrixWithSimpleAverage(const ParameterSet& p) {
  const IndicatorSeries trix = Line(CalcTRIX, p.TRIXLength);
  return *SignalsTRIX(trix, Sma(trix, p.TRIXMAVLength), Count());
}
SignalArray TrixWithExponentialAverage(const ParameterSet& p) {
  const IndicatorSeries trix = Line(CalcTRIX, p.TRIXLength);
  return *SignalsTRIX(trix, Ema(trix, p.TRIXMAVLength), Count());
}
SignalArray EaseOfMovementItself(const ParameterSet& p) {
  return *SignalsZeroCross(Line(CalcEaseOfMovement, p.EaseOfMovementLength), Count());
}
SignalArray EaseOfMovementAverage(const ParameterSet& p) {
  return *SignalsZeroCross(Sma(Line(CalcEaseOfMovement, p.EaseOfMovementLength), p.EaseOfMovementMAVLength),
                           Count());
}
// Without RSISignalUseMAV the levels are read on the average drawn with the RSI: the one
// of the parameter set's MAVRSI, whatever P2 the grid holds.
SignalArray RsiLevelsOnTheAverageInForce(const ParameterSet& p) {
  const IndicatorSeries rsi = Line(CalcRSI, p.RSI);
  return *SignalsRSI(rsi, Ema(rsi, p.MAVRSI), Count(), p);
}
SignalArray RsiLevelsOnTheRsi(const ParameterSet& p) {
  ParameterSet plain = p;
  plain.PlotRSIandMAV = kFlagFalse;
  return RsiLevelsOnTheAverageInForce(plain);
}
SignalArray MfiWithExponentialAverage(const ParameterSet& p) {
  const IndicatorSeries mfi = Line(CalcMFI, p.MFILength);
  return *SignalsMFI(mfi, Ema(mfi, p.MAVMFI), Count(), p);
}
SignalArray MfiWithSimpleAverage(const ParameterSet& p) {
  const IndicatorSeries mfi = Line(CalcMFI, p.MFILength);
  return *SignalsMFI(mfi, Sma(mfi, p.MAVMFI), Count(), p);
}

void PrintTo(const Difference& d, std::ostream* os) {
  *os << d.rule;
}

std::string DifferenceName(const ::testing::TestParamInfo<Difference>& info) {
  static const char* const kEngines[] = {"Screen", "Optimiser", "ProfitTest"};
  std::string name = std::string(kEngines[info.param.engine]) + "_" + std::string(info.param.indicator);
  std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
  return name;
}

class EngineDifferences : public ::testing::TestWithParam<Difference> {};

TEST_P(EngineDifferences, FollowTheirRule) {
  const Difference& d = GetParam();
  ParameterSet p = Options(true);
  if (d.indicator == "Relative Strength Index") p.RSISignalUseMAV = kFlagFalse;  // the one pass
  const SignalArray expected = d.expected(p);
  // The data tells the rule from the other choice, so the row can fail.
  ASSERT_NE(expected, d.other(p)) << d.rule;
  switch (d.engine) {
    case Difference::Screen:
      EXPECT_EQ(ScreenSignals(d.indicator, p), expected) << d.rule;
      break;
    case Difference::ProfitTest:
      EXPECT_EQ(ProfitTestSignals(d.indicator, p), expected) << d.rule;
      break;
    case Difference::Optimiser:
      for (const OptimizeMethod& m : OptimizeMethods()) {
        if (m.Indicator != d.indicator) continue;
        // A P2 of the grid other than the parameter set's length: the one pass uses none.
        const OptimizeResultRow made = OptimiserRow(m, p, d.indicator == "Relative Strength Index" ? 30 : 0);
        EXPECT_EQ(made, Traded(expected, false, made.P1, made.P2, made.P3)) << d.rule;
        EXPECT_NE(made, Traded(d.other(p), false, made.P1, made.P2, made.P3)) << d.rule;
      }
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EngineDifferences,
    ::testing::Values(
        Difference{"the optimiser's TRIX signal line is a simple average", TrixWithSimpleAverage,
                   TrixWithExponentialAverage, Difference::Optimiser, "TRIX"},
        Difference{"the profit test's TRIX signal line is a simple average", TrixWithSimpleAverage,
                   TrixWithExponentialAverage, Difference::ProfitTest, "TRIX"},
        Difference{"the screen's TRIX signal line is exponential, as the chart draws it",
                   TrixWithExponentialAverage, TrixWithSimpleAverage, Difference::Screen, "TRIX"},
        Difference{"the screen tests the ease of movement itself, never its average", EaseOfMovementItself,
                   EaseOfMovementAverage, Difference::Screen, "Ease Of Movement"},
        Difference{"the optimiser's RSI without its option reads the levels on the average in force",
                   RsiLevelsOnTheAverageInForce, RsiLevelsOnTheRsi, Difference::Optimiser,
                   "Relative Strength Index"},
        Difference{"the optimiser's MFI second line is exponential", MfiWithExponentialAverage,
                   MfiWithSimpleAverage, Difference::Optimiser, "Money Flow Index"},
        Difference{"the screen's MFI second line is exponential", MfiWithExponentialAverage,
                   MfiWithSimpleAverage, Difference::Screen, "Money Flow Index"},
        Difference{"the profit test's MFI second line is exponential", MfiWithExponentialAverage,
                   MfiWithSimpleAverage, Difference::ProfitTest, "Money Flow Index"}),
    DifferenceName);

}  // namespace
}  // namespace pk
