// The printed chart page on the recording surface: page geometry, scales and grid lines,
// time axis, trend-line clipping, text labels, the mended edge cases and the error boxes.
#include "chart/print_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/price_pane.h"
#include "chart/recording_page_surface.h"
#include "chart/recording_surface.h"
#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/metastock_prices.h"
#include "core/number_text.h"
#include "support/raw_number.h"
#include "support/testdata.h"

namespace pk {
namespace {

// Weekdays from..to; bar i has lows 10..13 and highs 17..20 (i mod 4) and volumes
// 100000..1500000 (i mod 15), so any 15 bars span the lows 10 to the highs 20.
PriceSeries WeekdayBars(CalendarDate from, CalendarDate to) {
  PriceSeries bars = EmptyPriceSeries();
  int i = 0;
  for (double d = ToDayNumber(from); d <= ToDayNumber(to); ++d) {
    const int wd = Weekday(d);
    if (wd == 1 || wd == 7) continue;
    ++i;
    PriceBar bar;
    bar.Date = d;
    bar.Low = 10.0f + static_cast<float>(i % 4);
    bar.High = 17.0f + static_cast<float>(i % 4);
    bar.Open = bar.Low + 1;
    bar.Close = (bar.Low + bar.High) / 2;
    bar.Volume = 100000.0f + static_cast<float>(i % 15) * 100000.0f;
    bars.push_back(bar);
  }
  return bars;
}

// 130 weekdays, 2024-01-01 .. 2024-06-28: the first bars of February to June are 24, 45,
// 66, 88 and 111.
PriceSeries HalfYear2024() {
  return WeekdayBars({2024, 1, 1}, {2024, 6, 28});
}

PageGeometry A4Portrait() {
  return {11906, 16838, 1440, 1440, 1440, 1440, 720};
}

PrintPageInput InputFor(PriceSeries bars, std::int32_t first_bar, std::int32_t last_bar) {
  PrintPageInput input;
  input.PageName = "Testbolaget Dag";
  input.FirstDate = bars[static_cast<size_t>(first_bar)].Date;
  input.LastDate = bars[static_cast<size_t>(last_bar)].Date;
  input.DailyBars = std::move(bars);
  input.Page = A4Portrait();
  return input;
}

struct Page {
  RecordingPageSurface surface;
  RecordingPresenter presenter;
  PrintPageResult result;
};

// Draws the page; `labels` is the chart label library.
void Draw(Page& page, const PrintPageInput& input, const ChartLabels* labels = nullptr) {
  const CPriceData data = MakePagePriceData(input);
  PrintPageServices services;
  services.Presenter = &page.presenter;
  services.Labels = labels;
  page.result = DrawPrintPage(input, data, page.surface, services);
}

std::vector<RecordedPageOp> OpsOf(const Page& page, PageOp op) {
  std::vector<RecordedPageOp> out;
  for (const auto& o : page.surface.Ops())
    if (o.Op == op) out.push_back(o);
  return out;
}

// Texts written at the scale labels' x, in drawing order (upwards from the bottom).
std::vector<std::string> ScaleLabels(const Page& page, const PrintPaneLayout& pane) {
  std::vector<std::string> out;
  for (const auto& o : OpsOf(page, PageOp::Text))
    if (o.X1 == pane.LabelX && o.Y1 > pane.Top - 200 && o.Y1 < pane.Bottom) out.push_back(o.Text);
  return out;
}

// Horizontal grid lines across the pane (the frame is a box, not lines).
int GridLines(const Page& page, const PrintPaneLayout& pane, PageLineStyle style) {
  int n = 0;
  for (const auto& o : OpsOf(page, PageOp::Line))
    if (o.Y1 == o.Y2 && o.X1 == pane.Left && o.X2 == pane.Right && o.Y1 > pane.Top && o.Y1 < pane.Bottom &&
        o.Style == style)
      ++n;
  return n;
}

// Vertical lines from the pane's bottom to its top.
std::vector<double> TimeLines(const Page& page, const PrintPaneLayout& pane) {
  std::vector<double> xs;
  for (const auto& o : OpsOf(page, PageOp::Line))
    if (o.X1 == o.X2 && o.Y1 == pane.Bottom && o.Y2 == pane.Top) xs.push_back(o.X1);
  return xs;
}

TEST(PrintPage, GeometryOverPaperAndOrientation) {
  struct Row {
    const char* name;
    PageGeometry page;
    PageRect rect;
    std::int32_t price_bottom, volume_top, label_x;
  };
  const Row rows[] = {
      // The A4 portrait example: page x 1440 to 9466, y 1440 to 15398.
      {"A4 portrait", A4Portrait(), {1440, 9466, 1440, 15398, 8026, 13958}, 12164, 12318, 9516},
      {"A4 landscape",
       {16838, 11906, 1440, 1440, 1440, 1440, 720},
       {1440, 14398, 1440, 10466, 12958, 9026},
       8268,
       8373,
       14448},
      {"Letter portrait",
       {12240, 15840, 1440, 1440, 1440, 1440, 720},
       {1440, 9800, 1440, 14400, 8360, 12960},
       11376,
       11520,
       9850},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PageRect rect = PageRectangle(row.page);
    EXPECT_EQ(rect.Left, row.rect.Left);
    EXPECT_EQ(rect.Right, row.rect.Right);
    EXPECT_EQ(rect.Top, row.rect.Top);
    EXPECT_EQ(rect.Bottom, row.rect.Bottom);
    EXPECT_EQ(rect.Width, row.rect.Width);
    EXPECT_EQ(rect.Height, row.rect.Height);

    PrintPageInput input = InputFor(HalfYear2024(), 1, 130);
    input.Page = row.page;
    Page page;
    Draw(page, input);
    ASSERT_TRUE(page.result.ok()) << page.result.FailedStep;
    const PrintPaneLayout& price = page.result.PricePane;
    const PrintPaneLayout& volume = page.result.VolumePane;
    EXPECT_EQ(price.Top, rect.Top);
    EXPECT_EQ(price.Bottom, row.price_bottom);
    EXPECT_EQ(price.Height, row.price_bottom - rect.Top);
    EXPECT_EQ(volume.Top, row.volume_top);
    EXPECT_EQ(volume.Bottom, rect.Bottom);
    EXPECT_EQ(price.LabelX, row.label_x);
    EXPECT_EQ(volume.LabelX, row.label_x);
    EXPECT_FLOAT_EQ(price.BarPitch, static_cast<float>(rect.Width) / 130);
    EXPECT_EQ(volume.BarPitch, price.BarPitch);

    // The two frames, as outlines of the panes.
    const auto boxes = OpsOf(page, PageOp::Box);
    const auto frame = [&](const PrintPaneLayout& p) {
      return std::count_if(boxes.begin(), boxes.end(), [&](const RecordedPageOp& o) {
        return o.Kind == PageBoxKind::Outline && o.X1 == p.Left && o.Y1 == p.Top && o.X2 == p.Right &&
               o.Y2 == p.Bottom;
      });
    };
    EXPECT_EQ(frame(price), 1);
    EXPECT_EQ(frame(volume), 1);

    // The title: bold and centred in the band between the header and the top margin.
    const RecordedPageOp& title = page.surface.Ops().front();
    EXPECT_EQ(title.Op, PageOp::Text);
    EXPECT_EQ(title.Text, "Testbolaget Dag");
    EXPECT_EQ(title.Align, PageAlign::Center);
    EXPECT_EQ(title.Font, (PageFont{12, true}));
    EXPECT_EQ(title.X1, 1440);
    EXPECT_EQ(title.X2, row.page.Width - 1440);
    EXPECT_EQ(title.Y1, 720);
    EXPECT_EQ(title.Y2, 1440);
  }
}

TEST(PrintPage, DocumentName) {
  EXPECT_EQ(PageDocumentName("  Testbolaget Dag  "), "Testbolaget Dag - Pelmora Kastrin 2");
}

TEST(PrintPage, ScaleLabelsSkipTheEndsAndFormatByPane) {
  Page page;
  Draw(page, InputFor(HalfYear2024(), 1, 130));
  ASSERT_TRUE(page.result.ok());
  const PrintPaneLayout& price = page.result.PricePane;
  // Lows 10 and highs 20: an axis from 8 to 20 in steps of 2 with four minor divisions.
  EXPECT_EQ(price.AxisMin, 8);
  EXPECT_EQ(price.AxisMax, 20);
  EXPECT_EQ(price.Step, 2);
  EXPECT_EQ(price.StepCount, 6);
  EXPECT_EQ(price.MinorCount, 4);
  const std::vector<std::string> price_labels = ScaleLabels(page, price);
  EXPECT_EQ(price_labels, (std::vector<std::string>{"10,00", "12,00", "14,00", "16,00", "18,00"}));
  // The label of 10 is centred on its line: y = Bottom - Int(2 x Scale), less half the
  // text height (8 points: 192 twips on the recording surface).
  const auto texts = OpsOf(page, PageOp::Text);
  const auto ten = std::find_if(texts.begin(), texts.end(), [](const auto& o) { return o.Text == "10,00"; });
  ASSERT_NE(ten, texts.end());
  EXPECT_EQ(ten->Y1, price.Bottom - std::floor(2.0 * price.Scale) - 96);
  EXPECT_EQ(ten->X2 - ten->X1, 1000);
  EXPECT_EQ(ten->Y2 - ten->Y1, 1000);
  EXPECT_EQ(ten->Font, (PageFont{8, false}));

  // Volumes 100000 to 1500000: steps of 500000 from 0, labels without decimals or groups.
  const PrintPaneLayout& volume = page.result.VolumePane;
  EXPECT_EQ(volume.AxisMin, 0);
  EXPECT_EQ(volume.AxisMax, 1500000);
  EXPECT_EQ(ScaleLabels(page, volume), (std::vector<std::string>{"500000", "1000000"}));
}

// The price labels carry the decimals their step needs, so that neighbours differ under
// one, and two around one, as the screen shows them.
TEST(PrintPage, PriceLabelsCarryTheDecimalsOfTheirStep) {
  const struct {
    const char* name;
    float low, high;
    std::vector<std::string> labels;
  } rows[] = {
      {"under one",
       0.644f,
       0.690f,
       {"0,645", "0,650", "0,655", "0,660", "0,665", "0,670", "0,675", "0,680", "0,685"}},
      {"cents",
       0.0123f,
       0.0131f,
       {"0,0123", "0,0124", "0,0125", "0,0126", "0,0127", "0,0128", "0,0129", "0,0130"}},
      {"around one", 1.2f, 1.3f, {"1,21", "1,22", "1,23", "1,24", "1,25", "1,26", "1,27", "1,28", "1,29"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PriceSeries bars = HalfYear2024();
    for (std::size_t k = 1; k < bars.size(); ++k) {
      bars[k].Low = bars[k].Open = row.low;
      bars[k].High = bars[k].Close = row.high;
    }
    Page page;
    Draw(page, InputFor(bars, 1, 130));
    ASSERT_TRUE(page.result.ok());
    EXPECT_EQ(ScaleLabels(page, page.result.PricePane), row.labels);
  }
}

// Every volume label names the value of the line it stands at, a whole one: labels carry no
// decimals, so the lines step in whole units (2,5 would read "2" and 7,5 "8"), and so on
// the exponential chart too.
TEST(PrintPage, VolumeLabelsAreTheirLinesWholeValues) {
  for (const bool exponential : {false, true}) {
    SCOPED_TRACE(exponential ? "exponential" : "linear");
    PriceSeries bars = HalfYear2024();
    for (std::size_t k = 1; k < bars.size(); ++k) bars[k].Volume = static_cast<float>(k % 12);  // 0 to 11
    PrintPageInput input = InputFor(bars, 1, 130);
    input.Chart.ExponentialPrice = exponential;
    Page page;
    Draw(page, input);
    ASSERT_TRUE(page.result.ok());
    const PrintPaneLayout& volume = page.result.VolumePane;
    const std::vector<std::string> labels = ScaleLabels(page, volume);
    EXPECT_EQ(labels, (std::vector<std::string>{"2", "4", "6", "8", "10"}));
    for (std::size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(ParseNumber(labels[i]), volume.AxisMin + static_cast<double>(volume.Step) * (i + 1)) << i;
  }
}

// The screen's price pane over `bars` (all of them in view): its scale labels from the
// bottom up, the axis bottom's first.
std::vector<std::string> ScreenLabels(const PriceSeries& bars) {
  constexpr DrawColor kAxis = 0x100005;
  const ScaleStepTable steps = InitScaleSteps();
  LanguageState language;
  ParameterSet parameters;
  RecordingPresenter presenter;
  PricePaneEnvironment env;
  env.ScaleSteps = &steps;
  env.Language = &language;
  env.Parameters = &parameters;
  env.Messages = Messenger{&presenter, &language};
  ChartStyle style;
  style.Caption = "Testbolaget";
  style.AxisColor = kAxis;
  style.ShowXGrid = kFlagTrue;
  ChartData data;
  data.ChartSeries = bars;
  const ChartView view{1, BarCount(bars), 4, 2, 1};
  const PaneRect pane{1, 500, 500, 800};
  RecordingSurface surface;
  PricePlotState plot;
  DrawPricePane(surface, pane, data, style, view, env, plot);
  std::vector<std::string> out;
  for (const RecordedDraw& d : surface.Ops())
    if (d.Op == SurfaceOp::Text && d.Pen.ForeColor == kAxis && d.X1 > pane.Width / 2) out.push_back(d.Text);
  return out;
}

// Bars 1..130 of the half year, each from `low` to `high`.
PriceSeries Between(float low, float high) {
  PriceSeries bars = HalfYear2024();
  for (std::size_t k = 1; k < bars.size(); ++k) {
    bars[k].Low = bars[k].Open = low;
    bars[k].High = bars[k].Close = high;
  }
  return bars;
}

// A share of about a cent gets its scale as the same bars a thousand times higher do: as many
// labels, each its own, on a plot that ends within a step of its prices; the printed page
// labels the same lines with the same texts as the screen.
TEST(PrintPage, CentShareScaledAsAtAnyOtherSizeOnScreenAndPage) {
  const std::vector<std::string> higher = ScreenLabels(Between(12.3f, 13.1f));
  const PriceSeries cents = Between(0.0123f, 0.0131f);
  const std::vector<std::string> screen = ScreenLabels(cents);
  ASSERT_FALSE(screen.empty());
  EXPECT_GE(screen.size(), higher.size());
  EXPECT_EQ(std::adjacent_find(screen.begin(), screen.end()), screen.end());
  Page page;
  Draw(page, InputFor(cents, 1, 130));
  ASSERT_TRUE(page.result.ok());
  const PrintPaneLayout& price = page.result.PricePane;
  EXPECT_GE(price.AxisMin + price.Step, 0.0123f);
  EXPECT_LE(price.AxisMax - price.Step, 0.0131f);
  // The page leaves out the bottom line's label, which the screen shows.
  EXPECT_EQ(ScaleLabels(page, price), std::vector<std::string>(screen.begin() + 1, screen.end()));
}

TEST(PrintPage, MinorGridLinesNeedBothFlagsAndNeverInTheVolumePane) {
  struct Row {
    bool x_grid, minor;
    int price_dotted, price_solid, volume_dotted, volume_solid;
  };
  // Price axis: 6 steps x 4 divisions = 23 inner positions, 5 of them major.
  // Volume axis: 3 steps x 5 = 14 inner positions, 2 major.
  const Row rows[] = {
      {false, false, 0, 0, 0, 0},
      {false, true, 0, 0, 0, 0},
      {true, false, 0, 5, 0, 2},
      {true, true, 18, 5, 0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.x_grid) + "/" + std::to_string(row.minor));
    PrintPageInput input = InputFor(HalfYear2024(), 1, 130);
    input.Chart.ShowXGrid = row.x_grid;
    input.Chart.ShowMinXGrid = row.minor;
    Page page;
    Draw(page, input);
    ASSERT_TRUE(page.result.ok());
    EXPECT_EQ(GridLines(page, page.result.PricePane, PageLineStyle::Dotted), row.price_dotted);
    EXPECT_EQ(GridLines(page, page.result.PricePane, PageLineStyle::Solid), row.price_solid);
    EXPECT_EQ(GridLines(page, page.result.VolumePane, PageLineStyle::Dotted), row.volume_dotted);
    EXPECT_EQ(GridLines(page, page.result.VolumePane, PageLineStyle::Solid), row.volume_solid);
    // The labels are there with or without the grid.
    EXPECT_EQ(ScaleLabels(page, page.result.PricePane).size(), 5u);
  }
}

TEST(PrintPage, ExponentialChartPrintsTenPlainSteps) {
  PrintPageInput input = InputFor(HalfYear2024(), 1, 130);
  input.Chart.ExponentialPrice = true;
  input.Chart.ShowXGrid = true;
  input.Chart.ShowMinXGrid = true;
  Page page;
  Draw(page, input);
  ASSERT_TRUE(page.result.ok());
  const PrintPaneLayout& price = page.result.PricePane;
  EXPECT_EQ(price.AxisMin, 10);  // the lowest low and highest high stay the ends
  EXPECT_EQ(price.AxisMax, 20);
  EXPECT_EQ(price.StepCount, 10);
  EXPECT_EQ(price.MinorCount, 2);
  EXPECT_EQ(ScaleLabels(page, price), (std::vector<std::string>{"11,00", "12,00", "13,00", "14,00", "15,00",
                                                                "16,00", "17,00", "18,00", "19,00"}));
  EXPECT_EQ(GridLines(page, price, PageLineStyle::Dotted), 10);
  EXPECT_EQ(GridLines(page, price, PageLineStyle::Solid), 9);
  EXPECT_EQ(GridLines(page, page.result.VolumePane, PageLineStyle::Dotted), 0);
  // Volumes are not on the exponential scale: their axis steps as on the linear chart.
  EXPECT_EQ(ScaleLabels(page, page.result.VolumePane), (std::vector<std::string>{"500000", "1000000"}));
}

TEST(PrintPage, TimeAxisLinesAndSkippedLabels) {
  // A narrow page: the pane runs from x 0 to 1300, so a bar is 10 twips and a label
  // ("2402", four characters of 80 twips) is wider than a month.
  PrintPageInput input = InputFor(HalfYear2024(), 1, 130);
  input.Page = {2300, 16838, 0, 1440, 0, 1440, 720};
  input.Chart.ShowYGrid = true;
  Page page;
  Draw(page, input);
  ASSERT_TRUE(page.result.ok());
  const PrintPaneLayout& price = page.result.PricePane;
  ASSERT_EQ(price.BarPitch, 10);
  // Lines at the first bar of each month, none at FirstBar, in both panes.
  const std::vector<double> months{230, 440, 650, 870, 1100};
  EXPECT_EQ(TimeLines(page, price), months);
  EXPECT_EQ(TimeLines(page, page.result.VolumePane), months);
  // Labels at line + 50: "2402" at 280 ends at 600; "2403" at 490 is not past 650; "2404" at
  // 700; "2405" at 920 is not past 1070; "2406" at 1150 would run past Right.
  std::vector<std::pair<std::string, double>> labels;
  for (const auto& o : OpsOf(page, PageOp::Text))
    if (o.Y1 == price.Top + 2) labels.emplace_back(o.Text, o.X1);
  EXPECT_EQ(labels, (std::vector<std::pair<std::string, double>>{{"2402", 280}, {"2404", 700}}));

  input.Chart.ShowYGrid = false;
  Page without;
  Draw(without, input);
  EXPECT_TRUE(TimeLines(without, without.result.PricePane).empty());
  EXPECT_TRUE(TimeLines(without, without.result.VolumePane).empty());
  for (const auto& o : OpsOf(without, PageOp::Text)) EXPECT_NE(o.Y1, price.Top + 2) << o.Text;
}

TEST(PrintPage, TimeAxisChangesByPeriod) {
  struct Row {
    const char* name;
    std::int32_t period;
    CalendarDate from, to;
    std::vector<std::string> labels;  // one line each
  };
  const Row rows[] = {
      {"day: new month", kPeriodDay, {2024, 1, 15}, {2024, 4, 10}, {"2402", "2403", "2404"}},
      {"week: new half-year", kPeriodWeek, {2023, 5, 1}, {2024, 2, 29}, {"2307", "2401"}},
      {"month: new year", kPeriodMonth, {2019, 6, 3}, {2023, 3, 31}, {"2001", "2101", "2201", "2301"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PrintPageInput input;
    input.DailyBars = WeekdayBars(row.from, row.to);
    input.FirstDate = ToDayNumber(row.from);
    input.LastDate = ToDayNumber(row.to);
    input.Page = A4Portrait();
    input.Chart.Period = row.period;
    input.Chart.ShowYGrid = true;
    Page page;
    Draw(page, input);
    ASSERT_TRUE(page.result.ok()) << page.result.FailedStep;
    const PrintPaneLayout& price = page.result.PricePane;
    const std::vector<double> lines = TimeLines(page, price);
    EXPECT_EQ(lines.size(), row.labels.size());
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), price.Left) == lines.end());
    std::vector<std::string> labels;
    for (const auto& o : OpsOf(page, PageOp::Text))
      if (o.Y1 == price.Top + 2) labels.push_back(o.Text);
    EXPECT_EQ(labels, row.labels);
  }
}

// The page's trend lines, with the bar dates of the half-year fixture.
TrendLine LineBetween(const PriceSeries& bars, int bar1, float price1, int bar2, float price2) {
  TrendLine line;
  line.InUse = kFlagTrue;
  line.Date1 = bars[static_cast<size_t>(bar1)].Date;
  line.Date2 = bars[static_cast<size_t>(bar2)].Date;
  line.Price1 = price1;
  line.Price2 = price2;
  return line;
}

TEST(PrintPage, TrendLinesAreClippedToThePane) {
  const PriceSeries bars = HalfYear2024();
  PrintPageInput input = InputFor(bars, 50, 130);
  input.TrendLines.resize(31);
  input.TrendLines[0] = LineBetween(bars, 10, 10, 20, 12);   // both ends before the range
  input.TrendLines[2] = LineBetween(bars, 60, 12, 100, 32);  // rising through the top
  input.TrendLines[5] = LineBetween(bars, 70, 18, 110, 0);   // falling through the bottom
  input.TrendLines[7] = LineBetween(bars, 60, 12, 90, 14);   // inside
  input.TrendLines[8] = LineBetween(bars, 60, 12, 90, 14);
  input.TrendLines[8].InUse = 0;  // a free slot is not drawn
  input.Chart.ShowHLC = true;     // bars, so that every line on the page is a trend line
  Page page;
  Draw(page, input);
  ASSERT_TRUE(page.result.ok());
  EXPECT_TRUE(page.presenter.shown().empty());
  const PrintPaneLayout& p = page.result.PricePane;
  ASSERT_EQ(p.AxisMin, 8);
  ASSERT_EQ(p.AxisMax, 20);
  const auto x = [&](double bar) { return static_cast<double>(CLng(PaneX(p, bar))); };
  const auto y = [&](double value) { return static_cast<double>(CLng(PaneY(p, value))); };

  std::vector<std::array<double, 4>> drawn;
  for (const auto& o : OpsOf(page, PageOp::Line)) drawn.push_back({o.X1, o.Y1, o.X2, o.Y2});
  const std::vector<std::array<double, 4>> expected{
      // A dot on the left edge at the line's value at FirstBar: 10 + 40 x 0.2.
      {x(50), y(18), x(50), y(18)},
      // Rising 0.5 a bar from 12 at bar 60: it reaches AxisMax 20 at bar 76.
      {x(60), y(12), x(76), static_cast<double>(p.Top)},
      // Falling 0.45 a bar from 18 at bar 70: it reaches AxisMin 8 at bar 70 + 10 / 0.45.
      {x(70), y(18), x(70 + 10 / 0.45), static_cast<double>(p.Bottom)},
      {x(60), y(12), x(90), y(14)},
  };
  EXPECT_EQ(drawn, expected);
}

TEST(PrintPage, FailingTrendLineShowsItsBoxAndThePageGoesOn) {
  const PriceSeries bars = HalfYear2024();
  PrintPageInput input = InputFor(bars, 50, 130);
  input.Chart.ShowHLC = true;
  input.TrendLines.resize(3);
  input.TrendLines[0] = LineBetween(bars, 60, 12, 90, 14);
  // Almost flat above the pane: the bar where it would reach AxisMax lies far outside the
  // 32-bit range.
  input.TrendLines[1] = LineBetween(bars, 60, 30, 90, 30.000002f);
  input.TrendLines[2] = LineBetween(bars, 70, 12, 90, 14);  // not drawn after the failure
  ChartLabels labels;
  input.LabelSet = labels.ShowStockLabels("Testbolaget-Dag");
  labels.AddStockLabel(input.LabelSet, bars[100].Date, 15, "Efter", 0);
  Page page;
  Draw(page, input, &labels);
  EXPECT_TRUE(page.result.ok());  // the page itself is built
  ASSERT_EQ(page.presenter.shown().size(), 1u);
  EXPECT_EQ(page.presenter.last().text, "modPrint, PlotTrendlines - 530");
  EXPECT_EQ(page.presenter.last().title, "Pelmora Kastrin 2");
  EXPECT_EQ(page.presenter.last().buttons, MessageButtons::Ok);
  EXPECT_EQ(OpsOf(page, PageOp::Line).size(), 1u);
  const auto texts = OpsOf(page, PageOp::Text);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& o) { return o.Text == "Efter"; }));
  EXPECT_EQ(page.result.VolumePane.Top, 12318);  // and the volume pane follows
}

