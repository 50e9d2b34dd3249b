// Every chart pane keeps its drawing inside its own rectangle: the values a damaged price
// file gives (random bytes, values far outside the scale, no numbers, infinities) painted
// into an image whose pixels outside the pane must stay as they were.
#include <QTest>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "chart/chart_layout.h"
#include "chart/indicator_pane_drawing.h"
#include "chart/price_pane.h"
#include "chart/ui/chart_image.h"
#include "chart/ui/qpainter_surface.h"
#include "chart/volume_pane.h"
#include "core/day_numbers.h"
#include "support/qt_test.h"

namespace pk {

namespace {

enum class PaneKind { Price, Volume, Indicator };
enum class Values { RandomBytes, Wild };

constexpr int kMargin = 40;  // image beyond the pane above, below and to the right
constexpr int kBars = 120;
const QColor kSentinel(0x12, 0x34, 0x56);
constexpr DrawColor kBackground = 0xFFFFFF;

// Element i (1-based) of a series: any float bit pattern, or values far above and below
// any sensible scale among no numbers and infinities.
float ValueAt(Values values, std::mt19937& random, int i) {
  if (values == Values::RandomBytes) return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
  constexpr float kInf = std::numeric_limits<float>::infinity();
  static const float kWild[] = {
      1e6f, -1e6f, std::numeric_limits<float>::quiet_NaN(), 105, kInf, -kInf, 3e38f, -3e38f, 95, 100};
  return kWild[i % std::size(kWild)];
}

std::vector<float> Series(Values values, std::mt19937& random) {
  std::vector<float> series(1, 0.0f);
  for (int i = 1; i <= kBars; ++i) series.push_back(ValueAt(values, random, i));
  return series;
}

PriceSeries Bars(Values values, std::mt19937& random) {
  PriceSeries bars = EmptyPriceSeries();
  for (int i = 1; i <= kBars; ++i) {
    PriceBar bar;
    bar.Date = ToDayNumber(2024, 1, 2) + i;
    // Wild prices stay mostly sane so the overlays run far off the scale they make.
    const bool sane = values == Values::Wild && i % 7 != 0;
    bar.Close = sane ? 100.0f + static_cast<float>(i % 5) : ValueAt(values, random, i);
    bar.High = sane ? bar.Close + 3 : ValueAt(values, random, i + 1);
    bar.Low = sane ? bar.Close - 3 : ValueAt(values, random, i + 2);
    bar.Volume = ValueAt(values, random, i + 3);
    bars.push_back(bar);
  }
  return bars;
}

void DrawPrice(DrawSurface& surface, const PaneRect& pane, const ChartView& view, Values values,
               std::mt19937& random) {
  ChartData data;
  data.ChartSeries = Bars(values, random);
  data.ChartMAV1 = Series(values, random);
  data.ChartMAV2 = Series(values, random);
  data.BollingerUpper = Series(values, random);
  data.BollingerMiddle = Series(values, random);
  data.BollingerLower = Series(values, random);
  data.ParabolicSAR = Series(values, random);
  data.ColorSignalFlags.assign(kBars + 1, 0);
  data.ChartPatternCodes.assign(kBars + 1, 0);
  for (int i = 1; i <= kBars; ++i) {
    data.ColorSignalFlags[static_cast<std::size_t>(i)] = i % 3 == 0 ? -1 : 0;
    data.ChartPatternCodes[static_cast<std::size_t>(i)] = i % 7;
  }
  ChartStyle style;
  style.Caption = "Skadad fil";
  style.ShowHLC = style.ShowXGrid = style.ShowMinXGrid = style.ShowYGrid = kFlagTrue;
  style.ShowPriceMAV1 = style.ShowPriceMAV2 = style.ShowBollinger = style.ShowParabolic = kFlagTrue;
  style.ShowSignalColor = style.ShowSupportResistance = style.ShowFish = kFlagTrue;
  for (PatternStyle& p : style.Patterns) p = {kFlagTrue, 0x00FFFF};
  style.BackgroundColor = kBackground;
  style.DrawAreaColor = 0xE0E0E0;
  style.PriceMAV1Color = style.PriceMAV2Color = style.BollingerColor = style.ParabolicColor = 0x0000FF;
  style.SignalColorBuy = 0x008000;
  style.SignalColorSell = 0x0000FF;
  style.CloseWidth = 30;
  style.ColorSignallingIndicator = "Moving Average";
  // A huge change prints as a number far wider than the window.
  style.LastCloseText = style.PerformanceYear = std::string(60, '9') + ",00 %";
  const ScaleStepTable steps = InitScaleSteps();
  const LanguageState language;
  PricePaneEnvironment env;
  env.ScaleSteps = &steps;
  env.Language = &language;
  env.VerticalColorLines = true;
  env.FishNet = FishNetRange{2, 60, 10};
  PricePlotState plot;
  DrawPricePane(surface, pane, data, style, view, env, plot);
}

void DrawIndicator(DrawSurface& surface, const PaneRect& pane, const ChartView& view, Values values,
                   std::mt19937& random) {
  IndicatorPaneStyle style;
  style.ShowLine1 = style.ShowLine2 = style.ShowScaleValues = kFlagTrue;
  style.Legend1 = "Relative Strength Index";
  style.Legend2 = "Signal";
  style.Line1Color = 0x0000FF;
  style.Line2Color = 0x00FF00;
  style.DrawAreaColor = 0xE0E0E0;
  // A fixed scale that the values and level lines run far past.
  style.FixedScale = values == Values::Wild ? kFlagTrue : kFlagFalse;
  style.ScaleMin = 0;
  style.ScaleMax = 100;
  style.ShowLevel1 = style.ShowLevel2 = kFlagTrue;
  style.Level1 = 100000;
  style.Level2 = -100000;
  DrawIndicatorPane(surface, pane, Series(values, random), Series(values, random), style, view);
}

void DrawVolume(DrawSurface& surface, const PaneRect& pane, const ChartView& view, Values values,
                std::mt19937& random) {
  const VolumePaneStyle style{0x0000FF, 0x000000, 0x808080, 0xE0E0E0};
  DrawVolumePane(surface, view, pane, style, Bars(values, random), LanguageState{});
}

}  // namespace

class PaneClippingTest : public QObject {
  Q_OBJECT

