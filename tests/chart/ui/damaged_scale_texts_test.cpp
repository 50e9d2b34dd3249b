// A chart over prices with one damaged record far too large (a volume or a high of 3e38),
// drawn as a chart window draws it and measured with this machine's fonts, wide and at a
// small width, on either price scale: the accumulation/distribution and OBV panes the
// volume stretches and the price pane the high stretches label their scales with an
// exponent, and every text of every pane (header, legends, scale values, time labels)
// reads whole inside its pane, apart from the others. Prices under one label each step with
// the decimals it needs, whole in the column in either language, as the print labels them.
#include <QTest>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_series.h"
#include "chart/chart_settings.h"
#include "chart/chart_style.h"
#include "chart/chart_view.h"
#include "chart/indicator_pane.h"
#include "chart/indicator_pane_drawing.h"
#include "chart/legend_item.h"
#include "chart/performance.h"
#include "chart/price_pane.h"
#include "chart/print_page.h"
#include "chart/recording_page_surface.h"
#include "chart/volume_pane.h"
#include "core/number_text.h"
#include "support/drawn_texts.h"
#include "support/measured_surface.h"
#include "support/price_walk.h"
#include "support/qt_test.h"
#include "support/raw_number.h"

namespace pk {

namespace {

constexpr int kBars = 160;
constexpr int kDamaged = kBars - 20;  // among the bars shown

enum class Damaged { Volume, High };

// Draws the chart's four panes over `daily` on `surface`, in a window whose panes are
// `width` pixels wide; the price pane's geometry comes back.
PricePlotState DrawChart(const PriceSeries& daily, bool exponential, int width,
                         test::MeasuredRecordingSurface& surface, std::uint8_t language = kSwedish) {
  ChartSettings chart;
  chart.Period = kPeriodDay;
  chart.DaySpace = 4;
  chart.DayWidth = 1;
  chart.ExponentialPrice = exponential;
  chart.ShowHLC = chart.ShowXGrid = chart.ShowYGrid = true;
  chart.ShowVolume = chart.ShowIndicator1 = chart.ShowIndicator2 = true;
  chart.Indicator1 = "Accumulation/Distribution";
  chart.Indicator2 = "On Balance Volume";
  const LanguageState swedish{language};
  static const ParameterSet parameters;
  static const ScaleStepTable steps = InitScaleSteps();
  const IndicatorContext context = ChartContext(Messenger{nullptr, &swedish});
  ChartData data;
  BuildChartSeries(chart, daily, data);
  for (const int pane : {1, 2})
    if (!CalcIndicatorPane(pane, chart, parameters, context, swedish, data).ok()) qFatal("no pane %d", pane);
  LoadVolumePaneColors(chart, data);
  CalcPerformanceFigures(daily, data);
  const ChartStyle style = BuildChartStyle(chart, "Allmänt index - Dag", daily, data.PerformanceTexts);

  ChartPanesShown shown = PanesShownBy(chart);
  const ChartWindowGeometry geometry{(600 + 32) * 15.0, (width + 5) * 15.0, 15, 15, ChartLineHeight(surface)};
  ChartLayout layout = ComputeChartLayout(geometry, shown);
  ChartView view{1, 0, chart.DaySpace, chart.DayWidth, chart.Period};
  ShowLastBars(layout.PricePane, view, kBars);
  shown.HeaderLines = PriceHeaderOf(surface, layout.PricePane, data.ChartSeries, style, view, swedish).Lines;
  layout = ComputeChartLayout(geometry, shown);

  PricePaneEnvironment environment;
  environment.ScaleSteps = &steps;
  environment.Language = &swedish;
  environment.Parameters = &parameters;
  PricePlotState plot;
  DrawPricePane(surface, layout.PricePane, data, style, view, environment, plot);
  DrawVolumePane(surface, view, layout.VolumePane, data.VolumePaneColors, data.ChartSeries, swedish);
  for (const int pane : {1, 2}) {
    const IndicatorLinePair& lines = data.Lines(pane);
    DrawIndicatorPane(surface, pane == 1 ? layout.IndicatorPane1 : layout.IndicatorPane2, lines.Line1,
                      lines.Line2, data.PaneStyle(pane), view);
  }
  return plot;
}

// The texts the chart's four panes print over the damaged prices, in a window whose panes
// are `width` pixels wide.
std::vector<test::DrawnText> ChartTexts(Damaged damaged, bool exponential, int width) {
  PriceSeries daily = test::WavingIndexBars(kBars, 4e5f);
  PriceBar& bar = daily[kDamaged];
  bar.Close = bar.High;  // the whole volume flows into the A/D line
  if (damaged == Damaged::Volume) bar.Volume = 3e38f;
  if (damaged == Damaged::High) bar.High = 3e38f;
  test::MeasuredRecordingSurface surface;
  DrawChart(daily, exponential, width, surface);
  return test::DrawnTexts(surface);
}

// Closes of a file in the wrong unit: waving between about `low` and `high`, each day's
// high and low `spread` of the close away.
PriceSeries UnitErrorBars(double low, double high, float spread = 0.01f) {
  PriceSeries bars = test::WavingIndexBars(kBars, 4e5f);
  for (PriceBar& bar : bars) {
    const double share = (bar.Close - 25100.0) / 1800.0;  // 0..1 over the wave
    bar.Close = static_cast<float>(low + (high - low) * share);
    bar.High = bar.Close * (1 + spread);
    bar.Low = bar.Close * (1 - spread);
  }
  return bars;
}

// The price pane's scale labels among `texts`, bottom up: ending right of the frame, below
// the header.
std::vector<test::DrawnText> ScaleColumn(const std::vector<test::DrawnText>& texts,
                                         const PricePlotState& plot) {
  std::vector<test::DrawnText> labels;
  const double frame_right = plot.Pane.Width - 64;
  for (const test::DrawnText& t : texts)
    if (t.top >= plot.PlotTop && t.top <= plot.Pane.Bottom && t.right > frame_right) labels.push_back(t);
  return labels;
}

// The labels the printed page's price scale shows over `daily` for the bars `plot` drew,
// bottom up.
std::vector<std::string> PrintedPriceLabels(const PriceSeries& daily, const PricePlotState& plot) {
  PrintPageInput input;
  input.PageName = "Allmänt index - Dag";
  input.DailyBars = daily;
  input.FirstDate = daily[static_cast<std::size_t>(plot.FirstDrawn)].Date;
  input.LastDate = daily[static_cast<std::size_t>(plot.LastDrawn)].Date;
  input.Chart.ShowXGrid = true;
  input.Page = {11906, 16838, 1440, 1440, 1440, 1440, 720};
  RecordingPageSurface page;
  const PrintPageResult printed = DrawPrintPage(input, MakePagePriceData(input), page, {});
  std::vector<std::string> labels;
  if (!printed.ok()) return {"(no page)"};
  for (const RecordedPageOp& op : page.Ops())
    if (op.Op == PageOp::Text && op.X1 == printed.PricePane.LabelX && op.Y2 < printed.PricePane.Bottom &&
        op.Y1 > printed.PricePane.Top)
      labels.push_back(op.Text);
  return labels;
}

// The values of a scale's label texts, bottom up.
std::vector<double> ValuesOf(const std::vector<std::string>& texts) {
  std::vector<double> values;
  for (const std::string& text : texts) values.push_back(ParseNumber(text).value_or(-1));
  return values;
}

}  // namespace

class DamagedScaleTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void scaleValuesHaveAnExponentAndFit_data() {
    QTest::addColumn<int>("damaged");
    QTest::addColumn<bool>("exponential");
    QTest::addColumn<int>("width");
    for (const int width : {325, 900}) {
      for (const bool exponential : {false, true})
        QTest::addRow("volume, %s scale, %d wide", exponential ? "exponential" : "linear", width)
            << int(Damaged::Volume) << exponential << width;
      // On the linear scale such a high leaves the axis its bottom label alone.
      QTest::addRow("high, exponential scale, %d wide", width) << int(Damaged::High) << true << width;
    }
  }
  void scaleValuesHaveAnExponentAndFit() {
    QFETCH(int, damaged);
    QFETCH(bool, exponential);
    QFETCH(int, width);
    const std::vector<test::DrawnText> texts = ChartTexts(static_cast<Damaged>(damaged), exponential, width);
    std::string faults;
    for (const std::string& fault : test::CutOrCoveredTexts(texts)) faults += "\n  " + fault;
    bool exponent = false;
    for (const test::DrawnText& t : texts) {
      if (test::ShowsRawNumber(t.text)) faults += "\n  \"" + t.text + "\" shows a raw number";
      exponent = exponent || t.text.find("E+3") != std::string::npos;
    }
    QVERIFY2(faults.empty(), faults.c_str());
    QVERIFY2(exponent, "no scale value reaches the damaged value");
  }