TEST(PrintPage, TextLabelsOfTheRangeThatEndBeforeRight) {
  const PriceSeries bars = HalfYear2024();
  PrintPageInput input = InputFor(bars, 24, 130);
  ChartLabels labels;
  labels.ShowStockLabels("Annat-Dag");  // another set's label is not printed
  labels.AddStockLabel(1, bars[66].Date, 15, "Annan", 0);
  input.LabelSet = labels.ShowStockLabels("Testbolaget-Dag");
  const struct {
    double date;
    float price;
    const char* text;
  } added[] = {{bars[15].Date, 15, "Före"},
               {bars[24].Date, 12, "Start"},
               {bars[66].Date + 0.75, 15, "Topp"},
               {bars[130].Date, 15, "Slut"},
               {ToDayNumber(2024, 12, 31), 15, "Sen"}};
  for (const auto& a : added) labels.AddStockLabel(input.LabelSet, a.date, a.price, a.text, 0);
  Page page;
  Draw(page, input, &labels);
  ASSERT_TRUE(page.result.ok());
  const PrintPaneLayout& p = page.result.PricePane;
  std::vector<RecordedPageOp> printed;
  for (const auto& o : OpsOf(page, PageOp::Text))
    if (o.Font == PageFont{8, false} && o.Y2 - o.Y1 == 1000 && o.X1 != p.LabelX) printed.push_back(o);
  ASSERT_EQ(printed.size(), 2u);
  // The first printed bar keeps its label, at the pane's left edge.
  EXPECT_EQ(printed[0].Text, "Start");
  EXPECT_EQ(printed[0].X1, p.Left);
  EXPECT_DOUBLE_EQ(printed[0].Y1, PaneY(p, 12));
  EXPECT_EQ(printed[0].X2 - printed[0].X1, 400);  // its own width (5 x 80)
  EXPECT_EQ(printed[0].Y2 - printed[0].Y1, 1000);
  EXPECT_EQ(printed[1].Text, "Topp");
  EXPECT_DOUBLE_EQ(printed[1].X1, PaneX(p, 66));
  // "Slut" at the last bar (and "Sen" after it) would reach past Right.
  EXPECT_GT(PaneX(p, 130) + 320, p.Right);
}

