// The pointer over the bars as the chart window draws them, on the whole program over the
// sample data: at every pitch and bar width, by day, week and month, each pixel column of a
// drawn bar reads that bar in the status bar and the floating box, and a line end pressed
// on a bar's leftmost pixels takes that bar's date.
#include <QLabel>
#include <QList>
#include <algorithm>

#include "chart/ui/qpainter_surface.h"
#include "core/day_numbers.h"
#include "support/chart_windows_rig.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// The close ticks in a colour of their own, so that the bars' own pixels can be told apart.
constexpr RgbColor kTickColor = 0x00FF00;

// A bar as the window drew it: the pixel columns of its bar line, found on the rows where
// the bars beside it draw no bar line, and one such row to point at.
struct DrawnBar {
  std::int32_t Bar = 0;
  QList<int> Columns;
  int Row = 0;
};

QList<DrawnBar> DrawnBars(const QImage& image, const PricePlotState& plot, QRgb bar_color) {
  const ChartScaling& s = plot.Scaling;
  const auto is_bar = [&](int x, int y) {
    return x >= 0 && x < image.width() && (image.pixel(x, y) & 0xFFFFFF) == (bar_color & 0xFFFFFF);
  };
  QList<DrawnBar> found;
  for (std::int32_t k = plot.FirstDrawn; k <= plot.LastDrawn; ++k) {
    const int x = s.X0 + (k - plot.FirstDrawn) * s.Pitch;  // where the drawing puts bar k
    DrawnBar drawn{k, {}, 0};
    for (int y = s.YTop; y <= s.YBottom; ++y) {
      if (!is_bar(x, y) || is_bar(x - s.Pitch, y) || is_bar(x + s.Pitch, y)) continue;
      drawn.Row = y;
      int left = x;
      while (is_bar(left - 1, y)) --left;
      int right = x;
      while (is_bar(right + 1, y)) ++right;
      for (int c = left; c <= right; ++c)
        if (!drawn.Columns.contains(c)) drawn.Columns << c;
    }
    if (!drawn.Columns.isEmpty()) {
      std::sort(drawn.Columns.begin(), drawn.Columns.end());
      found << drawn;
    }
  }
  return found;
}

QString DateOf(const PricePlotState& plot, std::int32_t bar) {
  return QString::fromStdString(DateToIsoText(plot.ChartBars[static_cast<std::size_t>(bar)].Date));
}

// A window showing `period` at `pitch` and `width`, set as the user sets them, with the floating
// box on, drawn; and the bars found in its image.
struct BarsRig : test::ChartWindowsRig {
  BarsRig(int period, int pitch, int width) {
    Start();
    window = Windows().front();
    ShowPeriod(window, period);
    ChartSettings& chart = ActiveChart(state().Chart);
    chart.CloseColor = kTickColor;
    // "Förstora", "Förminska", "Öka bredd", "Minska bredd".
    while (chart.DaySpace < pitch) Click("Toolbar2.3");
    while (chart.DaySpace > pitch) Click("Toolbar2.4");
    while (chart.DayWidth < width) Click("Toolbar2.5");
    while (chart.DayWidth > width) Click("Toolbar2.6");
    if (!state().Chart.FloatingPriceBox) Click("Toolbar2.24");
    driver().RedrawGraph(window);
    bars = DrawnBars(window->ChartImage(), Plot(), ToQColor(static_cast<DrawColor>(chart.PriceColor)).rgb());
  }
  const PricePlotState& Plot() const { return window->Vars().Plot; }
  Frm_OwnGraph* window = nullptr;
  QList<DrawnBar> bars;
};

void AddRows() {
  QTest::addColumn<int>("period");
  QTest::addColumn<int>("pitch");
  QTest::addColumn<int>("width");
  const char* names[] = {"", "day", "week", "month"};
  for (const int period : {kPeriodDay, kPeriodWeek, kPeriodMonth})
    for (int pitch = 1; pitch <= 6; ++pitch)
      for (int width = 1; width <= std::min(pitch, 5); ++width)
        QTest::addRow("%s, pitch %d, width %d", names[period], pitch, width) << period << pitch << width;
}

}  // namespace

class PointerOnBarsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyColumnOfADrawnBarReadsThatBar_data() { AddRows(); }
  void everyColumnOfADrawnBarReadsThatBar() {
    QFETCH(int, period);
    QFETCH(int, pitch);
    QFETCH(int, width);
    BarsRig rig(period, pitch, width);
    QVERIFY(rig.state().Chart.FloatingPriceBox);
    QCOMPARE(rig.Plot().Scaling.Pitch, pitch);
    QVERIFY2(rig.bars.size() >= 10, qPrintable(QString("%1 bars found").arg(rig.bars.size())));
    QStringList wrong;  // every column that reads another bar, or none
    for (const DrawnBar& drawn : rig.bars) {
      QCOMPARE(drawn.Columns.size(), width);
      const QString date = DateOf(rig.Plot(), drawn.Bar);
      for (const int column : drawn.Columns) {
        test::ChartWindowsRig::PassOver(rig.window, {column, drawn.Row});
        if (!rig.Panel5().startsWith(date + " ") || !rig.window->Lbl_title()->text().contains(": " + date))
          wrong << QString("bar %1 (%2) column %3 reads '%4'")
                       .arg(drawn.Bar)
                       .arg(date)
                       .arg(column)
                       .arg(rig.Panel5());
      }
    }
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QString("%1 wrong: %2").arg(wrong.size()).arg(wrong.mid(0, 4).join("; "))));
  }

  // A line pressed on one bar's leftmost pixel and let go on another's: its ends take those
  // bars' dates.
  void aLineEndOnABarsLeftPixelTakesItsDate_data() { AddRows(); }
  void aLineEndOnABarsLeftPixelTakesItsDate() {
    QFETCH(int, period);
    QFETCH(int, pitch);
    QFETCH(int, width);
    BarsRig rig(period, pitch, width);
    QVERIFY(rig.bars.size() >= 10);
    const DrawnBar& from = rig.bars.at(rig.bars.size() / 4);
    const DrawnBar& to = rig.bars.at(rig.bars.size() / 2);
    rig.Click("Toolbar3.1");
    test::DragOnChart(rig.window, {from.Columns.front(), from.Row}, {to.Columns.front(), to.Row});
    rig.Click("Toolbar3.1");
    const TrendLine& line = rig.state().Runtime.TrendLines.Table.Line(rig.state().Chart.ActiveChartIndex,
                                                                      period, rig.state().Runtime.DrawSlot);
    QVERIFY(line.InUse != 0);
    QCOMPARE(QString::fromStdString(DateToIsoText(line.Date1)), DateOf(rig.Plot(), from.Bar));
    QCOMPARE(QString::fromStdString(DateToIsoText(line.Date2)), DateOf(rig.Plot(), to.Bar));
  }
};

}  // namespace pk

using pk::PointerOnBarsTest;
PK_QTEST_REGISTER(PointerOnBarsTest)
#include "pointer_on_bars_test.moc"