  // A price file whose closes reach billions to quadrillions: the price pane's scale labels
  // read whole or with an exponent, fit the column right of the frame and show no digit a
  // float does not hold; the linear scale draws its grid and labels the values the printed
  // page labels.
  void farTooLargeClosesScaleLikeThePrint_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<bool>("exponential");
    QTest::addColumn<int>("width");
    const struct {
      const char* name;
      double low, high;
    } ranges[] = {{"billions", 1e9, 3e9},
                  {"hundreds of billions", 2e11, 9e11},
                  {"tens of trillions", 1e13, 6e13},
                  {"unit error", 5e14, 5e15},
                  {"tens of quadrillions", 1e15, 1e16}};
    for (const auto& r : ranges)
      for (const bool exponential : {false, true})
        for (const int width : {325, 900})
          QTest::addRow("%s, %s scale, %d wide", r.name, exponential ? "exponential" : "linear", width)
              << r.low << r.high << exponential << width;
  }
  void farTooLargeClosesScaleLikeThePrint() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, exponential);
    QFETCH(int, width);
    const PriceSeries daily = UnitErrorBars(low, high);
    test::MeasuredRecordingSurface surface;
    const PricePlotState plot = DrawChart(daily, exponential, width, surface);
    const std::vector<test::DrawnText> texts = test::DrawnTexts(surface);

    std::string faults;
    for (const std::string& fault : test::CutOrCoveredTexts(texts)) faults += "\n  " + fault;
    std::vector<std::string> labels;  // the scale column's, bottom up
    const double frame_right = plot.Pane.Width - 64;
    for (const test::DrawnText& t : texts) {
      if (test::ShowsRawNumber(t.text) || test::ShowsNoiseDigits(t.text))
        faults += "\n  \"" + t.text + "\" shows digits no float holds";
      if (t.top < plot.PlotTop || t.top > plot.Pane.Bottom || t.right <= frame_right) continue;
      labels.push_back(t.text);
      if (t.left < frame_right + 2) faults += "\n  \"" + t.text + "\" runs over the frame";
    }
    QVERIFY2(faults.empty(), faults.c_str());
    QVERIFY2(labels.size() >= 3, ("scale labels: " + std::to_string(labels.size())).c_str());
    if (exponential) return;  // the printed scale stays linear

    int grid_lines = 0;
    for (const RecordedDraw& d : surface.Ops())
      if (d.Op == SurfaceOp::Line && d.Y1 == d.Y2 && d.X1 == plot.PlotLeft && d.X2 == plot.GridRight)
        ++grid_lines;
    QVERIFY2(grid_lines >= plot.Axis.Count - 1, ("grid lines: " + std::to_string(grid_lines)).c_str());

    // The printed page over the same bars. The screen labels its bottom line too; the page
    // only the lines between.
    const std::vector<double> screen = ValuesOf(labels);
    QCOMPARE(ValuesOf(PrintedPriceLabels(daily, plot)),
             std::vector<double>(screen.begin() + 1, screen.end()));
  }

  // Prices under one, around one and large prices that move in tenths of a cent: the scale's
  // labels carry the decimals of their step, so that no two neighbours read the same, and
  // read whole in the column right of the frame in either language and at either width; the
  // printed page labels the same values with the same texts. The exponential scale labels its
  // steps apart too.
  void smallStepsLabelEachStepLikeThePrint_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<bool>("exponential");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("language");
    const struct {
      const char* name;
      double low, high;
    } ranges[] = {{"0,644 to 0,690", 0.644, 0.690},
                  {"0,0123 to 0,0131", 0.0123, 0.0131},
                  {"1,2 to 1,3", 1.2, 1.3},
                  {"9999,50 to 9999,53", 9999.50, 9999.53}};
    for (const auto& r : ranges)
      for (const bool exponential : {false, true})
        for (const int width : {325, 900})
          for (const int language : {int(kSwedish), int(kEnglish)})
            QTest::addRow("%s, %s scale, %d wide, %s", r.name, exponential ? "exponential" : "linear", width,
                          language == kSwedish ? "Swedish" : "English")
                << r.low << r.high << exponential << width << language;
  }
  void smallStepsLabelEachStepLikeThePrint() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, exponential);
    QFETCH(int, width);
    QFETCH(int, language);
    const PriceSeries daily = UnitErrorBars(low, high, 0);
    test::MeasuredRecordingSurface surface;
    const PricePlotState plot =
        DrawChart(daily, exponential, width, surface, static_cast<std::uint8_t>(language));
    const std::vector<test::DrawnText> texts = test::DrawnTexts(surface);
    std::string faults;
    for (const std::string& fault : test::CutOrCoveredTexts(texts)) faults += "\n  " + fault;
    std::vector<std::string> labels;
    for (const test::DrawnText& t : ScaleColumn(texts, plot)) {
      if (!labels.empty() && labels.back() == t.text)
        faults += "\n  two neighbouring labels read \"" + t.text + "\"";
      if (t.left < plot.Pane.Width - 64 + 2) faults += "\n  \"" + t.text + "\" runs over the frame";
      labels.push_back(t.text);
    }
    QVERIFY2(faults.empty(), faults.c_str());
    QVERIFY2(labels.size() >= 2, ("scale labels: " + std::to_string(labels.size())).c_str());
    if (exponential) return;  // the printed scale stays linear
    QCOMPARE(PrintedPriceLabels(daily, plot), std::vector<std::string>(labels.begin() + 1, labels.end()));
  }
};

}  // namespace pk

using pk::DamagedScaleTextsTest;
PK_QTEST_REGISTER(DamagedScaleTextsTest)
#include "damaged_scale_texts_test.moc"