TEST(PrintPage, InvertedDatesGiveTheSamePage) {
  const PriceSeries bars = HalfYear2024();
  PrintPageInput ordered = InputFor(bars, 24, 111);
  ordered.Chart.ShowYGrid = true;
  ordered.Chart.ShowXGrid = true;
  ordered.TrendLines = {LineBetween(bars, 30, 12, 100, 19)};
  PrintPageInput inverted = ordered;
  std::swap(inverted.FirstDate, inverted.LastDate);
  Page a, b;
  Draw(a, ordered);
  Draw(b, inverted);
  ASSERT_TRUE(a.result.ok());
  ASSERT_TRUE(b.result.ok()) << b.result.FailedStep;
  EXPECT_EQ(b.result.PricePane, a.result.PricePane);
  EXPECT_EQ(b.result.PricePane.FirstBar, 24);
  EXPECT_EQ(b.result.PricePane.LastBar, 111);
  EXPECT_EQ(b.surface.Ops(), a.surface.Ops());
}

TEST(PrintPage, FlatExponentialPaneIsAFrame) {
  PriceSeries bars = HalfYear2024();
  for (size_t i = 1; i < bars.size(); ++i) {
    bars[i].Open = bars[i].High = bars[i].Low = bars[i].Close = 50;
    bars[i].Volume = 1000;
  }
  PrintPageInput input = InputFor(bars, 1, 130);
  input.Chart.ExponentialPrice = true;
  input.Chart.ShowHLC = true;
  input.Chart.ShowXGrid = true;
  input.Chart.ShowYGrid = true;
  Page page;
  Draw(page, input);
  EXPECT_TRUE(page.result.ok());
  EXPECT_TRUE(page.presenter.shown().empty());
  // The price pane is its frame, nothing else; the volumes, not on the exponential scale,
  // get an axis around them as on the plain one.
  const PrintPaneLayout& price = page.result.PricePane;
  for (const auto& o : page.surface.Ops())
    if (o.Op != PageOp::Box && o.Y1 > price.Top - 200 && o.Y1 <= price.Bottom) ADD_FAILURE() << o.Text;
  EXPECT_EQ(OpsOf(page, PageOp::Box).size(), 2u + 130);
  for (const auto& o : OpsOf(page, PageOp::Box))
    if (o.Kind == PageBoxKind::Filled) {
      EXPECT_GT(o.Y1, price.Bottom);
    }

  // On the plain scale a flat range still gets an axis around it.
  input.Chart.ExponentialPrice = false;
  Page plain;
  Draw(plain, input);
  EXPECT_EQ(OpsOf(plain, PageOp::Box).size(), 2u + 2 * 130);
}

