// The QPainter surface: colours, pens and fonts on a 96-dpi image, and a whole price pane
// rendered into an image that is kept as a test artefact (no golden pixels: fonts differ).
#include "chart/ui/qpainter_surface.h"

#include <QDir>
#include <QTest>
#include <cmath>
#include <optional>

#include "chart/legend_item.h"
#include "chart/price_pane.h"
#include "chart/ui/chart_image.h"
#include "core/day_numbers.h"
#include "support/qt_test.h"

namespace pk {

class QPainterSurfaceTest : public QObject {
  Q_OBJECT

  static QString ArtefactDir() {
    const QByteArray env = qgetenv("PK_TEST_ARTIFACTS");
    const QString dir = env.isEmpty() ? QDir::current().filePath("artifacts") : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    return dir;
  }

 private slots:
  void colourHasRedInTheLowByte() {
    QCOMPARE(ToQColor(0x0000FF), QColor(255, 0, 0));
    QCOMPARE(ToQColor(0x804020), QColor(0x20, 0x40, 0x80));
    QCOMPARE(ToQColor(static_cast<DrawColor>(0xFF00FF00)), QColor(0, 255, 0));  // the top byte is ignored
  }

  void linesBoxesAndTextLandWhereAsked() {
    QImage image = NewChartImage(100, 60);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.logicalDpiY(), 96);
    {
      QPainter painter(&image);
      QPainterSurface surface(painter);
      surface.Clear(0xFFFFFF);
      surface.SetForeColor(0x0000FF);
      surface.Line(10, 10, 10, 40);
      surface.LineTo(50, 40);  // batched with the line before, drawn when the surface ends
      surface.SetForeColor(0x00FF00);
      surface.Box(60, 10, 80, 30, BoxKind::Filled);
      surface.SetDrawStyle(DrawStyle::Dotted);
      surface.SetForeColor(0xFF0000);
      surface.Line(0, 55, 99, 55);
      SetChartFont(surface);
      // Arial resolves to a metric-compatible face: 8 points are about 11 pixels high.
      QVERIFY(surface.TextHeight("Kurs") >= 10 && surface.TextHeight("Kurs") <= 14);
      QVERIFY(surface.TextWidth("Kurs") >= 18 && surface.TextWidth("Kurs") <= 28);
    }
    QCOMPARE(image.pixelColor(10, 25), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(30, 40), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(70, 20), QColor(0, 255, 0));
    int blue = 0;
    for (int x = 0; x < 100; ++x) blue += image.pixelColor(x, 55) == QColor(0, 0, 255) ? 1 : 0;
    QVERIFY2(blue > 20 && blue < 80, qPrintable(QString::number(blue)));  // dotted, not solid
  }

  // Clears and solid boxes written straight into the image give the painter's pixels: the
  // same drawing through a painter clipped to the whole image (which the surface leaves to
  // the painter) is the reference. Small and large boxes, whole and fractional corners,
  // corners given either way round, a box reaching past the image, a surface clip.
  void directFillsMatchThePainter() {
    const auto draw = [](bool direct) {
      QImage image = NewChartImage(300, 200);
      QPainter painter(&image);
      if (!direct) painter.setClipRect(0, 0, 300, 200);
      {
        QPainterSurface surface(painter);
        surface.Clear(0x336699);
        surface.SetForeColor(0x00FF00);
        surface.Box(10, 10, 20, 30, BoxKind::Filled);
        surface.Box(290, 190, 5, 40, BoxKind::Filled);  // most of the image, the other way round
        surface.SetForeColor(0x0000FF);
        surface.Box(30.5, 12.25, 60.5, 40.75, BoxKind::Filled);
        surface.Box(250, 150, 400, 260, BoxKind::Filled);
        surface.SetFillStyle(FillStyle::Solid);
        surface.SetFillColor(0xFFFF00);
        surface.SetForeColor(0x000000);
        surface.Box(100, 100, 140, 130, BoxKind::Outlined);
        surface.SetClip(ClipRect{120, 0, 200, 150});
        surface.Box(0, 0, 300, 200, BoxKind::Filled);
      }
      painter.end();
      return image;
    };
    const QImage direct = draw(true), painted = draw(false);
    QCOMPARE(direct.pixelColor(15, 15), QColor(0, 255, 0));
    QCOMPARE(direct, painted);
  }

