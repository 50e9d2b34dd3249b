// The price pane through the recording surface: geometry, published scale, header, axis,
// time axis, colour signalling, pattern marks, legends and the path without a scale.
#include "chart/price_pane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include "chart/recording_surface.h"
#include "core/day_numbers.h"
#include "platform/message_presenter.h"

namespace pk {
namespace {

// Every colour here is distinct, so each test can pick out a drawing element by its pen or fill
// colour alone. Buy and sell are told apart from everything else the same way.
constexpr DrawColor kPrice = 0x100001, kClose = 0x100002, kBackground = 0x100003, kDrawArea = 0x100004,
                    kAxis = 0x100005, kGrid = 0x100006, kMav1 = 0x100007, kMav2 = 0x100008, kBuy = 0x008000,
                    kSell = 0x0000FF, kBollinger = 0x100009, kParabolic = 0x10000A, kFish = 0x10000B,
                    kSupport = 0x10000C;

// One bar as the tests describe it. Volume defaults to 1000, so a bar counts equally in the
// support and resistance histogram unless a test gives it a volume.
struct BarSpec {
  double date;
  float low, high, close;
  float volume = 1000;
};

// Appends each spec after whatever EmptyPriceSeries holds. The tests address the first appended
// bar as index 1: bars[3] of Ramp(5) is the third bar, drawn at X 15.
PriceSeries MakeBars(const std::vector<BarSpec>& specs) {
  PriceSeries bars = EmptyPriceSeries();
  for (const BarSpec& s : specs) {
    PriceBar b;
    b.Date = s.date;
    b.Low = s.low;
    b.High = s.high;
    b.Close = s.close;
    b.Volume = s.volume;
    bars.push_back(b);
  }
  return bars;
}

double Day(int y, int m, int d) {
  return ToDayNumber(y, m, d);
}

// Bars on consecutive days from 2 January 2024, each from `low` to `high`.
PriceSeries Ramp(int count, float low = 10, float high = 12) {
  std::vector<BarSpec> specs;
  for (int i = 0; i < count; ++i)
    specs.push_back({Day(2024, 1, 2) + i, low + i * 0.1f, high + i * 0.1f, (low + high) / 2 + i * 0.1f});
  return MakeBars(specs);
}

// Style, data, view, env and plot are shared by every Draw in a test. plot is never reset between
// draws, and OnePriceKeepsThePreviousScale depends on that.
class PricePane : public testing::Test {
 protected:
  PricePane() {
    // The trailing blanks never reach the header: HeaderLine expects a single blank between the
    // caption and the date range.
    style.Caption = "Volby B             ";
    style.ShowHLC = kFlagTrue;
    style.PriceColor = kPrice;
    style.CloseColor = kClose;
    style.BackgroundColor = kBackground;
    style.DrawAreaColor = kDrawArea;
    style.AxisColor = kAxis;
    style.GridColor = kGrid;
    style.PriceMAV1Color = kMav1;
    style.PriceMAV2Color = kMav2;
    style.BollingerColor = kBollinger;
    style.ParabolicColor = kParabolic;
    style.FishColor = kFish;
    style.SupportResistanceColor = kSupport;
    style.ShowXGrid = style.ShowMinXGrid = style.ShowYGrid = kFlagTrue;
    style.CloseWidth = 1;
    style.LastCloseText = "57,9";
    style.PerformanceYear = "12,50 %";
    style.PerformanceMonth = "-1,00 %";
    style.PerformanceWeek = "N/A";
    style.PerformanceDay = "0,25 %";
    // Pattern k gets colour 0x200001 + k, so a mark's colour shows which code it came from: code c
    // uses Patterns[c - 1].
    for (int k = 0; k < 6; ++k) style.Patterns[k].Color = 0x200000 + k + 1;
    // env only points at fixture members, so those members must outlive every Draw that uses env.
    env.ScaleSteps = &steps;
    env.Language = &language;
    env.Parameters = &parameters;
    env.Messages = Messenger{&presenter, &language};
  }

  // Caps the view at 182 bars from First, the count that fits the 727-pixel plot at pitch 4. A
  // shorter series ends the view at its own count.
  void SetBars(PriceSeries bars) {
    data.ChartSeries = std::move(bars);
    const int n = BarCount(data.ChartSeries);
    view.Last = std::min(n, view.First + 181);
  }
  void Draw() {
    // Forget drops the previous draw's records, so every query after this sees one draw only. The
    // published plot state is kept on purpose.
    surface.Forget();
    DrawPricePane(surface, pane, data, style, view, env, plot);
  }
  // Signal colours: true = buy, one flag per bar from bar 1.
  void SetSignals(std::initializer_list<bool> buy) {
    style.ShowSignalColor = kFlagTrue;
    style.SignalColorBuy = kBuy;
    style.SignalColorSell = kSell;
    style.ColorSignallingIndicator = "Moving Average";
    // Flag 0 is a placeholder, so flag k belongs to bar k as the bars are numbered.
    data.ColorSignalFlags.assign(1, 0);
    for (bool b : buy) data.ColorSignalFlags.push_back(b ? kFlagTrue : kFlagFalse);
  }