TEST(PrintPage, FirstBarHasItsBarsAndTheCloseLineStartsThere) {
  const PriceSeries bars = HalfYear2024();
  PrintPageInput input = InputFor(bars, 24, 130);
  input.Chart.ShowHLC = true;
  Page page;
  Draw(page, input);
  ASSERT_TRUE(page.result.ok());
  const PrintPaneLayout& price = page.result.PricePane;
  const PrintPaneLayout& volume = page.result.VolumePane;
  std::vector<RecordedPageOp> price_bars, volume_bars;
  for (const auto& o : OpsOf(page, PageOp::Box)) {
    if (o.Kind != PageBoxKind::Filled) continue;
    (o.Y1 == volume.Bottom ? volume_bars : price_bars).push_back(o);
  }
  ASSERT_EQ(price_bars.size(), 107u);
  ASSERT_EQ(volume_bars.size(), 107u);
  const PriceBar& first = bars[24];
  EXPECT_EQ(price_bars[0].X1, price.Left);
  EXPECT_DOUBLE_EQ(price_bars[0].X2, price.Left + price.BarPitch / 2.0);
  EXPECT_DOUBLE_EQ(price_bars[0].Y1, PaneY(price, first.High));
  EXPECT_DOUBLE_EQ(price_bars[0].Y2, PaneY(price, first.Low));
  EXPECT_EQ(volume_bars[0].X1, volume.Left);
  EXPECT_DOUBLE_EQ(volume_bars[0].Y2, PaneY(volume, first.Volume));

  input.Chart.ShowHLC = false;
  Page line;
  Draw(line, input);
  const auto segments = OpsOf(line, PageOp::Line);
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments[0].X1, price.Left);
  EXPECT_DOUBLE_EQ(segments[0].Y1, PaneY(price, first.Close));
  EXPECT_DOUBLE_EQ(segments[0].X2, PaneX(price, 25));
  EXPECT_DOUBLE_EQ(segments[0].Y2, PaneY(price, bars[25].Close));
  EXPECT_DOUBLE_EQ(segments.back().X2, PaneX(price, 130));
}

