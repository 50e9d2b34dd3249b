// The indicator pane computation: every row's lines and style fields, the name matching in
// both languages and the pane's edge cases.
#include "chart/indicator_pane.h"

#include <gtest/gtest.h>

#include <set>

#include "chart/chart_series.h"
#include "chart/chart_settings.h"
#include "core/translation.h"
#include "indicators/indicator_descriptors.h"
#include "indicators/indicator_names.h"
#include "indicators/moving_averages.h"
#include "support/price_walk.h"

namespace pk {
namespace {

// Every length distinct, so a legend or line taken from the wrong parameter shows.
ParameterSet DistinctParameters() {
  // Each line-1 length differs from its second-line length, so a legend that takes the wrong one
  // shows up: Momentum must read 6 and its average 7. MAVUseExp makes the moving-average legends
  // expected in kPaneCases read "Exponential Moving Average". MAVNbr 2 turns on the second
  // average.
  ParameterSet p;
  p.MAV1 = 10;
  p.MAV2 = 20;
  p.MAVUseExp = kFlagTrue;
  p.MAVNbr = 2;
  p.MOM = 6;
  p.MAVMOM = 7;
  p.MFILength = 15;
  p.MAVMFI = 8;
  p.PRIOSC1 = 11;
  p.PRIOSC2 = 31;
  p.RSI = 13;
  p.MAVRSI = 4;
  p.STO = 12;
  p.STOSlowing = 3;
  p.MAVSTO = 5;
  p.AverageTrueRangeLength = 16;
  p.EaseOfMovementLength = 17;
  p.EaseOfMovementMAVLength = 9;
  p.NegativeVolumeMAVLength = 18;
  p.PositiveVolumeMAVLength = 19;
  p.RateOfChangeLength = 23;
  p.RateOfChangeMAVLength = 24;
  p.StandardDeviationLength = 22;
  p.StandardDeviationMAVLength = 26;
  p.Volatility = 27;
  p.VolatilityMAVLength = 28;
  p.TRIXLength = 29;
  p.TRIXMAVLength = 30;
  // These signal levels come back as the Percent rows' level1 and level2 in kPaneCases. For
  // example, Money Flow Index expects Level1 31 and Level2 71 in its style.
  p.MFILowerSignalLevel = 31;
  p.MFIUpperSignalLevel = 71;
  p.RSILowerSignalLevel = 32;
  p.RSIUpperSignalLevel = 72;
  p.STOLowerSignalLevel = 21;
  p.STOUpperSignalLevel = 81;
  return p;
}

// Every second-line switch off (MAVNbr 1 is the moving-average pane's).
ParameterSet WithoutSecondLines(ParameterSet p) {
  p.MAVNbr = 1;
  p.MACDMAV = p.PlotMOMandMAV = p.MFIShowMAV = p.PlotRSIandMAV = p.PlotSTOandMAV = kFlagFalse;
  p.PlotEaseOfMovementAndMAV = p.PlotNegativeVolumeAndMAV = p.PlotPositiveVolumeAndMAV = kFlagFalse;
  p.PlotRateOfChangeAndMAV = p.PlotStandardDeviationAndMAV = p.PlotVolatilityAndMAV = p.PlotTRIXAndMAV =
      kFlagFalse;
  return p;
}

// What a previous computation left in the pane's style: every field set.
IndicatorPaneStyle PreviousStyle() {
  // Every field is set to a value no computation writes. Expected can then show which fields a row
  // overwrites and which it keeps. A Free row keeps ScaleMax 777, ScaleMin -777 and Level1 555,
  // while a Percent row replaces all three.
  IndicatorPaneStyle s;
  s.ShowLine1 = kFlagFalse;
  s.ShowLine2 = kFlagTrue;
  s.Legend1 = "old legend 1";
  s.Legend2 = "old legend 2";
  s.Line1Color = 1;
  s.Line2Color = 2;
  s.FixedScale = kFlagTrue;
  s.ScaleMax = 777;
  s.ScaleMin = -777;
  s.ShowLevel1 = kFlagTrue;
  s.ShowLevel2 = kFlagTrue;
  s.Level1 = 555;
  s.Level2 = -555;
  s.ShowScaleValues = kFlagFalse;
  s.AxisColor = 3;
  s.GridColor = 4;
  s.DrawAreaColor = 5;
  return s;
}

// Scale chooses which style fields Expected rewrites. Free only switches the levels off. Momentum
// shows level 1 at 100 and hides scale values. Percent fixes the scale to 0..100 and shows both
// levels.
enum class Scale { Free, Momentum, Percent };
enum class Line2 {
  None,            // all 0
  Own,             // computed by the row itself whatever the switches
  MovingAverage2,  // the moving-average pane's second average, only when MAVNbr is not 1
  PlotAverage,     // the average of line 1, computed only when its plot flag is set
  AlwaysAverage,   // the average of line 1, always computed (money flow)
};

struct PaneCase {
  const char* name;
  const char* legend1_sv;
  const char* legend2_sv;
  const char* legend1_en;
  const char* legend2_en;
  Scale scale;
  std::int32_t level1, level2;  // the Percent scale's levels
  Line2 line2;
  std::int32_t average_length;  // PlotAverage, AlwaysAverage
};

// Legends written out from the rules: <t, L> is t, L with its leading blank, " ", "dagar"
// ("Days"); <MAV t, L> starts with "MAV " and "av" ("of").
const PaneCase kPaneCases[] = {
    {"Moving Average", "Exponential Moving Average 10 dagar", "Exponential Moving Average 20 dagar",
     "Exponential Moving Average 10 Days", "Exponential Moving Average 20 Days", Scale::Free, 0, 0,
     Line2::MovingAverage2, 0},
    {"MACD", "MACD", "MACD Signal", "MACD", "MACD Signal", Scale::Free, 0, 0, Line2::Own, 0},
    {"Momentum", "Momentum  6 dagar", "MAV av Momentum  7 dagar", "Momentum  6 Days",
     "MAV of Momentum  7 Days", Scale::Momentum, 0, 0, Line2::PlotAverage, 7},
    {"Money Flow Index", "MFI  15 dagar", "MAV av MFI  8 dagar", "MFI  15 Days", "MAV of MFI  8 Days",
     Scale::Percent, 31, 71, Line2::AlwaysAverage, 8},
    {"Price Oscillator", "Price Oscillator  11 dagar", "Price Oscillator  31 dagar",
     "Price Oscillator  11 Days", "Price Oscillator  31 Days", Scale::Free, 0, 0, Line2::Own, 0},
    {"Relative Strength Index", "RSI  13 dagar", "MAV av RSI  4 dagar", "RSI  13 Days", "MAV of RSI  4 Days",
     Scale::Percent, 32, 72, Line2::PlotAverage, 4},
    {"Stochastic", "STO  12 dagar", "MAV av STO  5 dagar", "STO  12 Days", "MAV of STO  5 Days",
     Scale::Percent, 21, 81, Line2::PlotAverage, 5},
    {"Accumulation/Distribution", "Accumulation/Distribution", "", "Accumulation/Distribution", "",
     Scale::Free, 0, 0, Line2::None, 0},
    {"Average True Range", "Average True Range", "", "Average True Range", "", Scale::Free, 0, 0, Line2::None,
     0},
    {"Chaikin Oscillator", "Chaikin Oscillator", "", "Chaikin Oscillator", "", Scale::Free, 0, 0, Line2::None,
     0},
    {"Chaikin's Volatility", "Chaikin's Volatility", "", "Chaikin's Volatility", "", Scale::Free, 0, 0,
     Line2::None, 0},
    {"Detrended Price Oscillator", "Detrended Price Oscillator", "", "Detrended Price Oscillator", "",
     Scale::Free, 0, 0, Line2::None, 0},
    {"Ease Of Movement", "Ease Of Movement  17 dagar", "MAV av Ease Of Movement  9 dagar",
     "Ease Of Movement  17 Days", "MAV of Ease Of Movement  9 Days", Scale::Free, 0, 0, Line2::PlotAverage,
     9},
    {"Negative Volume Index", "Negative Volume Index", "MAV av Negative Volume Index  18 dagar",
     "Negative Volume Index", "MAV of Negative Volume Index  18 Days", Scale::Free, 0, 0, Line2::PlotAverage,
     18},
    {"On Balance Volume", "On Balance Volume", "", "On Balance Volume", "", Scale::Free, 0, 0, Line2::None,
     0},
    {"Positive Volume Index", "Positive Volume Index", "MAV av Positive Volume Index  19 dagar",
     "Positive Volume Index", "MAV of Positive Volume Index  19 Days", Scale::Free, 0, 0, Line2::PlotAverage,
     19},
    {"Rate-Of-Change", "Rate-Of-Change  23 dagar", "MAV av Rate-Of-Change  24 dagar",
     "Rate-Of-Change  23 Days", "MAV of Rate-Of-Change  24 Days", Scale::Free, 0, 0, Line2::PlotAverage, 24},
    {"Standard Deviation", "Standard Deviation  22 dagar", "MAV av Standard Deviation  26 dagar",
     "Standard Deviation  22 Days", "MAV of Standard Deviation  26 Days", Scale::Free, 0, 0,
     Line2::PlotAverage, 26},
    {"Volatilitet", "Volatilitet  27 dagar", "MAV av Volatilitet  28 dagar", "Volatility  27 Days",
     "MAV of Volatility  28 Days", Scale::Free, 0, 0, Line2::PlotAverage, 28},
    {"TRIX", "TRIX  29 dagar", "MAV av TRIX  30 dagar", "TRIX  29 Days", "MAV of TRIX  30 Days", Scale::Free,
     0, 0, Line2::PlotAverage, 30},
    {"Volume Oscillator", "Volume Oscillator", "", "Volume Oscillator", "", Scale::Free, 0, 0, Line2::None,
     0},
    {"Volume Rate-Of-Change", "Volume Rate-Of-Change", "", "Volume Rate-Of-Change", "", Scale::Free, 0, 0,
     Line2::None, 0},
};

// The chart colours 11 to 15 differ from PreviousStyle's 1 to 5, so Expected can check that they
// are copied into the pane style. Both panes start on MACD; tests change Indicator1 or Indicator2
// before computing.
class IndicatorPaneTest : public ::testing::Test {
 protected:
  IndicatorPaneTest() {
    chart_.Period = kPeriodDay;
    chart_.Indicator1 = "MACD";
    chart_.Indicator2 = "MACD";
    chart_.Serie1Color = 11;
    chart_.Serie2Color = 12;
    chart_.AxisColor = 13;
    chart_.GridColor = 14;
    chart_.DrawAreaColor = 15;
    // This fills data_ from the 300 fixture bars before any pane is computed. Tests that need
    // fewer bars rebuild data_ themselves with their own bars.
    BuildChartSeries(chart_, bars_, data_);
  }