  // copy_if keeps drawing order, so an index such as boxes[8] counts from the first matching
  // element drawn.
  std::vector<RecordedDraw> Ops(const std::function<bool(const RecordedDraw&)>& keep) const {
    std::vector<RecordedDraw> out;
    std::copy_if(surface.Ops().begin(), surface.Ops().end(), std::back_inserter(out), keep);
    return out;
  }
  // Horizontal price grid lines only: grid colour and Y1 == Y2. Vertical time marks share the grid
  // colour and are excluded by the equal-Y test.
  std::vector<RecordedDraw> GridLines() const {
    return Ops([](const RecordedDraw& d) {
      return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kGrid && d.Y1 == d.Y2;
    });
  }
  std::vector<RecordedDraw> TimeLines() const {
    // Time marks are vertical lines spanning the plot from its top at 16 to its bottom at 479.
    return Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Y1 == 16 && d.Y2 == 479; });
  }
  // X 741 is the column of price-axis labels and X 29 the column of legend texts; the tests read
  // both through this.
  std::vector<std::string> TextsAt(double x) const {
    std::vector<std::string> out;
    for (const RecordedDraw& d : surface.Ops())
      if (d.Op == SurfaceOp::Text && d.X1 == x) out.push_back(d.Text);
    return out;
  }
  // Mirrors the pane's price-to-pixel map. At axis minimum 40 and scale 463/18, price 50 gives 479
  // − 257.2 = 221.8, which floors to 221.
  std::int32_t Y(float price) const {
    return static_cast<std::int32_t>(
        std::floor(plot.PlotBottom - (price - plot.AxisMinPrice) * plot.PriceScale));
  }

  // L 1, B 500, H 500, W 800: T 0, plot height 463, plot width 727, 182 bars at pitch 4.
  PaneRect pane{1, 500, 500, 800};
  ChartData data;
  ChartStyle style;
  ChartView view{1, 0, 4, 2, 1};
  ParameterSet parameters;
  LanguageState language;
  ScaleStepTable steps = InitScaleSteps();
  RecordingPresenter presenter;
  PricePaneEnvironment env;
  PricePlotState plot;
  RecordingSurface surface;
};

TEST_F(PricePane, FramePlotAndPublishedScale) {
  SetBars(MakeBars({{Day(2024, 1, 2), 41.3f, 45, 44}, {Day(2024, 1, 3), 50, 57.9f, 55}}));
  Draw();
  const auto& ops = surface.Ops();
  // The expected order is: clear to the background, fill the draw area, then four 2-pixel frame
  // lines in axis colour (bottom, left, right, top).
  ASSERT_GE(ops.size(), 6u);
  EXPECT_EQ(ops[0].Op, SurfaceOp::Clear);
  EXPECT_EQ(ops[0].Color, kBackground);
  EXPECT_EQ(ops[1].Op, SurfaceOp::Box);
  EXPECT_EQ(ops[1].Box, BoxKind::Filled);
  EXPECT_EQ(ops[1].Pen.ForeColor, kDrawArea);
  EXPECT_EQ((std::array{ops[1].X1, ops[1].Y1, ops[1].X2, ops[1].Y2}),
            (std::array<double, 4>{6, 475, 735, 17}));
  const std::array<std::array<double, 4>, 4> frame{
      {{5, 476, 736, 476}, {5, 476, 5, 15}, {736, 16, 736, 476}, {5, 16, 736, 16}}};
  for (int k = 0; k < 4; ++k) {
    const RecordedDraw& d = ops[2 + k];
    EXPECT_EQ(d.Op, SurfaceOp::Line);
    EXPECT_EQ((std::array{d.X1, d.Y1, d.X2, d.Y2}), frame[k]) << k;
    EXPECT_EQ(d.Pen.Width, 2);
    EXPECT_EQ(d.Pen.ForeColor, kAxis);
  }

  // The plot starts at 7, and two bars at pitch 4 end it at 14. Prices 41.3 to 57.9 widen to the
  // axis range 40 to 58, so 18 price units fill the 463-pixel height.
  EXPECT_EQ(plot.PlotLeft, 7);
  EXPECT_EQ(plot.PlotTop, 16);
  EXPECT_EQ(plot.PlotBottom, 479);
  EXPECT_EQ(plot.PlotRight, 2 * 4 + 7 - 1);
  EXPECT_EQ(plot.AxisMinPrice, 40);
  EXPECT_FLOAT_EQ(plot.PriceScale, 463.0f / 18);
  // The pane publishes its bars and scaling in plot, and FirstVisibleBar and LastVisibleBar read
  // the view back from that state.
  EXPECT_EQ(plot.ChartBars, data.ChartSeries);
  const ChartScaling expected{7, 14, 479, 16, 1, 2, 40, plot.PriceScale, 4, 1, pane, kFlagFalse};
  EXPECT_EQ(plot.Scaling, expected);
  EXPECT_EQ(FirstVisibleBar(plot), 1);
  EXPECT_EQ(LastVisibleBar(plot), 2);
}

