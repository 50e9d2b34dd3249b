// Colour signalling: name matching, the lines and builder behind each name, the chart's
// period, the too-few-prices message and long series.
#include "indicators/color_signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/day_numbers.h"
#include "core/period_series.h"
#include "indicators/indicator_names.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/signal_builders.h"
#include "indicators/volatility_indicators.h"
#include "indicators/volume_indicators.h"
#include "support/price_walk.h"

namespace pk {
namespace {

// Fixture shared by every case below: a 400-bar random walk built once per case, the parameter
// defaults, and a recording presenter and language state handed to each build, so a case can
// change parameters before a build and inspect any message shown afterwards.
class ColorSignalTest : public ::testing::Test {
 protected:
  // Reads the fixture's params at call time, so edits made to params earlier in a case reach the
  // builder; period 1 is the day chart, and the weekly case passes 2 and 3 to get one flag per
  // weekly or monthly bar.
  ColorSignalFlags Build(std::string_view name, const PriceSeries& daily, int period = 1) {
    return BuildColorSignalArray(name, daily, period, params, {&presenter, &language});
  }

  // Counts true flags from index 1 up; series are 1-based, so index 0, an unused slot (the 25-bar
  // case's size of 26 shows it), never counts.
  static int Marked(const ColorSignalFlags& flags) {
    int marked = 0;
    for (std::size_t i = 1; i < flags.size(); ++i) marked += flags[i] == kFlagTrue ? 1 : 0;
    return marked;
  }

  // Turns a signal array into colour flags: true exactly where the signal is buy, false at index 0
  // and at every other signal, so engine output can be compared whole with the builder's flags.
  static ColorSignalFlags FromSignals(const Result<SignalArray>& signals) {
    EXPECT_TRUE(signals.ok());
    ColorSignalFlags flags(signals->size(), kFlagFalse);
    for (std::size_t i = 1; i < flags.size(); ++i) flags[i] = ToFlag((*signals)[i] == kSignalBuy);
    return flags;
  }