  // Messages go to presenter_ in the language held by language_. This lets the tests count what
  // was shown and read the Swedish text of a message.
  IndicatorContext Context() const { return ChartContext(Messenger{&presenter_, &language_}); }

  // Only panes 1 and 2 are valid; OnlyPanesOneAndTwoExist expects InvalidArgument for any other
  // number.
  Status Compute(int pane, const ParameterSet& p) {
    return CalcIndicatorPane(pane, chart_, p, Context(), language_, data_);
  }
  // Pane 1 with `name`, starting from PreviousStyle().
  void ComputePane1(const char* name, const ParameterSet& p) {
    chart_.Indicator1 = name;
    // The style is reset before each row, so each row is compared against PreviousStyle and not
    // against what the previous row left.
    data_.PaneStyle(1) = PreviousStyle();
    // An ASSERT in a void helper only returns from the helper, so the calling loop goes on to its
    // next check.
    ASSERT_TRUE(Compute(1, p).ok());
  }

  // The style the rules give a row: the previous style with the row's fields and the
  // second-line rule.
  IndicatorPaneStyle Expected(const PaneCase& c, bool second_lines, bool english) const {
    IndicatorPaneStyle s = PreviousStyle();
    s.ShowLine1 = kFlagTrue;
    s.Line1Color = 11;
    s.Line2Color = 12;
    s.AxisColor = 13;
    s.GridColor = 14;
    s.DrawAreaColor = 15;
    s.Legend1 = english ? c.legend1_en : c.legend1_sv;
    s.Legend2 = english ? c.legend2_en : c.legend2_sv;
    // Price Oscillator is the only row whose second line shows whatever the switches are.
    const bool own_always = std::string_view(c.name) == "Price Oscillator";
    s.ShowLine2 = ToFlag(own_always || (second_lines && c.line2 != Line2::None));
    // Only the Moving Average row loses its second legend when second lines are off. Momentum
    // without second lines still expects "MAV av Momentum  7 dagar", with ShowLine2 false.
    if (c.line2 == Line2::MovingAverage2 && !second_lines) s.Legend2 = "";
    s.FixedScale = kFlagFalse;
    s.ShowLevel1 = kFlagFalse;
    s.ShowLevel2 = kFlagFalse;
    s.ShowScaleValues = kFlagTrue;
    // For Momentum, ScaleMin, ScaleMax and Level2 stay at PreviousStyle's 777, -777 and -555. Only
    // Level1 becomes 100.
    if (c.scale == Scale::Momentum) {
      s.ShowLevel1 = kFlagTrue;
      s.Level1 = 100;
      s.ShowScaleValues = kFlagFalse;
    } else if (c.scale == Scale::Percent) {
      s.FixedScale = kFlagTrue;
      s.ScaleMin = 0;
      s.ScaleMax = 100;
      s.ShowLevel1 = s.ShowLevel2 = kFlagTrue;
      s.Level1 = c.level1;
      s.Level2 = c.level2;
    }
    return s;
  }