TEST_F(PricePane, HeaderLine) {
  SetBars(MakeBars({{Day(2024, 1, 2), 41.3f, 45, 44}, {Day(2024, 1, 3), 50, 57.9f, 55}}));
  Draw();
  // The header holds the caption, the first and last bar dates, the last close and the four
  // performance texts. The word for last close follows the language: Senast here, Last in English.
  const std::string text =
      "Volby B (2024-01-02--2024-01-03) Senast:57,90 1Y: 12,50 % 1M: -1,00 % 1W: N/A 1D: 0,25 %";
  const auto header = Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Text && d.Y1 == 0; });
  ASSERT_EQ(header.size(), 1u);
  EXPECT_EQ(header[0].Text, text);
  EXPECT_EQ(header[0].X1, 7);
  EXPECT_EQ(header[0].Pen.ForeColor, kAxis);

  // With colour signalling on, the header splits into three texts: the line plus the indicator
  // name, then a buy word and a sell word, each in its own colour.
  SetSignals({true, false});
  language.CurrentLanguage = kEnglish;
  Draw();
  const auto signal = Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Text && d.Y1 == 0; });
  ASSERT_EQ(signal.size(), 3u);
  const std::string english =
      "Volby B (2024-01-02--2024-01-03) Last:57,90 1Y: 12,50 % 1M: -1,00 % 1W: N/A 1D: 0,25 %";
  EXPECT_EQ(signal[0].Text, english + " Signal: Moving Average ");  // a blank before the word
  EXPECT_EQ(signal[1].Text, "Buy ");
  // Header text advances 6 pixels a character. " Signal: Moving Average " adds 24 characters to
  // the English line, so the buy word starts at 7 + 6 × (english length + 24).
  EXPECT_EQ(signal[1].X1, 7 + 6.0 * (english.size() + 24));
  EXPECT_EQ(signal[1].Pen.ForeColor, kBuy);
  EXPECT_EQ(signal[2].Text, "Sell ");
  EXPECT_EQ(signal[2].Pen.ForeColor, kSell);
}

struct AxisRow {
  const char* name;
  float low, high;
  int grid_lines;
  int minor;                        // divisions of a step
  std::vector<std::string> labels;  // bottom label first, then upwards
  // Y of the second label from the bottom. The bottom label sits at 466 in every row.
  double first_label_y;
};

class PriceAxis : public PricePane, public testing::WithParamInterface<AxisRow> {};

TEST_P(PriceAxis, GridAndLabels) {
  const AxisRow& r = GetParam();
  // Each row uses one flat bar at the low and one at the high, so the axis range comes from those
  // two prices alone.
  SetBars(MakeBars({{Day(2024, 1, 2), r.low, r.low, r.low}, {Day(2024, 1, 3), r.high, r.high, r.high}}));
  Draw();
  EXPECT_EQ(TextsAt(741), r.labels);
  // Neighbouring labels never read the same.
  EXPECT_EQ(std::adjacent_find(r.labels.begin(), r.labels.end()), r.labels.end());
  const auto labels = Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Text && d.X1 == 741; });
  // Each label after the bottom one sits ten pixels above its grid line. In PartExample, 42 lies
  // at 479 − 2 × 463/18 = 427.6, which floors to 427, so its label is at 417.
  EXPECT_EQ(labels[0].Y1, 466);
  EXPECT_EQ(labels[1].Y1, r.first_label_y);
  const auto grid = GridLines();
  ASSERT_EQ(static_cast<int>(grid.size()), r.grid_lines);
  const int minor = r.minor;
  // Grid lines begin one division above the axis minimum, so every minor-th line lands on a
  // labelled step and is solid. With 4 divisions of 0.5 from 40, the fourth line is at 42.
  for (std::size_t k = 0; k < grid.size(); ++k) {
    EXPECT_EQ(grid[k].X1, 7);
    EXPECT_EQ(grid[k].X2, 734);
    EXPECT_EQ(grid[k].Pen.Style, (k + 1) % minor == 0 ? DrawStyle::Solid : DrawStyle::Dotted) << k;
  }
  // The axis top has neither line nor label: the frame stands there.
  EXPECT_GT(grid.back().Y1, 16);
}

// Each row's line count is the number of divisions minus one, because neither the bottom nor the
// top edge gets a line. For example, 40 to 58 in halves is 36 divisions and 35 lines, and
// LowZero's 0 to 60 in twos is 30 divisions and 29 lines. In LowZero, 10 lies at 479 − 77.2 =
// 401.8, so its label is at 391.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PriceAxis,
    testing::Values(
        // 40..58 in steps of 2, 4 divisions: lines 36 apart by 463/36 pixels; labels on every fourth.
        AxisRow{"PartExample",
                41.3f,
                57.9f,
                35,
                4,
                {"40,00", "42,00", "44,00", "46,00", "48,00", "50,00", "52,00", "54,00", "56,00"},
                417},
        AxisRow{"LowOnAStep",
                40,
                57.9f,
                39,
                4,
                {"38,00", "40,00", "42,00", "44,00", "46,00", "48,00", "50,00", "52,00", "54,00", "56,00"},
                422},
        AxisRow{"LowZero", 0, 57.9f, 29, 5, {"0,00", "10,00", "20,00", "30,00", "40,00", "50,00"}, 391},
        // Prices under one: a step of 0,005 needs three decimals; around one a step of
        // 0,01 reads with two, as any other.
        AxisRow{"UnderOne",
                0.644f,
                0.690f,
                49,
                5,
                {"0,640", "0,645", "0,650", "0,655", "0,660", "0,665", "0,670", "0,675", "0,680", "0,685"},
                422},
        // A share of a cent steps as the same bars at any size, in 0,0001 with four decimals.
        AxisRow{"Cents",
                0.0123f,
                0.0131f,
                44,
                5,
                {"0,0122", "0,0123", "0,0124", "0,0125", "0,0126", "0,0127", "0,0128", "0,0129", "0,0130"},
                417},
        AxisRow{"AroundOne",
                1.2f,
                1.3f,
                49,
                5,
                {"1,20", "1,21", "1,22", "1,23", "1,24", "1,25", "1,26", "1,27", "1,28", "1,29"},
                422}),
    [](const testing::TestParamInfo<AxisRow>& info) { return std::string(info.param.name); });

