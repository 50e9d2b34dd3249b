// The FishNet on an image: drawn as one net it must give exactly the pixels of its
// polylines drawn one by one, on a real price series, plain and antialiased, one and two
// pixels a bar, with lines that break at the axis and a clip that cuts them, at every
// instruction-set level and in parts side by side.
#include <QTest>
#include <algorithm>

#include "chart/fishnet.h"
#include "chart/recording_surface.h"
#include "chart/ui/chart_image.h"
#include "chart/ui/qpainter_surface.h"
#include "core/parallel_parts.h"
#include "core/price_test_helpers.h"
#include "indicators/kernel_level.h"
#include "support/qt_test.h"
#include "support/testdata.h"

namespace pk {

namespace {

constexpr int kWidth = 2300;
constexpr int kHeight = 700;

// The image after `draw` on a fresh surface over it, with the clip and antialiasing given.
template <class Draw>
QImage Painted(bool antialiased, const ClipRect& clip, Draw draw) {
  QImage image = NewChartImage(kWidth, kHeight);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
  {
    QPainterSurface surface(painter);
    surface.SetClip(clip);
    surface.SetDrawWidth(1);
    draw(surface);
  }
  painter.end();
  return image;
}

}  // namespace

class FishNetPixelsTest : public QObject {
  Q_OBJECT

 private slots:
  void netGivesThePixelsOfItsPolylines_data() {
    QTest::addColumn<int>("pitch");
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<float>("axisMin");
    QTest::addColumn<bool>("clipped");
    // The series runs from about 50 to 400: an axis from 150 breaks the lines.
    QTest::addRow("one pixel a bar") << 1 << false << 40.0f << false;
    QTest::addRow("one pixel a bar, breaks") << 1 << false << 150.0f << false;
    QTest::addRow("one pixel a bar, clipped") << 1 << false << 150.0f << true;
    QTest::addRow("two pixels a bar") << 2 << false << 40.0f << true;
    QTest::addRow("antialiased") << 1 << true << 150.0f << true;
  }

  void netGivesThePixelsOfItsPolylines() {
    QFETCH(int, pitch);
    QFETCH(bool, antialiased);
    QFETCH(float, axisMin);
    QFETCH(bool, clipped);
    const char* file = "prices/backtesting-py/GOOG.csv";
    PK_QREQUIRE_TESTDATA(file);
    const PriceSeries bars = test::ReadCsvPrices(test::TestDataDir() / file);
    QVERIFY(BarCount(bars) > 2000);
    const float axis_max = 420;
    const std::int32_t plot_bottom = kHeight - 20;
    const float pixels_per_unit = (plot_bottom - 10) / (axis_max - axisMin);
    const std::int32_t last = std::min(BarCount(bars), 1 + (kWidth - 20) / pitch);
    // The clip cuts the plot at both sides and through its middle rows.
    const ClipRect clip = clipped ? ClipRect{300, 150, kWidth - 300, 500} : ClipRect{0, 0, kWidth, kHeight};

    RecordingSurface recording;
    const auto area = [&](DrawSurface& surface) {
      return PlotArea{&surface,       5, kWidth - 5, 10, plot_bottom, 1, last, static_cast<float>(pitch),
                      pixels_per_unit};
    };
    DrawFishNet(area(recording), bars, axisMin, axis_max, 0x2080FF, {1, 250, 1}, {});
    const QImage one_by_one = Painted(antialiased, clip, [&](DrawSurface& surface) {
      surface.SetForeColor(0x2080FF);
      for (const RecordedDraw& d : recording.Ops()) surface.Polyline(d.Points);
    });
    QVERIFY(recording.Ops().size() >= 250);
    QVERIFY(one_by_one != NewChartImage(kWidth, kHeight));  // something was drawn

    // The net is drawn in vectors where the processor has them, and in runs of columns side
    // by side.
    const KernelLevel supported = SupportedKernelLevel();
    for (const auto& [level, parts] : {std::pair{KernelLevel::Portable, 1}, std::pair{supported, 1},
                                       std::pair{KernelLevel::Portable, 3}, std::pair{supported, 4}}) {
      SetKernelLevel(level);
      SetMostParts(parts);
      const QImage net = Painted(antialiased, clip, [&](DrawSurface& surface) {
        DrawFishNet(area(surface), bars, axisMin, axis_max, 0x2080FF, {1, 250, 1}, {});
      });
      SetKernelLevel(supported);
      SetMostParts(0);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          if (net.pixel(x, y) != one_by_one.pixel(x, y))
            QFAIL(qPrintable(QString("level %1, %2 parts: pixel %3,%4: %5 drawn as a net, %6 one by one")
                                 .arg(static_cast<int>(level))
                                 .arg(parts)
                                 .arg(x)
                                 .arg(y)
                                 .arg(net.pixel(x, y), 8, 16)
                                 .arg(one_by_one.pixel(x, y), 8, 16)));
    }
  }
};

}  // namespace pk

using pk::FishNetPixelsTest;
PK_QTEST_REGISTER(FishNetPixelsTest)
#include "fishnet_pixels_test.moc"