  void ExpectLines(const PaneCase& c, const ParameterSet& p, bool second_lines) const {
    // Element 0 is read here as pane 1's pair, the pane ComputePane1 fills.
    const IndicatorLinePair& lines = data_.IndicatorLines[0];
    const size_t size = bars_.size();
    ASSERT_EQ(lines.Line1.size(), size);
    ASSERT_EQ(lines.Line2.size(), size);

    // The first line is the indicator as the library's table computes it.
    const IndicatorDescriptor* row = FindIndicatorDescriptor(c.name);
    ASSERT_NE(row, nullptr);
    IndicatorOutputs out;
    EXPECT_TRUE(row->compute(bars_, p, IndicatorContext{}, out).ok());
    EXPECT_EQ(lines.Line1, out[0]);

    const bool zero2 = std::all_of(lines.Line2.begin(), lines.Line2.end(), [](float v) { return v == 0; });
    IndicatorSeries average;
    switch (c.line2) {
      case Line2::None:
        EXPECT_TRUE(zero2);
        break;
      case Line2::Own:
        EXPECT_FALSE(zero2);
        break;
      case Line2::MovingAverage2:
        EXPECT_EQ(zero2, !second_lines);
        if (second_lines) {
          // The moving-average descriptor's second output is its second average, and the pane must
          // pass it through unchanged.
          EXPECT_EQ(lines.Line2, out[1]);
        }
        break;
      case Line2::PlotAverage:
      case Line2::AlwaysAverage:
        if (!second_lines && c.line2 == Line2::PlotAverage) {
          EXPECT_TRUE(zero2);
          break;
        }
        SizeSeries(average, BarCount(bars_));
        EmaOfSeries(lines.Line1, average, c.average_length, BarCount(bars_));
        EXPECT_EQ(lines.Line2, average);
        break;
    }
  }