TEST_F(PricePane, GridSwitches) {
  SetBars(MakeBars({{Day(2024, 1, 2), 41.3f, 45, 44}, {Day(2024, 1, 3), 50, 57.9f, 55}}));
  style.ShowMinXGrid = kFlagFalse;
  Draw();
  // Without the minor grid only the major lines at 42 through 56 remain, eight of them. With the
  // major grid off, the minor flag alone draws nothing, yet the nine labels are still printed.
  EXPECT_EQ(GridLines().size(), 8u);
  style.ShowXGrid = kFlagFalse;
  style.ShowMinXGrid = kFlagTrue;
  Draw();
  EXPECT_TRUE(GridLines().empty());
  EXPECT_EQ(TextsAt(741).size(), 9u);  // labels stay
}

TEST_F(PricePane, ExponentialAxisHasTenStepsOfTwoWithRaisedLabels) {
  style.ExponentialPrice = kFlagTrue;
  style.ShowSupportResistance = kFlagTrue;
  // The bars are logarithms of 10..20.
  SetBars(MakeBars({{Day(2024, 1, 2), std::log(10.0f), std::log(12.0f), std::log(11.0f)},
                    {Day(2024, 1, 3), std::log(15.0f), std::log(20.0f), std::log(18.0f)}}));
  Draw();
  // Ten steps of two divisions each, less the top line, make 19 grid lines.
  EXPECT_EQ(GridLines().size(), 19u);
  const auto labels = TextsAt(741);
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels[0], "10,00");
  EXPECT_EQ(labels[1], "10,72");  // e^(ln 10 + ln 2 / 10)
  EXPECT_EQ(labels[5], "14,14");  // halfway: 10 x 2^0.5
  // On an exponential axis the histogram bands are not drawn, but the support and resistance
  // legend entry is still listed.
  EXPECT_TRUE(Ops([](const RecordedDraw& d) {
                return d.Op == SurfaceOp::Box && d.Pen.ForeColor == kSupport && d.Box == BoxKind::Filled;
              }).empty());
  EXPECT_EQ(TextsAt(29)[1], "Stöd/motstånd");
  EXPECT_EQ(plot.Scaling.Exponential, kFlagTrue);
}

// Under one the exponential scale's labels carry the decimals of its smallest step, at the
// bottom, so that no two neighbours read the same.
TEST_F(PricePane, ExponentialAxisUnderOneLabelsEachStep) {
  // The bars hold logarithms of prices from 0.644 to 0.690, so the ten labels are geometric steps
  // between those two prices.
  style.ExponentialPrice = kFlagTrue;
  SetBars(MakeBars({{Day(2024, 1, 2), std::log(0.644f), std::log(0.66f), std::log(0.65f)},
                    {Day(2024, 1, 3), std::log(0.65f), std::log(0.690f), std::log(0.68f)}}));
  Draw();
  const auto labels = TextsAt(741);
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels[0], "0,644");
  EXPECT_EQ(labels[1], "0,648");  // 0,644 x (0,690 / 0,644)^(1 / 10)
  EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end());
}

TEST_F(PricePane, SupportResistanceHistogram) {
  style.ShowSupportResistance = kFlagTrue;
  SetBars(MakeBars({{Day(2024, 1, 2), 41.3f, 45, 44, 3000},
                    {Day(2024, 1, 3), 50, 57.9f, 55, 1000},
                    {Day(2024, 1, 4), 50, 52, 55.1f, 500}}));
  // The bands are the 36 half-unit divisions from 40 to 58. A band's width is a quarter of the
  // plot width times its volume over the largest band volume.
  Draw();
  const auto boxes =
      Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Box && d.Pen.ForeColor == kSupport; });
  ASSERT_EQ(boxes.size(), 36u);  // one per band, the top band after the loop
  double widest = 0;
  for (const RecordedDraw& b : boxes) {
    EXPECT_EQ(b.X1, 6);
    widest = std::max(widest, b.X2 - b.X1);
  }
  EXPECT_NEAR(widest, 727.0 / 4, 1e-3);  // the band of close 44
  // Band 8 is price 44 (40 + 8 × 0.5) and holds the largest volume, 3000, so it is a full quarter.
  // Band 30 is 55 and gathers 1000 + 500, so it is half of that.
  EXPECT_NEAR(boxes[8].X2 - boxes[8].X1, 727.0 / 4, 1e-3);
  EXPECT_NEAR(boxes[30].X2 - boxes[30].X1, 727.0 / 4 / 2, 1e-3);  // closes 55 and 55.1 share a band
}

