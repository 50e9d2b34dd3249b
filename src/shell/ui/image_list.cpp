// Drawn toolbar and menu pictures on a 32 x 32 grid.
#include "shell/ui/image_list.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace pk {

namespace {

// Shared palette of the pictures. Every helper below draws in a 32 by 32 unit grid, and Pixmap
// scales the painter so the same coordinates serve each pixmap size.
const QColor kInk(40, 40, 48);
const QColor kBlue(40, 100, 190);
const QColor kGreen(30, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kOrange(230, 140, 20);
const QColor kPaper(250, 250, 245);

// Round caps and joins make a stroke reach half its width past its end points. Only the pen
// changes here: a filled shape drawn next takes whatever brush the painter already holds, so each
// filled shape sets its brush first.
void Pen(QPainter& p, const QColor& c, double width = 2.0) {
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The pixel size is in grid units, so it scales with the painter's transform, and the text is
// centred in `box`. The pen is replaced by a plain pen of `color`, so anything drawn after this
// needs its pen set again.
void Glyph(QPainter& p, const QString& text, const QColor& color, int pixel_size = 20,
           QRectF box = {0, 0, 32, 32}) {
  QFont font("Liberation Sans");
  font.setBold(true);
  font.setPixelSize(pixel_size);
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, Qt::AlignCenter, text);
}

// A colour sample: a 22-unit rounded square from 5 to 27 on both axes, filled with `color` and
// outlined in ink.
void Swatch(QPainter& p, const QColor& color) {
  Pen(p, kInk, 1.5);
  p.setBrush(color);
  p.drawRoundedRect(QRectF(5, 5, 22, 22), 4, 4);
}

// A sheet with a folded top-right corner 6 units deep. With the default rect the outline runs
// (7,3), (19,3), (25,9), (25,29), (7,29), since QRectF's right() and bottom() are x + width and y
// + height.
void Page(QPainter& p, QRectF r = {7, 3, 18, 26}) {
  Pen(p, kInk, 1.5);
  p.setBrush(kPaper);
  QPolygonF page{{r.left(), r.top()},
                 {r.right() - 6, r.top()},
                 {r.right(), r.top() + 6},
                 {r.right(), r.bottom()},
                 {r.left(), r.bottom()}};
  p.drawPolygon(page);
  // These two strokes draw the fold's inner edges at the corner the polygon cuts off.
  p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
  p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
}

// Open-high-low-close bars; `colored` paints rising bars green and falling ones red.
void Bars(QPainter& p, bool colored = false, const QColor& color = kInk) {
  // Values in grid units, later shifted down by 6. A high is a smaller y than its low because y
  // grows downward. Bar 0 runs from y 16 to 26, with its close tick at 19.
  const double lows[] = {20, 16, 18, 11, 8};
  const double highs[] = {10, 7, 9, 4, 3};
  const double closes[] = {13, 9, 15, 6, 5};
  for (int i = 0; i < 5; ++i) {
    // Bars stand at x = 5, 10.5, 16, 21.5 and 27.
    const double x = 5 + i * 5.5;
    // With `colored`, the colour follows the index: bars 0, 2 and 4 are green, and bars 1 and 3
    // are red.
    const QColor c = colored ? (i % 2 == 0 ? kGreen : kRed) : color;
    Pen(p, c, 2);
    p.drawLine(QPointF(x, highs[i] + 6), QPointF(x, lows[i] + 6));
    // The close tick points right from the bar, 2.5 units long.
    p.drawLine(QPointF(x, closes[i] + 6), QPointF(x + 2.5, closes[i] + 6));
  }
}

// A magnifier. The optional sign is centred in a box one unit above the glass, and an empty sign
// leaves a plain lens.
void Lens(QPainter& p, const QString& sign) {
  Pen(p, kInk, 2.5);
  p.setBrush(QColor(210, 230, 250));
  p.drawEllipse(QRectF(4, 4, 17, 17));
  // The handle starts at (19,19), just outside the rim of the glass. The glass is centred at
  // (12.5,12.5) with a radius of 8.5, and this point is about 9.2 from the centre.
  Pen(p, kInk, 4);
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  if (!sign.isEmpty()) Glyph(p, sign, kBlue, 16, QRectF(4, 3, 17, 17));
}

void ChartFrame(QPainter& p) {
  Pen(p, kInk, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3, 5, 26, 22));
  // The title strip is inset by 0.75, half of the 1.5-unit outline width, so it fills exactly the
  // inside of the frame. The width is 26 - 1.5 = 24.5. fillRect uses neither pen nor brush.
  p.fillRect(QRectF(3.75, 5.75, 24.5, 3.5), kBlue);
  Pen(p, kGreen, 2);
  p.drawPolyline(QPolygonF{{6, 24}, {11, 18}, {15, 21}, {20, 13}, {26, 15}});
}

// The flags combine freely. Solid rows fall at y 10, 16 and 22. Fine dotted rows fall at 7, 13, 19
// and 25, halfway between the rows. Columns fall at x 10, 16 and 22.
void Grid(QPainter& p, bool horizontal, bool vertical, bool fine) {
  Pen(p, kInk, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 4, 24, 24));
  if (horizontal)
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(4, 4 + i * 6), QPointF(28, 4 + i * 6));
  if (fine) {
    p.setPen(QPen(QColor(140, 140, 150), 1, Qt::DotLine));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(4, 7 + i * 6), QPointF(28, 7 + i * 6));
  }
  if (vertical) {
    // The pen is reset here because the fine rows leave a thin dotted pen on the painter.
    Pen(p, kInk, 1.5);
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(4 + i * 6, 4), QPointF(4 + i * 6, 28));
  }
}

