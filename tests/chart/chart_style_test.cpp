// The price pane's display record built from a chart's settings.
#include "chart/chart_style.h"

#include <gtest/gtest.h>

#include "chart/chart_settings.h"

namespace pk {
namespace {

// Every colour distinct, so a colour copied from the wrong field shows.
ChartSettings ColourfulChart() {
  // Colours run from 101 to 126 and are all distinct. Only some flags are set, so both on and off
  // are carried through. ShowSignalColor stays off here.
  ChartSettings c;
  c.ShowHLC = true;
  c.PriceColor = 101;
  c.CloseColor = 102;
  c.CloseWidth = 2;
  c.BackgroundColor = 103;
  c.DrawAreaColor = 104;
  c.AxisColor = 105;
  c.GridColor = 106;
  c.Serie1Color = 107;
  c.Serie2Color = 108;
  c.ShowPriceMAV1 = true;
  c.PriceMAV1Color = 109;
  c.PriceMAV2Color = 110;
  c.FishColor = 111;
  c.SupportResistanceColor = 112;
  c.VolumeColor = 113;
  c.ShowMinXGrid = true;
  c.ShowYGrid = true;
  c.ExponentialPrice = true;
  c.ColorSignallingIndicator = "TRIX";
  c.SignalColorBuy = 114;
  c.SignalColorSell = 115;
  c.ShowParabolic = true;
  c.BollingerColor = 116;
  c.ParabolicColor = 117;
  // Period, Serie1Color, Serie2Color and VolumeColor are set but appear nowhere in expected. Every
  // field left unset in expected must keep ChartStyle's default.
  c.Period = 2;
  c.ShowFish = true;
  c.KeyReversalDayColor = 121;
  c.ShowReversalDay = true;
  c.ReversalDayColor = 122;
  c.OneDayReversalColor = 123;
  c.ShowTwoDayReversal = true;
  c.TwoDayReversalColor = 124;
  c.PatternGapColor = 125;
  c.ShowReversalGap = true;
  c.ReversalGapColor = 126;
  return c;
}

PriceSeries TwoDays(float last_close) {
  PriceSeries bars = EmptyPriceSeries();
  // Only Date and Close are set. The first close is 10, so LastCloseText shows it came from the
  // last bar.
  bars.push_back({45000, 0, 10, 0, 0, 0, 0});
  bars.push_back({45001, 0, last_close, 0, 0, 0, 0});
  return bars;
}

// Handed on in order as the day, week, month and year performance texts.
const std::array<std::string, 4> kTexts{"1,00 %", "2,00 %", "-3,50 %", "N/A"};

TEST(BuildChartStyle, CopiesTheRecordInTheRecordsOrder) {
  const ChartStyle style = BuildChartStyle(ColourfulChart(), "Eriksvik B - Vecka", TwoDays(123.45f), kTexts);

  ChartStyle expected;
  expected.Caption = "Eriksvik B - Vecka";
  // A true flag becomes -1 in the style and a false one 0.
  expected.ShowHLC = -1;
  expected.ShowPriceMAV1 = -1;
  expected.PriceMAV1Color = 109;
  expected.PriceMAV2Color = 110;
  expected.PriceColor = 101;
  expected.BackgroundColor = 103;
  expected.AxisColor = 105;
  expected.GridColor = 106;
  expected.ShowMinXGrid = -1;
  expected.ShowYGrid = -1;
  expected.ExponentialPrice = -1;
  expected.BollingerColor = 116;
  expected.ShowParabolic = -1;
  expected.ParabolicColor = 117;
  // The last close 123.45f is written with a comma as the decimal separator.
  expected.LastCloseText = "123,45";
  expected.PerformanceDay = "1,00 %";
  expected.PerformanceWeek = "2,00 %";
  expected.PerformanceMonth = "-3,50 %";
  expected.PerformanceYear = "N/A";
  expected.ShowFish = -1;
  expected.CloseColor = 102;
  expected.FishColor = 111;
  expected.SupportResistanceColor = 112;
  expected.DrawAreaColor = 104;
  expected.CloseWidth = 2;
  // Each pair is flag then colour, in the order key reversal day, reversal day, one-day reversal,
  // two-day reversal, pattern gap, reversal gap. The flags follow ColourfulChart: off, on, off,
  // on, off, on.
  expected.Patterns = {{{0, 121}, {-1, 122}, {0, 123}, {-1, 124}, {0, 125}, {-1, 126}}};
  // Colour signalling is off: its colours and indicator are not handed on.
  EXPECT_EQ(style, expected);
}

TEST(BuildChartStyle, SignalColoursOnlyWithColourSignalling) {
  ChartSettings chart = ColourfulChart();
  chart.ShowSignalColor = true;
  const ChartStyle style = BuildChartStyle(chart, "X", TwoDays(7), kTexts);
  // With colour signalling on, the flag comes through as -1, and both colours and the indicator
  // name are handed on.
  EXPECT_EQ(style.ShowSignalColor, -1);
  EXPECT_EQ(style.SignalColorBuy, 114);
  EXPECT_EQ(style.SignalColorSell, 115);
  EXPECT_EQ(style.ColorSignallingIndicator, "TRIX");
}

// Empty captions, "&" and letters outside ASCII pass through whole, with no trimming or cutting.
TEST(BuildChartStyle, CaptionIsWholeAndLastCloseIsTheShortestFloat) {
  for (const char* caption :
       {"", "Hestra & Malmvik B - Månad", "Svenska Cellulosa Ä", "Värmlandsskogsbruket - Vecka"})
    EXPECT_EQ(BuildChartStyle(ColourfulChart(), caption, TwoDays(1), kTexts).Caption, caption);

  struct CloseRow {
    float close;
    const char* text;
  };
  for (const CloseRow& r : std::initializer_list<CloseRow>{
           {123.45f, "123,45"}, {100, "100"}, {0.1f, "0,1"}, {34567.9f, "34567,9"}, {0, "0"}})
    EXPECT_EQ(BuildChartStyle(ColourfulChart(), "", TwoDays(r.close), kTexts).LastCloseText, r.text)
        << r.close;
}

TEST(LoadVolumePaneColors, TakesTheFourColoursOfTheRecord) {
  ChartData data;
  LoadVolumePaneColors(ColourfulChart(), data);
  // In order: the volume, axis, grid and draw area colours, 113, 105, 106 and 104.
  EXPECT_EQ(data.VolumePaneColors, (VolumePaneStyle{113, 105, 106, 104}));
}

}  // namespace
}  // namespace pk