struct TimeAxisRow {
  const char* name;
  int period;
  std::vector<double> dates;
  std::vector<int> marks;                           // bar positions in the view
  std::vector<std::pair<int, std::string>> labels;  // printed labels by bar position
};

class TimeAxis : public PricePane, public testing::WithParamInterface<TimeAxisRow> {};

// At pitch 10, bar position k is drawn at X 7 + 10k, so (X − 7) / 10 recovers the position.
TEST_P(TimeAxis, MarksAndLabels) {
  const TimeAxisRow& r = GetParam();
  std::vector<BarSpec> specs;
  for (std::size_t i = 0; i < r.dates.size(); ++i)
    specs.push_back(
        {r.dates[i], 10 + static_cast<float>(i), 12 + static_cast<float>(i), 11 + static_cast<float>(i)});
  SetBars(MakeBars(specs));
  view.Pitch = 10;
  view.Period = r.period;
  Draw();
  std::vector<int> marks;
  for (const RecordedDraw& d : TimeLines()) {
    EXPECT_EQ(d.X1, d.X2);
    EXPECT_EQ(d.Pen.Width, 1);
    EXPECT_EQ(d.Pen.ForeColor, kGrid);
    marks.push_back(static_cast<int>(d.X1 - 7) / 10);
  }
  EXPECT_EQ(marks, r.marks);
  std::vector<std::pair<int, std::string>> labels;
  for (const RecordedDraw& d :
       Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Text && d.Y1 == 481; }))
    labels.emplace_back(static_cast<int>(d.X1 - 7) / 10, d.Text);
  EXPECT_EQ(labels, r.labels);

  // The ShowYGrid flag governs both the time marks and their labels at Y 481, just below the plot
  // bottom.
  style.ShowYGrid = kFlagFalse;
  Draw();
  EXPECT_TRUE(TimeLines().empty());
  EXPECT_TRUE(Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Text && d.Y1 == 481; }).empty());
}

// In Days, marks fall where the month changes (positions 2, 4 and 7), and labels read year and
// month. The label at 27 ends at 51, so the mark at 47 loses its label and 77 prints. In
// CloseMarksSkipTheirLabels, two-character labels end at 29, so the marks at 27 and 37 are too
// close and 47 prints. In DatesOutOfOrder, a change of month counts in either direction;
// 2024-03-01 − 0.25 is still February, so it is marked against January.
INSTANTIATE_TEST_SUITE_P(
    Periods, TimeAxis,
    testing::Values(
        // Labels 24 pixels wide need the next mark more than 10 pixels beyond their end.
        TimeAxisRow{"Days",
                    1,
                    {Day(2024, 1, 30), Day(2024, 1, 31), Day(2024, 2, 1), Day(2024, 2, 2), Day(2024, 3, 1),
                     Day(2024, 3, 4), Day(2024, 3, 5), Day(2024, 4, 2)},
                    {2, 4, 7},
                    {{2, "2402"}, {7, "2404"}}},
        TimeAxisRow{"Weeks",
                    2,
                    {Day(2024, 6, 17), Day(2024, 6, 24), Day(2024, 7, 1), Day(2024, 7, 8), Day(2024, 12, 30),
                     Day(2024, 12, 31), Day(2025, 1, 6)},
                    {2, 6},
                    {{2, "2407"}, {6, "2501"}}},
        TimeAxisRow{"Months",
                    3,
                    {Day(2023, 10, 1), Day(2023, 11, 1), Day(2023, 12, 1), Day(2024, 1, 1), Day(2024, 2, 1),
                     Day(2024, 3, 1), Day(2025, 1, 1)},
                    {3, 6},
                    {{3, "24"}, {6, "25"}}},
        TimeAxisRow{"CloseMarksSkipTheirLabels",
                    3,
                    {Day(2022, 12, 1), Day(2023, 1, 1), Day(2024, 1, 1), Day(2025, 1, 1), Day(2026, 1, 1)},
                    {1, 2, 3, 4},
                    {{1, "23"}, {4, "26"}}},
        // Out of order, a time of day, and the same month of another year (no mark).
        TimeAxisRow{"DatesOutOfOrder",
                    1,
                    {Day(2024, 1, 31), Day(2023, 1, 15), Day(2024, 1, 31) + 0.75, Day(2024, 2, 1),
                     Day(2024, 1, 31), Day(2024, 3, 1) - 0.25},
                    {3, 4, 5},
                    {{3, "2402"}}}),
    [](const testing::TestParamInfo<TimeAxisRow>& info) { return std::string(info.param.name); });

TEST_F(PricePane, VerticalColorLinesAtEachChange) {
  // Colour lines are drawn in the header band from Y −2 to 13, at each bar whose signal colour
  // differs from the one before. Bars 1, 3 and 5 give X 7 + 4 × (bar − 1) = 7, 15 and 23.
  env.VerticalColorLines = true;
  SetBars(Ramp(5));
  SetSignals({true, true, false, false, true});
  Draw();
  const auto marks = [&] {
    std::vector<std::pair<double, DrawColor>> out;
    for (const RecordedDraw& d :
         Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Y1 == -2 && d.Y2 == 13; }))
      out.emplace_back(d.X1, d.Pen.ForeColor);
    return out;
  };
  EXPECT_EQ(marks(), (std::vector<std::pair<double, DrawColor>>{{7, kBuy}, {15, kSell}, {23, kBuy}}));
  // A black first bar matches the start colour and gets no line.
  style.SignalColorBuy = 0;
  Draw();
  // With black as the buy colour, bar 5's line is drawn in 0 while bar 1 gets none.
  EXPECT_EQ(marks(), (std::vector<std::pair<double, DrawColor>>{{15, kSell}, {23, 0}}));
  env.VerticalColorLines = false;
  Draw();
  EXPECT_TRUE(marks().empty());
}