// The head is two 5-unit strokes that run back from the tip at ±0.5 rad from the shaft. For (2,16)
// to (13,16) the angle is 0, and the strokes end near (8.61,18.40) and (8.61,13.60). When from
// equals to, atan2(0,0) gives 0 and the head points right.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
  Pen(p, color, 2);
  p.drawLine(from, to);
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  const double a = 0.5, len = 5;
  p.drawLine(to, to - QPointF(len * std::cos(angle - a), len * std::sin(angle - a)));
  p.drawLine(to, to - QPointF(len * std::cos(angle + a), len * std::sin(angle + a)));
}

void Fibonacci(QPainter& p) {
  const double levels[] = {4, 10, 14, 18, 28};
  for (double y : levels) {
    // The exact comparison works because the levels are literals. The level at 14 is drawn red and
    // the other four blue.
    Pen(p, y == 14 ? kRed : kBlue, 1.5);
    p.drawLine(QPointF(4, y), QPointF(28, y));
  }
  Pen(p, kInk, 1.5);
  p.drawLine(QPointF(6, 28), QPointF(26, 4));
}

// An indicator pane covering y 9 to 28, with a blue wave inside. The number sits in a small box at
// the top left, above the pane.
void IndicatorPane(QPainter& p, const QString& number) {
  Pen(p, kInk, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3, 9, 26, 19));
  Pen(p, kBlue, 2);
  QPainterPath wave(QPointF(5, 20));
  wave.cubicTo(QPointF(10, 10), QPointF(14, 28), QPointF(20, 18));
  wave.cubicTo(QPointF(23, 13), QPointF(25, 14), QPointF(27, 16));
  // Without this the white brush left by the pane rectangle would fill the area the wave encloses.
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
  Glyph(p, number, kRed, 12, QRectF(0, 0, 14, 12));
}

void MovingAverage(QPainter& p, const QString& number) {
  // The bars use a grey single colour, so the orange average drawn over them stands out.
  Bars(p, false, QColor(120, 120, 130));
  Pen(p, kOrange, 2.5);
  QPainterPath average(QPointF(3, 22));
  average.cubicTo(QPointF(12, 20), QPointF(18, 14), QPointF(29, 10));
  // This keeps the curve unfilled, whatever brush the painter holds.
  p.setBrush(Qt::NoBrush);
  p.drawPath(average);
  Glyph(p, number, kRed, 12, QRectF(18, 18, 14, 14));
}

void Pattern(QPainter& p, const QString& letter) {
  Pen(p, kInk, 2);
  p.drawLine(QPointF(10, 6), QPointF(10, 24));
  p.drawLine(QPointF(10, 10), QPointF(13, 10));
  p.drawLine(QPointF(7, 20), QPointF(10, 20));
  // No pen, so the red marker triangle below the stick has no outline.
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawPolygon(QPolygonF{{10, 26}, {6, 31}, {14, 31}});
  Glyph(p, letter, kBlue, 14, QRectF(15, 4, 17, 20));
}

