// The recording surface: every operation appended with its pen state.
#include "chart/recording_surface.h"

#include <cmath>

#include "core/text_codec.h"

namespace pk {

// The per-character width is rounded before it is multiplied, so each character is a whole number
// of pixels: size 8 gives 6, size 10 gives round(7.5) = 8, and three characters at size 10 measure
// 24.
double RecordingSurface::TextWidth(std::string_view text) {
  return static_cast<double>(CodePointCount(text)) * std::round(State().Font.Size * 3 / 4);
}

// Only the pen state's font size counts, not the text: size 8 gives round(11) = 11, size 10 gives
// round(13.75) = 14.
double RecordingSurface::TextHeight(std::string_view) {
  return std::round(State().Font.Size * 11 / 8);
}

// Every operation passes through here, so each record carries the clip in force when it was drawn;
// DoSetClip records nothing itself, so a clip change shows only in the operations that follow it.
void RecordingSurface::Record(RecordedDraw draw) {
  draw.Clip = Clip();
  ops_.push_back(std::move(draw));
}

void RecordingSurface::DoClear(DrawColor background) {
  RecordedDraw d;
  d.Op = SurfaceOp::Clear;
  d.Color = background;
  // Clear receives no pen, so the surface's current State() is stored in its place.
  d.Pen = State();
  Record(std::move(d));
}

void RecordingSurface::DoLine(double x1, double y1, double x2, double y2, const PenState& pen) {
  RecordedDraw d;
  d.Op = SurfaceOp::Line;
  d.X1 = x1, d.Y1 = y1, d.X2 = x2, d.Y2 = y2;
  d.Pen = pen;
  Record(std::move(d));
}

void RecordingSurface::DoBox(double x1, double y1, double x2, double y2, BoxKind kind, const PenState& pen) {
  RecordedDraw d;
  d.Op = SurfaceOp::Box;
  d.X1 = x1, d.Y1 = y1, d.X2 = x2, d.Y2 = y2;
  d.Box = kind;
  d.Pen = pen;
  Record(std::move(d));
}

void RecordingSurface::DoCircle(double cx, double cy, double radius, const PenState& pen) {
  RecordedDraw d;
  d.Op = SurfaceOp::Circle;
  // A circle fills only X1, Y1 and Radius; X2 and Y2 stay 0.
  d.X1 = cx, d.Y1 = cy;
  d.Radius = radius;
  d.Pen = pen;
  Record(std::move(d));
}

void RecordingSurface::DoText(std::string_view text, double x, double y, const PenState& pen) {
  RecordedDraw d;
  d.Op = SurfaceOp::Text;
  d.X1 = x, d.Y1 = y;
  d.Text = std::string(text);
  d.Pen = pen;
  Record(std::move(d));
}

void RecordingSurface::DoPolyline(const std::vector<SurfacePoint>& points, const PenState& pen) {
  RecordedDraw d;
  d.Op = SurfaceOp::Polyline;
  d.Points = points;
  d.Pen = pen;
  Record(std::move(d));
}

void RecordingSurface::DoPatternMark(double x, double tipY, const PenState& pen) {
  RecordedDraw d;
  d.Op = SurfaceOp::PatternMark;
  d.X1 = x, d.Y1 = tipY;
  d.Pen = pen;
  Record(std::move(d));
}

}  // namespace pk
