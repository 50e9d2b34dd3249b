// A chart over prices with one damaged record far too large (a volume or a high of 3e38),
// drawn as a chart window draws it and measured with this machine's fonts, wide and at a
// small width, on either price scale: the accumulation/distribution and OBV panes the
// volume stretches and the price pane the high stretches label their scales with an
// exponent, and every text of every pane (header, legends, scale values, time labels)
// reads whole inside its pane, apart from the others.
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
#include "chart/volume_pane.h"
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

// The texts the chart's four panes print over the damaged prices, in a window whose panes
// are `width` pixels wide.
std::vector<test::DrawnText> ChartTexts(Damaged damaged, bool exponential, int width) {
  PriceSeries daily = test::WavingIndexBars(kBars, 4e5f);
  PriceBar& bar = daily[kDamaged];
  bar.Close = bar.High;  // the whole volume flows into the A/D line
  if (damaged == Damaged::Volume) bar.Volume = 3e38f;
  if (damaged == Damaged::High) bar.High = 3e38f;

  ChartSettings chart;
  chart.Period = kPeriodDay;
  chart.DaySpace = 4;
  chart.DayWidth = 1;
  chart.ExponentialPrice = exponential;
  chart.ShowHLC = chart.ShowXGrid = chart.ShowYGrid = true;
  chart.ShowVolume = chart.ShowIndicator1 = chart.ShowIndicator2 = true;
  chart.Indicator1 = "Accumulation/Distribution";
  chart.Indicator2 = "On Balance Volume";
  static const LanguageState swedish;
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

  test::MeasuredRecordingSurface surface;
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
  return test::DrawnTexts(surface);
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
};

}  // namespace pk

using pk::DamagedScaleTextsTest;
PK_QTEST_REGISTER(DamagedScaleTextsTest)
#include "damaged_scale_texts_test.moc"