// A width of 0 gives a short red tick centred across the stick, 3 units wide. Any other width
// gives a tick to the right, from x 14 to 24, with a pen of width * 1.5: 1 gives 1.5 and 2 gives
// 3.
void CloseMark(QPainter& p, double width) {
  Pen(p, kInk, 2);
  p.drawLine(QPointF(14, 5), QPointF(14, 27));
  if (width == 0) {
    Pen(p, kRed, 3);
    p.drawLine(QPointF(12, 15), QPointF(16, 15));
  } else {
    Pen(p, kRed, width * 1.5);
    p.drawLine(QPointF(14, 15), QPointF(24, 15));
  }
}

// Picks the picture by image number, in grid units. Pen, brush and transform carry over from step
// to step within a case, so each step sets what it needs. A number without a case falls to the
// default and is shown as text.
void Draw(QPainter& p, int n) {
  switch (n) {
    case 1:  // open
      Pen(p, QColor(150, 110, 20), 1.5);
      p.setBrush(QColor(245, 200, 80));
      p.drawPolygon(QPolygonF{{3, 8}, {12, 8}, {14, 11}, {27, 11}, {27, 26}, {3, 26}});
      p.setBrush(QColor(252, 222, 120));
      // The front flap is drawn last, over the back and its tab.
      p.drawPolygon(QPolygonF{{7, 15}, {30, 15}, {26, 26}, {3, 26}});
      break;
    case 2:  // new
      Page(p);
      Glyph(p, "+", kGreen, 16, QRectF(10, 10, 14, 16));
      break;
    case 3:  // save
      Pen(p, kInk, 1.5);
      p.setBrush(kBlue);
      p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(9, 4, 14, 9));
      p.setBrush(QColor(200, 200, 210));
      p.drawRect(QRectF(8, 18, 16, 10));
      break;
    case 5:  // delete every line
      Pen(p, kInk, 2);
      p.drawLine(QPointF(4, 24), QPointF(24, 6));
      p.drawLine(QPointF(4, 16), QPointF(28, 16));
      Pen(p, kRed, 3);
      p.drawLine(QPointF(16, 18), QPointF(28, 30));
      p.drawLine(QPointF(28, 18), QPointF(16, 30));
      break;
    case 6:  // trend line
      Pen(p, kInk, 2);
      p.drawLine(QPointF(5, 26), QPointF(27, 6));
      p.setBrush(kRed);
      p.drawEllipse(QPointF(5, 26), 2.5, 2.5);
      p.drawEllipse(QPointF(27, 6), 2.5, 2.5);
      break;
    case 7:  // horizontal line
      Pen(p, kInk, 2);
      p.drawLine(QPointF(3, 16), QPointF(29, 16));
      break;
    case 8:  // vertical line
      Pen(p, kInk, 2);
      p.drawLine(QPointF(16, 3), QPointF(16, 29));
      break;
    case 9:  // store the lines
      Pen(p, kInk, 2);
      p.drawLine(QPointF(3, 20), QPointF(20, 4));
      p.setBrush(kBlue);
      Pen(p, kInk, 1.2);
      p.drawRect(QRectF(15, 15, 14, 14));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(18, 15, 8, 5));
      break;
    case 10:  // delete a line
      Pen(p, kInk, 2);
      p.drawLine(QPointF(3, 26), QPointF(25, 6));
      Pen(p, kInk, 1.2);
      p.setBrush(QColor(240, 150, 170));
      p.drawPolygon(QPolygonF{{12, 22}, {22, 12}, {29, 19}, {19, 29}});
      break;
    case 11:  // profit test
      Pen(p, kInk, 1.5);
      p.drawLine(QPointF(4, 4), QPointF(4, 28));
      p.drawLine(QPointF(4, 28), QPointF(28, 28));
      Arrow(p, QPointF(7, 24), QPointF(27, 6), kGreen);
      break;
    case 12: {  // optimise
      // Moves the origin to the centre so the gear's points can be computed around (0,0). The
      // transform lasts only as long as this painter, which Pixmap ends after Draw.
      p.translate(16, 16);
      Pen(p, kInk, 1.5);
      p.setBrush(QColor(160, 160, 170));
      QPolygonF gear;
      // 16 vertices every π/8, alternating radius 13 and 9.5, give 8 teeth.
      for (int i = 0; i < 16; ++i) {
        const double r = i % 2 == 0 ? 13 : 9.5;
        const double a = i * M_PI / 8;
        gear << QPointF(r * std::cos(a), r * std::sin(a));
      }
      p.drawPolygon(gear);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(0, 0), 4, 4);
      break;
    }
    case 13:  // search
      Lens(p, "");
      break;
    case 14:  // zoom in
      Lens(p, "+");
      break;
    case 15:  // zoom out
      // The Unicode minus-sign character, not the hyphen.
      Lens(p, "\u2212");
      break;
    case 17:  // high-low-close bars
      Bars(p);
      break;
    case 18:  // colour signalling
      Bars(p, true);
      break;
    case 19:  // indicator parameters
      Pen(p, kInk, 2);
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 8 + i * 8), QPointF(28, 8 + i * 8));
      p.setBrush(kOrange);
      Pen(p, kInk, 1.2);
      p.drawRect(QRectF(8, 5, 5, 6));
      p.drawRect(QRectF(19, 13, 5, 6));
      p.drawRect(QRectF(12, 21, 5, 6));
      break;
    case 20:  // narrower bars
      Arrow(p, QPointF(2, 16), QPointF(13, 16), kInk);
      Arrow(p, QPointF(30, 16), QPointF(19, 16), kInk);
      Pen(p, kRed, 3);
      p.drawLine(QPointF(16, 6), QPointF(16, 26));
      break;
    case 21:  // wider bars
      Arrow(p, QPointF(13, 16), QPointF(2, 16), kInk);
      Arrow(p, QPointF(19, 16), QPointF(30, 16), kInk);
      Pen(p, kRed, 3);
      p.drawLine(QPointF(16, 6), QPointF(16, 26));
      break;
    case 22:  // chart
      ChartFrame(p);
      break;
    case 23:  // price table
      Grid(p, true, true, false);
      p.fillRect(QRectF(4.75, 4.75, 22.5, 5.25), QColor(200, 215, 240));
      break;
    case 24:  // day quotes
      Page(p, {5, 3, 22, 26});
      Arrow(p, QPointF(12, 22), QPointF(12, 9), kGreen);
      Arrow(p, QPointF(20, 9), QPointF(20, 22), kRed);
      break;
    case 25:  // colours
      p.setPen(Qt::NoPen);
      p.setBrush(kRed);
      p.drawEllipse(QPointF(11, 11), 7, 7);
      p.setBrush(kGreen);
      p.drawEllipse(QPointF(21, 11), 7, 7);
      p.setBrush(kBlue);
      p.drawEllipse(QPointF(16, 21), 7, 7);
      break;
    case 26:  // report
      Page(p);
      Pen(p, kBlue, 1.5);
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(10, 12 + i * 4), QPointF(22, 12 + i * 4));
      break;
    case 27:  // help
      p.setPen(Qt::NoPen);
      p.setBrush(kBlue);
      p.drawEllipse(QRectF(3, 3, 26, 26));
      Glyph(p, "?", Qt::white, 20);
      break;
    case 28:
      Glyph(p, "D", kInk);
      break;
    case 29:
      Glyph(p, "M", kInk);
      break;
    case 30:
      Glyph(p, "V", kInk);
      break;
    case 31: {  // alerts
      Pen(p, QColor(150, 110, 20), 1.5);
      p.setBrush(QColor(245, 200, 60));
      QPainterPath bell(QPointF(6, 24));
      bell.cubicTo(QPointF(9, 20), QPointF(8, 6), QPointF(16, 6));
      bell.cubicTo(QPointF(24, 6), QPointF(23, 20), QPointF(26, 24));
      bell.closeSubpath();
      p.drawPath(bell);
      p.drawEllipse(QPointF(16, 26), 3, 3);
      break;
    }
    case 32:  // options
      Glyph(p, QString::fromUtf8("\u03C3"), kBlue, 24);
      break;
    case 33:
      IndicatorPane(p, "1");
      break;
    case 34:
      IndicatorPane(p, "2");
      break;
    case 35:  // linear scale
      Pen(p, kInk, 1.5);
      p.drawLine(QPointF(4, 4), QPointF(4, 28));
      p.drawLine(QPointF(4, 28), QPointF(28, 28));
      Pen(p, kBlue, 2);
      p.drawLine(QPointF(6, 25), QPointF(27, 6));
      break;
    case 36: {  // exponential scale
      Pen(p, kInk, 1.5);
      p.drawLine(QPointF(4, 4), QPointF(4, 28));
      p.drawLine(QPointF(4, 28), QPointF(28, 28));
      Pen(p, kBlue, 2);
      QPainterPath curve(QPointF(6, 26));
      curve.cubicTo(QPointF(18, 25), QPointF(24, 20), QPointF(27, 5));
      p.setBrush(Qt::NoBrush);
      p.drawPath(curve);
      break;
    }
    case 37:  // fine horizontal grid
      Grid(p, true, false, true);
      break;
    case 38:  // vertical grid
      Grid(p, false, true, false);
      break;
    case 39: {  // Bollinger bands
      Pen(p, kBlue, 2);
      p.setBrush(Qt::NoBrush);
      // Three copies of one curve, shifted 7 units up and 7 down. The middle one is orange, and
      // the pen goes back to blue after each so the outer bands stay blue.
      for (double dy : {-7.0, 0.0, 7.0}) {
        QPainterPath band(QPointF(3, 20 + dy));
        band.cubicTo(QPointF(11, 10 + dy), QPointF(19, 24 + dy), QPointF(29, 12 + dy));
        if (dy == 0) Pen(p, kOrange, 2);
        p.drawPath(band);
        Pen(p, kBlue, 2);
      }
      break;
    }
    case 40:  // parabolic
      p.setPen(Qt::NoPen);
      p.setBrush(kRed);
      for (int i = 0; i < 6; ++i) {
        const double x = 4 + i * 4.8;
        // Six dots at x = 4, 8.8, …, 28, with y = 26 - (x - 4)² / 24. This gives (4,26), then
        // (13.6,22.16), and reaches (28,2).
        p.drawEllipse(QPointF(x, 26 - 0.5 * (x - 4) * (x - 4) / 12), 2, 2);
      }
      break;
    case 41:  // volume
      p.setPen(Qt::NoPen);
      p.setBrush(kBlue);
      for (int i = 0; i < 5; ++i) {
        // Heights for i = 0 to 4 are 8, 16, 24, 12 and 20. The bars stand on y 28 at x 4, 9, 14,
        // 19 and 24.
        const double h = (i * 7 % 5 + 2) * 4;
        p.drawRect(QRectF(4 + i * 5, 28 - h, 4, h));
      }
      break;
    case 42:
      Swatch(p, Qt::black);
      break;
    case 43:
      Swatch(p, QColor(0, 0, 255));
      break;
    case 44:
      Swatch(p, QColor(255, 255, 0));
      break;
    case 45:
      Swatch(p, QColor(255, 0, 0));
      break;
    case 46:
      Swatch(p, QColor(0, 255, 255));
      break;
    case 47:
      Swatch(p, QColor(0, 255, 0));
      break;
    case 48:
      Swatch(p, QColor(255, 0, 255));
      break;
    case 49:
      Swatch(p, QColor(128, 128, 128));
      break;
    case 50:
      CloseMark(p, 0);
      break;
    case 51:
      CloseMark(p, 1);
      break;
    case 52:
      CloseMark(p, 2);
      break;
    case 53:  // horizontal grid
      Grid(p, true, false, false);
      break;
    case 54:  // text
      Glyph(p, "A", kInk, 24);
      break;
    case 55:  // parallel lines
      Pen(p, kInk, 2);
      p.drawLine(QPointF(3, 20), QPointF(20, 3));
      p.drawLine(QPointF(12, 29), QPointF(29, 12));
      break;
    case 56:
      MovingAverage(p, "1");
      break;
    case 57:
      MovingAverage(p, "2");
      break;
    case 58:
      Pattern(p, "K");
      break;
    case 59:
      Pattern(p, "R");
      break;
    case 60:
      Pattern(p, "1");
      break;
    case 62:
      Pattern(p, "2");
      break;
    case 63:
      Pattern(p, "G");
      break;
    case 65:  // print
      Pen(p, kInk, 1.5);
      p.setBrush(kPaper);
      p.drawRect(QRectF(9, 3, 14, 10));
      p.setBrush(QColor(170, 170, 180));
      p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
      p.setBrush(kPaper);
      p.drawRect(QRectF(9, 20, 14, 9));
      break;
    case 66:  // preview
      Page(p, {4, 3, 18, 26});
      Pen(p, kInk, 2);
      p.setBrush(QColor(210, 230, 250));
      p.drawEllipse(QRectF(14, 13, 11, 11));
      Pen(p, kInk, 3);
      p.drawLine(QPointF(23, 23), QPointF(29, 29));
      break;
    case 69:  // toolbar
      Pen(p, kInk, 1.5);
      p.setBrush(QColor(225, 225, 230));
      p.drawRect(QRectF(3, 10, 26, 12));
      p.setBrush(kBlue);
      for (int i = 0; i < 3; ++i) p.drawRect(QRectF(6 + i * 8, 13, 5, 6));
      break;
    case 73:  // support and resistance
      Pen(p, kInk, 1.5);
      p.drawLine(QPointF(29, 3), QPointF(29, 29));
      p.setPen(Qt::NoPen);
      p.setBrush(kOrange);
      for (int i = 0; i < 5; ++i) {
        // Widths for i = 0 to 4 are 4.5, 18, 9, 22.5 and 13.5. Each bar ends at x 28, beside the
        // axis at 29.
        const double w = (i * 3 % 5 + 1) * 4.5;
        p.drawRect(QRectF(28 - w, 4 + i * 5.2, w, 4));
      }
      break;
    case 74:  // new chart
      ChartFrame(p);
      p.setPen(Qt::NoPen);
      p.setBrush(kGreen);
      p.drawEllipse(QRectF(17, 15, 14, 14));
      // The plus sits one unit above the circle's box.
      Glyph(p, "+", Qt::white, 14, QRectF(17, 14, 14, 14));
      break;
    case 76:
      Fibonacci(p);
      break;
    case 77:
      Fibonacci(p);
      // Same as picture 76, with a green arrow added.
      Arrow(p, QPointF(20, 24), QPointF(29, 24), kGreen);
      break;
    case 78:  // floating price box
      Pen(p, kInk, 1.5);
      p.setBrush(QColor(255, 255, 220));
      p.drawRect(QRectF(5, 6, 22, 20));
      Pen(p, kInk, 1.2);
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(8, 10 + i * 4.5), QPointF(24, 10 + i * 4.5));
      break;
    case 79:  // screenshot
      Pen(p, kInk, 1.5);
      p.setBrush(QColor(90, 90, 100));
      p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
      p.drawRect(QRectF(11, 5, 10, 5));
      p.setBrush(QColor(180, 210, 240));
      p.drawEllipse(QPointF(16, 18), 6, 6);
      break;
    case 80: {  // FishNet
      p.setBrush(Qt::NoBrush);
      for (int i = 0; i < 6; ++i) {
        // Hues 200, 220, …, 300. Each curve's start and control points shift with i, so the curves
        // spread apart to the right.
        Pen(p, QColor::fromHsv(200 + i * 20, 200, 200), 1.5);
        QPainterPath curve(QPointF(3, 26 - i));
        curve.cubicTo(QPointF(12, 22 - i * 3), QPointF(20, 12 + i), QPointF(29, 6 + i * 2));
        p.drawPath(curve);
      }
      break;
    }
    default:
      // Numbers here are exactly those that HasPicture rejects.
      Glyph(p, QString::number(n), kInk, 14);
      break;
  }
}

}  // namespace

