// The profit-test run: the eleven tests against their indicators, signal lines and
// builders called directly, the mapping of the period onto bars, the no-price paths and
// a whole run over a real series.
#include "backtest/indicator_test_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "backtest/backtest_test_support.h"
#include "core/day_numbers.h"
#include "core/price_file_lib.h"
#include "core/price_test_helpers.h"
#include "core/validators.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/volatility_indicators.h"
#include "indicators/volume_indicators.h"
#include "support/testdata.h"

namespace pk {
namespace {

// Relative to the test-data folder; every test that reads it first calls PK_REQUIRE_TESTDATA with
// it, so it is skipped rather than failed when the file is absent.
constexpr const char* kOrcl = "prices/backtrader/orcl-2003-2005.txt";

// Read once per process and shared by all tests through a const reference, so the files' parsing
// runs only on first use.
const PriceSeries& Orcl() {
  static const PriceSeries prices = test::ReadCsvPrices(test::TestDataDir() / kOrcl);
  return prices;
}

// ---- the family against the routines it names ----

const IndicatorContext kQuiet = QuietContext(Messenger{}, false);

// Sizes the line to the series' bar count before the callback fills it, so each reference routine
// writes into a prepared buffer of the same length the profit test uses.
IndicatorSeries Line(const PriceSeries& bars, const std::function<void(IndicatorSeries&, int)>& compute) {
  IndicatorSeries line;
  SizeSeries(line, BarCount(bars));
  compute(line, BarCount(bars));
  return line;
}
// EmaOfSeries returns no status, so unlike Sma nothing is checked; the output is sized here first.
IndicatorSeries Ema(const IndicatorSeries& in, int length) {
  IndicatorSeries out;
  SizeSeries(out, SeriesCount(in));
  EmaOfSeries(in, out, length, SeriesCount(in));
  return out;
}
// SmaOfSeries sizes its own output and reports a status; a refusal, such as a length beyond the
// bars, becomes a test failure here.
IndicatorSeries Sma(const IndicatorSeries& in, int length) {
  IndicatorSeries out;
  EXPECT_TRUE(SmaOfSeries(in, out, length, SeriesCount(in), kQuiet).ok());
  return out;
}
// Picks the simple or exponential average of the closes, the two modes the MAVUseExp and OSCMAVExp
// rows set.
IndicatorSeries CloseAverage(const PriceSeries& bars, int length, bool exponential) {
  return Line(bars, [&](IndicatorSeries& out, int n) {
    if (exponential)
      EmaOfClose(bars, out, length, n);
    else
      EXPECT_TRUE(SmaOfClose(bars, out, length, n, kQuiet).ok());
  });
}

using Reference = SignalArray (*)(const PriceSeries& bars, const ParameterSet& p);

// One mode of a profit test: name is the gtest suffix, entry the dialog name FindIndicatorTest
// looks up, set adjusts the defaults to choose the mode, and reference rebuilds the expected
// states from the indicator and signal routines directly.
struct DispatchRow {
  const char* name;
  const char* entry;
  void (*set)(ParameterSet& p);
  Reference reference;
};

// For rows whose test has one mode: the registry defaults stay as they are.
void Defaults(ParameterSet&) {}

// Where a flag picks the traded line the rows come in pairs, 0 for off and -1 for on; for example
// EaseOfMovementOnLine reads zero crossings on the line itself and EaseOfMovementOnAverage on its
// simple average.
const DispatchRow kDispatch[] = {
    {"EaseOfMovementOnLine", "Ease Of Movement", [](ParameterSet& p) { p.PlotEaseOfMovementAndMAV = 0; },
     [](const PriceSeries& b, const ParameterSet& p) {
       const IndicatorSeries eom = Line(b, [&](IndicatorSeries& o, int n) {
         EXPECT_TRUE(CalcEaseOfMovement(b, o, p.EaseOfMovementLength, n, kQuiet).ok());
       });
       return *SignalsZeroCross(eom, BarCount(b));
     }},
    {"EaseOfMovementOnAverage", "Ease Of Movement", [](ParameterSet& p) { p.PlotEaseOfMovementAndMAV = -1; },
     [](const PriceSeries& b, const ParameterSet& p) {
       const IndicatorSeries eom = Line(b, [&](IndicatorSeries& o, int n) {
         EXPECT_TRUE(CalcEaseOfMovement(b, o, p.EaseOfMovementLength, n, kQuiet).ok());
       });
       // With the option on, the crossings are read on a simple average of length
       // EaseOfMovementMAVLength, not on the line.
       return *SignalsZeroCross(Sma(eom, p.EaseOfMovementMAVLength), BarCount(b));
     }},
    {"MACD", "MACD", Defaults,
     [](const PriceSeries& b, const ParameterSet&) {
       // MACD reads nothing from the parameter set here: CalcMACD gets no lengths, and the states
       // are crossings of the MACD line and its signal line.
       IndicatorSeries macd, signal;
       EXPECT_TRUE(CalcMACD(b, macd, signal, BarCount(b), kQuiet).ok());
       return *SignalsFromCrossover(macd, signal, BarCount(b));
     }},
    {"Momentum", "Momentum", Defaults,
     [](const PriceSeries& b, const ParameterSet& p) {
       const IndicatorSeries mom = Line(
           b, [&](IndicatorSeries& o, int n) { EXPECT_TRUE(CalcMomentum(b, o, p.MOM, n, kQuiet).ok()); });
       // Momentum's second line is an exponential average of length MAVMOM; the whole set goes to
       // SignalsMomentum so its rule options come from the defaults.
       return *SignalsMomentum(mom, Ema(mom, p.MAVMOM), BarCount(b), p);
     }},
    {"MoneyFlowIndex", "Money Flow Index", Defaults,
     [](const PriceSeries& b, const ParameterSet& p) {
       const IndicatorSeries mfi = Line(
           b, [&](IndicatorSeries& o, int n) { EXPECT_TRUE(CalcMFI(b, o, p.MFILength, n, kQuiet).ok()); });
       return *SignalsMFI(mfi, Ema(mfi, p.MAVMFI), BarCount(b), p);
     }},
    {"MovingAverageSimple", "Moving Average", [](ParameterSet& p) { p.MAVUseExp = 0; },
     [](const PriceSeries& b, const ParameterSet& p) {
       return *SignalsFromCrossover(CloseAverage(b, p.MAV1, false), CloseAverage(b, p.MAV2, false),
                                    BarCount(b));
     }},
    {"MovingAverageExponential", "Moving Average", [](ParameterSet& p) { p.MAVUseExp = -1; },
     [](const PriceSeries& b, const ParameterSet& p) {
       return *SignalsFromCrossover(CloseAverage(b, p.MAV1, true), CloseAverage(b, p.MAV2, true),
                                    BarCount(b));
     }},
    {"Parabolic", "Parabolic", [](ParameterSet& p) { p.AF = 0.03f; },
     [](const PriceSeries& b, const ParameterSet& p) {
       // Only the position flags feed the states; the SAR values are computed but not compared.
       IndicatorSeries sar;
       FlagSeries flags;
       CalcParabolicSAR(b, sar, flags, BarCount(b), p.AF);
       return *SignalsFromPosition(flags, BarCount(b));
     }},
    {"PriceOscillatorExponential", "Price Oscillator", [](ParameterSet& p) { p.OSCMAVExp = -1; },
     [](const PriceSeries& b, const ParameterSet& p) {
       return *SignalsFromCrossover(CloseAverage(b, p.PRIOSC1, true), CloseAverage(b, p.PRIOSC2, true),
                                    BarCount(b));
     }},
    {"PriceOscillatorSimple", "Price Oscillator", [](ParameterSet& p) { p.OSCMAVExp = 0; },
     [](const PriceSeries& b, const ParameterSet& p) {
       return *SignalsFromCrossover(CloseAverage(b, p.PRIOSC1, false), CloseAverage(b, p.PRIOSC2, false),
                                    BarCount(b));
     }},
    {"RateOfChangeOnLine", "Rate-of-change", [](ParameterSet& p) { p.PlotRateOfChangeAndMAV = 0; },
     [](const PriceSeries& b, const ParameterSet& p) {
       const IndicatorSeries roc = Line(b, [&](IndicatorSeries& o, int n) {
         EXPECT_TRUE(CalcPriceROC(b, o, p.RateOfChangeLength, n, kQuiet).ok());
       });
       return *SignalsZeroCross(roc, BarCount(b));
     }},
    {"RateOfChangeOnAverage", "Rate-of-change", [](ParameterSet& p) { p.PlotRateOfChangeAndMAV = -1; },
     [](const PriceSeries& b, const ParameterSet& p) {
       const IndicatorSeries roc = Line(b, [&](IndicatorSeries& o, int n) {
         EXPECT_TRUE(CalcPriceROC(b, o, p.RateOfChangeLength, n, kQuiet).ok());
       });
       return *SignalsZeroCross(Sma(roc, p.RateOfChangeMAVLength), BarCount(b));
     }},
    {"RSI", "Relative Strength Index", Defaults,
     [](const PriceSeries& b, const ParameterSet& p) {
       const IndicatorSeries rsi =
           Line(b, [&](IndicatorSeries& o, int n) { EXPECT_TRUE(CalcRSI(b, o, p.RSI, n, kQuiet).ok()); });
       // The RSI's second line is an exponential average of length MAVRSI, and SignalsRSI reads
       // its level options from p.
       return *SignalsRSI(rsi, Ema(rsi, p.MAVRSI), BarCount(b), p);
     }},
    {"Stochastic", "Stochastic Oscillator", [](ParameterSet& p) { p.STOSlowing = 3; },
     [](const PriceSeries& b, const ParameterSet& p) {
       const IndicatorSeries k = Line(b, [&](IndicatorSeries& o, int n) {
         // STOSlowing is 3 as the row's set function fixed it, so the reference and the profit
         // test slow the %K line alike.
         EXPECT_TRUE(CalcStochastic(b, o, p.STO, n, kQuiet, p.STOSlowing).ok());
       });
       return *SignalsStochastic(k, Ema(k, p.MAVSTO), BarCount(b), p);
     }},
    {"TRIX", "TRIX", Defaults,
     [](const PriceSeries& b, const ParameterSet& p) {
       const IndicatorSeries trix = Line(
           b, [&](IndicatorSeries& o, int n) { EXPECT_TRUE(CalcTRIX(b, o, p.TRIXLength, n, kQuiet).ok()); });
       // TRIX is the one row here whose second line is a simple average; the others use Ema.
       return *SignalsTRIX(trix, Sma(trix, p.TRIXMAVLength), BarCount(b));
     }},
};

class IndicatorTestDispatch : public testing::TestWithParam<DispatchRow> {};

// Each row runs the profit test on the real series with its mode set and must match the reference
// state for state.
TEST_P(IndicatorTestDispatch, RunsTheNamedIndicatorSecondSeriesAndBuilder) {
  PK_REQUIRE_TESTDATA(kOrcl);
  const DispatchRow& row = GetParam();
  ParameterSet params = RegistryDefaultParameters();
  row.set(params);
  const IndicatorTestRow* test = FindIndicatorTest(row.entry);
  ASSERT_NE(test, nullptr);
  const SignalArray signals = IndicatorTestSignals(*test, Orcl(), params, kQuiet);
  // One state per element, element 0 included, so the array is as long as the series itself.
  ASSERT_EQ(signals.size(), Orcl().size());
  EXPECT_EQ(signals, row.reference(Orcl(), params));
  // Every test trades on this series: a state that never changes would hide a wrong line.
  EXPECT_NE(std::count(signals.begin(), signals.end(), kSignalBuy), 0);
}

// Row names become gtest names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Family, IndicatorTestDispatch, testing::ValuesIn(kDispatch),
                         [](const auto& info) { return std::string(info.param.name); });

// Two flags each compared both ways: if the states differ, the flag reaches the profit test rather
// than being ignored.
TEST(IndicatorTestRun, FlagsChangeTheTradedLine) {
  PK_REQUIRE_TESTDATA(kOrcl);
  // Each call starts from the defaults, so the two sides differ only in the one flag.
  const auto signals = [](const char* entry, Flag16 ParameterSet::*flag, Flag16 value) {
    ParameterSet p = RegistryDefaultParameters();
    p.*flag = value;
    return IndicatorTestSignals(*FindIndicatorTest(entry), Orcl(), p, kQuiet);
  };
  EXPECT_NE(signals("Moving Average", &ParameterSet::MAVUseExp, 0),
            signals("Moving Average", &ParameterSet::MAVUseExp, -1));
  EXPECT_NE(signals("Rate-of-change", &ParameterSet::PlotRateOfChangeAndMAV, 0),
            signals("Rate-of-change", &ParameterSet::PlotRateOfChangeAndMAV, -1));
}

TEST(IndicatorTestRun, TableHoldsTheDialogListInOrder) {
  std::vector<std::string_view> entries;
  for (const IndicatorTestRow& row : IndicatorTests()) {
    entries.push_back(row.Entry);
    // Each row's descriptor must be a signal indicator, or the table would hold a test with no buy
    // or sell states.
    EXPECT_TRUE(row.Descriptor().IsSignalIndicator()) << row.Entry;
  }
  EXPECT_EQ(entries, (std::vector<std::string_view>{
                         "Ease Of Movement", "MACD", "Momentum", "Money Flow Index", "Moving Average",
                         "Parabolic", "Price Oscillator", "Rate-of-change", "Relative Strength Index",
                         "Stochastic Oscillator", "TRIX"}));
  EXPECT_EQ(FindIndicatorTest("Pris Oscillator"), nullptr);  // the dialog hands over the English name
}

// One bar gives two states, element 0 and bar 1, both 0: the builder has too few bars and leaves
// every state at none.
TEST(IndicatorTestRun, TooFewBarsForTheBuilderGiveNoState) {
  const PriceSeries one = test::CloseBars({10});
  ParameterSet p = RegistryDefaultParameters();
  p.MOMSignalUseZeroLine = 0;  // turning points need two bars
  const SignalArray signals = IndicatorTestSignals(*FindIndicatorTest("Momentum"), one, p, kQuiet);
  EXPECT_EQ(signals, (SignalArray{0, 0}));
}

// ---- the period as bars ----

struct RangeRow {
  // Expected start and end are bar indices counted from 1; a start above the end means the period
  // holds no bar.
  const char* name;
  double start_day, end_day;
  std::int32_t start, end;
};

// Bars on days 1001, 1002, 1005 (an afternoon) and 1006: no bar on 1003 and 1004.
PriceSeries GappedBars() {
  // CloseBars dates bars 1 to 4 as days 1001 to 1004; elements 3 and 4 are the third and fourth
  // bars, because element 0 is a placeholder.
  PriceSeries bars = test::CloseBars({10, 11, 12, 13});
  bars[3].Date = 1005.6;
  bars[4].Date = 1006;
  return bars;
}

class IndicatorTestRange : public testing::TestWithParam<RangeRow> {};

// The start is the first bar on or after the start day and the end the last bar on or before the
// end day, both compared by whole day: a bar at 1005.6 counts as day 1005.
TEST_P(IndicatorTestRange, MapsWholeDaysOntoBars) {
  const RangeRow& r = GetParam();
  const PriceSeries bars = GappedBars();
  EXPECT_EQ(TestStartIndex(bars, r.start_day), r.start);
  EXPECT_EQ(TestEndIndex(bars, r.end_day), r.end);
}

// DaysWithoutBars: 1003 to 1004 starts at bar 3 (1005.6) and ends at bar 2 (1002), an empty range;
// past the last bar the start is 5, one beyond the 4 bars, and before the first the end is 0.
INSTANTIATE_TEST_SUITE_P(Days, IndicatorTestRange,
                         testing::Values(RangeRow{"WholeSeries", 1001, 1006, 1, 4},
                                         RangeRow{"BeyondBothEnds", 900, 2000, 1, 4},
                                         RangeRow{"DaysWithoutBars", 1003, 1004, 3, 2},
                                         RangeRow{"StartOnAnAfternoonBar", 1005, 1005, 3, 3},
                                         RangeRow{"StartAfterTheLastBar", 1007, 2000, 5, 4},
                                         RangeRow{"EndBeforeTheFirstBar", 900, 1000, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no bars the start still lies above the end, so a loop from start to end runs no times.
TEST(IndicatorTestRange, EmptySeriesGivesAnEmptyRange) {
  const PriceSeries none = EmptyPriceSeries();
  EXPECT_GT(TestStartIndex(none, 1000), TestEndIndex(none, 1000));
}

// ---- whole runs ----

struct RunFixture {
  // Everything the run touches lives in memory: price files under /data, settings in
  // /cfg/settings.ini, and the presenter records each message instead of showing it.
  MemoryFileSystem files;
  SettingsStore settings{"/cfg/settings.ini", files};
  RecordingPresenter presenter;
  LanguageState language;
  BacktestState state;
  ParameterSet params = RegistryDefaultParameters();
  IndicatortestOptionsFields options;

  // The options are given as dialog text, the percentage with a decimal comma, and both folders
  // exist before any run.
  RunFixture() {
    files.AddFolder("/data");
    files.AddFolder("/cfg");
    options.DelayText = "1";
    options.InitialEquityText = "10000";
    options.Position = IndicatortestOptionsFields::Positions::BothLongAndShort;
    options.PercentageText = "0,5";
    options.MinCommissionText = "0";
    options.UseCommission = true;
  }
  void PutPrices(const std::string& code, const PriceSeries& prices) {
    using PriceFileLib::kRecordSize;
    // One fixed-size record per bar, written back to back; element 0 of the series is skipped, so
    // record 0 holds bar 1.
    Bytes bytes(static_cast<std::size_t>(BarCount(prices)) * kRecordSize);
    for (int i = 1; i <= BarCount(prices); ++i)
      PriceFileLib::EncodeRecord(
          prices[static_cast<std::size_t>(i)],
          std::span(bytes).subspan(static_cast<std::size_t>(i - 1) * kRecordSize, kRecordSize));
    // The file is named after the code, so Run finds it by the key "A" or "ORCL".
    files.Put("/data/" + code + kPriceFileExtension, std::move(bytes));
  }
  IndicatorTestOutcome Run(std::string_view entry, const std::string& key, bool metastock = false) {
    // The metastock flag switches how the store reads /data/; the run's results land in state, and
    // its messages go to the presenter.
    PriceStore store{&files, "/data/", metastock, nullptr};
    return RunIndicatorTest(state, {options, store, key, params, false, {&presenter, &language}, settings},
                            entry);
  }
};

// A missing file in either mode shows the bad-path message and then the too-few-prices box, and
// leaves the earlier trade list and an empty test series.
TEST(IndicatorTestRun, WithoutPricesSaysSoInBothModes) {
  for (bool metastock : {false, true}) {
    RunFixture f;
    f.state.Trades.Append();  // an earlier run's trade stays
    const IndicatorTestOutcome outcome = f.Run("MACD", "MISSING", metastock);
    EXPECT_FALSE(outcome.Ran);
    ASSERT_EQ(f.presenter.shown().size(), 2u) << metastock;
    EXPECT_EQ(f.presenter.shown()[0].text, kBadPathMessage);
    const MessageRequest& box = f.presenter.shown()[1];
    EXPECT_EQ(box.text, kTooFewTestPricesText);
    EXPECT_EQ(box.title, kErrorTitle);
    EXPECT_EQ(box.icon, MessageIcon::None);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(f.state.Trades.Count(), 1);
    EXPECT_EQ(f.state.Test.TestPriceCount, 0);
  }
}

// With an empty key no file is looked up, so no bad-path message precedes the box.
TEST(IndicatorTestRun, NoKeyShowsOnlyTheTooFewPricesBox) {
  RunFixture f;
  EXPECT_FALSE(f.Run("MACD", "").Ran);
  ASSERT_EQ(f.presenter.shown().size(), 1u);
  EXPECT_EQ(f.presenter.last().text, kTooFewTestPricesText);
}

// The options are saved at every run, the period limits the trades, and the figures of a
// real series with stops on both sides stay finite.
TEST(IndicatorTestRun, RealSeriesTradesInsideThePeriod) {
  PK_REQUIRE_TESTDATA(kOrcl);
  RunFixture f;
  f.PutPrices("ORCL", Orcl());
  // The period covers 2004 only, so the series' bars in 2003 and 2005 fall outside it.
  f.options.StartDay = DayNumberFromYmd(20040105);
  f.options.EndDay = DayNumberFromYmd(20041231);
  f.params.MAV1 = 5;
  f.params.MAV2 = 20;
  const IndicatorTestOutcome outcome = f.Run("Moving Average", "ORCL");
  ASSERT_TRUE(outcome.Ran);
  EXPECT_TRUE(f.presenter.shown().empty());
  // The options are written as their dialog text under the Indicatortest section, even when the
  // run succeeds.
  EXPECT_EQ(f.settings.Get(kIndicatortestSection, "Delay"), "1");
  EXPECT_EQ(f.state.Test.TestPriceCount, BarCount(Orcl()));
  const PriceSeries& bars = f.state.Test.TestPrices;
  EXPECT_GE(bars[static_cast<std::size_t>(outcome.Start)].Date, f.options.StartDay);
  EXPECT_LE(bars[static_cast<std::size_t>(outcome.End)].Date, f.options.EndDay);
  // The bar before the start lies before the start day, so the start is the first bar of the
  // period and not merely some bar inside it.
  EXPECT_LT(bars[static_cast<std::size_t>(outcome.Start - 1)].Date, f.options.StartDay);

  const TradeList& trades = f.state.Trades;
  ASSERT_GT(trades.Count(), 5);
  // Trades count from 1; only the last trade may still have its exit beyond the period's end, so
  // its exit is not checked.
  for (std::int32_t k = 1; k <= trades.Count(); ++k) {
    EXPECT_GE(trades[k].EntryIndex, outcome.Start) << k;
    EXPECT_LE(trades[k].EntryIndex, outcome.End) << k;
    if (k < trades.Count()) {
      EXPECT_LE(trades[k].ExitIndex, outcome.End) << k;
    }
  }
  const BacktestResult& r = f.state.Result;
  // Both ends are inclusive: a Start of 10 and an End of 12 give 3 test days.
  EXPECT_EQ(r.TestDays, outcome.End - outcome.Start + 1);
  EXPECT_EQ(r.LongTrades + r.ShortTrades, r.ClosedTrades);
  // The options set a commission of 0,5 % with commission on, so a run with trades must pay some.
  EXPECT_GT(r.TotalCommission, 0.0f);
  for (float figure : {r.TotalProfit, r.TotalReturn, r.AnnualBuyHold, r.WinLossRatio, r.WinLossIndex})
    EXPECT_TRUE(std::isfinite(figure));

  // The same run from the signals of the parameters handed in: the set in force is used
  // as it is, whatever object is tested.
  const SignalArray signals =
      IndicatorTestSignals(*FindIndicatorTest("Moving Average"), Orcl(), f.params, kQuiet);
  // Simulating the signals of the same parameters over Start to End with the stored settings gives
  // the very same trade list.
  EXPECT_EQ(trades, SimulateTrades(signals, Orcl(), outcome.Start, outcome.End, f.state.Settings));
}

// Six bars dated 1001 to 1006 and a period of 2000 to 2100: the run still counts as ran, with an
// empty range and no trades.
TEST(IndicatorTestRun, PeriodWithoutBarsRunsWithoutTrades) {
  RunFixture f;
  f.PutPrices("A", test::CloseBars({10, 12, 9, 13, 8, 14}));
  f.options.StartDay = 2000;  // dates kept from another object
  f.options.EndDay = 2100;
  const IndicatorTestOutcome outcome = f.Run("Parabolic", "A");
  EXPECT_TRUE(outcome.Ran);
  EXPECT_GT(outcome.Start, outcome.End);
  EXPECT_EQ(f.state.Trades.Count(), 0);
}

}  // namespace
}  // namespace pk
