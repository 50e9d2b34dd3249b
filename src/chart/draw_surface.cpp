// The pen rules shared by every drawing surface: where the pen goes after each operation.
#include "chart/draw_surface.h"

#include <algorithm>
#include <cmath>

namespace pk {

namespace {
// A value from a damaged file may be no number or infinite: such a point is not drawn.
bool Finite(double a, double b) {
  // A coordinate pair is drawable only when both are finite; NaN or an infinity in either rejects
  // the point.
  return std::isfinite(a) && std::isfinite(b);
}
}  // namespace

// The backend is told only when the clip really changes. A SurfaceClip that gives back the same
// rectangle costs no DoSetClip call.
void DrawSurface::SetClip(const std::optional<ClipRect>& clip) {
  if (clip == clip_) return;
  clip_ = clip;
  DoSetClip(clip_);
}

// After a clear the pen restarts at the top-left corner.
void DrawSurface::Clear(DrawColor background) {
  DoClear(background);
  MoveTo(0, 0);
}

// The pen moves even when the line is skipped, so a following LineTo starts from (x2, y2). If x2
// is NaN, that next segment is skipped as well.
void DrawSurface::Line(double x1, double y1, double x2, double y2) {
  if (Finite(x1, y1) && Finite(x2, y2)) DoLine(x1, y1, x2, y2, state_);
  MoveTo(x2, y2);
}

// Going through Line puts the pen's start under the same finite test as the end.
void DrawSurface::LineTo(double x, double y) {
  Line(state_.X, state_.Y, x, y);
}

void DrawSurface::Box(double x1, double y1, double x2, double y2, BoxKind kind) {
  if (Finite(x1, y1) && Finite(x2, y2)) DoBox(x1, y1, x2, y2, kind, state_);
  MoveTo(x2, y2);
}

void DrawSurface::Circle(double cx, double cy, double radius) {
  if (Finite(cx, cy) && std::isfinite(radius)) DoCircle(cx, cy, radius, state_);
  MoveTo(cx, cy);
}

// NewLine sends X back to 0, the surface's left edge, not to where the text began. With the pen at
// (50, 10) and a text 12 high, the pen ends at (0, 22).
void DrawSurface::Print(std::string_view text, TextEnd end) {
  if (Finite(state_.X, state_.Y)) DoText(text, state_.X, state_.Y, state_);
  if (end == TextEnd::SameLine) {
    state_.X += TextWidth(text);
  } else {
    state_.Y += TextHeight(text);
    state_.X = 0;
  }
}

// Fewer than two points draw nothing.
void DrawSurface::Polyline(const std::vector<SurfacePoint>& points) {
  if (points.size() >= 2) DoPolyline(points, state_);
}

// The net is drawn only when Y holds exactly one value per line per column: 3 columns and 2 lines
// need 6 values.
void DrawSurface::Polylines(const PolylineNet& net) {
  if (net.Lines > 0 && net.X.size() >= 2 &&
      net.Y.size() == net.X.size() * static_cast<std::size_t>(net.Lines))
    DoPolylines(net, state_);
}

// Walks each line across the columns, cutting a run at each kNoPoint. A run of one point is
// dropped: values 5, kNoPoint, 7, 8 draw only (X[2], 7) to (X[3], 8).
void DrawSurface::DoPolylines(const PolylineNet& net, const PenState& pen) {
  std::vector<SurfacePoint> run;
  run.reserve(net.X.size());
  const auto draw = [&] {
    if (run.size() >= 2) DoPolyline(run, pen);
    run.clear();
  };
  for (std::int32_t k = 0; k < net.Lines; ++k) {
    for (std::size_t c = 0; c < net.X.size(); ++c) {
      const std::int32_t y = net.At(c, k);
      if (y == PolylineNet::kNoPoint)
        draw();
      else
        run.push_back({net.X[c], y});
    }
    draw();
  }
}

// Unlike Line and Box, the mark leaves the pen where it was.
void DrawSurface::PatternMark(double x, double tipY) {
  if (Finite(x, tipY)) DoPatternMark(x, tipY, state_);
}

// The new clip is the intersection with the one already in force, so a nested scope can only
// narrow drawing, never widen it.
SurfaceClip::SurfaceClip(DrawSurface& surface, const ClipRect& clip)
    : surface_(surface), earlier_(surface.Clip()) {
  ClipRect inside = clip;
  if (earlier_) {
    inside.Left = std::max(inside.Left, earlier_->Left);
    inside.Top = std::max(inside.Top, earlier_->Top);
    inside.Right = std::min(inside.Right, earlier_->Right);
    inside.Bottom = std::min(inside.Bottom, earlier_->Bottom);
  }
  surface_.SetClip(inside);
}

SurfaceClip::~SurfaceClip() {
  surface_.SetClip(earlier_);
}

// Seven points: the head spans x - 4 to x + 4 at row tipY + 4, and the shaft spans x - 1 to x + 1
// down to tipY + 10.
std::vector<SurfacePoint> PatternMarkOutline(std::int32_t x, std::int32_t tipY) {
  // A head 9 pixels wide and 5 high on a shaft 3 wide: 11 pixels from tip to foot.
  return {{x, tipY},          {x + 4, tipY + 4}, {x + 1, tipY + 4}, {x + 1, tipY + 10},
          {x - 1, tipY + 10}, {x - 1, tipY + 4}, {x - 4, tipY + 4}};
}

}  // namespace pk