TEST(PrintPage, ACloseThatIsNoNumberBreaksTheCloseLine) {
  PriceSeries bars = HalfYear2024();
  bars[27].Close = std::numeric_limits<float>::quiet_NaN();
  Page page;
  Draw(page, InputFor(bars, 24, 30));
  ASSERT_TRUE(page.result.ok());
  const PrintPaneLayout& price = page.result.PricePane;
  std::vector<double> ends;  // the bar at each segment's right end
  for (const auto& o : OpsOf(page, PageOp::Line))
    if (o.X1 != o.X2) ends.push_back(std::round((o.X2 - price.Left) / price.BarPitch) + 24);
  EXPECT_EQ(ends, (std::vector<double>{25, 26, 29, 30}));
}

// One damaged record (a price or volume that is no number or infinite) is passed over: both
// panes keep the scales the other bars give, and the volume bars of the others are drawn.
TEST(PrintPage, AValueThatIsNotFiniteLeavesTheScalesAlone) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Page undamaged;
  Draw(undamaged, InputFor(HalfYear2024(), 24, 30));
  ASSERT_TRUE(undamaged.result.ok());
  struct Row {
    const char* name;
    float PriceBar::*field;
    float value;
  };
  for (const Row& row :
       {Row{"volume +inf", &PriceBar::Volume, kInf}, Row{"volume -inf", &PriceBar::Volume, -kInf},
        Row{"volume NaN", &PriceBar::Volume, std::numeric_limits<float>::quiet_NaN()},
        Row{"high +inf", &PriceBar::High, kInf}, Row{"low -inf", &PriceBar::Low, -kInf}}) {
    PriceSeries bars = HalfYear2024();
    bars[28].*row.field = row.value;  // its low, high and volume are each shared by another bar
    Page page;
    Draw(page, InputFor(bars, 24, 30));
    ASSERT_TRUE(page.result.ok()) << row.name;
    for (const auto& [pane, before] : {std::pair{&page.result.PricePane, &undamaged.result.PricePane},
                                       std::pair{&page.result.VolumePane, &undamaged.result.VolumePane}}) {
      EXPECT_EQ(pane->AxisMin, before->AxisMin) << row.name;
      EXPECT_EQ(pane->AxisMax, before->AxisMax) << row.name;
      EXPECT_EQ(pane->Scale, before->Scale) << row.name;
    }
    const auto filled = [](const Page& p) {
      std::size_t count = 0;
      for (const auto& o : OpsOf(p, PageOp::Box))
        if (o.Kind == PageBoxKind::Filled) ++count;
      return count;
    };
    // The volume bars (the filled boxes): the damaged volume's goes.
    EXPECT_EQ(filled(page), filled(undamaged) - (row.field == &PriceBar::Volume ? 1 : 0)) << row.name;
  }
}