TEST_F(PricePane, PatternMarksOnlyWithAFlagOn) {
  SetBars(Ramp(4));
  // Code k belongs to bar k, so codes[2] = 3 marks bar 2 at X 11 and codes[4] = 1 marks bar 4 at X
  // 19.
  data.ChartPatternCodes = {0, 0, 3, 0, 1};
  const auto marks = [&] {
    return Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::PatternMark; });
  };
  Draw();
  EXPECT_TRUE(marks().empty());
  // Turning on pattern 6's flag alone is enough to draw marks for codes 3 and 1. Each mark sits
  // two pixels below its bar's low.
  style.Patterns[5].Show = kFlagTrue;
  Draw();
  const auto drawn = marks();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].X1, 11);
  EXPECT_EQ(drawn[0].Y1, Y(data.ChartSeries[2].Low) + 2);
  EXPECT_EQ(drawn[0].Pen.ForeColor, style.Patterns[2].Color);
  EXPECT_EQ(drawn[1].X1, 19);
  EXPECT_EQ(drawn[1].Pen.ForeColor, style.Patterns[0].Color);
}

TEST_F(PricePane, PricesThatAreNotFiniteAreDrawnAsNoValue) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  style.ShowHLC = kFlagFalse;
  style.Patterns[0].Show = kFlagTrue;
  PriceSeries bars = Ramp(5);
  // With ShowHLC off, the close line is drawn in the price colour. A NaN close breaks the line at
  // bar 3.
  bars[3].Close = kNaN;
  bars[4].Low = kNaN;
  SetBars(std::move(bars));
  // The codes mark bars 2 and 4, but bar 4's low is NaN, so its mark is dropped.
  data.ChartPatternCodes = {0, 0, 1, 0, 1, 0};
  Draw();
  // The close line breaks at bar 3: segments 1-2 and 4-5 only.
  const auto segments =
      Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kPrice; });
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ((std::array{segments[0].X1, segments[0].X2, segments[1].X1, segments[1].X2}),
            (std::array<double, 4>{7, 11, 19, 23}));
  // The mark under the low that is no number is left out.
  const auto marks = Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::PatternMark; });
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].X1, 11);
}

// A high or low that is not finite (a damaged record) leaves the scale to the finite ones:
// the axis and the labels stay those of the undamaged bars, and only that bar goes.
TEST_F(PricePane, AHighOrLowThatIsNotFiniteLeavesTheScaleAlone) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // The first draw records the reference axis. Each row then damages bar 3 and expects the same
  // axis minimum, scale and labels, with HL lines only for the four finite bars.
  SetBars(Ramp(5));
  Draw();
  const float axis_min = plot.AxisMinPrice;
  const float scale = plot.PriceScale;
  const std::vector<std::string> labels = TextsAt(741);
  ASSERT_GE(labels.size(), 2u);
  struct Row {
    const char* name;
    float PriceBar::*field;
    float value;
  };
  for (const Row& row : {Row{"high +inf", &PriceBar::High, kInf}, Row{"high NaN", &PriceBar::High, kNaN},
                         Row{"low -inf", &PriceBar::Low, -kInf}, Row{"low NaN", &PriceBar::Low, kNaN},
                         Row{"low +inf", &PriceBar::Low, kInf}, Row{"high -inf", &PriceBar::High, -kInf}}) {
    PriceSeries bars = Ramp(5);
    // A pointer to member lets one loop damage either the high or the low.
    bars[3].*row.field = row.value;
    SetBars(std::move(bars));
    Draw();
    EXPECT_EQ(plot.AxisMinPrice, axis_min) << row.name;
    EXPECT_EQ(plot.PriceScale, scale) << row.name;
    EXPECT_EQ(TextsAt(741), labels) << row.name;
    const auto hl =
        Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kPrice; });
    EXPECT_EQ(hl.size(), 4u) << row.name;
  }
}

// A volume that is not finite counts in no band of the support and resistance histogram:
// the bands keep the widths of the finite volumes.
TEST_F(PricePane, AVolumeThatIsNotFiniteCountsInNoSupportBand) {
  style.ShowSupportResistance = kFlagTrue;
  for (const float damaged :
       {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    SetBars(MakeBars({{Day(2024, 1, 2), 41.3f, 45, 44, 3000},
                      {Day(2024, 1, 3), 50, 57.9f, 55, 1000},
                      {Day(2024, 1, 4), 50, 52, 55.1f, damaged}}));
    Draw();
    const auto boxes =
        Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Box && d.Pen.ForeColor == kSupport; });
    ASSERT_EQ(boxes.size(), 36u) << damaged;
    EXPECT_NEAR(boxes[8].X2 - boxes[8].X1, 727.0 / 4, 1e-3) << damaged;
    // Band 30 now holds only the close-55 bar's 1000 against the 3000 maximum, so its width is a
    // third of a quarter.
    EXPECT_NEAR(boxes[30].X2 - boxes[30].X1, 727.0 / 4 / 3, 1e-3) << damaged;
  }
}