  // A clear and the filled box right after it are written in one pass: each first box
  // (inside, under a surface clip, past the image, fractional, empty) gives the painter's
  // pixels, and so does what is drawn next; a long chart's image is written in bands of rows
  // side by side. A clear owed gives way to a second clear, and outlasts a clip set after it.
  void clearAndFirstBoxMatchThePainter() {
    struct Row {
      const char* name;
      std::optional<ClipRect> clip;
      QRectF box;
      QSize image = QSize(300, 200);
      bool cleared_before = false;
      bool clip_after_clear = false;
    };
    const Row rows[] = {
        {"inside", std::nullopt, QRectF(QPointF(6, 17), QPointF(235, 175))},
        {"clipped", ClipRect{1, 20, 300, 150}, QRectF(QPointF(6, 17), QPointF(235, 175))},
        {"past the image", std::nullopt, QRectF(QPointF(-10, 150), QPointF(400, 260))},
        {"fractional", std::nullopt, QRectF(QPointF(30.5, 12.25), QPointF(60.5, 40.75))},
        {"empty", std::nullopt, QRectF(QPointF(40, 40), QPointF(40, 90))},
        {"long chart", ClipRect{1, 20, 7000, 850}, QRectF(QPointF(6, 17), QPointF(7100, 880)),
         QSize(7600, 900)},
        {"cleared before", std::nullopt, QRectF(QPointF(6, 17), QPointF(235, 175)), QSize(300, 200), true},
        {"clipped after the clear", ClipRect{1, 20, 300, 150}, QRectF(QPointF(6, 17), QPointF(235, 175)),
         QSize(300, 200), true, true},
    };
    for (const Row& row : rows) {
      const auto draw = [&row](bool direct) {
        QImage image = NewChartImage(row.image.width(), row.image.height());
        QPainter painter(&image);
        if (!direct) painter.setClipRect(QRect(QPoint(0, 0), row.image));
        {
          QPainterSurface surface(painter);
          if (row.clip && !row.clip_after_clear) surface.SetClip(*row.clip);
          if (row.cleared_before) surface.Clear(0xFFFFFF);
          surface.Clear(0x336699);
          if (row.clip && row.clip_after_clear) surface.SetClip(*row.clip);
          surface.SetForeColor(0x00FF00);
          surface.Box(row.box.left(), row.box.top(), row.box.right(), row.box.bottom(), BoxKind::Filled);
          surface.SetForeColor(0x0000FF);
          surface.Line(0, 100, 299, 100);
        }
        painter.end();
        return image;
      };
      const QImage direct = draw(true), painted = draw(false);
      QVERIFY2(direct == painted, row.name);
    }
  }

  // Widths kept from one surface to the next are those measured afresh, font by font.
  void keptTextWidthsAreThoseMeasured() {
    QImage image = NewChartImage(50, 20);
    QPainter painter(&image);
    const auto measured = [&painter](const FontSpec& font, const char* text) {
      QPainterSurface fresh(painter);
      fresh.SetFont(font);
      return fresh.TextWidth(text);
    };
    const FontSpec fonts[] = {FontSpec{}, FontSpec{"Arial", 12, true}};
    QVERIFY(measured(fonts[0], "Kurs") < measured(fonts[1], "Kurs"));
    TextWidths kept;
    for (int surfaces = 0; surfaces < 2; ++surfaces) {
      QPainterSurface keeping(painter, &kept);
      for (const FontSpec& font : fonts) {
        keeping.SetFont(font);
        for (const char* text : {"Kurs", "Senast: 12,50"})
          QCOMPARE(keeping.TextWidth(text), measured(font, text));
      }
    }
  }