// A volume or a high far too large (a damaged record's 3e38) on the exponential page, whose
// price scale's ten steps run up to it (the volumes' round steps): the labels read with an
// exponent, not as forty digits.
TEST(PrintPage, LabelsOfAFarTooLargeValueHaveAnExponent) {
  for (float PriceBar::*field : {&PriceBar::Volume, &PriceBar::High}) {
    const bool volume = field == &PriceBar::Volume;
    PriceSeries bars = HalfYear2024();
    bars[28].*field = 3e38f;
    PrintPageInput input = InputFor(bars, 24, 30);
    input.Chart.ExponentialPrice = true;
    Page page;
    Draw(page, input);
    ASSERT_TRUE(page.result.ok());
    const std::vector<std::string> labels =
        ScaleLabels(page, field == &PriceBar::Volume ? page.result.VolumePane : page.result.PricePane);
    ASSERT_EQ(labels.size(), volume ? 2u : 9u);
    EXPECT_EQ(labels.front(), volume ? "1E+38" : "3E+37");
    EXPECT_EQ(labels.back(), volume ? "2E+38" : "2,7E+38");
    for (const std::string& label : labels) EXPECT_FALSE(test::ShowsRawNumber(label)) << label;
  }
}

TEST(PrintPage, AScaleOfMillionsOfStepsIsLeftOut) {
  PrintPaneLayout pane;
  pane.Left = 0;
  pane.Right = 1000;
  pane.Bottom = 1000;
  pane.Top = 0;
  pane.Step = 1;
  pane.Scale = 1;
  pane.StepCount = std::numeric_limits<std::int32_t>::max();
  pane.MinorCount = 5;
  RecordingPageSurface surface;
  PrintPriceScale(surface, pane, true);
  EXPECT_TRUE(surface.Ops().empty());
  pane.StepCount = 2;
  PrintPriceScale(surface, pane, true);
  EXPECT_EQ(surface.Ops().size(), 2u);  // the middle line and its label
}

