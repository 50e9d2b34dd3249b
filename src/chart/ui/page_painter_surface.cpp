// The printed page's QPainter surface: black lines 10 twips wide, fonts sized in twips.
#include "chart/ui/page_painter_surface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "core/basic_conversions.h"
#include "platform/ui/qt_text.h"

namespace pk {

namespace {

// 1440 twips to the inch over 25.4 mm to the inch gives about 56.69 twips per millimetre.
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;
constexpr double kPenTwips = 10;  // half a point
constexpr double kTwipsPerPoint = 20;

// CLng makes the twips whole: for example, the 210 mm width of A4 is 11905.5 twips before that.
std::int32_t Twips(double millimetres) {
  return CLng(millimetres * kTwipsPerMillimetre);
}

}  // namespace

// The paper and margins are read in millimetres from the printer's layout and then turned into
// twips. The header margin is the fixed kPageHeaderMargin and does not come from the printer.
PageGeometry PageGeometryOf(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  PageGeometry page;
  page.Width = Twips(paper.width());
  page.Height = Twips(paper.height());
  page.LeftMargin = Twips(margins.left());
  page.TopMargin = Twips(margins.top());
  page.RightMargin = Twips(margins.right());
  page.BottomMargin = Twips(margins.bottom());
  page.HeaderMargin = kPageHeaderMargin;
  return page;
}

// The viewport is the whole paper in device pixels at the printer's resolution, and the window is
// the page in twips. So one window unit is one twip wherever the paper's top-left is the origin.
void SetTwipWindow(QPainter& painter, const QPrinter& printer, const PageGeometry& page) {
  const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
  painter.setViewport(0, 0, paper.width(), paper.height());
  painter.setWindow(0, 0, page.Width, page.Height);
}

QPainterPageSurface::QPainterPageSurface(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

// The size in points times 20 gives the size in twips: an 8 point font is 160 window pixels. The
// floor of 1 keeps a very small or zero size from giving a pixel size of 0.
QFont QPainterPageSurface::FontOf(const PageFont& font) const {
  QFont f(QStringLiteral("Arial"));
  // A pixel of the painter's window is a twip.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * kTwipsPerPoint))));
  f.setBold(font.Bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Text is measured in the surface's current Font() against the painter's device, so widths come
// out in window units.
double QPainterPageSurface::TextWidth(std::string_view text) {
  return QFontMetricsF(FontOf(Font()), painter_.device()).horizontalAdvance(Q(text));
}

// The height depends only on the font; the text itself is ignored.
double QPainterPageSurface::TextHeight(std::string_view) {
  return QFontMetricsF(FontOf(Font()), painter_.device()).height();
}

// Flat caps end a line exactly at its end points, and a dotted style becomes Qt::DotLine.
void QPainterPageSurface::UsePen(PageLineStyle style) {
  QPen pen(Qt::black, kPenTwips, style == PageLineStyle::Dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap,
           Qt::MiterJoin);
  painter_.setPen(pen);
}

void QPainterPageSurface::DoLine(double x1, double y1, double x2, double y2, PageLineStyle style) {
  UsePen(style);
  if (x1 == x2 && y1 == y2) {
    // A line that shrank to a point still shows as a dot.
    painter_.setPen(QPen(Qt::black, kPenTwips, Qt::SolidLine, Qt::SquareCap));
  }
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QPainterPageSurface::DoBox(double x1, double y1, double x2, double y2, PageBoxKind kind,
                                PageLineStyle style) {
  UsePen(style);
  // The brush is cleared again after the rectangle is drawn, so later outlined shapes are not
  // filled with black.
  painter_.setBrush(kind == PageBoxKind::Filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
  // Normalizing the rectangle lets the two corners be given in any order.
  painter_.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
  painter_.setBrush(Qt::NoBrush);
}

void QPainterPageSurface::DoTextBox(std::string_view text, double left, double top, double width,
                                    double height, PageAlign align, const PageFont& font) {
  painter_.setPen(Qt::black);
  painter_.setFont(FontOf(font));
  // Centred text is centred both ways in the box, and any other alignment goes to the top-left.
  // TextDontClip lets text run past the box instead of being cut.
  const int flags = (align == PageAlign::Center ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop)) |
                    Qt::TextDontClip | Qt::TextSingleLine;
  painter_.drawText(QRectF(left, top, width, height), flags, Q(text));
}

}  // namespace pk