TEST_F(PricePane, HlcBarsWithCloseTicks) {
  // bars[1] is bar 2, at X 11. It runs from low to high at pen width 3, and its close tick runs
  // from X 11 to 14 at the close.
  SetBars(Ramp(3));
  view.BarWidth = 3;
  style.CloseWidth = 2;
  Draw();
  const auto bars =
      Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kPrice; });
  const auto ticks =
      Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kClose; });
  ASSERT_EQ(bars.size(), 3u);
  ASSERT_EQ(ticks.size(), 3u);
  const PriceBar& b = data.ChartSeries[2];
  EXPECT_EQ((std::array{bars[1].X1, bars[1].Y1, bars[1].X2, bars[1].Y2}),
            (std::array<double, 4>{11, double(Y(b.Low)), 11, double(Y(b.High))}));
  EXPECT_EQ(bars[1].Pen.Width, 3);
  EXPECT_EQ((std::array{ticks[1].X1, ticks[1].Y1, ticks[1].X2, ticks[1].Y2}),
            (std::array<double, 4>{11, double(Y(b.Close)), 14, double(Y(b.Close))}));
}

// Each segment from bar k to bar k + 1 takes bar k + 1's flag. Flags buy, sell, sell, buy give
// sell, sell, buy; the first segment starts at bar 1's close at X 7.
TEST_F(PricePane, CloseLineSegmentsTakeTheColourOfTheirEndBar) {
  style.ShowHLC = kFlagFalse;
  SetBars(Ramp(4));
  SetSignals({true, false, false, true});
  Draw();
  const auto segments = Ops([](const RecordedDraw& d) {
    return d.Op == SurfaceOp::Line && (d.Pen.ForeColor == kBuy || d.Pen.ForeColor == kSell);
  });
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0].X1, 7);
  EXPECT_EQ(segments[0].Y1, Y(data.ChartSeries[1].Close));
  const std::vector<DrawColor> colours{segments[0].Pen.ForeColor, segments[1].Pen.ForeColor,
                                       segments[2].Pen.ForeColor};
  EXPECT_EQ(colours, (std::vector<DrawColor>{kSell, kSell, kBuy}));
  EXPECT_EQ(segments[2].X2, 19);
  EXPECT_EQ(segments[2].Pen.Width, 2);
}

TEST_F(PricePane, OverlaysAtWidthOne) {
  SetBars(Ramp(3));
  style.ShowPriceMAV1 = style.ShowBollinger = style.ShowParabolic = kFlagTrue;
  // Index 0 of each overlay series is a placeholder, so three bars give two segments per line and
  // one dot per bar.
  data.ChartMAV1 = {0, 11, 11.1f, 11.2f};
  data.BollingerMiddle = {0, 11, 11, 11};
  data.BollingerUpper = {0, 12, 12, 12};
  data.BollingerLower = {0, 10};  // shorter than the bars: the rest reads 0
  data.ParabolicSAR = {0, 9.5f, 9.6f, 9.7f};
  Draw();
  const auto mav =
      Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kMav1; });
  ASSERT_EQ(mav.size(), 2u);
  EXPECT_EQ(mav[0].Y1, Y(11));
  EXPECT_EQ(mav[1].Y2, Y(11.2f));
  EXPECT_EQ(mav[1].Pen.Width, 1);
  const auto bands =
      Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kBollinger; });
  ASSERT_EQ(bands.size(), 6u);  // middle, upper, lower
  EXPECT_EQ(bands[0].Y1, Y(11));
  EXPECT_EQ(bands[2].Y1, Y(12));
  // The lower band's missing values read as 0, so its last segment ends at Y(0), far below the
  // plot.
  EXPECT_EQ(bands[5].Y2, Y(0));
  const auto dots = Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Circle; });
  ASSERT_EQ(dots.size(), 3u);
  // Parabolic dots are circles of radius 0.5 centred on the bar's X, here bar 3 at 15.
  EXPECT_EQ(dots[2].X1, 15);
  EXPECT_EQ(dots[2].Y1, Y(9.7f));
  EXPECT_EQ(dots[2].Radius, 0.5);
  EXPECT_EQ(dots[2].Pen.ForeColor, kParabolic);
}