TEST(PrintPage, OneBarAtTheEndOfTheSeriesHasNoCloseLine) {
  PrintPageInput input = InputFor(HalfYear2024(), 130, 130);
  Page page;
  Draw(page, input);
  EXPECT_TRUE(page.result.ok());
  EXPECT_TRUE(page.presenter.shown().empty());
  EXPECT_TRUE(OpsOf(page, PageOp::Line).empty());
  EXPECT_EQ(page.result.PricePane.BarPitch, 8026);
}

TEST(PrintPage, NoBarsEndsTheBuildWithItsBox) {
  PrintPageInput input;
  input.Page = A4Portrait();
  input.FirstDate = input.LastDate = ToDayNumber(2024, 1, 2);
  Page page;
  Draw(page, input);
  EXPECT_EQ(page.result.FailedStep, 440);
  ASSERT_EQ(page.presenter.shown().size(), 1u);
  const MessageRequest& box = page.presenter.last();
  EXPECT_EQ(box.text, "modPrint - CreatePage - 440");
  EXPECT_EQ(box.title, "Pelmora Kastrin 2");
  EXPECT_EQ(box.icon, MessageIcon::None);
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
  EXPECT_TRUE(OpsOf(page, PageOp::Box).empty());
}

TEST(PrintPage, ResetDatesTakeTheSeriesAndTheVisibleBars) {
  PrintPageInput input = InputFor(HalfYear2024(), 1, 130);
  const CPriceData data = MakePagePriceData(input);
  const PrintPickerResult day = ResetPrintDates(data, kPeriodDay, 24, 111);
  ASSERT_TRUE(day.Dates.has_value());
  EXPECT_EQ(*day.Dates, (PrintPickerDates{ToDayNumber(2024, 1, 1), ToDayNumber(2024, 6, 28),
                                          ToDayNumber(2024, 2, 1), ToDayNumber(2024, 6, 3)}));
  // A visible bar outside the period's series, and a series without bars.
  EXPECT_EQ(ResetPrintDates(data, kPeriodWeek, 1, 500).FailedStep, 200);
  EXPECT_EQ(ResetPrintDates(data, kPeriodMonth, 9, 2).FailedStep, 120);
  const CPriceData empty = MakePagePriceData(PrintPageInput{});
  EXPECT_EQ(ResetPrintDates(empty, kPeriodDay, 1, 1).FailedStep, 100);
}