  void thinLinesAreAntialiasedWhenThePainterIs() {
    QImage image = NewChartImage(20, 10);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      QPainterSurface surface(painter);
      surface.SetForeColor(0x000000);
      surface.Line(0, 0, 10, 5);  // passes through y 0.5 at x 1
    }
    QCOMPARE(image.pixelColor(2, 1), QColor(0, 0, 0));
    for (const QPoint p : {QPoint(1, 0), QPoint(1, 1)}) {
      const int grey = image.pixelColor(p).red();
      QVERIFY2(grey > 100 && grey < 155, qPrintable(QString::number(grey)));
    }
  }

  void clippedPainterIsRespected() {
    QImage image = NewChartImage(100, 60);
    {
      QPainter painter(&image);
      painter.setClipRect(0, 0, 50, 60);
      QPainterSurface surface(painter);
      surface.SetForeColor(0x000000);
      surface.Line(10, 5, 10, 50);
      surface.Line(60, 5, 60, 50);
      surface.Line(0, 20, 99, 40);
    }
    QCOMPARE(image.pixelColor(10, 30), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(60, 30), QColor(255, 255, 255));
    for (int x = 50; x < 100; ++x)
      for (int y = 0; y < 60; ++y) QCOMPARE(image.pixelColor(x, y), QColor(255, 255, 255));
  }

  void rendersAPricePane() {
    ChartData data;
    data.ChartSeries = EmptyPriceSeries();
    data.ChartMAV1.assign(1, 0);
    data.ColorSignalFlags.assign(1, 0);
    double close = 100;
    for (int i = 1; i <= 260; ++i) {
      const double open = close;
      close = close * (1 + 0.02 * std::sin(i * 0.37) + 0.004 * std::cos(i * 1.7));
      PriceBar b;
      b.Date = ToDayNumber(2023, 1, 2) + i * 7 / 5;
      b.Close = static_cast<float>(close);
      b.High = static_cast<float>(std::max(open, close) * 1.01);
      b.Low = static_cast<float>(std::min(open, close) * 0.99);
      b.Volume = static_cast<float>(1000 + (i * 37) % 500);
      data.ChartSeries.push_back(b);
      data.ChartMAV1.push_back(static_cast<float>(close * 0.98));
      data.ColorSignalFlags.push_back(std::sin(i * 0.1) > 0 ? -1 : 0);
    }
    ChartStyle style;
    style.Caption = "Exempel AB";
    style.ShowHLC = style.ShowXGrid = style.ShowMinXGrid = style.ShowYGrid = kFlagTrue;
    style.ShowPriceMAV1 = style.ShowSupportResistance = style.ShowSignalColor = kFlagTrue;
    style.PriceColor = 16711680;
    style.CloseColor = 16711680;
    style.BackgroundColor = 16777215;
    style.DrawAreaColor = 11329768;
    style.AxisColor = 0;
    style.GridColor = 12632256;
    style.PriceMAV1Color = 255;
    style.SignalColorBuy = 32768;
    style.SignalColorSell = 255;
    style.SupportResistanceColor = 65280;
    style.CloseWidth = 1;
    style.ColorSignallingIndicator = "Moving Average";
    style.LastCloseText = "123,4";
    const PaneRect pane{1, 560, 560, 1000};
    ChartView view{1, 0, 4, 2, 1};
    view.Last = 260;
    const ScaleStepTable steps = InitScaleSteps();
    const LanguageState language;
    PricePaneEnvironment env;
    env.ScaleSteps = &steps;
    env.Language = &language;
    PricePlotState plot;

    for (const bool antialiased : {false, true}) {
      QImage image = NewChartImage(1000, 600);
      {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        QPainterSurface surface(painter);
        DrawPricePane(surface, pane, data, style, view, env, plot);
      }
      const QString name = antialiased ? "price_pane_antialiased.png" : "price_pane.png";
      QVERIFY(image.save(QDir(ArtefactDir()).filePath(name)));
      QCOMPARE(image.pixelColor(5, 300), QColor(0, 0, 0));          // the frame's left line
      QCOMPARE(image.pixelColor(990, 300), QColor(255, 255, 255));  // the background beside the labels
      QCOMPARE(image.pixelColor(500, 300).red(), 232);              // the plot area
      QCOMPARE(plot.PlotBottom, 539);
    }
  }
};

}  // namespace pk

using pk::QPainterSurfaceTest;
PK_QTEST_REGISTER(QPainterSurfaceTest)
#include "qpainter_surface_test.moc"
