// QPainter drawing for the chart panes.
#include "chart/ui/qpainter_surface.h"

#include <QPolygon>
#include <QString>

namespace pk {

QColor ToQColor(DrawColor color) {
  const auto c = static_cast<std::uint32_t>(color);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QImage NewChartImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  const int dots_per_meter = qRound(96 / 0.0254);
  image.setDotsPerMeterX(dots_per_meter);
  image.setDotsPerMeterY(dots_per_meter);
  image.fill(Qt::white);
  return image;
}

QPainterSurface::QPainterSurface(QPainter& painter) : painter_(painter) {}

QPainterSurface::~QPainterSurface() { Flush(); }

QPen QPainterSurface::MakePen(const PenKey& key) {
  QPen pen(ToQColor(key.Color));
  if (key.Style == DrawStyle::Dotted) {
    pen.setWidth(1);
    pen.setStyle(Qt::DotLine);
  } else {
    pen.setWidth(key.Width);
  }
  return pen;
}

void QPainterSurface::Queue(Batch kind, const PenState& pen) {
  const PenKey key = KeyOf(pen);
  if (batch_ != kind || !(batch_pen_ == key)) {
    Flush();
    batch_ = kind;
    batch_pen_ = key;
  }
}

void QPainterSurface::Flush() {
  if (batch_ == Batch::None) return;
  painter_.setPen(MakePen(batch_pen_));
  if (batch_ == Batch::Lines && !lines_.empty()) painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
  if (batch_ == Batch::Points && !points_.empty())
    painter_.drawPoints(points_.data(), static_cast<int>(points_.size()));
  lines_.clear();
  points_.clear();
  batch_ = Batch::None;
}

const QFontMetricsF& QPainterSurface::Metrics(const FontSpec& font) {
  if (!font_spec_ || !(*font_spec_ == font)) {
    font_spec_ = font;
    font_ = QFont(QString::fromStdString(font.Name));
    font_.setPointSizeF(font.Size > 0 ? font.Size : 8);
    font_.setBold(font.Bold);
    metrics_.emplace(font_, painter_.device());
  }
  return *metrics_;
}

double QPainterSurface::TextWidth(std::string_view text) {
  return Metrics(State().Font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

double QPainterSurface::TextHeight(std::string_view) { return Metrics(State().Font).height(); }

void QPainterSurface::DoClear(DrawColor background) {
  Flush();
  const QPaintDevice* device = painter_.device();
  painter_.fillRect(QRect(0, 0, device->width(), device->height()), ToQColor(background));
}

void QPainterSurface::DoLine(double x1, double y1, double x2, double y2, const PenState& pen) {
  Queue(Batch::Lines, pen);
  lines_.emplace_back(x1, y1, x2, y2);
}

void QPainterSurface::DoBox(double x1, double y1, double x2, double y2, BoxKind kind, const PenState& pen) {
  Flush();
  const QRectF rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  if (kind == BoxKind::Filled) {
    painter_.fillRect(rect, ToQColor(pen.ForeColor));
    return;
  }
  if (pen.Fill == FillStyle::Solid) painter_.fillRect(rect, ToQColor(pen.FillColor));
  painter_.setPen(MakePen(KeyOf(pen)));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(rect);
}

void QPainterSurface::DoCircle(double cx, double cy, double radius, const PenState& pen) {
  if (radius < 1) {
    // A circle smaller than a pixel is a dot of the pen, filled or not: batched like segments.
    Queue(Batch::Points, pen);
    points_.emplace_back(cx, cy);
    return;
  }
  Flush();
  painter_.setPen(MakePen(KeyOf(pen)));
  painter_.setBrush(pen.Fill == FillStyle::Solid ? QBrush(ToQColor(pen.FillColor)) : QBrush(Qt::NoBrush));
  painter_.drawEllipse(QPointF(cx, cy), radius, radius);
}

void QPainterSurface::DoText(std::string_view text, double x, double y, const PenState& pen) {
  Flush();
  const QFontMetricsF& metrics = Metrics(pen.Font);
  painter_.setFont(font_);
  painter_.setPen(ToQColor(pen.ForeColor));
  painter_.drawText(QPointF(x, y + metrics.ascent()),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QPainterSurface::DoPolyline(const std::vector<SurfacePoint>& points, const PenState& pen) {
  if (pen.Width > 1) {
    // Wide pens draw segment by segment: much faster than a wide drawPolyline.
    Queue(Batch::Lines, pen);
    for (std::size_t i = 1; i < points.size(); ++i)
      lines_.emplace_back(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
    return;
  }
  Flush();
  QPolygon polygon(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
  painter_.setPen(MakePen(KeyOf(pen)));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPolyline(polygon);
}

void QPainterSurface::DoPatternMark(double x, double tipY, const PenState& pen) {
  Flush();
  const auto outline = PatternMarkOutline(qRound(x), qRound(tipY));
  QPolygon polygon(static_cast<int>(outline.size()));
  for (std::size_t i = 0; i < outline.size(); ++i) polygon.setPoint(static_cast<int>(i), outline[i].X, outline[i].Y);
  painter_.setPen(ToQColor(pen.ForeColor));
  painter_.setBrush(ToQColor(pen.ForeColor));
  painter_.drawPolygon(polygon);
}

}  // namespace pk