TEST_F(PricePane, LegendsInOrder) {
  SetBars(Ramp(3));
  style.ShowSupportResistance = style.ShowPriceMAV1 = style.ShowPriceMAV2 = style.ShowBollinger =
      style.ShowParabolic = style.ShowFish = kFlagTrue;
  env.FishNet = {1, 2, 1};
  parameters.BollingerSTD = 2.5f;
  // Legend texts sit at X 29 from Y 18, 12 pixels per row, each beside a box at X 11. The FishNet
  // box is outlined in axis colour. The Bollinger legend prints its standard deviation with a
  // decimal comma, so 2.5 reads 2,5 and 2 reads 2.
  Draw();
  EXPECT_EQ(TextsAt(29), (std::vector<std::string>{"Kurs", "Stöd/motstånd", "MAV 10", "MAV 20",
                                                   "Bollinger 20 2,5", "Parabolic 0,02", "FishNet "}));
  const auto legend = Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Text && d.X1 == 29; });
  for (std::size_t k = 0; k < legend.size(); ++k) EXPECT_EQ(legend[k].Y1, 18 + 12.0 * k);
  const auto boxes = Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Box && d.X1 == 11; });
  ASSERT_EQ(boxes.size(), 7u);
  EXPECT_EQ(boxes[0].Pen.FillColor, kPrice);
  EXPECT_EQ(boxes[4].Pen.FillColor, kBollinger);
  EXPECT_EQ(boxes[6].Pen.ForeColor, kAxis);

  parameters.BollingerSTD = 2;
  SetSignals({true, true, true});
  language.CurrentLanguage = kEnglish;
  style.ShowSupportResistance = style.ShowPriceMAV2 = kFlagFalse;
  Draw();
  EXPECT_EQ(TextsAt(29),
            (std::vector<std::string>{"Price", "MAV 10", "Bollinger 20 2", "Parabolic 0,02", "FishNet "}));
  // Two half boxes for the price with colour signalling.
  const auto halves = Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Box && d.Y1 == 20; });
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_EQ(halves[0].Pen.FillColor, kBuy);
  EXPECT_EQ(halves[1].Pen.FillColor, kSell);
}

TEST_F(PricePane, FishNetBetweenGridAndBars) {
  SetBars(Ramp(10));
  style.ShowFish = kFlagTrue;
  env.FishNet = {1, 3, 1};
  Draw();
  const auto& ops = surface.Ops();
  // Position in drawing order of the first record that matches pred, or the size of ops if none
  // matches.
  const auto index_of = [&](auto pred) { return std::find_if(ops.begin(), ops.end(), pred) - ops.begin(); };
  const auto first_polyline = index_of([](const RecordedDraw& d) { return d.Op == SurfaceOp::Polyline; });
  const auto first_bar =
      index_of([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kPrice; });
  // A reverse search finds the last horizontal grid line, and rend() − 1 − iterator turns it into
  // a forward index.
  const auto last_grid = ops.rend() - 1 - std::find_if(ops.rbegin(), ops.rend(), [](const RecordedDraw& d) {
                           return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kGrid && d.Y1 == d.Y2;
                         });
  // The required order is grid first, then the fish nets, then the price bars, so the nets sit
  // above the grid and below the bars.
  EXPECT_LT(last_grid, first_polyline);
  EXPECT_LT(first_polyline, first_bar);
  const auto nets = Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Polyline; });
  ASSERT_EQ(nets.size(), 3u);
  EXPECT_EQ(nets[0].Pen.ForeColor, kFish);
  EXPECT_EQ(nets[0].Pen.Width, 1);
}

// A flat series gives no price range. The pane keeps the previous Scaling and PriceScale, but
// ChartBars and PlotRight follow the new bars: 3 × 4 + 6 = 18.
TEST_F(PricePane, OnePriceKeepsThePreviousScale) {
  SetBars(MakeBars({{Day(2024, 1, 2), 41.3f, 45, 44}, {Day(2024, 1, 3), 50, 57.9f, 55}}));
  Draw();
  const ChartScaling before = plot.Scaling;
  const float scale = plot.PriceScale;
  style.ShowPriceMAV1 = kFlagTrue;
  SetBars(MakeBars({{Day(2024, 2, 1), 5, 5, 5}, {Day(2024, 2, 2), 5, 5, 5}, {Day(2024, 2, 5), 5, 5, 5}}));
  Draw();
  EXPECT_EQ(plot.Scaling, before);
  EXPECT_EQ(plot.PriceScale, scale);
  EXPECT_EQ(plot.ChartBars, data.ChartSeries);
  EXPECT_EQ(plot.PlotRight, 3 * 4 + 6);
  EXPECT_LT(plot.AxisMinPrice, 5);
  // Background, frame, header and legends only.
  EXPECT_TRUE(GridLines().empty());
  EXPECT_TRUE(TextsAt(741).empty());
  EXPECT_TRUE(
      Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Pen.ForeColor != kAxis; }).empty());
  EXPECT_EQ(TextsAt(29), (std::vector<std::string>{"Kurs", "MAV 10"}));
  EXPECT_EQ(Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Text && d.Y1 == 0; }).size(), 1u);
}

TEST_F(PricePane, ViewPastTheBarsDrawsOnlyTheBarsThereAre) {
  SetBars(Ramp(5));
  // From bar 4 of 5, only bars 4 and 5 are drawn, so PlotRight is 2 × 4 + 6 and there are two HL
  // lines.
  view.First = 4;
  Draw();
  EXPECT_EQ(plot.PlotRight, 2 * 4 + 6);
  EXPECT_EQ(
      Ops([](const RecordedDraw& d) { return d.Op == SurfaceOp::Line && d.Pen.ForeColor == kPrice; }).size(),
      2u);
  // A first bar past every bar draws no series, and only the price legend remains.
  view.First = 9;
  Draw();
  EXPECT_EQ(TextsAt(29), (std::vector<std::string>{"Kurs"}));
}

}  // namespace
}  // namespace pk