 private slots:
  void paneDrawsInsideItsRectangleOnly_data() {
    QTest::addColumn<int>("pane");
    QTest::addColumn<int>("values");
    QTest::addColumn<bool>("throughPainter");
    const std::pair<const char*, PaneKind> panes[] = {
        {"price", PaneKind::Price}, {"volume", PaneKind::Volume}, {"indicator", PaneKind::Indicator}};
    const std::pair<const char*, Values> kinds[] = {{"random bytes", Values::RandomBytes},
                                                    {"wild", Values::Wild}};
    for (const auto& [pane_name, pane] : panes)
      for (const auto& [values_name, values] : kinds)
        for (const bool painter : {false, true})
          QTest::addRow("%s, %s, %s", pane_name, values_name, painter ? "painter" : "direct pixels")
              << static_cast<int>(pane) << static_cast<int>(values) << painter;
  }

  void paneDrawsInsideItsRectangleOnly() {
    QFETCH(int, pane);
    QFETCH(int, values);
    QFETCH(bool, throughPainter);
    const auto kind = static_cast<PaneKind>(pane);
    // The pane starts at the window's left edge; shifting the painter puts image on that
    // side too, and takes the drawing off the direct pixel paths.
    const PaneRect rect{1, kMargin + 200, 200, 500};
    const int shift = throughPainter ? kMargin : 0;
    // The price pane clears the whole window to its background first; then nothing else
    // may change outside it.
    const QColor outside_colour = kind == PaneKind::Price ? ToQColor(kBackground) : kSentinel;
    QImage image = NewChartImage(rect.Width + kMargin + shift, rect.Bottom + kMargin);
    image.fill(outside_colour);
    // Bars 24 pixels wide: their pens reach past the pane's bottom.
    const ChartView view{1, kBars, 4, 24, 1};
    std::mt19937 random(20240102);
    {
      QPainter painter(&image);
      painter.translate(shift, 0);
      QPainterSurface surface(painter);
      switch (kind) {
        case PaneKind::Price:
          DrawPrice(surface, rect, view, static_cast<Values>(values), random);
          break;
        case PaneKind::Volume:
          DrawVolume(surface, rect, view, static_cast<Values>(values), random);
          break;
        case PaneKind::Indicator:
          DrawIndicator(surface, rect, view, static_cast<Values>(values), random);
          break;
      }
    }
    const ClipRect clip = PaneClip(rect);
    const QRect inside(QPoint(clip.Left + shift, clip.Top), QPoint(clip.Right - 1 + shift, clip.Bottom - 1));
    int drawn_inside = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor colour = image.pixelColor(x, y);
        if (inside.contains(x, y)) {
          drawn_inside += colour != outside_colour ? 1 : 0;
        } else if (colour != outside_colour) {
          QFAIL(qPrintable(QString("pixel %1,%2 outside the pane is %3").arg(x).arg(y).arg(colour.name())));
        }
      }
    }
    QVERIFY(drawn_inside > 1000);  // the pane itself was drawn
  }
};

}  // namespace pk

using pk::PaneClippingTest;
PK_QTEST_REGISTER(PaneClippingTest)
#include "pane_clipping_test.moc"
