// The program icon's picture.
#include "core/ui/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pk {

namespace {

// Draws one square frame of the icon at `size` pixels. Every coordinate is a fraction of the side
// `s`, so each size shows the same picture scaled, with corners rounded by 15% of the side.
QPixmap IconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  QLinearGradient sky(0, 0, 0, s);
  sky.setColorAt(0, QColor(18, 38, 78));
  sky.setColorAt(1, QColor(40, 80, 140));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.15, s * 0.15);
  QPainterPath line(QPointF(s * 0.12, s * 0.80));
  const double points[][2] = {{0.32, 0.58}, {0.48, 0.66}, {0.68, 0.38}, {0.88, 0.18}};
  for (const auto& [x, y] : points) line.lineTo(QPointF(s * x, s * y));
  p.setBrush(Qt::NoBrush);
  // The pen is a tenth of the side thick, with a floor of 1.5 pixels. At 16 pixels, s / 10 gives
  // 1.6, so for the sizes ProgramIcon asks for the floor never applies.
  p.setPen(QPen(QColor(120, 210, 140), std::max(1.5, s / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(line);
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  // The icon is built once, on the first call, as a function-local static, and is shared after
  // that. QIcon picks the added pixmap that best fits each requested size.
  static const QIcon icon = [] {
    QIcon made;
    for (int size : {16, 24, 32, 48, 64, 128}) made.addPixmap(IconPixmap(size));
    return made;
  }();
  return icon;
}

}  // namespace pk