  // 400 bars give a series of size 401, which is why the expected parabolic flags take the first
  // 401 long flags.
  const PriceSeries walk = test::RandomWalkBars(400);
  ParameterSet params = InitParameterDefaults();
  RecordingPresenter presenter;
  LanguageState language;
};

// Exact names with letter case, blanks around them trimmed; wrong case, wrong spelling, empty or
// unknown names give a full-size array with nothing marked, and none of them shows a message.
TEST_F(ColorSignalTest, NamesMatchTrimmedWithLetterCase) {
  const ColorSignalFlags macd = Build("MACD", walk);
  ASSERT_EQ(macd.size(), walk.size());
  EXPECT_GT(Marked(macd), 0);
  // Fewer than all 400 marked shows MACD gives a mix of buy and not buy, not a constant.
  EXPECT_LT(Marked(macd), 400);
  EXPECT_EQ(Build(" MACD  ", walk), macd);

  // "macd" and "Rate-of-change" differ from known names only in letter case, so they must count as
  // unknown; "Parabolic SAR" is longer than the "Parabolic" used below.
  for (std::string_view other : {"Rate-of-change", "macd", "Volume Oscillator", "", "Parabolic SAR"}) {
    const ColorSignalFlags flags = Build(other, walk);
    ASSERT_EQ(flags.size(), walk.size()) << other;
    EXPECT_EQ(Marked(flags), 0) << other;
  }
  EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(ColorSignalTest, ParabolicGivesTheLongFlagsFromBarOne) {
  IndicatorSeries sar;
  FlagSeries long_flags;
  // Computes the reference flags directly over all 400 bars with the fixture's AF step.
  CalcParabolicSAR(walk, sar, long_flags, 400, params.AF);
  ColorSignalFlags expected(long_flags.begin(), long_flags.begin() + 401);
  // The builder leaves index 0 false whatever the SAR routine stores there.
  expected[0] = kFlagFalse;
  const ColorSignalFlags flags = Build("Parabolic", walk);
  EXPECT_EQ(flags, expected);
  EXPECT_EQ(flags[1], kFlagTrue);  // the SAR starts long
}

// The signal lines that differ between users of the builders: exponential for momentum,
// MFI, RSI and stochastic; simple for TRIX, and for ease of movement and rate of change
// only when their plot flag is set. Each row builds its flags from the documented line
// and from the other kind, and first shows that its data tell the two apart.
TEST_F(ColorSignalTest, EachNameUsesItsOwnSignalLine) {
  // The same count of 400 is passed to every routine below.
  const int n = BarCount(walk);
  const IndicatorContext ctx{};
  // The documented average when `right`, the other kind otherwise.
  auto average = [&](const IndicatorSeries& line, int length, bool exponential) {
    IndicatorSeries out(line.size(), 0.0f);
    if (exponential)
      EmaOfSeries(line, out, length, n);
    else
      EXPECT_TRUE(SmaOfSeries(line, out, length, n, ctx).ok());
    return out;
  };
  // Runs one indicator routine into a zero-filled line the size of the walk, so each line is
  // computed once and shared by both candidates of its rows.
  auto line_of = [&](auto calc) {
    IndicatorSeries line(walk.size(), 0.0f);
    calc(line);
    return line;
  };
  const IndicatorSeries trix =
      line_of([&](auto& l) { EXPECT_TRUE(CalcTRIX(walk, l, params.TRIXLength, n, ctx).ok()); });
  const IndicatorSeries roc =
      line_of([&](auto& l) { EXPECT_TRUE(CalcPriceROC(walk, l, params.RateOfChangeLength, n, ctx).ok()); });
  const IndicatorSeries eom = line_of(
      [&](auto& l) { EXPECT_TRUE(CalcEaseOfMovement(walk, l, params.EaseOfMovementLength, n, ctx).ok()); });
  const IndicatorSeries rsi =
      line_of([&](auto& l) { EXPECT_TRUE(CalcRSI(walk, l, params.RSI, n, ctx).ok()); });
  const IndicatorSeries mom =
      line_of([&](auto& l) { EXPECT_TRUE(CalcMomentum(walk, l, params.MOM, n, ctx).ok()); });
  const IndicatorSeries mfi =
      line_of([&](auto& l) { EXPECT_TRUE(CalcMFI(walk, l, params.MFILength, n, ctx).ok()); });
  const IndicatorSeries sto = line_of(
      [&](auto& l) { EXPECT_TRUE(CalcStochastic(walk, l, params.STO, n, ctx, params.STOSlowing).ok()); });

  using Lines = std::function<Result<SignalArray>(const ParameterSet&, bool right)>;
  // mode sets the plot or signal flags a row depends on; lines builds the signals from the
  // documented line when right is true and from the other kind when false.
  struct Row {
    const char* name;
    std::function<void(ParameterSet&)> mode;
    Lines lines;
  } rows[] = {
      {"TRIX", [](ParameterSet&) {},
       [&](const ParameterSet& p, bool right) {
         // TRIX's documented signal line is simple, so the average turns exponential when right is
         // false.
         return SignalsTRIX(trix, average(trix, p.TRIXMAVLength, !right), n);
       }},
      {"Rate-Of-Change", [](ParameterSet& p) { p.PlotRateOfChangeAndMAV = kFlagTrue; },
       [&](const ParameterSet& p, bool right) {
         // With the plot flag set, the documented zero-crossing line is the simple average of the
         // rate of change; the bare line is the wrong candidate.
         return SignalsZeroCross(right ? average(roc, p.RateOfChangeMAVLength, false) : roc, n);
       }},
      {"Rate-Of-Change", [](ParameterSet& p) { p.PlotRateOfChangeAndMAV = kFlagFalse; },
       [&](const ParameterSet& p, bool right) {
         // With the flag clear the roles swap: the bare rate of change crosses zero and its
         // average is the wrong one.
         return SignalsZeroCross(right ? roc : average(roc, p.RateOfChangeMAVLength, false), n);
       }},
      {"Ease Of Movement", [](ParameterSet& p) { p.PlotEaseOfMovementAndMAV = kFlagTrue; },
       [&](const ParameterSet& p, bool right) {
         return SignalsZeroCross(right ? average(eom, p.EaseOfMovementMAVLength, false) : eom, n);
       }},
      {"Ease Of Movement", [](ParameterSet& p) { p.PlotEaseOfMovementAndMAV = kFlagFalse; },
       [&](const ParameterSet& p, bool right) {
         return SignalsZeroCross(right ? eom : average(eom, p.EaseOfMovementMAVLength, false), n);
       }},
      {"Relative Strength Index", [](ParameterSet& p) { p.RSISignalUseMAV = kFlagTrue; },
       [&](const ParameterSet& p, bool right) {
         return SignalsRSI(rsi, average(rsi, p.MAVRSI, right), n, p);
       }},
      {"Momentum",
       [](ParameterSet& p) {
         // Momentum signals from its average only with the average flag on and the zero-line flag
         // off, so the choice of average decides the outcome.
         p.MOMSignalUseMAV = kFlagTrue;
         p.MOMSignalUseZeroLine = kFlagFalse;
       },
       [&](const ParameterSet& p, bool right) {
         return SignalsMomentum(mom, average(mom, p.MAVMOM, right), n, p);
       }},
      {"Money Flow Index", [](ParameterSet& p) { p.MFISignalUseMAV = kFlagTrue; },
       [&](const ParameterSet& p, bool right) {
         return SignalsMFI(mfi, average(mfi, p.MAVMFI, right), n, p);
       }},
      {"Stochastic", [](ParameterSet& p) { p.STOSignalUseSignalLevels = kFlagFalse; },
       [&](const ParameterSet& p, bool right) {
         // Signal levels are off so the stochastic's states come from its average, not from fixed
         // levels.
         return SignalsStochastic(sto, average(sto, p.MAVSTO, right), n, p);
       }},
  };
  for (const Row& row : rows) {
    // Fresh defaults per row: the paired rows set the same plot flag in opposite directions, and a
    // leftover flag would change the next row.
    params = InitParameterDefaults();
    row.mode(params);
    const ColorSignalFlags expected = FromSignals(row.lines(params, true));
    // If both candidates gave the same flags, a match below would prove nothing about which line
    // the builder used.
    ASSERT_NE(expected, FromSignals(row.lines(params, false)))
        << row.name << ": the data do not tell the lines apart";
    // Build reads the params just altered by the row's mode.
    EXPECT_EQ(Build(row.name, walk), expected) << row.name;
  }
}

TEST_F(ColorSignalTest, WeeklyChartGetsOneFlagPerWeeklyBar) {
  // The walk's 400 bars as trading days, Monday 1 January 2024 on: 80 whole weeks.
  PriceSeries daily = walk;
  // Dates as day numbers: bar k+1 falls in week k/5 at weekday k%5, so k = 0..4 are Monday to
  // Friday of the first week and k = 5 jumps 7 days to the next Monday; 400 bars make 80 full
  // weeks.
  const double monday = ToDayNumber(2024, 1, 1);
  for (int k = 0; k < 400; ++k) daily[k + 1].Date = monday + (k / 5) * 7 + k % 5;
  PriceSeries weekly;
  MakeWeeklySeries(daily, weekly);
  ASSERT_EQ(BarCount(weekly), 80);

  for (std::string_view name : {"Parabolic", "MACD"}) {
    // Period 2 must return flags sized to the weekly series and equal to building straight from
    // the weekly bars with kPeriodWeek.
    const ColorSignalFlags flags = Build(name, daily, 2);
    EXPECT_EQ(flags.size(), weekly.size()) << name;
    EXPECT_EQ(flags, BuildColorSignalFromBars(name, weekly, kPeriodWeek, params, {&presenter, &language}))
        << name;
  }
  PriceSeries monthly;
  MakeMonthlySeries(daily, monthly);
  // Period 3 sizes the flags to the monthly series made from the same days.
  EXPECT_EQ(Build("Parabolic", daily, 3).size(), monthly.size());
}

TEST_F(ColorSignalTest, TooFewBarsShowsTheMessageAndLeavesAllFalse) {
  const PriceSeries short_walk = test::RandomWalkBars(25);
  // 25 bars: the flags are still sized 26 with none marked, and exactly one message appears, with
  // the fixed text naming MACD and the fixed title.
  const ColorSignalFlags flags = Build("MACD", short_walk);
  ASSERT_EQ(flags.size(), 26u);
  EXPECT_EQ(Marked(flags), 0);
  ASSERT_EQ(presenter.shown().size(), 1u);
  EXPECT_EQ(presenter.last().text, "Det finns för få lagrade kurser för att beräkna MACD");
  EXPECT_EQ(presenter.last().title, "Felmeddelande");

  // 26 bars are enough for MACD here: after clearing the record, no message appears.
  presenter.Clear();
  Build("MACD", test::RandomWalkBars(26));
  EXPECT_TRUE(presenter.shown().empty());
}

// Exponential averages both start on the first close (state 0); with the shorter one
// above from bar 2 on and never crossing, no bar turns buy.
TEST_F(ColorSignalTest, MovingAveragesWithoutCrossingStayFalse) {
  // 60 bars whose close, high and low all equal 10 + i, rising strictly from 11 to 70, so both
  // averages follow a straight climb.
  PriceSeries rising = EmptyPriceSeries();
  for (int i = 1; i <= 60; ++i) {
    PriceBar bar;
    bar.Date = 40000 + i;
    bar.Close = bar.High = bar.Low = 10.0f + i;
    rising.push_back(bar);
  }
  params.MAVUseExp = kFlagTrue;
  params.MAV1 = 5;
  params.MAV2 = 20;
  EXPECT_EQ(Marked(Build("Moving Average", rising)), 0);
  // The other way round the short average lies below from bar 2 on: still no buy.
  params.MAV1 = 20;
  params.MAV2 = 5;
  EXPECT_EQ(Marked(Build("Moving Average", rising)), 0);
}

TEST_F(ColorSignalTest, LongSeriesRunsForEveryName) {
  // 40,000 bars: every signal name must still size its flags to the series and mark at least one
  // buy, and no message may appear at all.
  const PriceSeries long_walk = test::RandomWalkBars(40000);
  for (std::string_view name : SignalIndicatorNameList()) {
    const ColorSignalFlags flags = Build(name, long_walk);
    ASSERT_EQ(flags.size(), long_walk.size()) << name;
    EXPECT_GT(Marked(flags), 0) << name;
  }
  EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(ColorSignalTest, NoBarsGiveNoFlags) {
  // With no bars every signal name must return exactly ColorSignalFlags{0}, and none may show a
  // message.
  for (std::string_view name : SignalIndicatorNameList())
    EXPECT_EQ(Build(name, EmptyPriceSeries()), ColorSignalFlags{0}) << name;
  EXPECT_TRUE(presenter.shown().empty());
}

}  // namespace
}  // namespace pk
