// A drawing surface that keeps a list of what was drawn, with the pen state in force, and
// measures texts with a fixed fake metric so that geometry is exact on every machine.
// Used by tests and benchmarks of the pane drawers.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "chart/draw_surface.h"

namespace pk {

enum class SurfaceOp { Clear, Line, Box, Circle, Text, Polyline, PatternMark };

struct RecordedDraw {
  SurfaceOp Op = SurfaceOp::Clear;
  // Line: both ends; Box: both corners; Circle: the centre in X1, Y1; Text: its top-left
  // corner; PatternMark: the tip.
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
  double Radius = 0;
  BoxKind Box = BoxKind::Outlined;
  DrawColor Color = 0;  // Clear: the background
  std::string Text;
  std::vector<SurfacePoint> Points;  // Polyline
  PenState Pen;                      // the state in force for the operation
  std::optional<ClipRect> Clip;      // and the clip
};

class RecordingSurface : public DrawSurface {
 public:
  // Fake metric: every character (UTF-8 code point) is round(size x 3/4) pixels wide and a
  // line is round(size x 11/8) high, so the chart font (8 points) gives 6 x 11 pixels. A
  // test may measure as a machine's fonts do by overriding these two.
  double TextWidth(std::string_view text) override;
  double TextHeight(std::string_view text) override;

  const std::vector<RecordedDraw>& Ops() const { return ops_; }
  void Forget() { ops_.clear(); }

 protected:
  void DoSetClip(const std::optional<ClipRect>&) override {}
  void DoClear(DrawColor background) override;
  void DoLine(double x1, double y1, double x2, double y2, const PenState& pen) override;
  void DoBox(double x1, double y1, double x2, double y2, BoxKind kind, const PenState& pen) override;
  void DoCircle(double cx, double cy, double radius, const PenState& pen) override;
  void DoText(std::string_view text, double x, double y, const PenState& pen) override;
  void DoPolyline(const std::vector<SurfacePoint>& points, const PenState& pen) override;
  void DoPatternMark(double x, double tipY, const PenState& pen) override;

 private:
  void Record(RecordedDraw draw);
  std::vector<RecordedDraw> ops_;
};

}  // namespace pk