  // These are 300 random-walk bars. The first test expects no message over all rows, so every
  // length in DistinctParameters must be computable from them.
  const PriceSeries bars_ = test::RandomWalkBars(300);
  ChartSettings chart_;
  ChartData data_;
  // presenter_ is mutable because the const Context() hands out a pointer to it for recording
  // messages.
  mutable RecordingPresenter presenter_;
  LanguageState language_;
};

// language_ is left as constructed, and the Swedish legends are expected.
TEST_F(IndicatorPaneTest, EveryRowWithItsSecondLines) {
  const ParameterSet p = DistinctParameters();
  for (const PaneCase& c : kPaneCases) {
    SCOPED_TRACE(c.name);
    ComputePane1(c.name, p);
    EXPECT_EQ(data_.PaneStyle(1), Expected(c, true, false));
    ExpectLines(c, p, true);
  }
  // No row may show a message with 300 bars and these lengths.
  EXPECT_TRUE(presenter_.shown().empty());
}

TEST_F(IndicatorPaneTest, EveryRowWithoutItsSecondLines) {
  const ParameterSet p = WithoutSecondLines(DistinctParameters());
  for (const PaneCase& c : kPaneCases) {
    SCOPED_TRACE(c.name);
    ComputePane1(c.name, p);
    EXPECT_EQ(data_.PaneStyle(1), Expected(c, false, false));
    ExpectLines(c, p, false);
  }
}

// Only the style is compared here. The Volatilitet row, for example, must read "Volatility  27
// Days".
TEST_F(IndicatorPaneTest, EveryRowInEnglish) {
  language_.CurrentLanguage = kEnglish;
  const ParameterSet p = DistinctParameters();
  for (const PaneCase& c : kPaneCases) {
    SCOPED_TRACE(c.name);
    ComputePane1(c.name, p);
    EXPECT_EQ(data_.PaneStyle(1), Expected(c, true, true));
  }
}

// Both the Swedish and the English stored name select the same row. The legend follows the
// language in force, not the stored name: "Pris Oscillator" in English gives "Price Oscillator  11
// Days".
TEST_F(IndicatorPaneTest, TranslatedNamesSelectTheirRowInBothLanguages) {
  const ParameterSet p = DistinctParameters();
  struct Row {
    std::uint8_t language;
    const char* stored;
    const char* legend1;
  };
  for (const Row& r : std::initializer_list<Row>{{kSwedish, "Pris Oscillator", "Price Oscillator  11 dagar"},
                                                 {kSwedish, "Price Oscillator", "Price Oscillator  11 dagar"},
                                                 {kEnglish, "Pris Oscillator", "Price Oscillator  11 Days"},
                                                 {kEnglish, "Price Oscillator", "Price Oscillator  11 Days"},
                                                 {kSwedish, "Volatility", "Volatilitet  27 dagar"},
                                                 {kSwedish, "Volatilitet", "Volatilitet  27 dagar"},
                                                 {kEnglish, "Volatility", "Volatility  27 Days"},
                                                 {kEnglish, "Volatilitet", "Volatility  27 Days"}}) {
    language_.CurrentLanguage = r.language;
    ComputePane1(r.stored, p);
    EXPECT_EQ(data_.PaneStyle(1).Legend1, r.legend1) << r.stored << " in language " << int(r.language);
  }
}

// A stored name selects its row by what it reads in the language in force, so no two
// names may read the same.
TEST_F(IndicatorPaneTest, EveryNameReadsAsNoOtherInBothLanguages) {
  for (std::uint8_t language : {kSwedish, kEnglish}) {
    language_.CurrentLanguage = language;
    std::set<std::string> texts;
    for (std::string_view name : IndicatorNameList())
      EXPECT_TRUE(texts.insert(TranslateText(name, language_)).second) << name << " in " << int(language);
  }
}

TEST_F(IndicatorPaneTest, AnUnknownNameLeavesZeroLinesAndThePreviousStyle) {
  // Name matching is exact: lower case, a leading blank or an empty name selects no row.
  for (const char* name : {"Bollinger", "macd", " MACD", ""}) {
    data_.Lines(1).Line1.assign(3, 9.0f);
    ComputePane1(name, DistinctParameters());
    IndicatorPaneStyle expected = PreviousStyle();
    expected.ShowLine1 = kFlagTrue;
    expected.ShowLine2 = kFlagFalse;
    expected.Legend2 = "";
    expected.Line1Color = 11;
    expected.Line2Color = 12;
    expected.AxisColor = 13;
    expected.GridColor = 14;
    expected.DrawAreaColor = 15;
    EXPECT_EQ(data_.PaneStyle(1), expected) << '"' << name << '"';
    EXPECT_EQ(data_.Lines(1).Line1, IndicatorSeries(bars_.size(), 0.0f)) << '"' << name << '"';
    EXPECT_EQ(data_.Lines(1).Line2, IndicatorSeries(bars_.size(), 0.0f)) << '"' << name << '"';
  }
}

TEST_F(IndicatorPaneTest, BothPanesMayShowTheSameIndicator) {
  // Computing one indicator in both panes must give identical styles and lines; pane 2 gets no
  // suffix or variant.
  chart_.Indicator1 = chart_.Indicator2 = "Relative Strength Index";
  const ParameterSet p = DistinctParameters();
  ASSERT_TRUE(Compute(1, p).ok());
  ASSERT_TRUE(Compute(2, p).ok());
  EXPECT_EQ(data_.PaneStyle(1), data_.PaneStyle(2));
  EXPECT_EQ(data_.Lines(1).Line1, data_.Lines(2).Line1);
  EXPECT_EQ(data_.Lines(1).Line2, data_.Lines(2).Line2);
  EXPECT_EQ(data_.PaneStyle(2).Legend1, "RSI  13 dagar");
}

TEST_F(IndicatorPaneTest, PanesTakeTheirOwnIndicator) {
  // TRIX (29) and Momentum (6) have different lengths, so each legend proves which pane read which
  // indicator.
  chart_.Indicator1 = "TRIX";
  chart_.Indicator2 = "Momentum";
  const ParameterSet p = DistinctParameters();
  ASSERT_TRUE(Compute(1, p).ok());
  ASSERT_TRUE(Compute(2, p).ok());
  EXPECT_EQ(data_.PaneStyle(1).Legend1, "TRIX  29 dagar");
  EXPECT_EQ(data_.PaneStyle(2).Legend1, "Momentum  6 dagar");
}

// Only the price pane is logarithmic: a pane is computed from the prices of the period.
TEST_F(IndicatorPaneTest, AnExponentialChartComputesThePaneFromPrices) {
  const ParameterSet p = DistinctParameters();
  // The lines and style must match exactly between linear and exponential for both periods. This
  // shows the pane is computed from the period's prices and not from the logarithmic price plot.
  for (const char* name : {"Momentum", "Money Flow Index", "Accumulation/Distribution", "Ease Of Movement"}) {
    for (int period : {kPeriodDay, kPeriodWeek}) {
      ChartSettings chart = chart_;
      chart.Indicator1 = name;
      chart.Period = period;
      ChartData linear, exponential;
      BuildChartSeries(chart, bars_, linear);
      chart.ExponentialPrice = true;
      BuildChartSeries(chart, bars_, exponential);
      ASSERT_TRUE(CalcIndicatorPane(1, chart, p, Context(), language_, linear).ok());
      ASSERT_TRUE(CalcIndicatorPane(1, chart, p, Context(), language_, exponential).ok());
      EXPECT_EQ(exponential.Lines(1).Line1, linear.Lines(1).Line1) << name << " period " << period;
      EXPECT_EQ(exponential.Lines(1).Line2, linear.Lines(1).Line2) << name << " period " << period;
      EXPECT_EQ(exponential.PaneStyle(1), linear.PaneStyle(1)) << name << " period " << period;
    }
  }
}

TEST_F(IndicatorPaneTest, TooFewBarsShowTheMessageAndTheComputationGoesOn) {
  chart_.Indicator1 = "Relative Strength Index";
  BuildChartSeries(chart_, test::RandomWalkBars(10), data_);
  const ParameterSet p = DistinctParameters();  // RSI over 13 bars
  ASSERT_TRUE(Compute(1, p).ok());
  ASSERT_EQ(presenter_.shown().size(), 1u);
  EXPECT_EQ(presenter_.last().text, "Det finns för få lagrade kurser för att beräkna RSI");
  EXPECT_EQ(data_.Lines(1).Line1, IndicatorSeries(11, 0.0f));
  EXPECT_EQ(data_.PaneStyle(1).Legend1, "RSI  13 dagar");
  EXPECT_EQ(data_.PaneStyle(1).FixedScale, kFlagTrue);
}

// The pane must succeed for every row with no bars or one bar, and size both lines to the bar
// count plus one.
TEST_F(IndicatorPaneTest, EveryRowCopesWithNoOrOneBar) {
  for (int bars : {0, 1}) {
    BuildChartSeries(chart_, test::RandomWalkBars(bars), data_);
    for (const PaneCase& c : kPaneCases) {
      chart_.Indicator1 = c.name;
      ASSERT_TRUE(Compute(1, DistinctParameters()).ok()) << c.name;
      EXPECT_EQ(data_.Lines(1).Line1.size(), static_cast<size_t>(bars) + 1) << c.name;
      EXPECT_EQ(data_.Lines(1).Line2.size(), static_cast<size_t>(bars) + 1) << c.name;
    }
  }
}

// Pane numbers 0, 3 and -1 are rejected before anything is written. Both styles keep
// PreviousStyle, and pane 1's lines stay empty because nothing was computed in this test.
TEST_F(IndicatorPaneTest, OnlyPanesOneAndTwoExist) {
  data_.PaneStyle(1) = PreviousStyle();
  data_.PaneStyle(2) = PreviousStyle();
  for (int pane : {0, 3, -1}) {
    const Status status = Compute(pane, DistinctParameters());
    EXPECT_EQ(status.code(), ErrorCode::InvalidArgument) << pane;
  }
  EXPECT_EQ(data_.PaneStyle(1), PreviousStyle());
  EXPECT_EQ(data_.PaneStyle(2), PreviousStyle());
  EXPECT_EQ(data_.Lines(1).Line1.size(), 0u);
}

}  // namespace
}  // namespace pk