// Its list matches Draw's cases one for one, including 28 to 30, which draw a letter. A case added
// to Draw needs its number here too. For example, 4 gives false and is drawn as "4".
bool ImageList::HasPicture(int number) {
  static const QList<int> kNumbers = {1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 18, 19, 20,
                                      21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                                      39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56,
                                      57, 58, 59, 60, 62, 63, 65, 66, 69, 73, 74, 76, 77, 78, 79, 80};
  return kNumbers.contains(number);
}

QPixmap ImageList::Pixmap(int number, int size) {
  QPixmap pixmap(size, size);
  // Transparent fill, so only the drawn strokes show on a toolbar or menu.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Antialiasing smooths the fractional coordinates that the scaling produces.
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 32-unit grid onto `size`. At 16, for example, the scale is 0.5 and (28,28) lands at
  // (14,14).
  p.scale(size / 32.0, size / 32.0);
  Draw(p, number);
  return pixmap;
}

QIcon ImageList::Icon(int number) {
  // Function-local and never cleared. Each number's icon is built on its first request, and later
  // calls return that same icon.
  static QHash<int, QIcon> cache;
  auto it = cache.find(number);
  if (it != cache.end()) return *it;
  QIcon icon;
  // Four sizes let QIcon pick the pixmap closest to the size asked for. Each size is drawn afresh,
  // not scaled from another.
  for (int size : {16, 24, 32, 48}) icon.addPixmap(Pixmap(number, size));
  // insert returns an iterator to the stored copy, which is then returned.
  return *cache.insert(number, icon);
}

}  // namespace pk
