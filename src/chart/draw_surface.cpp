// The pen rules shared by every drawing surface: where the pen goes after each operation.
#include "chart/draw_surface.h"

namespace pk {

void DrawSurface::Clear(DrawColor background) {
  DoClear(background);
  MoveTo(0, 0);
}

void DrawSurface::Line(double x1, double y1, double x2, double y2) {
  DoLine(x1, y1, x2, y2, state_);
  MoveTo(x2, y2);
}

void DrawSurface::LineTo(double x, double y) {
  Line(state_.X, state_.Y, x, y);
}

void DrawSurface::Box(double x1, double y1, double x2, double y2, BoxKind kind) {
  DoBox(x1, y1, x2, y2, kind, state_);
  MoveTo(x2, y2);
}

void DrawSurface::Circle(double cx, double cy, double radius) {
  DoCircle(cx, cy, radius, state_);
  MoveTo(cx, cy);
}

void DrawSurface::Print(std::string_view text, TextEnd end) {
  DoText(text, state_.X, state_.Y, state_);
  if (end == TextEnd::SameLine) {
    state_.X += TextWidth(text);
  } else {
    state_.Y += TextHeight(text);
    state_.X = 0;
  }
}

void DrawSurface::Polyline(const std::vector<SurfacePoint>& points) {
  if (points.size() >= 2) DoPolyline(points, state_);
}

void DrawSurface::PatternMark(double x, double tipY) {
  DoPatternMark(x, tipY, state_);
}

std::vector<SurfacePoint> PatternMarkOutline(std::int32_t x, std::int32_t tipY) {
  // A head 9 pixels wide and 5 high on a shaft 3 wide: 11 pixels from tip to foot.
  return {{x, tipY},          {x + 4, tipY + 4}, {x + 1, tipY + 4}, {x + 1, tipY + 10},
          {x - 1, tipY + 10}, {x - 1, tipY + 4}, {x - 4, tipY + 4}};
}

}  // namespace pk