TEST(PrintPage, RealMetaStockSeries) {
  PK_REQUIRE_TESTDATA("metastock/metastock2pd-futures");
  const std::string folder = (pk::test::TestDataDir() / "metastock" / "metastock2pd-futures").string();
  MetaStockReader reader;
  PriceSeries series;
  std::int32_t count = 0;
  ASSERT_TRUE(ReadMetaStockPrices(reader, folder + ",,TU2__1990U", series, count).ok());
  ASSERT_EQ(count, 62);  // 1990-06-22 .. 1990-09-19
  PrintPageInput input = InputFor(series, 1, 62);
  input.Chart.ShowHLC = true;
  input.Chart.ShowYGrid = true;
  Page page;
  Draw(page, input);
  ASSERT_TRUE(page.result.ok()) << page.result.FailedStep;
  EXPECT_TRUE(page.presenter.shown().empty());
  const PrintPaneLayout& price = page.result.PricePane;
  EXPECT_LE(price.AxisMin, 95.852f);
  EXPECT_GE(price.AxisMax, 96.570f);
  // July, August and September begin inside the range.
  std::vector<std::string> months;
  for (const auto& o : OpsOf(page, PageOp::Text))
    if (o.Y1 == price.Top + 2) months.push_back(o.Text);
  EXPECT_EQ(months, (std::vector<std::string>{"9007", "9008", "9009"}));
  int filled = 0;
  for (const auto& o : OpsOf(page, PageOp::Box)) filled += o.Kind == PageBoxKind::Filled;
  EXPECT_EQ(filled, 2 * 62);
  for (const auto& label : ScaleLabels(page, price)) EXPECT_NE(label.find(','), std::string::npos) << label;
}

// A futures contract of volumes 0 to 11: the printed volume labels are whole values, each
// its line's.
TEST(PrintPage, RealMetaStockVolumesOfZeroToEleven) {
  PK_REQUIRE_TESTDATA("metastock/metastock2pd-futures");
  const std::string folder = (pk::test::TestDataDir() / "metastock" / "metastock2pd-futures").string();
  MetaStockReader reader;
  PriceSeries series;
  std::int32_t count = 0;
  ASSERT_TRUE(ReadMetaStockPrices(reader, folder + ",,HO2__2024Z", series, count).ok());
  ASSERT_GT(count, 1);
  float most = 0;
  for (std::int32_t i = 1; i <= count; ++i) most = std::max(most, series[static_cast<std::size_t>(i)].Volume);
  ASSERT_EQ(most, 11);
  Page page;
  Draw(page, InputFor(series, 1, count));
  ASSERT_TRUE(page.result.ok()) << page.result.FailedStep;
  const PrintPaneLayout& volume = page.result.VolumePane;
  const std::vector<std::string> labels = ScaleLabels(page, volume);
  EXPECT_EQ(labels, (std::vector<std::string>{"2", "4", "6", "8", "10"}));
  for (std::size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(ParseNumber(labels[i]), volume.AxisMin + static_cast<double>(volume.Step) * (i + 1)) << i;
}

}  // namespace
}  // namespace pk
